// The line-design library: the worked examples of its headers, the friction
// factor table, a hand-checked circuit per line kind, the recommendation and
// the double riser, properties over many random circuits, and bad inputs.
//
// Where a test expects a number, that number was computed independently of
// this library: either it comes from the published source named beside it,
// or it was computed with python3 from the formulas of the headers and the
// state values listed in the test (double precision, the same operations
// written out by hand), and the test says which.

#include "design.h"
#include "hydraulics.h"
#include "linesizing.h"
#include "oilreturn.h"
#include "pressurerating.h"
#include "temploss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace lirvo::design;
namespace fl = lirvo::fluids;

namespace {

constexpr double kC = 273.15;

void expectRel(double got, double want, double tol, const std::string &what)
{
    EXPECT_LE(std::abs(got - want), tol * std::abs(want)) << what << ": got " << got << ", want " << want;
}

// ------------------------------------------------------------ friction factor

struct FrictionCase {
    std::string name;
    double re, relRough, f;
};
std::ostream &operator<<(std::ostream &os, const FrictionCase &c) { return os << c.name; }

class ChurchillTable : public testing::TestWithParam<FrictionCase> {};

// Reference values computed with python3 from the formula in double
// precision; the one the Python fluids library documents for its
// Churchill_1977 (0.018462624566280075 at Re = 1e5, eps/D = 1e-4) agrees.
TEST_P(ChurchillTable, MatchesTheReferenceValues)
{
    const FrictionCase &c = GetParam();
    EXPECT_NEAR(hydraulics::churchill(c.re, c.relRough), c.f, 5e-11);
}

INSTANTIATE_TEST_SUITE_P(
    Reference, ChurchillTable,
    testing::Values(FrictionCase{"laminar_1000_smooth", 1000, 0, 0.0640000000},
                    FrictionCase{"laminar_2000", 2000, 1e-4, 0.0320433188},
                    FrictionCase{"transition_3000", 3000, 1e-4, 0.0430489926},
                    FrictionCase{"turbulent_1e4_smooth", 1e4, 0, 0.0310021307},
                    FrictionCase{"turbulent_1e5", 1e5, 1e-4, 0.0184626246},
                    FrictionCase{"rough_1e6", 1e6, 1e-3, 0.0200219564},
                    FrictionCase{"turbulent_1e7", 1e7, 1e-4, 0.0122097379}),
    [](const auto &info) { return info.param.name; });

// 64/Re deep in laminar flow, where the formula's first term is all there is.
TEST(Churchill, IsLaminarLowDown)
{
    for (double re : {0.01, 1.0, 100.0, 500.0}) {
        SCOPED_TRACE(re);
        expectRel(hydraulics::churchill(re, 1e-3), 64 / re, 1e-9, "f");
    }
}

// hydraulics.h worked example, computed with python3 from its formulas.
TEST(Hydraulics, WorkedExample)
{
    const hydraulics::Flow f = hydraulics::flow(0.10, 9.0, 11.0e-6, 32.13e-3, 1.5e-6);
    expectRel(f.velocityMS, 13.7040, 1e-5, "u");
    expectRel(f.reynolds, 360252.3, 1e-6, "Re");
    expectRel(f.frictionFactor, 0.014483, 1e-4, "f");
    expectRel(hydraulics::frictionDrop(f, 32.13e-3, 30, 0), 11428, 1e-4, "dp");
}

// f_T against the Python fluids library's Crane values quoted in the method
// sheet; within the 2 % hydraulics.h states.
TEST(Hydraulics, CraneFullyTurbulentFactor)
{
    const std::pair<double, double> crane[] = {
        {15.8e-3, 0.0255}, {26.6e-3, 0.0223}, {52.5e-3, 0.0188}, {102.3e-3, 0.0162}, {154.1e-3, 0.0149}};
    for (auto [d, fT] : crane) {
        SCOPED_TRACE(d);
        expectRel(hydraulics::craneFullyTurbulent(d), fT, 0.02, "f_T");
    }
}

// Worked example: four short elbows (4 x 30), a tee's branch (60) and a ball
// valve (3): sum L/D = 183; f_T at 25.6 mm = 0.022756856 (python3 from the
// formula), K = 4.1645047.
TEST(Hydraulics, FittingsWorkedExample)
{
    Fittings f;
    f.elbow90Short = 4;
    f.teeBranch = 1;
    f.ballValve = 1;
    EXPECT_EQ(hydraulics::sumLD(f), 183);
    expectRel(hydraulics::craneFullyTurbulent(25.6e-3), 0.022756856175, 1e-9, "f_T");
    expectRel(hydraulics::sumLD(f) * hydraulics::craneFullyTurbulent(25.6e-3), 4.16450468, 1e-8, "K");
}

// Each fitting kind counts with its own L/D (Crane's table as design.h
// quotes it): one of a kind at a time.
TEST(Hydraulics, EachFittingKindCounts)
{
    struct Kind {
        const char *name;
        int Fittings::*count;
        double ld;
    };
    const Kind kinds[] = {
        {"elbow90_short", &Fittings::elbow90Short, 30}, {"elbow90_long", &Fittings::elbow90Long, 20},
        {"elbow45", &Fittings::elbow45, 16},             {"tee_run", &Fittings::teeRun, 20},
        {"tee_branch", &Fittings::teeBranch, 60},        {"ball_valve", &Fittings::ballValve, 3},
        {"globe_valve", &Fittings::globeValve, 340},     {"check_valve", &Fittings::checkValve, 135},
        {"sight_glass", &Fittings::sightGlass, 20},
    };
    for (const Kind &k : kinds) {
        SCOPED_TRACE(k.name);
        Fittings f;
        f.*k.count = 3;
        EXPECT_EQ(hydraulics::sumLD(f), 3 * k.ld);
    }
}

TEST(Hydraulics, StaticHeadOnlyWhenRising)
{
    EXPECT_NEAR(hydraulics::staticRise(1000, 2), 19613.3, 1e-9);
    EXPECT_EQ(hydraulics::staticRise(1000, 0), 0);
    EXPECT_EQ(hydraulics::staticRise(1000, -5), 0);
}

// ------------------------------------------------------------ oil return

// oilreturn.h worked example, python3 from its two formulas.
TEST(OilReturn, WorkedExample)
{
    expectRel(oil::density(-2), 965.4965156, 1e-10, "rho_oil");
    expectRel(oil::minimumVelocity(25.6e-3, 10.0, -2), 3.8794922405, 1e-9, "u_min");
}

TEST(OilReturn, GasDenserThanTheOilNeedsNoVelocity)
{
    EXPECT_GT(oil::density(400), 0);
    EXPECT_LT(oil::density(404), 0);
    EXPECT_EQ(oil::minimumVelocity(25.6e-3, 50, 404), 0);
    EXPECT_EQ(oil::minimumVelocity(25.6e-3, 900, 100), 0);   // 832 kg/m^3 of oil
}

// ------------------------------------------------------------ temperature loss

struct LossCase {
    std::string name;
    std::string fluid;
    LineKind kind;
    double tC;     // the line's saturation temperature: T0, TK (dew) or TK (its dew pressure's bubble point)
    double dpKPa;
};
std::ostream &operator<<(std::ostream &os, const LossCase &c) { return os << c.name; }

class TemperatureLoss : public testing::TestWithParam<LossCase> {};

// The inversion is checked by going forward again on the same curve: the
// saturation pressure at the displaced temperature is the displaced
// pressure; and the convexity of ln p against T puts the exact loss between
// the linear estimates with the slopes at the two ends.
TEST_P(TemperatureLoss, InvertsTheRightCurveExactly)
{
    const LossCase &c = GetParam();
    const fl::Fluid &f = fl::fluid(c.fluid);
    const double dp = c.dpKPa * 1e3;
    const fl::Saturation at = fl::saturationAtT(f, c.tC + kC);
    const double p = at.vapour.p;   // the dew pressure, as compressor ratings state it
    if (c.kind == LineKind::Suction) {
        const temploss::Loss l = temploss::suction(f, c.tC + kC, p, dp);
        ASSERT_FALSE(l.beyondCurve);
        const fl::Saturation end = fl::saturationAtT(f, c.tC + kC - l.dtK);
        expectRel(end.vapour.p, p - dp, 1e-9, "p_dew(T0 - dT)");
        EXPECT_GE(l.dtK, dp / at.dpdTVapour);
        EXPECT_LE(l.dtK, dp / end.dpdTVapour);
    } else if (c.kind == LineKind::Discharge) {
        const temploss::Loss l = temploss::discharge(f, c.tC + kC, p, dp);
        ASSERT_FALSE(l.beyondCurve);
        const fl::Saturation end = fl::saturationAtT(f, c.tC + kC + l.dtK);
        expectRel(end.vapour.p, p + dp, 1e-9, "p_dew(TK + dT)");
        EXPECT_LE(l.dtK, dp / at.dpdTVapour);
        EXPECT_GE(l.dtK, dp / end.dpdTVapour);
    } else {
        const fl::Saturation bubble = fl::saturationAtP(f, p);
        const double tb = bubble.liquid.T;
        const temploss::Loss l = temploss::liquid(f, tb, p, dp);
        ASSERT_FALSE(l.beyondCurve);
        const fl::Saturation end = fl::saturationAtT(f, tb - l.dtK);
        expectRel(end.liquid.p, p - dp, 1e-9, "p_bub(Tbub - dT)");
        EXPECT_GE(l.dtK, dp / bubble.dpdTLiquid);
        EXPECT_LE(l.dtK, dp / end.dpdTLiquid);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Curves, TemperatureLoss,
    testing::Values(LossCase{"R134a_suction", "R134a", LineKind::Suction, -10, 10},
                    LossCase{"R404A_suction_dew", "R404A", LineKind::Suction, -35, 8},
                    LossCase{"R717_suction", "R717", LineKind::Suction, -30, 5},
                    LossCase{"R744_suction", "R744", LineKind::Suction, -40, 30},
                    LossCase{"R410A_discharge_dew", "R410A", LineKind::Discharge, 45, 60},
                    LossCase{"R290_discharge", "R290", LineKind::Discharge, 50, 40},
                    LossCase{"R407C_liquid_bubble", "R407C", LineKind::Liquid, 40, 50},
                    LossCase{"R134a_liquid", "R134a", LineKind::Liquid, 35, 20}),
    [](const auto &info) { return info.param.name; });

// temploss.h worked example: R134a at -10 degrees C less 10 kPa. The value is
// the one the forward check above pins down; 1.288 K stands in the header.
TEST(TemperatureLoss, WorkedExample)
{
    const fl::Fluid &f = fl::fluid("R134a");
    const double p0 = fl::saturationAtT(f, 263.15).vapour.p;
    expectRel(p0, 200603, 1e-5, "p0");   // 200.60 kPa in published R134a tables
    EXPECT_NEAR(temploss::suction(f, 263.15, p0, 10e3).dtK, 1.2880, 5e-5);
}

// A blend's liquid line is measured on the bubble curve, its vapour lines on
// the dew curve: the two losses differ for the same drop.
TEST(TemperatureLoss, BlendUsesBubbleForLiquidAndDewForVapour)
{
    const fl::Fluid &f = fl::fluid("R407C");
    const fl::Saturation s = fl::saturationAtT(f, 313.15);
    const fl::Saturation atPk = fl::saturationAtP(f, s.vapour.p);
    EXPECT_GT(s.vapour.T - atPk.liquid.T, 3);   // R407C glides about 5 K
    const double liquid = temploss::liquid(f, atPk.liquid.T, s.vapour.p, 50e3).dtK;
    const double dewSide = fl::saturationAtP(f, s.vapour.p).vapour.T - fl::saturationAtP(f, s.vapour.p - 50e3).vapour.T;
    expectRel(liquid, atPk.liquid.T - fl::saturationAtP(f, s.vapour.p - 50e3).liquid.T, 1e-12, "bubble");
    EXPECT_NE(liquid, dewSide);
}

// Off the curve the loss is the span to the curve's end: for R134a the
// solver's curve reaches down to within 0.5 K of the equation's lowest
// temperature; for R407C, whose bubble curve the solver stops where both
// curves' ancillaries are defined, it ends higher, and the bound stays below
// T0 - Tmin.
TEST(TemperatureLoss, OffTheCurveIsALowerBoundAndFlagged)
{
    const fl::Fluid &f = fl::fluid("R134a");
    const double p0 = fl::saturationAtT(f, 263.15).vapour.p;
    const temploss::Loss s = temploss::suction(f, 263.15, p0, 2 * p0);
    EXPECT_TRUE(s.beyondCurve);
    EXPECT_NEAR(s.dtK, 263.15 - f.Tmin(), 0.5);
    EXPECT_LE(s.dtK, 263.15 - f.Tmin());
    const double pk = fl::saturationAtT(f, 313.15).vapour.p;
    const temploss::Loss d = temploss::discharge(f, 313.15, pk, f.pcrit());
    EXPECT_TRUE(d.beyondCurve);
    EXPECT_DOUBLE_EQ(d.dtK, f.Tcrit() - 313.15);
    const temploss::Loss l = temploss::liquid(f, 313.15, pk, pk);
    EXPECT_TRUE(l.beyondCurve);
    EXPECT_NEAR(l.dtK, 313.15 - f.Tmin(), 0.5);
    EXPECT_LE(l.dtK, 313.15 - f.Tmin());

    const fl::Fluid &b = fl::fluid("R407C");
    const double pb = fl::saturationAtT(b, 313.15).vapour.p;
    const double tb = fl::saturationAtP(b, pb).liquid.T;
    const temploss::Loss bl = temploss::liquid(b, tb, pb, pb - 1);
    EXPECT_TRUE(bl.beyondCurve);
    EXPECT_GT(bl.dtK, 100);
    EXPECT_LE(bl.dtK, tb - b.Tmin());
    // Just inside the end the loss is exact and a little smaller.
    const temploss::Loss inside = temploss::suction(f, 263.15, p0, p0 * 0.9);
    EXPECT_FALSE(inside.beyondCurve);
    EXPECT_LT(inside.dtK, s.dtK);
}

// ------------------------------------------------------------ catalogues

TEST(Catalogues, RowsAscendAndAgreeWithTheirWalls)
{
    ASSERT_EQ(catalogues().size(), 8u);
    for (const Catalogue &c : catalogues()) {
        SCOPED_TRACE(std::string(c.key));
        EXPECT_EQ(findCatalogue(c.key), &c);
        EXPECT_FALSE(c.name.empty());
        EXPECT_FALSE(c.source.empty());
        const bool pipe = c.material == Material::Steel || c.material == Material::Stainless;
        EXPECT_EQ(c.roughnessMm, pipe ? 0.046 : 0.0015);
        ASSERT_FALSE(c.rows.empty());
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const TubeRow &r = c.rows[i];
            SCOPED_TRACE(std::string(r.label));
            EXPECT_FALSE(r.label.empty());
            EXPECT_GT(r.wallMm, 0);
            // Steel's inside diameters are stated to 0.01 mm.
            EXPECT_NEAR(r.idMm, r.odMm - 2 * r.wallMm, 0.011);
            if (i > 0) {
                EXPECT_GT(r.idMm, c.rows[i - 1].idMm);
            }
        }
    }
    EXPECT_EQ(findCatalogue("en 12735"), nullptr);
}

// Rows from their sources, converted by hand: ASTM B280 1-1/8 in with a
// 0.050 in wall: 28.575 mm, inside 26.035 mm; ASME B36.10M DN 50: 60.3 x
// 3.91, inside 52.48; Lawton Tube 28 x 1.2: inside 25.6.
TEST(Catalogues, RowsFromTheirSources)
{
    struct Row {
        const char *catalogue, *label;
        double od, wall, id;
    };
    const Row rows[] = {
        {"en12735", "28 × 1.2", 28, 1.2, 25.6},         {"en12735", "66.7 × 2.0", 66.7, 2.0, 62.7},
        {"en12735", "108 × 2.5", 108, 2.5, 103},        {"astm-b280", "1-1/8", 28.575, 1.27, 26.035},
        {"astm-b280", "4-1/8", 104.775, 2.794, 99.187}, {"astm-b280", "1/4", 6.35, 0.762, 4.826},
        {"asme-sch40", "DN 50", 60.3, 3.91, 52.48},     {"asme-sch40", "DN 8", 13.7, 2.24, 9.22},
        {"asme-sch40", "DN 300", 323.8, 10.31, 303.18}, {"classic", "12 × 0.45", 12, 0.45, 11.1},
    };
    for (const Row &want : rows) {
        SCOPED_TRACE(want.label);
        const Catalogue *c = findCatalogue(want.catalogue);
        ASSERT_NE(c, nullptr);
        const TubeRow *found = nullptr;
        for (const TubeRow &r : c->rows)
            if (r.label == want.label) found = &r;
        ASSERT_NE(found, nullptr);
        EXPECT_NEAR(found->odMm, want.od, 1e-9);
        EXPECT_NEAR(found->wallMm, want.wall, 1e-9);
        EXPECT_NEAR(found->idMm, want.id, 1e-9);
    }
}

// The classic catalogue is the existing program's table, row for row.
TEST(Catalogues, ClassicIsTheExistingTable)
{
    const Catalogue *c = findCatalogue("classic");
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->rows.size(), static_cast<std::size_t>(lirvo::kStandardTubeRows));
    for (int i = 0; i < lirvo::kStandardTubeRows; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(c->rows[i].odMm, lirvo::StandardTubes[2 * i], 1e-5);
        EXPECT_NEAR(c->rows[i].idMm, lirvo::StandardTubes[2 * i + 1], 1e-5);
    }
}

