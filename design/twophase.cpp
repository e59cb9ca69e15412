#include "twophase.h"
#include "hydraulics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

namespace lirvo::design::twophase {

namespace {

using hydraulics::kGravity;

// sigma = sum a_i (1 - T/Tc)^n_i; coefficients from the CoolProp fluid files
// (MIT licence, Copyright (c) 2012-2018 Ian H. Bell and other CoolProp
// developers), which cite the publications named in twophase.h.
struct SurfaceTension {
    std::string_view fluid;
    double Tc;
    std::array<double, 3> a, n;
    int terms;
};

constexpr std::array kSurfaceTension{
    SurfaceTension{"R717", 405.4, {0.1028, -0.09453, 0}, {1.211, 5.585, 0}, 2},
    SurfaceTension{"R744", 304.128, {0.07863, 0, 0}, {1.254, 0, 0}, 1},
    SurfaceTension{"R404A", 345.18, {0.0536, 0, 0}, {1.249, 0, 0}, 1},
    SurfaceTension{"R407C", 359.23, {0.05877, 0, 0}, {1.229, 0, 0}, 1},
    SurfaceTension{"R410A", 344.56, {0.06238, 0, 0}, {1.246, 0, 0}, 1},
    SurfaceTension{"R507A", 343.76, {0.05344, 0, 0}, {1.25, 0, 0}, 1},
    SurfaceTension{"R134a", 374.21, {0.05801, 0, 0}, {1.241, 0, 0}, 1},
    SurfaceTension{"R22", 369.295, {3.0587, -2.99856, 0}, {1.41809, 1.42291, 0}, 2},
    SurfaceTension{"R32", 351.255, {0.07147, 0, 0}, {1.246, 0, 0}, 1},
    SurfaceTension{"R125", 339.173, {0.05252, 0, 0}, {1.237, 0, 0}, 1},
    SurfaceTension{"R143a", 345.857, {0.0537, 0, 0}, {1.25, 0, 0}, 1},
    SurfaceTension{"R152a", 386.411, {0.05808, 0, 0}, {1.2115, 0, 0}, 1},
    SurfaceTension{"R1234yf", 367.85, {0.06274, 0, 0}, {1.394, 0, 0}, 1},
    SurfaceTension{"R1234ze(E)", 382.51, {0.06158, 0.8247, 0}, {1.281, 6.505, 0}, 2},
    SurfaceTension{"R245fa", 427.16, {0.073586, 0.0103, -0.02663}, {1.0983, 0.60033, 0.72765}, 3},
    SurfaceTension{"R290", 369.89, {0.05334, -0.01748, 0}, {1.235, 4.404, 0}, 2},
    SurfaceTension{"R600a", 407.81, {-0.01639, 0.06121, 0}, {2.102, 1.304, 0}, 2},
    SurfaceTension{"R1270", 364.211, {0.05268, 0, 0}, {1.186, 0, 0}, 1},
};

double area(double d) { return std::numbers::pi * d * d / 4; }

// Darcy gradient, Pa/m, of the whole flow as one phase.
double singlePhaseGradient(double m, double rho, double mu, double d, double eps, FrictionFactor method,
                           double *f = nullptr)
{
    const double u = m / (rho * area(d));
    const double re = rho * u * d / mu;
    const double ff = frictionFactor(method, re, eps / d);
    if (f) *f = ff;
    return ff / d * rho * u * u / 2;
}

double gasEntry(double x, double rhoL, double rhoG, double alpha)
{
    const double liquid = alpha < 1 ? (1 - x) * (1 - x) / (rhoL * (1 - alpha)) : 0;
    const double gas = alpha > 0 ? x * x / (rhoG * alpha) : 0;
    return liquid + gas;
}

} // namespace

std::optional<double> surfaceTension(const fluids::Fluid &fluid, double T)
{
    for (const SurfaceTension &s : kSurfaceTension) {
        if (s.fluid != fluid.name()) continue;
        const double tau = std::max(0.0, 1 - T / s.Tc);
        double sigma = 0;
        for (int i = 0; i < s.terms; ++i) sigma += s.a[i] * std::pow(tau, s.n[i]);
        return std::max(0.0, sigma);
    }
    return std::nullopt;
}

std::optional<Saturated> saturatedAt(const fluids::Fluid &fluid, double p)
{
    const fluids::Saturation sat = fluids::saturationAtP(fluid, p);
    const std::optional<double> sigma = surfaceTension(fluid, sat.liquid.T);
    if (!sigma || !sat.liquid.mu || !sat.vapour.mu) return std::nullopt;
    return Saturated{sat.liquid.rho, sat.vapour.rho, *sat.liquid.mu, *sat.vapour.mu, *sigma};
}

double qualityFromCirculation(double n) noexcept { return 1 / n; }

double qualityFromFeed(double hIn, double dutyPerKg, double hL, double hG) noexcept
{
    return (hIn + dutyPerKg - hL) / (hG - hL);
}

double colebrook(double re, double eD) noexcept
{
    if (re < kColebrookLaminarRe) return 64 / re;
    // 1/sqrt(f) = y = -2 log10(a + b y); Newton from Churchill's answer.
    const double a = eD / 3.7, b = 2.51 / re;
    double y = 1 / std::sqrt(hydraulics::churchill(re, eD));
    for (int i = 0; i < 50; ++i) {
        const double g = y + 2 * std::log10(a + b * y);
        const double dg = 1 + 2 / std::numbers::ln10 * b / (a + b * y);
        const double step = g / dg;
        y -= step;
        if (std::abs(step) < 1e-15 * y) break;
    }
    return 1 / (y * y);
}

double frictionFactor(FrictionFactor method, double re, double eD) noexcept
{
    return method == FrictionFactor::Colebrook ? colebrook(re, eD) : hydraulics::churchill(re, eD);
}

double massFlux(double m, double d) noexcept { return m / area(d); }

double mullerSteinhagenHeck(double m, double x, const Saturated &s, double d, double eps,
                            FrictionFactor method) noexcept
{
    const double a = singlePhaseGradient(m, s.rhoL, s.muL, d, eps, method);
    const double b = singlePhaseGradient(m, s.rhoG, s.muG, d, eps, method);
    return (a + 2 * (b - a) * x) * std::cbrt(1 - x) + b * x * x * x;
}

double friedel(double m, double x, const Saturated &s, double d, double eps, FrictionFactor method) noexcept
{
    double fLo = 0, fGo = 0;
    const double a = singlePhaseGradient(m, s.rhoL, s.muL, d, eps, method, &fLo);
    singlePhaseGradient(m, s.rhoG, s.muG, d, eps, method, &fGo);
    const double e = (1 - x) * (1 - x) + x * x * s.rhoL * fGo / (s.rhoG * fLo);
    const double f = std::pow(x, 0.78) * std::pow(1 - x, 0.224);
    const double h = std::pow(s.rhoL / s.rhoG, 0.91) * std::pow(s.muG / s.muL, 0.19) *
                     std::pow(1 - s.muG / s.muL, 0.7);
    const double rhoH = 1 / (x / s.rhoG + (1 - x) / s.rhoL);
    const double g = massFlux(m, d);
    const double fr = g * g / (kGravity * d * rhoH * rhoH);
    const double we = g * g * d / (s.sigma * rhoH);
    return a * (e + 3.24 * f * h / (std::pow(fr, 0.0454) * std::pow(we, 0.035)));
}

double voidHomogeneous(double x, double rhoL, double rhoG) noexcept
{
    if (x <= 0) return 0;
    return 1 / (1 + (1 - x) / x * rhoG / rhoL);
}

double voidRouhaniAxelsson(double x, const Saturated &s, double g, Orientation orientation) noexcept
{
    if (x <= 0) return 0;
    const double c0 = 1 + (orientation == Orientation::Vertical ? 0.2 : 0.12) * (1 - x);
    const double drift = 1.18 * (1 - x) * std::pow(kGravity * s.sigma * (s.rhoL - s.rhoG), 0.25) /
                         (g * std::sqrt(s.rhoL));
    return x / s.rhoG / (c0 * (x / s.rhoG + (1 - x) / s.rhoL) + drift);
}

double mixtureDensity(double alpha, double rhoL, double rhoG) noexcept
{
    return alpha * rhoG + (1 - alpha) * rhoL;
}

double staticHead(double alpha, double rhoL, double rhoG, double dz) noexcept
{
    return mixtureDensity(alpha, rhoL, rhoG) * kGravity * dz;
}

double chargePerMetre(double alpha, double rhoL, double rhoG, double d) noexcept
{
    return mixtureDensity(alpha, rhoL, rhoG) * area(d);
}

double accelerationDrop(double g, const Section &in, const Section &out) noexcept
{
    return g * g * (gasEntry(out.x, out.rhoL, out.rhoG, out.alpha) - gasEntry(in.x, in.rhoL, in.rhoG, in.alpha));
}

double riserGasNumber(double m, double x, double rhoL, double rhoG, double d) noexcept
{
    const double jg = x * massFlux(m, d) / rhoG;
    return jg * std::sqrt(rhoG / (kGravity * d * (rhoL - rhoG)));
}

double drainFroude(double u, double d) noexcept { return u / std::sqrt(kGravity * d); }

double selfVentingDiameter(double m, double rhoL) noexcept
{
    // u = 4 m / (rho pi D^2) = Fr sqrt(g D)  ->  D^2.5 = 4 m / (rho pi Fr sqrt(g))
    return std::pow(4 * m / (rhoL * std::numbers::pi * kSelfVentingFroude * std::sqrt(kGravity)), 0.4);
}

std::optional<Line> adiabaticLine(const fluids::Fluid &fluid, double pIn, double x, double m, double d,
                                  double eps, double lengthM, double riseM, bool creditFall, FrictionFactor method)
{
    const fluids::Saturation satIn = fluids::saturationAtP(fluid, pIn);
    const std::optional<Saturated> s = saturatedAt(fluid, pIn);
    if (!s) return std::nullopt;
    Line out;
    out.massFluxKgM2S = massFlux(m, d);
    out.x = x;
    out.alphaVertical = voidRouhaniAxelsson(x, *s, out.massFluxKgM2S, Orientation::Vertical);
    out.alphaHorizontal = voidRouhaniAxelsson(x, *s, out.massFluxKgM2S, Orientation::Horizontal);
    out.alphaHomogeneous = voidHomogeneous(x, s->rhoL, s->rhoG);
    out.dpFrictionPa = mullerSteinhagenHeck(m, x, *s, d, eps, method) * lengthM;
    out.dpFrictionFriedelPa = friedel(m, x, *s, d, eps, method) * lengthM;
    out.dpStaticPa = staticHead(out.alphaVertical, s->rhoL, s->rhoG, riseM);
    out.riserGasNumber = riserGasNumber(m, x, s->rhoL, s->rhoG, d);
    out.liquidOnlyVelocityMS = m / (s->rhoL * area(d));

    const double hIn = satIn.liquid.h + x * (satIn.vapour.h - satIn.liquid.h);
    const double dp = out.dpFrictionPa + (creditFall ? out.dpStaticPa : std::max(0.0, out.dpStaticPa));
    out.pOut = pIn - dp;
    try {
        if (!(out.pOut > 0)) throw fluids::FluidError("no pressure left");
        const fluids::State o = fluids::statePH(fluid, out.pOut, hIn);
        const fluids::Saturation satOut = fluids::saturationAtP(fluid, out.pOut);
        out.xOut = o.q.value_or(o.phase == fluids::Phase::Liquid ? 0 : 1);
        out.TOut = o.T;
        out.dtK = satIn.vapour.T - satOut.vapour.T;
        if (const std::optional<Saturated> so = saturatedAt(fluid, out.pOut)) {
            const double aOut = voidRouhaniAxelsson(out.xOut, *so, out.massFluxKgM2S, Orientation::Horizontal);
            out.dpAccelerationPa = accelerationDrop(out.massFluxKgM2S, {x, out.alphaHorizontal, s->rhoL, s->rhoG},
                                                    {out.xOut, aOut, so->rhoL, so->rhoG});
        }
    } catch (const fluids::FluidError &) {
        out.beyondCurve = true;
        out.pOut = std::max(0.0, out.pOut);
        out.xOut = x;
        out.TOut = fluid.Tmin();
        out.dtK = satIn.vapour.T - fluid.Tmin();
    }
    return out;
}

} // namespace lirvo::design::twophase
