// lirvo-design end to end: the real binary, its output and its exit status.
// The tool formats what the design library computes, so its figures are
// checked against the library's Design of the same circuit file; its
// messages, exit statuses and the rows it shows are checked against the
// rules it documents.

#include "circuitfile.h"
#include "design.h"
#include "designwords.h"
#include "fluids.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace cf = lirvo::circuitfile;
namespace ds = lirvo::design;
namespace words = lirvo::designtool::words;
using json = nlohmann::json;
using ds::LineKind;

constexpr LineKind kLines[] = {LineKind::Suction, LineKind::Discharge, LineKind::Liquid};

struct ToolRun {
    std::string out;
    std::string err;
    int status;
};

std::string Slurp(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Runs `command` (shell words, LIRVO_DESIGN standing for the tool) in the
// test's temporary directory with `input` on stdin.
ToolRun Shell(const std::string &command, const std::string &input = "")
{
    const std::string dir = testing::TempDir();
    const std::string in = dir + "design_in.txt", out = dir + "design_out.txt", err = dir + "design_err.txt";
    std::ofstream(in, std::ios::binary) << input;
    std::string line = command;
    for (std::size_t at; (at = line.find("LIRVO_DESIGN")) != std::string::npos;)
        line.replace(at, 12, std::string("'") + LIRVO_DESIGN + "'");
    const std::string full = "cd '" + dir + "' && { " + line + "; } <'" + in + "' >'" + out + "' 2>'" + err + "'";
    const int raw = std::system(full.c_str());
    return {Slurp(out), Slurp(err), WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
}

ToolRun Design(const std::string &args, const std::string &input = "")
{
    return Shell("LIRVO_DESIGN " + args, input);
}

// A file in the temporary directory, named as the messages will name it.
void WriteFile(const std::string &name, const std::string &text)
{
    std::ofstream(testing::TempDir() + name, std::ios::binary) << text;
}

std::string Example()
{
    return cf::WriteCircuit(cf::ExampleCircuit());
}

std::string WithRefrigerant(std::string text, const std::string &name)
{
    const std::string from = "\"refrigerant\": \"R134a\"";
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos);
    return text.replace(at, from.size(), "\"refrigerant\": \"" + name + "\"");
}

ds::Design LibraryDesign(const std::string &text)
{
    const cf::ReadResult r = cf::ReadCircuit(text);
    if (!r.circuit)
        ADD_FAILURE() << cf::FormatProblem("c.json", r.problems.at(0));
    return ds::design(r.circuit.value_or(cf::ExampleCircuit()));
}

std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// ------------------------------------------------------------------ the rows shown

// The rule of the documentation, written out again here: the recommended row
// and two either side; without one, around the first row that fails on
// nothing but oil (or passes), else around the largest.
std::vector<std::size_t> ExpectedRows(const ds::LineResult &line, bool allSizes)
{
    const std::size_t n = line.candidates.size();
    std::vector<std::size_t> rows;
    if (allSizes) {
        for (std::size_t i = 0; i < n; ++i)
            rows.push_back(i);
        return rows;
    }
    std::size_t centre = n - 1;
    if (line.recommended) {
        centre = *line.recommended;
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            const ds::Verdict v = line.candidates[i].verdict;
            if (v == ds::Verdict::TooSlowForOil || v == ds::Verdict::Passes) {
                centre = i;
                break;
            }
        }
    }
    for (std::size_t i = centre < 2 ? 0 : centre - 2; i <= std::min(n - 1, centre + 2); ++i)
        rows.push_back(i);
    return rows;
}

// ------------------------------------------------------------------ JSON against the library

// The same figure: the tool's JSON carries 17 significant digits, so a
// formatting or unit fault shows by many orders of magnitude; the 1e-12 left
// is for the fluids library, whose solvers start from what earlier calls
// left behind, so a process that designed other circuits first can differ
// from the tool's in the last bits.
#define EXPECT_SAME(got, want)                                                                                         \
    do {                                                                                                               \
        const double g_ = (got), w_ = (want);                                                                          \
        EXPECT_LE(std::fabs(g_ - w_), 1e-12 * std::max(std::fabs(g_), std::fabs(w_))) << #got << ": " << g_ << " vs " \
                                                                                       << w_;                          \
    } while (false)

void ExpectOptional(const json &got, const std::optional<double> &want, const char *key)
{
    if (want)
        EXPECT_SAME(got.at(key).get<double>(), *want);
    else
        EXPECT_TRUE(got.at(key).is_null()) << key;
}

void ExpectState(const json &got, const lirvo::fluids::State &s)
{
    EXPECT_SAME(got.at("t").get<double>(), s.T - 273.15);
    EXPECT_SAME(got.at("p").get<double>(), s.p / 1e5);
    EXPECT_SAME(got.at("rho").get<double>(), s.rho);
    ASSERT_TRUE(s.mu.has_value());
    EXPECT_SAME(got.at("mu").get<double>(), *s.mu * 1e6);
    EXPECT_SAME(got.at("h").get<double>(), s.h / 1e3);
    EXPECT_EQ(got.at("phase"), std::string(lirvo::fluids::phaseName(s.phase)));
}

