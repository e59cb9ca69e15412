#pragma once
// How much pressure a tube holds, and how much its line must hold.
//
// Pressures here are gauge, in bar: the pressure difference across the wall,
// 1 bar = 0.1 MPa, gauge = absolute - 1.01325 bar. A tube's rating (MAWP,
// the maximum allowable pressure) and a line's design pressure (PS, EN 378-2)
// are both gauge, as the standards and the makers state them.
//
// Rules
// - The wall. A tube holds, by the thin-wall form of EN 13480-3 for straight
//   pipe (Do/Di <= 1.7; EN 14276-2 takes the same form for the pipes of
//   refrigerating systems):
//     P = 20 f z (e - c1) / (Do - (e - c1))        bar, f in MPa, mm
//   e the ordered wall, c1 its under-tolerance (the catalogue row's fraction
//   of e), z the joint factor (1 seamless). Its inverse, the wall a pressure
//   needs: e = p Do / (20 f z + p) (before the tolerance).
//   The UK copper practice's P = 20 F t / (D - t) is this form with z = 1,
//   c1 = 0 (UK Copper Board, "maximum working pressures for copper tubing").
//     Worked examples: 22 x 1.0 at 65 degrees C, UK stresses: R220 43.810,
//     R250 57.143, R290 69.048 bar; R220 at 110 degrees C 38.095 bar, at
//     150 degrees C 32.381 bar. The same tube in R250 with c1 = 0.1 mm:
//     51.185 bar. Lawton Tube's table of maximum working pressures (R250 to
//     28 mm, R290 from 35 mm, nominal wall): 12 x 0.6 63.16 (listed 63),
//     22 x 0.9 51.18 (51), 22 x 1.2 69.23 (69), 28 x 0.9 39.85 (40),
//     35 x 1.5 64.93 (64), 54 x 2.0 55.77 (55), 108 x 2.5 34.36 (34);
//     12 x 0.8 gives 85.71 where Lawton lists 87.
//     The walls 120 bar needs by the UK stresses: 22 mm: 2.54 (R220), 2.00
//     (R250), 1.68 (R290) mm; 28 mm: 3.23, 2.55, 2.14 mm.
//     The stress a wall needs to hold p: f = p (D - e) / (20 e): 28 x 1.5
//     at 120 bar needs 106.0 MPa, 28.575 x 1.900 needs 84.24 MPa.
// - The design stress f by material, at the line's design temperature t
//   (linear between the points given; below the first point the first
//   value, no credit for cold):
//     copper Cu-DHP (EN 12735-1, ASTM B280: C12200 is Cu-DHP), UK Copper
//       Board at 65 degrees C: R290 (hard) 72.5, R250 (half-hard) 60, R220
//       (annealed) 46 MPa; R220 at 110/150/175/200 degrees C: 40/34/26/18.
//       A tube annealed by bending or brazing takes the R220 value, and a
//       refrigerant line is brazed: every copper row is rated annealed, its
//       delivered temper notwithstanding (the heat of each joint anneals the
//       tube beside it, and the weakest section governs). Hard and half-hard
//       values above 65 degrees C, for a tube joined cold, follow R220's
//       ratio to its 65 degree value (the source states them at 65 only).
//     K65, CuFe2P (CW107C, EN 12449): the maker (Conex Banninger/IBP, K65
//       processing information) rates tubes and fittings "up to 120 bar";
//       its design stress is not published. Taken here: the stress at which
//       every tube of the maker's list holds 120 bar on its nominal wall,
//       the largest 120 (D - e) / (20 e) of the list: 85.72 MPa, set by
//       1-5/8 in (41.275 x 2.700); and no row is rated above the maker's 120 bar. So
//       every listed K65 tube rates 120 bar, never the 400-680 bar that
//       follow from K65's tensile strength without a safety factor.
//       The brochure read states no temperature for the 120 bar. It is kept
//       here up to 150 degrees C, the upper service temperature K65 tube is
//       commonly specified for (not confirmed in the maker's text read),
//       and falls above it with R220's ratio to its 150 degree value; 0 bar
//       (not rated) above 200 degrees C. A discharge line hotter than 150
//       degrees C in K65 wants the maker's confirmation.
//     stainless 1.4404 (316L), austenitic with A >= 35 %: EN 13480-3
//       f = Rp1.0(t) / 1.5, Rp1.0 = 225, 217, 200 MPa at 20, 50, 100
//       degrees C (edelstahl.de on EN 13480-3:2012), 181 and 167 MPa at 150
//       and 200 degrees C (the minimum values tabulated for 1.4404 in the
//       European pressure-steel standards, EN 10028-7 among them; not read
//       here from the standard itself: as a check, the 0.2 % proof strengths
//       EN 10269 gives for 1.4404, 165, 150 and 137 MPa at 100, 150 and 200
//       degrees C (British Stainless Steel Association's summary), lie the
//       same 30-35 MPa below them as at 100 degrees C).
//       Worked examples: 28 x 1.5 seamless, 10 % under-tolerance: 152.0,
//       146.6, 135.1 bar at 20, 50, 100 degrees C; 22 x 1.5: 196.1, 189.2,
//       174.3 bar.
//     carbon steel, ASTM A106 grade B / A53 grade B seamless pipe in ASME
//       B36.10M sizes: S = 15 000 psi = 103.42 MPa, a quarter of the grade's
//       60 000 psi minimum tensile strength, the allowable stress of ASME
//       B31.5 (refrigeration piping) as an open tool of the field takes it
//       for seamless pipe; codes that divide the tensile strength by 3.5
//       admit 17 100 psi, so this errs on the safe side. Taken flat from -29
//       to 200 degrees C; z = 1 (seamless).
//   Above 200 degrees C no material here is rated (0 bar): the copper
//   table ends at copper's service limit, and a line that hot is outside
//   what these tables are for.
// - The line's design temperature for the rating is the higher of the
//   fluid's temperature at its inlet and its side's EN 378-2 temperature
//   (below): at standstill the tube sits at the ambient that sets PS.
// - ASME B31.5's form for US practice, P = 2 S t / (D - 0.8 t) (y = 0.4),
//   with t the wall less its tolerance, is given beside (asmeB315Bar): the
//   ratings of the catalogues use the EN form with the EN stresses above.
//   (For the same stress and wall the EN form, dividing by D - t rather
//   than D - 0.8 t, gives the slightly higher figure: 40.15 bar below.)
//     Worked example: 7/8 in ACR, wall 0.045 in less 10 %, S = 6000 psi
//     (<= 100 degrees F): 576.79 psi = 39.768 bar (the EN form: 40.154
//     bar); S = 5376 psi (50
//     degrees C): 35.635 bar.
// - The design pressure PS of a line (EN 378-2): its side's saturation
//   pressure at the temperature EN 378-2 sets for the ambient class, the
//   bubble point for a blend (the higher of the two pressures), gauge:
//     ambient up to     32       38       43 degrees C
//     high side         55       59       63   discharge, liquid
//     low side          32       38       43   suction
//   When the circuit itself runs hotter (condensing above 55 degrees C),
//   the side's own saturation temperature is taken instead: PS is never
//   below the pressure the side runs at.
//     Worked examples (bar g): R134a 13.90 / 15.41 / 17.03 high side,
//     7.14 / 8.62 / 10.00 low side; R410A 33.39 / 36.58 / 40.01, 18.87 /
//     22.09 / 25.06; R32 34.19 / 37.46 / 40.98, 19.28 / 22.58 / 25.63;
//     R404A 24.84 / 27.22 / 29.77, 14.01 / 16.42 / 18.64; R717 22.09 /
//     24.50 / 27.10, 11.36 / 13.69 / 15.87; R22 20.74 / 22.74 / 24.88,
//     11.54 / 13.59 / 15.48; R290 18.06 / 19.72 / 21.49, 10.32 / 12.06 /
//     13.65.
//   A typed PS (per side, or per line, the line's first) replaces it; it
//   must lie above 0 and at most 1000 bar g, and not below the side's
//   operating pressure (DesignError).
//   A side whose class temperature is at or above the fluid's critical
//   temperature has no saturation pressure there. R744 (critical at 30.98
//   degrees C, below every class temperature) then takes the usual CO2
//   side pressures of the usual 120/90/60/45 bar series: high side 120 bar g
//   (the transcritical gas-cooler side, and the rating of K65), receiver
//   side 90 bar g (a transcritical circuit's receiver with its liquid and
//   flash-gas lines: the flash tank's usual rating, which rides out a
//   standstill longer than the suction's), low side 60 bar g (the medium-
//   temperature suction; 45 bar g, the series' last, is a low-temperature
//   stage's and is typed); each raised to the side's operating pressure
//   where that is higher. Another such fluid needs PS typed.
//   The receiver side's class temperature is the low side's: at standstill
//   the vessel warms to the ambient as the low side does.
//     Worked example: the R744 circuit of 90 bar / 35 degrees C with a
//     35 bar receiver, ambient up to 32: discharge and gas-cooler outlet
//     120 bar g, liquid and flash gas 90 bar g, suction 60 bar g.

