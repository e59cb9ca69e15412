// The plant: its tree checked, the flows of each segment, the rows chosen by
// plant.h's rules, and every path's loss.

#include "plant.h"
#include "hydraulics.h"
#include "oilreturn.h"
#include "pressurerating.h"
#include "temploss.h"
#include "text.h"
#include "twophase.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <set>

namespace lirvo::design {

namespace {

constexpr double kCelsius = 273.15;
constexpr double kMaxLengthM = 10000, kMaxComponentKPa = 10000, kMaxBudgetK = 50, kMaxBudgetKPa = 10000;
constexpr double kMaxVelocityMS = 100, kMinCapacityKW = 0.01, kMaxCapacityKW = 100000;
constexpr double kMinMassFlowKgH = 0.1, kMaxMassFlowKgH = 10000000, kMaxCirculation = 100;
constexpr std::size_t kMaxComponents = 100;
constexpr int kMaxFittings = 1000;
constexpr double kSlowHorizontalShare = 0.75;

constexpr SegmentKind kKinds[] = {SegmentKind::DrySuction,     SegmentKind::Discharge,        SegmentKind::Liquid,
                                  SegmentKind::WetReturn,      SegmentKind::PumpedLiquid,     SegmentKind::CondenserDrain,
                                  SegmentKind::BoosterSuction, SegmentKind::BoosterDischarge, SegmentKind::GasCoolerOutlet,
                                  SegmentKind::FlashGas};

std::string seg(std::size_t i) { return "segments[" + std::to_string(i) + "]"; }
std::string ld(std::size_t i) { return "loads[" + std::to_string(i) + "]"; }

[[noreturn]] void fail(const std::string &key, const std::string &message)
{
    throw DesignError(key + " " + message, key);
}

void finite(const std::string &key, double v)
{
    if (!std::isfinite(v)) fail(key, text::exact(v) + " is not a finite number");
}

void range(const std::string &key, double v, double lo, double hi)
{
    finite(key, v);
    if (v < lo || v > hi) fail(key, text::exact(v) + " is outside " + text::exact(lo) + " to " + text::exact(hi));
}

// As a circuit's (design.cpp).
constexpr double kMaxDesignPressureBar = 1000;

void positive(const std::string &key, double v, double hi)
{
    finite(key, v);
    if (!(v > 0) || v > hi) fail(key, text::exact(v) + " must be above 0 and at most " + text::exact(hi));
}

bool plantWide(SegmentKind k) { return !loadFed(k); }
bool overfed(SegmentKind k) { return k == SegmentKind::WetReturn || k == SegmentKind::PumpedLiquid; }
// Lines whose suction is the low stage's, and the lines only a
// transcritical plant has.
bool lowStageLine(SegmentKind k) { return k == SegmentKind::BoosterSuction || k == SegmentKind::BoosterDischarge; }
bool transcriticalLine(SegmentKind k) { return k == SegmentKind::GasCoolerOutlet || k == SegmentKind::FlashGas; }

std::string faultMessage(const PlantFault &f)
{
    switch (f.kind) {
    case FaultKind::NoLoads: return "the plant has no load";
    case FaultKind::EmptyId: return "the id is empty";
    case FaultKind::ReservedId: return "\"plant\" is the plant's own name and cannot be an id";
    case FaultKind::DuplicateId: return "\"" + f.id + "\" is already the id of " + f.other;
    case FaultKind::UnknownTo: return "\"" + f.other + "\" names no segment";
    case FaultKind::KindMismatch: return "\"" + f.id + "\" flows into \"" + f.other + "\", a line of another kind";
    case FaultKind::Cycle: return "\"" + f.id + "\" is on a cycle of segments that never reaches the plant";
    case FaultKind::Orphan: return "\"" + f.id + "\" flows into a cycle and never reaches the plant";
    case FaultKind::UnknownLoad: return "\"" + f.other + "\" names no load";
    case FaultKind::LoadOnTwoSegments:
        return "load \"" + f.other + "\" is already on another segment of this kind; \"" + f.id + "\" names it again";
    case FaultKind::LeafWithoutLoad: return "\"" + f.id + "\" has no segment flowing into it and names no load";
    case FaultKind::LoadOnPlantWideLine:
        return "\"" + f.id + "\" is a discharge, condenser-drain, booster-discharge, gas-cooler-outlet or flash-gas "
               "segment: it carries the whole plant (or stage), not a load";
    case FaultKind::PlantWideBranches:
        return "\"" + f.id + "\" branches a line that carries the whole plant (or stage), which runs as one line";
    case FaultKind::MinimumLoadNotBelow: return "load \"" + f.other + "\" is not below \"" + f.id + "\"";
    case FaultKind::StageMismatch:
        return "load \"" + f.other + "\" evaporates in the other stage: a low-stage load is on booster-suction "
               "segments, every other on the plant's own suction";
    }
    return {};
}

const Catalogue *lookUp(const PlantRules &rules, std::string_view key)
{
    for (const Catalogue &c : rules.catalogues)
        if (c.key == key) return &c;
    return findCatalogue(key);
}

} // namespace

std::string_view segmentKindName(SegmentKind kind) noexcept
{
    switch (kind) {
    case SegmentKind::DrySuction: return "dry-suction";
    case SegmentKind::Discharge: return "discharge";
    case SegmentKind::Liquid: return "liquid";
    case SegmentKind::WetReturn: return "wet-return";
    case SegmentKind::PumpedLiquid: return "pumped-liquid";
    case SegmentKind::CondenserDrain: return "condenser-drain";
    case SegmentKind::BoosterSuction: return "booster-suction";
    case SegmentKind::BoosterDischarge: return "booster-discharge";
    case SegmentKind::GasCoolerOutlet: return "gas-cooler-outlet";
    case SegmentKind::FlashGas: return "flash-gas";
    }
    return "dry-suction";
}

std::span<const SegmentKind> segmentKinds() noexcept { return kKinds; }

bool budgetedInKilopascals(const Plant &plant, SegmentKind kind) noexcept
{
    return kind == SegmentKind::PumpedLiquid ||
           (plant.transcritical && (kind == SegmentKind::Discharge || kind == SegmentKind::GasCoolerOutlet));
}

double budgetOf(const Plant &plant, SegmentKind kind) noexcept
{
    const bool supercritical = kind != SegmentKind::PumpedLiquid && budgetedInKilopascals(plant, kind);
    return supercritical ? plant.limits.of(kind).budgetKPa : plant.limits.of(kind).budget;
}

std::string_view stageName(Stage stage) noexcept { return stage == Stage::Low ? "low" : "medium"; }

std::optional<Stage> findStage(std::string_view name) noexcept
{
    if (name == "medium") return Stage::Medium;
    if (name == "low") return Stage::Low;
    return std::nullopt;
}

std::optional<SegmentKind> findSegmentKind(std::string_view name) noexcept
{
    for (SegmentKind k : kKinds)
        if (segmentKindName(k) == name) return k;
    return std::nullopt;
}

bool loadFed(SegmentKind kind) noexcept
{
    return kind == SegmentKind::DrySuction || kind == SegmentKind::Liquid || kind == SegmentKind::WetReturn ||
           kind == SegmentKind::PumpedLiquid || kind == SegmentKind::BoosterSuction;
}

std::string_view faultName(FaultKind kind) noexcept
{
    switch (kind) {
    case FaultKind::NoLoads: return "no-loads";
    case FaultKind::EmptyId: return "empty-id";
    case FaultKind::ReservedId: return "reserved-id";
    case FaultKind::DuplicateId: return "duplicate-id";
    case FaultKind::UnknownTo: return "unknown-to";
    case FaultKind::KindMismatch: return "kind-mismatch";
    case FaultKind::Cycle: return "cycle";
    case FaultKind::Orphan: return "orphan";
    case FaultKind::UnknownLoad: return "unknown-load";
    case FaultKind::LoadOnTwoSegments: return "load-on-two-segments";
    case FaultKind::LeafWithoutLoad: return "leaf-without-load";
    case FaultKind::LoadOnPlantWideLine: return "load-on-plant-wide-line";
    case FaultKind::PlantWideBranches: return "plant-wide-branches";
    case FaultKind::MinimumLoadNotBelow: return "minimum-load-not-below";
    case FaultKind::StageMismatch: return "stage-mismatch";
    }
    return "no-loads";
}

std::string_view segmentLimitName(SegmentLimit limit) noexcept
{
    switch (limit) {
    case SegmentLimit::Gradient: return "gradient";
    case SegmentLimit::Ceiling: return "ceiling";
    case SegmentLimit::OilReturn: return "oil-return";
    case SegmentLimit::DrainVelocity: return "drain-velocity";
    case SegmentLimit::Pressure: return "pressure";
    }
    return "gradient";
}

std::string_view findingName(FindingKind kind) noexcept
{
    switch (kind) {
    case FindingKind::SegmentNoRow: return "segment-no-row";
    case FindingKind::PathOverBudget: return "path-over-budget";
    case FindingKind::PathFlashes: return "path-flashes";
    case FindingKind::LiquidHoldBack: return "liquid-hold-back";
    case FindingKind::SlowAtMinimumLoad: return "slow-at-minimum-load";
    case FindingKind::DrainNeedsDrop: return "drain-needs-drop";
    case FindingKind::DrainNotSelfVenting: return "drain-not-self-venting";
    case FindingKind::PitchToDrainPoints: return "pitch-to-drain-points";
    case FindingKind::NoMinimumLoad: return "no-minimum-load";
    }
    return "segment-no-row";
}

const KindLimits &PlantLimits::of(SegmentKind kind) const
{
    switch (kind) {
    case SegmentKind::DrySuction: return drySuction;
    case SegmentKind::Discharge: return discharge;
    case SegmentKind::Liquid: return liquid;
    case SegmentKind::WetReturn: return wetReturn;
    case SegmentKind::PumpedLiquid: return pumpedLiquid;
    case SegmentKind::CondenserDrain: return condenserDrain;
    case SegmentKind::BoosterSuction: return boosterSuction;
    case SegmentKind::BoosterDischarge: return boosterDischarge;
    case SegmentKind::GasCoolerOutlet: return gasCoolerOutlet;
    case SegmentKind::FlashGas: return flashGas;
    }
    return drySuction;
}

KindLimits &PlantLimits::of(SegmentKind kind)
{
    return const_cast<KindLimits &>(static_cast<const PlantLimits &>(*this).of(kind));
}

const SegmentResult *PlantDesign::segment(std::string_view id) const
{
    for (const SegmentResult &s : segments)
        if (s.id == id) return &s;
    return nullptr;
}

const PathResult *PlantDesign::path(std::string_view load, SegmentKind kind) const
{
    for (const PathResult &p : paths)
        if (p.load == load && p.kind == kind) return &p;
    return nullptr;
}

// ---------------------------------------------------------------- the tree

std::vector<PlantFault> checkPlant(const Plant &plant)
{
    std::vector<PlantFault> faults;
    if (plant.loads.empty()) faults.push_back({FaultKind::NoLoads, "loads", {}, {}});

    std::map<std::string, std::size_t> loadIndex, segIndex;
    for (std::size_t i = 0; i < plant.loads.size(); ++i) {
        const std::string &id = plant.loads[i].id;
        if (id.empty()) faults.push_back({FaultKind::EmptyId, ld(i) + ".id", id, {}});
        else if (id == kPlantRoot) faults.push_back({FaultKind::ReservedId, ld(i) + ".id", id, {}});
        else if (auto [it, fresh] = loadIndex.emplace(id, i); !fresh)
            faults.push_back({FaultKind::DuplicateId, ld(i) + ".id", id, ld(it->second)});
    }
    const std::size_t n = plant.segments.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::string &id = plant.segments[i].id;
        if (id.empty()) faults.push_back({FaultKind::EmptyId, seg(i) + ".id", id, {}});
        else if (id == kPlantRoot) faults.push_back({FaultKind::ReservedId, seg(i) + ".id", id, {}});
        else if (auto [it, fresh] = segIndex.emplace(id, i); !fresh)
            faults.push_back({FaultKind::DuplicateId, seg(i) + ".id", id, seg(it->second)});
    }

