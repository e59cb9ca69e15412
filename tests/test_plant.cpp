// Plants: plant.h's worked network segment by segment, the tree's faults, the flows and minimum flows, the two-phase and pumped lines tied
// to twophase.h's vectors, ammonia's oil, and the property that a load
// added never shrinks a segment.
//
// The network's figures are a reference calculation's (computed
// independently in double precision from the same properties, with the
// linear temperature estimate and then by exact inversion); each is checked
// to the digits it was given to. Where this library's rule differs from the reference (the
// segment's own loss by exact inversion in the target gradient), the test
// says so beside the looser tolerance.

#include "design.h"
#include "plant.h"
#include "oilreturn.h"
#include "pressurerating.h"
#include "temploss.h"
#include "transcritical.h"
#include "twophase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>

using namespace lirvo::design;
namespace fl = lirvo::fluids;

namespace {

// Celsius to kelvin offset, so `-10 + kC` is the evaporating temperature in K that the fluids
// library takes.
constexpr double kC = 273.15;

// Passes when got rounds to the printed figure: it must lie within half a unit of the last printed
// digit, with a relative slack of 1e-9 on that bound. For example, printed 5.8898 with lastDigit
// 1e-4 accepts 5.88975 to 5.88985.
void expectPrinted(double got, double printed, double lastDigit, const std::string &what)
{
    // The (1 + 1e-9) widens the half-digit bound by a hair, so a value sitting exactly on a
    // rounding edge is not rejected by the floating-point error in the bound itself.
    EXPECT_LE(std::abs(got - printed), lastDigit / 2 * (1 + 1e-9)) << what << ": got " << got << ", printed "
                                                                     << printed;
}

// The copper walls the reference's network is drawn with.
constexpr std::array kReferenceRows{
    TubeRow{12, 1, 10, "12 × 1"},     TubeRow{15, 1, 13, "15 × 1"},     TubeRow{18, 1, 16, "18 × 1"},
    TubeRow{22, 1, 20, "22 × 1"},     TubeRow{28, 1, 26, "28 × 1"},     TubeRow{35, 1.2, 32.6, "35 × 1.2"},
    TubeRow{42, 1.2, 39.6, "42 × 1.2"}, TubeRow{54, 1.5, 51, "54 × 1.5"},
};
// The single catalogue named "reference". Every segment built by segment() names it, so designs
// run with referenceRules() choose only from these eight copper rows.
const std::array kReferenceCatalogues{
    Catalogue{"reference", "the worked network's copper", "plant.h, worked network", Material::Copper, 0.0015,
              kReferenceRows},
};

// Rules for the worked network: the reference's oil constant and oil density. The catalogue list
// is replaced so that "reference" resolves. Tests that call designPlant without these rules must
// give their segments another catalogue.
PlantRules referenceRules()
{
    PlantRules r;
    r.oilConstant = 0.7409;
    r.oilDensityKgM3 = 970;
    r.catalogues = kReferenceCatalogues;
    return r;
}

// Builds a segment that names the "reference" catalogue and is dry suction by default. Tests that
// design with the default rules overwrite the catalogue afterwards. length, rise and extra are
// metres, and the extra length is added to the length for the friction.
Segment segment(std::string id, std::string to, double length, double rise, double extra,
                std::optional<std::string> load = std::nullopt, SegmentKind kind = SegmentKind::DrySuction)
{
    Segment s;
    s.id = std::move(id);
    s.to = std::move(to);
    s.kind = kind;
    s.lengthM = length;
    s.riseM = rise;
    s.extraLengthM = extra;
    s.load = std::move(load);
    s.catalogue = "reference";
    return s;
}

// The minimum percent is stored in an optional field, so a test can reset it to model a load with
// no minimum.
Load load(std::string id, double kw, double minimumPercent)
{
    Load l;
    l.id = std::move(id);
    l.capacityKW = kw;
    l.minimumCapacityPercent = minimumPercent;
    return l;
}

// The reference's liquid is saturated at 35 degrees C: the plant condenses at
// the dew point of that bubble pressure, without subcooling.
Plant referenceNetwork()
{
    const fl::Fluid &f = fl::fluid("R404A");
    // Bubble pressure at 35 °C. Taking the plant's condensing temperature as the dew temperature
    // at that pressure makes the liquid leave saturated, as the reference has it, with subcooling
    // set to zero.
    const double pk = fl::saturationAtT(f, 35 + kC).liquid.p;
    Plant p;
    p.refrigerant = "R404A";
    p.evaporatingC = -10;
    p.condensingC = fl::saturationAtP(f, pk).vapour.T - kC;
    p.superheatK = 10;
    p.subcoolingK = 0;
    // The first member is the 1 K budget of the dry suction paths. TargetGradient later recomputes
    // it as the drop from p0 to the dew pressure at -11 °C.
    p.limits.drySuction = {1, 15};
    p.loads = {load("E1", 12, 50), load("E2", 8, 50), load("E3", 5, 50)};
    // The tree runs B1 to M, B2 and B3 to H, H to M, and M to the plant. Each branch is 3 m long,
    // rises 3 m and has 1.5 m extra. H is 17 m equivalent on the level and M is 30 m equivalent
    // falling 3 m. So E3's path is B3, H, M, with 47 m of equivalent length downstream of its
    // branch.
    p.segments = {segment("B1", "M", 3, 3, 1.5, "E1"), segment("B2", "H", 3, 3, 1.5, "E2"),
                  segment("B3", "H", 3, 3, 1.5, "E3"), segment("H", "M", 15, 0, 2),
                  segment("M", "plant", 25, -3, 5)};
    // Index 4 is M. Only E3's minimum counts for its minimum flow, and this set reaches down into
    // H and B3, where E3 lies.
    p.segments[4].minimumLoads = {"E3"};
    return p;
}

// One row of the reference's table: mass flow in kg/s, velocity in m/s, Reynolds number, friction
// factor, friction and static drops in Pa, and the linear temperature loss in K.
struct ReferenceRow {
    const char *id;
    const char *tube;
    double massFlow, velocity, reynolds, friction, dpFriction, dpStatic, dtLinear;
};

// The flows add as the tree does. H is E2 plus E3: 0.0677871 + 0.0423669 = 0.1101540. M is all
// three: 0.2118347. Each 3 m riser shows 608.49 Pa of static head. M, which falls, shows none.
const ReferenceRow kReferenceFigures[] = {
    {"B1", "35 × 1.2", 0.1016806, 5.8898, 349696, 0.014542, 720.12, 608.49, 0.08920},
    {"B2", "28 × 1", 0.0677871, 6.1730, 292310, 0.015084, 1028.78, 608.49, 0.10992},
    {"B3", "22 × 1", 0.0423669, 6.5203, 237502, 0.015752, 1558.27, 608.49, 0.14547},
    {"H", "35 × 1.2", 0.1101540, 6.3806, 378838, 0.014364, 3153.58, 0, 0.21173},
    {"M", "42 × 1.2", 0.2118347, 8.3158, 599752, 0.013320, 7216.22, 0, 0.48449},
};

// The design is computed once, in a function-local static, and shared by every test of this
// fixture, so those tests must only read it.
class WorkedNetwork : public ::testing::TestWithParam<ReferenceRow> {
protected:
    static const PlantDesign &design()
    {
        static const PlantDesign d = designPlant(referenceNetwork(), referenceRules());
        return d;
    }
};

TEST_P(WorkedNetwork, EverySegmentAsTheReferenceHasIt)
{
    const ReferenceRow &e = GetParam();
    // segment() returns a pointer that the ASSERT checks before use, so an id missing from the
    // design stops the test instead of dereferencing it.
    const SegmentResult *s = design().segment(e.id);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->fits);
    // The candidates are the catalogue rows tried for this segment, and chosen indexes the one
    // selected. The oil and target tests below look at its neighbours, chosen - 1 and chosen + 1.
    const SegmentCandidate &c = s->candidates[s->chosen];
    EXPECT_EQ(c.row->label, e.tube);
    EXPECT_EQ(c.verdict, Verdict::Recommended);
    // The design reports mass flow in kg/h. Dividing by 3600 gives the reference's kg/s.
    expectPrinted(s->massFlowKgH / 3600, e.massFlow, 1e-7, "mass flow");
    expectPrinted(c.velocityMS, e.velocity, 1e-4, "velocity");
    // H's Reynolds number, 378 837.49, is printed 378 838: one unit allowed.
    EXPECT_LE(std::abs(c.reynolds - e.reynolds), 1) << "Reynolds " << c.reynolds;
    expectPrinted(c.frictionFactor, e.friction, 1e-6, "friction factor");
    expectPrinted(c.dpFrictionKPa * 1e3, e.dpFriction, 0.01, "friction drop");
    expectPrinted(c.dpStaticKPa * 1e3, e.dpStatic, 0.01, "static head");
    // The reference's column is the linear estimate, dp dT/dp with the slope of
    // the dew curve over -10.5 to -9.5 degrees C.
    const fl::Fluid &f = fl::fluid("R404A");
    // Slope of the dew curve in K/Pa, a secant over the 1 K around -10 °C. Multiplied by 1e3 it is
    // the reference's 0.0671389 K/kPa.
    const double slope = 1 / (fl::saturationAtT(f, -9.5 + kC).vapour.p - fl::saturationAtT(f, -10.5 + kC).vapour.p);
    expectPrinted(slope * 1e3, 0.0671389, 1e-7, "dT/dp");
    // dpKPa is friction plus static. For B1: (720.12 + 608.49) Pa × 6.71389e-5 K/Pa = 0.08920 K.
    // For H: 3153.58 × 6.71389e-5 = 0.21173 K.
    expectPrinted(c.dpKPa * 1e3 * slope, e.dtLinear, 1e-5, "linear loss");
}