#include "design.h"

#include <string_view>

namespace lirvo::design::rating {

// What a row is made of, as its rating needs it.
enum class Grade {
    CuDhpR220,       // annealed copper, and any copper brazed or bent
    CuDhpR250,       // half-hard
    CuDhpR290,       // hard
    CuFe2P,          // K65
    Stainless1_4404, // 316L
    CarbonSteel,     // ASTM A106 B / A53 B
};

// "cu-dhp-r220", "cu-dhp-r250", "cu-dhp-r290", "cufe2p", "1.4404", "a106-b"
std::string_view gradeName(Grade grade) noexcept;

// The design stress f at t degrees C, MPa; 0 above 200 degrees C.
double designStressMPa(Grade grade, double tC) noexcept;

// The thin-wall form, bar g: 20 f z (e - c1) / (Do - (e - c1)).
double thinWallBar(double odMm, double wallMm, double c1Mm, double fMPa, double z = 1) noexcept;
// The wall p bar needs, before any tolerance: p Do / (20 f z + p).
double requiredWallMm(double pBar, double odMm, double fMPa, double z = 1) noexcept;
// The stress a wall needs to hold p bar: p (D - e) / (20 e).
double requiredStressMPa(double pBar, double odMm, double wallMm) noexcept;
// ASME B31.5's form: 2 S t / (D - 0.8 t), t = wall (1 - underTolerance), bar.
double asmeB315Bar(double odMm, double wallMm, double underTolerance, double sMPa) noexcept;

// The K65 maker's rating, bar g, and the design stress taken from it.
inline constexpr double kK65RatingBar = 120;
double k65StressMPa() noexcept;

// The grade a row is rated as: a brazed catalogue's copper is annealed.
Grade ratedGrade(const Catalogue &catalogue, const TubeRow &row) noexcept;

// The row's MAWP at t degrees C, bar g (design.h's Candidate::mawpBar).
double mawpBar(const Catalogue &catalogue, const TubeRow &row, double tC) noexcept;

// The side a line is on: a transcritical circuit's liquid and flash-gas
// lines leave its receiver.
Side sideOf(LineKind kind, bool transcritical = false) noexcept;

// EN 378-2's temperature for a side and an ambient class, degrees C.
double classTemperatureC(Side side, AmbientClass ambient) noexcept;

// The documented default of a side where the fluid has no saturation at its
// class temperature (R744), bar g; nullopt for any other fluid.
std::optional<double> supercriticalDefaultBar(const fluids::Fluid &fluid, Side side) noexcept;

// Gauge from absolute pressure in Pa, and back.
inline constexpr double kAtmospherePa = 101325;
inline double gaugeBar(double absolutePa) noexcept { return (absolutePa - kAtmospherePa) / 1e5; }
inline double absolutePa(double gaugeBar) noexcept { return gaugeBar * 1e5 + kAtmospherePa; }

// The saturation (bubble-point) pressure at t degrees C, bar g; throws
// fluids::FluidError where there is none (at or above the critical point).
double saturationBar(const fluids::Fluid &fluid, double tC);

} // namespace lirvo::design::rating
