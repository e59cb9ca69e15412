#pragma once
// The units a reader sees, SI or IP (inch-pound), and the factors between
// them. The library computes and stores SI (the circuit file included); the
// edges (the command line, the window, the report, the web page) convert
// what they show and what they read through this header only.
//
// Each quantity is carried by the library in one unit (the first column),
// shown in SI in that same unit and in IP in the second:
//   Temperature            °C       °F      t_F = 1.8 t_C + 32
//   TemperatureDifference  K        °F      1 K = 1.8 °F (budgets, superheat, losses)
//   Pressure               bar      psia    absolute: states and saturation
//   PressureDrop           kPa      psi     a difference, so neither a nor g
//   Length                 m        ft
//   Diameter               mm       in
//   Velocity               m/s      fpm     ft/min
//   MassFlow               kg/h     lb/h
//   Capacity               kW       TR      ton of refrigeration, 12 000 Btu/h
//   Density                kg/m³    lb/ft³
//   Viscosity              µPa·s    lb/(ft·h)
//   Enthalpy               kJ/kg    Btu/lb
//   Volume                 L        ft³
//   Mass                   kg       lb
//   GaugePressure          bar g    psig    gauge: design pressures and tube
//                                           ratings, as EN 378 and the makers
//                                           state them
// Absolute pressures are shown as psia, as the pressure-enthalpy charts and
// property tables of ASHRAE give them; a gauge would read 14.696 psi less at
// sea level, which depends on the site. Drops are differences: psi.
//
// Factors (NIST Special Publication 811, 2008 edition, appendix B.8/B.9;
// exact where the definition is exact):
//   1 ft = 0.3048 m, 1 in = 0.0254 m, 1 lb = 0.453 592 37 kg (exact)
//   1 lbf = 0.453 592 37 kg × 9.806 65 m/s² (exact), so 1 psi = 1 lbf/in²
//     = 6 894.757 293 168 Pa
//   1 Btu_IT = 1 055.055 852 62 J (exact): 1 Btu/lb = 2.326 kJ/kg (exact),
//     1 ton of refrigeration = 12 000 Btu_IT/h = 3.516 852 842 kW
//   1 ft/min = 0.005 08 m/s (exact); 1 lb/ft³ = 16.018 463 374 kg/m³;
//   1 lb/(ft·h) = 413.378 873 µPa·s; 1 ft³ = 28.316 846 592 L (exact)
// Worked examples (test_units):
//   toShown(IP, Temperature, -10) = 14; toShown(IP, Temperature, 40) = 104
//   toShown(IP, TemperatureDifference, 1) = 1.8
//   toShown(IP, Pressure, 1.01325) = 14.695 949 (one atmosphere)
//   toShown(IP, PressureDrop, 6.894 757) = 1.000 000
//   toShown(IP, GaugePressure, 1) = 14.503 774 (1 bar g is 1 bar above the
//   atmosphere, and 1 bar = 14.503 774 psi whatever the atmosphere's own)
//   toShown(IP, Length, 30) = 98.425 197; toShown(IP, Diameter, 25.4) = 1
//   toShown(IP, Velocity, 5.08) = 1000; toShown(IP, MassFlow, 453.592 37) = 1000
//   toShown(IP, Capacity, 3.516 853) = 1.000 000; toShown(IP, Enthalpy, 2.326) = 1
//   fromShown(IP, q, toShown(IP, q, x)) = x to the last bit or two, and
//   inputShown(IP, Temperature, fromShown(IP, Temperature, 14)) = 14 exactly:
//   a value typed in IP, stored in SI and shown again reads as typed;
//   inputShown(IP, Length, 20) = 65.6168 (typed in metres)

#include <cmath>
#include <string_view>

