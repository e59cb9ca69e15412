// lirvo-design: refrigerant line design from a circuit file.

#include "circuitfile.h"
#include "plantfile.h"
#include "designtool.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

using namespace lirvo;
using designtool::kProgram;

namespace {

int Usage(const std::string &message)
{
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", kProgram, message.c_str(), kProgram);
    return 2;
}

// Output that could not be written is a failure, not a silent success.
int Finish(int status)
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "%s: cannot write the output: %s\n", kProgram, std::strerror(errno));
        return 1;
    }
    return status;
}

// A file name as messages show it: whole, but with control characters
// escaped so that a name can never forge a message line of its own.
std::string ShownName(const std::string &path)
{
    std::string out;
    for (char c : path) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    CLI::App app{"Designs the suction, discharge and liquid lines of a refrigeration circuit: for each line the\n"
                 "smallest tube of its catalogue within the temperature-loss budget and the velocity ceiling that\n"
                 "still returns the oil, with its neighbours for comparison. The circuit is a JSON file\n"
                 "(--example writes one; man lirvo-design describes every key). A plant file (several loads on\n"
                 "shared mains, --example-plant writes one) is designed segment by segment, path by path.",
                 kProgram};
    app.set_version_flag("--version", std::string(kProgram) + " " LIRVO_VERSION);

    std::string path;
    bool json = false, allSizes = false, example = false;
    auto *circuitOption = app.add_option("CIRCUIT", path, "the circuit file, '-' for standard input");
    auto *jsonFlag = app.add_flag("--json", json,
                                  "one JSON object: the circuit, its states, and per line the state, the recommended "
                                  "row, the rows shown, the double riser and the warnings");
    auto *allFlag = app.add_flag("--all-sizes", allSizes, "every row of each line's catalogue, not only the "
                                                          "recommended one and two either side");
    std::string unitsName = "si";
    auto *unitsOption =
        app.add_option("--units", unitsName,
                       "the human report's units: si (°C, K, bar, kPa, kW, kg/h, m, mm, m/s) or ip (°F, psia, psi, "
                       "TR, lb/h, ft, in, fpm); --json is SI whatever this says")
            ->check(CLI::IsMember({"si", "ip"}));
    app.add_flag("--example", example, "write a complete example circuit file and exit");
    bool exampleTranscritical = false;
    app.add_flag("--example-transcritical", exampleTranscritical,
                 "write a complete example of a transcritical R744 circuit (-8 °C, gas cooler 90 bar and 35 °C, "
                 "receiver 35 bar) and exit");
    std::string examplePlant;
    auto *examplePlantOption =
        app.add_option("--example-plant", examplePlant,
                       "write a complete example plant file and exit: supermarket (the default, an R448A rack with "
                       "eight loads), ammonia (a pumped R717 plant with wet returns) or booster (a transcritical "
                       "R744 booster plant)")
            ->expected(0, 1)
            ->check(CLI::IsMember({"supermarket", "ammonia", "booster"}));
    app.footer("Units: °C, K, kW, kg/h, m, kPa in the file; bar, kg/m³, µPa·s, m/s, mm in the output (SI), or\n"
               "°F, psia, psi, TR, lb/h, lb/ft³, lb/(ft·h), ft, in, fpm with --units ip; the file is SI always.\n"
               "Exit status: 0 when the design was written, 1 when the circuit file was rejected (each problem\n"
               "named with its line, column and JSON path) or cannot be designed, 2 for a usage error.");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp &e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion &e) {
        return app.exit(e);
    } catch (const CLI::ParseError &e) {
        return Usage(e.what());
    }

    try {
        if (example || exampleTranscritical) {
            if (circuitOption->count() > 0 || jsonFlag->count() > 0 || allFlag->count() > 0 || unitsOption->count() > 0 ||
                (example && exampleTranscritical))
                return Usage(std::string(example ? "--example" : "--example-transcritical") +
                             " takes no circuit file and no other option");
            const std::string text = circuitfile::WriteCircuit(exampleTranscritical ? circuitfile::ExampleTranscriticalCircuit()
                                                                                   : circuitfile::ExampleCircuit());
            std::fwrite(text.data(), 1, text.size(), stdout);
            return Finish(0);
        }
        if (examplePlantOption->count() > 0) {
            if (example || circuitOption->count() > 0 || jsonFlag->count() > 0 || allFlag->count() > 0 ||
                unitsOption->count() > 0)
                return Usage("--example-plant takes no file and no other option");
            const std::string text = circuitfile::WritePlant(examplePlant == "ammonia"   ? circuitfile::ExampleAmmoniaPlant()
                                                             : examplePlant == "booster" ? circuitfile::ExampleBoosterPlant()
                                                                                         : circuitfile::ExamplePlant());
            std::fwrite(text.data(), 1, text.size(), stdout);
            return Finish(0);
        }
        if (circuitOption->count() == 0)
            return Usage("give a circuit file, or '-' for standard input (--example writes one)");

        const bool fromStdin = path == "-";
        const std::string name = fromStdin ? "<stdin>" : ShownName(path);
        std::FILE *input = fromStdin ? stdin : std::fopen(path.c_str(), "rb");
        if (!input) {
            std::fprintf(stderr, "%s: %s: cannot open: %s\n", kProgram, name.c_str(), std::strerror(errno));
            return 1;
        }
        const designtool::Slurp slurp = designtool::ReadAll(input, name);
        if (input != stdin)
            std::fclose(input);
        if (!slurp.text) {
            std::fprintf(stderr, "%s: %s\n", kProgram, slurp.error.c_str());
            return 1;
        }
        designtool::Options options{json, allSizes};
        units::parse(unitsName, options.units);
        return Finish(designtool::Run(*slurp.text, name, options, stdout, stderr));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
        return 1;
    }
}
