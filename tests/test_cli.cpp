// lirvo-size end to end: the real binary, its output and its exit status.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ToolRun {
    std::string out;
    std::string err;
    int status;
};

// Runs lirvo-size with `args` (shell words) and `input` on stdin.
ToolRun LirvoSize(const std::string &args, const std::string &input = "")
{
    const std::string dir = testing::TempDir();
    const std::string in = dir + "lirvo_in.txt", out = dir + "lirvo_out.txt", err = dir + "lirvo_err.txt";
    std::ofstream(in, std::ios::binary) << input;
    const std::string command = std::string("'") + LIRVO_SIZE + "' " + args + " <'" + in + "' >'" + out + "' 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    const auto slurp = [](const std::string &path) {
        std::ifstream f(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    return {slurp(out), slurp(err), WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
}

TEST(Cli, DefaultsGiveTheMainWindowsResults)
{
    const ToolRun r = LirvoSize("");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "                           suction  discharge     liquid\n"
                     "volumetric flow, m³/h         175.7      27.40       1.04\n"
                     "tube outer diameter, mm        76.0       28.0       19.0\n"
                     "velocity, m/s                  12.0       14.8       1.21\n");
    EXPECT_EQ(r.err, "");
}

TEST(Cli, JsonObject)
{
    const ToolRun r = LirvoSize("--json --refrigerant R404A");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, R"({"refrigerant":"R404A","results":{"O_VVS":"129.5","O_VNG":"15.78","O_VZ":"1.33",)"
                     R"("O_DVSR":"64.0","O_DNGR":"22.0","O_DZR":"22.0","O_WVSR":"12.7","O_WNGR":"14.0","O_WZR":"1.18"},)"
                     R"("messages":[],"failure":null})"
                     "\n");
}

TEST(Cli, MessagesFailuresAndExitStatus)
{
    ToolRun r = LirvoSize("--refrigerant R134a --t0=-50 --mvs 2000");
    EXPECT_EQ(r.status, 0) << "a velocity warning still writes results";
    EXPECT_EQ(r.err, "Внимание! Действительные скорости превышают допустимые!\n");

    r = LirvoSize("--t0=-51 --mvs 5");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Программа имеет ограничения: To= -50...+20; Tк =25...55 оС\n"
                     "Заданы слишком низкие значения расходов!\n");

    r = LirvoSize("--json --tk 1e39 --mvs abc");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, R"({"refrigerant":"R22","results":null,"messages":[],"failure":"Floating point overflow."})"
                     "\n");

    r = LirvoSize("--mng ' 1180,0 ' --t0 -40,0 --decimal-separator ,");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("175,7"), std::string::npos);
}

