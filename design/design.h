#pragma once
// Refrigerant line design by pressure drop, temperature loss and oil return.
//
//   circuit (Circuit)  refrigerant, evaporating and condensing dew points,
//                      superheat, subcooling, capacity or mass flow, part load,
//                      compressor outlet, three lines
//     -> states (CircuitStates)  the inlet state of each line from fluids/,
//                      the mass flow from the evaporator's enthalpy difference
//     -> each line: candidates (Candidate)  every row of its tube catalogue:
//                      velocity, Reynolds number, friction factor, pressure
//                      drop, temperature loss, oil return, flash margin
//     -> recommendation (LineResult)  the smallest row meeting every limit, or
//                      a double riser, or the limit that fails
//
// The results are data: each verdict a kind with the figures it cites, never
// a sentence. The readers' edges (lirvo-design, the window, the report, the
// web page) put them into words, in their language and units.
//
// Units: the inputs and results carry their unit in their names where it is
// not SI (Celsius, kW, kg/h, kPa, mm, m/s, L); fluids::State is SI.
//
// Where the rules live, each with a worked example that test_design checks:
//   this header       the states and the mass flow, the catalogues, the
//                     defaults, the recommendation and the double riser
//   hydraulics.h      friction (Churchill 1977), fittings (Crane), pressure
//                     drop and static rise
//   temploss.h        temperature loss by exact inversion of the saturation
//                     curve, the liquid line's subcooling left
//   oilreturn.h       the minimum gas velocity up a riser
//   pressurerating.h  each row's allowable pressure (MAWP) and each line's
//                     design pressure (PS, EN 378-2), both bar gauge
//
// Rules
// - States, each from fluids/ and held constant along its line:
//     p0 = dew pressure at T0 (the evaporating temperature, a dew point as
//          compressor ratings state it); pk = dew pressure at TK
//     suction    (p0, T0 + superheat)           the compressor inlet
//     liquid     (pk, T_bub(pk) - subcooling)   the condenser outlet
//     discharge  (pk, h2), h2 = h1 + (h2s - h1) / eta_is, h2s the enthalpy at
//                pk and the suction entropy; or (pk, the given discharge
//                temperature)
//   m = Q0 / (h_suction - h_liquid): the superheat at the compressor inlet is
//   counted as evaporator duty and the expansion keeps the liquid's enthalpy.
//   A minimum load scales the mass flow: m_min = m Q_min / Q0.
//     Worked example: R134a, -10/40 degrees C, superheat 8 K, subcooling 3 K,
//     20 kW, eta_is 0.7: h_suction = 399.4792 kJ/kg (-2 degrees C, 200.603
//     kPa), h_liquid = 251.9420 kJ/kg (37 degrees C, 1016.593 kPa);
//     m = 20 kW / 147.5372 kJ/kg = 0.135559 kg/s = 488.013 kg/h;
//     h2s = 434.7245 kJ/kg, h2 = 449.8297 kJ/kg.
// - Inputs are checked before anything is computed; each DesignError names
//   the circuit-file key and why: the refrigerant must be known; T0 above
//   the fluid's lowest temperature, TK below its critical temperature, T0 <
//   TK; superheat and subcooling 0 to 60 K; exactly one of capacity (0.01 to
//   100 000 kW) and mass flow (0.1 to 10 000 000 kg/h); a minimum load in kW
//   or % (one of them), above 0 and at most the full load; exactly one of
//   the isentropic efficiency (0.3 to 1: 1 the reversible limit, the floor
//   low enough for the poorest machines; the Circuit's default 0.7 lies in
//   the 50-90 % Micropipe admits, below its 75 % default, so the discharge
//   gas is not taken cooler and denser than a small compressor delivers)
//   and the discharge temperature (above TK); the ambient class 32, 38 or 43
//   degrees C; a typed design pressure (per side or per line) above 0 and
//   at most 1000 bar g and not below its side's operating pressure
//   (DesignPressureBelowOperating); per line a known catalogue, length 0 to 10 000 m, |rise| at
//   most the length, fittings 0 to 1000 of each, extra length 0 to 10 000 m,
//   at most 100 components of 0 to 10 000 kPa, budget above 0 and at most
//   50 K, ceiling above 0 and at most 100 m/s. A state the fluids library
//   cannot give (beyond its equation's range, a compressor outlet inside the
//   two-phase dome, a state without viscosity) is a DesignError naming what
//   was asked.
// - The recommendation of a line is the smallest row (by inside diameter)
//   that meets all of:
//     MAWP >= PS                          (the row holds the line's design
//                                          pressure: pressurerating.h)
//     temperature loss <= budget          (the loss of the whole line: tube,
//                                          fittings, extra length, components
//                                          and, when rising, the static head)
//     velocity at full load <= ceiling
//     oil returns at minimum load         (suction and discharge risers;
//                                          not for R717: oilreturn.h)
//     subcooling left > 0                 (liquid line)
//   A bigger row has a lower velocity and a lower loss but needs more gas
//   velocity for oil, so the rows that pass form one run; the smallest of it
//   is the cheapest tube that does the job. Every row carries a verdict: the
//   recommended one, the others that pass, and for each failing row the
//   first of these limits it fails (pressure, then flashing, then budget,
//   then ceiling, then oil), with every failed limit and its figures
//   (FailedLimit). A row that cannot hold PS is never recommended, neither
//   alone nor in a double riser; large copper rows fail it for the
//   high-pressure fluids (R410A's 33.39 bar g at 55 degrees C against
//   30.55 bar g for 42 x 1.5 brazed), so the passing rows need not form one
//   run, and the smallest passing row is still the one recommended.
// - When no row passes, the line's verdict (LineVerdict) says why:
//     the loss or the velocity fails even in the largest row (NoRowFits;
//     and when the components and the rise alone exceed the budget, or the
//     liquid's subcooling, FixedLoss says so: no tube can help); or
//     in a suction or discharge riser, the rows that meet the budget and
//     the ceiling are too big for the oil at minimum load: then a double
//     riser is proposed (DoubleRiser). The small riser is the largest row that carries the
//     oil up alone at the minimum load (the large riser's trap sealed with
//     oil) within the ceiling and has a large riser to pair with. At full load both risers carry the flow,
//     split so their friction per metre is equal; the large riser is the
//     smallest row, not smaller than the small one, for which that friction
//     per metre is no more than the one of the row the rest of the line
//     takes (the smallest meeting the budget and the ceiling), both
//     velocities stay within the ceiling, and the large riser's share still
//     carries the oil at full load. A pair that never qualifies is said so,
//     with the rule it fails (NoDoubleRiser, RiserFailure).
//   Worked examples (test_design): that R134a circuit with bare 30 m lines
//   of EN 12735-1 copper: suction 42 x 1.5 (7.22 kPa, 0.92 K; 35 x 1.5
//   loses 19.00 kPa), discharge 28 x 1.2 (13.39 kPa, 0.49 K; 22 x 1.2 loses
//   50.11 kPa), liquid 18 x 1.0 (7.38 kPa, 0.27 K; 15 x 1.0 loses 20.11 kPa,
//   0.74 K, over the 0.5 K budget). Down to 10 % with a 6 m suction riser:
//   42 x 1.5 meets the budget but gives the oil 1.2 m/s of the 4.9 it needs
//   at 2 kW; a double riser of 22 x 1.2 (4.7 m/s alone at 2 kW, 3.5 needed)
//   beside 42 x 1.5 carries full load at 6.4 and 10.1 m/s.

