// lirvo-design on plant files, end to end: the examples written, read back
// and designed; the report's per-segment and per-path parts; the JSON's
// keys; a faulty plant's located messages; a circuit still a circuit.

#include "designwords.h"
#include "plant.h"
#include "plantfile.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>

namespace {

// Holds one run of the tool. A status of -1 means the pipe could not be opened or the process did
// not exit normally, so no test that expects 0, 1 or 2 can pass by accident.
struct Result {
    int status = -1;
    std::string out;
};

// Runs the tool through the shell, standard error joined to the output.
Result Tool(const std::string &args)
{
    Result r;
    // The tool's path comes from the LIRVO_DESIGN macro. Merging standard error into the pipe lets
    // tests find error messages in out as well as the report.
    const std::string command = std::string(LIRVO_DESIGN) + " " + args + " 2>&1";
    // pclose is the deleter, so an early return still closes the pipe and reaps the child.
    std::unique_ptr<FILE, int (*)(FILE *)> pipe(popen(command.c_str(), "r"), pclose);
    // If popen fails, out stays empty and status stays -1.
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) r.out.append(buffer.data(), n);
    // The pointer is released first so that the deleter does not call pclose a second time. pclose
    // returns a wait status, not the exit code.
    const int raw = pclose(pipe.release());
    // A run ended by a signal counts as -1 rather than as any exit code.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// Writes text to a file under the test temp directory and returns its path. The same name used
// twice overwrites the earlier file.
std::string Written(const std::string &name, const std::string &text)
{
    const std::string path = ::testing::TempDir() + name;
    // Binary mode writes the bytes unchanged. The temporary stream closes at the end of this
    // statement, so the file is complete before the tool reads it.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Round trip: the tool's own example plant is written out, read back and designed in
// human-readable form.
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
    // The report must name a critical path in some table.
    EXPECT_NE(r.out.find("  Critical: "), std::string::npos);
    // The critical path is marked in its table.
    EXPECT_NE(r.out.find("\n  *  "), std::string::npos);
}

// The ammonia example's JSON report must carry per-segment and per-path keys, at least one wet
// return and a critical load that agrees with the paths.
TEST(PlantCli, TheJsonCarriesSegmentsPathsAndTheCriticalLoad)
{
    // The example's exit status is not checked here. A bad example makes the design run below fail
    // its status assertion.
    const std::string path = Written("ammonia.json", Tool("--example-plant ammonia").out);
    const Result r = Tool("--json " + path);
    ASSERT_EQ(r.status, 0) << r.out;
    // parse throws on output that is not JSON, which fails the test.
    const nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["format"], "lirvo-plant-design");
    EXPECT_EQ(j["refrigerant"], "R717");
    ASSERT_TRUE(j["critical_load"].is_string());
    // Without this flag, the wet-return key checks could pass by never running.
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
        // If several wet-return paths were marked critical, the last one wins. With none, critical
        // stays empty, so critical_load could not match its id.
        if (p["kind"] == "wet-return" && p["critical"]) critical = p["id"];
    }
    EXPECT_EQ(j["critical_load"], critical);
    bool pitched = false;
    // The ammonia plant must produce at least one pitch-to-drain-points finding.
    for (const auto &f : j["findings"]) pitched = pitched || f["kind"] == "pitch-to-drain-points";
    EXPECT_TRUE(pitched);
}

