// The work of lirvo-size, apart from reading its command line: one run
// printed as a table or JSON, and the CSV batch.

#include "sizingtool.h"

#include "calculation.h"
#include "csv.h"
#include "exceptions.h"
#include "numtext.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lirvo::cli {

namespace {

using Json = nlohmann::ordered_json;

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
std::optional<int> ParseRefrigerantName(std::string_view name)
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

void PrintTable(const HeadlessWindow &window, std::FILE *output)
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
    std::fwrite(out.data(), 1, out.size(), output);
}

// A field's text as an error message may show it: at most 40 bytes (cut at a
// character boundary), control characters, quotes and backslashes escaped,
// so a field can never forge a line of its own in the error stream.
std::string Printable(std::string_view text)
{
    constexpr std::size_t kMax = 40;
    std::size_t length = std::min(text.size(), kMax);
    while (length < text.size() && length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length; // not inside a UTF-8 sequence
    std::string out;
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\' || c == '\'') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (length < text.size())
        out += "...";
    return out;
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
    explicit Output(std::FILE *file) : m_file(file) {}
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
            std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file);
        m_buffer.clear();
    }

private:
    std::FILE *m_file;
    std::string m_buffer;
};

} // namespace

int RunBatch(std::FILE *input, const std::string &name, std::FILE *output, std::FILE *errors, char decimalSeparator,
             bool json)
{
    const char fieldSeparator = decimalSeparator == ',' ? ';' : ',';
    cli::CsvReader reader(input, fieldSeparator);
    HeadlessWindow window;
    Output out_(output);
    bool allClean = true;
    bool first = true;

    if (!json) {
        std::string &out = out_.Buffer();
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
            out_.Flush();
            std::fprintf(errors, "%s: line %ld: %s\n", kProgram, reader.Line(), reader.Error().c_str());
            allClean = false;
            first = false;
            continue;
        }
        const auto &fields = reader.Fields();
        const bool header = first && !fields.empty() && ParseRefrigerantName(fields[0]) == std::nullopt &&
                            fields[0].size() == 11 &&
                            std::equal(fields[0].begin(), fields[0].end(), "refrigerant",
                                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
        first = false;
        if (header)
            continue;
        if (fields.size() != 5) {
            out_.Flush();
            std::fprintf(errors, "%s: line %ld: expected 5 fields (refrigerant,T0,TK,MVS,MNG), found %zu\n", kProgram,
                         reader.Line(), fields.size());
            allClean = false;
            continue;
        }
        const auto refrigerant = ParseRefrigerantName(fields[0]);
        if (!refrigerant) {
            out_.Flush();
            std::fprintf(errors, "%s: line %ld: unknown refrigerant '%s' (R22, R404A or R134a)\n", kProgram,
                         reader.Line(), Printable(fields[0]).c_str());
            allClean = false;
            continue;
        }
        window.Reset({fields[1], fields[2], fields[3], fields[4]}, *refrigerant);
        const Outcome outcome = Run(window, decimalSeparator);
        allClean = allClean && outcome.clean;

        std::string &out = out_.Buffer();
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
        out_.MaybeFlush();
    }
    out_.Flush();
    if (reader.ReadFailed()) {
        std::fprintf(errors, "%s: read error on '%s'\n", kProgram, name.c_str());
        allClean = false;
    }
    return allClean ? 0 : 1;
}

int RunSingle(int refrigerant, const std::array<std::string, kInputFieldCount> &texts, char separator, bool json,
              std::FILE *output, std::FILE *errors)
{
    HeadlessWindow window;
    window.Reset({texts[0], texts[1], texts[2], texts[3]}, refrigerant);
    const Outcome outcome = Run(window, separator);
    if (json) {
        const std::string text = RunJson(refrigerant, window, outcome).dump() + '\n';
        std::fwrite(text.data(), 1, text.size(), output);
    } else {
        if (outcome.written)
            PrintTable(window, output);
        std::fflush(output);
        for (std::string_view m : window.Messages())
            std::fprintf(errors, "%.*s\n", static_cast<int>(m.size()), m.data());
        if (outcome.failure)
            std::fprintf(errors, "%s\n", outcome.failure->c_str());
    }
    return outcome.clean ? 0 : 1;
}

std::optional<int> ParseRefrigerant(std::string_view name)
{
    return ParseRefrigerantName(name);
}

} // namespace lirvo::cli
