#include "hydraulics.h"

#include <cmath>
#include <numbers>

namespace lirvo::design::hydraulics {

// The integer powers by repeated squaring: a candidate table evaluates this
// for every row, and pow() is most of its cost.
double churchill(double reynolds, double relativeRoughness) noexcept
{
    const double x = 2.457 * std::log(1 / (std::pow(7 / reynolds, 0.9) + 0.27 * relativeRoughness));
    const double x2 = x * x, x4 = x2 * x2, x8 = x4 * x4;
    const double a = x8 * x8;
    const double y = 37530 / reynolds, y2 = y * y, y4 = y2 * y2, y8 = y4 * y4;
    const double b = y8 * y8;
    const double z = 8 / reynolds, z2 = z * z, z4 = z2 * z2;
    const double laminar = z4 * z4 * z4;
    const double s = a + b;
    return 8 * std::pow(laminar + 1 / (s * std::sqrt(s)), 1.0 / 12);
}

double craneFullyTurbulent(double insideDiameterM) noexcept
{
    const double x = 2.457 * std::log(insideDiameterM / (0.27 * kSteelRoughnessMm * 1e-3));
    return 8 / (x * x);
}

double sumLD(const Fittings &n) noexcept
{
    const FittingLD &ld = kFittingLD;
    return n.elbow90Short * ld.elbow90Short + n.elbow90Long * ld.elbow90Long + n.elbow45 * ld.elbow45 +
           n.teeRun * ld.teeRun + n.teeBranch * ld.teeBranch + n.ballValve * ld.ballValve +
           n.globeValve * ld.globeValve + n.checkValve * ld.checkValve + n.sightGlass * ld.sightGlass;
}

Flow flow(double massFlowKgS, double rho, double mu, double insideDiameterM, double roughnessM) noexcept
{
    if (!(massFlowKgS > 0)) return {0, 0, 0, 0};
    const double area = std::numbers::pi * insideDiameterM * insideDiameterM / 4;
    const double u = massFlowKgS / (rho * area);
    const double re = rho * u * insideDiameterM / mu;
    return {u, re, churchill(re, roughnessM / insideDiameterM), rho * u * u / 2};
}

double frictionDrop(const Flow &f, double insideDiameterM, double lengthM, double sumK) noexcept
{
    return (f.frictionFactor * lengthM / insideDiameterM + sumK) * f.dynamicPa;
}

double staticRise(double rho, double riseM) noexcept { return riseM > 0 ? rho * kGravity * riseM : 0; }

} // namespace lirvo::design::hydraulics
