// The rating of each tube and the design pressure of each line
// (design/pressurerating.h): every worked example of its header, the
// stress tables, and the rules of the design pressure inside a design.

#include "design.h"
#include "pressurerating.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace lirvo::design;
namespace rating = lirvo::design::rating;

namespace {

const TubeRow &rowOf(const char *catalogue, std::string_view label)
{
    const Catalogue *c = findCatalogue(catalogue);
    EXPECT_NE(c, nullptr);
    for (const TubeRow &r : c->rows)
        if (r.label == label) return r;
    ADD_FAILURE() << "no row " << label << " in " << catalogue;
    return c->rows.front();
}

// ------------------------------------------------------------ the wall

// 22 x 1.0 by the UK copper stresses at 65, 110 and 150 degrees C, and the
// EN form's under-tolerance.
TEST(CommentExamples, UkCopperStresses)
{
    using rating::Grade;
    struct Case {
        const char *name;
        Grade grade;
        double tC, c1, bar;
    };
    const Case cases[] = {
        {"R220 65", Grade::CuDhpR220, 65, 0, 43.810},  {"R250 65", Grade::CuDhpR250, 65, 0, 57.143},
        {"R290 65", Grade::CuDhpR290, 65, 0, 69.048},  {"R220 110", Grade::CuDhpR220, 110, 0, 38.095},
        {"R220 150", Grade::CuDhpR220, 150, 0, 32.381}, {"R250 65 c1 0.1", Grade::CuDhpR250, 65, 0.1, 51.185},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(rating::thinWallBar(22, 1.0, c.c1, rating::designStressMPa(c.grade, c.tC)), c.bar, 5e-4);
    }
}

// Lawton Tube's listed maximum working pressures, from the formula with
// nominal walls (R250 to 28 mm, R290 from 35 mm); 12 x 0.8 is listed 87
// where the formula gives 85.71.
TEST(CommentExamples, LawtonTable)
{
    using rating::Grade;
    struct Case {
        double od, wall;
        Grade grade;
        double bar;
        int listed;
        bool agrees;   // the listed figure is the formula's, rounded
    };
    const Case cases[] = {
        {12, 0.6, Grade::CuDhpR250, 63.16, 63, true},  {22, 0.9, Grade::CuDhpR250, 51.18, 51, true},
        {22, 1.2, Grade::CuDhpR250, 69.23, 69, true},  {28, 0.9, Grade::CuDhpR250, 39.85, 40, true},
        {35, 1.5, Grade::CuDhpR290, 64.93, 64, true},  {54, 2.0, Grade::CuDhpR290, 55.77, 55, true},
        {108, 2.5, Grade::CuDhpR290, 34.36, 34, true}, {219, 3.0, Grade::CuDhpR290, 20.14, 20, true},
        {12, 0.8, Grade::CuDhpR250, 85.71, 87, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.od) + " x " + std::to_string(c.wall));
        const double p = rating::thinWallBar(c.od, c.wall, 0, rating::designStressMPa(c.grade, 65));
        EXPECT_NEAR(p, c.bar, 5e-3);
        if (c.agrees) EXPECT_NEAR(p, c.listed, 1);
        else EXPECT_GT(std::abs(p - c.listed), 1);
    }
}

TEST(CommentExamples, WallsFor120Bar)
{
    using rating::Grade;
    struct Case {
        double od;
        Grade grade;
        double wall;
    };
    const Case cases[] = {
        {22, Grade::CuDhpR220, 2.54}, {22, Grade::CuDhpR250, 2.00}, {22, Grade::CuDhpR290, 1.68},
        {28, Grade::CuDhpR220, 3.23}, {28, Grade::CuDhpR250, 2.55}, {28, Grade::CuDhpR290, 2.14},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.od) + " " + std::string(rating::gradeName(c.grade)));
        const double e = rating::requiredWallMm(120, c.od, rating::designStressMPa(c.grade, 65));
        EXPECT_NEAR(e, c.wall, 5e-3);
        // The wall found holds exactly 120 bar.
        EXPECT_NEAR(rating::thinWallBar(c.od, e, 0, rating::designStressMPa(c.grade, 65)), 120, 1e-9);
    }
    EXPECT_NEAR(rating::requiredStressMPa(120, 28, 1.5), 106.0, 5e-2);
    EXPECT_NEAR(rating::requiredStressMPa(120, 28.575, 1.9), 84.24, 5e-3);
}

