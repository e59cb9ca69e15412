#include "blendtables.h"
#include "fluiddata.h"
#include "fluids.h"
#include "messages.h"
#include "mixture.h"
#include "mixturecritical.h"
#include "mixturedata.h"
#include "mixtureequilibria.h"
#include "mixtureflash.h"
#include "mixturemodel.h"
#include "mixtureviscosity.h"
#include "rootfinding.h"
#include "transport.h"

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

const Mixture &blend(const std::string &name)
{
    const Mixture *m = findMixture(name);
    if (!m) throw std::runtime_error("no blend " + name);
    return *m;
}

// ------------------------------------------------------------ reference states

struct Reference {
    std::string name;
    nlohmann::json json;
};

std::ostream &operator<<(std::ostream &os, const Reference &r) { return os << r.name; }

std::vector<Reference> loadReferences()
{
    std::ifstream in(LIRVO_TEST_DATA "/blend-states.jsonl");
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

struct Solved {
    State state;
    Split split;
};

Solved solve(const nlohmann::json &j)
{
    const Mixture &m = blend(j["fluid"].get<std::string>());
    const auto &in = j["in"];
    const std::string kind = j["kind"];
    Solved out;
    if (kind == "tq" || kind == "pq") {
        const Saturation s = kind == "tq" ? saturationAtT(m, in["t"].get<double>() + kT0)
                                          : saturationAtP(m, in["p"].get<double>() * 1e5);
        out.state = in["q"].get<int>() == 0 ? s.liquid : s.vapour;
    } else if (kind == "tp") {
        // The reference flashes a (T, p) inside the dome; stateTP refuses it.
        out.state = flashTP(m, in["t"].get<double>() + kT0, in["p"].get<double>() * 1e5, &out.split);
    } else if (kind == "ph") {
        out.state = statePH(m, in["p"].get<double>() * 1e5, in["h"].get<double>() * 1e3, &out.split);
    } else {
        out.state = statePS(m, in["p"].get<double>() * 1e5, in["s"].get<double>() * 1e3, &out.split);
    }
    return out;
}

void expectRelative(double got, double want, double tolerance, const char *what)
{
    EXPECT_LE(std::abs(got - want), tolerance * std::abs(want)) << what << ": got " << got << ", want " << want;
}

class BlendStates : public testing::TestWithParam<Reference> {};

// The reference implements the same model; its q is the vapour's mole
// fraction (ours is by mass: Split has the mole fraction). Its rows hold
// the worked examples of mixtureequilibria.h (R448A's bubble point at
// -27.18 degrees C) and mixtureflash.h (R448A at 11.561 bar and 292.15
// kJ/kg, R455A at -42.7 degrees C and 1.215 bar).
TEST_P(BlendStates, AgreeWithTheIndependentImplementation)
{
    const auto &j = GetParam().json;
    const auto &e = j["expect"];
    const Solved got = solve(j);
    const State &st = got.state;
    const bool twoPhase = !e["q"].is_null();
    expectRelative(st.T, e["t"].get<double>() + kT0, 1e-6, "T");
    expectRelative(st.p, e["p"].get<double>() * 1e5, 1e-6, "p");
    // Inside the dome the reference settles the split by a search on
    // temperature, which near an azeotrope (R507A, R450A at 8.7 bar) leaves
    // its vapour fraction, and so the mean density, a few 1e-7 short of ours,
    // whose flash meets the given h or s to rounding.
    expectRelative(st.rho, e["rho"].get<double>(), twoPhase ? 2e-6 : 1e-6, "rho");
    EXPECT_NEAR(st.h / 1e3, e["h"].get<double>(), 1e-3) << "h";
    EXPECT_NEAR(st.s / 1e3, e["s"].get<double>(), 5e-6) << "s";
    if (!twoPhase) {
        EXPECT_FALSE(st.q.has_value());
        EXPECT_NE(st.phase, Phase::TwoPhase);
        ASSERT_TRUE(st.cp.has_value());
        expectRelative(*st.cp, e["cp"].get<double>() * 1e3, 1e-5, "cp");
        EXPECT_TRUE(st.mu.has_value());
        return;
    }
    ASSERT_TRUE(st.q.has_value());
    EXPECT_EQ(st.phase, Phase::TwoPhase);
    EXPECT_FALSE(st.cp.has_value());
    EXPECT_FALSE(st.mu.has_value());
    EXPECT_GT(*st.q, 0);
    EXPECT_LT(*st.q, 1);
    // R513A at 11.634 bar lies just above its azeotrope, where liquid and
    // vapour differ by 0.3 % in composition: there the reference reports the
    // liquid's fraction, 1 - q, while its h and T are those of our split.
    double q = e["q"].get<double>();
    if (j["fluid"] == "R513A" && e["p"].get<double>() == 11.634) q = 1 - q;
    EXPECT_NEAR(got.split.vapourMoleFraction, q, 2e-5) << "vapour mole fraction";
}

INSTANTIATE_TEST_SUITE_P(All, BlendStates, testing::ValuesIn(loadReferences()),
                         [](const testing::TestParamInfo<Reference> &info) { return info.param.name; });

// ------------------------------------------------------------ data

struct Nominal {
    const char *blend;
    std::vector<double> massPercent;   // ASHRAE 34, in the order of the components
};

// The mixture file gives mole fractions; by mass they must be the blends'
// nominal compositions, which ASHRAE 34 states by mass.
TEST(Data, MoleFractionsGiveTheNominalMassComposition)
{
    const Nominal cases[] = {
        {"R448A", {26, 26, 20, 21, 7}}, {"R449A", {24.3, 24.7, 25.3, 25.7}}, {"R452A", {11, 59, 30}},
        {"R454B", {68.9, 31.1}},        {"R454C", {21.5, 78.5}},             {"R455A", {3, 21.5, 75.5}},
        {"R513A", {56, 44}},            {"R450A", {42, 58}},                 {"R407A", {20, 40, 40}},
        {"R407F", {30, 30, 40}},        {"R404A-mix", {44, 4, 52}},          {"R407C-mix", {23, 25, 52}},
        {"R410A-mix", {50, 50}},        {"R507A-mix", {50, 50}},
    };
    for (const Nominal &c : cases) {
        SCOPED_TRACE(c.blend);
        const Mixture &m = blend(c.blend);
        const std::vector<double> w = m.massFractions();
        ASSERT_EQ(w.size(), c.massPercent.size());
        double sum = 0;
        for (double x : m.moleFractions()) sum += x;
        EXPECT_NEAR(sum, 1, 1e-14);
        for (std::size_t i = 0; i < w.size(); ++i) EXPECT_NEAR(100 * w[i], c.massPercent[i], 0.05) << i;
    }
}

TEST(Data, EveryBlendIsThere)
{
    const char *names[] = {"R448A", "R449A", "R452A",     "R454B",     "R454C",     "R455A",    "R513A",
                           "R450A", "R407A", "R407F",     "R404A-mix", "R407C-mix", "R410A-mix", "R507A-mix"};
    ASSERT_EQ(allMixtures().size(), std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i) {
        EXPECT_EQ(allMixtures()[i]->name(), names[i]);
        EXPECT_EQ(findMixture(names[i]), allMixtures()[i]);
    }
    EXPECT_EQ(findMixture("r454b"), findMixture("R454B"));
    EXPECT_EQ(findMixture("R410A"), nullptr);   // the plain name is the pseudo-pure fluid's
}

// ------------------------------------------------------------ published values

// Bubble and dew points at 101.325 kPa as ASHRAE 34 lists them (0.1 K, from
// the property models of their day; the mixture models are fitted to newer
// data). A blend mixed by mass where it should be by mole, or a reducing
// parameter taken in the wrong order, moves them by kelvins. R407C-mix's
// row is mixtureequilibria.h's example.
TEST(Publications, NormalBubbleAndDewPoints)
{
    struct Case {
        const char *blend;
        double bubble, dew;   // degrees C
    };
    const Case cases[] = {
        {"R448A", -45.9, -39.8}, {"R449A", -46.0, -39.9},     {"R452A", -47.0, -43.2},     {"R454B", -50.9, -50.0},
        {"R513A", -29.2, -29.2}, {"R450A", -23.4, -22.8},     {"R407A", -45.2, -38.7},     {"R407F", -46.1, -39.7},
        {"R404A-mix", -46.6, -45.8}, {"R407C-mix", -43.8, -36.7}, {"R410A-mix", -51.6, -51.5}, {"R507A-mix", -47.1, -47.1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.blend);
        const Saturation s = saturationAtP(blend(c.blend), 101325);
        EXPECT_NEAR(s.liquid.T - kT0, c.bubble, 0.5);
        EXPECT_NEAR(s.vapour.T - kT0, c.dew, 0.5);
    }
}

// The pseudo-pure equations of Lemmon (2003) were fitted to the mixture
// model of their components: their published bubble and dew pressures
// (ancillary equations) and the phases' densities and enthalpies must agree
// with the true mixture's.
TEST(Publications, PseudoPureBlendsAgreeWithTheirMixtures)
{
    for (const char *name : {"R404A", "R407C", "R410A", "R507A"}) {
        const Mixture &m = blend(std::string(name) + "-mix");
        for (double t : {-40.0, -20.0, 0.0, 20.0, 40.0, 55.0}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(t));
            const Saturation a = saturationAtT(fluid(name), t + kT0), b = saturationAtT(m, t + kT0);
            expectRelative(b.liquid.p, a.liquid.p, 1e-3, "bubble pressure");
            expectRelative(b.vapour.p, a.vapour.p, 1e-3, "dew pressure");
            expectRelative(b.liquid.rho, a.liquid.rho, 2e-3, "bubble density");
            expectRelative(b.vapour.rho, a.vapour.rho, 2e-3, "dew density");
            EXPECT_NEAR(b.liquid.h, a.liquid.h, 500) << "bubble enthalpy";
            EXPECT_NEAR(b.vapour.h, a.vapour.h, 500) << "dew enthalpy";
        }
    }
}

