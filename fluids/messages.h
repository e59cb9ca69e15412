#pragma once
// The wording of the fluids library's error messages, shared by the pure
// fluids (fluids.cpp) and the blends (mixture.cpp) so that both say a
// temperature, a pressure or a number the same way.
//
// Rules, with examples
// - A temperature in kelvin to six significant digits, then in degrees C to
//   two decimals: kelvin(273.15) -> "273.15 K (0.00 °C)",
//   kelvin(250) -> "250 K (-23.15 °C)".
// - A pressure in bar to six significant digits: bar(101325) -> "1.01325 bar",
//   bar(-5e4) -> "-0.5 bar".
// - Any other number to six significant digits: number(1234567) ->
//   "1.23457e+06", number(0.25) -> "0.25".
// - Every FluidError names the fluid first: fail("R448A", "pressure ... is
//   not positive") throws "R448A: pressure ... is not positive";
//   requireFinite("R32", "the density", NaN) throws "R32: the density is not
//   a finite number" and lets a finite value pass.

#include "fluids.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace lirvo::fluids::messages {

constexpr double kT0 = 273.15;   // K, 0 degrees C

inline std::string kelvin(double T)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g K (%.2f °C)", T, T - kT0);
    return buf;
}

inline std::string bar(double p)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.6g bar", p / 1e5);
    return buf;
}

inline std::string number(double v)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

[[noreturn]] inline void fail(std::string_view fluid, const std::string &what)
{
    throw FluidError(std::string(fluid) + ": " + what);
}

inline void requireFinite(std::string_view fluid, const char *name, double v)
{
    if (!std::isfinite(v)) fail(fluid, std::string(name) + " is not a finite number");
}

} // namespace lirvo::fluids::messages
