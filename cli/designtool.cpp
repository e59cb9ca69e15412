// The work of lirvo-design, apart from reading its command line.

#include "designtool.h"

#include "circuitfile.h"
#include "designwords.h"
#include "planttool.h"
#include "plantfile.h"
#include "fluids.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <span>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace lirvo::designtool {

namespace {

using design::Candidate;
using design::LineKind;
using design::LineResult;
using units::Quantity;
using json = nlohmann::ordered_json;

constexpr double kZeroCelsius = 273.15;  // K
constexpr double kPascalPerBar = 1e5;
constexpr double kMicro = 1e6;
constexpr LineKind kLines[] = {LineKind::Suction, LineKind::Discharge, LineKind::Liquid};
constexpr LineKind kTranscriticalLines[] = {LineKind::Suction, LineKind::Discharge, LineKind::GasCoolerOutlet,
                                            LineKind::Liquid, LineKind::FlashGas};

// The lines of the design, in the order of the flow.
std::span<const LineKind> LinesOf(const design::Design &d)
{
    if (d.states.transcritical) return kTranscriticalLines;
    return kLines;
}

// ------------------------------------------------------------------ numbers

// `decimals` decimals; no "-0.00" for a value that rounds to zero.
std::string Fixed(double v, int decimals)
{
    if (!std::isfinite(v))
        return "-";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string text = buf;
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

// `significant` digits, but never more than `maxDecimals` decimals, so a
// solver's 1e-13 shows as 0.00 and not as noise.
std::string Digits(double v, int significant, int maxDecimals)
{
    if (!std::isfinite(v))
        return "-";
    int decimals = significant - 1;
    if (v != 0)
        decimals = significant - 1 - static_cast<int>(std::floor(std::log10(std::fabs(v))));
    return Fixed(v, std::clamp(decimals, 0, maxDecimals));
}

// An input as the engineer wrote it, to fifteen significant digits.
std::string Given(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

// The human report's figures in the reader's units: the same rounding rules
// as above, applied to the converted value (units.h).
class Shown {
public:
    explicit Shown(units::System system) : m_system(system) {}
    std::string given(Quantity q, double v) const { return Given(units::inputShown(m_system, q, v)); }
    std::string digits(Quantity q, double v, int significant, int maxDecimals) const
    {
        return Digits(units::toShown(m_system, q, v), significant, units::decimals(m_system, q, maxDecimals));
    }
    std::string fixed(Quantity q, double v, int decimals) const
    {
        return Fixed(units::toShown(m_system, q, v), units::decimals(m_system, q, decimals));
    }
    std::string unit(Quantity q) const { return std::string(units::symbol(m_system, q)); }

private:
    units::System m_system;
};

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

// ------------------------------------------------------------------ tables

struct Column {
    std::string head, unit;
    bool right = true;
};

// Columns two spaces apart, numbers right-aligned, the last column free.
std::string Table(const std::vector<Column> &columns, const std::vector<std::vector<std::string>> &rows,
                  std::string_view indent)
{
    std::vector<std::size_t> widths(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        widths[c] = std::max(Columns(columns[c].head), Columns(columns[c].unit));
        for (const auto &row : rows)
            widths[c] = std::max(widths[c], Columns(row[c]));
    }
    std::string out;
    const auto line = [&](const std::vector<std::string> &cells) {
        std::string text(indent);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c > 0)
                text += "  ";
            if (c + 1 == columns.size() && !columns[c].right)
                text += cells[c];
            else
                Pad(text, cells[c], widths[c], columns[c].right);
        }
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        out += text;
        out += '\n';
    };
    std::vector<std::string> heads, units;
    for (const Column &c : columns) {
        heads.push_back(c.head);
        units.push_back(c.unit);
    }
    line(heads);
    if (std::any_of(units.begin(), units.end(), [](const std::string &u) { return !u.empty(); }))
        line(units);
    for (const auto &row : rows)
        line(row);
    return out;
}

// ------------------------------------------------------------------ words

std::string Plural(int n, std::string_view one, std::string_view many)
{
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// The line's inputs in a sentence: "25 m, rising 3 m; 6 long-radius 90°
// elbows, 1 ball valve; budget 1 K, at most 15 m/s".
std::string LineInputs(const design::LineInput &in, bool supercritical, const Shown &u)
{
    const std::string m = " " + u.unit(Quantity::Length);
    std::string text = u.given(Quantity::Length, in.lengthM) + m;
    if (in.riseM > 0)
        text += ", rising " + u.given(Quantity::Length, in.riseM) + m;
    else if (in.riseM < 0)
        text += ", falling " + u.given(Quantity::Length, -in.riseM) + m;
    else
        text += ", level";
    const design::Fittings &f = in.fittings;
    const struct {
        int count;
        const char *one, *many;
    } fittings[] = {
        {f.elbow90Short, "short-radius 90° elbow", "short-radius 90° elbows"},
        {f.elbow90Long, "long-radius 90° elbow", "long-radius 90° elbows"},
        {f.elbow45, "45° elbow", "45° elbows"},
        {f.teeRun, "tee through the run", "tees through the run"},
        {f.teeBranch, "tee through the branch", "tees through the branch"},
        {f.ballValve, "ball valve", "ball valves"},
        {f.globeValve, "globe valve", "globe valves"},
        {f.checkValve, "check valve", "check valves"},
        {f.sightGlass, "sight glass", "sight glasses"},
    };
    std::string parts;
    for (const auto &x : fittings)
        if (x.count > 0)
            parts += (parts.empty() ? "" : ", ") + Plural(x.count, x.one, x.many);
    if (in.extraLengthM > 0)
        parts += (parts.empty() ? "" : ", ") + u.given(Quantity::Length, in.extraLengthM) + m +
                 " extra equivalent length";
    if (!in.componentsKPa.empty()) {
        std::string drops;
        for (double dp : in.componentsKPa)
            drops += (drops.empty() ? "" : " + ") + u.given(Quantity::PressureDrop, dp);
        parts += (parts.empty() ? "" : ", ") + std::string("components ") + drops + " " +
                 u.unit(Quantity::PressureDrop);
    }
    text += "; " + (parts.empty() ? std::string("no fittings") : parts);
    text += supercritical ? "; budget " + u.given(Quantity::PressureDrop, in.budgetKPa) + " " + u.unit(Quantity::PressureDrop)
                          : "; budget " + u.given(Quantity::TemperatureDifference, in.budgetK) + " " +
                                u.unit(Quantity::TemperatureDifference);
    text += ", at most " + u.given(Quantity::Velocity, in.maxVelocityMS) + " " + u.unit(Quantity::Velocity);
    return text;
}

// Plain words for a terminal: lines of at most kWidth columns, indented.
std::string Wrapped(std::string_view text)
{
    constexpr std::size_t kWidth = 100;
    constexpr std::string_view kIndent = "  ", kHang = "    ";
    std::string out, line(kIndent);
    std::size_t lineColumns = kIndent.size();
    bool empty = true;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t space = std::min(text.find(' ', pos), text.size());
        const std::string_view word = text.substr(pos, space - pos);
        pos = space + 1;
        if (word.empty())
            continue;
        const std::size_t columns = Columns(word);
        if (!empty && lineColumns + 1 + columns > kWidth) {
            out += line + "\n";
            line = kHang;
            lineColumns = kHang.size();
            empty = true;
        }
        if (!empty) {
            line += ' ';
            ++lineColumns;
        }
        line += word;
        lineColumns += columns;
        empty = false;
    }
    out += line + "\n";
    return out;
}

std::string Capitalised(std::string_view text)
{
    std::string out(text);
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z')
        out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}

// ------------------------------------------------------------------ JSON

json StateJson(const fluids::State &s)
{
    json j;
    j["t"] = s.T - kZeroCelsius;
    j["p"] = s.p / kPascalPerBar;
    j["rho"] = s.rho;
    j["mu"] = s.mu ? json(*s.mu * kMicro) : json(nullptr);
    j["h"] = s.h / 1e3;
    j["phase"] = std::string(fluids::phaseName(s.phase));
    return j;
}

json LimitsJson(const Candidate &c)
{
    json limits = json::array();
    for (const design::FailedLimit &f : c.failed) {
        json l;
        l["kind"] = std::string(design::limitName(f.kind));
        l["value"] = f.value;
        l["limit"] = f.limit;
        const bool velocity = f.kind == design::LimitKind::Ceiling || f.kind == design::LimitKind::OilReturn;
        l["unit"] = f.kind == design::LimitKind::Pressure         ? "bar g"
                    : f.kind == design::LimitKind::PressureBudget ? "kPa"
                    : velocity                                     ? "m/s"
                                                                   : "K";
        l["beyond_curve"] = f.beyondCurve;
        limits.push_back(std::move(l));
    }
    return limits;
}

json CandidateJson(const design::Design &d, LineKind kind, const Candidate &c, bool recommended)
{
    json j;
    j["label"] = std::string(c.row->label);
    j["od_mm"] = c.row->odMm;
    j["wall_mm"] = c.row->wallMm;
    j["id_mm"] = c.row->idMm;
    j["velocity_m_s"] = c.velocityMS;
    j["velocity_min_load_m_s"] = c.velocityMinLoadMS;
    j["reynolds"] = c.reynolds;
    j["friction_factor"] = c.frictionFactor;
    j["fittings_equivalent_length_m"] = c.fittingsEquivalentLengthM;
    j["dp_friction_kpa"] = c.dpFrictionKPa;
    j["dp_static_kpa"] = c.dpStaticKPa;
    j["dp_components_kpa"] = c.dpComponentsKPa;
    j["dp_kpa"] = c.dpKPa;
    j["dt_k"] = c.dtK;
    j["dt_beyond_curve"] = c.dtBeyondCurve;
    j["oil_return_ok"] = c.oilReturnOk ? json(*c.oilReturnOk) : json(nullptr);
    j["oil_minimum_velocity_m_s"] = c.oilMinimumVelocityMS ? json(*c.oilMinimumVelocityMS) : json(nullptr);
    j["subcooling_left_k"] = c.subcoolingLeftK ? json(*c.subcoolingLeftK) : json(nullptr);
    j["volume_l"] = c.volumeL;
    j["charge_kg"] = c.chargeKg;
    j["mawp_bar"] = c.mawpBar;
    j["recommended"] = recommended;
    j["verdict"] = std::string(design::verdictName(c.verdict));
    j["verdict_text"] = words::rowVerdict(d, kind, c);
    j["limits"] = LimitsJson(c);
    return j;
}

} // namespace

