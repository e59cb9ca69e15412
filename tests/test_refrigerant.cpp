/*
 * Checks the refrigerant density functions in four ways: against printed table figures at default
 * and corner temperatures, for repeatable results that respond to their own temperatures, for
 * positive finite values over the admitted ranges, and for the names and list positions of the
 * three refrigerants.
 */
#include "refrigerant.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace lirvo;

namespace {

struct DensityCase {
    TRefrigerant refrigerant;
    float T0, TK;
    double suction, discharge, liquid; // as printed, rounded for reading
    double tolerance;                  // half a unit of the last printed digit
};

TEST(Densities, MatchTheTablesAtDefaultsAndCorners)
{
    // Three temperature pairs per refrigerant: -40/40, then the corners -50/25 and 20/55 of the
    // ranges that the range test below walks.
    const DensityCase cases[] = {
        {R22, -40, 40, 4.7005, 43.069, 1130.91, 0},
        {R404A, -40, 40, 6.3800, 74.769, 886.51, 0},
        {R134a, -40, 40, 2.3950, 39.200, 1154.0, 0},
        {R22, -50, 25, 3.0341, 29.689, 1194.53, 0},
        {R22, 20, 55, 30.586, 76.117, 1058.21, 0},
        {R404A, -50, 25, 2.6080, 50.286, 987.69, 0},
        {R404A, 20, 55, 47.072, 121.465, 745.90, 0},
        {R134a, -50, 25, 1.0240, 25.627, 1214.0, 0},
        {R134a, 20, 55, 25.741, 65.744, 1094.0, 0},
    };
    // Each printed figure is checked to half a unit of its last digit.
    const auto halfUnit = [](double printed) {
        // For 4.7005 the magnitude is 0, giving 5e-5; for 43.069 it is 1, giving 5e-4. The added
        // 1e-9 lets a difference of exactly half a unit pass despite rounding.
        const double magnitude = std::floor(std::log10(std::fabs(printed)));
        return 0.5 * std::pow(10.0, magnitude - 4) + 1e-9; // five significant digits
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(RefrigerantName(c.refrigerant)) + " " + std::to_string(c.T0) + " " +
                     std::to_string(c.TK));
        EXPECT_NEAR(SuctionDensity(c.refrigerant, c.T0), c.suction, halfUnit(c.suction));
        // 121.465 is printed with six significant digits, so discharge figures at or above 100 get
        // 0.0005 rather than halfUnit's 0.005.
        EXPECT_NEAR(DischargeDensity(c.refrigerant, c.T0, c.TK), c.discharge,
                    c.discharge >= 100 ? 0.0005 : halfUnit(c.discharge));
        // Liquid figures printed to one decimal of a whole value, such as 1154.0, equal their
        // floor and get 0.05; those printed to two decimals get 0.005.
        EXPECT_NEAR(LiquidDensity(c.refrigerant, c.TK), c.liquid, c.liquid == std::floor(c.liquid) ? 0.05 : 0.005);
    }
}

// The evaluation width shows in the last bit here: double evaluation gives
// 1124.43994140625.
TEST(Densities, LiquidR134aAt47_39NeedsExtendedPrecision)
{
    // Pins the float that the literal 47.39f rounds to, so the expected density below belongs to
    // that exact input.
    EXPECT_EQ(47.39f, 47.38999938964844f);
    EXPECT_EQ(LiquidDensity(R134a, 47.39f), 1124.4400634765625f);
}

TEST(Densities, EachDependsOnlyOnItsOwnTemperature)
{
    for (int r = 0; r < kRefrigerantCount; ++r) {
        const auto refrigerant = static_cast<TRefrigerant>(r);
        // The same call twice must give the same value, while a one-kelvin step in either
        // temperature must change the discharge density.
        EXPECT_EQ(SuctionDensity(refrigerant, -12.5f), SuctionDensity(refrigerant, -12.5f));
        EXPECT_NE(DischargeDensity(refrigerant, -12.5f, 30), DischargeDensity(refrigerant, -12.5f, 31));
        EXPECT_NE(DischargeDensity(refrigerant, -12.5f, 30), DischargeDensity(refrigerant, -11.5f, 30));
    }
}

TEST(Densities, PositiveAndFiniteOverTheAdmittedRanges)
{
    for (int r = 0; r < kRefrigerantCount; ++r) {
        const auto refrigerant = static_cast<TRefrigerant>(r);
        // Steps of 0.25 are exact in float at these magnitudes, so both end temperatures are
        // reached without drift.
        for (float t0 = -50; t0 <= 20; t0 += 0.25f) {
            for (float tk = 25; tk <= 55; tk += 0.25f) {
                const float d = DischargeDensity(refrigerant, t0, tk);
                ASSERT_TRUE(std::isfinite(d) && d > 0) << r << " " << t0 << " " << tk;
            }
            const float s = SuctionDensity(refrigerant, t0);
            ASSERT_TRUE(std::isfinite(s) && s > 1.0f) << r << " " << t0;
        }
        for (float tk = 25; tk <= 55; tk += 0.25f) {
            const float l = LiquidDensity(refrigerant, tk);
            ASSERT_TRUE(std::isfinite(l) && l > 700) << r << " " << tk;
        }
    }
}

TEST(Densities, NamesFollowTheListPositions)
{
    EXPECT_STREQ(RefrigerantName(R22), "R22");
    EXPECT_STREQ(RefrigerantName(R404A), "R404A");
    EXPECT_STREQ(RefrigerantName(R134a), "R134a");
    // The loops cast 0 to kRefrigerantCount - 1 to the enum, so each position must match its
    // refrigerant.
    EXPECT_EQ(static_cast<int>(R134a), 2);
}

} // namespace
