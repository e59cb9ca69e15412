#pragma once
// The reduced Helmholtz energy alpha = a / (R T) of a fluid as a function of
// the reduced density delta = rho / rhor and the inverse reduced temperature
// tau = Tr / T, split into the ideal-gas part alpha0 and the residual part
// alphar (fluiddata.h lists the term families).
//
// Derivatives come scaled by the powers of their variables, which keeps every
// property formula free of divisions by delta:
//   ad = delta dA/ddelta, add = delta^2 d2A/ddelta2,
//   at = tau dA/dtau,     att = tau^2 d2A/dtau2,   adt = delta tau d2A/ddelta dtau.
// With them, per mole (R the molar gas constant):
//   p / (rho R T) = 1 + ad_r                     Z, the compressibility factor
//   h / (R T)     = 1 + at_0 + at_r + ad_r
//   s / R         = at_0 + at_r - a_0 - a_r
//   cv / R        = -(att_0 + att_r)
//   cp / R        = cv / R + (1 + ad_r - adt_r)^2 / (1 + 2 ad_r + add_r)
//   (dp/drho)_T   = R T (1 + 2 ad_r + add_r)
//   (dp/dT)_rho   = rho R (1 + ad_r - adt_r)
// The ideal part's delta derivatives are exact (ad_0 = 1, add_0 = -1,
// adt_0 = 0) and are not stored. HelmholtzPoint evaluates the formulas at
// one (T, rho) for whatever R and rho it is given: per mole with the molar
// gas constant and density (the blends), per kilogram with the fluid's own
// gas constant and mass density (the pure fluids).
//
// The residual part keeps, per thread, its terms' tau factors for the last
// two taus of each fluid: the solvers evaluate many densities of one
// temperature (a density's Newton steps, both phases of a saturation), and
// each after the first costs one exp per distinct delta factor (R32: 4)
// instead of one per distinct tau exponent too (R143a: 17 more). Where every
// tau exponent is a multiple of 1/4 (R22, R32, R134a, R152a, R600a, R744)
// tau^t comes from tau^n sqrt(sqrt(tau))^r by multiplication, to a few ulps,
// with no exp at all. The ideal part keeps its tau-dependent sum the same
// way.
//
// The ideal part leaves out its constants and terms linear in tau, which
// only shift h and s: the IIR reference fixes them instead, h = kHRef and s
// = kSRef for the saturated liquid (a blend's bubble point) at 0 degrees C.

namespace lirvo::fluids {

namespace data {
struct FluidData;
}

struct HelmholtzTerms {
    double a = 0, ad = 0, add = 0, at = 0, att = 0, adt = 0;
};

struct HelmholtzPoint {
    double T = 0, rho = 0, R = 0;
    HelmholtzTerms r, i;   // residual and ideal parts

    double p() const { return rho * R * T * (1 + r.ad); }
    double h() const { return R * T * (1 + i.at + r.at + r.ad); }
    double s() const { return R * (i.at + r.at - i.a - r.a); }
    double cp() const
    {
        const double k = 1 + r.ad - r.adt;
        return -R * (i.att + r.att) + R * k * k / (1 + 2 * r.ad + r.add);
    }
};

constexpr double kHRef = 200e3;   // J/kg
constexpr double kSRef = 1e3;     // J/(kg K)

// Both need delta > 0 and tau > 0.
HelmholtzTerms residualHelmholtz(const data::FluidData &fluid, double tau, double delta) noexcept;
// The tau-dependent part and ln(delta); constants and terms linear in tau are
// left out (the IIR reference fixes them).
HelmholtzTerms idealHelmholtz(const data::FluidData &fluid, double tau, double delta) noexcept;

} // namespace lirvo::fluids
