// The circuit file's reader and writer: every key lands in its field with its
// unit, every fault is reported with its place and JSON path in words given
// here in full, the reader's admitted ranges are the design library's own,
// and a circuit written and read back is the same circuit.

#include "circuitfile.h"
#include "design.h"
#include "fluids.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

namespace cf = lirvo::circuitfile;
namespace ds = lirvo::design;
using ds::Circuit;
using ds::LineKind;

// The two lines every file below starts with; whatever a case adds starts on
// line 3, column 1, so the places in the expected messages can be counted by
// eye.
const std::string kHead = "{\"format\": \"lirvo-circuit\", \"version\": 1,\n"
                          "\"refrigerant\": \"R134a\", \"evaporating_c\": -10, \"condensing_c\": 40, \"capacity_kw\": 20";

std::string With(const std::string &extra)
{
    return kHead + ",\n" + extra + "\n}";
}

std::vector<std::string> Messages(const std::string &text)
{
    const cf::ReadResult r = cf::ReadCircuit(text);
    std::vector<std::string> out;
    for (const cf::Problem &p : r.problems)
        out.push_back(cf::FormatProblem("c.json", p));
    EXPECT_EQ(r.circuit.has_value(), r.problems.empty());
    return out;
}

Circuit Read(const std::string &text)
{
    const cf::ReadResult r = cf::ReadCircuit(text);
    for (const cf::Problem &p : r.problems)
        ADD_FAILURE() << cf::FormatProblem("c.json", p);
    return r.circuit.value_or(Circuit{});
}

// ------------------------------------------------------------------ bad files

struct BadFile {
    const char *name;
    std::string text;
    std::vector<std::string> messages;
};

void PrintTo(const BadFile &c, std::ostream *os)
{
    *os << c.name;
}

const std::string kTopKeys =
    "format, version, refrigerant, evaporating_c, condensing_c, superheat_k, subcooling_k, capacity_kw, "
    "mass_flow_kg_h, minimum_capacity_kw, minimum_capacity_percent, isentropic_efficiency, discharge_c, ambient_class_c, design_pressure_high_bar_g, design_pressure_low_bar_g, design_pressure_receiver_bar_g, gas_cooler_bar, gas_cooler_outlet_c, receiver_bar and lines";

