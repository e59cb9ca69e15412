#include "fluids.h"

#include "ancillary.h"
#include "fluiddata.h"
#include "helmholtz.h"
#include "messages.h"
#include "mixture.h"
#include "transport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

namespace lirvo::fluids {
namespace {

using data::Ancillary;
using data::FluidData;

using messages::kT0;
constexpr int kMaxIterations = 100;
constexpr double kInf = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------- messages

using messages::bar;
using messages::equalsIgnoreCase;
using messages::kelvin;
using messages::number;

[[noreturn]] void fail(const FluidData &f, const std::string &what) { messages::fail(f.name, what); }

void requireFinite(const FluidData &f, const char *name, double v) { messages::requireFinite(f.name, name, v); }

constexpr std::string_view kRange = "the equation of state";

void checkT(const FluidData &f, double T) { messages::checkT(f.name, T, f.Tmin, f.Tmax, kRange); }

// Below these the arithmetic, not the physics, gives out (densities near the
// smallest doubles); no refrigeration state comes near them.
constexpr double kMinPressure = 1e-3;   // Pa
constexpr double kMinDensity = 1e-8;    // kg/m^3

// Every fluid's pmax lies far above kMinPressure: which of the two limits
// is checked first never shows.
void checkP(const FluidData &f, double p)
{
    messages::checkP(f.name, p, f.pmax, kRange);
    if (p < kMinPressure) fail(f, "pressure " + bar(p) + " is below the smallest the library takes, 1e-8 bar");
}

// ---------------------------------------------------------------- the equation at (T, rho)

// One evaluation of the equation, per kilogram (R in J/(kg K)), before the
// IIR offsets.
using Point = HelmholtzPoint;

double specificR(const FluidData &f) { return f.gasConstant / f.molarMass; }
double rhoReducing(const FluidData &f) { return f.rhor * f.molarMass; }
double rhoCritical(const FluidData &f) { return f.rhoc * f.molarMass; }

Point evaluate(const FluidData &f, double T, double rho)
{
    Point pt;
    pt.T = T;
    pt.rho = rho;
    pt.R = specificR(f);
    const double tau = f.Tr / T, delta = rho / rhoReducing(f);
    pt.r = residualHelmholtz(f, tau, delta);
    pt.i = idealHelmholtz(f, tau, delta);
    return pt;
}

// ---------------------------------------------------------------- ancillaries

// The density ancillaries in kg/m^3.
double rhoLiquidAnc(const FluidData &f, double T) { return ancillary(f.rhoL, T) * f.molarMass; }
double rhoVapourAnc(const FluidData &f, double T) { return ancillary(f.rhoV, T) * f.molarMass; }

// Bounds of the two branches below the critical temperature. A liquid at
// or above its saturation pressure is at least as dense as the saturated
// liquid, a vapour at most as dense as the saturated vapour; the ancillaries
// are good to a few per cent up to kTrustedTc of the critical temperature.
// Inside these bounds lie the spurious roots that multiparameter equations
// have in the unstable region (R134a at 0 degrees C: p = 38 bar near 650
// kg/m^3 with dp/drho > 0), which a search must never land on.
constexpr double kTrustedTc = 0.97;

double liquidFloor(const FluidData &f, double T)
{
    const double rc = f.rhoc * f.molarMass;
    return T < kTrustedTc * f.Tc ? std::max(rc, 0.95 * rhoLiquidAnc(f, T)) : rc;
}

double vapourCeiling(const FluidData &f, double T)
{
    const double rc = f.rhoc * f.molarMass;
    return T < kTrustedTc * f.Tc ? std::min(rc, 1.05 * rhoVapourAnc(f, T)) : rc;
}

// Where a pressure ancillary reaches p, within [lo, hi]: Newton's method on
// ln p, which is nearly linear in T, kept inside the bracket, from the
// Wilson form through the critical point, ln(p / pc) = 5.373 (1 + omega)
// (1 - Tc / T), within a few per cent of the answer (three or four steps
// fewer than from the bracket's middle), or from a closer start when the
// caller has one.
double invertPressureAncillary(const FluidData &f, const Ancillary &a, double p, double lo, double hi,
                               double start = std::numeric_limits<double>::quiet_NaN())
{
    const double lp = std::log(p);
    double T = std::isnan(start) ? f.Tc / (1 - std::log(p / f.pc) / (5.373 * (1 + f.acentric))) : start;
    if (!(T > lo && T < hi)) T = 0.5 * (lo + hi);
    for (int it = 0; it < kMaxIterations; ++it) {
        double dpdT;
        const double pa = ancillary(a, T, &dpdT);
        const double r = std::log(pa) - lp;
        double next = T - r * pa / dpdT;
        if (std::abs(next - T) <= 1e-12 * T) return next;
        if (r > 0) hi = T; else lo = T;
        if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
        T = next;
    }
    fail(f, "the saturation temperature at " + bar(p) + " did not converge");
}

// ---------------------------------------------------------------- density at (T, p)

enum class Branch { Liquid, Vapour, Any };

// The density on the given branch at which the equation gives p, by Newton's
// method kept inside a bracket [lo, hi] that tightens as it goes. A point with
// dp/drho <= 0 lies between the branches (the unstable region), so it bounds
// a vapour search from above and a liquid search from below.
double densityTP(const FluidData &f, double T, double p, Branch branch, double rho, double lo = 0, double hi = kInf)
{
    const double R = specificR(f), rr = rhoReducing(f), tau = f.Tr / T;
    if (!(rho > lo && rho < hi)) rho = std::isfinite(hi) ? 0.5 * (lo + hi) : 1.02 * lo + 1e-3;
    // Far above any liquid the equations turn unphysical too (R22 at its
    // triple point: dp/drho < 0 beyond twice the liquid's density), so an
    // unstable point well above where the liquid search started bounds it
    // from above.
    const double anchor = rho;
    for (int it = 0; it < kMaxIterations; ++it) {
        const HelmholtzTerms r = residualHelmholtz(f, tau, rho / rr);
        const double pr = rho * R * T * (1 + r.ad);
        const double dpdrho = R * T * (1 + 2 * r.ad + r.add);
        if (!(dpdrho > 0) || !std::isfinite(pr)) {
            if (branch == Branch::Liquid && rho < 1.3 * anchor) lo = rho; else hi = rho;
            rho = std::isfinite(hi) ? 0.5 * (lo + hi) : 1.1 * rho;
            continue;
        }
        const double res = pr - p;
        const double step = res / dpdrho;
        if (std::abs(step) <= 1e-6 * rho) return rho - step;   // quadratic: about 1e-12 left
        if (res > 0) hi = rho; else lo = rho;
        double next = rho - step;
        if (!(next > lo && next < hi)) next = std::isfinite(hi) ? 0.5 * (lo + hi) : 1.5 * rho;
        rho = next;
    }
    fail(f, "the density at " + kelvin(T) + " and " + bar(p) + " did not converge");
}

// ---------------------------------------------------------------- saturation

struct RawSaturation {
    Point liquid, vapour;   // at their own temperatures and pressures
    double pL = 0, pV = 0;  // bubble and dew pressure
    double dpdTL = 0, dpdTV = 0;
};

// Pure fluid at T: equal pressure and Gibbs energy in both phases. Newton's
// method on both reduced densities (Akasaka, J. Chem. Eng. Data 53, 2008),
// with J = delta (1 + delta dar/ddelta) and K = delta dar/ddelta + ar + ln delta
// equal in both phases.
RawSaturation pureSaturationT(const FluidData &f, double T, double rhoL, double rhoV)
{
    const double rr = rhoReducing(f), tau = f.Tr / T;
    double dL = rhoL / rr, dV = rhoV / rr;
    // Newton's steps shrink quadratically: once both are below 1e-6 the
    // error left after them is of order 1e-12. (Cold liquid's
    // 1 + delta dar/ddelta is a small difference, so a much tighter test
    // could wait for steps that rounding never lets shrink.)
    bool converged = false;
    for (int it = 0; it < kMaxIterations && !converged; ++it) {
        const HelmholtzTerms L = residualHelmholtz(f, tau, dL), V = residualHelmholtz(f, tau, dV);
        const double JL = dL * (1 + L.ad), JV = dV * (1 + V.ad);
        const double KL = L.ad + L.a + std::log(dL), KV = V.ad + V.a + std::log(dV);
        const double JdL = 1 + 2 * L.ad + L.add, JdV = 1 + 2 * V.ad + V.add;
        const double KdL = JdL / dL, KdV = JdV / dV;
        const double det = JdV * KdL - JdL * KdV;
        if (!std::isfinite(det) || det == 0) break;
        const double stepL = ((KV - KL) * JdV - (JV - JL) * KdV) / det;
        const double stepV = ((KV - KL) * JdL - (JV - JL) * KdL) / det;
        double gamma = 1;
        while (gamma > 1e-4 && (dL + gamma * stepL <= 0 || dV + gamma * stepV <= 0)) gamma *= 0.5;
        dL += gamma * stepL;
        dV += gamma * stepV;
        converged = std::abs(stepL) <= 1e-6 * dL && std::abs(stepV) <= 1e-6 * dV;
    }
    if (!converged || !(dL > dV * (1 + 1e-6)))
        fail(f, "saturation at " + kelvin(T) + " did not converge (too close to the critical point)");
    RawSaturation s;
    s.liquid = evaluate(f, T, dL * rr);
    s.vapour = evaluate(f, T, dV * rr);
    s.pL = s.pV = s.vapour.p();   // the vapour's pressure is the better conditioned
    // Clausius-Clapeyron
    s.dpdTL = s.dpdTV = (s.vapour.s() - s.liquid.s()) / (1 / s.vapour.rho - 1 / s.liquid.rho);
    return s;
}

double saturationTmax(const FluidData &f) { return std::min(f.Tc, f.pL.Tmax); }

// Close to the critical point the ancillaries are too rough a start. Walk in
// from a saturation s further out, halving the distance to the critical point
// at each step and predicting the densities by the critical scaling
// rho - rhoc ~ (Tc - T)^0.325 from the previous step.
RawSaturation nearCriticalSaturationT(const FluidData &f, double T, RawSaturation s)
{
    const double Tc = f.Tc, rc = rhoCritical(f);
    double Ts = s.liquid.T;
    while (Ts < T) {
        const double next = std::min(T, Tc - 0.5 * (Tc - Ts));
        const double scale = std::pow((Tc - next) / (Tc - Ts), 0.325);
        s = pureSaturationT(f, next, rc + (s.liquid.rho - rc) * scale, rc + (s.vapour.rho - rc) * scale);
        Ts = next;
    }
    return s;
}

// A blend's saturated phase: the equation's state at the ancillary's
// pressure. Close to the critical point the equation, which has no glide, may
// have no liquid (or vapour) at that pressure.
Point blendPhase(const FluidData &f, double T, double p, Branch branch)
{
    try {
        return branch == Branch::Liquid ? evaluate(f, T, densityTP(f, T, p, branch, rhoLiquidAnc(f, T), rhoCritical(f)))
                                        : evaluate(f, T, densityTP(f, T, p, branch, rhoVapourAnc(f, T), 0, rhoCritical(f)));
    } catch (const FluidError &) {
        fail(f, std::string("no saturated ") + (branch == Branch::Liquid ? "liquid" : "vapour") + " at " + kelvin(T) +
                    " and " + bar(p) + " (too close to the critical point)");
    }
}

// ---------------------------------------------------------------- calibrated ancillaries

// The published ancillaries are good to 0.01-3 %, which costs Newton's
// method three or four steps and forces (T, p) states within a few per cent
// of the curve through an exact saturation. On a fluid's first use its
// ancillaries are compared with the equation's own saturation at kNodes
// temperatures, evenly spaced in u = sqrt(1 - T/Tc) (closer together towards
// the critical point, where the ancillaries drift fastest), and the logarithm
// of the ratio is interpolated linearly between them. The interpolation is
// checked half-way between the nodes; three times the worst error there is
// how far from the calibrated curve a pressure must be to be placed without
// an exact saturation (about 1e-5 for most fluids).
constexpr int kNodes = 48;
constexpr double kCalibratedTc = 0.999;

struct Calibration {
    bool valid = false;
    double uLo = 0, uHi = 0;                       // u at the warmest and the coldest node
    std::array<double, kNodes> lnP{}, lnL{}, lnV{};   // ln(equation / ancillary)
    double pMargin = kInf;
};

double uOf(const FluidData &f, double T) { return std::sqrt(std::max(0.0, 1 - T / f.Tc)); }
double tOf(const FluidData &f, double u) { return f.Tc * (1 - u * u); }

struct Corrections {
    double lnP = 0, lnL = 0, lnV = 0;
};

bool corrections(const Calibration &c, double u, Corrections &out)
{
    if (!c.valid || !(u >= c.uLo && u <= c.uHi)) return false;
    const double x = (u - c.uLo) / (c.uHi - c.uLo) * (kNodes - 1);
    const auto i = std::min(static_cast<std::size_t>(x), std::size_t{kNodes - 2});
    const double w = x - static_cast<double>(i);
    out.lnP = (1 - w) * c.lnP[i] + w * c.lnP[i + 1];
    out.lnL = (1 - w) * c.lnL[i] + w * c.lnL[i + 1];
    out.lnV = (1 - w) * c.lnV[i] + w * c.lnV[i + 1];
    return true;
}

const Calibration &calibration(const FluidData &f);

RawSaturation pureSaturationFromAncillaries(const FluidData &f, double T, bool calibrated = true)
{
    double rhoL = rhoLiquidAnc(f, T), rhoV = rhoVapourAnc(f, T);
    if (Corrections c; calibrated && corrections(calibration(f), uOf(f, T), c)) {
        rhoL *= std::exp(c.lnL);
        rhoV *= std::exp(c.lnV);
    }
    if (T > 0.95 * f.Tc) {
        try {
            return pureSaturationT(f, T, rhoL, rhoV);
        } catch (const FluidError &) {
            // From the warmest calibrated point, where the start is good, or
            // else from ten times as far from the critical point.
            const Calibration *cal = calibrated ? &calibration(f) : nullptr;
            double Ts = std::max(f.Tmin, f.Tc - 10 * (f.Tc - T));
            Corrections c;
            if (cal && cal->valid) {
                Ts = std::min(Ts, tOf(f, cal->uLo));
                corrections(*cal, cal->uLo, c);
            }
            const RawSaturation from = pureSaturationT(f, Ts, rhoLiquidAnc(f, Ts) * std::exp(c.lnL), rhoVapourAnc(f, Ts) * std::exp(c.lnV));
            return nearCriticalSaturationT(f, T, from);
        }
    }
    return pureSaturationT(f, T, rhoL, rhoV);
}

Calibration calibrate(const FluidData &f)
{
    Calibration c;
    if (f.pseudoPure) return c;   // a blend's pressures are its ancillaries
    const double Thi = std::min(kCalibratedTc * f.Tc, saturationTmax(f));
    c.uLo = uOf(f, Thi);
    c.uHi = uOf(f, f.Tmin);
    auto ratios = [&](double u, double &lp, double &ll, double &lv) {
        const double T = std::clamp(tOf(f, u), f.Tmin, Thi);
        const RawSaturation s = pureSaturationFromAncillaries(f, T, false);
        lp = std::log(s.pL / ancillary(f.pL, T));
        ll = std::log(s.liquid.rho / rhoLiquidAnc(f, T));
        lv = std::log(s.vapour.rho / rhoVapourAnc(f, T));
    };
    const double step = (c.uHi - c.uLo) / (kNodes - 1);
    try {
        for (std::size_t i = 0; i < kNodes; ++i)
            ratios(c.uLo + static_cast<double>(i) * step, c.lnP[i], c.lnL[i], c.lnV[i]);
        c.valid = true;
        double worst = 0;
        for (std::size_t i = 0; i + 1 < kNodes; ++i) {
            double lp, ll, lv;
            const double u = c.uLo + (static_cast<double>(i) + 0.5) * step;
            ratios(u, lp, ll, lv);
            Corrections k;
            corrections(c, u, k);
            worst = std::max(worst, std::abs(k.lnP - lp));
        }
        c.pMargin = 3 * worst + 1e-6;
    } catch (const FluidError &) {
        c.valid = false;   // the plain ancillaries it is
    }
    return c;
}

const Calibration &calibration(const FluidData &f)
{
    const auto all = data::allFluidData();
    static std::vector<Calibration> table(all.size());
    static const std::unique_ptr<std::once_flag[]> once(new std::once_flag[all.size()]);
    const auto i = static_cast<std::size_t>(&f - all.data());
    std::call_once(once[i], [&] { table[i] = calibrate(f); });
    return table[i];
}

// The saturation temperature at p by the pressure ancillary, corrected by the
// calibration (one Newton step on its logarithm).
double saturationTGuess(const FluidData &f, double p)
{
    const double T = invertPressureAncillary(f, f.pL, p, f.Tmin, saturationTmax(f));
    Corrections c;
    if (!corrections(calibration(f), uOf(f, T), c)) return T;
    double slope;
    const double pa = ancillary(f.pL, T, &slope);
    return T - c.lnP * pa / slope;
}

// The starts of the saturation at p or at T from the table of the curve
// (below), false where it has none.
bool tabledStart(const FluidData &f, double p, bool dew, double &T, double &dL, double &dV);
bool tabledStartAtT(const FluidData &f, double T, double &rhoL, double &rhoV);

RawSaturation rawSaturationT(const FluidData &f, double T)
{
    checkT(f, T);
    if (T >= saturationTmax(f))
        fail(f, "no saturation at " + kelvin(T) + ": at or above the critical temperature, " + kelvin(saturationTmax(f)));
    if (!f.pseudoPure) {
        // One step from the table where it reaches, else from the calibrated
        // ancillaries.
        if (double rhoL, rhoV; tabledStartAtT(f, T, rhoL, rhoV)) {
            try {
                return pureSaturationT(f, T, rhoL, rhoV);
            } catch (const FluidError &) {
            }
        }
        return pureSaturationFromAncillaries(f, T);
    }
    RawSaturation s;
    s.pL = ancillary(f.pL, T, &s.dpdTL);
    s.pV = ancillary(f.pV, T, &s.dpdTV);
    s.liquid = blendPhase(f, T, s.pL, Branch::Liquid);
    s.vapour = blendPhase(f, T, s.pV, Branch::Vapour);
    return s;
}

// Pure fluid at p: Newton's method on T and both reduced densities at once,
// for pL = p, pV = p and equal Gibbs energy (K as in pureSaturationT), from
// (T, dL, dV), which it leaves at the answer. False when it does not settle
// or leaves the dome.
bool newtonSaturationP(const FluidData &f, double p, double &T, double &dL, double &dV)
{
    const double rr = rhoReducing(f), R = specificR(f);
    for (int it = 0; it < 30; ++it) {
        const double tau = f.Tr / T;
        const HelmholtzTerms L = residualHelmholtz(f, tau, dL), V = residualHelmholtz(f, tau, dV);
        // p = rr R T delta (1 + ad); work with p / (rr R T) to keep the
        // equations of one size.
        const double scale = rr * R * T;
        const double F1 = dL * (1 + L.ad) - p / scale, F2 = dV * (1 + V.ad) - p / scale;
        const double F3 = (L.ad + L.a + std::log(dL)) - (V.ad + V.a + std::log(dV));
        // Derivatives in T at constant delta (T d/dT = -tau d/dtau) and in delta.
        const double a1 = (dL * (-L.adt) + p / scale) / T, b1 = 1 + 2 * L.ad + L.add;
        const double a2 = (dV * (-V.adt) + p / scale) / T, c2 = 1 + 2 * V.ad + V.add;
        const double k = (-(L.adt + L.at) + (V.adt + V.at)) / T, kL = b1 / dL, kV = c2 / dV;
        // Eliminate the densities: ddL = -(F1 + a1 dT) / b1, ddV = -(F2 + a2 dT) / c2.
        const double den = k - kL * a1 / b1 + kV * a2 / c2;
        if (!std::isfinite(den) || den == 0 || !(b1 > 0) || !(c2 > 0)) return false;
        const double dT = (-F3 + kL * F1 / b1 - kV * F2 / c2) / den;
        const double ddL = -(F1 + a1 * dT) / b1, ddV = -(F2 + a2 * dT) / c2;
        if (!(dL + ddL > 0.5 * dL) || !(dV + ddV > 0.5 * dV) || !(dV + ddV < 2 * dV)) return false;
        T += dT;
        dL += ddL;
        dV += ddV;
        if (!(T > f.Tmin * 0.999 && T < saturationTmax(f)) || !(dL > dV)) return false;
        if (std::abs(dT) <= 1e-7 * T && std::abs(ddL) <= 1e-6 * dL && std::abs(ddV) <= 1e-6 * dV)
            return dL > dV * (1 + 1e-6);
    }
    return false;
}

// The same from the table of the curve where it reaches (one step), else
// from the ancillaries, with both phases evaluated.
bool pureSaturationP(const FluidData &f, double p, RawSaturation &out, bool useTable)
{
    const double rr = rhoReducing(f);
    double T, dL, dV;
    if (!(useTable && tabledStart(f, p, true, T, dL, dV) && newtonSaturationP(f, p, T, dL, dV))) {
        T = std::clamp(saturationTGuess(f, p), f.Tmin, std::nextafter(saturationTmax(f), 0.0));
        dL = rhoLiquidAnc(f, T) / rr;
        dV = rhoVapourAnc(f, T) / rr;
        if (Corrections c; corrections(calibration(f), uOf(f, T), c)) {
            dL *= std::exp(c.lnL);
            dV *= std::exp(c.lnV);
        }
        if (!newtonSaturationP(f, p, T, dL, dV)) return false;
    }
    out.liquid = evaluate(f, T, dL * rr);
    out.vapour = evaluate(f, T, dV * rr);
    out.pL = out.pV = p;
    out.dpdTL = out.dpdTV = (out.vapour.s() - out.liquid.s()) / (1 / out.vapour.rho - 1 / out.liquid.rho);
    return true;
}

// Both a blend's curves must be in range: its bubble pressure is the higher.
double saturationPmin(const FluidData &f) { return std::max(ancillary(f.pL, f.Tmin), ancillary(f.pV, f.Tmin)); }

// useTable false: as the table of the curve is built.
RawSaturation rawSaturationP(const FluidData &f, double p, bool useTable = true)
{
    checkP(f, p);
    const double Thi = saturationTmax(f);
    if (p >= f.pc) fail(f, "no saturation at " + bar(p) + ": at or above the critical pressure, " + bar(f.pc));
    if (p < saturationPmin(f))
        fail(f, "no saturation at " + bar(p) + ": below the saturation pressure at the lower temperature limit, " +
                    bar(saturationPmin(f)));
    if (f.pseudoPure) {
        RawSaturation s;
        s.pL = s.pV = p;
        const double TL = invertPressureAncillary(f, f.pL, p, f.Tmin, Thi);
        const double TV = invertPressureAncillary(f, f.pV, p, f.Tmin, Thi);
        ancillary(f.pL, TL, &s.dpdTL);
        ancillary(f.pV, TV, &s.dpdTV);
        s.liquid = blendPhase(f, TL, p, Branch::Liquid);
        s.vapour = blendPhase(f, TV, p, Branch::Vapour);
        return s;
    }
    if (RawSaturation s; pureSaturationP(f, p, s, useTable)) return s;
    // Newton's method on ln p(T), each step a whole saturation at T: slower,
    // but it cannot lose the dome.
    double lo = f.Tmin, hi = Thi;
    double T = invertPressureAncillary(f, f.pL, p, lo, hi);
    for (int it = 0; it < kMaxIterations; ++it) {
        const RawSaturation s = pureSaturationFromAncillaries(f, T);
        const double r = std::log(s.pL / p);
        if (r > 0) hi = T; else lo = T;
        double next = T - r * s.pL / s.dpdTL;
        if (std::abs(next - T) <= 1e-12 * T) return pureSaturationT(f, next, s.liquid.rho, s.vapour.rho);
        if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
        T = next;
    }
    fail(f, "the saturation temperature at " + bar(p) + " did not converge");
}

// ---------------------------------------------------------------- the table of the curve

// A line's catalogue asks for the saturation temperature alone at some forty
// pressures, one per row, and a design for a dozen whole saturations. A
// table of the saturation curve, cubic Hermite between exact nodes, starts
// each of them within about 1e-8 of the answer, so that one step of the
// exact solver (newtonSaturationP or pureSaturationT for a pure fluid, the
// pressure ancillary's inversion for a pseudo-pure blend) both finishes it
// and shows that it has converged: the answer is the exact solver's to its
// own tolerance, whatever the table's error, and does not depend on which
// pressure was asked before. The nodes are evenly spaced in
// y = ln(ln(pc / p)), closer together towards the critical point, where the
// densities bend fastest (rho - rhoc goes as (Tc - T)^0.325), from a
// thousandth above the curve's lowest pressure (1 kPa at least) to the
// pressure at kTableTc of the critical temperature, short of where the
// solvers walk in towards the critical point. Each node is a saturation
// the exact solver gives from the ancillaries (the table ends early at one
// it refuses), with its slopes in y.
constexpr int kTableNodes = 128;
constexpr double kTableTc = 0.97;
constexpr double kTableFloor = 1e3;   // Pa, -85 degrees C for R134a: none lower in refrigeration

struct TableNode {
    double T = 0, dT = 0;       // T and its slope dT/dy along the curve
    double lnL = 0, dlnL = 0;   // ln rho' and its slope, pure fluids only
    double lnV = 0, dlnV = 0;   // ln rho''
};

struct SaturationTable {
    int nodes = 0;   // the nodes built, from the lowest; fewer than 2: no table
    double lnpc = 0;             // ln of the critical pressure
    double y0 = 0, step = 0;     // the nodes' y = ln(ln(pc / p)): y0 + i step
    std::array<TableNode, kTableNodes> dew{}, bubble{};   // a pure fluid's curve is dew
};

// ln rho's slope in ln p along the curve (dpdT its slope in T, dT dT/d(ln p)),
// from the equation's derivatives at the saturated point.
double lnRhoSlope(const Point &pt, double dpdT, double dT)
{
    const double dpdTrho = pt.rho * pt.R * (1 + pt.r.ad - pt.r.adt);
    const double dpdrho = pt.R * pt.T * (1 + 2 * pt.r.ad + pt.r.add);
    return (dpdT - dpdTrho) / dpdrho * dT / pt.rho;
}

SaturationTable buildTable(const FluidData &f)
{
    SaturationTable t;
    const double Thi = std::min(kTableTc * f.Tc, saturationTmax(f));
    double plo = std::max(saturationPmin(f) * 1.001, kTableFloor), phi;
    try {
        if (f.pseudoPure) {
            phi = std::min(ancillary(f.pL, Thi), ancillary(f.pV, Thi));
        } else {
            plo = std::max(plo, pureSaturationFromAncillaries(f, f.Tmin).pL * 1.001);
            phi = pureSaturationFromAncillaries(f, Thi).pL;
        }
    } catch (const FluidError &) {
        return t;
    }
    if (!(phi > plo)) return t;
    t.lnpc = std::log(f.pc);
    t.y0 = std::log(t.lnpc - std::log(plo));
    t.step = (std::log(t.lnpc - std::log(phi)) - t.y0) / (kTableNodes - 1);
    const double Tsat = saturationTmax(f);
    for (int i = 0; i < kTableNodes; ++i) {
        const double lnpc_p = std::exp(t.y0 + i * t.step), p = f.pc / std::exp(lnpc_p);
        try {
            // Every node is a pressure the exact solver answers as
            // saturationAtP would.
            const RawSaturation s = rawSaturationP(f, p, false);
            if (s.liquid.T < f.Tmin || s.vapour.T < f.Tmin || !(s.dpdTL > 0) || !(s.dpdTV > 0)) break;
            TableNode &dew = t.dew[static_cast<std::size_t>(i)], &bubble = t.bubble[static_cast<std::size_t>(i)];
            const double dlnpdy = -lnpc_p;
            if (f.pseudoPure) {
                double slope;
                dew.T = invertPressureAncillary(f, f.pV, p, f.Tmin, Tsat);
                dew.dT = ancillary(f.pV, dew.T, &slope) / slope * dlnpdy;
                bubble.T = invertPressureAncillary(f, f.pL, p, f.Tmin, Tsat);
                bubble.dT = ancillary(f.pL, bubble.T, &slope) / slope * dlnpdy;
            } else {
                const double dTdlnp = p / s.dpdTV;
                dew.T = s.vapour.T;
                dew.dT = dTdlnp * dlnpdy;
                dew.lnL = std::log(s.liquid.rho);
                dew.dlnL = lnRhoSlope(s.liquid, s.dpdTL, dTdlnp) * dlnpdy;
                dew.lnV = std::log(s.vapour.rho);
                dew.dlnV = lnRhoSlope(s.vapour, s.dpdTV, dTdlnp) * dlnpdy;
                if (!std::isfinite(dew.dlnL) || !std::isfinite(dew.dlnV)) break;
            }
        } catch (const FluidError &) {
            break;
        }
        t.nodes = i + 1;
    }
    return t;
}

const SaturationTable &saturationTable(const FluidData &f)
{
    const auto all = data::allFluidData();
    static std::vector<SaturationTable> table(all.size());
    static const std::unique_ptr<std::once_flag[]> once(new std::once_flag[all.size()]);
    const auto i = static_cast<std::size_t>(&f - all.data());
    std::call_once(once[i], [&] { table[i] = buildTable(f); });
    return table[i];
}

// The cubic between nodes i and i + 1 at w in [0, 1]; with slope, dT/dw too.
void hermite(const SaturationTable &t, const std::array<TableNode, kTableNodes> &curve, std::size_t i, double w,
             TableNode &out, double *slope = nullptr)
{
    const double h = t.step;
    const double h00 = (1 + 2 * w) * (1 - w) * (1 - w), h10 = w * (1 - w) * (1 - w);
    const double h01 = w * w * (3 - 2 * w), h11 = w * w * (w - 1);
    const TableNode &a = curve[i], &b = curve[i + 1];
    auto at = [&](double va, double sa, double vb, double sb) { return h00 * va + h10 * h * sa + h01 * vb + h11 * h * sb; };
    out.T = at(a.T, a.dT, b.T, b.dT);
    out.lnL = at(a.lnL, a.dlnL, b.lnL, b.dlnL);
    out.lnV = at(a.lnV, a.dlnV, b.lnV, b.dlnV);
    if (slope)
        *slope = 6 * w * (w - 1) * a.T + (3 * w * w - 4 * w + 1) * h * a.dT + 6 * w * (1 - w) * b.T +
                 (3 * w * w - 2 * w) * h * b.dT;
}

// The table's start at ln p, false outside it.
bool tableStart(const SaturationTable &t, const std::array<TableNode, kTableNodes> &curve, double lnp, TableNode &out)
{
    if (!(t.lnpc - lnp > 0)) return false;
    const double x = (std::log(t.lnpc - lnp) - t.y0) / t.step;
    if (t.nodes < 2 || !(x >= 0 && x <= t.nodes - 1)) return false;
    const auto i = std::min(static_cast<std::size_t>(x), static_cast<std::size_t>(t.nodes - 2));
    hermite(t, curve, i, x - static_cast<double>(i), out);
    return true;
}

bool tabledStart(const FluidData &f, double p, bool dew, double &T, double &dL, double &dV)
{
    if (!(p > 0 && p < kInf)) return false;
    const SaturationTable &t = saturationTable(f);
    TableNode start;
    if (!tableStart(t, dew || !f.pseudoPure ? t.dew : t.bubble, std::log(p), start)) return false;
    const double rr = rhoReducing(f);
    T = start.T;
    dL = f.pseudoPure ? 0 : std::exp(start.lnL) / rr;
    dV = f.pseudoPure ? 0 : std::exp(start.lnV) / rr;
    return true;
}

// A pure fluid's densities at T: the interval by bisection of the nodes'
// temperatures (which rise with their index), the point in it by Newton's
// method on the cubic T(w) from the straight line's.
bool tabledStartAtT(const FluidData &f, double T, double &rhoL, double &rhoV)
{
    if (f.pseudoPure) return false;
    const SaturationTable &t = saturationTable(f);
    if (t.nodes < 2) return false;
    const auto &c = t.dew;
    std::size_t lo = 0, hi = static_cast<std::size_t>(t.nodes - 1);
    if (!(T >= c[lo].T && T <= c[hi].T)) return false;
    while (hi - lo > 1) {
        const std::size_t mid = (lo + hi) / 2;
        if (c[mid].T <= T) lo = mid; else hi = mid;
    }
    double w = (T - c[lo].T) / (c[hi].T - c[lo].T);
    TableNode at;
    for (int k = 0; k < 3; ++k) {
        double slope;
        hermite(t, c, lo, w, at, &slope);
        w = std::clamp(w - (at.T - T) / slope, 0.0, 1.0);
    }
    hermite(t, c, lo, w, at);
    rhoL = std::exp(at.lnL);
    rhoV = std::exp(at.lnV);
    return true;
}

// The dew (or bubble) temperature at p from the table's start, or NaN where
// the table does not reach or the solver does not settle from it: the
// caller then asks the full saturation, which also says why it has no
// answer, if it has none.
double tabledSaturationT(const FluidData &f, double p, bool dew)
{
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    double T, dL, dV;
    if (!tabledStart(f, p, dew, T, dL, dV)) return kNone;
    if (f.pseudoPure) return invertPressureAncillary(f, dew ? f.pV : f.pL, p, f.Tmin, saturationTmax(f), T);
    if (!newtonSaturationP(f, p, T, dL, dV) || T < f.Tmin) return kNone;
    return T;
}

// ---------------------------------------------------------------- IIR reference

// Worked out once per fluid, on its first use.
struct Derived {
    double h = 0, s = 0;
};

Derived derive(const FluidData &f)
{
    const Point L = f.pseudoPure ? rawSaturationT(f, kT0).liquid : pureSaturationFromAncillaries(f, kT0, false).liquid;
    return {kHRef - L.h(), kSRef - L.s()};
}

const Derived &derived(const FluidData &f)
{
    const auto all = data::allFluidData();
    static std::vector<Derived> table(all.size());
    static const std::unique_ptr<std::once_flag[]> once(new std::once_flag[all.size()]);
    const auto i = static_cast<std::size_t>(&f - all.data());
    std::call_once(once[i], [&] { table[i] = derive(f); });
    return table[i];
}

struct Offsets {
    double h, s;
};

Offsets offsets(const FluidData &f)
{
    const Derived &d = derived(f);
    return {d.h, d.s};
}

// ---------------------------------------------------------------- single phase

Phase phaseOf(const FluidData &f, double T, double p, Branch branch)
{
    if (T >= f.Tc) return p >= f.pc ? Phase::Supercritical : Phase::Vapour;
    if (branch == Branch::Any) return p >= f.pc ? Phase::Liquid : Phase::Vapour;
    return branch == Branch::Liquid ? Phase::Liquid : Phase::Vapour;
}

struct Placement {
    Branch branch;
    double guess, lo, hi;
};

// A vapour's density at (T, p) below its saturation pressure ps (saturated
// vapour density rhoVs): the
// compressibility factor falls about linearly with pressure (the second
// virial coefficient), from 1 to that of the saturated vapour, which the
// ancillaries give. A start within a per cent or so saves Newton a step.
double vapourGuess(const FluidData &f, double T, double p, double ps, double rhoVs)
{
    const double R = specificR(f);
    const double Zs = ps / (rhoVs * R * T);
    const double Z = 1 - (1 - Zs) * p / ps;
    return Z > 0.1 ? p / (Z * R * T) : p / (R * T);
}

// Which branch a (T, p) state is on, with a starting density and a bracket.
// Below the critical temperature the saturated densities bound the branch,
// which keeps the search off the spurious roots that multiparameter equations
// have inside the dome.
Placement place(const FluidData &f, double T, double p)
{
    const double R = specificR(f);
    if (T >= saturationTmax(f)) {
        const double guess = p >= f.pc ? std::max(p / (R * T), 2 * rhoCritical(f)) : p / (R * T);
        return {Branch::Any, guess, 0, kInf};
    }
    if (f.pseudoPure) {
        const double pL = ancillary(f.pL, T), pV = ancillary(f.pV, T);
        if (p >= pL) return {Branch::Liquid, rhoLiquidAnc(f, T), liquidFloor(f, T), kInf};
        if (p <= pV) return {Branch::Vapour, vapourGuess(f, T, p, pV, rhoVapourAnc(f, T)), 0, vapourCeiling(f, T)};
        fail(f, "at " + kelvin(T) + ", " + bar(p) + " lies between the dew pressure " + bar(pV) + " and the bubble pressure " +
                    bar(pL) + ": two-phase, give the quality instead");
    }
    const Calibration &cal = calibration(f);
    if (Corrections c; corrections(cal, uOf(f, T), c)) {
        const double ps = ancillary(f.pL, T) * std::exp(c.lnP), m = cal.pMargin;
        if (p > ps * (1 + m)) return {Branch::Liquid, rhoLiquidAnc(f, T) * std::exp(c.lnL), liquidFloor(f, T), kInf};
        if (p < ps * (1 - m)) return {Branch::Vapour, vapourGuess(f, T, p, ps, rhoVapourAnc(f, T) * std::exp(c.lnV)), 0, vapourCeiling(f, T)};
    }
    const RawSaturation s = rawSaturationT(f, T);
    if (p >= s.pL) return {Branch::Liquid, s.liquid.rho, s.liquid.rho * (1 - 1e-9), kInf};
    return {Branch::Vapour, std::min(p / (R * T), s.vapour.rho), 0, s.vapour.rho * (1 + 1e-9)};
}

// The state on a known branch at (T, p), starting from a nearby density. At
// or above the critical temperature there is one branch.
Point pointOnBranch(const FluidData &f, double T, double p, Branch branch, double guess)
{
    if (T >= saturationTmax(f)) return evaluate(f, T, densityTP(f, T, p, Branch::Any, guess));
    if (branch == Branch::Vapour) return evaluate(f, T, densityTP(f, T, p, branch, guess, 0, vapourCeiling(f, T)));
    return evaluate(f, T, densityTP(f, T, p, branch, guess, liquidFloor(f, T)));
}

// ---------------------------------------------------------------- results

State makeState(const Fluid &fl, const Point &pt, Phase phase, double p)
{
    const FluidData &f = fl.data();
    // Every single-phase answer leaves only if the equation gives back its
    // pressure and it lies in the range: a solver that settled somewhere
    // else says so instead of passing a wrong state on.
    const double pBack = pt.p();
    if (!(std::abs(pBack - p) <= 1e-6 * p + 1e-9 * pt.rho * pt.R * pt.T) || !(pt.T >= f.Tmin && pt.T <= f.Tmax) ||
        !std::isfinite(pt.h()) || !std::isfinite(pt.s()) || !std::isfinite(pt.cp()) || !(pt.cp() > 0))
        fail(f, "the state at " + kelvin(pt.T) + " and " + bar(p) + " did not converge");
    const Offsets o = offsets(f);
    State st;
    st.phase = phase;
    st.T = pt.T;
    st.p = p;   // the pressure asked for, not its recomputation
    st.rho = pt.rho;
    st.h = pt.h() + o.h;
    st.s = pt.s() + o.s;
    st.cp = pt.cp();
    // A viscosity model may end short of the equation of state (beyond a
    // correlation's close-packed density at the highest pressures); the
    // state stands without it.
    try {
        st.mu = viscosity(fl, pt.T, pt.rho, pt.r);
    } catch (const FluidError &) {
    }
    return st;
}

// ---------------------------------------------------------------- (p, h) and (p, s)

enum class Given { H, S };

double given(const Point &pt, Given g) { return g == Given::H ? pt.h() : pt.s(); }
double slopeT(const Point &pt, Given g) { return g == Given::H ? pt.cp() : pt.cp() / pt.T; }

// Newton's method on both unknowns at once, T and rho, for p(T, rho) = p and
// h (or s)(T, rho) = target, from an evaluated start on the branch. Gives up
// (false) when a step leaves the temperature bracket, crosses to the other
// branch or into the unstable region, or when it does not settle within a few
// iterations; the bracketed search below then takes over.
bool solveTRho(const FluidData &f, double p, double target, Given g, double lo, double hi, Branch branch, Point &pt)
{
    const double rc = rhoCritical(f);
    for (int it = 0; it < 20; ++it) {
        const double R = pt.R, T = pt.T, rho = pt.rho;
        const HelmholtzTerms &r = pt.r, &i = pt.i;
        const double dpdrho = R * T * (1 + 2 * r.ad + r.add);
        if (!(dpdrho > 0)) return false;
        const double dpdT = rho * R * (1 + r.ad - r.adt);
        // (dh/dT)_rho = cv + (dp/dT)_rho / rho, (dh/drho)_T from h / RT;
        // (ds/dT)_rho = cv / T, (ds/drho)_T = -(dp/dT)_rho / rho^2.
        const double dydT = g == Given::H ? R * (1 + r.ad - r.adt - i.att - r.att) : -R * (i.att + r.att) / T;
        const double dydrho = g == Given::H ? R * T * (r.adt + r.add + r.ad) / rho : -R * (1 + r.ad - r.adt) / rho;
        const double F1 = pt.p() - p, F2 = given(pt, g) - target;
        const double det = dpdT * dydrho - dpdrho * dydT;
        if (!std::isfinite(det) || det == 0) return false;
        const double dT = (-F1 * dydrho + dpdrho * F2) / det;
        const double drho = (-dpdT * F2 + F1 * dydT) / det;
        const double Tn = T + dT, rhon = rho + drho;
        if (!(Tn >= lo && Tn <= hi) || !(rhon > 0.5 * rho) || !(rhon < 2 * rho)) return false;
        if (Tn < saturationTmax(f) && (branch == Branch::Liquid ? rhon <= rc : branch == Branch::Vapour && rhon >= rc))
            return false;
        pt = evaluate(f, Tn, rhon);
        if (std::abs(dT) <= 1e-8 * T && std::abs(drho) <= 1e-6 * rho) {
            // The answer must be on its branch, not on a spurious root of
            // the same pressure and h inside the dome.
            if (Tn >= saturationTmax(f) || branch == Branch::Any) return true;
            return branch == Branch::Liquid ? rhon > liquidFloor(f, Tn) : rhon < vapourCeiling(f, Tn);
        }
    }
    return false;
}

// The single-phase temperature in [lo, hi] on a branch where h (or s) meets
// the target. Newton's method on both T and rho first (solveTRho); if that
// gives up, Newton's method on T alone with the slope cp (or cp / T), a
// density solved at each step, kept in the bracket. `from` is an evaluated
// end of the bracket (the saturated state of the branch), or none. An end of
// the equation's range is evaluated only when the iteration runs into it, to
// tell a target that no temperature reaches.
Point solveT(const Fluid &fl, double p, double target, Given g, double lo, double hi, Branch branch, const Point *from)
{
    const FluidData &f = fl.data();
    if (from) {
        // One step along the isobar from the saturated end: T by the end's
        // slope, rho as an ideal gas would change (a liquid's hardly does).
        const double T0 = std::clamp(from->T - (given(*from, g) - target) / slopeT(*from, g), lo, hi);
        const double rho0 = branch == Branch::Vapour ? from->rho * from->T / T0 : from->rho;
        Point pt = evaluate(f, T0, rho0);
        if (solveTRho(f, p, target, g, lo, hi, branch, pt)) return pt;
        pt = *from;
        if (solveTRho(f, p, target, g, lo, hi, branch, pt)) return pt;
    } else {
        const double T = std::clamp(1.1 * f.Tc, lo, hi);
        const Placement pl = place(f, T, p);
        Point pt = evaluate(f, T, densityTP(f, T, p, pl.branch, pl.guess, pl.lo, pl.hi));
        if (solveTRho(f, p, target, g, lo, hi, Branch::Any, pt)) return pt;
    }

    const Offsets o = offsets(f);
    const char *what = g == Given::H ? "enthalpy" : "entropy";
    const char *unit = g == Given::H ? "kJ/kg" : "kJ/(kg K)";
    const double offset = g == Given::H ? o.h : o.s;
    auto report = [&](const char *side, double limitT, double value) {
        fail(f, std::string(what) + " " + number((target + offset) / 1e3) + " " + unit + " at " + bar(p) + " is " + side +
                    " its value at the " + (limitT == f.Tmin ? "lower" : "upper") +
                    " temperature limit of the equation of state, " + number((value + offset) / 1e3) + " " + unit);
    };
    bool loTried = from && from->T == lo, hiTried = from && from->T == hi;
    double T, rho;
    if (from) {
        T = from->T - (given(*from, g) - target) / slopeT(*from, g);
        rho = from->rho;
    } else {
        T = 0.5 * (lo + hi);
        rho = place(f, T, p).guess;
    }
    double lastStep = kInf;
    for (int it = 0; it < kMaxIterations; ++it) {
        if (!(T > lo && T < hi)) {
            // An end not yet tried first: it may be the answer's only bound.
            if (T <= lo && !loTried) {
                T = lo;
                loTried = true;
            } else if (T >= hi && !hiTried) {
                T = hi;
                hiTried = true;
            } else {
                T = 0.5 * (lo + hi);
            }
        }
        const Point pt = branch == Branch::Any ? [&] {
            const Placement pl = place(f, T, p);
            return evaluate(f, T, densityTP(f, T, p, pl.branch, pl.guess, pl.lo, pl.hi));
        }()
                                               : pointOnBranch(f, T, p, branch, rho);
        rho = pt.rho;
        const double r = given(pt, g) - target;
        if (T == f.Tmin && r > 0) report("below", f.Tmin, given(pt, g));
        if (T == f.Tmax && r < 0) report("above", f.Tmax, given(pt, g));
        if (r > 0) hi = T; else lo = T;
        double next = T - r / slopeT(pt, g);
        // The density is solved to 1e-7 before its last Newton step, which
        // bounds how far T can settle.
        if (std::abs(next - T) <= 1e-9 * T || hi - lo <= 1e-9 * T) return pt;
        // Near the critical point h(T) is almost a step, and Newton's method
        // can bounce between its two sides: a step that does not at least
        // halve the last one is a bisection instead.
        if (std::abs(next - T) > 0.5 * lastStep) next = 0.5 * (lo + hi);
        lastStep = std::abs(next - T);
        T = next;
    }
    fail(f, std::string("the temperature for the given ") + what + " at " + bar(p) + " did not converge");
}

// A flash's single-phase answer must also meet the h (or s) it was asked for.
State checkedFlash(const Fluid &fl, const Point &pt, Phase phase, double p, double target, Given g)
{
    const double got = given(pt, g);
    // The library's promise: h to 1e-4 kJ/kg, s to 1e-6 kJ/(kg K).
    if (!(std::abs(got - target) <= (g == Given::H ? 0.1 : 1e-3)))
        fail(fl.data(), std::string("the temperature for the given ") + (g == Given::H ? "enthalpy" : "entropy") + " at " +
                            bar(p) + " did not converge");
    return makeState(fl, pt, phase, p);
}

State flash(const Fluid &fl, double p, double value, Given g)
{
    const FluidData &f = fl.data();
    checkP(f, p);
    requireFinite(f, g == Given::H ? "the enthalpy" : "the entropy", value);
    const Offsets o = offsets(f);
    const double target = value - (g == Given::H ? o.h : o.s);

    auto singlePhase = [&] {
        const Point pt = solveT(fl, p, target, g, f.Tmin, f.Tmax, Branch::Any, nullptr);
        return checkedFlash(fl, pt, phaseOf(f, pt.T, p, pt.rho >= rhoCritical(f) ? Branch::Liquid : Branch::Vapour), p,
                            target, g);
    };
    if (p >= f.pc || p < saturationPmin(f)) return singlePhase();
    RawSaturation s;
    try {
        s = rawSaturationP(f, p);
    } catch (const FluidError &) {
        // A hair below the critical pressure the dome is too narrow to
        // matter and its saturation may not be found: search the isobar as a
        // whole, telling each state's side as a (T, p) state would.
        if (p < 0.98 * f.pc) throw;
        return singlePhase();
    }
    const double vL = given(s.liquid, g), vV = given(s.vapour, g);
    if (target < vL) {
        const Point pt = solveT(fl, p, target, g, f.Tmin, s.liquid.T, Branch::Liquid, &s.liquid);
        return checkedFlash(fl, pt, Phase::Liquid, p, target, g);
    }
    if (target > vV) {
        const Point pt = solveT(fl, p, target, g, s.vapour.T, f.Tmax, Branch::Vapour, &s.vapour);
        return checkedFlash(fl, pt, Phase::Vapour, p, target, g);
    }
    const double q = (target - vL) / (vV - vL);
    State st;
    st.phase = Phase::TwoPhase;
    st.p = p;
    st.T = s.liquid.T + q * (s.vapour.T - s.liquid.T);
    if (!(st.T >= f.Tmin && st.T <= f.Tmax))
        fail(f, "the two-phase state at " + bar(p) + " lies below the lower temperature limit of the equation of state, " +
                    kelvin(f.Tmin));
    st.rho = 1 / ((1 - q) / s.liquid.rho + q / s.vapour.rho);
    st.h = (1 - q) * s.liquid.h() + q * s.vapour.h() + o.h;
    st.s = (1 - q) * s.liquid.s() + q * s.vapour.s() + o.s;
    st.q = q;
    return st;
}

const std::vector<Fluid> &registry()
{
    static const std::vector<Fluid> fluids = [] {
        std::vector<Fluid> v;
        for (const FluidData &d : data::allFluidData()) v.emplace_back(d);
        for (const Mixture *m : allMixtures()) v.emplace_back(*m);
        return v;
    }();
    return fluids;
}

// The floors hold for the mixtures too (their own checks take the rest).
void checkFloor(const Fluid &fl, double v, const char *what, double floor, const char *floorText)
{
    if (v > 0 && v < floor)
        throw FluidError(std::string(fl.name()) + ": " + what + " " + number(v) + " is below the smallest the library takes, " +
                         floorText);
}

// A mixture's flash answer meets the h or s it was asked for, as every other
// fluid's must (checkedFlash), or it does not leave.
State verifiedFlash(const Fluid &fl, const State &st, double p, double value, bool enthalpy)
{
    const double got = enthalpy ? st.h : st.s;
    if (!(std::abs(got - value) <= (enthalpy ? 0.1 : 1e-3)) || !(st.T >= fl.Tmin() && st.T <= fl.Tmax()) ||
        !(st.rho > 0) || !std::isfinite(st.rho))
        throw FluidError(std::string(fl.name()) + ": the temperature for the given " + (enthalpy ? "enthalpy" : "entropy") +
                         " at " + bar(p) + " did not converge");
    return st;
}

} // namespace

// ---------------------------------------------------------------- public

std::string_view phaseName(Phase phase) noexcept
{
    switch (phase) {
    case Phase::Liquid: return "liquid";
    case Phase::Vapour: return "vapour";
    case Phase::Supercritical: return "supercritical";
    case Phase::TwoPhase: return "two-phase";
    }
    return "";
}

const Fluid *findFluid(std::string_view name) noexcept
{
    for (const Fluid &f : registry()) {
        if (equalsIgnoreCase(f.name(), name)) return &f;
        for (std::string_view a : f.aliases())
            if (equalsIgnoreCase(a, name)) return &f;
    }
    return nullptr;
}

const Fluid &fluid(std::string_view name)
{
    if (const Fluid *f = findFluid(name)) return *f;
    throw FluidError("unknown fluid \"" + std::string(name) + "\"");
}

std::span<const Fluid *const> allFluids() noexcept
{
    static const std::vector<const Fluid *> list = [] {
        std::vector<const Fluid *> v;
        for (const Fluid &f : registry()) v.push_back(&f);
        return v;
    }();
    return list;
}

std::string_view Fluid::name() const noexcept { return m_mixture ? m_mixture->name() : m_data->name; }
std::span<const std::string_view> Fluid::aliases() const noexcept
{
    return m_mixture ? std::span<const std::string_view>() : m_data->aliases;
}
std::string_view Fluid::eosReference() const noexcept { return m_mixture ? m_mixture->eosReference() : m_data->eosReference; }
bool Fluid::pseudoPure() const noexcept { return !m_mixture && m_data->pseudoPure; }
double Fluid::molarMass() const noexcept { return m_mixture ? m_mixture->molarMass() : m_data->molarMass; }
double Fluid::gasConstant() const noexcept { return m_mixture ? m_mixture->gasConstant() : specificR(*m_data); }
double Fluid::Tcrit() const noexcept { return m_mixture ? m_mixture->Tcrit() : m_data->Tc; }
double Fluid::pcrit() const noexcept { return m_mixture ? m_mixture->pcrit() : m_data->pc; }
double Fluid::rhocrit() const noexcept { return m_mixture ? m_mixture->rhocrit() : rhoCritical(*m_data); }
double Fluid::Tmin() const noexcept { return m_mixture ? m_mixture->Tmin() : m_data->Tmin; }
double Fluid::Tmax() const noexcept { return m_mixture ? m_mixture->Tmax() : m_data->Tmax; }
double Fluid::pmax() const noexcept { return m_mixture ? m_mixture->pmax() : m_data->pmax; }

// A saturation leaves with both curves' slopes finite and positive; at the
// very top of a blend's ancillaries they are not.
Saturation checkedSaturation(const Fluid &fl, const RawSaturation &s, double pL, double pV)
{
    if (!(std::isfinite(s.dpdTL) && s.dpdTL > 0 && std::isfinite(s.dpdTV) && s.dpdTV > 0))
        fail(fl.data(), "saturation at " + bar(pL) + " has no slope of its curve (too close to the critical point)");
    return {makeState(fl, s.liquid, Phase::Liquid, pL), makeState(fl, s.vapour, Phase::Vapour, pV), s.dpdTL, s.dpdTV};
}

Saturation saturationAtT(const Fluid &fl, double T)
{
    if (const Mixture *m = fl.mixture()) return saturationAtT(*m, T);
    const RawSaturation s = rawSaturationT(fl.data(), T);
    return checkedSaturation(fl, s, s.pL, s.pV);
}

Saturation saturationAtP(const Fluid &fl, double p)
{
    if (const Mixture *m = fl.mixture()) {
        checkFloor(fl, p, "pressure", kMinPressure, "1e-8 bar");
        return saturationAtP(*m, p);
    }
    const RawSaturation s = rawSaturationP(fl.data(), p);
    // The pressure ancillary that bounds p from below is a fit: the equation
    // may put the saturation a hair below its lower temperature limit.
    if (s.liquid.T < fl.Tmin() || s.vapour.T < fl.Tmin())
        fail(fl.data(), "no saturation at " + bar(p) + ": below the lower temperature limit of the equation of state, " +
                            kelvin(fl.Tmin()));
    return checkedSaturation(fl, s, p, p);
}

State dewPointAtP(const Fluid &fl, double p)
{
    if (const Mixture *m = fl.mixture()) {
        checkFloor(fl, p, "pressure", kMinPressure, "1e-8 bar");
        return dewPointAtP(*m, p);
    }
    return saturationAtP(fl, p).vapour;
}

State bubblePointAtP(const Fluid &fl, double p)
{
    if (const Mixture *m = fl.mixture()) {
        checkFloor(fl, p, "pressure", kMinPressure, "1e-8 bar");
        return bubblePointAtP(*m, p);
    }
    return saturationAtP(fl, p).liquid;
}

CurvePoint dewCurveAtT(const Fluid &fl, double T)
{
    if (const Mixture *m = fl.mixture()) return dewCurveAtT(*m, T);
    const Saturation s = saturationAtT(fl, T);
    return {s.vapour.p, s.dpdTVapour};
}

CurvePoint bubbleCurveAtT(const Fluid &fl, double T)
{
    if (const Mixture *m = fl.mixture()) return bubbleCurveAtT(*m, T);
    const Saturation s = saturationAtT(fl, T);
    return {s.liquid.p, s.dpdTLiquid};
}

double dewTemperatureAtP(const Fluid &fl, double p)
{
    if (!fl.mixture())
        if (const double T = tabledSaturationT(fl.data(), p, true); !std::isnan(T)) return T;
    return dewPointAtP(fl, p).T;
}

double bubbleTemperatureAtP(const Fluid &fl, double p)
{
    if (!fl.mixture())
        if (const double T = tabledSaturationT(fl.data(), p, false); !std::isnan(T)) return T;
    return bubblePointAtP(fl, p).T;
}

State stateTP(const Fluid &fl, double T, double p)
{
    if (const Mixture *m = fl.mixture()) {
        checkFloor(fl, p, "pressure", kMinPressure, "1e-8 bar");
        return stateTP(*m, T, p);
    }
    const FluidData &f = fl.data();
    checkT(f, T);
    checkP(f, p);
    const Placement pl = place(f, T, p);
    const Point pt = evaluate(f, T, densityTP(f, T, p, pl.branch, pl.guess, pl.lo, pl.hi));
    return makeState(fl, pt, phaseOf(f, T, p, pl.branch), p);
}

State statePH(const Fluid &fl, double p, double h)
{
    if (const Mixture *m = fl.mixture()) {
        checkFloor(fl, p, "pressure", kMinPressure, "1e-8 bar");
        return verifiedFlash(fl, statePH(*m, p, h), p, h, true);
    }
    return flash(fl, p, h, Given::H);
}

State statePS(const Fluid &fl, double p, double s)
{
    if (const Mixture *m = fl.mixture()) {
        checkFloor(fl, p, "pressure", kMinPressure, "1e-8 bar");
        return verifiedFlash(fl, statePS(*m, p, s), p, s, false);
    }
    return flash(fl, p, s, Given::S);
}

State stateTRho(const Fluid &fl, double T, double rho)
{
    if (const Mixture *m = fl.mixture()) {
        checkFloor(fl, rho, "density", kMinDensity, "1e-8 kg/m³");
        return stateTRho(*m, T, rho);
    }
    const FluidData &f = fl.data();
    checkT(f, T);
    requireFinite(f, "the density", rho);
    if (!(rho > 0)) fail(f, "density " + number(rho) + " kg/m³ is not positive");
    if (rho < kMinDensity) fail(f, "density " + number(rho) + " kg/m³ is below the smallest the library takes, 1e-8 kg/m³");
    const Point pt = evaluate(f, T, rho);
    const double p = pt.p();
    if (!std::isfinite(p) || !(p > 0) || p > f.pmax)
        fail(f, "density " + number(rho) + " kg/m³ at " + kelvin(T) + " is outside the range of the equation of state");
    if (!(1 + 2 * pt.r.ad + pt.r.add > 0))
        fail(f, "density " + number(rho) + " kg/m³ at " + kelvin(T) +
                    " lies in the unstable region between the liquid and the vapour");
    return makeState(fl, pt, phaseOf(f, T, p, rho >= rhoCritical(f) ? Branch::Liquid : Branch::Vapour), p);
}

} // namespace lirvo::fluids
