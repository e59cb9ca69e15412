// The circuit: its inputs checked, its states and mass flows, and the three
// lines designed from them.

#include "design.h"
#include "line.h"
#include "pressurerating.h"
#include "text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace lirvo::design {

namespace {

// Temperatures arrive in °C and every state holds kelvin; adding this offset converts between
// them, e.g. an evaporating_c of -10 gives a T0 of 263.15 K.
constexpr double kCelsius = 273.15;

// The admitted ranges; lirvo-design's reader checks the same ones.
constexpr double kMaxSuperheatK = 60, kMaxSubcoolingK = 60;
// Both bounds are inclusive because range() rejects only values strictly below lo or strictly
// above hi.
constexpr double kMinCapacityKW = 0.01, kMaxCapacityKW = 100000;
constexpr double kMinMassFlowKgH = 0.1, kMaxMassFlowKgH = 10000000;
// The lower bound keeps the division by the efficiency in compressorOutlet finite and bounded; an
// efficiency of 0.3 at most multiplies the isentropic enthalpy rise by about 3.3.
constexpr double kMinEfficiency = 0.3, kMaxEfficiency = 1;
constexpr double kMaxLengthM = 10000, kMaxComponentKPa = 10000, kMaxBudgetK = 50, kMaxVelocityMS = 100;
constexpr std::size_t kMaxComponents = 100;
constexpr double kMaxDesignPressureBar = 1000;
constexpr double kMaxBudgetKPa = 1000;
// The same ceiling also bounds receiver_bar in checkInputs.
constexpr double kMaxGasCoolerBar = 200;   // the highest gas-cooler pressures of CO2 plant are near 150 bar
// Applies to each of the nine fitting counts separately, not to their sum.
constexpr int kMaxFittings = 1000;

// Raises an error that carries only a message, with no input key or Problem, for checks that
// report no structured value.
[[noreturn]] void fail(const std::string &message) { throw DesignError(message); }

// Raises an error that names the offending input key and a Problem, together with the value and
// limit that clashed, so a caller can report more than the text; value and limit default to 0.
[[noreturn]] void fail(const std::string &message, const std::string &key, Problem problem, double value = 0,
                       double limit = 0)
{
    throw DesignError(message, key, problem, value, limit);
}

// Echoes a user string into a message: it keeps at most the first 40 characters and appends "..."
// when more were given, and it escapes control characters, DEL, double quotes and backslashes as
// \xHH so the message stays on one line; bytes at or above 0x80 pass through unchanged.
std::string quoted(std::string_view s)
{
    std::string out = "\"";
    for (char c : s.substr(0, 40)) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '"' || c == '\\') {
            static constexpr char hex[] = "0123456789abcdef";
            // Writes the high nibble and then the low nibble, so a tab (0x09) becomes \x09 and a
            // double quote (0x22) becomes \x22.
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    if (s.size() > 40) out += "...";
    return out + "\"";
}

// Rejects NaN and both infinities; the error it raises carries a message only.
void finite(const std::string &key, double v)
{
    if (!std::isfinite(v)) fail(key + " " + text::exact(v) + " is not a finite number");
}

void range(const std::string &key, double v, double lo, double hi, std::string_view unit)
{
    // The finite check must come first: NaN compares false against both bounds, so without it NaN
    // would pass the test below.
    finite(key, v);
    if (v < lo || v > hi)
        fail(key + " " + text::exact(v) + " is outside " + text::exact(lo) + " to " + text::exact(hi) + " " +
             std::string(unit));
}

// Requires 0 < v <= hi; the negated comparison also catches NaN, although finite() has already
// rejected it.
void positive(const std::string &key, double v, double hi, std::string_view unit)
{
    finite(key, v);
    if (!(v > 0)) fail(key + " " + text::exact(v) + " must be above 0");
    if (v > hi) fail(key + " " + text::exact(v) + " is above the largest admitted, " + text::exact(hi) + " " +
                     std::string(unit));
}

void checkLine(LineKind kind, const LineInput &in)
{
    // Every key is prefixed with the line's name, so a bad suction length is reported as
    // "lines.suction.length_m".
    const std::string key = "lines." + std::string(lineName(kind)) + ".";
    if (!findCatalogue(in.catalogue)) {
        std::string known;
        // Builds a comma-separated list of every catalogue key so that the error shows what would
        // have been accepted.
        for (const Catalogue &c : catalogues()) known += (known.empty() ? "" : ", ") + std::string(c.key);
        fail(key + "catalogue " + quoted(in.catalogue) + " is not known (known: " + known + ")");
    }
    // A length of 0 is admitted; only negative values and values above 10000 m fail.
    range(key + "length_m", in.lengthM, 0, kMaxLengthM, "m");
    finite(key + "rise_m", in.riseM);
    // The rise may be negative (a drop), but its magnitude may not exceed the straight length:
    // with length_m 5, a rise_m of -6 fails and -5 passes.
    if (std::abs(in.riseM) > in.lengthM)
        fail(key + "rise_m " + text::exact(in.riseM) + " is more than the line's length_m " +
             text::exact(in.lengthM) + ": the rise is part of the straight length");
    const Fittings &f = in.fittings;
    // Pairs each input key suffix with its count so that one loop checks all nine fitting kinds
    // and names the exact key in the message.
    const std::pair<const char *, int> counts[] = {
        {"elbow90_short", f.elbow90Short}, {"elbow90_long", f.elbow90Long}, {"elbow45", f.elbow45},
        {"tee_run", f.teeRun},             {"tee_branch", f.teeBranch},     {"ball_valve", f.ballValve},
        {"globe_valve", f.globeValve},     {"check_valve", f.checkValve},   {"sight_glass", f.sightGlass},
    };
    for (const auto &[name, n] : counts)
        if (n < 0 || n > kMaxFittings)
            fail(key + "fittings." + name + " " + std::to_string(n) + " is outside 0 to " +
                 std::to_string(kMaxFittings));
    range(key + "extra_length_m", in.extraLengthM, 0, kMaxLengthM, "m");
    // The entry count is checked before the loop, so the per-entry check runs at most
    // kMaxComponents times.
    if (in.componentsKPa.size() > kMaxComponents)
        fail(key + "components_kpa has " + std::to_string(in.componentsKPa.size()) + " entries, at most " +
             std::to_string(kMaxComponents) + " are admitted");
    for (std::size_t i = 0; i < in.componentsKPa.size(); ++i)
        range(key + "components_kpa[" + std::to_string(i) + "]", in.componentsKPa[i], 0, kMaxComponentKPa, "kPa");
    // The two budgets and the velocity ceiling must all be strictly positive, since a budget or
    // ceiling of 0 would admit no pipe.
    positive(key + "budget_k", in.budgetK, kMaxBudgetK, "K");
    positive(key + "budget_kpa", in.budgetKPa, kMaxBudgetKPa, "kPa");
    positive(key + "max_velocity_m_s", in.maxVelocityMS, kMaxVelocityMS, "m/s");
    // The per-line design pressure is optional; when it is absent, designPressureOf derives it
    // from the side's value or from saturation.
    if (in.designPressureBar)
        positive(key + "design_pressure_bar_g", *in.designPressureBar, kMaxDesignPressureBar, "bar g");
}

// Everything that does not need the fluid's properties.
void checkInputs(const Circuit &c)
{
    // Only finiteness is checked here; the lower bound depends on the fluid and is enforced
    // against Tmin once the refrigerant is known.
    finite("evaporating_c", c.evaporatingC);
    // A transcritical circuit replaces condensing_c with the gas-cooler pressure, the gas-cooler
    // outlet temperature and the receiver pressure; how these relate to the critical pressure is
    // checked in transcriticalStates, because that needs the fluid.
    if (c.transcritical) {
        positive("gas_cooler_bar", c.transcritical->gasCoolerBar, kMaxGasCoolerBar, "bar");
        finite("gas_cooler_outlet_c", c.transcritical->gasCoolerOutletC);
        positive("receiver_bar", c.transcritical->receiverBar, kMaxGasCoolerBar, "bar");
    } else {
        finite("condensing_c", c.condensingC);
    }
    // Applies only to a subcritical circuit; the negated comparison makes equal temperatures fail
    // as well.
    if (!c.transcritical && !(c.evaporatingC < c.condensingC))
        fail("evaporating_c " + text::exact(c.evaporatingC) + " must be below condensing_c " +
                 text::exact(c.condensingC),
             "evaporating_c", Problem::EvaporatingNotBelowCondensing, c.evaporatingC, c.condensingC);
    range("superheat_k", c.superheatK, 0, kMaxSuperheatK, "K");
    range("subcooling_k", c.subcoolingK, 0, kMaxSubcoolingK, "K");

    // has_value() is equal on both sides exactly when both inputs or neither input is given, so
    // one comparison enforces "exactly one"; the ternary picks the message for whichever case
    // occurred.
    if (c.capacityKW.has_value() == c.massFlowKgH.has_value())
        fail(c.capacityKW ? "capacity_kw and mass_flow_kg_h are both given: give one of them"
                          : "neither capacity_kw nor mass_flow_kg_h is given: give one of them");
    if (c.capacityKW) range("capacity_kw", *c.capacityKW, kMinCapacityKW, kMaxCapacityKW, "kW");
    if (c.massFlowKgH) range("mass_flow_kg_h", *c.massFlowKgH, kMinMassFlowKgH, kMaxMassFlowKgH, "kg/h");

    // Giving neither minimum is allowed; evaporatorFlows then treats the full capacity as the
    // minimum.
    if (c.minimumCapacityKW && c.minimumCapacityPercent)
        fail("minimum_capacity_kw and minimum_capacity_percent are both given: give at most one of them");
    if (c.minimumCapacityKW) positive("minimum_capacity_kw", *c.minimumCapacityKW, kMaxCapacityKW, "kW");
    // The percentage must lie in (0, 100], so the minimum derived from it can never exceed the
    // full capacity.
    if (c.minimumCapacityPercent) positive("minimum_capacity_percent", *c.minimumCapacityPercent, 100, "%");

    // The same exactly-one rule as capacity and mass flow: the outlet is computed either from the
    // efficiency or from the given discharge temperature.
    if (c.isentropicEfficiency.has_value() == c.dischargeC.has_value())
        fail(c.dischargeC ? "isentropic_efficiency and discharge_c are both given: give one of them"
                          : "neither isentropic_efficiency nor discharge_c is given: give one of them");
    if (c.isentropicEfficiency)
        range("isentropic_efficiency", *c.isentropicEfficiency, kMinEfficiency, kMaxEfficiency, "");
    if (c.dischargeC) {
        finite("discharge_c", *c.dischargeC);
        // Checked only for a subcritical circuit, which is the only kind that has a condensing
        // temperature.
        if (!c.transcritical && !(*c.dischargeC > c.condensingC))
            fail("discharge_c " + text::exact(*c.dischargeC) + " must be above condensing_c " +
                     text::exact(c.condensingC) + ": the compressor delivers superheated gas",
                 "discharge_c", Problem::DischargeNotAboveCondensing, *c.dischargeC, c.condensingC);
    }
    if (c.designPressureHighBar)
        positive("design_pressure_high_bar_g", *c.designPressureHighBar, kMaxDesignPressureBar, "bar g");
    if (c.designPressureLowBar)
        positive("design_pressure_low_bar_g", *c.designPressureLowBar, kMaxDesignPressureBar, "bar g");
    if (c.designPressureReceiverBar)
        positive("design_pressure_receiver_bar_g", *c.designPressureReceiverBar, kMaxDesignPressureBar, "bar g");
    // The three common lines are always checked; the gas-cooler-outlet and flash-gas inputs are
    // checked, and later designed, only when the circuit is transcritical.
    checkLine(LineKind::Suction, c.suction);
    checkLine(LineKind::Discharge, c.discharge);
    checkLine(LineKind::Liquid, c.liquid);
    if (c.transcritical) {
        checkLine(LineKind::GasCoolerOutlet, c.gasCoolerOutlet);
        checkLine(LineKind::FlashGas, c.flashGas);
    }
}

// A fluids call on behalf of an input: its refusal becomes a DesignError
// that names the input.
template <class Call> auto ask(const std::string &key, const std::string &what, Call call)
{
    try {
        return call();
    } catch (const fluids::FluidError &e) {
        fail(what + ": " + e.what(), key, Problem::StateRefused);
    }
}

void needVapourWithViscosity(const fluids::State &s, const std::string &what, const std::string &key)
{
    // A state in the two-phase region is rejected together with its quality (reported as 0 when no
    // quality is given), since a vapour line must not carry liquid.
    if (s.phase == fluids::Phase::TwoPhase)
        fail(what + " is inside the two-phase region (quality " + text::fixed(s.q.value_or(0), 3) +
                 "): the line would carry wet gas",
             key, Problem::WetGas, s.q.value_or(0));
    // A state with no viscosity is refused, because the line sizing needs mu.
    if (!s.mu)
        fail(what + " at " + text::fixed(s.T - kCelsius, 1) + " °C, " + text::fixed(s.p / 1e3, 1) +
                 " kPa is beyond the refrigerant's viscosity model",
             key, Problem::NoViscosity, s.T - kCelsius);
}

// The design pressure of a line (pressurerating.h): the line's typed value,
// its side's, or the saturation pressure at the class temperature (the
// side's own saturation temperature when hotter), never below the side's
// operating pressure.
DesignPressure designPressureOf(const Circuit &c, const CircuitStates &st, LineKind kind)
{
    // Reads the fluid from the states, so st.fluid, the line inlets and T0, TK and Tbubble must
    // all be set before this is called.
    const fluids::Fluid &f = *st.fluid;
    DesignPressure ps;
    ps.side = rating::sideOf(kind, st.transcritical);
    // The rating temperature is the hotter of the ambient class temperature and the line's own
    // inlet temperature; a discharge line at 70 °C is therefore rated at 70 °C even in the 32 °C
    // class.
    const double classC = rating::classTemperatureC(ps.side, c.ambient);
    // The operating pressure of the line's inlet, in bar gauge, serves as the floor for every
    // source below.
    const double operatingBar = rating::gaugeBar(st.inlet(kind).p);
    ps.ratingTemperatureC = std::max(classC, st.inlet(kind).T - kCelsius);

    // The side's own saturation temperature: T0 on the low side, TK on the high side (the
    // gas-cooler outlet temperature in a transcritical circuit) and the bubble point on the
    // receiver side.
    double ownC = st.T0 - kCelsius;
    std::optional<double> sideTyped = c.designPressureLowBar;
    std::string sideKey = "design_pressure_low_bar_g";
    if (ps.side == Side::High) {
        ownC = st.TK - kCelsius;
        sideTyped = c.designPressureHighBar;
        sideKey = "design_pressure_high_bar_g";
    } else if (ps.side == Side::Receiver) {
        ownC = st.Tbubble - kCelsius;
        sideTyped = c.designPressureReceiverBar;
        sideKey = "design_pressure_receiver_bar_g";
    }
    const LineInput &in = c.line(kind);
    // A typed value wins over derivation, and a per-line value wins over the side's; a typed value
    // is only checked against the operating pressure, never raised to it.
    if (in.designPressureBar || sideTyped) {
        const std::string key = in.designPressureBar
            ? "lines." + std::string(lineName(kind)) + ".design_pressure_bar_g" : sideKey;
        ps.bar = in.designPressureBar ? *in.designPressureBar : *sideTyped;
        ps.source = in.designPressureBar ? PressureSource::Line : PressureSource::Side;
        if (ps.bar < operatingBar)
            fail(key + " " + text::exact(ps.bar) + " is below the " + std::string(sideName(ps.side)) +
                     " side's operating pressure, " + text::fixed(operatingBar, 2) + " bar g",
                 key, Problem::DesignPressureBelowOperating, ps.bar, operatingBar);
        return ps;
    }
    // Example: in the 32 °C class, a high side condensing at 45 °C takes 45 °C, while a low side
    // evaporating at -10 °C takes 32 °C.
    const double satC = std::max(classC, ownC);
    ps.temperatureC = satC;
    // At or above the critical temperature there is no saturation pressure, so the side's
    // supercritical default is used; when there is none, the user is asked for the side's key.
    if (satC + kCelsius >= f.Tcrit()) {
        const std::optional<double> byDefault = rating::supercriticalDefaultBar(f, ps.side);
        if (!byDefault)
            fail("the " + std::string(sideName(ps.side)) + " side's design pressure is needed: " +
                     std::string(f.name()) + " has no saturation pressure at " + text::exact(satC) +
                     " °C, above its critical temperature; give " + sideKey,
                 sideKey, Problem::NoDesignPressure, satC, f.Tcrit() - kCelsius);
        ps.source = PressureSource::Default;
        // Like the saturation case, the default is raised to the operating pressure when it lies
        // below it.
        ps.bar = std::max(*byDefault, operatingBar);
        return ps;
    }
    ps.source = PressureSource::Saturation;
    // If the fluid refuses the saturation call, the error names the side's key, which is the input
    // that can replace this derivation.
    ps.bar = std::max(ask(sideKey, "the saturation pressure at " + text::exact(satC) + " °C",
                          [&] { return rating::saturationBar(f, satC); }),
                      operatingBar);
    return ps;
}

} // namespace

