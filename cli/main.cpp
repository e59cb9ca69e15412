// lirvo-size: the sizing run without a window, for scripts and batches.

#include "calculation.h"
#include "csv.h"
#include "exceptions.h"
#include "numtext.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace lirvo;
using Json = nlohmann::ordered_json;

constexpr const char *kProgram = "lirvo-size";

// The window the run works on: four texts in, nine texts and messages out.
class HeadlessWindow final : public ISizingWindow {
public:
    void Reset(const std::array<std::string_view, kInputFieldCount> &inputs, int refrigerant)
    {
        m_inputs = inputs;
        m_refrigerant = refrigerant;
        m_written = 0;
        m_messages.clear();
    }

    std::string InputText(TInputField field) override { return std::string(m_inputs[static_cast<int>(field)]); }
    int RefrigerantIndex() override { return m_refrigerant; }
    void SetResultText(TResultField field, std::string_view text) override
    {
        const int f = static_cast<int>(field);
        std::memcpy(m_results[f], text.data(), text.size());
        m_lengths[f] = static_cast<unsigned char>(text.size());
        ++m_written;
    }
    void ShowMessage(std::string_view text) override { m_messages.push_back(text); }

    bool Written() const { return m_written == kResultFieldCount; }
    std::string_view Result(int f) const { return {m_results[f], m_lengths[f]}; }
    const std::vector<std::string_view> &Messages() const { return m_messages; }

private:
    std::array<std::string_view, kInputFieldCount> m_inputs{};
    int m_refrigerant = 0;
    int m_written = 0;
    char m_results[kResultFieldCount][kMaxNumberText]{};
    unsigned char m_lengths[kResultFieldCount]{};
    std::vector<std::string_view> m_messages; // the run's messages are static
};

struct Outcome {
    bool written = false;
    bool clean = false; // results written; a velocity warning is still clean
    std::optional<std::string> failure;
};

Outcome Run(HeadlessWindow &window, char separator)
{
    Outcome outcome;
    try {
        RunCalculation(window, separator);
    } catch (const Exception &e) {
        outcome.failure = FailureReportText(e.Message());
        return outcome;
    }
    outcome.written = window.Written();
    outcome.clean = outcome.written;
    return outcome;
}

// By name, letter case aside: "R134a", "r134a" and "R134A" are the same.
std::optional<int> ParseRefrigerant(std::string_view name)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (int r = 0; r < kRefrigerantCount; ++r) {
        const std::string_view known = RefrigerantName(static_cast<TRefrigerant>(r));
        if (name.size() == known.size() &&
            std::equal(name.begin(), name.end(), known.begin(), [&](char a, char b) { return lower(a) == lower(b); }))
            return r;
    }
    return std::nullopt;
}

Json RunJson(int refrigerant, const HeadlessWindow &window, const Outcome &outcome, long line = 0)
{
    Json j;
    if (line > 0)
        j["line"] = line;
    j["refrigerant"] = RefrigerantName(static_cast<TRefrigerant>(refrigerant));
    if (outcome.written) {
        Json results = Json::object();
        for (int f = 0; f < kResultFieldCount; ++f)
            results[FieldName(static_cast<TResultField>(f))] = std::string(window.Result(f));
        j["results"] = std::move(results);
    } else {
        j["results"] = nullptr;
    }
    Json messages = Json::array();
    for (std::string_view m : window.Messages())
        messages.push_back(std::string(m));
    j["messages"] = std::move(messages);
    j["failure"] = outcome.failure ? Json(*outcome.failure) : Json(nullptr);
    return j;
}

