#pragma once
// Oil return up a vapour riser.
//
// Rules
// - Oil that leaves the compressor climbs a riser as a film dragged by the
//   gas; below a minimum gas velocity the film falls back and the oil stays
//   in the riser. The minimum is a Froude-type (Wallis) criterion on the
//   gas alone:
//     u_min = C sqrt(g D (rho_oil - rho_g) / rho_g)
//   D the inside diameter, rho_g the line's gas density (its inlet state).
//   C = 0.890^2 = 0.7921: the Micropipe tool's per-refrigerant values of the
//   constant (the square of its jg, 0.843 to 0.890 over thirty refrigerants,
//   0.8606 for R22, 0.8700 for R134a) taken at their largest, one value for
//   every fluid, so the minimum is never below the one that tool would
//   take for any of those fluids.
// - rho_oil is the oil density Micropipe uses, a quadratic in the Celsius
//   temperature t of the gas:
//     rho_oil = 963.595 - 0.957879 t - 0.0035606 t^2   kg/m^3
//   which that tool evaluates on the suction side only. In a discharge riser
//   it is used at the discharge temperature, where it reads low (832 kg/m^3
//   at 100 degrees C) and lowers u_min by the square root of that, about 7 %
//   against 0 degrees C: within the spread of C itself. Where the quadratic
//   would put the oil below the gas (it reaches 0 at 403 degrees C, far
//   beyond any discharge temperature) the gas carries it and u_min is 0.
//     Worked example: gas at -2 degrees C, rho_g = 10.0 kg/m^3, D = 25.6 mm:
//     rho_oil = 965.497 kg/m^3, u_min = 3.8795 m/s.
// - The check applies to a riser (rise > 0) of the suction or discharge line
//   at the minimum load: the velocity there, u m_min / m, must reach u_min.
//   Without a minimum load it is checked at full load. A horizontal or
//   falling line, and the liquid line, have no such check.
// - Only where the oil mixes with the refrigerant (halocarbons and
//   hydrocarbons with their oils, CO2 with its POE oils) does the gas carry
//   it. Ammonia (R717) runs on oils that do not dissolve in it: the oil is
//   heavier than the liquid, settles and is drained from the low side, so
//   no gas velocity brings it back and none is asked of a riser; instead
//   the lines are pitched to drain points (IIAR piping practice, and the
//   ASHRAE Refrigeration handbook's ammonia chapter), which the design says
//   in a warning on every vapour line.
//     carriedByGas(R134a) = true, carriedByGas(R744) = true,
//     carriedByGas(R717) = false

#include "fluids.h"

namespace lirvo::design::oil {

inline constexpr double kC = 0.890 * 0.890;

// kg/m^3 at t degrees C.
double density(double tC) noexcept;

// m/s; rhoGas > 0, insideDiameterM > 0.
double minimumVelocity(double insideDiameterM, double rhoGas, double tC) noexcept;

// Whether the gas-velocity check applies to this refrigerant's oil.
bool carriedByGas(const fluids::Fluid &fluid) noexcept;

} // namespace lirvo::design::oil