// Each instance is named by its segment id, so a failure reads as
// Reference/WorkedNetwork.EverySegmentAsTheReferenceHasIt/B3.
INSTANTIATE_TEST_SUITE_P(Reference, WorkedNetwork, ::testing::ValuesIn(kReferenceFigures),
                         [](const auto &info) { return std::string(info.param.id); });

TEST_F(WorkedNetwork, ExactLossesPathsAndSpread)
{
    const PlantDesign &d = design();
    // The exact inversion gives slightly more than the linear estimate: 0.08931 against 0.08920 K
    // for B1, and 0.48760 against 0.48449 K for M.
    expectPrinted(d.segment("B1")->candidates[d.segment("B1")->chosen].dtK, 0.08931, 1e-5, "B1 exact");
    expectPrinted(d.segment("M")->candidates[d.segment("M")->chosen].dtK, 0.48760, 1e-5, "M exact");
    // Path losses from each load to the plant. Only the largest path, E3's, is marked critical.
    const std::pair<const char *, double> paths[] = {{"E1", 0.57806}, {"E2", 0.81480}, {"E3", 0.85113}};
    for (const auto &[id, dt] : paths) {
        const PathResult *p = d.path(id, SegmentKind::DrySuction);
        ASSERT_TRUE(p) << id;
        expectPrinted(p->dtK, dt, 1e-5, std::string("path ") + id);
        EXPECT_TRUE(p->withinBudget);
        EXPECT_EQ(p->critical, std::string(id) == "E3");
    }
    // A path lists its segments from the load outward to the plant.
    EXPECT_EQ(d.path("E2", SegmentKind::DrySuction)->segments, (std::vector<std::string>{"B2", "H", "M"}));
    // All of this network's suction forms one line. Its spread is the largest path loss less the
    // smallest: 0.85113 - 0.57806 = 0.27307, printed 0.2731.
    ASSERT_EQ(d.lines.size(), 1u);
    EXPECT_EQ(d.paths[d.lines[0].critical].load, "E3");
    expectPrinted(d.lines[0].spread, 0.2731, 1e-4, "spread");
}

TEST_F(WorkedNetwork, RisersCarryTheOilAtHalfLoadAndTheNextSizeWouldNot)
{
    const PlantDesign &d = design();
    // For each riser: the velocity at 50 % load and the oil's minimum velocity in the chosen row.
    // B1 runs at 5.8898 / 2 = 2.9449 m/s, above the 2.838 m/s that the oil needs.
    const std::tuple<const char *, double, double> risers[] = {
        {"B1", 2.945, 2.838}, {"B2", 3.087, 2.535}, {"B3", 3.260, 2.223}};
    for (const auto &[id, u, need] : risers) {
        const SegmentResult &s = *d.segment(id);
        EXPECT_TRUE(s.oilRiser) << id;
        const SegmentCandidate &c = s.candidates[s.chosen];
        expectPrinted(c.velocityMinLoadMS, u, 1e-3, std::string(id) + " at 50 %");
        expectPrinted(*c.oilMinimumVelocityMS, need, 1e-3, std::string(id) + " oil");
        // Guards the index so the next larger row can be read. The oil's need grows with the bore
        // while the velocity falls, so that next row fails the oil check.
        ASSERT_LT(s.chosen + 1, s.candidates.size());
        EXPECT_FALSE(*s.candidates[s.chosen + 1].oilReturnOk) << id << ": the largest that carries the oil";
    }
    // In B1's next row, 42 x 1.2, the half-load velocity is 1.996 m/s against a need of 3.128 m/s.
    const SegmentCandidate &b1Next = d.segment("B1")->candidates[d.segment("B1")->chosen + 1];
    expectPrinted(b1Next.velocityMinLoadMS, 1.996, 1e-3, "B1 in 42 x 1.2");
    expectPrinted(*b1Next.oilMinimumVelocityMS, 3.128, 1e-3, "B1 in 42 x 1.2, oil");
}

// The reference reckons the target and the gradients in K/m from linear segment
// losses (dp dT/dp); this library in kPa/m against the drop the budget
// allows, the dew curve inverted once at T0 - 1 K (plant.h), which is why
// its target lies 1.5 % under the reference's 0.018181 K/m. The rows' linear
// figures are checked to the reference's digits.
TEST_F(WorkedNetwork, TargetGradientAndTheRowsItRejects)
{
    const PlantDesign &d = design();
    const fl::Fluid &f = fl::fluid("R404A");
    // Here the slope is in K/kPa, because the gradients are in kPa/m.
    const double slope = 1e3 / (fl::saturationAtT(f, -9.5 + kC).vapour.p - fl::saturationAtT(f, -10.5 + kC).vapour.p);
    const SegmentResult &h = *d.segment("H"), &m = *d.segment("M"), &b3 = *d.segment("B3");
    ASSERT_TRUE(h.targetGradient && m.targetGradient);
    // Allowed drop in kPa: from p0 down to the dew pressure at -11 °C, that is, the 1 K budget
    // below the -10 °C evaporating temperature.
    const double allowed = (d.states.p0 - fl::saturationAtT(f, -11 + kC).vapour.p) / 1e3;
    // The target gradient is what remains of the budget after B3's chosen drop, spread over H's 17
    // m and M's 30 m of equivalent length. This is why the figure divides by 47.
    EXPECT_NEAR(*h.targetGradient, (allowed - b3.candidates[b3.chosen].dpKPa) / 47, 1e-12);
    EXPECT_NEAR(*h.targetGradient * slope, 0.018181, 0.018181 * 0.02);
    EXPECT_EQ(*h.targetGradient, *m.targetGradient) << "the E3 path governs both";
    // For H and M: the row one size below the chosen one, and the chosen row itself, each with its
    // equivalent length and the reference's linear gradient. The smaller row's gradient is above
    // the target, and the chosen row's is below it.
    const std::tuple<const SegmentResult *, std::size_t, double, double> rows[] = {
        {&h, h.chosen - 1, 17, 0.03773}, {&h, h.chosen, 17, 0.01245},
        {&m, m.chosen - 1, 30, 0.04202}, {&m, m.chosen, 30, 0.01615}};
    for (const auto &[s, k, leq, printed] : rows) {
        const SegmentCandidate &c = s->candidates[k];
        SCOPED_TRACE(s->id + " " + std::string(c.row->label));
        expectPrinted(c.gradient * slope, printed, 1e-5, "linear gradient");
        // The gradient counts friction only, per metre of equivalent length; the static head is
        // left out.
        EXPECT_DOUBLE_EQ(c.gradient, c.dpFrictionKPa / leq);
        EXPECT_EQ(c.verdict, k == s->chosen ? Verdict::Recommended : Verdict::OverBudget);
    }
    // The first limit the smaller H row fails is the gradient.
    EXPECT_EQ(h.candidates[h.chosen - 1].failed.front().kind, SegmentLimit::Gradient);
}