TEST(CommentExamples, Stainless1_4404)
{
    struct Case {
        double od, tC, bar;
    };
    const Case cases[] = {
        {28, 20, 152.0}, {28, 50, 146.6}, {28, 100, 135.1}, {22, 20, 196.1}, {22, 50, 189.2}, {22, 100, 174.3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.od) + " at " + std::to_string(c.tC));
        const double f = rating::designStressMPa(rating::Grade::Stainless1_4404, c.tC);
        EXPECT_NEAR(rating::thinWallBar(c.od, 1.5, 0.15, f), c.bar, 0.05);
    }
}

TEST(CommentExamples, AsmeB315Form)
{
    constexpr double kPsiMPa = 6894.757e-6;
    const double od = 0.875 * 25.4, wall = 0.045 * 25.4;
    const double at100F = rating::asmeB315Bar(od, wall, 0.10, 6000 * kPsiMPa);
    EXPECT_NEAR(at100F, 39.768, 5e-4);
    EXPECT_NEAR(at100F * 1e5 / 6894.757, 576.79, 5e-3);
    EXPECT_NEAR(rating::asmeB315Bar(od, wall, 0.10, 5376 * kPsiMPa), 35.635, 5e-3);
    // The EN form at the same stress and wall divides by D - t: a little
    // higher.
    EXPECT_NEAR(rating::thinWallBar(od, wall, 0.1 * wall, 6000 * kPsiMPa), 40.154, 5e-4);
}

// K65: the design stress is the largest the maker's list needs for 120 bar,
// and no row rates above 120 bar: never the 400-680 bar of a tensile
// strength taken without a safety factor.
TEST(CommentExamples, K65RatesTheMakers120Bar)
{
    EXPECT_NEAR(rating::k65StressMPa(), 85.72, 5e-3);
    const Catalogue &k65 = *findCatalogue("k65");
    ASSERT_EQ(k65.rows.size(), 9u);
    double largest = 0;
    for (const TubeRow &r : k65.rows) {
        SCOPED_TRACE(std::string(r.label));
        largest = std::max(largest, rating::requiredStressMPa(120, r.odMm, r.wallMm));
        for (double t : {-50.0, 20.0, 65.0, 100.0, 150.0})
            EXPECT_DOUBLE_EQ(rating::mawpBar(k65, r, t), 120);
        EXPECT_LT(rating::mawpBar(k65, r, 175), 120);
        EXPECT_DOUBLE_EQ(rating::mawpBar(k65, r, 175), 120.0 * 26 / 34);
        EXPECT_EQ(rating::mawpBar(k65, r, 201), 0);
    }
    EXPECT_DOUBLE_EQ(largest, rating::k65StressMPa());
    // 28 x 1.5 in K65 would need 106 MPa: at the design stress it holds less.
    EXPECT_LT(rating::thinWallBar(28, 1.5, 0, rating::k65StressMPa()), 100);
}

// ------------------------------------------------------------ the stresses

