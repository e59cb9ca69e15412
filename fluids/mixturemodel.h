#pragma once
// The multi-fluid model of a blend (mixturedata.h writes out its
// equations): all that its algorithms ask of it. The model solves nothing;
// the algorithms (the critical point, mixturecritical.h; the bubble and dew
// points, mixtureequilibria.h; the flashes, mixtureflash.h) know no term of
// the equations. Internal to the library; mixture.h is the public face.
//
// Rules
// - Per mole, at (T, rho molar, x), for any composition x of the blend's
//   components, not only its own z: the reducing state Tr(x), rhor(x) with
//   d/dx_i, every x_i independent (the form of GERG-2008: Kunz & Wagner,
//   J. Chem. Eng. Data 57, 3032 (2012)); the residual part, the
//   components' own alphar_i at (tau, delta) of the blend plus the pairs'
//   departure functions, with d alphar / d x_i at constant tau and delta and
//   that derivative's own delta and tau derivatives; the ideal part, each
//   component's own alpha0_i at tau_i = idealTc_i / T, plus x_i ln x_i.
//   Derivatives scaled as helmholtz.h has them.
// - One molar gas constant, R = 8.314462618 J/(mol K), serves every
//   component, so that pressures and fugacities of phases of different
//   composition compare.
// - Point: p, h, s and cp at (T, rho, x) by helmholtz.h's formulas, per mole
//   and before the IIR offsets (mixturestate.h adds them).
// - Fugacities, all at constant composition:
//   lnPhi: ln phi_i (Kunz & Wagner eq. 7.29 ff.) with ln Z from the pressure
//     the density was solved for, not from 1 + delta ar_d, which in a cold
//     liquid is a difference of numbers near 1 and -1;
//   fugacityFrom: ln phi_i with its T and p derivatives and d psi_i / d rho
//     (psi_i = ln phi_i + ln Z), from the residual terms of one evaluation
//     one order up, for the density solve's last Newton step;
//   lnFugacity: ln f_i of amounts n (any total) at any density, exact where
//     ln phi_i and ln Z alone are not, which the critical point
//     differentiates.
// - The limits of "the components' equations of state": the components'
//   lower and upper temperature limits and their pressure limits, each
//   averaged by mole fraction, as the data's source does. A component's
//   equation is evaluated at the blend's reduced state, not at its own, so
//   its triple point (where the pure liquid freezes) does not bound the
//   blend: R455A (6 mol % R744) reaches 132.59 K (-140.56 degrees C), not
//   R744's 216.59 K; R407C-mix 157.56 K, not R125's 172.52 K. Down to
//   every blend's limit the extrapolated equations stay physical, which a
//   test checks: bubble and dew pressures positive and rising with T (the
//   bubble's above the dew's), the liquid denser as T falls and on the
//   equations' own liquid branch (dp/drho > 0 from it up, and down to
//   where the branch's pressure falls below zero: the loops the equations
//   draw inside the dome, at every temperature, lie between the phases'
//   densities), and for R455A no solid R744: the fugacity of the R744
//   dissolved in its bubble-point liquid stays below the sublimation
//   pressure of solid R744 (Span & Wagner, J. Phys. Chem. Ref. Data 25,
//   1509 (1996), eq. 3.12), at 0.87 of it at the limit and 0.06 at -60
//   degrees C. Errors name the blend and say it as messages.h does.
// - The model also keeps what the algorithms find once, each on first use
//   behind a once_flag of its own: the critical point and the curves'
//   table (taken from the tables the build solved, blendtables.h, where
//   they have the blend) and the IIR offsets.
//
// Worked example, against an independent implementation of the same model
// (tests/data/blend-states.jsonl, which found the density for the pressure):
// R448A at 359.45 K and 12.9815663386 kg/m³ has p = 4.3430 bar; the model's
// own pressure, with no solver between.

#include "fluids.h"
#include "helmholtz.h"
#include "messages.h"
#include "mixture.h"
#include "mixturedata.h"

#include <array>
#include <cstddef>
#include <limits>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace lirvo::fluids {

constexpr std::size_t kMaxComponents = 5;
using Vec = std::array<double, kMaxComponents>;

