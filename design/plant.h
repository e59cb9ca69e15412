#pragma once
// A whole plant: several loads (evaporators) on shared mains, each line a
// tree of segments, designed segment by segment and checked path by path.
//
//   plant (Plant)   refrigerant and the circuit's conditions, the loads, the
//                   segments (each flowing toward "plant" through its `to`),
//                   the limits of each kind of line
//     -> checkPlant  the tree's faults as data (PlantFault), which the file
//                   reader locates in the text
//     -> designPlant (PlantDesign)  per segment its flows and every row of
//                   its catalogue (SegmentCandidate), the row chosen; per
//                   load and line its path (PathResult); the critical path
//                   and the spread of each line; findings (Finding) as data
//
// Rules (test_plant checks each worked example)
// - The kinds of segment and the state each is figured at, held along it:
//     dry-suction     superheated gas, (p0, T0 + superheat); a segment whose
//                     loads all have their own evaporating temperature T0_i
//                     (a branch behind an evaporator-pressure regulator, the
//                     regulator where it joins the others) at (p0_i, T0_i +
//                     superheat); the others at the plant's
//     discharge       the compressor outlet (design.h)
//     liquid          the condenser outlet (design.h), to expansion valves
//     wet-return      liquid and vapour from overfed evaporators back to the
//                     separator, saturated at p0 (twophase.h)
//     pumped-liquid   saturated liquid at p0 from the pump to the evaporators
//     condenser-drain condensate at pk from the condenser to the receiver,
//                     of the segment's quality (0: the liquid alone)
//     booster-suction a low-stage load's gas, (p0_low, T0_low + superheat)
//     booster-discharge the booster's outlet at p0: its suction compressed
//                     at the plant's isentropic efficiency (0.7 where the
//                     plant gives its discharge temperature)
//     gas-cooler-outlet a transcritical plant's (p, T) at the gas cooler's
//                     outlet, to the high-pressure valve
//     flash-gas       the receiver's saturated vapour, to the bypass valve
//   A transcritical R744 plant (Plant::transcritical, as a circuit's,
//   design.h) has a gas cooler in place of condensing: its liquid is the
//   receiver's, its discharge and gas-cooler outlet supercritical and
//   budgeted in kPa (KindLimits::budgetKPa, 40 and 15 kPa). A load of
//   Stage::Low evaporates at lowEvaporatingC and is on booster-suction
//   segments (any other stage mismatch is a fault); the booster's discharge
//   joins the plant's suction, where the compressors draw the medium
//   stage's gas, the booster's and the flash gas mixed.
//   Every segment has an id, `to` (the segment nearer the plant, or
//   "plant"), its kind, and the keys of a circuit line (catalogue, length,
//   rise up in the direction of flow, fittings, extra length, components).
//   In the return lines (dry-suction, wet-return) the flow runs toward the
//   plant, in the feed lines (liquid, pumped-liquid) away from it, so a
//   liquid segment's rise is counted from its `to` end.
// - The tree (checkPlant): ids unique and not "plant"; every `to` a known
//   segment of the same kind or "plant"; no cycle (nor a segment hanging off
//   one, an orphan); a load on at most one segment of each kind; every leaf
//   of the load-fed kinds (dry-suction, liquid, wet-return, pumped-liquid)
//   names its load; discharge and condenser-drain segments carry the whole
//   plant and name none, and run as one line (no two flowing into one
//   segment or into the plant); `minimum_loads` name loads below the
//   segment.
// - Mass flows. A load's evaporated flow is m_i = Q_i / (h_suction,i -
//   h_liquid) (design.h's rule, its own suction state where it has its own
//   T0_i); an overfed load (on wet-return or pumped-liquid segments) of
//   circulation rate n_i, or outlet quality x_i = 1/n_i, evaporates
//   Q_i / h_fg(p0) and is fed n_i times that (twophase.h). A segment
//   carries the sum over the loads below it, times its diversity factor
//   (diversity_percent, default 100, not passed on to the segments below);
//   discharge and condenser-drain segments carry every load's m_i,
//   booster-discharge every low-stage load's; a transcritical plant's
//   discharge and gas-cooler outlet carry m / (1 - x), its flash gas
//   x m / (1 - x), x the receiver's quality (transcritical.h). A
//   wet-return segment's quality is the vapour's share of what it carries.
// - Minimum flow: the least a segment carries while it carries anything.
//   The governing set is the `minimum_loads` of the nearest segment at or
//   above it that names one: the segment carries those of them below it,
//   each at its own minimum load (minimum_capacity_kw or _percent; none:
//   full load). With no set governing, or none of the set below it, any
//   load may run alone: its smallest load at its minimum. (Counting a named
//   set at full load, as the worked network's reference figures do, would
//   be kinder; the loads' own minimums are the smaller and so the safer
//   flow for oil.)
// - Oil risers first: a dry-suction or discharge segment that rises, where
//   the oil mixes with the refrigerant (oilreturn.h; not R717), takes the
//   largest row that carries the oil at its minimum flow within the
//   velocity ceiling at full load; where none does, it is sized with the
//   rest of its line (below) and a finding says its oil fails (a double
//   riser or a larger minimum step is the designer's to choose).
// - Condenser drains take the smallest row whose liquid alone flows within
//   their ceiling (0.51 m/s, twophase.h); they are on no budgeted path.
// - Every other segment of a budgeted line: the smallest row within the
//   velocity ceiling whose friction drop per equivalent metre (tube,
//   fittings and extra length over L + extra, kPa/m) is at most the target
//     g* = min over the paths through it of (dp_budget - F_p) / L_p
//   dp_budget the pressure drop the path's budget allows, found by
//   inverting the saturation curve once at the budget (suction and wet
//   return: p0 - p_dew(T0 - budget); discharge: p_dew(TK + budget) - pk;
//   liquid: p_liquid - p_bubble(T_bubble - budget); booster suction at its
//   own level; booster discharge: p_dew(T0 + budget) - p0; flash gas: down
//   from the receiver; pumped liquid and supercritical lines: budget_kpa),
//   F_p what no choice of this pass changes on the path (the oil risers'
//   whole drops, the other segments' components and rises), L_p the length
//   plus extra length of the others. This is the equal-gradient rule
//   (size each segment so every path through it could spend its budget
//   at one gradient) with the budget in pressure rather than in summed
//   segment temperatures: those add linearly where the exact loss of the summed
//   drop is larger by the curve's convexity (0.85113 K against 0.84169 K on
//   the worked network), so a path sized by them may end over its budget;
//   drops that sum within dp_budget never do, and a larger load never
//   raises a target, so an added load never shrinks a segment that is not
//   an oil riser. Where a path still ends over its budget (a branch behind a
//   regulator, whose drops are inverted at two levels), its target is scaled
//   down by the share of its variable drop it may keep and the rows chosen
//   again, until it fits or its segments are at their largest.
// - A path runs from a load to the plant along one kind of line. Its loss
//   is the inversion (temploss.h's rule) of its summed pressure drop
//   (friction, fittings, extra length, components, rises; falls not
//   counted) at the plant's evaporating (dry-suction, wet-return) or
//   condensing (liquid: bubble curve; discharge: dew curve upward) state;
//   segments at a load's own T0_i are inverted at that level and added.
//   Each curve is tabulated once per design from exact saturation points
//   1 K apart with their slopes and inverted between them by cubic Hermite
//   interpolation in ln p, within a millionth of the loss of the exact
//   inversion: a true mixture's saturation is a flash of its own, some
//   hundred microseconds, and a plant asks for thousands of losses. A
//   loss beyond the 60 K tabulated, or off the curve, is a lower bound and
//   flagged, as temploss.h does. The critical path of a line is
//   the one with the largest loss; the spread is its loss less the
//   smallest (the loads on short paths run warmer by it).
// - Pressure (pressurerating.h): a segment is held to the design pressure
//   of its side, as a circuit's line of that side is: dry-suction,
//   wet-return and pumped-liquid the low side (the suction line's PS),
//   discharge the high side at the compressor outlet, liquid and
//   condenser-drain the high side at the condenser outlet; in a
//   transcritical plant the gas-cooler outlet the high side, liquid and
//   flash gas the receiver side, booster suction and discharge the low
//   side (the discharge rated at its gas's temperature); a segment's own
//   typed PS comes first. A row rated below it fails, and no rule ever
//   chooses it: an oil riser takes the largest row without a failure, every
//   other segment the smallest within its ceiling and rating.
// - Findings (data, each naming its segment or load): a segment no row fits
//   (with the limit), a path over its budget, a liquid path that flashes,
//   a two-phase riser whose gas flux at minimum flow holds liquid back
//   (j_g* < 1), an oil line horizontal somewhere whose minimum-flow
//   velocity is under 0.75 of what the oil needs in a riser (slope it to
//   the plant), a drain whose fall is short of the height its friction
//   needs or that does not vent itself, R717 vapour lines to be pitched to
//   drain points, an oil riser without a minimum load.
//
// Worked booster (test_plant): transcritical.h's design day as a plant,
// MT 100 kW at -8 degrees C, LT 25 kW at -30, 5 K superheat, saturated
// receiver liquid at 35 bar, gas cooler 90 bar / 35 degrees C: loads
// 0.4139301 and 0.1032949 kg/s, discharge and gas-cooler outlet 0.9044877,
// flash gas 0.3872626, booster discharge 0.1032949 kg/s; PS 120 bar g
// (discharge, gas-cooler outlet), 90 (liquid, flash gas), 60 (the rest).
//
// Worked network (test_plant; its reference figures computed independently
// in double precision): R404A at -10 degrees C dew (p0 = 430.7297 kPa),
// superheat 10 K, liquid saturated at 35 degrees C, copper of 1.5 um with
// the walls 12 x 1 ... 54 x 1.5, oil
// constant 0.7409 and 970 kg/m^3, budget 1 K, ceiling 15 m/s; E1 12 kW on
// B1, E2 8 kW on B2, E3 5 kW on B3, each 50 % minimum; B1 3 m (+3, 1.5
// extra) into M, B2 and B3 likewise into H (15 m, 2 extra), H into M (25 m,
// -3, 5 extra), M to the plant, minimum_loads [E3]:
//   B1 35 x 1.2 (0.1016806 kg/s, 5.8898 m/s, 720.12 + 608.49 Pa)
//   B2 28 x 1.0, B3 22 x 1.0 (risers, oil first)
//   H 35 x 1.2 (3 153.58 Pa), M 42 x 1.2 (7 216.22 Pa, 0.48760 K)
//   paths E1 0.57806 K, E2 0.81480 K, E3 0.85113 K (critical), spread
//   0.2731 K.