    // parent[i]: the segment it flows into; n for the plant, n + 1 unknown.
    std::vector<std::size_t> parent(n, n);
    std::set<std::pair<int, std::string>> loadOnKind;
    for (std::size_t i = 0; i < n; ++i) {
        const Segment &s = plant.segments[i];
        if (s.to != kPlantRoot) {
            const auto it = segIndex.find(s.to);
            if (it == segIndex.end()) {
                faults.push_back({FaultKind::UnknownTo, seg(i) + ".to", s.id, s.to});
                parent[i] = n + 1;
            } else {
                parent[i] = it->second;
                if (plant.segments[it->second].kind != s.kind)
                    faults.push_back({FaultKind::KindMismatch, seg(i) + ".to", s.id, s.to});
            }
        }
        if (s.load) {
            if (plantWide(s.kind)) faults.push_back({FaultKind::LoadOnPlantWideLine, seg(i) + ".load", s.id, *s.load});
            else if (!loadIndex.count(*s.load)) faults.push_back({FaultKind::UnknownLoad, seg(i) + ".load", s.id, *s.load});
            else if (!loadOnKind.emplace(static_cast<int>(s.kind), *s.load).second)
                faults.push_back({FaultKind::LoadOnTwoSegments, seg(i) + ".load", s.id, *s.load});
            else if (s.kind != SegmentKind::Liquid &&
                     (plant.loads[loadIndex.at(*s.load)].stage == Stage::Low) != (s.kind == SegmentKind::BoosterSuction))
                faults.push_back({FaultKind::StageMismatch, seg(i) + ".load", s.id, *s.load});
        }
    }

    // Walk each chain toward the plant: 0 unseen, 1 on the walk, 2 reaches
    // the plant (or an unknown id, already said), 3 never does.
    std::vector<int> state(n, 0);
    for (std::size_t start = 0; start < n; ++start) {
        if (state[start]) continue;
        std::vector<std::size_t> walk;
        std::size_t i = start;
        while (i < n && state[i] == 0) {
            state[i] = 1;
            walk.push_back(i);
            i = parent[i];
        }
        int outcome = 2;
        if (i < n && state[i] == 1) {
            const auto loopStart = std::find(walk.begin(), walk.end(), i);
            for (auto it = loopStart; it != walk.end(); ++it) {
                faults.push_back({FaultKind::Cycle, seg(*it) + ".to", plant.segments[*it].id, {}});
                state[*it] = 3;
            }
            walk.erase(loopStart, walk.end());
            outcome = 3;
        } else if (i < n && state[i] == 3) {
            outcome = 3;
        }
        for (std::size_t w : walk) {
            if (outcome == 3)
                faults.push_back({FaultKind::Orphan, seg(w) + ".to", plant.segments[w].id, {}});
            state[w] = outcome;
        }
    }

    std::vector<std::size_t> childCount(n + 2, 0);
    std::map<std::pair<int, std::size_t>, int> wideInto;
    for (std::size_t i = 0; i < n; ++i) {
        ++childCount[parent[i]];
        const Segment &s = plant.segments[i];
        if (plantWide(s.kind) && ++wideInto[{static_cast<int>(s.kind), parent[i]}] > 1)
            faults.push_back({FaultKind::PlantWideBranches, seg(i) + ".to", s.id, s.to});
    }
    for (std::size_t i = 0; i < n; ++i) {
        const Segment &s = plant.segments[i];
        if (loadFed(s.kind) && childCount[i] == 0 && !s.load && state[i] == 2)
            faults.push_back({FaultKind::LeafWithoutLoad, seg(i), s.id, {}});
    }

    // Loads below each sound segment, for minimum_loads.
    for (std::size_t i = 0; i < n; ++i) {
        const Segment &s = plant.segments[i];
        for (std::size_t j = 0; j < s.minimumLoads.size(); ++j) {
            const std::string &name = s.minimumLoads[j];
            const std::string path = seg(i) + ".minimum_loads[" + std::to_string(j) + "]";
            if (!loadIndex.count(name)) {
                faults.push_back({FaultKind::UnknownLoad, path, s.id, name});
                continue;
            }
            if (plantWide(s.kind) || state[i] != 2) continue;
            bool below = false;
            for (std::size_t k = 0; k < n && !below; ++k) {
                if (plant.segments[k].load != name || plant.segments[k].kind != s.kind) continue;
                for (std::size_t a = k, steps = 0; a < n && steps <= n; a = parent[a], ++steps)
                    if (a == i) below = true;
            }
            if (!below) faults.push_back({FaultKind::MinimumLoadNotBelow, path, s.id, name});
        }
    }
    return faults;
}

// ---------------------------------------------------------------- design

namespace {

// A saturation curve near one state, tabulated on demand: nodes 1 K apart
// from the state along the curve (down for the suction and liquid lines, up
// for the discharge), each exact with its slope, and T between them by
// cubic Hermite interpolation in ln p, in which T is nearly straight
// (Clausius-Clapeyron): within a millionth of the loss (and 1e-6 K) of the
// exact inversion, test_plant holds every row of three fluids to it. A true mixture's
// saturation is a flash of its own, a hundred microseconds; a plant asks
// for thousands of losses and gets them from a dozen nodes.
class Curve {
public:
    enum class Side { DewDown, BubbleDown, DewUp };

    Curve(const fluids::Fluid &f, Side side, double T, double p, double dpdT) : m_fluid(&f), m_side(side)
    {
        m_nodes.push_back({T, std::log(p), p / dpdT});
    }

    temploss::Loss loss(double dp)
    {
        const Node first = m_nodes.front();   // a copy: extend() moves the nodes
        const double p = std::exp(first.lnp) + (m_side == Side::DewUp ? dp : -dp);
        if (!(p > 0)) return lowerBound(true);
        const double x = std::log(p);
        const bool up = m_side == Side::DewUp;
        for (std::size_t k = 0;; ++k) {
            if (k + 1 >= m_nodes.size() && !extend()) return lowerBound(false);
            const Node &a = m_nodes[k], &b = m_nodes[k + 1];
            if (up ? x > b.lnp : x < b.lnp) continue;
            const double h = b.lnp - a.lnp, t = (x - a.lnp) / h;
            const double t2 = t * t, t3 = t2 * t;
            const double T = (2 * t3 - 3 * t2 + 1) * a.T + (t3 - 2 * t2 + t) * h * a.dTdlnp +
                             (-2 * t3 + 3 * t2) * b.T + (t3 - t2) * h * b.dTdlnp;
            return {up ? T - first.T : first.T - T, false};
        }
    }

private:
    struct Node {
        double T, lnp, dTdlnp;
    };
    static constexpr double kStepK = 1;
    static constexpr std::size_t kMaxNodes = 60;