// Geller's (2000) correlations for the pseudo-pure blends were fitted to
// measured viscosities of the blends; the mixture's combination of its
// components' models must stay near them. Where it strays most is the
// cold liquid of R143a's blends (R143a has only a corresponding-states
// model) and saturated vapour near 55 degrees C.
TEST(Publications, ViscosityNearThePseudoPureModels)
{
    for (const char *name : {"R404A", "R407C", "R410A", "R507A"}) {
        const Mixture &m = blend(std::string(name) + "-mix");
        for (double t : {-40.0, -20.0, 0.0, 20.0, 40.0, 55.0}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(t));
            const Saturation a = saturationAtT(fluid(name), t + kT0), b = saturationAtT(m, t + kT0);
            ASSERT_TRUE(b.liquid.mu && b.vapour.mu);
            expectRelative(*b.liquid.mu, *a.liquid.mu, t < -10 ? 0.15 : 0.10, "liquid viscosity");
            expectRelative(*b.vapour.mu, *a.vapour.mu, 0.10, "vapour viscosity");
            const State ga = stateTP(fluid(name), t + kT0 + 30, 0.5 * a.vapour.p);
            const State gb = stateTP(m, t + kT0 + 30, 0.5 * a.vapour.p);
            expectRelative(*gb.mu, *ga.mu, 0.06, "superheated vapour viscosity");
            EXPECT_EQ(*gb.mu, viscosity(m, gb.T, gb.rho));
        }
    }
    EXPECT_NE(mixtureViscosityMethod().find("Wilke"), std::string_view::npos);
}

// ------------------------------------------------------------ the critical point

// Lemmon's (2003) pseudo-pure equations take their critical points from the
// mixture model of their components, so the blend's own critical point must
// land on theirs; the reducing point, which the library gave before, misses
// R410A's by 9 K and 10 bar. R407C's is the widest of the four (its glide).
// The first two rows are mixture.h's and mixturecritical.h's examples.
TEST(CriticalPoint, AgreesWithThePseudoPureEquations)
{
    struct Case {
        const char *blend, *pure;
        double T, p;        // mixture.h's figures, K and bar (0 where it gives none)
        double dT, dp;      // K, relative
    };
    const Case cases[] = {
        {"R410A-mix", "R410A", 344.49, 49.01, 0.01, 1e-4},
        {"R404A-mix", "R404A", 345.27, 37.35, 0.01, 1e-4},
        {"R507A-mix", "R507A", 0, 0, 0.01, 1e-4},
        {"R407C-mix", "R407C", 0, 0, 0.1, 3e-3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.blend);
        const Mixture &m = blend(c.blend);
        const Fluid &f = fluid(c.pure);
        EXPECT_NEAR(m.Tcrit(), f.Tcrit(), c.dT);
        expectRelative(m.pcrit(), f.pcrit(), c.dp, "critical pressure");
        if (c.T > 0) {
            EXPECT_NEAR(m.Tcrit(), c.T, 0.005);
            EXPECT_NEAR(m.pcrit() / 1e5, c.p, 0.005);
        }
        // The library's Fluid reports the same point.
        EXPECT_EQ(fluid(c.blend).Tcrit(), m.Tcrit());
        EXPECT_EQ(fluid(c.blend).pcrit(), m.pcrit());
    }
}

// Every blend's bubble curve heads for its critical point: from the bubble
// point a kelvin short of it (or the first one below that), the curve's
// slope carries the pressure to within 2 % of the critical
// pressure at the critical temperature. Past the critical temperature there
// is no bubble point, and the error says so.
TEST(CriticalPoint, TheBubbleCurveEndsThere)
{
    for (const Mixture *m : allMixtures()) {
        SCOPED_TRACE(std::string(m->name()));
        std::optional<Equilibrium> top;
        double T = m->Tcrit() - 1;
        for (; T > m->Tcrit() - 20 && !top; T -= 1) {
            try {
                top = bubbleAtT(*m, T);
            } catch (const FluidError &) {
            }
        }
        ASSERT_TRUE(top.has_value());
        EXPECT_LT(top->bulk.p, m->pcrit());
        expectRelative(top->bulk.p + top->dpdT * (m->Tcrit() - top->bulk.T), m->pcrit(), 0.02, "extrapolated");
        try {
            bubbleAtT(*m, m->Tcrit() + 0.5);
            ADD_FAILURE() << "a bubble point beyond the critical point";
        } catch (const FluidError &e) {
            EXPECT_NE(std::string(e.what()).find("lies beyond the critical point"), std::string::npos) << e.what();
        }
    }
}

// Where the bubble and dew iterations stall, close to the critical point, a
// (T, p) state is refused rather than guessed; clear of it, beyond both the
// critical temperature and pressure, a state is supercritical, and below
// the critical temperature it is liquid or vapour as the curves say.
TEST(CriticalPoint, StatesNearItAreRefusedOrPlaced)
{
    for (const Mixture *m : allMixtures()) {
        SCOPED_TRACE(std::string(m->name()));
        EXPECT_THROW(stateTP(*m, m->Tcrit() + 1, m->pcrit()), FluidError);
        // 1 % below the critical pressure a flash is placed where both
        // curves reach it, inside the dome as saturationAtP draws it, and
        // refused where they do not.
        try {
            const State st = statePH(*m, m->pcrit() * 0.99, 350e3);
            const Saturation s = saturationAtP(*m, m->pcrit() * 0.99);
            if (st.phase == Phase::TwoPhase) {
                EXPECT_GE(*st.q, 0.0);
                EXPECT_LE(*st.q, 1.0);
                EXPECT_GE(st.T, s.liquid.T);
                EXPECT_LE(st.T, s.vapour.T);
            } else {
                EXPECT_TRUE(st.T <= s.liquid.T || st.T >= s.vapour.T) << st.T;
            }
        } catch (const FluidError &e) {
            EXPECT_NE(std::string(e.what()).find("critical"), std::string::npos) << e.what();
        }
        EXPECT_EQ(stateTP(*m, m->Tcrit() + 5, 1.2 * m->pcrit()).phase, Phase::Supercritical);
        EXPECT_EQ(stateTP(*m, m->Tcrit() - 30, 1.2 * m->pcrit()).phase, Phase::Liquid);
        EXPECT_EQ(stateTP(*m, m->Tcrit() + 5, 0.8 * m->pcrit()).phase, Phase::Vapour);
    }
}

// The mixture's viscosity against the pseudo-pure models over the line
// designer's range, -50 to +60 degrees C: saturated liquid and vapour,
// superheated vapour 20 K above the dew point at half the dew pressure and
// 30 K above it at the dew pressure, and the dilute gas 50 K above it at
// 1 bar. Each row's bound is the model's present worst deviation rounded up
// by under a percent (mixture.h lists them), so that a change to the mixing
// rule or a component's model that moves a blend further off shows here.
// Where the bounds exceed 10 % (liquid) and 3 % (vapour) the mixture still
// falls short of those aims; mixture.h says why.
struct ViscosityRow {
    const char *name, *blend;
    double liquid, vapour, superheated, atmospheric;   // largest |relative deviation| allowed
};

std::ostream &operator<<(std::ostream &os, const ViscosityRow &r) { return os << r.name; }

class ViscosityTable : public testing::TestWithParam<ViscosityRow> {};

