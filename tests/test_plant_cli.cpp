// lirvo-design on plant files, end to end: the examples written, read back
// and designed; the report's per-segment and per-path parts; the JSON's
// keys; a faulty plant's located messages; a circuit still a circuit.

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>

namespace {

struct Result {
    int status = -1;
    std::string out;
};

// Runs the tool through the shell, standard error joined to the output.
Result Tool(const std::string &args)
{
    Result r;
    const std::string command = std::string(LIRVO_DESIGN) + " " + args + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE *)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) r.out.append(buffer.data(), n);
    const int raw = pclose(pipe.release());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

std::string Written(const std::string &name, const std::string &text)
{
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(PlantCli, TheSupermarketExampleDesigns)
{
    const Result example = Tool("--example-plant");
    ASSERT_EQ(example.status, 0) << example.out;
    const std::string path = Written("supermarket.json", example.out);
    const Result r = Tool(path);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("R448A plant: evaporating -8.0 °C"), std::string::npos);
    EXPECT_NE(r.out.find("s-rooms -> plant: 18 m, rising 4.0 m; 3 loads"), std::string::npos);
    EXPECT_NE(r.out.find("Paths of the dry suction line, from each load to the plant"), std::string::npos);
    EXPECT_NE(r.out.find("Paths of the liquid line, from the plant to each load"), std::string::npos);
    EXPECT_NE(r.out.find("  Critical: "), std::string::npos);
    // The critical path is marked in its table.
    EXPECT_NE(r.out.find("\n  *  "), std::string::npos);
}

TEST(PlantCli, TheJsonCarriesSegmentsPathsAndTheCriticalLoad)
{
    const std::string path = Written("ammonia.json", Tool("--example-plant ammonia").out);
    const Result r = Tool("--json " + path);
    ASSERT_EQ(r.status, 0) << r.out;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["format"], "lirvo-plant-design");
    EXPECT_EQ(j["refrigerant"], "R717");
    ASSERT_TRUE(j["critical_load"].is_string());
    bool wet = false;
    for (const auto &s : j["segments"]) {
        for (const char *key : {"id", "kind", "mass_flow_kg_h", "minimum_mass_flow_kg_h", "recommended", "candidates",
                                "verdict"})
            EXPECT_TRUE(s.contains(key)) << key;
        if (s["kind"] == "wet-return") {
            wet = true;
            for (const char *key : {"quality", "void_fraction", "dp_friction_kpa", "dp_static_kpa",
                                    "dp_acceleration_kpa"})
                EXPECT_TRUE(s["candidates"][0].contains(key)) << key;
        }
    }
    EXPECT_TRUE(wet);
    std::string critical;
    for (const auto &p : j["paths"]) {
        for (const char *key : {"id", "path", "dt_k", "dp_kpa"}) EXPECT_TRUE(p.contains(key)) << key;
        if (p["kind"] == "wet-return" && p["critical"]) critical = p["id"];
    }
    EXPECT_EQ(j["critical_load"], critical);
    bool pitched = false;
    for (const auto &f : j["findings"]) pitched = pitched || f["kind"] == "pitch-to-drain-points";
    EXPECT_TRUE(pitched);
}

TEST(PlantCli, AFaultyTreeIsLocated)
{
    std::string text = Tool("--example-plant").out;
    const std::string from = "\"id\": \"s-dairy\", \"to\": \"s-floor\"";
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, from.size(), "\"id\": \"s-dairy\", \"to\": \"s-dairy\"");
    const Result r = Tool(Written("cycle.json", text));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("cycle.json:"), std::string::npos);
    EXPECT_NE(r.out.find(": segments[1].to: segment \"s-dairy\" is on a cycle"), std::string::npos) << r.out;
}

TEST(PlantCli, ExamplePlantTakesNoOtherOption)
{
    EXPECT_EQ(Tool("--example-plant --json").status, 2);
    EXPECT_EQ(Tool("--example-plant brine").status, 2);
}

TEST(PlantCli, ACircuitIsStillACircuit)
{
    const std::string path = Written("circuit.json", Tool("--example").out);
    const Result r = Tool(path);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Suction line"), std::string::npos);
}

} // namespace