// Each name function maps every enumerator to a fixed output string; the return after the switch
// is reached only by a value outside the enumeration.
std::string_view sideName(Side side) noexcept
{
    switch (side) {
    case Side::High: return "high";
    case Side::Low: return "low";
    case Side::Receiver: return "receiver";
    }
    return "high";
}

// The inverse of ambientClassOf: it returns the class's upper temperature in °C.
int ambientClassC(AmbientClass ambient) noexcept
{
    switch (ambient) {
    case AmbientClass::Upto32: return 32;
    case AmbientClass::Upto38: return 38;
    case AmbientClass::Upto43: return 43;
    }
    return 32;
}

// Matches only the exact values 32, 38 and 43; any other temperature, 35 for example, gives
// nullopt.
std::optional<AmbientClass> ambientClassOf(double c) noexcept
{
    if (c == 32) return AmbientClass::Upto32;
    if (c == 38) return AmbientClass::Upto38;
    if (c == 43) return AmbientClass::Upto43;
    return std::nullopt;
}

std::string_view pressureSourceName(PressureSource source) noexcept
{
    switch (source) {
    case PressureSource::Saturation: return "saturation";
    case PressureSource::Line: return "line";
    case PressureSource::Side: return "side";
    case PressureSource::Default: return "default";
    }
    return "saturation";
}

