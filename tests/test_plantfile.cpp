// The plant file: every fault of the text and of the tree located by path,
// line and column; the writer read back to the same plant; the two example
// plants designed.

#include "circuitfile.h"
#include "plant.h"
#include "plantfile.h"

#include <gtest/gtest.h>

#include <string>

using namespace lirvo;
using namespace lirvo::circuitfile;
using design::SegmentKind;

namespace {

// A valid plant that every fault case edits by replacing the first match of a substring. Loads E1
// and E2 each sit on one leaf segment, B1 or B2, and both leaves flow into M, which runs to
// "plant". The expected locations depend on this exact spacing and line layout, so an edit to it
// can move or break the anchors below.
const std::string kBase = R"({
  "format": "lirvo-plant",
  "version": 1,
  "refrigerant": "R404A",
  "evaporating_c": -10,
  "condensing_c": 40,
  "loads": [
    {"id": "E1", "capacity_kw": 12, "minimum_capacity_percent": 50},
    {"id": "E2", "capacity_kw": 8, "minimum_capacity_percent": 50}
  ],
  "segments": [
    {"id": "B1", "to": "M", "kind": "dry-suction", "load": "E1", "length_m": 3, "rise_m": 3},
    {"id": "B2", "to": "M", "kind": "dry-suction", "load": "E2", "length_m": 3, "rise_m": 3},
    {"id": "M", "to": "plant", "kind": "dry-suction", "length_m": 25}
  ]
}
)";