const std::vector<BadFile> kBadFiles = {
    // Transcritical circuits: the gas cooler and receiver instead of condensing_c.
    {"CondensingAndGasCooler", With("\"gas_cooler_bar\": 90, \"gas_cooler_outlet_c\": 35, \"receiver_bar\": 35"),
     {"c.json:2:63: condensing_c: a transcritical circuit has no condensing temperature: give condensing_c or "
      "gas_cooler_bar, gas_cooler_outlet_c and receiver_bar, not both"}},
    {"TranscriticalIncomplete",
     "{\"format\": \"lirvo-circuit\", \"version\": 1,\n\"refrigerant\": \"R744\", \"evaporating_c\": -8, "
     "\"capacity_kw\": 20,\n\"gas_cooler_bar\": 70, \"gas_cooler_outlet_c\": 30\n}",
     {"c.json:1:1: receiver_bar: missing; give the receiver's (flash tank's) pressure (absolute) in bar",
      "c.json:3:19: gas_cooler_bar: expected a pressure at or above 73.77 bar, the critical pressure of R744 (below "
      "it the plant condenses: give condensing_c), got 70"}},
    {"ReceiverBelowEvaporating",
     "{\"format\": \"lirvo-circuit\", \"version\": 1,\n\"refrigerant\": \"R744\", \"evaporating_c\": -8, "
     "\"capacity_kw\": 20,\n\"gas_cooler_bar\": 90, \"gas_cooler_outlet_c\": 35, \"receiver_bar\": 25\n}",
     {"c.json:3:66: receiver_bar: expected a pressure above the evaporating pressure (28.03 bar), got 25"}},
    {"TranscriticalLineInASubcriticalCircuit", With("\"lines\": {\"flash_gas\": {}}"),
     {"c.json:3:11: lines.flash_gas: only a transcritical circuit (gas_cooler_bar) has this line"}},
    {"ReceiverSideInASubcriticalCircuit", With("\"design_pressure_receiver_bar_g\": 90"),
     {"c.json:3:35: design_pressure_receiver_bar_g: only a transcritical circuit (gas_cooler_bar) has a receiver "
      "side; give design_pressure_high_bar_g for the liquid line"}},
    {"KilopascalBudgetOnASaturatedLine", With("\"lines\": {\"suction\": {\"budget_kpa\": 20}}"),
     {"c.json:3:37: lines.suction.budget_kpa: only a supercritical line (a transcritical circuit's discharge and "
      "gas_cooler_outlet) is budgeted in kPa; give budget_k"}},

    // Unknown keys, with the nearest known key when one is close.
    {"UnknownTopKey", With("\"refrigerent\": \"R22\""),
     {"c.json:3:1: refrigerent: unknown key; did you mean refrigerant?"}},
    {"UnknownTopKeyFarFromAny", With("\"colour\": \"blue\""),
     {"c.json:3:1: colour: unknown key; the keys of a circuit are " + kTopKeys}},
    {"UnknownLineKey", With("\"lines\": {\"suction\": {\"lenght_m\": 3}}"),
     {"c.json:3:23: lines.suction.lenght_m: unknown key; did you mean length_m?"}},
    {"UnknownLine", With("\"lines\": {\"suctoin\": {}}"),
     {"c.json:3:11: lines.suctoin: unknown key; did you mean suction?"}},
    {"UnknownFitting", With("\"lines\": {\"liquid\": {\"fittings\": {\"bend\": 2}}}"),
     {"c.json:3:35: lines.liquid.fittings.bend: unknown key; the keys of fittings are elbow90_short, elbow90_long, "
      "elbow45, tee_run, tee_branch, ball_valve, globe_valve, check_valve and sight_glass"}},
    {"KeyWithAControlCharacter", With("\"a\\nb\": 1"),
     {"c.json:3:1: [\"a\\x0Ab\"]: unknown key; the keys of a circuit are " + kTopKeys}},

    // Wrong types.
    {"NumberAsText", With("\"superheat_k\": \"8\""),
     {"c.json:3:16: superheat_k: expected a superheat from 0 to 60 K, got \"8\""}},
    {"CatalogueAsNumber", With("\"lines\": {\"discharge\": {\"catalogue\": 12735}}"),
     {"c.json:3:38: lines.discharge.catalogue: expected the catalogue \"en12735\", \"astm-b280\", \"asme-sch40\", "
      "\"classic\", \"k65\", \"asme-sch80\", \"ss-sch10s\" or \"ss-sch40s\", got 12735"}},
    {"LinesAsArray", With("\"lines\": []"),
     {"c.json:3:10: lines: expected an object with the lines suction, discharge and liquid, got an array"}},
    {"LineAsNumber", With("\"lines\": {\"liquid\": 1}"),
     {"c.json:3:21: lines.liquid: expected an object (a line), got 1"}},
    {"FittingAsBoolean", With("\"lines\": {\"suction\": {\"fittings\": {\"tee_run\": true}}}"),
     {"c.json:3:47: lines.suction.fittings.tee_run: expected a non-negative integer, got true"}},
    {"ComponentsAsNumber", With("\"lines\": {\"liquid\": {\"components_kpa\": 14}}"),
     {"c.json:3:40: lines.liquid.components_kpa: expected an array of pressure drops in kPa, as in [14, 7], got 14"}},
    {"RefrigerantAsNumber",
     "{\"format\": \"lirvo-circuit\", \"version\": 1, \"refrigerant\": 134,\n"
     "\"evaporating_c\": -10, \"condensing_c\": 40, \"capacity_kw\": 20}",
     {"c.json:1:58: refrigerant: expected the refrigerant's name, as in \"R134a\", got 134"}},
    {"NullWhereNoneIsAllowed", With("\"subcooling_k\": null"),
     {"c.json:3:17: subcooling_k: expected a subcooling from 0 to 60 K, got null"}},
    {"UnknownRefrigerant",
     "{\"format\": \"lirvo-circuit\", \"version\": 1, \"refrigerant\": \"R999\",\n"
     "\"evaporating_c\": -10, \"condensing_c\": 40, \"capacity_kw\": 20}",
     {"c.json:1:58: refrigerant: unknown refrigerant \"R999\"; lirvo-props --list names the refrigerants"}},
    {"UnknownCatalogue", With("\"lines\": {\"suction\": {\"catalogue\": \"EN12735\"}}"),
     {"c.json:3:36: lines.suction.catalogue: expected the catalogue \"en12735\", \"astm-b280\", \"asme-sch40\", "
      "\"classic\", \"k65\", \"asme-sch80\", \"ss-sch10s\" or \"ss-sch40s\", got \"EN12735\""}},

    // The design pressure: the ambient class one of three, a typed pressure
    // gauge and above 0, and never below the pressure its side runs at
    // (R134a: 9.15 bar g condensing at 40 °C, 0.99 bar g evaporating at -10).
    {"AmbientClassNotOne", With("\"ambient_class_c\": 35"),
     {"c.json:3:20: ambient_class_c: expected the ambient class of EN 378-2, 32, 38 or 43 (°C, the highest "
      "ambient), got 35"}},
    {"AmbientClassAsText", With("\"ambient_class_c\": \"43\""),
     {"c.json:3:20: ambient_class_c: expected the ambient class of EN 378-2, 32, 38 or 43 (°C, the highest "
      "ambient), got \"43\""}},
    {"DesignPressureZero", With("\"design_pressure_high_bar_g\": 0"),
     {"c.json:3:31: design_pressure_high_bar_g: expected a design pressure above 0 and up to 1000 bar g (gauge), "
      "got 0"}},
    {"DesignPressureBelowTheHighSide", With("\"design_pressure_high_bar_g\": 9"),
     {"c.json:3:31: design_pressure_high_bar_g: expected a design pressure at or above the high side's operating "
      "pressure (9.15 bar g), got 9"}},
    {"DesignPressureBelowTheLowSide", With("\"design_pressure_low_bar_g\": 0.5"),
     {"c.json:3:30: design_pressure_low_bar_g: expected a design pressure at or above the low side's operating "
      "pressure (0.99 bar g), got 0.5"}},
    {"LineDesignPressureBelowItsSide", With("\"lines\": {\"liquid\": {\"design_pressure_bar_g\": 8.5}}"),
     {"c.json:3:47: lines.liquid.design_pressure_bar_g: expected a design pressure at or above the high side's "
      "operating pressure (9.15 bar g), got 8.5"}},
    {"LineDesignPressureAsText", With("\"lines\": {\"suction\": {\"design_pressure_bar_g\": \"20\"}}"),
     {"c.json:3:48: lines.suction.design_pressure_bar_g: expected a design pressure above 0 and up to 1000 bar g "
      "(gauge), got \"20\""}},

    // Missing required values, placed at the object that lacks them.
    {"MissingEvaporating",
     "{\"format\": \"lirvo-circuit\", \"version\": 1, \"refrigerant\": \"R134a\", \"condensing_c\": 40, "
     "\"capacity_kw\": 20}",
     {"c.json:1:1: evaporating_c: missing; give the evaporating temperature (dew point) in °C"}},
    {"MissingCapacityAndMassFlow",
     "{\"format\": \"lirvo-circuit\", \"version\": 1, \"refrigerant\": \"R134a\", \"evaporating_c\": -10, "
     "\"condensing_c\": 40, \"capacity_kw\": null}",
     {"c.json:1:1: capacity_kw: missing; give capacity_kw (kW) or mass_flow_kg_h (kg/h)"}},
    {"MissingEverything", "{\"format\": \"lirvo-circuit\", \"version\": 1}",
     {"c.json:1:1: refrigerant: missing; give the refrigerant's name, as in \"R134a\"",
      "c.json:1:1: evaporating_c: missing; give the evaporating temperature (dew point) in °C",
      "c.json:1:1: condensing_c: missing; give the condensing temperature (dew point) in °C, or for a transcritical "
      "R744 circuit gas_cooler_bar, gas_cooler_outlet_c and receiver_bar",
      "c.json:1:1: capacity_kw: missing; give capacity_kw (kW) or mass_flow_kg_h (kg/h)"}},

    // Out of range.
    {"NegativeFitting", With("\"lines\": {\"suction\": {\"fittings\": {\"elbow90_long\": -2}}}"),
     {"c.json:3:52: lines.suction.fittings.elbow90_long: expected a non-negative integer, got -2"}},
    {"FractionalFitting", With("\"lines\": {\"suction\": {\"fittings\": {\"elbow45\": 2.5}}}"),
     {"c.json:3:47: lines.suction.fittings.elbow45: expected a non-negative integer, got 2.5"}},
    {"TooManyFittings", With("\"lines\": {\"suction\": {\"fittings\": {\"elbow45\": 1001}}}"),
     {"c.json:3:47: lines.suction.fittings.elbow45: expected at most 1000 fittings of a kind, got 1001"}},
    {"NegativeLength", With("\"lines\": {\"suction\": {\"length_m\": -1}}"),
     {"c.json:3:35: lines.suction.length_m: expected a length from 0 to 10000 m, got -1"}},
    {"BadLengthIsNotAlsoHeldAgainstTheRise", With("\"lines\": {\"suction\": {\"length_m\": -5, \"rise_m\": 40}}"),
     {"c.json:3:35: lines.suction.length_m: expected a length from 0 to 10000 m, got -5"}},
    {"RiseAboveLength", With("\"lines\": {\"suction\": {\"length_m\": 10, \"rise_m\": 12}}"),
     {"c.json:3:49: lines.suction.rise_m: expected a rise no larger than the line's length (10 m) either way, got 12"}},
    {"FallAboveDefaultLength", With("\"lines\": {\"liquid\": {\"rise_m\": -31}}"),
     {"c.json:3:32: lines.liquid.rise_m: expected a rise no larger than the line's length (30 m) either way, got -31"}},
    {"ZeroBudget", With("\"lines\": {\"discharge\": {\"budget_k\": 0}}"),
     {"c.json:3:37: lines.discharge.budget_k: expected a temperature-loss budget above 0 and up to 50 K, got 0"}},
    {"CeilingTooHigh", With("\"lines\": {\"discharge\": {\"max_velocity_m_s\": 101}}"),
     {"c.json:3:45: lines.discharge.max_velocity_m_s: expected a velocity above 0 and up to 100 m/s, got 101"}},
    {"NegativeComponent", With("\"lines\": {\"liquid\": {\"components_kpa\": [3, -1, \"x\"]}}"),
     {"c.json:3:44: lines.liquid.components_kpa[1]: expected a pressure drop from 0 to 10000 kPa, got -1",
      "c.json:3:48: lines.liquid.components_kpa[2]: expected a pressure drop from 0 to 10000 kPa, got \"x\""}},
    {"EfficiencyInPerCent", With("\"isentropic_efficiency\": 70"),
     {"c.json:3:26: isentropic_efficiency: expected an efficiency from 0.3 to 1 (a fraction, not per cent), got 70"}},
    {"CapacityTooSmall", With("\"superheat_k\": 61").replace(kHead.find("20"), 2, "0.001"),
     {"c.json:2:82: capacity_kw: expected a capacity from 0.01 to 100000 kW, got 0.001",
      "c.json:3:16: superheat_k: expected a superheat from 0 to 60 K, got 61"}},
    {"MinimumPercentZero", With("\"minimum_capacity_percent\": 0"),
     {"c.json:3:29: minimum_capacity_percent: expected a share of the capacity above 0 and up to 100 %, got 0"}},
    {"MinimumAboveCapacity", With("\"minimum_capacity_kw\": 25"),
     {"c.json:3:24: minimum_capacity_kw: expected a capacity up to capacity_kw (20 kW), got 25"}},
    {"EvaporatingBelowTheEquation", With("\"superheat_k\": 5").replace(kHead.find("-10"), 3, "-110"),
     {"c.json:2:42: evaporating_c: expected a temperature at or above -103.30 °C, the lower limit of R134a's "
      "equation of state, got -110"}},
    {"CondensingAboveCriticalOfCO2",
     "{\"format\": \"lirvo-circuit\", \"version\": 1, \"refrigerant\": \"R744\",\n"
     "\"evaporating_c\": -10, \"condensing_c\": 31, \"capacity_kw\": 20}",
     {"c.json:2:39: condensing_c: expected a temperature below 30.98 °C, the critical temperature of R744, got 31"}},
    {"CondensingBelowEvaporating", With("\"superheat_k\": 5").replace(kHead.find("40"), 2, "-20"),
     {"c.json:2:63: condensing_c: expected a temperature above evaporating_c (-10 °C), got -20"}},
    {"DischargeBelowCondensing", With("\"isentropic_efficiency\": null, \"discharge_c\": 35"),
     {"c.json:3:47: discharge_c: expected a temperature above condensing_c (40 °C), since the compressor delivers "
      "superheated gas, got 35"}},

    // Both of an exclusive pair: the second one is named.
    {"CapacityAndMassFlow", With("\"mass_flow_kg_h\": 500"),
     {"c.json:3:1: mass_flow_kg_h: give capacity_kw or mass_flow_kg_h, not both"}},
    {"EfficiencyAndDischarge", With("\"discharge_c\": 80, \"isentropic_efficiency\": 0.7"),
     {"c.json:3:20: isentropic_efficiency: give isentropic_efficiency or discharge_c, not both"}},
    {"MinimumInKWAndPercent", With("\"minimum_capacity_percent\": 25, \"minimum_capacity_kw\": 5"),
     {"c.json:3:33: minimum_capacity_kw: give minimum_capacity_kw or minimum_capacity_percent, not both"}},

    // A key given twice is an error, not the last one winning.
    {"KeyGivenTwice", With("\"capacity_kw\": 25"),
     {"c.json:3:1: capacity_kw: given a second time (first at line 2, column 67); give each key once"}},

    // Not a circuit file, or one of another version: nothing else is read.
    {"WrongFormat", "{\"format\": \"lirvo-design\", \"version\": 1}",
     {"c.json:1:12: format: expected \"lirvo-circuit\", got \"lirvo-design\""}},
    {"NoFormat", "{\"version\": 1, \"refrigerant\": \"R134a\"}",
     {"c.json:1:1: format: missing; a circuit file has \"format\": \"lirvo-circuit\""}},
    {"LaterVersion", "{\"format\": \"lirvo-circuit\", \"version\": 2, \"refrigerant\": \"R134a\", \"pipes\": 1}",
     {"c.json:1:40: version: this file is version 2, written by a later Lirvo; this lirvo-design reads version 1"}},
    {"VersionAsText", "{\"format\": \"lirvo-circuit\", \"version\": \"1\"}",
     {"c.json:1:40: version: expected 1, got \"1\""}},
    {"NoVersion", "{\"format\": \"lirvo-circuit\"}", {"c.json:1:1: version: missing; this lirvo-design reads version 1"}},
    {"TopLevelArray", "[1]", {"c.json:1:1: expected a JSON object (a circuit), got an array"}},

    // Malformed JSON: the first fault, with its line and column.
    {"TrailingComma", "{\"format\": \"lirvo-circuit\",}",
     {"c.json:1:28: malformed JSON: a comma before '}'; JSON allows none after the last member"}},
    {"TrailingCommaInArray", "[1,]", {"c.json:1:4: malformed JSON: a comma before ']'; JSON allows none after the last item"}},
    {"MissingComma", "{\"format\": \"lirvo-circuit\" \"version\": 1}",
     {"c.json:1:28: malformed JSON: expected ',' or '}' after the value of \"format\", found '\"'"}},
    {"Unclosed", "{\"format\": \"lirvo-circuit\",\n\"version\": 1",
     {"c.json:2:13: malformed JSON: unexpected end of input; the object opened at line 1, column 1 is not closed"}},
    {"SingleQuotes", "{'format': 1}",
     {"c.json:1:2: malformed JSON: a single quote; JSON strings and keys take double quotes"}},
    {"Comment", "{\"format\": \"lirvo-circuit\", // the format\n\"version\": 1}",
     {"c.json:1:29: malformed JSON: '/': JSON has no comments"}},
    {"NaN", "{\"format\": NaN}", {"c.json:1:12: malformed JSON: NaN is not a JSON number"}},
    {"LeadingZero", "{\"x\": 01}",
     {"c.json:1:8: malformed JSON: a JSON number does not start with 0 followed by another digit"}},
    {"PlusSign", "{\"x\": +1}", {"c.json:1:7: malformed JSON: '+': JSON numbers take no plus sign"}},
    {"NumberBeyondDouble", "{\"x\": 1e400}",
     {"c.json:1:7: malformed JSON: the number 1e400 is beyond the range of a double"}},
    {"CapitalTrue", "{\"x\": True}",
     {"c.json:1:7: malformed JSON: 'True' is not a JSON value; a value is an object, an array, a string in double "
      "quotes, a number, true, false or null"}},
    {"BadEscape", "{\"x\": \"a\\qb\"}",
     {"c.json:1:9: malformed JSON: the escape \\q is not JSON's; the escapes are \\\" \\\\ \\/ \\b \\f \\n \\r \\t "
      "\\uXXXX"}},
    {"LoneSurrogate", "{\"x\": \"\\ud800\"}",
     {"c.json:1:8: malformed JSON: a high surrogate escape without a low one after it"}},
    {"StringRunsOverTheLine", "{\"x\": \"abc\n\"}",
     {"c.json:1:11: malformed JSON: the string that starts at line 1, column 7 is not closed before the end of the "
      "line"}},
    {"TabInString", "{\"x\": \"a\tb\"}",
     {"c.json:1:9: malformed JSON: the control character U+0009 inside a string; JSON writes it as an escape such as "
      "\\t"}},
    {"AfterTheDocument", "{\"format\": \"lirvo-circuit\"} x",
     {"c.json:1:29: malformed JSON: unexpected 'x' after the end of the JSON document"}},
    {"TooDeep", std::string(65, '['), {"c.json:1:65: malformed JSON: nested deeper than 64 levels"}},
    {"ColumnsCountCharacters", "{\"t\": \"°C\", \"x\": y}",
     {"c.json:1:18: malformed JSON: 'y' is not a JSON value; a value is an object, an array, a string in double "
      "quotes, a number, true, false or null"}},
    {"CrLfLineEnds", "{\"format\": \"lirvo-circuit\",\r\n  \"version\": x}",
     {"c.json:2:14: malformed JSON: 'x' is not a JSON value; a value is an object, an array, a string in double "
      "quotes, a number, true, false or null"}},

    // Empty input and bytes that are not UTF-8.
    {"Empty", "", {"c.json: empty; expected a circuit file (lirvo-design --example writes one)"}},
    {"OnlySpace", " \n\t\r\n", {"c.json: empty; expected a circuit file (lirvo-design --example writes one)"}},
    {"NotUtf8InString", "{\"refrigerant\": \"R\xff\"}",
     {"c.json:1:19: malformed JSON: bytes that are not UTF-8 inside a string; a circuit file is UTF-8"}},
    {"OverlongUtf8InString", "{\"refrigerant\": \"\xc0\xafR\"}",
     {"c.json:1:18: malformed JSON: bytes that are not UTF-8 inside a string; a circuit file is UTF-8"}},
    {"NotUtf8OutsideStrings", "\xff", {"c.json:1:1: malformed JSON: expected a value, found the byte 0xFF, which is not UTF-8"}},
    {"Utf16", std::string("\xff\xfe{\0", 4), {"c.json: the file is UTF-16; save it as UTF-8"}},
    {"NulByte", std::string("{\0}", 3), {"c.json:1:2: malformed JSON: expected a key in double quotes, found U+0000"}},
    {"TooLarge", std::string(cf::kMaxBytes + 1, ' '),
     {"c.json: larger than 1024 KiB; a circuit file is a few hundred bytes"}},
};