TEST_P(ViscosityTable, WithinItsBoundsOfThePseudoPureModel)
{
    const ViscosityRow &r = GetParam();
    const Fluid &pure = fluid(r.blend);
    const Mixture &m = blend(std::string(r.blend) + "-mix");
    double worst[4] = {0, 0, 0, 0};
    for (double t = -50; t <= 60; t += 10) {
        SCOPED_TRACE(std::to_string(t) + " degrees C");
        const double T = t + kT0;
        const Saturation a = saturationAtT(pure, T), b = saturationAtT(m, T);
        ASSERT_TRUE(b.liquid.mu && b.vapour.mu && a.liquid.mu && a.vapour.mu);
        const double dl = *b.liquid.mu / *a.liquid.mu - 1, dv = *b.vapour.mu / *a.vapour.mu - 1;
        EXPECT_LE(std::abs(dl), r.liquid) << "saturated liquid " << dl;
        EXPECT_LE(std::abs(dv), r.vapour) << "saturated vapour " << dv;
        worst[0] = std::max(worst[0], std::abs(dl));
        worst[1] = std::max(worst[1], std::abs(dv));
        const double states[3][2] = {{T + 20, 0.5 * a.vapour.p}, {T + 30, a.vapour.p}, {T + 50, 1e5}};
        for (int k = 0; k < 3; ++k) {
            const State x = stateTP(pure, states[k][0], states[k][1]), y = stateTP(m, states[k][0], states[k][1]);
            ASSERT_TRUE(x.mu && y.mu);
            const double d = *y.mu / *x.mu - 1;
            const double bound = k < 2 ? r.superheated : r.atmospheric;
            EXPECT_LE(std::abs(d), bound) << "superheated at " << states[k][0] << " K, " << states[k][1] << " Pa: " << d;
            worst[k < 2 ? 2 : 3] = std::max(worst[k < 2 ? 2 : 3], std::abs(d));
        }
    }
    // A bound more than two percent above the worst deviation (one percent
    // at 1 bar) no longer pins the model.
    EXPECT_GT(worst[0], r.liquid - 0.02);
    EXPECT_GT(worst[1], r.vapour - 0.02);
    EXPECT_GT(worst[2], r.superheated - 0.02);
    EXPECT_GT(worst[3], r.atmospheric - 0.01);
}

INSTANTIATE_TEST_SUITE_P(Blends, ViscosityTable,
                         testing::Values(ViscosityRow{"R404A", "R404A", 0.075, 0.085, 0.045, 0.035},
                                         ViscosityRow{"R407C", "R407C", 0.08, 0.085, 0.05, 0.025},
                                         ViscosityRow{"R410A", "R410A", 0.08, 0.055, 0.05, 0.015},
                                         ViscosityRow{"R507A", "R507A", 0.14, 0.10, 0.055, 0.03}),
                         [](const testing::TestParamInfo<ViscosityRow> &info) { return std::string(info.param.name); });

// The examples of mixture.h that show why the viscosity misses its aims:
// the pseudo-pure correlations against the components' own models and
// against each other. If a component's model or the fluid data change,
// the header's argument has to be looked at again.
TEST(ViscosityReference, PseudoPureVapourLiesAboveItsComponents)
{
    const Mixture &m = blend("R507A-mix");
    ASSERT_EQ(m.component(0).name, "R125");
    const double T = 60 + kT0, n = 150 / m.molarMass(), x = m.moleFractions()[0];
    const double geller = viscosity(fluid("R507A"), T, 150);
    const double r125 = viscosity(fluid("R125"), T, n * fluid("R125").molarMass());
    const double r143a = viscosity(fluid("R143a"), T, n * fluid("R143a").molarMass());
    EXPECT_NEAR(geller * 1e6, 17.08, 0.005);
    EXPECT_NEAR(r125 * 1e6, 16.90, 0.005);
    EXPECT_NEAR(r143a * 1e6, 14.94, 0.005);
    EXPECT_NEAR((x * r125 + (1 - x) * r143a) * 1e6, 15.75, 0.005);
    EXPECT_NEAR(viscosity(m, T, 150) * 1e6, 15.85, 0.005);
    EXPECT_GT(geller, std::max(r125, r143a));
}

TEST(ViscosityReference, PseudoPureR404AAndR507ADisagree)
{
    const double T = 223.15;
    struct Row {
        double actual, expected, halfDigit;   // uPa s, as the header rounds them
    };
    const Row rows[] = {
        {diluteGasViscosity(fluid("R404A"), T), 9.33, 0.005},
        {diluteGasViscosity(fluid("R507A"), T), 8.87, 0.005},
        {viscosity(blend("R404A-mix"), T, 1e-6), 8.87, 0.005},
        {viscosity(blend("R507A-mix"), T, 1e-6), 8.93, 0.005},
        {*saturationAtT(fluid("R507A"), T).liquid.mu, 371, 0.5},
        {*saturationAtT(fluid("R125"), T).liquid.mu, 424, 0.5},
        {*saturationAtT(fluid("R143a"), T).liquid.mu, 224, 0.5},
    };
    for (const Row &r : rows) EXPECT_NEAR(r.actual * 1e6, r.expected, r.halfDigit);
    const double x = blend("R507A-mix").moleFractions()[0];
    EXPECT_NEAR(rows[4].actual / (x * rows[5].actual + (1 - x) * rows[6].actual), 1.21, 0.005);
}

// The worked examples of mixtureviscosity.h.
struct BlendViscosityExample {
    const char *name;
    std::vector<std::string> components;
    std::vector<double> x;
    double T, delta, uPas, tolerance;   // K, -, uPa s, relative
};

std::ostream &operator<<(std::ostream &os, const BlendViscosityExample &e) { return os << e.name; }

class BlendViscosityExamples : public testing::TestWithParam<BlendViscosityExample> {};

TEST_P(BlendViscosityExamples, AsTheHeaderSays)
{
    const BlendViscosityExample &e = GetParam();
    std::vector<const data::FluidData *> c;
    for (const std::string &name : e.components) c.push_back(&fluid(name).data());
    EXPECT_NEAR(blendViscosity(c, e.x, e.T, e.delta) * 1e6, e.uPas, e.tolerance * e.uPas);
}

INSTANTIATE_TEST_SUITE_P(
    Header, BlendViscosityExamples,
    testing::Values(BlendViscosityExample{"R134a_liquid", {"R134a"}, {1.0}, 273.25, 1295.559 / (4978.830 * 0.102032),
                                          267.24, 5e-5},
                    BlendViscosityExample{"R32_dilute", {"R32"}, {1.0}, 300, 1e-6, 12.695, 5e-5},
                    BlendViscosityExample{"R410A_dilute", {"R32", "R125"}, {0.697615, 0.302385}, 300, 1e-6, 13.032,
                                          5e-5}),
    [](const testing::TestParamInfo<BlendViscosityExample> &info) { return std::string(info.param.name); });

TEST(BlendViscosity, OneComponentIsThatComponentOverItsFittedDiluteGas)
{
    // R134a's own model has a fitted dilute gas: alone, the blend is R134a
    // at any density; R32's own model estimates its dilute gas, and alone the
    // blend differs from it by the two dilute gases only.
    const data::FluidData &r134a = fluid("R134a").data(), &r32 = fluid("R32").data();
    const data::FluidData *one[] = {&r134a}, *other[] = {&r32};
    const double x[] = {1.0};
    for (double delta : {1e-3, 0.3, 1.0, 2.5}) {
        SCOPED_TRACE(delta);
        const double rho134 = delta * r134a.rhor * r134a.molarMass, rho32 = delta * r32.rhor * r32.molarMass;
        EXPECT_NEAR(blendViscosity(one, x, 300, delta), viscosity(fluid("R134a"), 300, rho134), 1e-12);
        const double shift = viscosity(fluid("R32"), 300, 1e-4) - blendViscosity(other, x, 300, 1e-12);
        EXPECT_NEAR(blendViscosity(other, x, 300, delta), viscosity(fluid("R32"), 300, rho32) - shift, 1e-11);
        EXPECT_GT(shift, 0.05 * viscosity(fluid("R32"), 300, 1e-4));
    }
}

TEST(BlendViscosity, NamesItsMethod)
{
    EXPECT_NE(mixtureViscosityMethod().find("Wilke"), std::string_view::npos);
    EXPECT_NE(mixtureViscosityMethod().find("Chapman-Enskog"), std::string_view::npos);
    EXPECT_NE(mixtureViscosityReference().find("Huber"), std::string_view::npos);
    for (const Mixture *m : allMixtures()) EXPECT_EQ(viscosityModel(fluid(std::string(m->name()))).name, mixtureViscosityMethod());
}

// ------------------------------------------------------------ the build's tables