std::string_view lineName(LineKind kind) noexcept
{
    switch (kind) {
    case LineKind::Suction: return "suction";
    case LineKind::Discharge: return "discharge";
    case LineKind::Liquid: return "liquid";
    case LineKind::GasCoolerOutlet: return "gas_cooler_outlet";
    case LineKind::FlashGas: return "flash_gas";
    }
    return "suction";
}

std::string_view verdictName(Verdict verdict) noexcept
{
    switch (verdict) {
    case Verdict::Recommended: return "recommended";
    case Verdict::Passes: return "passes";
    case Verdict::TooSlowForOil: return "too-slow-for-oil";
    case Verdict::TooFast: return "too-fast";
    case Verdict::OverBudget: return "over-budget";
    case Verdict::Flashes: return "flashes";
    case Verdict::BelowDesignPressure: return "below-design-pressure";
    }
    return "passes";
}

std::string_view limitName(LimitKind kind) noexcept
{
    switch (kind) {
    case LimitKind::Flashing: return "flashing";
    case LimitKind::Budget: return "budget";
    case LimitKind::Ceiling: return "ceiling";
    case LimitKind::OilReturn: return "oil-return";
    case LimitKind::Pressure: return "pressure";
    case LimitKind::PressureBudget: return "pressure-budget";
    }
    return "budget";
}