TEST(Stress, TablesAtTheirPointsAndBetween)
{
    using rating::Grade;
    struct Case {
        const char *name;
        Grade grade;
        double tC, mpa;
    };
    const Case cases[] = {
        {"R220 cold", Grade::CuDhpR220, -40, 46},   {"R220 65", Grade::CuDhpR220, 65, 46},
        {"R220 87.5", Grade::CuDhpR220, 87.5, 43},  {"R220 175", Grade::CuDhpR220, 175, 26},
        {"R220 200", Grade::CuDhpR220, 200, 18},    {"R290 110", Grade::CuDhpR290, 110, 72.5 * 40 / 46},
        {"R250 cold", Grade::CuDhpR250, 0, 60},     {"1.4404 cold", Grade::Stainless1_4404, -40, 150},
        {"1.4404 50", Grade::Stainless1_4404, 50, 217 / 1.5},
        {"1.4404 75", Grade::Stainless1_4404, 75, 208.5 / 1.5},
        {"1.4404 150", Grade::Stainless1_4404, 150, 181 / 1.5},
        {"1.4404 200", Grade::Stainless1_4404, 200, 167 / 1.5},
        {"steel cold", Grade::CarbonSteel, -29, 103.421355}, {"steel 200", Grade::CarbonSteel, 200, 103.421355},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(rating::designStressMPa(c.grade, c.tC), c.mpa, 1e-6);
    }
    for (Grade g : {Grade::CuDhpR220, Grade::CuDhpR250, Grade::CuDhpR290, Grade::CuFe2P, Grade::Stainless1_4404,
                    Grade::CarbonSteel}) {
        SCOPED_TRACE(std::string(rating::gradeName(g)));
        EXPECT_EQ(rating::designStressMPa(g, 200.5), 0);
        EXPECT_EQ(rating::designStressMPa(g, std::numeric_limits<double>::quiet_NaN()), 0);
    }
}

// A brazed copper catalogue is rated annealed whatever its temper; the rows
// carry their delivered temper and tolerance. 42 x 1.5 at 55 degrees C:
// 20 x 46 x 1.35 / 40.65 = 30.5535 bar; ASME DN 50 schedule 40 (3.91 mm
// less 12.5 %): 20 x 103.42 x 3.42125 / 56.87875 = 124.4 bar.
TEST(Rating, CataloguesByHand)
{
    const Catalogue &en = *findCatalogue("en12735");
    const TubeRow &r42 = rowOf("en12735", "42 × 1.5");
    EXPECT_EQ(r42.temper, Temper::Hard);
    EXPECT_EQ(rating::ratedGrade(en, r42), rating::Grade::CuDhpR220);
    EXPECT_NEAR(rating::mawpBar(en, r42, 55), 20 * 46 * 1.35 / 40.65, 1e-12);
    EXPECT_EQ(rowOf("en12735", "22 × 1.2").temper, Temper::HalfHard);
    EXPECT_EQ(rowOf("astm-b280", "1/4").temper, Temper::Annealed);
    const TubeRow &dn50 = rowOf("asme-sch40", "DN 50");
    const double e = 3.91 * 0.875;
    EXPECT_NEAR(rating::mawpBar(*findCatalogue("asme-sch40"), dn50, 80), 20 * 15000 * 6894.757e-6 * e / (60.3 - e),
                1e-9);
    // An unbrazed copper catalogue would rate by its temper.
    Catalogue cold = en;
    cold.brazed = false;
    EXPECT_EQ(rating::ratedGrade(cold, r42), rating::Grade::CuDhpR290);
    EXPECT_GT(rating::mawpBar(cold, r42, 55), rating::mawpBar(en, r42, 55));
}

