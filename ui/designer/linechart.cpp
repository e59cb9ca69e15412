#include "linechart.h"

#include "reporttext.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QPen>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>

// The series and axes carry object names, so the window and the tests can
// find them: axes "sizes", "dt", "velocity"; series "dt", "dtOffScale",
// (a supercritical line's "dp" axis and "dp", "dpOffScale" series instead),
// "velocity", "velocityMinLoad", "velocityOffScale", "budget", "ceiling",
// "recommended", "doubleRiser". The x of every point is the row's index in
// the catalogue.

namespace lirvo::designer {

namespace {

struct LineChart {
    Q_DECLARE_TR_FUNCTIONS(LineChart)
};

using namespace reporttext;

// The smallest rows lose hundreds of kelvin and run at hundreds of metres a
// second; drawn to scale they would press every sensible row onto the axis.
// The scale stops at a few times the limit and the rows beyond it are
// marked at its edge.
constexpr double kDtScaleOverBudget = 4;
constexpr double kVelocityScaleOverCeiling = 3;

const QColor kDtColour(0x1f, 0x5f, 0xa8);
const QColor kVelocityColour(0xc0, 0x50, 0x1c);
const QColor kRecommendedColour(0x2e, 0x8b, 0x3a);
const QColor kRiserColour(0xd9, 0x9a, 0x1c);
const QColor kOffScaleColour(0x70, 0x70, 0x70);

// 1, 2 or 5 times a power of ten, at least `raw`.
double niceStep(double raw)
{
    if (!(raw > 0) || !std::isfinite(raw))
        return 1;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw * (1 - 1e-9))
            return m * power;
    return 10 * power;
}

int decimalsFor(double step)
{
    return std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 0, 6);
}

struct Scale {
    double top = 1, step = 0.2;
    bool cut = false;
};

// An axis from 0 that shows every value up to `limit` times `over` and the
// limit itself with room above it.
Scale scaleFor(double largest, double limit, double over)
{
    Scale s;
    double top = std::max(largest, limit) * 1.1;
    if (limit > 0 && largest > limit * over) {
        top = limit * over;
        s.cut = true;
    }
    if (!(top > 0) || !std::isfinite(top))
        top = 1;
    s.step = niceStep(top / 5);
    s.top = s.cut ? top : std::ceil(top / s.step - 1e-9) * s.step;
    return s;
}

// Fonts by pixel size, taken from the program's font on its screen: the
// report renders the chart scaled onto a 1200 dpi page, where point sizes
// would be resolved against the page and come out ten times too big.
QFont chartFont(double scale, bool bold = false)
{
    QFont font = QGuiApplication::font();
    const int px = std::max(8, QFontInfo(font).pixelSize());
    font.setPixelSize(std::max(7, static_cast<int>(std::lround(px * scale))));
    font.setBold(bold);
    return font;
}

QValueAxis *valueAxis(const QString &name, const QString &title, const Scale &scale, const QColor &colour)
{
    auto *axis = new QValueAxis;
    axis->setObjectName(name);
    axis->setRange(0, scale.top);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(scale.step);
    axis->setLabelFormat(QStringLiteral("%.%1f").arg(decimalsFor(scale.step)));
    axis->setTitleText(title);
    axis->setTitleFont(chartFont(1.0));
    axis->setLabelsFont(chartFont(0.9));
    axis->setTitleBrush(colour);
    axis->setLinePenColor(colour);
    return axis;
}

void hideFromLegend(QChart *chart, QAbstractSeries *series)
{
    for (QLegendMarker *marker : chart->legend()->markers(series))
        marker->setVisible(false);
}

void attach(QChart *chart, QAbstractSeries *series, QAbstractAxis *x, QAbstractAxis *y)
{
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

// A band over the whole height of the ΔT axis around the rows `indices`.
QAreaSeries *band(const QString &name, const QString &legend, const std::vector<int> &indices, double top,
                  const QColor &colour)
{
    auto *upper = new QLineSeries;
    auto *lower = new QLineSeries;
    for (int i : indices) {
        // Separate bands are joined by a run at zero height between them.
        upper->append(i - 0.4, 0);
        upper->append(i - 0.4, top);
        upper->append(i + 0.4, top);
        upper->append(i + 0.4, 0);
    }
    for (const QPointF &p : upper->points())
        lower->append(p.x(), 0);
    auto *area = new QAreaSeries(upper, lower);
    area->setObjectName(name);
    area->setName(legend);
    QColor fill = colour;
    fill.setAlpha(60);
    area->setBrush(fill);
    area->setPen(QPen(colour, 1));
    return area;
}

QLineSeries *level(const QString &name, const QString &legend, double value, int count, const QColor &colour)
{
    auto *series = new QLineSeries;
    series->setObjectName(name);
    series->setName(legend);
    series->append(-0.5, value);
    series->append(count - 0.5, value);
    QPen pen(colour, 1.5, Qt::DashLine);
    series->setPen(pen);
    return series;
}

QScatterSeries *offScale(const QString &name, const QString &legend)
{
    auto *series = new QScatterSeries;
    series->setObjectName(name);
    series->setName(legend);
    series->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
    series->setMarkerSize(9);
    series->setColor(kOffScaleColour);
    series->setBorderColor(kOffScaleColour);
    return series;
}

} // namespace

