#pragma once
// lirvo-size's work, for the tool's main and for the batch fuzzer.

#include "calculation.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace lirvo::cli {

inline constexpr const char *kProgram = "lirvo-size";

// "R22", "R404A", "R134a" in any letter case: the list position.
std::optional<int> ParseRefrigerant(std::string_view name);

// One run on the four texts: the results as a table (or one JSON object) on
// `output`, the run's messages and any failure on `errors`. Returns the exit
// status: 0 when the results were written, 1 otherwise.
int RunSingle(int refrigerant, const std::array<std::string, kInputFieldCount> &texts, char separator, bool json,
              std::FILE *output, std::FILE *errors);

// The CSV batch from `input` (called `name` in messages): one output row per
// record on `output`, one line per malformed record on `errors`. Returns 0
// when every run wrote results, 1 otherwise.
int RunBatch(std::FILE *input, const std::string &name, std::FILE *output, std::FILE *errors, char decimalSeparator,
             bool json);

} // namespace lirvo::cli
