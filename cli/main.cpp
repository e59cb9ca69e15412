// lirvo-size: the sizing run without a window, for scripts and batches.

#include "sizingtool.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

using namespace lirvo;
using lirvo::cli::kProgram;

int main(int argc, char **argv)
{
    CLI::App app{"Sizes the suction, discharge and liquid lines of a refrigeration circuit: volumetric flow,\n"
                 "standard tube and actual velocity for each line.",
                 kProgram};
    app.set_version_flag("--version", std::string(kProgram) + " " LIRVO_VERSION);

    std::string refrigerantName = "R22";
    std::array<std::string, kInputFieldCount> texts = {"-40", "40", "826", "1180"};
    std::string separator = ".";
    std::string batch;
    bool json = false;

    app.add_option("--refrigerant", refrigerantName, "R22, R404A or R134a")->capture_default_str();
    auto *t0 = app.add_option("--t0", texts[0], "evaporating temperature T0, °C (-50 to 20)")->capture_default_str();
    auto *tk = app.add_option("--tk", texts[1], "condensing temperature TK, °C (25 to 55)")->capture_default_str();
    auto *mvs = app.add_option("--mvs", texts[2], "suction-line mass flow MVS, kg/h (8 or more)")->capture_default_str();
    auto *mng = app.add_option("--mng", texts[3], "discharge and liquid mass flow MNG, kg/h (18 or more)")
                    ->capture_default_str();
    app.add_option("--decimal-separator", separator,
                   "decimal separator for reading and writing numbers; with ',' the batch's field separator is ';'")
        ->capture_default_str();
    auto *batchOption = app.add_option("--batch", batch,
                                       "CSV file of rows refrigerant,T0,TK,MVS,MNG (header optional), '-' for stdin");
    app.add_flag("--json", json, "JSON output (JSON Lines with --batch)");
    for (auto *o : {t0, tk, mvs, mng})
        batchOption->excludes(o);
    app.footer("Exit status: 0 when every run wrote its results, 1 when an input was rejected or a run failed,\n"
               "2 for a usage error.");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp &e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion &e) {
        return app.exit(e);
    } catch (const CLI::ParseError &e) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", kProgram, e.what(), kProgram);
        return 2;
    }

    const auto usage = [](const std::string &message) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", kProgram, message.c_str(), kProgram);
        return 2;
    };
    if (separator.size() != 1 || separator[0] <= ' ' || separator[0] > '~' ||
        std::strchr("0123456789+-eE\";", separator[0]) != nullptr)
        return usage("--decimal-separator must be one punctuation character such as '.' or ','");
    const auto refrigerant = cli::ParseRefrigerant(refrigerantName);
    if (!refrigerant)
        return usage("unknown refrigerant '" + refrigerantName + "' (R22, R404A or R134a)");

    try {
        if (batchOption->count() > 0) {
            std::FILE *input = batch == "-" ? stdin : std::fopen(batch.c_str(), "rb");
            if (!input) {
                std::fprintf(stderr, "%s: cannot open '%s': %s\n", kProgram, batch.c_str(), std::strerror(errno));
                return 1;
            }
            const int status = cli::RunBatch(input, batch, stdout, stderr, separator[0], json);
            if (input != stdin)
                std::fclose(input);
            return status;
        }
        return cli::RunSingle(*refrigerant, texts, separator[0], json, stdout, stderr);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
        return 1;
    }
}
