#pragma once
// Friction, fittings and the pressure drop of one line in one tube.
//
// Rules
// - Darcy-Weisbach with the line's inlet properties held along the line:
//     u = m / (rho A),  A = pi D^2 / 4,  Re = rho u D / mu
//     dp_friction = (f (L + L_extra) / D + sum K) rho u^2 / 2
//   D is the inside diameter, L the straight length, L_extra the designer's
//   extra equivalent length, sum K the fittings (below).
// - f is the Darcy friction factor of Churchill, Chem. Eng. 84(24), 91
//   (1977): one explicit formula for laminar, transition and turbulent flow,
//   rough or smooth, so no regime switch moves a result between two rows:
//     A = [2.457 ln(1 / ((7/Re)^0.9 + 0.27 eps/D))]^16
//     B = (37530 / Re)^16
//     f = 8 [(8/Re)^12 + (A + B)^-1.5]^(1/12)
//   eps is the wall's absolute roughness: 1.5 um for drawn copper (the value
//   python-hvac uses for every refrigerant line, the low end of the 1.5-10
//   um the Handbook of Hydraulic Resistance gives seamless copper), 46 um
//   for steel (clean commercial steel's 0.0018 in, rounded).
//     Re = 1000, smooth: f = 0.0640000 (= 64/Re)
//     Re = 1e5, eps/D = 1e-4: f = 0.0184626
//     Worked example: m = 0.10 kg/s of vapour at rho = 9.0 kg/m^3,
//     mu = 11.0 uPa s through D = 32.13 mm copper, 30 m: u = 13.7040 m/s,
//     Re = 360 252, f = 0.014483, dp = 11 428 Pa.
// - Fittings by Crane's method (Crane Technical Paper 410): each fitting is
//   K = (L/D) f_T, its equivalent length in diameters times the friction
//   factor of clean commercial steel in complete turbulence at the tube's
//   inside diameter. K belongs to the fitting's shape, so it is the same in
//   copper and steel; f_T is Churchill's formula at Re -> infinity with
//   eps = 46 um:
//     f_T = 8 / (2.457 ln(D / (0.27 eps)))^2
//   which is within 2 % of the f_T of the Python fluids library's Crane
//   functions (0.0255, 0.0223, 0.0188, 0.0162, 0.0149 at D = 15.8, 26.6,
//   52.5, 102.3, 154.1 mm). One method for every
//   catalogue, copper, steel or the classic table, because it needs no
//   nominal-size key: the equivalent-length tables of the handbooks are keyed
//   by steel nominal sizes that copper tubes do not have.
//   L/D, from Crane's table (Appendix C-2a): 90 degree elbow, short radius
//   (standard) 30; long radius 20; 45 degree elbow 16; tee, flow through the
//   run 20, through the branch 60; ball valve, full bore 3; globe valve 340;
//   swing check valve 135. A sight glass has no Crane entry: it is counted
//   as a tee's run, a straight body with a short widening, the same
//   equivalent length python-hvac gives the two.
//     Worked example: 28 x 1.2 copper (D = 25.6 mm), four short-radius
//     elbows, a tee through its branch and a ball valve: f_T = 0.022757,
//     sum L/D = 183, sum K = 4.1645.
//   The fittings' equivalent length, reported with each row, is
//   sum K D / f with the flow's own f.
// - The static change of a rise dz > 0 (up in the flow direction) is
//   rho g dz with g = 9.80665 m/s^2; a falling line gains nothing, so a
//   design never counts on it.

#include "design.h"

namespace lirvo::design::hydraulics {

inline constexpr double kGravity = 9.80665;              // m/s^2
inline constexpr double kCopperRoughnessMm = 0.0015;
inline constexpr double kSteelRoughnessMm = 0.046;

// Darcy friction factor, Churchill (1977). Re > 0, relativeRoughness >= 0.
double churchill(double reynolds, double relativeRoughness) noexcept;

// Crane's f_T of clean commercial steel at this inside diameter (m).
double craneFullyTurbulent(double insideDiameterM) noexcept;

// L/D of each fitting kind, Crane.
struct FittingLD {
    double elbow90Short = 30, elbow90Long = 20, elbow45 = 16;
    double teeRun = 20, teeBranch = 60;
    double ballValve = 3, globeValve = 340, checkValve = 135;
    double sightGlass = 20;
};
inline constexpr FittingLD kFittingLD{};

// sum of n_i (L/D)_i over the fittings.
double sumLD(const Fittings &fittings) noexcept;

// The flow of one mass flow through one tube.
struct Flow {
    double velocityMS;       // u
    double reynolds;
    double frictionFactor;   // Churchill
    double dynamicPa;        // rho u^2 / 2
};

// m (kg/s) of a fluid rho (kg/m^3), mu (Pa s) through an inside diameter D
// (m) with wall roughness eps (m). No flow (a transcritical circuit's flash
// gas when the gas cooler's outlet is colder than the receiver's liquid) has
// no velocity and no friction: every figure 0.
Flow flow(double massFlowKgS, double rho, double mu, double insideDiameterM, double roughnessM) noexcept;

// (f (L + L_extra) / D + sum K) rho u^2 / 2, Pa.
double frictionDrop(const Flow &flow, double insideDiameterM, double lengthM, double sumK) noexcept;

// rho g dz for dz > 0, else 0; Pa.
double staticRise(double rho, double riseM) noexcept;

} // namespace lirvo::design::hydraulics