// Every figure of the tool's JSON is the library's, to the last bit (JSON
// carries 17 significant digits), in the documented units.
void ExpectJsonIsTheDesign(const json &j, const ds::Design &d, bool allSizes)
{
    const ds::CircuitStates &s = d.states;
    EXPECT_EQ(j.at("format"), "lirvo-design");
    EXPECT_EQ(j.at("refrigerant"), std::string(s.fluid->name()));
    EXPECT_EQ(j.at("circuit"), json::parse(cf::WriteCircuit(d.circuit)));
    EXPECT_SAME(j.at("mass_flow_kg_h").get<double>(), s.massFlowKgH);
    EXPECT_SAME(j.at("minimum_mass_flow_kg_h").get<double>(), s.minimumMassFlowKgH);
    EXPECT_SAME(j.at("capacity_kw").get<double>(), s.capacityKW);
    EXPECT_SAME(j.at("minimum_capacity_kw").get<double>(), s.minimumCapacityKW);
    EXPECT_EQ(j.at("minimum_load_given"), s.minimumLoadGiven);
    EXPECT_SAME(j.at("evaporating_p").get<double>(), s.p0 / 1e5);
    EXPECT_SAME(j.at("condensing_p").get<double>(), s.pk / 1e5);
    EXPECT_EQ(j.at("ambient_class_c"), ds::ambientClassC(d.circuit.ambient));
    for (LineKind kind : kLines) {
        const std::string name(ds::lineName(kind));
        SCOPED_TRACE(name);
        const ds::LineResult &line = d.line(kind);
        ExpectState(j.at("states").at(name), s.inlet(kind));
        const json &l = j.at("lines").at(name);
        ExpectState(l.at("state"), s.inlet(kind));
        EXPECT_EQ(l.at("catalogue"), std::string(line.catalogue->key));
        const ds::DesignPressure &ps = line.designPressure;
        EXPECT_SAME(l.at("design_pressure_bar").get<double>(), ps.bar);
        EXPECT_EQ(l.at("design_pressure_reference"), "gauge");
        EXPECT_EQ(l.at("design_pressure_side"), std::string(ds::sideName(ps.side)));
        EXPECT_EQ(l.at("design_pressure_source"), std::string(ds::pressureSourceName(ps.source)));
        if (ps.source == ds::PressureSource::Saturation)
            EXPECT_SAME(l.at("design_pressure_temperature_c").get<double>(), ps.temperatureC);
        else
            EXPECT_TRUE(l.at("design_pressure_temperature_c").is_null());
        EXPECT_SAME(l.at("rating_temperature_c").get<double>(), ps.ratingTemperatureC);
        EXPECT_EQ(l.at("design_pressure_text"), words::designPressure(d, kind));
        EXPECT_EQ(l.at("verdict"), words::lineVerdict(d, kind));
        EXPECT_EQ(l.at("verdict_kind"), std::string(ds::outcomeName(line.verdict.outcome)));
        EXPECT_EQ(l.at("verdict_row"), std::string(line.candidates[line.verdict.row].row->label));
        if (line.verdict.fixedLoss) {
            EXPECT_SAME(l.at("fixed_loss").at("dt_k").get<double>(), line.verdict.fixedLoss->dtK);
            EXPECT_EQ(l.at("fixed_loss").at("uses_up"), line.verdict.fixedLoss->usesUpSubcooling ? "subcooling" : "budget");
        } else {
            EXPECT_TRUE(l.at("fixed_loss").is_null());
        }
        if (line.verdict.riserFailure)
            EXPECT_EQ(l.at("riser_failure"), std::string(ds::riserFailureName(*line.verdict.riserFailure)));
        else
            EXPECT_TRUE(l.at("riser_failure").is_null());
        if (line.recommended)
            EXPECT_EQ(l.at("recommended"), std::string(line.candidates[*line.recommended].row->label));
        else
            EXPECT_TRUE(l.at("recommended").is_null());
        ASSERT_EQ(l.at("warnings").size(), line.warnings.size());
        ASSERT_EQ(l.at("warning_kinds").size(), line.warnings.size());
        for (std::size_t w = 0; w < line.warnings.size(); ++w) {
            EXPECT_EQ(l.at("warnings")[w], words::warning(d, line.warnings[w]));
            EXPECT_EQ(l.at("warning_kinds")[w].at("kind"), std::string(ds::warningName(line.warnings[w].kind)));
            EXPECT_SAME(l.at("warning_kinds")[w].at("value").get<double>(), line.warnings[w].value);
        }
        if (line.doubleRiser) {
            const json &r = l.at("double_riser");
            EXPECT_EQ(r.at("small"), std::string(line.doubleRiser->small->label));
            EXPECT_EQ(r.at("large"), std::string(line.doubleRiser->large->label));
            EXPECT_EQ(r.at("text"), words::doubleRiser(d, kind));
            EXPECT_SAME(r.at("small_oil_minimum_velocity_m_s").get<double>(), line.doubleRiser->smallOilMinimumVelocityMS);
            EXPECT_SAME(r.at("small_share").get<double>(), line.doubleRiser->smallShare);
        } else {
            EXPECT_TRUE(l.at("double_riser").is_null());
        }
        const std::vector<std::size_t> rows = ExpectedRows(line, allSizes);
        const json &candidates = l.at("candidates");
        ASSERT_EQ(candidates.size(), rows.size());
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const ds::Candidate &c = line.candidates[rows[k]];
            const json &g = candidates[k];
            SCOPED_TRACE(std::string(c.row->label));
            EXPECT_EQ(g.at("label"), std::string(c.row->label));
            EXPECT_SAME(g.at("od_mm").get<double>(), c.row->odMm);
            EXPECT_SAME(g.at("id_mm").get<double>(), c.row->idMm);
            EXPECT_SAME(g.at("velocity_m_s").get<double>(), c.velocityMS);
            EXPECT_SAME(g.at("velocity_min_load_m_s").get<double>(), c.velocityMinLoadMS);
            EXPECT_SAME(g.at("reynolds").get<double>(), c.reynolds);
            EXPECT_SAME(g.at("friction_factor").get<double>(), c.frictionFactor);
            EXPECT_SAME(g.at("dp_friction_kpa").get<double>(), c.dpFrictionKPa);
            EXPECT_SAME(g.at("dp_static_kpa").get<double>(), c.dpStaticKPa);
            EXPECT_SAME(g.at("dp_components_kpa").get<double>(), c.dpComponentsKPa);
            EXPECT_SAME(g.at("dp_kpa").get<double>(), c.dpKPa);
            EXPECT_SAME(g.at("dt_k").get<double>(), c.dtK);
            EXPECT_EQ(g.at("dt_beyond_curve"), c.dtBeyondCurve);
            if (c.oilReturnOk)
                EXPECT_EQ(g.at("oil_return_ok"), *c.oilReturnOk);
            else
                EXPECT_TRUE(g.at("oil_return_ok").is_null());
            ExpectOptional(g, c.oilMinimumVelocityMS, "oil_minimum_velocity_m_s");
            ExpectOptional(g, c.subcoolingLeftK, "subcooling_left_k");
            EXPECT_SAME(g.at("volume_l").get<double>(), c.volumeL);
            EXPECT_SAME(g.at("charge_kg").get<double>(), c.chargeKg);
            EXPECT_EQ(g.at("verdict"), std::string(ds::verdictName(c.verdict)));
            EXPECT_EQ(g.at("verdict_text"), words::rowVerdict(d, kind, c));
            const json &limits = g.at("limits");
            ASSERT_EQ(limits.size(), c.failed.size());
            for (std::size_t f = 0; f < c.failed.size(); ++f) {
                EXPECT_EQ(limits[f].at("kind"), std::string(ds::limitName(c.failed[f].kind)));
                EXPECT_SAME(limits[f].at("value").get<double>(), c.failed[f].value);
                EXPECT_SAME(limits[f].at("limit").get<double>(), c.failed[f].limit);
                const bool velocity = c.failed[f].kind == ds::LimitKind::Ceiling || c.failed[f].kind == ds::LimitKind::OilReturn;
                const bool pressure = c.failed[f].kind == ds::LimitKind::Pressure;
                EXPECT_EQ(limits[f].at("unit"), pressure ? "bar g" : velocity ? "m/s" : "K");
            }
            EXPECT_EQ(g.at("recommended"), line.recommended && *line.recommended == rows[k]);
            EXPECT_SAME(g.at("mawp_bar").get<double>(), c.mawpBar);
        }
    }
}

