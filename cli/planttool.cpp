// lirvo-design's report of a plant.

#include "planttool.h"

#include "circuitfile.h"
#include "designwords.h"
#include "plantfile.h"
#include "text.h"
#include "fluids.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace lirvo::designtool {

namespace {

using design::PathResult;
using design::SegmentCandidate;
using design::SegmentKind;
using design::SegmentResult;
using units::Quantity;
using json = nlohmann::ordered_json;
namespace text = design::text;

constexpr double kPascalPerBar = 1e5;

class Shown {
public:
    explicit Shown(units::System system) : m_system(system) {}
    std::string fixed(Quantity q, double v, int decimals) const
    {
        if (!std::isfinite(v)) return "-";
        return text::fixed(units::toShown(m_system, q, v), units::decimals(m_system, q, decimals));
    }
    std::string given(Quantity q, double v) const { return text::limit(units::inputShown(m_system, q, v)); }
    std::string unit(Quantity q) const { return std::string(units::symbol(m_system, q)); }

private:
    units::System m_system;
};

std::size_t Columns(std::string_view s)
{
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Rows of cells, columns two spaces apart; the first two and the last
// left-aligned, the rest right-aligned.
std::string Table(const std::vector<std::vector<std::string>> &rows, std::string_view indent)
{
    std::vector<std::size_t> widths;
    for (const auto &row : rows) {
        widths.resize(std::max(widths.size(), row.size()), 0);
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], Columns(row[c]));
    }
    std::string out;
    for (const auto &row : rows) {
        std::string line(indent);
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) line += "  ";
            const std::size_t fill = widths[c] - Columns(row[c]);
            const bool left = c < 2 || c + 1 == row.size();
            if (!left) line.append(fill, ' ');
            line += row[c];
            if (left && c + 1 < row.size()) line.append(fill, ' ');
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
    }
    return out;
}

std::string Joined(const std::vector<std::string> &ids, std::string_view separator)
{
    std::string out;
    for (const std::string &id : ids) out += (out.empty() ? "" : std::string(separator)) + id;
    return out;
}

// The rows shown: the chosen one with kNeighbours either side, or all.
std::vector<std::size_t> RowsShown(const SegmentResult &s, bool all)
{
    std::vector<std::size_t> rows;
    const std::size_t n = s.candidates.size();
    const std::size_t first = all || s.chosen < kNeighbours ? 0 : s.chosen - kNeighbours;
    const std::size_t last = all ? n - 1 : std::min(n - 1, s.chosen + kNeighbours);
    for (std::size_t i = first; i <= last && n > 0; ++i) rows.push_back(i);
    return rows;
}

const design::Segment &Input(const design::PlantDesign &d, const SegmentResult &s)
{
    for (const design::Segment &x : d.plant.segments)
        if (x.id == s.id) return x;
    return d.plant.segments.front();
}

// The return line whose critical path the plant is known by.
std::optional<std::size_t> MainLine(const design::PlantDesign &d)
{
    for (SegmentKind k : {SegmentKind::DrySuction, SegmentKind::WetReturn, SegmentKind::Liquid,
                          SegmentKind::PumpedLiquid, SegmentKind::Discharge})
        for (std::size_t i = 0; i < d.lines.size(); ++i)
            if (d.lines[i].kind == k) return i;
    return std::nullopt;
}

json Opt(const std::optional<double> &v) { return v ? json(*v) : json(nullptr); }

