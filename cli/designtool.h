#pragma once
// lirvo-design's work, apart from reading its command line: read a circuit
// file whole, design it, and write the design as aligned tables or as one
// JSON object. Kept out of main so the tests and the fuzzer drive it as the
// tool does.
//
// Units at this edge are the engineer's: °C, bar absolute, kg/m³, µPa·s,
// kPa, K, mm, m/s, kg/h, or their IP counterparts (units.h) in the human
// report; the design library's SI states are converted here. The words of
// the verdicts are designwords.h's.

#include "design.h"
#include "units.h"

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lirvo::designtool {

inline constexpr const char *kProgram = "lirvo-design";

// How many rows either side of the recommended one are shown for comparison.
inline constexpr std::size_t kNeighbours = 2;

struct Options {
    bool json = false;
    bool allSizes = false;   // every catalogue row, not just the recommended one and its neighbours
    units::System units = units::System::SI;   // of the human report; --json is always SI, its keys name the units
};

// All of `input`, or why not (a read error, more than circuitfile::kMaxBytes).
// `name` is how messages call it.
struct Slurp {
    std::optional<std::string> text;
    std::string error;
};
Slurp ReadAll(std::FILE *input, std::string_view name);

// The rows of a line that are shown: design::shownRows with kNeighbours
// either side of the recommended row.
std::vector<std::size_t> ShownRows(const design::LineResult &line, bool allSizes);

// The design as the human report: the circuit, its states, and per line a
// table with the recommended row marked, its verdict and warnings, in SI or
// IP units (units.h).
std::string HumanReport(const design::Design &design, bool allSizes, units::System units = units::System::SI);

// The design as one JSON object (with a final newline): everything the human
// report shows, each number to full precision.
std::string JsonReport(const design::Design &design, bool allSizes);

// The whole run on a circuit file's text: the design on `output`, or every
// problem of the file (or the design's own refusal) on `errors`, each line
// starting "lirvo-design: NAME". Returns 0 when a design was written, 1
// otherwise; nothing is written to `output` then.
int Run(std::string_view text, std::string_view name, const Options &options, std::FILE *output,
        std::FILE *errors);

} // namespace lirvo::designtool