struct Case {
    const char *name;
    std::string text;
};

void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

std::string ExampleEdited(const std::function<void(json &)> &edit)
{
    json j = json::parse(Example());
    edit(j);
    return j.dump(2);
}

const std::vector<Case> kCircuits = {
    {"Example", Example()},
    {"MassFlowPercentDischargeTemperature", ExampleEdited([](json &j) {
         j["capacity_kw"] = nullptr;
         j["mass_flow_kg_h"] = 350;
         j["minimum_capacity_kw"] = nullptr;
         j["minimum_capacity_percent"] = 40;
         j["isentropic_efficiency"] = nullptr;
         j["discharge_c"] = 70;
     })},
    // The suction riser at a tenth of the load: no single row, a double riser.
    {"DoubleRiser", ExampleEdited([](json &j) {
         j["minimum_capacity_kw"] = 2;
         j["lines"]["suction"]["rise_m"] = 6;
     })},
    // Components alone over the liquid line's budget: no row at all.
    {"NoRowAtAll", ExampleEdited([](json &j) { j["lines"]["liquid"]["components_kpa"] = {40, 20}; })},
    {"NoMinimumLoadWithARiser", ExampleEdited([](json &j) { j["minimum_capacity_kw"] = nullptr; })},
    {"OtherCatalogues", ExampleEdited([](json &j) {
         j["lines"]["suction"]["catalogue"] = "astm-b280";
         j["lines"]["discharge"]["catalogue"] = "asme-sch40";
         j["lines"]["liquid"]["catalogue"] = "classic";
     })},
    {"Blend", WithRefrigerant(Example(), "R407C")},
};

class JsonOutput : public testing::TestWithParam<Case> {};

TEST_P(JsonOutput, IsTheLibrarysDesign)
{
    const Case &c = GetParam();
    const ds::Design d = LibraryDesign(c.text);
    for (bool allSizes : {false, true}) {
        SCOPED_TRACE(allSizes ? "--all-sizes" : "the neighbours");
        const ToolRun r = Design(allSizes ? "--json --all-sizes -" : "--json -", c.text);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        ExpectJsonIsTheDesign(json::parse(r.out), d, allSizes);
    }
}

INSTANTIATE_TEST_SUITE_P(DesignCli, JsonOutput, testing::ValuesIn(kCircuits),
                         [](const testing::TestParamInfo<Case> &info) { return info.param.name; });

// The cases above reach what they are named for, or they would prove less.
TEST(DesignCli, TheCasesCoverWhatTheyAreNamedFor)
{
    const ds::Design riser = LibraryDesign(kCircuits[2].text);
    EXPECT_TRUE(riser.suction.doubleRiser.has_value());
    const ds::Design none = LibraryDesign(kCircuits[3].text);
    EXPECT_FALSE(none.liquid.recommended.has_value());
    const ds::Design full = LibraryDesign(kCircuits[4].text);
    EXPECT_FALSE(full.suction.warnings.empty());
}

// ------------------------------------------------------------------ the human report