#include "design.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lirvo::design {

enum class SegmentKind {
    DrySuction, Discharge, Liquid, WetReturn, PumpedLiquid, CondenserDrain,
    BoosterSuction, BoosterDischarge, GasCoolerOutlet, FlashGas,
};

// "dry-suction", "discharge", "liquid", "wet-return", "pumped-liquid",
// "condenser-drain", "booster-suction", "booster-discharge",
// "gas-cooler-outlet", "flash-gas"
std::string_view segmentKindName(SegmentKind kind) noexcept;
std::optional<SegmentKind> findSegmentKind(std::string_view name) noexcept;
// dry-suction, liquid, wet-return, pumped-liquid, booster-suction: their
// leaves end at loads.
bool loadFed(SegmentKind kind) noexcept;
// Every kind, in the order above.
std::span<const SegmentKind> segmentKinds() noexcept;

// The stage a load evaporates in: the plant's suction, or a booster's.
enum class Stage { Medium, Low };

// "medium", "low"
std::string_view stageName(Stage stage) noexcept;
std::optional<Stage> findStage(std::string_view name) noexcept;

inline constexpr std::string_view kPlantRoot = "plant";

struct Load {
    std::string id;
    // Exactly one of these two (as a circuit's).
    std::optional<double> capacityKW;
    std::optional<double> massFlowKgH;
    // At most one of these two; none: full load.
    std::optional<double> minimumCapacityKW;
    std::optional<double> minimumCapacityPercent;
    // Its own evaporating temperature (dew), behind a pressure regulator: at
    // or above the plant's.
    std::optional<double> evaporatingC;
    // Overfed: at most one of these two; none: n = 3 (the lower end of the
    // 3 to 4 to which ammonia air coolers are commonly fed).
    std::optional<double> circulationRate;   // n >= 1
    std::optional<double> outletQuality;     // 0 < x <= 1
    // Low: dry expansion at the plant's lowEvaporatingC, on booster-suction
    // segments, its booster discharging into the plant's suction.
    Stage stage = Stage::Medium;
};