// The reference runs the named set at full load (H 2.454 m/s); the loads' own
// minimum is the rule here: E3 at 50 %.
TEST_F(WorkedNetwork, MinimumFlowIsTheNamedSetAtItsOwnMinimum)
{
    const PlantDesign &d = design();
    // loadMassFlowKgH follows the order of p.loads, so index 2 is E3.
    const double e3 = d.loadMassFlowKgH[2];
    for (const char *id : {"H", "M", "B3"}) {
        EXPECT_EQ(d.segment(id)->minimumLoads, std::vector<std::string>{"E3"}) << id;
        // E3 alone at its 50 % minimum governs all three segments, from the set named on M.
        EXPECT_DOUBLE_EQ(d.segment(id)->minimumMassFlowKgH, e3 / 2) << id;
    }
    const SegmentResult &h = *d.segment("H");
    // Doubling the half-load velocity gives E3 at full load in H: 6.3806 × 0.0423669 / 0.110154 ≈
    // 2.454 m/s, the reference's figure.
    expectPrinted(h.candidates[h.chosen].velocityMinLoadMS * 2, 2.454, 1e-3, "H with E3 at full load");
    // Under three quarters of the oil's need in a riser: slope them to the plant.
    int slow = 0;
    // Exactly two SlowAtMinimumLoad findings are expected from this design.
    for (const Finding &f : d.findings) slow += f.kind == FindingKind::SlowAtMinimumLoad;
    EXPECT_EQ(slow, 2);
}

// ------------------------------------------------------------ minimum loads

struct MinimumCase {
    // The name is also the instance's test name.
    const char *name;
    // The set written on M, index 4.
    std::vector<std::string> mainSet;     // minimum_loads of the main
    // The set written on H, index 3.
    std::vector<std::string> branchSet;   // of H
    // Id of the segment whose result is inspected.
    const char *segment;
    // The loads expected to govern that segment's minimum flow, in the order the design reports
    // them.
    std::vector<std::string> counted;
};

class MinimumLoads : public ::testing::TestWithParam<MinimumCase> {};

TEST_P(MinimumLoads, TheGoverningSet)
{
    // The network is rebuilt for each case, so the sets written here replace the E3 set of
    // referenceNetwork().
    const MinimumCase &c = GetParam();
    Plant p = referenceNetwork();
    p.segments[4].minimumLoads = c.mainSet;
    p.segments[3].minimumLoads = c.branchSet;
    const PlantDesign d = designPlant(p, referenceRules());
    const SegmentResult &s = *d.segment(c.segment);
    EXPECT_EQ(s.minimumLoads, c.counted);
    // The expected minimum is each counted load's full mass flow times its own minimum percent.
    // For example, E3 alone gives its flow × 50 / 100.
    double expected = 0;
    for (const std::string &id : c.counted)
        for (std::size_t i = 0; i < p.loads.size(); ++i)
            if (p.loads[i].id == id) expected += d.loadMassFlowKgH[i] * *p.loads[i].minimumCapacityPercent / 100;
    EXPECT_NEAR(s.minimumMassFlowKgH, expected, 1e-9 * expected);
}