std::string_view problemName(Problem problem) noexcept
{
    switch (problem) {
    case Problem::Input: return "input";
    case Problem::BelowLowestTemperature: return "below-lowest-temperature";
    case Problem::NotBelowCritical: return "not-below-critical";
    case Problem::EvaporatingNotBelowCondensing: return "evaporating-not-below-condensing";
    case Problem::DischargeNotAboveCondensing: return "discharge-not-above-condensing";
    case Problem::MinimumAboveFull: return "minimum-above-full";
    case Problem::WetGas: return "wet-gas";
    case Problem::NoViscosity: return "no-viscosity";
    case Problem::NoLiquid: return "no-liquid";
    case Problem::StateRefused: return "state-refused";
    case Problem::DesignPressureBelowOperating: return "design-pressure-below-operating";
    case Problem::NoDesignPressure: return "no-design-pressure";
    case Problem::GasCoolerNotSupercritical: return "gas-cooler-not-supercritical";
    case Problem::ReceiverNotSubcritical: return "receiver-not-subcritical";
    case Problem::EvaporatingAboveReceiver: return "evaporating-above-receiver";
    case Problem::NoRefrigeratingEffect: return "no-refrigerating-effect";
    }
    return "input";
}

std::string_view outcomeName(Outcome outcome) noexcept
{
    switch (outcome) {
    case Outcome::Recommended: return "recommended";
    case Outcome::NoRowFits: return "no-row-fits";
    case Outcome::DoubleRiser: return "double-riser";
    case Outcome::NoDoubleRiser: return "no-double-riser";
    }
    return "no-row-fits";
}

std::string_view riserFailureName(RiserFailure failure) noexcept
{
    switch (failure) {
    case RiserFailure::NoSmallRow: return "no-small-row";
    case RiserFailure::NoPairWithinCeiling: return "no-pair-within-ceiling";
    case RiserFailure::LargeShareTooSlow: return "large-share-too-slow";
    }
    return "no-small-row";
}

