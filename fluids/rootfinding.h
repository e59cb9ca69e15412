#pragma once
// Root finding in a bracket, shared by the blends' algorithms (the critical
// point, mixturecritical.h; the flashes' vapour fraction, mixtureflash.h):
// regula falsi in its Illinois variant (Dowell & Jarratt, BIT 11, 168
// (1971)), which halves the residual kept at an end that stays put twice
// running, so that a curved function cannot pin that end and slow regula
// falsi to a crawl. Internal to the library.
//
// Rules
// - illinoisStep(x, fx, a, fa, b, fb, side): the new point x replaces the
//   end whose residual has fx's sign (b's; else a's); if that end was
//   replaced last time too, the other end's residual is halved. side
//   remembers which end went last: 0 before the first step.
// - illinois(f, a, b, fa, fb, tol), fa and fb of opposite signs: steps to
//   the regula falsi point (a fb - b fa) / (fb - fa) until f is zero there
//   or the bracket is narrower than tol; NaN if f is not finite on the way
//   or after 100 steps.
//
// Worked example: illinois on x^2 - 2 from [1, 2] to 1e-12 gives sqrt(2),
// 1.41421356237310, within 1e-12.

#include <cmath>
#include <limits>

namespace lirvo::fluids {

inline void illinoisStep(double x, double fx, double &a, double &fa, double &b, double &fb, int &side)
{
    if ((fx > 0) == (fb > 0)) {
        b = x;
        fb = fx;
        if (side == -1) fa *= 0.5;
        side = -1;
    } else {
        a = x;
        fa = fx;
        if (side == 1) fb *= 0.5;
        side = 1;
    }
}

template <class F> double illinois(F f, double a, double b, double fa, double fb, double tol)
{
    int side = 0;
    for (int it = 0; it < 100; ++it) {
        const double c = (a * fb - b * fa) / (fb - fa);
        const double fc = f(c);
        if (!std::isfinite(fc)) return std::numeric_limits<double>::quiet_NaN();
        if (fc == 0 || std::abs(b - a) < tol) return c;
        illinoisStep(c, fc, a, fa, b, fb, side);
        if (std::abs(b - a) < tol) return (a * fb - b * fa) / (fb - fa);
    }
    return std::numeric_limits<double>::quiet_NaN();
}

} // namespace lirvo::fluids