inline constexpr double kDefaultCirculationRate = 3;

struct Segment {
    std::string id;
    std::string to = std::string(kPlantRoot);
    SegmentKind kind = SegmentKind::DrySuction;
    std::optional<std::string> load;          // the load at its far end
    std::string catalogue = "en12735";
    double lengthM = 10;
    double riseM = 0;
    Fittings fittings;
    double extraLengthM = 0;
    std::vector<double> componentsKPa;
    double diversityPercent = 100;
    std::vector<std::string> minimumLoads;    // the smallest set of loads that may run alone
    double quality = 0;                       // condenser-drain only: vapour's share
    std::optional<double> designPressureBar;  // typed PS, bar gauge, before its side's
};

// A line's limits: its budget (K; pumped liquid kPa; unused for the drain)
// and its velocity ceiling at full load (for the drain the liquid's alone;
// for a wet return the mixture's, G (x/rho_g + (1-x)/rho_l)); a
// transcritical plant's discharge and gas-cooler outlet, supercritical, are
// budgeted in kPa instead (design.h's LineInput::budgetKPa, its defaults).
struct KindLimits {
    double budget = 1;
    double maxVelocityMS = 20;
    double budgetKPa = 40;
};

struct PlantLimits {
    KindLimits drySuction{1, 20}, discharge{1, 18, 40}, liquid{0.5, 1.5};
    KindLimits wetReturn{1, 20}, pumpedLiquid{50, 1.5}, condenserDrain{0, 0.51};
    KindLimits boosterSuction{1, 20}, boosterDischarge{1, 18}, gasCoolerOutlet{1, 6, 15}, flashGas{1, 20};