// A thicker wall of the same outer diameter never rates lower: each row of
// every catalogue against itself with heavier walls, at temperatures across
// the tables, and the rows of equal OD and material across catalogues
// (schedule 80 against 40, 40S against 10S).
TEST(Rating, ThickerWallNeverRatesLower)
{
    const double temps[] = {-60, 0, 20, 50, 65, 80, 100, 110, 130, 150, 160, 175, 190, 200, 210};
    for (const Catalogue &c : catalogues()) {
        SCOPED_TRACE(std::string(c.key));
        for (const TubeRow &r : c.rows) {
            SCOPED_TRACE(std::string(r.label));
            for (double t : temps) {
                double previous = rating::mawpBar(c, r, t);
                EXPECT_GE(previous, 0);
                for (double k : {1.01, 1.1, 1.25, 1.5, 2.0, 2.5}) {
                    TubeRow thick = r;
                    thick.wallMm = r.wallMm * k;
                    if (thick.wallMm >= r.odMm / 2) break;
                    thick.idMm = r.odMm - 2 * thick.wallMm;
                    const double p = rating::mawpBar(c, thick, t);
                    EXPECT_GE(p, previous) << "wall " << thick.wallMm << " at " << t;
                    previous = p;
                }
            }
        }
        for (const Catalogue &other : catalogues()) {
            if (&other == &c || other.material != c.material) continue;
            for (const TubeRow &a : c.rows)
                for (const TubeRow &b : other.rows) {
                    if (a.odMm != b.odMm || !(b.wallMm > a.wallMm) || a.underTolerance != b.underTolerance) continue;
                    if (rating::ratedGrade(c, a) != rating::ratedGrade(other, b)) continue;
                    for (double t : temps) EXPECT_GE(rating::mawpBar(other, b, t), rating::mawpBar(c, a, t));
                }
        }
    }
}

// ------------------------------------------------------------ design pressure

// The saturation (bubble) pressures of EN 378-2's class temperatures, bar g,
// as the header lists them; each is also the PS of a design's lines.
TEST(CommentExamples, DesignPressureTable)
{
    struct Case {
        const char *fluid;
        double high[3], low[3];
    };
    const Case cases[] = {
        {"R410A", {33.39, 36.58, 40.01}, {18.87, 22.09, 25.06}},
        {"R32", {34.19, 37.46, 40.98}, {19.28, 22.58, 25.63}},
        {"R404A", {24.84, 27.22, 29.77}, {14.01, 16.42, 18.64}},
        {"R717", {22.09, 24.50, 27.10}, {11.36, 13.69, 15.87}},
        {"R22", {20.74, 22.74, 24.88}, {11.54, 13.59, 15.48}},
        {"R290", {18.06, 19.72, 21.49}, {10.32, 12.06, 13.65}},
        {"R134a", {13.90, 15.41, 17.03}, {7.14, 8.62, 10.00}},
    };
    const AmbientClass classes[] = {AmbientClass::Upto32, AmbientClass::Upto38, AmbientClass::Upto43};
    for (const Case &c : cases) {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(std::string(c.fluid) + " ambient " + std::to_string(ambientClassC(classes[i])));
            Circuit circuit;
            circuit.refrigerant = c.fluid;
            circuit.ambient = classes[i];
            const CircuitStates st = circuitStates(circuit);
            for (LineKind k : {LineKind::Discharge, LineKind::Liquid}) {
                const DesignPressure &ps = st.designPressure(k);
                EXPECT_NEAR(ps.bar, c.high[i], 5e-3);
                EXPECT_EQ(ps.side, Side::High);
                EXPECT_EQ(ps.source, PressureSource::Saturation);
                EXPECT_EQ(ps.temperatureC, rating::classTemperatureC(Side::High, classes[i]));
            }
            EXPECT_NEAR(st.suctionPressure.bar, c.low[i], 5e-3);
            EXPECT_EQ(st.suctionPressure.side, Side::Low);
            EXPECT_EQ(st.suctionPressure.temperatureC, rating::classTemperatureC(Side::Low, classes[i]));
        }
    }
}

