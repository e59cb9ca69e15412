#pragma once
// Numbers in the library's messages and in lirvo-design's words for the
// verdicts: the same text under every locale, since a script may read them
// as well as the designer.

#include "charconv.h"

#include <cmath>
#include <string>

namespace lirvo::design::text {

// Fixed decimals: fixed(0.7349, 2) = "0.73"; a value that rounds to zero
// prints without its sign.
inline std::string fixed(double value, int decimals)
{
    char buf[400];   // the largest double in fixed notation with a few decimals
    auto [end, ec] = charconv::toCharsFixed(buf, buf + sizeof buf, value, decimals);
    if (ec != std::errc()) return "?";
    std::string s(buf, end);
    if (s.front() == '-' && s.find_first_not_of("0.", 1) == std::string::npos) s.erase(0, 1);
    return s;
}

// As the designer would write a limit: at most two decimals, at least one,
// trailing zeros dropped: 1 -> "1.0", 0.75 -> "0.75", 20 -> "20".
inline std::string limit(double value)
{
    std::string s = fixed(value, 2);
    while (s.size() > 1 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
    if (s.size() > 2 && s.ends_with(".0") && std::abs(value) >= 10) s.resize(s.size() - 2);
    return s;
}

// The shortest text that reads back as the same double: for echoing an
// input in a message ("inf", "nan" as they are).
inline std::string exact(double value)
{
    char buf[64];
    auto [end, ec] = charconv::toChars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

} // namespace lirvo::design::text