#include "fluids.h"

#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lirvo::design {

// Why a circuit cannot be designed, as data the edges put into words; what()
// keeps the English sentence lirvo-design prints, which names the
// circuit-file key.
enum class Problem {
    Input,                          // an input out of its admitted range or form: what() says which
    BelowLowestTemperature,         // `key` at `value` °C is below the fluid's lowest, `limit` °C
    NotBelowCritical,               // `key` at `value` °C is not below the critical temperature, `limit` °C
    EvaporatingNotBelowCondensing,  // `value` °C evaporating, `limit` °C condensing
    DischargeNotAboveCondensing,    // `value` °C discharge, `limit` °C condensing
    MinimumAboveFull,               // a minimum load of `value` kW above the full capacity, `limit` kW
    WetGas,                         // the vapour state `key` sets is two-phase, of quality `value`
    NoViscosity,                    // the state `key` sets, at `value` °C, is beyond the viscosity model
    NoLiquid,                       // the subcooling leaves no liquid at the condenser outlet
    StateRefused,                   // the equation of state does not reach the state `key` sets
    DesignPressureBelowOperating,   // the typed design pressure `key`, `value` bar g, is below the
                                    // side's operating pressure, `limit` bar g
    NoDesignPressure,               // the side of `key` has no saturation at its class temperature
                                    // `value` °C (the critical temperature is `limit` °C): type it
    GasCoolerNotSupercritical,      // transcritical: gas cooler `value` bar below the critical `limit` bar
    ReceiverNotSubcritical,         // transcritical: receiver `value` bar not below the critical `limit` bar
    EvaporatingAboveReceiver,       // transcritical: p0 `value` bar not below the receiver's `limit` bar
    NoRefrigeratingEffect,          // the liquid fed to the evaporator holds `value` kJ/kg, at or above
                                    // the `limit` kJ/kg of the gas leaving it (near the critical point)
};

