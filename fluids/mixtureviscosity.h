#pragma once
// Viscosity of a blend modelled as a true mixture (mixture.h), from its
// components' own viscosity models (transport.h).
//
// The method, in two parts:
// - The dilute gas by Wilke's rule (J. Chem. Phys. 18, 517 (1950)) over
//   the components' dilute-gas viscosities. Each is the component's own
//   model's, except where that model takes its Lennard-Jones parameters
//   from the critical point (Chung et al. 1988: the residual-entropy scaling
//   of R32, R1234yf, R1234ze(E), ...): there the Chapman-Enskog value with
//   the parameters fitted to viscosity data that the fluid file gives
//   (data::ViscosityData::fittedSigma; R32: Huber, Laesecke & Perkins,
//   Ind. Eng. Chem. Res. 42, 3163 (2003); R1234yf and R1234ze(E): the
//   CoolProp fluid files' fit to the measurements of Zhao et al., J. Chem.
//   Eng. Data (2014)). Chung's estimate puts R32's dilute gas 6 % above
//   Huber's, which carried the R32 blends 4 to 6 % above the pseudo-pure
//   models of Geller (2000) at 1 bar; R1234yf's 10 % above the fit (and
//   R1234ze(E)'s 0.5 % below), so that at 300 K and 1 bar R454B, R454C and
//   R513A read 7, 8 and 5 % below what the estimates would give (there are
//   no measurements of these blends here to tell which is nearer).
// - The dense part: each component's background viscosity, its own model's
//   eta_i(T, rho_i) - eta_i(T, 0), at the blend's temperature and reduced
//   density, rho_i = delta rhor_i with delta = rho / rhor(x) of the blend's
//   reducing function, weighted by mole fraction. The reduced density keeps
//   every component in the blend's phase, where at the blend's pressure a
//   volatile component of a liquid would be a vapour.
// The extended corresponding states model for mixtures (Klein, McLinden &
// Laesecke, Int. J. Refrig. 20, 208 (1997)) was tried in place of the dense
// part, the blend's conformal state solved exactly on its own equation of
// state and R134a's, psi mixed by mole fraction: it needs shape factors psi
// of R32 and R125 against R134a, which the fluid data do not give, and with
// psi = 1 for them it strays 16 to 32 % from the pseudo-pure liquids.
//
// Rules
// - SI units: T in K, viscosity in Pa s; delta is the blend's reduced
//   density, rho / rhor(x), and x are mole fractions summing to one.
// - The components' own models answer for their ranges: a state beyond one
//   of them throws that model's FluidError, naming the component.
// - A blend of a single component is that component: its background
//   viscosity, over its own dilute gas where that one is fitted.
//     R134a alone, liquid at 0.1 degrees C, 1295.559 kg/m^3, delta =
//       1295.559 / (4978.830 mol/m^3 * 0.102032 kg/mol): 267.24 uPa s,
//       as transport.h gives
// - Where the dilute gas is replaced, the component alone differs from its
//   own model by the difference of the dilute gases and nothing else:
//     R32 alone, 300 K, delta = 1e-6: 12.695 uPa s (its own model: 13.447)
//     R410A-mix's components (R32 0.697615, R125 0.302385 by mole), 300 K,
//       delta = 1e-6: 13.032 uPa s (Geller's pseudo-pure R410A: 12.939)
// - Nothing is allocated per call.

#include <span>
#include <string_view>

namespace lirvo::fluids {

namespace data {
struct FluidData;
}

double blendViscosity(std::span<const data::FluidData *const> components, std::span<const double> x, double T,
                      double delta);

// The method's name and its publications, for every output that shows a
// blend's viscosity.
std::string_view blendViscosityMethod() noexcept;
std::string_view blendViscosityReference() noexcept;

} // namespace lirvo::fluids