// ------------------------------------------------------------ states

// design.h worked example. The state values are the fluids library's (p0
// is the 200.60 kPa of published R134a tables), pinned here as the inputs of
// the hand checks below; the mass flow and h2 follow by hand (python3):
//   m = 20 kW / (399.47923 - 251.94204) kJ/kg = 0.135559 kg/s = 488.01256 kg/h
//   h2 = 399.47923 + (434.72453 - 399.47923) / 0.7 = 449.82966 kJ/kg
TEST(States, WorkedExample)
{
    const CircuitStates s = circuitStates(Circuit{});
    EXPECT_EQ(s.fluid->name(), "R134a");
    expectRel(s.p0, 200603.307, 1e-8, "p0");
    expectRel(s.pk, 1016593.022, 1e-8, "pk");
    EXPECT_DOUBLE_EQ(s.suction.T, 271.15);
    EXPECT_DOUBLE_EQ(s.liquid.T, 310.15);
    EXPECT_NEAR(s.Tbubble, 313.15, 1e-9);   // a pure fluid: the bubble point is TK
    expectRel(s.suction.h, 399479.23235, 1e-10, "h_suction");
    expectRel(s.liquid.h, 251942.04460, 1e-10, "h_liquid");
    expectRel(s.massFlowKgH, 488.0125553285016, 1e-12, "m");
    const double h2s = fl::statePS(*s.fluid, s.pk, s.suction.s).h;
    expectRel(h2s, 434724.52824, 1e-10, "h2s");
    expectRel(s.discharge.h, 449829.6550434177, 1e-12, "h2");
    EXPECT_EQ(s.minimumMassFlowKgH, s.massFlowKgH);   // no minimum load: full load
    EXPECT_FALSE(s.minimumLoadGiven);
}

