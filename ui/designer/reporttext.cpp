#include "reporttext.h"

#include "pressurerating.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace lirvo::designer::reporttext {

namespace {

struct DesignReport {
    Q_DECLARE_TR_FUNCTIONS(DesignReport)
};

} // namespace

QString fromStd(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString catalogueTitle(const design::Catalogue &catalogue)
{
    const std::string_view key = catalogue.key;
    if (key == "en12735")
        return DesignReport::tr("Copper tube for refrigeration, EN 12735-1");
    if (key == "astm-b280")
        return DesignReport::tr("ACR copper tube, ASTM B280");
    if (key == "asme-sch40")
        return DesignReport::tr("Steel pipe, ASME B36.10M schedule 40");
    if (key == "classic")
        return DesignReport::tr("Standard copper tubes of the classic sizing");
    if (key == "k65")
        return DesignReport::tr("K65 copper-iron tube (CuFe2P) for CO2, 120 bar");
    if (key == "asme-sch80")
        return DesignReport::tr("Steel pipe, ASME B36.10M schedule 80");
    if (key == "ss-sch10s")
        return DesignReport::tr("Stainless steel pipe 1.4404 (316L), ASME B36.19M schedule 10S");
    if (key == "ss-sch40s")
        return DesignReport::tr("Stainless steel pipe 1.4404 (316L), ASME B36.19M schedule 40S");
    return fromStd(catalogue.name);
}

QString lineTitle(design::LineKind kind)
{
    switch (kind) {
    case design::LineKind::Suction: return DesignReport::tr("Suction line");
    case design::LineKind::Discharge: return DesignReport::tr("Discharge line");
    case design::LineKind::Liquid: return DesignReport::tr("Liquid line");
    case design::LineKind::GasCoolerOutlet: return DesignReport::tr("Gas-cooler outlet line");
    case design::LineKind::FlashGas: return DesignReport::tr("Flash-gas line");
    }
    return {};
}

QString lineShort(design::LineKind kind)
{
    switch (kind) {
    case design::LineKind::Suction: return DesignReport::tr("Suction");
    case design::LineKind::Discharge: return DesignReport::tr("Discharge");
    case design::LineKind::Liquid: return DesignReport::tr("Liquid");
    case design::LineKind::GasCoolerOutlet: return DesignReport::tr("Gas-cooler outlet");
    case design::LineKind::FlashGas: return DesignReport::tr("Flash gas");
    }
    return {};
}

QString verdictTitle(design::Verdict verdict)
{
    switch (verdict) {
    case design::Verdict::Recommended: return DesignReport::tr("Recommended");
    case design::Verdict::Passes: return DesignReport::tr("Passes");
    case design::Verdict::TooSlowForOil: return DesignReport::tr("Too slow for oil");
    case design::Verdict::TooFast: return DesignReport::tr("Too fast");
    case design::Verdict::OverBudget: return DesignReport::tr("Over budget");
    case design::Verdict::Flashes: return DesignReport::tr("Flashes");
    case design::Verdict::BelowDesignPressure: return DesignReport::tr("Below design pressure");
    }
    return {};
}

QString phaseTitle(fluids::Phase phase)
{
    switch (phase) {
    case fluids::Phase::Liquid: return DesignReport::tr("liquid");
    case fluids::Phase::Vapour: return DesignReport::tr("vapour");
    case fluids::Phase::Supercritical: return DesignReport::tr("supercritical");
    case fluids::Phase::TwoPhase: return DesignReport::tr("two-phase");
    }
    return {};
}

QString unit(Unit unit)
{
    switch (unit) {
    case Unit::Celsius: return DesignReport::tr("°C");
    case Unit::Kelvin: return DesignReport::tr("K");
    case Unit::Bar: return DesignReport::tr("bar");
    case Unit::KiloPascal: return DesignReport::tr("kPa");
    case Unit::Metre: return DesignReport::tr("m");
    case Unit::Millimetre: return DesignReport::tr("mm");
    case Unit::MetrePerSecond: return DesignReport::tr("m/s");
    case Unit::KiloWatt: return DesignReport::tr("kW");
    case Unit::Kilogram: return DesignReport::tr("kg");
    case Unit::KilogramPerHour: return DesignReport::tr("kg/h");
    case Unit::KilogramPerCubicMetre: return DesignReport::tr("kg/m³");
    case Unit::MicroPascalSecond: return DesignReport::tr("µPa·s");
    case Unit::Percent: return DesignReport::tr("%");
    case Unit::BarGauge: return DesignReport::tr("bar g");
    }
    return {};
}

QString fixed(double v, int decimals, const QLocale &locale)
{
    if (!std::isfinite(v))
        return QStringLiteral("–");
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    // A value that rounds to zero is zero, whatever its sign.
    const double scale = std::pow(10.0, decimals);
    if (std::round(std::fabs(v) * scale) == 0)
        v = 0;
    return plain.toString(v, 'f', decimals);
}

QString digits(double v, int significant, int maxDecimals, const QLocale &locale)
{
    if (!std::isfinite(v))
        return QStringLiteral("–");
    int decimals = significant - 1;
    if (v != 0)
        decimals = significant - 1 - static_cast<int>(std::floor(std::log10(std::fabs(v))));
    return fixed(v, std::clamp(decimals, 0, maxDecimals), locale);
}

QString given(double v, const QLocale &locale)
{
    if (!std::isfinite(v))
        return QStringLiteral("–");
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    return plain.toString(v, 'f', QLocale::FloatingPointShortest);
}

QString unit(units::Quantity quantity, units::System system)
{
    using units::Quantity;
    if (system == units::System::IP)
        return fromStd(units::symbol(system, quantity));
    switch (quantity) {
    case Quantity::Temperature: return unit(Unit::Celsius);
    case Quantity::TemperatureDifference: return unit(Unit::Kelvin);
    case Quantity::Pressure: return unit(Unit::Bar);
    case Quantity::PressureDrop: return unit(Unit::KiloPascal);
    case Quantity::Length: return unit(Unit::Metre);
    case Quantity::Diameter: return unit(Unit::Millimetre);
    case Quantity::Velocity: return unit(Unit::MetrePerSecond);
    case Quantity::MassFlow: return unit(Unit::KilogramPerHour);
    case Quantity::Capacity: return unit(Unit::KiloWatt);
    case Quantity::Density: return unit(Unit::KilogramPerCubicMetre);
    case Quantity::Viscosity: return unit(Unit::MicroPascalSecond);
    case Quantity::Enthalpy: return DesignReport::tr("kJ/kg");
    case Quantity::Volume: return DesignReport::tr("L");
    case Quantity::Mass: return unit(Unit::Kilogram);
    case Quantity::GaugePressure: return unit(Unit::BarGauge);
    }
    return {};
}

QString tubeLabel(const design::TubeRow *row, const QLocale &locale)
{
    if (!row)
        return QStringLiteral("—");
    QString label = fromStd(row->label);
    // Only the metric labels carry decimals ("35 × 1.5"); "1-1/8" and "DN 50" have none.
    label.replace(QLatin1Char('.'), locale.decimalPoint());
    return label;
}

QString number(const Reader &r, units::Quantity q, double si, int siDecimals)
{
    return fixed(units::toShown(r.units, q, si), units::decimals(r.units, q, siDecimals), r.locale);
}

QString figure(const Reader &r, units::Quantity q, double si, int siDecimals)
{
    return number(r, q, si, siDecimals) + QChar(0x00A0) + unit(q, r.units);
}

QString typed(const Reader &r, units::Quantity q, double si)
{
    const double v = units::inputShown(r.units, q, si);
    QString text = fixed(v, 2, QLocale::c());
    while (text.size() > 1 && text.endsWith(QLatin1Char('0')) && text[text.size() - 2] != QLatin1Char('.'))
        text.chop(1);
    if (text.size() > 2 && text.endsWith(QLatin1String(".0")) && std::fabs(v) >= 10)
        text.chop(2);
    text.replace(QLatin1Char('.'), r.locale.decimalPoint());
    return text + QChar(0x00A0) + unit(q, r.units);
}

QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

namespace {

using units::Quantity;

QString loadWords(const design::Design &d, const Reader &r)
{
    return d.states.minimumLoadGiven
               ? DesignReport::tr("the minimum load of %1").arg(figure(r, Quantity::Capacity, d.states.minimumCapacityKW, 1))
               : DesignReport::tr("full load");
}

QString fixedLossWords(const design::Design &d, design::LineKind kind, const design::FixedLoss &loss, const Reader &r)
{
    const QString cost = loss.beyondCurve
                             ? DesignReport::tr("more than %1").arg(figure(r, Quantity::TemperatureDifference, loss.dtK, 1))
                             : figure(r, Quantity::TemperatureDifference, loss.dtK, 2);
    if (loss.usesUpSubcooling) {
        const QString sub = typed(r, Quantity::TemperatureDifference, d.line(kind).subcoolingK);
        if (loss.components && loss.rise)
            return DesignReport::tr("The components and the rise alone cost %1, which uses up the %2 of subcooling: "
                                    "the liquid needs more subcooling whatever the tube.")
                .arg(cost, sub);
        if (loss.components)
            return DesignReport::tr("The components alone cost %1, which uses up the %2 of subcooling: the liquid "
                                    "needs more subcooling whatever the tube.")
                .arg(cost, sub);
        return DesignReport::tr("The rise alone cost %1, which uses up the %2 of subcooling: the liquid needs more "
                                "subcooling whatever the tube.")
            .arg(cost, sub);
    }
    const QString budget = typed(r, Quantity::TemperatureDifference, d.circuit.line(kind).budgetK);
    if (loss.components && loss.rise)
        return DesignReport::tr("The components and the rise alone cost %1, which leaves nothing of the %2 budget: no "
                                "tube size meets it; raise the budget.")
            .arg(cost, budget);
    if (loss.components)
        return DesignReport::tr("The components alone cost %1, which leaves nothing of the %2 budget: no tube size "
                                "meets it; raise the budget.")
            .arg(cost, budget);
    return DesignReport::tr("The rise alone cost %1, which leaves nothing of the %2 budget: no tube size meets it; "
                            "raise the budget.")
        .arg(cost, budget);
}

} // namespace

QString rowVerdictText(const design::Design &d, design::LineKind kind, const design::Candidate &c, const Reader &r)
{
    const design::LineInput &in = d.circuit.line(kind);
    QStringList why;
    for (const design::FailedLimit &x : c.failed) {
        switch (x.kind) {
        case design::LimitKind::Flashing:
            why << (x.beyondCurve
                        ? DesignReport::tr("flashes: the %1 of subcooling is used up")
                              .arg(typed(r, Quantity::TemperatureDifference, x.limit))
                        : DesignReport::tr("flashes: the %1 of subcooling is used up, %2 short")
                              .arg(typed(r, Quantity::TemperatureDifference, x.limit),
                                   figure(r, Quantity::TemperatureDifference,
                                          -c.subcoolingLeftK.value_or(x.limit - x.value), 2)));
            break;
        case design::LimitKind::Budget:
            why << (x.beyondCurve
                        ? DesignReport::tr("temperature loss above %1: the drop of %2 runs off the saturation curve")
                              .arg(figure(r, Quantity::TemperatureDifference, x.value, 1),
                                   figure(r, Quantity::PressureDrop, c.dpKPa, 0))
                        : DesignReport::tr("temperature loss %1 above the %2 budget")
                              .arg(figure(r, Quantity::TemperatureDifference, x.value, 2),
                                   typed(r, Quantity::TemperatureDifference, in.budgetK)));
            break;
        case design::LimitKind::Ceiling:
            why << DesignReport::tr("%1 above the %2 ceiling")
                       .arg(figure(r, Quantity::Velocity, x.value, 1), typed(r, Quantity::Velocity, in.maxVelocityMS));
            break;
        case design::LimitKind::OilReturn:
            why << (d.states.minimumLoadGiven ? DesignReport::tr("oil stays in the riser: %1 at minimum load, %2 needed")
                                              : DesignReport::tr("oil stays in the riser: %1 at full load, %2 needed"))
                       .arg(figure(r, Quantity::Velocity, x.value, 1), figure(r, Quantity::Velocity, x.limit, 1));
            break;
        case design::LimitKind::Pressure:
            why << DesignReport::tr("rated %1, below the %2 design pressure")
                       .arg(figure(r, Quantity::GaugePressure, x.value, 2),
                            figure(r, Quantity::GaugePressure, x.limit, 2));
            break;
        case design::LimitKind::PressureBudget:
            why << DesignReport::tr("pressure drop %1 above the %2 budget")
                       .arg(figure(r, Quantity::PressureDrop, x.value, 1), typed(r, Quantity::PressureDrop, x.limit));
            break;
        }
    }
    if (!why.isEmpty())
        return why.join(DesignReport::tr("; "));
    return c.verdict == design::Verdict::Recommended ? DesignReport::tr("recommended: the smallest row within every limit")
                                                     : DesignReport::tr("within every limit, larger than needed");
}

QString doubleRiserText(const design::Design &d, design::LineKind kind, const Reader &r)
{
    const design::LineResult &line = d.line(kind);
    if (!line.doubleRiser || !line.doubleRiser->small || !line.doubleRiser->large || !line.doubleRiser->rest)
        return {};
    const design::DoubleRiser &x = *line.doubleRiser;
    return DesignReport::tr("Double riser: %1 carries the oil up alone at %2 (%3, %4 needed); with %5 beside it the "
                            "pair carries full load (%6 and %7, %8 % of the flow in the small riser), no more "
                            "friction per metre than %9, which the rest of the line takes.")
        .arg(tubeLabel(x.small, r.locale), loadWords(d, r), figure(r, Quantity::Velocity, x.smallVelocityMinLoadMS, 1),
             figure(r, Quantity::Velocity, x.smallOilMinimumVelocityMS, 1), tubeLabel(x.large, r.locale),
             number(r, Quantity::Velocity, x.smallVelocityMS, 1), figure(r, Quantity::Velocity, x.largeVelocityMS, 1),
             fixed(100 * x.smallShare, 0, r.locale), tubeLabel(x.rest, r.locale));
}

QString lineVerdictText(const design::Design &d, design::LineKind kind, const Reader &r)
{
    const design::LineResult &line = d.line(kind);
    const design::LineInput &in = d.circuit.line(kind);
    if (line.candidates.empty() || line.verdict.row >= line.candidates.size())
        return DesignReport::tr("No row of the catalogue to design with.");
    const design::Candidate &c = line.candidates[line.verdict.row];
    const QString label = tubeLabel(c.row, r.locale);

    switch (line.verdict.outcome) {
    case design::Outcome::Recommended: {
        QString s = DesignReport::tr("%1: %2, %3 of the %4 budget, %5 within the %6 ceiling")
                        .arg(label, figure(r, Quantity::PressureDrop, c.dpKPa, 1),
                             figure(r, Quantity::TemperatureDifference, c.dtK, 2),
                             typed(r, Quantity::TemperatureDifference, in.budgetK),
                             figure(r, Quantity::Velocity, c.velocityMS, 1), typed(r, Quantity::Velocity, in.maxVelocityMS));
        if (c.oilReturnOk)
            s += DesignReport::tr("; oil returns up the %1 riser at %2 (%3, %4 needed)")
                     .arg(typed(r, Quantity::Length, in.riseM), loadWords(d, r),
                          figure(r, Quantity::Velocity, c.velocityMinLoadMS, 1),
                          figure(r, Quantity::Velocity, c.oilMinimumVelocityMS.value_or(0), 1));
        if (c.subcoolingLeftK)
            s += DesignReport::tr("; %1 of the %2 subcooling left")
                     .arg(figure(r, Quantity::TemperatureDifference, *c.subcoolingLeftK, 2),
                          typed(r, Quantity::TemperatureDifference, line.subcoolingK));
        return s + DesignReport::tr(".");
    }
    case design::Outcome::NoRowFits: {
        const QString catalogue = line.catalogue ? catalogueTitle(*line.catalogue) : fromStd(in.catalogue);
        const QString s = DesignReport::tr("No row of %1 meets every limit: even the largest, %2, fails (%3).")
                              .arg(catalogue, label, rowVerdictText(d, kind, c, r));
        const bool weak = std::any_of(c.failed.begin(), c.failed.end(), [](const design::FailedLimit &x) {
            return x.kind == design::LimitKind::Pressure;
        });
        return s + QLatin1Char(' ') +
               (line.verdict.fixedLoss ? fixedLossWords(d, kind, *line.verdict.fixedLoss, r)
                : weak ? DesignReport::tr("A catalogue of heavier walls or stronger tube would hold the design "
                                          "pressure.")
                       : DesignReport::tr("Parallel lines or a catalogue with larger rows would carry "
                                          "the flow."));
    }
    case design::Outcome::DoubleRiser:
    case design::Outcome::NoDoubleRiser: {
        const QString s =
            DesignReport::tr("No single row stays within the budget and the ceiling and still carries the oil up the "
                             "%1 riser at %2: %3, the smallest within the budget (%4) and the ceiling, gives %5 where "
                             "the oil needs %6.")
                .arg(typed(r, Quantity::Length, in.riseM), loadWords(d, r), label,
                     figure(r, Quantity::TemperatureDifference, c.dtK, 2),
                     figure(r, Quantity::Velocity, c.velocityMinLoadMS, 1),
                     figure(r, Quantity::Velocity, c.oilMinimumVelocityMS.value_or(0), 1));
        if (line.verdict.outcome == design::Outcome::DoubleRiser)
            return s + QLatin1Char(' ') + doubleRiserText(d, kind, r);
        QString reason;
        switch (line.verdict.riserFailure.value_or(design::RiserFailure::NoSmallRow)) {
        case design::RiserFailure::NoSmallRow:
            reason = DesignReport::tr("no row carries the oil up alone at %1 within the ceiling").arg(loadWords(d, r));
            break;
        case design::RiserFailure::NoPairWithinCeiling:
            reason = DesignReport::tr("no pair keeps the friction per metre of %1 within the ceiling").arg(label);
            break;
        case design::RiserFailure::LargeShareTooSlow:
            reason = DesignReport::tr("at full load the large riser's share would not carry the oil");
            break;
        }
        return s + QLatin1Char(' ') + DesignReport::tr("No double riser of this catalogue does either: %1.").arg(reason);
    }
    }
    return {};
}

QString warningText(const design::Warning &w, const Reader &r)
{
    switch (w.kind) {
    case design::WarningKind::NoMinimumLoad:
        return DesignReport::tr("no minimum load given: oil return up the %1 riser is checked at full load only")
            .arg(typed(r, Quantity::Length, w.value));
    case design::WarningKind::PitchToDrainPoints:
        return DesignReport::tr("ammonia's oil does not mix with it and is not carried by the gas: pitch the line to "
                                "drain points and drain the oil from the low side");
    }
    return {};
}

QString designPressureText(const design::Design &d, design::LineKind kind, const Reader &r)
{
    const design::DesignPressure &ps = d.line(kind).designPressure;
    const bool high = ps.side == design::Side::High;
    // A receiver whose fluid saturates at its class temperature reads as the
    // low side does, whose standstill temperature it shares.
    const bool receiver = ps.side == design::Side::Receiver && ps.source != design::PressureSource::Saturation;
    const QString pressure = figure(r, Quantity::GaugePressure, ps.bar, 2);
    const QString classT =
        typed(r, Quantity::Temperature, design::rating::classTemperatureC(ps.side, d.circuit.ambient));
    const QString ambient = typed(r, Quantity::Temperature, design::ambientClassC(d.circuit.ambient));
    const QString fluid = d.states.fluid ? fromStd(d.states.fluid->name()) : fromStd(d.circuit.refrigerant);
    const bool blend = d.states.fluid && d.states.fluid->blend();
    QString source;
    switch (ps.source) {
    case design::PressureSource::Saturation: {
        const QString at = typed(r, Quantity::Temperature, ps.temperatureC);
        if (at == classT)
            source = (blend ? (high ? DesignReport::tr("the bubble-point pressure at %1, the high side's temperature "
                                                       "for an ambient up to %2 (EN 378-2)")
                                    : DesignReport::tr("the bubble-point pressure at %1, the low side's temperature "
                                                       "for an ambient up to %2 (EN 378-2)"))
                            : (high ? DesignReport::tr("the saturation pressure at %1, the high side's temperature "
                                                       "for an ambient up to %2 (EN 378-2)")
                                    : DesignReport::tr("the saturation pressure at %1, the low side's temperature "
                                                       "for an ambient up to %2 (EN 378-2)")))
                         .arg(at, ambient);
        else
            source = (high ? DesignReport::tr("the saturation pressure at %1, the condensing temperature, above the "
                                              "high side's %2 for an ambient up to %3 (EN 378-2)")
                           : DesignReport::tr("the saturation pressure at %1, the evaporating temperature, above the "
                                              "low side's %2 for an ambient up to %3 (EN 378-2)"))
                         .arg(at, classT, ambient);
        break;
    }
    case design::PressureSource::Line: source = DesignReport::tr("as given for this line"); break;
    case design::PressureSource::Side:
        source = receiver ? DesignReport::tr("as given for the receiver side")
                 : high   ? DesignReport::tr("as given for the high side")
                          : DesignReport::tr("as given for the low side");
        break;
    case design::PressureSource::Default:
        source = (receiver ? DesignReport::tr("%1 has no saturation pressure at the receiver side's %2 for an ambient "
                                              "up to %3 (EN 378-2), so the side takes the usual %1 figure, or its own "
                                              "operating pressure where higher")
                  : high ? DesignReport::tr("%1 has no saturation pressure at the high side's %2 for an ambient up to "
                                            "%3 (EN 378-2), so the side takes the usual %1 figure, or its own operating "
                                            "pressure where higher")
                         : DesignReport::tr("%1 has no saturation pressure at the low side's %2 for an ambient up to "
                                            "%3 (EN 378-2), so the side takes the usual %1 figure, or its own operating "
                                            "pressure where higher"))
                     .arg(fluid, classT, ambient);
        break;
    }
    return DesignReport::tr("Design pressure %1: %2; the rows are rated at %3")
        .arg(pressure, source, figure(r, Quantity::Temperature, ps.ratingTemperatureC, 1));
}

QString longDate(const QDate &date, const QLocale &locale)
{
    QString format = locale.dateFormat(QLocale::LongFormat);
    format.remove(QRegularExpression(QStringLiteral("d{4}[,.]?\\s*")));
    const QString text = locale.toString(date, format.trimmed());
    return text.isEmpty() ? locale.toString(date, QLocale::LongFormat) : text;
}

QString fittingsText(const design::Fittings &f)
{
    // The singular has a string of its own so that English reads right with
    // no translator installed; a translation gives each its plural forms
    // (21 is singular in Russian and comes through the second string).
    const struct {
        int count;
        QString one, many;
    } kinds[] = {
        {f.elbow90Short, DesignReport::tr("%n short-radius 90° elbow", nullptr, f.elbow90Short),
         DesignReport::tr("%n short-radius 90° elbows", nullptr, f.elbow90Short)},
        {f.elbow90Long, DesignReport::tr("%n long-radius 90° elbow", nullptr, f.elbow90Long),
         DesignReport::tr("%n long-radius 90° elbows", nullptr, f.elbow90Long)},
        {f.elbow45, DesignReport::tr("%n 45° elbow", nullptr, f.elbow45),
         DesignReport::tr("%n 45° elbows", nullptr, f.elbow45)},
        {f.teeRun, DesignReport::tr("%n tee through the run", nullptr, f.teeRun),
         DesignReport::tr("%n tees through the run", nullptr, f.teeRun)},
        {f.teeBranch, DesignReport::tr("%n tee through the branch", nullptr, f.teeBranch),
         DesignReport::tr("%n tees through the branch", nullptr, f.teeBranch)},
        {f.ballValve, DesignReport::tr("%n ball valve", nullptr, f.ballValve),
         DesignReport::tr("%n ball valves", nullptr, f.ballValve)},
        {f.globeValve, DesignReport::tr("%n globe valve", nullptr, f.globeValve),
         DesignReport::tr("%n globe valves", nullptr, f.globeValve)},
        {f.checkValve, DesignReport::tr("%n check valve", nullptr, f.checkValve),
         DesignReport::tr("%n check valves", nullptr, f.checkValve)},
        {f.sightGlass, DesignReport::tr("%n sight glass", nullptr, f.sightGlass),
         DesignReport::tr("%n sight glasses", nullptr, f.sightGlass)},
    };
    QStringList list;
    for (const auto &kind : kinds)
        if (kind.count > 0)
            list << (kind.count == 1 ? kind.one : kind.many);
    return list.join(DesignReport::tr(", "));
}

// ---------------------------------------------------------------- plants

QString segmentKindTitle(design::SegmentKind kind)
{
    using design::SegmentKind;
    switch (kind) {
    case SegmentKind::DrySuction: return DesignReport::tr("Dry suction");
    case SegmentKind::Discharge: return DesignReport::tr("Discharge");
    case SegmentKind::Liquid: return DesignReport::tr("Liquid");
    case SegmentKind::WetReturn: return DesignReport::tr("Wet return");
    case SegmentKind::PumpedLiquid: return DesignReport::tr("Pumped liquid");
    case SegmentKind::CondenserDrain: return DesignReport::tr("Condenser drain");
    case SegmentKind::BoosterSuction: return DesignReport::tr("Booster suction");
    case SegmentKind::BoosterDischarge: return DesignReport::tr("Booster discharge");
    case SegmentKind::GasCoolerOutlet: return DesignReport::tr("Gas cooler outlet");
    case SegmentKind::FlashGas: return DesignReport::tr("Flash gas");
    }
    return {};
}

QString gradientText(const Reader &r, double kPaPerM)
{
    using units::Quantity;
    const double shown = units::toShown(r.units, Quantity::PressureDrop, kPaPerM) /
                         units::toShown(r.units, Quantity::Length, 1);
    return fixed(shown, 4, r.locale) + QChar(0x00A0) + unit(Quantity::PressureDrop, r.units) + QLatin1Char('/') +
           unit(Quantity::Length, r.units);
}

QString segmentRowVerdictText(const design::SegmentCandidate &c, const Reader &r)
{
    using units::Quantity;
    QStringList why;
    for (const design::SegmentFailure &x : c.failed) {
        switch (x.kind) {
        case design::SegmentLimit::Gradient:
            why << DesignReport::tr("%1 of friction above the %2 its paths allow")
                       .arg(gradientText(r, x.value), gradientText(r, x.limit));
            break;
        case design::SegmentLimit::Ceiling:
            why << DesignReport::tr("%1 above the %2 ceiling")
                       .arg(figure(r, Quantity::Velocity, x.value, 1), typed(r, Quantity::Velocity, x.limit));
            break;
        case design::SegmentLimit::OilReturn:
            why << DesignReport::tr("oil stays in the riser: %1 at minimum load, %2 needed")
                       .arg(figure(r, Quantity::Velocity, x.value, 1), figure(r, Quantity::Velocity, x.limit, 1));
            break;
        case design::SegmentLimit::DrainVelocity:
            why << DesignReport::tr("the liquid alone at %1, above the %2 that lets vapour vent back")
                       .arg(figure(r, Quantity::Velocity, x.value, 2), typed(r, Quantity::Velocity, x.limit));
            break;
        case design::SegmentLimit::Pressure:
            why << DesignReport::tr("rated %1, below the %2 design pressure")
                       .arg(figure(r, Quantity::GaugePressure, x.value, 2),
                            figure(r, Quantity::GaugePressure, x.limit, 2));
            break;
        }
    }
    if (!why.isEmpty())
        return why.join(DesignReport::tr("; "));
    // A riser is sized for oil first, so a row that passes may be smaller
    // than the one taken as well as larger.
    return c.verdict == design::Verdict::Recommended ? DesignReport::tr("recommended")
                                                     : DesignReport::tr("within every limit");
}

QString findingText(const design::PlantDesign &d, const design::Finding &x, const Reader &r)
{
    using units::Quantity;
    const QString segment = fromStd(x.segment), load = fromStd(x.load);
    const QString line = segmentKindTitle(x.line);
    switch (x.kind) {
    case design::FindingKind::SegmentNoRow: {
        const design::SegmentResult *s = d.segment(x.segment);
        if (!s || s->chosen >= s->candidates.size())
            return DesignReport::tr("%1 segment %2: no row meets its limits.").arg(line, segment);
        const design::SegmentCandidate &c = s->candidates[s->chosen];
        return DesignReport::tr("%1 segment %2: no row meets its limits; %3 is taken: %4.")
            .arg(line, segment, tubeLabel(c.row, r.locale), segmentRowVerdictText(c, r));
    }
    case design::FindingKind::PathOverBudget:
        if (x.line == design::SegmentKind::PumpedLiquid)
            return DesignReport::tr("The pumped liquid path to %1 drops %2, above its %3 budget.")
                .arg(load, figure(r, Quantity::PressureDrop, x.value, 1), typed(r, Quantity::PressureDrop, x.limit));
        if (design::budgetedInKilopascals(d.plant, x.line))
            return DesignReport::tr("%1: the line drops %2, above its %3 budget.")
                .arg(line, figure(r, Quantity::PressureDrop, x.value, 1), typed(r, Quantity::PressureDrop, x.limit));
        return DesignReport::tr("%1: the path of %2 loses %3, above its %4 budget.")
            .arg(line, load, figure(r, Quantity::TemperatureDifference, x.value, 2),
                 typed(r, Quantity::TemperatureDifference, x.limit));
    case design::FindingKind::PathFlashes:
        return DesignReport::tr("The liquid path to %1 loses %2, all of its %3 of subcooling: the liquid flashes before "
                                "the valve.")
            .arg(load, figure(r, Quantity::TemperatureDifference, x.value, 2),
                 typed(r, Quantity::TemperatureDifference, x.limit));
    case design::FindingKind::LiquidHoldBack:
        return DesignReport::tr("Wet return riser %1: at minimum flow its gas flux j_g* is %2, under %3: liquid falls "
                                "back and the riser fills; a smaller riser or a second one for part load carries it.")
            .arg(segment, fixed(x.value, 2, r.locale), fixed(x.limit, 0, r.locale));
    case design::FindingKind::SlowAtMinimumLoad:
        return DesignReport::tr("%1 segment %2: %3 at minimum flow, under the %4 (three quarters of what oil needs in "
                                "a riser) that keeps oil moving: slope it down toward the plant.")
            .arg(line, segment, figure(r, Quantity::Velocity, x.value, 1), figure(r, Quantity::Velocity, x.limit, 1));
    case design::FindingKind::DrainNeedsDrop:
        return DesignReport::tr("Condenser drain %1: its friction needs a fall of %2, it falls %3.")
            .arg(segment, figure(r, Quantity::Length, x.value, 2), figure(r, Quantity::Length, x.limit, 2));
    case design::FindingKind::DrainNotSelfVenting:
        return DesignReport::tr("Condenser drain %1: Froude number %2, not under %3: vapour will not vent back up it "
                                "by itself; give the receiver an equalizing line.")
            .arg(segment, fixed(x.value, 2, r.locale), fixed(x.limit, 2, r.locale));
    case design::FindingKind::PitchToDrainPoints:
        return DesignReport::tr("%1 segment %2: ammonia's oil does not mix with it and is not carried by the gas: "
                                "pitch the line to drain points and drain the oil from the low side.")
            .arg(line, segment);
    case design::FindingKind::NoMinimumLoad:
        return DesignReport::tr("Riser %1: none of its loads gives a minimum load, so its oil return is checked at "
                                "full load only.")
            .arg(segment);
    }
    return {};
}

QString faultText(const design::PlantFault &f)
{
    const QString id = fromStd(f.id), other = fromStd(f.other), path = fromStd(f.path);
    switch (f.kind) {
    case design::FaultKind::NoLoads: return DesignReport::tr("The plant has no load.");
    case design::FaultKind::EmptyId: return DesignReport::tr("%1: the id is empty.").arg(path);
    case design::FaultKind::ReservedId:
        return DesignReport::tr("%1: “plant” is the name of the plant end, not of a segment.").arg(path);
    case design::FaultKind::DuplicateId: return DesignReport::tr("Two segments are called %1.").arg(id);
    case design::FaultKind::UnknownTo: return DesignReport::tr("Segment %1 flows into %2, which is no segment.").arg(id, other);
    case design::FaultKind::KindMismatch:
        return DesignReport::tr("Segment %1 flows into %2, a segment of another kind.").arg(id, other);
    case design::FaultKind::Cycle: return DesignReport::tr("Segment %1 is on a loop: it never reaches the plant.").arg(id);
    case design::FaultKind::Orphan:
        return DesignReport::tr("Segment %1 flows into a loop and never reaches the plant.").arg(id);
    case design::FaultKind::UnknownLoad: return DesignReport::tr("%1 names %2, which is no load.").arg(id, other);
    case design::FaultKind::LoadOnTwoSegments:
        return DesignReport::tr("Load %1 is at the end of a second segment of the same line, %2.").arg(other, id);
    case design::FaultKind::LeafWithoutLoad:
        return DesignReport::tr("Segment %1 ends the line but names no load.").arg(id);
    case design::FaultKind::LoadOnPlantWideLine:
        return DesignReport::tr("Segment %1 carries the whole plant: it may not name a load.").arg(id);
    case design::FaultKind::PlantWideBranches:
        return DesignReport::tr("Segment %1 branches a line that carries the whole plant and runs as one.").arg(id);
    case design::FaultKind::MinimumLoadNotBelow:
        return DesignReport::tr("Segment %1 names %2 among its minimum loads, but %2 is not below it.").arg(id, other);
    case design::FaultKind::StageMismatch:
        return DesignReport::tr("Segment %1 names %2, a load of the other stage: low-stage loads are on the booster's "
                                "suction, every other on the plant's.")
            .arg(id, other);
    }
    return {};
}

} // namespace lirvo::designer::reporttext
