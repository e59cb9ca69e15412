#pragma once
// The circuit file's JSON parser, shared with the plant file (plantfile.h):
// every value keeps its line and column, a key given twice stays visible,
// and the syntax errors read as the circuit file's do. Not for front ends.

#include "circuitfile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lirvo::circuitfile {

struct JsonMember;

struct JsonValue {
    enum class Kind { Null, False, True, Number, String, Array, Object };   // the parser's order
    Kind kind = Kind::Null;
    int line = 0, column = 0;
    double number = 0;
    std::string text;                    // a string's value, or a number as written
    std::vector<JsonMember> members;     // in the order of the text
    std::vector<JsonValue> items;
};

struct JsonMember {
    std::string key;
    int line = 0, column = 0;            // of the key
    JsonValue value;
};

// The document, or nullopt with the syntax error in `problem` (located).
std::optional<JsonValue> ParseJson(std::string_view text, Problem &problem);

// A string quoted and escaped, a number in the shortest text that reads
// back the same (null when not finite), as the circuit file writes them.
std::string JsonString(std::string_view text);
std::string JsonNumber(double v);

// "null", "\"R134a\"", "an array": a value as messages quote it.
std::string JsonDescribe(const JsonValue &v);
// "unknown key; did you mean length_m?", else the keys of `what`.
std::string JsonUnknownKey(std::string_view key, const std::vector<std::string_view> &known, const char *what);
// "lines.suction", or path["odd key"].
std::string JsonChild(const std::string &path, std::string_view key);

} // namespace lirvo::circuitfile
