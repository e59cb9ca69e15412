#pragma once
// Refrigerant properties from reference equations of state.
//
//   data (fluiddata.h)  published coefficients, compiled in
//     -> equation of state (helmholtz.h)  reduced Helmholtz energy
//        alpha(delta, tau) = alpha0 + alphar and its derivatives
//     -> solvers (this header)  density at (T, p), saturation, flashes at
//        (p, h) and (p, s), each converged on the equation itself
//     -> transport (transport.h)  viscosity at (T, rho)
//
// Rules
// - Units are SI and per kilogram everywhere in this library: K, Pa, kg/m^3,
//   J/kg, J/(kg K), Pa s. Front ends convert (degrees C, bar, kJ/kg).
// - Enthalpy and entropy are on the IIR reference for every fluid: the
//   saturated liquid at 0 degrees C (the bubble point for a blend) has
//   h = 200 kJ/kg and s = 1 kJ/(kg K).
//     saturationAtT(R134a, 273.15 K).liquid: h = 200000 J/kg, s = 1000 J/(kg K)
// - A pure fluid's saturation satisfies the equation of state itself: equal
//   pressure and equal Gibbs energy in both phases, converged until Newton's
//   steps fall below 1e-6 relative (which leaves about 1e-12). Starting values
//   come from a table of the fluid's curve, made of the equation's own
//   saturations on its first use (from 1 kPa, or a thousandth above the
//   lowest saturation pressure, to 0.97 of the critical temperature) and
//   good to about 1e-8, so that one step settles it; outside the table from
//   the ancillary equations. Within a few tenths of a kelvin of the
//   critical point the solver walks in from further out, and where even that
//   fails (the last hundredth of a kelvin, where the fitted equations' own
//   critical point need not match the published one) it says so.
//     R134a at 0 degrees C: p = 292.80 kPa, rho' = 1294.78 kg/m^3,
//     rho'' = 14.428 kg/m^3
// - A pseudo-pure blend (R404A, R407C, R410A, R507A) has one equation with no
//   glide, so its bubble and dew pressures come from its published ancillary
//   equations and each phase is the equation's state at its own pressure:
//     R410A at 0 degrees C: bubble 800.71 kPa, dew 798.08 kPa
// - A blend as a true mixture (R448A, R454B, ..., R410A-mix; mixture.h) has
//   bubble and dew points at equal fugacities of its components, and a
//   two-phase (p, h) or (p, s) state is flashed at the blend's composition:
//   its T is the flash's own, between bubble and dew.
// - Single-phase states are told apart by the saturation curve: below the
//   critical temperature a state above the bubble pressure is liquid, below
//   the dew pressure vapour; at or above the critical temperature it is
//   vapour below the critical pressure and supercritical above it; a (T, p)
//   state strictly between the dew and bubble pressures of a blend is two-
//   phase and has no single-phase answer.
// - (p, h) and (p, s) inside the dome are two-phase, with the quality by
//   mass; T is the saturation temperature (for a blend, interpolated in
//   quality between bubble and dew), rho the mixture's mean density.
//     R134a, p = 292.80 kPa, h = 300 kJ/kg: two-phase, T = 0 degrees C,
//     q = 0.5035
// - Every input is checked: a non-finite value, a temperature outside
//   [Tmin, Tmax] or a pressure outside (0, pmax] of the equation, saturation
//   at or above the critical temperature or pressure, and a solver that does
//   not converge within its bounded iterations all throw FluidError, whose
//   message names the fluid and the limit. No NaN is ever returned.

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lirvo::fluids {

namespace data {
struct FluidData;
}

class FluidError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Phase { Liquid, Vapour, Supercritical, TwoPhase };

// "liquid", "vapour", "supercritical", "two-phase"
std::string_view phaseName(Phase phase) noexcept;

class Fluid;
class Mixture;

// A fluid by its ASHRAE 34 name or an alias, case-insensitively:
// "R290", "propane", "co2", "NH3", "r1234ze(e)". nullptr when unknown.
const Fluid *findFluid(std::string_view name) noexcept;
// The same, throwing FluidError("unknown fluid ...") when unknown.
const Fluid &fluid(std::string_view name);
// Every fluid, in the order of the list: pure fluids, then pseudo-pure blends,
// then blends as true mixtures (mixture.h).
std::span<const Fluid *const> allFluids() noexcept;

class Fluid {
public:
    explicit Fluid(const data::FluidData &data) noexcept : m_data(&data) {}
    explicit Fluid(const Mixture &mixture) noexcept : m_mixture(&mixture) {}

    std::string_view name() const noexcept;
    std::span<const std::string_view> aliases() const noexcept;
    std::string_view eosReference() const noexcept;
    bool pseudoPure() const noexcept;
    // A blend, pseudo-pure or a true mixture: its saturation has a bubble
    // and a dew point (Saturation's liquid and vapour).
    bool blend() const noexcept { return m_mixture || pseudoPure(); }

    double molarMass() const noexcept;      // kg/mol
    double gasConstant() const noexcept;    // J/(kg K), specific
    double Tcrit() const noexcept;          // K
    double pcrit() const noexcept;          // Pa
    double rhocrit() const noexcept;        // kg/m^3
    // The triple point or the equation's lower limit; for a blend as a true
    // mixture its components' averaged by mole fraction (mixture.h).
    double Tmin() const noexcept;
    double Tmax() const noexcept;
    double pmax() const noexcept;

    // A blend modelled as a true mixture has its model here and no data():
    // every function of this header serves it through mixture.h. data() is
    // for the fluids with an equation of their own (mixture() == nullptr).
    const Mixture *mixture() const noexcept { return m_mixture; }
    const data::FluidData &data() const noexcept { return *m_data; }

private:
    const data::FluidData *m_data = nullptr;
    const Mixture *m_mixture = nullptr;
};

struct State {
    Phase phase;
    double T;      // K
    double p;      // Pa
    double rho;    // kg/m^3
    double h;      // J/kg
    double s;      // J/(kg K)
    // Quality by mass inside the dome; cp and viscosity outside it. The
    // viscosity is also absent where the fluid's viscosity model ends short
    // of its equation of state (transport.h), as at the highest pressures.
    std::optional<double> q;
    std::optional<double> cp;     // J/(kg K)
    std::optional<double> mu;     // Pa s
};

// Both ends of a tie line. For a pure fluid liquid.T == vapour.T and
// liquid.p == vapour.p; for a blend the liquid is the bubble point and the
// vapour the dew point, at the same T (saturationAtT) or the same p
// (saturationAtP). dpdT is the slope of each curve, dp/dT along it (Pa/K):
// a pressure drop dp costs dp / dpdT of saturation temperature.
struct Saturation {
    State liquid, vapour;
    double dpdTLiquid, dpdTVapour;
};

Saturation saturationAtT(const Fluid &fluid, double T);
Saturation saturationAtP(const Fluid &fluid, double p);
// One end of the saturation at p on its own: the dew point (the saturated
// vapour) or the bubble point (the saturated liquid), each given wherever it
// lies in range, though the other end of the same pressure may not (a
// blend's bubble point below its lowest temperature, where saturationAtP
// refuses): R455A at 30 Pa has its dew point at 141.54 K, its bubble point
// below 132.59 K. For a pure fluid both are saturationAtP's.
State dewPointAtP(const Fluid &fluid, double p);
State bubblePointAtP(const Fluid &fluid, double p);
// Their temperature alone, for callers that ask many pressures of one fluid
// (a line's catalogue, a saturation temperature per row): the same answer
// to the solver's tolerance (1e-12 relative or so) and the same FluidError
// where they throw, at a fraction of the cost for a pure fluid or a
// pseudo-pure blend, whose exact solver starts from a table of its curve
// (built on the fluid's first call, a few tenths of a millisecond) and
// finishes in one step. The answer does not depend on the pressures asked
// before.
//   R404A at 1815 kPa: dewTemperatureAtP 313.151 K, bubbleTemperatureAtP
//   312.818 K, the T of dewPointAtP and bubblePointAtP
// A blend as a true mixture has no table: its dew and bubble points are
// computed whole.
double dewTemperatureAtP(const Fluid &fluid, double p);
double bubbleTemperatureAtP(const Fluid &fluid, double p);

// One curve alone at T, for callers that follow it (a plant's temperature
// losses, node by node): the dew (or bubble) pressure and that curve's slope
// dp/dT, saturationAtT's to the last bit. A blend as a true mixture solves
// that curve only, half saturationAtT's work, and so refuses only where that
// curve does (the same temperatures but for the last tenth of a kelvin below
// the critical point, where a blend's dew curve goes on and its bubble curve
// stops); the other fluids ask saturationAtT.
//   R448A at -8 degrees C: dew 3.8526 bar, 140.27 mbar/K; bubble 4.7862 bar,
//   163.31 mbar/K
struct CurvePoint {
    double p;      // Pa
    double dpdT;   // Pa/K
};
CurvePoint dewCurveAtT(const Fluid &fluid, double T);
CurvePoint bubbleCurveAtT(const Fluid &fluid, double T);

State stateTP(const Fluid &fluid, double T, double p);
State statePH(const Fluid &fluid, double p, double h);
State statePS(const Fluid &fluid, double p, double s);
// Any (T, rho) in range, single-phase evaluation of the equation (no phase
// check): for tests, transport and front ends that already know the density.
State stateTRho(const Fluid &fluid, double T, double rho);

} // namespace lirvo::fluids