QChart *buildLineChart(const design::LineResult &line, const design::LineInput &input, units::System system,
                       bool supercritical)
{
    const QLocale locale;
    using units::Quantity;
    // The loss plotted on the left axis: the temperature loss, or the
    // pressure drop of a line without a saturation temperature. The names
    // below say "dt" for either.
    const Quantity lossQuantity = supercritical ? Quantity::PressureDrop : Quantity::TemperatureDifference;
    const auto lossOf = [&](const design::Candidate &c) { return supercritical ? c.dpKPa : c.dtK; };
    const double budgetSi = supercritical ? input.budgetKPa : input.budgetK;
    const QString lossName = supercritical ? QStringLiteral("dp") : QStringLiteral("dt");
    // Everything plotted is in the reader's units.
    const auto dtOf = [&](double si) { return units::toShown(system, lossQuantity, si); };
    const auto vOf = [&](double ms) { return units::toShown(system, Quantity::Velocity, ms); };
    const QString dtUnit = unit(lossQuantity, system), vUnit = unit(Quantity::Velocity, system);
    const auto &candidates = line.candidates;
    const int count = static_cast<int>(candidates.size());
    const bool vapour = line.kind != design::LineKind::Liquid;

    auto *chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setDropShadowEnabled(false);
    chart->setLocalizeNumbers(true);
    // A scale of thousands of fpm with a group separator is cut short.
    QLocale axisLocale = locale;
    axisLocale.setNumberOptions(axisLocale.numberOptions() | QLocale::OmitGroupSeparator);
    chart->setLocale(axisLocale);
    chart->setTitleFont(chartFont(1.15, true));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(chartFont(0.9));
    // A narrow window cuts the names short; the full name is a hover away.
    chart->legend()->setShowToolTips(true);

    // The title says what the chart shows: the line and what it comes to.
    std::optional<std::size_t> recommended;
    if (line.recommended && *line.recommended < candidates.size())
        recommended = *line.recommended;
    QString title = lineTitle(line.kind);
    std::vector<int> riserRows;
    if (recommended) {
        title = LineChart::tr("%1: %2 recommended").arg(title, tubeLabel(candidates[*recommended].row, locale));
    } else if (line.doubleRiser && line.doubleRiser->small && line.doubleRiser->large) {
        for (int i = 0; i < count; ++i)
            if (candidates[i].row == line.doubleRiser->small || candidates[i].row == line.doubleRiser->large)
                riserRows.push_back(i);
        title = LineChart::tr("%1: double riser %2 + %3")
                    .arg(title, tubeLabel(line.doubleRiser->small, locale), tubeLabel(line.doubleRiser->large, locale));
    } else {
        title = LineChart::tr("%1: no size meets every limit").arg(title);
    }
    chart->setTitle(title);

    // Velocities at minimum load only where there is one: without it the
    // library repeats the full-load velocity, and the liquid line has no oil
    // to carry.
    bool minimumLoad = false;
    double largestDt = 0, largestVelocity = 0;
    for (const design::Candidate &c : candidates) {
        if (std::isfinite(lossOf(c)))
            largestDt = std::max(largestDt, dtOf(lossOf(c)));
        if (std::isfinite(c.velocityMS))
            largestVelocity = std::max(largestVelocity, vOf(c.velocityMS));
        if (vapour && std::isfinite(c.velocityMinLoadMS) &&
            std::fabs(c.velocityMinLoadMS - c.velocityMS) > 1e-9 * std::fabs(c.velocityMS))
            minimumLoad = true;
    }
    const double budget = std::isfinite(budgetSi) && budgetSi > 0 ? dtOf(budgetSi) : 0;
    const double ceiling = std::isfinite(input.maxVelocityMS) && input.maxVelocityMS > 0 ? vOf(input.maxVelocityMS) : 0;
    const Scale dtScale = scaleFor(largestDt, budget, kDtScaleOverBudget);
    const Scale velocityScale = scaleFor(largestVelocity, ceiling, kVelocityScaleOverCeiling);

    auto *sizes = new QBarCategoryAxis;
    sizes->setObjectName(QStringLiteral("sizes"));
    QStringList labels;
    for (const design::Candidate &c : candidates) {
        QString label = c.row ? tubeLabel(c.row, locale) : QString();
        // The axis drops a repeated category; a catalogue never repeats a
        // label, but a blank or a repeat must not shift every row after it.
        while (label.isEmpty() || labels.contains(label))
            label += QChar(0x200B);
        labels << label;
    }
    sizes->append(labels);
    sizes->setTitleText(LineChart::tr("Tube size (%1)")
                            .arg(line.catalogue ? catalogueTitle(*line.catalogue) : LineChart::tr("no catalogue")));
    sizes->setTitleFont(chartFont(1.0));
    sizes->setLabelsFont(chartFont(0.85));
    sizes->setTruncateLabels(false);
    // Upright labels of a long catalogue collide; slanted ones lose the
    // last row's label past the plot's edge, so they stand on end.
    if (count > 8)
        sizes->setLabelsAngle(-90);
    chart->addAxis(sizes, Qt::AlignBottom);

    // The axis titles stay short enough to fit a small window's chart; the
    // legend entry of the triangles says where the scales are cut.
    const QString dtTitle = supercritical ? LineChart::tr("Pressure drop Δp, %1").arg(dtUnit)
                                          : LineChart::tr("Temperature loss ΔT, %1").arg(dtUnit);
    QValueAxis *dtAxis = valueAxis(lossName, dtTitle, dtScale, kDtColour);
    chart->addAxis(dtAxis, Qt::AlignLeft);

    const QString velocityTitle = LineChart::tr("Velocity, %1").arg(vUnit);
    QValueAxis *velocityAxis = valueAxis(QStringLiteral("velocity"), velocityTitle, velocityScale, kVelocityColour);
    velocityAxis->setGridLineVisible(false);
    chart->addAxis(velocityAxis, Qt::AlignRight);

    // Bands first, so the curves are drawn over them.
    if (recommended) {
        attach(chart,
               band(QStringLiteral("recommended"), LineChart::tr("Recommended"), {static_cast<int>(*recommended)},
                    dtScale.top, kRecommendedColour),
               sizes, dtAxis);
    } else if (!riserRows.empty()) {
        attach(chart,
               band(QStringLiteral("doubleRiser"), LineChart::tr("Double riser"), riserRows, dtScale.top, kRiserColour),
               sizes, dtAxis);
    }

    auto *dt = new QLineSeries;
    dt->setObjectName(lossName);
    dt->setName(supercritical ? LineChart::tr("Δp") : LineChart::tr("ΔT"));
    dt->setPen(QPen(kDtColour, 2));
    dt->setPointsVisible(true);
    QString offScaleName;
    if (dtScale.cut && velocityScale.cut)
        offScaleName = LineChart::tr("Beyond %1 / %2")
                           .arg(given(dtScale.top, locale) + QChar(0xA0) + dtUnit,
                                given(velocityScale.top, locale) + QChar(0xA0) + vUnit);
    else if (dtScale.cut)
        offScaleName = LineChart::tr("Beyond %1").arg(given(dtScale.top, locale) + QChar(0xA0) + dtUnit);
    else
        offScaleName = LineChart::tr("Beyond %1").arg(given(velocityScale.top, locale) + QChar(0xA0) + vUnit);
    QScatterSeries *dtOff = offScale(lossName + QStringLiteral("OffScale"), offScaleName);
    auto *velocity = new QLineSeries;
    velocity->setObjectName(QStringLiteral("velocity"));
    velocity->setName(LineChart::tr("v full load"));
    velocity->setPen(QPen(kVelocityColour, 2));
    velocity->setPointsVisible(true);
    QLineSeries *velocityMin = nullptr;
    if (minimumLoad) {
        velocityMin = new QLineSeries;
        velocityMin->setObjectName(QStringLiteral("velocityMinLoad"));
        velocityMin->setName(LineChart::tr("v min. load"));
        velocityMin->setPen(QPen(kVelocityColour.lighter(140), 1.5, Qt::DotLine));
        velocityMin->setPointsVisible(true);
    }
    QScatterSeries *velocityOff = offScale(QStringLiteral("velocityOffScale"), offScaleName);
    for (int i = 0; i < count; ++i) {
        const design::Candidate &c = candidates[i];
        if (std::isfinite(lossOf(c))) {
            dt->append(i, dtOf(lossOf(c)));
            if (dtOf(lossOf(c)) > dtScale.top)
                dtOff->append(i, dtScale.top);
        }
        if (std::isfinite(c.velocityMS)) {
            velocity->append(i, vOf(c.velocityMS));
            if (vOf(c.velocityMS) > velocityScale.top)
                velocityOff->append(i, velocityScale.top);
        }
        if (velocityMin && std::isfinite(c.velocityMinLoadMS))
            velocityMin->append(i, vOf(c.velocityMinLoadMS));
    }

    if (budget > 0)
        attach(chart,
               level(QStringLiteral("budget"), supercritical ? LineChart::tr("Δp budget") : LineChart::tr("ΔT budget"),
                     budget, count, kDtColour),
               sizes, dtAxis);
    if (ceiling > 0)
        attach(chart, level(QStringLiteral("ceiling"), LineChart::tr("v ceiling"), ceiling, count, kVelocityColour),
               sizes, velocityAxis);
    attach(chart, dt, sizes, dtAxis);
    attach(chart, velocity, sizes, velocityAxis);
    if (velocityMin)
        attach(chart, velocityMin, sizes, velocityAxis);
    attach(chart, dtOff, sizes, dtAxis);
    attach(chart, velocityOff, sizes, velocityAxis);
    // One legend entry says what the triangles mean; the second would repeat it.
    hideFromLegend(chart, velocityOff);
    if (dtOff->count() == 0 && velocityOff->count() == 0)
        hideFromLegend(chart, dtOff);
    return chart;
}

} // namespace lirvo::designer