// "input", "below-lowest-temperature", "not-below-critical",
// "evaporating-not-below-condensing", "discharge-not-above-condensing",
// "minimum-above-full", "wet-gas", "no-viscosity", "no-liquid", "state-refused",
// "design-pressure-below-operating", "no-design-pressure",
// "gas-cooler-not-supercritical", "receiver-not-subcritical",
// "evaporating-above-receiver", "no-refrigerating-effect"
std::string_view problemName(Problem problem) noexcept;

class DesignError : public std::runtime_error {
public:
    explicit DesignError(const std::string &message, std::string key = {}, Problem problem = Problem::Input,
                         double value = 0, double limit = 0)
        : std::runtime_error(message), m_key(std::move(key)), m_problem(problem), m_value(value), m_limit(limit)
    {
    }
    // The circuit-file key of the input at fault ("condensing_c"); empty
    // where the message names it only in words.
    const std::string &key() const noexcept { return m_key; }
    Problem problem() const noexcept { return m_problem; }
    double value() const noexcept { return m_value; }
    double limit() const noexcept { return m_limit; }

private:
    std::string m_key;
    Problem m_problem;
    double m_value, m_limit;
};

enum class LineKind { Suction, Discharge, Liquid, GasCoolerOutlet, FlashGas };

// "suction", "discharge", "liquid", "gas_cooler_outlet", "flash_gas"
std::string_view lineName(LineKind kind) noexcept;

// ---------------------------------------------------------------- catalogues
//
// Each catalogue is a fixed table of (outer diameter, wall, inside diameter,
// label), ascending, with its source; the inside diameter is OD - 2 wall
// exactly as the source states the two (28 x 1.2: 25.6 mm).
//   en12735     copper for refrigeration, the EN 12735-1 outer diameters
//               6 to 108 mm, each with the heavier of the two walls that
//               Lawton Tube's stock list (lawtontubes.co.uk, dimensions and
//               tolerances) gives it; 18 x 1.0 and 88.9 x 2.0, which that
//               list lacks, from EN 1057 Table 3 as the AixLib library
//               carries it. The larger diameters of the standard are left
//               out: their listed walls (1.5 to 3 mm) hold under 20 bar.
//   astm-b280   ACR copper, ASTM B280, 1/4 to 4-1/8 in, the drawn walls
//               (engineeringtoolbox.com to 1-3/8, python-hvac's ACR table
//               above); 1/4 in, listed only annealed, with 0.030 in.
//   asme-sch40  steel pipe, ASME B36.10M schedule 40, DN 8 to DN 300, the
//               standard's outer diameters and walls in mm.
//   classic     the nineteen rows of the existing sizing program's own
//               table (engine/linesizing.cpp), 3 x 2 to 219 x 205; the wall
//               is half the difference of its two diameters. Copper.
//   k65         CuFe2P (K65) tube for CO2, rated up to 120 bar by its maker
//               (Conex Banninger/IBP, K65 processing information): the
//               maker's nine sizes 3/8 to 2-1/8 in, 9.525 x 0.650 to
//               53.975 x 3.548 mm, as an open tool of the field lists them
//               (walls stated to 0.1 thousandth of an inch).
//   asme-sch80  steel pipe, ASME B36.10M schedule 80, DN 8 to DN 300, the
//               standard's outer diameters, walls and inside diameters in
//               mm (as the fluids library's B36.10M tables carry them).
//   ss-sch10s   stainless 1.4404 (316L) pipe, ASME B36.19M schedule 10S,
//               DN 8 to DN 300.
//   ss-sch40s   stainless 1.4404 (316L) pipe, ASME B36.19M schedule 40S,
//               DN 8 to DN 300.
// Each row also carries what its pressure rating needs (pressurerating.h):
// its delivered temper (copper) and the under-tolerance of its wall, as a
// fraction of the wall:
//   en12735     Lawton Tube's tolerance for the size (10 % to 15 %), half-
//               hard (R250) to 28 mm and hard (R290) from 35 mm as Lawton
//               delivers them; the rows Lawton does not list (6, 8, 10, 18
//               and 88.9 mm) 15 %, the largest it gives
//   astm-b280   10 % (the wall less 10 % as an open tool of the field takes
//               ASTM B280 tube), drawn (hard), 1/4 in annealed
//   classic     15 %, hard
//   k65         0: the maker's rating is stated for its nominal walls
//   steel pipe  12.5 % (ASTM A106, A53 and A312 all admit 12.5 % under the
//               nominal wall)
// A brazed catalogue (the copper ones, K65) has joints made hot, which
// anneal copper: its rows are rated as annealed copper whatever their
// delivered temper (K65 keeps its maker's rating). The steel and stainless
// pipe is taken as seamless, or welded and fully examined (z = 1); welded
// pipe examined in part takes z = 0.85 in EN 13480-3, which these
// catalogues do not model.

