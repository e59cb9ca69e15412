#pragma once
// The saturation-temperature loss of a line's pressure drop.
//
// Rules
// - A pressure drop dp is worth the saturation temperature it costs, found
//   by inverting the saturation curve exactly (fluids::dewTemperatureAtP and
//   bubbleTemperatureAtP, the T of the saturation at p to the solver's
//   tolerance; not the linear dp / (dp/dT)):
//     suction    T0 - T_dew(p0 - dp)          the compressor sees a lower
//                                             evaporating temperature
//     discharge  T_dew(pk + dp) - TK          the compressor must reach a
//                                             higher condensing pressure
//     liquid     T_bub(pk) - T_bub(pk - dp)   the liquid nears its bubble
//                                             point
//   The vapour lines use the dew curve, the liquid line the bubble curve;
//   for a blend the two differ (R404A at pk = 1815 kPa: dew 40.00 degrees
//   C, bubble 39.67), for a pure fluid they coincide.
//     Worked example: R134a at T0 = -10 degrees C, p0 = 200.603 kPa,
//     dp = 10 kPa: T_dew(190.603 kPa) = -11.288 degrees C, a loss of
//     1.2880 K; the linear estimate at p0 (dp/dT = 7.919 kPa/K) says 1.263 K
//     and the curve's convexity makes the exact loss the larger.
// - The liquid line's subcooling left at its end is the subcooling at its
//   inlet less its loss: the liquid keeps its temperature while its bubble
//   point falls with the pressure. At or below 0 the line flashes gas.
// - A drop that takes the pressure off the saturation curve (below its
//   lowest point as the fluids library draws it for the suction and liquid
//   lines, at or above the critical pressure for the discharge line) has no
//   finite answer: the loss is then reported as the span to that end of the
//   curve, a lower bound, and flagged, so no NaN and no exception reaches the
//   candidate table. A catalogue's smallest rows land there routinely, so
//   the low end is found once per fluid and such pressures never reach the
//   solver.

#include "fluids.h"

namespace lirvo::design::temploss {

struct Loss {
    double dtK;          // the loss, or its lower bound when beyondCurve
    bool beyondCurve;
};

// T0, TK, Tbubble in K, pressures in Pa, dp >= 0.
Loss suction(const fluids::Fluid &fluid, double T0, double p0, double dp);
Loss discharge(const fluids::Fluid &fluid, double TK, double pk, double dp);
Loss liquid(const fluids::Fluid &fluid, double Tbubble, double pk, double dp);

} // namespace lirvo::design::temploss
