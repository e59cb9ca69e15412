#include "temploss.h"

#include <algorithm>
#include <deque>
#include <mutex>

namespace lirvo::design::temploss {

using fluids::FluidError;
using fluids::saturationAtP;

namespace {

// The saturation solver refuses a pressure off its curve by throwing, which
// costs more than the inversion itself and happens on every catalogue's
// smallest rows. So the low end of the curve, as the solver draws it, is
// found once per fluid, and a pressure at or below it never reaches the
// solver; the loss down to that end is a true lower bound for it.
struct LowEnd {
    const fluids::Fluid *fluid;
    double p, Tdew, Tbubble;
};

LowEnd findLowEnd(const fluids::Fluid &f)
{
    try {
        const fluids::Saturation atTmin = fluids::saturationAtT(f, f.Tmin());
        double p = std::max(atTmin.vapour.p, atTmin.liquid.p);
        for (int i = 0; i < 200; ++i, p *= 1.02) {
            try {
                const fluids::Saturation s = saturationAtP(f, p);
                return {&f, p, s.vapour.T, s.liquid.T};
            } catch (const FluidError &) {
            }
        }
    } catch (const FluidError &) {
    }
    // Not reached for the library's fluids; every pressure then goes to the
    // solver, whose refusal is caught below.
    return {&f, 0, f.Tmin(), f.Tmin()};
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
    if (p > end.p) {
        try {
            return {T0 - fluids::dewPointAtP(fluid, p).T, false};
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
            return {fluids::dewPointAtP(fluid, p).T - TK, false};
        } catch (const FluidError &) {
        }
    }
    return {fluid.Tcrit() - TK, true};
}

Loss liquid(const fluids::Fluid &fluid, double Tbubble, double pk, double dp)
{
    const double p = pk - dp;
    const LowEnd &end = lowEnd(fluid);
    if (p > end.p) {
        try {
            return {Tbubble - fluids::bubblePointAtP(fluid, p).T, false};
        } catch (const FluidError &) {
        }
    }
    return {Tbubble - end.Tbubble, true};
}

} // namespace lirvo::design::temploss