enum class Material { Copper, Steel, CopperIron, Stainless };

// The delivered temper of a copper row; None for the other materials.
enum class Temper { None, Annealed, HalfHard, Hard };

struct TubeRow {
    double odMm, wallMm, idMm;
    std::string_view label;     // as a designer writes it: "28 × 1.2", "1-1/8", "DN 50"
    Temper temper = Temper::None;
    double underTolerance = 0;  // the wall may be this fraction thinner than wallMm
};

struct Catalogue {
    std::string_view key;       // "en12735", "astm-b280", "asme-sch40", "classic"
    std::string_view name;      // "Copper tube for refrigeration, EN 12735-1"
    std::string_view source;    // where the rows come from
    Material material;
    double roughnessMm;         // absolute roughness of the wall
    std::span<const TubeRow> rows;   // ascending inside diameter
    bool brazed = true;         // joined by brazing: copper rated annealed
    double jointFactor = 1;     // z of the thin-wall form (pressurerating.h)
};

std::span<const Catalogue> catalogues() noexcept;
const Catalogue *findCatalogue(std::string_view key) noexcept;

// ---------------------------------------------------------------- pressure

// The side of the circuit a line is on: the discharge and liquid lines are
// on the high side, the suction line on the low side. A transcritical
// circuit's receiver, with its liquid and flash-gas lines, is a side of its
// own: it stands between the gas cooler's pressure and the evaporators'.
enum class Side { High, Low, Receiver };

// "high", "low", "receiver"
std::string_view sideName(Side side) noexcept;

// EN 378-2's ambient classes, by the highest ambient temperature:
// up to 32, 38 or 43 degrees C (pressurerating.h gives their temperatures).
enum class AmbientClass { Upto32, Upto38, Upto43 };

// 32, 38, 43
int ambientClassC(AmbientClass ambient) noexcept;
// The class of 32, 38 or 43; nullopt for any other value.
std::optional<AmbientClass> ambientClassOf(double c) noexcept;

// Where a line's design pressure came from.
enum class PressureSource {
    Saturation,   // the saturation (bubble) pressure at `temperatureC`
    Line,         // typed for the line
    Side,         // typed for its side
    Default,      // the side's documented default: the fluid has no saturation there
};

// "saturation", "line", "side", "default"
std::string_view pressureSourceName(PressureSource source) noexcept;

struct DesignPressure {
    double bar = 0;                      // PS, bar gauge
    Side side = Side::High;
    PressureSource source = PressureSource::Saturation;
    double temperatureC = 0;             // Saturation: the temperature it is taken at
    double ratingTemperatureC = 0;       // the temperature the rows are rated at
};

// ---------------------------------------------------------------- inputs

struct Fittings {
    int elbow90Short = 0, elbow90Long = 0, elbow45 = 0;
    int teeRun = 0, teeBranch = 0;
    int ballValve = 0, globeValve = 0, checkValve = 0;
    int sightGlass = 0;
};