TEST(DesignPressure, ClassesAndSides)
{
    EXPECT_EQ(rating::sideOf(LineKind::Suction), Side::Low);
    EXPECT_EQ(rating::sideOf(LineKind::Discharge), Side::High);
    EXPECT_EQ(rating::sideOf(LineKind::Liquid), Side::High);
    EXPECT_EQ(rating::sideOf(LineKind::FlashGas, true), Side::Receiver);
    EXPECT_EQ(rating::sideOf(LineKind::Liquid, true), Side::Receiver);
    EXPECT_EQ(rating::sideOf(LineKind::GasCoolerOutlet, true), Side::High);
    EXPECT_EQ(rating::sideOf(LineKind::Suction, true), Side::Low);
    EXPECT_EQ(rating::classTemperatureC(Side::Receiver, AmbientClass::Upto43), 43);
    EXPECT_EQ(ambientClassOf(38), AmbientClass::Upto38);
    EXPECT_EQ(ambientClassOf(35), std::nullopt);
    EXPECT_EQ(ambientClassOf(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(ambientClassC(AmbientClass::Upto43), 43);
    EXPECT_NEAR(rating::gaugeBar(rating::absolutePa(12.5)), 12.5, 1e-12);
    EXPECT_DOUBLE_EQ(rating::absolutePa(0), 101325);
}

// The rows are rated at the higher of the line's temperature and its
// side's class temperature; a circuit condensing above its class
// temperature takes PS at its own condensing temperature.
TEST(DesignPressure, RatingTemperatureAndHotCircuits)
{
    Circuit c;   // R134a -10/40, discharge at about 70 degrees C
    const Design d = design(c);
    const double discharge = d.states.discharge.T - 273.15;
    ASSERT_GT(discharge, 55);
    EXPECT_DOUBLE_EQ(d.discharge.designPressure.ratingTemperatureC, discharge);
    EXPECT_EQ(d.liquid.designPressure.ratingTemperatureC, 55);
    EXPECT_EQ(d.suction.designPressure.ratingTemperatureC, 32);
    for (const Candidate &r : d.discharge.candidates)
        EXPECT_EQ(r.mawpBar, rating::mawpBar(*d.discharge.catalogue, *r.row, discharge));

    c.condensingC = 60;
    const CircuitStates hot = circuitStates(c);
    EXPECT_EQ(hot.dischargePressure.temperatureC, 60);
    EXPECT_NEAR(hot.dischargePressure.bar, rating::gaugeBar(hot.pk), 1e-9);
    EXPECT_EQ(hot.suctionPressure.temperatureC, 32);
}

// R744 has no saturation at any class temperature: the documented side
// defaults, raised to the side's own pressure; typed values replace them.
TEST(DesignPressure, R744DefaultsAndTypedValues)
{
    Circuit c;
    c.refrigerant = "R744";
    c.evaporatingC = -35;
    c.condensingC = -5;
    CircuitStates st = circuitStates(c);
    EXPECT_EQ(st.dischargePressure.bar, 120);
    EXPECT_EQ(st.liquidPressure.bar, 120);
    EXPECT_EQ(st.suctionPressure.bar, 60);
    EXPECT_EQ(st.suctionPressure.source, PressureSource::Default);

    c.designPressureHighBar = 45;
    c.designPressureLowBar = 25;
    c.liquid.designPressureBar = 52;
    st = circuitStates(c);
    EXPECT_EQ(st.dischargePressure.bar, 45);
    EXPECT_EQ(st.dischargePressure.source, PressureSource::Side);
    EXPECT_EQ(st.liquidPressure.bar, 52);
    EXPECT_EQ(st.liquidPressure.source, PressureSource::Line);
    EXPECT_EQ(st.suctionPressure.bar, 25);

    // A low side evaporating at 25 degrees C (63.3 bar g) lifts the default.
    Circuit warm;
    warm.refrigerant = "R744";
    warm.evaporatingC = 25;
    warm.condensingC = 30;
    st = circuitStates(warm);
    EXPECT_NEAR(st.suctionPressure.bar, rating::gaugeBar(st.p0), 1e-12);
    EXPECT_GT(st.suctionPressure.bar, 60);
}

// A typed design pressure out of range or below its side's operating
// pressure is a DesignError naming the key.
TEST(DesignPressure, BadTypedValues)
{
    struct Case {
        const char *name;
        void (*set)(Circuit &);
        const char *key;
        Problem problem;
    };
    const Case cases[] = {
        {"high zero", [](Circuit &c) { c.designPressureHighBar = 0; }, "design_pressure_high_bar_g", Problem::Input},
        {"low negative", [](Circuit &c) { c.designPressureLowBar = -3; }, "design_pressure_low_bar_g",
         Problem::Input},
        {"line NaN", [](Circuit &c) { c.suction.designPressureBar = std::numeric_limits<double>::quiet_NaN(); },
         "lines.suction.design_pressure_bar_g", Problem::Input},
        {"line huge", [](Circuit &c) { c.discharge.designPressureBar = 1001; },
         "lines.discharge.design_pressure_bar_g", Problem::Input},
        // R134a condenses at 40 degrees C at 10.17 bar a, 9.15 bar g.
        {"high below operating", [](Circuit &c) { c.designPressureHighBar = 9; }, "design_pressure_high_bar_g",
         Problem::DesignPressureBelowOperating},
        {"line below operating", [](Circuit &c) { c.liquid.designPressureBar = 8; },
         "lines.liquid.design_pressure_bar_g", Problem::DesignPressureBelowOperating},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        Circuit c;
        k.set(c);
        try {
            design(c);
            ADD_FAILURE() << "no error";
        } catch (const DesignError &e) {
            EXPECT_NE(std::string(e.what()).find(k.key), std::string::npos) << e.what();
            EXPECT_EQ(e.problem(), k.problem);
            if (k.problem == Problem::DesignPressureBelowOperating) {
                EXPECT_EQ(e.key(), k.key);
                EXPECT_LT(e.value(), e.limit());
            }
        }
    }
    // Just at the operating pressure is admitted.
    Circuit c;
    const CircuitStates st = circuitStates(c);
    c.designPressureHighBar = rating::gaugeBar(st.pk);
    EXPECT_NO_THROW(design(c));
}

// ------------------------------------------------------------ in a design

// R410A's 33.39 bar g high side sinks every brazed EN 12735-1 row from 42 mm:
// such a row is never recommended, and a line that would want one has no
// row that fits, citing the pressure.
TEST(Design, RowsBelowThePressureFailAndAreNeverRecommended)
{
    Circuit c;
    c.refrigerant = "R410A";
    c.capacityKW = 200;
    const Design d = design(c);
    const LineResult &r = d.discharge;
    EXPECT_NEAR(r.designPressure.bar, 33.39, 5e-3);
    bool anyWeak = false;
    for (const Candidate &k : r.candidates) {
        SCOPED_TRACE(std::string(k.row->label));
        const bool weak = k.mawpBar < r.designPressure.bar;
        anyWeak = anyWeak || weak;
        EXPECT_EQ(k.verdict == Verdict::BelowDesignPressure, weak);
        if (weak) {
            ASSERT_FALSE(k.failed.empty());
            EXPECT_EQ(k.failed.front().kind, LimitKind::Pressure);
            EXPECT_EQ(k.failed.front().value, k.mawpBar);
            EXPECT_EQ(k.failed.front().limit, r.designPressure.bar);
        }
    }
    EXPECT_TRUE(anyWeak);
    EXPECT_FALSE(r.recommended);
    EXPECT_EQ(r.verdict.outcome, Outcome::NoRowFits);
    EXPECT_EQ(r.candidates[r.verdict.row].verdict, Verdict::BelowDesignPressure);

    // Typed low enough, the same line is sized by its loss again.
    Circuit typed = c;
    typed.designPressureHighBar = 25;
    const Design dt = design(typed);
    ASSERT_TRUE(dt.discharge.recommended);
    EXPECT_EQ(dt.discharge.candidates[*dt.discharge.recommended].row->label, "54 × 2.0");
    EXPECT_GE(dt.discharge.candidates[*dt.discharge.recommended].mawpBar, 25);
}

} // namespace
