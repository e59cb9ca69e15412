// The plant file's reader and writer, on the circuit file's JSON parser.

#include "plantfile.h"

#include "fluids.h"
#include "jsontree.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace lirvo::circuitfile {

namespace {

using design::Load;
using design::Plant;
using design::Segment;
using design::SegmentKind;
using Kind = JsonValue::Kind;

constexpr double kZeroCelsius = 273.15;

const std::span<const SegmentKind> kKinds = design::segmentKinds();

struct FittingKey {
    std::string_view key;
    int design::Fittings::*field;
};

constexpr FittingKey kFittingKeys[] = {
    {"elbow90_short", &design::Fittings::elbow90Short}, {"elbow90_long", &design::Fittings::elbow90Long},
    {"elbow45", &design::Fittings::elbow45},            {"tee_run", &design::Fittings::teeRun},
    {"tee_branch", &design::Fittings::teeBranch},       {"ball_valve", &design::Fittings::ballValve},
    {"globe_valve", &design::Fittings::globeValve},     {"check_valve", &design::Fittings::checkValve},
    {"sight_glass", &design::Fittings::sightGlass},
};

const std::vector<std::string_view> kTopKeys = {
    "format",       "version",     "refrigerant",           "evaporating_c", "condensing_c", "superheat_k",
    "subcooling_k", "isentropic_efficiency", "discharge_c", "ambient_class_c", "design_pressure_high_bar_g",
    "design_pressure_low_bar_g", "design_pressure_receiver_bar_g", "gas_cooler_bar", "gas_cooler_outlet_c",
    "receiver_bar", "low_evaporating_c", "limits", "loads", "segments"};
const std::vector<std::string_view> kLoadKeys = {
    "id",          "capacity_kw",      "mass_flow_kg_h", "minimum_capacity_kw", "minimum_capacity_percent",
    "evaporating_c", "circulation_rate", "outlet_quality", "stage"};
const std::vector<std::string_view> kSegmentKeys = {
    "id",     "to",             "kind",           "load",              "catalogue",     "length_m", "rise_m",
    "fittings", "extra_length_m", "components_kpa", "diversity_percent", "minimum_loads", "quality",
    "design_pressure_bar_g"};

std::vector<std::string_view> KindNames()
{
    std::vector<std::string_view> names;
    for (SegmentKind k : kKinds) names.push_back(design::segmentKindName(k));
    return names;
}

std::vector<std::string_view> FittingNames()
{
    std::vector<std::string_view> names;
    for (const FittingKey &f : kFittingKeys) names.push_back(f.key);
    return names;
}

std::string Item(const std::string &path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

std::string Quoted(std::string_view s) { return "\"" + Printable(s) + "\""; }

std::string FaultWords(const design::PlantFault &f)
{
    using design::FaultKind;
    switch (f.kind) {
    case FaultKind::NoLoads: return "a plant needs at least one load";
    case FaultKind::EmptyId: return "expected an id, got the empty string";
    case FaultKind::ReservedId: return "\"plant\" names the plant itself and cannot be an id";
    case FaultKind::DuplicateId: return "the id " + Quoted(f.id) + " is already given at " + f.other + "; ids are unique";
    case FaultKind::UnknownTo:
        return Quoted(f.other) + " names no segment; \"to\" is the id of the segment this one flows into, or \"plant\"";
    case FaultKind::KindMismatch:
        return "segment " + Quoted(f.id) + " flows into " + Quoted(f.other) + ", a segment of another kind";
    case FaultKind::Cycle:
        return "segment " + Quoted(f.id) + " is on a cycle: following \"to\" from it comes back to it, never to the plant";
    case FaultKind::Orphan:
        return "segment " + Quoted(f.id) + " flows into a cycle and never reaches the plant";
    case FaultKind::UnknownLoad: return Quoted(f.other) + " names no load";
    case FaultKind::LoadOnTwoSegments:
        return "the load " + Quoted(f.other) + " is already on another segment of this kind; a load ends one branch";
    case FaultKind::LeafWithoutLoad:
        return "segment " + Quoted(f.id) + " has nothing flowing into it and names no load; give its \"load\"";
    case FaultKind::LoadOnPlantWideLine:
        return "a discharge, condenser-drain, booster-discharge, gas-cooler-outlet or flash-gas segment carries the "
               "whole plant (or stage) and names no load";
    case FaultKind::PlantWideBranches:
        return "a second segment of this line flows into " + Quoted(f.other) +
               "; a line that carries the whole plant (or stage) runs as one, without branches";
    case FaultKind::MinimumLoadNotBelow:
        return "the load " + Quoted(f.other) + " is not below segment " + Quoted(f.id);
    case FaultKind::StageMismatch:
        return "the load " + Quoted(f.other) + " evaporates in the other stage: a load of \"stage\": \"low\" is on "
               "booster-suction segments, every other on the plant's own suction";
    }
    return {};
}

class PlantReader {
public:
    PlantReadResult Read(const JsonValue &document)
    {
        PlantReadResult result;
        Plant plant;
        if (document.kind != Kind::Object) {
            Report(document, "", "expected a JSON object (a plant), got " + JsonDescribe(document));
        } else if (ReadHeader(document)) {
            ReadTop(document, plant);
            if (m_problems.empty() && m_dropped == 0) {
                for (const design::PlantFault &f : design::checkPlant(plant)) {
                    const auto at = Locate(f.path);
                    Report(at.first, at.second, f.path, FaultWords(f));
                }
            }
        }
        result.problems = std::move(m_problems);
        if (m_dropped > 0) result.problems.push_back({0, 0, "", "and " + std::to_string(m_dropped) + " more problems"});
        result.locations = std::move(m_locations);
        if (result.problems.empty()) result.plant = std::move(plant);
        return result;
    }

private:
    std::vector<Problem> m_problems;
    std::size_t m_dropped = 0;
    std::map<std::string, std::pair<int, int>> m_locations;

    void Report(int line, int column, std::string path, std::string message)
    {
        if (m_problems.size() >= kMaxProblems) {
            ++m_dropped;
            return;
        }
        m_problems.push_back({line, column, std::move(path), std::move(message)});
    }
    void Report(const JsonValue &at, std::string path, std::string message)
    {
        Report(at.line, at.column, std::move(path), std::move(message));
    }

    void Note(const std::string &path, const JsonValue &v) { m_locations.emplace(path, std::pair{v.line, v.column}); }

    // The value's place, or the nearest enclosing one found.
    std::pair<int, int> Locate(std::string path) const
    {
        for (;;) {
            const auto it = m_locations.find(path);
            if (it != m_locations.end()) return it->second;
            const std::size_t cut = path.find_last_of(".[");
            if (cut == std::string::npos || cut == 0) return {0, 0};
            path.resize(cut);
        }
    }

    template <typename Handle>
    void Members(const JsonValue &object, const std::string &path, const std::vector<std::string_view> &known,
                 const char *what, Handle handle)
    {
        std::map<std::string, const JsonMember *> seen;
        for (const JsonMember &m : object.members) {
            const std::string childPath = JsonChild(path, m.key);
            const auto [it, inserted] = seen.emplace(m.key, &m);
            if (!inserted) {
                Report(m.line, m.column, childPath,
                       "given a second time (first at line " + std::to_string(it->second->line) + ", column " +
                           std::to_string(it->second->column) + "); give each key once");
                continue;
            }
            if (std::find(known.begin(), known.end(), m.key) == known.end()) {
                Report(m.line, m.column, childPath, JsonUnknownKey(m.key, known, what));
                continue;
            }
            Note(childPath, m.value);
            handle(m, childPath);
        }
    }

    bool ReadHeader(const JsonValue &document)
    {
        const JsonMember *format = nullptr, *version = nullptr;
        for (const JsonMember &m : document.members) {
            if (m.key == "format" && !format) format = &m;
            if (m.key == "version" && !version) version = &m;
        }
        if (!format) {
            Report(document, "format", "missing; a plant file has \"format\": \"" + std::string(kPlantFormat) + "\"");
            return false;
        }
        if (format->value.kind != Kind::String || format->value.text != kPlantFormat) {
            Report(format->value, "format",
                   "expected \"" + std::string(kPlantFormat) + "\", got " + JsonDescribe(format->value));
            return false;
        }
        if (!version) {
            Report(document, "version", "missing; this reader reads version " + std::to_string(kPlantVersion));
            return false;
        }
        const JsonValue &v = version->value;
        if (v.kind == Kind::Number && v.number > kPlantVersion && std::floor(v.number) == v.number) {
            Report(v, "version", "this file is version " + Printable(v.text) +
                                     ", written by a later Lirvo; this reader reads version " +
                                     std::to_string(kPlantVersion));
            return false;
        }
        if (v.kind != Kind::Number || v.number != kPlantVersion) {
            Report(v, "version", "expected " + std::to_string(kPlantVersion) + ", got " + JsonDescribe(v));
            return false;
        }
        return true;
    }

    std::optional<double> Number(const JsonValue &v, const std::string &path, const std::string &expected)
    {
        if (v.kind != Kind::Number) {
            Report(v, path, "expected " + expected + ", got " + JsonDescribe(v));
            return std::nullopt;
        }
        return v.number;
    }

    // Typed design pressures, as a circuit file's; the design holds each to
    // its side's operating pressure.
    std::optional<double> DesignPressure(const JsonValue &v, const std::string &path)
    {
        return Ranged(v, path, "a design pressure", 0, true, kMaxDesignPressureBar, "bar g (gauge)");
    }

    std::optional<double> Ranged(const JsonValue &v, const std::string &path, const char *what, double low,
                                 bool lowOpen, double high, const char *unit)
    {
        const std::string expected = std::string(what) + (lowOpen ? " above " : " from ") + JsonNumber(low) +
                                     (lowOpen ? " and up to " : " to ") + JsonNumber(high) + " " + unit;
        const std::optional<double> x = Number(v, path, expected);
        if (!x) return std::nullopt;
        if ((lowOpen ? !(*x > low) : !(*x >= low)) || !(*x <= high)) {
            Report(v, path, "expected " + expected + ", got " + JsonDescribe(v));
            return std::nullopt;
        }
        return x;
    }

    std::optional<std::string> Id(const JsonValue &v, const std::string &path, const char *what)
    {
        if (v.kind != Kind::String) {
            Report(v, path, std::string("expected ") + what + " as a string, got " + JsonDescribe(v));
            return std::nullopt;
        }
        return v.text;
    }

    void ReadTop(const JsonValue &document, Plant &plant)
    {
        const JsonMember *refrigerant = nullptr, *evaporating = nullptr, *condensing = nullptr, *loads = nullptr,
                         *segments = nullptr, *efficiency = nullptr, *discharge = nullptr, *gasCooler = nullptr,
                         *gasCoolerOutlet = nullptr, *receiver = nullptr, *receiverPressure = nullptr;
        std::optional<double> t0, tk, pGasCooler, tGasCoolerOutlet, pReceiver;
        Members(document, "", kTopKeys, "a plant", [&](const JsonMember &m, const std::string &path) {
            const std::string &k = m.key;
            const JsonValue &v = m.value;
            if (k == "refrigerant") {
                refrigerant = &m;
                if (v.kind != Kind::String)
                    Report(v, path, "expected the refrigerant's name, as in \"R448A\", got " + JsonDescribe(v));
                else if (!fluids::findFluid(v.text))
                    Report(v, path, "unknown refrigerant " + JsonDescribe(v) + "; lirvo-props --list names the refrigerants");
                else
                    plant.refrigerant = v.text;
            } else if (k == "evaporating_c") {
                evaporating = &m;
                t0 = Number(v, path, "a temperature in °C");
            } else if (k == "condensing_c") {
                condensing = &m;
                tk = Number(v, path, "a temperature in °C");
            } else if (k == "superheat_k") {
                if (auto x = Ranged(v, path, "a superheat", 0, false, kMaxSuperheatK, "K")) plant.superheatK = *x;
            } else if (k == "subcooling_k") {
                if (auto x = Ranged(v, path, "a subcooling", 0, false, kMaxSubcoolingK, "K")) plant.subcoolingK = *x;
            } else if (k == "isentropic_efficiency") {
                if (v.kind != Kind::Null) {
                    efficiency = &m;
                    plant.isentropicEfficiency = Ranged(v, path, "an efficiency", kMinEfficiency, false, kMaxEfficiency,
                                                        "(a fraction, not per cent)");
                }
            } else if (k == "discharge_c") {
                if (v.kind != Kind::Null) {
                    discharge = &m;
                    plant.dischargeC = Number(v, path, "a temperature in °C");
                }
            } else if (k == "ambient_class_c") {
                if (v.kind == Kind::Null) return;
                const std::optional<design::AmbientClass> ambient =
                    v.kind == Kind::Number ? design::ambientClassOf(v.number) : std::nullopt;
                if (!ambient)
                    Report(v, path, "expected the ambient class of EN 378-2, 32, 38 or 43 (°C, the highest ambient), got " +
                                        JsonDescribe(v));
                else
                    plant.ambient = *ambient;
            } else if (k == "design_pressure_high_bar_g") {
                if (v.kind != Kind::Null) plant.designPressureHighBar = DesignPressure(v, path);
            } else if (k == "design_pressure_low_bar_g") {
                if (v.kind != Kind::Null) plant.designPressureLowBar = DesignPressure(v, path);
            } else if (k == "design_pressure_receiver_bar_g") {
                if (v.kind != Kind::Null) {
                    receiverPressure = &m;
                    plant.designPressureReceiverBar = DesignPressure(v, path);
                }
            } else if (k == "gas_cooler_bar") {
                gasCooler = &m;
                pGasCooler = Ranged(v, path, "a gas-cooler pressure (absolute)", 0, true, kMaxGasCoolerBar, "bar");
            } else if (k == "gas_cooler_outlet_c") {
                gasCoolerOutlet = &m;
                tGasCoolerOutlet = Number(v, path, "a temperature in °C");
            } else if (k == "receiver_bar") {
                receiver = &m;
                pReceiver = Ranged(v, path, "a receiver pressure (absolute)", 0, true, kMaxGasCoolerBar, "bar");
            } else if (k == "low_evaporating_c") {
                if (v.kind != Kind::Null) plant.lowEvaporatingC = Number(v, path, "a temperature in °C");
            } else if (k == "limits") {
                ReadLimits(v, path, plant.limits);
            } else if (k == "loads") {
                loads = &m;
                ReadLoads(v, path, plant.loads);
            } else if (k == "segments") {
                segments = &m;
                ReadSegments(v, path, plant.segments);
            }
        });
        if (!refrigerant) Report(document, "refrigerant", "missing; give the refrigerant's name, as in \"R448A\"");
        if (!evaporating) Report(document, "evaporating_c", "missing; give the evaporating temperature (dew point) in °C");
        const bool transcritical = gasCooler || gasCoolerOutlet || receiver;
        if (!condensing && !transcritical)
            Report(document, "condensing_c",
                   "missing; give the condensing temperature (dew point) in °C, or for a transcritical R744 plant "
                   "gas_cooler_bar, gas_cooler_outlet_c and receiver_bar");
        if (transcritical) {
            if (condensing)
                Report(condensing->value, "condensing_c",
                       "a transcritical plant has no condensing temperature: give condensing_c or gas_cooler_bar, "
                       "gas_cooler_outlet_c and receiver_bar, not both");
            if (!gasCooler) Report(document, "gas_cooler_bar", "missing; give the gas cooler's pressure (absolute) in bar");
            if (!gasCoolerOutlet)
                Report(document, "gas_cooler_outlet_c",
                       "missing; give the gas cooler's outlet temperature on the warmest design day in °C");
            if (!receiver)
                Report(document, "receiver_bar", "missing; give the receiver's (flash tank's) pressure (absolute) in bar");
            if (pGasCooler && tGasCoolerOutlet && pReceiver)
                plant.transcritical = design::TranscriticalInput{*pGasCooler, *tGasCoolerOutlet, *pReceiver};
        } else if (receiverPressure) {
            Report(receiverPressure->value, "design_pressure_receiver_bar_g",
                   "only a transcritical plant (gas_cooler_bar) has a receiver side; give design_pressure_high_bar_g "
                   "for the liquid");
        }
        if (!loads) Report(document, "loads", "missing; give the loads (evaporators) as an array");
        if (!segments) Report(document, "segments", "missing; give the segments of the lines as an array");
        if (efficiency && discharge) {
            const JsonMember *second = discharge->line > efficiency->line ||
                                               (discharge->line == efficiency->line && discharge->column > efficiency->column)
                                           ? discharge
                                           : efficiency;
            Report(second->line, second->column, second->key, "give isentropic_efficiency or discharge_c, not both");
        }
        if (discharge) plant.isentropicEfficiency.reset();

        if (t0) plant.evaporatingC = *t0;
        if (tk) plant.condensingC = *tk;
        if (const fluids::Fluid *f = fluids::findFluid(plant.refrigerant); f && t0 && tk && refrigerant) {
            const double tMin = f->Tmin() - kZeroCelsius, tCrit = f->Tcrit() - kZeroCelsius;
            if (!(*t0 >= tMin))
                Report(evaporating->value, "evaporating_c",
                       "expected a temperature at or above " + JsonNumber(std::round(tMin * 100) / 100) +
                           " °C, the lower limit of " + std::string(f->name()) + "'s equation of state, got " +
                           JsonDescribe(evaporating->value));
            else if (!(*tk > *t0))
                Report(condensing->value, "condensing_c",
                       "expected a temperature above evaporating_c, got " + JsonDescribe(condensing->value));
            else if (!(*tk < tCrit))
                Report(condensing->value, "condensing_c",
                       "expected a temperature below " + JsonNumber(std::round(tCrit * 100) / 100) +
                           " °C, the critical temperature of " + std::string(f->name()) + ", got " +
                           JsonDescribe(condensing->value));
            if (plant.dischargeC && discharge && !(*plant.dischargeC > *tk))
                Report(discharge->value, "discharge_c",
                       "expected a temperature above condensing_c, since the compressor delivers superheated gas, got " +
                           JsonDescribe(discharge->value));
            for (std::size_t i = 0; i < plant.loads.size(); ++i) {
                const std::optional<double> &own = plant.loads[i].evaporatingC;
                const std::string p = Item("loads", i) + ".evaporating_c";
                if (own && !(*own >= *t0 && *own < *tk))
                    Report(Locate(p).first, Locate(p).second, p,
                           "expected a temperature from the plant's evaporating_c up to below its condensing_c, got " +
                               JsonNumber(*own));
            }
        }
    }

    void ReadLimits(const JsonValue &object, const std::string &path, design::PlantLimits &limits)
    {
        if (object.kind != Kind::Object) {
            Report(object, path, "expected an object of limits by kind of line, got " + JsonDescribe(object));
            return;
        }
        Members(object, path, KindNames(), "limits", [&](const JsonMember &m, const std::string &p) {
            const SegmentKind kind = *design::findSegmentKind(m.key);
            design::KindLimits &l = limits.of(kind);
            if (m.value.kind != Kind::Object) {
                Report(m.value, p, "expected an object of a line's limits, got " + JsonDescribe(m.value));
                return;
            }
            // A transcritical plant's discharge and gas-cooler outlet are
            // supercritical: budgeted in kPa (KindLimits::budgetKPa).
            const bool supercritical = kind == SegmentKind::Discharge || kind == SegmentKind::GasCoolerOutlet;
            std::vector<std::string_view> keys = {"max_velocity_m_s"};
            if (kind == SegmentKind::PumpedLiquid || supercritical) keys.insert(keys.begin(), "budget_kpa");
            if (kind != SegmentKind::PumpedLiquid && kind != SegmentKind::CondenserDrain &&
                kind != SegmentKind::GasCoolerOutlet)
                keys.insert(keys.begin(), "budget_k");
            Members(m.value, p, keys, "these limits", [&](const JsonMember &x, const std::string &q) {
                if (x.key == "budget_k") {
                    if (auto v = Ranged(x.value, q, "a temperature-loss budget", 0, true, kMaxBudgetK, "K")) l.budget = *v;
                } else if (x.key == "budget_kpa") {
                    if (auto v = Ranged(x.value, q, "a pressure-drop budget", 0, true, kMaxBudgetKPa, "kPa"))
                        (supercritical ? l.budgetKPa : l.budget) = *v;
                } else if (auto v = Ranged(x.value, q, "a velocity", 0, true, kMaxVelocityMS, "m/s")) {
                    l.maxVelocityMS = *v;
                }
            });
        });
    }

    void ReadLoads(const JsonValue &array, const std::string &path, std::vector<Load> &loads)
    {
        if (array.kind != Kind::Array) {
            Report(array, path, "expected an array of loads, got " + JsonDescribe(array));
            return;
        }
        if (array.items.size() > kMaxLoads) {
            Report(array, path, "expected at most " + std::to_string(kMaxLoads) + " loads, got " +
                                    std::to_string(array.items.size()));
            return;
        }
        for (std::size_t i = 0; i < array.items.size(); ++i) {
            const JsonValue &object = array.items[i];
            const std::string p = Item(path, i);
            Note(p, object);
            if (object.kind != Kind::Object) {
                Report(object, p, "expected an object (a load), got " + JsonDescribe(object));
                continue;
            }
            Load l;
            const JsonMember *capacity = nullptr, *massFlow = nullptr, *minKW = nullptr, *minPct = nullptr,
                             *rate = nullptr, *quality = nullptr;
            bool hasId = false;
            Members(object, p, kLoadKeys, "a load", [&](const JsonMember &m, const std::string &q) {
                const JsonValue &v = m.value;
                if (m.key == "id") {
                    if (auto id = Id(v, q, "the load's id")) {
                        l.id = *id;
                        hasId = true;
                    }
                    return;
                }
                if (v.kind == Kind::Null) return;
                if (m.key == "capacity_kw") {
                    capacity = &m;
                    l.capacityKW = Ranged(v, q, "a capacity", kMinCapacityKW, false, kMaxCapacityKW, "kW");
                } else if (m.key == "mass_flow_kg_h") {
                    massFlow = &m;
                    l.massFlowKgH = Ranged(v, q, "a mass flow", kMinMassFlowKgH, false, kMaxMassFlowKgH, "kg/h");
                } else if (m.key == "minimum_capacity_kw") {
                    minKW = &m;
                    l.minimumCapacityKW = Ranged(v, q, "a capacity", 0, true, kMaxCapacityKW, "kW");
                } else if (m.key == "minimum_capacity_percent") {
                    minPct = &m;
                    l.minimumCapacityPercent = Ranged(v, q, "a share of the capacity", 0, true, 100, "%");
                } else if (m.key == "evaporating_c") {
                    l.evaporatingC = Number(v, q, "a temperature in °C");
                } else if (m.key == "circulation_rate") {
                    rate = &m;
                    l.circulationRate = Ranged(v, q, "a circulation rate", 1, false, kMaxCirculationRate, "");
                } else if (m.key == "outlet_quality") {
                    quality = &m;
                    l.outletQuality = Ranged(v, q, "a quality", 0, true, 1, "");
                } else if (m.key == "stage") {
                    const std::optional<design::Stage> stage =
                        v.kind == Kind::String ? design::findStage(v.text) : std::nullopt;
                    if (!stage)
                        Report(v, q, "expected \"medium\" (the plant's suction) or \"low\" (a booster's), got " +
                                         JsonDescribe(v));
                    else
                        l.stage = *stage;
                }
            });
            if (!hasId) Report(object, p + ".id", "missing; give the load an id, as in \"E1\"");
            if (!capacity && !massFlow) Report(object, p + ".capacity_kw", "missing; give capacity_kw (kW) or mass_flow_kg_h (kg/h)");
            Exclusive(p, capacity, massFlow, "give capacity_kw or mass_flow_kg_h, not both");
            Exclusive(p, minKW, minPct, "give minimum_capacity_kw or minimum_capacity_percent, not both");
            Exclusive(p, rate, quality, "give circulation_rate or outlet_quality, not both");
            if (l.minimumCapacityKW && l.capacityKW && !(*l.minimumCapacityKW <= *l.capacityKW))
                Report(minKW->value, p + ".minimum_capacity_kw",
                       "expected a capacity up to capacity_kw, got " + JsonDescribe(minKW->value));
            loads.push_back(std::move(l));
        }
    }

    void Exclusive(const std::string &path, const JsonMember *a, const JsonMember *b, const char *words)
    {
        if (!a || !b) return;
        const JsonMember *second = a->line != b->line ? (a->line > b->line ? a : b) : (a->column > b->column ? a : b);
        Report(second->line, second->column, JsonChild(path, second->key), words);
    }

    void ReadSegments(const JsonValue &array, const std::string &path, std::vector<Segment> &segments)
    {
        if (array.kind != Kind::Array) {
            Report(array, path, "expected an array of segments, got " + JsonDescribe(array));
            return;
        }
        if (array.items.size() > kMaxSegments) {
            Report(array, path, "expected at most " + std::to_string(kMaxSegments) + " segments, got " +
                                    std::to_string(array.items.size()));
            return;
        }
        for (std::size_t i = 0; i < array.items.size(); ++i) {
            const JsonValue &object = array.items[i];
            const std::string p = Item(path, i);
            Note(p, object);
            if (object.kind != Kind::Object) {
                Report(object, p, "expected an object (a segment), got " + JsonDescribe(object));
                continue;
            }
            Segment s;
            bool hasId = false, hasTo = false, hasKind = false, lengthOk = true;
            const JsonMember *rise = nullptr;
            Members(object, p, kSegmentKeys, "a segment", [&](const JsonMember &m, const std::string &q) {
                const JsonValue &v = m.value;
                const std::string &k = m.key;
                if (k == "id") {
                    if (auto id = Id(v, q, "the segment's id")) {
                        s.id = *id;
                        hasId = true;
                    }
                } else if (k == "to") {
                    if (auto id = Id(v, q, "the id of the segment it flows into, or \"plant\",")) {
                        s.to = *id;
                        hasTo = true;
                    }
                } else if (k == "kind") {
                    const std::optional<SegmentKind> kind = v.kind == Kind::String ? design::findSegmentKind(v.text)
                                                                                   : std::nullopt;
                    if (!kind) {
                        std::string list;
                        const auto names = KindNames();
                        for (std::size_t j = 0; j < names.size(); ++j)
                            list += (j == 0 ? "" : j + 1 == names.size() ? " or " : ", ") + ("\"" + std::string(names[j]) + "\"");
                        Report(v, q, "expected the kind " + list + ", got " + JsonDescribe(v));
                    } else {
                        s.kind = *kind;
                        hasKind = true;
                    }
                } else if (k == "load") {
                    if (v.kind != Kind::Null)
                        if (auto id = Id(v, q, "the id of the load at its far end")) s.load = *id;
                } else if (k == "catalogue") {
                    if (v.kind != Kind::String || !design::findCatalogue(v.text)) {
                        std::string list;
                        const auto cats = design::catalogues();
                        for (std::size_t j = 0; j < cats.size(); ++j)
                            list += (j == 0 ? "" : j + 1 == cats.size() ? " or " : ", ") + ("\"" + std::string(cats[j].key) + "\"");
                        Report(v, q, "expected the catalogue " + list + ", got " + JsonDescribe(v));
                    } else {
                        s.catalogue = v.text;
                    }
                } else if (k == "length_m") {
                    if (auto x = Ranged(v, q, "a length", 0, false, kMaxLengthM, "m")) s.lengthM = *x;
                    else lengthOk = false;
                } else if (k == "rise_m") {
                    if (auto x = Ranged(v, q, "a rise", -kMaxLengthM, false, kMaxLengthM, "m")) {
                        s.riseM = *x;
                        rise = &m;
                    }
                } else if (k == "fittings") {
                    ReadFittings(v, q, s.fittings);
                } else if (k == "extra_length_m") {
                    if (auto x = Ranged(v, q, "an equivalent length", 0, false, kMaxLengthM, "m")) s.extraLengthM = *x;
                } else if (k == "components_kpa") {
                    ReadComponents(v, q, s.componentsKPa);
                } else if (k == "diversity_percent") {
                    if (auto x = Ranged(v, q, "a diversity factor", 0, true, 100, "%")) s.diversityPercent = *x;
                } else if (k == "minimum_loads") {
                    if (v.kind != Kind::Array) {
                        Report(v, q, "expected an array of load ids, got " + JsonDescribe(v));
                        return;
                    }
                    for (std::size_t j = 0; j < v.items.size(); ++j) {
                        Note(Item(q, j), v.items[j]);
                        if (auto id = Id(v.items[j], Item(q, j), "a load's id")) s.minimumLoads.push_back(*id);
                    }
                } else if (k == "quality") {
                    if (auto x = Ranged(v, q, "a quality from 0 (the liquid alone)", 0, false, 0.99, "")) s.quality = *x;
                } else if (k == "design_pressure_bar_g") {
                    if (v.kind != Kind::Null) s.designPressureBar = DesignPressure(v, q);
                }
            });
            if (!hasId) Report(object, p + ".id", "missing; give the segment an id, as in \"B1\"");
            if (!hasTo) Report(object, p + ".to", "missing; give the id of the segment it flows into, or \"plant\"");
            if (!hasKind) Report(object, p + ".kind", "missing; give its kind, as in \"dry-suction\"");
            if (rise && lengthOk && !(std::fabs(s.riseM) <= s.lengthM))
                Report(rise->value, p + ".rise_m",
                       "expected a rise no larger than the segment's length (" + JsonNumber(s.lengthM) +
                           " m) either way, got " + JsonDescribe(rise->value));
            segments.push_back(std::move(s));
        }
    }

    void ReadFittings(const JsonValue &object, const std::string &path, design::Fittings &fittings)
    {
        if (object.kind != Kind::Object) {
            Report(object, path, "expected an object of fitting counts, got " + JsonDescribe(object));
            return;
        }
        Members(object, path, FittingNames(), "fittings", [&](const JsonMember &m, const std::string &p) {
            const JsonValue &v = m.value;
            if (v.kind != Kind::Number || !(v.number >= 0) || std::floor(v.number) != v.number) {
                Report(v, p, "expected a non-negative integer, got " + JsonDescribe(v));
                return;
            }
            if (v.number > kMaxFittings) {
                Report(v, p, "expected at most " + std::to_string(kMaxFittings) + " fittings of a kind, got " +
                                 JsonDescribe(v));
                return;
            }
            for (const FittingKey &f : kFittingKeys)
                if (m.key == f.key) fittings.*f.field = static_cast<int>(v.number);
        });
    }

    void ReadComponents(const JsonValue &array, const std::string &path, std::vector<double> &components)
    {
        if (array.kind != Kind::Array) {
            Report(array, path, "expected an array of pressure drops in kPa, as in [14, 7], got " + JsonDescribe(array));
            return;
        }
        if (array.items.size() > kMaxComponents) {
            Report(array, path, "expected at most " + std::to_string(kMaxComponents) + " components, got " +
                                    std::to_string(array.items.size()));
            return;
        }
        for (std::size_t i = 0; i < array.items.size(); ++i) {
            const JsonValue &v = array.items[i];
            if (v.kind != Kind::Number || !(v.number >= 0) || !(v.number <= kMaxComponentKPa)) {
                Report(v, Item(path, i), "expected a pressure drop from 0 to " + JsonNumber(kMaxComponentKPa) +
                                             " kPa, got " + JsonDescribe(v));
                continue;
            }
            components.push_back(v.number);
        }
    }
};

void AppendOptional(std::string &out, const std::optional<double> &v) { out += v ? JsonNumber(*v) : "null"; }

} // namespace

PlantReadResult ReadPlant(std::string_view text)
{
    PlantReadResult result;
    if (text.size() > kMaxPlantBytes) {
        result.problems.push_back({0, 0, "", "larger than " + std::to_string(kMaxPlantBytes / 1024 / 1024) +
                                                 " MiB; a plant file of a thousand segments is some hundred kilobytes"});
        return result;
    }
    std::string_view body = text;
    if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
    if (body.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        result.problems.push_back({0, 0, "", "empty; expected a plant file (lirvo-design --example-plant writes one)"});
        return result;
    }
    if (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF") {
        result.problems.push_back({0, 0, "", "the file is UTF-16; save it as UTF-8"});
        return result;
    }
    Problem syntax;
    const std::optional<JsonValue> document = ParseJson(text, syntax);
    if (!document) {
        result.problems.push_back(syntax);
        return result;
    }
    return PlantReader().Read(*document);
}

bool IsPlantFile(std::string_view text)
{
    if (text.size() > kMaxPlantBytes) return false;
    Problem ignored;
    const std::optional<JsonValue> document = ParseJson(text, ignored);
    if (!document || document->kind != Kind::Object) return false;
    for (const JsonMember &m : document->members)
        if (m.key == "format") return m.value.kind == Kind::String && m.value.text == kPlantFormat;
    return false;
}

std::string WritePlant(const Plant &p)
{
    std::string out = "{\n  \"format\": " + JsonString(kPlantFormat);
    out += ",\n  \"version\": " + std::to_string(kPlantVersion);
    out += ",\n  \"refrigerant\": " + JsonString(p.refrigerant);
    out += ",\n  \"evaporating_c\": " + JsonNumber(p.evaporatingC);
    if (p.transcritical) {
        out += ",\n  \"gas_cooler_bar\": " + JsonNumber(p.transcritical->gasCoolerBar);
        out += ",\n  \"gas_cooler_outlet_c\": " + JsonNumber(p.transcritical->gasCoolerOutletC);
        out += ",\n  \"receiver_bar\": " + JsonNumber(p.transcritical->receiverBar);
    } else {
        out += ",\n  \"condensing_c\": " + JsonNumber(p.condensingC);
    }
    if (p.lowEvaporatingC) out += ",\n  \"low_evaporating_c\": " + JsonNumber(*p.lowEvaporatingC);
    out += ",\n  \"superheat_k\": " + JsonNumber(p.superheatK);
    out += ",\n  \"subcooling_k\": " + JsonNumber(p.subcoolingK);
    out += ",\n  \"isentropic_efficiency\": ";
    AppendOptional(out, p.isentropicEfficiency);
    out += ",\n  \"discharge_c\": ";
    AppendOptional(out, p.dischargeC);
    out += ",\n  \"ambient_class_c\": " + std::to_string(design::ambientClassC(p.ambient));
    out += ",\n  \"design_pressure_high_bar_g\": ";
    AppendOptional(out, p.designPressureHighBar);
    out += ",\n  \"design_pressure_low_bar_g\": ";
    AppendOptional(out, p.designPressureLowBar);
    if (p.transcritical) {
        out += ",\n  \"design_pressure_receiver_bar_g\": ";
        AppendOptional(out, p.designPressureReceiverBar);
    }
    // The booster's and the transcritical lines' limits where the plant may have them.
    const bool booster = p.lowEvaporatingC ||
                         std::any_of(p.loads.begin(), p.loads.end(), [](const Load &l) { return l.stage == design::Stage::Low; });
    out += ",\n  \"limits\": {";
    bool first = true;
    for (const SegmentKind kind : kKinds) {
        if ((kind == SegmentKind::BoosterSuction || kind == SegmentKind::BoosterDischarge) && !booster) continue;
        if ((kind == SegmentKind::GasCoolerOutlet || kind == SegmentKind::FlashGas) && !p.transcritical) continue;
        const design::KindLimits &l = p.limits.of(kind);
        out += (first ? "\n    " : ",\n    ") + JsonString(design::segmentKindName(kind)) + ": {";
        first = false;
        if (kind == SegmentKind::PumpedLiquid) out += "\"budget_kpa\": " + JsonNumber(l.budget) + ", ";
        else if (kind != SegmentKind::CondenserDrain && kind != SegmentKind::GasCoolerOutlet)
            out += "\"budget_k\": " + JsonNumber(l.budget) + ", ";
        if ((kind == SegmentKind::Discharge && p.transcritical) || kind == SegmentKind::GasCoolerOutlet)
            out += "\"budget_kpa\": " + JsonNumber(l.budgetKPa) + ", ";
        out += "\"max_velocity_m_s\": " + JsonNumber(l.maxVelocityMS) + "}";
    }
    out += "\n  },\n  \"loads\": [";
    for (std::size_t i = 0; i < p.loads.size(); ++i) {
        const Load &l = p.loads[i];
        out += i == 0 ? "\n    {" : ",\n    {";
        out += "\"id\": " + JsonString(l.id);
        out += ", \"capacity_kw\": ";
        AppendOptional(out, l.capacityKW);
        out += ", \"mass_flow_kg_h\": ";
        AppendOptional(out, l.massFlowKgH);
        out += ", \"minimum_capacity_kw\": ";
        AppendOptional(out, l.minimumCapacityKW);
        out += ", \"minimum_capacity_percent\": ";
        AppendOptional(out, l.minimumCapacityPercent);
        out += ", \"evaporating_c\": ";
        AppendOptional(out, l.evaporatingC);
        out += ", \"circulation_rate\": ";
        AppendOptional(out, l.circulationRate);
        out += ", \"outlet_quality\": ";
        AppendOptional(out, l.outletQuality);
        if (l.stage != design::Stage::Medium) out += ", \"stage\": " + JsonString(design::stageName(l.stage));
        out += "}";
    }
    out += p.loads.empty() ? "],\n  \"segments\": [" : "\n  ],\n  \"segments\": [";
    for (std::size_t i = 0; i < p.segments.size(); ++i) {
        const Segment &s = p.segments[i];
        out += i == 0 ? "\n    {" : ",\n    {";
        out += "\"id\": " + JsonString(s.id) + ", \"to\": " + JsonString(s.to) +
               ", \"kind\": " + JsonString(design::segmentKindName(s.kind)) +
               ", \"load\": " + (s.load ? JsonString(*s.load) : std::string("null"));
        out += ",\n     \"catalogue\": " + JsonString(s.catalogue) + ", \"length_m\": " + JsonNumber(s.lengthM) +
               ", \"rise_m\": " + JsonNumber(s.riseM) + ", \"extra_length_m\": " + JsonNumber(s.extraLengthM);
        out += ",\n     \"fittings\": {";
        for (std::size_t j = 0; j < std::size(kFittingKeys); ++j)
            out += (j == 0 ? "\"" : ", \"") + std::string(kFittingKeys[j].key) +
                   "\": " + std::to_string(s.fittings.*kFittingKeys[j].field);
        out += "},\n     \"components_kpa\": [";
        for (std::size_t j = 0; j < s.componentsKPa.size(); ++j)
            out += (j == 0 ? "" : ", ") + JsonNumber(s.componentsKPa[j]);
        out += "], \"diversity_percent\": " + JsonNumber(s.diversityPercent) + ", \"minimum_loads\": [";
        for (std::size_t j = 0; j < s.minimumLoads.size(); ++j)
            out += (j == 0 ? "" : ", ") + JsonString(s.minimumLoads[j]);
        out += "], \"quality\": " + JsonNumber(s.quality) + ", \"design_pressure_bar_g\": ";
        AppendOptional(out, s.designPressureBar);
        out += "}";
    }
    out += p.segments.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

namespace {

Load ExampleLoad(std::string id, double kw, double minimumPercent)
{
    Load l;
    l.id = std::move(id);
    l.capacityKW = kw;
    l.minimumCapacityPercent = minimumPercent;
    return l;
}

Segment ExampleSegment(std::string id, std::string to, SegmentKind kind, std::optional<std::string> load,
                       double length, double rise, std::string catalogue)
{
    Segment s;
    s.id = std::move(id);
    s.to = std::move(to);
    s.kind = kind;
    s.load = std::move(load);
    s.lengthM = length;
    s.riseM = rise;
    s.catalogue = std::move(catalogue);
    return s;
}

} // namespace

Plant ExamplePlant()
{
    Plant p;
    p.refrigerant = "R448A";
    p.evaporatingC = -8;
    p.condensingC = 40;
    p.superheatK = 8;
    p.subcoolingK = 3;
    p.isentropicEfficiency = 0.7;
    p.loads = {ExampleLoad("dairy", 9, 60),       ExampleLoad("meat", 7.5, 60),     ExampleLoad("produce", 6, 60),
               ExampleLoad("deli", 4.5, 60),      ExampleLoad("drinks", 5, 60),     ExampleLoad("room-meat", 8, 70),
               ExampleLoad("room-dairy", 5.5, 70), ExampleLoad("room-veg", 6.5, 70)};
    // The vegetable room runs warmer, behind a pressure regulator.
    p.loads[7].evaporatingC = -2;
    const std::string cu = "en12735";
    const SegmentKind sx = SegmentKind::DrySuction, lq = SegmentKind::Liquid;
    // Suction: the sales floor's cabinets on one main, the cold rooms on a
    // second that rises 4 m to the rack's mezzanine.
    p.segments = {
        ExampleSegment("s-floor", "plant", sx, {}, 35, 0, cu),
        ExampleSegment("s-dairy", "s-floor", sx, "dairy", 8, 0, cu),
        ExampleSegment("s-meat", "s-floor", sx, "meat", 12, 0, cu),
        ExampleSegment("s-produce", "s-floor", sx, "produce", 16, 0, cu),
        ExampleSegment("s-deli", "s-floor", sx, "deli", 20, 0, cu),
        ExampleSegment("s-drinks", "s-floor", sx, "drinks", 24, 0, cu),
        ExampleSegment("s-rooms", "plant", sx, {}, 18, 4, cu),
        ExampleSegment("s-room-meat", "s-rooms", sx, "room-meat", 6, 0, cu),
        ExampleSegment("s-room-dairy", "s-rooms", sx, "room-dairy", 9, 0, cu),
        ExampleSegment("s-room-veg", "s-rooms", sx, "room-veg", 12, 0, cu),
        ExampleSegment("l-main", "plant", lq, {}, 10, -3, cu),
        ExampleSegment("l-floor", "l-main", lq, {}, 30, 0, cu),
        ExampleSegment("l-dairy", "l-floor", lq, "dairy", 8, 0, cu),
        ExampleSegment("l-meat", "l-floor", lq, "meat", 12, 0, cu),
        ExampleSegment("l-produce", "l-floor", lq, "produce", 16, 0, cu),
        ExampleSegment("l-deli", "l-floor", lq, "deli", 20, 0, cu),
        ExampleSegment("l-drinks", "l-floor", lq, "drinks", 24, 0, cu),
        ExampleSegment("l-rooms", "l-main", lq, {}, 12, 0, cu),
        ExampleSegment("l-room-meat", "l-rooms", lq, "room-meat", 6, 0, cu),
        ExampleSegment("l-room-dairy", "l-rooms", lq, "room-dairy", 9, 0, cu),
        ExampleSegment("l-room-veg", "l-rooms", lq, "room-veg", 12, 0, cu),
        ExampleSegment("discharge", "plant", SegmentKind::Discharge, {}, 25, 6, cu),
        ExampleSegment("drain", "plant", SegmentKind::CondenserDrain, {}, 8, -5, cu),
    };
    for (Segment &s : p.segments) {
        if (s.load) {
            s.fittings.elbow90Long = 4;
            s.fittings.teeBranch = 1;
            s.fittings.ballValve = 1;
        } else {
            s.fittings.elbow90Long = 6;
            s.fittings.teeRun = 2;
        }
    }
    p.segments[0].diversityPercent = 90;   // the cabinets do not all peak at once
    p.segments[6].minimumLoads = {"room-meat", "room-dairy"};
    p.segments[10].componentsKPa = {7};    // the filter drier at the receiver
    p.segments[21].minimumLoads = {"dairy", "meat", "room-meat"};
    p.segments[21].fittings.checkValve = 1;
    return p;
}

Plant ExampleAmmoniaPlant()
{
    Plant p;
    p.refrigerant = "R717";
    p.evaporatingC = -30;
    p.condensingC = 35;
    p.superheatK = 0;
    p.subcoolingK = 2;
    // An oil-injected screw compressor: its oil cooling holds the discharge
    // near 85 °C, where a dry compression from -30 °C would pass 200 °C.
    p.isentropicEfficiency.reset();
    p.dischargeC = 85;
    p.loads = {ExampleLoad("cooler-1", 60, 25), ExampleLoad("cooler-2", 60, 25), ExampleLoad("cooler-3", 45, 25),
               ExampleLoad("cooler-4", 35, 25)};
    for (Load &l : p.loads) l.circulationRate = 3;
    const std::string steel = "asme-sch40";
    const SegmentKind pl = SegmentKind::PumpedLiquid, wr = SegmentKind::WetReturn;
    p.segments = {
        ExampleSegment("pump-main", "plant", pl, {}, 40, 8, steel),
        ExampleSegment("feed-1", "pump-main", pl, "cooler-1", 6, 0, steel),
        ExampleSegment("feed-2", "pump-main", pl, "cooler-2", 14, 0, steel),
        ExampleSegment("feed-3", "pump-main", pl, "cooler-3", 22, 0, steel),
        ExampleSegment("feed-4", "pump-main", pl, "cooler-4", 30, 0, steel),
        ExampleSegment("return-main", "plant", wr, {}, 40, 3, steel),
        ExampleSegment("return-1", "return-main", wr, "cooler-1", 6, 0, steel),
        ExampleSegment("return-2", "return-main", wr, "cooler-2", 14, 0, steel),
        ExampleSegment("return-3", "return-main", wr, "cooler-3", 22, 0, steel),
        ExampleSegment("return-4", "return-main", wr, "cooler-4", 30, 0, steel),
        ExampleSegment("discharge", "plant", SegmentKind::Discharge, {}, 30, 8, steel),
        ExampleSegment("drain", "plant", SegmentKind::CondenserDrain, {}, 6, -3, steel),
    };
    for (Segment &s : p.segments) {
        s.fittings.elbow90Long = s.load ? 3 : 6;
        s.fittings.ballValve = s.load ? 2 : 1;
    }
    p.segments[1].componentsKPa = {20};   // each coil's flow-regulating valve
    p.segments[2].componentsKPa = {20};
    p.segments[3].componentsKPa = {20};
    p.segments[4].componentsKPa = {20};
    p.limits.pumpedLiquid = {60, 1.5};
    // At -30 degrees C a kelvin is 5.8 kPa, and the riser's head alone takes
    // most of it: wet returns are given one and a half.
    p.limits.wetReturn = {1.5, 20};
    return p;
}

Plant ExampleBoosterPlant()
{
    Plant p;
    p.refrigerant = "R744";
    p.evaporatingC = -8;
    p.lowEvaporatingC = -30;
    p.transcritical = design::TranscriticalInput{90, 35, 35};
    p.superheatK = 5;
    p.subcoolingK = 2;   // the receiver liquid's, by a subcooler
    p.loads = {ExampleLoad("dairy", 30, 40), ExampleLoad("meat", 40, 40), ExampleLoad("room-chill", 30, 50),
               ExampleLoad("freezers", 15, 40), ExampleLoad("room-frozen", 10, 50)};
    p.loads[3].stage = design::Stage::Low;
    p.loads[4].stage = design::Stage::Low;
    // K65 throughout: the suction's 60 bar g is beyond annealed copper of
    // the usual walls, and the high side's 120 bar g is K65's rating.
    const std::string k = "k65";
    const SegmentKind sx = SegmentKind::DrySuction, bs = SegmentKind::BoosterSuction, lq = SegmentKind::Liquid;
    p.segments = {
        ExampleSegment("s-main", "plant", sx, {}, 30, 0, k),
        ExampleSegment("s-dairy", "s-main", sx, "dairy", 12, 0, k),
        ExampleSegment("s-meat", "s-main", sx, "meat", 18, 0, k),
        ExampleSegment("s-room-chill", "s-main", sx, "room-chill", 10, 0, k),
        ExampleSegment("b-main", "plant", bs, {}, 25, 0, k),
        ExampleSegment("b-freezers", "b-main", bs, "freezers", 15, 0, k),
        ExampleSegment("b-room-frozen", "b-main", bs, "room-frozen", 8, 0, k),
        ExampleSegment("l-main", "plant", lq, {}, 20, -3, k),
        ExampleSegment("l-dairy", "l-main", lq, "dairy", 12, 0, k),
        ExampleSegment("l-meat", "l-main", lq, "meat", 18, 0, k),
        ExampleSegment("l-room-chill", "l-main", lq, "room-chill", 10, 0, k),
        ExampleSegment("l-freezers", "l-main", lq, "freezers", 15, 0, k),
        ExampleSegment("l-room-frozen", "l-main", lq, "room-frozen", 8, 0, k),
        ExampleSegment("booster-discharge", "plant", SegmentKind::BoosterDischarge, {}, 4, 0, k),
        ExampleSegment("discharge", "plant", SegmentKind::Discharge, {}, 20, 6, k),
        ExampleSegment("gas-cooler-outlet", "plant", SegmentKind::GasCoolerOutlet, {}, 20, -6, k),
        ExampleSegment("flash-gas", "plant", SegmentKind::FlashGas, {}, 5, 0, k),
    };
    for (Segment &s : p.segments) {
        s.fittings.elbow90Long = s.load ? 4 : 6;
        if (s.load) s.fittings.teeBranch = 1;
        else s.fittings.teeRun = 2;
    }
    p.segments[7].componentsKPa = {10};   // the filter drier after the receiver
    // The discharge rises to the roof's gas cooler: the rack's smallest step
    // serves the dairy and meat cabinets together.
    p.segments[14].minimumLoads = {"dairy", "meat"};
    return p;
}

} // namespace lirvo::circuitfile
