// lirvo-props end to end: the real binary, its output and its exit status.
// States are checked against the independent reference states of
// tests/data/property-states.jsonl; where the tool only formats what the
// library computed (the saturation table, the list), against the library.

#include "fluids.h"
#include "transport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Keys in the order the reference file has them.
using json = nlohmann::ordered_json;
namespace fl = lirvo::fluids;

struct ToolRun {
    std::string out;
    std::string err;
    int status;
};

// Runs lirvo-props with `args` (shell words) and `input` on stdin.
ToolRun LirvoProps(const std::string &args, const std::string &input = "")
{
    const std::string dir = testing::TempDir();
    const std::string in = dir + "props_in.txt", out = dir + "props_out.txt", err = dir + "props_err.txt";
    std::ofstream(in, std::ios::binary) << input;
    const std::string command =
        std::string("'") + LIRVO_PROPS + "' " + args + " <'" + in + "' >'" + out + "' 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    const auto slurp = [](const std::string &path) {
        std::ifstream f(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    return {slurp(out), slurp(err), WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
}

std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<json> ReferenceStates()
{
    std::ifstream in(LIRVO_TEST_DATA "/property-states.jsonl");
    std::vector<json> rows;
    for (std::string line; std::getline(in, line);)
        rows.push_back(json::parse(line));
    return rows;
}

// A number as an option or a CSV field: the shortest text that reads back
// as the reference's own double.
std::string Text(const json &v)
{
    return v.dump();
}

// The tool's JSON state against a reference row: t (as kelvin), p and rho
// within 1e-7 relative, h within 1e-4 kJ/kg, s within 1e-6 kJ/(kg·K); cp, mu
// and q where the reference has them; null where it has none.
void ExpectMatchesReference(const json &got, const json &row)
{
    SCOPED_TRACE(row.dump());
    ASSERT_TRUE(got.is_object()) << got.dump();
    ASSERT_FALSE(got.contains("error")) << got.dump();
    const json &e = row["expect"];
    const fl::Fluid &fluid = fl::fluid(row["fluid"].get<std::string>());
    EXPECT_EQ(got["fluid"], std::string(fluid.name()));
    const auto relative = [&](const char *key, double offset, double tolerance) {
        ASSERT_TRUE(got[key].is_number()) << key;
        const double g = got[key].get<double>() + offset, x = e[key].get<double>() + offset;
        EXPECT_LE(std::fabs(g - x), tolerance * std::fabs(x)) << key << ": " << got[key] << " vs " << e[key];
    };
    const auto absolute = [&](const char *key, double tolerance) {
        ASSERT_TRUE(got[key].is_number()) << key;
        EXPECT_NEAR(got[key].get<double>(), e[key].get<double>(), tolerance) << key;
    };
    relative("t", 273.15, 1e-7);
    relative("p", 0, 1e-7);
    relative("rho", 0, 1e-7);
    absolute("h", 1e-4);
    absolute("s", 1e-6);
    if (e.contains("cp") && !e["cp"].is_null()) {
        relative("cp", 0, 1e-6);
    } else {
        EXPECT_TRUE(got["cp"].is_null());
    }
    if (e.contains("mu") && !e["mu"].is_null()) {
        relative("mu", 0, 1e-6);
    } else if (!fl::viscosityModel(fluid).estimated) {
        EXPECT_TRUE(got["mu"].is_null());
    }
    if (e["q"].is_null()) {
        EXPECT_TRUE(got["q"].is_null());
    } else {
        absolute("q", 1e-6);
    }

    const std::string kind = row["kind"];
    const bool saturated = kind == "tq" || kind == "pq";
    if (saturated) {
        const bool liquid = row["in"]["q"].get<int>() == 0;
        EXPECT_EQ(got["phase"], liquid ? "liquid" : "vapour");
        EXPECT_EQ(got["saturation"], fluid.blend() ? (liquid ? "bubble" : "dew") : (liquid ? "liquid" : "vapour"));
    } else {
        EXPECT_TRUE(got["saturation"].is_null());
        EXPECT_EQ(got["phase"] == "two-phase", !e["q"].is_null());
    }
    // The estimate is marked wherever a viscosity is shown.
    EXPECT_EQ(got["mu_estimated"], !got["mu"].is_null() && fl::viscosityModel(fluid).estimated);
}

std::string Option(const std::string &name, const json &value)
{
    return " --" + name + " " + Text(value);
}

// ------------------------------------------------------------------ single states

// Every kind of pair for every fluid, once, through the options and --json.
TEST(PropsCli, EachPairOfEachFluidMatchesTheReference)
{
    std::set<std::pair<std::string, std::string>> seen;
    int checked = 0;
    for (const json &row : ReferenceStates()) {
        const std::string fluid = row["fluid"], kind = row["kind"];
        if (!seen.insert({fluid, kind}).second)
            continue;
        std::string args = "'" + fluid + "' --json";
        for (const auto &[name, value] : row["in"].items())
            args += Option(name, value);
        SCOPED_TRACE(args);
        const ToolRun r = LirvoProps(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const std::vector<std::string> lines = Lines(r.out);
        ASSERT_EQ(lines.size(), 1u) << r.out;
        ExpectMatchesReference(json::parse(lines[0]), row);
        ++checked;
    }
    EXPECT_EQ(checked, 19 * 5);
}

// The human table shows every quantity to the digits it promises: six
// significant digits (temperature and enthalpy to 0.001, µ to four digits).
struct HumanCase {
    const char *fluid;
    const char *kind;
    int q; // -1: any
};

void PrintTo(const HumanCase &c, std::ostream *os)
{
    *os << c.fluid << ' ' << c.kind << ' ' << c.q;
}

class PropsHuman : public testing::TestWithParam<HumanCase> {};

TEST_P(PropsHuman, TableShowsTheReferenceState)
{
    const HumanCase c = GetParam();
    json row;
    for (const json &r : ReferenceStates())
        if (r["fluid"] == c.fluid && r["kind"] == c.kind && (c.q < 0 || r["in"]["q"] == c.q)) {
            row = r;
            break;
        }
    ASSERT_FALSE(row.is_null());
    std::string args = std::string("'") + c.fluid + "'";
    for (const auto &[name, value] : row["in"].items())
        args += Option(name, value);
    SCOPED_TRACE(args);
    const ToolRun r = LirvoProps(args);
    ASSERT_EQ(r.status, 0) << r.err;

    std::map<std::string, std::string> text;
    for (const std::string &line : Lines(r.out)) {
        const std::size_t gap = line.find("  ");
        ASSERT_NE(gap, std::string::npos) << line;
        const std::size_t value = line.find_first_not_of(' ', gap);
        text[line.substr(0, gap)] = line.substr(value);
    }
    const fl::Fluid &fluid = fl::fluid(c.fluid);
    EXPECT_EQ(text["fluid"], fluid.name());
    const json &e = row["expect"];
    const std::string kind = c.kind;
    if (kind == "tq" || kind == "pq") {
        std::string phase = c.q == 0 ? "saturated liquid" : "saturated vapour";
        if (fluid.blend())
            phase += c.q == 0 ? ", bubble point" : ", dew point";
        EXPECT_EQ(text["phase"], phase);
    } else if (!e["q"].is_null()) {
        EXPECT_EQ(text["phase"], "two-phase");
    }

    struct Shown {
        const char *label, *key, *unit;
        double offset, relative, absolute;
    };
    const Shown shown[] = {
        {"t", "t", "°C", 273.15, 0, 5.001e-4},      {"p", "p", "bar", 0, 5.001e-6, 0},
        {"ρ", "rho", "kg/m³", 0, 5.001e-6, 0},      {"h", "h", "kJ/kg", 0, 5.001e-6, 5.001e-4},
        {"s", "s", "kJ/(kg·K)", 0, 5.001e-6, 0},    {"cp", "cp", "kJ/(kg·K)", 0, 5.001e-6, 0},
        {"µ", "mu", "µPa·s", 0, 5.001e-4, 0},        {"q", "q", "kg vapour/kg", 0, 0, 5.001e-6},
    };
    for (const Shown &s : shown) {
        SCOPED_TRACE(s.label);
        const bool expected = e.contains(s.key) && !e[s.key].is_null();
        const bool present = text.count(s.label) > 0;
        if (std::string(s.key) == "mu" && fl::viscosityModel(fluid).estimated) {
            // No reference for an estimate; it is there and says so.
            ASSERT_TRUE(present);
            EXPECT_NE(text[s.label].find("estimate"), std::string::npos);
            continue;
        }
        ASSERT_EQ(present, expected) << r.out;
        if (!present)
            continue;
        char *end = nullptr;
        const double value = std::strtod(text[s.label].c_str(), &end) + s.offset;
        std::string rest = end;
        rest.erase(0, rest.find_first_not_of(' '));
        EXPECT_EQ(rest.rfind(s.unit, 0), 0u) << text[s.label];
        const double x = e[s.key].get<double>() + s.offset;
        EXPECT_LE(std::fabs(value - x), std::max(s.relative * std::fabs(x), s.absolute)) << text[s.label];
    }
    if (!fl::viscosityModel(fluid).estimated) {
        EXPECT_EQ(r.out.find("estimate"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(States, PropsHuman,
                         testing::Values(HumanCase{"R134a", "tq", 1}, HumanCase{"R134a", "pq", 0},
                                         HumanCase{"R134a", "tp", -1}, HumanCase{"R134a", "ph", -1},
                                         HumanCase{"R410A", "tq", 0}, HumanCase{"R507A", "pq", 1},
                                         HumanCase{"R404A", "ps", -1}, HumanCase{"R744", "tp", -1},
                                         HumanCase{"R1233zd(E)", "tp", -1}, HumanCase{"R1233zd(E)", "tq", 0},
                                         HumanCase{"R717", "ph", -1}, HumanCase{"R245fa", "pq", 1}),
                         [](const auto &info) {
                             std::string name = std::string(info.param.fluid) + "_" + info.param.kind;
                             if (info.param.q >= 0)
                                 name += std::to_string(info.param.q);
                             std::erase_if(name, [](char ch) { return ch == '(' || ch == ')'; });
                             return name;
                         });

// Where the viscosity model ends short of the equation of state the state
// has no viscosity: null in JSON, said in words in the table.
TEST(PropsCli, StateBeyondTheViscosityModel)
{
    const fl::State s = fl::stateTP(fl::fluid("R1233zd(E)"), -50.0 + 273.15, 1000 * 1e5); // as the tool converts
    ASSERT_FALSE(s.mu.has_value()) << "pick another state beyond the model";
    ToolRun r = LirvoProps("R1233zd\\(E\\) --t=-50 --p 1000 --json");
    ASSERT_EQ(r.status, 0) << r.err;
    const json j = json::parse(r.out);
    EXPECT_TRUE(j["mu"].is_null());
    EXPECT_EQ(j["mu_estimated"], false);
    EXPECT_EQ(j["rho"].get<double>(), s.rho);
    r = LirvoProps("R1233zd\\(E\\) --t=-50 --p 1000");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\nµ      none: the state lies beyond the range of the viscosity model\n"), std::string::npos)
        << r.out;
}

// A blend's dew point at a pressure stands without its bubble point: R455A
// at 0.8 bar (a low-temperature evaporator's), whose bubble point lies below
// R744's triple point, and at 30 Pa, whose bubble point lies below the
// blend's range; each the library's own end of the tie line.
TEST(PropsCli, DewPointWithoutItsBubblePoint)
{
    const fl::Fluid &f = fl::fluid("R455A");
    for (const char *p : {"0.8", "0.0003"}) {
        SCOPED_TRACE(p);
        const ToolRun r = LirvoProps(std::string("R455A --p ") + p + " --q 1 --json");
        ASSERT_EQ(r.status, 0) << r.err;
        const json j = json::parse(r.out);
        EXPECT_EQ(j["saturation"], "dew");
        const fl::State dew = fl::dewPointAtP(f, std::stod(p) * 1e5);
        EXPECT_EQ(j["t"].get<double>(), dew.T - 273.15);
        EXPECT_EQ(j["h"].get<double>(), dew.h / 1e3);
    }
    const ToolRun r = LirvoProps("R455A --p 0.8 --q 1");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("t      -43.467    °C"), std::string::npos) << r.out;
}

TEST(PropsCli, FluidByAliasAnyCase)
{
    const struct {
        const char *given, *name;
    } cases[] = {{"r134a", "R134a"}, {"PROPANE", "R290"}, {"Co2", "R744"}, {"r1234ze(e)", "R1234ze(E)"},
                 {"nh3", "R717"},    {"r410a", "R410A"},  {"isobutane", "R600a"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given);
        const ToolRun r = LirvoProps(std::string("'") + c.given + "' --t 0 --q 1 --json");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(json::parse(r.out)["fluid"], c.name);
    }
}

// ------------------------------------------------------------------ errors

struct ErrorCase {
    const char *args;
    const char *message; // a part of the message
};

void PrintTo(const ErrorCase &c, std::ostream *os)
{
    *os << c.args;
}

class PropsUsage : public testing::TestWithParam<ErrorCase> {};

TEST_P(PropsUsage, ExitsWithTwoAndAHint)
{
    const ErrorCase c = GetParam();
    const ToolRun r = LirvoProps(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Try 'lirvo-props --help'"), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PropsUsage,
    testing::Values(ErrorCase{"", "give a fluid"}, ErrorCase{"R134a", "give a pair"},
                    ErrorCase{"R134a --t 0", "--t needs a second input"},
                    ErrorCase{"R134a --h 300", "--h needs a second input"},
                    ErrorCase{"R134a --t 0 --p 1 --q 1", "exactly one pair"},
                    ErrorCase{"R134a --t 0 --h 300", "--t with --h is not a pair"},
                    ErrorCase{"R134a --t 0 --s 1", "--t with --s is not a pair"},
                    ErrorCase{"R134a --h 300 --s 1", "--h with --s is not a pair"},
                    ErrorCase{"R134a --q 0.5 --h 300", "a quality between 0 and 1 needs --p with --h or --s"},
                    ErrorCase{"R134a --q 1 --s 1.7", "a quality between 0 and 1 needs --p with --h or --s"},
                    ErrorCase{"R12 --t 0 --q 1", "unknown fluid 'R12'"},
                    ErrorCase{"\"$(printf 'R\\n134a')\" --t 0 --q 1", "unknown fluid 'R\\x0A134a'"},
                    ErrorCase{"\"$(printf '\\377')\" --t 0 --q 1", "unknown fluid '\\xFF'"},
                    // 21 two-byte letters: cut after the 20th, not inside the 21st.
                    ErrorCase{"ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ --t 0 --q 1", "unknown fluid 'ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ...'"},
                    ErrorCase{"--t 0 --q 1", "give a fluid"}, ErrorCase{"--list R134a", "--list"},
                    ErrorCase{"--list --json", "--list"}, ErrorCase{"R134a --csv --t 0 --q 1", "--saturation-table"},
                    ErrorCase{"R134a --from 0 --t 0 --q 1", "--saturation-table"},
                    ErrorCase{"R134a --saturation-table --from 0 --to 10", "needs --step"},
                    ErrorCase{"R134a --saturation-table --to 10 --step 1", "needs --from"},
                    ErrorCase{"R134a --saturation-table --from 0 --to 10 --step 1 --json", "JSON"},
                    ErrorCase{"R134a --saturation-table --from 0 --to 10 --step 1 --t 5", "--t"},
                    ErrorCase{"--saturation-table --from 0 --to 10 --step 1", "give a fluid"},
                    ErrorCase{"--batch - R134a", "--batch"}, ErrorCase{"--batch - --t 0", "--batch"},
                    ErrorCase{"R134a --bogus", "bogus"}, ErrorCase{"R134a --q 1 --t", "--t"}));

class PropsRejected : public testing::TestWithParam<ErrorCase> {};

TEST_P(PropsRejected, ExitsWithOneAndSaysWhy)
{
    const ErrorCase c = GetParam();
    const ToolRun r = LirvoProps(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("lirvo-props: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("--help"), std::string::npos) << "a rejected value is no usage error";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PropsRejected,
    testing::Values(ErrorCase{"R134a --t abc --q 1", "--t: 'abc' is not a number"},
                    ErrorCase{"R134a --t nan --p 1", "--t: 'nan' is not a number"},
                    ErrorCase{"R134a --t inf --p 1", "--t: 'inf' is not a number"},
                    ErrorCase{"R134a --t 0 --p 1e400", "--p: '1e400' is not a number"},
                    ErrorCase{"R134a --t '' --p 1", "--t: '' is not a number"},
                    ErrorCase{"R134a --t 5x --p 1", "--t: '5x' is not a number"},
                    ErrorCase{"R134a --p 1,5 --h 300", "--p: '1,5' is not a number"},
                    ErrorCase{"R134a --p 2 --s 1.7.", "--s: '1.7.' is not a number"},
                    ErrorCase{"R134a --t 0 --q 0.5", "a quality between 0 and 1 needs p with h or p with s"},
                    ErrorCase{"R134a --p 2 --q -1", "--q: '-1'"},
                    ErrorCase{"R134a --t 0 --q x", "--q: 'x' is not a number"},
                    // Out of range: the library's message, naming the fluid.
                    ErrorCase{"R134a --t 200 --q 1", ": R134a: "}, ErrorCase{"R134a --t 120 --q 0", ": R134a: "},
                    ErrorCase{"R744 --p 80 --q 1", ": R744: "}, ErrorCase{"propane --t=-250 --p 1", ": R290: "},
                    ErrorCase{"R1234ze\\(E\\) --p 5000 --h 300", ": R1234ze(E): "},
                    ErrorCase{"R134a --p 0 --h 100", ": R134a: "}, ErrorCase{"R134a --p 1 --h 1e9", ": R134a: "},
                    ErrorCase{"R32 --p 1 --s -50", ": R32: "},
                    // Between its dew and bubble pressures a blend has no single-phase state at (t, p).
                    ErrorCase{"R410A --t 0 --p 7.99", ": R410A: "},
                    // A bubble point below the blend's range, whose dew point
                    // is given (PropsCli.DewPointWithoutItsBubblePoint).
                    ErrorCase{"R455A --p 0.0003 --q 0",
                              ": R455A: the bubble point at 0.0003 bar lies at 127.665 K (-145.49 °C), outside"}));

TEST(PropsCli, VersionAndHelp)
{
    ToolRun r = LirvoProps("--version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "lirvo-props " LIRVO_VERSION "\n");
    r = LirvoProps("--help");
    EXPECT_EQ(r.status, 0);
    for (const char *option : {"--t", "--p", "--q", "--h", "--s", "--json", "--saturation-table", "--from", "--to",
                               "--step", "--csv", "--list", "--batch"}) {
        SCOPED_TRACE(option);
        EXPECT_NE(r.out.find(std::string(option) + " "), std::string::npos);
    }
}

TEST(PropsCli, UnwritableOutputIsAFailure)
{
    const int raw = std::system((std::string("'") + LIRVO_PROPS + "' --list >/dev/full 2>/dev/null").c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
}

// ------------------------------------------------------------------ batch

// All the reference states in one batch, every other row with its pair the
// other way round, and a header.
TEST(PropsBatch, JsonLinesMatchTheReference)
{
    const std::vector<json> rows = ReferenceStates();
    std::string csv = "fluid,name1,value1,name2,value2\r\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::vector<std::pair<std::string, json>> in;
        for (const auto &[name, value] : rows[i]["in"].items())
            in.emplace_back(name, value);
        if (i % 2 == 1)
            std::swap(in[0], in[1]);
        csv += '"';
        csv += rows[i]["fluid"].get<std::string>();
        csv += '"';
        for (const auto &[name, value] : in) {
            csv += ',';
            csv += name;
            csv += ',';
            csv += Text(value);
        }
        csv += i % 3 == 0 ? "\r\n" : "\n";
    }
    const ToolRun r = LirvoProps("--batch -", csv);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const json got = json::parse(lines[i]);
        EXPECT_EQ(got["line"], i + 2);
        ExpectMatchesReference(got, rows[i]);
    }
}

// A bad row between two good ones: its own error object with its line, the
// good rows still answered, exit status 1.
struct BadRow {
    const char *name;
    std::string row;
    const char *message;
};

void PrintTo(const BadRow &c, std::ostream *os)
{
    *os << c.name;
}

class PropsBadRow : public testing::TestWithParam<BadRow> {};

TEST_P(PropsBadRow, ReportedAndTheBatchGoesOn)
{
    const BadRow &c = GetParam();
    const std::string good = "R134a,t,0,q,1\n";
    const ToolRun r = LirvoProps("--batch -", "fluid,name1,value1,name2,value2\n" + good + c.row + "\n" + good);
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    const json first = json::parse(lines[0]), bad = json::parse(lines[1]), last = json::parse(lines[2]);
    EXPECT_EQ(first["line"], 2);
    EXPECT_EQ(first["fluid"], "R134a");
    EXPECT_EQ(bad.size(), 2u) << lines[1];
    EXPECT_EQ(bad["line"], 3);
    ASSERT_TRUE(bad["error"].is_string()) << lines[1];
    EXPECT_NE(bad["error"].get<std::string>().find(c.message), std::string::npos) << lines[1];
    EXPECT_EQ(last["line"], 4 + std::count(c.row.begin(), c.row.end(), '\n'));
    EXPECT_EQ(last["p"], first["p"]);
    EXPECT_EQ(r.err, "lirvo-props: 1 of 3 rows failed, the first at line 3\n");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PropsBadRow,
    testing::Values(BadRow{"NotANumber", "R134a,t,abc,q,1", "field 3 (t): 'abc' is not a number"},
                    BadRow{"NaN", "R134a,t,0,p,nan", "field 5 (p): 'nan' is not a number"},
                    BadRow{"TrailingJunk", "R134a,p,2,h,300kJ", "field 5 (h): '300kJ' is not a number"},
                    BadRow{"Empty", "R134a,p,,h,300", "field 3 (p): '' is not a number"},
                    BadRow{"UnknownFluid", "R12,t,0,q,1", "field 1: unknown fluid 'R12'"},
                    BadRow{"NotUtf8", "\"R\xff\",t,0,q,1", "invalid UTF-8"},
                    BadRow{"LineBreakInField", "\"R1\nR134a\",t,0,q,1", "unknown fluid 'R1\\x0AR134a'"},
                    BadRow{"TooFewFields", "R134a,t,0", "expected 5 fields"},
                    BadRow{"TooManyFields", "R134a,t,0,q,1,x", "expected 5 fields"},
                    BadRow{"UnknownQuantity", "R134a,t,0,x,1", "field 4: 'x' is not a quantity"},
                    BadRow{"GivenTwice", "R134a,p,1,p,2", "fields 2 and 4: p is given twice"},
                    BadRow{"NotAPair", "R134a,t,0,h,300", "fields 2 and 4: t with h is not a pair"},
                    BadRow{"QualityInside", "R134a,p,2,q,0.5", "a quality between 0 and 1 needs p with h"},
                    BadRow{"OutOfRange", "R134a,t,200,q,1", "R134a: "},
                    BadRow{"AboveCritical", "R744,t,35,q,0", "R744: "}),
    [](const auto &info) { return std::string(info.param.name); });

// The unterminated quote above swallows the rest of the input; here it is last.
TEST(PropsBatch, MalformedLastRecordIsReported)
{
    const ToolRun r = LirvoProps("--batch -", "R134a,t,0,q,1\nR134a,t,0,q,\"1\n");
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_EQ(json::parse(lines[0])["line"], 1);
    EXPECT_EQ(json::parse(lines[1])["line"], 2);
    EXPECT_TRUE(json::parse(lines[1])["error"].is_string());
}

TEST(PropsBatch, WithoutHeaderAndFromAFile)
{
    const std::string path = testing::TempDir() + "props_batch.csv";
    std::ofstream(path, std::ios::binary) << "R744,t,-10,q,0\n\nR1233zd(E),t,20,p,1\n";
    const ToolRun r = LirvoProps("--batch '" + path + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 2u);
    const json a = json::parse(lines[0]), b = json::parse(lines[1]);
    EXPECT_EQ(a["line"], 1);
    EXPECT_EQ(a["fluid"], "R744");
    EXPECT_EQ(a["mu_estimated"], false);
    EXPECT_EQ(b["line"], 3);
    EXPECT_EQ(b["fluid"], "R1233zd(E)");
    EXPECT_EQ(b["mu_estimated"], true);
    const fl::State s = fl::stateTP(fl::fluid("R1233zd(E)"), 293.15, 1e5);
    EXPECT_EQ(b["mu"].get<double>(), *s.mu * 1e6);
}

TEST(PropsBatch, MissingFileIsAnError)
{
    const ToolRun r = LirvoProps("--batch /nonexistent/states.csv");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot open"), std::string::npos);
    EXPECT_EQ(r.out, "");
}

// ------------------------------------------------------------------ saturation table

struct TableCase {
    const char *fluid;
    const char *from, *to, *step;
    int rows;
};

void PrintTo(const TableCase &c, std::ostream *os)
{
    *os << c.fluid << ' ' << c.from << ' ' << c.to << ' ' << c.step;
}

class PropsTable : public testing::TestWithParam<TableCase> {};

// CSV: every row is the library's saturation at that temperature, the
// temperatures are the decimal ones asked for (no drift from adding steps).
TEST_P(PropsTable, CsvRowsAreTheLibrarysSaturation)
{
    const TableCase c = GetParam();
    const ToolRun r = LirvoProps(std::string("'") + c.fluid + "' --saturation-table --csv --from " + c.from +
                                 " --to " + c.to + " --step " + c.step);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const fl::Fluid &fluid = fl::fluid(c.fluid);
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.rows) + 1);
    EXPECT_EQ(lines[0], fluid.blend()
                            ? "t,p_bubble,p_dew,rho_liquid,rho_vapour,h_liquid,h_vapour,s_liquid,s_vapour"
                            : "t,p,rho_liquid,rho_vapour,h_liquid,h_vapour,s_liquid,s_vapour");
    const double from = std::strtod(c.from, nullptr), step = std::strtod(c.step, nullptr);
    // The decimals of the step: the temperatures are whole multiples of it.
    const double scale = std::strchr(c.step, '.') ? std::pow(10.0, std::strlen(std::strchr(c.step, '.')) - 1) : 1;
    for (int i = 0; i < c.rows; ++i) {
        SCOPED_TRACE(lines[i + 1]);
        std::vector<double> v;
        std::istringstream in(lines[i + 1]);
        for (std::string field; std::getline(in, field, ',');)
            v.push_back(std::strtod(field.c_str(), nullptr));
        const double t = std::round((from + i * step) * scale) / scale;
        ASSERT_EQ(v.size(), fluid.blend() ? 9u : 8u);
        EXPECT_EQ(v[0], t);
        const fl::Saturation sat = fl::saturationAtT(fluid, t + 273.15);
        std::vector<double> expected = {t, sat.liquid.p / 1e5};
        if (fluid.blend())
            expected.push_back(sat.vapour.p / 1e5);
        for (double x : {sat.liquid.rho, sat.vapour.rho, sat.liquid.h / 1e3, sat.vapour.h / 1e3, sat.liquid.s / 1e3,
                         sat.vapour.s / 1e3})
            expected.push_back(x);
        EXPECT_EQ(v, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, PropsTable,
                         testing::Values(TableCase{"R134a", "-40", "100", "10", 15},
                                         TableCase{"R410A", "-40", "60", "20", 6},
                                         TableCase{"R717", "-1", "1", "0.1", 21},
                                         TableCase{"R32", "-0.3", "0.3", "0.05", 13},
                                         TableCase{"R744", "0", "30", "7", 5},
                                         TableCase{"R454B", "-30", "30", "15", 5}),
                         [](const auto &info) { return std::string(info.param.fluid); });

TEST(PropsTableHuman, HeaderAndOneLinePerRow)
{
    struct Case {
        const char *fluid;
        bool blend;
    };
    for (const Case c : {Case{"R134a", false}, Case{"R407C", true}, Case{"R448A", true}}) {
        SCOPED_TRACE(c.fluid);
        const ToolRun r =
            LirvoProps(std::string(c.fluid) + " --saturation-table --from=-30 --to 30 --step 5");
        EXPECT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> lines = Lines(r.out);
        ASSERT_EQ(lines.size(), 3u + 13u);
        EXPECT_EQ(lines[1].find("p bubble") != std::string::npos, c.blend) << lines[1];
        EXPECT_EQ(lines[1].find("p dew") != std::string::npos, c.blend) << lines[1];
        EXPECT_EQ(lines[0].find("bubble point") != std::string::npos, c.blend) << lines[0];
        for (const char *column : {"ρ′", "ρ″", "h′", "h″", "s′", "s″"})
            EXPECT_NE(lines[1].find(column), std::string::npos) << column;
        // The 0 °C row: h′ = 200.00 and s′ = 1.0000 by the IIR reference.
        std::istringstream row(lines[3 + 6]);
        std::vector<std::string> cells;
        for (std::string cell; row >> cell;)
            cells.push_back(cell);
        ASSERT_EQ(cells.size(), c.blend ? 9u : 8u);
        EXPECT_EQ(cells[0], "0");
        EXPECT_EQ(cells[c.blend ? 5 : 4], "200.00");
        EXPECT_EQ(cells[c.blend ? 7 : 6], "1.0000");
    }
}

// Rows without saturation are reported one by one; the others are written.
TEST(PropsTableHuman, RowsBeyondTheCriticalPointAreReported)
{
    const ToolRun r = LirvoProps("R134a --saturation-table --csv --from 80 --to 110 --step 10");
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    EXPECT_EQ(lines[1].rfind("80,", 0), 0u);
    EXPECT_EQ(lines[3].rfind("100,", 0), 0u);
    const std::vector<std::string> errors = Lines(r.err);
    ASSERT_EQ(errors.size(), 1u) << r.err;
    EXPECT_EQ(errors[0].rfind("lirvo-props: t = 110 °C: R134a: ", 0), 0u) << errors[0];
}

TEST(PropsTableHuman, BadRangesAreRefused)
{
    const ErrorCase cases[] = {
        {"--from 0 --to 10 --step 0", "--step must be greater than 0"},
        {"--from 0 --to 10 --step=-1", "--step must be greater than 0"},
        {"--from 10 --to 0 --step 1", "--to (0) is below --from (10)"},
        {"--from=-40 --to 40 --step 0.001", "80001 rows; at most 10000"},
        {"--from 0 --to 10 --step 1e-320", "far too many rows"},
        {"--from=-1e308 --to 1e308 --step 1", "far too many rows"},
        {"--from abc --to 10 --step 1", "--from: 'abc' is not a number"},
        {"--from 0 --to nan --step 1", "--to: 'nan' is not a number"},
    };
    for (const ErrorCase &c : cases) {
        SCOPED_TRACE(c.args);
        const ToolRun r = LirvoProps(std::string("R134a --saturation-table ") + c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// ------------------------------------------------------------------ list

TEST(PropsCli, ListShowsEveryFluidWithItsReferences)
{
    const ToolRun r = LirvoProps("--list");
    EXPECT_EQ(r.status, 0);
    // One block per fluid: its name at the start of a line, then indented lines.
    std::vector<std::string> blocks;
    for (const std::string &line : Lines(r.out)) {
        if (!line.empty() && line[0] != ' ')
            blocks.emplace_back();
        ASSERT_FALSE(blocks.empty()) << line;
        blocks.back() += line + "\n";
    }
    const auto fluids = fl::allFluids();
    ASSERT_EQ(blocks.size(), fluids.size());
    for (std::size_t i = 0; i < fluids.size(); ++i) {
        const fl::Fluid &f = *fluids[i];
        const std::string &block = blocks[i];
        SCOPED_TRACE(block);
        EXPECT_EQ(block.rfind(std::string(f.name()) + "  ", 0), 0u);
        EXPECT_NE(block.find(f.eosReference()), std::string::npos);
        const fl::ViscosityModel model = fl::viscosityModel(f);
        EXPECT_NE(block.find(model.name), std::string::npos);
        EXPECT_NE(block.find(model.reference), std::string::npos);
        EXPECT_EQ(block.find("estimated") != std::string::npos, model.estimated);
        EXPECT_EQ(block.find("pseudo-pure blend") != std::string::npos, f.pseudoPure());
        EXPECT_EQ(block.find("a mixture of its components") != std::string::npos, f.mixture() != nullptr);
        EXPECT_EQ(block.find("bubble point") != std::string::npos, f.blend());
        for (std::string_view alias : f.aliases())
            EXPECT_NE(block.find(alias), std::string::npos) << alias;
        char range[96];
        std::snprintf(range, sizeof range, "%.2f to %.2f °C", f.Tmin() - 273.15, f.Tmax() - 273.15);
        EXPECT_NE(block.find(range), std::string::npos) << range;
        char critical[96];
        std::snprintf(critical, sizeof critical, "critical point     %.2f °C, %.4g bar", f.Tcrit() - 273.15,
                      f.pcrit() / 1e5);
        EXPECT_NE(block.find(critical), std::string::npos) << critical;
    }
    // A true mixture lists its own critical point, not its reducing point
    // (for R410A 80.56 °C, 59.05 bar): the same as the pseudo-pure R410A's.
    const std::string out = r.out;
    const std::size_t at = out.find("\nR410A-mix  ");
    ASSERT_NE(at, std::string::npos);
    const std::size_t end = out.find("\nR", at + 1);
    EXPECT_NE(out.substr(at, end - at).find("critical point     71.34 °C, 49.01 bar"), std::string::npos)
        << out.substr(at, end - at);
}

} // namespace
