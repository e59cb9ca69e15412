#include "fluiddata.h"
#include "fluids.h"
#include "helmholtz.h"
#include "messages.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace lirvo::fluids;

namespace {

constexpr double kT0 = 273.15;

// ------------------------------------------------------------ reference states

struct Reference {
    std::string name;   // test name
    nlohmann::json json;
};

std::ostream &operator<<(std::ostream &os, const Reference &r) { return os << r.name; }

std::vector<Reference> loadReferences()
{
    std::ifstream in(LIRVO_TEST_DATA "/property-states.jsonl");
    std::vector<Reference> out;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        auto j = nlohmann::json::parse(line);
        std::string name = j["fluid"].get<std::string>() + "_" + j["kind"].get<std::string>() + "_" + std::to_string(n);
        for (char &c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        out.push_back({name, j});
    }
    return out;
}

State solve(const nlohmann::json &j)
{
    const Fluid &f = fluid(j["fluid"].get<std::string>());
    const auto &in = j["in"];
    const std::string kind = j["kind"];
    if (kind == "tq" || kind == "pq") {
        const Saturation s = kind == "tq" ? saturationAtT(f, in["t"].get<double>() + kT0)
                                          : saturationAtP(f, in["p"].get<double>() * 1e5);
        return in["q"].get<int>() == 0 ? s.liquid : s.vapour;
    }
    if (kind == "tp") return stateTP(f, in["t"].get<double>() + kT0, in["p"].get<double>() * 1e5);
    if (kind == "ph") return statePH(f, in["p"].get<double>() * 1e5, in["h"].get<double>() * 1e3);
    return statePS(f, in["p"].get<double>() * 1e5, in["s"].get<double>() * 1e3);
}

void expectRelative(double got, double want, double tolerance, const char *what)
{
    EXPECT_LE(std::abs(got - want), tolerance * std::abs(want)) << what << ": got " << got << ", want " << want;
}

class ReferenceStates : public testing::TestWithParam<Reference> {};

// The independent implementation's solvers round-trip to 1e-9, so these
// tolerances leave room for its error and test ours.
TEST_P(ReferenceStates, AgreeWithTheIndependentImplementation)
{
    const auto &j = GetParam().json;
    const auto &e = j["expect"];
    const State st = solve(j);
    expectRelative(st.T, e["t"].get<double>() + kT0, 1e-7, "T");
    expectRelative(st.p, e["p"].get<double>() * 1e5, 1e-7, "p");
    expectRelative(st.rho, e["rho"].get<double>(), 1e-7, "rho");
    EXPECT_NEAR(st.h / 1e3, e["h"].get<double>(), 1e-4) << "h";
    EXPECT_NEAR(st.s / 1e3, e["s"].get<double>(), 1e-6) << "s";
    if (e["q"].is_null()) {
        EXPECT_FALSE(st.q.has_value());
        EXPECT_NE(st.phase, Phase::TwoPhase);
        ASSERT_TRUE(st.cp.has_value());
        expectRelative(*st.cp, e["cp"].get<double>() * 1e3, 1e-6, "cp");
        if (e.contains("mu")) {
            ASSERT_TRUE(st.mu.has_value());
            expectRelative(*st.mu, e["mu"].get<double>() * 1e-6, 0.01, "mu");
        }
    } else {
        ASSERT_TRUE(st.q.has_value());
        EXPECT_EQ(st.phase, Phase::TwoPhase);
        EXPECT_NEAR(*st.q, e["q"].get<double>(), 1e-6) << "q";
        EXPECT_FALSE(st.cp.has_value());
        EXPECT_FALSE(st.mu.has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(All, ReferenceStates, testing::ValuesIn(loadReferences()),
                         [](const testing::TestParamInfo<Reference> &info) { return info.param.name; });

// ------------------------------------------------------------ the header's examples

TEST(HeaderExamples, IirReferenceForEveryFluid)
{
    for (const Fluid *f : allFluids()) {
        SCOPED_TRACE(std::string(f->name()));
        const Saturation s = saturationAtT(*f, kT0);
        EXPECT_NEAR(s.liquid.h, 200e3, 1e-6);
        EXPECT_NEAR(s.liquid.s, 1e3, 1e-6);
    }
}

TEST(HeaderExamples, R134aAtZero)
{
    const Saturation s = saturationAtT(fluid("R134a"), kT0);
    EXPECT_NEAR(s.liquid.p / 1e3, 292.80, 0.005);
    EXPECT_EQ(s.liquid.p, s.vapour.p);
    EXPECT_NEAR(s.liquid.rho, 1294.78, 0.005);
    EXPECT_NEAR(s.vapour.rho, 14.428, 0.0005);
}

TEST(HeaderExamples, R410ABubbleAndDewAtZero)
{
    const Saturation s = saturationAtT(fluid("R410A"), kT0);
    EXPECT_NEAR(s.liquid.p / 1e3, 800.71, 0.005);
    EXPECT_NEAR(s.vapour.p / 1e3, 798.08, 0.005);
    EXPECT_EQ(s.liquid.T, kT0);
    EXPECT_EQ(s.vapour.T, kT0);
}

TEST(HeaderExamples, R404ADewAndBubbleTemperaturesAt1815kPa)
{
    const Fluid &f = fluid("R404A");
    EXPECT_NEAR(dewTemperatureAtP(f, 1815e3), 313.151, 0.0005);
    EXPECT_NEAR(bubbleTemperatureAtP(f, 1815e3), 312.818, 0.0005);
    expectRelative(dewTemperatureAtP(f, 1815e3), dewPointAtP(f, 1815e3).T, 1e-12, "dew T");
    expectRelative(bubbleTemperatureAtP(f, 1815e3), bubblePointAtP(f, 1815e3).T, 1e-12, "bubble T");
}

TEST(HeaderExamples, R448ACurvesAloneAtMinus8)
{
    const Fluid &f = fluid("R448A");
    const CurvePoint dew = dewCurveAtT(f, kT0 - 8), bubble = bubbleCurveAtT(f, kT0 - 8);
    EXPECT_NEAR(dew.p / 1e5, 3.8526, 5e-5);
    EXPECT_NEAR(dew.dpdT / 100, 140.27, 5e-3);
    EXPECT_NEAR(bubble.p / 1e5, 4.7862, 5e-5);
    EXPECT_NEAR(bubble.dpdT / 100, 163.31, 5e-3);
}

TEST(HeaderExamples, R134aTwoPhaseFromEnthalpy)
{
    const Fluid &f = fluid("R134a");
    const State st = statePH(f, saturationAtT(f, kT0).liquid.p, 300e3);
    EXPECT_EQ(st.phase, Phase::TwoPhase);
    ASSERT_TRUE(st.q.has_value());
    EXPECT_NEAR(*st.q, 0.5035, 0.00005);
    EXPECT_NEAR(st.T, kT0, 1e-9);
}

// messages.h: every example its comment gives.
TEST(HeaderExamples, MessageWording)
{
    using namespace lirvo::fluids::messages;
    EXPECT_EQ(kelvin(273.15), "273.15 K (0.00 °C)");
    EXPECT_EQ(kelvin(250), "250 K (-23.15 °C)");
    EXPECT_EQ(bar(101325), "1.01325 bar");
    EXPECT_EQ(bar(-5e4), "-0.5 bar");
    EXPECT_EQ(number(1234567), "1.23457e+06");
    EXPECT_EQ(number(0.25), "0.25");
    try {
        fail("R448A", "pressure -0.5 bar is not positive");
        ADD_FAILURE() << "fail() returned";
    } catch (const FluidError &e) {
        EXPECT_STREQ(e.what(), "R448A: pressure -0.5 bar is not positive");
    }
    try {
        requireFinite("R32", "the density", std::numeric_limits<double>::quiet_NaN());
        ADD_FAILURE() << "a NaN passed";
    } catch (const FluidError &e) {
        EXPECT_STREQ(e.what(), "R32: the density is not a finite number");
    }
    EXPECT_NO_THROW(requireFinite("R32", "the density", 1.5));
}

// ------------------------------------------------------------ publications

// Normal boiling points (bubble and dew at 101.325 kPa) as the publication of
// each equation prints them; a wrong coefficient or term family shows here.
struct Published {
    const char *fluid;
    double bubble, dew;   // K
};

TEST(Publications, NormalBoilingPoints)
{
    const Published cases[] = {
        {"R134a", 247.076, 247.076},   // Tillner-Roth & Baehr 1994
        {"R22", 232.340, 232.340},     // Kamei et al. 1995
        {"R32", 221.499, 221.499},     // Tillner-Roth & Yokozeki 1997
        {"R125", 225.06, 225.06},      // Lemmon & Jacobsen 2005
        {"R143a", 225.909, 225.909},   // Lemmon & Jacobsen 2000
        {"R152a", 249.127, 249.127},   // Outcalt & McLinden 1996
        {"R1234ze(E)", 254.177, 254.177}, // Thol & Lemmon 2016
        {"R245fa", 288.198, 288.198},  // Akasaka et al. 2015
        {"R290", 231.036, 231.036},    // Lemmon et al. 2009
        {"R600a", 261.401, 261.401},   // Buecker & Wagner 2006
        {"R1270", 225.531, 225.531},   // Lemmon et al.
        {"R404A", 226.93, 227.68},     // Lemmon 2003
        {"R410A", 221.71, 221.79},     // Lemmon 2003
        {"R507A", 226.41, 226.41},     // Lemmon 2003
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fluid);
        const Saturation s = saturationAtP(fluid(c.fluid), 101325);
        EXPECT_NEAR(s.liquid.T, c.bubble, 0.006);
        EXPECT_NEAR(s.vapour.T, c.dew, 0.006);
    }
}

TEST(Publications, CarbonDioxideTriplePoint)
{
    // Span & Wagner 1996: 216.592 K, 0.51795 MPa.
    const Saturation s = saturationAtT(fluid("CO2"), 216.592);
    EXPECT_NEAR(s.liquid.p / 1e6, 0.51795, 0.00003);
}

TEST(Publications, CriticalPointOfEachEquation)
{
    // The published critical pressure at the published critical temperature
    // and density; the fitted equations meet it to a few parts in 10^4.
    for (const Fluid *f : allFluids()) {
        if (f->mixture()) continue;   // a mixture's critical point is its own
        SCOPED_TRACE(std::string(f->name()));
        const auto &d = f->data();
        const HelmholtzTerms r = residualHelmholtz(d, 1.0, d.rhoc / d.rhor);
        const double p = f->rhocrit() * f->gasConstant() * f->Tcrit() * (1 + r.ad);
        expectRelative(p, f->pcrit(), 1e-3, "p");
    }
}

// ------------------------------------------------------------ the equation itself

// Every analytic derivative against central differences, for every fluid,
// on both sides of the dome and near the critical density (where the
// non-analytic terms of CO2 matter).
TEST(Helmholtz, DerivativesMatchDifferences)
{
    for (const Fluid *f : allFluids()) {
        if (f->mixture()) continue;   // a blend's model is its components' (test_mixture)
        const auto &d = f->data();
        for (double tau : {0.6, 0.95, 1.02, 1.5, 2.2}) {
            for (double delta : {0.001, 0.3, 0.97, 1.05, 2.5}) {
                SCOPED_TRACE(std::string(f->name()) + " tau " + std::to_string(tau) + " delta " + std::to_string(delta));
                const double e = 1e-5;
                auto R = [&](double t, double dl) { return residualHelmholtz(d, t, dl); };
                const HelmholtzTerms c = R(tau, delta);
                const HelmholtzTerms dp = R(tau, delta * (1 + e)), dm = R(tau, delta * (1 - e));
                const HelmholtzTerms tp = R(tau * (1 + e), delta), tm = R(tau * (1 - e), delta);
                // With x = ln delta: dA/dx = ad, d(ad)/dx = add + ad.
                const double h = std::log1p(e) - std::log1p(-e);
                auto near = [](double got, double want, double scale, const char *what) {
                    EXPECT_NEAR(got, want, 2e-6 * std::max(1.0, std::abs(scale))) << what;
                };
                const double scale = std::abs(c.a) + std::abs(c.ad) + std::abs(c.at) + std::abs(c.add) + std::abs(c.att);
                near(c.ad, (dp.a - dm.a) / h, scale, "ad");
                near(c.add + c.ad, (dp.ad - dm.ad) / h, scale, "add");
                near(c.at, (tp.a - tm.a) / h, scale, "at");
                near(c.att + c.at, (tp.at - tm.at) / h, scale, "att");
                near(c.adt, (dp.at - dm.at) / h, scale, "adt");
                near(c.adt, (tp.ad - tm.ad) / h, scale, "adt by tau");
                const HelmholtzTerms i = idealHelmholtz(d, tau, delta);
                const HelmholtzTerms ip = idealHelmholtz(d, tau * (1 + e), delta), im = idealHelmholtz(d, tau * (1 - e), delta);
                near(i.at, (ip.a - im.a) / h, std::abs(i.a) + std::abs(i.at), "ideal at");
                near(i.att + i.at, (ip.at - im.at) / h, std::abs(i.at) + std::abs(i.att), "ideal att");
            }
        }
    }
}

// The evaluator's shortcuts (shared exps, tau^t by multiplication where the
// exponents are quarters, kept tau factors) leave the residual part what
// the published sum gives term by term with std::pow and std::exp, to 1e-13
// of the terms' magnitudes, for every fluid without non-analytic terms.
TEST(Helmholtz, ResidualPartIsThePublishedSum)
{
    for (const data::FluidData &d : data::allFluidData()) {
        if (!d.nonAnalytic.empty()) continue;
        for (int k = 0; k <= 6; ++k) {
            const double tau = d.Tr / (d.Tmin + (d.Tmax - d.Tmin) * k / 6);
            for (double delta : {1e-3, 0.2, 0.9, 1.3, 2.8}) {
                SCOPED_TRACE(std::string(d.name) + " tau " + std::to_string(tau) + " delta " + std::to_string(delta));
                double sum = 0, size = 0;
                auto add = [&](double v) {
                    sum += v;
                    size += std::abs(v);
                };
                for (const auto &t : d.power)
                    add(t.n * std::pow(delta, t.d) * std::pow(tau, t.t) * (t.l != 0 ? std::exp(-std::pow(delta, t.l)) : 1) *
                        (t.m != 0 ? std::exp(-std::pow(tau, t.m)) : 1));
                for (const auto &t : d.gaussian)
                    add(t.n * std::pow(delta, t.d) * std::pow(tau, t.t) *
                        std::exp(-t.eta * (delta - t.epsilon) * (delta - t.epsilon) - t.beta * (tau - t.gamma) * (tau - t.gamma)));
                for (const auto &t : d.gaoB)
                    add(t.n * std::pow(delta, t.d) * std::pow(tau, t.t) *
                        std::exp(t.eta * (delta - t.epsilon) * (delta - t.epsilon) + 1 / (t.beta * (tau - t.gamma) * (tau - t.gamma) + t.b)));
                EXPECT_NEAR(residualHelmholtz(d, tau, delta).a, sum, 1e-13 * size);
            }
        }
    }
}

// The tau factors kept for the last two taus of a fluid (helmholtz.h) give
// the very numbers a fresh evaluation gives: for every fluid, across its
// temperature range and densities from the dilute gas to three times the
// reducing density, an evaluation at a kept tau equals, to the bit, one
// made after two other taus have pushed it out.
TEST(Helmholtz, KeptTauFactorsGiveTheFreshNumbers)
{
    auto same = [](const HelmholtzTerms &a, const HelmholtzTerms &b) {
        EXPECT_EQ(a.a, b.a);
        EXPECT_EQ(a.ad, b.ad);
        EXPECT_EQ(a.add, b.add);
        EXPECT_EQ(a.at, b.at);
        EXPECT_EQ(a.att, b.att);
        EXPECT_EQ(a.adt, b.adt);
    };
    for (const data::FluidData &d : data::allFluidData()) {
        for (int k = 0; k <= 8; ++k) {
            const double T = d.Tmin + (d.Tmax - d.Tmin) * k / 8, tau = d.Tr / T;
            for (double delta : {1e-4, 0.05, 0.6, 1.0, 1.4, 3.0}) {
                SCOPED_TRACE(std::string(d.name) + " T " + std::to_string(T) + " delta " + std::to_string(delta));
                residualHelmholtz(d, 1.1 * tau, 1);
                residualHelmholtz(d, 1.2 * tau, 1);
                idealHelmholtz(d, 1.1 * tau, 1);
                idealHelmholtz(d, 1.2 * tau, 1);
                const HelmholtzTerms fresh = residualHelmholtz(d, tau, delta), freshIdeal = idealHelmholtz(d, tau, delta);
                residualHelmholtz(d, tau, 0.5 * delta);   // another density of the same tau between
                idealHelmholtz(d, tau, 0.5 * delta);
                same(residualHelmholtz(d, tau, delta), fresh);
                same(idealHelmholtz(d, tau, delta), freshIdeal);
            }
        }
    }
}

// ------------------------------------------------------------ consistency

TEST(Consistency, SaturationRoundTripsAndSlope)
{
    for (const Fluid *f : allFluids()) {
        for (double t : {-50.0, -10.0, 20.0, 45.0}) {
            const double T = kT0 + t;
            if (T >= f->Tcrit() - 1 || T < f->Tmin()) continue;
            SCOPED_TRACE(std::string(f->name()) + " at " + std::to_string(t));
            const Saturation s = saturationAtT(*f, T);
            const Saturation back = saturationAtP(*f, s.liquid.p);
            expectRelative(back.liquid.T, T, 1e-10, "bubble T");
            try {
                const Saturation dew = saturationAtP(*f, s.vapour.p);
                expectRelative(dew.vapour.T, T, 1e-10, "dew T");
            } catch (const FluidError &e) {
                // A glide wider than the way down to the components' lowest
                // temperature (none at these temperatures since a blend's
                // range is its components' averaged; R455A at -50 degrees C
                // was refused when R744's triple point bounded it): refused,
                // and said so, rather than answered outside the range.
                EXPECT_TRUE(f->mixture());
                EXPECT_NE(std::string(e.what()).find("outside the components' equations of state"), std::string::npos)
                    << e.what();
            }
            // dp/dT against the curve itself
            const double dT = 1e-3;
            const Saturation up = saturationAtT(*f, T + dT), down = saturationAtT(*f, T - dT);
            expectRelative(s.dpdTLiquid, (up.liquid.p - down.liquid.p) / (2 * dT), 1e-6, "dp/dT bubble");
            expectRelative(s.dpdTVapour, (up.vapour.p - down.vapour.p) / (2 * dT), 1e-6, "dp/dT dew");
            EXPECT_GT(s.liquid.rho, s.vapour.rho);
            EXPECT_GT(s.vapour.h, s.liquid.h);
        }
    }
}

// The saturations of the pure fluids and the pseudo-pure blends start from a
// table of each curve. Every pressure from far below a fluid's curve to above
// its critical point, 1500 of them spaced unevenly against the table's
// nodes: the temperature alone is the full saturation's, or the same
// refusal; and the saturation at that temperature, solved at T by the
// other solver (pureSaturationT, or the blend's pressure ancillary), gives
// the pressure back. 1e-10 is the solvers' own tolerance (about 1e-12 in T,
// ten to thirty times that in p) with room: a wrong table start would show
// as a solver that settles elsewhere or not at all.
TEST(Consistency, SaturationTemperaturesAloneMatchTheFullSaturation)
{
    for (const Fluid *f : allFluids()) {
        SCOPED_TRACE(std::string(f->name()));
        const int n = f->mixture() ? 60 : 1500;
        const double lnLo = std::log(10.0), lnHi = std::log(1.05 * f->pcrit());
        int answered = 0;
        for (int k = 0; k < n; ++k) {
            const double p = std::exp(lnLo + (lnHi - lnLo) * (k + 0.5 * std::sin(k)) / n);
            for (const bool dew : {true, false}) {
                double full = std::numeric_limits<double>::quiet_NaN();
                std::string fullError;
                try {
                    full = dew ? dewPointAtP(*f, p).T : bubblePointAtP(*f, p).T;
                } catch (const FluidError &e) {
                    fullError = e.what();
                }
                try {
                    const double T = dew ? dewTemperatureAtP(*f, p) : bubbleTemperatureAtP(*f, p);
                    EXPECT_TRUE(fullError.empty()) << p << " Pa: answered " << T << ", the full saturation refused: " << fullError;
                    expectRelative(T, full, 1e-12, dew ? "dew T" : "bubble T");
                    ++answered;
                    const double back = dew ? dewCurveAtT(*f, T).p : bubbleCurveAtT(*f, T).p;
                    expectRelative(back, p, f->mixture() ? 1e-9 : 1e-10, dew ? "dew p back" : "bubble p back");
                } catch (const FluidError &e) {
                    EXPECT_EQ(e.what(), fullError) << p << " Pa";
                }
            }
        }
        // Not a sweep of refusals: R744's curve, the shortest, from 5.2 bar
        // up, holds a fifth of its pressures.
        EXPECT_GT(answered, n / 5);
    }
}

// A pure fluid's saturation at T, one step from the table, is the equation's
// own: equal Gibbs energy g = h - T s in both phases to 5e-11 of the heat of
// vaporisation (the ancillaries' start, converged, left up to 1e-11; the
// table's start alone, unconverged, is off by some 1e-8), across the table
// and beyond its ends.
TEST(Consistency, TableStartedSaturationHasEqualGibbsEnergies)
{
    for (const Fluid *f : allFluids()) {
        if (f->blend()) continue;
        SCOPED_TRACE(std::string(f->name()));
        for (double T = f->Tmin() + 0.05; T < f->Tcrit() - 0.5; T += 0.731) {
            const Saturation s = saturationAtT(*f, T);
            const double gL = s.liquid.h - T * s.liquid.s, gV = s.vapour.h - T * s.vapour.s;
            EXPECT_LE(std::abs(gL - gV), 5e-11 * (s.vapour.h - s.liquid.h)) << T << " K";
        }
    }
}

// Each curve alone at T is saturationAtT's own point and slope, to the last
// bit, from the lowest temperature to the critical point. Up to half a
// kelvin below it, as far as a plant follows a curve, it also refuses where
// saturationAtT refuses (a blend's two curves converge or fail together
// there), so a plant's curve ends where it ended before; in the last tenth
// of a kelvin a blend's dew curve goes on where its bubble curve stops.
TEST(Consistency, EachCurveAloneIsTheSaturationsOwn)
{
    for (const Fluid *f : allFluids()) {
        SCOPED_TRACE(std::string(f->name()));
        const double step = f->mixture() ? 3.7 : 0.93;
        std::vector<double> temperatures;
        for (double T = f->Tmin() + 0.01; T < f->Tcrit() + 2; T += step) temperatures.push_back(T);
        for (double below : {3.0, 1.0, 0.5, 0.1, 0.01, 0.003}) temperatures.push_back(f->Tcrit() - below);
        int answered = 0;
        for (double T : temperatures) {
            std::optional<Saturation> s;
            try {
                s = saturationAtT(*f, T);
            } catch (const FluidError &) {
            }
            for (const bool dew : {true, false}) {
                try {
                    const CurvePoint c = dew ? dewCurveAtT(*f, T) : bubbleCurveAtT(*f, T);
                    if (!s) {
                        EXPECT_GT(T, f->Tcrit() - 0.5)
                            << T << " K: the " << (dew ? "dew" : "bubble") << " curve alone answered, saturationAtT refused";
                        continue;
                    }
                    EXPECT_EQ(c.p, dew ? s->vapour.p : s->liquid.p) << T << " K";
                    EXPECT_EQ(c.dpdT, dew ? s->dpdTVapour : s->dpdTLiquid) << T << " K";
                    ++answered;
                } catch (const FluidError &) {
                    EXPECT_FALSE(s) << T << " K: the curve alone refused, saturationAtT answered";
                }
            }
        }
        EXPECT_GT(answered, 20);
    }
}

// One answer per pressure, whatever was asked before: the table, not the
// last call, starts the solver (the web page's engine must give the native
// program's figures).
TEST(Consistency, SaturationTemperaturesAloneIgnoreTheOrderOfCalls)
{
    for (const char *name : {"R134a", "R717", "R404A", "R410A"}) {
        SCOPED_TRACE(name);
        const Fluid &f = fluid(name);
        std::vector<double> ps;
        for (double p = 50e3; p < 0.9 * f.pcrit(); p *= 1.37) ps.push_back(p);
        std::vector<double> up, down(ps.size());
        for (double p : ps) up.push_back(dewTemperatureAtP(f, p));
        for (std::size_t k = ps.size(); k-- > 0;) down[k] = dewTemperatureAtP(f, ps[k]);
        for (std::size_t k = 0; k < ps.size(); ++k) EXPECT_EQ(up[k], down[k]) << ps[k] << " Pa";
    }
}

TEST(Consistency, FlashesInvertTheSinglePhaseState)
{
    for (const Fluid *f : allFluids()) {
        // Subcooled liquid, superheated vapour, supercritical.
        const double Tsat = saturationAtP(*f, 0.5 * f->pcrit()).vapour.T;
        const struct {
            double T, p;
        } points[] = {{Tsat - 20, 0.5 * f->pcrit()}, {Tsat + 40, 0.5 * f->pcrit()}, {std::min(f->Tcrit() + 30, f->Tmax() - 1), 1.5 * f->pcrit()}};
        for (const auto &pt : points) {
            SCOPED_TRACE(std::string(f->name()) + " T " + std::to_string(pt.T) + " p " + std::to_string(pt.p));
            const State st = stateTP(*f, pt.T, pt.p);
            const State byH = statePH(*f, pt.p, st.h), byS = statePS(*f, pt.p, st.s);
            expectRelative(byH.T, pt.T, 1e-10, "T from h");
            expectRelative(byS.T, pt.T, 1e-10, "T from s");
            expectRelative(byH.rho, st.rho, 1e-9, "rho from h");
            EXPECT_EQ(byH.phase, st.phase);
        }
    }
}

TEST(Consistency, PhasesAreToldApart)
{
    const Fluid &co2 = fluid("R744");
    EXPECT_EQ(stateTP(co2, kT0 + 10, 60e5).phase, Phase::Liquid);
    EXPECT_EQ(stateTP(co2, kT0 + 10, 30e5).phase, Phase::Vapour);
    EXPECT_EQ(stateTP(co2, kT0 + 40, 90e5).phase, Phase::Supercritical);
    EXPECT_EQ(stateTP(co2, kT0 + 40, 60e5).phase, Phase::Vapour);
    EXPECT_EQ(stateTP(co2, kT0 + 20, 90e5).phase, Phase::Liquid);
    EXPECT_EQ(statePH(co2, 90e5, 250e3).phase, Phase::Liquid);
    EXPECT_EQ(statePH(co2, 90e5, 450e3).phase, Phase::Supercritical);
}

// ------------------------------------------------------------ names

TEST(Names, AliasesCaseInsensitively)
{
    const struct {
        const char *alias, *name;
    } cases[] = {{"propane", "R290"}, {"Propane", "R290"}, {"CO2", "R744"}, {"co2", "R744"}, {"NH3", "R717"},
                 {"ammonia", "R717"}, {"isobutane", "R600a"}, {"R600A", "R600a"}, {"r1234ze(e)", "R1234ze(E)"},
                 {"r152a", "R152a"}, {"propylene", "R1270"}, {"r410a", "R410A"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.alias);
        const Fluid *f = findFluid(c.alias);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->name(), c.name);
    }
    EXPECT_EQ(findFluid("R12"), nullptr);
    EXPECT_EQ(findFluid(""), nullptr);
    EXPECT_THROW(fluid("R12"), FluidError);
}

TEST(Names, EveryListedFluidIsThere)
{
    const char *names[] = {"R22", "R134a", "R32", "R125", "R143a", "R152a", "R1234yf", "R1234ze(E)", "R1233zd(E)", "R245fa",
                           "R290", "R600a", "R1270", "R717", "R744", "R404A", "R407C", "R410A", "R507A",
                           // blends as true mixtures
                           "R448A", "R449A", "R452A", "R454B", "R454C", "R455A", "R513A", "R450A", "R407A", "R407F",
                           "R404A-mix", "R407C-mix", "R410A-mix", "R507A-mix"};
    ASSERT_EQ(allFluids().size(), std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i) {
        EXPECT_EQ(allFluids()[i]->name(), names[i]);
        EXPECT_FALSE(allFluids()[i]->eosReference().empty());
        EXPECT_EQ(allFluids()[i]->pseudoPure(), i >= 15 && i < 19);
        EXPECT_EQ(allFluids()[i]->mixture() != nullptr, i >= 19);
    }
}

// ------------------------------------------------------------ errors

struct ErrorCase {
    const char *name;
    std::function<void()> call;
    const char *says;   // a piece of the message
};

std::ostream &operator<<(std::ostream &os, const ErrorCase &c) { return os << c.name; }

class Errors : public testing::TestWithParam<ErrorCase> {};

TEST_P(Errors, ThrowTheFluidErrorNamingFluidAndLimit)
{
    try {
        GetParam().call();
        FAIL() << "no error";
    } catch (const FluidError &e) {
        const std::string m = e.what();
        EXPECT_NE(m.find(GetParam().says), std::string::npos) << m;
    }
}

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();
const Fluid &r134a() { return fluid("R134a"); }

INSTANTIATE_TEST_SUITE_P(
    Inputs, Errors,
    testing::Values(
        ErrorCase{"nan_temperature", [] { saturationAtT(r134a(), nan); }, "R134a: the temperature is not a finite number"},
        ErrorCase{"infinite_pressure", [] { stateTP(r134a(), 300, inf); }, "R134a: the pressure is not a finite number"},
        ErrorCase{"nan_enthalpy", [] { statePH(r134a(), 1e5, nan); }, "R134a: the enthalpy is not a finite number"},
        ErrorCase{"below_triple_point", [] { saturationAtT(r134a(), 150); }, "below the lower limit of the equation of state, 169.85 K"},
        ErrorCase{"above_upper_temperature", [] { stateTP(r134a(), 500, 1e5); }, "above the upper limit of the equation of state, 455 K"},
        ErrorCase{"negative_pressure", [] { stateTP(r134a(), 300, -1); }, "is not positive"},
        ErrorCase{"zero_pressure", [] { statePS(r134a(), 0, 1000); }, "is not positive"},
        ErrorCase{"above_upper_pressure", [] { stateTP(r134a(), 300, 800e5); }, "above the upper limit of the equation of state, 700 bar"},
        ErrorCase{"saturation_at_critical", [] { saturationAtT(r134a(), r134a().Tcrit()); }, "at or above the critical temperature"},
        ErrorCase{"saturation_above_critical", [] { saturationAtT(fluid("CO2"), 310); }, "R744: no saturation"},
        ErrorCase{"saturation_above_critical_pressure", [] { saturationAtP(fluid("CO2"), 80e5); }, "at or above the critical pressure"},
        ErrorCase{"saturation_below_triple_pressure", [] { saturationAtP(r134a(), 10); }, "below the saturation pressure at the lower temperature limit"},
        ErrorCase{"blend_inside_glide", [] { stateTP(fluid("R407C"), kT0, saturationAtT(fluid("R407C"), kT0).vapour.p * 1.01); }, "R407C: at 273.15 K"},
        ErrorCase{"enthalpy_beyond_upper_temperature", [] { statePH(r134a(), 1e5, 2000e3); }, "above its value at the upper temperature limit"},
        ErrorCase{"entropy_below_lower_temperature", [] { statePS(r134a(), 10e5, -5e3); }, "below its value at the lower temperature limit"},
        ErrorCase{"negative_density", [] { stateTRho(r134a(), 300, -1); }, "is not positive"},
        ErrorCase{"unknown_fluid", [] { fluid("R12"); }, "unknown fluid \"R12\""}),
    [](const testing::TestParamInfo<ErrorCase> &info) { return std::string(info.param.name); });

} // namespace

namespace {

// States where an earlier solver went wrong: each round-trips through its
// (T, p) state's h and s.
struct RoundTrip {
    const char *name, *fluid;
    double T, p;
};

TEST(Regressions, FlashesRoundTripWhereSolversStumbled)
{
    const RoundTrip cases[] = {
        // cold compressed liquid: Newton on (T, rho) found a spurious root of
        // the equation inside the dome (323 K, 647 kg/m^3)
        {"spurious_root_inside_dome", "R134a", 178.723, 3.81905e6},
        {"spurious_root_isobutane", "R600a", 121.646, 2.94293e6},
        // the search reached the triple point and jumped to twice the liquid
        // density, where the equation's slope turns negative again
        {"triple_point_end_of_range", "R22", 125.745, 321701},
        {"triple_point_R152a", "R152a", 162.527, 316029},
        // just above the critical point h(T) is nearly a step and Newton's
        // method bounced between its sides
        {"near_critical_supercritical", "R22", 375.196, 5.56251e6},
        {"blend_far_superheated_near_pc", "R410A", 434.299, 4.89728e6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Fluid &f = fluid(c.fluid);
        const State st = stateTP(f, c.T, c.p);
        expectRelative(statePH(f, c.p, st.h).T, c.T, 1e-8, "T from h");
        expectRelative(statePS(f, c.p, st.s).T, c.T, 1e-8, "T from s");
    }
}

TEST(Regressions, NearTheCriticalPoint)
{
    // Saturation walks in from further away where the ancillaries are too
    // rough a start.
    for (const char *name : {"R744", "R32", "R717", "R290"}) {
        SCOPED_TRACE(name);
        const Fluid &f = fluid(name);
        const Saturation s = saturationAtT(f, f.Tcrit() - 0.01);
        EXPECT_GT(s.liquid.rho, s.vapour.rho);
        EXPECT_LT(s.liquid.rho, 1.2 * f.rhocrit());
    }
    // A blend's equation has no liquid at its bubble pressure a hair below
    // the critical point: a clear error, not a density that "did not converge".
    try {
        saturationAtT(fluid("R507A"), fluid("R507A").Tcrit() - 0.01);
        SUCCEED();
    } catch (const FluidError &e) {
        EXPECT_NE(std::string(e.what()).find("too close to the critical point"), std::string::npos) << e.what();
    }
}

} // namespace
