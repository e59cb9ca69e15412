// How far the three density formulas of lirvo-size lie from the reference
// equations of state, over the temperatures lirvo-size admits.
//
// The formulas say which line they serve but not which state; the references
// are the states the sizing needs:
// - suction: saturated vapour at T0 (the dew point for R404A); the formula
//   depends on T0 alone;
// - discharge: the vapour at the condensing pressure (the dew pressure at TK)
//   that an isentropic compression of saturated vapour at T0 delivers; the
//   formula depends on both temperatures, and this is the one state that
//   does without an assumed efficiency or superheat;
// - liquid: saturated liquid at TK (the bubble point for R404A).
// Each formula is also read backwards, as the reference state it would be
// exact for: the vapour temperature at the same pressure, or the saturation
// temperature of the liquid.
//
// Output: one Markdown table per refrigerant, deviations (formula / reference
// - 1) in per cent.

#include "fluids.h"
#include "refrigerant.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>

namespace {

namespace fl = lirvo::fluids;

constexpr double kKelvin = 273.15;

struct Stats {
    double largest = 0;                  // signed, largest in magnitude
    std::string where;
    double sum = 0, sumAbs = 0;
    int count = 0;
    double shiftMin = std::numeric_limits<double>::infinity();
    double shiftMax = -std::numeric_limits<double>::infinity();
    int unresolved = 0;                  // no equivalent state found

