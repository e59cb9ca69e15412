#include "refrigerant.h"

#include <cmath>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the correlations need long double to be the x87 80-bit extended format");

namespace lirvo {

namespace {

using ext = long double;

// exp of an argument first rounded to double, the result kept in extended.
ext ExpOfDouble(ext argument) noexcept
{
    return expl(static_cast<double>(argument));
}

} // namespace

const char *RefrigerantName(TRefrigerant refrigerant) noexcept
{
    switch (refrigerant) {
    case R22:
        return "R22";
    case R404A:
        return "R404A";
    case R134a:
        return "R134a";
    }
    return "";
}

// The densities stay finite inside the admitted ranges, so the single stores
// below cannot overflow there.

float SuctionDensity(TRefrigerant refrigerant, float T0) noexcept
{
    const ext t = T0;
    switch (refrigerant) {
    case R22:
        return static_cast<float>(
            1.0f / (2e-8 * t * t * t * t - 7e-10 * t * t * t + 3e-5 * t * t - 0.0016 * t + 0.0495));
    case R404A:
        return static_cast<float>(0.0001 * t * t * t + 0.0113 * t * t + 0.7842 * t + 26.068);
    case R134a:
        return static_cast<float>(4e-5 * t * t * t + 0.0064 * t * t + 0.4691 * t + 13.479);
    }
    return 0;
}

float DischargeDensity(TRefrigerant refrigerant, float T0, float TK) noexcept
{
    const ext t0 = T0;
    const ext tk = TK;
    switch (refrigerant) {
    case R22:
        return static_cast<float>(ExpOfDouble(0.0215 * tk) * ((-0.0001 * t0 * t0 + 0.1996 * t0 + 51.321) * 0.4221));
    case R404A:
        return static_cast<float>(ExpOfDouble(0.0243 * tk) * ((-0.0011 * t0 * t0 + 0.1383 * t0 + 82.244) * 0.3774));
    case R134a:
        return static_cast<float>(ExpOfDouble(0.0261 * tk) * ((-0.0006 * t0 * t0 + 0.0758 * t0 + 43.353) * 0.3506));
    }
    return 0;
}

float LiquidDensity(TRefrigerant refrigerant, float TK) noexcept
{
    const ext t = TK;
    switch (refrigerant) {
    case R22:
        return static_cast<float>(-9e-5 * t * t * t - 0.0094 * t * t - 3.3397 * t + 1285.3);
    case R404A:
        return static_cast<float>(-5e-6 * t * t * t * t - 0.0002 * t * t * t - 0.0145 * t * t - 4.4347 * t + 1112.7);
    case R134a:
        return static_cast<float>((-0.004 * t + 1.314) * 1000.0f);
    }
    return 0;
}

} // namespace lirvo