class BadFiles : public testing::TestWithParam<BadFile> {};

TEST_P(BadFiles, EachProblemIsPlacedAndNamed)
{
    const BadFile &c = GetParam();
    EXPECT_EQ(Messages(c.text), c.messages);
}

INSTANTIATE_TEST_SUITE_P(CircuitFile, BadFiles, testing::ValuesIn(kBadFiles),
                         [](const testing::TestParamInfo<BadFile> &info) { return info.param.name; });

// Many faults are all reported, in the order they are found, up to a cap.
TEST(CircuitFile, ProblemsAreCappedWithACount)
{
    std::string extra = "\"lines\": {\"suction\": {\"fittings\": {";
    for (int i = 0; i < 30; ++i)
        extra += std::string(i ? ", " : "") + "\"x" + std::to_string(i) + "\": 1";
    extra += "}}}";
    const std::vector<std::string> messages = Messages(With(extra));
    ASSERT_EQ(messages.size(), cf::kMaxProblems + 1);
    EXPECT_EQ(messages.front().rfind("c.json:3:36: lines.suction.fittings.x0: unknown key", 0), 0u) << messages.front();
    EXPECT_EQ(messages.back(), "c.json: and 10 more problems");
}

// No echoed text can start a line of its own in the messages.
TEST(CircuitFile, EchoedTextStaysOnItsLine)
{
    const std::vector<std::string> texts = {
        With("\"lines\": {\"suction\": {\"catalogue\": \"x\\nlirvo-design: forged\"}}"),
        With("\"x\\r\\ny\": 1"),
        "{\"format\": \"lirvo\\u2028circuit\\n\"}",
    };
    for (const std::string &text : texts) {
        const std::vector<std::string> messages = Messages(text);
        ASSERT_EQ(messages.size(), 1u) << text;
        EXPECT_EQ(messages[0].find_first_of("\r\n"), std::string::npos) << messages[0];
    }
}

