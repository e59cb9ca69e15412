// One full circuit design: states, three lines, every row of each line's
// catalogue. Target: a median within 50 microseconds on the reference
// machine for R134a on en12735. A third of it is the exact temperature loss,
// one saturation temperature at p per row (a step of the exact solver from
// a table of the curve, two evaluations of the equation of state), as much
// again the circuit's states; the rows' hydraulics are a few hundred
// nanoseconds each.
//
// The capacity walks through a table of slightly different values, so no
// solver is timed on the answer of its previous call.
//
//   bench_design                       the medians
//   bench_design --count CASE          CASE's 64 inputs designed once each,
//     valgrind --tool=callgrind --collect-atstart=no bench/bench_design --count R134a/en12735
//   which counts the instructions of those designs alone (the fluid's first
//   use is done before and not collected); divide by 64.
// CASE: R134a/en12735, R404A/en12735 or R134a/classic.

#include "design.h"

#include <benchmark/benchmark.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace {

using namespace lirvo::design;

constexpr std::size_t kInputs = 64;   // a power of two

Circuit circuit(const std::string &refrigerant, const std::string &catalogue)
{
    Circuit c;
    c.refrigerant = refrigerant;
    c.minimumCapacityKW = 8;
    c.suction.riseM = 3;
    c.suction.fittings.elbow90Long = 6;
    c.discharge.fittings.elbow90Short = 4;
    c.liquid.fittings.elbow90Short = 4;
    c.liquid.fittings.sightGlass = 1;
    c.liquid.componentsKPa = {7, 3};
    c.liquid.budgetK = 1;
    for (LineInput *in : {&c.suction, &c.discharge, &c.liquid}) in->catalogue = catalogue;
    return c;
}

std::array<Circuit, kInputs> inputsOf(const Circuit &base)
{
    std::array<Circuit, kInputs> inputs;
    for (std::size_t k = 0; k < kInputs; ++k) {
        inputs[k] = base;
        inputs[k].capacityKW = *base.capacityKW * (0.95 + 0.1 * static_cast<double>(k) / kInputs);
    }
    return inputs;
}

void run(benchmark::State &state, const Circuit &base)
{
    const std::array<Circuit, kInputs> inputs = inputsOf(base);
    std::size_t k = 0;
    for (auto _ : state) {
        Design d = design(inputs[k]);
        benchmark::DoNotOptimize(d);
        k = (k + 1) & (kInputs - 1);
    }
}

void add(benchmark::internal::Benchmark *b)
{
    b->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
}

// Each input once, collected by callgrind after one design as a warm-up.
int count(const Circuit &base)
{
    const std::array<Circuit, kInputs> inputs = inputsOf(base);
    benchmark::DoNotOptimize(design(inputs[0]));
    CALLGRIND_TOGGLE_COLLECT;
    for (const Circuit &c : inputs) {
        Design d = design(c);
        benchmark::DoNotOptimize(d);
    }
    CALLGRIND_TOGGLE_COLLECT;
    std::printf("%zu designs\n", kInputs);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // R134a on metric copper is the everyday case; R404A adds a blend's two
    // curves, the classic table the most rows (19).
    constexpr std::pair<const char *, const char *> kCases[] = {{"R134a", "en12735"}, {"R404A", "en12735"}, {"R134a", "classic"}};
    if (argc == 3 && std::strcmp(argv[1], "--count") == 0) {
        for (const auto &[fluid, catalogue] : kCases)
            if (std::string(fluid) + "/" + catalogue == argv[2]) return count(circuit(fluid, catalogue));
        std::fprintf(stderr, "bench_design: unknown case \"%s\" (R134a/en12735, R404A/en12735 or R134a/classic)\n", argv[2]);
        return 2;
    }
    for (const auto &[fluid, catalogue] : kCases) {
        const Circuit c = circuit(fluid, catalogue);
        add(benchmark::RegisterBenchmark((std::string("design/") + fluid + "/" + catalogue).c_str(),
                                         [c](benchmark::State &state) { run(state, c); }));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