    const KindLimits &of(SegmentKind kind) const;
    KindLimits &of(SegmentKind kind);
};

struct Plant {
    std::string refrigerant = "R404A";
    double evaporatingC = -10, condensingC = 40;
    double superheatK = 8, subcoolingK = 3;
    std::optional<double> isentropicEfficiency = 0.7;
    std::optional<double> dischargeC;
    std::vector<Load> loads;
    std::vector<Segment> segments;
    PlantLimits limits;
    // The design pressures, as a circuit's (design.h): by the ambient class,
    // or typed per side (bar gauge).
    AmbientClass ambient = AmbientClass::Upto32;
    std::optional<double> designPressureHighBar, designPressureLowBar;
    std::optional<double> designPressureReceiverBar;   // transcritical only
    // A transcritical R744 plant (design.h's TranscriticalInput) in place of
    // condensingC.
    std::optional<TranscriticalInput> transcritical;
    // The booster's evaporating temperature (dew), below evaporatingC: where
    // the low-stage loads evaporate.
    std::optional<double> lowEvaporatingC;
};

// Constants of the rules a reference calculation may set differently; the
// defaults are those of every circuit (oilreturn.h). Not part of the file.
struct PlantRules {
    double oilConstant = 0.890 * 0.890;
    std::optional<double> oilDensityKgM3;         // else oilreturn.h's quadratic
    std::span<const Catalogue> catalogues = {};   // looked up before the built-in ones
};

// ---------------------------------------------------------------- the tree

enum class FaultKind {
    NoLoads,               // the plant has no load
    EmptyId,               // `path` is an empty id
    ReservedId,            // an id "plant"
    DuplicateId,           // `id` given twice: `path` the second, `other` the first's path
    UnknownTo,             // `to` names no segment: `id` the segment, `other` the name
    KindMismatch,          // flows into a segment of another kind: `other` that segment
    Cycle,                 // `id` is on a cycle of segments
    Orphan,                // `id` flows into a cycle and never reaches the plant
    UnknownLoad,           // `other` is no load (a segment's load or minimum_loads)
    LoadOnTwoSegments,     // `other` named by a second segment of the same kind, `id`
    LeafWithoutLoad,       // a load-fed leaf `id` names no load
    LoadOnPlantWideLine,   // a discharge or condenser-drain segment names a load
    PlantWideBranches,     // a second discharge/drain segment flowing into the same place
    MinimumLoadNotBelow,   // minimum_loads names `other`, which is not below `id`
    StageMismatch,         // load `other` of one stage on `id`, a segment of the other's suction
};

