// lirvo-props: refrigerant properties from the command line.

#include "propstool.h"

#include <CLI/CLI.hpp>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

using namespace lirvo;
using props::kProgram;
using props::Quantity;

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

} // namespace

int main(int argc, char **argv)
{
    CLI::App app{"Properties of refrigerants from their reference equations of state: one state from a pair of\n"
                 "inputs, a saturation table, or a batch of states. Units: °C, bar absolute, kJ/kg, kJ/(kg·K).",
                 kProgram};
    app.set_version_flag("--version", std::string(kProgram) + " " LIRVO_VERSION);

    std::string fluidName;
    std::array<std::string, 5> texts;
    constexpr std::array<Quantity, 5> kQuantities = {Quantity::T, Quantity::P, Quantity::Q, Quantity::H, Quantity::S};
    std::string from, to, step, batch;
    bool json = false, csv = false, table = false, list = false;

    auto *fluidOption = app.add_option("fluid", fluidName,
                                       "the refrigerant by name or alias, letter case aside: R134a, R1234ze(E), "
                                       "propane, CO2 (--list shows them)");
    std::array<CLI::Option *, 5> pairOptions = {
        app.add_option("--t", texts[0], "temperature, °C"),
        app.add_option("--p", texts[1], "pressure, bar absolute"),
        app.add_option("--q", texts[2],
                       "0 for the saturated liquid, 1 for the saturated vapour (a blend's bubble and dew points)"),
        app.add_option("--h", texts[3], "specific enthalpy, kJ/kg (IIR reference: 200 kJ/kg at 0 °C, liquid)"),
        app.add_option("--s", texts[4], "specific entropy, kJ/(kg·K) (IIR reference: 1 kJ/(kg·K) at 0 °C, liquid)"),
    };
    app.add_flag("--json", json, "one JSON object: fluid, phase, saturation, t, p, rho, h, s, cp, mu, mu_estimated, q");
    app.add_flag("--saturation-table", table, "the saturation table from --from to --to by --step");
    auto *fromOption = app.add_option("--from", from, "first temperature of the saturation table, °C");
    auto *toOption = app.add_option("--to", to, "last temperature of the saturation table, °C");
    auto *stepOption = app.add_option("--step", step, "temperature step of the saturation table, K");
    auto *csvOption = app.add_flag("--csv", csv, "the saturation table as CSV");
    app.add_flag("--list", list, "every fluid with its aliases, references and range");
    auto *batchOption = app.add_option(
        "--batch", batch,
        "CSV file of rows fluid,name1,value1,name2,value2 (names t, p, q, h, s; header optional), '-' for stdin: "
        "one JSON object per row");
    app.footer("Pairs: --t with --q, --p with --q, --t with --p, --p with --h, --p with --s.\n"
               "Exit status: 0 when every state was written, 1 when an input was rejected or a state failed,\n"
               "2 for a usage error.");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp &e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion &e) {
        return app.exit(e);
    } catch (const CLI::ParseError &e) {
        return Usage(e.what());
    }

    std::vector<int> given;
    for (int i = 0; i < 5; ++i)
        if (pairOptions[i]->count() > 0)
            given.push_back(i);
    const bool tableOptions = fromOption->count() + toOption->count() + stepOption->count() + csvOption->count() > 0;
    const auto names = [&] {
        std::string s;
        for (int i : given)
            s += (s.empty() ? "" : ", ") + pairOptions[i]->get_name();
        return s;
    };

    try {
        if (list) {
            if (!fluidName.empty() || !given.empty() || table || tableOptions || batchOption->count() > 0 || json)
                return Usage("--list takes no fluid and no other option");
            props::PrintList(stdout);
            return Finish(0);
        }
        if (batchOption->count() > 0) {
            if (fluidOption->count() > 0)
                return Usage("--batch takes the fluid of each row from the file, not from the command line");
            if (!given.empty() || table || tableOptions)
                return Usage("--batch takes its inputs from the file; " + (given.empty() ? std::string("--saturation-table, --from, --to, --step and --csv do") : names() + " cannot") + " go with it");
            std::FILE *input = batch == "-" ? stdin : std::fopen(batch.c_str(), "rb");
            if (!input) {
                std::fprintf(stderr, "%s: cannot open '%s': %s\n", kProgram, props::Printable(batch).c_str(),
                             std::strerror(errno));
                return 1;
            }
            const int status = props::RunBatch(input, batch, stdout, stderr);
            if (input != stdin)
                std::fclose(input);
            return Finish(status);
        }

        if (fluidOption->count() == 0)
            return Usage("give a fluid and a pair of inputs (" + std::string(props::kPairs) +
                         "), --saturation-table, --list or --batch");
        const fluids::Fluid *fluid = fluids::findFluid(fluidName);
        if (!fluid)
            return Usage("unknown fluid '" + props::Printable(fluidName) + "'; " + kProgram +
                         " --list shows the fluids");

        if (table) {
            if (!given.empty())
                return Usage("--saturation-table takes --from, --to and --step, not " + names());
            if (json)
                return Usage("--saturation-table writes a table, or CSV with --csv, not JSON");
            for (auto *o : {fromOption, toOption, stepOption})
                if (o->count() == 0)
                    return Usage("--saturation-table needs " + o->get_name() + " (°C)");
            return Finish(props::RunSaturationTable(*fluid, from, to, step, csv, stdout, stderr));
        }
        if (tableOptions)
            return Usage("--from, --to, --step and --csv go with --saturation-table");

        if (given.size() != 2) {
            if (given.empty())
                return Usage("give a pair of inputs: " + std::string(props::kPairs));
            if (given.size() == 1)
                return Usage(names() + " needs a second input; the pairs are " + props::kPairs);
            return Usage("give exactly one pair of inputs, not " + names() + "; the pairs are " + props::kPairs);
        }
        const Quantity a = kQuantities[given[0]], b = kQuantities[given[1]];
        if (!props::SolvablePair(a, b)) {
            if (a == Quantity::Q || b == Quantity::Q)
                return Usage("--q (0 or 1) goes with --t or --p; a quality between 0 and 1 needs --p with --h or --s");
            return Usage(pairOptions[given[0]]->get_name() + " with " + pairOptions[given[1]]->get_name() +
                         " is not a pair " + kProgram + " solves; the pairs are " + props::kPairs);
        }
        return Finish(props::RunSingle(*fluid, {a, texts[given[0]], b, texts[given[1]]}, json, stdout, stderr));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
        return 1;
    }
}