// The same flow stated as a mass flow, and the minimum load in its two forms.
TEST(States, MassFlowAndMinimumLoadForms)
{
    Circuit c;
    c.capacityKW.reset();
    c.massFlowKgH = 488.0125553285016;
    c.minimumCapacityPercent = 40;
    const CircuitStates s = circuitStates(c);
    expectRel(s.capacityKW, 20, 1e-12, "capacity");
    expectRel(s.minimumCapacityKW, 8, 1e-12, "minimum");
    expectRel(s.minimumMassFlowKgH, 0.4 * 488.0125553285016, 1e-12, "m_min");
    EXPECT_TRUE(s.minimumLoadGiven);

    Circuit k;
    k.minimumCapacityKW = 8;
    expectRel(circuitStates(k).minimumMassFlowKgH, 0.4 * 488.0125553285016, 1e-12, "m_min from kW");
}

// A given discharge temperature replaces the compression.
TEST(States, GivenDischargeTemperature)
{
    Circuit c;
    c.isentropicEfficiency.reset();
    c.dischargeC = 80;
    const CircuitStates s = circuitStates(c);
    EXPECT_NEAR(s.discharge.T, 353.15, 1e-9);
    EXPECT_NEAR(s.discharge.p, s.pk, 1e-6 * s.pk);
}

// A blend condenses from its dew point down to its bubble point: the liquid
// line starts the subcooling below the bubble point of the condensing
// pressure, and every line keeps its own pressure.
TEST(States, BlendLiquidFromTheBubblePoint)
{
    Circuit c;
    c.refrigerant = "R407C";
    c.evaporatingC = -5;
    c.condensingC = 45;
    const CircuitStates s = circuitStates(c);
    const fl::Saturation atPk = fl::saturationAtP(*s.fluid, s.pk);
    EXPECT_NEAR(s.Tbubble, atPk.liquid.T, 1e-9);
    EXPECT_LT(s.Tbubble, 318.15 - 3);
    EXPECT_NEAR(s.liquid.T, s.Tbubble - 3, 1e-9);
    EXPECT_NEAR(s.liquid.p, s.pk, 1e-6 * s.pk);
    EXPECT_NEAR(fl::saturationAtP(*s.fluid, s.p0).vapour.T, 268.15, 1e-6);
    EXPECT_NEAR(s.suction.T, 268.15 + 8, 1e-9);
}

