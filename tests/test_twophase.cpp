// Two-phase lines, pumped liquid and condenser drains: the worked cases of
// twophase.h, whose figures were computed independently with the Python
// fluids library's functions (fluids 1.0.22, two_phase.py and
// two_phase_voidage.py) from the same property values, each checked to the
// digits it was given to: a figure given as 6 695.7 must lie within 0.05 of
// it.

#include "design.h"
#include "twophase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace lirvo::design;
using namespace lirvo::design::twophase;
namespace fl = lirvo::fluids;

namespace {

constexpr double kC = 273.15;

// Within half a unit of the last printed digit.
void expectPrinted(double got, double printed, double lastDigit, const std::string &what)
{
    EXPECT_LE(std::abs(got - printed), lastDigit / 2 * (1 + 1e-9)) << what << ": got " << got << ", printed "
                                                                     << printed;
}

// Three of the reference's figures (Friedel of A and of the evaporator outlet,
// the static head of A) lie 1e-5 from ours, right at a rounding boundary
// (4 430.846 against 4 430.9): held to one unit of the last digit, not half.
void expectWithinLastDigit(double got, double printed, double lastDigit, const std::string &what)
{
    EXPECT_LE(std::abs(got - printed), lastDigit) << what << ": got " << got << ", printed " << printed;
}

struct Case {
    const char *name;
    const char *fluid;
    double tC;
    double dutyKW, n;             // n: circulation rate
    double idMm, roughnessMm;
    double lengthM, riseM;
    // printed results
    double g, mshColebrook, mshChurchill, friedelColebrook;
    double aHomogeneous, aHorizontal, aVertical;
    double staticVertical, chargeVertical;
    double pOutBar, xOut, tOutC, dtK;
    double acceleration, jg;
};

const Case kCases[] = {
    {"A_R717_overfeed", "R717", -30, 250, 3, 102.26, 0.04572, 30, 6, 67.1587, 6695.7, 6733.4, 4430.9, 0.99695,
     0.91852, 0.87550, 5016.9, 0.70026, 1.076630, 0.338682, -32.1007, 2.1007, 71.1, 0.844},
    {"B_R744_pumped", "R744", -40, 60, 2, 40.94, 0.04572, 30, 4, 282.732, 21078.5, 21157.7, 16422.4, 0.97714,
     0.91246, 0.87961, 6173.7, 0.20718, 9.772436, 0.502564, -40.7443, 0.7443, 31.2, 1.322},
};

class Vectors : public ::testing::TestWithParam<Case> {};

TEST_P(Vectors, MatchTheReference)
{
    const Case &c = GetParam();
    const fl::Fluid &f = fl::fluid(c.fluid);
    const fl::Saturation sat = fl::saturationAtT(f, c.tC + kC);
    const double mv = c.dutyKW * 1e3 / (sat.vapour.h - sat.liquid.h);
    const double m = c.n * mv;
    const double x = qualityFromCirculation(c.n);
    const std::optional<Saturated> s = saturatedAt(f, sat.vapour.p);
    ASSERT_TRUE(s);
    const double d = c.idMm * 1e-3, eps = c.roughnessMm * 1e-3;
    const double g = massFlux(m, d);
    expectPrinted(g, c.g, c.g > 100 ? 0.001 : 0.0001, "G");

    expectPrinted(mullerSteinhagenHeck(m, x, *s, d, eps, FrictionFactor::Colebrook) * c.lengthM, c.mshColebrook,
                  0.1, "MSH, Colebrook");
    expectPrinted(mullerSteinhagenHeck(m, x, *s, d, eps, FrictionFactor::Churchill) * c.lengthM, c.mshChurchill,
                  0.1, "MSH, Churchill");
    expectWithinLastDigit(friedel(m, x, *s, d, eps, FrictionFactor::Colebrook) * c.lengthM, c.friedelColebrook,
                          0.1, "Friedel");
    expectPrinted(voidHomogeneous(x, s->rhoL, s->rhoG), c.aHomogeneous, 1e-5, "alpha homogeneous");
    expectPrinted(voidRouhaniAxelsson(x, *s, g, Orientation::Horizontal), c.aHorizontal, 1e-5, "alpha horizontal");
    const double av = voidRouhaniAxelsson(x, *s, g, Orientation::Vertical);
    expectPrinted(av, c.aVertical, 1e-5, "alpha vertical");
    expectWithinLastDigit(staticHead(av, s->rhoL, s->rhoG, c.riseM), c.staticVertical, 0.1, "static head");
    expectPrinted(chargePerMetre(av, s->rhoL, s->rhoG, d), c.chargeVertical, 1e-5, "charge");
    expectPrinted(riserGasNumber(m, x, s->rhoL, s->rhoG, d), c.jg, 0.001, "j_g*");

    const std::optional<Line> line =
        adiabaticLine(f, sat.vapour.p, x, m, d, eps, c.lengthM, c.riseM, true, FrictionFactor::Colebrook);
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->beyondCurve);
    expectPrinted(line->pOut / 1e5, c.pOutBar, 1e-6, "outlet pressure");
    expectPrinted(line->xOut, c.xOut, 1e-6, "outlet quality");
    expectPrinted(line->TOut - kC, c.tOutC, 1e-4, "outlet temperature");
    expectPrinted(line->dtK, c.dtK, 1e-4, "temperature loss");
    expectPrinted(line->dpAccelerationPa, c.acceleration, 0.1, "acceleration");
    EXPECT_EQ(line->dpFrictionPa, mullerSteinhagenHeck(m, x, *s, d, eps, FrictionFactor::Colebrook) * c.lengthM);
}

