#include "reporttext.h"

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
    return fromStd(catalogue.name);
}

QString lineTitle(design::LineKind kind)
{
    switch (kind) {
    case design::LineKind::Suction: return DesignReport::tr("Suction line");
    case design::LineKind::Discharge: return DesignReport::tr("Discharge line");
    case design::LineKind::Liquid: return DesignReport::tr("Liquid line");
    }
    return {};
}

QString lineShort(design::LineKind kind)
{
    switch (kind) {
    case design::LineKind::Suction: return DesignReport::tr("Suction");
    case design::LineKind::Discharge: return DesignReport::tr("Discharge");
    case design::LineKind::Liquid: return DesignReport::tr("Liquid");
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

} // namespace lirvo::designer::reporttext