    bool extend()
    {
        if (m_ended || m_nodes.size() >= kMaxNodes) return false;
        const double T = m_nodes.back().T + (m_side == Side::DewUp ? kStepK : -kStepK);
        if (T <= m_fluid->Tmin() || T >= m_fluid->Tcrit() - 0.5) {
            m_ended = true;
            return false;
        }
        try {
            // The side followed alone: a blend's other curve would double the cost.
            const fluids::CurvePoint c = m_side == Side::BubbleDown ? fluids::bubbleCurveAtT(*m_fluid, T)
                                                                    : fluids::dewCurveAtT(*m_fluid, T);
            const double p = c.p, slope = c.dpdT;
            if (!(p > 0) || !(slope > 0)) throw fluids::FluidError("no slope");
            m_nodes.push_back({T, std::log(p), p / slope});
            return true;
        } catch (const fluids::FluidError &) {
            m_ended = true;
            return false;
        }
    }

    // Beyond the last node: the span to it, a lower bound.
    temploss::Loss lowerBound(bool offCurve)
    {
        while (!offCurve && extend()) {
        }
        const double span = std::abs(m_nodes.back().T - m_nodes.front().T);
        return {span, true};
    }

    const fluids::Fluid *m_fluid;
    Side m_side;
    std::vector<Node> m_nodes;
    bool m_ended = false;
};

struct LoadFlows {
    double capacityKW = 0;
    double massFlowKgS = 0;          // m_i, evaporated, DX
    double minimumShare = 1;
    bool minimumGiven = false;
    double vapourKgS = 0;            // overfed: evaporated
    double fedKgS = 0;               // overfed: fed
    int level = -1;                  // own suction level, or -1: the plant's
    double hSuction = 0;             // its evaporator's outlet
    bool low = false;                // the booster's
};

struct Level {
    double T0, p0;
    fluids::State suction;
};

struct Work {
    const Plant &plant;
    const PlantRules &rules;
    const fluids::Fluid &fluid;
    CircuitStates st;
    std::vector<Level> levels;                 // own evaporating temperatures
    std::vector<LoadFlows> loads;
    std::map<std::string, std::size_t> loadIndex, segIndex;
    std::vector<std::size_t> parent;           // n: the plant
    std::vector<std::vector<std::size_t>> children;
    std::vector<std::vector<std::size_t>> below;   // load indices
    std::optional<twophase::Saturated> satP0, satPk;
    fluids::State pumpLiquid;
    std::vector<int> segLevel;
    bool transcritical = false;
    int boosterLevel = -1;                     // the low stage's, when it has loads
    fluids::State boosterOutlet;               // the booster compressors' outlet at p0
    double gasCoolerShare = 1, flashShare = 0;   // of the evaporators' flow: 1/(1-x), x/(1-x)

    Work(const Plant &p, const PlantRules &r, const fluids::Fluid &f) : plant(p), rules(r), fluid(f) {}

    // Budgeted in kPa: no saturation to invert (pumped liquid, the drain's
    // unbudgeted drop, a transcritical plant's supercritical lines).
    bool kilopascalLine(SegmentKind k) const
    {
        return k == SegmentKind::CondenserDrain || budgetedInKilopascals(plant, k);
    }
    bool supercritical(SegmentKind k) const
    {
        return transcritical && (k == SegmentKind::Discharge || k == SegmentKind::GasCoolerOutlet);
    }
    double budgetOf(SegmentKind k) const { return design::budgetOf(plant, k); }

    // The curves, made on first use: -1 the plant's suction, -2 liquid, -3
    // discharge, -4 the booster's discharge (up from the plant's suction),
    // -5 the flash gas (down from the receiver), a level's index its own
    // suction.
    mutable std::map<int, Curve> curves;
    mutable std::map<std::pair<int, double>, double> allowed;

    Curve &curve(SegmentKind kind, int level) const
    {
        const int key = kind == SegmentKind::Liquid           ? -2
                      : kind == SegmentKind::Discharge        ? -3
                      : kind == SegmentKind::BoosterDischarge ? -4
                      : kind == SegmentKind::FlashGas         ? -5
                      : (kind == SegmentKind::DrySuction || kind == SegmentKind::BoosterSuction) && level >= 0
                          ? level
                          : -1;
        auto it = curves.find(key);
        if (it != curves.end()) return it->second;
        double T = st.T0, p = st.p0;
        Curve::Side side = Curve::Side::DewDown;
        if (key == -2) {
            T = st.Tbubble;
            p = st.pLiquid;
            side = Curve::Side::BubbleDown;
        } else if (key == -3) {
            T = st.TK;
            p = st.pk;
            side = Curve::Side::DewUp;
        } else if (key == -4) {
            side = Curve::Side::DewUp;
        } else if (key == -5) {
            T = st.flashGas.T;
            p = st.pLiquid;
        } else if (key >= 0) {
            T = levels[key].T0;
            p = levels[key].p0;
        }
        double slope = 0;
        try {
            const fluids::Saturation s = fluids::saturationAtT(fluid, T);
            slope = side == Curve::Side::BubbleDown ? s.dpdTLiquid : s.dpdTVapour;
        } catch (const fluids::FluidError &) {
        }
        if (!(slope > 0)) slope = p / T;   // never reached for a state the design accepted
        return curves.emplace(key, Curve(fluid, side, T, p, slope)).first->second;
    }