// Line and column (1-based, in characters) of `value`, searched after `anchor`.
std::pair<int, int> Where(const std::string &text, const std::string &anchor, const std::string &value)
{
    // The value is searched only after the anchor because values like "\"M\"" occur on several
    // lines. For example, Where(kBase, "\"B2\"", "3},") skips B1's identical "3}," and finds the
    // rise on B2's line.
    const std::size_t a = text.find(anchor);
    EXPECT_NE(a, std::string::npos) << anchor;
    const std::size_t at = text.find(value, a);
    EXPECT_NE(at, std::string::npos) << value;
    int line = 1, column = 1;
    // Counts every byte before the match except UTF-8 continuation bytes (top bits 10). A
    // multi-byte character therefore advances the column by one, which is how the reader counts
    // columns.
    for (std::size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return {line, column};
}

// Only the first occurrence of `from` is replaced. A missing `from` records a failure and returns
// the text unchanged.
std::string Edited(std::string text, const std::string &from, const std::string &to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// A plant with no edits must give no problems, and the reader's location map must key fields by
// their dotted path with array indices.
TEST(PlantFile, TheBaseReadsAndDesigns)
{
    const PlantReadResult r = ReadPlant(kBase);
    // The streamed message is only evaluated when the assertion fails, that is, when problems is
    // non-empty, so indexing it is reached only then.
    ASSERT_TRUE(r.problems.empty()) << FormatProblem("base", r.problems[0]);
    ASSERT_TRUE(r.plant);
    EXPECT_EQ(r.plant->segments.size(), 3u);
    EXPECT_EQ(*r.plant->segments[0].load, "E1");
    EXPECT_EQ(r.plant->segments[2].to, "plant");
    // The test expects two paths for this plant's two loads.
    const design::PlantDesign d = design::designPlant(*r.plant);
    EXPECT_EQ(d.paths.size(), 2u);
    EXPECT_EQ(r.locations.at("segments[1].rise_m"), Where(kBase, "\"B2\"", "3},"));
}

// One fault: the text edit, the path the first problem must name, and an anchor and value whose
// first match after the anchor gives the expected line and column. `words` must appear in the
// problem's message.
struct FaultCase {
    const char *name;
    const char *from, *to;              // the edit of the base text
    const char *path;
    const char *anchor, *value;         // where the problem is expected
    const char *words;                  // a part of the message
};

class Faults : public ::testing::TestWithParam<FaultCase> {};

// Any problem means no plant is returned. Only the first problem is checked, so a fault that
// cascades still passes if its cause is reported first.
TEST_P(Faults, AreLocated)
{
    const FaultCase &c = GetParam();
    const std::string text = Edited(kBase, c.from, c.to);
    const PlantReadResult r = ReadPlant(text);
    EXPECT_FALSE(r.plant);
    ASSERT_FALSE(r.problems.empty());
    const Problem &p = r.problems.front();
    EXPECT_EQ(p.path, c.path) << p.message;
    const auto [line, column] = Where(text, c.anchor, c.value);
    EXPECT_EQ(p.line, line) << p.message;
    EXPECT_EQ(p.column, column) << p.message;
    EXPECT_NE(p.message.find(c.words), std::string::npos) << p.message;
}

INSTANTIATE_TEST_SUITE_P(
    TextAndTree, Faults,
    ::testing::Values(
        FaultCase{"Cycle", R"("id": "M", "to": "plant")", R"("id": "M", "to": "B1")", "segments[0].to", "\"B1\"",
                  "\"M\"", "cycle"},
        FaultCase{"UnknownTo", R"("to": "M", "kind": "dry-suction", "load": "E1")",
                  R"("to": "X", "kind": "dry-suction", "load": "E1")", "segments[0].to", "\"B1\"", "\"X\"",
                  "names no segment"},
        FaultCase{"LoadOnTwoSegments", R"("load": "E2")", R"("load": "E1")", "segments[1].load", "\"B2\"", "\"E1\"",
                  "already on another segment"},
        FaultCase{"LeafWithoutLoad", R"("load": "E2", )", "", "segments[1]", "\"B1\"", "{\"id\": \"B2\"",
                  "names no load"},
        FaultCase{"DuplicateId", R"({"id": "B2")", R"({"id": "B1")", "segments[1].id", "\"E1\", \"length_m\"", "\"B1\", \"to\"",
                  "already given at segments[0]"},
        FaultCase{"UnknownLoad", R"("load": "E2")", R"("load": "E9")", "segments[1].load", "\"B2\"", "\"E9\"",
                  "names no load"},
        FaultCase{"KindMismatch", R"("id": "B2", "to": "M", "kind": "dry-suction")",
                  R"("id": "B2", "to": "M", "kind": "liquid")", "segments[1].to", "\"B2\"", "\"M\"", "another kind"},
        FaultCase{"MinimumLoadUnknown", R"("length_m": 25})", R"("length_m": 25, "minimum_loads": ["E7"]})",
                  "segments[2].minimum_loads[0]", "minimum_loads", "\"E7\"", "names no load"},
        FaultCase{"ReservedId", R"({"id": "E2")", R"({"id": "plant")", "loads[1].id", "\"E1\"", "\"plant\"",
                  "plant itself"},
        FaultCase{"UnknownKind", R"("kind": "dry-suction", "load": "E2")", R"("kind": "suction", "load": "E2")",
                  "segments[1].kind", "\"B2\"", "\"suction\"", "\"wet-return\""},
        FaultCase{"MisspeltKey", R"("length_m": 25)", R"("lenght_m": 25)", "segments[2].lenght_m", "\"M\"",
                  "\"lenght_m\"", "did you mean length_m"},
        FaultCase{"RiseOverLength", R"("length_m": 3, "rise_m": 3},
    {"id": "M")", R"("length_m": 3, "rise_m": 4},
    {"id": "M")", "segments[1].rise_m", "\"B2\"", "4}", "no larger than the segment's length"},
        FaultCase{"NoKind", R"("to": "plant", "kind": "dry-suction", )", R"("to": "plant", )", "segments[2].kind",
                  "\"B2\"", "{\"id\": \"M\"", "missing"},
        FaultCase{"BothCapacities", R"("capacity_kw": 8,)", R"("capacity_kw": 8, "mass_flow_kg_h": 100,)",
                  "loads[1].mass_flow_kg_h", "\"E2\"", "\"mass_flow_kg_h\"", "not both"},
        FaultCase{"MinimumAboveCapacity", R"("capacity_kw": 8, "minimum_capacity_percent": 50)",
                  R"("capacity_kw": 8, "minimum_capacity_kw": 9)", "loads[1].minimum_capacity_kw", "\"E2\"", "9}",
                  "up to capacity_kw"},
        FaultCase{"TrailingComma", R"("length_m": 25}
  ])", R"("length_m": 25},
  ])", "", "25},", "]", "comma before ']'"},
        FaultCase{"ACircuitIsNotAPlant", R"("format": "lirvo-plant")", R"("format": "lirvo-circuit")", "format",
                  "format", "\"lirvo-circuit\"", "expected \"lirvo-plant\""},
        FaultCase{"LaterVersion", R"("version": 1)", R"("version": 2)", "version", "version", "2", "later Lirvo"},
        FaultCase{"WrongRefrigerant", R"("R404A")", R"("R999")", "refrigerant", "refrigerant", "\"R999\"",
                  "unknown refrigerant"},
        FaultCase{"AmbientClass", R"("format": "lirvo-plant",)", R"("format": "lirvo-plant", "ambient_class_c": 35,)",
                  "ambient_class_c", "ambient_class_c", "35", "32, 38 or 43"},
        FaultCase{"SegmentDesignPressure", R"("length_m": 25})", R"("length_m": 25, "design_pressure_bar_g": -2})",
                  "segments[2].design_pressure_bar_g", "\"M\"", "-2", "design pressure"},
        FaultCase{"StageMismatch", R"("capacity_kw": 8,)", R"("capacity_kw": 8, "stage": "low",)", "segments[1].load",
                  "\"B2\"", "\"E2\"", "evaporates in the other stage"},
        FaultCase{"UnknownStage", R"("capacity_kw": 8,)", R"("capacity_kw": 8, "stage": "lowest",)", "loads[1].stage",
                  "\"E2\"", "\"lowest\"", "\"low\" (a booster's)"},
        FaultCase{"GasCoolerWithoutReceiver", R"("condensing_c": 40,)", R"("gas_cooler_bar": 90, "gas_cooler_outlet_c": 35,)",
                  "receiver_bar", "", "{", "flash tank"},
        FaultCase{"GasCoolerAndCondensing", R"("condensing_c": 40,)",
                  R"("condensing_c": 40, "gas_cooler_bar": 90, "gas_cooler_outlet_c": 35, "receiver_bar": 35,)",
                  "condensing_c", "condensing_c", "40", "no condensing temperature"},
        FaultCase{"ReceiverSideOfACondensingPlant", R"("format": "lirvo-plant",)",
                  R"("format": "lirvo-plant", "design_pressure_receiver_bar_g": 90,)", "design_pressure_receiver_bar_g",
                  "design_pressure_receiver_bar_g", "90", "only a transcritical plant"},
        FaultCase{"SupercriticalBudgetOnALiquid", R"("format": "lirvo-plant",)",
                  R"("format": "lirvo-plant", "limits": {"liquid": {"budget_kpa": 20}},)", "limits.liquid.budget_kpa",
                  "\"liquid\"", "\"budget_kpa\"", "unknown key"}),
    [](const auto &info) { return std::string(info.param.name); });