// R455A (3 % R744 by mass) evaporating at -45 and -60 degrees C: the bubble
// point of its dew pressure lies below R744's triple point (-56.56), which
// bounded the blend before its range became its components' averaged. The
// circuit designs, every suction row's temperature loss read off the dew
// curve below that pressure, none beyond it.
TEST(States, R455AEvaporatingBelowR744sTriplePoint)
{
    const fl::Fluid &f = fl::fluid("R455A");
    for (double t0 : {-45.0, -60.0}) {
        SCOPED_TRACE(t0);
        Circuit c;
        c.refrigerant = "R455A";
        c.evaporatingC = t0;
        c.condensingC = 40;
        const Design d = design(c);
        const double p0 = fl::saturationAtT(f, t0 + kC).vapour.p;
        EXPECT_NEAR(d.states.p0, p0, 1e-9 * p0);
        EXPECT_LT(fl::bubblePointAtP(f, p0).T, 216.59);
        EXPECT_EQ(d.states.suction.phase, fl::Phase::Vapour);
        EXPECT_TRUE(d.states.suction.mu.has_value());
        EXPECT_NEAR(d.states.suction.T, t0 + kC + c.superheatK, 1e-9);
        int onTheCurve = 0;
        for (const Candidate &k : d.suction.candidates) {
            SCOPED_TRACE(k.dpKPa);
            EXPECT_GT(k.dtK, 0);
            // A drop that leaves under 10 % of the pressure (the smallest
            // rows) may run past the curve's end at the blend's limit.
            if (k.dpKPa * 1e3 > 0.9 * p0) continue;
            EXPECT_FALSE(k.dtBeyondCurve);
            EXPECT_NEAR(k.dtK, t0 + kC - fl::dewPointAtP(f, p0 - k.dpKPa * 1e3).T, 1e-6);
            ++onTheCurve;
        }
        EXPECT_GE(onTheCurve, 3);
        for (LineKind kind : {LineKind::Suction, LineKind::Discharge, LineKind::Liquid})
            EXPECT_LT(d.line(kind).verdict.row, d.line(kind).candidates.size());
    }
    // Below the blend's lowest temperature the design is refused, the limit
    // in the error's figures.
    Circuit cold;
    cold.refrigerant = "R455A";
    cold.evaporatingC = -141;
    try {
        design(cold);
        ADD_FAILURE() << "designed";
    } catch (const DesignError &e) {
        EXPECT_EQ(e.problem(), Problem::BelowLowestTemperature) << e.what();
        EXPECT_EQ(e.key(), "evaporating_c");
        EXPECT_EQ(e.value(), -141);
        EXPECT_NEAR(e.limit(), f.Tmin() - kC, 1e-12);
        EXPECT_NEAR(e.limit(), -140.56, 0.005);
    }
}

// No superheat and no subcooling: the saturated ends themselves; then every
// liquid row flashes, since any drop takes the saturated liquid below its
// bubble point.
TEST(States, SaturatedEnds)
{
    Circuit c;
    c.superheatK = 0;
    c.subcoolingK = 0;
    const Design d = design(c);
    EXPECT_NEAR(d.states.suction.T, 263.15, 1e-9);
    EXPECT_NEAR(d.states.liquid.T, 313.15, 1e-9);
    EXPECT_FALSE(d.liquid.recommended);
    for (const Candidate &k : d.liquid.candidates) EXPECT_EQ(k.verdict, Verdict::Flashes);
    EXPECT_EQ(d.liquid.verdict.outcome, Outcome::NoRowFits);
    EXPECT_EQ(d.liquid.verdict.row, d.liquid.candidates.size() - 1);
    ASSERT_FALSE(d.liquid.candidates.back().failed.empty());
    EXPECT_EQ(d.liquid.candidates.back().failed.front().kind, LimitKind::Flashing);
}

// ------------------------------------------------------------ a hand-checked circuit

// R134a, -10/40 degrees C, superheat 8 K, subcooling 3 K, 20 kW down to 8
// kW, eta_is 0.7, with a line of each kind laid out below. Expected values:
// python3 from the formulas of hydraulics.h and oilreturn.h and these state
// values (the fluids library's, checked in States.WorkedExample):
//   m = 488.01255532850161 kg/h, m_min = 195.20502213140065 kg/h
//   suction   rho = 9.6606369994255505, mu = 1.0693606431708253e-05, -2 C
//   discharge rho = 42.397946774174194, mu = 1.3579621119122552e-05,
//             T = 341.32369165858449 K
//   liquid    rho = 1159.9218123682856, mu = 0.00016802596719006654
// The temperature loss is then the fluids library's saturation curve at the
// hand-computed pressure.
Circuit handChecked()
{
    Circuit c;
    c.minimumCapacityKW = 8;
    c.suction.lengthM = 30;
    c.suction.riseM = 3;
    c.suction.extraLengthM = 2;
    c.suction.fittings.elbow90Long = 4;
    c.suction.fittings.ballValve = 1;
    c.discharge.catalogue = "astm-b280";
    c.discharge.lengthM = 12;
    c.discharge.riseM = 4;
    c.discharge.fittings.elbow90Short = 6;
    c.discharge.fittings.checkValve = 1;
    c.liquid.catalogue = "asme-sch40";
    c.liquid.lengthM = 20;
    c.liquid.riseM = 5;
    c.liquid.fittings.elbow90Short = 3;
    c.liquid.fittings.globeValve = 1;
    c.liquid.fittings.sightGlass = 1;
    c.liquid.componentsKPa = {14, 7};
    return c;
}

struct HandCase {
    std::string name;
    LineKind kind;
    std::string label;
    double u, uMin, re, f, leq, dpFriction, dpStatic, dp, volumeL, chargeKg;
    std::optional<double> oilNeed;
};
std::ostream &operator<<(std::ostream &os, const HandCase &c) { return os << c.name; }

class HandChecked : public testing::TestWithParam<HandCase> {};