TEST(CircuitFile, LongTextIsCutInMessages)
{
    const std::string name(200, 'R');
    const std::vector<std::string> messages = Messages(
        "{\"format\": \"lirvo-circuit\", \"version\": 1, \"refrigerant\": \"" + name +
        "\", \"evaporating_c\": -10, \"condensing_c\": 40, \"capacity_kw\": 20}");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "c.json:1:58: refrigerant: unknown refrigerant \"" + std::string(40, 'R') +
                               "...\"; lirvo-props --list names the refrigerants");
}

// ------------------------------------------------------------------ keys, units, defaults

TEST(CircuitFile, TopKeysLandInTheirFields)
{
    const Circuit c = Read("{\"format\": \"lirvo-circuit\", \"version\": 1, \"refrigerant\": \"r410a\",\n"
                           "\"evaporating_c\": -25.5, \"condensing_c\": 45.25, \"superheat_k\": 6.5, "
                           "\"subcooling_k\": 2.25, \"capacity_kw\": 12.5, \"minimum_capacity_kw\": 3.5, "
                           "\"isentropic_efficiency\": 0.65}");
    EXPECT_EQ(c.refrigerant, "r410a"); // as given: the fluids library takes aliases and any letter case
    EXPECT_EQ(c.evaporatingC, -25.5);
    EXPECT_EQ(c.condensingC, 45.25);
    EXPECT_EQ(c.superheatK, 6.5);
    EXPECT_EQ(c.subcoolingK, 2.25);
    EXPECT_EQ(c.capacityKW, 12.5);
    EXPECT_FALSE(c.massFlowKgH.has_value());
    EXPECT_EQ(c.minimumCapacityKW, 3.5);
    EXPECT_FALSE(c.minimumCapacityPercent.has_value());
    EXPECT_EQ(c.isentropicEfficiency, 0.65);
    EXPECT_FALSE(c.dischargeC.has_value());
}