    temploss::Loss loss(SegmentKind kind, int level, double dpPa) const
    {
        if (kilopascalLine(kind)) return {dpPa / 1e3, false};
        return curve(kind, level).loss(std::max(0.0, dpPa));
    }
    // The pressure drop (kPa) a budget allows at the plant's state: the
    // saturation curve inverted once, at the budget, so that drops that sum
    // to it lose exactly the budget.
    double allowedDrop(SegmentKind kind, double budget) const
    {
        const auto key = std::pair{static_cast<int>(kind), budget};
        if (const auto it = allowed.find(key); it != allowed.end()) return it->second;
        return allowed[key] = exactAllowedDrop(kind, budget);
    }
    double exactAllowedDrop(SegmentKind kind, double budget) const
    {
        if (kilopascalLine(kind)) return budget;
        const auto down = [&](double T, double p) {
            if (T - budget <= fluid.Tmin()) return p / 1e3;
            return (p - fluids::saturationAtT(fluid, T - budget).vapour.p) / 1e3;
        };
        const auto up = [&](double T, double p) {
            if (T + budget >= fluid.Tcrit()) return (fluid.pcrit() - p) / 1e3;
            return (fluids::saturationAtT(fluid, T + budget).vapour.p - p) / 1e3;
        };
        try {
            switch (kind) {
            case SegmentKind::DrySuction:
            case SegmentKind::WetReturn: return down(st.T0, st.p0);
            case SegmentKind::BoosterSuction: return down(levels[boosterLevel].T0, levels[boosterLevel].p0);
            case SegmentKind::FlashGas: return down(st.flashGas.T, st.pLiquid);
            case SegmentKind::Discharge: return up(st.TK, st.pk);
            case SegmentKind::BoosterDischarge: return up(st.T0, st.p0);
            case SegmentKind::Liquid: {
                if (st.Tbubble - budget <= fluid.Tmin()) return st.pLiquid / 1e3;
                const fluids::Saturation s = fluids::saturationAtT(fluid, st.Tbubble - budget);
                return (st.pLiquid - s.liquid.p) / 1e3;
            }
            default: return budget;
            }
        } catch (const fluids::FluidError &) {
        }
        return 0;
    }
};

void checkNumbers(const Plant &p, const PlantRules &rules)
{
    for (std::size_t i = 0; i < p.loads.size(); ++i) {
        const Load &l = p.loads[i];
        const std::string k = ld(i) + ".";
        if (l.capacityKW.has_value() == l.massFlowKgH.has_value())
            fail(k + "capacity_kw", l.capacityKW ? "and mass_flow_kg_h are both given: give one of them"
                                                 : "or mass_flow_kg_h must be given");
        if (l.capacityKW) range(k + "capacity_kw", *l.capacityKW, kMinCapacityKW, kMaxCapacityKW);
        if (l.massFlowKgH) range(k + "mass_flow_kg_h", *l.massFlowKgH, kMinMassFlowKgH, kMaxMassFlowKgH);
        if (l.minimumCapacityKW && l.minimumCapacityPercent)
            fail(k + "minimum_capacity_kw", "and minimum_capacity_percent are both given: give at most one of them");
        if (l.minimumCapacityKW) positive(k + "minimum_capacity_kw", *l.minimumCapacityKW, kMaxCapacityKW);
        if (l.minimumCapacityPercent) positive(k + "minimum_capacity_percent", *l.minimumCapacityPercent, 100);
        if (l.stage == Stage::Low) {
            if (!p.lowEvaporatingC)
                fail(k + "stage", "\"low\" needs the plant's low_evaporating_c, the booster's evaporating temperature");
            if (l.evaporatingC)
                fail(k + "evaporating_c", "is the plant's low_evaporating_c for a low-stage load: give one of them");
            if (l.circulationRate || l.outletQuality)
                fail(k + (l.circulationRate ? "circulation_rate" : "outlet_quality"),
                     "is an overfed evaporator's; a low-stage load is fed by dry expansion");
        }
        if (l.evaporatingC) {
            finite(k + "evaporating_c", *l.evaporatingC);
            // A transcritical plant's loads lie below its receiver: checked on its states.
            if (*l.evaporatingC < p.evaporatingC || (!p.transcritical && !(*l.evaporatingC < p.condensingC)))
                fail(k + "evaporating_c", text::exact(*l.evaporatingC) + " must lie from the plant's evaporating_c " +
                                              text::exact(p.evaporatingC) + " up to below its condensing_c");
        }
        if (l.circulationRate && l.outletQuality)
            fail(k + "circulation_rate", "and outlet_quality are both given: give at most one of them");
        if (l.circulationRate) range(k + "circulation_rate", *l.circulationRate, 1, kMaxCirculation);
        if (l.outletQuality) positive(k + "outlet_quality", *l.outletQuality, 1);
    }
    for (std::size_t i = 0; i < p.segments.size(); ++i) {
        const Segment &s = p.segments[i];
        const std::string k = seg(i) + ".";
        if (!lookUp(rules, s.catalogue)) fail(k + "catalogue", "\"" + s.catalogue.substr(0, 40) + "\" is not known");
        range(k + "length_m", s.lengthM, 0, kMaxLengthM);
        finite(k + "rise_m", s.riseM);
        if (std::abs(s.riseM) > s.lengthM)
            fail(k + "rise_m", text::exact(s.riseM) + " is more than the segment's length_m " + text::exact(s.lengthM));
        const Fittings &f = s.fittings;
        for (int c : {f.elbow90Short, f.elbow90Long, f.elbow45, f.teeRun, f.teeBranch, f.ballValve, f.globeValve,
                      f.checkValve, f.sightGlass})
            if (c < 0 || c > kMaxFittings) fail(k + "fittings", std::to_string(c) + " is outside 0 to 1000");
        range(k + "extra_length_m", s.extraLengthM, 0, kMaxLengthM);
        if (s.componentsKPa.size() > kMaxComponents) fail(k + "components_kpa", "has more than 100 entries");
        for (std::size_t j = 0; j < s.componentsKPa.size(); ++j)
            range(k + "components_kpa[" + std::to_string(j) + "]", s.componentsKPa[j], 0, kMaxComponentKPa);
        positive(k + "diversity_percent", s.diversityPercent, 100);
        finite(k + "quality", s.quality);
        if (s.quality < 0 || s.quality >= 1) fail(k + "quality", text::exact(s.quality) + " is outside 0 to below 1");
        if (s.designPressureBar) positive(k + "design_pressure_bar_g", *s.designPressureBar, kMaxDesignPressureBar);
    }
    if (p.designPressureHighBar) positive("design_pressure_high_bar_g", *p.designPressureHighBar, kMaxDesignPressureBar);
    if (p.designPressureLowBar) positive("design_pressure_low_bar_g", *p.designPressureLowBar, kMaxDesignPressureBar);
    if (p.designPressureReceiverBar) {
        if (!p.transcritical)
            fail("design_pressure_receiver_bar_g", "is a transcritical plant's (gas_cooler_bar): give "
                                                   "design_pressure_high_bar_g for the liquid");
        positive("design_pressure_receiver_bar_g", *p.designPressureReceiverBar, kMaxDesignPressureBar);
    }
    if (p.lowEvaporatingC) {
        finite("low_evaporating_c", *p.lowEvaporatingC);
        if (!(*p.lowEvaporatingC < p.evaporatingC))
            fail("low_evaporating_c", text::exact(*p.lowEvaporatingC) + " must lie below the plant's evaporating_c " +
                                          text::exact(p.evaporatingC) + ", into whose suction the booster discharges");
    }
    bool lowLoads = false;
    for (const Load &l : p.loads) lowLoads = lowLoads || l.stage == Stage::Low;
    for (std::size_t i = 0; i < p.segments.size(); ++i) {
        const SegmentKind kind = p.segments[i].kind;
        const std::string k = seg(i) + ".kind";
        if (transcriticalLine(kind) && !p.transcritical)
            fail(k, "\"" + std::string(segmentKindName(kind)) + "\" is a transcritical plant's line (gas_cooler_bar)");
        if (p.transcritical && (kind == SegmentKind::CondenserDrain))
            fail(k, "\"condenser-drain\": a transcritical plant's gas cooler has no condensate; its outlet is a "
                    "\"gas-cooler-outlet\" line");
        if (lowStageLine(kind) && !lowLoads)
            fail(k, "\"" + std::string(segmentKindName(kind)) + "\" carries the low-stage loads; the plant has none");
    }
    for (SegmentKind kind : kKinds) {
        const KindLimits &l = p.limits.of(kind);
        const std::string k = "limits." + std::string(segmentKindName(kind)) + ".";
        if (kind == SegmentKind::PumpedLiquid) positive(k + "budget_kpa", l.budget, kMaxBudgetKPa);
        else if (kind != SegmentKind::CondenserDrain) positive(k + "budget_k", l.budget, kMaxBudgetK);
        if (kind == SegmentKind::Discharge || kind == SegmentKind::GasCoolerOutlet)
            positive(k + "budget_kpa", l.budgetKPa, kMaxBudgetKPa);
        positive(k + "max_velocity_m_s", l.maxVelocityMS, kMaxVelocityMS);
    }
}

double area(double d) { return std::numbers::pi * d * d / 4; }

// Every row of one segment, with the checks of its own limits.
void evaluate(const Work &w, std::size_t i, SegmentResult &r, double vapourKgS, double vapourMinKgS)
{
    const Segment &s = w.plant.segments[i];
    const KindLimits &lim = w.plant.limits.of(s.kind);
    const double m = r.massFlowKgH / 3600, mMin = r.minimumMassFlowKgH / 3600;
    const double ratio = m > 0 ? mMin / m : 1;
    const double eps = r.catalogue->roughnessMm * 1e-3;
    const double sumLD = hydraulics::sumLD(s.fittings);
    double componentsPa = 0;
    for (double c : s.componentsKPa) componentsPa += c * 1e3;
    const double leqBase = s.lengthM + s.extraLengthM;
    const int level = w.segLevel[i];

    // The single-phase state of the segment.
    const fluids::State *state = nullptr;
    switch (s.kind) {
    case SegmentKind::DrySuction:
    case SegmentKind::BoosterSuction: state = level >= 0 ? &w.levels[level].suction : &w.st.suction; break;
    case SegmentKind::Discharge: state = &w.st.discharge; break;
    case SegmentKind::Liquid: state = &w.st.liquid; break;
    case SegmentKind::PumpedLiquid: state = &w.pumpLiquid; break;
    case SegmentKind::BoosterDischarge: state = &w.boosterOutlet; break;
    case SegmentKind::GasCoolerOutlet: state = &w.st.gasCoolerOutlet; break;
    case SegmentKind::FlashGas: state = &w.st.flashGas; break;
    case SegmentKind::WetReturn:
    case SegmentKind::CondenserDrain: break;
    }
    const bool oilLine = (s.kind == SegmentKind::DrySuction || s.kind == SegmentKind::Discharge || lowStageLine(s.kind)) &&
                         oil::carriedByGas(w.fluid);
    r.oilRiser = oilLine && s.riseM > 0;

    for (const TubeRow &row : r.catalogue->rows) {
        SegmentCandidate c;
        c.row = &row;
        const double d = row.idMm * 1e-3;
        const double sumK = sumLD * hydraulics::craneFullyTurbulent(d);
        double dpFriction = 0, staticPa = 0;
        if (state) {
            const double rho = state->rho, mu = *state->mu;
            const hydraulics::Flow fl = hydraulics::flow(m, rho, mu, d, eps);
            c.velocityMS = fl.velocityMS;
            c.velocityMinLoadMS = fl.velocityMS * ratio;
            c.reynolds = fl.reynolds;
            c.frictionFactor = fl.frictionFactor;
            c.fittingsEquivalentLengthM = fl.frictionFactor > 0 ? sumK * d / fl.frictionFactor : 0;
            dpFriction = m > 0 ? hydraulics::frictionDrop(fl, d, leqBase, sumK) : 0;
            staticPa = hydraulics::staticRise(rho, s.riseM);
            c.chargeKg = area(d) * s.lengthM * rho;
            if (oilLine) {
                const double tC = state->T - kCelsius;
                const double rhoOil = w.rules.oilDensityKgM3.value_or(oil::density(tC));
                const double lift = rhoOil - rho;
                const double need =
                    lift > 0 ? w.rules.oilConstant * std::sqrt(hydraulics::kGravity * d * lift / rho) : 0;
                c.oilMinimumVelocityMS = need;
                if (r.oilRiser) c.oilReturnOk = c.velocityMinLoadMS >= need;
            }
        } else {
            const twophase::Saturated &sat = s.kind == SegmentKind::WetReturn ? *w.satP0 : *w.satPk;
            const double x = s.kind == SegmentKind::WetReturn ? (m > 0 ? vapourKgS / m : 0) : s.quality;
            const double xMin = s.kind == SegmentKind::WetReturn ? (mMin > 0 ? vapourMinKgS / mMin : 0) : s.quality;
            const double g = twophase::massFlux(m, d), gMin = twophase::massFlux(mMin, d);
            const double reLo = g * d / sat.muL;
            const double fLo = hydraulics::churchill(std::max(reLo, 1e-9), eps / d);
            c.reynolds = reLo;
            c.frictionFactor = fLo;
            c.fittingsEquivalentLengthM = sumK * d / fLo;
            c.velocityMS = g * (x / sat.rhoG + (1 - x) / sat.rhoL);
            c.velocityMinLoadMS = gMin * (xMin / sat.rhoG + (1 - xMin) / sat.rhoL);
            const double leq = leqBase + c.fittingsEquivalentLengthM;
            dpFriction = m > 0 ? twophase::mullerSteinhagenHeck(m, x, sat, d, eps) * leq : 0;
            const double aV = twophase::voidRouhaniAxelsson(x, sat, g, twophase::Orientation::Vertical);
            const double aH = twophase::voidRouhaniAxelsson(x, sat, g, twophase::Orientation::Horizontal);
            const double signedStatic = twophase::staticHead(aV, sat.rhoL, sat.rhoG, s.riseM);
            staticPa = s.kind == SegmentKind::CondenserDrain ? signedStatic : std::max(0.0, signedStatic);
            TwoPhaseFigures tp;
            tp.quality = x;
            tp.voidFraction = s.riseM != 0 ? aV : aH;
            tp.dpFrictionFriedelKPa = m > 0 ? twophase::friedel(m, x, sat, d, eps) * leq / 1e3 : 0;
            tp.riserGasNumber = twophase::riserGasNumber(m, x, sat.rhoL, sat.rhoG, d);
            tp.riserGasNumberMinimum = twophase::riserGasNumber(mMin, xMin, sat.rhoL, sat.rhoG, d);
            if (s.kind == SegmentKind::WetReturn && m > 0) {
                const std::optional<twophase::Line> line =
                    twophase::adiabaticLine(w.fluid, w.st.p0, x, m, d, eps, leq, s.riseM, false);
                if (line) tp.dpAccelerationKPa = line->dpAccelerationPa / 1e3;
            }
            c.twoPhase = tp;
            const double rise = std::abs(s.riseM);
            c.chargeKg = area(d) * (rise * twophase::mixtureDensity(aV, sat.rhoL, sat.rhoG) +
                                    (s.lengthM - rise) * twophase::mixtureDensity(aH, sat.rhoL, sat.rhoG));
            if (s.kind == SegmentKind::CondenserDrain) {
                DrainFigures df;
                df.liquidVelocityMS = m / (sat.rhoL * area(d));
                df.froude = twophase::drainFroude(df.liquidVelocityMS, d);
                df.selfVenting = df.froude < twophase::kSelfVentingFroude;
                df.heightNeededM =
                    dpFriction / (twophase::mixtureDensity(aV, sat.rhoL, sat.rhoG) * hydraulics::kGravity);
                c.drain = df;
            }
        }
        c.volumeL = area(d) * s.lengthM * 1e3;
        c.dpFrictionKPa = dpFriction / 1e3;
        c.dpStaticKPa = staticPa / 1e3;
        c.dpComponentsKPa = componentsPa / 1e3;
        // A pump's budget is its drop; the lift is the head it adds to it.
        const double dpPath = dpFriction + componentsPa + (s.kind == SegmentKind::PumpedLiquid ? 0 : std::max(0.0, staticPa));
        c.dpKPa = dpPath / 1e3;
        if (s.kind == SegmentKind::PumpedLiquid) c.pumpHeadKPa = (dpPath + staticPa) / 1e3;
        if (!w.kilopascalLine(s.kind)) {
            const temploss::Loss l = w.loss(s.kind, level, dpPath);
            c.dtK = l.dtK;
            c.dtBeyondCurve = l.beyondCurve;
        }
        const double leq = leqBase + c.fittingsEquivalentLengthM;
        c.gradient = leq > 0 ? dpFriction / 1e3 / leq : 0;

        if (c.drain) {
            if (c.drain->liquidVelocityMS > lim.maxVelocityMS)
                c.failed.push_back({SegmentLimit::DrainVelocity, c.drain->liquidVelocityMS, lim.maxVelocityMS});
        } else if (c.velocityMS > lim.maxVelocityMS) {
            c.failed.push_back({SegmentLimit::Ceiling, c.velocityMS, lim.maxVelocityMS});
        }
        if (c.oilReturnOk && !*c.oilReturnOk)
            c.failed.push_back({SegmentLimit::OilReturn, c.velocityMinLoadMS, *c.oilMinimumVelocityMS});
        c.mawpBar = rating::mawpBar(*r.catalogue, row, r.designPressure.ratingTemperatureC);
        if (c.mawpBar < r.designPressure.bar)
            c.failed.push_back({SegmentLimit::Pressure, c.mawpBar, r.designPressure.bar});
        r.candidates.push_back(std::move(c));
    }
}

// The segment's PS: its side's, as the circuit's line of that side has it,
// or its own typed, which may not be below its side's operating pressure.
DesignPressure designPressureOf(const Work &w, const Segment &s, std::size_t i)
{
    const CircuitStates &st = w.st;
    LineKind line = LineKind::Suction;
    switch (s.kind) {
    case SegmentKind::Discharge: line = LineKind::Discharge; break;
    case SegmentKind::GasCoolerOutlet: line = LineKind::GasCoolerOutlet; break;
    case SegmentKind::FlashGas: line = LineKind::FlashGas; break;
    case SegmentKind::Liquid:
    case SegmentKind::CondenserDrain: line = LineKind::Liquid; break;
    default: break;
    }
    DesignPressure ps = st.designPressure(line);
    // The booster's discharge runs at the plant's suction pressure, hot.
    if (s.kind == SegmentKind::BoosterDischarge)
        ps.ratingTemperatureC = std::max(ps.ratingTemperatureC, w.boosterOutlet.T - kCelsius);
    // The booster's gas changes the compressors' inlet, and so their outlet.
    if (s.kind == SegmentKind::Discharge && w.boosterLevel >= 0)
        ps.ratingTemperatureC =
            std::max(rating::classTemperatureC(ps.side, w.plant.ambient), st.discharge.T - kCelsius);
    if (s.designPressureBar) {
        const std::string key = seg(i) + ".design_pressure_bar_g";
        const double operatingBar =
            rating::gaugeBar(ps.side == Side::High ? st.pk : ps.side == Side::Receiver ? st.pLiquid : st.p0);
        if (*s.designPressureBar < operatingBar)
            throw DesignError(key + " " + text::exact(*s.designPressureBar) + " is below the " +
                                  std::string(sideName(ps.side)) + " side's operating pressure, " +
                                  text::fixed(operatingBar, 2) + " bar g",
                              key, Problem::DesignPressureBelowOperating, *s.designPressureBar, operatingBar);
        ps.bar = *s.designPressureBar;
        ps.source = PressureSource::Line;
    }
    return ps;
}

// Within the velocity ceiling and rated for the design pressure: the rows a
// segment may be given at all.
bool withinCeiling(const SegmentCandidate &c)
{
    for (const SegmentFailure &f : c.failed)
        if (f.kind == SegmentLimit::Ceiling || f.kind == SegmentLimit::DrainVelocity || f.kind == SegmentLimit::Pressure)
            return false;
    return true;
}

// Where no row meets a segment's limits: the largest within its ceiling and
// rating, else the largest of all.
std::size_t largestAdmissible(const std::vector<SegmentCandidate> &c)
{
    for (std::size_t k = c.size(); k-- > 0;)
        if (withinCeiling(c[k])) return k;
    return c.size() - 1;
}

// The verdicts of the rows once the chosen one is known.
void settleVerdicts(SegmentResult &r)
{
    for (std::size_t k = 0; k < r.candidates.size(); ++k) {
        SegmentCandidate &c = r.candidates[k];
        std::stable_sort(c.failed.begin(), c.failed.end(), [](const SegmentFailure &a, const SegmentFailure &b) {
            auto rank = [](SegmentLimit l) {
                return l == SegmentLimit::Pressure ? -1 : l == SegmentLimit::Gradient ? 0 : l == SegmentLimit::OilReturn ? 2 : 1;
            };
            return rank(a.kind) < rank(b.kind);
        });
        if (k == r.chosen && r.fits) c.verdict = Verdict::Recommended;
        else if (c.failed.empty()) c.verdict = Verdict::Passes;
        else switch (c.failed.front().kind) {
            case SegmentLimit::Gradient: c.verdict = Verdict::OverBudget; break;
            case SegmentLimit::OilReturn: c.verdict = Verdict::TooSlowForOil; break;
            case SegmentLimit::Pressure: c.verdict = Verdict::BelowDesignPressure; break;
            default: c.verdict = Verdict::TooFast; break;
            }
    }
}

} // namespace