// The critical points and curves' tables compiled in are what the solvers
// give (blendtables.h): every blend solved anew, node by node from its
// lowest temperature to the table's top, against the table, and the model
// on first use holds the table itself.
TEST(BlendTables, AreTheSolversOwnAcrossTheWholeRange)
{
    for (const Mixture *mix : allMixtures()) {
        SCOPED_TRACE(std::string(mix->name()));
        const multifluid::Model &m = mix->model();
        const multifluid::BlendTable *t = multifluid::blendTable(mix->name());
        ASSERT_NE(t, nullptr);
        const Mixture::Model::Critical c = multifluid::solveCritical(m);
        EXPECT_EQ(t->critical.found, c.found);
        expectRelative(t->critical.T, c.T, 1e-10, "Tc");
        expectRelative(t->critical.p, c.p, 1e-10, "pc");
        expectRelative(t->critical.rho, c.rho, 1e-10, "rhoc");
        std::vector<Mixture::Model::Node> bubble, dew;
        multifluid::solveCurves(m, bubble, dew);
        // From the lowest temperature to within a few kelvin of the critical one.
        EXPECT_GT(bubble.size(), 150u);
        ASSERT_EQ(t->bubble.size(), bubble.size());
        ASSERT_EQ(t->dew.size(), dew.size());
        for (const auto &[table, solved] : {std::pair{t->bubble, std::span<const Mixture::Model::Node>(bubble)},
                                            std::pair{t->dew, std::span<const Mixture::Model::Node>(dew)}})
            for (std::size_t k = 0; k < solved.size(); ++k) {
                SCOPED_TRACE("node " + std::to_string(k));
                EXPECT_NEAR(table[k].lnp, solved[k].lnp, 1e-10);
                for (std::size_t i = 0; i < m.n; ++i) EXPECT_NEAR(table[k].lnK[i], solved[k].lnK[i], 1e-10);
                expectRelative(table[k].rhoL, solved[k].rhoL, 1e-10, "rhoL");
                expectRelative(table[k].rhoV, solved[k].rhoV, 1e-10, "rhoV");
            }
        // The model's own are the table's, to the bit.
        EXPECT_EQ(multifluid::critical(m).T, t->critical.T);
        const auto &nodes = multifluid::curveNodes(m, multifluid::Kind::Dew);
        ASSERT_EQ(nodes.size(), t->dew.size());
        EXPECT_EQ(nodes.back().lnp, t->dew.back().lnp);
    }
}

// The departure functions' and the components' kept tau factors give the
// very numbers a fresh evaluation gives: every blend, at its own
// composition and an incipient phase's, from the dilute gas to the liquid,
// to the bit after other taus have pushed them out.
TEST(BlendTables, KeptTauFactorsGiveTheFreshNumbers)
{
    for (const Mixture *mix : allMixtures()) {
        const multifluid::Model &m = mix->model();
        Vec y = m.z;
        y[0] *= 1.5;
        double sum = 0;
        for (std::size_t i = 0; i < m.n; ++i) sum += y[i];
        for (std::size_t i = 0; i < m.n; ++i) y[i] /= sum;
        for (const Vec &x : {m.z, y})
            for (double tau : {0.7, 1.0, 1.6})
                for (double delta : {1e-3, 0.5, 2.5}) {
                    SCOPED_TRACE(std::string(mix->name()) + " tau " + std::to_string(tau) + " delta " + std::to_string(delta));
                    for (double other : {1.1, 1.2, 1.3, 1.4, 1.5}) multifluid::residual(m, x, other * tau, 1, nullptr);
                    Vec ax{}, axd{}, axt{}, bx{}, bxd{}, bxt{};
                    const HelmholtzTerms fresh = multifluid::residual(m, x, tau, delta, &ax, &axd, &axt);
                    multifluid::residual(m, x, tau, 0.5 * delta, nullptr);
                    const HelmholtzTerms kept = multifluid::residual(m, x, tau, delta, &bx, &bxd, &bxt);
                    EXPECT_EQ(kept.a, fresh.a);
                    EXPECT_EQ(kept.ad, fresh.ad);
                    EXPECT_EQ(kept.add, fresh.add);
                    EXPECT_EQ(kept.at, fresh.at);
                    EXPECT_EQ(kept.att, fresh.att);
                    EXPECT_EQ(kept.adt, fresh.adt);
                    EXPECT_EQ(bx, ax);
                    EXPECT_EQ(bxd, axd);
                    EXPECT_EQ(bxt, axt);
                }
    }
}

// The ends of the dome that the curves' table gives a (p, h) or (p, s)
// flash (mixtureflash.h) lie within 1e-5 K of the exact bubble and dew
// points, and the blend's own phase there within 5e-7 of the dome's width
// in h and s, a two-hundredth of the flash's margin (1e-4 of the width), for
// every blend at pressures across the table's whole range.
TEST(BlendTables, TheDomesEndsLieWhereTheFlashesTakeThem)
{
    using namespace multifluid;
    for (const Mixture *mix : allMixtures()) {
        const Model &m = mix->model();
        const auto &bubble = curveNodes(m, Kind::Bubble), &dew = curveNodes(m, Kind::Dew);
        const double lo = bubble.front().lnp, hi = std::min(bubble.back().lnp, dew.back().lnp);
        double worstT = 0, worstH = 0, worstS = 0;
        for (int k = 0; k <= 60; ++k) {
            const double p = std::exp(lo + (hi - lo) * k / 60);
            SCOPED_TRACE(std::string(mix->name()) + " at " + std::to_string(p) + " Pa");
            if (nearCriticalPressure(m, p)) continue;
            Tie tb, td, b, d;
            ASSERT_TRUE(tableStart(m, Kind::Bubble, Fixed::P, p, tb));
            ASSERT_TRUE(tableStart(m, Kind::Dew, Fixed::P, p, td));
            ASSERT_TRUE(solveTie(m, Kind::Bubble, Fixed::P, p, b));
            ASSERT_TRUE(solveTie(m, Kind::Dew, Fixed::P, p, d));
            ASSERT_TRUE(densityTP(m, m.z, tb.T, p, Branch::Liquid, tb.rhoL));
            ASSERT_TRUE(densityTP(m, m.z, td.T, p, Branch::Vapour, td.rhoV));
            const Point L = evaluate(m, m.z, b.T, b.rhoL), V = evaluate(m, m.z, d.T, d.rhoV);
            const Point tL = evaluate(m, m.z, tb.T, tb.rhoL), tV = evaluate(m, m.z, td.T, td.rhoV);
            worstT = std::max({worstT, std::abs(tb.T - b.T), std::abs(td.T - d.T)});
            worstH = std::max({worstH, std::abs(tL.h() - L.h()) / (V.h() - L.h()), std::abs(tV.h() - V.h()) / (V.h() - L.h())});
            worstS = std::max({worstS, std::abs(tL.s() - L.s()) / (V.s() - L.s()), std::abs(tV.s() - V.s()) / (V.s() - L.s())});
        }
        EXPECT_LE(worstT, 1e-5) << mix->name();
        EXPECT_LE(worstH, 5e-7) << mix->name();
        EXPECT_LE(worstS, 5e-7) << mix->name();
    }
}

// ------------------------------------------------------------ consistency

// mixturestate.h's worked example.
TEST(Consistency, IirReferenceForEveryBlend)
{
    for (const Mixture *m : allMixtures()) {
        SCOPED_TRACE(std::string(m->name()));
        const Saturation s = saturationAtT(*m, kT0);
        EXPECT_NEAR(s.liquid.h, 200e3, 1e-6);
        EXPECT_NEAR(s.liquid.s, 1e3, 1e-9);
    }
}

// A bubble (dew) point at T and one at its own pressure are the same state;
// the slope of each curve is that of its pressure; the incipient vapour of a
// bubble point is richer in the most volatile component (R32 in every R32
// blend) than the blend, the incipient liquid of a dew point poorer.
TEST(Consistency, BubbleAndDewRoundTripAndFractionate)
{
    for (const Mixture *m : allMixtures()) {
        for (double t : {-30.0, 0.0, 30.0}) {
            SCOPED_TRACE(std::string(m->name()) + " at " + std::to_string(t));
            const Equilibrium b = bubbleAtT(*m, t + kT0), d = dewAtT(*m, t + kT0);
            EXPECT_GE(b.bulk.p, d.bulk.p * (1 - 1e-9));
            const Equilibrium bp = bubbleAtP(*m, b.bulk.p), dp = dewAtP(*m, d.bulk.p);
            EXPECT_NEAR(bp.bulk.T, t + kT0, 1e-7);
            EXPECT_NEAR(dp.bulk.T, t + kT0, 1e-7);
            expectRelative(bp.bulk.rho, b.bulk.rho, 1e-8, "bubble density");
            // dp/dT by Clapeyron's sense: both curves rise.
            EXPECT_GT(b.dpdT, 0);
            EXPECT_GT(d.dpdT, 0);
            const double step = 1e-3;
            const Equilibrium bUp = bubbleAtT(*m, t + kT0 + step), bDown = bubbleAtT(*m, t + kT0 - step);
            const Equilibrium dUp = dewAtT(*m, t + kT0 + step), dDown = dewAtT(*m, t + kT0 - step);
            expectRelative(b.dpdT, (bUp.bulk.p - bDown.bulk.p) / (2 * step), 1e-6, "dp/dT bubble");
            expectRelative(d.dpdT, (dUp.bulk.p - dDown.bulk.p) / (2 * step), 1e-6, "dp/dT dew");
            for (std::size_t i = 0; i < m->size(); ++i) {
                if (m->component(i).name != "R32") continue;
                EXPECT_GT(b.incipientMoleFractions[i], m->moleFractions()[i]);
                EXPECT_LT(d.incipientMoleFractions[i], m->moleFractions()[i]);
            }
        }
    }
}