// The defaults (defaultLine) and where they come from:
//   catalogue "en12735"  the metric refrigeration copper of EN 12735-1
//   length 30 m          the 100 equivalent feet handbook sizing tables are
//                        drawn for (McQuay IOMM ACZ/AGZ, p. 14)
//   rise 0, no fittings, no extra length, no components: a bare horizontal
//                        line; what the route adds is the designer's to enter
//   budget               suction 1 K: the 1 degree C (2 degrees F) of suction
//                        loss of the installation guides, Micropipe's
//                        default too; discharge 1 K: Micropipe's default,
//                        under the 1.1-1.7 K Daikin's guide allows; liquid
//                        0.5 K: the low end of the 1-2 degrees F McQuay gives,
//                        rounded down so the subcooling is kept for lifts and
//                        components
//   ceiling              suction 20 m/s and discharge 18 m/s, the upper ends
//                        of the recommended gas velocities of the ASHRAE
//                        Handbook, Refrigeration (2010, ch. 1, Table 1);
//                        liquid 1.5 m/s, KeepRite's 300 ft/min, which keeps
//                        the liquid hammer of a closing solenoid valve down
struct LineInput {
    std::string catalogue = "en12735";
    double lengthM = 30;                 // straight length
    double riseM = 0;                    // vertical rise, positive up in the flow direction
    Fittings fittings;
    double extraLengthM = 0;             // extra equivalent length
    std::vector<double> componentsKPa;   // fixed pressure drops (filter drier, solenoid valve)
    double budgetK = 1;                  // temperature-loss budget
    double budgetKPa = 40;               // a supercritical line's: pressure drop, kPa
    double maxVelocityMS = 20;           // velocity ceiling
    std::optional<double> designPressureBar;   // typed PS, bar gauge, before the side's
};

LineInput defaultLine(LineKind kind);

// The gas cooler and receiver of a transcritical circuit, absolute bar and
// degrees C; the condensing temperature is not used.
struct TranscriticalInput {
    double gasCoolerBar = 90;        // above the critical pressure
    double gasCoolerOutletC = 35;    // at the warmest design condition
    double receiverBar = 35;         // below the critical pressure, above p0
};

struct Circuit {
    std::string refrigerant = "R134a";   // a fluids:: name or alias
    double evaporatingC = -10;           // dew point
    double condensingC = 40;             // dew point
    double superheatK = 8;               // at the compressor inlet
    double subcoolingK = 3;              // at the condenser outlet
    // Exactly one of these two.
    std::optional<double> capacityKW = 20;
    std::optional<double> massFlowKgH;
    // Part load for the oil-return check, at most one of these two; none:
    // the check is made at full load.
    std::optional<double> minimumCapacityKW;
    std::optional<double> minimumCapacityPercent;
    // Exactly one of these two: the compressor outlet.
    std::optional<double> isentropicEfficiency = 0.7;
    std::optional<double> dischargeC;
    LineInput suction = defaultLine(LineKind::Suction);
    LineInput discharge = defaultLine(LineKind::Discharge);
    LineInput liquid = defaultLine(LineKind::Liquid);
    // A transcritical R744 circuit (transcritical.h) in place of the
    // condensing temperature, with its two lines more.
    std::optional<TranscriticalInput> transcritical;
    LineInput gasCoolerOutlet = defaultLine(LineKind::GasCoolerOutlet);
    LineInput flashGas = defaultLine(LineKind::FlashGas);
    // The design pressure: by the ambient class, or typed per side (bar
    // gauge; a line's own typed value comes first).
    AmbientClass ambient = AmbientClass::Upto32;
    std::optional<double> designPressureHighBar, designPressureLowBar;
    std::optional<double> designPressureReceiverBar;   // transcritical only

    const LineInput &line(LineKind kind) const;
};

// ---------------------------------------------------------------- results

struct CircuitStates {
    const fluids::Fluid *fluid = nullptr;
    double p0 = 0, pk = 0;               // Pa: evaporating and condensing dew pressures
    double T0 = 0, TK = 0;               // K: evaporating and condensing dew points
    double Tbubble = 0;                  // K: bubble point at pk (= TK for a pure fluid)
    fluids::State suction;               // compressor inlet: p0, evaporating + superheat
    fluids::State discharge;             // compressor outlet at pk
    fluids::State liquid;                // condenser outlet: pk, bubble point - subcooling
    double massFlowKgH = 0, minimumMassFlowKgH = 0;
    double capacityKW = 0, minimumCapacityKW = 0;   // as given or from the mass flow
    bool minimumLoadGiven = false;
    DesignPressure suctionPressure, dischargePressure, liquidPressure;   // each line's PS
    // Transcritical: pk is the gas cooler's pressure, TK its outlet's
    // temperature, Tbubble and the liquid the receiver's; the compressor
    // pumps the evaporator's flow and the flash gas.
    bool transcritical = false;
    double pLiquid = 0;                  // Pa: the liquid line's pressure (pk, or the receiver's)
    fluids::State gasCoolerOutlet, flashGas;
    double receiverQuality = 0;
    double gasCoolerMassFlowKgH = 0, flashGasMassFlowKgH = 0;
    DesignPressure gasCoolerOutletPressure, flashGasPressure;