TEST_P(HandChecked, Row)
{
    const HandCase &h = GetParam();
    static const Design d = design(handChecked());
    const LineResult &line = d.line(h.kind);
    const Candidate *c = nullptr;
    for (const Candidate &k : line.candidates)
        if (k.row->label == h.label) c = &k;
    ASSERT_NE(c, nullptr);
    const double tol = 1e-12;
    expectRel(c->velocityMS, h.u, tol, "u");
    expectRel(c->velocityMinLoadMS, h.uMin, tol, "u at minimum load");
    expectRel(c->reynolds, h.re, tol, "Re");
    expectRel(c->frictionFactor, h.f, tol, "f");
    expectRel(c->fittingsEquivalentLengthM, h.leq, tol, "fittings' equivalent length");
    expectRel(c->dpFrictionKPa, h.dpFriction / 1e3, tol, "dp friction");
    expectRel(c->dpStaticKPa, h.dpStatic / 1e3, tol, "dp static");
    expectRel(c->dpKPa, h.dp / 1e3, tol, "dp");
    expectRel(c->volumeL, h.volumeL, tol, "volume");
    expectRel(c->chargeKg, h.chargeKg, tol, "charge");

    const fl::Fluid &f = *d.states.fluid;
    if (h.kind == LineKind::Suction) {
        EXPECT_NEAR(c->dtK, 263.15 - fl::saturationAtP(f, d.states.p0 - h.dp).vapour.T, 1e-9);
    } else if (h.kind == LineKind::Discharge) {
        EXPECT_NEAR(c->dtK, fl::saturationAtP(f, d.states.pk + h.dp).vapour.T - 313.15, 1e-9);
    } else {
        const double loss = 313.15 - fl::saturationAtP(f, d.states.pk - h.dp).liquid.T;
        EXPECT_NEAR(c->dtK, loss, 1e-9);
        ASSERT_TRUE(c->subcoolingLeftK);
        EXPECT_NEAR(*c->subcoolingLeftK, 3 - loss, 1e-9);
    }
    EXPECT_EQ(c->oilMinimumVelocityMS.has_value(), h.oilNeed.has_value());
    if (h.oilNeed) {
        expectRel(*c->oilMinimumVelocityMS, *h.oilNeed, tol, "oil");
        EXPECT_EQ(*c->oilReturnOk, h.uMin >= *h.oilNeed);
    } else {
        EXPECT_FALSE(c->oilReturnOk);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, HandChecked,
    testing::Values(
        // 42 x 1.5, D = 39 mm; 4 long elbows + a ball valve (L/D 83); 30 + 2 m;
        // rise 3 m.
        HandCase{"suction_42x1_5", LineKind::Suction, "42 × 1.5", 11.746368889691052, 4.6985475558764209,
                 413856.52806135692, 0.014077199571331864, 4.6999974127743798, 8828.7807803329069,
                 284.21545749124971, 9112.9962378241562, 35.837718195825566, 0.34621518637757875,
                 4.8726075847545438},
        // 7/8 in ACR, D = (0.875 - 2 x 0.045) in; 6 short elbows + a check
        // valve (L/D 315); 12 m, rise 4 m.
        HandCase{"discharge_7_8", LineKind::Discharge, "7/8", 10.239695479790109, 4.0958781919160439,
                 637452.14515801624, 0.013760734471205458, 11.102144811475203, 35438.836527682557,
                 1663.1272989318213, 37101.963826614381, 3.7469497956822662, 0.15886297800283958,
                 1.5584406243117861},
        // DN 15 steel, D = 15.76 mm, eps = 46 um; 3 short elbows, a globe
        // valve and a sight glass (L/D 450); 20 m, rise 5 m; 14 + 7 kPa.
        HandCase{"liquid_DN15", LineKind::Liquid, "DN 15", 0.59909745070299369, 0.23963898028119748,
                 65178.745332218597, 0.028214669804998566, 6.5231422776982129, 9884.106058864536,
                 56874.736206307236, 87758.84226517177, 3.9015062173813209, 4.5254421626310757, std::nullopt}),
    [](const auto &info) { return info.param.name; });

// ------------------------------------------------------------ recommendation

// The rule of design.h, checked on a design's own candidate table: the
// recommended row is the first that meets every limit, each verdict names
// the first limit its row fails, and its failed limits are exactly the
// limits it fails, each with its figures.
void checkVerdicts(const Design &d, LineKind kind)
{
    SCOPED_TRACE(std::string(lineName(kind)));
    const LineResult &r = d.line(kind);
    const LineInput &in = d.circuit.line(kind);
    ASSERT_EQ(r.candidates.size(), r.catalogue->rows.size());
    EXPECT_LT(r.verdict.row, r.candidates.size());
    std::optional<std::size_t> first;
    for (std::size_t i = 0; i < r.candidates.size(); ++i) {
        const Candidate &c = r.candidates[i];
        SCOPED_TRACE(std::string(c.row->label));
        EXPECT_EQ(c.row, &r.catalogue->rows[i]);
        EXPECT_EQ(c.mawpBar, rating::mawpBar(*r.catalogue, *c.row, r.designPressure.ratingTemperatureC));
        const bool weak = c.mawpBar < r.designPressure.bar;
        const bool flashes = c.subcoolingLeftK && *c.subcoolingLeftK <= 0;
        const bool over = c.dtBeyondCurve || c.dtK > in.budgetK;
        const bool fast = c.velocityMS > in.maxVelocityMS;
        const bool slow = c.oilReturnOk && !*c.oilReturnOk;
        const Verdict want = weak    ? Verdict::BelowDesignPressure
                           : flashes ? Verdict::Flashes
                           : over    ? Verdict::OverBudget
                           : fast    ? Verdict::TooFast
                           : slow    ? Verdict::TooSlowForOil
                           : !first  ? Verdict::Recommended
                                     : Verdict::Passes;
        EXPECT_EQ(c.verdict, want) << verdictName(c.verdict) << " / " << verdictName(want);
        if (want == Verdict::Recommended) first = i;
        std::vector<FailedLimit> failed;
        if (weak) failed.push_back({LimitKind::Pressure, c.mawpBar, r.designPressure.bar, false});
        if (flashes) failed.push_back({LimitKind::Flashing, c.dtK, in.budgetK, c.dtBeyondCurve});
        if (over) failed.push_back({LimitKind::Budget, c.dtK, in.budgetK, c.dtBeyondCurve});
        if (fast) failed.push_back({LimitKind::Ceiling, c.velocityMS, in.maxVelocityMS, false});
        if (slow) failed.push_back({LimitKind::OilReturn, c.velocityMinLoadMS, c.oilMinimumVelocityMS.value_or(0), false});
        ASSERT_EQ(c.failed.size(), failed.size());
        for (std::size_t k = 0; k < failed.size(); ++k) {
            EXPECT_EQ(c.failed[k].kind, failed[k].kind);
            EXPECT_EQ(c.failed[k].value, failed[k].value);
            EXPECT_EQ(c.failed[k].beyondCurve, failed[k].beyondCurve);
            // The flashing limit is the subcooling, which the row does not carry.
            if (failed[k].kind != LimitKind::Flashing) EXPECT_EQ(c.failed[k].limit, failed[k].limit);
            else EXPECT_EQ(c.failed[k].limit - c.failed[k].value, *c.subcoolingLeftK);
        }
    }
    EXPECT_EQ(r.recommended, first);
    if (first) {
        EXPECT_EQ(r.verdict.outcome, Outcome::Recommended);
        EXPECT_EQ(r.verdict.row, *first);
    } else {
        EXPECT_NE(r.verdict.outcome, Outcome::Recommended);
    }
}

TEST(Recommendation, FollowsTheRuleOnEveryLine)
{
    for (const Circuit &c : {Circuit{}, handChecked()}) {
        const Design d = design(c);
        for (LineKind k : {LineKind::Suction, LineKind::Discharge, LineKind::Liquid}) checkVerdicts(d, k);
    }
}

// The default circuit's lines, checked against the hand computation of
// python3 with the formulas and the states of the hand-checked circuit (bare
// 30 m lines): liquid 15 x 1.0 loses 20.11 kPa (0.743 K) and 18 x 1.0 7.380
// kPa (0.271 K) against the 0.5 K budget; discharge 22 x 1.2 50.11 kPa (1.80
// K), 28 x 1.2 13.39 kPa (0.489 K); suction 35 x 1.5 19.00 kPa, 42 x 1.5
// 7.22 kPa (0.93 K).
TEST(Recommendation, DefaultCircuit)
{
    const Design d = design(Circuit{});
    ASSERT_TRUE(d.liquid.recommended);
    EXPECT_EQ(d.liquid.candidates[*d.liquid.recommended].row->label, "18 × 1.0");
    EXPECT_NEAR(d.liquid.candidates[4].dpKPa, 20.110, 5e-4);
    EXPECT_NEAR(d.liquid.candidates[5].dpKPa, 7.380, 5e-4);
    ASSERT_TRUE(d.discharge.recommended);
    EXPECT_EQ(d.discharge.candidates[*d.discharge.recommended].row->label, "28 × 1.2");
    EXPECT_NEAR(d.discharge.candidates[6].dpKPa, 50.107, 5e-4);
    ASSERT_TRUE(d.suction.recommended);
    EXPECT_EQ(d.suction.candidates[*d.suction.recommended].row->label, "42 × 1.5");
    EXPECT_NEAR(d.suction.candidates[8].dpKPa, 18.999, 5e-4);
    EXPECT_NEAR(d.suction.candidates[9].dpKPa, 7.217, 5e-4);
    for (LineKind k : {LineKind::Suction, LineKind::Discharge, LineKind::Liquid}) {
        EXPECT_TRUE(d.line(k).warnings.empty());
        EXPECT_FALSE(d.line(k).doubleRiser);
    }
}

// The hand-checked liquid line: the 5 m lift (56.9 kPa) and the 21 kPa of
// components cost more than the 0.5 K budget in any tube; the verdict says
// that no size helps, rather than blaming the largest row.
TEST(Recommendation, FixedLossesAboveTheBudgetAreNamed)
{
    const Design d = design(handChecked());
    EXPECT_FALSE(d.liquid.recommended);
    EXPECT_EQ(d.liquid.verdict.outcome, Outcome::NoRowFits);
    ASSERT_TRUE(d.liquid.verdict.fixedLoss);
    const FixedLoss &f = *d.liquid.verdict.fixedLoss;
    EXPECT_TRUE(f.components);
    EXPECT_TRUE(f.rise);
    EXPECT_FALSE(f.usesUpSubcooling);
    EXPECT_GT(f.dtK, 0.5);
    for (const Candidate &c : d.liquid.candidates) EXPECT_GT(c.dtK, 0.5);
}

// The largest row too small: the verdict names the catalogue and the limit.
TEST(Recommendation, LargestRowTooSmall)
{
    Circuit c;
    c.capacityKW = 5000;
    c.suction.catalogue = "astm-b280";
    const Design d = design(c);
    EXPECT_FALSE(d.suction.recommended);
    EXPECT_EQ(d.suction.verdict.outcome, Outcome::NoRowFits);
    EXPECT_EQ(d.suction.candidates[d.suction.verdict.row].row->label, "4-1/8");
    EXPECT_FALSE(d.suction.verdict.fixedLoss);
}

// A minimum load without a riser changes nothing; a riser without a minimum
// load is checked at full load and says so.
TEST(Recommendation, RiserWithoutMinimumLoadWarns)
{
    Circuit c;
    c.suction.riseM = 3;
    const Design d = design(c);
    ASSERT_EQ(d.suction.warnings.size(), 1u);
    EXPECT_EQ(d.suction.warnings[0].kind, WarningKind::NoMinimumLoad);
    EXPECT_EQ(d.suction.warnings[0].value, 3);
    for (const Candidate &k : d.suction.candidates) EXPECT_EQ(k.velocityMinLoadMS, k.velocityMS);
    EXPECT_FALSE(d.discharge.candidates[0].oilReturnOk);
}

// ------------------------------------------------------------ double riser

// R134a at 10 % of 20 kW with a 6 m suction riser: the rows small enough for
// the oil at 2 kW are far over the budget at 20 kW. The proposal is checked
// against its own rule with the hydraulics functions: the small riser alone
// carries the oil at minimum load, the split gives both risers the same
// friction per metre, no more than the rest of the line's row, within the
// ceiling, and both carry the oil at full load.
TEST(DoubleRiser, MeetsItsRule)
{
    Circuit c;
    c.minimumCapacityPercent = 10;
    c.suction.riseM = 6;
    const Design d = design(c);
    const LineResult &s = d.suction;
    EXPECT_FALSE(s.recommended);
    ASSERT_TRUE(s.doubleRiser);
    const DoubleRiser &dr = *s.doubleRiser;
    EXPECT_EQ(s.verdict.outcome, Outcome::DoubleRiser);
    EXPECT_EQ(s.candidates[s.verdict.row].row, dr.rest);
    EXPECT_GE(dr.smallVelocityMinLoadMS, dr.smallOilMinimumVelocityMS);
    EXPECT_LE(dr.small->idMm, dr.large->idMm);

    const fl::State &g = d.states.suction;
    const double m = d.states.massFlowKgH / 3600, mMin = d.states.minimumMassFlowKgH / 3600;
    const double eps = 1.5e-6, tC = g.T - kC;
    auto flow = [&](const TubeRow *r, double mass) { return hydraulics::flow(mass, g.rho, *g.mu, r->idMm * 1e-3, eps); };
    auto gradient = [&](const TubeRow *r, double mass) {
        const hydraulics::Flow f = flow(r, mass);
        return f.frictionFactor / (r->idMm * 1e-3) * f.dynamicPa;
    };
    auto need = [&](const TubeRow *r) { return oil::minimumVelocity(r->idMm * 1e-3, g.rho, tC); };

    expectRel(dr.smallVelocityMinLoadMS, flow(dr.small, mMin).velocityMS, 1e-12, "small at minimum load");
    EXPECT_GE(dr.smallVelocityMinLoadMS, need(dr.small));
    const double ms = dr.smallShare * m, ml = (1 - dr.smallShare) * m;
    expectRel(gradient(dr.small, ms), gradient(dr.large, ml), 1e-9, "equal friction per metre");
    EXPECT_LE(gradient(dr.small, ms), gradient(dr.rest, m) * (1 + 1e-9));
    expectRel(dr.smallVelocityMS, flow(dr.small, ms).velocityMS, 1e-12, "small at full load");
    expectRel(dr.largeVelocityMS, flow(dr.large, ml).velocityMS, 1e-12, "large at full load");
    EXPECT_LE(dr.smallVelocityMS, 20);
    EXPECT_LE(dr.largeVelocityMS, 20);
    EXPECT_GE(dr.smallVelocityMS, need(dr.small));
    EXPECT_GE(dr.largeVelocityMS, need(dr.large));

    // The sizes, by a separate python3 run of the rule with the formulas and
    // the states of the hand-checked circuit, the 1 K budget taken as the
    // 7.7985 kPa between the dew pressures at -10 and -11 degrees C: small
    // 22 x 1.2, large 42 x 1.5, 13.85 % of the flow in the small one, 6.440
    // and 10.120 m/s.
    EXPECT_EQ(dr.small->label, "22 × 1.2");
    EXPECT_EQ(dr.large->label, "42 × 1.5");
    EXPECT_EQ(dr.rest->label, "42 × 1.5");
    EXPECT_NEAR(dr.smallShare, 0.1385, 5e-4);
    EXPECT_NEAR(dr.smallVelocityMS, 6.440, 1e-3);
    EXPECT_NEAR(dr.largeVelocityMS, 10.120, 1e-3);

    // The rest of the line is the smallest row within budget and ceiling.
    std::size_t rest = 0;
    while (&s.catalogue->rows[rest] != dr.rest) ++rest;
    EXPECT_LE(s.candidates[rest].dtK, 1.0);
    EXPECT_LE(s.candidates[rest].velocityMS, 20);
    ASSERT_GT(rest, 0u);
    EXPECT_TRUE(s.candidates[rest - 1].dtK > 1.0 || s.candidates[rest - 1].velocityMS > 20);
    // The small riser is the largest that carries the oil alone at 2 kW.
    std::size_t small = 0;
    while (&s.catalogue->rows[small] != dr.small) ++small;
    EXPECT_LT(s.candidates[small + 1].velocityMinLoadMS, need(&s.catalogue->rows[small + 1]));
}

// A discharge riser gets the same treatment; the liquid line never does.
TEST(DoubleRiser, DischargeToo)
{
    Circuit c;
    c.minimumCapacityPercent = 5;
    c.discharge.riseM = 8;
    c.liquid.riseM = 8;
    const Design d = design(c);
    EXPECT_FALSE(d.discharge.recommended);
    EXPECT_TRUE(d.discharge.doubleRiser);
    EXPECT_FALSE(d.liquid.doubleRiser);
    for (const Candidate &k : d.liquid.candidates) EXPECT_FALSE(k.oilReturnOk);
}

// ------------------------------------------------------------ properties

bool finiteCandidate(const Candidate &c)
{
    for (double v : {c.velocityMS, c.velocityMinLoadMS, c.reynolds, c.frictionFactor, c.fittingsEquivalentLengthM,
                     c.dpFrictionKPa, c.dpStaticKPa, c.dpComponentsKPa, c.dpKPa, c.dtK, c.volumeL, c.chargeKg})
        if (!std::isfinite(v)) return false;
    if (c.subcoolingLeftK && !std::isfinite(*c.subcoolingLeftK)) return false;
    if (c.oilMinimumVelocityMS && !std::isfinite(*c.oilMinimumVelocityMS)) return false;
    return true;
}

// Random circuits over many fluids, catalogues and line layouts (a fixed
// seed, so a failure repeats): a longer line never has a smaller pressure
// drop, a bigger tube never a higher velocity (nor a larger drop or loss),
// every number is finite and every line has a verdict.
TEST(Properties, LongerLinesAndBiggerTubes)
{
    std::mt19937 rng(20261214);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const char *fluids[] = {"R134a", "R404A", "R410A", "R407C", "R507A", "R22", "R32", "R290", "R717", "R1234yf"};
    const char *cats[] = {"en12735", "astm-b280", "asme-sch40", "classic"};
    // The pressure catalogues and the ambient class from a stream of their
    // own, so the circuits drawn stay those the test has always drawn.
    std::mt19937 rngPressure(20261215);
    auto pickPressure = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rngPressure); };
    const char *pressureCats[] = {"k65", "asme-sch80", "ss-sch10s", "ss-sch40s"};
    int designs = 0;
    for (int n = 0; n < 60; ++n) {
        Circuit c;
        c.refrigerant = fluids[pick(10)];
        c.evaporatingC = uniform(-40, 5);
        c.condensingC = uniform(30, 50);
        c.superheatK = uniform(0, 20);
        c.subcoolingK = uniform(0, 10);
        c.capacityKW = std::exp(uniform(std::log(0.5), std::log(2000)));
        c.minimumCapacityPercent = uniform(5, 100);
        c.ambient = std::array{AmbientClass::Upto32, AmbientClass::Upto38, AmbientClass::Upto43}[pickPressure(3)];
        for (LineKind k : {LineKind::Suction, LineKind::Discharge, LineKind::Liquid}) {
            LineInput &in = k == LineKind::Suction ? c.suction : k == LineKind::Discharge ? c.discharge : c.liquid;
            in.catalogue = cats[pick(4)];
            if (pickPressure(3) == 0) in.catalogue = pressureCats[pickPressure(4)];
            in.lengthM = uniform(0, 100);
            in.riseM = uniform(-1, 1) * in.lengthM * 0.5;
            in.fittings.elbow90Short = pick(8);
            in.fittings.teeBranch = pick(3);
            in.fittings.globeValve = pick(2);
            if (pick(2)) in.componentsKPa = {uniform(0, 30)};
        }
        SCOPED_TRACE(c.refrigerant + " " + std::to_string(c.evaporatingC) + "/" + std::to_string(c.condensingC) +
                     " " + std::to_string(*c.capacityKW) + " kW");
        const Design d = design(c);
        ++designs;
        Circuit longer = c;
        for (LineInput *in : {&longer.suction, &longer.discharge, &longer.liquid}) in->lengthM *= 1.5 + 1e-3;
        const Design dl = design(longer);
        for (LineKind k : {LineKind::Suction, LineKind::Discharge, LineKind::Liquid}) {
            SCOPED_TRACE(std::string(lineName(k)));
            const LineResult &r = d.line(k);
            checkVerdicts(d, k);
            for (std::size_t i = 0; i < r.candidates.size(); ++i) {
                const Candidate &a = r.candidates[i];
                SCOPED_TRACE(std::string(a.row->label));
                EXPECT_TRUE(finiteCandidate(a));
                EXPECT_GE(dl.line(k).candidates[i].dpKPa, a.dpKPa);
                EXPECT_GE(dl.line(k).candidates[i].dtK, a.dtK);
                if (i + 1 < r.candidates.size()) {
                    const Candidate &b = r.candidates[i + 1];
                    EXPECT_LE(b.velocityMS, a.velocityMS);
                    EXPECT_LE(b.dpKPa, a.dpKPa);
                    EXPECT_LE(b.dtK, a.dtK);
                }
            }
        }
    }
    EXPECT_EQ(designs, 60);
}