// The saturations and the bubble and dew points alone leave the incipient
// phase's state out: what they give is the whole equilibrium's bulk, to the
// last bit, where it answers, and a refusal where it refuses (R455A's
// bubble point below its range at 30 Pa).
TEST(Consistency, BulkAloneIsTheEquilibriumsBulk)
{
    auto same = [](const State &got, const State &want, const char *what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(got.phase, want.phase);
        EXPECT_EQ(got.T, want.T);
        EXPECT_EQ(got.p, want.p);
        EXPECT_EQ(got.rho, want.rho);
        EXPECT_EQ(got.h, want.h);
        EXPECT_EQ(got.s, want.s);
        EXPECT_EQ(got.cp, want.cp);
        EXPECT_EQ(got.mu, want.mu);
    };
    for (const Mixture *m : allMixtures()) {
        for (double t : {-60.0, -30.0, 0.0, 30.0}) {
            SCOPED_TRACE(std::string(m->name()) + " at " + std::to_string(t));
            const Saturation s = saturationAtT(*m, t + kT0);
            same(s.liquid, bubbleAtT(*m, t + kT0).bulk, "bubble at T");
            same(s.vapour, dewAtT(*m, t + kT0).bulk, "dew at T");
            const double p = s.liquid.p;
            const Saturation sp = saturationAtP(*m, p);
            same(sp.liquid, bubbleAtP(*m, p).bulk, "bubble at p");
            same(sp.vapour, dewAtP(*m, p).bulk, "dew at p");
            same(bubblePointAtP(*m, p), bubbleAtP(*m, p).bulk, "bubble point alone");
            same(dewPointAtP(*m, p), dewAtP(*m, p).bulk, "dew point alone");
            same(dewPointAtP(Fluid(*m), p), dewAtP(*m, p).bulk, "fluids.h's dew point");
        }
    }
    const Mixture &r455a = *findMixture("R455A");
    EXPECT_THROW(bubbleAtP(r455a, 30), FluidError);
    EXPECT_THROW(bubblePointAtP(r455a, 30), FluidError);
    same(dewPointAtP(r455a, 30), dewAtP(r455a, 30).bulk, "R455A's dew point at 30 Pa");
}

// Every flash returns the (T, p) state it came from, single-phase and
// two-phase alike.
TEST(Consistency, FlashesInvertTheirStates)
{
    for (const Mixture *m : allMixtures()) {
        for (double t : {-20.0, 10.0, 40.0}) {
            SCOPED_TRACE(std::string(m->name()) + " at " + std::to_string(t));
            const Saturation s = saturationAtT(*m, t + kT0);
            const double pMid = std::sqrt(s.liquid.p * s.vapour.p);
            for (double p : {0.5 * s.vapour.p, 1.5 * s.liquid.p}) {
                const State a = stateTP(*m, t + kT0, p);
                EXPECT_NEAR(statePH(*m, p, a.h).T, a.T, 1e-7);
                EXPECT_NEAR(statePS(*m, p, a.s).T, a.T, 1e-7);
            }
            if (s.liquid.p <= s.vapour.p * (1 + 1e-4)) continue;   // no room inside an azeotrope's dome
            Split split;
            const State a = flashTP(*m, t + kT0, pMid, &split);
            ASSERT_EQ(a.phase, Phase::TwoPhase);
            const State h = statePH(*m, pMid, a.h), e = statePS(*m, pMid, a.s);
            EXPECT_NEAR(h.T, a.T, 1e-6);
            EXPECT_NEAR(*h.q, *a.q, 1e-6);
            EXPECT_NEAR(e.T, a.T, 1e-6);
            EXPECT_NEAR(*e.q, *a.q, 1e-6);
            // The split's material balance holds for every component.
            for (std::size_t i = 0; i < m->size(); ++i)
                EXPECT_NEAR((1 - split.vapourMoleFraction) * split.liquid[i] + split.vapourMoleFraction * split.vapour[i],
                            m->moleFractions()[i], 1e-12);
        }
    }
}

TEST(Consistency, PhasesAreToldApart)
{
    const Mixture &m = blend("R407C-mix");
    const Saturation s = saturationAtT(m, kT0);
    EXPECT_EQ(stateTP(m, kT0, s.liquid.p * 1.001).phase, Phase::Liquid);
    EXPECT_EQ(stateTP(m, kT0, s.vapour.p * 0.999).phase, Phase::Vapour);
    EXPECT_EQ(flashTP(m, kT0, 0.5 * (s.liquid.p + s.vapour.p)).phase, Phase::TwoPhase);
    EXPECT_EQ(stateTP(m, m.Tcrit() + 20, 2 * m.pcrit()).phase, Phase::Supercritical);
    EXPECT_EQ(stateTP(m, m.Tcrit() + 20, 0.5 * m.pcrit()).phase, Phase::Vapour);
}

// Every call either answers with finite numbers or throws FluidError, up to
// and past the critical region, and none hangs.
TEST(Consistency, NoNanNearOrBeyondTheCriticalPoint)
{
    for (const Mixture *m : allMixtures()) {
        SCOPED_TRACE(std::string(m->name()));
        for (double dT : {-3.0, -1.0, -0.3, -0.1, 0.0, 0.5, 2.0, 10.0}) {
            const double T = m->Tcrit() + dT;
            for (auto f : {bubbleAtT, dewAtT}) {
                try {
                    const Equilibrium e = f(*m, T);
                    EXPECT_TRUE(std::isfinite(e.bulk.p) && std::isfinite(e.bulk.rho) && std::isfinite(e.bulk.h));
                } catch (const FluidError &) {
                }
            }
            for (double p : {0.9 * m->pcrit(), m->pcrit(), 1.1 * m->pcrit()}) {
                try {
                    const State s = statePH(*m, p, 350e3);
                    EXPECT_TRUE(std::isfinite(s.T) && std::isfinite(s.rho));
                } catch (const FluidError &) {
                }
            }
        }
    }
}

// Found by fuzz_fluids: a flash at the dew point's own enthalpy, an ulp
// inside it, gave q an ulp above 1 from the rounding of the molar masses.
TEST(Regressions, FlashAtTheDewPointKeepsQWithinOne)
{
    const Mixture &m = blend("R448A");
    const double p = 623342.75339353539;
    const double h = saturationAtP(m, p).vapour.h;
    for (double v : {h, std::nextafter(h, 0.0), std::nextafter(std::nextafter(h, 0.0), 0.0)}) {
        const State st = statePH(m, p, v);
        if (st.q) {
            EXPECT_LE(*st.q, 1.0);
            EXPECT_GE(*st.q, 0.0);
        }
    }
}

// Found by fuzz_fluids: near the critical pressure (R407A at 42 bar) an
// enthalpy an ulp beside the dew point's gave a two-phase state whose mean
// density lay 3e-14 below the dew point's: the flash's ends were its own,
// not saturationAtP's, and its tie line only as close as its tolerance.
TEST(Regressions, FlashNearTheDewPointStaysWithinTheDome)
{
    const Mixture &m = blend("R407A");
    const double p = 4237395.0260353582;
    const Saturation s = saturationAtP(m, p);
    for (double h : {391982.75280279038, s.vapour.h, std::nextafter(s.vapour.h, 0.0), s.liquid.h,
                     std::nextafter(s.liquid.h, 1e9)}) {
        SCOPED_TRACE(h);
        const State st = statePH(m, p, h);
        if (st.phase == Phase::TwoPhase) {
            EXPECT_GE(st.T, s.liquid.T);
            EXPECT_LE(st.T, s.vapour.T);
            EXPECT_GE(st.rho, s.vapour.rho);
            EXPECT_LE(st.rho, s.liquid.rho);
        } else if (st.phase == Phase::Vapour) {
            EXPECT_GE(st.T, s.vapour.T);
        } else {
            EXPECT_EQ(st.phase, Phase::Liquid);
            EXPECT_LE(st.T, s.liquid.T);
        }
    }
}