// ------------------------------------------------------------------ public

Slurp ReadAll(std::FILE *input, std::string_view name)
{
    Slurp slurp;
    std::string text;
    char buffer[1 << 14];
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, input);
        text.append(buffer, n);
        if (text.size() > circuitfile::kMaxBytes) {
            slurp.error = std::string(name) + ": larger than " + std::to_string(circuitfile::kMaxBytes / 1024) +
                          " KiB; a circuit file is a few hundred bytes";
            return slurp;
        }
        if (n < sizeof buffer) {
            if (std::ferror(input)) {
                slurp.error = std::string(name) + ": cannot read: " + std::strerror(errno);
                return slurp;
            }
            if (std::feof(input))
                break;
        }
    }
    slurp.text = std::move(text);
    return slurp;
}

std::vector<std::size_t> ShownRows(const LineResult &line, bool allSizes)
{
    return design::shownRows(line, allSizes, kNeighbours, kNeighbours);
}

std::string HumanReport(const design::Design &d, bool allSizes, units::System system)
{
    const design::Circuit &c = d.circuit;
    const design::CircuitStates &s = d.states;
    const Shown u(system);
    const std::string fluidName = s.fluid ? std::string(s.fluid->name()) : c.refrigerant;
    const std::string degrees = " " + u.unit(Quantity::Temperature), kelvin = " " + u.unit(Quantity::TemperatureDifference),
                      pressure = " " + u.unit(Quantity::Pressure), capacity = " " + u.unit(Quantity::Capacity),
                      flow = " " + u.unit(Quantity::MassFlow);
    std::string out;

    if (c.transcritical)
        out += fluidName + ", transcritical: evaporating " + u.given(Quantity::Temperature, c.evaporatingC) + degrees +
               " (" + u.digits(Quantity::Pressure, s.p0 / kPascalPerBar, 5, 4) + pressure + "); gas cooler " +
               u.given(Quantity::Pressure, c.transcritical->gasCoolerBar) + pressure + ", outlet " +
               u.given(Quantity::Temperature, c.transcritical->gasCoolerOutletC) + degrees + "; receiver " +
               u.given(Quantity::Pressure, c.transcritical->receiverBar) + pressure + " (" +
               u.fixed(Quantity::Temperature, s.Tbubble - kZeroCelsius, 2) + degrees + "), flash gas " +
               Fixed(s.receiverQuality * 100, 1) + " % of the gas cooler's " +
               u.digits(Quantity::MassFlow, s.gasCoolerMassFlowKgH, 5, 2) + flow + "; superheat " +
               u.given(Quantity::TemperatureDifference, c.superheatK) + kelvin + ", subcooling " +
               u.given(Quantity::TemperatureDifference, c.subcoolingK) + kelvin + "\n";
    else
        out += fluidName + ": evaporating " + u.given(Quantity::Temperature, c.evaporatingC) + degrees + " (" +
               u.digits(Quantity::Pressure, s.p0 / kPascalPerBar, 5, 4) + pressure + "), condensing " +
               u.given(Quantity::Temperature, c.condensingC) + degrees + " (" +
               u.digits(Quantity::Pressure, s.pk / kPascalPerBar, 5, 4) + pressure + "), dew points; superheat " +
               u.given(Quantity::TemperatureDifference, c.superheatK) + kelvin + ", subcooling " +
               u.given(Quantity::TemperatureDifference, c.subcoolingK) + kelvin + "\n";
    if (c.capacityKW)
        out += "Capacity " + u.given(Quantity::Capacity, *c.capacityKW) + capacity + ": mass flow " +
               u.digits(Quantity::MassFlow, s.massFlowKgH, 5, 2) + flow;
    else
        out += "Mass flow " + u.digits(Quantity::MassFlow, s.massFlowKgH, 5, 2) + flow;
    if (c.minimumCapacityKW)
        out += "; at the minimum load of " + u.given(Quantity::Capacity, *c.minimumCapacityKW) + capacity + ", " +
               u.digits(Quantity::MassFlow, s.minimumMassFlowKgH, 5, 2) + flow;
    else if (c.minimumCapacityPercent)
        out += "; at the minimum load of " + Given(*c.minimumCapacityPercent) + " % (" +
               u.digits(Quantity::Capacity, s.minimumCapacityKW, 4, 2) + capacity + "), " +
               u.digits(Quantity::MassFlow, s.minimumMassFlowKgH, 5, 2) + flow;
    else
        out += "; no minimum load given, so oil return is checked at full load";
    out += "\n";
    if (c.dischargeC)
        out += "Compressor outlet " + u.given(Quantity::Temperature, *c.dischargeC) + degrees + " as given\n";
    else if (c.isentropicEfficiency)
        out += "Compressor outlet " + u.digits(Quantity::Temperature, s.discharge.T - kZeroCelsius, 4, 1) + degrees +
               " at an isentropic efficiency of " + Given(*c.isentropicEfficiency) + "\n";

    out += "\nLine inlet states\n";
    {
        const std::vector<Column> columns = {{"", "", false},
                                             {"t", u.unit(Quantity::Temperature)},
                                             {"p", u.unit(Quantity::Pressure)},
                                             {"ρ", u.unit(Quantity::Density)},
                                             {"µ", u.unit(Quantity::Viscosity)},
                                             {"", "", false}};
        std::vector<std::vector<std::string>> rows;
        for (LineKind kind : LinesOf(d)) {
            const fluids::State &state = s.inlet(kind);
            rows.push_back({std::string(design::lineName(kind)), u.fixed(Quantity::Temperature, state.T - kZeroCelsius, 2),
                            u.digits(Quantity::Pressure, state.p / kPascalPerBar, 5, 4),
                            u.digits(Quantity::Density, state.rho, 5, 3),
                            state.mu ? u.digits(Quantity::Viscosity, *state.mu * kMicro, 4, 2) : std::string("-"),
                            std::string(fluids::phaseName(state.phase))});
        }
        out += Table(columns, rows, "  ");
    }

    for (LineKind kind : LinesOf(d)) {
        const LineResult &line = d.line(kind);
        const design::LineInput &in = c.line(kind);
        const bool liquid = kind == LineKind::Liquid;
        std::string name = Capitalised(design::lineName(kind));
        std::replace(name.begin(), name.end(), '_', ' ');
        out += "\n" + name + " line: " + LineInputs(in, s.supercritical(kind), u) + "\n";
        if (line.catalogue)
            out += "  " + std::string(line.catalogue->name) + "\n";
        out += Wrapped(words::designPressure(d, kind, system));

        const std::string mm = u.unit(Quantity::Diameter), ms = u.unit(Quantity::Velocity);
        std::vector<Column> columns = {{" ", "", false}, {"size", "", false}, {"OD", mm}, {"ID", mm}, {"v", ms}};
        if (!liquid)
            columns.push_back({"v min", ms});
        for (Column col : std::vector<Column>{{"Re", ""},
                                              {"f", ""},
                                              {"Δp", u.unit(Quantity::PressureDrop)},
                                              {"ΔT", u.unit(Quantity::TemperatureDifference)}})
            columns.push_back(col);
        if (liquid)
            columns.push_back({"subcooling left", u.unit(Quantity::TemperatureDifference)});
        else
            columns.push_back({"oil", "", false});
        columns.push_back({"MAWP", u.unit(Quantity::GaugePressure)});
        columns.push_back({"verdict", "", false});

        std::vector<std::vector<std::string>> rows;
        for (std::size_t i : ShownRows(line, allSizes)) {
            const Candidate &cand = line.candidates[i];
            const bool recommended = line.recommended && *line.recommended == i;
            std::vector<std::string> row = {recommended ? ">" : "", std::string(cand.row->label),
                                            u.fixed(Quantity::Diameter, cand.row->odMm, 2),
                                            u.fixed(Quantity::Diameter, cand.row->idMm, 2),
                                            u.digits(Quantity::Velocity, cand.velocityMS, 3, 2)};
            if (!liquid)
                row.push_back(u.digits(Quantity::Velocity, cand.velocityMinLoadMS, 3, 2));
            row.push_back(Fixed(cand.reynolds, 0));
            row.push_back(Fixed(cand.frictionFactor, 4));
            row.push_back(u.digits(Quantity::PressureDrop, cand.dpKPa, 3, 2));
            // A supercritical line has no saturation temperature to lose.
            row.push_back(s.supercritical(kind) ? std::string("-") : u.fixed(Quantity::TemperatureDifference, cand.dtK, 2));
            if (liquid)
                row.push_back(cand.subcoolingLeftK ? u.fixed(Quantity::TemperatureDifference, *cand.subcoolingLeftK, 2)
                                                   : std::string("-"));
            else
                row.push_back(!cand.oilReturnOk ? "-" : *cand.oilReturnOk ? "yes" : "no");
            row.push_back(u.fixed(Quantity::GaugePressure, cand.mawpBar, 1));
            row.push_back(words::rowVerdict(d, kind, cand, system));
            rows.push_back(std::move(row));
        }
        out += Table(columns, rows, "");

        const bool recommended = line.recommended && *line.recommended < line.candidates.size();
        const std::string verdict = words::lineVerdict(d, kind, system);
        out += Wrapped((recommended ? "Recommended: " : "") + Capitalised(verdict));
        // The verdict of a line without a single row already proposes the riser.
        const std::string riser = words::doubleRiser(d, kind, system);
        if (!riser.empty() && verdict.find(riser) == std::string::npos)
            out += Wrapped(riser);
        for (const design::Warning &w : line.warnings)
            out += Wrapped("Warning: " + words::warning(d, w, system));
    }
    return out;
}