struct Mixture::Model {
    const data::MixtureData *data = nullptr;
    std::size_t n = 0;
    std::array<const data::FluidData *, kMaxComponents> c{};
    Vec z{}, Tc{}, vc{}, M{}, idealTc{};
    // Per pair (i < j): 2 beta gamma Y_ij, and beta^2, for T and for v.
    double cT[kMaxComponents][kMaxComponents]{}, bT2[kMaxComponents][kMaxComponents]{};
    double cV[kMaxComponents][kMaxComponents]{}, bV2[kMaxComponents][kMaxComponents]{};
    double F[kMaxComponents][kMaxComponents]{};
    std::span<const data::DepartureTerm> dep[kMaxComponents][kMaxComponents];
    double R = 8.314462618;   // J/(mol K)
    double Mz = 0;            // kg/mol
    double Tmin = 0, Tmax = 0, pmax = 0;
    // The blend's own critical point, kept on first use.
    struct Critical {
        double T = 0, p = 0, rho = 0;   // rho molar
        bool found = false;
    };
    mutable std::once_flag criticalOnce;
    mutable Critical critical;
    std::string eosReference;
    // IIR offsets per mole of the blend's composition; set on first use.
    mutable std::once_flag once;
    mutable double hOffset = 0, sOffset = 0;
    // The bubble and dew curves every kCurveStep from Tmin up the dome, for
    // telling (T, p) states apart and for starting bubble and dew points;
    // kept on first use. lnK = ln(y_i / x_i) of the tie line.
    struct Node {
        double lnp = 0;
        Vec lnK{};
        double rhoL = 0, rhoV = 0;
    };
    mutable std::once_flag curvesOnce;
    mutable std::vector<Node> bubbleNodes, dewNodes;
};

namespace multifluid {

using Model = Mixture::Model;

constexpr double kInf = std::numeric_limits<double>::infinity();

// The model from the blend's data: its components found by name, its pairs'
// parameters; FluidError when a component is missing.
void assemble(Model &m, const data::MixtureData &d);

// ---------------------------------------------------------------- messages

[[noreturn]] inline void fail(const Model &m, const std::string &what) { messages::fail(m.data->name, what); }

inline void requireFinite(const Model &m, const char *name, double v) { messages::requireFinite(m.data->name, name, v); }

inline constexpr std::string_view kRange = "the components' equations of state";

inline void checkT(const Model &m, double T) { messages::checkT(m.data->name, T, m.Tmin, m.Tmax, kRange); }

inline void checkP(const Model &m, double p) { messages::checkP(m.data->name, p, m.pmax, kRange); }

// ---------------------------------------------------------------- the Helmholtz energy

struct Reducing {
    double Tr = 0, rhor = 0;
    Vec dTr{}, drhor{};   // d/dx_i, every x independent
};

Reducing reducing(const Model &m, const Vec &x);

// The residual part at (tau, delta); with ax, also d alphar / d x_i at
// constant tau and delta, and with axd and axt its delta and tau
// derivatives (scaled as in helmholtz.h).
HelmholtzTerms residual(const Model &m, const Vec &x, double tau, double delta, Vec *ax, Vec *axd = nullptr,
                        Vec *axt = nullptr);

inline double mixMolarMass(const Model &m, const Vec &x)
{
    double M = 0;
    for (std::size_t i = 0; i < m.n; ++i) M += x[i] * m.M[i];
    return M;
}

// One phase at (T, rho molar, x): per mole, before the IIR offsets.
struct Point : HelmholtzPoint {
    Vec x{};
};

Point evaluate(const Model &m, const Vec &x, double T, double rho);
struct Fugacity;
// The same at the density a density solve's Fugacity led to, from its
// residual terms moved there to first order (the step is below 1e-7 of rho,
// so what is left is of order 1e-14), the ideal part exactly: every figure
// but the second derivatives, which keep their values at rho0.
Point evaluateFrom(const Model &m, const Vec &x, double T, const Fugacity &f);

// ---------------------------------------------------------------- fugacities

// ln phi_i at (T, rho molar, x) for the pressure p that rho was solved for.
Vec lnPhi(const Model &m, const Vec &x, double T, double rho, double p);

struct Fugacity {
    Vec lnPhi{}, dT{}, dp{};   // d ln phi_i / dT at constant p, d ln phi_i / dp at constant T
    Vec psiRho{};              // d psi_i / d rho at constant T and x
    double dpdrho = 0;         // at constant T and x
    // The residual terms they came from, at rho0, and the step drho to the
    // density that gives p.
    HelmholtzTerms r{};
    double rho0 = 0, drho = 0;
};

// From the residual terms r, ax, axd, axt at (T, rho0), for the density
// rho = rho0 + drho that gives p.
Fugacity fugacityFrom(const Model &m, const Vec &x, const Reducing &red, const HelmholtzTerms &r, const Vec &ax,
                      const Vec &axd, const Vec &axt, double T, double rho0, double drho, double p);

// ln f_i of the blend in amounts n (any total) in the volume that holds one
// mole at rho.
Vec lnFugacity(const Model &m, const Vec &n, double T, double rho);

} // namespace multifluid
} // namespace lirvo::fluids