    const fluids::State &inlet(LineKind kind) const;
    // What the line carries at full load (the evaporator's flow but for the
    // transcritical discharge, gas-cooler outlet and flash gas).
    double lineMassFlowKgH(LineKind kind) const;
    // Above the critical pressure: budgeted in kPa, without a saturation.
    bool supercritical(LineKind kind) const;
    const DesignPressure &designPressure(LineKind kind) const;
};

enum class Verdict {
    Recommended,       // the recommended row
    Passes,            // meets every limit, but a smaller row does too
    TooSlowForOil,     // oil would not return in the riser at minimum load
    TooFast,           // above the velocity ceiling
    OverBudget,        // temperature loss above the budget
    Flashes,           // liquid line: no subcooling left
    BelowDesignPressure,   // its MAWP is below the line's design pressure
};

// "recommended", "passes", "too-slow-for-oil", "too-fast", "over-budget",
// "flashes", "below-design-pressure"
std::string_view verdictName(Verdict verdict) noexcept;

// A limit a row fails, with the figures it cites, in the library's units
// (K, m/s, bar g); the row's other fields give the rest (dpKPa,
// subcoolingLeftK).
enum class LimitKind {
    Flashing,    // liquid line: the loss `value` K uses up the `limit` K of subcooling
    Budget,      // temperature loss `value` K above the `limit` K budget
    Ceiling,     // velocity `value` m/s above the `limit` m/s ceiling
    OilReturn,   // `value` m/s up the riser at minimum load, `limit` m/s needed
    Pressure,    // MAWP `value` bar g below the design pressure, `limit` bar g
    PressureBudget,   // supercritical: drop `value` kPa above the `limit` kPa budget
};

// "pressure", "flashing", "budget", "ceiling", "oil-return", "pressure-budget"
std::string_view limitName(LimitKind kind) noexcept;

struct FailedLimit {
    LimitKind kind = LimitKind::Budget;
    double value = 0, limit = 0;
    bool beyondCurve = false;            // Flashing, Budget: value is only a lower bound
};

struct Candidate {
    const TubeRow *row = nullptr;
    double velocityMS = 0, velocityMinLoadMS = 0;
    double reynolds = 0, frictionFactor = 0;
    double fittingsEquivalentLengthM = 0;    // sum K D / f
    double dpFrictionKPa = 0;            // tube, fittings, extra length
    double dpStaticKPa = 0;              // rho g rise, counted only when rising
    double dpComponentsKPa = 0;
    double dpKPa = 0;                    // the sum
    double dtK = 0;                      // saturation-temperature loss
    bool dtBeyondCurve = false;          // dtK is only a lower bound (temploss.h)
    std::optional<bool> oilReturnOk;     // risers of the vapour lines only
    std::optional<double> oilMinimumVelocityMS;   // the velocity oil needs there
    std::optional<double> subcoolingLeftK;   // liquid line only
    double volumeL = 0, chargeKg = 0;    // internal volume, refrigerant charge
    double mawpBar = 0;                  // allowable pressure at the line's rating temperature, bar g
    Verdict verdict = Verdict::Passes;
    std::vector<FailedLimit> failed;     // every limit it fails, in the order of the verdict's precedence
};

struct DoubleRiser {
    const TubeRow *small = nullptr, *large = nullptr;
    const TubeRow *rest = nullptr;       // the single row for the rest of the line
    double smallVelocityMinLoadMS = 0;   // the small riser alone at minimum load
    double smallOilMinimumVelocityMS = 0;   // what the oil needs in it
    double smallVelocityMS = 0, largeVelocityMS = 0;   // full load, flow split
    double smallShare = 0;               // the small riser's part of the full-load flow
};