json CandidateJson(const SegmentCandidate &c, bool chosen)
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
    j["gradient_kpa_m"] = c.gradient;
    j["mawp_bar"] = c.mawpBar;   // gauge, as the segment's design pressure
    j["oil_return_ok"] = c.oilReturnOk ? json(*c.oilReturnOk) : json(nullptr);
    j["oil_minimum_velocity_m_s"] = Opt(c.oilMinimumVelocityMS);
    if (c.twoPhase) {
        j["quality"] = c.twoPhase->quality;
        j["void_fraction"] = c.twoPhase->voidFraction;
        j["dp_acceleration_kpa"] = c.twoPhase->dpAccelerationKPa;
        j["dp_friction_friedel_kpa"] = c.twoPhase->dpFrictionFriedelKPa;
        j["jg"] = c.twoPhase->riserGasNumber;
        j["jg_minimum"] = c.twoPhase->riserGasNumberMinimum;
    }
    if (c.drain) {
        json dr;
        dr["liquid_velocity_m_s"] = c.drain->liquidVelocityMS;
        dr["froude"] = c.drain->froude;
        dr["self_venting"] = c.drain->selfVenting;
        dr["height_needed_m"] = c.drain->heightNeededM;
        j["drain"] = std::move(dr);
    }
    if (c.pumpHeadKPa) j["pump_head_kpa"] = *c.pumpHeadKPa;
    j["volume_l"] = c.volumeL;
    j["charge_kg"] = c.chargeKg;
    j["recommended"] = chosen;
    j["verdict"] = std::string(design::verdictName(c.verdict));
    j["verdict_text"] = words::segmentRowVerdict(c);
    json limits = json::array();
    for (const design::SegmentFailure &f : c.failed)
        limits.push_back({{"kind", std::string(design::segmentLimitName(f.kind))}, {"value", f.value}, {"limit", f.limit}});
    j["limits"] = std::move(limits);
    return j;
}

} // namespace