void PrintTable(const HeadlessWindow &window)
{
    // Three rows of quantities, three columns of lines, right-aligned.
    static constexpr const char *kRows[3] = {"volumetric flow, m³/h", "tube outer diameter, mm", "velocity, m/s"};
    static constexpr int kRowLabelWidth = 24; // display columns
    std::string out;
    out.append(kRowLabelWidth, ' ');
    out += "   suction  discharge     liquid\n";
    for (int row = 0; row < 3; ++row) {
        const std::string_view label = kRows[row];
        out += label;
        // "³" is two bytes but one column.
        const std::size_t columns = label.size() - (label.find("³") != std::string_view::npos ? 1 : 0);
        out.append(kRowLabelWidth - columns, ' ');
        for (int line = 0; line < 3; ++line) {
            const std::string_view text = window.Result(row * 3 + line);
            out.append(text.size() < 11 ? 11 - text.size() : 1, ' ');
            out += text;
        }
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

// CSV output: quoted only where the text needs it.
void AppendCsvField(std::string &out, std::string_view text, char separator)
{
    if (std::none_of(text.begin(), text.end(),
                     [separator](char c) { return c == separator || c == '"' || c == '\r' || c == '\n'; })) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

class Output {
public:
    ~Output() { Flush(); }
    std::string &Buffer() { return m_buffer; }
    void MaybeFlush()
    {
        if (m_buffer.size() >= (1u << 16))
            Flush();
    }
    void Flush()
    {
        if (!m_buffer.empty())
            std::fwrite(m_buffer.data(), 1, m_buffer.size(), stdout);
        m_buffer.clear();
    }

private:
    std::string m_buffer;
};

int RunBatch(const std::string &path, char decimalSeparator, bool json)
{
    std::FILE *input = stdin;
    if (path != "-") {
        input = std::fopen(path.c_str(), "rb");
        if (!input) {
            std::fprintf(stderr, "%s: cannot open '%s': %s\n", kProgram, path.c_str(), std::strerror(errno));
            return 1;
        }
    }
    const char fieldSeparator = decimalSeparator == ',' ? ';' : ',';
    cli::CsvReader reader(input, fieldSeparator);
    HeadlessWindow window;
    Output output;
    bool allClean = true;
    bool first = true;

    if (!json) {
        std::string &out = output.Buffer();
        out += "line";
        for (int f = 0; f < kResultFieldCount; ++f) {
            out += fieldSeparator;
            out += FieldName(static_cast<TResultField>(f));
        }
        out += fieldSeparator;
        out += "messages";
        out += fieldSeparator;
        out += "failure\n";
    }

    for (;;) {
        const auto result = reader.Next();
        if (result == cli::CsvReader::Result::End)
            break;
        if (result == cli::CsvReader::Result::Malformed) {
            output.Flush();
            std::fprintf(stderr, "%s: line %ld: %s\n", kProgram, reader.Line(), reader.Error().c_str());
            allClean = false;
            first = false;
            continue;
        }
        const auto &fields = reader.Fields();
        const bool header = first && !fields.empty() && ParseRefrigerant(fields[0]) == std::nullopt &&
                            fields[0].size() == 11 &&
                            std::equal(fields[0].begin(), fields[0].end(), "refrigerant",
                                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
        first = false;
        if (header)
            continue;
        if (fields.size() != 5) {
            output.Flush();
            std::fprintf(stderr, "%s: line %ld: expected 5 fields (refrigerant,T0,TK,MVS,MNG), found %zu\n", kProgram,
                         reader.Line(), fields.size());
            allClean = false;
            continue;
        }
        const auto refrigerant = ParseRefrigerant(fields[0]);
        if (!refrigerant) {
            output.Flush();
            std::fprintf(stderr, "%s: line %ld: unknown refrigerant '%.*s' (R22, R404A or R134a)\n", kProgram,
                         reader.Line(), static_cast<int>(std::min<std::size_t>(fields[0].size(), 40)),
                         fields[0].data());
            allClean = false;
            continue;
        }
        window.Reset({fields[1], fields[2], fields[3], fields[4]}, *refrigerant);
        const Outcome outcome = Run(window, decimalSeparator);
        allClean = allClean && outcome.clean;

        std::string &out = output.Buffer();
        if (json) {
            out += RunJson(*refrigerant, window, outcome, reader.Line()).dump();
            out += '\n';
        } else {
            char number[24];
            out.append(number, static_cast<std::size_t>(std::snprintf(number, sizeof number, "%ld", reader.Line())));
            for (int f = 0; f < kResultFieldCount; ++f) {
                out += fieldSeparator;
                if (outcome.written)
                    out += window.Result(f);
            }
            out += fieldSeparator;
            if (!window.Messages().empty()) {
                std::string messages;
                for (std::string_view m : window.Messages()) {
                    if (!messages.empty())
                        messages += " | ";
                    messages += m;
                }
                AppendCsvField(out, messages, fieldSeparator);
            }
            out += fieldSeparator;
            if (outcome.failure)
                AppendCsvField(out, *outcome.failure, fieldSeparator);
            out += '\n';
        }
        output.MaybeFlush();
    }
    output.Flush();
    if (reader.ReadFailed()) {
        std::fprintf(stderr, "%s: read error on '%s'\n", kProgram, path.c_str());
        allClean = false;
    }
    if (input != stdin)
        std::fclose(input);
    return allClean ? 0 : 1;
}

int RunSingle(int refrigerant, const std::array<std::string, kInputFieldCount> &texts, char separator, bool json)
{
    HeadlessWindow window;
    window.Reset({texts[0], texts[1], texts[2], texts[3]}, refrigerant);
    const Outcome outcome = Run(window, separator);
    if (json) {
        std::cout << RunJson(refrigerant, window, outcome).dump() << '\n';
    } else {
        if (outcome.written)
            PrintTable(window);
        std::fflush(stdout);
        for (std::string_view m : window.Messages())
            std::fprintf(stderr, "%.*s\n", static_cast<int>(m.size()), m.data());
        if (outcome.failure)
            std::fprintf(stderr, "%s\n", outcome.failure->c_str());
    }
    return outcome.clean ? 0 : 1;
}

} // namespace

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
    const auto refrigerant = ParseRefrigerant(refrigerantName);
    if (!refrigerant)
        return usage("unknown refrigerant '" + refrigerantName + "' (R22, R404A or R134a)");

    try {
        if (batchOption->count() > 0)
            return RunBatch(batch, separator[0], json);
        return RunSingle(*refrigerant, texts, separator[0], json);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
        return 1;
    }
}
