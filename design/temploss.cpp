#include "temploss.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <utility>

namespace lirvo::design::temploss {

using fluids::FluidError;

namespace {

// The saturation solver refuses a pressure off its curve by throwing, which
// costs more than the inversion itself and happens on every catalogue's
// smallest rows. So the low end of the curve, as the solver draws it, is
// found once per fluid, and a pressure at or below it never reaches the
// solver; the loss down to that end is a true lower bound for it.
// Each curve has its own end: the suction's is the dew curve's, the liquid
// line's the bubble curve's. Each is taken a thousandth above the curve's
// pressure at the lowest temperature, clear of the edge where the solver's
// last bits decide whether it answers, so every build of the library (the
// web's included) finds the same end.
struct LowEnd {
    const fluids::Fluid *fluid;
    double pDew, Tdew, pBubble, Tbubble;
};

template <class Solve>
std::pair<double, double> findEnd(double p, Solve solve)
{
    for (int i = 0; i < 2000; ++i, p *= 1.001) {
        try {
            return {p, solve(p).T};
        } catch (const FluidError &) {
        }
    }
    return {0, 0};   // not reached for the library's fluids: every pressure goes to the solver
}

LowEnd findLowEnd(const fluids::Fluid &f)
{
    try {
        const fluids::Saturation atTmin = fluids::saturationAtT(f, f.Tmin());
        const auto [pDew, Tdew] = findEnd(atTmin.vapour.p * 1.001, [&](double p) { return fluids::dewPointAtP(f, p); });
        const auto [pBubble, Tbubble] =
            findEnd(atTmin.liquid.p * 1.001, [&](double p) { return fluids::bubblePointAtP(f, p); });
        return {&f, pDew, pDew > 0 ? Tdew : f.Tmin(), pBubble, pBubble > 0 ? Tbubble : f.Tmin()};
    } catch (const FluidError &) {
    }
    return {&f, 0, f.Tmin(), 0, f.Tmin()};
}

// Found on a fluid's first use (about a millisecond), kept for the process.
const LowEnd &lowEnd(const fluids::Fluid &f)
{
    static std::mutex mutex;
    static std::deque<LowEnd> ends;   // references stay valid as it grows
    const std::lock_guard lock(mutex);
    for (const LowEnd &e : ends)
        if (e.fluid == &f) return e;
    return ends.emplace_back(findLowEnd(f));
}

} // namespace

Loss suction(const fluids::Fluid &fluid, double T0, double p0, double dp)
{
    const double p = p0 - dp;
    const LowEnd &end = lowEnd(fluid);
    if (p > end.pDew) {
        try {
            return {T0 - fluids::dewTemperatureAtP(fluid, p), false};
        } catch (const FluidError &) {
        }
    }
    return {T0 - end.Tdew, true};
}

Loss discharge(const fluids::Fluid &fluid, double TK, double pk, double dp)
{
    const double p = pk + dp;
    if (p < fluid.pcrit()) {
        try {
            return {fluids::dewTemperatureAtP(fluid, p) - TK, false};
        } catch (const FluidError &) {
        }
    }
    return {fluid.Tcrit() - TK, true};
}

Loss liquid(const fluids::Fluid &fluid, double Tbubble, double pk, double dp)
{
    const double p = pk - dp;
    const LowEnd &end = lowEnd(fluid);
    if (p > end.pBubble) {
        try {
            return {Tbubble - fluids::bubbleTemperatureAtP(fluid, p), false};
        } catch (const FluidError &) {
        }
    }
    return {Tbubble - end.Tbubble, true};
}

} // namespace lirvo::design::temploss