// Checks the CO2 booster example in both outputs: the human report's stage and gas cooler wording,
// and the JSON's stage flows and kilopascal budgets.
TEST(PlantCli, TheBoosterExampleNamesItsGasCoolerStagesAndKilopascalLines)
{
    const std::string path = Written("booster.json", Tool("--example-plant booster").out);
    const Result human = Tool(path);
    ASSERT_EQ(human.status, 0) << human.out;
    for (const char *words : {"R744 transcritical plant: evaporating -8.0 °C", "booster -30 °C",
                              "gas cooler 90 bar, outlet 35 °C; receiver 35 bar",
                              "Discharge segments (budget 40 kPa per path", "Gas cooler outlet segments (budget 15 kPa",
                              "Paths of the booster suction line, from each load to the plant",
                              "Paths of the flash gas line, from the receiver to the bypass valve",
                              "Paths of the discharge line, from the plant to the gas cooler"})
        EXPECT_NE(human.out.find(words), std::string::npos) << words;
    const Result r = Tool("--json " + path);
    ASSERT_EQ(r.status, 0) << r.out;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    for (const char *key : {"gas_cooler_mass_flow_kg_h", "flash_gas_mass_flow_kg_h", "receiver_quality", "receiver_p"})
        EXPECT_TRUE(j.contains(key)) << key;
    // Sums the mass flow of the low-stage loads. The booster discharge must carry exactly this
    // sum.
    double lowLoads = 0, boosterDischarge = 0;
    for (const auto &l : j["loads"])
        if (l["stage"] == "low") lowLoads += l["mass_flow_kg_h"].get<double>();
    for (const auto &s : j["segments"]) {
        EXPECT_TRUE(s["recommended"].is_string()) << s["id"];
        for (const auto &c : s["candidates"]) EXPECT_TRUE(c.contains("mawp_bar"));
        // If there are several booster-discharge segments, only the last one's flow is compared.
        if (s["kind"] == "booster-discharge") boosterDischarge = s["mass_flow_kg_h"];
        if (s["kind"] == "gas-cooler-outlet") {
            EXPECT_DOUBLE_EQ(s["mass_flow_kg_h"].get<double>(), j["gas_cooler_mass_flow_kg_h"].get<double>());
        }
    }
    EXPECT_GT(lowLoads, 0);
    EXPECT_DOUBLE_EQ(boosterDischarge, lowLoads);
    for (const auto &p : j["paths"]) {
        // Discharge and gas-cooler-outlet paths are budgeted in kPa, and every other kind in K.
        // dt_k is null exactly on the kPa paths.
        const bool kpa = p["kind"] == "discharge" || p["kind"] == "gas-cooler-outlet";
        EXPECT_EQ(p["budget_unit"], kpa ? "kPa" : "K") << p["kind"];
        EXPECT_EQ(p["dt_k"].is_null(), kpa);
        EXPECT_TRUE(p["within_budget"].get<bool>()) << p["kind"];
    }
}

// Rewrites one segment's "to" so that it points at itself. The located error must then name the
// file, the JSON position and the cycle.
TEST(PlantCli, AFaultyTreeIsLocated)
{
    std::string text = Tool("--example-plant").out;
    // Matches the exact key order and spacing of the example's output. If that text changes, the
    // ASSERT below stops the test.
    const std::string from = "\"id\": \"s-dairy\", \"to\": \"s-floor\"";
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, from.size(), "\"id\": \"s-dairy\", \"to\": \"s-dairy\"");
    const Result r = Tool(Written("cycle.json", text));
    // A faulty plant exits with 1, unlike the usage errors below, which exit with 2.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("cycle.json:"), std::string::npos);
    EXPECT_NE(r.out.find(": segments[1].to: segment \"s-dairy\" is on a cycle"), std::string::npos) << r.out;
}

TEST(PlantCli, ExamplePlantTakesNoOtherOption)
{
    // --example-plant accepts no flag after it and no variant name outside those it knows, and
    // exits with 2 on either.
    EXPECT_EQ(Tool("--example-plant --json").status, 2);
    EXPECT_EQ(Tool("--example-plant brine").status, 2);
}

TEST(PlantCli, ACircuitIsStillACircuit)
{
    // --example gives a single circuit file, which must still design as a circuit and not as a
    // plant.
    const std::string path = Written("circuit.json", Tool("--example").out);
    const Result r = Tool(path);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Suction line"), std::string::npos);
}