    void add(double formula, double reference, const std::string &at)
    {
        const double d = 100 * (formula / reference - 1);
        if (count == 0 || std::abs(d) > std::abs(largest)) {
            largest = d;
            where = at;
        }
        sum += d;
        sumAbs += std::abs(d);
        ++count;
    }
    void addShift(double shift)
    {
        if (!std::isfinite(shift)) {
            ++unresolved;
            return;
        }
        shiftMin = std::min(shiftMin, shift);
        shiftMax = std::max(shiftMax, shift);
    }
};

// Where a decreasing function of T falls to target, in [lo, hi]; NaN when it
// does not cross it there.
double solveDecreasing(const std::function<double(double)> &g, double target, double lo, double hi)
{
    if (g(lo) < target || g(hi) > target)
        return std::nan("");
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        (g(mid) > target ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// Vapour states the library refuses: within a fraction of a kelvin below the
// critical temperature it places even a (T, p) far from saturation by an
// exact saturation at T, which does not converge there.
int nudged = 0;

// The vapour density at (T, p), from a temperature up to 0.5 K higher if the
// library refuses T itself.
double vapourDensity(const fl::Fluid &f, double T, double p)
{
    for (int i = 0;; ++i) {
        try {
            const double rho = fl::stateTP(f, T + 0.05 * i, p).rho;
            nudged += i > 0;
            return rho;
        } catch (const fl::FluidError &) {
            if (i == 10)
                throw;
        }
    }
}

// The temperature at which the vapour at pressure p has density rho.
double vapourTemperature(const fl::Fluid &f, double p, double rho)
{
    const double Tdew = fl::saturationAtP(f, p).vapour.T;
    return solveDecreasing([&](double T) { return vapourDensity(f, T, p); }, rho, Tdew + 1e-6,
                           std::min(Tdew + 250, f.Tmax() - 1));
}

// The temperature at which the saturated liquid has density rho.
double liquidTemperature(const fl::Fluid &f, double rho, double near)
{
    return solveDecreasing([&](double T) { return fl::saturationAtT(f, T).liquid.rho; }, rho, near - 40,
                           std::min(near + 40, f.Tcrit() - 0.5));
}

std::string celsius(const char *name, float t)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s = %g °C", name, static_cast<double>(t));
    return buf;
}

// The formulas take single-precision temperatures: the reference is given
// the very same value, not the decimal it was meant to be.
float tenths(int k) { return static_cast<float>(k / 10.0); }

void row(const char *formula, const char *reference, const char *range, const Stats &s, const char *shiftWhat)
{
    std::printf("| %s | %s | %s | %+.1f %% | %s | %+.1f %% | %.1f %% | ", formula, reference, range, s.largest,
                s.where.c_str(), s.sum / s.count, s.sumAbs / s.count);
    if (s.shiftMin <= s.shiftMax)
        std::printf("%s %+.1f to %+.1f K", shiftWhat, s.shiftMin, s.shiftMax);
    if (s.unresolved)
        std::printf("%s%d of %d points have none", s.shiftMin <= s.shiftMax ? "; " : "", s.unresolved, s.count);
    std::printf(" |\n");
}

void compare(lirvo::TRefrigerant r)
{
    const fl::Fluid &f = fl::fluid(lirvo::RefrigerantName(r));
    const bool blend = f.pseudoPure();

    Stats suction;
    for (int k = -500; k <= 200; ++k) {
        const float t0 = tenths(k);
        const fl::Saturation s = fl::saturationAtT(f, t0 + kKelvin);
        const double old = lirvo::SuctionDensity(r, t0);
        suction.add(old, s.vapour.rho, celsius("T0", t0));
        suction.addShift(vapourTemperature(f, s.vapour.p, old) - s.vapour.T);
    }

    Stats discharge;
    for (int i = -50; i <= 20; ++i) {
        const float t0 = static_cast<float>(i);
        const double s0 = fl::saturationAtT(f, t0 + kKelvin).vapour.s;
        for (int j = 250; j <= 550; j += 5) {
            const float tk = tenths(j);
            const double pK = fl::saturationAtT(f, tk + kKelvin).vapour.p;
            const fl::State isentropic = fl::statePS(f, pK, s0);
            const double old = lirvo::DischargeDensity(r, t0, tk);
            discharge.add(old, isentropic.rho, celsius("T0", t0) + ", " + celsius("TK", tk));
            discharge.addShift(vapourTemperature(f, pK, old) - isentropic.T);
        }
    }

    Stats liquid;
    for (int k = 250; k <= 550; ++k) {
        const float tk = tenths(k);
        const double T = tk + kKelvin;
        const double old = lirvo::LiquidDensity(r, tk);
        liquid.add(old, fl::saturationAtT(f, T).liquid.rho, celsius("TK", tk));
        liquid.addShift(liquidTemperature(f, old, T) - T);
    }

    std::printf("\n%s (%s)\n\n", lirvo::RefrigerantName(r), std::string(f.eosReference()).c_str());
    std::printf("| formula | reference | range | largest deviation | at | mean | mean absolute | the formula's value "
                "is the reference's at |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    row("SuctionDensity", blend ? "saturated vapour (dew point) at T0" : "saturated vapour at T0", "T0 -50 to +20 °C",
        suction, "a suction superheat of");
    row("DischargeDensity", "isentropic discharge from saturated vapour at T0 to the dew pressure at TK",
        "T0 -50 to +20 °C, TK +25 to +55 °C", discharge, "a discharge temperature off the isentropic one by");
    row("LiquidDensity", blend ? "saturated liquid (bubble point) at TK" : "saturated liquid at TK",
        "TK +25 to +55 °C", liquid, "a saturation temperature off TK by");
}

} // namespace

int main()
{
    std::printf("Density formulas of lirvo-size against the reference equations of state.\n"
                "Deviation = formula / reference - 1. Suction and liquid every 0.1 K; discharge every 1 K in T0\n"
                "and 0.5 K in TK.\n");
    try {
        for (lirvo::TRefrigerant r : {lirvo::R22, lirvo::R404A, lirvo::R134a})
            compare(r);
        if (nudged)
            std::printf("\n(%d vapour states within 0.5 K below a critical temperature were taken up to 0.5 K higher.)\n",
                        nudged);
    } catch (const fl::FluidError &e) {
        std::fprintf(stderr, "compare_densities: %s\n", e.what());
        return 1;
    }
    return 0;
}