// Every fluid at the edges of the admitted inputs: either a DesignError that
// names an input, or a design whose every number is finite and every line
// has a verdict. Never a NaN, another exception or a hang.
TEST(Properties, EdgesOfEveryFluid)
{
    int designs = 0, refused = 0;
    for (const fl::Fluid *f : fl::allFluids()) {
        const double tmin = f->Tmin() - kC, tcrit = f->Tcrit() - kC;
        struct Edge {
            const char *name;
            double t0, tk, sh, sc, capacity, eta, length;
            const char *catalogue;
        };
        const Edge edges[] = {
            {"coldest", tmin + 1, std::min(tmin + 60, tcrit - 1), 0, 0, 0.01, 1, 0, "classic"},
            {"near_critical", tcrit - 40, tcrit - 0.5, 60, 60, 100000, 0.3, 10000, "asme-sch40"},
            {"wide", tmin + 5, tcrit - 5, 30, 10, 500, 0.5, 300, "astm-b280"},
            {"tiny_long", std::max(tmin + 1, -20.0), std::min(30.0, tcrit - 1), 5, 2, 0.01, 0.7, 10000, "en12735"},
        };
        for (const Edge &e : edges) {
            SCOPED_TRACE(std::string(f->name()) + " " + e.name);
            Circuit c;
            c.refrigerant = std::string(f->name());
            c.evaporatingC = e.t0;
            c.condensingC = e.tk;
            c.superheatK = e.sh;
            c.subcoolingK = e.sc;
            c.capacityKW = e.capacity;
            c.minimumCapacityPercent = 1;
            c.isentropicEfficiency = e.eta;
            for (LineInput *in : {&c.suction, &c.discharge, &c.liquid}) {
                in->catalogue = e.catalogue;
                in->lengthM = e.length;
                in->riseM = e.length / 2;
                in->fittings.globeValve = 1000;
                in->componentsKPa = {10000};
            }
            try {
                const Design d = design(c);
                ++designs;
                for (LineKind k : {LineKind::Suction, LineKind::Discharge, LineKind::Liquid}) {
                    EXPECT_LT(d.line(k).verdict.row, d.line(k).candidates.size());
                    for (const Candidate &cand : d.line(k).candidates) EXPECT_TRUE(finiteCandidate(cand));
                    if (d.line(k).doubleRiser) {
                        EXPECT_TRUE(std::isfinite(d.line(k).doubleRiser->smallShare));
                    }
                }
            } catch (const DesignError &err) {
                ++refused;
                const std::string m = err.what();
                const bool named = m.find("_c ") != std::string::npos || m.find("_k ") != std::string::npos ||
                                   m.find("isentropic_efficiency") != std::string::npos ||
                                   m.find("state") != std::string::npos || m.find("compressor") != std::string::npos;
                EXPECT_TRUE(named) << m;
            }
        }
    }
    EXPECT_GT(designs, refused);
}