std::string_view warningName(WarningKind kind) noexcept
{
    switch (kind) {
    case WarningKind::NoMinimumLoad: return "no-minimum-load";
    case WarningKind::PitchToDrainPoints: return "pitch-to-drain-points";
    }
    return "no-minimum-load";
}

// Sets only the per-kind budgets and velocity ceilings; every other field keeps LineInput's own
// defaults.
LineInput defaultLine(LineKind kind)
{
    LineInput in;   // catalogue, length, no rise, fittings or components: design.h
    switch (kind) {
    case LineKind::Suction:
        in.budgetK = 1;
        in.maxVelocityMS = 20;
        break;
    case LineKind::Discharge:
        in.budgetK = 1;
        in.maxVelocityMS = 18;
        break;
    case LineKind::Liquid:
        in.budgetK = 0.5;
        in.maxVelocityMS = 1.5;
        break;
    // The gas-cooler outlet gets a pressure budget, budgetKPa, rather than budgetK;
    // supercritical() is true for this line in a transcritical circuit.
    case LineKind::GasCoolerOutlet:
        in.budgetKPa = 15;
        in.maxVelocityMS = 6;
        break;
    case LineKind::FlashGas:
        in.budgetK = 1;
        in.maxVelocityMS = 20;
        break;
    }
    return in;
}

// Maps a line kind to its input member; the lookups that follow for states, design pressures and
// results use the same mapping.
const LineInput &Circuit::line(LineKind kind) const
{
    switch (kind) {
    case LineKind::Suction: return suction;
    case LineKind::Discharge: return discharge;
    case LineKind::Liquid: return liquid;
    case LineKind::GasCoolerOutlet: return gasCoolerOutlet;
    case LineKind::FlashGas: return flashGas;
    }
    return suction;
}

const fluids::State &CircuitStates::inlet(LineKind kind) const
{
    switch (kind) {
    case LineKind::Suction: return suction;
    case LineKind::Discharge: return discharge;
    case LineKind::Liquid: return liquid;
    case LineKind::GasCoolerOutlet: return gasCoolerOutlet;
    case LineKind::FlashGas: return flashGas;
    }
    return suction;
}

const DesignPressure &CircuitStates::designPressure(LineKind kind) const
{
    switch (kind) {
    case LineKind::Suction: return suctionPressure;
    case LineKind::Discharge: return dischargePressure;
    case LineKind::Liquid: return liquidPressure;
    case LineKind::GasCoolerOutlet: return gasCoolerOutletPressure;
    case LineKind::FlashGas: return flashGasPressure;
    }
    return suctionPressure;
}

// A subcritical circuit carries one mass flow through every line. In a transcritical circuit,
// discharge and gas-cooler outlet carry the whole gas-cooler flow, the flash-gas line carries its
// share, and suction and liquid carry the evaporator's flow.
double CircuitStates::lineMassFlowKgH(LineKind kind) const
{
    if (!transcritical) return massFlowKgH;
    switch (kind) {
    case LineKind::Discharge:
    case LineKind::GasCoolerOutlet: return gasCoolerMassFlowKgH;
    case LineKind::FlashGas: return flashGasMassFlowKgH;
    default: return massFlowKgH;
    }
}

// Only these two lines run at the gas-cooler pressure, which transcriticalStates requires to be at
// least the critical pressure.
bool CircuitStates::supercritical(LineKind kind) const
{
    return transcritical && (kind == LineKind::Discharge || kind == LineKind::GasCoolerOutlet);
}

const LineResult &Design::line(LineKind kind) const
{
    switch (kind) {
    case LineKind::Suction: return suction;
    case LineKind::Discharge: return discharge;
    case LineKind::Liquid: return liquid;
    case LineKind::GasCoolerOutlet: return gasCoolerOutlet;
    case LineKind::FlashGas: return flashGas;
    }
    return suction;
}

// Returns the candidate indices to display. With all set, every row is returned; otherwise a
// window of up to below rows before and above rows after a centre row, clipped to the table, is
// returned. An empty table gives an empty list.
std::vector<std::size_t> shownRows(const LineResult &line, bool all, std::size_t below, std::size_t above)
{
    const std::size_t count = line.candidates.size();
    std::vector<std::size_t> rows;
    if (count == 0)
        return rows;
    std::size_t first = 0, last = count - 1;
    if (!all) {
        // The centre is the recommended row when it is a valid index, otherwise the first row that
        // passes, is too slow for oil or is recommended, and otherwise the last row.
        std::size_t centre = count - 1;
        if (line.recommended && *line.recommended < count) {
            centre = *line.recommended;
        } else {
            for (std::size_t i = 0; i < count; ++i) {
                const Verdict v = line.candidates[i].verdict;
                if (v == Verdict::Passes || v == Verdict::TooSlowForOil || v == Verdict::Recommended) {
                    centre = i;
                    break;
                }
            }
        }
        // Clipping here avoids unsigned underflow. Example: with 10 rows, centre 2, below 3 and
        // above 2, the rows shown are 0 to 4.
        first = centre >= below ? centre - below : 0;
        last = std::min(count - 1, centre + above);
    }
    for (std::size_t i = first; i <= last; ++i)
        rows.push_back(i);
    return rows;
}

