#pragma once
// A fluid's ancillary equations (fluiddata.h's Ancillary): its saturated
// pressures and densities as functions of T, fitted beside the equation of
// state and good to a few per cent, that start the solvers of the pure
// fluids (fluids.cpp) and of the blends (mixtureequilibria.h) alike.
// Internal to the library.
//
// Rules
// - With theta = 1 - T / Tr and the sum S = sum n_k theta^t_k: the NoExp
//   form is reducingValue (1 + S), the exponential form reducingValue
//   exp(S), or exp(Tr / T S) where the ancillary says usingTauR.
// - ancillary(a, T, &slope) gives the value at T and, when asked, d/dT.
// - At and above Tr (theta <= 0) the terms drop out: the value is the
//   reducing value and the slope zero.
// Inline: the saturation solvers ask it in their inner loops.

#include "fluiddata.h"

#include <cmath>
#include <cstddef>

namespace lirvo::fluids {

inline double ancillary(const data::Ancillary &a, double T, double *slope = nullptr) noexcept
{
    const double theta = 1 - T / a.Tr;
    double sum = 0, dsum = 0;   // sum n theta^t and its derivative in theta
    if (theta > 0) {
        const double lt = std::log(theta);
        for (std::size_t k = 0; k < a.n.size(); ++k) {
            const double v = a.n[k] * std::exp(a.t[k] * lt);
            sum += v;
            dsum += a.t[k] * v / theta;
        }
    }
    const double dtheta = -1 / a.Tr;
    if (a.kind == data::Ancillary::Kind::NoExp) {
        if (slope) *slope = a.reducingValue * dsum * dtheta;
        return a.reducingValue * (1 + sum);
    }
    const double e = a.usingTauR ? a.Tr / T * sum : sum;
    const double de = a.usingTauR ? -a.Tr / (T * T) * sum + a.Tr / T * dsum * dtheta : dsum * dtheta;
    const double v = a.reducingValue * std::exp(e);
    if (slope) *slope = v * de;
    return v;
}

} // namespace lirvo::fluids
