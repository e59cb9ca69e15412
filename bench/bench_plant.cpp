// One full plant design: 60 loads on 150 dry suction and liquid segments,
// every row of every segment's catalogue, the paths inverted exactly.
// Target: a median within 5 ms on the reference machine, so the line
// designer's window stays live as the user types into a plant. For R448A
// most of it is the blend's dew and bubble points at the nodes of the
// plant's temperature-loss curves.
//
// The plant: an R448A rack whose 60 cabinets and rooms hang in pairs off 30
// branch segments of the suction (2 x 30 load branches + 30 = 90) and a
// liquid tree of the same shape for 40 of them (20 + 40 = 60), 150 in all.
// The loads' capacities walk through a table of slightly different values,
// so no solver is timed on the answer of its previous call.
//
//   bench_plant                        the medians
//   bench_plant --count FLUID          the 16 inputs of FLUID (R448A or
//     R404A) designed once each, for
//     valgrind --tool=callgrind --collect-atstart=no bench/bench_plant --count R448A
//   which counts the instructions of those designs alone (the fluid's first
//   use is done before and not collected); divide by 16.

#include "plant.h"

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

namespace {

using namespace lirvo::design;

constexpr std::size_t kInputs = 16;   // a power of two

Segment segment(std::string id, std::string to, SegmentKind kind, std::optional<std::string> load, double length,
                double rise)
{
    Segment s;
    s.id = std::move(id);
    s.to = std::move(to);
    s.kind = kind;
    s.load = std::move(load);
    s.lengthM = length;
    s.riseM = rise;
    s.fittings.elbow90Long = 4;
    s.fittings.teeBranch = 1;
    return s;
}

Plant sixtyLoads(double scale)
{
    Plant p;
    p.refrigerant = "R448A";
    p.evaporatingC = -8;
    p.condensingC = 40;
    for (int i = 0; i < 60; ++i) {
        Load l;
        l.id = "E" + std::to_string(i);
        l.capacityKW = scale * (2 + (i * 37 % 23));
        l.minimumCapacityPercent = 50;
        p.loads.push_back(l);
    }
    for (int b = 0; b < 30; ++b) {
        const std::string branch = "S" + std::to_string(b);
        p.segments.push_back(segment(branch, "plant", SegmentKind::DrySuction, {}, 10 + b, b % 5 == 0 ? 3 : 0));
        for (int k = 0; k < 2; ++k) {
            const int load = 2 * b + k;
            p.segments.push_back(segment(branch + "-" + std::to_string(k), branch, SegmentKind::DrySuction,
                                         "E" + std::to_string(load), 4 + k * 3, 0));
        }
    }
    for (int b = 0; b < 20; ++b) {
        const std::string branch = "L" + std::to_string(b);
        p.segments.push_back(segment(branch, "plant", SegmentKind::Liquid, {}, 12 + b, 0));
        for (int k = 0; k < 2; ++k)
            p.segments.push_back(segment(branch + "-" + std::to_string(k), branch, SegmentKind::Liquid,
                                         "E" + std::to_string(2 * b + k), 5 + k * 2, 0));
    }
    return p;
}

std::array<Plant, kInputs> inputsOf(const char *refrigerant)
{
    std::array<Plant, kInputs> inputs;
    for (std::size_t k = 0; k < kInputs; ++k) {
        inputs[k] = sixtyLoads(0.95 + 0.1 * static_cast<double>(k) / kInputs);
        inputs[k].refrigerant = refrigerant;
    }
    return inputs;
}

void PlantOf60Loads(benchmark::State &state, const char *refrigerant)
{
    const std::array<Plant, kInputs> inputs = inputsOf(refrigerant);
    if (inputs[0].segments.size() != 150) state.SkipWithError("the plant is not of 150 segments");
    std::size_t k = 0;
    for (auto _ : state) {
        PlantDesign d = designPlant(inputs[k]);
        benchmark::DoNotOptimize(d);
        k = (k + 1) & (kInputs - 1);
    }
}

BENCHMARK_CAPTURE(PlantOf60Loads, R448A, "R448A")->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlantOf60Loads, R404A, "R404A")->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// Each input once, collected by callgrind after one design as a warm-up.
int count(const char *refrigerant)
{
    const std::array<Plant, kInputs> inputs = inputsOf(refrigerant);
    benchmark::DoNotOptimize(designPlant(inputs[0]));
    CALLGRIND_TOGGLE_COLLECT;
    for (const Plant &p : inputs) {
        PlantDesign d = designPlant(p);
        benchmark::DoNotOptimize(d);
    }
    CALLGRIND_TOGGLE_COLLECT;
    std::printf("%zu plants\n", kInputs);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--count") == 0) {
        for (const char *fluid : {"R448A", "R404A"})
            if (std::strcmp(fluid, argv[2]) == 0) return count(fluid);
        std::fprintf(stderr, "bench_plant: unknown fluid \"%s\" (R448A or R404A)\n", argv[2]);
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