// Cells of a table row: runs of two or more spaces part them.
std::vector<std::string> Cells(const std::string &row)
{
    std::vector<std::string> cells;
    std::size_t pos = row.find_first_not_of(' ');
    while (pos != std::string::npos && pos < row.size()) {
        std::size_t gap = row.find("  ", pos);
        if (gap == std::string::npos)
            gap = row.size();
        if (gap > pos)
            cells.push_back(row.substr(pos, gap - pos));
        pos = row.find_first_not_of(' ', gap);
        if (pos == std::string::npos)
            break;
    }
    return cells;
}

// A number as shown stands for the value within half its last digit.
void ExpectShows(const std::string &text, double value, const char *what)
{
    char *end = nullptr;
    const double shown = std::strtod(text.c_str(), &end);
    ASSERT_EQ(*end, '\0') << what << ": " << text;
    const std::size_t point = text.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    EXPECT_LE(std::fabs(shown - value), 0.5 * std::pow(10.0, -decimals) * (1 + 1e-9)) << what << ": " << text
                                                                                        << " for " << value;
}

std::size_t Columns(const std::string &text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The section of one line: from its heading to the next blank line.
std::vector<std::string> Section(const std::vector<std::string> &lines, const std::string &heading)
{
    std::vector<std::string> section;
    bool in = false;
    for (const std::string &l : lines) {
        if (l.rfind(heading, 0) == 0)
            in = true;
        else if (in && l.empty())
            break;
        if (in)
            section.push_back(l);
    }
    return section;
}

// Where a line's table starts in its section: after the heading, the
// catalogue and the design pressure's words, however they wrapped.
std::size_t TableAt(const std::vector<std::string> &section)
{
    for (std::size_t i = 2; i < section.size(); ++i)
        if (const std::vector<std::string> cells = Cells(section[i]); !cells.empty() && cells[0] == "size")
            return i;
    return section.size();
}

// Plain words as one line, however the report wrapped them.
std::string Unwrapped(const std::vector<std::string> &lines, std::size_t from)
{
    std::string text;
    for (std::size_t i = from; i < lines.size(); ++i) {
        std::string l = lines[i];
        l.erase(0, l.find_first_not_of(' '));
        text += (text.empty() ? "" : " ") + l;
    }
    return text;
}

class HumanOutput : public testing::TestWithParam<Case> {};

TEST_P(HumanOutput, ShowsTheRowsTheirFiguresAndTheVerdicts)
{
    const Case &c = GetParam();
    const ds::Design d = LibraryDesign(c.text);
    const ToolRun r = Design("-", c.text);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = Lines(r.out);
    for (LineKind kind : kLines) {
        std::string heading(ds::lineName(kind));
        heading[0] = static_cast<char>(heading[0] - 'a' + 'A');
        SCOPED_TRACE(heading);
        const std::vector<std::string> section = Section(lines, heading + " line: ");
        ASSERT_GE(section.size(), 5u) << r.out;
        const ds::LineResult &line = d.line(kind);
        EXPECT_EQ(section[1], "  " + std::string(line.catalogue->name));
        const bool liquid = kind == LineKind::Liquid;
        const std::vector<std::size_t> rows = ExpectedRows(line, false);
        // Heading, catalogue, the design pressure, the two heading rows of
        // the table, its rows.
        const std::size_t table = TableAt(section);
        ASSERT_GE(table, 3u);
        EXPECT_EQ(Unwrapped(std::vector<std::string>(section.begin(), section.begin() + table), 2),
                  words::designPressure(d, kind));
        const std::size_t first = table + 2;
        ASSERT_GE(section.size(), first + rows.size());
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const ds::Candidate &cand = line.candidates[rows[k]];
            const std::string &row = section[first + k];
            SCOPED_TRACE(row);
            const bool marked = row.rfind("> ", 0) == 0;
            EXPECT_EQ(marked, line.recommended && *line.recommended == rows[k]);
            std::vector<std::string> cells = Cells(marked ? row.substr(1) : row);
            ASSERT_EQ(cells.size(), liquid ? 11u : 12u);
            EXPECT_EQ(cells[0], std::string(cand.row->label));
            ExpectShows(cells[1], cand.row->odMm, "OD");
            ExpectShows(cells[2], cand.row->idMm, "ID");
            ExpectShows(cells[3], cand.velocityMS, "v");
            std::size_t i = 4;
            if (!liquid)
                ExpectShows(cells[i++], cand.velocityMinLoadMS, "v min");
            ExpectShows(cells[i++], cand.reynolds, "Re");
            ExpectShows(cells[i++], cand.frictionFactor, "f");
            ExpectShows(cells[i++], cand.dpKPa, "dp");
            ExpectShows(cells[i++], cand.dtK, "dT");
            if (liquid)
                ExpectShows(cells[i++], cand.subcoolingLeftK.value(), "subcooling left");
            else
                EXPECT_EQ(cells[i++], !cand.oilReturnOk ? "-" : *cand.oilReturnOk ? "yes" : "no");
            ExpectShows(cells[i++], cand.mawpBar, "MAWP");
            EXPECT_EQ(cells[i], words::rowVerdict(d, kind, cand));
        }
        // Then the line's verdict in plain words, the riser and the warnings.
        std::string expected = words::lineVerdict(d, kind);
        expected[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(expected[0])));
        if (line.recommended)
            expected = "Recommended: " + expected;
        for (const ds::Warning &w : line.warnings)
            expected += " Warning: " + words::warning(d, w);
        EXPECT_EQ(Unwrapped(section, first + rows.size()), expected);
        // Plain words are wrapped for a terminal.
        for (std::size_t i = 2; i < table; ++i)
            EXPECT_LE(Columns(section[i]), 100u) << section[i];
        for (std::size_t i = first + rows.size(); i < section.size(); ++i)
            EXPECT_LE(Columns(section[i]), 100u) << section[i];
    }
}

