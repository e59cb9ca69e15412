#pragma once
// Two-phase lines (wet returns, overfeed risers, condenser drains, a wet
// evaporator outlet), pumped liquid and condenser drains: the figures a plant
// segment of those kinds is designed by (plant.h uses them).
//
// Rules
// - Quality. A pumped (overfed) evaporator is fed n times the mass it
//   evaporates, the circulation rate n >= 1; fed saturated liquid, its
//   outlet quality is x = 1/n. Fed subcooled liquid (a pump's or a static
//   head's), x = (h_in + q - h_l) / (h_g - h_l), q the duty per kilogram
//   fed (Q0 / m) and h_l, h_g saturated at the outlet pressure.
//     n = 3: x = 1/3. R717 at -30 degrees C fed saturated liquid at 250 kW:
//     m_v = 250 / (1423.3177 - 63.5719) = 0.1838579 kg/s, m = 0.5515737 kg/s.
// - Friction of the two-phase flow. Both correlations start from the
//   single-phase gradients of the whole flow as all liquid, A = (dp/dL)_lo,
//   and as all gas, B = (dp/dL)_go, Darcy with the line's friction factor:
//     Mueller-Steinhagen & Heck (Chem. Eng. Process. 20, 297 (1986)):
//       dp/dL = [A + 2 (B - A) x] (1 - x)^(1/3) + B x^3
//     explicit and continuous from liquid (x = 0) to gas (x = 1), and the
//     most accurate or equal most accurate on refrigerant data (Ould Didi,
//     Kattan & Thome, Int. J. Refrig. 25, 935 (2002)): the design figure.
//     Friedel (European Two-Phase Flow Group Meeting, Ispra 1979), beside it
//     for comparison: dp/dL = A phi_lo^2,
//       phi_lo^2 = E + 3.24 F H / (Fr^0.0454 We^0.035)
//       E = (1-x)^2 + x^2 rho_l f_go / (rho_g f_lo)
//       F = x^0.78 (1-x)^0.224
//       H = (rho_l/rho_g)^0.91 (mu_g/mu_l)^0.19 (1 - mu_g/mu_l)^0.7
//       Fr = G^2 / (g D rho_H^2), We = G^2 D / (sigma rho_H),
//       rho_H = [x/rho_g + (1-x)/rho_l]^-1
//     The two differ by a factor up to 1.5 on the worked cases below and the
//     validating data are small tubes: report both, design by the first.
//   The friction factor is Churchill's (hydraulics.h), as in every other
//   line, or, to compare with tools that solve Colebrook, the exact
//   Colebrook-White solution (64/Re below Re = 2040, the Python fluids
//   library's switch), solved by Newton's method to machine precision.
// - Void fraction alpha (the gas's share of the cross-section), drift-flux
//   form of Rouhani & Axelsson (Int. J. Heat Mass Transfer 13, 383 (1970)):
//     alpha = (x/rho_g) [C0 (x/rho_g + (1-x)/rho_l)
//             + 1.18 (1-x) (g sigma (rho_l - rho_g))^0.25 / (G rho_l^0.5)]^-1
//     C0 = 1 + 0.2 (1-x) in a vertical tube, 1 + 0.12 (1-x) horizontal (the
//     VDI Heat Atlas's form, Steiner). The homogeneous alpha (no slip) is
//     given for comparison only: it gives the highest alpha and so the
//     smallest static head and charge, which would undersize a riser's head
//     by a factor of 27 in worked case A.
//   Mixture density rho_m = alpha rho_g + (1 - alpha) rho_l; the static head
//   of a rise dz (up positive) is rho_m g dz and a fall gains rho_m g |dz|;
//   the charge per metre is rho_m A.
// - Acceleration: G^2 {[(1-x)^2/(rho_l (1-alpha)) + x^2/(rho_g alpha)]_out
//   - [...]_in}; in an adiabatic line x rises only by flashing as the
//   pressure falls at constant enthalpy, so the term is small; the change of
//   quality across the evaporator belongs to the coil, not the line.
// - The line's outlet: p_out = p_in - friction (Mueller-Steinhagen & Heck)
//   - static (vertical alpha at the inlet), flashed at the inlet's enthalpy;
//   the temperature loss is T_sat(p_in) - T_sat(p_out), both exact.
// - Liquid hold-back in a two-phase riser (Wallis): the dimensionless gas
//   flux j_g* = j_g sqrt(rho_g / (g D (rho_l - rho_g))), j_g = x G / rho_g;
//   below 1 the liquid falls back and the riser fills, so a riser is checked
//   at its minimum flow and warned below kRiserCarryOver.
// - Pumped liquid: single-phase liquid, the drop of hydraulics.h; the pump
//   head is that drop plus rho_l g lift (lift up positive, a fall not
//   credited), against a kPa budget.
// - Condenser drain: the liquid alone may flow at no more than 0.51 m/s
//   (100 ft/min) so vapour can vent back up the drain; a vertical drain
//   vents itself when Fr = u_lo / sqrt(g D) < 0.31; the drain needs a drop
//   in height whose head of mixture (vertical alpha) covers its friction:
//   dz_needed = dp_friction / (rho_m g).
//
// Worked examples (test_twophase checks each to its printed digits):
//   A: R717 at -30 degrees C (1.193756 bar), n = 3, 250 kW, DN 100 schedule
//      40 (102.26 mm, 46 um), 30 m with a 6 m riser: G = 67.1587 kg/m2s;
//      friction 6 733.4 Pa (Churchill; Colebrook 6 695.7), Friedel 4 430.9
//      Pa (Colebrook); alpha 0.87550 vertical, 0.91852 horizontal,
//      homogeneous 0.99695; static 5 016.9 Pa; charge 0.70026 kg/m; outlet
//      (Colebrook friction) 1.076630 bar, x 0.338682, -32.1007 degrees C,
//      a loss of 2.1007 K; acceleration (horizontal alpha) 71.1 Pa; j_g* =
//      0.844 (DN 80: 1.665).
//   B: R744 at -40 degrees C, n = 2, 60 kW, DN 40 schedule 40, 30 m with a
//      4 m riser: friction 21 157.7 Pa (Colebrook 21 078.5), Friedel
//      16 422.4 Pa; alpha 0.87961 vertical; static 6 173.7 Pa; outlet 9.772436
//      bar, x 0.502564, a loss of 0.7443 K; j_g* = 1.322.
//   C: R404A condenser drain at 40 degrees C, 0.35 kg/s, x = 0.02, copper
//      35 x 1.2 (32.6 mm), 6.5 m with a 2.5 m drop: friction 384.5 Pa
//      (Colebrook 385.5), alpha 0.11965 vertical; the drop gains 21 117.2
//      Pa; liquid alone 0.4347 m/s (within 0.51), Fr = 0.769 (not self-
//      venting; a vertical drain would need D >= 47 mm).
//   Evaporator outlet: A's fluid and tube, x = 0.95, m = 0.1935346 kg/s:
//      friction 2 204.1 Pa (Colebrook 2 190.4), Friedel 1 931.1 Pa.