// Pointing M at B1 makes B1 → M → B1 a cycle. The reader reports the cycle at both of its segments
// and then reports B2, which is not in the cycle but flows into it through M. That third problem
// is located at B2's "to" value, which the test expects to be the problem's own line and column.
TEST(PlantFile, AnOrphanFollowsItsCycle)
{
    const std::string text = Edited(kBase, R"("id": "M", "to": "plant")", R"("id": "M", "to": "B1")");
    const PlantReadResult r = ReadPlant(text);
    ASSERT_EQ(r.problems.size(), 3u);
    EXPECT_EQ(r.problems[1].path, "segments[2].to");
    EXPECT_NE(r.problems[1].message.find("cycle"), std::string::npos);
    EXPECT_EQ(r.problems[2].path, "segments[1].to");
    EXPECT_NE(r.problems[2].message.find("flows into a cycle"), std::string::npos);
    EXPECT_EQ(std::pair(r.problems[2].line, r.problems[2].column), Where(text, "\"B2\"", "\"M\""));
}

// Each of these inputs is rejected before or while parsing with exactly one problem, never a
// cascade. The UTF-16 case is built with an explicit length of 5 so its embedded NUL byte is kept.
// The size case is one byte over kMaxPlantBytes. The nesting case uses 200 open brackets.
TEST(PlantFile, HostileInputsGiveOneProblemEach)
{
    const std::pair<std::string, const char *> cases[] = {
        {"", "empty"},
        {"   \n", "empty"},
        {"[1, 2]", "expected a JSON object"},
        {std::string("\xFF\xFE{\0}", 5), "UTF-16"},
        {std::string(kMaxPlantBytes + 1, ' '), "larger than"},
        {std::string(200, '[') + std::string(200, ']'), "nested deeper"},
    };
    for (const auto &[text, words] : cases) {
        const PlantReadResult r = ReadPlant(text);
        EXPECT_FALSE(r.plant);
        ASSERT_EQ(r.problems.size(), 1u) << words;
        EXPECT_NE(r.problems[0].message.find(words), std::string::npos) << r.problems[0].message;
    }
}

// A plant file is told apart by its "format" string. A circuit's own format, unparsable text, and
// a numeric format all fail the check.
TEST(PlantFile, TheFormatIsToldApart)
{
    EXPECT_TRUE(IsPlantFile(kBase));
    EXPECT_FALSE(IsPlantFile(WriteCircuit(ExampleCircuit())));
    EXPECT_FALSE(IsPlantFile("{"));
    EXPECT_FALSE(IsPlantFile(R"({"format": 1})"));
    // A circuit file still opens as a circuit.
    EXPECT_TRUE(ReadCircuit(WriteCircuit(ExampleCircuit())).circuit);
}