// "no-loads", "empty-id", "reserved-id", "duplicate-id", "unknown-to",
// "kind-mismatch", "cycle", "orphan", "unknown-load", "load-on-two-segments",
// "leaf-without-load", "load-on-plant-wide-line", "plant-wide-branches",
// "minimum-load-not-below", "stage-mismatch"
std::string_view faultName(FaultKind kind) noexcept;

struct PlantFault {
    FaultKind kind;
    std::string path;     // where in the plant file: "segments[3].to", "loads[1].id"
    std::string id;       // the segment (or load) at fault
    std::string other;    // what it names, as the kind says
};

// Every fault of the tree, rule by rule (ids, then each segment's `to` and
// load, cycles and orphans, branching plant-wide lines, leaves, minimum
// loads), each rule's in the order of the segments; empty when the tree is
// sound. Ranges of numbers are designPlant's to check.
std::vector<PlantFault> checkPlant(const Plant &plant);

// ---------------------------------------------------------------- results

enum class SegmentLimit {
    Gradient,        // friction drop per metre `value` above the target `limit`, kPa/m
    Ceiling,         // velocity `value` above the ceiling `limit`, m/s
    OilReturn,       // `value` m/s at minimum flow, `limit` needed
    DrainVelocity,   // the liquid alone at `value` m/s, above `limit`
    Pressure,        // rated `value` bar g (MAWP), below the design pressure `limit` bar g
};

// "gradient", "ceiling", "oil-return", "drain-velocity", "pressure"
std::string_view segmentLimitName(SegmentLimit limit) noexcept;

struct SegmentFailure {
    SegmentLimit kind;
    double value, limit;
};

struct TwoPhaseFigures {
    double quality = 0;                     // at the inlet
    double voidFraction = 0;                // vertical form where it rises or falls, else horizontal
    double dpFrictionFriedelKPa = 0;        // beside the design's Mueller-Steinhagen & Heck
    double dpAccelerationKPa = 0;
    double riserGasNumber = 0;              // j_g* at full flow
    double riserGasNumberMinimum = 0;       // at minimum flow
};

struct DrainFigures {
    double liquidVelocityMS = 0;            // the whole flow as liquid
    double froude = 0;                      // u_lo / sqrt(g D)
    bool selfVenting = false;               // froude < 0.31
    double heightNeededM = 0;               // dp_friction / (rho_m g)
};

struct SegmentCandidate {
    const TubeRow *row = nullptr;
    double mawpBar = 0;                     // allowable pressure at the rating temperature, bar g
    double velocityMS = 0, velocityMinLoadMS = 0;
    double reynolds = 0, frictionFactor = 0;   // two-phase: of the whole flow as liquid
    double fittingsEquivalentLengthM = 0;
    double dpFrictionKPa = 0;               // tube, fittings, extra length (two-phase: MSH)
    double dpStaticKPa = 0;                 // counted only when rising (the drain's fall: reported negative)
    double dpComponentsKPa = 0;
    double dpKPa = 0;                       // what the segment adds to its paths
    double dtK = 0;                         // its own loss (temperature lines)
    bool dtBeyondCurve = false;
    double gradient = 0;                    // friction drop per equivalent metre, kPa/m
    std::optional<bool> oilReturnOk;
    std::optional<double> oilMinimumVelocityMS;
    std::optional<TwoPhaseFigures> twoPhase;
    std::optional<DrainFigures> drain;
    std::optional<double> pumpHeadKPa;      // pumped liquid: dp + rho g rise
    double volumeL = 0, chargeKg = 0;
    Verdict verdict = Verdict::Passes;      // Recommended for the chosen row when it meets its limits
    std::vector<SegmentFailure> failed;
};