// With no set, the smallest load below a segment governs: E3's 5 kW for both M and H. M's set is
// seen at H only through the loads under H, and falls back to the smallest when none of them is
// there. A set on H outranks the one on M.
INSTANTIATE_TEST_SUITE_P(
    Rules, MinimumLoads,
    ::testing::Values(
        MinimumCase{"NoSetAnyLoadMayRunAlone", {}, {}, "M", {"E3"}},
        MinimumCase{"NoSetSmallestBelowTheBranch", {}, {}, "H", {"E3"}},
        MinimumCase{"SetOfTwoCountsBoth", {"E1", "E2"}, {}, "M", {"E1", "E2"}},
        MinimumCase{"SetSeenBelowOnlyWhereItsLoadsAre", {"E1", "E2"}, {}, "H", {"E2"}},
        MinimumCase{"SetWithNoneBelowFallsBackToTheSmallest", {"E1"}, {}, "H", {"E3"}},
        MinimumCase{"TheNearestSetGoverns", {"E1", "E2", "E3"}, {"E2"}, "H", {"E2"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Flows, DiversityScalesTheMainAloneAndALoadWithoutMinimumRunsFull)
{
    Plant p = referenceNetwork();
    // Diversity on M, and E3 with no minimum at all.
    p.segments[4].diversityPercent = 80;
    p.loads[2].minimumCapacityPercent.reset();
    const PlantDesign d = designPlant(p, referenceRules());
    double sum = 0;
    for (double m : d.loadMassFlowKgH) sum += m;
    // Diversity scales M alone: H still carries E2 plus E3 in full.
    EXPECT_DOUBLE_EQ(d.segment("M")->massFlowKgH, 0.8 * sum);
    EXPECT_DOUBLE_EQ(d.segment("H")->massFlowKgH, d.loadMassFlowKgH[1] + d.loadMassFlowKgH[2]);
    // Without a minimum percent, E3's minimum flow is its full flow.
    EXPECT_DOUBLE_EQ(d.segment("B3")->minimumMassFlowKgH, d.loadMassFlowKgH[2]);
    // The plant's capacity and total mass flow ignore diversity: 12 + 8 + 5 = 25 kW.
    EXPECT_DOUBLE_EQ(d.states.capacityKW, 25);
    EXPECT_DOUBLE_EQ(d.states.massFlowKgH, sum);
    EXPECT_EQ(d.loadCapacityKW, (std::vector<double>{12, 8, 5}));
    bool warned = false;
    // The missing minimum is reported as a NoMinimumLoad finding on B3.
    for (const Finding &f : d.findings)
        warned = warned || (f.kind == FindingKind::NoMinimumLoad && f.segment == "B3");
    EXPECT_TRUE(warned) << "B3's oil is checked at full load only";
}

TEST(Flows, ALoadBehindARegulatorRunsAtItsOwnPressure)
{
    Plant p = referenceNetwork();
    // E1 evaporates at 0 °C while the plant stays at -10 °C.
    p.loads[0].evaporatingC = 0;
    const PlantDesign d = designPlant(p, referenceRules());
    const fl::Fluid &f = fl::fluid("R404A");
    // E1's suction gas: saturated vapour pressure at 0 °C, superheated by the plant's 10 K to 10
    // °C.
    const fl::State own = fl::stateTP(f, 10 + kC, fl::saturationAtT(f, kC).vapour.p);
    // 12 kW over the rise in enthalpy from the plant's liquid to that gas gives E1's mass flow in
    // kg/s.
    EXPECT_NEAR(d.loadMassFlowKgH[0] / 3600, 12e3 / (own.h - d.states.liquid.h), 1e-12);
    const SegmentResult &b1 = *d.segment("B1");
    const SegmentCandidate &c = b1.candidates[b1.chosen];
    // Velocity = mass flow / (density × π d² / 4), using E1's own gas density and the row's inside
    // diameter converted from mm to m.
    const double u = d.loadMassFlowKgH[0] / 3600 / (own.rho * std::numbers::pi * std::pow(c.row->idMm * 1e-3, 2) / 4);
    EXPECT_NEAR(c.velocityMS, u, 1e-9 * u);
    // Its path: B1 inverted at 0 degrees C, M at -10, the two added.
    const PathResult &path = *d.path("E1", SegmentKind::DrySuction);
    // B1's loss is the dew temperature fall when its drop is taken off the 0 °C saturation
    // pressure. M's loss stays at the plant's -10 °C. The path adds the two.
    const double b1Loss = 273.15 - fl::saturationAtP(f, fl::saturationAtT(f, kC).vapour.p - c.dpKPa * 1e3).vapour.T;
    const SegmentResult &m = *d.segment("M");
    EXPECT_NEAR(path.dtK, b1Loss + m.candidates[m.chosen].dtK, 1e-9);
}

// ------------------------------------------------------------ a load added

// Random trees of dry suction; a load added as a new leaf under any
// segment. Every segment but the oil risers (whose minimum a smaller load
// may lower, and so their size) keeps its row or grows.
TEST(Property, AddingALoadNeverShrinksAMain)
{
    // A fixed seed keeps the sixty random trees the same on every run.
    std::mt19937 rng(20261215);
    // Loads of 1 to 40 kW, lengths of 2 to 40 m, and minimums of 10 to 100 %.
    std::uniform_real_distribution<double> kw(1, 40), len(2, 40), pct(10, 100);
    int checked = 0, skipped = 0;
    for (int trial = 0; trial < 60; ++trial) {
        Plant p;
        p.refrigerant = "R404A";
        p.evaporatingC = -10;
        p.condensingC = 40;
        // The root runs to the plant and has no load. The designs here use the default rules, so
        // every segment names "en12735" in place of the reference catalogue.
        p.segments.push_back(segment("S0", "plant", len(rng), 0, 0));
        p.segments.back().catalogue = "en12735";
        // Two to seven loads, each on its own new segment.
        const int loads = 2 + static_cast<int>(rng() % 6);
        for (int i = 0; i < loads; ++i) {
            const std::string id = "S" + std::to_string(p.segments.size());
            // The parent is drawn from the segments already made, so each new segment starts as a
            // leaf and the tree cannot form a cycle.
            const std::string parent = p.segments[rng() % p.segments.size()].id;
            const double l = len(rng);
            // About a third of the segments rise, by their length or by 4 m, whichever is less.
            const double rise = (rng() % 3 == 0) ? std::min(l, 4.0) : 0;
            p.loads.push_back(load("E" + std::to_string(i), kw(rng), pct(rng)));
            p.segments.push_back(segment(id, parent, l, rise, 1, p.loads.back().id));
            p.segments.back().catalogue = "en12735";
        }
        // A segment that got children keeps its load: a load may join where others do.
        const PlantDesign before = designPlant(p);
        // The copy adds the new load on a new segment at the end, so the segments already present
        // keep their positions and can be compared index by index.
        Plant more = p;
        more.loads.push_back(load("NEW", kw(rng), pct(rng)));
        const std::string parent = p.segments[rng() % p.segments.size()].id;
        more.segments.push_back(segment("SNEW", parent, len(rng), 0, 1, "NEW"));
        more.segments.back().catalogue = "en12735";
        const PlantDesign after = designPlant(more);
        // A riser whose oil check flips (a smaller load lowers its minimum
        // below what any row serves) changes the budget left to the rest:
        // such a trial says nothing about flows alone.
        bool flipped = false;
        // A riser whose fit changes between the two designs marks the trial as flipped.
        for (std::size_t i = 0; i < before.segments.size(); ++i)
            flipped = flipped || (before.segments[i].oilRiser && before.segments[i].fits != after.segments[i].fits);
        if (flipped) {
            ++skipped;
            continue;
        }
        for (std::size_t i = 0; i < before.segments.size(); ++i) {
            const SegmentResult &a = before.segments[i], &b = after.segments[i];
            if (a.oilRiser) continue;
            SCOPED_TRACE("trial " + std::to_string(trial) + ", " + a.id);
            // Each non-riser must keep a bore at least as large as before.
            EXPECT_GE(b.candidates[b.chosen].row->idMm, a.candidates[a.chosen].row->idMm);
            ++checked;
        }
    }
    // Enough comparisons must be made, and few trials skipped, for the property to mean something.
    EXPECT_GT(checked, 200);
    EXPECT_LT(skipped, 10);
}

// ------------------------------------------------------------ faults

struct FaultCase {
    // Used as the test name and, through PrintTo, as the printed parameter.
    const char *name;
    // Edits a fresh copy of the reference network to bring in exactly one fault.
    void (*edit)(Plant &);
    // The kind expected as the first fault checkPlant reports.
    FaultKind kind;
    // The input key expected on that fault and on the DesignError that designPlant throws.
    const char *path;
};

// By its name: the struct's padding would otherwise be printed byte by byte.
void PrintTo(const FaultCase &c, std::ostream *os) { *os << c.name; }

class Faults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(Faults, AreFoundAndNamed)
{
    const FaultCase &c = GetParam();
    Plant p = referenceNetwork();
    // The unedited network has no faults, so any fault found afterwards comes from the edit.
    ASSERT_TRUE(checkPlant(p).empty());
    c.edit(p);
    const std::vector<PlantFault> faults = checkPlant(p);
    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(faults.front().kind, c.kind) << faultName(faults.front().kind);
    EXPECT_EQ(faults.front().path, c.path);
    // designPlant must refuse the same plant, naming the same key as checkPlant's first fault.
    try {
        designPlant(p, referenceRules());
        ADD_FAILURE() << "designed a faulty plant";
    } catch (const DesignError &e) {
        EXPECT_EQ(e.key(), c.path);
    }
}

// A KindMismatch is reported at the .to of the segment whose kind differs from where it joins. The
// second of two claims on a load is the one reported. Appended segments take indexes 5 and 6, and
// of two discharge segments only the second is named for branching.
INSTANTIATE_TEST_SUITE_P(
    Tree, Faults,
    ::testing::Values(
        FaultCase{"NoLoads", [](Plant &p) { p.loads.clear(); p.segments.clear(); }, FaultKind::NoLoads, "loads"},
        FaultCase{"EmptyId", [](Plant &p) { p.segments[3].id = ""; }, FaultKind::EmptyId, "segments[3].id"},
        FaultCase{"Reserved", [](Plant &p) { p.loads[1].id = "plant"; }, FaultKind::ReservedId, "loads[1].id"},
        FaultCase{"DuplicateSegment", [](Plant &p) { p.segments[2].id = "B1"; }, FaultKind::DuplicateId,
                  "segments[2].id"},
        FaultCase{"UnknownTo", [](Plant &p) { p.segments[0].to = "X"; }, FaultKind::UnknownTo, "segments[0].to"},
        FaultCase{"KindMismatch", [](Plant &p) { p.segments[0].kind = SegmentKind::Liquid; }, FaultKind::KindMismatch,
                  "segments[0].to"},
        FaultCase{"Cycle", [](Plant &p) { p.segments[4].to = "H"; }, FaultKind::Cycle, "segments[4].to"},
        FaultCase{"SelfLoop", [](Plant &p) { p.segments[1].to = "B2"; }, FaultKind::Cycle, "segments[1].to"},
        FaultCase{"UnknownLoad", [](Plant &p) { p.segments[0].load = "E9"; }, FaultKind::UnknownLoad,
                  "segments[0].load"},
        FaultCase{"LoadOnTwoSegments", [](Plant &p) { p.segments[1].load = "E1"; }, FaultKind::LoadOnTwoSegments,
                  "segments[1].load"},
        FaultCase{"LeafWithoutLoad", [](Plant &p) { p.segments[2].load.reset(); }, FaultKind::LeafWithoutLoad,
                  "segments[2]"},
        FaultCase{"LoadOnDischarge",
                  [](Plant &p) {
                      // A discharge segment carrying a load; it is the sixth segment, index 5.
                      Segment s = segment("D", "plant", 5, 0, 0, "E1", SegmentKind::Discharge);
                      p.segments.push_back(s);
                  },
                  FaultKind::LoadOnPlantWideLine, "segments[5].load"},
        FaultCase{"DischargeBranches",
                  [](Plant &p) {
                      p.segments.push_back(segment("D1", "plant", 5, 0, 0, {}, SegmentKind::Discharge));
                      p.segments.push_back(segment("D2", "plant", 5, 0, 0, {}, SegmentKind::Discharge));
                  },
                  FaultKind::PlantWideBranches, "segments[6].to"},
        FaultCase{"MinimumLoadUnknown", [](Plant &p) { p.segments[4].minimumLoads = {"E7"}; }, FaultKind::UnknownLoad,
                  "segments[4].minimum_loads[0]"},
        FaultCase{"MinimumLoadNotBelow", [](Plant &p) { p.segments[3].minimumLoads = {"E2", "E1"}; },
                  FaultKind::MinimumLoadNotBelow, "segments[3].minimum_loads[1]"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Faults, AnOrphanHangsOffACycle)
{
    Plant p = referenceNetwork();
    // H and B2 point at each other. B3 still points at H, so it never reaches the plant.
    p.segments[3].to = "B2";   // H -> B2 -> H: a cycle, with B3 hanging off it
    p.segments[1].load.reset();
    const std::vector<PlantFault> faults = checkPlant(p);
    std::vector<std::pair<FaultKind, std::string>> got;
    // Faults are compared as (kind, segment id) pairs in any order, since more than one is
    // reported.
    for (const PlantFault &f : faults) got.push_back({f.kind, f.id});
    EXPECT_NE(std::find(got.begin(), got.end(), std::pair{FaultKind::Cycle, std::string("H")}), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), std::pair{FaultKind::Cycle, std::string("B2")}), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), std::pair{FaultKind::Orphan, std::string("B3")}), got.end());
}

TEST(Faults, NumbersOutOfRangeNameTheirKey)
{
    // Each case is applied to a fresh network, so one bad number is present at a time and
    // designPlant must name that number's key.
    const std::pair<const char *, void (*)(Plant &)> cases[] = {
        {"segments[2].length_m", [](Plant &p) { p.segments[2].lengthM = -1; }},
        {"segments[2].rise_m", [](Plant &p) { p.segments[2].riseM = 9; }},
        {"segments[4].diversity_percent", [](Plant &p) { p.segments[4].diversityPercent = 0; }},
        {"segments[0].catalogue", [](Plant &p) { p.segments[0].catalogue = "nope"; }},
        {"loads[0].capacity_kw", [](Plant &p) { p.loads[0].massFlowKgH = 100; }},
        {"loads[1].evaporating_c", [](Plant &p) { p.loads[1].evaporatingC = -20; }},
        {"loads[1].circulation_rate", [](Plant &p) { p.loads[1].circulationRate = 0.5; }},
        {"limits.dry-suction.budget_k", [](Plant &p) { p.limits.drySuction.budget = 0; }},
        {"evaporating_c", [](Plant &p) { p.evaporatingC = 50; }},
    };
    for (const auto &[key, edit] : cases) {
        Plant p = referenceNetwork();
        edit(p);
        try {
            designPlant(p, referenceRules());
            ADD_FAILURE() << key;
        } catch (const DesignError &e) {
            EXPECT_EQ(e.key(), key) << e.what();
        }
    }
}

// ------------------------------------------------------------ two-phase, pumped, drain, ammonia

// One wet return as twophase.h's case A: its figures are
// twophase.h's (Churchill friction, vertical alpha for the rise).
TEST(WetReturn, ASingleSegmentIsVectorA)
{
    Plant p;
    // Ammonia at -30 °C, one 250 kW load fed at a circulation rate of 3. The outlet quality is
    // then 1/3, the value passed to the correlation below.
    p.refrigerant = "R717";
    p.evaporatingC = -30;
    p.condensingC = 35;
    p.loads = {load("AC", 250, 100)};
    p.loads[0].circulationRate = 3;
    Segment s = segment("W", "plant", 30, 6, 0, "AC", SegmentKind::WetReturn);
    s.catalogue = "asme-sch40";
    p.segments = {s};
    // A 5 K budget for the wet return.
    p.limits.wetReturn = {5, 30};
    const PlantDesign d = designPlant(p);
    const SegmentResult &w = d.segments[0];
    // The fed flow is the circulation rate times the flow that evaporates: 0.5515737 kg/s.
    expectPrinted(w.massFlowKgH / 3600, 0.5515737, 1e-7, "fed");
    std::size_t dn100 = 0;
    while (w.candidates[dn100].row->label != "DN 100") ++dn100;
    const SegmentCandidate &c = w.candidates[dn100];
    // The catalogue's steel is 46 um rough, the reference's 45.72: its 6 733.4 Pa
    // becomes twophase.h's figure at 46 um.
    const fl::Fluid &f = fl::fluid("R717");
    // Saturated properties at p0, dereferenced from an optional.
    const twophase::Saturated sat = *twophase::saturatedAt(f, d.states.p0);
    EXPECT_DOUBLE_EQ(c.dpFrictionKPa * 1e3,
                     twophase::mullerSteinhagenHeck(w.massFlowKgH / 3600, 1.0 / 3, sat, 0.10226, 46e-6) * 30);
    expectPrinted(twophase::mullerSteinhagenHeck(w.massFlowKgH / 3600, 1.0 / 3, sat, 0.10226, 45.72e-6) * 30, 6733.4,
                  0.1, "MSH, Churchill, at the reference's roughness");
    expectPrinted(c.dpStaticKPa * 1e3, 5016.8, 0.1, "static, vertical alpha");
    expectPrinted(c.twoPhase->voidFraction, 0.87550, 1e-5, "alpha");
    expectPrinted(c.twoPhase->quality, 1.0 / 3, 1e-9, "x");
    expectPrinted(c.twoPhase->riserGasNumber, 0.844, 1e-3, "j_g*");
    // A pump feeds the same at part load: at 100 % minimum the flux is the full one.
    EXPECT_DOUBLE_EQ(c.twoPhase->riserGasNumberMinimum, c.twoPhase->riserGasNumber);
    // Within a 5 K budget the smallest row that meets the target is chosen,
    // and its own loss is that of its whole drop.
    const SegmentCandidate &chosen = w.candidates[w.chosen];
    EXPECT_TRUE(w.fits);
    EXPECT_LE(d.paths[0].dtK, 5);
    // The row below the chosen one is over the target gradient.
    EXPECT_GT(w.candidates[w.chosen - 1].gradient, *w.targetGradient);
    // With one segment, the path's drop is that segment's drop.
    EXPECT_DOUBLE_EQ(d.paths[0].dpKPa, chosen.dpKPa);
}

TEST(WetReturn, ARiserThatHoldsLiquidBackAtPartLoadIsSaid)
{
    Plant p;
    p.refrigerant = "R717";
    p.evaporatingC = -30;
    p.condensingC = 35;
    // Minimum 25 %, with the circulation rate left at its default.
    p.loads = {load("AC", 250, 25)};
    Segment s = segment("W", "plant", 30, 6, 0, "AC", SegmentKind::WetReturn);
    s.catalogue = "asme-sch40";
    p.segments = {s};
    const PlantDesign d = designPlant(p);
    const SegmentCandidate &c = d.segments[0].candidates[d.segments[0].chosen];
    // The dimensionless gas flux scales with the flow, so a quarter of the load gives a quarter of
    // it.
    EXPECT_NEAR(c.twoPhase->riserGasNumberMinimum, c.twoPhase->riserGasNumber / 4, 1e-12);
    bool said = false;
    for (const Finding &f : d.findings)
        said = said || (f.kind == FindingKind::LiquidHoldBack && f.segment == "W" &&
                        f.value == c.twoPhase->riserGasNumberMinimum && f.limit == 1);
    // The finding is made exactly when the minimum flux falls below 1.
    EXPECT_EQ(said, c.twoPhase->riserGasNumberMinimum < 1);
    EXPECT_TRUE(said) << "a quarter of the gas flux of a riser near 1 at full load";
}

TEST(PumpedLiquid, TheDropMeetsTheBudgetAndTheHeadAddsTheLift)
{
    Plant p;
    p.refrigerant = "R717";
    p.evaporatingC = -30;
    p.condensingC = 35;
    p.loads = {load("A", 100, 50), load("B", 60, 50)};
    // P feeds PA and PB and lifts 8 m. Only the branches carry loads.
    p.segments = {segment("P", "plant", 20, 8, 2, {}, SegmentKind::PumpedLiquid),
                  segment("PA", "P", 10, 0, 1, "A", SegmentKind::PumpedLiquid),
                  segment("PB", "P", 15, 0, 1, "B", SegmentKind::PumpedLiquid)};
    for (Segment &s : p.segments) s.catalogue = "asme-sch40";
    // A 20 kPa drop budget for the pumped liquid.
    p.limits.pumpedLiquid = {20, 1.5};
    const PlantDesign d = designPlant(p);
    const fl::Fluid &f = fl::fluid("R717");
    const fl::Saturation sat = fl::saturationAtT(f, -30 + kC);
    // Total mass flow: 3 times the 160 kW over the latent heat at -30 °C, which matches a
    // circulation rate of 3 when the loads set none.
    EXPECT_NEAR(d.segment("P")->massFlowKgH / 3600, 3 * 160e3 / (sat.vapour.h - sat.liquid.h), 1e-9);
    for (const char *id : {"A", "B"}) {
        const PathResult &path = *d.path(id, SegmentKind::PumpedLiquid);
        EXPECT_TRUE(path.withinBudget) << id;
        EXPECT_LE(path.dpKPa, 20);
        // The pump head is the path's drop plus the liquid column of P's 8 m lift: ρ g h in kPa.
        EXPECT_NEAR(*path.pumpHeadKPa - path.dpKPa, sat.liquid.rho * 9.80665 * 8 / 1e3, 1e-9) << id;
    }
    // Each path has its own critical flag, and exactly one of the two is set.
    EXPECT_TRUE(d.paths[0].critical != d.paths[1].critical);
}

TEST(CondenserDrain, SizedByTheLiquidVelocityAndTheDropItNeeds)
{
    Plant p = referenceNetwork();
    p.condensingC = 40;
    // The drain falls 2.5 m, at a quality of 0.02.
    Segment s = segment("CD", "plant", 6.5, -2.5, 0, {}, SegmentKind::CondenserDrain);
    s.catalogue = "en12735";
    s.quality = 0.02;
    p.segments.push_back(s);
    const PlantDesign d = designPlant(p, referenceRules());
    const SegmentResult &cd = *d.segment("CD");
    EXPECT_TRUE(cd.fits);
    const SegmentCandidate &c = cd.candidates[cd.chosen];
    EXPECT_LE(c.drain->liquidVelocityMS, twophase::kDrainMaxVelocityMS);
    // The chosen row is the first whose liquid velocity is within the drain maximum; the row below
    // exceeds it.
    EXPECT_GT(cd.candidates[cd.chosen - 1].drain->liquidVelocityMS, twophase::kDrainMaxVelocityMS);
    EXPECT_LT(c.dpStaticKPa, 0) << "the drop is reported as the gain it is";
    // The height the drain needs must be positive and less than the 2.5 m it falls.
    EXPECT_GT(c.drain->heightNeededM, 0);
    EXPECT_LT(c.drain->heightNeededM, 2.5);
    // The drain carries the whole plant's flow, the sum of every load's mass flow.
    EXPECT_DOUBLE_EQ(d.segment("CD")->massFlowKgH, [&] {
        double m = 0;
        for (double x : d.loadMassFlowKgH) m += x;
        return m;
    }());
}

TEST(Ammonia, NoOilVelocityIsAskedOfARiserAndTheLinesArePitched)
{
    Plant p;
    p.refrigerant = "R717";
    p.evaporatingC = -10;
    p.condensingC = 35;
    p.loads = {load("A", 40, 25)};
    // One suction segment that rises 10 m.
    p.segments = {segment("S", "plant", 30, 10, 0, "A")};
    p.segments[0].catalogue = "asme-sch40";
    const PlantDesign d = designPlant(p);
    const SegmentResult &s = d.segments[0];
    EXPECT_FALSE(s.oilRiser);
    EXPECT_TRUE(s.fits);
    // For ammonia the oil check is left empty, not failed.
    EXPECT_FALSE(s.candidates[s.chosen].oilReturnOk.has_value());
    ASSERT_FALSE(d.findings.empty());
    EXPECT_EQ(d.findings[0].kind, FindingKind::PitchToDrainPoints);
    // The pitch finding's value is the segment's 10 m rise.
    EXPECT_EQ(d.findings[0].value, 10);
}

// A single ammonia circuit used to find no suction tube ("oil stays in the
// riser"); now it is sized by loss and velocity and told to pitch its lines.
TEST(Ammonia, ASingleCircuitWithARiserFindsItsTube)
{
    Circuit c;
    c.refrigerant = "R717";
    c.evaporatingC = -10;
    c.condensingC = 35;
    c.capacityKW = 100;
    c.minimumCapacityPercent = 25;
    c.suction.catalogue = "asme-sch40";
    c.suction.riseM = 10;
    c.discharge.catalogue = "asme-sch40";
    c.discharge.riseM = 5;
    const Design d = design(c);
    // Both lines give a recommended row with no oil check, and exactly one warning: to pitch to
    // drain points.
    for (const LineResult *line : {&d.suction, &d.discharge}) {
        ASSERT_TRUE(line->recommended);
        EXPECT_FALSE(line->candidates[*line->recommended].oilReturnOk.has_value());
        ASSERT_EQ(line->warnings.size(), 1u);
        EXPECT_EQ(line->warnings[0].kind, WarningKind::PitchToDrainPoints);
        EXPECT_EQ(warningName(line->warnings[0].kind), "pitch-to-drain-points");
    }
    EXPECT_TRUE(d.liquid.warnings.empty());
    // The same circuit in R134a still checks its oil.
    c.refrigerant = "R134a";
    c.suction.catalogue = "en12735";
    const Design h = design(c);
    EXPECT_TRUE(h.suction.candidates[0].oilReturnOk.has_value());
    EXPECT_TRUE(h.suction.warnings.empty());
}

} // namespace