// The evaporator's mass flow from the capacity (or the other way round), and
// the minimum load's.
void evaporatorFlows(const Circuit &c, CircuitStates &st)
{
    // Near the critical point the liquid may hold as much as the gas: no
    // refrigerating effect, and a flow from it would be negative or infinite.
    const double dh = st.suction.h - st.liquid.h;
    // The negated test also rejects NaN as well as zero and negative differences, so the divisions
    // below always see dh > 0.
    if (!(dh > 0)) {
        // The error blames the input that set the liquid's pressure: receiver_bar in a
        // transcritical circuit, condensing_c otherwise.
        const std::string key = c.transcritical ? "receiver_bar" : "condensing_c";
        const double given = c.transcritical ? c.transcritical->receiverBar : c.condensingC;
        fail(key + " " + text::exact(given) + " gives a liquid of " + text::fixed(st.liquid.h / 1e3, 2) +
                 " kJ/kg, no less than the " + text::fixed(st.suction.h / 1e3, 2) +
                 " kJ/kg of the gas leaving the evaporator: no refrigerating effect",
             key, Problem::NoRefrigeratingEffect, st.liquid.h / 1e3, st.suction.h / 1e3);
    }
    if (c.capacityKW) {
        st.capacityKW = *c.capacityKW;
        // kW × 1e3 gives W; dividing by dh in J/kg gives kg/s, and × 3600 gives kg/h. Example: 10
        // kW with dh = 150 kJ/kg gives 0.0667 kg/s, which is 240 kg/h.
        st.massFlowKgH = st.capacityKW * 1e3 / dh * 3600;
    } else {
        st.massFlowKgH = *c.massFlowKgH;
        // The inverse conversion, from kg/h to kg/s, then to W, then to kW.
        st.capacityKW = st.massFlowKgH / 3600 * dh / 1e3;
    }
    st.minimumLoadGiven = c.minimumCapacityKW || c.minimumCapacityPercent;
    if (c.minimumCapacityKW) {
        // Only the kW form can exceed the full capacity; the percentage is already capped at 100.
        if (*c.minimumCapacityKW > st.capacityKW)
            fail("minimum_capacity_kw " + text::exact(*c.minimumCapacityKW) + " is above the full capacity, " +
                     text::fixed(st.capacityKW, 3) + " kW",
                 "minimum_capacity_kw", Problem::MinimumAboveFull, *c.minimumCapacityKW, st.capacityKW);
        st.minimumCapacityKW = *c.minimumCapacityKW;
    } else if (c.minimumCapacityPercent) {
        st.minimumCapacityKW = st.capacityKW * *c.minimumCapacityPercent / 100;
    } else {
        // With no minimum given, the minimum equals the full load; minimumLoadGiven records the
        // difference between the two cases.
        st.minimumCapacityKW = st.capacityKW;
    }
    // The same dh holds at part load, so the flow scales with the capacity ratio: 25 % of 240 kg/h
    // gives 60 kg/h.
    st.minimumMassFlowKgH = st.massFlowKgH * (st.minimumCapacityKW / st.capacityKW);

}

// The compressor's inlet gas, superheated from the evaporator's dew point,
// and the liquid at the valves, subcooled below `saturated` at p Pa.
void suctionAndLiquid(const Circuit &c, const fluids::Fluid &f, CircuitStates &st, const fluids::State &dew,
                      const fluids::State &saturated, double p)
{
    // With no superheat the saturated dew state is reused; otherwise the gas is evaluated at T0 +
    // superheat and p0, so st.T0 and st.p0 must be set before the call.
    st.suction = c.superheatK > 0
        ? ask("superheat_k", "superheat_k " + text::exact(c.superheatK),
              [&] { return fluids::stateTP(f, st.T0 + c.superheatK, st.p0); })
        : dew;
    needVapourWithViscosity(st.suction, "the suction state", "superheat_k");
    // The liquid is evaluated at Tbubble minus the subcooling at pressure p (pk, or the receiver
    // pressure), so st.Tbubble must already be set; whether the result is liquid is checked by the
    // callers.
    st.liquid = c.subcoolingK > 0
        ? ask("subcooling_k", "subcooling_k " + text::exact(c.subcoolingK),
              [&] { return fluids::stateTP(f, st.Tbubble - c.subcoolingK, p); })
        : saturated;
}

// The compressor outlet at p from its inlet: by the isentropic efficiency,
// or at the discharge temperature given.
fluids::State compressorOutlet(const Circuit &c, const fluids::Fluid &f, const fluids::State &inlet, double p)
{
    if (c.isentropicEfficiency) {
        const std::string what = "isentropic_efficiency " + text::exact(*c.isentropicEfficiency);
        // The isentropic outlet enthalpy at the outlet pressure and the inlet entropy; the real
        // enthalpy rise is this ideal rise divided by the efficiency.
        const double h2s = ask("isentropic_efficiency", what, [&] { return fluids::statePS(f, p, inlet.s).h; });
        // Example: h1 = 400 kJ/kg, h2s = 440 kJ/kg and efficiency 0.8 give h2 = 400 + 40 / 0.8 =
        // 450 kJ/kg.
        const double h2 = inlet.h + (h2s - inlet.h) / *c.isentropicEfficiency;
        const fluids::State out = ask("isentropic_efficiency", what, [&] { return fluids::statePH(f, p, h2); });
        needVapourWithViscosity(out, "the compressor outlet of " + what, "isentropic_efficiency");
        return out;
    }
    const std::string what = "discharge_c " + text::exact(*c.dischargeC);
    // The discharge temperature is converted to kelvin and evaluated at the outlet pressure; both
    // routes then require superheated gas with a viscosity.
    const fluids::State out = ask("discharge_c", what, [&] { return fluids::stateTP(f, *c.dischargeC + kCelsius, p); });
    needVapourWithViscosity(out, "the compressor outlet at " + what, "discharge_c");
    return out;
}