INSTANTIATE_TEST_SUITE_P(DesignCli, HumanOutput, testing::ValuesIn(kCircuits),
                         [](const testing::TestParamInfo<Case> &info) { return info.param.name; });

TEST(DesignCli, AllSizesShowsTheWholeCatalogue)
{
    const ds::Design d = LibraryDesign(Example());
    const ToolRun r = Design("--all-sizes -", Example());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    for (LineKind kind : kLines) {
        std::string heading(ds::lineName(kind));
        heading[0] = static_cast<char>(heading[0] - 'a' + 'A');
        const std::vector<std::string> section = Section(lines, heading + " line: ");
        const ds::LineResult &line = d.line(kind);
        const std::size_t first = TableAt(section) + 2;
        ASSERT_GE(section.size(), first + line.candidates.size());
        for (std::size_t i = 0; i < line.candidates.size(); ++i) {
            const std::string &row = section[first + i];
            const std::vector<std::string> cells = Cells(row.rfind("> ", 0) == 0 ? row.substr(1) : row);
            ASSERT_FALSE(cells.empty());
            EXPECT_EQ(cells[0], std::string(line.candidates[i].row->label));
        }
    }
}

// The circuit and its states head the report.
TEST(DesignCli, TheReportStartsWithTheCircuitAndItsStates)
{
    const ds::Design d = LibraryDesign(Example());
    const ToolRun r = Design("-", Example());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[0].rfind("R134a: evaporating -10 °C (", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("Capacity 20 kW: mass flow ", 0), 0u) << lines[1];
    const std::vector<std::string> states = Section(lines, "Line inlet states");
    ASSERT_EQ(states.size(), 6u) << r.out;
    for (std::size_t i = 0; i < 3; ++i) {
        const lirvo::fluids::State &s = d.states.inlet(kLines[i]);
        const std::vector<std::string> cells = Cells(states[3 + i]);
        ASSERT_EQ(cells.size(), 6u) << states[3 + i];
        EXPECT_EQ(cells[0], std::string(ds::lineName(kLines[i])));
        ExpectShows(cells[1], s.T - 273.15, "t");
        ExpectShows(cells[2], s.p / 1e5, "p");
        ExpectShows(cells[3], s.rho, "rho");
        ExpectShows(cells[4], *s.mu * 1e6, "mu");
        EXPECT_EQ(cells[5], std::string(lirvo::fluids::phaseName(s.phase)));
    }
}

// ------------------------------------------------------------------ the example, every refrigerant

TEST(DesignCli, TheExamplePipedIntoTheToolDesigns)
{
    const ToolRun r = Shell("LIRVO_DESIGN --example | LIRVO_DESIGN -");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const ToolRun fromFile = [] {
        WriteFile("example.json", Example());
        return Design("example.json");
    }();
    EXPECT_EQ(r.out, fromFile.out);
    EXPECT_EQ(Design("--example").out, Example());
}

class EveryRefrigerant : public testing::TestWithParam<std::string> {};

TEST_P(EveryRefrigerant, TheExampleWithItDesigns)
{
    const std::string name = GetParam();
    const ToolRun example = Design("--example");
    ASSERT_EQ(example.status, 0);
    const std::string text = WithRefrigerant(example.out, name);
    const ToolRun human = Design("-", text);
    EXPECT_EQ(human.status, 0) << human.err;
    EXPECT_EQ(human.err, "");
    EXPECT_EQ(human.out.rfind(name + ": evaporating -10 °C", 0), 0u) << human.out.substr(0, 200);
    const ToolRun r = Design("--json -", text);
    ASSERT_EQ(r.status, 0) << r.err;
    ExpectJsonIsTheDesign(json::parse(r.out), LibraryDesign(text), false);
}

std::vector<std::string> FluidNames()
{
    std::vector<std::string> names;
    for (const lirvo::fluids::Fluid *f : lirvo::fluids::allFluids())
        names.emplace_back(f->name());
    return names;
}

