// The web page's engine: the JSON contract the page and its scripts rely on.
// The same code runs in the browser as WebAssembly; web/tests holds the two
// builds together figure by figure.

#include "circuitfile.h"
#include "designtool.h"
#include "engine.h"
#include "fluids.h"
#include "plantfile.h"
#include "units.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

using nlohmann::json;
using namespace lirvo;

namespace {

std::string example() { return circuitfile::WriteCircuit(circuitfile::ExampleCircuit()); }

std::string replaced(std::string text, const std::string &from, const std::string &to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(WebEngine, DesignIsTheToolsJsonWithEverySize)
{
    const std::string text = example();
    char *buffer = nullptr;
    std::size_t size = 0;
    std::FILE *out = open_memstream(&buffer, &size);
    ASSERT_EQ(designtool::Run(text, "circuit", {.json = true, .allSizes = true}, out, stderr), 0);
    std::fclose(out);
    const std::string tool(buffer, size);
    std::free(buffer);
    EXPECT_EQ(lirvo_design(text.c_str()), tool);
    const json j = json::parse(tool);
    EXPECT_EQ(j.at("lines").at("suction").at("candidates").size(),
              design::findCatalogue("en12735")->rows.size());
}

TEST(WebEngine, RefusalsAreLocated)
{
    struct Case {
        const char *what;
        std::string text;
        const char *path;
        int line;          // 0: not located in the text
        const char *problem;   // the library's word, or "" for the reader's
    } cases[] = {
        {"cut short", "{\"format\": \"lirvo-circuit\"", "", 1, ""},
        {"empty", "", "", 0, ""},
        {"above critical", replaced(example(), "\"condensing_c\": 30", "\"condensing_c\": 130"), "condensing_c", 6, ""},
        {"bad length", replaced(example(), "\"length_m\": 20", "\"length_m\": -1"), "lines.suction.length_m", 0, ""},
        // Only the design finds this one: the full capacity follows from the mass flow.
        {"minimum above full",
         replaced(replaced(example(), "\"capacity_kw\": 20", "\"capacity_kw\": null"), "\"mass_flow_kg_h\": null",
                  "\"mass_flow_kg_h\": 100"),
         "minimum_capacity_kw", 0, "minimum-above-full"},
    };
    for (const Case &c : cases) {
        const json j = json::parse(lirvo_design(c.text.c_str()));
        ASSERT_TRUE(j.contains("error")) << c.what;
        EXPECT_TRUE(j.at("error").get<std::string>().starts_with("lirvo-design: circuit")) << c.what;
        ASSERT_EQ(j.at("problems").size(), 1u) << c.what << ": " << j.dump();
        const json &p = j.at("problems").at(0);
        EXPECT_EQ(p.at("path"), c.path) << c.what;
        if (c.line > 0) {
            EXPECT_EQ(p.at("line"), c.line) << c.what;
        }
        if (*c.problem) {
            EXPECT_EQ(p.at("problem"), c.problem) << c.what;
            EXPECT_EQ(p.at("value"), 10) << c.what;
            EXPECT_NEAR(p.at("limit").get<double>(), 4.502, 1e-3) << c.what;
        } else {
            EXPECT_FALSE(p.contains("problem")) << c.what;
        }
    }
    EXPECT_TRUE(json::parse(lirvo_design(nullptr)).contains("error"));
}

TEST(WebEngine, PropsAsTheTool)
{
    const json vapour = json::parse(lirvo_props("R134a", "t", "0", "q", "1"));
    EXPECT_EQ(vapour.at("phase"), "vapour");
    EXPECT_NEAR(vapour.at("p").get<double>(), 2.9280, 1e-4);   // bar
    EXPECT_NEAR(json::parse(lirvo_props("r134a", "Q", "0", "T", "0")).at("h").get<double>(), 200, 1e-9);

    struct { const char *fluid, *n1, *v1, *n2, *v2, *says; } bad[] = {
        {"R999", "t", "0", "q", "1", "unknown fluid 'R999'"},
        {"R134a", "t", "0", "h", "300", "the pairs are"},
        {"R134a", "t", "abc", "q", "1", "'abc' is not a number"},
        {"R134a", "t", "0", "q", "0.5", "quality"},
        {"R134a", "t", "200", "q", "1", "R134a"},
    };
    for (const auto &b : bad) {
        const json j = json::parse(lirvo_props(b.fluid, b.n1, b.v1, b.n2, b.v2));
        ASSERT_TRUE(j.contains("error")) << b.says;
        EXPECT_NE(j.at("error").get<std::string>().find(b.says), std::string::npos) << j.dump();
        EXPECT_FALSE(j.at("error").get<std::string>().starts_with("lirvo-props")) << j.dump();
    }
}

TEST(WebEngine, InfoListsWhatThePageOffers)
{
    const json j = json::parse(lirvo_info());
    ASSERT_EQ(j.at("fluids").size(), fluids::allFluids().size());
    for (std::size_t i = 0; i < fluids::allFluids().size(); ++i)
        EXPECT_EQ(j.at("fluids").at(i).at("name"), std::string(fluids::allFluids()[i]->name()));
    ASSERT_EQ(j.at("catalogues").size(), design::catalogues().size());
    EXPECT_EQ(j.at("catalogues").at(0).at("rows").size(), design::catalogues()[0].rows.size());
    const circuitfile::ReadResult read = circuitfile::ReadCircuit(j.at("example").get<std::string>());
    ASSERT_TRUE(read.circuit);
    EXPECT_EQ(circuitfile::WriteCircuit(*read.circuit), example());
    // The page converts with these; the temperature's scale is 1/1.8 with an
    // offset the page knows.
    const json &units = j.at("units");
    ASSERT_EQ(units.size(), 15u);
    EXPECT_EQ(units.at(2).at("quantity"), "pressure");
    EXPECT_EQ(units.at(2).at("ip"), "psia");
    EXPECT_DOUBLE_EQ(units.at(2).at("ip_scale").get<double>(), units::factor::kPsi / 1e5);
    EXPECT_EQ(units.at(6).at("ip_decimals_extra"), -2);   // velocity: 0.1 m/s, 1 fpm
    // Design pressures and ratings are gauge: psig, 1 bar = 14.503 774 psi.
    EXPECT_EQ(units.at(14).at("quantity"), "gauge_pressure");
    EXPECT_EQ(units.at(14).at("si"), "bar g");
    EXPECT_EQ(units.at(14).at("ip"), "psig");
    EXPECT_NEAR(1 / units.at(14).at("ip_scale").get<double>(), 14.503774, 1e-6);
}

// A plant file goes through the same call: the page opens both kinds.
TEST(WebEngine, PlantsAreDesignedAsTheToolDesignsThem)
{
    for (const design::Plant &plant : {circuitfile::ExamplePlant(), circuitfile::ExampleAmmoniaPlant()}) {
        const std::string text = circuitfile::WritePlant(plant);
        char *buffer = nullptr;
        std::size_t size = 0;
        std::FILE *out = open_memstream(&buffer, &size);
        ASSERT_EQ(designtool::Run(text, "circuit", {.json = true, .allSizes = true}, out, stderr), 0);
        std::fclose(out);
        const std::string tool(buffer, size);
        std::free(buffer);
        EXPECT_EQ(lirvo_design(text.c_str()), tool);
        const json j = json::parse(tool);
        EXPECT_EQ(j.at("format"), "lirvo-plant-design");
        EXPECT_FALSE(j.at("critical_load").get<std::string>().empty());
    }
    // A fault in the tree is located as lirvo-design locates it.
    const std::string text = circuitfile::WritePlant(circuitfile::ExamplePlant());
    const json j = json::parse(lirvo_design(replaced(text, "\"to\": \"s-floor\"", "\"to\": \"s-nowhere\"").c_str()));
    ASSERT_TRUE(j.contains("error"));
    EXPECT_NE(j.at("error").get<std::string>().find("segments[1].to: \"s-nowhere\" names no segment"), std::string::npos)
        << j.at("error");
}

TEST(WebEngine, BenchTimesBothCalls)
{
    const json j = json::parse(lirvo_bench(example().c_str(), 3));
    EXPECT_GT(j.at("design_us").get<double>(), 0);
    EXPECT_GT(j.at("contract_us").get<double>(), j.at("design_us").get<double>());
    EXPECT_TRUE(json::parse(lirvo_bench("{", 3)).contains("error"));
    EXPECT_TRUE(json::parse(lirvo_bench(example().c_str(), 0)).contains("error"));
}

} // namespace
