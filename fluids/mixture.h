#pragma once
// Refrigerant blends as true mixtures: the multi-fluid model (mixturedata.h)
// over the components' own equations of state, and its phase equilibria.
// Inside the library the model (mixturemodel.h) stands apart from the
// algorithms that ask it for derivatives: the critical point
// (mixturecritical.h), the bubble and dew points (mixtureequilibria.h) and
// the flashes (mixtureflash.h).
//
// Rules (as in fluids.h, and these)
// - A blend has its nominal composition, in mole fractions, throughout; the
//   incipient phase of a bubble or dew point and the two phases of a flash
//   have their own, which these functions report.
// - Mixture model per mole; results per kilogram of the phase. One molar gas
//   constant, R = 8.314462618 J/(mol K), serves every component, so that
//   pressure and fugacities stay consistent between phases of different
//   composition.
// - Enthalpy and entropy on the IIR reference: the bubble point at 0 degrees
//   C has h = 200 kJ/kg and s = 1 kJ/(kg K). The constants each component's
//   ideal-gas part leaves out cancel in any split of the blend's own
//   composition, so a flash's two phases add up on the same reference.
// - Bubble and dew points converge on equal fugacities of every component:
//   successive substitution of the K factors, with the pressure (or the
//   temperature) corrected at every step by the fugacities' own slope;
//   stops when K and the pressure (or temperature) change by less than
//   1e-11 relative. Where it has not converged within 60 steps (near the
//   critical point, where its rate tends to 1) Newton's method on ln K and
//   ln p (or T) takes over, to steps below 1e-10. Each starts from a table
//   of the blend's bubble and dew curves every 1 K (solved at build time,
//   cubic in ln p and ln K); beyond the table's top, Newton's method
//   follows the curve from it in steps of at most 1 K; below the table,
//   the components' ancillary vapour pressures start it (Raoult's law).
//   The curve's slope dp/dT comes from the fugacities' temperature and
//   pressure derivatives (Clapeyron's equation for mixtures), not from
//   neighbouring points.
// - The blend's temperature range is its components' ranges averaged by
//   mole fraction (mixturemodel.h says why, and how far that was checked):
//   a component's triple point does not bound the blend it is dissolved
//   in. R455A (3 % R744 by mass) reaches 132.59 K (-140.56 degrees C): at
//   0.8 bar its dew point lies at -43.47 degrees C and its bubble point at
//   -57.05, below R744's triple point (-56.56). Each end of a tie line
//   stands on its own: dewAtP gives a dew point wherever it lies in the
//   range, though the bubble point of the same pressure may lie below it
//   (R455A at 30 Pa: dew point at 141.54 K, bubble point refused), where
//   saturationAtP, which gives both, refuses.
// - The critical point given (Tcrit, pcrit, rhocrit) is the blend's own at
//   its nominal composition, solved at build time from the criticality
//   conditions of Heidemann & Khalil (AIChE J. 26, 769 (1980)): R410A-mix
//   344.49 K and 49.01 bar, R404A-mix 345.27 K and 37.35 bar, as the
//   pseudo-pure equations have them. No bubble or dew point is given at or
//   beyond its temperature (a zeotrope's dew curve goes on past it, with
//   two dew points at each T).
// - The curves are followed to within a few thousandths of a kelvin of the
//   critical point: R410A-mix (critical at 344.4941 K) has its bubble and
//   dew points at 344.490 K, 49.0095 and 49.0072 bar; at 344.494 K its
//   bubble point is refused with FluidError ("too close to the critical
//   point"), as is any whose phases differ in density by less than 2 %, or
//   that does not converge. So is a (T, p) state that neither curve can
//   place: at or above the critical temperature, up to 3 K past it, from 3
//   % below the table's last dew pressure to 5 % above the critical
//   pressure (there the dew curve still bends back over the states), and
//   below it only where a bubble or dew point is refused; and a (p, h) or
//   (p, s) flash at a pressure whose bubble or dew point is refused in
//   that band (a zeotrope's dew point 1 % below the critical pressure lies
//   past the critical temperature: R455A at 45.56 bar).
// - (T, p) states between the dew and the bubble pressure are two-phase and
//   have no single-phase answer (FluidError); (p, h) and (p, s) inside the
//   dome are flashed at the blend's composition: T is the equilibrium
//   temperature, q the vapour's mass fraction, rho the mean density. A
//   state is supercritical only beyond both the critical temperature and
//   pressure.

#include "fluids.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace lirvo::fluids {

namespace data {
struct FluidData;
struct MixtureData;
}

class Mixture {
public:
    explicit Mixture(const data::MixtureData &data);
    ~Mixture();
    Mixture(Mixture &&) noexcept;
    Mixture &operator=(Mixture &&) noexcept;

    std::string_view name() const noexcept;
    std::string_view reference() const noexcept;     // the binary pairs' publications
    std::string_view eosReference() const noexcept;  // the model, its components and the pairs
    std::size_t size() const noexcept;
    const data::FluidData &component(std::size_t i) const noexcept;
    std::span<const double> moleFractions() const noexcept;
    std::vector<double> massFractions() const;

    double molarMass() const noexcept;     // kg/mol
    double gasConstant() const noexcept;   // J/(kg K)
    double Tcrit() const noexcept;
    double pcrit() const noexcept;
    double rhocrit() const noexcept;
    double Tmin() const noexcept;          // the components' lower limits averaged by mole fraction
    double Tmax() const noexcept;
    double pmax() const noexcept;

    struct Model;
    const Model &model() const noexcept { return *m_model; }

private:
    std::unique_ptr<Model> m_model;
};

