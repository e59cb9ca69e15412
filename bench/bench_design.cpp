// One full circuit design: states, three lines, every row of each line's
// catalogue. Target: a median within 200 microseconds on the reference
// machine. Most of it is the exact temperature loss, one saturation at p per
// row; the rows' hydraulics are a few hundred nanoseconds each.
//
// The capacity walks through a table of slightly different values, so no
// solver is timed on the answer of its previous call.

#include "design.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <string>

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

void run(benchmark::State &state, const Circuit &base)
{
    std::array<Circuit, kInputs> inputs;
    for (std::size_t k = 0; k < kInputs; ++k) {
        inputs[k] = base;
        inputs[k].capacityKW = *base.capacityKW * (0.95 + 0.1 * static_cast<double>(k) / kInputs);
    }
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

} // namespace

int main(int argc, char **argv)
{
    // R134a on metric copper is the everyday case; R404A adds a blend's two
    // curves, the classic table the most rows (19).
    for (const auto &[fluid, catalogue] : {std::pair<const char *, const char *>{"R134a", "en12735"},
                                          {"R404A", "en12735"},
                                          {"R134a", "classic"}}) {
        const Circuit c = circuit(fluid, catalogue);
        add(benchmark::RegisterBenchmark((std::string("design/") + fluid + "/" + catalogue).c_str(),
                                         [c](benchmark::State &state) { run(state, c); }));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
