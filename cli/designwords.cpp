/*
 * Turns a computed design into the sentences the reports print: per-row verdicts naming each
 * failed limit, per-line verdicts, the double-riser account, how the design pressure was found,
 * warnings, and, for plant designs, per-segment verdicts and findings. Each public function builds
 * a Figures for the chosen unit system, so every figure the library computed in SI is converted
 * and shown with that system's symbol and decimals. Limits the designer typed go through
 * Figures::limit instead, so they read as typed. The functions only read the Design or PlantDesign
 * and return text; the caller places it in the report.
 */
#include "designwords.h"

#include "pressurerating.h"
#include "text.h"

#include <algorithm>
#include <string>

namespace lirvo::designtool::words {

namespace {

namespace text = design::text;
using design::Candidate;
using design::Design;
using design::LimitKind;
using design::LineKind;
using design::LineResult;
using units::Quantity;

// A figure the design computed, without and with its unit.
class Figures {
public:
    // Holds only the unit system; every call converts from SI afresh, so one Figures can be shared
    // by any number of sentences in a function.
    explicit Figures(units::System system) : m_system(system) {}

    // siDecimals is the precision wanted in SI; units::decimals gives the count for m_system. The
    // SI value is converted with toShown before it is rounded.
    std::string number(Quantity q, double v, int siDecimals) const
    {
        return text::fixed(units::toShown(m_system, q, v), units::decimals(m_system, q, siDecimals));
    }
    // The number, a space, then the unit symbol of the same quantity.
    std::string with(Quantity q, double v, int siDecimals) const { return number(q, v, siDecimals) + " " + unit(q); }
    // A limit the designer typed, as typed.
    std::string limit(Quantity q, double v) const { return text::limit(units::inputShown(m_system, q, v)); }
    // Copied into a std::string so it can be joined with operator+.
    std::string unit(Quantity q) const { return std::string(units::symbol(m_system, q)); }

private:
    units::System m_system;
};

// A candidate without a catalogue row prints as "?" instead of dereferencing a null row.
std::string label(const Candidate &c)
{
    return c.row ? std::string(c.row->label) : std::string("?");
}

// Names the load at which oil return was checked: the minimum load with its capacity to one
// decimal when the circuit gave one, otherwise full load. rowVerdict and the riser sentences use
// it so their words match that check.
std::string loadWords(const Design &d, const Figures &f)
{
    return d.states.minimumLoadGiven ? "the minimum load of " + f.with(Quantity::Capacity, d.states.minimumCapacityKW, 1)
                                     : "full load";
}

// Explains a line where no row fits because the losses that do not depend on tube size (the
// components, the rise, or both) already exceed the limit. The result starts with a space because
// it is appended after a sentence ending in a full stop.
std::string fixedLossWords(const Design &d, LineKind kind, const design::FixedLoss &loss, const Figures &f)
{
    const design::LineInput &in = d.circuit.line(kind);
    const std::string what = loss.components && loss.rise ? "The components and the rise"
                           : loss.components             ? "The components"
                                                         : "The rise";
    // Past the saturation curve the loss is only a lower bound, so it is shown as "more than" with
    // one decimal; otherwise it gets two.
    const std::string cost = loss.beyondCurve ? "more than " + f.number(Quantity::TemperatureDifference, loss.dtK, 1)
                                              : f.number(Quantity::TemperatureDifference, loss.dtK, 2);
    const std::string k = f.unit(Quantity::TemperatureDifference);
    // With usesUpSubcooling the limit spent is the line's subcooling from the design result;
    // otherwise it is the temperature budget typed for the line.
    if (loss.usesUpSubcooling)
        return " " + what + " alone cost " + cost + " " + k + ", which uses up the " +
               f.limit(Quantity::TemperatureDifference, d.line(kind).subcoolingK) + " " + k +
               " of subcooling: the liquid needs more subcooling whatever the tube.";
    return " " + what + " alone cost " + cost + " " + k + ", which leaves nothing of the " +
           f.limit(Quantity::TemperatureDifference, in.budgetK) + " " + k +
           " budget: no tube size meets it; raise the budget.";
}

// A missing riserFailure is worded as NoSmallRow. Only lineVerdict calls this, after it has
// checked that verdict.row indexes a candidate, so the NoPairWithinCeiling case may index
// candidates with it.
std::string riserFailureWords(const Design &d, const LineResult &line, const Figures &f)
{
    switch (line.verdict.riserFailure.value_or(design::RiserFailure::NoSmallRow)) {
    case design::RiserFailure::NoSmallRow:
        return "no row carries the oil up alone at " + loadWords(d, f) + " within the ceiling";
    case design::RiserFailure::NoPairWithinCeiling:
        return "no pair keeps the friction per metre of " + label(line.candidates[line.verdict.row]) +
               " within the ceiling";
    case design::RiserFailure::LargeShareTooSlow:
        return "at full load the large riser's share would not carry the oil";
    }
    return {};
}

} // namespace

// Joins the reason for each failed limit with "; ", in the order of c.failed. Only a row with no
// failures gets the recommended or larger-than-needed wording, chosen from c.verdict.
std::string rowVerdict(const Design &d, LineKind kind, const Candidate &c, units::System system)
{
    const Figures f(system);
    const design::LineInput &in = d.circuit.line(kind);
    const std::string k = f.unit(Quantity::TemperatureDifference), v = f.unit(Quantity::Velocity);
    std::string out;
    for (const design::FailedLimit &x : c.failed) {
        std::string why;
        switch (x.kind) {
        case LimitKind::Flashing:
            why = "flashes: the " + f.limit(Quantity::TemperatureDifference, x.limit) + " " + k +
                  " of subcooling is used up";
            // The shortfall is the negated subcooling left when the candidate has it, otherwise
            // limit minus value. For example, limit 3 K and value 4.2 K give 3 − 4.2 = −1.2, shown
            // as "1.20 K short". The clause is left out past the curve, where the value is not a
            // true loss.
            if (!x.beyondCurve)
                why += ", " + f.with(Quantity::TemperatureDifference, -c.subcoolingLeftK.value_or(x.limit - x.value), 2) +
                       " short";
            break;
        case LimitKind::Budget:
            // Past the saturation curve the temperature loss is known only as a lower bound, so
            // the sentence cites the pressure drop that ran off the curve rather than comparing
            // the loss with the budget.
            why = x.beyondCurve ? "temperature loss above " + f.with(Quantity::TemperatureDifference, x.value, 1) +
                                      ": the drop of " + f.with(Quantity::PressureDrop, c.dpKPa, 0) +
                                      " runs off the saturation curve"
                                : "temperature loss " + f.with(Quantity::TemperatureDifference, x.value, 2) +
                                      " above the " + f.limit(Quantity::TemperatureDifference, in.budgetK) + " " + k +
                                      " budget";
            break;
        case LimitKind::Ceiling:
            why = f.with(Quantity::Velocity, x.value, 1) + " above the " + f.limit(Quantity::Velocity, in.maxVelocityMS) +
                  " " + v + " ceiling";
            break;
        case LimitKind::OilReturn:
            why = "oil stays in the riser: " + f.with(Quantity::Velocity, x.value, 1) + " at " +
                  (d.states.minimumLoadGiven ? "minimum" : "full") + " load, " +
                  f.with(Quantity::Velocity, x.limit, 1) + " needed";
            break;
        case LimitKind::Pressure:
            why = "rated " + f.with(Quantity::GaugePressure, x.value, 2) + ", below the " +
                  f.with(Quantity::GaugePressure, x.limit, 2) + " design pressure";
            break;
        case LimitKind::PressureBudget:
            why = "pressure drop " + f.with(Quantity::PressureDrop, x.value, 1) + " above the " +
                  f.limit(Quantity::PressureDrop, x.limit) + " " + f.unit(Quantity::PressureDrop) + " budget";
            break;
        }
        // Puts "; " before every reason except the first.
        out += (out.empty() ? "" : "; ") + why;
    }
    if (!out.empty())
        return out;
    return c.verdict == design::Verdict::Recommended ? "recommended: the smallest row within every limit"
                                                     : "within every limit, larger than needed";
}

// Returns empty unless the double riser has all three rows: small, large and the rest of the line.
// The small riser's velocity is checked alone at the checked load and paired at full load.
// smallShare is a fraction shown as a percentage with no decimals, so 0.35 gives "35 %".
std::string doubleRiser(const Design &d, LineKind kind, units::System system)
{
    const LineResult &line = d.line(kind);
    if (!line.doubleRiser || !line.doubleRiser->small || !line.doubleRiser->large || !line.doubleRiser->rest)
        return {};
    const design::DoubleRiser &r = *line.doubleRiser;
    const Figures f(system);
    return "Double riser: " + std::string(r.small->label) + " carries the oil up alone at " + loadWords(d, f) + " (" +
           f.with(Quantity::Velocity, r.smallVelocityMinLoadMS, 1) + ", " +
           f.with(Quantity::Velocity, r.smallOilMinimumVelocityMS, 1) + " needed); with " + std::string(r.large->label) +
           " beside it the pair carries full load (" + f.number(Quantity::Velocity, r.smallVelocityMS, 1) + " and " +
           f.with(Quantity::Velocity, r.largeVelocityMS, 1) + ", " + text::fixed(100 * r.smallShare, 0) +
           " % of the flow in the small riser), no more friction per metre than " + std::string(r.rest->label) +
           ", which the rest of the line takes.";
}

// Guards against an empty catalogue or a verdict row out of range before indexing, then words the
// line by its outcome. c is the row the verdict names; the text calls it the recommended row, the
// largest row, or the smallest within budget and ceiling, depending on the case.
std::string lineVerdict(const Design &d, LineKind kind, units::System system)
{
    const LineResult &line = d.line(kind);
    const design::LineInput &in = d.circuit.line(kind);
    const Figures f(system);
    if (line.candidates.empty() || line.verdict.row >= line.candidates.size())
        return "No row of the catalogue to design with.";
    const Candidate &c = line.candidates[line.verdict.row];
    const std::string k = f.unit(Quantity::TemperatureDifference), v = f.unit(Quantity::Velocity);

    switch (line.verdict.outcome) {
    case design::Outcome::Recommended: {
        // A supercritical line has no saturation to lose: its budget is the drop itself.
        std::string s = d.states.supercritical(kind)
                            ? label(c) + ": " + f.with(Quantity::PressureDrop, c.dpKPa, 1) + " of the " +
                                  f.limit(Quantity::PressureDrop, in.budgetKPa) + " " + f.unit(Quantity::PressureDrop) +
                                  " budget, " + f.with(Quantity::Velocity, c.velocityMS, 1) + " within the " +
                                  f.limit(Quantity::Velocity, in.maxVelocityMS) + " " + v + " ceiling"
                            : label(c) + ": " + f.with(Quantity::PressureDrop, c.dpKPa, 1) + ", " +
                                  f.with(Quantity::TemperatureDifference, c.dtK, 2) + " of the " +
                                  f.limit(Quantity::TemperatureDifference, in.budgetK) + " " + k + " budget, " +
                                  f.with(Quantity::Velocity, c.velocityMS, 1) + " within the " +
                                  f.limit(Quantity::Velocity, in.maxVelocityMS) + " " + v + " ceiling";
        // The oil-return clause is added only when the chosen row passed that check, citing its
        // velocity at the checked load against the oil's minimum.
        if (c.oilReturnOk)
            s += "; oil returns up the " + f.limit(Quantity::Length, in.riseM) + " " + f.unit(Quantity::Length) +
                 " riser at " + loadWords(d, f) + " (" + f.with(Quantity::Velocity, c.velocityMinLoadMS, 1) + ", " +
                 f.with(Quantity::Velocity, c.oilMinimumVelocityMS.value_or(0), 1) + " needed)";
        // The remaining-subcooling clause appears only when the candidate carries a subcooling
        // figure, and uses the line's subcooling from the result as the whole.
        if (c.subcoolingLeftK)
            s += "; " + f.with(Quantity::TemperatureDifference, *c.subcoolingLeftK, 2) + " of the " +
                 f.limit(Quantity::TemperatureDifference, line.subcoolingK) + " " + k + " subcooling left";
        return s + ".";
    }
    case design::Outcome::NoRowFits: {
        // Falls back to the catalogue name typed in the circuit when the result holds no
        // catalogue.
        const std::string catalogue = line.catalogue ? std::string(line.catalogue->name) : in.catalogue;
        std::string s = "No row of " + catalogue + " meets every limit: even the largest, " + label(c) + ", fails (" +
                        rowVerdict(d, kind, c, system) + ").";
        // Any failed pressure rating makes the advice about wall strength. A fixed loss takes
        // precedence over that, and failing both, the advice is about more flow capacity.
        const bool weak = std::any_of(c.failed.begin(), c.failed.end(),
                                      [](const design::FailedLimit &x) { return x.kind == LimitKind::Pressure; });
        return s + (line.verdict.fixedLoss ? fixedLossWords(d, kind, *line.verdict.fixedLoss, f)
                    : weak ? " A catalogue of heavier walls or stronger tube would hold the design pressure."
                           : " Parallel lines or a catalogue with larger rows would carry the flow.");
    }
    // Both riser outcomes share the opening sentence about the single row. They differ only in
    // whether the double-riser account or the reason none exists follows it.
    case design::Outcome::DoubleRiser:
    case design::Outcome::NoDoubleRiser: {
        std::string s = "No single row stays within the budget and the ceiling and still carries the oil up the " +
                        f.limit(Quantity::Length, in.riseM) + " " + f.unit(Quantity::Length) + " riser at " +
                        loadWords(d, f) + ": " + label(c) + ", the smallest within the budget (" +
                        f.with(Quantity::TemperatureDifference, c.dtK, 2) + ") and the ceiling, gives " +
                        f.with(Quantity::Velocity, c.velocityMinLoadMS, 1) + " where the oil needs " +
                        f.with(Quantity::Velocity, c.oilMinimumVelocityMS.value_or(0), 1) + ".";
        if (line.verdict.outcome == design::Outcome::DoubleRiser)
            return s + " " + doubleRiser(d, kind, system);
        return s + " No double riser of this catalogue does either: " + riserFailureWords(d, line, f) + ".";
    }
    }
    return {};
}

// Explains where the line's design pressure came from and ends with the temperature the rows are
// rated at. classC is the class temperature for the line's side at the circuit's ambient, used to
// tell whether the class or the operating temperature set a saturation pressure.
std::string designPressure(const Design &d, LineKind kind, units::System system)
{
    const Figures f(system);
    const design::DesignPressure &ps = d.line(kind).designPressure;
    const std::string side(design::sideName(ps.side));
    std::string degrees = " ";
    degrees += f.unit(Quantity::Temperature);
    const double classC = design::rating::classTemperatureC(ps.side, d.circuit.ambient);
    const std::string ambient = "for an ambient up to " +
                                f.limit(Quantity::Temperature, design::ambientClassC(d.circuit.ambient)) + degrees +
                                " (EN 378-2)";
    const std::string classWords = f.limit(Quantity::Temperature, classC) + degrees + " " + ambient;
    const std::string fluid = d.states.fluid ? std::string(d.states.fluid->name()) : d.circuit.refrigerant;
    // For a blend the pressure is called the bubble-point pressure; for other fluids it is the
    // saturation pressure.
    const bool blend = d.states.fluid && d.states.fluid->blend();
    std::string s = "Design pressure " + f.with(Quantity::GaugePressure, ps.bar, 2) + ": ";
    switch (ps.source) {
    case design::PressureSource::Saturation:
        s += std::string(blend ? "the bubble-point pressure" : "the saturation pressure") + " at " +
             f.limit(Quantity::Temperature, ps.temperatureC) + degrees;
        // Equal to the class temperature means the ambient class set the pressure; otherwise the
        // side's operating temperature (condensing, evaporating or the receiver's) exceeded the
        // class and is named.
        if (ps.temperatureC == classC)
            s += ", the " + side + " side's temperature " + ambient;
        else
            s += std::string(", the ") +
                 (ps.side == design::Side::High ? "condensing" : ps.side == design::Side::Low ? "evaporating" : "receiver's") +
                 " temperature, above the " + side + " side's " + classWords;
        break;
    case design::PressureSource::Line: s += "as given for this line"; break;
    case design::PressureSource::Side: s += "as given for the " + side + " side"; break;
    // Uses the fluid's own name when the design resolved a fluid, else the refrigerant text from
    // the circuit.
    case design::PressureSource::Default:
        s += fluid + " has no saturation pressure at the " + side + " side's " + classWords +
             ", so the side takes the usual " + fluid + " figure, or its own operating pressure where higher";
        break;
    }
    return s + "; the rows are rated at " + f.with(Quantity::Temperature, ps.ratingTemperatureC, 1);
}

// The Design is not read. For NoMinimumLoad, w.value is shown as a length, the riser's rise.
std::string warning(const Design &, const design::Warning &w, units::System system)
{
    const Figures f(system);
    switch (w.kind) {
    case design::WarningKind::NoMinimumLoad:
        return "no minimum load given: oil return up the " + f.limit(Quantity::Length, w.value) + " " +
               f.unit(Quantity::Length) + " riser is checked at full load only";
    case design::WarningKind::PitchToDrainPoints:
        return "ammonia's oil does not mix with it and is not carried by the gas: pitch the line to drain "
               "points and drain the oil from the low side";
    }
    return {};
}

namespace {

// A friction gradient, kPa/m or psi/ft.
std::string gradientWords(units::System system, double kPaPerM)
{
    const double shown = units::toShown(system, Quantity::PressureDrop, kPaPerM) /
                         units::toShown(system, Quantity::Length, 1);
    return text::fixed(shown, 4) + " " + std::string(units::symbol(system, Quantity::PressureDrop)) + "/" +
           std::string(units::symbol(system, Quantity::Length));
}

} // namespace

// The library's kind name with every hyphen turned into a space, so "a-b" reads "a b" in prose.
std::string segmentKindWords(design::SegmentKind kind)
{
    std::string s(design::segmentKindName(kind));
    std::replace(s.begin(), s.end(), '-', ' ');
    return s;
}

// Built like rowVerdict, joining failures with "; ", but a row without failures is worded only
// "recommended" or "passes".
std::string segmentRowVerdict(const design::SegmentCandidate &c, units::System system)
{
    const Figures f(system);
    std::string out;
    for (const design::SegmentFailure &x : c.failed) {
        std::string why;
        switch (x.kind) {
        case design::SegmentLimit::Gradient:
            why = gradientWords(system, x.value) + " of friction above the " + gradientWords(system, x.limit) +
                  " its paths allow";
            break;
        case design::SegmentLimit::Ceiling:
            why = f.with(Quantity::Velocity, x.value, 1) + " above the " + f.limit(Quantity::Velocity, x.limit) + " " +
                  f.unit(Quantity::Velocity) + " ceiling";
            break;
        case design::SegmentLimit::OilReturn:
            why = "oil stays in the riser: " + f.with(Quantity::Velocity, x.value, 1) + " at minimum flow, " +
                  f.with(Quantity::Velocity, x.limit, 1) + " needed";
            break;
        case design::SegmentLimit::DrainVelocity:
            why = "the liquid alone at " + f.with(Quantity::Velocity, x.value, 2) + ", above the " +
                  f.limit(Quantity::Velocity, x.limit) + " " + f.unit(Quantity::Velocity) +
                  " that lets vapour vent back";
            break;
        case design::SegmentLimit::Pressure:
            why = "rated " + f.with(Quantity::GaugePressure, x.value, 2) + ", below the " +
                  f.with(Quantity::GaugePressure, x.limit, 2) + " design pressure";
            break;
        }
        out += (out.empty() ? "" : "; ") + why;
    }
    if (!out.empty()) return out;
    return c.verdict == design::Verdict::Recommended ? "recommended" : "passes";
}

// One sentence per finding kind. The segment is looked up by the finding's name; if none is found,
// SegmentNoRow is worded without the chosen row and its reasons.
std::string finding(const design::PlantDesign &d, const design::Finding &x, units::System system)
{
    const Figures f(system);
    const std::string k = f.unit(Quantity::TemperatureDifference), v = f.unit(Quantity::Velocity);
    const std::string line = segmentKindWords(x.line);
    switch (x.kind) {
    case design::FindingKind::SegmentNoRow: {
        const design::SegmentResult *s = d.segment(x.segment);
        const std::string why = s ? segmentRowVerdict(s->candidates[s->chosen], system) : std::string();
        return line + " segment " + x.segment + ": no row meets its limits; " +
               (s ? std::string(s->candidates[s->chosen].row->label) + " is taken: " : std::string()) + why;
    }
    case design::FindingKind::PathOverBudget:
        // A pumped liquid path is always judged by its pressure drop to the named load.
        if (x.line == design::SegmentKind::PumpedLiquid)
            return "the pumped liquid path to " + x.load + " drops " + f.with(Quantity::PressureDrop, x.value, 1) +
                   ", above its " + f.limit(Quantity::PressureDrop, x.limit) + " " + f.unit(Quantity::PressureDrop) +
                   " budget";
        // Other lines are worded in kPa when the plant budgets them in kilopascals, and as a
        // temperature loss otherwise. An empty load names the path from the plant.
        if (design::budgetedInKilopascals(d.plant, x.line))
            return "the " + line + " line drops " + f.with(Quantity::PressureDrop, x.value, 1) + ", above its " +
                   f.limit(Quantity::PressureDrop, x.limit) + " " + f.unit(Quantity::PressureDrop) + " budget";
        return "the " + line + " path " + (x.load.empty() ? std::string("from the plant") : "of " + x.load) +
               " loses " + f.with(Quantity::TemperatureDifference, x.value, 2) + ", above its " +
               f.limit(Quantity::TemperatureDifference, x.limit) + " " + k + " budget";
    case design::FindingKind::PathFlashes:
        return "the liquid path to " + x.load + " loses " + f.with(Quantity::TemperatureDifference, x.value, 2) +
               ", all of its " + f.limit(Quantity::TemperatureDifference, x.limit) + " " + k +
               " of subcooling: the liquid flashes before the valve";
    case design::FindingKind::LiquidHoldBack:
        // j_g* here and the Froude number below have no unit, so they are formatted directly
        // rather than through Figures.
        return "wet return riser " + x.segment + ": at minimum flow its gas flux j_g* is " + text::fixed(x.value, 2) +
               ", under " + text::limit(x.limit) + ": liquid falls back and the riser fills; a smaller riser or a "
               "second one for part load carries it";
    case design::FindingKind::SlowAtMinimumLoad:
        return line + " segment " + x.segment + ": " + f.with(Quantity::Velocity, x.value, 1) +
               " at minimum flow, under the " + f.with(Quantity::Velocity, x.limit, 1) +
               " (three quarters of what oil needs in a riser) that keeps oil moving: slope it down toward the plant";
    case design::FindingKind::DrainNeedsDrop:
        return "condenser drain " + x.segment + ": its friction needs a fall of " + f.with(Quantity::Length, x.value, 2) +
               ", it falls " + f.with(Quantity::Length, x.limit, 2);
    case design::FindingKind::DrainNotSelfVenting:
        return "condenser drain " + x.segment + ": Froude number " + text::fixed(x.value, 2) + ", not under " +
               text::limit(x.limit) + ": vapour will not vent back up it by itself; give the receiver an "
               "equalizing line";
    case design::FindingKind::PitchToDrainPoints:
        return line + " segment " + x.segment +
               ": ammonia's oil does not mix with it and is not carried by the gas: pitch the line to drain points "
               "and drain the oil from the low side";
    case design::FindingKind::NoMinimumLoad:
        return "riser " + x.segment + ": none of its loads gives a minimum load, so its oil return is checked at "
               "full load only";
    }
    return {};
}

} // namespace lirvo::designtool::words
