// The property calls a line-sizing run makes, for every fluid with an
// equation of state of its own: saturation at 0 degrees C, superheated vapour
// 20 K above the dew point at that pressure, and (p, h) flashes into the
// two-phase region and into that superheated vapour. Target, medians on the
// reference machine: every kind of state within 2 microseconds (bench_states
// gives the medians over the reference states of tests/data).
//
// Each call walks through a table of slightly different inputs: a solver
// started from the previous answer, or any memo of the last call, would
// otherwise be timed on a problem it has already solved.

#include "fluids.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <string>

namespace {

using namespace lirvo::fluids;

constexpr double kT0 = 273.15;        // K, 0 degrees C
constexpr double kSuperheat = 20;     // K
constexpr std::size_t kInputs = 256;  // a power of two

// The k-th of kInputs values spread evenly over [-1, 1].
double spread(std::size_t k) { return (2.0 * static_cast<double>(k) / (kInputs - 1)) - 1; }

struct Inputs {
    std::array<double, kInputs> x, y;
};

template <class Call> void run(benchmark::State &state, const Inputs &in, Call call)
{
    std::size_t k = 0;
    for (auto _ : state) {
        State st = call(in.x[k], in.y[k]);
        benchmark::DoNotOptimize(st);
        k = (k + 1) & (kInputs - 1);
    }
}

// Single runs of a few microseconds scatter; the median of nine does not.
void add(benchmark::internal::Benchmark *b)
{
    b->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
}

// Dew pressure at 0 degrees C: the suction side of a typical plant.
double typicalPressure(const Fluid &f) { return saturationAtT(f, kT0).vapour.p; }

void registerFluid(const Fluid &f)
{
    const std::string name(f.name());
    const double p = typicalPressure(f);
    const double Tsuperheated = saturationAtP(f, p).vapour.T + kSuperheat;

    // Temperature +-0.5 K around 0 degrees C.
    Inputs saturation;
    for (std::size_t k = 0; k < kInputs; ++k)
        saturation.x[k] = kT0 + 0.5 * spread(k);
    add(benchmark::RegisterBenchmark(("saturationAtT/" + name).c_str(), [&f, saturation](benchmark::State &state) {
        run(state, saturation, [&f](double T, double) { return saturationAtT(f, T).vapour; });
    }));

    // Pressure +-1 %, temperature +-0.5 K: stays 19 K or more superheated.
    Inputs tp;
    for (std::size_t k = 0; k < kInputs; ++k) {
        tp.x[k] = Tsuperheated + 0.5 * spread(k);
        tp.y[k] = p * (1 + 0.01 * spread((k * 97) & (kInputs - 1)));
    }
    add(benchmark::RegisterBenchmark(("stateTP/" + name).c_str(), [&f, tp](benchmark::State &state) {
        run(state, tp, [&f](double T, double pressure) { return stateTP(f, T, pressure); });
    }));

    // Quality 0.3 to 0.7 at pressures +-1 %.
    const Saturation sat = saturationAtP(f, p);
    Inputs twoPhase;
    for (std::size_t k = 0; k < kInputs; ++k) {
        twoPhase.x[k] = p * (1 + 0.01 * spread((k * 97) & (kInputs - 1)));
        twoPhase.y[k] = sat.liquid.h + (0.5 + 0.2 * spread(k)) * (sat.vapour.h - sat.liquid.h);
    }
    add(benchmark::RegisterBenchmark(("statePH two-phase/" + name).c_str(), [&f, twoPhase](benchmark::State &state) {
        run(state, twoPhase, [&f](double pressure, double h) { return statePH(f, pressure, h); });
    }));

    // The (T, p) vapour above, enthalpy +-1 kJ/kg.
    const double hSuperheated = stateTP(f, Tsuperheated, p).h;
    Inputs superheated;
    for (std::size_t k = 0; k < kInputs; ++k) {
        superheated.x[k] = p * (1 + 0.01 * spread((k * 97) & (kInputs - 1)));
        superheated.y[k] = hSuperheated + 1e3 * spread(k);
    }
    add(benchmark::RegisterBenchmark(("statePH vapour/" + name).c_str(), [&f, superheated](benchmark::State &state) {
        run(state, superheated, [&f](double pressure, double h) { return statePH(f, pressure, h); });
    }));
}

} // namespace

int main(int argc, char **argv)
{
    // The blends as true mixtures have their own, slower solvers and their
    // own targets: bench_mixture times them.
    for (const Fluid *f : allFluids())
        if (!f->mixture())
            registerFluid(*f);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