// ------------------------------------------------------------ writing

class Examples : public ::testing::TestWithParam<std::pair<const char *, design::Plant (*)()>> {};

// Writing the plant that was read must give byte-identical text, so writer and reader agree on
// every key. The typed copy then checks that set optional pressures survive the round trip and
// unset ones stay unset.
TEST_P(Examples, RoundTripEveryKey)
{
    const design::Plant plant = GetParam().second();
    const std::string text = WritePlant(plant);
    const PlantReadResult r = ReadPlant(text);
    ASSERT_TRUE(r.problems.empty()) << FormatProblem("example", r.problems[0]);
    EXPECT_EQ(WritePlant(*r.plant), text);
    EXPECT_EQ(r.plant->loads.size(), plant.loads.size());
    EXPECT_EQ(r.plant->loads[0].minimumCapacityPercent, plant.loads[0].minimumCapacityPercent);
    EXPECT_EQ(r.plant->segments.back().riseM, plant.segments.back().riseM);
    EXPECT_EQ(r.plant->isentropicEfficiency, plant.isentropicEfficiency);
    EXPECT_EQ(r.plant->limits.pumpedLiquid.budget, plant.limits.pumpedLiquid.budget);
    // The design pressures, which the examples leave to the ambient class.
    design::Plant typed = plant;
    typed.ambient = design::AmbientClass::Upto43;
    typed.designPressureHighBar = 28.5;
    typed.segments.front().designPressureBar = 31.25;
    const PlantReadResult t = ReadPlant(WritePlant(typed));
    ASSERT_TRUE(t.plant);
    EXPECT_EQ(t.plant->ambient, design::AmbientClass::Upto43);
    EXPECT_EQ(t.plant->designPressureHighBar, 28.5);
    EXPECT_FALSE(t.plant->designPressureLowBar);
    EXPECT_EQ(t.plant->segments.front().designPressureBar, 31.25);
    EXPECT_FALSE(t.plant->segments.back().designPressureBar);
    // Every segment is written with every key.
    std::size_t qualities = 0;
    // Each search restarts one byte past the last match. The count must equal the number of
    // segments, so every segment writes "quality" even when it has no value of its own.
    for (std::size_t at = text.find("\"quality\""); at != std::string::npos; at = text.find("\"quality\"", at + 1))
        ++qualities;
    EXPECT_EQ(qualities, plant.segments.size());
}

TEST_P(Examples, DesignWithEveryPathWithinItsBudget)
{
    // The examples pass only if every segment has a fitting row and every path stays within its
    // budget without leaving the fitted curve.
    const design::PlantDesign d = design::designPlant(GetParam().second());
    for (const design::SegmentResult &s : d.segments) EXPECT_TRUE(s.fits) << s.id;
    for (const design::PathResult &p : d.paths) {
        EXPECT_TRUE(p.withinBudget) << p.load << " " << design::segmentKindName(p.kind);
        EXPECT_FALSE(p.beyondCurve);
    }
    EXPECT_FALSE(d.lines.empty());
}

// The first element of each pair names the instantiation.
INSTANTIATE_TEST_SUITE_P(Both, Examples,
                         ::testing::Values(std::pair{"Supermarket", &ExamplePlant},
                                           std::pair{"Ammonia", &ExampleAmmoniaPlant},
                                           std::pair{"Booster", &ExampleBoosterPlant}),
                         [](const auto &info) { return std::string(info.param.first); });

// The test expects s-floor's mass flow to be exactly 0.9 times the summed mass flows of loads 0 to
// 4.
TEST(Examples, TheSupermarketHasSixLoadsARiserAndARegulatedRoom)
{
    const design::Plant p = ExamplePlant();
    EXPECT_EQ(p.refrigerant, "R448A");
    EXPECT_GE(p.loads.size(), 6u);
    const design::PlantDesign d = design::designPlant(p);
    EXPECT_TRUE(d.segment("s-rooms")->oilRiser);
    EXPECT_EQ(d.segment("s-rooms")->minimumLoads, (std::vector<std::string>{"room-meat", "room-dairy"}));
    EXPECT_NE(d.segment("s-room-veg")->candidates[0].velocityMS, 0);
    EXPECT_DOUBLE_EQ(d.segment("s-floor")->massFlowKgH,
                     0.9 * (d.loadMassFlowKgH[0] + d.loadMassFlowKgH[1] + d.loadMassFlowKgH[2] +
                            d.loadMassFlowKgH[3] + d.loadMassFlowKgH[4]));
}

