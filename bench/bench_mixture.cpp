// Speed of the blends as true mixtures: bubble and dew points, (T, p) states
// on both sides of the dome, and flashes, for a five-component blend (R448A),
// a four-component one (R449A) and two binaries (R454B, R410A-mix). Targets,
// warm: a bubble or dew point, at T or at p, within 8 us, a (T, p) state
// within 6 us, a (p, h) or (p, s) flash within 25 us (bench_states gives the
// medians over the reference states of tests/data, which the targets are
// stated in, and each blend's first use, within 2 ms).

#include "mixture.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace lirvo::fluids;

const Mixture &warm(const char *name)
{
    const Mixture &m = *findMixture(name);
    // The IIR offsets are found on first use.
    stateTP(m, 300, 1e5);
    return m;
}

void BubbleAtT(benchmark::State &state, const char *name)
{
    const Mixture &m = warm(name);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(bubbleAtT(m, 250 + (i++ % 50)).bulk.p);
}

void DewAtT(benchmark::State &state, const char *name)
{
    const Mixture &m = warm(name);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(dewAtT(m, 250 + (i++ % 50)).bulk.p);
}

void BubbleAtP(benchmark::State &state, const char *name)
{
    const Mixture &m = warm(name);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(bubbleAtP(m, 3e5 + 1e4 * (i++ % 50)).bulk.T);
}

void DewAtP(benchmark::State &state, const char *name)
{
    const Mixture &m = warm(name);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(dewAtP(m, 3e5 + 1e4 * (i++ % 50)).bulk.T);
}

void VapourTP(benchmark::State &state, const char *name)
{
    const Mixture &m = warm(name);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(stateTP(m, 300 + (i++ % 50), 2e5).rho);
}

void LiquidTP(benchmark::State &state, const char *name)
{
    const Mixture &m = warm(name);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(stateTP(m, 250 + (i++ % 20), 30e5).rho);
}

void TwoPhasePH(benchmark::State &state, const char *name)
{
    const Mixture &m = warm(name);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(statePH(m, 5e5, 300e3 + 100 * (i++ % 50)).T);
}

void Viscosity(benchmark::State &state, const char *name)
{
    const Mixture &m = warm(name);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(viscosity(m, 300 + (i++ % 50), 10));
}

} // namespace

#define LIRVO_BLEND_BENCHMARKS(fn)                                                                                      \
    BENCHMARK_CAPTURE(fn, R448A, "R448A")->Unit(benchmark::kMicrosecond);                                               \
    BENCHMARK_CAPTURE(fn, R449A, "R449A")->Unit(benchmark::kMicrosecond);                                               \
    BENCHMARK_CAPTURE(fn, R454B, "R454B")->Unit(benchmark::kMicrosecond);                                               \
    BENCHMARK_CAPTURE(fn, R410A_mix, "R410A-mix")->Unit(benchmark::kMicrosecond)

LIRVO_BLEND_BENCHMARKS(BubbleAtT);
LIRVO_BLEND_BENCHMARKS(DewAtT);
LIRVO_BLEND_BENCHMARKS(BubbleAtP);
LIRVO_BLEND_BENCHMARKS(DewAtP);
LIRVO_BLEND_BENCHMARKS(VapourTP);
LIRVO_BLEND_BENCHMARKS(LiquidTP);
LIRVO_BLEND_BENCHMARKS(TwoPhasePH);
LIRVO_BLEND_BENCHMARKS(Viscosity);

BENCHMARK_MAIN();