// A transcritical circuit (transcritical.h's balance): the gas cooler's
// outlet at its (p, T), the receiver's liquid and flash gas, the
// evaporator's flow from the capacity, the gas cooler's and the flash gas's
// from the receiver's quality; the compressor takes the evaporator's gas and
// the flash gas mixed at p0.
CircuitStates transcriticalStates(const Circuit &c, CircuitStates &st)
{
    const fluids::Fluid &f = *st.fluid;
    const TranscriticalInput &tc = *c.transcritical;
    st.transcritical = true;
    // Pa to bar (absolute), the unit in which gas_cooler_bar and receiver_bar are compared here.
    const double pcritBar = f.pcrit() / 1e5;
    // A gas cooler exactly at the critical pressure is admitted, but the receiver must lie
    // strictly below it, because it needs a saturation state.
    if (!(tc.gasCoolerBar >= pcritBar))
        fail("gas_cooler_bar " + text::exact(tc.gasCoolerBar) + " is below " + std::string(f.name()) +
                 "'s critical pressure, " + text::fixed(pcritBar, 2) + " bar: the plant condenses; give condensing_c",
             "gas_cooler_bar", Problem::GasCoolerNotSupercritical, tc.gasCoolerBar, pcritBar);
    if (!(tc.receiverBar < pcritBar))
        fail("receiver_bar " + text::exact(tc.receiverBar) + " is not below the critical pressure, " +
                 text::fixed(pcritBar, 2) + " bar",
             "receiver_bar", Problem::ReceiverNotSubcritical, tc.receiverBar, pcritBar);
    // This check and the one against Tmin in circuitStates are the same, because the transcritical
    // path returns before reaching that one.
    if (st.T0 < f.Tmin())
        fail("evaporating_c " + text::exact(c.evaporatingC) + " is below " + std::string(f.name()) +
                 "'s lowest temperature, " + text::fixed(f.Tmin() - kCelsius, 2) + " °C",
             "evaporating_c", Problem::BelowLowestTemperature, c.evaporatingC, f.Tmin() - kCelsius);
    const fluids::Saturation evap =
        ask("evaporating_c", "evaporating_c " + text::exact(c.evaporatingC), [&] { return fluids::saturationAtT(f, st.T0); });
    // The evaporating pressure is the saturated vapour's pressure at T0.
    st.p0 = evap.vapour.p;
    // Compared in Pa: the liquid must be expanded down from the receiver to the evaporator, so the
    // receiver pressure has to lie above p0.
    if (!(st.p0 < tc.receiverBar * 1e5))
        fail("receiver_bar " + text::exact(tc.receiverBar) + " is not above the evaporating pressure, " +
                 text::fixed(st.p0 / 1e5, 2) + " bar",
             "receiver_bar", Problem::EvaporatingAboveReceiver, st.p0 / 1e5, tc.receiverBar);
    st.pk = tc.gasCoolerBar * 1e5;
    st.pLiquid = tc.receiverBar * 1e5;
    // TK is overwritten with the gas-cooler outlet temperature, which designPressureOf then uses
    // as the high side's own temperature.
    st.TK = tc.gasCoolerOutletC + kCelsius;
    st.gasCoolerOutlet = ask("gas_cooler_outlet_c", "gas_cooler_outlet_c " + text::exact(tc.gasCoolerOutletC),
                             [&] { return fluids::stateTP(f, st.TK, st.pk); });
    if (!st.gasCoolerOutlet.mu)
        fail("the gas cooler's outlet is beyond the refrigerant's viscosity model", "gas_cooler_outlet_c",
             Problem::NoViscosity, tc.gasCoolerOutletC);
    const fluids::Saturation receiver =
        ask("receiver_bar", "receiver_bar " + text::exact(tc.receiverBar), [&] { return fluids::saturationAtP(f, st.pLiquid); });
    // The receiver holds saturated liquid and vapour: the bubble point becomes Tbubble, and the
    // saturated vapour is what the flash-gas line carries.
    st.Tbubble = receiver.liquid.T;
    st.flashGas = receiver.vapour;

    suctionAndLiquid(c, f, st, evap.vapour, receiver.liquid, st.pLiquid);
    if (!st.liquid.mu || !st.flashGas.mu)
        fail("the receiver's states are beyond the refrigerant's viscosity model", "receiver_bar",
             Problem::NoViscosity, st.Tbubble - kCelsius);

    evaporatorFlows(c, st);
    // The quality after throttling the gas-cooler outlet into the receiver, that is, the fraction
    // of the gas-cooler flow that flashes to vapour; a value below 0 is clamped to 0.
    const double x = (st.gasCoolerOutlet.h - receiver.liquid.h) / (receiver.vapour.h - receiver.liquid.h);
    st.receiverQuality = x > 0 ? x : 0;
    // Only the liquid fraction (1 - x) feeds the evaporator, so the gas-cooler flow is scaled up
    // from it. Example: 240 kg/h with x = 0.4 gives 400 kg/h through the gas cooler and 160 kg/h
    // of flash gas.
    st.gasCoolerMassFlowKgH = st.massFlowKgH / (1 - st.receiverQuality);
    st.flashGasMassFlowKgH = st.receiverQuality * st.gasCoolerMassFlowKgH;
    // A mass-weighted mix of the evaporator's gas and the flash gas; the two flows add up to the
    // gas-cooler flow, so the divisor closes the balance.
    const double hIn = (st.massFlowKgH * st.suction.h + st.flashGasMassFlowKgH * receiver.vapour.h) /
                       st.gasCoolerMassFlowKgH;
    const fluids::State inlet = ask("receiver_bar", "the compressor inlet", [&] { return fluids::statePH(f, st.p0, hIn); });
    // The compressor raises the mixed gas at p0 to the gas-cooler pressure.
    st.discharge = compressorOutlet(c, f, inlet, st.pk);

    // The design pressures come last, because designPressureOf reads every line inlet and T0, TK
    // and Tbubble.
    st.suctionPressure = designPressureOf(c, st, LineKind::Suction);
    st.dischargePressure = designPressureOf(c, st, LineKind::Discharge);
    st.liquidPressure = designPressureOf(c, st, LineKind::Liquid);
    st.gasCoolerOutletPressure = designPressureOf(c, st, LineKind::GasCoolerOutlet);
    st.flashGasPressure = designPressureOf(c, st, LineKind::FlashGas);
    return st;
}
CircuitStates circuitStates(const Circuit &c)
{
    // All checks that need no fluid properties run before the refrigerant is looked up.
    checkInputs(c);
    CircuitStates st;
    st.fluid = fluids::findFluid(c.refrigerant);
    if (!st.fluid) fail("refrigerant " + quoted(c.refrigerant) + " is not known");
    const fluids::Fluid &f = *st.fluid;
    const std::string name(f.name());

    st.T0 = c.evaporatingC + kCelsius;
    // Set even for a transcritical circuit, where transcriticalStates replaces it with the
    // gas-cooler outlet temperature.
    st.TK = c.condensingC + kCelsius;
    if (c.transcritical) return transcriticalStates(c, st);
    if (st.T0 < f.Tmin())
        fail("evaporating_c " + text::exact(c.evaporatingC) + " is below " + name + "'s lowest temperature, " +
                 text::fixed(f.Tmin() - kCelsius, 2) + " °C",
             "evaporating_c", Problem::BelowLowestTemperature, c.evaporatingC, f.Tmin() - kCelsius);
    // The negated comparison rejects TK at or above the critical temperature, and NaN as well.
    if (!(st.TK < f.Tcrit()))
        fail("condensing_c " + text::exact(c.condensingC) + " is not below " + name + "'s critical temperature, " +
                 text::fixed(f.Tcrit() - kCelsius, 2) + " °C",
             "condensing_c", Problem::NotBelowCritical, c.condensingC, f.Tcrit() - kCelsius);

    const fluids::Saturation evap =
        ask("evaporating_c", "evaporating_c " + text::exact(c.evaporatingC), [&] { return fluids::saturationAtT(f, st.T0); });
    const fluids::Saturation cond =
        ask("condensing_c", "condensing_c " + text::exact(c.condensingC), [&] { return fluids::saturationAtT(f, st.TK); });
    st.p0 = evap.vapour.p;
    // pk is the dew pressure at TK, since it is taken from the saturated vapour.
    st.pk = cond.vapour.p;
    // A blend's liquid leaves the condenser at the bubble point of the
    // condensing (dew) pressure, below TK by the glide.
    const fluids::State bubble = cond.liquid.p != cond.vapour.p
        ? ask("condensing_c", "condensing_c " + text::exact(c.condensingC), [&] { return fluids::saturationAtP(f, st.pk).liquid; })
        : cond.liquid;
    st.Tbubble = bubble.T;

    suctionAndLiquid(c, f, st, evap.vapour, bubble, st.pk);
    // Only a subcooled state is checked for phase; with zero subcooling the saturated bubble state
    // is used as it stands.
    if (st.liquid.phase != fluids::Phase::Liquid && c.subcoolingK > 0)
        fail("subcooling_k " + text::exact(c.subcoolingK) + " does not leave a liquid at the condenser outlet",
             "subcooling_k", Problem::NoLiquid, c.subcoolingK);
    if (!st.liquid.mu)
        fail("the liquid state at " + text::fixed(st.liquid.T - kCelsius, 1) +
                 " °C is beyond the refrigerant's viscosity model",
             "subcooling_k", Problem::NoViscosity, st.liquid.T - kCelsius);

    evaporatorFlows(c, st);
    // In a subcritical circuit the compressor takes the suction state directly, since there is no
    // flash gas to mix in.
    st.discharge = compressorOutlet(c, f, st.suction, st.pk);
    // The liquid line runs at the condensing pressure; in a transcritical circuit it is the
    // receiver's pressure instead.
    st.pLiquid = st.pk;
    // Only three design pressures are set here; gasCoolerOutletPressure and flashGasPressure keep
    // their defaults, matching the two lines design() leaves undesigned.
    st.suctionPressure = designPressureOf(c, st, LineKind::Suction);
    st.dischargePressure = designPressureOf(c, st, LineKind::Discharge);
    st.liquidPressure = designPressureOf(c, st, LineKind::Liquid);
    return st;
}

Design design(const Circuit &circuit)
{
    Design d;
    // The states are computed first, so any input error is thrown before any line is designed.
    d.states = circuitStates(circuit);
    d.circuit = circuit;
    d.suction = designLine(LineKind::Suction, circuit.suction, d.states);
    d.discharge = designLine(LineKind::Discharge, circuit.discharge, d.states);
    d.liquid = designLine(LineKind::Liquid, circuit.liquid, d.states);
    // In a subcritical circuit the gas-cooler-outlet and flash-gas results stay
    // default-constructed.
    if (d.states.transcritical) {
        d.gasCoolerOutlet = designLine(LineKind::GasCoolerOutlet, circuit.gasCoolerOutlet, d.states);
        d.flashGas = designLine(LineKind::FlashGas, circuit.flashGas, d.states);
    }
    return d;
}

} // namespace lirvo::design