INSTANTIATE_TEST_SUITE_P(DesignCli, EveryRefrigerant, testing::ValuesIn(FluidNames()),
                         [](const testing::TestParamInfo<std::string> &info) {
                             std::string n = info.param;
                             for (char &ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });

// ------------------------------------------------------------------ faults

struct Fault {
    const char *name;
    std::string text;
    std::string err;   // standard error, whole
};

void PrintTo(const Fault &f, std::ostream *os)
{
    *os << f.name;
}

const std::string kHead = "{\"format\": \"lirvo-circuit\", \"version\": 1,\n"
                          "\"refrigerant\": \"R134a\", \"evaporating_c\": -10, \"condensing_c\": 40, \"capacity_kw\": 20";

std::string With(const std::string &extra)
{
    return kHead + ",\n" + extra + "\n}";
}

const std::vector<Fault> kFaults = {
    {"UnknownKey", With("\"lines\": {\"suction\": {\"lenght_m\": 3}}"),
     "lirvo-design: c.json:3:23: lines.suction.lenght_m: unknown key; did you mean length_m?\n"},
    {"WrongType", With("\"superheat_k\": \"8\""),
     "lirvo-design: c.json:3:16: superheat_k: expected a superheat from 0 to 60 K, got \"8\"\n"},
    {"MissingRequired", "{\"format\": \"lirvo-circuit\", \"version\": 1, \"refrigerant\": \"R134a\", \"evaporating_c\": -10}",
     "lirvo-design: c.json:1:1: condensing_c: missing; give the condensing temperature (dew point) in °C, or for a "
     "transcritical R744 circuit gas_cooler_bar, gas_cooler_outlet_c and receiver_bar\n"
     "lirvo-design: c.json:1:1: capacity_kw: missing; give capacity_kw (kW) or mass_flow_kg_h (kg/h)\n"},
    {"OutOfRange", With("\"lines\": {\"suction\": {\"fittings\": {\"elbow90_long\": -2}}}"),
     "lirvo-design: c.json:3:52: lines.suction.fittings.elbow90_long: expected a non-negative integer, got -2\n"},
    {"BothOfAPair", With("\"mass_flow_kg_h\": 500"),
     "lirvo-design: c.json:3:1: mass_flow_kg_h: give capacity_kw or mass_flow_kg_h, not both\n"},
    {"WrongFormat", "{\"format\": \"lirvo-design\", \"version\": 1}",
     "lirvo-design: c.json:1:12: format: expected \"lirvo-circuit\", got \"lirvo-design\"\n"},
    {"LaterVersion", "{\"format\": \"lirvo-circuit\", \"version\": 2}",
     "lirvo-design: c.json:1:40: version: this file is version 2, written by a later Lirvo; this lirvo-design reads "
     "version 1\n"},
    {"Malformed", "{\"format\": \"lirvo-circuit\",\n  \"version\": 1,\n}",
     "lirvo-design: c.json:3:1: malformed JSON: a comma before '}'; JSON allows none after the last member\n"},
    {"Empty", "", "lirvo-design: c.json: empty; expected a circuit file (lirvo-design --example writes one)\n"},
    {"NotUtf8", "{\"format\": \"lirvo-circuit\", \"version\": 1, \"refrigerant\": \"R\xe9\"}",
     "lirvo-design: c.json:1:60: malformed JSON: bytes that are not UTF-8 inside a string; a circuit file is UTF-8\n"},
    // Cut off halfway: nothing of it is designed.
    {"HalfAFile", Example().substr(0, Example().find("\"lines\"")),
     "lirvo-design: c.json:18:3: malformed JSON: unexpected end of input; the object opened at line 1, column 1 is "
     "not closed\n"},
};

class Faults : public testing::TestWithParam<Fault> {};

TEST_P(Faults, AreNamedWithTheirPlaceAndNothingIsDesigned)
{
    const Fault &f = GetParam();
    WriteFile("c.json", f.text);
    const ToolRun r = Design("c.json");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, f.err);
    // The same through standard input, under the name it has there.
    std::string err = f.err;
    for (std::size_t at; (at = err.find("c.json")) != std::string::npos;)
        err.replace(at, 6, "<stdin>");
    const ToolRun piped = Design("--json -", f.text);
    EXPECT_EQ(piped.status, 1);
    EXPECT_EQ(piped.out, "");
    EXPECT_EQ(piped.err, err);
}

INSTANTIATE_TEST_SUITE_P(DesignCli, Faults, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<Fault> &info) { return info.param.name; });

// A circuit the reader cannot fault but the library refuses: its message,
// which names the key, under the file's name.
TEST(DesignCli, TheLibrarysRefusalIsPassedOn)
{
    const std::string text = ExampleEdited([](json &j) {
        j["capacity_kw"] = nullptr;
        j["mass_flow_kg_h"] = 100;
        j["minimum_capacity_kw"] = 50;
    });
    std::string message;
    try {
        LibraryDesign(text);
        FAIL() << "the library designed it";
    } catch (const ds::DesignError &e) {
        message = e.what();
    }
    EXPECT_EQ(message.rfind("minimum_capacity_kw", 0), 0u) << message;
    WriteFile("c.json", text);
    const ToolRun r = Design("c.json");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "lirvo-design: c.json: " + message + "\n");
}

TEST(DesignCli, FilesThatCannotBeRead)
{
    ToolRun r = Design("no-such-circuit.json");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "lirvo-design: no-such-circuit.json: cannot open: No such file or directory\n");
    r = Design(".");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "lirvo-design: .: cannot read: Is a directory\n");
    // A name cannot forge a message line of its own.
    r = Design("\"$(printf 'x\\nlirvo-design: forged')\"");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "lirvo-design: x\\x0Alirvo-design: forged: cannot open: No such file or directory\n");
    r = Design("-", std::string(cf::kMaxBytes + 10, ' '));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "lirvo-design: <stdin>: larger than 1024 KiB; a circuit file is a few hundred bytes\n");
}

TEST(DesignCli, OutputThatCannotBeWrittenFails)
{
    const ToolRun r = Shell("LIRVO_DESIGN --example >/dev/full");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "lirvo-design: cannot write the output: No space left on device\n");
}

// ------------------------------------------------------------------ usage

struct Usage {
    const char *name;
    std::string args;
    std::string firstLine;   // of standard error; empty: CLI11's own words
};

void PrintTo(const Usage &u, std::ostream *os)
{
    *os << u.name;
}

const std::vector<Usage> kUsages = {
    {"Nothing", "", "lirvo-design: give a circuit file, or '-' for standard input (--example writes one)"},
    {"ExampleWithAFile", "--example c.json", "lirvo-design: --example takes no circuit file and no other option"},
    {"ExampleWithJson", "--example --json", "lirvo-design: --example takes no circuit file and no other option"},
    {"TwoFiles", "a.json b.json", ""},
    {"UnknownOption", "--frobnicate c.json", ""},
    {"FlagWithAValueThatIsNotOne", "--json=maybe c.json", ""},
};