TEST(CircuitFile, TheOtherMembersOfThePairs)
{
    const Circuit c = Read("{\"format\": \"lirvo-circuit\", \"version\": 1, \"refrigerant\": \"R134a\", "
                           "\"evaporating_c\": -10, \"condensing_c\": 40, \"mass_flow_kg_h\": 480.5, "
                           "\"minimum_capacity_percent\": 25, \"discharge_c\": 75.5}");
    EXPECT_FALSE(c.capacityKW.has_value());
    EXPECT_EQ(c.massFlowKgH, 480.5);
    EXPECT_FALSE(c.minimumCapacityKW.has_value());
    EXPECT_EQ(c.minimumCapacityPercent, 25);
    EXPECT_FALSE(c.isentropicEfficiency.has_value());
    EXPECT_EQ(c.dischargeC, 75.5);
}

// null stands for "not given" where a key may be left out without a default.
TEST(CircuitFile, NullIsNotGiven)
{
    const Circuit c = Read("{\"format\": \"lirvo-circuit\", \"version\": 1, \"refrigerant\": \"R134a\", "
                           "\"evaporating_c\": -10, \"condensing_c\": 40, \"capacity_kw\": null, "
                           "\"mass_flow_kg_h\": 300, \"minimum_capacity_kw\": null, "
                           "\"minimum_capacity_percent\": null, \"isentropic_efficiency\": null, "
                           "\"discharge_c\": null}");
    EXPECT_FALSE(c.capacityKW.has_value());
    EXPECT_EQ(c.massFlowKgH, 300);
    EXPECT_FALSE(c.minimumCapacityKW.has_value());
    EXPECT_FALSE(c.minimumCapacityPercent.has_value());
    EXPECT_EQ(c.isentropicEfficiency, Circuit{}.isentropicEfficiency); // neither given: the library's default
    EXPECT_FALSE(c.dischargeC.has_value());
}

void ExpectSameLine(const ds::LineInput &a, const ds::LineInput &b)
{
    EXPECT_EQ(a.catalogue, b.catalogue);
    EXPECT_EQ(a.lengthM, b.lengthM);
    EXPECT_EQ(a.riseM, b.riseM);
    EXPECT_EQ(a.fittings.elbow90Short, b.fittings.elbow90Short);
    EXPECT_EQ(a.fittings.elbow90Long, b.fittings.elbow90Long);
    EXPECT_EQ(a.fittings.elbow45, b.fittings.elbow45);
    EXPECT_EQ(a.fittings.teeRun, b.fittings.teeRun);
    EXPECT_EQ(a.fittings.teeBranch, b.fittings.teeBranch);
    EXPECT_EQ(a.fittings.ballValve, b.fittings.ballValve);
    EXPECT_EQ(a.fittings.globeValve, b.fittings.globeValve);
    EXPECT_EQ(a.fittings.checkValve, b.fittings.checkValve);
    EXPECT_EQ(a.fittings.sightGlass, b.fittings.sightGlass);
    EXPECT_EQ(a.extraLengthM, b.extraLengthM);
    EXPECT_EQ(a.componentsKPa, b.componentsKPa);
    EXPECT_EQ(a.budgetK, b.budgetK);
    EXPECT_EQ(a.budgetKPa, b.budgetKPa);
    EXPECT_EQ(a.maxVelocityMS, b.maxVelocityMS);
    EXPECT_EQ(a.designPressureBar, b.designPressureBar);
}

void ExpectSameCircuit(const Circuit &a, const Circuit &b)
{
    EXPECT_EQ(a.refrigerant, b.refrigerant);
    EXPECT_EQ(a.evaporatingC, b.evaporatingC);
    EXPECT_EQ(a.condensingC, b.condensingC);
    EXPECT_EQ(a.superheatK, b.superheatK);
    EXPECT_EQ(a.subcoolingK, b.subcoolingK);
    EXPECT_EQ(a.capacityKW, b.capacityKW);
    EXPECT_EQ(a.massFlowKgH, b.massFlowKgH);
    EXPECT_EQ(a.minimumCapacityKW, b.minimumCapacityKW);
    EXPECT_EQ(a.minimumCapacityPercent, b.minimumCapacityPercent);
    EXPECT_EQ(a.isentropicEfficiency, b.isentropicEfficiency);
    EXPECT_EQ(a.dischargeC, b.dischargeC);
    EXPECT_EQ(a.ambient, b.ambient);
    EXPECT_EQ(a.designPressureHighBar, b.designPressureHighBar);
    EXPECT_EQ(a.designPressureLowBar, b.designPressureLowBar);
    EXPECT_EQ(a.designPressureReceiverBar, b.designPressureReceiverBar);
    ASSERT_EQ(a.transcritical.has_value(), b.transcritical.has_value());
    if (a.transcritical) {
        EXPECT_EQ(a.transcritical->gasCoolerBar, b.transcritical->gasCoolerBar);
        EXPECT_EQ(a.transcritical->gasCoolerOutletC, b.transcritical->gasCoolerOutletC);
        EXPECT_EQ(a.transcritical->receiverBar, b.transcritical->receiverBar);
    }
    for (LineKind kind : {LineKind::Suction, LineKind::Discharge, LineKind::Liquid, LineKind::GasCoolerOutlet,
                          LineKind::FlashGas}) {
        SCOPED_TRACE(std::string(ds::lineName(kind)));
        ExpectSameLine(a.line(kind), b.line(kind));
    }
}

// What a file leaves out is the library's default: the circuit's for the
// top, defaultLine(kind) for each line and each key of a line.
TEST(CircuitFile, LeftOutIsTheLibrarysDefault)
{
    Circuit expected;
    expected.refrigerant = "R22";
    expected.evaporatingC = -5;
    expected.condensingC = 35;
    expected.capacityKW = 7;
    expected.suction = ds::defaultLine(LineKind::Suction);
    expected.discharge = ds::defaultLine(LineKind::Discharge);
    expected.discharge.lengthM = 4;
    expected.liquid = ds::defaultLine(LineKind::Liquid);
    const Circuit c = Read("{\"format\": \"lirvo-circuit\", \"version\": 1, \"refrigerant\": \"R22\", "
                           "\"evaporating_c\": -5, \"condensing_c\": 35, \"capacity_kw\": 7, "
                           "\"lines\": {\"discharge\": {\"length_m\": 4}, \"liquid\": {}}}");
    ExpectSameCircuit(c, expected);
    // The line defaults differ by kind, so a swapped line would show.
    EXPECT_NE(ds::defaultLine(LineKind::Liquid).maxVelocityMS, ds::defaultLine(LineKind::Suction).maxVelocityMS);
}