namespace lirvo::units {

enum class System { SI, IP };

enum class Quantity {
    Temperature,
    TemperatureDifference,
    Pressure,
    PressureDrop,
    Length,
    Diameter,
    Velocity,
    MassFlow,
    Capacity,
    Density,
    Viscosity,
    Enthalpy,
    Volume,
    Mass,
    GaugePressure,
};

// "si", "ip"; parse() takes the same words.
constexpr std::string_view name(System system) noexcept
{
    return system == System::IP ? "ip" : "si";
}

constexpr bool parse(std::string_view text, System &system) noexcept
{
    if (text == "si") system = System::SI;
    else if (text == "ip") system = System::IP;
    else return false;
    return true;
}

namespace factor {
inline constexpr double kFoot = 0.3048;                        // m
inline constexpr double kInch = 0.0254;                        // m
inline constexpr double kPound = 0.45359237;                   // kg
inline constexpr double kPoundForce = kPound * 9.80665;        // N
inline constexpr double kPsi = kPoundForce / (kInch * kInch);  // Pa
inline constexpr double kBtu = 1055.05585262;                  // J, International Table
inline constexpr double kTonRefrigeration = 12000 * kBtu / 3600;   // W
} // namespace factor

// How many of the library's unit make one of the IP unit (for all but the
// two temperatures, which are not proportional).
constexpr double ipScale(Quantity q) noexcept
{
    using namespace factor;
    switch (q) {
    case Quantity::Temperature:
    case Quantity::TemperatureDifference: return 1 / 1.8;
    case Quantity::Pressure:
    case Quantity::GaugePressure: return kPsi / 1e5;               // bar
    case Quantity::PressureDrop: return kPsi / 1e3;                // kPa
    case Quantity::Length: return kFoot;                           // m
    case Quantity::Diameter: return kInch * 1e3;                   // mm
    case Quantity::Velocity: return kFoot / 60;                    // m/s
    case Quantity::MassFlow: return kPound;                        // kg/h
    case Quantity::Capacity: return kTonRefrigeration / 1e3;       // kW
    case Quantity::Density: return kPound / (kFoot * kFoot * kFoot);   // kg/m³
    case Quantity::Viscosity: return kPound / (kFoot * 3600) * 1e6;    // µPa·s
    case Quantity::Enthalpy: return kBtu / kPound / 1e3;           // kJ/kg
    case Quantity::Volume: return kFoot * kFoot * kFoot * 1e3;     // L
    case Quantity::Mass: return kPound;                            // kg
    }
    return 1;
}

// A value the library carries, in the reader's unit.
constexpr double toShown(System system, Quantity q, double value) noexcept
{
    if (system == System::SI) return value;
    if (q == Quantity::Temperature) return value * 1.8 + 32;
    if (q == Quantity::TemperatureDifference) return value * 1.8;
    return value / ipScale(q);
}

// A value the reader typed, in the library's unit.
constexpr double fromShown(System system, Quantity q, double value) noexcept
{
    if (system == System::SI) return value;
    if (q == Quantity::Temperature) return (value - 32) / 1.8;
    if (q == Quantity::TemperatureDifference) return value / 1.8;
    return value * ipScale(q);
}

// How many decimals a figure gets in the reader's unit when the library's
// unit gets `siDecimals`: about the same resolution, so 0.1 m/s becomes 1 fpm
// and 0.1 kPa 0.01 psi; never fewer than none.
//   decimals(IP, Velocity, 1) = 0; decimals(IP, PressureDrop, 1) = 2;
//   decimals(SI, q, d) = d
constexpr int decimals(System system, Quantity q, int siDecimals) noexcept
{
    if (system == System::SI) return siDecimals;
    int extra = 0;
    switch (q) {
    case Quantity::Pressure:
    case Quantity::GaugePressure: extra = -1; break;
    case Quantity::Velocity: extra = -2; break;
    case Quantity::PressureDrop:
    case Quantity::Diameter:
    case Quantity::Capacity:
    case Quantity::Density:
    case Quantity::Volume: extra = 1; break;
    case Quantity::Viscosity: extra = 3; break;
    default: break;
    }
    return siDecimals + extra < 0 ? 0 : siDecimals + extra;
}

// toShown for a value that was typed (an input echoed back). A value typed
// in the reader's unit comes back as typed: the fewest significant digits
// (up to 15) that convert back to the very double stored, so 14 °F, stored
// as -10.000000000000002 °C, shows as 14 and not as 14.000000000000004. A
// value typed in the other system (20 m, shown in feet) has no such short
// form and shows to 6 significant digits: 65.6168 ft. SI values come back
// untouched.
inline double inputShown(System system, Quantity q, double value) noexcept
{
    const double v = toShown(system, q, value);
    if (system == System::SI || v == 0 || !std::isfinite(v)) return v;
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    const auto rounded = [&](int digits) {
        const double scale = std::pow(10.0, digits - 1 - magnitude);
        const double r = std::round(v * scale) / scale;
        return std::isfinite(r) ? r : v;
    };
    for (int digits = 1; digits <= 15; ++digits)
        if (const double r = rounded(digits); fromShown(system, q, r) == value) return r;
    return rounded(6);
}

// The unit's symbol, as engineers of either system write it: "°C", "psia".
// The window and the report translate the SI symbols of Russian; the IP
// symbols are the same in every language.
constexpr std::string_view symbol(System system, Quantity q) noexcept
{
    const bool ip = system == System::IP;
    switch (q) {
    case Quantity::Temperature: return ip ? "°F" : "°C";
    case Quantity::TemperatureDifference: return ip ? "°F" : "K";
    case Quantity::Pressure: return ip ? "psia" : "bar";
    case Quantity::PressureDrop: return ip ? "psi" : "kPa";
    case Quantity::Length: return ip ? "ft" : "m";
    case Quantity::Diameter: return ip ? "in" : "mm";
    case Quantity::Velocity: return ip ? "fpm" : "m/s";
    case Quantity::MassFlow: return ip ? "lb/h" : "kg/h";
    case Quantity::Capacity: return ip ? "TR" : "kW";
    case Quantity::Density: return ip ? "lb/ft³" : "kg/m³";
    case Quantity::Viscosity: return ip ? "lb/(ft·h)" : "µPa·s";
    case Quantity::Enthalpy: return ip ? "Btu/lb" : "kJ/kg";
    case Quantity::Volume: return ip ? "ft³" : "L";
    case Quantity::Mass: return ip ? "lb" : "kg";
    case Quantity::GaugePressure: return ip ? "psig" : "bar g";
    }
    return "";
}

} // namespace lirvo::units
