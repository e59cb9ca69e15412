// Allowable pressures of the catalogue rows and design pressures of the
// lines; pressurerating.h states the rules and their sources.

#include "pressurerating.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>

namespace lirvo::design::rating {

namespace {

// Turns a catalogue row into an allowable gauge pressure, and a line into its side, class
// temperature and pressure. mawpBar picks the row's grade with ratedGrade and gets designStressMPa
// at the temperature. It passes that stress to thinWallBar with the row's tolerance and joint
// factor, then caps K65 rows by the maker's rating scaled with the stress. The K65 stress itself
// is derived once from the k65 catalogue through requiredStressMPa. The remaining functions map a
// line kind to a side, a side and ambient class to a temperature, and a temperature to a
// saturation or R744 default pressure.
constexpr double kCelsius = 273.15;
// No material here is rated above this temperature.
constexpr double kTopC = 200;

// One row of a stress table: a temperature in degrees C and a stress in MPa; interpolate needs
// each table in rising temperature.
struct Point {
    double tC, value;
};

// UK Copper Board: R220 at 65, 110, 150, 175, 200 degrees C, MPa.
constexpr std::array kR220{Point{65, 46}, Point{110, 40}, Point{150, 34}, Point{175, 26}, Point{200, 18}};
// 1.4404 Rp1.0, MPa: edelstahl.de (20-100), EN 10088-2 (150, 200).
constexpr std::array kRp10_1_4404{Point{20, 225}, Point{50, 217}, Point{100, 200}, Point{150, 181},
                                  Point{200, 167}};

constexpr double kR250MPa = 60, kR290MPa = 72.5;
constexpr double kPsi = 6894.757e-6;                  // MPa
constexpr double kA106SMPa = 15000 * kPsi;            // ASME B31.5, A106 B / A53 B seamless
constexpr double kK65FullRatingTopC = 150;

// Linear between points, flat below the first; the caller keeps t <= kTopC.
double interpolate(std::span<const Point> pts, double tC)
{
    if (tC <= pts.front().tC) return pts.front().value;
    for (std::size_t i = 1; i < pts.size(); ++i)
        if (tC <= pts[i].tC) {
            const Point &a = pts[i - 1], &b = pts[i];
            // Example: kR220 at 130 degrees C lies between 110 (40) and 150 (34): 40 + (34 - 40) x
            // 20 / 40 = 37 MPa.
            return a.value + (b.value - a.value) * (tC - a.tC) / (b.tC - a.tC);
        }
    // Reached only above the last point; both tables end at kTopC, which designStressMPa enforces
    // before calling.
    return pts.back().value;
}

} // namespace

std::string_view gradeName(Grade grade) noexcept
{
    switch (grade) {
    case Grade::CuDhpR220: return "cu-dhp-r220";
    case Grade::CuDhpR250: return "cu-dhp-r250";
    case Grade::CuDhpR290: return "cu-dhp-r290";
    case Grade::CuFe2P: return "cufe2p";
    case Grade::Stainless1_4404: return "1.4404";
    case Grade::CarbonSteel: return "a106-b";
    }
    // Reached only for a value outside the enum, which falls back to the annealed name.
    return "cu-dhp-r220";
}

double k65StressMPa() noexcept
{
    // The maker's list is the k65 catalogue's rows.
    static const double f = [] {
        double largest = 0;
        for (const TubeRow &r : findCatalogue("k65")->rows)
            largest = std::max(largest, requiredStressMPa(kK65RatingBar, r.odMm, r.wallMm));
        return largest;
    }();
    return f;
}

double designStressMPa(Grade grade, double tC) noexcept
{
    // Written as a negated comparison so that a NaN temperature also gives 0, as any temperature
    // above kTopC does.
    if (!(tC <= kTopC)) return 0;
    const double r220 = interpolate(kR220, tC);
    switch (grade) {
    case Grade::CuDhpR220: return r220;
    // Hard and half-hard follow R220's ratio to its first (65 degree) value: at 110 degrees C,
    // R250 gets 60 x 40 / 46 = 52.17 MPa.
    case Grade::CuDhpR250: return kR250MPa * r220 / kR220.front().value;
    case Grade::CuDhpR290: return kR290MPa * r220 / kR220.front().value;
    case Grade::CuFe2P:
        // Above 150 degrees C, K65 falls with R220's ratio to its 150 degree value: at 175 degrees
        // C the factor is 26 / 34.
        return tC <= kK65FullRatingTopC ? k65StressMPa()
                                        : k65StressMPa() * r220 / interpolate(kR220, kK65FullRatingTopC);
    case Grade::Stainless1_4404: return interpolate(kRp10_1_4404, tC) / 1.5;
    case Grade::CarbonSteel: return kA106SMPa;
    }
    return 0;
}

double thinWallBar(double odMm, double wallMm, double c1Mm, double fMPa, double z) noexcept
{
    const double e = wallMm - c1Mm;
    // The factor 20 turns MPa over mm into bar: 2 f e / (D - e) gives MPa, and 1 MPa is 10 bar.
    return 20 * fMPa * z * e / (odMm - e);
}

double requiredWallMm(double pBar, double odMm, double fMPa, double z) noexcept
{
    return pBar * odMm / (20 * fMPa * z + pBar);
}

double requiredStressMPa(double pBar, double odMm, double wallMm) noexcept
{
    return pBar * (odMm - wallMm) / (20 * wallMm);
}

double asmeB315Bar(double odMm, double wallMm, double underTolerance, double sMPa) noexcept
{
    const double t = wallMm * (1 - underTolerance);
    return 20 * sMPa * t / (odMm - 0.8 * t);
}

Grade ratedGrade(const Catalogue &catalogue, const TubeRow &row) noexcept
{
    switch (catalogue.material) {
    case Material::Copper:
        // A brazed catalogue rates every copper row annealed whatever its temper; in an unbrazed
        // one, any temper other than hard or half-hard also falls to R220.
        if (catalogue.brazed) return Grade::CuDhpR220;
        return row.temper == Temper::Hard       ? Grade::CuDhpR290
             : row.temper == Temper::HalfHard ? Grade::CuDhpR250
                                              : Grade::CuDhpR220;
    case Material::CopperIron: return Grade::CuFe2P;
    case Material::Stainless: return Grade::Stainless1_4404;
    case Material::Steel: return Grade::CarbonSteel;
    }
    return Grade::CuDhpR220;
}

double mawpBar(const Catalogue &catalogue, const TubeRow &row, double tC) noexcept
{
    const Grade grade = ratedGrade(catalogue, row);
    const double f = designStressMPa(grade, tC);
    // c1 is the row's tolerance fraction times its wall, and the catalogue's joint factor serves
    // as z.
    const double p = thinWallBar(row.odMm, row.wallMm, row.wallMm * row.underTolerance, f, catalogue.jointFactor);
    if (grade != Grade::CuFe2P) return p;
    // The maker's rating caps the formula; above 150 degrees C it falls
    // with the stress.
    const double cap = kK65RatingBar * f / k65StressMPa();
    return std::min(p, cap);
}

Side sideOf(LineKind kind, bool transcritical) noexcept
{
    switch (kind) {
    case LineKind::Suction: return Side::Low;
    case LineKind::Liquid:
    case LineKind::FlashGas: return transcritical ? Side::Receiver : Side::High;
    case LineKind::Discharge:
    case LineKind::GasCoolerOutlet: return Side::High;
    }
    return Side::High;
}

double classTemperatureC(Side side, AmbientClass ambient) noexcept
{
    // A receiver at standstill warms to the ambient as the low side does.
    const bool high = side == Side::High;
    switch (ambient) {
    case AmbientClass::Upto32: return high ? 55 : 32;
    case AmbientClass::Upto38: return high ? 59 : 38;
    case AmbientClass::Upto43: return high ? 63 : 43;
    }
    return high ? 55 : 32;
}

std::optional<double> supercriticalDefaultBar(const fluids::Fluid &fluid, Side side) noexcept
{
    // Only a fluid named exactly R744 has defaults.
    if (fluid.name() != "R744") return std::nullopt;
    switch (side) {
    case Side::High: return 120.0;
    case Side::Receiver: return 90.0;
    case Side::Low: return 60.0;
    }
    return 120.0;
}

double saturationBar(const fluids::Fluid &fluid, double tC)
{
    // The temperature is converted to kelvin, and the liquid (bubble-point) pressure is converted
    // from absolute Pa to gauge bar.
    return gaugeBar(fluids::saturationAtT(fluid, tC + kCelsius).liquid.p);
}

} // namespace lirvo::design::rating