// ------------------------------------------------------------ the tabulated curve

namespace {

// Every row's loss comes from the curve tabulated at the plant's state
// (plant.h); held here to the exact inversion of temploss.h within a
// millionth of the loss (and 1e-6 K),
// for a pseudo-pure blend and for a true mixture whose bubble and dew curves
// differ, on each kind of temperature line.
TEST(Curve, EveryRowWithinAMillionthOfTheExactInversion)
{
    // R404A, R448A and R717 each run the same plant: a suction tree, a liquid line and a discharge
    // line.
    for (const char *refrigerant : {"R404A", "R448A", "R717"}) {
        SCOPED_TRACE(refrigerant);
        Plant p;
        p.refrigerant = refrigerant;
        p.evaporatingC = -25;
        p.condensingC = 40;
        p.loads = {load("A", 30, 50), load("B", 12, 50)};
        // B evaporates at -5 °C, so SB's loss is inverted at B's own saturation.
        p.loads[1].evaporatingC = -5;
        p.segments = {segment("S", "plant", 40, 0, 5), segment("SA", "S", 10, 0, 0, "A"),
                      segment("SB", "S", 10, 0, 0, "B"),
                      segment("L", "plant", 30, 0, 0, "A", SegmentKind::Liquid),
                      segment("D", "plant", 20, 0, 0, {}, SegmentKind::Discharge)};
        for (Segment &s : p.segments) s.catalogue = "en12735";
        const PlantDesign d = designPlant(p);
        const fl::Fluid &f = fl::fluid(refrigerant);
        const fl::Saturation own = fl::saturationAtT(f, -5 + kC);
        int compared = 0;
        for (const SegmentResult &s : d.segments)
            for (const SegmentCandidate &c : s.candidates) {
                // Rows beyond the tabulated curve are skipped, and so are rows beyond the exact
                // one, since neither gives a loss to compare.
                if (c.dtBeyondCurve) continue;
                const double dp = c.dpKPa * 1e3;
                const auto &st = d.states;
                // The exact loss for each kind: liquid from the bubble temperature at pk,
                // discharge from TK at pk, SB at -5 °C, and the other suction segments at T0 and
                // p0.
                const temploss::Loss exact =
                    s.kind == SegmentKind::Liquid      ? temploss::liquid(f, st.Tbubble, st.pk, dp)
                    : s.kind == SegmentKind::Discharge ? temploss::discharge(f, st.TK, st.pk, dp)
                    : s.id == "SB" ? temploss::suction(f, own.vapour.T, own.vapour.p, dp)
                                   : temploss::suction(f, st.T0, st.p0, dp);
                if (exact.beyondCurve) continue;
                // The tolerance is a millionth of the loss plus 1e-6 K, so small losses are held
                // to about 1e-6 K.
                EXPECT_NEAR(c.dtK, exact.dtK, 1e-6 * (1 + exact.dtK)) << s.id << " " << c.row->label;
                ++compared;
            }
        // More than 40 rows must be compared for each refrigerant.
        EXPECT_GT(compared, 40);
    }
}

} // namespace

