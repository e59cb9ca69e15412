// The work of lirvo-props, apart from reading its command line.

#include "propstool.h"

#include "csv.h"
#ifndef LIRVO_PORTABLE_NUMBERS
#include "numtext.h"
#endif
#include "transport.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include "charconv.h"
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace lirvo::props {

namespace {

using fluids::Fluid;
using fluids::FluidError;
using fluids::State;

constexpr double kZeroCelsius = 273.15; // K
constexpr double kPascalPerBar = 1e5;
constexpr double kJoulePerKilojoule = 1e3;
constexpr double kMicro = 1e6;

enum class Pair { TQ, PQ, TP, PH, PS };

std::optional<Pair> PairOf(Quantity a, Quantity b) noexcept
{
    using Q = Quantity;
    const auto is = [&](Q x, Q y) { return (a == x && b == y) || (a == y && b == x); };
    if (is(Q::T, Q::Q))
        return Pair::TQ;
    if (is(Q::P, Q::Q))
        return Pair::PQ;
    if (is(Q::T, Q::P))
        return Pair::TP;
    if (is(Q::P, Q::H))
        return Pair::PH;
    if (is(Q::P, Q::S))
        return Pair::PS;
    return std::nullopt;
}

const char *Letter(Quantity q) noexcept
{
    switch (q) {
    case Quantity::T: return "t";
    case Quantity::P: return "p";
    case Quantity::Q: return "q";
    case Quantity::H: return "h";
    case Quantity::S: return "s";
    }
    return "?";
}

// How a message names a value: its option, or its field of a batch row.
std::string Label(Quantity q, int field)
{
    if (field == 0)
        return std::string("--") + Letter(q);
    return "field " + std::to_string(field) + " (" + Letter(q) + ")";
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::string_view TrimSpaces(std::string_view text) noexcept
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Display columns of UTF-8 text: every character here is one column wide.
std::size_t Columns(std::string_view text) noexcept
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void Pad(std::string &out, std::string_view text, std::size_t width, bool right)
{
    const std::size_t columns = Columns(text);
    const std::size_t fill = columns < width ? width - columns : 0;
    if (right)
        out.append(fill, ' ');
    out += text;
    if (!right)
        out.append(fill, ' ');
}

void Write(std::FILE *file, const std::string &text)
{
    std::fwrite(text.data(), 1, text.size(), file);
}

// ------------------------------------------------------------------ numbers

// JSON: 17 significant digits, so a double read back is the double written.
void AppendJsonNumber(std::string &out, double v)
{
    char buf[32];
    const auto r = charconv::toCharsGeneral(buf, buf + sizeof buf, v, 17);
    out.append(buf, r.ptr);
}

// CSV: the shortest text that reads back as the same double.
void AppendShortest(std::string &out, double v)
{
    char buf[32];
    const auto r = charconv::toChars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// For reading: `significant` digits in fixed notation, but no more than
// `maxDecimals` decimals, so a solver's 1e-13 °C shows as 0.000 and not as
// noise; values below 1e-4 that may be that small for real (a pressure near
// the triple point) turn scientific when `scientific` allows.
std::string Human(double v, int significant, int maxDecimals, bool scientific = false)
{
    char buf[64];
    const double magnitude = std::fabs(v);
    if (scientific && magnitude != 0 && magnitude < 1e-4) {
        std::snprintf(buf, sizeof buf, "%.*e", significant - 1, v);
        return buf;
    }
    int decimals = significant - 1;
    if (magnitude != 0)
        decimals = significant - 1 - static_cast<int>(std::floor(std::log10(magnitude)));
    decimals = std::clamp(decimals, 0, maxDecimals);
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string text = buf;
    // No "-0.000": a value that rounds to zero has no sign.
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

// ------------------------------------------------------------------ JSON

void AppendJsonString(std::string &out, std::string_view text)
{
    out += '"';
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

void AppendJsonOptional(std::string &out, const std::optional<double> &v, double scale)
{
    if (v)
        AppendJsonNumber(out, *v * scale);
    else
        out += "null";
}

// What a saturated state is called: the ends of a blend's tie line are its
// bubble and dew points.
const char *SaturationWord(const Fluid &fluid, std::optional<bool> saturatedLiquid) noexcept
{
    if (!saturatedLiquid)
        return nullptr;
    if (fluid.blend())
        return *saturatedLiquid ? "bubble" : "dew";
    return *saturatedLiquid ? "liquid" : "vapour";
}

// The --json object, with "line" first in a batch (line > 0).
void AppendStateJson(std::string &out, const Fluid &fluid, const State &state, std::optional<bool> saturatedLiquid,
                     bool muEstimated, long line)
{
    out += '{';
    if (line > 0) {
        out += "\"line\":";
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, line);
        out.append(buf, r.ptr);
        out += ',';
    }
    out += "\"fluid\":";
    AppendJsonString(out, fluid.name());
    out += ",\"phase\":";
    AppendJsonString(out, fluids::phaseName(state.phase));
    out += ",\"saturation\":";
    if (const char *word = SaturationWord(fluid, saturatedLiquid))
        AppendJsonString(out, word);
    else
        out += "null";
    out += ",\"t\":";
    AppendJsonNumber(out, state.T - kZeroCelsius);
    out += ",\"p\":";
    AppendJsonNumber(out, state.p / kPascalPerBar);
    out += ",\"rho\":";
    AppendJsonNumber(out, state.rho);
    out += ",\"h\":";
    AppendJsonNumber(out, state.h / kJoulePerKilojoule);
    out += ",\"s\":";
    AppendJsonNumber(out, state.s / kJoulePerKilojoule);
    out += ",\"cp\":";
    AppendJsonOptional(out, state.cp, 1 / kJoulePerKilojoule);
    out += ",\"mu\":";
    AppendJsonOptional(out, state.mu, kMicro);
    out += ",\"mu_estimated\":";
    out += state.mu && muEstimated ? "true" : "false";
    out += ",\"q\":";
    AppendJsonOptional(out, state.q, 1);
    out += "}\n";
}

// ------------------------------------------------------------------ human table

struct Row {
    std::string label, value, unit;
};

// Label, then the numbers lined up on their decimal points, then the unit;
// a row without a unit is text, written as it is.
std::string AlignedRows(const std::vector<Row> &rows)
{
    std::size_t labelWidth = 0, integerWidth = 0, fractionWidth = 0;
    for (const Row &r : rows) {
        labelWidth = std::max(labelWidth, Columns(r.label));
        if (r.unit.empty())
            continue;
        const std::size_t point = std::min(r.value.find('.'), r.value.size());
        integerWidth = std::max(integerWidth, point);
        fractionWidth = std::max(fractionWidth, r.value.size() - point);
    }
    std::string out;
    for (const Row &r : rows) {
        Pad(out, r.label, labelWidth + 2, false);
        if (r.unit.empty()) {
            out += r.value;
            out += '\n';
            continue;
        }
        const std::size_t point = std::min(r.value.find('.'), r.value.size());
        out.append(integerWidth - point, ' ');
        out += r.value;
        out.append(fractionWidth - (r.value.size() - point), ' ');
        out += ' ';
        out += r.unit;
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        out += '\n';
    }
    return out;
}

std::string HumanState(const Fluid &fluid, const State &state, std::optional<bool> saturatedLiquid)
{
    std::string phase;
    if (saturatedLiquid) {
        phase = *saturatedLiquid ? "saturated liquid" : "saturated vapour";
        if (fluid.blend())
            phase += *saturatedLiquid ? ", bubble point" : ", dew point";
    } else {
        phase = fluids::phaseName(state.phase);
    }
    std::vector<Row> rows;
    rows.push_back({"fluid", std::string(fluid.name()), ""});
    rows.push_back({"phase", phase, ""});
    rows.push_back({"t", Human(state.T - kZeroCelsius, 6, 3), "°C"});
    rows.push_back({"p", Human(state.p / kPascalPerBar, 6, 9, true), "bar"});
    rows.push_back({"ρ", Human(state.rho, 6, 9, true), "kg/m³"});
    rows.push_back({"h", Human(state.h / kJoulePerKilojoule, 6, 3), "kJ/kg"});
    rows.push_back({"s", Human(state.s / kJoulePerKilojoule, 6, 6), "kJ/(kg·K)"});
    if (state.cp)
        rows.push_back({"cp", Human(*state.cp / kJoulePerKilojoule, 6, 6), "kJ/(kg·K)"});
    if (!state.mu && !state.q) {
        // Single phase, yet no viscosity: the model stops short of the equation.
        rows.push_back({"µ", "none: the state lies beyond the range of the viscosity model", ""});
    } else if (state.mu) {
        const fluids::ViscosityModel model = fluids::viscosityModel(fluid);
        // A viscosity model's uncertainty is a few per cent: four digits.
        std::string unit = "µPa·s";
        if (model.estimated)
            unit += "  (an estimate: no published viscosity model for " + std::string(fluid.name()) + ")";
        rows.push_back({"µ", Human(*state.mu * kMicro, 4, 3), unit});
    }
    if (state.q)
        rows.push_back({"q", Human(*state.q, 6, 5), "kg vapour/kg"});
    return AlignedRows(rows);
}

// ------------------------------------------------------------------ batch output

class Output {
public:
    explicit Output(std::FILE *file) : m_file(file) { m_buffer.reserve(kFlushAt + 1024); }
    ~Output() { Flush(); }
    std::string &Buffer() { return m_buffer; }
    void MaybeFlush()
    {
        if (m_buffer.size() >= kFlushAt)
            Flush();
    }
    void Flush()
    {
        if (!m_buffer.empty())
            std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file);
        m_buffer.clear();
    }

private:
    static constexpr std::size_t kFlushAt = 1u << 16;
    std::FILE *m_file;
    std::string m_buffer;
};

void AppendErrorJson(std::string &out, long line, const std::string &message)
{
    nlohmann::ordered_json j;
    j["line"] = line;
    j["error"] = message;
    out += j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    out += '\n';
}

} // namespace

// ------------------------------------------------------------------ public

std::optional<Quantity> ParseQuantity(std::string_view name) noexcept
{
    if (name.size() != 1)
        return std::nullopt;
    switch (name[0]) {
    case 't': case 'T': return Quantity::T;
    case 'p': case 'P': return Quantity::P;
    case 'q': case 'Q': return Quantity::Q;
    case 'h': case 'H': return Quantity::H;
    case 's': case 'S': return Quantity::S;
    default: return std::nullopt;
    }
}

bool SolvablePair(Quantity a, Quantity b) noexcept
{
    return PairOf(a, b).has_value();
}

#ifdef LIRVO_PORTABLE_NUMBERS
// The web build has no x87 extended format to read into. Its inputs are
// JavaScript numbers' shortest texts, which read here as the rule reads
// them; spaces and a '+' are taken, the rule's rarer forms ("." for zero,
// "1e" for one) are not.
std::optional<double> ReadNumber(std::string_view text) noexcept
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.starts_with('+') && !text.substr(1).starts_with('-')) text.remove_prefix(1);
    double value = 0;
    const char *last = text.data() + text.size();
    const auto r = charconv::fromChars(text.data(), last, value);
    if (r.ec != std::errc() || r.ptr != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}
#else
std::optional<double> ReadNumber(std::string_view text) noexcept
{
    long double value = 0;
    if (ReadExtended(text, '.', value) != ReadStatus::Ok)
        return std::nullopt;
    const auto v = static_cast<double>(value);
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}
#endif

std::string Printable(std::string_view text)
{
    constexpr std::size_t kMax = 40;
    std::string out;
    std::size_t i = 0;
    while (i < text.size() && i < kMax) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The length of a well-formed UTF-8 character starting here, or 0.
        std::size_t length = 0;
        if (c >= 0x80) {
            const std::size_t want = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
            if (want > 0 && i + want <= text.size() && cli::IsValidUtf8(text.substr(i, want)))
                length = want;
        }
        if (length > 0) {
            if (i + length > kMax)
                break; // not cut inside a character
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        if (c == '\\' || c == '\'') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
        ++i;
    }
    if (i < text.size())
        out += "...";
    return out;
}

Outcome Solve(const Fluid &fluid, const Given &given)
{
    Outcome outcome;
    Quantity qa = given.first, qb = given.second;
    std::string_view ta = given.firstText, tb = given.secondText;
    int fa = given.firstField, fb = given.secondField;
    // A batch row's names are the fields before its values.
    const auto where = [&] {
        return fa > 0 ? "fields " + std::to_string(fa - 1) + " and " + std::to_string(fb - 1) + ": " : std::string();
    };
    if (qa == qb) {
        outcome.error = where() + Letter(qa) + " is given twice; give " + kPairs;
        return outcome;
    }
    const std::optional<Pair> pair = PairOf(qa, qb);
    if (!pair) {
        outcome.error = where() + Letter(qa) + " with " + Letter(qb) + " is not a pair " + kProgram + " solves; give " +
                        kPairs;
        return outcome;
    }
    // t first, else p first: (q, t) is solved as (t, q), (h, p) as (p, h).
    const Quantity lead = *pair == Pair::TQ || *pair == Pair::TP ? Quantity::T : Quantity::P;
    if (qa != lead) {
        std::swap(qa, qb);
        std::swap(ta, tb);
        std::swap(fa, fb);
    }
    const std::optional<double> a = ReadNumber(ta);
    if (!a) {
        outcome.error = Label(qa, fa) + ": '" + Printable(ta) + "' is not a number";
        return outcome;
    }
    const std::optional<double> b = ReadNumber(tb);
    if (!b) {
        outcome.error = Label(qb, fb) + ": '" + Printable(tb) + "' is not a number";
        return outcome;
    }
    if (qb == Quantity::Q && *b != 0 && *b != 1) {
        outcome.error = Label(qb, fb) + ": '" + Printable(tb) +
                        "': the quality here is 0 (saturated liquid) or 1 (saturated vapour); "
                        "a quality between 0 and 1 needs p with h or p with s";
        return outcome;
    }
    try {
        switch (*pair) {
        case Pair::TQ:
        case Pair::PQ: {
            const bool liquid = *b == 0;
            if (*pair == Pair::TQ) {
                const fluids::Saturation sat = fluids::saturationAtT(fluid, *a + kZeroCelsius);
                outcome.state = liquid ? sat.liquid : sat.vapour;
            } else {
                // A blend's dew point stands without its bubble point, which
                // at the lowest pressures lies below the blend's range.
                const double p = *a * kPascalPerBar;
                outcome.state = liquid ? fluids::bubblePointAtP(fluid, p) : fluids::dewPointAtP(fluid, p);
            }
            outcome.saturatedLiquid = liquid;
            break;
        }
        case Pair::TP:
            outcome.state = fluids::stateTP(fluid, *a + kZeroCelsius, *b * kPascalPerBar);
            break;
        case Pair::PH:
            outcome.state = fluids::statePH(fluid, *a * kPascalPerBar, *b * kJoulePerKilojoule);
            break;
        case Pair::PS:
            outcome.state = fluids::statePS(fluid, *a * kPascalPerBar, *b * kJoulePerKilojoule);
            break;
        }
    } catch (const FluidError &e) {
        outcome.error = e.what();
    }
    return outcome;
}

int RunSingle(const Fluid &fluid, const Given &given, bool json, std::FILE *output, std::FILE *errors)
{
    const Outcome outcome = Solve(fluid, given);
    if (!outcome.state) {
        std::fprintf(errors, "%s: %s\n", kProgram, outcome.error.c_str());
        return 1;
    }
    std::string out;
    if (json)
        AppendStateJson(out, fluid, *outcome.state, outcome.saturatedLiquid, fluids::viscosityModel(fluid).estimated,
                        0);
    else
        out = HumanState(fluid, *outcome.state, outcome.saturatedLiquid);
    Write(output, out);
    return 0;
}

int RunSaturationTable(const Fluid &fluid, std::string_view fromText, std::string_view toText,
                       std::string_view stepText, bool csv, std::FILE *output, std::FILE *errors)
{
    const auto read = [&](const char *option, std::string_view text) {
        const std::optional<double> v = ReadNumber(text);
        if (!v)
            std::fprintf(errors, "%s: %s: '%s' is not a number\n", kProgram, option, Printable(text).c_str());
        return v;
    };
    const std::optional<double> from = read("--from", fromText);
    const std::optional<double> to = read("--to", toText);
    const std::optional<double> step = read("--step", stepText);
    if (!from || !to || !step)
        return 1;
    if (!(*step > 0)) {
        std::fprintf(errors, "%s: --step must be greater than 0, not %s\n", kProgram, Printable(stepText).c_str());
        return 1;
    }
    if (*to < *from) {
        std::fprintf(errors, "%s: --to (%s) is below --from (%s)\n", kProgram, Printable(toText).c_str(),
                     Printable(fromText).c_str());
        return 1;
    }
    // A step that is a whole number of steps short of `to` by rounding
    // alone still reaches it: -40 to 40 by 0.1 has 801 rows.
    const double intervals = std::floor((*to - *from) / *step * (1 + 1e-12) + 1e-9);
    if (!(intervals < kMaxTableRows)) {
        char count[48] = "far too many";
        if (intervals < 1e12)
            std::snprintf(count, sizeof count, "%.0f", intervals + 1);
        std::fprintf(errors, "%s: from %s to %s °C by %s gives %s rows; at most %ld are written, take a larger --step\n",
                     kProgram, Printable(fromText).c_str(), Printable(toText).c_str(), Printable(stepText).c_str(),
                     count, kMaxTableRows);
        return 1;
    }
    const long rows = static_cast<long>(intervals) + 1;

    // The temperatures as the engineer wrote them: as many decimals as the
    // start and the step need (up to 6), each row rounded to them, so that
    // -40 by 0.1 gives -39.9 and not -39.900000000000006.
    int decimals = 0;
    for (; decimals < 6; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        const auto whole = [&](double v) { return std::fabs(v * scale - std::round(v * scale)) < 1e-6; };
        if (whole(*from) && whole(*step))
            break;
    }
    const double scale = std::pow(10.0, decimals);
    const bool blend = fluid.blend();

    std::string out;
    constexpr std::size_t kWidth = 12;
    const auto cell = [&](std::string_view text) { Pad(out, text, kWidth, true); };
    if (csv) {
        out += blend ? "t,p_bubble,p_dew" : "t,p";
        out += ",rho_liquid,rho_vapour,h_liquid,h_vapour,s_liquid,s_vapour\n";
    } else {
        out += std::string(fluid.name()) +
               (blend ? " saturation: bubble point (liquid, ′) and dew point (vapour, ″)\n"
                      : " saturation: liquid (′) and vapour (″)\n");
        for (const char *name : {"t", blend ? "p bubble" : "p"})
            cell(name);
        if (blend)
            cell("p dew");
        for (const char *name : {"ρ′", "ρ″", "h′", "h″", "s′", "s″"})
            cell(name);
        out += '\n';
        for (const char *unit : {"°C", "bar"})
            cell(unit);
        if (blend)
            cell("bar");
        for (const char *unit : {"kg/m³", "kg/m³", "kJ/kg", "kJ/kg", "kJ/(kg·K)", "kJ/(kg·K)"})
            cell(unit);
        out += '\n';
    }

    int status = 0;
    for (long i = 0; i < rows; ++i) {
        const double t = std::round((*from + static_cast<double>(i) * *step) * scale) / scale;
        fluids::Saturation sat;
        try {
            sat = fluids::saturationAtT(fluid, t + kZeroCelsius);
        } catch (const FluidError &e) {
            // In order with the rows around it.
            Write(output, out);
            out.clear();
            std::fflush(output);
            std::fprintf(errors, "%s: t = %.*f °C: %s\n", kProgram, decimals, t, e.what());
            status = 1;
            continue;
        }
        const double values[] = {sat.liquid.p / kPascalPerBar,       sat.vapour.p / kPascalPerBar,
                                 sat.liquid.rho,                     sat.vapour.rho,
                                 sat.liquid.h / kJoulePerKilojoule,  sat.vapour.h / kJoulePerKilojoule,
                                 sat.liquid.s / kJoulePerKilojoule,  sat.vapour.s / kJoulePerKilojoule};
        if (csv) {
            AppendShortest(out, t);
            for (std::size_t v = 0; v < std::size(values); ++v) {
                if (v == 1 && !blend)
                    continue; // a pure fluid's two pressures are one
                out += ',';
                AppendShortest(out, values[v]);
            }
        } else {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.*f", decimals, t);
            cell(buf);
            cell(Human(values[0], 6, 9, true));
            if (blend)
                cell(Human(values[1], 6, 9, true));
            cell(Human(values[2], 6, 9, true));
            cell(Human(values[3], 6, 9, true));
            for (int v = 4; v < 6; ++v) {
                std::snprintf(buf, sizeof buf, "%.2f", values[v]);
                cell(buf);
            }
            for (int v = 6; v < 8; ++v) {
                std::snprintf(buf, sizeof buf, "%.4f", values[v]);
                cell(buf);
            }
        }
        out += '\n';
        if (out.size() >= (1u << 16)) {
            Write(output, out);
            out.clear();
        }
    }
    Write(output, out);
    return status;
}

void PrintList(std::FILE *output)
{
    std::string out;
    for (const Fluid *f : fluids::allFluids()) {
        const fluids::ViscosityModel model = fluids::viscosityModel(*f);
        out += f->name();
        out += f->pseudoPure() ? "  pseudo-pure blend\n" : f->mixture() ? "  blend, a mixture of its components\n" : "  pure fluid\n";
        std::string aliases;
        for (std::string_view a : f->aliases()) {
            if (!aliases.empty())
                aliases += ", ";
            aliases += a;
        }
        out += "  aliases            " + (aliases.empty() ? std::string("none") : aliases) + '\n';
        out += "  equation of state  " + std::string(f->eosReference()) + '\n';
        out += "  viscosity          " + std::string(model.name) + "\n                     " +
               std::string(model.reference) + '\n';
        if (model.estimated)
            out += "                     estimated: no published viscosity model exists for this fluid\n";
        char buf[160];
        std::snprintf(buf, sizeof buf, "  range              %.2f to %.2f °C, up to %g bar\n", f->Tmin() - kZeroCelsius,
                      f->Tmax() - kZeroCelsius, f->pmax() / kPascalPerBar);
        out += buf;
        std::snprintf(buf, sizeof buf, "  critical point     %.2f °C, %.4g bar\n", f->Tcrit() - kZeroCelsius,
                      f->pcrit() / kPascalPerBar);
        out += buf;
        if (f->blend())
            out += "  saturation         --q 0 is the bubble point, --q 1 the dew point\n";
    }
    Write(output, out);
}

int RunBatch(std::FILE *input, const std::string &name, std::FILE *output, std::FILE *errors)
{
    cli::CsvReader reader(input, ',');
    Output out_(output);
    long rowsRead = 0, failures = 0, firstFailure = 0;
    bool first = true;
    // Rows tend to repeat their fluid: the last one found is kept.
    const Fluid *cachedFluid = nullptr;
    std::string cachedName;
    bool cachedEstimated = false;

    const auto fail = [&](const std::string &message) {
        AppendErrorJson(out_.Buffer(), reader.Line(), message);
        out_.MaybeFlush();
        if (failures++ == 0)
            firstFailure = reader.Line();
    };

    for (;;) {
        const auto result = reader.Next();
        if (result == cli::CsvReader::Result::End)
            break;
        if (result == cli::CsvReader::Result::Malformed) {
            ++rowsRead;
            first = false;
            fail(reader.Error());
            continue;
        }
        const auto &fields = reader.Fields();
        const bool header = first && !fields.empty() && EqualsIgnoreCase(TrimSpaces(fields[0]), "fluid");
        first = false;
        if (header)
            continue;
        ++rowsRead;
        if (fields.size() != 5) {
            fail("expected 5 fields (fluid,name1,value1,name2,value2), found " + std::to_string(fields.size()));
            continue;
        }
        const std::string_view fluidName = TrimSpaces(fields[0]);
        if (cachedFluid == nullptr || fluidName != cachedName) {
            const Fluid *found = fluids::findFluid(fluidName);
            if (!found) {
                fail("field 1: unknown fluid '" + Printable(fluidName) + "'; " + kProgram + " --list shows the fluids");
                continue;
            }
            cachedFluid = found;
            cachedName.assign(fluidName);
            cachedEstimated = fluids::viscosityModel(*found).estimated;
        }
        const std::optional<Quantity> a = ParseQuantity(TrimSpaces(fields[1]));
        const std::optional<Quantity> b = ParseQuantity(TrimSpaces(fields[3]));
        if (!a || !b) {
            const int field = !a ? 2 : 4;
            fail("field " + std::to_string(field) + ": '" + Printable(fields[field - 1]) +
                 "' is not a quantity (t, p, q, h or s)");
            continue;
        }
        const Outcome outcome = Solve(*cachedFluid, {*a, fields[2], *b, fields[4], 3, 5});
        if (!outcome.state) {
            fail(outcome.error);
            continue;
        }
        AppendStateJson(out_.Buffer(), *cachedFluid, *outcome.state, outcome.saturatedLiquid, cachedEstimated,
                        reader.Line());
        out_.MaybeFlush();
    }
    out_.Flush();
    std::fflush(output);
    if (reader.ReadFailed()) {
        std::fprintf(errors, "%s: read error on '%s'\n", kProgram, Printable(name).c_str());
        return 1;
    }
    if (failures > 0) {
        std::fprintf(errors, "%s: %ld of %ld rows failed, the first at line %ld\n", kProgram, failures, rowsRead,
                     firstFailure);
        return 1;
    }
    return 0;
}

} // namespace lirvo::props