// On the chosen row of the wet return main, the two-phase quality is 1/3, and both the static and
// the friction drop are positive. The pumped-liquid path to cooler-4 carries a pump head, and at
// least one finding asks for pitch to drain points.
TEST(Examples, TheAmmoniaPlantPumpsAndReturnsWet)
{
    const design::PlantDesign d = design::designPlant(ExampleAmmoniaPlant());
    const design::SegmentResult &main = *d.segment("return-main");
    EXPECT_EQ(main.kind, SegmentKind::WetReturn);
    const design::SegmentCandidate &c = main.candidates[main.chosen];
    ASSERT_TRUE(c.twoPhase);
    EXPECT_NEAR(c.twoPhase->quality, 1.0 / 3, 1e-12);
    EXPECT_GT(c.dpStaticKPa, 0);
    EXPECT_GT(c.twoPhase->dpFrictionFriedelKPa, 0);
    ASSERT_TRUE(d.path("cooler-4", SegmentKind::PumpedLiquid)->pumpHeadKPa);
    bool pitched = false;
    for (const design::Finding &f : d.findings) pitched = pitched || f.kind == design::FindingKind::PitchToDrainPoints;
    EXPECT_TRUE(pitched);
}

// A fault only the design finds is located by the reader's map.
TEST(Examples, TheBoosterKeepsItsStagesAndItsGasCooler)
{
    // The booster's transcritical pressures, its low evaporating temperature and each load's stage
    // must survive a write and read. The typed budgets and receiver design pressure are written
    // only when set, so they are tested on a copy.
    const design::Plant p = ExampleBoosterPlant();
    const PlantReadResult r = ReadPlant(WritePlant(p));
    ASSERT_TRUE(r.plant);
    ASSERT_TRUE(r.plant->transcritical);
    EXPECT_EQ(r.plant->transcritical->gasCoolerBar, 90);
    EXPECT_EQ(r.plant->transcritical->receiverBar, 35);
    EXPECT_EQ(r.plant->lowEvaporatingC, -30);
    EXPECT_EQ(r.plant->loads[3].stage, design::Stage::Low);
    EXPECT_EQ(r.plant->loads[0].stage, design::Stage::Medium);
    // The supercritical budgets and the receiver side, typed.
    design::Plant typed = p;
    typed.limits.discharge.budgetKPa = 35.5;
    typed.limits.gasCoolerOutlet.budgetKPa = 12.5;
    typed.designPressureReceiverBar = 85;
    const PlantReadResult t = ReadPlant(WritePlant(typed));
    ASSERT_TRUE(t.plant);
    EXPECT_EQ(t.plant->limits.discharge.budgetKPa, 35.5);
    EXPECT_EQ(t.plant->limits.gasCoolerOutlet.budgetKPa, 12.5);
    EXPECT_EQ(t.plant->designPressureReceiverBar, 85);
    // A condensing plant's file has no booster or transcritical limits.
    EXPECT_EQ(WritePlant(ExamplePlant()).find("gas-cooler-outlet"), std::string::npos);
    EXPECT_EQ(WritePlant(ExamplePlant()).find("booster"), std::string::npos);
}

// The appended copy is the last segment, so its index equals ExamplePlant's original count; the
// expected key "segments[23].kind" therefore implies 23 segments before the append.
TEST(PlantFile, ADesignErrorIsLocatedByItsKey)
{
    design::Plant p = ExamplePlant();
    // The reader accepts the wet return because the fault is only found by designPlant. The
    // DesignError's key must then resolve, through the reader's location map, to the "wet-return"
    // value on the appended segment.
    p.segments.push_back(p.segments[1]);
    p.segments.back().id = "wet";
    p.segments.back().kind = SegmentKind::WetReturn;
    p.segments.back().to = "plant";
    const std::string text = WritePlant(p);
    const PlantReadResult r = ReadPlant(text);
    ASSERT_TRUE(r.plant);
    try {
        design::designPlant(*r.plant);
        FAIL() << "R448A has no surface tension for a wet return";
    } catch (const design::DesignError &e) {
        EXPECT_EQ(e.key(), "segments[23].kind");
        ASSERT_TRUE(r.locations.count(e.key()));
        EXPECT_EQ(r.locations.at(e.key()), Where(text, "\"wet\"", "\"wet-return\""));
    }
}

} // namespace