namespace {

// oilreturn.h's examples: the gas carries the oil of a halocarbon and of CO2
// with its POE oil, not ammonia's.
TEST(Oil, CarriedByTheGasWhereItMixes)
{
    EXPECT_TRUE(oil::carriedByGas(fl::fluid("R134a")));
    EXPECT_TRUE(oil::carriedByGas(fl::fluid("R744")));
    EXPECT_TRUE(oil::carriedByGas(fl::fluid("R448A")));
    EXPECT_FALSE(oil::carriedByGas(fl::fluid("R717")));
    // The fluid's name "ammonia" resolves like "R717" and gives the same answer.
    EXPECT_FALSE(oil::carriedByGas(fl::fluid("ammonia")));
}

// Every row carries its rating; a segment takes its side's design pressure
// (or its own) and is never given a row rated below it.
TEST(Pressure, EveryRowRatedAndNoneChosenBelowTheDesignPressure)
{
    Plant p = referenceNetwork();
    for (Segment &s : p.segments) s.catalogue = "en12735";
    const PlantDesign base = designPlant(p);
    const CircuitStates &st = base.states;
    for (const SegmentResult &r : base.segments) {
        // Every segment here is dry suction, so each takes the suction side's design pressure.
        EXPECT_EQ(r.designPressure.bar, st.designPressure(LineKind::Suction).bar) << r.id;
        for (const SegmentCandidate &c : r.candidates)
            EXPECT_EQ(c.mawpBar, rating::mawpBar(*r.catalogue, *c.row, r.designPressure.ratingTemperatureC)) << r.id;
    }
    // The main typed just above what its chosen row holds: that row is ruled
    // out, and the next larger that holds it (a heavier wall: 54 x 2.0 holds
    // more than 42 x 1.5) is taken.
    const SegmentResult &m0 = *base.segment("M");
    ASSERT_TRUE(m0.fits);
    // A value 0.5 bar above what the chosen row of M holds.
    const double typed = m0.candidates[m0.chosen].mawpBar + 0.5;
    for (Segment &s : p.segments)
        if (s.id == "M") s.designPressureBar = typed;
    const PlantDesign d = designPlant(p);
    const SegmentResult &m = *d.segment("M");
    // A pressure typed on the segment is reported with the line as its source.
    EXPECT_EQ(m.designPressure.source, PressureSource::Line);
    EXPECT_EQ(m.designPressure.bar, typed);
    EXPECT_TRUE(m.fits);
    EXPECT_GT(m.chosen, m0.chosen);
    EXPECT_GE(m.candidates[m.chosen].mawpBar, typed);
    std::size_t underRated = 0;
    // Rows rated under the typed value fail first on pressure and carry the BelowDesignPressure
    // verdict.
    for (const SegmentCandidate &c : m.candidates) {
        if (c.mawpBar >= typed) continue;
        ++underRated;
        ASSERT_FALSE(c.failed.empty());
        EXPECT_EQ(c.failed.front().kind, SegmentLimit::Pressure);
        EXPECT_EQ(c.verdict, Verdict::BelowDesignPressure);
    }
    EXPECT_GT(underRated, 0u);
    // Below the side's own operating pressure a typed value is refused.
    for (Segment &s : p.segments)
        if (s.id == "M") s.designPressureBar = 1;
    try {
        designPlant(p);
        ADD_FAILURE() << "a design pressure below p0 designed";
    } catch (const DesignError &e) {
        // Index 4 is M. The key names the typed field, and the problem says it is below the
        // operating pressure.
        EXPECT_EQ(e.key(), "segments[4].design_pressure_bar_g");
        EXPECT_EQ(e.problem(), Problem::DesignPressureBelowOperating);
    }
}

// ------------------------------------------------------------ a transcritical booster

// transcritical.h's design day as a plant: MT 100 kW at -8 °C, LT 25 kW at
// -30 °C on the booster, 5 K superheat, saturated receiver liquid at 35 bar,
// gas cooler 90 bar / 35 °C; K65 throughout.
Plant boosterPlant()
{
    Plant p;
    p.refrigerant = "R744";
    p.evaporatingC = -8;
    // The booster stage evaporates at -30 °C; the medium stage at -8 °C.
    p.lowEvaporatingC = -30;
    p.transcritical = TranscriticalInput{90, 35, 35};
    p.superheatK = 5;
    p.subcoolingK = 0;
    Load mt, lt;
    mt.id = "mt";
    mt.capacityKW = 100;
    lt.id = "lt";
    lt.capacityKW = 25;
    // lt is the only load on the low stage.
    lt.stage = Stage::Low;
    p.loads = {mt, lt};
    // Indexes 0 to 8 are s, b, l, l-mt, l-lt, bd, d, gco and fg. The refusal tests below name
    // segments by these indexes.
    p.segments = {
        segment("s", "plant", 30, 0, 0, "mt"),
        segment("b", "plant", 25, 0, 0, "lt", SegmentKind::BoosterSuction),
        segment("l", "plant", 20, 0, 0, {}, SegmentKind::Liquid),
        segment("l-mt", "l", 10, 0, 0, "mt", SegmentKind::Liquid),
        segment("l-lt", "l", 15, 0, 0, "lt", SegmentKind::Liquid),
        segment("bd", "plant", 4, 0, 0, {}, SegmentKind::BoosterDischarge),
        segment("d", "plant", 20, 0, 0, {}, SegmentKind::Discharge),
        segment("gco", "plant", 20, 0, 0, {}, SegmentKind::GasCoolerOutlet),
        segment("fg", "plant", 5, 0, 0, {}, SegmentKind::FlashGas),
    };
    for (Segment &s : p.segments) s.catalogue = "k65";
    // Caps the velocity of the liquid lines at 2 m/s.
    p.limits.liquid.maxVelocityMS = 2;
    return p;
}

TEST(Booster, FlowsAreTheMassBalance)
{
    const PlantDesign d = designPlant(boosterPlant());
    // The same design day given straight to the balance, for comparison.
    transcritical::Plant day;
    day.mediumTemperature = {100, -8, 5};
    day.lowTemperature = transcritical::Stage{25, -30, 5};
    const transcritical::Balance b = *transcritical::balance(fl::fluid("R744"), day).balance;
    // The method sheet's figures, kg/s.
    EXPECT_NEAR(d.loadMassFlowKgH[0] / 3600, 0.4139301, 5e-7);
    EXPECT_NEAR(d.loadMassFlowKgH[1] / 3600, 0.1032949, 5e-7);
    // Gas cooler flow = medium + low + flash gas: 0.4139301 + 0.1032949 + 0.3872626 ≈ 0.9044877
    // kg/s.
    EXPECT_NEAR(d.states.gasCoolerMassFlowKgH / 3600, 0.9044877, 5e-7);
    EXPECT_NEAR(d.states.flashGasMassFlowKgH / 3600, 0.3872626, 5e-7);
    const struct {
        const char *id;
        double kgS;
    } flows[] = {
        {"s", b.mediumTemperature.massFlowKgS},
        {"b", b.lowTemperature->massFlowKgS},
        {"l", b.mediumTemperature.massFlowKgS + b.lowTemperature->massFlowKgS},
        {"l-lt", b.lowTemperature->massFlowKgS},
        {"bd", b.lowTemperature->massFlowKgS},
        {"d", b.gasCoolerKgS},
        {"gco", b.gasCoolerKgS},
        {"fg", b.flashGasKgS},
    };
    // Each line's flow matches its stream in the balance to within 1e-9 relative.
    for (const auto &f : flows) EXPECT_NEAR(d.segment(f.id)->massFlowKgH / 3600, f.kgS, f.kgS * 1e-9) << f.id;

    // The compressors draw the three streams mixed at p0: the booster's
    // outlet (isentropic efficiency 0.7 from -25 °C), the medium stage's
    // gas and the flash gas.
    const fl::Fluid &co2 = fl::fluid("R744");
    const double p0 = d.states.p0;
    const fl::State lowIn = fl::stateTP(co2, -25 + kC, fl::saturationAtT(co2, -30 + kC).vapour.p);
    // Booster outlet enthalpy = inlet + (isentropic enthalpy at p0 - inlet) / 0.7.
    const double hBooster = lowIn.h + (fl::statePS(co2, p0, lowIn.s).h - lowIn.h) / 0.7;
    // Enthalpy of the mixed suction, weighted by the mass flows. The three streams together make
    // up the gas cooler flow.
    const double hIn = (b.mediumTemperature.massFlowKgS * b.mediumTemperature.outlet.h +
                        b.lowTemperature->massFlowKgS * hBooster + b.flashGasKgS * b.receiverVapour.h) /
                       b.gasCoolerKgS;
    const fl::State in = fl::statePH(co2, p0, hIn);
    // The high-stage compressor goes to 90e5 Pa at the same efficiency of 0.7.
    const double hOut = in.h + (fl::statePS(co2, 90e5, in.s).h - in.h) / 0.7;
    EXPECT_NEAR(d.states.discharge.h, hOut, 1e-6 * hOut);
    // Rated at its gas's temperature or the class's 32 °C, the warmer.
    EXPECT_NEAR(d.segment("bd")->designPressure.ratingTemperatureC,
                std::max(32.0, fl::statePH(co2, p0, hBooster).T - kC), 1e-6);
}

TEST(Booster, SupercriticalLinesInKilopascalsTheOthersInvertedAtTheirOwnLevel)
{
    const PlantDesign d = designPlant(boosterPlant());
    const fl::Fluid &co2 = fl::fluid("R744");
    for (const PathResult &p : d.paths) {
        SCOPED_TRACE(std::string(segmentKindName(p.kind)) + " " + p.load);
        // Only the discharge and gas-cooler-outlet paths are budgeted in kPa.
        const bool kpa = p.kind == SegmentKind::Discharge || p.kind == SegmentKind::GasCoolerOutlet;
        EXPECT_EQ(budgetedInKilopascals(d.plant, p.kind), kpa);
        // Budgets: 40 kPa for discharge, 15 kPa for the gas cooler outlet, 0.5 K for liquid, and 1
        // K for the rest.
        EXPECT_EQ(p.budget, p.kind == SegmentKind::Discharge ? 40 : p.kind == SegmentKind::GasCoolerOutlet ? 15
                            : p.kind == SegmentKind::Liquid ? 0.5 : 1);
        // Within budget means the drop or the loss, whichever the path is budgeted in, does not
        // exceed the budget.
        EXPECT_EQ(p.withinBudget, (kpa ? p.dpKPa : p.dtK) <= p.budget);
        if (kpa) {
            EXPECT_EQ(p.dtK, 0);
            continue;
        }
        // The exact loss, each line on its own curve.
        double T = 0, pressure = 0, sign = -1;
        switch (p.kind) {
        case SegmentKind::BoosterSuction: T = -30 + kC; break;
        case SegmentKind::DrySuction: T = -8 + kC; break;
        // The booster discharge ends at p0 at -8 °C, so its drop is added above that pressure
        // rather than taken off it.
        case SegmentKind::BoosterDischarge: T = -8 + kC, sign = 1; break;
        case SegmentKind::FlashGas:
        // The flash gas and liquid lines start from the 35 bar receiver, so their temperature is
        // found from that pressure.
        case SegmentKind::Liquid: pressure = 35e5; break;
        default: FAIL();
        }
        if (pressure == 0) pressure = fl::saturationAtT(co2, T).vapour.p;
        else T = fl::saturationAtP(co2, pressure).vapour.T;
        const double exact = fl::saturationAtP(co2, pressure + sign * p.dpKPa * 1e3).vapour.T;
        EXPECT_NEAR(p.dtK, std::abs(exact - T), 1e-6);
        EXPECT_GT(p.dtK, 0);
    }
    // Eight paths come from this plant.
    EXPECT_EQ(d.paths.size(), 8u);
    for (const SegmentResult &r : d.segments) EXPECT_TRUE(r.fits) << r.id;
}

TEST(Booster, EachLineOnItsSidesDesignPressure)
{
    const PlantDesign d = designPlant(boosterPlant());
    const struct {
        const char *id;
        Side side;
        double bar;
    } cases[] = {{"d", Side::High, 120},  {"gco", Side::High, 120}, {"l", Side::Receiver, 90},
                 {"fg", Side::Receiver, 90}, {"s", Side::Low, 60},    {"b", Side::Low, 60},
                 {"bd", Side::Low, 60}};
    for (const auto &c : cases) {
        const SegmentResult &r = *d.segment(c.id);
        EXPECT_EQ(r.designPressure.side, c.side) << c.id;
        EXPECT_EQ(r.designPressure.bar, c.bar) << c.id;
    }
}

TEST(Booster, RefusedWhereTheStagesOrTheGasCoolerDoNotFit)
{
    // Each edit is applied to a fresh booster plant, and designPlant must name the key of the one
    // thing it breaks.
    const std::pair<const char *, void (*)(Plant &)> cases[] = {
        {"segments[0].load", [](Plant &p) { p.loads[0].stage = Stage::Low; }},                  // low load on dry suction
        {"segments[1].load", [](Plant &p) { p.segments[1].load = "mt"; }},   // medium load on the booster
        {"loads[1].stage", [](Plant &p) { p.lowEvaporatingC.reset(); }},
        {"low_evaporating_c", [](Plant &p) { p.lowEvaporatingC = -5; }},
        {"loads[1].outlet_quality", [](Plant &p) { p.loads[1].outletQuality = 0.5; }},
        {"segments[7].kind", [](Plant &p) { p.transcritical.reset(); p.condensingC = 25; }},
        {"segments[5].kind", [](Plant &p) { p.loads[1].stage = Stage::Medium; p.segments[1].kind = SegmentKind::DrySuction; }},
        {"design_pressure_receiver_bar_g",
         [](Plant &p) {
             p.designPressureReceiverBar = 90;
             p.transcritical.reset();
             p.condensingC = 25;
         }},
        {"segments[2].design_pressure_bar_g", [](Plant &p) { p.segments[2].designPressureBar = 30; }},
    };
    for (const auto &[key, edit] : cases) {
        Plant p = boosterPlant();
        edit(p);
        try {
            designPlant(p);
            ADD_FAILURE() << key;
        } catch (const DesignError &e) {
            EXPECT_EQ(e.key(), key) << e.what();
        }
    }
    // Swapping the two loads between s and b is a stage mismatch that checkPlant finds before any
    // design.
    Plant p = boosterPlant();
    p.segments[0].load = "lt";
    p.segments[1].load = "mt";
    const std::vector<PlantFault> faults = checkPlant(p);
    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(faults.front().kind, FaultKind::StageMismatch);
    EXPECT_EQ(faultName(faults.front().kind), "stage-mismatch");
}

} // namespace