// ------------------------------------------------------------ bad input

struct BadCase {
    std::string name;
    std::function<void(Circuit &)> change;
    std::string key;   // the message must name it
};
std::ostream &operator<<(std::ostream &os, const BadCase &c) { return os << c.name; }

class BadInput : public testing::TestWithParam<BadCase> {};

TEST_P(BadInput, IsADesignErrorNamingTheInput)
{
    Circuit c;
    GetParam().change(c);
    try {
        design(c);
        FAIL() << "no error";
    } catch (const DesignError &e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().key), std::string::npos) << e.what();
    }
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Inputs, BadInput,
    testing::Values(
        BadCase{"unknown_refrigerant", [](Circuit &c) { c.refrigerant = "R9999"; }, "refrigerant \"R9999\""},
        BadCase{"evaporating_nan", [](Circuit &c) { c.evaporatingC = kNaN; }, "evaporating_c"},
        BadCase{"evaporating_above_condensing", [](Circuit &c) { c.evaporatingC = 45; }, "evaporating_c"},
        BadCase{"evaporating_below_range", [](Circuit &c) { c.evaporatingC = -150; }, "evaporating_c"},
        BadCase{"condensing_supercritical", [](Circuit &c) { c.condensingC = 105; }, "condensing_c"},
        BadCase{"condensing_infinite", [](Circuit &c) { c.condensingC = kInf; }, "condensing_c"},
        BadCase{"superheat_negative", [](Circuit &c) { c.superheatK = -1; }, "superheat_k"},
        BadCase{"subcooling_too_big", [](Circuit &c) { c.subcoolingK = 61; }, "subcooling_k"},
        BadCase{"no_flow", [](Circuit &c) { c.capacityKW.reset(); }, "capacity_kw"},
        BadCase{"both_flows", [](Circuit &c) { c.massFlowKgH = 100; }, "mass_flow_kg_h"},
        BadCase{"capacity_zero", [](Circuit &c) { c.capacityKW = 0; }, "capacity_kw"},
        BadCase{"mass_flow_huge",
                [](Circuit &c) {
                    c.capacityKW.reset();
                    c.massFlowKgH = 1e12;
                },
                "mass_flow_kg_h"},
        BadCase{"minimum_above_full", [](Circuit &c) { c.minimumCapacityKW = 25; }, "minimum_capacity_kw"},
        BadCase{"minimum_percent_zero", [](Circuit &c) { c.minimumCapacityPercent = 0; }, "minimum_capacity_percent"},
        BadCase{"minimum_both",
                [](Circuit &c) {
                    c.minimumCapacityKW = 5;
                    c.minimumCapacityPercent = 50;
                },
                "minimum_capacity_percent"},
        BadCase{"efficiency_low", [](Circuit &c) { c.isentropicEfficiency = 0.2; }, "isentropic_efficiency"},
        BadCase{"efficiency_and_discharge", [](Circuit &c) { c.dischargeC = 80; }, "discharge_c"},
        BadCase{"discharge_below_condensing",
                [](Circuit &c) {
                    c.isentropicEfficiency.reset();
                    c.dischargeC = 35;
                },
                "discharge_c"},
        BadCase{"catalogue_unknown", [](Circuit &c) { c.suction.catalogue = "k66"; }, "lines.suction.catalogue"},
        BadCase{"length_negative", [](Circuit &c) { c.discharge.lengthM = -1; }, "lines.discharge.length_m"},
        BadCase{"rise_beyond_length", [](Circuit &c) { c.liquid.riseM = 31; }, "lines.liquid.rise_m"},
        BadCase{"fittings_negative", [](Circuit &c) { c.liquid.fittings.teeBranch = -2; },
                "lines.liquid.fittings.tee_branch"},
        BadCase{"extra_nan", [](Circuit &c) { c.suction.extraLengthM = kNaN; }, "lines.suction.extra_length_m"},
        BadCase{"component_negative", [](Circuit &c) { c.liquid.componentsKPa = {5, -1}; },
                "lines.liquid.components_kpa[1]"},
        BadCase{"budget_zero", [](Circuit &c) { c.suction.budgetK = 0; }, "lines.suction.budget_k"},
        BadCase{"ceiling_infinite", [](Circuit &c) { c.discharge.maxVelocityMS = kInf; },
                "lines.discharge.max_velocity_m_s"}),
    [](const auto &info) { return info.param.name; });