TEST(Cli, UsageErrorsExitWithTwoAndAHint)
{
    for (const char *args : {"--refrigerant R12", "--bogus", "--decimal-separator ab", "--decimal-separator 5",
                             "--batch - --t0 1", "--t0"}) {
        SCOPED_TRACE(args);
        const ToolRun r = LirvoSize(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("Try 'lirvo-size --help'"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    ToolRun r = LirvoSize("--version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "lirvo-size 1.0.0.0\n");
    r = LirvoSize("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("--batch"), std::string::npos);
}

TEST(Cli, BatchCsvRowsErrorsAndStatus)
{
    const std::string input = "refrigerant,T0,TK,MVS,MNG\r\n"
                              "R22,-40,40,826,1180\r\n"
                              "r134a,\" -50 \",40,2000,1180\r\n"
                              "R22,-51,40,5,1180\r\n"
                              "R12,-40,40,826,1180\r\n"
                              "R22,-40,40\r\n"
                              "R22,1e39,40,826,1180\r\n";
    const ToolRun r = LirvoSize("--batch -", input);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "line,O_VVS,O_VNG,O_VZ,O_DVSR,O_DNGR,O_DZR,O_WVSR,O_WNGR,O_WZR,messages,failure\n"
                     "2,175.7,27.40,1.04,76.0,28.0,19.0,12.0,14.8,1.21,,\n"
                     "3,1953.1,31.13,1.02,219.0,28.0,19.0,16.4,16.8,1.18,"
                     "Внимание! Действительные скорости превышают допустимые!,\n"
                     "4,,,,,,,,,,Программа имеет ограничения: To= -50...+20; Tк =25...55 оС"
                     " | Заданы слишком низкие значения расходов!,\n"
                     "7,,,,,,,,,,,Floating point overflow.\n");
    EXPECT_EQ(r.err, "lirvo-size: line 5: unknown refrigerant 'R12' (R22, R404A or R134a)\n"
                     "lirvo-size: line 6: expected 5 fields (refrigerant,T0,TK,MVS,MNG), found 3\n");
}

TEST(Cli, BatchWithCommaSeparatorUsesSemicolons)
{
    const ToolRun r = LirvoSize("--batch - --decimal-separator ,", "R22;-40;40;826;1180,0\nR22;-51;40;826;1180\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "line;O_VVS;O_VNG;O_VZ;O_DVSR;O_DNGR;O_DZR;O_WVSR;O_WNGR;O_WZR;messages;failure\n"
                     "1;175,7;27,40;1,04;76,0;28,0;19,0;12,0;14,8;1,21;;\n"
                     "2;;;;;;;;;;\"Программа имеет ограничения: To= -50...+20; Tк =25...55 оС\";\n");
}

// Found by fuzzing: an unknown refrigerant's text was echoed raw, so a
// quoted field with a line break could forge an error line of its own.
TEST(Cli, EchoedFieldCannotForgeAnErrorLine)
{
    const ToolRun r = LirvoSize("--batch -", "\"R4\nlirvo-size: line 9: fake\",1,2,3,4\n"
                                             "\"\xd0\x96\xd0\x96\xd0\x96\xd0\x96\xd0\x96\xd0\x96\xd0\x96\xd0\x96\xd0\x96\xd0\x96"
                                             "\xd0\x96\xd0\x96\xd0\x96\xd0\x96\xd0\x96\xd0\x96\xd0\x96\xd0\x96\xd0\x96\xd0\x96x'\",1,2,3,4\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "lirvo-size: line 1: unknown refrigerant 'R4\\x0Alirvo-size: line 9: fake' (R22, R404A or R134a)\n"
                     "lirvo-size: line 3: unknown refrigerant '"
                     "\xd0\x96\xd0\x96\xd0\x96\xd0\x96\xd0\x96\xd0\x96\xd0\x96\xd0\x96\xd0\x96\xd0\x96"
                     "\xd0\x96\xd0\x96\xd0\x96\xd0\x96\xd0\x96\xd0\x96\xd0\x96\xd0\x96\xd0\x96\xd0\x96...' (R22, R404A or R134a)\n");
}

TEST(Cli, BatchAllCleanExitsZero)
{
    const ToolRun r = LirvoSize("--batch -", "R22,-40,40,826,1180\nR404A,-40,40,826,1180\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
}

TEST(Cli, MissingBatchFileIsAnError)
{
    const ToolRun r = LirvoSize("--batch /nonexistent/rows.csv");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot open"), std::string::npos);
}

// The reference cases again, through CSV quoting, the batch reader and the
// JSON Lines writer.
TEST(Cli, BatchJsonLinesMatchTheReferenceCases)
{
    std::ifstream in(LIRVO_TEST_DATA "/sizing-cases.jsonl");
    ASSERT_TRUE(in);
    std::map<char, std::pair<std::string, std::vector<nlohmann::json>>> batches;
    std::string line;
    const char *names[] = {"R22", "R404A", "R134a"};
    while (std::getline(in, line)) {
        auto c = nlohmann::json::parse(line);
        const char sep = c["sep"].get<std::string>()[0];
        auto &[csv, cases] = batches[sep];
        const char fieldSep = sep == ',' ? ';' : ',';
        csv += names[c["refrigerant"].get<int>()];
        for (const char *key : {"T0", "TK", "MVS", "MNG"}) {
            csv += fieldSep;
            csv += '"';
            for (char ch : c[key].get<std::string>())
                csv += ch == '"' ? std::string("\"\"") : std::string(1, ch);
            csv += '"';
        }
        csv += "\r\n";
        cases.push_back(std::move(c));
    }
    const char *fields[] = {"O_VVS", "O_VNG", "O_VZ", "O_DVSR", "O_DNGR", "O_DZR", "O_WVSR", "O_WNGR", "O_WZR"};
    std::size_t checked = 0;
    for (auto &[sep, batch] : batches) {
        auto &[csv, cases] = batch;
        const ToolRun r = LirvoSize(std::string("--json --batch - --decimal-separator '") + sep + "'", csv);
        std::istringstream out(r.out);
        std::size_t index = 0;
        while (std::getline(out, line)) {
            ASSERT_LT(index, cases.size());
            const auto got = nlohmann::json::parse(line);
            const auto &expect = cases[index]["expect"];
            SCOPED_TRACE(cases[index].dump());
            if (expect["results"].is_null()) {
                EXPECT_TRUE(got["results"].is_null());
            } else {
                for (int f = 0; f < 9; ++f)
                    EXPECT_EQ(got["results"][fields[f]], expect["results"][f]);
            }
            EXPECT_EQ(got["messages"], expect["messages"]);
            if (expect["failure"].is_null())
                EXPECT_TRUE(got["failure"].is_null());
            else
                EXPECT_EQ(got["failure"], expect["failure"].get<std::string>() + ".");
            ++index;
        }
        EXPECT_EQ(index, cases.size()) << r.err;
        checked += index;
    }
    EXPECT_GT(checked, 800u);
}

} // namespace
