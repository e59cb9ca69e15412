#pragma once
// A blend's figures as fluids.h gives them: per kilogram, on the IIR
// reference, with the viscosity, from the model's molar points
// (mixturemodel.h). Internal to the library; mixture.h's functions and the
// flashes (mixtureflash.h) return what these make.
//
// Rules
// - Enthalpy and entropy on the IIR reference: the bubble point at 0
//   degrees C (mixtureequilibria.h) has h = 200 kJ/kg and s = 1 kJ/(kg K).
//   The offsets are per mole of the blend's own composition, found once, on
//   first use, and added to any phase per mole: the constants each
//   component's ideal-gas part leaves out cancel in any split of that
//   composition, so a flash's two phases add up on the same reference.
// - Each phase per kilogram of itself, by the molar mass of its own
//   composition.
// - The viscosity by mixtureviscosity.h at the phase's temperature and
//   reduced density (the one thing of the model it needs). A state whose
//   viscosity a component's model cannot give (transport.h) stands without
//   it; mixtureViscosity itself throws FluidError.
//
// Worked example: every blend's bubble point at 0 degrees C has h = 200
// kJ/kg and s = 1 kJ/(kg K), whatever the blend.

#include "mixturemodel.h"
#include "mixtureviscosity.h"

#include <cmath>
#include <mutex>
#include <span>

namespace lirvo::fluids::multifluid {

// Finds the IIR offsets; for ensureOffsets alone, which calls it once.
void setOffsets(const Model &m);

// Inline, these three: every state of every blend passes through them, and
// their callers in other files build the State in place.

// The IIR offsets, set on the first call for the blend.
inline void ensureOffsets(const Model &m)
{
    std::call_once(m.once, [&] { setOffsets(m); });
}

// Pa s, at T and rho molar.
inline double mixtureViscosity(const Model &m, const Vec &x, double T, double rho)
{
    const double eta = blendViscosity(std::span(m.c.data(), m.n), std::span(x.data(), m.n), T,
                                      rho / reducing(m, x).rhor);
    if (!(eta > 0) || !std::isfinite(eta))
        fail(m, "no viscosity at " + messages::kelvin(T) + " and " + messages::number(rho * m.Mz) + " kg/m³");
    return eta;
}

// The phase pt at the pressure p (the one asked for, not pt.p()).
inline State makeState(const Model &m, const Point &pt, Phase phase, double p)
{
    ensureOffsets(m);
    const double M = mixMolarMass(m, pt.x);
    State st;
    st.phase = phase;
    st.T = pt.T;
    st.p = p;
    st.rho = pt.rho * M;
    st.h = (pt.h() + m.hOffset) / M;
    st.s = (pt.s() + m.sOffset) / M;
    st.cp = pt.cp() / M;
    // A component's viscosity model may end short of the state (transport.h);
    // the state stands without it.
    try {
        st.mu = mixtureViscosity(m, pt.x, pt.T, pt.rho);
    } catch (const FluidError &) {
    }
    return st;
}

} // namespace lirvo::fluids::multifluid