std::string JsonReport(const design::Design &d, bool allSizes)
{
    const design::Circuit &c = d.circuit;
    const design::CircuitStates &s = d.states;
    json j;
    j["format"] = "lirvo-design";
    j["version"] = 1;
    j["refrigerant"] = s.fluid ? std::string(s.fluid->name()) : c.refrigerant;
    j["circuit"] = json::parse(circuitfile::WriteCircuit(c));
    // Without a minimum load the oil is checked at full load, which is then
    // the minimum the library reports.
    j["mass_flow_kg_h"] = s.massFlowKgH;
    j["minimum_mass_flow_kg_h"] = s.minimumMassFlowKgH;
    j["capacity_kw"] = s.capacityKW;
    j["minimum_capacity_kw"] = s.minimumCapacityKW;
    j["minimum_load_given"] = s.minimumLoadGiven;
    j["evaporating_p"] = s.p0 / kPascalPerBar;
    j["condensing_p"] = s.pk / kPascalPerBar;
    j["condensing_bubble_t"] = s.Tbubble - kZeroCelsius;
    if (s.transcritical) {
        j["gas_cooler_mass_flow_kg_h"] = s.gasCoolerMassFlowKgH;
        j["flash_gas_mass_flow_kg_h"] = s.flashGasMassFlowKgH;
        j["receiver_quality"] = s.receiverQuality;
        j["receiver_p"] = s.pLiquid / kPascalPerBar;
    }
    j["ambient_class_c"] = design::ambientClassC(c.ambient);
    json states;
    for (LineKind kind : LinesOf(d))
        states[std::string(design::lineName(kind))] = StateJson(s.inlet(kind));
    j["states"] = std::move(states);

    json lines;
    for (LineKind kind : LinesOf(d)) {
        const LineResult &line = d.line(kind);
        json l;
        l["catalogue"] = line.catalogue ? std::string(line.catalogue->key) : c.line(kind).catalogue;
        l["catalogue_name"] = line.catalogue ? json(std::string(line.catalogue->name)) : json(nullptr);
        l["state"] = StateJson(s.inlet(kind));
        // Gauge, as EN 378-2 states a design pressure; so is every row's mawp_bar.
        const design::DesignPressure &ps = line.designPressure;
        l["design_pressure_bar"] = ps.bar;
        l["design_pressure_reference"] = "gauge";
        l["design_pressure_side"] = std::string(design::sideName(ps.side));
        l["design_pressure_source"] = std::string(design::pressureSourceName(ps.source));
        l["design_pressure_temperature_c"] =
            ps.source == design::PressureSource::Saturation ? json(ps.temperatureC) : json(nullptr);
        l["design_pressure_text"] = words::designPressure(d, kind);
        l["rating_temperature_c"] = ps.ratingTemperatureC;
        const bool has = line.recommended && *line.recommended < line.candidates.size();
        l["recommended"] = has ? json(std::string(line.candidates[*line.recommended].row->label)) : json(nullptr);
        l["verdict"] = words::lineVerdict(d, kind);
        l["verdict_kind"] = std::string(design::outcomeName(line.verdict.outcome));
        l["verdict_row"] = line.verdict.row < line.candidates.size() && line.candidates[line.verdict.row].row
                               ? json(std::string(line.candidates[line.verdict.row].row->label))
                               : json(nullptr);
        if (const auto &f = line.verdict.fixedLoss) {
            json fixed;
            fixed["components"] = f->components;
            fixed["rise"] = f->rise;
            fixed["dt_k"] = f->dtK;
            fixed["beyond_curve"] = f->beyondCurve;
            fixed["uses_up"] = f->usesUpSubcooling ? "subcooling" : "budget";
            l["fixed_loss"] = std::move(fixed);
        } else {
            l["fixed_loss"] = nullptr;
        }
        l["riser_failure"] = line.verdict.riserFailure
                                 ? json(std::string(design::riserFailureName(*line.verdict.riserFailure)))
                                 : json(nullptr);
        json candidates = json::array();
        for (std::size_t i : ShownRows(line, allSizes))
            candidates.push_back(CandidateJson(d, kind, line.candidates[i], has && *line.recommended == i));
        l["candidates"] = std::move(candidates);
        if (line.doubleRiser) {
            json riser;
            riser["small"] = line.doubleRiser->small ? json(std::string(line.doubleRiser->small->label)) : json(nullptr);
            riser["large"] = line.doubleRiser->large ? json(std::string(line.doubleRiser->large->label)) : json(nullptr);
            riser["rest"] = line.doubleRiser->rest ? json(std::string(line.doubleRiser->rest->label)) : json(nullptr);
            riser["small_velocity_min_load_m_s"] = line.doubleRiser->smallVelocityMinLoadMS;
            riser["small_oil_minimum_velocity_m_s"] = line.doubleRiser->smallOilMinimumVelocityMS;
            riser["small_velocity_m_s"] = line.doubleRiser->smallVelocityMS;
            riser["large_velocity_m_s"] = line.doubleRiser->largeVelocityMS;
            riser["small_share"] = line.doubleRiser->smallShare;
            riser["text"] = words::doubleRiser(d, kind);
            l["double_riser"] = std::move(riser);
        } else {
            l["double_riser"] = nullptr;
        }
        json warnings = json::array(), kinds = json::array();
        for (const design::Warning &w : line.warnings) {
            warnings.push_back(words::warning(d, w));
            json k;
            k["kind"] = std::string(design::warningName(w.kind));
            k["value"] = w.value;
            k["unit"] = "m";
            kinds.push_back(std::move(k));
        }
        l["warnings"] = std::move(warnings);
        l["warning_kinds"] = std::move(kinds);
        lines[std::string(design::lineName(kind))] = std::move(l);
    }
    j["lines"] = std::move(lines);
    return j.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

int Run(std::string_view text, std::string_view name, const Options &options, std::FILE *output,
        std::FILE *errors)
{
    if (circuitfile::IsPlantFile(text))
        return RunPlant(text, name, options, output, errors);
    const circuitfile::ReadResult read = circuitfile::ReadCircuit(text);
    if (!read.circuit) {
        for (const circuitfile::Problem &p : read.problems)
            std::fprintf(errors, "%s: %s\n", kProgram, circuitfile::FormatProblem(name, p).c_str());
        return 1;
    }
    std::string out;
    try {
        const design::Design d = design::design(*read.circuit);
        out = options.json ? JsonReport(d, options.allSizes) : HumanReport(d, options.allSizes, options.units);
    } catch (const design::DesignError &e) {
        std::fprintf(errors, "%s: %s: %s\n", kProgram, std::string(name).c_str(), e.what());
        return 1;
    } catch (const fluids::FluidError &e) {
        std::fprintf(errors, "%s: %s: %s\n", kProgram, std::string(name).c_str(), e.what());
        return 1;
    }
    std::fwrite(out.data(), 1, out.size(), output);
    return 0;
}

} // namespace lirvo::designtool