// How a line came out (design.h's rules above say when each applies).
enum class Outcome {
    Recommended,      // `row` is the recommended row
    NoRowFits,        // even the largest row, `row`, fails; fixedLoss may say why no tube can help
    DoubleRiser,      // no single row: `row` (the smallest within budget and ceiling) lacks oil
                      // velocity, and LineResult::doubleRiser carries the pair
    NoDoubleRiser,    // as DoubleRiser, but no pair qualifies: riserFailure says which rule
};

// "recommended", "no-row-fits", "double-riser", "no-double-riser"
std::string_view outcomeName(Outcome outcome) noexcept;

// What no tube size changes, when it alone sinks every row.
struct FixedLoss {
    bool components = false, rise = false;   // which of the two there are
    double dtK = 0;                      // their temperature loss alone
    bool beyondCurve = false;            // dtK is only a lower bound
    bool usesUpSubcooling = false;       // liquid line: it takes all the subcooling; else the budget
};

enum class RiserFailure {
    NoSmallRow,          // no row carries the oil alone at minimum load within the ceiling
    NoPairWithinCeiling, // no pair keeps the rest's friction per metre within the ceiling
    LargeShareTooSlow,   // at full load the large riser's share would not carry the oil
};

// "no-small-row", "no-pair-within-ceiling", "large-share-too-slow"
std::string_view riserFailureName(RiserFailure failure) noexcept;

struct LineVerdict {
    Outcome outcome = Outcome::NoRowFits;
    std::size_t row = 0;                 // the candidate the outcome cites
    std::optional<FixedLoss> fixedLoss;  // NoRowFits only
    std::optional<RiserFailure> riserFailure;   // NoDoubleRiser only
};

enum class WarningKind {
    NoMinimumLoad,    // a riser's oil return is checked at full load only; value: the rise, m
    PitchToDrainPoints,   // R717: the oil does not mix and is not carried up; pitch the vapour
                          // line to drain points (oilreturn.h); value: the rise, m
};

// "no-minimum-load", "pitch-to-drain-points"
std::string_view warningName(WarningKind kind) noexcept;

struct Warning {
    WarningKind kind = WarningKind::NoMinimumLoad;
    double value = 0;
};

struct LineResult {
    LineKind kind = LineKind::Suction;
    const Catalogue *catalogue = nullptr;
    std::vector<Candidate> candidates;   // every catalogue row, in its order
    std::optional<std::size_t> recommended;
    std::optional<DoubleRiser> doubleRiser;
    std::vector<Warning> warnings;
    LineVerdict verdict;
    double subcoolingK = 0;              // liquid line: the subcooling at its inlet, K
    DesignPressure designPressure;       // the PS every row is held to
};

struct Design {
    Circuit circuit;
    CircuitStates states;
    LineResult suction, discharge, liquid;
    LineResult gasCoolerOutlet, flashGas;    // transcritical only

    const LineResult &line(LineKind kind) const;
};

// The rows of a line worth showing, in catalogue order: every row with `all`;
// else the recommended row with up to `below` rows before it and `above`
// after it. A line without a recommendation is shown around its first row
// that meets the velocity ceiling, the budget and the flash limit (a row
// that fails only on oil return, whose way out is a double riser), or else
// around its largest row, the nearest to meeting them. lirvo-design and the
// design window show their tables by this one rule.
//   Worked examples (test_design), a line of 15 rows:
//     row 8 recommended, below 2, above 3     -> rows 6 to 11
//     row 0 recommended, below 2, above 3     -> rows 0 to 3
//     row 14 recommended, below 2, above 2    -> rows 12 to 14
//     none; rows 0-4 over budget, 5 too slow for oil -> rows 3 to 7 (2, 2)
//     none; every row over budget             -> rows 12 to 14 (2, 2)
std::vector<std::size_t> shownRows(const LineResult &line, bool all, std::size_t below, std::size_t above);

// The states of the circuit: DesignError for inputs out of range (each
// message names the input), fluids::FluidError passed on as DesignError.
CircuitStates circuitStates(const Circuit &circuit);
// The compressor outlet at p Pa from its inlet, by the circuit's isentropic
// efficiency or at its discharge temperature; throws DesignError naming the
// one that gives no vapour.
fluids::State compressorOutlet(const Circuit &c, const fluids::Fluid &f, const fluids::State &inlet, double p);

// The whole design. Throws DesignError with a message naming the input.
Design design(const Circuit &circuit);

} // namespace lirvo::design