struct SegmentResult {
    std::string id, to;
    SegmentKind kind = SegmentKind::DrySuction;
    const Catalogue *catalogue = nullptr;
    std::vector<std::string> loads;         // every load below it, in the plant's order
    std::vector<std::string> minimumLoads;  // those its minimum flow counts
    std::vector<std::string> children;      // the segments flowing into it
    double massFlowKgH = 0, minimumMassFlowKgH = 0;
    bool oilRiser = false;                  // sized first for oil
    std::optional<double> targetGradient;   // g*, kPa/m
    DesignPressure designPressure;          // PS of its side, or typed for it
    std::vector<SegmentCandidate> candidates;
    std::size_t chosen = 0;                 // the row its paths are figured with
    bool fits = false;                      // the chosen row meets the segment's limits
};

struct PathResult {
    std::string load;
    SegmentKind kind = SegmentKind::DrySuction;
    std::vector<std::string> segments;      // from the load to the plant
    double dpKPa = 0;
    double dtK = 0;                         // temperature lines
    bool beyondCurve = false;
    std::optional<double> pumpHeadKPa;      // pumped liquid
    std::optional<double> subcoolingLeftK;  // liquid
    double budget = 0;                      // K, or kPa for pumped liquid
    bool withinBudget = false;
    bool critical = false;
};

struct LineSummary {
    SegmentKind kind = SegmentKind::DrySuction;
    std::size_t critical = 0;               // index into PlantDesign::paths
    double spread = 0;                      // K (pumped liquid: kPa)
};

enum class FindingKind {
    SegmentNoRow,        // `segment`: no row meets `limit`; value/limit its figures at the chosen row
    PathOverBudget,      // `load`'s path on `line`: `value` above the budget `limit` (K, kPa)
    PathFlashes,         // `load`'s liquid path: loss `value` K uses up the subcooling `limit` K
    LiquidHoldBack,      // `segment`, a two-phase riser: j_g* `value` at minimum flow, `limit` 1
    SlowAtMinimumLoad,   // `segment`: `value` m/s at minimum flow, under `limit` (0.75 of the oil's need)
    DrainNeedsDrop,      // `segment`: its friction needs a fall of `value` m, it has `limit` m
    DrainNotSelfVenting, // `segment`: Froude `value` at or above `limit`
    PitchToDrainPoints,  // `segment`: R717 vapour line, value its rise, m
    NoMinimumLoad,       // `segment`: an oil riser whose loads give no minimum; value its rise, m
};

// "segment-no-row", "path-over-budget", "path-flashes", "liquid-hold-back",
// "slow-at-minimum-load", "drain-needs-drop", "drain-not-self-venting",
// "pitch-to-drain-points", "no-minimum-load"
std::string_view findingName(FindingKind kind) noexcept;

struct Finding {
    FindingKind kind;
    SegmentKind line;
    std::string segment, load;
    std::optional<SegmentLimit> segmentLimit;   // SegmentNoRow
    double value = 0, limit = 0;
};

struct PlantDesign {
    Plant plant;
    CircuitStates states;                    // the plant's conditions (design.h), its flows the plant's total
    std::vector<double> loadMassFlowKgH;     // m_i, per load in the plant's order
    std::vector<double> loadCapacityKW;      // Q_i, as given or from m_i
    std::vector<SegmentResult> segments;     // in the plant's order
    std::vector<PathResult> paths;           // by line kind, then the plant's load order
    std::vector<LineSummary> lines;          // each kind that has paths
    std::vector<Finding> findings;

    const SegmentResult *segment(std::string_view id) const;
    const PathResult *path(std::string_view load, SegmentKind kind) const;
};

// A line budgeted in kPa rather than K: pumped liquid, and a transcritical
// plant's supercritical discharge and gas-cooler outlet; and that budget.
bool budgetedInKilopascals(const Plant &plant, SegmentKind kind) noexcept;
double budgetOf(const Plant &plant, SegmentKind kind) noexcept;

// The whole plant. Throws DesignError naming the input (a plant-file path
// such as "segments[2].length_m", or the first fault of checkPlant).
PlantDesign designPlant(const Plant &plant, const PlantRules &rules = {});

} // namespace lirvo::design