std::string PlantHumanReport(const design::PlantDesign &d, bool allSizes, units::System system)
{
    const Shown u(system);
    const design::Plant &p = d.plant;
    const design::CircuitStates &s = d.states;
    const std::string fluidName = s.fluid ? std::string(s.fluid->name()) : p.refrigerant;
    const std::string deg = " " + u.unit(Quantity::Temperature), kel = " " + u.unit(Quantity::TemperatureDifference),
                      bar = " " + u.unit(Quantity::Pressure), flow = " " + u.unit(Quantity::MassFlow),
                      kpa = " " + u.unit(Quantity::PressureDrop), len = " " + u.unit(Quantity::Length);
    std::string out = fluidName + (p.transcritical ? " transcritical" : "") + " plant: evaporating " +
                      u.given(Quantity::Temperature, p.evaporatingC) + deg + " (" +
                      u.fixed(Quantity::Pressure, s.p0 / kPascalPerBar, 4) + bar + ")";
    if (p.lowEvaporatingC)
        out += ", booster " + u.given(Quantity::Temperature, *p.lowEvaporatingC) + deg;
    if (p.transcritical)
        out += "; gas cooler " + u.given(Quantity::Pressure, p.transcritical->gasCoolerBar) + bar + ", outlet " +
               u.given(Quantity::Temperature, p.transcritical->gasCoolerOutletC) + deg + "; receiver " +
               u.given(Quantity::Pressure, p.transcritical->receiverBar) + bar + " (" +
               u.fixed(Quantity::Temperature, s.Tbubble - 273.15, 2) + deg + "), flash gas " +
               text::fixed(s.receiverQuality * 100, 1) + " % of the gas cooler's " +
               u.fixed(Quantity::MassFlow, s.gasCoolerMassFlowKgH, 1) + flow;
    else
        out += ", condensing " + u.given(Quantity::Temperature, p.condensingC) + deg + " (" +
               u.fixed(Quantity::Pressure, s.pk / kPascalPerBar, 4) + bar + "), dew points";
    out += "; superheat " + u.given(Quantity::TemperatureDifference, p.superheatK) + kel + ", subcooling " +
           u.given(Quantity::TemperatureDifference, p.subcoolingK) + kel + "\n";

    out += "\nLoads\n";
    {
        std::vector<std::vector<std::string>> rows = {
            {"load", "capacity", "mass flow", "minimum", "evaporating"},
            {"", u.unit(Quantity::Capacity), u.unit(Quantity::MassFlow), u.unit(Quantity::Capacity),
             u.unit(Quantity::Temperature)}};
        for (std::size_t i = 0; i < p.loads.size(); ++i) {
            const design::Load &l = p.loads[i];
            const double m = d.loadMassFlowKgH[i];
            const double q = d.loadCapacityKW[i];
            const double min = l.minimumCapacityKW ? *l.minimumCapacityKW
                             : l.minimumCapacityPercent ? q * *l.minimumCapacityPercent / 100
                                                        : q;
            rows.push_back({l.id, u.fixed(Quantity::Capacity, q, 2), u.fixed(Quantity::MassFlow, m, 1),
                            u.fixed(Quantity::Capacity, min, 2),
                            u.given(Quantity::Temperature, l.stage == design::Stage::Low
                                                               ? p.lowEvaporatingC.value_or(p.evaporatingC)
                                                               : l.evaporatingC.value_or(p.evaporatingC))});
        }
        out += Table(rows, "  ");
    }

    for (SegmentKind kind : {SegmentKind::DrySuction, SegmentKind::BoosterSuction, SegmentKind::WetReturn,
                             SegmentKind::Liquid, SegmentKind::PumpedLiquid, SegmentKind::BoosterDischarge,
                             SegmentKind::Discharge, SegmentKind::GasCoolerOutlet, SegmentKind::FlashGas,
                             SegmentKind::CondenserDrain}) {
        bool any = false;
        for (const SegmentResult &r : d.segments) any = any || r.kind == kind;
        if (!any) continue;
        const design::KindLimits &lim = p.limits.of(kind);
        const bool kilopascals = design::budgetedInKilopascals(p, kind);
        std::string head = "\n" + words::segmentKindWords(kind) + " segments";
        head[1] = static_cast<char>(head[1] - 'a' + 'A');
        if (kilopascals)
            head += " (budget " + u.given(Quantity::PressureDrop, design::budgetOf(p, kind)) + kpa + " per path";
        else if (kind != SegmentKind::CondenserDrain)
            head += " (budget " + u.given(Quantity::TemperatureDifference, lim.budget) + kel + " per path";
        else
            head += " (";
        head += std::string(kind == SegmentKind::CondenserDrain ? "" : ", ") + "at most " +
                u.given(Quantity::Velocity, lim.maxVelocityMS) + " " + u.unit(Quantity::Velocity) +
                (kind == SegmentKind::CondenserDrain ? " for the liquid alone)" : ")");
        out += head + "\n";
        for (const SegmentResult &r : d.segments) {
            if (r.kind != kind) continue;
            const design::Segment &in = Input(d, r);
            std::string line = r.id + " -> " + r.to + ": " + u.given(Quantity::Length, in.lengthM) + len;
            if (in.riseM > 0) line += ", rising " + u.given(Quantity::Length, in.riseM) + len;
            else if (in.riseM < 0) line += ", falling " + u.given(Quantity::Length, -in.riseM) + len;
            if (in.extraLengthM > 0) line += ", " + u.given(Quantity::Length, in.extraLengthM) + len + " extra";
            line += "; " + (r.loads.size() == 1 ? "load " + r.loads[0] : std::to_string(r.loads.size()) + " loads");
            if (in.diversityPercent < 100) line += " at " + text::limit(in.diversityPercent) + " % diversity";
            line += "; " + u.fixed(Quantity::MassFlow, r.massFlowKgH, 1) + flow + ", at minimum " +
                    u.fixed(Quantity::MassFlow, r.minimumMassFlowKgH, 1) + flow + " (" + Joined(r.minimumLoads, ", ") + ")";
            line += "; design pressure " + u.fixed(Quantity::GaugePressure, r.designPressure.bar, 2) + " " +
                    u.unit(Quantity::GaugePressure);
            out += "  " + line + "\n";

            const bool twoPhase = !r.candidates.empty() && r.candidates[0].twoPhase.has_value();
            std::vector<std::vector<std::string>> rows;
            std::vector<std::string> headRow = {" ", "size", "ID", "v", "v min", "Re", "Δp", "ΔT"};
            std::vector<std::string> unitRow = {"", "", u.unit(Quantity::Diameter), u.unit(Quantity::Velocity),
                                                u.unit(Quantity::Velocity), "", u.unit(Quantity::PressureDrop),
                                                u.unit(Quantity::TemperatureDifference)};
            if (twoPhase) {
                for (const char *h : {"x", "α", "Friedel", "static", "j_g* min"}) headRow.push_back(h);
                for (std::string h : {std::string(), std::string(), u.unit(Quantity::PressureDrop),
                                      u.unit(Quantity::PressureDrop), std::string()})
                    unitRow.push_back(h);
            }
            headRow.push_back("MAWP");
            unitRow.push_back(u.unit(Quantity::GaugePressure));
            headRow.push_back("verdict");
            unitRow.push_back("");
            rows.push_back(headRow);
            rows.push_back(unitRow);
            for (std::size_t i : RowsShown(r, allSizes)) {
                const SegmentCandidate &c = r.candidates[i];
                std::vector<std::string> row = {i == r.chosen ? ">" : "", std::string(c.row->label),
                                                u.fixed(Quantity::Diameter, c.row->idMm, 2),
                                                u.fixed(Quantity::Velocity, c.velocityMS, 2),
                                                u.fixed(Quantity::Velocity, c.velocityMinLoadMS, 2),
                                                text::fixed(c.reynolds, 0),
                                                u.fixed(Quantity::PressureDrop, c.dpKPa, 2),
                                                kilopascals || kind == SegmentKind::CondenserDrain
                                                    ? std::string("-")
                                                    : u.fixed(Quantity::TemperatureDifference, c.dtK, 3)};
                if (twoPhase) {
                    row.push_back(text::fixed(c.twoPhase->quality, 3));
                    row.push_back(text::fixed(c.twoPhase->voidFraction, 3));
                    row.push_back(u.fixed(Quantity::PressureDrop, c.twoPhase->dpFrictionFriedelKPa, 2));
                    row.push_back(u.fixed(Quantity::PressureDrop, c.dpStaticKPa, 2));
                    row.push_back(text::fixed(c.twoPhase->riserGasNumberMinimum, 2));
                }
                row.push_back(u.fixed(Quantity::GaugePressure, c.mawpBar, 1));
                row.push_back(words::segmentRowVerdict(c, system));
                rows.push_back(std::move(row));
            }
            out += Table(rows, "    ");
        }
    }

    for (const design::LineSummary &line : d.lines) {
        const bool pumped = line.kind == SegmentKind::PumpedLiquid;
        const bool kilopascals = design::budgetedInKilopascals(p, line.kind);
        const bool feed = line.kind == SegmentKind::Liquid || pumped;
        std::string head = "\nPaths of the " + words::segmentKindWords(line.kind) + " line";
        switch (line.kind) {
        case SegmentKind::Discharge:
            head += p.transcritical ? ", from the plant to the gas cooler\n" : ", from the plant to the condenser\n";
            break;
        case SegmentKind::GasCoolerOutlet: head += ", from the gas cooler to the high-pressure valve\n"; break;
        case SegmentKind::FlashGas: head += ", from the receiver to the bypass valve\n"; break;
        case SegmentKind::BoosterDischarge: head += ", from the booster to the plant's suction\n"; break;
        default: head += feed ? ", from the plant to each load\n" : ", from each load to the plant\n"; break;
        }
        out += head;
        std::size_t count = 0;
        for (const PathResult &path : d.paths) count += path.kind == line.kind;
        std::vector<std::vector<std::string>> rows = {{" ", "load", "Δp"}, {"", "", u.unit(Quantity::PressureDrop)}};
        if (!kilopascals || pumped) {
            rows[0].push_back(pumped ? "head" : "ΔT");
            rows[1].push_back(pumped ? u.unit(Quantity::PressureDrop) : u.unit(Quantity::TemperatureDifference));
        }
        rows[0].push_back("path");
        rows[1].push_back("");
        for (const PathResult &path : d.paths) {
            if (path.kind != line.kind) continue;
            std::vector<std::string> row = {path.critical ? "*" : "", path.load.empty() ? "-" : path.load,
                                            u.fixed(Quantity::PressureDrop, path.dpKPa, 2)};
            if (pumped) row.push_back(u.fixed(Quantity::PressureDrop, path.pumpHeadKPa.value_or(0), 2));
            else if (!kilopascals) row.push_back(u.fixed(Quantity::TemperatureDifference, path.dtK, 3));
            row.push_back(Joined(path.segments, " -> "));
            rows.push_back(std::move(row));
        }
        out += Table(rows, "  ");
        const PathResult &critical = d.paths[line.critical];
        out += "  Critical: " + (critical.load.empty() ? std::string("the line") : critical.load) + ", " +
               (kilopascals ? u.fixed(Quantity::PressureDrop, critical.dpKPa, 2) + kpa + " of " +
                                  u.given(Quantity::PressureDrop, critical.budget) + kpa
                            : u.fixed(Quantity::TemperatureDifference, critical.dtK, 3) + kel + " of " +
                                  u.given(Quantity::TemperatureDifference, critical.budget) + kel) +
               (critical.withinBudget ? "" : ", over the budget") +
               (count < 2 ? std::string()
                          : "; spread " + (kilopascals ? u.fixed(Quantity::PressureDrop, line.spread, 2) + kpa
                                                  : u.fixed(Quantity::TemperatureDifference, line.spread, 3) + kel) +
                                (line.kind == SegmentKind::DrySuction || line.kind == SegmentKind::WetReturn
                                     ? " (the loads on shorter paths run warmer by up to this)"
                                     : "")) +
               "\n";
    }

    if (!d.findings.empty()) {
        out += "\nFindings\n";
        for (const design::Finding &f : d.findings) out += "  - " + words::finding(d, f, system) + "\n";
    }
    return out;
}