// Blends by name (case-insensitive): "R454B", "R410A-mix". nullptr if unknown.
const Mixture *findMixture(std::string_view name) noexcept;
std::span<const Mixture *const> allMixtures() noexcept;

// One end of a tie line: the blend's own phase at its bubble (liquid) or dew
// (vapour) point, and the incipient phase in equilibrium with it.
struct Equilibrium {
    State bulk, incipient;
    std::vector<double> incipientMoleFractions;
    double dpdT;   // along the bubble (dew) curve, Pa/K
};

Equilibrium bubbleAtT(const Mixture &m, double T);
Equilibrium dewAtT(const Mixture &m, double T);
Equilibrium bubbleAtP(const Mixture &m, double p);
Equilibrium dewAtP(const Mixture &m, double p);

// liquid: the bubble point, vapour: the dew point (same T, or same p).
Saturation saturationAtT(const Mixture &m, double T);
Saturation saturationAtP(const Mixture &m, double p);
// The bulk alone, bubbleAtP(m, p).bulk and dewAtP(m, p).bulk to the last
// bit, without the incipient phase's state (fluids.h's bubblePointAtP and
// dewPointAtP for a blend).
State bubblePointAtP(const Mixture &m, double p);
State dewPointAtP(const Mixture &m, double p);
// One curve at T: bubbleAtT's (dewAtT's) pressure and slope, without the
// incipient phase's state.
CurvePoint bubbleCurveAtT(const Mixture &m, double T);
CurvePoint dewCurveAtT(const Mixture &m, double T);

// How a state divides into phases: the vapour's mole fraction and both
// phases' compositions (for a single phase 0 or 1, and the blend's own).
struct Split {
    double vapourMoleFraction = 0;
    std::vector<double> liquid, vapour;
};

State stateTP(const Mixture &m, double T, double p);
// The same, but a state between the dew and the bubble pressure is flashed
// (two-phase, with q) instead of refused.
State flashTP(const Mixture &m, double T, double p, Split *split = nullptr);
State statePH(const Mixture &m, double p, double h, Split *split = nullptr);
State statePS(const Mixture &m, double p, double s, Split *split = nullptr);
State stateTRho(const Mixture &m, double T, double rho);

// Viscosity (Pa s) of the blend at T and rho (kg/m^3), single phase, by
// mixtureviscosity.h: the dilute gas by Wilke's rule (1950) from the
// components' dilute gases (Chapman-Enskog with Lennard-Jones parameters
// fitted to viscosity data where a component's own model estimates them
// from its critical point: R32, R1234yf, R1234ze(E)), plus the components'
// background viscosities (their own models, transport.h, at the blend's
// temperature and reduced density) weighted by mole fraction. Against the
// pseudo-pure models of R404A, R407C, R410A and R507A (Geller 2000),
// -50 to +60 degrees C, the largest deviations are
//              saturated   saturated   superheated   at 1 bar,
//              liquid      vapour      vapour        50 K above the dew point
//   R404A       -6.8 %      -7.9 %      -4.0 %        -3.1 %
//   R407C       +7.2 %      -7.9 %      -4.6 %        +2.0 %
//   R410A       +7.4 %      -4.7 %      -4.4 %        +1.2 %
//   R507A      -13.1 %      -9.2 %      -4.9 %        -2.5 %
// (superheated: 20 K above the dew point at half its pressure and 30 K
// above at the dew pressure). With the components' own dilute gases
// instead, R407C and R410A read +3.7 and +4.6 % at 1 bar and +4.8 and
// +5.9 % superheated, and R407C -6.6 % in the saturated vapour.
// The aims of 10 % (liquid) and 3 % (vapour) are not met. What stands in
// the way is the reference, not the mixing rule:
// - Geller's correlations lie above what their components' own models
//   allow. His vapour residual depends on density alone, and at 100 to
//   150 kg/m^3 it puts R404A and R507A 5 to 10 % above the mole-fraction
//   mean of their components at the same temperature and molar density,
//   up to the most viscous component itself. No mixing rule that stays
//   within its components' range comes within 3 % of that:
//     R507A vapour at 60 degrees C and 150 kg/m^3: Geller 17.08 uPa s;
//       R125 (Huber & Laesecke 2006) 16.90 and R143a 14.94 at the same
//       molar density, mean 15.75 (R507A-mix 15.85)
// - Geller's R404A and R507A disagree with each other: the two blends
//   differ by 6 % in R125 and 4 % in R134a by mass, and the true
//   mixtures by 1 to 3 % at the same temperature and density, but his two
//   correlations differ by 5.2 % in the dilute gas at -50 degrees C and
//   by 7.6 % in the saturated liquid.
//     dilute gas at 223.15 K: Geller R404A 9.33, R507A 8.87 uPa s;
//       R404A-mix 8.87, R507A-mix 8.93
// - The saturated liquid at -50 degrees C: Geller's R507A (371 uPa s) is
//   21 % above the mole-fraction mean of its components' saturated
//   liquids (R125 424, R143a 224); R143a has only the corresponding-states
//   model of Klein et al. (1997) and no liquid data here to test it on.
// Meeting the aims would take an interaction parameter fitted to the
// blends' measured viscosities (Nabizadeh & Mayinger, Int. J. Thermophys.
// 20, 777 (1999), gas at 297 to 403 K up to 0.6 of the critical pressure;
// Geller, Bivens & Yokozeki, Purdue 2000, liquid and vapour), whose tables
// are not at hand; fitting it to Geller's correlations instead would make
// the check against them restate itself. The method's name, for every output that
// shows a blend's viscosity:
std::string_view mixtureViscosityMethod() noexcept;
std::string_view mixtureViscosityReference() noexcept;
double viscosity(const Mixture &m, double T, double rho);

} // namespace lirvo::fluids
