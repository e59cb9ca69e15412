#include "oilreturn.h"
#include "hydraulics.h"

#include <cmath>

namespace lirvo::design::oil {

double density(double tC) noexcept { return 963.595 - 0.957879 * tC - 0.0035606 * tC * tC; }

double minimumVelocity(double insideDiameterM, double rhoGas, double tC) noexcept
{
    const double lift = density(tC) - rhoGas;
    if (!(lift > 0)) return 0;
    return kC * std::sqrt(hydraulics::kGravity * insideDiameterM * lift / rhoGas);
}

bool carriedByGas(const fluids::Fluid &fluid) noexcept { return fluid.name() != "R717"; }

} // namespace lirvo::design::oil