std::string PlantJsonReport(const design::PlantDesign &d, bool allSizes)
{
    const design::CircuitStates &s = d.states;
    json j;
    j["format"] = "lirvo-plant-design";
    j["version"] = 1;
    j["refrigerant"] = s.fluid ? std::string(s.fluid->name()) : d.plant.refrigerant;
    j["plant"] = json::parse(circuitfile::WritePlant(d.plant));
    j["evaporating_p"] = s.p0 / kPascalPerBar;
    j["condensing_p"] = s.pk / kPascalPerBar;
    if (s.transcritical) {
        // The gas cooler's pressure stands where the condensing pressure would.
        j["gas_cooler_mass_flow_kg_h"] = s.gasCoolerMassFlowKgH;
        j["flash_gas_mass_flow_kg_h"] = s.flashGasMassFlowKgH;
        j["receiver_quality"] = s.receiverQuality;
        j["receiver_p"] = s.pLiquid / kPascalPerBar;
    }
    json loads = json::array();
    for (std::size_t i = 0; i < d.plant.loads.size(); ++i) {
        const design::Load &l = d.plant.loads[i];
        loads.push_back({{"id", l.id}, {"capacity_kw", d.loadCapacityKW[i]}, {"mass_flow_kg_h", d.loadMassFlowKgH[i]},
                         {"stage", std::string(design::stageName(l.stage))}});
    }
    j["loads"] = std::move(loads);
    json segments = json::array();
    for (const SegmentResult &r : d.segments) {
        json x;
        x["id"] = r.id;
        x["to"] = r.to;
        x["kind"] = std::string(design::segmentKindName(r.kind));
        x["loads"] = r.loads;
        x["mass_flow_kg_h"] = r.massFlowKgH;
        x["minimum_mass_flow_kg_h"] = r.minimumMassFlowKgH;
        x["minimum_loads"] = r.minimumLoads;
        x["oil_riser"] = r.oilRiser;
        x["target_gradient_kpa_m"] = Opt(r.targetGradient);
        x["design_pressure_bar"] = r.designPressure.bar;
        x["design_pressure_reference"] = "gauge";
        x["design_pressure_side"] = std::string(design::sideName(r.designPressure.side));
        x["design_pressure_source"] = std::string(design::pressureSourceName(r.designPressure.source));
        x["rating_temperature_c"] = r.designPressure.ratingTemperatureC;
        x["recommended"] = r.fits ? json(std::string(r.candidates[r.chosen].row->label)) : json(nullptr);
        x["chosen"] = std::string(r.candidates[r.chosen].row->label);
        json candidates = json::array();
        for (std::size_t i : RowsShown(r, allSizes)) candidates.push_back(CandidateJson(r.candidates[i], i == r.chosen));
        x["candidates"] = std::move(candidates);
        json verdict;
        verdict["kind"] = r.fits ? "recommended" : "no-row-fits";
        verdict["limits"] = CandidateJson(r.candidates[r.chosen], true)["limits"];
        verdict["text"] = words::segmentRowVerdict(r.candidates[r.chosen]);
        x["verdict"] = std::move(verdict);
        segments.push_back(std::move(x));
    }
    j["segments"] = std::move(segments);
    json paths = json::array();
    for (const PathResult &p : d.paths) {
        json x;
        x["id"] = p.load;
        x["kind"] = std::string(design::segmentKindName(p.kind));
        x["path"] = p.segments;
        const bool kilopascals = design::budgetedInKilopascals(d.plant, p.kind);
        x["dt_k"] = kilopascals ? json(nullptr) : json(p.dtK);
        x["dt_beyond_curve"] = p.beyondCurve;
        x["dp_kpa"] = p.dpKPa;
        x["pump_head_kpa"] = Opt(p.pumpHeadKPa);
        x["subcooling_left_k"] = Opt(p.subcoolingLeftK);
        x["budget"] = p.budget;
        x["budget_unit"] = kilopascals ? "kPa" : "K";
        x["within_budget"] = p.withinBudget;
        x["critical"] = p.critical;
        paths.push_back(std::move(x));
    }
    j["paths"] = std::move(paths);
    json lines = json::array();
    for (const design::LineSummary &l : d.lines)
        lines.push_back({{"kind", std::string(design::segmentKindName(l.kind))},
                         {"critical_load", d.paths[l.critical].load},
                         {"spread", l.spread}});
    j["lines"] = std::move(lines);
    const std::optional<std::size_t> main = MainLine(d);
    j["critical_load"] = main ? json(d.paths[d.lines[*main].critical].load) : json(nullptr);
    json findings = json::array();
    for (const design::Finding &f : d.findings) {
        json x;
        x["kind"] = std::string(design::findingName(f.kind));
        x["line"] = std::string(design::segmentKindName(f.line));
        x["segment"] = f.segment;
        x["load"] = f.load;
        x["limit"] = f.segmentLimit ? json(std::string(design::segmentLimitName(*f.segmentLimit))) : json(nullptr);
        x["value"] = f.value;
        x["limit_value"] = f.limit;
        x["text"] = words::finding(d, f);
        findings.push_back(std::move(x));
    }
    j["findings"] = std::move(findings);
    return j.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

int RunPlant(std::string_view text, std::string_view name, const Options &options, std::FILE *output,
             std::FILE *errors)
{
    const circuitfile::PlantReadResult read = circuitfile::ReadPlant(text);
    if (!read.plant) {
        for (const circuitfile::Problem &p : read.problems)
            std::fprintf(errors, "%s: %s\n", kProgram, circuitfile::FormatProblem(name, p).c_str());
        return 1;
    }
    std::string out;
    try {
        const design::PlantDesign d = design::designPlant(*read.plant);
        out = options.json ? PlantJsonReport(d, options.allSizes) : PlantHumanReport(d, options.allSizes, options.units);
    } catch (const design::DesignError &e) {
        circuitfile::Problem p{0, 0, "", e.what()};
        if (const auto it = read.locations.find(e.key()); it != read.locations.end()) {
            p.line = it->second.first;
            p.column = it->second.second;
        }
        std::fprintf(errors, "%s: %s\n", kProgram, circuitfile::FormatProblem(name, p).c_str());
        return 1;
    } catch (const fluids::FluidError &e) {
        std::fprintf(errors, "%s: %s: %s\n", kProgram, std::string(name).c_str(), e.what());
        return 1;
    }
    std::fwrite(out.data(), 1, out.size(), output);
    return 0;
}

} // namespace lirvo::designtool