// Each key of a line in its own line's field; values chosen apart so that a
// swapped key or line cannot pass.
TEST(CircuitFile, LineKeysLandInTheirFields)
{
    const char *names[] = {"suction", "discharge", "liquid"};
    const LineKind kinds[] = {LineKind::Suction, LineKind::Discharge, LineKind::Liquid};
    const char *catalogues[] = {"astm-b280", "asme-sch40", "classic"};
    std::string lines;
    for (int i = 0; i < 3; ++i) {
        const int b = 100 * (i + 1);
        lines += std::string(i ? ", " : "") + "\"" + names[i] + "\": {\"catalogue\": \"" + catalogues[i] +
                 "\", \"length_m\": " + std::to_string(b + 1) + ", \"rise_m\": -" + std::to_string(b / 10 + 2) +
                 ", \"fittings\": {";
        const char *fittings[] = {"elbow90_short", "elbow90_long", "elbow45",     "tee_run",    "tee_branch",
                                  "ball_valve",    "globe_valve",  "check_valve", "sight_glass"};
        for (int f = 0; f < 9; ++f)
            lines += std::string(f ? ", " : "") + "\"" + fittings[f] + "\": " + std::to_string(b + 10 + f);
        lines += "}, \"extra_length_m\": " + std::to_string(b + 3) + ".5, \"components_kpa\": [" +
                 std::to_string(b + 4) + ", 0.25], \"budget_k\": " + std::to_string(i + 5) +
                 ".5, \"max_velocity_m_s\": " + std::to_string(i + 6) + ".25}";
    }
    const Circuit c = Read(With("\"lines\": {" + lines + "}"));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        const ds::LineInput &l = c.line(kinds[i]);
        const int b = 100 * (i + 1);
        EXPECT_EQ(l.catalogue, catalogues[i]);
        EXPECT_EQ(l.lengthM, b + 1);
        EXPECT_EQ(l.riseM, -(b / 10 + 2));
        EXPECT_EQ(l.fittings.elbow90Short, b + 10);
        EXPECT_EQ(l.fittings.elbow90Long, b + 11);
        EXPECT_EQ(l.fittings.elbow45, b + 12);
        EXPECT_EQ(l.fittings.teeRun, b + 13);
        EXPECT_EQ(l.fittings.teeBranch, b + 14);
        EXPECT_EQ(l.fittings.ballValve, b + 15);
        EXPECT_EQ(l.fittings.globeValve, b + 16);
        EXPECT_EQ(l.fittings.checkValve, b + 17);
        EXPECT_EQ(l.fittings.sightGlass, b + 18);
        EXPECT_EQ(l.extraLengthM, b + 3.5);
        EXPECT_EQ(l.componentsKPa, (std::vector<double>{b + 4.0, 0.25}));
        EXPECT_EQ(l.budgetK, i + 5.5);
        EXPECT_EQ(l.maxVelocityMS, i + 6.25);
    }
}

TEST(CircuitFile, WholeNumbersWrittenWithAPointAreIntegers)
{
    const Circuit c = Read(With("\"lines\": {\"suction\": {\"fittings\": {\"elbow45\": 4.0, \"tee_run\": 2e0}}}"));
    EXPECT_EQ(c.suction.fittings.elbow45, 4);
    EXPECT_EQ(c.suction.fittings.teeRun, 2);
}

TEST(CircuitFile, ByteOrderMarkAndEscapesAreRead)
{
    const Circuit c = Read("\xEF\xBB\xBF{\"format\": \"lirvo\\u002dcircuit\", \"version\": 1, \"refrigerant\": "
                           "\"R1234ze\\u0028E\\u0029\", \"evaporating_c\": -1E1, \"condensing_c\": 4.0e+1, "
                           "\"capacity_kw\": 2E1}");
    EXPECT_EQ(c.refrigerant, "R1234ze(E)");
    EXPECT_EQ(c.evaporatingC, -10);
    EXPECT_EQ(c.condensingC, 40);
    EXPECT_EQ(c.capacityKW, 20);
}

// ------------------------------------------------------------------ the library's ranges

using json = nlohmann::ordered_json;

// The example with one value replaced, and the other of its exclusive pair
// left out, as a file and as the library's circuit.
struct Bound {
    const char *key;    // the JSON path, as the reader names it
    double inside, outside;
    std::function<void(Circuit &, double)> set;
    // Other keys of the example that must change for the value to be the
    // only thing wrong: the other of an exclusive pair, a part load above a
    // tiny capacity, a compressor outlet beyond the equation's range.
    std::vector<std::pair<std::string, json>> also = {};
};

void PrintTo(const Bound &b, std::ostream *os)
{
    *os << b.key << " " << b.inside << " / " << b.outside;
}

// "lines.liquid.components_kpa[0]" as the JSON pointer /lines/liquid/components_kpa/0.
std::string Pointer(const std::string &key)
{
    std::string out = "/";
    for (char c : key) {
        if (c == '.' || c == '[')
            out += '/';
        else if (c != ']')
            out += c;
    }
    return out;
}

std::string ExampleWith(const Bound &b, double value)
{
    json j = json::parse(cf::WriteCircuit(cf::ExampleCircuit()));
    for (const auto &[key, v] : b.also)
        j[json::json_pointer(Pointer(key))] = v;
    j[json::json_pointer(Pointer(b.key))] = value;
    return j.dump(2);
}

// The same change to the library's circuit: the file with the value inside
// read, so no companion can differ between the two, then the value under
// test set directly, since the reader is what refuses it in a file.
Circuit ExampleCircuitWith(const Bound &b, double value)
{
    const cf::ReadResult r = cf::ReadCircuit(ExampleWith(b, b.inside));
    EXPECT_TRUE(r.circuit.has_value()) << (r.problems.empty() ? "" : cf::FormatProblem("c.json", r.problems[0]));
    Circuit c = r.circuit.value_or(cf::ExampleCircuit());
    b.set(c, value);
    return c;
}

double TminC(const char *fluid)
{
    return lirvo::fluids::fluid(fluid).Tmin() - 273.15;
}