// Each finding's words name its segment or load and cite its figures, in
// SI and in IP.
TEST(PlantWords, EveryFindingNamesWhatItIsAbout)
{
    namespace ds = lirvo::design;
    namespace words = lirvo::designtool::words;
    // The example plant's design is passed to words::finding with each hand-built finding below.
    const ds::PlantDesign d = ds::designPlant(lirvo::circuitfile::ExamplePlant());
    using K = ds::FindingKind;
    // Each case pairs a finding with a substring its SI words must contain and one its IP words
    // must contain. For example, 1.234 K over a budget of 1 yields "1.23 K" and "1.0 K" in SI. In
    // IP, 1.234 × 1.8 = 2.2212 gives "2.22 °F", and the budget gives "1.8 °F".
    const struct {
        ds::Finding finding;
        const char *si, *ip;
    } cases[] = {
        {{K::PathOverBudget, ds::SegmentKind::DrySuction, "s-deli", "deli", std::nullopt, 1.234, 1},
         "the dry suction path of deli loses 1.23 K, above its 1.0 K budget", "loses 2.22 °F, above its 1.8 °F budget"},
        {{K::PathOverBudget, ds::SegmentKind::PumpedLiquid, "feed-1", "cooler-1", std::nullopt, 71.2, 60},
         "the pumped liquid path to cooler-1 drops 71.2 kPa, above its 60 kPa budget", "psi"},
        {{K::PathFlashes, ds::SegmentKind::Liquid, "l-deli", "deli", std::nullopt, 3.5, 3},
         "the liquid path to deli loses 3.50 K, all of its 3.0 K of subcooling", "°F of subcooling"},
        {{K::LiquidHoldBack, ds::SegmentKind::WetReturn, "return-main", "", std::nullopt, 0.42, 1},
         "wet return riser return-main: at minimum flow its gas flux j_g* is 0.42, under 1.0", "j_g* is 0.42"},
        {{K::SlowAtMinimumLoad, ds::SegmentKind::DrySuction, "s-floor", "", std::nullopt, 0.5, 3.2},
         "dry suction segment s-floor: 0.5 m/s at minimum flow, under the 3.2 m/s", "fpm"},
        {{K::DrainNeedsDrop, ds::SegmentKind::CondenserDrain, "drain", "", std::nullopt, 0.25, 0.1},
         "condenser drain drain: its friction needs a fall of 0.25 m, it falls 0.10 m", " ft"},
        {{K::DrainNotSelfVenting, ds::SegmentKind::CondenserDrain, "drain", "", std::nullopt, 0.7, 0.31},
         "condenser drain drain: Froude number 0.70, not under 0.31", "Froude number 0.70"},
        {{K::PitchToDrainPoints, ds::SegmentKind::Discharge, "discharge", "", std::nullopt, 8, 0},
         "discharge segment discharge: ammonia's oil does not mix with it", "pitch the line to drain points"},
        {{K::NoMinimumLoad, ds::SegmentKind::DrySuction, "s-rooms", "", std::nullopt, 4, 0},
         "riser s-rooms: none of its loads gives a minimum load", "checked at full load only"},
        {{K::SegmentNoRow, ds::SegmentKind::DrySuction, "s-rooms", "", ds::SegmentLimit::OilReturn, 1, 2},
         "dry suction segment s-rooms: no row meets its limits; 35 × 1.5 is taken: recommended", "35 × 1.5"},
    };
    // Every case is formatted twice, in the default units and then explicitly in IP. Each output
    // must contain its expected substring.
    for (const auto &c : cases) {
        const std::string si = words::finding(d, c.finding);
        const std::string ip = words::finding(d, c.finding, lirvo::units::System::IP);
        EXPECT_NE(si.find(c.si), std::string::npos) << si;
        EXPECT_NE(ip.find(c.ip), std::string::npos) << ip;
    }
}

} // namespace