#include "fluids.h"

#include <optional>

namespace lirvo::design::twophase {

inline constexpr double kRiserCarryOver = 1.0;       // j_g*
inline constexpr double kDrainMaxVelocityMS = 0.51;  // liquid alone
inline constexpr double kSelfVentingFroude = 0.31;
inline constexpr double kColebrookLaminarRe = 2040;

// Saturated properties at one pressure, SI; sigma N/m.
struct Saturated {
    double rhoL, rhoG, muL, muG, sigma;
};

enum class FrictionFactor { Churchill, Colebrook };
enum class Orientation { Vertical, Horizontal };

// The saturated properties at p (Pa): a blend's bubble-point liquid and
// dew-point vapour, the surface tension at the bubble point; nullopt where the fluid has no viscosity there or no surface
// tension correlation (surfaceTension()). Throws fluids::FluidError off the
// saturation curve.
std::optional<Saturated> saturatedAt(const fluids::Fluid &fluid, double p);

// N/m at T (K), from the fluid's published correlation sigma = sum a_i (1 -
// T/Tc)^n_i (Mulero et al., J. Phys. Chem. Ref. Data 41, 043105 (2012) and
// 43, 023104 (2014); Okada et al., Int. J. Thermophys. 20 (1999) for the
// pseudo-pure blends), coefficients as the CoolProp fluid files carry them
// (MIT licence). nullopt for a fluid without one (the true mixtures).
std::optional<double> surfaceTension(const fluids::Fluid &fluid, double T);

double qualityFromCirculation(double n) noexcept;
// h_in, h_l, h_g J/kg; dutyPerKg = Q0 / m, J/kg.
double qualityFromFeed(double hIn, double dutyPerKg, double hL, double hG) noexcept;

// Exact Colebrook-White (64/Re below kColebrookLaminarRe).
double colebrook(double reynolds, double relativeRoughness) noexcept;
double frictionFactor(FrictionFactor method, double reynolds, double relativeRoughness) noexcept;

// G = m / A, kg/(m^2 s).
double massFlux(double massFlowKgS, double insideDiameterM) noexcept;

// Pa per metre; m kg/s, D and roughness m.
double mullerSteinhagenHeck(double massFlowKgS, double x, const Saturated &s, double insideDiameterM,
                            double roughnessM, FrictionFactor method = FrictionFactor::Churchill) noexcept;
double friedel(double massFlowKgS, double x, const Saturated &s, double insideDiameterM, double roughnessM,
               FrictionFactor method = FrictionFactor::Churchill) noexcept;

double voidHomogeneous(double x, double rhoL, double rhoG) noexcept;
double voidRouhaniAxelsson(double x, const Saturated &s, double massFluxKgM2S, Orientation orientation) noexcept;
double mixtureDensity(double alpha, double rhoL, double rhoG) noexcept;
// rho_m g dz, signed: a fall gives a negative figure (a gain).
double staticHead(double alpha, double rhoL, double rhoG, double dzM) noexcept;
double chargePerMetre(double alpha, double rhoL, double rhoG, double insideDiameterM) noexcept;

struct Section {
    double x, alpha, rhoL, rhoG;
};
double accelerationDrop(double massFluxKgM2S, const Section &in, const Section &out) noexcept;

double riserGasNumber(double massFlowKgS, double x, double rhoL, double rhoG, double insideDiameterM) noexcept;

double drainFroude(double liquidVelocityMS, double insideDiameterM) noexcept;
// The smallest inside diameter (m) at which the liquid alone vents itself.
double selfVentingDiameter(double massFlowKgS, double rhoL) noexcept;

// A whole adiabatic two-phase line of one tube.
struct Line {
    double massFluxKgM2S = 0;
    double x = 0;                            // at the inlet
    double alphaVertical = 0, alphaHorizontal = 0, alphaHomogeneous = 0;
    double dpFrictionPa = 0;                 // Mueller-Steinhagen & Heck
    double dpFrictionFriedelPa = 0;          // beside it
    double dpStaticPa = 0;                   // signed
    double dpAccelerationPa = 0;
    double riserGasNumber = 0;               // j_g*, at the inlet
    double liquidOnlyVelocityMS = 0;         // the whole flow as liquid
    // The outlet, from friction and static head (the acceleration is
    // reported, not carried: it is two orders below them).
    double pOut = 0, xOut = 0, TOut = 0;     // Pa, -, K
    double dtK = 0;                          // T_sat(p_in) - T_sat(p_out)
    bool beyondCurve = false;                // the outlet left the saturation curve: dtK a lower bound
};

// p_in Pa (a saturation pressure), x the inlet quality, equivalent length m
// for the friction, rise m (up positive) for the static head; with
// creditFall false a fall adds nothing to the outlet's drop (a design never
// counts on it) though dpStaticPa still reports it. Throws
// fluids::FluidError only for an inlet off the curve; nullopt where
// saturatedAt has no answer.
std::optional<Line> adiabaticLine(const fluids::Fluid &fluid, double pIn, double x, double massFlowKgS,
                                  double insideDiameterM, double roughnessM, double equivalentLengthM,
                                  double riseM, bool creditFall = true,
                                  FrictionFactor method = FrictionFactor::Churchill);

} // namespace lirvo::design::twophase