// Bubble and dew points between the curves' table's top and the critical
// point: the substitution stalled a kelvin or two short of it (R410A-mix
// refused everything above 342.5 K), Newton's method from the table's top
// follows the curves. Each row pins a point that was refused: the two
// curves in order, the phases apart, the bubble point back from its own
// pressure, and the slope positive.
struct NearCriticalRow {
    const char *name, *blend;
    double below;   // K below the blend's critical temperature
};

std::ostream &operator<<(std::ostream &os, const NearCriticalRow &r) { return os << r.name; }

class NearCritical : public testing::TestWithParam<NearCriticalRow> {};

TEST_P(NearCritical, BubbleAndDewPointsAreFollowedThere)
{
    const NearCriticalRow &r = GetParam();
    const Mixture &m = blend(r.blend);
    const double T = m.Tcrit() - r.below;
    const Equilibrium b = bubbleAtT(m, T), d = dewAtT(m, T);
    EXPECT_GE(b.bulk.p, d.bulk.p * (1 - 1e-9));
    EXPECT_GT(d.bulk.p, 0.9 * m.pcrit());
    EXPECT_LT(b.bulk.p, 1.01 * m.pcrit());
    EXPECT_GT(b.bulk.rho, 1.02 * b.incipient.rho);
    EXPECT_LT(d.bulk.rho, d.incipient.rho / 1.02);
    EXPECT_GT(b.dpdT, 0);
    EXPECT_GT(d.dpdT, 0);
    const Equilibrium bp = bubbleAtP(m, b.bulk.p);
    EXPECT_NEAR(bp.bulk.T, T, 1e-6);
    double sum = 0;
    for (double x : b.incipientMoleFractions) sum += x;
    EXPECT_NEAR(sum, 1, 1e-12);
    // The (T, p) states just off both curves are placed on their sides.
    EXPECT_EQ(stateTP(m, T, b.bulk.p * 1.001).phase, Phase::Liquid);
    EXPECT_EQ(stateTP(m, T, d.bulk.p * 0.999).phase, Phase::Vapour);
}

INSTANTIATE_TEST_SUITE_P(
    Blends, NearCritical,
    testing::Values(NearCriticalRow{"R410A_mix_four_thousandths_below", "R410A-mix", 344.4941 - 344.490},
                    NearCriticalRow{"R410A_mix_half_a_kelvin_below", "R410A-mix", 0.5},
                    NearCriticalRow{"R410A_mix_a_tenth_below", "R410A-mix", 0.1},
                    NearCriticalRow{"R454B_a_tenth_below", "R454B", 0.1},
                    NearCriticalRow{"R404A_mix_a_tenth_below", "R404A-mix", 0.1},
                    NearCriticalRow{"R448A_half_a_kelvin_below", "R448A", 0.5},
                    NearCriticalRow{"R449A_a_kelvin_below", "R449A", 1.0},
                    NearCriticalRow{"R455A_a_kelvin_below", "R455A", 1.0},
                    NearCriticalRow{"R407C_mix_a_fifth_below", "R407C-mix", 0.2}),
    [](const testing::TestParamInfo<NearCriticalRow> &info) { return std::string(info.param.name); });

// Beyond the curves' table's top but outside the box about the critical
// point a (T, p) state is placed without the curves: the vapour below the
// dew pressure, the liquid above the bubble pressure, as the curves
// themselves say.
TEST(CriticalPoint, StatesBeyondTheTableOutsideTheBoxKeepTheirSides)
{
    for (const char *name : {"R410A-mix", "R448A", "R454B"}) {
        SCOPED_TRACE(name);
        const Mixture &m = blend(name);
        const double T = m.Tcrit() - 0.5;
        const Saturation s = saturationAtT(m, T);
        EXPECT_EQ(stateTP(m, T, 2e5).phase, Phase::Vapour);
        EXPECT_LT(stateTP(m, T, 2e5).rho, s.vapour.rho);
        EXPECT_EQ(stateTP(m, T, 1.1 * m.pcrit()).phase, Phase::Liquid);
        EXPECT_GT(stateTP(m, T, 1.1 * m.pcrit()).rho, s.liquid.rho);
    }
}

// mixture.h's worked examples near the critical point, which
// mixtureequilibria.h and mixtureflash.h repeat.
TEST(CriticalPoint, TheHeadersExamples)
{
    const Mixture &r410a = blend("R410A-mix");
    EXPECT_NEAR(r410a.Tcrit(), 344.4941, 5e-5);
    const Saturation s = saturationAtT(r410a, 344.490);
    EXPECT_NEAR(s.liquid.p, 49.0095e5, 5);
    EXPECT_NEAR(s.vapour.p, 49.0072e5, 5);
    EXPECT_THROW(bubbleAtT(r410a, 344.494), FluidError);
    try {
        statePH(blend("R455A"), 45.56e5, 350e3);
        ADD_FAILURE() << "a flash whose dew point lies past the critical temperature";
    } catch (const FluidError &e) {
        EXPECT_NE(std::string(e.what()).find("too close to the critical pressure"), std::string::npos) << e.what();
    }
}

// mixturemodel.h's worked example: the model's own pressure at the density
// the independent implementation found for R448A at 86.3 degrees C and
// 4.343 bar (tests/data/blend-states.jsonl), with no solver between, so
// that a wrong term shows here and not only through a density solve.
TEST(Model, PressureAtTheReferenceDensity)
{
    const State st = stateTRho(blend("R448A"), 86.3 + kT0, 12.9815663386);
    EXPECT_EQ(st.phase, Phase::Vapour);
    expectRelative(st.p, 4.343e5, 1e-8, "p");
}

// rootfinding.h's worked example: a root known in closed form, so that the
// bracket's bookkeeping, which the critical point and the flashes share,
// is checked apart from them.
TEST(HeaderExamples, IllinoisFindsTheSquareRootOfTwo)
{
    const double root = illinois([](double x) { return x * x - 2; }, 1, 2, -1, 2, 1e-12);
    EXPECT_NEAR(root, std::sqrt(2.0), 1e-12);
}

// ------------------------------------------------------------ below a component's triple point

// The highest of a blend's components' lower limits, which bounded it before
// they were averaged: R744's triple point for R455A, R125's for R407C-mix.
double highestComponentLimit(const Mixture &m)
{
    double T = 0;
    for (std::size_t i = 0; i < m.size(); ++i) T = std::max(T, m.component(i).Tmin);
    return T;
}

// mixture.h's and mixturemodel.h's rule and examples: the components' lower
// limits averaged by mole fraction, below the highest of them for every
// blend (each holds a component whose triple point lies above the others').
TEST(LowTemperature, TheRangeIsTheComponentsAveragedByMoleFraction)
{
    for (const Mixture *m : allMixtures()) {
        SCOPED_TRACE(std::string(m->name()));
        double mean = 0;
        for (std::size_t i = 0; i < m->size(); ++i) mean += m->moleFractions()[i] * m->component(i).Tmin;
        EXPECT_NEAR(m->Tmin(), mean, 1e-9);
        EXPECT_LT(m->Tmin(), highestComponentLimit(*m));
        EXPECT_EQ(fluid(std::string(m->name())).Tmin(), m->Tmin());
    }
    EXPECT_NEAR(blend("R455A").Tmin(), 132.59, 0.005);
    EXPECT_NEAR(highestComponentLimit(blend("R455A")), 216.59, 0.005);   // R744's triple point
    EXPECT_NEAR(blend("R407C-mix").Tmin(), 157.56, 0.005);
    EXPECT_NEAR(highestComponentLimit(blend("R407C-mix")), 172.52, 0.005);   // R125's
}