class Usages : public testing::TestWithParam<Usage> {};

TEST_P(Usages, ExitTwoWithAPointerToHelp)
{
    const Usage &u = GetParam();
    const ToolRun r = Design(u.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    const std::vector<std::string> lines = Lines(r.err);
    ASSERT_EQ(lines.size(), 2u) << r.err;
    if (!u.firstLine.empty())
        EXPECT_EQ(lines[0], u.firstLine);
    else
        EXPECT_EQ(lines[0].rfind("lirvo-design: ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "Try 'lirvo-design --help' for more information.");
}

INSTANTIATE_TEST_SUITE_P(DesignCli, Usages, testing::ValuesIn(kUsages),
                         [](const testing::TestParamInfo<Usage> &info) { return info.param.name; });

TEST(DesignCli, HelpAndVersion)
{
    const ToolRun help = Design("--help");
    EXPECT_EQ(help.status, 0);
    for (const char *option : {"--json", "--all-sizes", "--example", "--version", "CIRCUIT"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    const ToolRun version = Design("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "lirvo-design " LIRVO_VERSION "\n");
}

} // namespace

// ------------------------------------------------------------------ words and units

// designwords.h's examples, SI and IP.
TEST(DesignWords, Examples)
{
    ds::Design d = LibraryDesign(Example());
    ASSERT_EQ(d.circuit.suction.budgetK, 1);
    ASSERT_EQ(d.circuit.suction.maxVelocityMS, 20);
    ds::Candidate row = d.suction.candidates.front();
    row.failed = {{ds::LimitKind::Budget, 1.42, 1, false}};
    EXPECT_EQ(words::rowVerdict(d, LineKind::Suction, row), "temperature loss 1.42 K above the 1.0 K budget");
    EXPECT_EQ(words::rowVerdict(d, LineKind::Suction, row, lirvo::units::System::IP),
              "temperature loss 2.56 °F above the 1.8 °F budget");
    row.failed = {{ds::LimitKind::Ceiling, 21.3, 20, false}};
    EXPECT_EQ(words::rowVerdict(d, LineKind::Suction, row), "21.3 m/s above the 20 m/s ceiling");
    EXPECT_EQ(words::rowVerdict(d, LineKind::Suction, row, lirvo::units::System::IP),
              "4193 fpm above the 3937.01 fpm ceiling");
    EXPECT_EQ(words::warning(d, {ds::WarningKind::NoMinimumLoad, 6}),
              "no minimum load given: oil return up the 6.0 m riser is checked at full load only");
    row.failed = {{ds::LimitKind::Pressure, 30.55, 33.39, false}};
    EXPECT_EQ(words::rowVerdict(d, LineKind::Suction, row), "rated 30.55 bar g, below the 33.39 bar g design pressure");
    EXPECT_EQ(words::rowVerdict(d, LineKind::Suction, row, lirvo::units::System::IP),
              "rated 443.1 psig, below the 484.3 psig design pressure");
    EXPECT_EQ(words::designPressure(d, LineKind::Liquid),
              "Design pressure 13.90 bar g: the saturation pressure at 55 °C, the high side's temperature for an "
              "ambient up to 32 °C (EN 378-2); the rows are rated at 55.0 °C");
}

// A line whose largest row fails only for want of pressure rating points to
// stronger tube, not to larger rows: R410A's discharge at 200 kW needs 42 mm
// or more, and brazed copper from 42 mm holds less than its 33.39 bar g.
TEST(DesignWords, NoRowHoldsThePressure)
{
    ds::Circuit c;
    c.refrigerant = "R410A";
    c.capacityKW = 200;
    const ds::Design d = ds::design(c);
    ASSERT_EQ(d.discharge.verdict.outcome, ds::Outcome::NoRowFits);
    const std::string verdict = words::lineVerdict(d, LineKind::Discharge);
    EXPECT_NE(verdict.find("fails (rated "), std::string::npos) << verdict;
    const std::string tail = " A catalogue of heavier walls or stronger tube would hold the design pressure.";
    ASSERT_GE(verdict.size(), tail.size());
    EXPECT_EQ(verdict.substr(verdict.size() - tail.size()), tail);
}

// The design pressure's words for each of its sources.
TEST(DesignWords, DesignPressureSources)
{
    ds::Circuit c = lirvo::circuitfile::ExampleCircuit();
    c.condensingC = 60;
    c.ambient = ds::AmbientClass::Upto43;
    c.designPressureLowBar = 12.5;
    ds::Design d = ds::design(c);
    EXPECT_EQ(words::designPressure(d, LineKind::Liquid).rfind(
                  "Design pressure 17.03 bar g: the saturation pressure at 63 °C, the high side's temperature for an "
                  "ambient up to 43 °C (EN 378-2)",
                  0),
              0u)
        << words::designPressure(d, LineKind::Liquid);
    EXPECT_EQ(words::designPressure(d, LineKind::Suction),
              "Design pressure 12.50 bar g: as given for the low side; the rows are rated at 43.0 °C");
    c.ambient = ds::AmbientClass::Upto32;
    c.discharge.designPressureBar = 30;
    d = ds::design(c);
    EXPECT_EQ(words::designPressure(d, LineKind::Liquid).rfind(
                  "Design pressure 15.80 bar g: the saturation pressure at 60 °C, the condensing temperature, above "
                  "the high side's 55 °C for an ambient up to 32 °C (EN 378-2)",
                  0),
              0u)
        << words::designPressure(d, LineKind::Liquid);
    EXPECT_EQ(words::designPressure(d, LineKind::Discharge).rfind("Design pressure 30.00 bar g: as given for this line", 0),
              0u);
    c = lirvo::circuitfile::ExampleCircuit();
    c.refrigerant = "R744";
    d = ds::design(c);
    EXPECT_EQ(words::designPressure(d, LineKind::Discharge).rfind(
                  "Design pressure 120.00 bar g: R744 has no saturation pressure at the high side's 55 °C for an "
                  "ambient up to 32 °C (EN 378-2), so the side takes the usual R744 figure, or its own operating "
                  "pressure where higher; the rows are rated at ",
                  0),
              0u)
        << words::designPressure(d, LineKind::Discharge);
    EXPECT_EQ(words::designPressure(d, LineKind::Liquid, lirvo::units::System::IP).rfind(
                  "Design pressure 1740.5 psig: R744 has no saturation pressure at the high side's 131 °F for an "
                  "ambient up to 89.6 °F (EN 378-2)",
                  0),
              0u)
        << words::designPressure(d, LineKind::Liquid, lirvo::units::System::IP);
}

// The same design in IP: the same rows recommended, the figures converted,
// and the circuit file untouched.
TEST(DesignCli, UnitsIpShowsTheSameDesignConverted)
{
    const ToolRun si = Design("-", Example()), ip = Design("--units ip -", Example());
    ASSERT_EQ(si.status, 0) << si.err;
    ASSERT_EQ(ip.status, 0) << ip.err;
    const std::vector<std::string> b = Lines(ip.out);
    EXPECT_EQ(b[0].rfind("R134a: evaporating 14 °F (29.095 psia), condensing 86 °F (111.71 psia), dew points; "
                         "superheat 14.4 °F, subcooling 5.4 °F", 0), 0u) << b[0];
    // The recommended rows, in order; the words after the tables wrap
    // differently.
    const auto marked = [](const std::string &out) {
        std::vector<std::vector<std::string>> rows;
        for (const std::string &line : Lines(out))
            if (line.rfind("> ", 0) == 0)
                rows.push_back(Cells(line.substr(1)));
        return rows;
    };
    const auto x = marked(si.out), y = marked(ip.out);
    ASSERT_EQ(x.size(), 3u);
    ASSERT_EQ(y.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(x[i].size(), y[i].size());
        EXPECT_EQ(x[i][0], y[i][0]);   // the size
        EXPECT_NEAR(std::stod(y[i][1]), std::stod(x[i][1]) / 25.4, 6e-4);                  // OD, in
        EXPECT_NEAR(std::stod(y[i][3]), std::stod(x[i][3]) / 0.00508, 0.06 / 0.00508);   // v, fpm
    }
    EXPECT_NE(ip.out.find("°F budget"), std::string::npos);
    EXPECT_EQ(ip.out.find(" kPa"), std::string::npos);
    EXPECT_EQ(ip.out.find(" m/s"), std::string::npos);
    // --json is SI whatever --units says.
    EXPECT_EQ(Design("--json --units ip -", Example()).out, Design("--json -", Example()).out);
}

TEST(DesignCli, UnitsRejectsOtherSystems)
{
    for (const char *bad : {"--units imperial -", "--units SI -", "--units -"}) {
        const ToolRun r = Design(bad, Example());
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.err.find("--units"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

namespace {

// A transcritical circuit on the command line: five lines, the gas cooler's
// and the flash gas's flows, supercritical lines budgeted in kPa, every row
// rated for R744's 120 bar high side.
TEST(DesignCli, TranscriticalExampleDesignsEveryLine)
{
    const ToolRun example = Design("--example-transcritical");
    ASSERT_EQ(example.status, 0) << example.err;
    const ToolRun r = Design("--json -", example.out);
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    const double evaporator = j.at("mass_flow_kg_h"), gasCooler = j.at("gas_cooler_mass_flow_kg_h"),
                 flash = j.at("flash_gas_mass_flow_kg_h");
    EXPECT_NEAR(gasCooler, evaporator + flash, 1e-9 * gasCooler);
    EXPECT_GT(flash, 0);
    const nlohmann::json &lines = j.at("lines");
    ASSERT_EQ(lines.size(), 5u);
    for (const char *name : {"suction", "discharge", "gas_cooler_outlet", "liquid", "flash_gas"}) {
        SCOPED_TRACE(name);
        const nlohmann::json &l = lines.at(name);
        EXPECT_FALSE(l.at("recommended").is_null());
        EXPECT_GT(l.at("design_pressure_bar").get<double>(), 0);
        const bool supercritical = std::string(name) == "discharge" || std::string(name) == "gas_cooler_outlet";
        for (const nlohmann::json &row : l.at("candidates")) {
            EXPECT_TRUE(row.contains("mawp_bar"));
            for (const nlohmann::json &limit : row.at("limits"))
                if (limit.at("kind") == "pressure-budget") {
                    EXPECT_TRUE(supercritical);
                    EXPECT_EQ(limit.at("unit"), "kPa");
                }
            if (supercritical) {
                EXPECT_EQ(row.at("dt_k"), 0);
            }
        }
    }
    EXPECT_EQ(j.at("circuit").at("gas_cooler_bar"), 90);
    EXPECT_FALSE(j.at("circuit").contains("condensing_c"));
    EXPECT_EQ(j.at("circuit").at("lines").at("discharge").at("budget_kpa"), 40);
    const ToolRun human = Design("-", example.out);
    EXPECT_NE(human.out.find("transcritical"), std::string::npos);
    EXPECT_NE(human.out.find("Gas cooler outlet line"), std::string::npos);
    EXPECT_NE(human.out.find("Flash gas line"), std::string::npos);
}

} // namespace
