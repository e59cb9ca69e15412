/*
 * Implements the page's C entry points, each running the command-line tools' own code or the
 * design library and answering with text held in one shared buffer. Tool runs go through capture,
 * which gives the tool two in-memory streams and collects what it wrote and its status. A nonzero
 * status becomes a JSON error object. On failure, lirvo_design reads the circuit text a second
 * time through problemsOf to locate the fault. Every return overwrites g_result, so a caller must
 * copy one answer before the next call, and the calls lirvo_bench makes overwrite it too.
 */
#include "engine.h"

#include "circuitfile.h"
#include "design.h"
#include "designtool.h"
#include "fluids.h"
#include "propstool.h"
#include "units.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#ifndef LIRVO_VERSION
// Used only when the build defines no version; lirvo_info reports it as "version".
#define LIRVO_VERSION "unknown"
#endif

namespace {

using nlohmann::json;
using namespace lirvo;

// The text the last call returned; the page copies it before the next call.
std::string g_result;

const char *give(std::string text)
{
    // Reassigning the string may reallocate, so a pointer from an earlier call must not be read
    // after this.
    g_result = std::move(text);
    return g_result.c_str();
}

const char *giveJson(const json &j)
{
    // An indent of -1 gives one compact line; the replace handler writes invalid UTF-8 bytes as
    // U+FFFD instead of throwing, so messages that echo odd input bytes still serialize.
    return give(j.dump(-1, ' ', false, json::error_handler_t::replace));
}

// What a run of the tools' own code writes on its two streams.
struct Captured {
    std::string output, errors;
    // Starts as failure, so a run that never happens because a stream failed to open is reported
    // as failed.
    int status = 1;
};

template <typename Run>
Captured capture(Run run)
{
    Captured c;
    char *out = nullptr, *err = nullptr;
    std::size_t outSize = 0, errSize = 0;
    // Each buffer and size become final only when the stream is closed, which is why the text is
    // copied after the fclose calls.
    std::FILE *output = open_memstream(&out, &outSize);
    std::FILE *errors = open_memstream(&err, &errSize);
    if (output && errors) {
        try {
            c.status = run(output, errors);
        } catch (const std::exception &e) {
            // An exception from the tool's code reaches the caller as an error line, like any
            // other message it writes.
            std::fprintf(errors, "%s\n", e.what());
            c.status = 1;
        }
    }
    if (output) std::fclose(output);
    if (errors) std::fclose(errors);
    if (out) c.output.assign(out, outSize);
    if (err) c.errors.assign(err, errSize);
    // The memstream buffers belong to this function; free does nothing on the null left when a
    // stream never opened.
    std::free(out);
    std::free(err);
    // Whatever a half-opened stream held is replaced, because the run itself never took place.
    if (!output || !errors) c.errors = "out of memory";
    return c;
}

// Only trailing newlines go: "bad key\n\n" becomes "bad key", while other whitespace stays.
std::string trimmed(std::string text)
{
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// Where the design failed, as data the page can mark a field with: the file's
// problems as the reader located them, or the design library's refusal.
json problemsOf(std::string_view text)
{
    json problems = json::array();
    const circuitfile::ReadResult read = circuitfile::ReadCircuit(text);
    // A file that does not read yields the reader's located problems, and no design is tried.
    if (!read.circuit) {
        for (const circuitfile::Problem &p : read.problems)
            problems.push_back({{"path", p.path}, {"line", p.line}, {"column", p.column}, {"message", p.message}});
        return problems;
    }
    // The design is run only to catch its refusal; its result is dropped. If it succeeds, the
    // array stays empty.
    try {
        (void)design::design(*read.circuit);
    } catch (const design::DesignError &e) {
        problems.push_back({{"path", e.key()},
                            {"message", e.what()},
                            {"problem", std::string(design::problemName(e.problem()))},
                            {"value", e.value()},
                            {"limit", e.limit()}});
    } catch (const std::exception &e) {
        // Any other failure has no key at fault, so its path is empty.
        problems.push_back({{"path", ""}, {"message", e.what()}});
    }
    return problems;
}

// Parallel to kQuantityNames by index, so a quantity added here needs its name at the same
// position there.
constexpr units::Quantity kQuantities[] = {
    units::Quantity::Temperature, units::Quantity::TemperatureDifference, units::Quantity::Pressure,
    units::Quantity::PressureDrop, units::Quantity::Length, units::Quantity::Diameter,
    units::Quantity::Velocity, units::Quantity::MassFlow, units::Quantity::Capacity,
    units::Quantity::Density, units::Quantity::Viscosity, units::Quantity::Enthalpy,
    units::Quantity::Volume, units::Quantity::Mass, units::Quantity::GaugePressure,
};
constexpr const char *kQuantityNames[] = {
    "temperature", "temperature_difference", "pressure", "pressure_drop", "length", "diameter", "velocity",
    "mass_flow", "capacity", "density", "viscosity", "enthalpy", "volume", "mass", "gauge_pressure",
};

} // namespace

extern "C" {

const char *lirvo_design(const char *circuitText)
{
    // A null pointer is read as empty text.
    const std::string_view text = circuitText ? circuitText : "";
    const designtool::Options options{.json = true, .allSizes = true};
    const Captured c = capture([&](std::FILE *output, std::FILE *errors) {
        return designtool::Run(text, "circuit", options, output, errors);
    });
    // Success returns the tool's output exactly as written, trailing newline included.
    if (c.status == 0) return give(c.output);
    json j;
    j["error"] = trimmed(c.errors);
    // The tool's stream gives only message text, so the file is read again to locate the faults.
    j["problems"] = problemsOf(text);
    return giveJson(j);
}

const char *lirvo_props(const char *fluidName, const char *name1, const char *value1, const char *name2,
                        const char *value2)
{
    const fluids::Fluid *fluid = fluids::findFluid(fluidName ? fluidName : "");
    if (!fluid) return giveJson({{"error", "unknown fluid '" + props::Printable(fluidName ? fluidName : "") + "'"}});
    const auto a = props::ParseQuantity(name1 ? name1 : ""), b = props::ParseQuantity(name2 ? name2 : "");
    // Both names must parse and form a pair the solver accepts; otherwise the answer lists the
    // accepted pairs.
    if (!a || !b || !props::SolvablePair(*a, *b))
        return giveJson({{"error", std::string("the pairs are ") + props::kPairs}});
    const props::Given given{*a, value1 ? value1 : "", *b, value2 ? value2 : ""};
    const Captured c = capture([&](std::FILE *output, std::FILE *errors) {
        return props::RunSingle(*fluid, given, true, output, errors);
    });
    // Unlike lirvo_design, the output here loses its trailing newlines.
    if (c.status == 0) return give(trimmed(c.output));
    std::string why = trimmed(c.errors);
    const std::string prefix = std::string(props::kProgram) + ": ";
    // Strips the tool's "program: " lead from its message so that only the reason remains.
    if (why.starts_with(prefix)) why.erase(0, prefix.size());
    return giveJson({{"error", why}});
}

const char *lirvo_info()
{
    json j;
    // The critical and minimum temperatures are converted from kelvin by subtracting 273.15
    // (373.15 K gives 100), and the critical pressure from pascal by dividing by 1e5 (7.3773e6
    // gives 73.773 bar).
    j["version"] = LIRVO_VERSION;
    json fluidList = json::array();
    for (const fluids::Fluid *f : fluids::allFluids()) {
        json aliases = json::array();
        for (std::string_view a : f->aliases()) aliases.push_back(std::string(a));
        fluidList.push_back({{"name", std::string(f->name())},
                             {"aliases", aliases},
                             {"blend", f->blend()},
                             {"tcrit_c", f->Tcrit() - 273.15},
                             {"pcrit_bar", f->pcrit() / 1e5},
                             {"tmin_c", f->Tmin() - 273.15}});
    }
    j["fluids"] = std::move(fluidList);
    json catalogueList = json::array();
    for (const design::Catalogue &c : design::catalogues()) {
        json rows = json::array();
        for (const design::TubeRow &r : c.rows)
            rows.push_back({{"label", std::string(r.label)}, {"od_mm", r.odMm}, {"wall_mm", r.wallMm}, {"id_mm", r.idMm}});
        catalogueList.push_back({{"key", std::string(c.key)},
                                 {"name", std::string(c.name)},
                                 {"source", std::string(c.source)},
                                 {"rows", rows}});
    }
    j["catalogues"] = std::move(catalogueList);
    j["example"] = circuitfile::WriteCircuit(circuitfile::ExampleCircuit());
    j["example_transcritical"] = circuitfile::WriteCircuit(circuitfile::ExampleTranscriticalCircuit());
    json unitList = json::array();
    for (std::size_t i = 0; i < std::size(kQuantities); ++i) {
        const units::Quantity q = kQuantities[i];
        unitList.push_back({{"quantity", kQuantityNames[i]},
                            {"si", std::string(units::symbol(units::System::SI, q))},
                            {"ip", std::string(units::symbol(units::System::IP, q))},
                            {"ip_scale", units::ipScale(q)},
                            {"ip_decimals_extra", units::decimals(units::System::IP, q, 10) - 10}});
    }
    j["units"] = std::move(unitList);
    return giveJson(j);
}

const char *lirvo_bench(const char *circuitText, int iterations)
{
    const std::string text = circuitText ? circuitText : "";
    const circuitfile::ReadResult read = circuitfile::ReadCircuit(text);
    // Fewer than one iteration is refused, so the median never reads an empty vector.
    if (!read.circuit || iterations < 1) return giveJson({{"error", "no circuit to time"}});
    constexpr int kInputs = 64;
    std::vector<design::Circuit> inputs(kInputs, *read.circuit);
    for (int k = 0; k < kInputs; ++k) {
        design::Circuit &c = inputs[k];
        // Spans 0.95 at k = 0 up to about 1.048 at k = 63. Only the capacity or mass flow the file
        // gives is scaled.
        const double scale = 0.95 + 0.1 * k / kInputs;
        if (c.capacityKW) *c.capacityKW *= scale;
        if (c.massFlowKgH) *c.massFlowKgH *= scale;
    }
    using Clock = std::chrono::steady_clock;
    const auto median = [](std::vector<double> t) {
        // A partial sort is enough. For an even count it takes the upper middle value, so four
        // samples give the third smallest.
        std::nth_element(t.begin(), t.begin() + t.size() / 2, t.end());
        return t[t.size() / 2];
    };
    std::vector<double> designs, contracts;
    try {
        for (int i = 0; i < iterations; ++i) {
            const auto start = Clock::now();
            // i % kInputs cycles through the 64 variants, so more than 64 iterations repeat them.
            const design::Design d = design::design(inputs[i % kInputs]);
            designs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            if (d.line(design::LineKind::Suction).candidates.empty()) return giveJson({{"error", "no rows"}});
        }
    } catch (const std::exception &e) {
        return giveJson({{"error", e.what()}});
    }
    for (int i = 0; i < iterations; ++i) {
        const auto start = Clock::now();
        // Times the whole contract, including capture and JSON. The text it returns is discarded
        // and is overwritten by the final answer.
        lirvo_design(text.c_str());
        contracts.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return giveJson({{"design_us", median(designs)}, {"contract_us", median(contracts)}, {"iterations", iterations}});
}

} // extern "C"