// mixture.h's examples: R455A's dew point at 0.8 bar, a low-temperature
// evaporator's, with its bubble point below R744's triple point; and at
// 30 Pa a dew point whose bubble point lies below the blend's range, given
// on its own while saturationAtP, which needs both, refuses.
TEST(LowTemperature, R455ADewPointAtLowPressures)
{
    const Mixture &m = blend("R455A");
    const Equilibrium d = dewAtP(m, 0.8e5), b = bubbleAtP(m, 0.8e5);
    EXPECT_NEAR(d.bulk.T - kT0, -43.47, 0.005);
    EXPECT_NEAR(b.bulk.T - kT0, -57.05, 0.005);
    EXPECT_LT(b.bulk.T, highestComponentLimit(m));
    EXPECT_NEAR(dewAtT(m, d.bulk.T).bulk.p, 0.8e5, 1e-4);
    EXPECT_NEAR(bubbleAtT(m, b.bulk.T).bulk.p, 0.8e5, 1e-4);
    const Saturation s = saturationAtP(fluid("R455A"), 0.8e5);
    EXPECT_EQ(s.vapour.T, d.bulk.T);
    EXPECT_EQ(s.liquid.T, b.bulk.T);
    EXPECT_EQ(dewPointAtP(fluid("R455A"), 0.8e5).T, d.bulk.T);
    EXPECT_EQ(bubblePointAtP(fluid("R455A"), 0.8e5).T, b.bulk.T);
    ASSERT_TRUE(s.vapour.mu && s.liquid.mu);   // a design needs both viscosities

    const State low = dewPointAtP(fluid("R455A"), 30);
    EXPECT_NEAR(low.T, 141.54, 0.005);
    EXPECT_EQ(low.phase, Phase::Vapour);
    EXPECT_EQ(dewAtP(m, 30).bulk.T, low.T);
    EXPECT_THROW(bubblePointAtP(fluid("R455A"), 30), FluidError);
    try {
        saturationAtP(fluid("R455A"), 30);
        FAIL() << "no error";
    } catch (const FluidError &e) {
        EXPECT_NE(std::string(e.what()).find("the bubble point at 0.0003 bar lies at"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("132.59 K (-140.56 °C)"), std::string::npos) << e.what();
    }
    // A pure fluid's ends are its saturation's.
    const Saturation r134a = saturationAtP(fluid("R134a"), 1e5);
    EXPECT_EQ(dewPointAtP(fluid("R134a"), 1e5).h, r134a.vapour.h);
    EXPECT_EQ(bubblePointAtP(fluid("R134a"), 1e5).h, r134a.liquid.h);
}

// Sublimation pressure of solid R744, Pa (Span & Wagner, J. Phys. Chem. Ref.
// Data 25, 1509 (1996), eq. 3.12).
double r744SublimationPressure(double T)
{
    const double Tt = 216.592, pt = 517950, t = 1 - T / Tt;
    return pt * std::exp(Tt / T * (-14.740846 * t + 2.4327015 * std::pow(t, 1.9) - 5.3061778 * std::pow(t, 2.9)));
}

// mixturemodel.h's check of R455A's range: the R744 dissolved in its
// liquid does not freeze out down to the blend's limit, its fugacity at
// the bubble point (the liquid richest in R744) below solid R744's, the
// sublimation pressure (whose own vapour is ideal to 1e-4 there). The
// equation's triple point taken for the blend's would have refused all of
// this range.
TEST(LowTemperature, NoSolidR744FreezesOutOfR455A)
{
    using namespace multifluid;
    const Mixture &mix = blend("R455A");
    const Model &m = mix.model();
    ASSERT_EQ(mix.component(0).name, "R744");
    auto ratio = [&](double T) {
        const Equilibrium b = bubbleAtT(mix, T);
        const double rho = b.bulk.rho / m.Mz;
        const Vec lnphi = lnPhi(m, m.z, T, rho, b.bulk.p);
        return m.z[0] * std::exp(lnphi[0]) * b.bulk.p / r744SublimationPressure(T);
    };
    double last = 0;
    for (double T = 216.5; T >= mix.Tmin(); T -= 7) {
        SCOPED_TRACE(T);
        const double r = ratio(T);
        EXPECT_GT(r, last);   // nearer freezing as T falls
        EXPECT_LT(r, 1);
        last = r;
    }
    EXPECT_NEAR(ratio(mix.Tmin()), 0.87, 0.005);
    EXPECT_NEAR(ratio(-60 + kT0), 0.057, 0.0005);
}

// Pressure and dp/drho of the blend's own composition at (T, rho molar),
// from the model with no solver between.
struct Isotherm {
    double p, dpdrho;
};

Isotherm isotherm(const Mixture &mix, double T, double rho)
{
    using namespace multifluid;
    const Model &m = mix.model();
    const Reducing red = reducing(m, m.z);
    const HelmholtzTerms r = residual(m, m.z, red.Tr / T, rho / red.rhor, nullptr);
    return {rho * m.R * T * (1 + r.ad), m.R * T * (1 + 2 * r.ad + r.add)};
}

// mixturemodel.h's check of every blend's range: from the limit up past
// the highest component limit the bubble and dew curves are positive and
// rise with T, the bubble's above the dew's; the liquid gets denser as T
// falls and lies on the equations' own liquid branch: dp/drho > 0 up to
// 30 % denser, and down to where the branch's pressure falls below zero,
// so the loops every isotherm draws inside the dome (at 0 degrees C too)
// lie between the phases and no denser root answers a liquid's pressure;
// the vapour likewise from the dilute gas up. (Its first row is
// mixtureequilibria.h's example: R513A's bubble point at its limit, which
// an extrapolated start put on the loop.)
TEST(LowTemperature, EveryBlendStaysPhysicalDownToItsLimit)
{
    for (const Mixture *m : allMixtures()) {
        const double top = highestComponentLimit(*m) + 5, step = (top - m->Tmin()) / 12;
        Saturation last{};
        bool first = true;
        for (double T = m->Tmin(); T <= top + 1e-9; T += step) {
            SCOPED_TRACE(std::string(m->name()) + " at " + std::to_string(T) + " K");
            const Saturation s = saturationAtT(*m, T);
            EXPECT_GT(s.vapour.p, 0);
            EXPECT_GE(s.liquid.p, s.vapour.p);
            EXPECT_GT(s.liquid.rho, s.vapour.rho);
            EXPECT_GT(s.vapour.h, s.liquid.h);
            EXPECT_GT(s.vapour.s, s.liquid.s);
            if (!first) {
                EXPECT_GT(s.liquid.p, last.liquid.p);
                EXPECT_GT(s.vapour.p, last.vapour.p);
                EXPECT_LT(s.liquid.rho, last.liquid.rho);
                EXPECT_GT(s.vapour.rho, last.vapour.rho);
                EXPECT_GT(s.liquid.h, last.liquid.h);
                EXPECT_GT(s.vapour.h, last.vapour.h);
            }
            const double rhoL = s.liquid.rho / m->molarMass(), rhoV = s.vapour.rho / m->molarMass();
            EXPECT_NEAR(isotherm(*m, T, rhoL).p, s.liquid.p, 1e-6 * s.liquid.p + 1e-3);
            for (double f = 1; f <= 1.3; f += 0.01) EXPECT_GT(isotherm(*m, T, f * rhoL).dpdrho, 0) << f;
            double rho = rhoL;
            int steps = 0;
            for (; isotherm(*m, T, rho).p >= 0 && steps < 400; ++steps, rho *= 0.999)
                ASSERT_GT(isotherm(*m, T, rho).dpdrho, 0) << "a loop on the liquid branch at " << rho << " mol/m³";
            EXPECT_LT(steps, 400) << "the liquid branch's pressure never fell below zero";
            for (double f = 1e-3; f <= 1; f += 0.05) EXPECT_GT(isotherm(*m, T, f * rhoV).dpdrho, 0) << f;
            last = s;
            first = false;
        }
    }
}

// R455A about R744's triple point, where the range went on from: the
// curves and their states smooth through it (no kink from a solver on
// another root, nor from the curves' table), each curve's slope that of
// its pressure.
TEST(LowTemperature, R455AIsSmoothThroughR744sTriplePoint)
{
    const Mixture &m = blend("R455A");
    std::vector<Saturation> s;
    for (int t = -75; t <= -35; ++t) s.push_back(saturationAtT(m, t + kT0));
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        SCOPED_TRACE(-75 + static_cast<int>(i));
        auto second = [&](auto get) { return get(s[i + 1]) - 2 * get(s[i]) + get(s[i - 1]); };
        EXPECT_LT(std::abs(second([](const Saturation &x) { return std::log(x.liquid.p); })), 1e-3);
        EXPECT_LT(std::abs(second([](const Saturation &x) { return std::log(x.vapour.p); })), 1e-3);
        EXPECT_LT(std::abs(second([](const Saturation &x) { return x.liquid.h; })), 10.0);   // J/kg over 1 K
        EXPECT_LT(std::abs(second([](const Saturation &x) { return x.vapour.h; })), 10.0);
        EXPECT_LT(std::abs(second([](const Saturation &x) { return x.liquid.s; })), 0.1);    // J/(kg K)
        EXPECT_LT(std::abs(second([](const Saturation &x) { return x.vapour.s; })), 0.1);
        EXPECT_LT(std::abs(second([](const Saturation &x) { return x.liquid.rho; })), 0.05);
        const Saturation &c = s[i];
        expectRelative(c.dpdTLiquid, (s[i + 1].liquid.p - s[i - 1].liquid.p) / 2, 2e-3, "dp/dT bubble");
        expectRelative(c.dpdTVapour, (s[i + 1].vapour.p - s[i - 1].vapour.p) / 2, 2e-3, "dp/dT dew");
    }
}

// States of the affected blends at low-temperature evaporating conditions
// and below the old limits: the dew and bubble points round-trip through
// their pressures, and (p, h) and (p, s) flashes of a subcooled liquid,
// three qualities and a superheated vapour at the dew pressure return the
// states they came from.
struct ColdRow {
    const char *blend;
    double t;   // degrees C
};

