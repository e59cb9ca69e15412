#pragma once
// The wording of the fluids library's error messages, shared by the pure
// fluids (fluids.cpp) and the blends (mixturemodel.h and the files that
// use it) so that both say a temperature, a pressure, a number or a range
// the same way, and find a fluid by its name the same way.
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
// - A temperature or a pressure outside an equation's range names the range
//   and its limit; `range` is what the limits belong to: checkT("R454B",
//   200, 200.1, 400, "the components' equations of state") throws "R454B:
//   temperature 200 K (-73.15 °C) is below the lower limit of the
//   components' equations of state, 200.1 K (-73.05 °C)"; checkP("R32", 0,
//   7e7, "the equation of state") throws "R32: pressure 0 bar is not
//   positive", checkP("R32", 8e7, 7e7, "the equation of state") "R32:
//   pressure 800 bar is above the upper limit of the equation of state, 700
//   bar". Either first asks requireFinite of "the temperature" ("the
//   pressure").
// - A fluid's name matches letter case aside: equalsIgnoreCase("r410a-mix",
//   "R410A-mix") is true, equalsIgnoreCase("R410A", "R410A-mix") false.

#include "fluids.h"

#include <algorithm>
#include <cctype>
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

inline void checkT(std::string_view fluid, double T, double Tmin, double Tmax, std::string_view range)
{
    requireFinite(fluid, "the temperature", T);
    if (T < Tmin)
        fail(fluid,
             "temperature " + kelvin(T) + " is below the lower limit of " + std::string(range) + ", " + kelvin(Tmin));
    if (T > Tmax)
        fail(fluid,
             "temperature " + kelvin(T) + " is above the upper limit of " + std::string(range) + ", " + kelvin(Tmax));
}

inline void checkP(std::string_view fluid, double p, double pmax, std::string_view range)
{
    requireFinite(fluid, "the pressure", p);
    if (!(p > 0)) fail(fluid, "pressure " + bar(p) + " is not positive");
    if (p > pmax)
        fail(fluid, "pressure " + bar(p) + " is above the upper limit of " + std::string(range) + ", " + bar(pmax));
}

inline bool equalsIgnoreCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace lirvo::fluids::messages
