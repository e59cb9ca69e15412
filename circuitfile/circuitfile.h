#pragma once
// The circuit file: a design::Circuit as JSON, read with every fault located
// by its JSON path and its line and column, and written back with every key.
// lirvo-design reads it; the line designer (lirvo-designer) saves and opens the same
// files, which is why this is a library of its own (lirvo_circuitfile).
//
// The format is documented for users in docs/circuit-format.md and in
// lirvo-design(1); the two and this reader change together.
//
// Reading is all or nothing: a circuit comes back only when the whole text
// was read without a single problem, so nothing is ever designed from a
// half-read file.

#include "design.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lirvo::circuitfile {

inline constexpr std::string_view kFormat = "lirvo-circuit";
inline constexpr int kVersion = 1;

// A circuit file is a few hundred bytes; the cap keeps a stray multi-gigabyte
// input from being read into memory at all.
inline constexpr std::size_t kMaxBytes = 1024 * 1024;

// Nesting allowed in the text; a circuit needs four levels, the rest is room
// for unknown keys to be parsed and reported instead of overflowing the stack.
inline constexpr int kMaxDepth = 64;

// Semantic problems are all collected so one run shows them all; a hostile
// file with thousands of bad keys is cut short.
inline constexpr std::size_t kMaxProblems = 20;

// The admitted ranges that do not depend on the refrigerant, the same as the
// design library's own checks (test_circuitfile holds the two together at
// every bound). Those that do depend on it (the temperatures against the
// fluid's critical point and the range of its equation) are checked against
// the fluid.
inline constexpr double kMaxSuperheatK = 60;
inline constexpr double kMaxSubcoolingK = 60;
inline constexpr double kMinCapacityKW = 0.01, kMaxCapacityKW = 100000;
inline constexpr double kMinMassFlowKgH = 0.1, kMaxMassFlowKgH = 10000000;
inline constexpr double kMinEfficiency = 0.3, kMaxEfficiency = 1;
inline constexpr double kMaxLengthM = 10000;
inline constexpr double kMaxComponentKPa = 10000;
inline constexpr std::size_t kMaxComponents = 100;
inline constexpr int kMaxFittings = 1000;                 // of each kind
inline constexpr double kMaxBudgetK = 50;
inline constexpr double kMaxLineBudgetKPa = 1000;   // a supercritical line's
inline constexpr double kMaxGasCoolerBar = 200;   // absolute; CO2 gas coolers run up to about 150 bar
inline constexpr double kMaxVelocityMS = 100;
inline constexpr double kMaxDesignPressureBar = 1000;     // bar gauge

struct Problem {
    int line = 0, column = 0;   // 1-based, in characters; 0 when the whole input is meant
    std::string path;           // "lines.suction.fittings.elbow90_long"; empty for the document or its syntax
    std::string message;        // "expected a non-negative integer, got -2"
};

struct ReadResult {
    std::optional<design::Circuit> circuit;   // present exactly when problems is empty
    std::vector<Problem> problems;            // in the order of the text
};

// Reads a circuit file. Never throws for any input; every fault is a Problem.
ReadResult ReadCircuit(std::string_view text);

// "NAME:LINE:COLUMN: PATH: MESSAGE", the parts that are unknown left out, as
// compilers write theirs so editors can jump to it. `name` is the file's
// name as the user gave it; it is written as it is.
std::string FormatProblem(std::string_view name, const Problem &problem);

// The circuit as a circuit file: every key, in the documented order, numbers
// in the shortest text that reads back as the same double. A value the file
// cannot hold (a non-finite number) is written as null, so the text is always
// valid JSON and reading it back names the key.
std::string WriteCircuit(const design::Circuit &circuit);

// A complete circuit for --example and the documentation: R134a at -10/30 °C,
// 20 kW down to 10 kW, a 3 m suction riser, fittings on every line, and a
// filter drier and a solenoid valve in the liquid line. With its refrigerant
// replaced by any other the fluids library has, it still designs.
design::Circuit ExampleCircuit();

// A transcritical R744 medium-temperature stage: -8 °C evaporating, 5 K
// superheat, 100 kW down to 40 %, gas cooler 90 bar and 35 °C on the warmest
// day, receiver 35 bar, 2 K of subcooling; every line on K65 tube, rated for
// R744's 120 bar high side.
design::Circuit ExampleTranscriticalCircuit();

// `text` as a message may quote it: at most 40 characters, control
// characters, quotes, backslashes and bytes that are not UTF-8 escaped, so an
// echoed value can never forge a line of its own.
std::string Printable(std::string_view text);

} // namespace lirvo::circuitfile