const std::vector<Bound> kBounds = {
    {"superheat_k", 60, 60.5, [](Circuit &c, double v) { c.superheatK = v; }},
    {"superheat_k", 0, -0.5, [](Circuit &c, double v) { c.superheatK = v; }},
    {"subcooling_k", 60, 60.5, [](Circuit &c, double v) { c.subcoolingK = v; }},
    {"capacity_kw", 0.01, 0.0099, [](Circuit &c, double v) { c.capacityKW = v; }, {{"minimum_capacity_kw", nullptr}}},
    {"capacity_kw", 100000, 100000.5, [](Circuit &c, double v) { c.capacityKW = v; }},
    {"mass_flow_kg_h", 0.1, 0.099, [](Circuit &c, double v) { c.massFlowKgH = v; },
     {{"capacity_kw", nullptr}, {"minimum_capacity_kw", nullptr}}},
    {"mass_flow_kg_h", 1e7, 1e7 + 1, [](Circuit &c, double v) { c.massFlowKgH = v; }, {{"capacity_kw", nullptr}}},
    {"minimum_capacity_kw", 20, 20.5, [](Circuit &c, double v) { c.minimumCapacityKW = v; }},
    {"minimum_capacity_kw", 1e-3, 0, [](Circuit &c, double v) { c.minimumCapacityKW = v; }},
    {"minimum_capacity_percent", 100, 100.5, [](Circuit &c, double v) { c.minimumCapacityPercent = v; },
     {{"minimum_capacity_kw", nullptr}}},
    {"minimum_capacity_percent", 1e-3, 0, [](Circuit &c, double v) { c.minimumCapacityPercent = v; },
     {{"minimum_capacity_kw", nullptr}}},
    {"isentropic_efficiency", 0.3, 0.29, [](Circuit &c, double v) { c.isentropicEfficiency = v; }},
    {"isentropic_efficiency", 1, 1.01, [](Circuit &c, double v) { c.isentropicEfficiency = v; }},
    {"discharge_c", 30.5, 30, [](Circuit &c, double v) { c.dischargeC = v; }, {{"isentropic_efficiency", nullptr}}},
    {"evaporating_c", TminC("R134a") + 0.01, TminC("R134a") - 0.01, [](Circuit &c, double v) { c.evaporatingC = v; },
     {{"isentropic_efficiency", nullptr}, {"discharge_c", 100}}},
    {"condensing_c", 100.5, 101.1, [](Circuit &c, double v) { c.condensingC = v; }},
    {"lines.suction.length_m", 10000, 10000.5, [](Circuit &c, double v) { c.suction.lengthM = v; }},
    {"lines.suction.length_m", 3, -0.5, [](Circuit &c, double v) { c.suction.lengthM = v; }},
    {"lines.suction.rise_m", 20, 20.5, [](Circuit &c, double v) { c.suction.riseM = v; }},
    {"lines.suction.rise_m", -20, -20.5, [](Circuit &c, double v) { c.suction.riseM = v; }},
    {"lines.suction.fittings.elbow45", 1000, 1001, [](Circuit &c, double v) { c.suction.fittings.elbow45 = int(v); }},
    {"lines.suction.fittings.sight_glass", 0, -1,
     [](Circuit &c, double v) { c.suction.fittings.sightGlass = int(v); }},
    {"lines.suction.extra_length_m", 10000, 10000.5, [](Circuit &c, double v) { c.suction.extraLengthM = v; }},
    {"lines.liquid.components_kpa[0]", 10000, 10000.5, [](Circuit &c, double v) { c.liquid.componentsKPa[0] = v; }},
    {"lines.liquid.components_kpa[0]", 0, -0.5, [](Circuit &c, double v) { c.liquid.componentsKPa[0] = v; }},
    {"lines.suction.budget_k", 50, 50.5, [](Circuit &c, double v) { c.suction.budgetK = v; }},
    {"lines.suction.budget_k", 1e-3, 0, [](Circuit &c, double v) { c.suction.budgetK = v; }},
    {"lines.discharge.max_velocity_m_s", 100, 100.5, [](Circuit &c, double v) { c.discharge.maxVelocityMS = v; }},
    {"lines.discharge.max_velocity_m_s", 1e-3, 0, [](Circuit &c, double v) { c.discharge.maxVelocityMS = v; }},
    {"design_pressure_high_bar_g", 1000, 1000.5, [](Circuit &c, double v) { c.designPressureHighBar = v; }},
    {"design_pressure_low_bar_g", 1000, 1000.5, [](Circuit &c, double v) { c.designPressureLowBar = v; }},
    {"lines.suction.design_pressure_bar_g", 1000, 1000.5, [](Circuit &c, double v) { c.suction.designPressureBar = v; }},
    {"lines.liquid.design_pressure_bar_g", 1000, -1, [](Circuit &c, double v) { c.liquid.designPressureBar = v; }},
    // At the side's own pressure (R134a at 30 °C: 6.689 bar g) and just below.
    {"design_pressure_high_bar_g", 6.69, 6.68, [](Circuit &c, double v) { c.designPressureHighBar = v; }},
};

class Bounds : public testing::TestWithParam<Bound> {};