PlantDesign designPlant(const Plant &plant, const PlantRules &rules)
{
    const std::vector<PlantFault> faults = checkPlant(plant);
    if (!faults.empty()) throw DesignError(faults.front().path + ": " + faultMessage(faults.front()), faults.front().path);
    checkNumbers(plant, rules);

    Circuit circuit;
    circuit.refrigerant = plant.refrigerant;
    circuit.evaporatingC = plant.evaporatingC;
    circuit.condensingC = plant.condensingC;
    circuit.superheatK = plant.superheatK;
    circuit.subcoolingK = plant.subcoolingK;
    circuit.isentropicEfficiency = plant.isentropicEfficiency;
    circuit.dischargeC = plant.dischargeC;
    circuit.capacityKW = 1;
    circuit.ambient = plant.ambient;
    circuit.designPressureHighBar = plant.designPressureHighBar;
    circuit.designPressureLowBar = plant.designPressureLowBar;
    circuit.designPressureReceiverBar = plant.designPressureReceiverBar;
    circuit.transcritical = plant.transcritical;
    PlantDesign out;
    out.plant = plant;
    out.states = circuitStates(circuit);
    Work w(plant, rules, *out.states.fluid);
    w.st = out.states;
    w.transcritical = out.states.transcritical;
    const fluids::Fluid &f = w.fluid;
    const std::size_t n = plant.segments.size();

    bool anyOverfed = false, anyDrain = false;
    for (const Segment &s : plant.segments) {
        anyOverfed = anyOverfed || overfed(s.kind);
        anyDrain = anyDrain || s.kind == SegmentKind::CondenserDrain;
    }
    fluids::Saturation satP0{};
    try {
        satP0 = fluids::saturationAtP(f, w.st.p0);
        w.pumpLiquid = satP0.liquid;
        if (anyOverfed) w.satP0 = twophase::saturatedAt(f, w.st.p0);
        if (anyDrain) {
            const fluids::Saturation k = fluids::saturationAtP(f, w.st.pk);
            const std::optional<double> sigma = twophase::surfaceTension(f, k.liquid.T);
            if (k.liquid.mu && k.vapour.mu)
                w.satPk = twophase::Saturated{k.liquid.rho, k.vapour.rho, *k.liquid.mu, *k.vapour.mu, sigma.value_or(0)};
            for (std::size_t i = 0; i < n; ++i)
                if (plant.segments[i].kind == SegmentKind::CondenserDrain && plant.segments[i].quality > 0 && !sigma)
                    fail(seg(i) + ".quality", "above 0 needs the surface tension of " + std::string(f.name()) +
                                                  ", which the fluids library does not have");
        }
    } catch (const fluids::FluidError &e) {
        fail("evaporating_c", std::string("gives no saturated states: ") + e.what());
    }
    for (std::size_t i = 0; i < n; ++i) {
        const SegmentKind k = plant.segments[i].kind;
        if ((overfed(k) && !w.satP0 && k == SegmentKind::WetReturn) || (k == SegmentKind::PumpedLiquid && !w.pumpLiquid.mu) ||
            (k == SegmentKind::CondenserDrain && !w.satPk))
            fail(seg(i) + ".kind", "\"" + std::string(segmentKindName(k)) + "\" needs the saturated properties of " +
                                       std::string(f.name()) + " (viscosity and surface tension), which the fluids "
                                       "library does not have");
    }

    // Loads.
    const double hLiquid = w.st.liquid.h;
    const double hfg = satP0.vapour.h - satP0.liquid.h;
    // A suction level of its own: a regulated load's, or the booster's.
    const auto addLevel = [&](double evaporatingC, const std::string &key) {
        try {
            Level lv;
            lv.T0 = evaporatingC + kCelsius;
            lv.p0 = fluids::saturationAtT(f, lv.T0).vapour.p;
            lv.suction = plant.superheatK > 0 ? fluids::stateTP(f, lv.T0 + plant.superheatK, lv.p0)
                                              : fluids::saturationAtT(f, lv.T0).vapour;
            if (lv.suction.phase == fluids::Phase::TwoPhase || !lv.suction.mu)
                fail(key, "gives a suction state without viscosity or inside the two-phase region");
            if (w.transcritical && !(lv.p0 < w.st.pLiquid))
                fail(key, text::exact(evaporatingC) + " evaporates at or above the receiver's pressure");
            w.levels.push_back(lv);
        } catch (const fluids::FluidError &e) {
            fail(key, std::string("gives no suction state: ") + e.what());
        }
        return static_cast<int>(w.levels.size()) - 1;
    };
    if (std::any_of(plant.loads.begin(), plant.loads.end(), [](const Load &l) { return l.stage == Stage::Low; })) {
        if (*plant.lowEvaporatingC < f.Tmin() - kCelsius)
            fail("low_evaporating_c", text::exact(*plant.lowEvaporatingC) + " is below " + std::string(f.name()) +
                                          "'s lowest temperature, " + text::fixed(f.Tmin() - kCelsius, 2) + " °C");
        w.boosterLevel = addLevel(*plant.lowEvaporatingC, "low_evaporating_c");
        // The booster compresses its suction gas to the plant's suction
        // pressure, at the plant's isentropic efficiency (0.7 where the
        // plant gives its own discharge temperature instead).
        Circuit booster = circuit;
        booster.isentropicEfficiency = plant.isentropicEfficiency.value_or(0.7);
        booster.dischargeC.reset();
        w.boosterOutlet = compressorOutlet(booster, f, w.levels[w.boosterLevel].suction, w.st.p0);
    }
    for (std::size_t i = 0; i < plant.loads.size(); ++i) {
        const Load &l = plant.loads[i];
        w.loadIndex.emplace(l.id, i);
        LoadFlows lf;
        if (l.stage == Stage::Low) {
            lf.level = w.boosterLevel;
            lf.low = true;
        } else if (l.evaporatingC && *l.evaporatingC != plant.evaporatingC) {
            lf.level = addLevel(*l.evaporatingC, ld(i) + ".evaporating_c");
        }
        const double hSuction = lf.level >= 0 ? w.levels[lf.level].suction.h : w.st.suction.h;
        lf.hSuction = hSuction;
        const double dh = hSuction - hLiquid;
        if (!(dh > 0)) {
            const std::string key = plant.transcritical ? "receiver_bar" : "condensing_c";
            throw DesignError(ld(i) + ": the liquid fed to it holds " + text::fixed(hLiquid / 1e3, 2) +
                                  " kJ/kg, no less than the " + text::fixed(hSuction / 1e3, 2) +
                                  " kJ/kg of its gas: no refrigerating effect; lower " + key,
                              key, Problem::NoRefrigeratingEffect, hLiquid / 1e3, hSuction / 1e3);
        }
        if (l.capacityKW) {
            lf.capacityKW = *l.capacityKW;
            lf.massFlowKgS = lf.capacityKW * 1e3 / dh;
        } else {
            lf.massFlowKgS = *l.massFlowKgH / 3600;
            lf.capacityKW = lf.massFlowKgS * dh / 1e3;
        }
        if (l.minimumCapacityKW) {
            if (*l.minimumCapacityKW > lf.capacityKW)
                fail(ld(i) + ".minimum_capacity_kw", text::exact(*l.minimumCapacityKW) + " is above the load's capacity, " +
                                                         text::fixed(lf.capacityKW, 3) + " kW");
            lf.minimumShare = *l.minimumCapacityKW / lf.capacityKW;
        } else if (l.minimumCapacityPercent) {
            lf.minimumShare = *l.minimumCapacityPercent / 100;
        }
        lf.minimumGiven = l.minimumCapacityKW || l.minimumCapacityPercent;
        lf.vapourKgS = lf.capacityKW * 1e3 / hfg;
        const double x = l.outletQuality ? *l.outletQuality
                                         : twophase::qualityFromCirculation(l.circulationRate.value_or(kDefaultCirculationRate));
        lf.fedKgS = lf.vapourKgS / x;
        w.loads.push_back(lf);
        out.loadMassFlowKgH.push_back(lf.massFlowKgS * 3600);
        out.loadCapacityKW.push_back(lf.capacityKW);
    }
    // The states were found for a unit load; the plant's own totals.
    out.states.capacityKW = out.states.minimumCapacityKW = 0;
    out.states.massFlowKgH = out.states.minimumMassFlowKgH = 0;
    for (std::size_t i = 0; i < w.loads.size(); ++i) {
        out.states.capacityKW += w.loads[i].capacityKW;
        out.states.massFlowKgH += w.loads[i].massFlowKgS * 3600;
    }
    out.states.minimumCapacityKW = out.states.capacityKW;
    out.states.minimumMassFlowKgH = out.states.massFlowKgH;
    out.states.minimumLoadGiven = false;
    if (w.transcritical) {
        const double x = out.states.receiverQuality;
        w.gasCoolerShare = 1 / (1 - x);
        w.flashShare = x / (1 - x);
        out.states.gasCoolerMassFlowKgH = out.states.massFlowKgH * w.gasCoolerShare;
        out.states.flashGasMassFlowKgH = out.states.massFlowKgH * w.flashShare;
    }
    if (w.boosterLevel >= 0) {
        // The compressors draw the medium stage's gas, the booster's and the
        // flash gas, mixed at the plant's suction pressure.
        double m = 0, mh = 0;
        for (const LoadFlows &lf : w.loads) {
            m += lf.massFlowKgS;
            mh += lf.massFlowKgS * (lf.low ? w.boosterOutlet.h : lf.hSuction);
        }
        const double flash = m * w.flashShare;
        const double hIn = (mh + flash * out.states.flashGas.h) / (m + flash);
        try {
            const fluids::State inlet = fluids::statePH(f, out.states.p0, hIn);
            out.states.discharge = compressorOutlet(circuit, f, inlet, out.states.pk);
        } catch (const fluids::FluidError &e) {
            fail("low_evaporating_c", std::string("gives no compressor inlet: ") + e.what());
        }
    }
    w.st = out.states;

    // The tree.
    w.parent.assign(n, n);
    w.children.assign(n + 1, {});
    for (std::size_t i = 0; i < n; ++i) w.segIndex.emplace(plant.segments[i].id, i);
    for (std::size_t i = 0; i < n; ++i) {
        const Segment &s = plant.segments[i];
        if (s.to != kPlantRoot) w.parent[i] = w.segIndex.at(s.to);
        w.children[w.parent[i]].push_back(i);
    }
    // Post-order from the roots: a segment after everything flowing into it.
    std::vector<std::size_t> order;
    {
        std::vector<std::pair<std::size_t, std::size_t>> stack;
        for (std::size_t root : w.children[n]) stack.push_back({root, 0});
        while (!stack.empty()) {
            auto &[node, next] = stack.back();
            if (next < w.children[node].size()) {
                const std::size_t c = w.children[node][next++];
                stack.push_back({c, 0});
            } else {
                order.push_back(node);
                stack.pop_back();
            }
        }
    }
    w.below.assign(n, {});
    for (std::size_t i : order) {
        const Segment &s = plant.segments[i];
        std::vector<std::size_t> &b = w.below[i];
        if (plantWide(s.kind)) {
            for (std::size_t l = 0; l < plant.loads.size(); ++l)
                if (s.kind != SegmentKind::BoosterDischarge || w.loads[l].low) b.push_back(l);
            continue;
        }
        if (s.load) b.push_back(w.loadIndex.at(*s.load));
        for (std::size_t c : w.children[i]) b.insert(b.end(), w.below[c].begin(), w.below[c].end());
        std::sort(b.begin(), b.end());
    }
    w.segLevel.assign(n, -1);
    for (std::size_t i = 0; i < n; ++i) {
        const SegmentKind k = plant.segments[i].kind;
        if ((k != SegmentKind::DrySuction && k != SegmentKind::BoosterSuction) || w.below[i].empty()) continue;
        const int lv = w.loads[w.below[i].front()].level;
        bool same = lv >= 0;
        for (std::size_t l : w.below[i]) same = same && w.loads[l].level == lv;
        if (same) w.segLevel[i] = lv;
    }

    // Flows.
    out.segments.resize(n);
    std::vector<double> vapour(n, 0), vapourMin(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const Segment &s = plant.segments[i];
        SegmentResult &r = out.segments[i];
        r.id = s.id;
        r.to = s.to;
        r.kind = s.kind;
        r.catalogue = lookUp(rules, s.catalogue);
        r.designPressure = designPressureOf(w, s, i);
        for (std::size_t l : w.below[i]) r.loads.push_back(plant.loads[l].id);
        for (std::size_t c : w.children[i]) r.children.push_back(plant.segments[c].id);
        const double div = s.diversityPercent / 100;
        const bool of = overfed(s.kind);
        auto flowOf = [&](std::size_t l) { return of ? w.loads[l].fedKgS : w.loads[l].massFlowKgS; };
        auto minOf = [&](std::size_t l) {
            // A pump feeds its coils the same at part load; only what they evaporate falls.
            return of ? w.loads[l].fedKgS : w.loads[l].massFlowKgS * w.loads[l].minimumShare;
        };
        double m = 0, mv = 0;
        for (std::size_t l : w.below[i]) {
            m += flowOf(l);
            mv += w.loads[l].vapourKgS;
        }
        // A transcritical plant's gas cooler passes the flash gas too.
        const double share = s.kind == SegmentKind::FlashGas                         ? w.flashShare
                             : s.kind == SegmentKind::GasCoolerOutlet || w.supercritical(s.kind) ? w.gasCoolerShare
                                                                                                 : 1.0;
        m *= share;
        r.massFlowKgH = m * div * 3600;
        vapour[i] = mv * div;
        // The governing set.
        const std::vector<std::string> *set = nullptr;
        for (std::size_t a = i; a < n && !set; a = w.parent[a])
            if (!plant.segments[a].minimumLoads.empty()) set = &plant.segments[a].minimumLoads;
        std::vector<std::size_t> counted;
        if (set)
            for (std::size_t l : w.below[i])
                if (std::find(set->begin(), set->end(), plant.loads[l].id) != set->end()) counted.push_back(l);
        if (counted.empty() && !w.below[i].empty()) {
            std::size_t least = w.below[i].front();
            for (std::size_t l : w.below[i])
                if (of ? w.loads[l].vapourKgS * w.loads[l].minimumShare <
                             w.loads[least].vapourKgS * w.loads[least].minimumShare
                       : minOf(l) < minOf(least))
                    least = l;
            counted.push_back(least);
        }
        double mMin = 0, mvMin = 0;
        for (std::size_t l : counted) {
            mMin += minOf(l);
            mvMin += w.loads[l].vapourKgS * w.loads[l].minimumShare;
            r.minimumLoads.push_back(plant.loads[l].id);
        }
        r.minimumMassFlowKgH = std::min(mMin * share * 3600, r.massFlowKgH);
        vapourMin[i] = std::min(mvMin, vapour[i]);
        evaluate(w, i, r, vapour[i], vapourMin[i]);
    }

    // Paths: per load-fed kind, from each load's segment to the plant; one
    // for each discharge line from its far end.
    struct PathWork {
        std::vector<std::size_t> segs;
    };
    std::vector<PathWork> pathSegs;
    for (SegmentKind kind : kKinds) {
        if (kind == SegmentKind::CondenserDrain) continue;
        if (loadFed(kind)) {
            for (std::size_t l = 0; l < plant.loads.size(); ++l)
                for (std::size_t i = 0; i < n; ++i) {
                    if (plant.segments[i].kind != kind || plant.segments[i].load != plant.loads[l].id) continue;
                    PathResult p;
                    p.load = plant.loads[l].id;
                    p.kind = kind;
                    PathWork pw;
                    for (std::size_t a = i; a < n; a = w.parent[a]) pw.segs.push_back(a);
                    out.paths.push_back(p);
                    pathSegs.push_back(pw);
                }
        } else {
            for (std::size_t i = 0; i < n; ++i) {
                if (plant.segments[i].kind != kind || !w.children[i].empty()) continue;
                PathResult p;
                p.kind = kind;
                PathWork pw;
                for (std::size_t a = i; a < n; a = w.parent[a]) pw.segs.push_back(a);
                out.paths.push_back(p);
                pathSegs.push_back(pw);
            }
        }
    }
    for (std::size_t p = 0; p < out.paths.size(); ++p) {
        out.paths[p].budget = w.budgetOf(out.paths[p].kind);
        for (std::size_t i : pathSegs[p].segs) out.paths[p].segments.push_back(plant.segments[i].id);
    }

    // First the rows no budget decides: oil risers and drains.
    std::vector<bool> fixed(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        SegmentResult &r = out.segments[i];
        const auto &c = r.candidates;
        if (r.oilRiser) {
            // A riser no row serves is sized with the rest of its line,
            // and its oil failure is said.
            std::optional<std::size_t> pick;
            for (std::size_t k = 0; k < c.size(); ++k)
                if (c[k].failed.empty()) pick = k;
            fixed[i] = pick.has_value();
            r.fits = pick.has_value();
            r.chosen = pick.value_or(0);
        } else if (r.kind == SegmentKind::CondenserDrain) {
            fixed[i] = true;
            std::optional<std::size_t> pick;
            for (std::size_t k = 0; k < c.size() && !pick; ++k)
                if (withinCeiling(c[k])) pick = k;
            r.fits = pick.has_value();
            r.chosen = pick ? *pick : largestAdmissible(c);
        }
    }

    // The smallest row within the ceiling: what the fixed parts of a path
    // are reckoned with before the row is chosen.
    auto firstWithinCeiling = [&](std::size_t i) {
        const auto &c = out.segments[i].candidates;
        for (std::size_t k = 0; k < c.size(); ++k)
            if (withinCeiling(c[k])) return k;
        return c.size() - 1;
    };
    // Each path's target g*_p, before any scaling.
    std::vector<double> pathTarget(out.paths.size(), std::numeric_limits<double>::infinity());
    std::vector<double> pathFixed(out.paths.size(), 0);
    for (std::size_t p = 0; p < out.paths.size(); ++p) {
        const SegmentKind kind = out.paths[p].kind;
        double fixedLoss = 0, length = 0;
        for (std::size_t i : pathSegs[p].segs) {
            const SegmentResult &r = out.segments[i];
            if (fixed[i]) {
                fixedLoss += r.candidates[r.chosen].dpKPa;
            } else {
                // Components and a single-phase rise are the same in every
                // row; a two-phase rise's head is reckoned at the first row
                // within the ceiling, and the exact check below settles it.
                const SegmentCandidate &c = r.candidates[firstWithinCeiling(i)];
                fixedLoss += c.dpKPa - c.dpFrictionKPa;
                length += plant.segments[i].lengthM + plant.segments[i].extraLengthM;
            }
        }
        pathFixed[p] = fixedLoss;
        if (length > 0) pathTarget[p] = (w.allowedDrop(kind, out.paths[p].budget) - fixedLoss) / length;
    }

    auto figurePath = [&](std::size_t p) {
        PathResult &path = out.paths[p];
        const SegmentKind kind = path.kind;
        double dp = 0, head = 0, dt = 0, runDp = 0;
        bool beyond = false;
        int runLevel = std::numeric_limits<int>::min();
        for (std::size_t i : pathSegs[p].segs) {
            const SegmentCandidate &c = out.segments[i].candidates[out.segments[i].chosen];
            dp += c.dpKPa;
            if (c.pumpHeadKPa) head += *c.pumpHeadKPa;
            const int lv = w.segLevel[i];
            if (lv != runLevel && runLevel != std::numeric_limits<int>::min()) {
                const temploss::Loss l = w.loss(kind, runLevel, runDp * 1e3);
                dt += l.dtK;
                beyond = beyond || l.beyondCurve;
                runDp = 0;
            }
            runLevel = lv;
            runDp += c.dpKPa;
        }
        const temploss::Loss l = w.loss(kind, runLevel, runDp * 1e3);
        path.dpKPa = dp;
        path.beyondCurve = false;
        if (w.kilopascalLine(kind)) {
            // Falls are not credited to the pump, so each segment's head is
            // its drop and its rise.
            if (kind == SegmentKind::PumpedLiquid) path.pumpHeadKPa = head;
            path.dtK = 0;
            path.withinBudget = dp <= path.budget * (1 + 1e-12);
            return;
        }
        path.dtK = dt + l.dtK;
        path.beyondCurve = beyond || l.beyondCurve;
        path.withinBudget = !path.beyondCurve && path.dtK <= path.budget * (1 + 1e-12);
        if (kind == SegmentKind::Liquid) path.subcoolingLeftK = (w.st.Tbubble - w.st.liquid.T) - path.dtK;
    };
    // The equal-gradient rule with every path's share at 1; a path the
    // exact inversion finds over its budget has its target scaled down by
    // the share of its variable loss it may keep, and every row is chosen
    // again, until no path is over or none of its segments can grow.
    std::vector<double> scale(out.paths.size(), 1.0);
    std::vector<double> target(n);
    auto choose = [&] {
        std::fill(target.begin(), target.end(), std::numeric_limits<double>::infinity());
        for (std::size_t p = 0; p < out.paths.size(); ++p)
            for (std::size_t i : pathSegs[p].segs) target[i] = std::min(target[i], pathTarget[p] * scale[p]);
        for (std::size_t i = 0; i < n; ++i) {
            if (fixed[i]) continue;
            SegmentResult &r = out.segments[i];
            const auto &c = r.candidates;
            std::optional<std::size_t> pick;
            for (std::size_t k = 0; k < c.size() && !pick; ++k)
                if (withinCeiling(c[k]) && c[k].gradient <= target[i] * (1 + 1e-12)) pick = k;
            r.chosen = pick ? *pick : largestAdmissible(c);
        }
        for (std::size_t p = 0; p < out.paths.size(); ++p) figurePath(p);
    };
    choose();
    for (int round = 0; round < 60; ++round) {
        bool again = false;
        for (std::size_t p = 0; p < out.paths.size(); ++p) {
            const PathResult &path = out.paths[p];
            if (path.withinBudget || !std::isfinite(pathTarget[p]) || pathTarget[p] * scale[p] <= 0) continue;
            bool canGrow = false;
            for (std::size_t i : pathSegs[p].segs)
                canGrow = canGrow || (!fixed[i] && out.segments[i].chosen + 1 < out.segments[i].candidates.size());
            if (!canGrow) continue;
            const double allowed = w.allowedDrop(path.kind, path.budget);
            const double share = path.beyondCurve || !(path.dpKPa > pathFixed[p])
                                     ? 0.5
                                     : (allowed - pathFixed[p]) / (path.dpKPa - pathFixed[p]);
            scale[p] *= std::clamp(share, 0.5, 0.995);
            again = true;
        }
        if (!again) break;
        choose();
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (fixed[i]) continue;
        SegmentResult &r = out.segments[i];
        if (std::isfinite(target[i])) {
            r.targetGradient = target[i];
            for (SegmentCandidate &c : r.candidates)
                if (!(c.gradient <= target[i] * (1 + 1e-12)))
                    c.failed.push_back({SegmentLimit::Gradient, c.gradient, target[i]});
        }
        r.fits = r.candidates[r.chosen].failed.empty();
    }
    for (std::size_t i = 0; i < n; ++i) settleVerdicts(out.segments[i]);

    // Critical paths and spreads.
    for (SegmentKind kind : kKinds) {
        std::optional<std::size_t> worst, best;
        auto measureOf = [&](const PathResult &p) { return w.kilopascalLine(kind) ? p.dpKPa : p.dtK; };
        for (std::size_t p = 0; p < out.paths.size(); ++p) {
            if (out.paths[p].kind != kind) continue;
            if (!worst || measureOf(out.paths[p]) > measureOf(out.paths[*worst])) worst = p;
            if (!best || measureOf(out.paths[p]) < measureOf(out.paths[*best])) best = p;
        }
        if (!worst) continue;
        out.paths[*worst].critical = true;
        out.lines.push_back({kind, *worst, measureOf(out.paths[*worst]) - measureOf(out.paths[*best])});
    }

    // Findings.
    for (std::size_t i = 0; i < n; ++i) {
        const Segment &s = plant.segments[i];
        const SegmentResult &r = out.segments[i];
        const SegmentCandidate &c = r.candidates[r.chosen];
        if (!r.fits && !c.failed.empty()) {
            const SegmentFailure &fl = c.failed.front();
            out.findings.push_back({FindingKind::SegmentNoRow, s.kind, s.id, {}, fl.kind, fl.value, fl.limit});
        }
        if (c.twoPhase && s.kind == SegmentKind::WetReturn && s.riseM > 0 &&
            c.twoPhase->riserGasNumberMinimum < twophase::kRiserCarryOver)
            out.findings.push_back({FindingKind::LiquidHoldBack, s.kind, s.id, {}, std::nullopt,
                                    c.twoPhase->riserGasNumberMinimum, twophase::kRiserCarryOver});
        if (c.oilMinimumVelocityMS && !r.oilRiser && s.lengthM - std::abs(s.riseM) > 0 &&
            c.velocityMinLoadMS < kSlowHorizontalShare * *c.oilMinimumVelocityMS)
            out.findings.push_back({FindingKind::SlowAtMinimumLoad, s.kind, s.id, {}, std::nullopt,
                                    c.velocityMinLoadMS, kSlowHorizontalShare * *c.oilMinimumVelocityMS});
        if (c.drain) {
            const double fall = std::max(0.0, -s.riseM);
            if (fall < c.drain->heightNeededM)
                out.findings.push_back({FindingKind::DrainNeedsDrop, s.kind, s.id, {}, std::nullopt,
                                        c.drain->heightNeededM, fall});
            if (s.riseM < 0 && !c.drain->selfVenting)
                out.findings.push_back({FindingKind::DrainNotSelfVenting, s.kind, s.id, {}, std::nullopt,
                                        c.drain->froude, twophase::kSelfVentingFroude});
        }
        if ((s.kind == SegmentKind::DrySuction || s.kind == SegmentKind::Discharge || lowStageLine(s.kind)) &&
            !oil::carriedByGas(f))
            out.findings.push_back({FindingKind::PitchToDrainPoints, s.kind, s.id, {}, std::nullopt, s.riseM, 0});
        if (r.oilRiser) {
            bool given = false;
            for (const std::string &l : r.minimumLoads) given = given || w.loads[w.loadIndex.at(l)].minimumGiven;
            if (!given)
                out.findings.push_back({FindingKind::NoMinimumLoad, s.kind, s.id, {}, std::nullopt, s.riseM, 0});
        }
    }
    for (const PathResult &p : out.paths) {
        if (!p.withinBudget)
            out.findings.push_back({FindingKind::PathOverBudget, p.kind, p.segments.front(), p.load, std::nullopt,
                                    w.kilopascalLine(p.kind) ? p.dpKPa : p.dtK, p.budget});
        if (p.subcoolingLeftK && *p.subcoolingLeftK <= 0)
            out.findings.push_back({FindingKind::PathFlashes, p.kind, p.segments.front(), p.load, std::nullopt, p.dtK,
                                    w.st.Tbubble - w.st.liquid.T});
    }
    return out;
}

} // namespace lirvo::design
