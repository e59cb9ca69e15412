#include "calculation.h"
#include "exceptions.h"
#include "fake_window.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>

using namespace lirvo;

namespace {

using Results = std::array<std::string, kResultFieldCount>;
const Results kEmpty{};

struct RunCase {
    const char *name;
    int refrigerant;
    std::array<const char *, 4> inputs;
    std::optional<Results> results; // nullopt: no field written
    std::vector<std::string_view> messages;
};

std::ostream &operator<<(std::ostream &os, const RunCase &c) { return os << c.name; }

class RunTable : public testing::TestWithParam<RunCase> {};

TEST_P(RunTable, WritesTheStatedTextsAndMessages)
{
    const RunCase &c = GetParam();
    FakeWindow w;
    w.refrigerant = c.refrigerant;
    for (int i = 0; i < 4; ++i)
        w.inputs[i] = c.inputs[i];
    RunCalculation(w, '.');
    EXPECT_EQ(w.results, c.results.value_or(kEmpty));
    EXPECT_EQ(w.messages, std::vector<std::string>(c.messages.begin(), c.messages.end()));
}

const Results kDefaultsR22{"175.7", "27.40", "1.04", "76.0", "28.0", "19.0", "12.0", "14.8", "1.21"};

INSTANTIATE_TEST_SUITE_P(
    Edges, RunTable,
    testing::Values(
        RunCase{"defaults_R22", 0, {"-40", "40", "826", "1180"}, kDefaultsR22, {}},
        RunCase{"defaults_R404A", 1, {"-40", "40", "826", "1180"},
                Results{"129.5", "15.78", "1.33", "64.0", "22.0", "22.0", "12.7", "14.0", "1.18"}, {}},
        RunCase{"defaults_R134a", 2, {"-40", "40", "826", "1180"},
                Results{"344.9", "30.10", "1.02", "108.0", "28.0", "19.0", "11.3", "16.2", "1.18"}, {}},
        RunCase{"R22_coldest_corner", 0, {"-50", "25", "826", "1180"},
                Results{"272.2", "39.75", "0.99", "89.0", "35.0", "19.0", "13.3", "13.7", "1.14"}, {}},
        RunCase{"largest_tube_below_limit", 2, {"-50", "40", "1750", "1180"},
                Results{"1709.0", "31.13", "1.02", "219.0", "28.0", "19.0", "14.4", "16.8", "1.18"}, {}},
        RunCase{"largest_tube_suction_warning", 2, {"-50", "40", "2000", "1180"},
                Results{"1953.1", "31.13", "1.02", "219.0", "28.0", "19.0", "16.4", "16.8", "1.18"},
                {kMsgVelocityWarning}},
        RunCase{"both_range_messages", 0, {"-51", "40", "5", "1180"}, std::nullopt,
                {kMsgTemperatureRange, kMsgLowFlows}},
        RunCase{"low_discharge_flow_only", 0, {"-40", "40", "826", "17.9"}, std::nullopt, {kMsgLowFlows}},
        RunCase{"tk_above_range", 0, {"-40", "55.01", "826", "1180"}, std::nullopt, {kMsgTemperatureRange}},
        RunCase{"t0_refused_20_000001", 0, {"20.000001", "40", "826", "1180"}, std::nullopt,
                {kMsgTemperatureRange}},
        RunCase{"non_numeric_abc", 0, {"abc", "40", "826", "1180"}, std::nullopt, {kMsgNonNumeric}},
        RunCase{"non_numeric_empty", 0, {"-40", "", "826", "1180"}, std::nullopt, {kMsgNonNumeric}},
        RunCase{"non_numeric_lone_sign", 0, {"-40", "40", "-", "1180"}, std::nullopt, {kMsgNonNumeric}},
        RunCase{"non_numeric_huge_exponent", 0, {"-40", "40", "826", "1e5000"}, std::nullopt, {kMsgNonNumeric}},
        RunCase{"non_numeric_other_separator", 0, {"-40", "40", "826,5", "1180"}, std::nullopt, {kMsgNonNumeric}},
        RunCase{"non_numeric_thousands", 0, {"-40", "40", "826", "1 180"}, std::nullopt, {kMsgNonNumeric}},
        RunCase{"non_numeric_once_for_all_fields", 0, {"x", "y", "z", "w"}, std::nullopt, {kMsgNonNumeric}},
        RunCase{"separator_alone_is_zero", 0, {"-40", "40", ".", "1180"}, std::nullopt, {kMsgLowFlows}},
        RunCase{"exponent_without_digits", 0, {"-40", "40", "826", "1180e"}, kDefaultsR22, {}}),
    [](const testing::TestParamInfo<RunCase> &info) { return std::string(info.param.name); });

// Checked field by field: only these fields are stated for these inputs.
TEST(Run, LargestTubeOnDischargeWarns)
{
    FakeWindow w;
    w.refrigerant = 2;
    w.inputs = {"-50", "25", "826", "60000"};
    RunCalculation(w, '.');
    EXPECT_EQ(w.results[static_cast<int>(TResultField::O_DNGR)], "219.0");
    EXPECT_EQ(w.results[static_cast<int>(TResultField::O_WNGR)], "19.7");
    EXPECT_EQ(w.messages, std::vector<std::string>{std::string(kMsgVelocityWarning)});
}

TEST(Run, HugeSuctionFlowTurnsScientific)
{
    FakeWindow w;
    w.refrigerant = 2;
    w.inputs = {"-50", "40", "3000000", "1180"};
    RunCalculation(w, '.');
    EXPECT_EQ(w.results[static_cast<int>(TResultField::O_VVS)], "2.92969E6");
}

TEST(Run, BoundsAndTextsThatRoundOntoThemAreAdmitted)
{
    for (const auto &inputs : std::vector<std::array<std::string, 4>>{
             {"-50", "25", "8", "18"}, {"20", "55", "8", "18"},
             {"-50.0000001", "40", "7.9999999", "1180"}, {"20.0000009", "40", "826", "1180"}}) {
        SCOPED_TRACE(inputs[0] + " " + inputs[2]);
        FakeWindow w;
        w.inputs = inputs;
        RunCalculation(w, '.');
        EXPECT_FALSE(w.results[0].empty());
    }
}

TEST(Run, CallsTheWindowInTheStatedOrder)
{
    FakeWindow w;
    w.refrigerant = 2;
    w.inputs = {"-50", "40", "2000", "1180"};
    RunCalculation(w, '.');
    const std::vector<std::string> expected{
        "read O_T0",   "read O_TK",   "read O_MVS",  "read O_MNG",  "refrigerant",
        "write O_VVS", "write O_VNG", "write O_VZ",  "write O_DVSR", "write O_DNGR",
        "write O_DZR", "write O_WVSR", "write O_WNGR", "write O_WZR", "message"};
    EXPECT_EQ(w.calls, expected);
}

TEST(Run, StopsReadingAtTheFirstBadField)
{
    FakeWindow w;
    w.inputs[1] = "4O"; // letter O
    RunCalculation(w, '.');
    EXPECT_EQ(w.calls, (std::vector<std::string>{"read O_T0", "read O_TK", "message"}));
}

TEST(Run, OverflowOnStoringIsAFailureWithNothingWritten)
{
    for (int field = 0; field < 4; ++field) {
        FakeWindow w;
        w.inputs[field] = "1e39";
        if (field < 3)
            w.inputs[field + 1] = "abc"; // never read
        try {
            RunCalculation(w, '.');
            ADD_FAILURE() << "no failure for field " << field;
        } catch (const EOverflow &e) {
            EXPECT_EQ(FailureReportText(e.Message()), "Floating point overflow.");
        }
        EXPECT_TRUE(w.messages.empty());
        EXPECT_EQ(w.results, kEmpty);
        EXPECT_EQ(w.calls.size(), static_cast<std::size_t>(field + 1));
    }
}

TEST(Run, RejectedRunLeavesEarlierResultsAndAdmittedRunOverwritesAll)
{
    FakeWindow w;
    RunCalculation(w, '.');
    ASSERT_EQ(w.results, kDefaultsR22);
    w.inputs[0] = "-51";
    RunCalculation(w, '.');
    EXPECT_EQ(w.results, kDefaultsR22);
    w.inputs = {"-50", "25", "826", "1180"};
    w.refrigerant = 0;
    RunCalculation(w, '.');
    EXPECT_EQ(w.results, (Results{"272.2", "39.75", "0.99", "89.0", "35.0", "19.0", "13.3", "13.7", "1.14"}));
}

TEST(Run, ReadsAndWritesWithTheGivenSeparator)
{
    FakeWindow w;
    w.inputs = {"-40,0", "40", "826", "1180"};
    RunCalculation(w, ',');
    EXPECT_EQ(w.results, (Results{"175,7", "27,40", "1,04", "76,0", "28,0", "19,0", "12,0", "14,8", "1,21"}));
    FakeWindow q;
    q.inputs = {"-40?0", "40", "826", "1180"};
    RunCalculation(q, '?');
    EXPECT_EQ(q.results[0], "175?7");
}

TEST(Run, RefrigerantPositionOutsideTheListFails)
{
    FakeWindow w;
    w.refrigerant = 3;
    EXPECT_THROW(RunCalculation(w, '.'), EInvalidOp);
    EXPECT_EQ(w.results, kEmpty);
}

// Runs computed by an independent implementation in exact arithmetic.
TEST(Run, MatchesTheReferenceCases)
{
    std::ifstream in(LIRVO_TEST_DATA "/sizing-cases.jsonl");
    ASSERT_TRUE(in) << "missing reference cases";
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        const auto c = nlohmann::json::parse(line);
        SCOPED_TRACE(line);
        FakeWindow w;
        w.refrigerant = c["refrigerant"].get<int>();
        w.inputs = {c["T0"].get<std::string>(), c["TK"].get<std::string>(), c["MVS"].get<std::string>(),
                    c["MNG"].get<std::string>()};
        const char sep = c["sep"].get<std::string>()[0];
        std::optional<std::string> failure;
        try {
            RunCalculation(w, sep);
        } catch (const Exception &e) {
            failure = e.Message();
        }
        const auto &expect = c["expect"];
        if (expect["results"].is_null())
            EXPECT_EQ(w.results, kEmpty);
        else
            EXPECT_EQ(w.results, expect["results"].get<Results>());
        EXPECT_EQ(w.messages, expect["messages"].get<std::vector<std::string>>());
        if (expect["failure"].is_null())
            EXPECT_EQ(failure, std::nullopt);
        else
            EXPECT_EQ(failure, expect["failure"].get<std::string>());
        ++count;
    }
    EXPECT_GT(count, 800);
}

} // namespace