TEST_P(Bounds, TheReaderAndTheLibraryDrawTheSameLine)
{
    const Bound &b = GetParam();
    {
        SCOPED_TRACE("inside");
        const cf::ReadResult r = cf::ReadCircuit(ExampleWith(b, b.inside));
        for (const cf::Problem &p : r.problems)
            ADD_FAILURE() << cf::FormatProblem("c.json", p);
        EXPECT_NO_THROW(ds::circuitStates(ExampleCircuitWith(b, b.inside)));
    }
    {
        SCOPED_TRACE("outside");
        const cf::ReadResult r = cf::ReadCircuit(ExampleWith(b, b.outside));
        ASSERT_EQ(r.problems.size(), 1u);
        EXPECT_EQ(r.problems[0].path, b.key) << cf::FormatProblem("c.json", r.problems[0]);
        try {
            ds::circuitStates(ExampleCircuitWith(b, b.outside));
            ADD_FAILURE() << "the library took it";
        } catch (const ds::DesignError &e) {
            EXPECT_EQ(std::string(e.what()).rfind(b.key, 0), 0u) << e.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CircuitFile, Bounds, testing::ValuesIn(kBounds));

// ------------------------------------------------------------------ writing

// Every key, in the documented order, in every object.
TEST(CircuitFile, TheWriterWritesEveryKey)
{
    const json j = json::parse(cf::WriteCircuit(cf::ExampleCircuit()));
    std::vector<std::string> top, line, fittings;
    for (const auto &[k, v] : j.items())
        top.push_back(k);
    EXPECT_EQ(top, (std::vector<std::string>{"format", "version", "refrigerant", "evaporating_c", "condensing_c",
                                             "superheat_k", "subcooling_k", "capacity_kw", "mass_flow_kg_h",
                                             "minimum_capacity_kw", "minimum_capacity_percent",
                                             "isentropic_efficiency", "discharge_c", "ambient_class_c",
                                             "design_pressure_high_bar_g", "design_pressure_low_bar_g", "lines"}));
    EXPECT_EQ(j["format"], "lirvo-circuit");
    EXPECT_EQ(j["version"], 1);
    std::vector<std::string> lines;
    for (const auto &[k, v] : j["lines"].items())
        lines.push_back(k);
    EXPECT_EQ(lines, (std::vector<std::string>{"suction", "discharge", "liquid"}));
    for (const auto &[name, l] : j["lines"].items()) {
        std::vector<std::string> keys, fittingKeys;
        for (const auto &[k, v] : l.items())
            keys.push_back(k);
        EXPECT_EQ(keys, (std::vector<std::string>{"catalogue", "length_m", "rise_m", "fittings", "extra_length_m",
                                                  "components_kpa", "budget_k", "max_velocity_m_s",
                                                  "design_pressure_bar_g"}))
            << name;
        for (const auto &[k, v] : l["fittings"].items())
            fittingKeys.push_back(k);
        EXPECT_EQ(fittingKeys, (std::vector<std::string>{"elbow90_short", "elbow90_long", "elbow45", "tee_run",
                                                         "tee_branch", "ball_valve", "globe_valve", "check_valve",
                                                         "sight_glass"}))
            << name;
    }
}

struct RoundTrip {
    const char *name;
    std::function<void(Circuit &)> change;
};

void PrintTo(const RoundTrip &c, std::ostream *os)
{
    *os << c.name;
}

const std::vector<RoundTrip> kRoundTrips = {
    {"Example", [](Circuit &) {}},
    {"MassFlowPercentAndDischarge",
     [](Circuit &c) {
         c.capacityKW.reset();
         c.massFlowKgH = 612.25;
         c.minimumCapacityKW.reset();
         c.minimumCapacityPercent = 33.3;
         c.isentropicEfficiency.reset();
         c.dischargeC = 71.3;
     }},
    {"NoMinimumLoad", [](Circuit &c) { c.minimumCapacityKW.reset(); }},
    {"DoublesThatNeedEveryDigit",
     [](Circuit &c) {
         c.evaporatingC = -12.345678901234567;
         c.superheatK = 0.1 + 0.2;
         c.capacityKW = 100.0 / 3.0;
         c.suction.lengthM = 1e-7;
         c.suction.riseM = -1e-7;
         c.discharge.extraLengthM = 9999.999999999998;
         c.liquid.componentsKPa = {0, 1e-300, 1234.56789, 5e-324};
     }},
    {"OtherCataloguesAndFittings",
     [](Circuit &c) {
         c.suction.catalogue = "astm-b280";
         c.discharge.catalogue = "asme-sch40";
         c.liquid.catalogue = "classic";
         c.discharge.fittings = {1, 2, 3, 4, 5, 6, 7, 8, 9};
         c.liquid.componentsKPa.clear();
     }},
    {"AliasAsGiven", [](Circuit &c) { c.refrigerant = "r1234ze(e)"; }},
    {"DesignPressuresTyped",
     [](Circuit &c) {
         c.ambient = ds::AmbientClass::Upto43;
         c.designPressureHighBar = 28.5;
         c.designPressureLowBar = 15;
         c.liquid.designPressureBar = 32.25;
         c.suction.catalogue = "k65";
         c.discharge.catalogue = "ss-sch40s";
         c.liquid.catalogue = "asme-sch80";
     }},
    {"AmbientClass38", [](Circuit &c) { c.ambient = ds::AmbientClass::Upto38; }},
    {"Transcritical",
     [](Circuit &c) {
         c.refrigerant = "R744";
         c.condensingC = Circuit{}.condensingC;   // not in a transcritical file
         c.transcritical = ds::TranscriticalInput{92.5, 36.5, 38};
         c.discharge.budgetKPa = 35;
         c.gasCoolerOutlet.catalogue = "k65";
         c.gasCoolerOutlet.budgetKPa = 12.5;
         c.gasCoolerOutlet.fittings.elbow90Long = 3;
         c.flashGas.lengthM = 4;
         c.flashGas.budgetK = 0.75;
         c.designPressureReceiverBar = 85.5;
         for (ds::LineInput *in : {&c.suction, &c.discharge, &c.liquid, &c.flashGas}) in->catalogue = "k65";
     }},
};

class RoundTrips : public testing::TestWithParam<RoundTrip> {};

TEST_P(RoundTrips, WrittenAndReadBackIsTheSameCircuit)
{
    Circuit c = cf::ExampleCircuit();
    GetParam().change(c);
    const std::string text = cf::WriteCircuit(c);
    const cf::ReadResult r = cf::ReadCircuit(text);
    for (const cf::Problem &p : r.problems)
        ADD_FAILURE() << cf::FormatProblem("c.json", p) << "\n" << text;
    ASSERT_TRUE(r.circuit.has_value());
    ExpectSameCircuit(*r.circuit, c);
    EXPECT_EQ(cf::WriteCircuit(*r.circuit), text);
}

INSTANTIATE_TEST_SUITE_P(CircuitFile, RoundTrips, testing::ValuesIn(kRoundTrips),
                         [](const testing::TestParamInfo<RoundTrip> &info) { return info.param.name; });

// What the file cannot hold is still written as valid JSON, and reading it
// back names the key instead of taking a made-up value.
TEST(CircuitFile, TheWriterNeverWritesInvalidJson)
{
    Circuit c = cf::ExampleCircuit();
    c.refrigerant = std::string("R\"1\\\n\x01\xff", 7);
    c.suction.lengthM = std::numeric_limits<double>::quiet_NaN();
    c.discharge.budgetK = std::numeric_limits<double>::infinity();
    const std::string text = cf::WriteCircuit(c);
    json j;
    ASSERT_NO_THROW(j = json::parse(text)) << text;
    EXPECT_EQ(j["refrigerant"], "R\"1\\\n\x01\xEF\xBF\xBD");
    EXPECT_TRUE(j["lines"]["suction"]["length_m"].is_null());
    std::vector<std::string> paths;
    for (const cf::Problem &p : cf::ReadCircuit(text).problems)
        paths.push_back(p.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"refrigerant", "lines.suction.length_m", "lines.discharge.budget_k"}));
}

// The example is what --example prints and the documentation shows: it reads
// back whole and the library designs it, a row recommended on every line.
TEST(CircuitFile, TheExampleIsACompleteDesign)
{
    const cf::ReadResult r = cf::ReadCircuit(cf::WriteCircuit(cf::ExampleCircuit()));
    ASSERT_TRUE(r.circuit.has_value());
    const ds::Design d = ds::design(*r.circuit);
    for (LineKind kind : {LineKind::Suction, LineKind::Discharge, LineKind::Liquid})
        EXPECT_TRUE(d.line(kind).recommended.has_value()) << ds::lineName(kind) << ": " << ds::outcomeName(d.line(kind).verdict.outcome);
}

// The documentation's short example is --example's circuit, so neither can
// drift from the other: the one in docs/circuit-format.md, and the one in the
// manual page once its roff escapes are undone.
std::string Between(const std::string &text, const std::string &open, const std::string &close)
{
    const std::size_t begin = text.find(open);
    EXPECT_NE(begin, std::string::npos) << open;
    if (begin == std::string::npos)
        return "";
    const std::size_t from = begin + open.size();
    return text.substr(from, text.find(close, from) - from);
}

std::string FileText(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    EXPECT_TRUE(f.good()) << path;
    return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST(CircuitFile, TheDocumentedExampleIsTheExample)
{
    const std::string root = LIRVO_TEST_DATA "/../../";
    const std::string markdown =
        Between(FileText(root + "docs/circuit-format.md"), "## Example", "```\n\nThis is");
    const std::string fromMarkdown = markdown.substr(markdown.find("```json\n") + 8);
    std::string fromManual = Between(FileText(root + "packaging/lirvo-design.1"), ".SS Example", ".fi\n");
    fromManual = fromManual.substr(fromManual.find(".nf\n") + 4);
    for (std::size_t at; (at = fromManual.find("\\-")) != std::string::npos;)
        fromManual.erase(at, 1);
    for (const std::string &text : {fromMarkdown, fromManual}) {
        SCOPED_TRACE(text);
        const cf::ReadResult r = cf::ReadCircuit(text);
        for (const cf::Problem &p : r.problems)
            ADD_FAILURE() << cf::FormatProblem("example", p);
        ASSERT_TRUE(r.circuit.has_value());
        ExpectSameCircuit(*r.circuit, cf::ExampleCircuit());
    }
}

} // namespace