std::ostream &operator<<(std::ostream &os, const ColdRow &r) { return os << r.blend << " at " << r.t; }

class ColdStates : public testing::TestWithParam<ColdRow> {};

TEST_P(ColdStates, RoundTripAndOrder)
{
    const Mixture &m = blend(GetParam().blend);
    const double T = GetParam().t + kT0;
    const Saturation s = saturationAtT(m, T);
    EXPECT_GT(s.liquid.p, s.vapour.p);
    EXPECT_NEAR(dewAtP(m, s.vapour.p).bulk.T, T, 1e-7);
    EXPECT_NEAR(bubbleAtP(m, s.liquid.p).bulk.T, T, 1e-7);
    // At the dew pressure the bubble point lies colder by the glide.
    const double p = s.vapour.p;
    const Saturation atP = saturationAtP(m, p);
    EXPECT_NEAR(atP.vapour.T, T, 1e-7);
    EXPECT_LT(atP.liquid.T, T);
    const double hL = atP.liquid.h, hV = atP.vapour.h;
    for (double h : {hL - 2e3, hL + 0.25 * (hV - hL), hL + 0.5 * (hV - hL), hL + 0.75 * (hV - hL), hV + 20e3}) {
        SCOPED_TRACE(h);
        const State a = statePH(m, p, h);
        EXPECT_NEAR(a.h, h, 1e-3);
        const State b = statePS(m, p, a.s);
        EXPECT_NEAR(b.T, a.T, 1e-6);
        EXPECT_NEAR(b.h, h, 1e-2);
        if (a.phase == Phase::TwoPhase) {
            ASSERT_TRUE(a.q.has_value());
            EXPECT_GT(*a.q, 0);
            EXPECT_LT(*a.q, 1);
            EXPECT_GT(a.T, atP.liquid.T);
            EXPECT_LT(a.T, atP.vapour.T);
            continue;
        }
        EXPECT_EQ(a.phase, h < hL ? Phase::Liquid : Phase::Vapour);
        const State c = stateTP(m, a.T, p);
        EXPECT_NEAR(c.h, h, 1e-3);
        EXPECT_NEAR(c.rho, a.rho, 1e-8 * a.rho);
        EXPECT_TRUE(a.mu.has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(BelowTheOldLimits, ColdStates,
                         testing::Values(ColdRow{"R455A", -45}, ColdRow{"R455A", -50}, ColdRow{"R455A", -60},
                                         ColdRow{"R455A", -80}, ColdRow{"R455A", -120}, ColdRow{"R407C-mix", -103},
                                         ColdRow{"R448A", -110}, ColdRow{"R404A-mix", -102},
                                         ColdRow{"R452A", -110}, ColdRow{"R410A-mix", -110},
                                         ColdRow{"R513A", -110}),
                         [](const testing::TestParamInfo<ColdRow> &info) {
                             std::string name = std::string(info.param.blend) + "_" +
                                                std::to_string(static_cast<int>(-info.param.t));
                             for (char &c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// Below the limit every entry refuses, naming it.
TEST(LowTemperature, RefusedBelowTheLimitWhichTheMessageNames)
{
    for (const Mixture *m : allMixtures()) {
        SCOPED_TRACE(std::string(m->name()));
        const double T = m->Tmin() - 0.5;
        const std::string limit = messages::kelvin(m->Tmin());
        const std::function<void()> calls[] = {
            [&] { saturationAtT(*m, T); },
            [&] { dewAtT(*m, T); },
            [&] { stateTP(*m, T, 1e5); },
            [&] { stateTRho(*m, T, 1000); },
        };
        for (const auto &call : calls) {
            try {
                call();
                ADD_FAILURE() << "no error";
            } catch (const FluidError &e) {
                EXPECT_NE(std::string(e.what()).find("below the lower limit of the components' equations of state, " +
                                                      limit),
                          std::string::npos)
                    << e.what();
            }
        }
    }
}

// ------------------------------------------------------------ errors

// messages.h's examples of the range checks and of name matching (its
// others: test_fluids), which both the pure fluids and the blends word
// their limits by.
TEST(HeaderExamples, MessagesOfRangesAndNames)
{
    const auto says = [](const std::function<void()> &call) -> std::string {
        try {
            call();
        } catch (const FluidError &e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_EQ(says([] { messages::checkT("R454B", 200, 200.1, 400, "the components' equations of state"); }),
              "R454B: temperature 200 K (-73.15 °C) is below the lower limit of the components' equations of state, "
              "200.1 K (-73.05 °C)");
    EXPECT_EQ(says([] { messages::checkP("R32", 0, 7e7, "the equation of state"); }), "R32: pressure 0 bar is not positive");
    EXPECT_EQ(says([] { messages::checkP("R32", 8e7, 7e7, "the equation of state"); }),
              "R32: pressure 800 bar is above the upper limit of the equation of state, 700 bar");
    EXPECT_EQ(says([] { messages::checkP("R32", std::numeric_limits<double>::quiet_NaN(), 7e7, "the equation of state"); }),
              "R32: the pressure is not a finite number");
    EXPECT_EQ(says([] { messages::checkT("R32", 300, 136.34, 435, "the equation of state"); }), "no error");
    EXPECT_TRUE(messages::equalsIgnoreCase("r410a-mix", "R410A-mix"));
    EXPECT_FALSE(messages::equalsIgnoreCase("R410A", "R410A-mix"));
}

struct ErrorCase {
    const char *name;
    std::function<void()> call;
    const char *says;
};

std::ostream &operator<<(std::ostream &os, const ErrorCase &c) { return os << c.name; }

class Errors : public testing::TestWithParam<ErrorCase> {};

TEST_P(Errors, ThrowTheFluidErrorNamingBlendAndLimit)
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

INSTANTIATE_TEST_SUITE_P(
    Inputs, Errors,
    testing::Values(
        ErrorCase{"nan_temperature", [] { bubbleAtT(blend("R454B"), nan); }, "R454B: the temperature is not a finite number"},
        ErrorCase{"nan_enthalpy", [] { statePH(blend("R448A"), 5e5, nan); }, "R448A: the enthalpy is not a finite number"},
        // Below R744's triple point R455A is admitted (mixture.h), down to
        // its components' lower limits averaged by mole fraction.
        ErrorCase{"below_the_averaged_limits", [] { dewAtT(blend("R455A"), 132.5); },
                  "R455A: temperature 132.5 K (-140.65 °C) is below the lower limit of the components' equations "
                  "of state, 132.59 K (-140.56 °C)"},
        ErrorCase{"negative_pressure", [] { stateTP(blend("R452A"), 300, -1); }, "is not positive"},
        ErrorCase{"inside_the_glide", [] { stateTP(blend("R407C-mix"), kT0, 5e5); }, "R407C-mix: at 273.15 K"},
        ErrorCase{"bubble_above_the_dome", [] { bubbleAtT(blend("R410A-mix"), 400); }, "R410A-mix: the bubble point at 400 K"},
        ErrorCase{"dew_above_the_dome", [] { dewAtP(blend("R454C"), 80e5); }, "R454C: the dew point at 80 bar"},
        // Found by fuzz_fluids: a pressure whose bubble point lies below the
        // components' range gave a bubble temperature below it. (Found at
        // 1338 Pa, when R448A stopped at R125's triple point; now at 100 Pa,
        // between the dew pressure at its lowest temperature, 69 Pa, and the
        // bubble pressure there, 193 Pa.)
        ErrorCase{"bubble_below_the_range", [] { saturationAtP(blend("R448A"), 100); },
                  "outside the components' equations of state"},
        // Found by fuzz_fluids: the same pressure's flash called the state
        // two-phase, where saturationAtP has no dome.
        ErrorCase{"flash_below_the_range", [] { statePH(blend("R448A"), 100, 300e3); },
                  "the bubble point lies below the lower limit"},
        // A subcooled liquid colder than the blend's range: the flash's
        // bracket closed on its lowest temperature, which the mixture's
        // statePH gave back with another enthalpy.
        ErrorCase{"liquid_below_the_range", [] { statePH(blend("R448A"), 2e3, 20e3); },
                  "R448A: at 0.02 bar the given enthalpy lies outside the components' equations of state"},
        ErrorCase{"near_the_critical_point", [] { stateTP(blend("R449A"), blend("R449A").Tcrit() + 1, blend("R449A").pcrit()); },
                  "too close to the critical point"},
        // Newton's method follows the curves to a few thousandths of a
        // kelvin of the critical point (344.4941 K); closer it is refused.
        ErrorCase{"saturation_near_the_critical_point", [] { saturationAtT(blend("R410A-mix"), 344.494); },
                  "R410A-mix: the bubble point at 344.494 K (71.34 °C) lies too close to the critical point"}),
    [](const testing::TestParamInfo<ErrorCase> &info) { return std::string(info.param.name); });

} // namespace