// A quoted input is kept short and free of control characters.
TEST(BadInput, QuotesAreSafe)
{
    Circuit c;
    c.refrigerant = std::string("R\n134a\"") + std::string(100, 'x');
    try {
        design(c);
        FAIL();
    } catch (const DesignError &e) {
        const std::string m = e.what();
        EXPECT_EQ(m.find('\n'), std::string::npos) << m;
        EXPECT_LT(m.size(), 120u) << m;
    }
}

// The worked examples of design::shownRows: which rows the tables show.
TEST(ShownRows, CommentExamples)
{
    const auto lineOf = [](std::optional<std::size_t> recommended, std::size_t passingFrom, Verdict passing) {
        LineResult line;
        line.candidates.resize(15);
        for (std::size_t i = 0; i < 15; ++i)
            line.candidates[i].verdict = i < passingFrom ? Verdict::OverBudget : passing;
        line.recommended = recommended;
        if (recommended)
            line.candidates[*recommended].verdict = Verdict::Recommended;
        return line;
    };
    const auto range = [](std::size_t first, std::size_t last) {
        std::vector<std::size_t> rows;
        for (std::size_t i = first; i <= last; ++i)
            rows.push_back(i);
        return rows;
    };
    struct Row {
        const char *name;
        LineResult line;
        std::size_t below, above;
        std::vector<std::size_t> rows;
    };
    const Row rows[] = {
        {"row 8 recommended", lineOf(8, 9, Verdict::Passes), 2, 3, range(6, 11)},
        {"row 0 recommended", lineOf(0, 1, Verdict::Passes), 2, 3, range(0, 3)},
        {"row 14 recommended", lineOf(14, 15, Verdict::Passes), 2, 2, range(12, 14)},
        {"none, row 5 too slow for oil", lineOf(std::nullopt, 5, Verdict::TooSlowForOil), 2, 2, range(3, 7)},
        {"none, every row over budget", lineOf(std::nullopt, 15, Verdict::Passes), 2, 2, range(12, 14)},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(shownRows(r.line, false, r.below, r.above), r.rows);
        EXPECT_EQ(shownRows(r.line, true, r.below, r.above), range(0, 14));
    }
    EXPECT_TRUE(shownRows(LineResult{}, false, 2, 2).empty());
}

} // namespace

// The refusals as data: the key at fault, the kind, and the figures the
// window words them with.
TEST(DesignErrors, NameTheKeyTheProblemAndTheFigures)
{
    struct Case {
        const char *name;
        Circuit circuit;
        const char *key;
        Problem problem;
        double value, limit;
    };
    Circuit co2;
    co2.refrigerant = "R744";
    co2.condensingC = 35;
    Circuit cold;
    cold.evaporatingC = -120;
    Circuit upside;
    upside.evaporatingC = 45;
    Circuit minimum;
    minimum.minimumCapacityKW = 30;
    Circuit discharge;
    discharge.isentropicEfficiency.reset();
    discharge.dischargeC = 35;
    const double nan = std::nan("");
    for (const Case &c : {Case{"above critical", co2, "condensing_c", Problem::NotBelowCritical, 35, 30.9782},
                          Case{"below the lowest", cold, "evaporating_c", Problem::BelowLowestTemperature, -120, nan},
                          Case{"upside down", upside, "evaporating_c", Problem::EvaporatingNotBelowCondensing, 45, 40},
                          Case{"minimum above full", minimum, "minimum_capacity_kw", Problem::MinimumAboveFull, 30, 20},
                          Case{"cold discharge", discharge, "discharge_c", Problem::DischargeNotAboveCondensing, 35,
                               40}}) {
        SCOPED_TRACE(c.name);
        try {
            design(c.circuit);
            ADD_FAILURE() << "designed";
        } catch (const DesignError &e) {
            EXPECT_EQ(e.key(), c.key) << e.what();
            EXPECT_EQ(e.problem(), c.problem) << e.what();
            EXPECT_EQ(e.value(), c.value);
            if (!std::isnan(c.limit)) {
                EXPECT_NEAR(e.limit(), c.limit, 1e-4);
            }
            EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos);
        }
    }
}
