#pragma once
// lirvo-props's work, apart from reading its command line: one state as a
// table or a JSON object, the saturation table, the list of fluids and the
// JSON Lines batch. Kept out of main so a fuzzer or a bench can drive it.
//
// Units at this edge are the engineer's: °C, bar absolute, kJ/kg,
// kJ/(kg·K), µPa·s; the fluids library works in SI and is converted here.

#include "fluids.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace lirvo::props {

inline constexpr const char *kProgram = "lirvo-props";

// The quantities an input pair is made of.
enum class Quantity { T, P, Q, H, S };

// "t", "p", "q", "h", "s", letter case aside.
std::optional<Quantity> ParseQuantity(std::string_view name) noexcept;

// True for the pairs the tool solves, in either order: (t, q), (p, q),
// (t, p), (p, h), (p, s).
bool SolvablePair(Quantity a, Quantity b) noexcept;

// The same pairs in words, for messages.
inline constexpr const char *kPairs = "t with q, p with q, t with p, p with h, or p with s";

// A number by the project's reading rule with '.' as the separator, finite as
// a double; nullopt otherwise ("nan", "inf", trailing junk, empty).
std::optional<double> ReadNumber(std::string_view text) noexcept;

// One input pair as given, in either order. `firstField` and `secondField`
// are the 1-based CSV fields of the values in a batch row, so that a message
// can name them; 0 means the value came from the option --t, --p, ...
struct Given {
    Quantity first;
    std::string_view firstText;
    Quantity second;
    std::string_view secondText;
    int firstField = 0;
    int secondField = 0;
};

struct Outcome {
    std::optional<fluids::State> state;
    // For a (t, q) or (p, q) pair: true for the saturated liquid (the bubble
    // point of a blend), false for the vapour (the dew point).
    std::optional<bool> saturatedLiquid;
    std::string error; // when there is no state: why, naming the input or the fluid
};

// The state of one pair, or why there is none.
Outcome Solve(const fluids::Fluid &fluid, const Given &given);

// One state: an aligned table, or (json) one JSON object, on `output`; a
// failure on `errors`. Returns 0 when the state was written, 1 otherwise.
// The pair must be solvable (SolvablePair).
int RunSingle(const fluids::Fluid &fluid, const Given &given, bool json, std::FILE *output, std::FILE *errors);

// Most rows a saturation table may have.
inline constexpr long kMaxTableRows = 10000;

// The saturation table from `from` to `to` by `step` (°C texts), as an
// aligned table or (csv) CSV. Bad texts, an empty or oversized range and each
// row without saturation are reported on `errors`; the other rows are
// written. Returns 0 when every row was written, 1 otherwise.
int RunSaturationTable(const fluids::Fluid &fluid, std::string_view from, std::string_view to, std::string_view step,
                       bool csv, std::FILE *output, std::FILE *errors);

// Every fluid with its aliases, references, range and kind.
void PrintList(std::FILE *output);

// The CSV batch from `input` (called `name` in messages): rows
// fluid,name1,value1,name2,value2 with an optional header. One JSON object
// per record on `output` in input order, the state or
// {"line": N, "error": "..."}, and a count of the failures on `errors`.
// Returns 0 when every row gave a state, 1 otherwise.
int RunBatch(std::FILE *input, const std::string &name, std::FILE *output, std::FILE *errors);

// `text` as a message may quote it: at most 40 bytes, control characters,
// quotes, backslashes and bytes that are not UTF-8 escaped, so an echoed
// field can never forge a line of its own.
std::string Printable(std::string_view text);

} // namespace lirvo::props
