// One full run from four texts to nine texts, and its two conversions alone.
// Target: the full run's median at or below 1 microsecond.

#include "calculation.h"
#include "numtext.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <string>

namespace {

using namespace lirvo;

class BenchWindow final : public ISizingWindow {
public:
    std::array<std::string, 4> inputs{"-40", "40", "826", "1180"};
    int refrigerant = 0;
    char results[kResultFieldCount][kMaxNumberText];
    std::size_t messages = 0;

    std::string InputText(TInputField f) override { return inputs[static_cast<int>(f)]; }
    int RefrigerantIndex() override { return refrigerant; }
    void SetResultText(TResultField f, std::string_view text) override
    {
        std::memcpy(results[static_cast<int>(f)], text.data(), text.size());
    }
    void ShowMessage(std::string_view) override { ++messages; }
};

void BM_FullRun(benchmark::State &state)
{
    BenchWindow w;
    w.refrigerant = static_cast<int>(state.range(0));
    for (auto _ : state) {
        RunCalculation(w, '.');
        benchmark::DoNotOptimize(w.results);
    }
}
BENCHMARK(BM_FullRun)->Arg(0)->Arg(1)->Arg(2)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_FullRunTypedDecimals(benchmark::State &state)
{
    BenchWindow w;
    w.inputs = {"-12.75", "38.6", "1234.567", "2345.6789"};
    for (auto _ : state) {
        RunCalculation(w, '.');
        benchmark::DoNotOptimize(w.results);
    }
}
BENCHMARK(BM_FullRunTypedDecimals)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_ReadSingle(benchmark::State &state)
{
    const char *texts[] = {"-40", "1180", "12.5", "1234.567", "0.000012345678901234567890123"};
    const char *text = texts[state.range(0)];
    for (auto _ : state) {
        float v;
        benchmark::DoNotOptimize(ReadSingle(text, '.', v));
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_ReadSingle)->DenseRange(0, 4);

void BM_WriteFixed(benchmark::State &state)
{
    const float values[] = {175.7f, 1.04f, 2929687.5f, 0.0123f};
    const float v = values[state.range(0)];
    char buffer[kMaxNumberText];
    for (auto _ : state) {
        benchmark::DoNotOptimize(WriteFixed(v, 2, '.', buffer));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WriteFixed)->DenseRange(0, 3);

} // namespace