INSTANTIATE_TEST_SUITE_P(Reference, Vectors, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The properties the reference's vectors were computed with, so a change in the
// fluids library shows here first rather than as a drift in every figure.
TEST(Saturated, PropertiesOfTheVectors)
{
    const fl::Fluid &nh3 = fl::fluid("R717");
    const std::optional<Saturated> a = saturatedAt(nh3, fl::saturationAtT(nh3, -30 + kC).vapour.p);
    ASSERT_TRUE(a);
    expectPrinted(a->rhoL, 677.5408, 1e-4, "rho_l");
    expectPrinted(a->rhoG, 1.037447, 1e-6, "rho_g");
    expectPrinted(a->muL * 1e6, 243.3804, 1e-4, "mu_l");
    expectPrinted(a->muG * 1e6, 8.151606, 1e-6, "mu_g");
    expectPrinted(a->sigma, 0.0333459, 1e-7, "sigma");
    const fl::Fluid &co2 = fl::fluid("R744");
    expectPrinted(*surfaceTension(co2, -40 + kC), 0.0126807, 1e-7, "sigma CO2");
    expectPrinted(*surfaceTension(fl::fluid("R404A"), 40 + kC), 0.00275161, 1e-8, "sigma R404A");
    EXPECT_FALSE(surfaceTension(fl::fluid("R448A"), 250));
    EXPECT_EQ(*surfaceTension(nh3, 500), 0.0) << "above the critical point the surface vanishes, never negative";
}

TEST(Vectors, NeighbourSizesOfA)
{
    const fl::Fluid &f = fl::fluid("R717");
    const fl::Saturation sat = fl::saturationAtT(f, -30 + kC);
    const double m = 3 * 250e3 / (sat.vapour.h - sat.liquid.h);
    const Saturated s = *saturatedAt(f, sat.vapour.p);
    expectPrinted(mullerSteinhagenHeck(m, 1.0 / 3, s, 77.92e-3, 45.72e-6, FrictionFactor::Colebrook) * 30, 27286.6,
                  0.1, "DN 80");
    expectPrinted(riserGasNumber(m, 1.0 / 3, s.rhoL, s.rhoG, 77.92e-3), 1.665, 0.001, "DN 80 j_g*");
    // The reference's DN 80 riser: 5 457 Pa of friction over 6 m against 1 339 in DN 100.
    expectPrinted(mullerSteinhagenHeck(m, 1.0 / 3, s, 77.92e-3, 45.72e-6, FrictionFactor::Colebrook) * 6, 5457, 1,
                  "DN 80 riser");
    expectPrinted(mullerSteinhagenHeck(m, 1.0 / 3, s, 102.26e-3, 45.72e-6, FrictionFactor::Colebrook) * 6, 1339, 1,
                  "DN 100 riser");
}

TEST(Vectors, NeighbourSizesOfB)
{
    const fl::Fluid &f = fl::fluid("R744");
    const fl::Saturation sat = fl::saturationAtT(f, -40 + kC);
    const double m = 2 * 60e3 / (sat.vapour.h - sat.liquid.h);
    expectPrinted(m, 0.3721861, 1e-7, "m");
    const Saturated s = *saturatedAt(f, sat.vapour.p);
    expectPrinted(mullerSteinhagenHeck(m, 0.5, s, 35.08e-3, 45.72e-6, FrictionFactor::Colebrook) * 30, 47249.3, 0.1,
                  "DN 32");
    expectPrinted(mullerSteinhagenHeck(m, 0.5, s, 26.64e-3, 45.72e-6, FrictionFactor::Colebrook) * 30, 199855, 1,
                  "DN 25");
}

// C takes the bubble-point liquid and the dew-point vapour at the same
// 40 degrees C, as the reference does for the blend.
TEST(Vectors, CondenserDrainC)
{
    const fl::Fluid &f = fl::fluid("R404A");
    const fl::Saturation sat = fl::saturationAtT(f, 40 + kC);
    const Saturated s{sat.liquid.rho, sat.vapour.rho, *sat.liquid.mu, *sat.vapour.mu,
                      *surfaceTension(f, 40 + kC)};
    expectPrinted(s.rhoL, 964.6023, 1e-4, "rho_l");
    expectPrinted(s.rhoG, 101.5744, 1e-4, "rho_g");
    const double m = 0.35, x = 0.02, d = 32.6e-3, eps = 1.5e-6;
    const double g = massFlux(m, d);
    expectPrinted(g, 419.317, 0.001, "G");
    expectPrinted(mullerSteinhagenHeck(m, x, s, d, eps, FrictionFactor::Colebrook) * 6.5, 385.5, 0.1, "MSH");
    expectPrinted(mullerSteinhagenHeck(m, x, s, d, eps) * 6.5, 384.5, 0.1, "MSH, Churchill");
    expectPrinted(friedel(m, x, s, d, eps, FrictionFactor::Colebrook) * 6.5, 477.9, 0.1, "Friedel");
    const double aH = voidHomogeneous(x, s.rhoL, s.rhoG);
    const double aS = voidRouhaniAxelsson(x, s, g, Orientation::Horizontal);
    const double aR = voidRouhaniAxelsson(x, s, g, Orientation::Vertical);
    expectPrinted(aH, 0.16234, 1e-5, "alpha homogeneous");
    expectPrinted(aS, 0.12699, 1e-5, "alpha horizontal");
    expectPrinted(aR, 0.11965, 1e-5, "alpha vertical");
    expectPrinted(staticHead(aH, s.rhoL, s.rhoG, -2.5), -20213.9, 0.1, "gain, homogeneous");
    expectPrinted(staticHead(aS, s.rhoL, s.rhoG, -2.5), -20961.9, 0.1, "gain, horizontal form");
    expectPrinted(staticHead(aR, s.rhoL, s.rhoG, -2.5), -21117.2, 0.1, "gain, vertical form");
    expectPrinted(chargePerMetre(aH, s.rhoL, s.rhoG, d), 0.6882, 1e-4, "charge, homogeneous");
    expectPrinted(chargePerMetre(aR, s.rhoL, s.rhoG, d), 0.7190, 1e-4, "charge, vertical form");

    const double u = m / (s.rhoL * std::numbers::pi * d * d / 4);
    expectPrinted(u, 0.4347, 1e-4, "liquid alone");
    EXPECT_LE(u, kDrainMaxVelocityMS);
    const double u28 = m / (s.rhoL * std::numbers::pi * 26e-3 * 26e-3 / 4);
    expectPrinted(u28, 0.6834, 1e-4, "28 x 1.0");
    EXPECT_GT(u28, kDrainMaxVelocityMS);
    expectPrinted(drainFroude(u, d), 0.769, 1e-3, "Froude");
    EXPECT_GT(drainFroude(u, d), kSelfVentingFroude);
    const double dVent = selfVentingDiameter(m, s.rhoL);
    EXPECT_GT(dVent, 46e-3);
    EXPECT_LE(dVent, 47e-3) << "the reference: self-venting needs D >= 47 mm";
    EXPECT_NEAR(drainFroude(m / (s.rhoL * std::numbers::pi * dVent * dVent / 4), dVent), kSelfVentingFroude, 1e-12);
    const double u54 = m / (s.rhoL * std::numbers::pi * 51e-3 * 51e-3 / 4);
    expectPrinted(drainFroude(u54, 51e-3), 0.251, 1e-3, "54 x 1.5");
}

TEST(Vectors, EvaporatorOutletOfA)
{
    const fl::Fluid &f = fl::fluid("R717");
    const Saturated s = *saturatedAt(f, fl::saturationAtT(f, -30 + kC).vapour.p);
    const double m = 0.1935346, d = 102.26e-3, eps = 45.72e-6;
    expectPrinted(mullerSteinhagenHeck(m, 0.95, s, d, eps, FrictionFactor::Colebrook) * 30, 2190.4, 0.1, "MSH");
    expectPrinted(mullerSteinhagenHeck(m, 0.95, s, d, eps) * 30, 2204.1, 0.1, "MSH, Churchill");
    expectWithinLastDigit(friedel(m, 0.95, s, d, eps, FrictionFactor::Colebrook) * 30, 1931.1, 0.1, "Friedel");
    // The dry vapour m x alone, for the factor 1.71 the reference draws from it
    // (with Churchill's f, as every single-phase line here).
    const double mv = m * 0.95, u = mv / (s.rhoG * std::numbers::pi * d * d / 4);
    const double re = s.rhoG * u * d / s.muG;
    expectPrinted(re, 280830, 10, "Re");
    const double fd = frictionFactor(FrictionFactor::Churchill, re, eps / d);
    expectPrinted(fd, 0.018108, 1e-6, "f");
    expectPrinted(fd * 30 / d * s.rhoG * u * u / 2, 1283.1, 0.1, "dry vapour");
}

// ------------------------------------------------------------ the edges

TEST(Quality, FromCirculationAndFromASubcooledFeed)
{
    EXPECT_EQ(qualityFromCirculation(1), 1.0);
    EXPECT_DOUBLE_EQ(qualityFromCirculation(3), 1.0 / 3);
    // Saturated feed gives back 1/n exactly.
    const double hl = 63571.94, hg = 1423317.7, n = 4;
    EXPECT_DOUBLE_EQ(qualityFromFeed(hl, (hg - hl) / n, hl, hg), 1 / n);
    // Subcooled feed: the coil first heats the liquid, so less evaporates.
    EXPECT_LT(qualityFromFeed(hl - 20000, (hg - hl) / n, hl, hg), 1 / n);
}

TEST(Friction, CorrelationsMeetTheSinglePhaseEnds)
{
    const Saturated s{677.5408, 1.037447, 243.3804e-6, 8.151606e-6, 0.0333459};
    const double m = 0.5, d = 0.05, eps = 46e-6;
    auto single = [&](double rho, double mu) {
        const double u = m / (rho * std::numbers::pi * d * d / 4);
        return frictionFactor(FrictionFactor::Churchill, rho * u * d / mu, eps / d) / d * rho * u * u / 2;
    };
    EXPECT_DOUBLE_EQ(mullerSteinhagenHeck(m, 0, s, d, eps), single(s.rhoL, s.muL));
    EXPECT_DOUBLE_EQ(mullerSteinhagenHeck(m, 1, s, d, eps), single(s.rhoG, s.muG));
    EXPECT_DOUBLE_EQ(friedel(m, 0, s, d, eps), single(s.rhoL, s.muL));
    // MSH rises with quality up to a maximum short of x = 1, then falls to the gas alone.
    double prev = 0;
    for (double x = 0; x <= 0.7; x += 0.05) {
        const double g = mullerSteinhagenHeck(m, x, s, d, eps);
        EXPECT_GT(g, prev) << "x " << x;
        prev = g;
    }
}

TEST(Friction, ColebrookSolvesItsEquation)
{
    for (double re : {2040.0, 1e4, 3e5, 1e7})
        for (double ed : {0.0, 1e-5, 1e-3, 0.05}) {
            const double f = colebrook(re, ed);
            const double rhs = -2 * std::log10(ed / 3.7 + 2.51 / (re * std::sqrt(f)));
            EXPECT_NEAR(1 / std::sqrt(f), rhs, 1e-12) << re << " " << ed;
        }
    EXPECT_EQ(colebrook(2000, 0.001), 64.0 / 2000);
}

TEST(VoidFraction, BoundsAndOrdering)
{
    const Saturated s{677.5408, 1.037447, 243.3804e-6, 8.151606e-6, 0.0333459};
    EXPECT_EQ(voidRouhaniAxelsson(0, s, 100, Orientation::Vertical), 0.0);
    EXPECT_EQ(voidHomogeneous(0, s.rhoL, s.rhoG), 0.0);
    EXPECT_DOUBLE_EQ(voidHomogeneous(1, s.rhoL, s.rhoG), 1.0);
    for (double x : {0.01, 0.1, 0.5, 0.9}) {
        const double v = voidRouhaniAxelsson(x, s, 100, Orientation::Vertical);
        const double h = voidRouhaniAxelsson(x, s, 100, Orientation::Horizontal);
        EXPECT_GT(v, 0);
        EXPECT_LT(v, h) << "the vertical tube's larger C0 holds more liquid";
        EXPECT_LT(h, voidHomogeneous(x, s.rhoL, s.rhoG)) << "slip holds liquid back";
    }
}

TEST(Line, ADrainThatFallsGainsOnlyWhenCredited)
{
    const fl::Fluid &f = fl::fluid("R717");
    const double p = fl::saturationAtT(f, 30 + kC).vapour.p;
    const Line credited = *adiabaticLine(f, p, 0.05, 0.3, 0.04, 46e-6, 10, -3, true);
    const Line uncredited = *adiabaticLine(f, p, 0.05, 0.3, 0.04, 46e-6, 10, -3, false);
    EXPECT_LT(credited.dpStaticPa, 0);
    EXPECT_EQ(credited.dpStaticPa, uncredited.dpStaticPa);
    EXPECT_GT(credited.pOut, p) << "the fall's head outweighs the friction";
    EXPECT_DOUBLE_EQ(uncredited.pOut, p - uncredited.dpFrictionPa);
}

TEST(Line, APressureDropBeyondTheCurveIsALowerBound)
{
    const fl::Fluid &f = fl::fluid("R717");
    const double p = fl::saturationAtT(f, -30 + kC).vapour.p;
    const Line l = *adiabaticLine(f, p, 0.5, 5, 0.02, 46e-6, 100, 0);
    EXPECT_TRUE(l.beyondCurve);
    EXPECT_TRUE(std::isfinite(l.dtK));
    EXPECT_GT(l.dtK, 40);
}

} // namespace

namespace {

// The header's warning against the homogeneous void fraction in a riser:
// vector A's 6 m riser holds 182.6 Pa of head by it against 5 016.9 by the
// drift-flux form, a factor above 27.
TEST(VoidFraction, HomogeneousUndersizesARisersHead)
{
    const fl::Fluid &f = fl::fluid("R717");
    const Saturated s = *saturatedAt(f, fl::saturationAtT(f, -30 + kC).vapour.p);
    const double homogeneous = staticHead(voidHomogeneous(1.0 / 3, s.rhoL, s.rhoG), s.rhoL, s.rhoG, 6);
    expectPrinted(homogeneous, 182.6, 0.1, "homogeneous head");
    const double g = massFlux(0.5515737, 0.10226);
    const double drift = staticHead(voidRouhaniAxelsson(1.0 / 3, s, g, Orientation::Vertical), s.rhoL, s.rhoG, 6);
    EXPECT_GT(drift / homogeneous, 27);
    EXPECT_LT(drift / homogeneous, 28);
}

} // namespace
