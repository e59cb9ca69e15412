/*
 * Builds the design reports for a single circuit and for a plant, as PDF or for a printer, and the
 * CSV export of each line's candidate sizes. Each report is HTML assembled from small builders
 * (Facts, dataTable and the section functions). It is loaded into one QTextDocument per section
 * and painted sheet by sheet by paintPages, under a header and over a footer. Charts and the plant
 * network enter the HTML as named images, drawn by a ChartObject or PlantObject that is registered
 * as each document's image handler. Every file is written through saveWhole, which fills a
 * QSaveFile, checks that the bytes reached the disk, and only then commits it. A painter must be
 * active on the device before paintReport or paintPlantReport runs.
 */
#include "designreport.h"

#include "chartrender.h"
#include "linechart.h"
#include "plantdrawing.h"
#include "reporttext.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <QtCharts/QChart>

#include <cmath>
#include <exception>
#include <functional>
#include <memory>
#include <numeric>

namespace lirvo::designer {

namespace {

// An empty type whose only job is to give tr() the translation context "DesignReport" for every
// string in this file.
struct DesignReport {
    Q_DECLARE_TR_FUNCTIONS(DesignReport)
};

using namespace reporttext;
using design::Candidate;
using design::LineKind;
using design::LineResult;
using units::Quantity;

// ------------------------------------------------------------------ page

constexpr double kMarginMm = 15;
// The header and footer bands come out of the printable area inside the margins; pageFrame
// converts them to device pixels, e.g. 11 mm at 1200 dpi is 11 × 1200 / 25.4 ≈ 519.7 px.
constexpr double kHeaderMm = 11; // header band inside the margin, rule included
constexpr double kFooterMm = 9;
// The body font size in points, set on the application's font by pageFrame; kStyle sizes headings
// and table cells on its own.
constexpr double kBodyPt = 9;
// The chart is laid out at the size of a window's chart (in screen pixels)
// and scaled to the width of the page, so its text keeps the proportion it
// has on screen.
constexpr double kChartLayoutWidth = 760;
// Chart height as a fraction of its width, used both for the space a chart takes in the page and
// for its layout size; at the layout width of 760 the layout height is 418.
constexpr double kChartAspect = 0.55;

// The charts come into the document as images named "lirvo-chart:<line>",
// drawn by ChartObject in place of Qt's image handler. Placing them from
// the HTML itself matters: an object inserted after setHtml() leaves the
// layout's check points behind it, and Qt then stops drawing at the first
// block after the next table.
const QString kChartScheme = QStringLiteral("lirvo-chart:");

// kInk colours the header and footer text and the documents' default text; kRule colours the two
// thin rules on each page.
const QColor kInk(0x1b, 0x2a, 0x3d);
const QColor kRule(0x9a, 0xa6, 0xb4);

// Draws a line's chart where the document names one.
class ChartObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    // Keeps a reference to the design, so the design must outlive this object; `width` is the body
    // width in device pixels.
    ChartObject(const design::Design &design, double width, units::System units)
        : m_design(design), m_width(width), m_units(units)
    {
    }

    QSizeF intrinsicSize(QTextDocument *, int, const QTextFormat &) override
    {
        // Every image this handler serves, whatever its name, takes the full width given at
        // construction and 0.55 of it in height, e.g. 700 px wide makes 385 px tall.
        return {m_width, m_width * kChartAspect};
    }

    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int, const QTextFormat &format) override
    {
        // The image's name carries the line kind as a number after the scheme, as chartImage
        // writes it.
        const QString name = format.toImageFormat().name();
        bool ok = false;
        // A name without the scheme gives -1; text after the scheme that is not an integer leaves
        // `ok` false.
        const int line = name.startsWith(kChartScheme) ? name.mid(kChartScheme.size()).toInt(&ok) : -1;
        // Only integers from 0 up to the value of LineKind::Liquid are accepted; anything else
        // draws nothing and leaves the reserved space blank.
        if (!ok || line < 0 || line > static_cast<int>(LineKind::Liquid))
            return;
        const auto kind = static_cast<LineKind>(line);
        // A fresh chart is built from the line's result and its input on each draw, and it is
        // destroyed when drawObject returns.
        std::unique_ptr<QChart> chart(buildLineChart(m_design.line(kind), m_design.circuit.line(kind), m_units));
        // The chart gets the fixed layout size of 760 × 418 along with the target rectangle, so
        // its fonts keep their proportion to the chart whatever the page width.
        renderChart(*chart, *painter, rect, QSizeF(kChartLayoutWidth, kChartLayoutWidth * kChartAspect));
    }

private:
    // A reference, not a copy: the chart is built from the design as it stands when the page is
    // drawn.
    const design::Design &m_design;
    double m_width;
    units::System m_units;
};

// Writes the tag that drawObject parses back, e.g. a kind whose integer value is 1 gives src
// "lirvo-chart:1".
QString chartImage(LineKind kind)
{
    return QStringLiteral("<img src=\"%1%2\"/>").arg(kChartScheme, QString::number(static_cast<int>(kind)));
}

// ------------------------------------------------------------------ HTML

QString esc(const QString &text)
{
    // Plain text is escaped here before it goes into the HTML; strings that are already HTML, such
    // as a Facts value, are passed without it.
    return text.toHtmlEscaped();
}

// A table of names and values, `pairs` of them side by side.
class Facts {
public:
    // `pairs` is how many name and value pairs stand side by side in one row.
    explicit Facts(int pairs = 1) : m_pairs(pairs) {}
    // The name is escaped later by html(); the value is HTML and is inserted as it is, so callers
    // escape it themselves.
    void add(const QString &name, const QString &valueHtml) { m_cells.push_back({name, valueHtml}); }
    QString html() const
    {
        // The widths add up to the full table: one pair gives 38 % for the name and 62 % for the
        // value; two pairs give 22 % and 100 / 2 − 22 = 28 % for each pair.
        const int nameWidth = m_pairs == 1 ? 38 : 22;
        const int valueWidth = 100 / m_pairs - nameWidth;
        QString rows;
        // Rows step by m_pairs, and a last row short of facts is filled with empty cells; e.g. the
        // nine facts of lineInputs in two pairs make five rows, the fifth with one empty pair.
        for (std::size_t i = 0; i < m_cells.size(); i += m_pairs) {
            rows += QStringLiteral("<tr>");
            for (std::size_t k = i; k < i + m_pairs; ++k) {
                const bool has = k < m_cells.size();
                // One pass of arg(), so a value that holds "%2" stays as it is.
                rows += QStringLiteral("<td width=\"%1%\" style=\"color:#4a5868\">%2</td><td width=\"%3%\">%4</td>")
                            .arg(QString::number(nameWidth), has ? esc(m_cells[k].first) : QString(),
                                 QString::number(valueWidth), has ? m_cells[k].second : QString());
            }
            rows += QStringLiteral("</tr>");
        }
        // An empty Facts still yields a table element, but one with no rows.
        return QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">%1</table>").arg(rows);
    }

private:
    // Set once by the constructor; html() divides by it, so it is expected to be at least 1.
    int m_pairs;
    // The name and value HTML of each fact, in the order they were added.
    std::vector<std::pair<QString, QString>> m_cells;
};

// One column of a dataTable, filled by brace lists in field order {head, unit, right, wrap,
// widthPercent}; e.g. the Verdict column is left-aligned, wraps, and reserves 15 %.
struct Column {
    QString head, unit;
    bool right = true;
    bool wrap = false; // words that may run onto a second line; numbers and sizes never do
    int widthPercent = 0; // kept free for words that would otherwise break inside
};

// A data table: a shaded head with the units under the names, repeated on
// every page the table runs onto, rows in zebra stripes and the row of
// `highlight` in green and bold.
QString dataTable(const std::vector<Column> &columns, const std::vector<QStringList> &rows, int highlight = -1)
{
    QString html = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\"><thead>"
                                  "<tr bgcolor=\"#dfe6ee\">");
    for (const Column &c : columns) {
        // The unit goes on a second, grey line under the bold name, and is left out when it is
        // empty.
        QString head = "<b>" + esc(c.head) + "</b>";
        if (!c.unit.isEmpty())
            head += "<br/><span style=\"color:#4a5868\">" + esc(c.unit) + "</span>";
        // A width attribute is written only for a positive widthPercent; other columns are sized
        // by Qt's table layout.
        const QString width = c.widthPercent > 0 ? QStringLiteral(" width=\"%1%\"").arg(c.widthPercent) : QString();
        html +=
            QStringLiteral("<th align=\"%1\" valign=\"bottom\"%2>%3</th>").arg(c.right ? "right" : "left", width, head);
    }
    html += QStringLiteral("</tr></thead>");
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // The default highlight of -1 never equals a row index, so no row is marked.
        const bool marked = static_cast<int>(r) == highlight;
        // The marked row's green wins over the stripes; otherwise odd rows take the shaded colour
        // and even rows white.
        const char *colour = marked ? "#d3ecd6" : r % 2 ? "#f3f5f8" : "#ffffff";
        html += QStringLiteral("<tr bgcolor=\"%1\">").arg(colour);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // A row shorter than the columns gets empty cells, and fields beyond the last column
            // are dropped; cells are HTML and are not escaped here.
            QString cell = c < static_cast<std::size_t>(rows[r].size()) ? rows[r][c] : QString();
            if (marked)
                cell = "<b>" + cell + "</b>";
            // Cells are kept on one line unless their column allows wrapping, so numbers and sizes
            // never break.
            html += QStringLiteral("<td align=\"%1\"%2>%3</td>")
                        .arg(columns[c].right ? "right" : "left",
                             columns[c].wrap ? "" : " style=\"white-space: nowrap\"", cell);
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    return html;
}

// U+00A0 is a no-break space, so a number and its unit are never split across lines.
QString withUnit(const QString &number, const QString &unit)
{
    return number + QChar(0x00A0) + unit;
}

// A figure the design computed, or an input as typed, in the reader's units
// (reporttext.h).
QString shown(const Reader &r, Quantity q, double si, int significant, int maxDecimals)
{
    // Converts the SI figure into the reader's units, rounds it to `significant` digits with the
    // decimals capped by units::decimals, formats it in the reader's locale, and appends the unit.
    return withUnit(digits(units::toShown(r.units, q, si), significant, units::decimals(r.units, q, maxDecimals), r.locale),
                    unit(q, r.units));
}

// The same figure without its unit, for table cells whose unit stands in the column head.
QString shownNumber(const Reader &r, Quantity q, double si, int significant, int maxDecimals)
{
    return digits(units::toShown(r.units, q, si), significant, units::decimals(r.units, q, maxDecimals), r.locale);
}

// A fixed number of decimals instead of significant digits, so a column's figures line up.
QString shownFixed(const Reader &r, Quantity q, double si, int decimals)
{
    return fixed(units::toShown(r.units, q, si), units::decimals(r.units, q, decimals), r.locale);
}

QString input(const Reader &r, Quantity q, double si)
{
    // Uses units::inputShown and given rather than the rounding in shown, for values the user
    // entered.
    return withUnit(given(units::inputShown(r.units, q, si), r.locale), unit(q, r.units));
}

QString inputNumber(const Reader &r, Quantity q, double si)
{
    return given(units::inputShown(r.units, q, si), r.locale);
}

QString celsius(double kelvin, int significant, int maxDecimals, const Reader &r)
{
    // Subtracts kZeroCelsius from the kelvin value, as statesSection also does, before the
    // Temperature quantity is converted.
    return shown(r, Quantity::Temperature, kelvin - kZeroCelsius, significant, maxDecimals);
}

QString bar(double pascal, const Reader &r)
{
    // Converts pascals to bar with kPascalPerBar, then shows at most 5 significant digits and 4
    // decimals.
    return shown(r, Quantity::Pressure, pascal / kPascalPerBar, 5, 4);
}

// ------------------------------------------------------------------ sections

QString circuitSection(const design::Design &d, const Reader &rd)
{
    // Builds a one-pair Facts table of the circuit: inputs as typed, with the values derived from
    // them shown as computed figures or in parentheses.
    const QLocale &l = rd.locale;
    const design::Circuit &c = d.circuit;
    const design::CircuitStates &s = d.states;
    // Uses the resolved fluid's name when the states have one, otherwise the refrigerant name as
    // entered.
    const QString fluid = s.fluid ? fromStd(s.fluid->name()) : fromStd(c.refrigerant);
    Facts facts;
    facts.add(DesignReport::tr("Refrigerant"), esc(fluid));
    facts.add(DesignReport::tr("Evaporating temperature (dew point)"),
              esc(input(rd, Quantity::Temperature, c.evaporatingC) + "  (p0 = " + bar(s.p0, rd) + ")"));
    facts.add(DesignReport::tr("Condensing temperature (dew point)"),
              esc(input(rd, Quantity::Temperature, c.condensingC) + "  (pk = " + bar(s.pk, rd) + ")"));
    facts.add(DesignReport::tr("Bubble point at the condensing pressure"), esc(celsius(s.Tbubble, 5, 2, rd)));
    facts.add(DesignReport::tr("Superheat at the compressor inlet"),
              esc(input(rd, Quantity::TemperatureDifference, c.superheatK)));
    facts.add(DesignReport::tr("Subcooling at the condenser outlet"),
              esc(input(rd, Quantity::TemperatureDifference, c.subcoolingK)));
    // Whichever of capacity and mass flow was given is shown as typed, with the other computed
    // from the states; if neither was given, both rows are left out.
    if (c.capacityKW) {
        facts.add(DesignReport::tr("Refrigerating capacity"),
                  esc(input(rd, Quantity::Capacity, *c.capacityKW)));
        facts.add(DesignReport::tr("Mass flow"),
                  esc(shown(rd, Quantity::MassFlow, s.massFlowKgH, 5, 2)));
    } else if (c.massFlowKgH) {
        facts.add(DesignReport::tr("Mass flow"), esc(input(rd, Quantity::MassFlow, *c.massFlowKgH)));
        facts.add(DesignReport::tr("Refrigerating capacity"),
                  esc(shown(rd, Quantity::Capacity, s.capacityKW, 4, 2)));
    }
    QString minimum;
    // A minimum load in kW takes precedence over a percentage; without either, the text says that
    // oil return is checked at full load.
    if (c.minimumCapacityKW)
        minimum = DesignReport::tr("%1, mass flow %2")
                      .arg(input(rd, Quantity::Capacity, *c.minimumCapacityKW),
                           shown(rd, Quantity::MassFlow, s.minimumMassFlowKgH, 5, 2));
    else if (c.minimumCapacityPercent)
        minimum = DesignReport::tr("%1 (%2), mass flow %3")
                      .arg(withUnit(given(*c.minimumCapacityPercent, l), unit(Unit::Percent)),
                           shown(rd, Quantity::Capacity, s.minimumCapacityKW, 4, 2),
                           shown(rd, Quantity::MassFlow, s.minimumMassFlowKgH, 5, 2));
    else
        minimum = DesignReport::tr("none given: oil return is checked at full load");
    facts.add(DesignReport::tr("Minimum load"), esc(minimum));
    // A given discharge temperature wins over an isentropic efficiency; with neither, the
    // compressor outlet row is left out.
    if (c.dischargeC)
        facts.add(DesignReport::tr("Compressor outlet"),
                  esc(DesignReport::tr("%1, as given").arg(input(rd, Quantity::Temperature, *c.dischargeC))));
    else if (c.isentropicEfficiency)
        facts.add(DesignReport::tr("Compressor outlet"),
                  esc(DesignReport::tr("%1 at an isentropic efficiency of %2")
                          .arg(celsius(s.discharge.T, 4, 1, rd), given(*c.isentropicEfficiency, l))));
    facts.add(DesignReport::tr("Ambient class (EN 378-2)"),
              esc(DesignReport::tr("up to %1").arg(input(rd, Quantity::Temperature, design::ambientClassC(c.ambient)))));
    return facts.html();
}

QString statesSection(const design::Design &d, const Reader &rd)
{
    // The first and last columns hold words and are left-aligned; the numeric ones take the
    // default right alignment and show their unit in the head.
    const std::vector<Column> columns = {{DesignReport::tr("Line inlet"), {}, false},
                                         {DesignReport::tr("Temperature"), unit(Quantity::Temperature, rd.units)},
                                         {DesignReport::tr("Pressure"), unit(Quantity::Pressure, rd.units)},
                                         {DesignReport::tr("Density"), unit(Quantity::Density, rd.units)},
                                         {DesignReport::tr("Viscosity"), unit(Quantity::Viscosity, rd.units)},
                                         {DesignReport::tr("Phase"), {}, false}};
    std::vector<QStringList> rows;
    // One row per line, in the order of kLines.
    for (LineKind kind : kLines) {
        const fluids::State &st = d.states.inlet(kind);
        // A viscosity the state does not know shows as a dash; the other figures are always
        // present.
        rows.push_back({esc(lineTitle(kind)), esc(shownFixed(rd, Quantity::Temperature, st.T - kZeroCelsius, 2)),
                        esc(shownNumber(rd, Quantity::Pressure, st.p / kPascalPerBar, 5, 4)),
                        esc(shownNumber(rd, Quantity::Density, st.rho, 5, 3)),
                        esc(st.mu ? shownNumber(rd, Quantity::Viscosity, *st.mu * 1e6, 4, 2) : QStringLiteral("–")),
                        esc(phaseTitle(st.phase))});
    }
    return dataTable(columns, rows);
}

std::optional<std::size_t> recommendedRow(const LineResult &line)
{
    // Returns an index only when one is set and lies inside the candidates, so callers can index
    // with it directly; e.g. a recommendation of 5 with three candidates gives nullopt.
    if (line.recommended && *line.recommended < line.candidates.size())
        return line.recommended;
    return std::nullopt;
}

// What the line comes to in a few words: the size, the riser pair, or none.
QString outcome(const LineResult &line, const Reader &rd)
{
    const QLocale &l = rd.locale;
    // Order of choice: a recommended size first, then a double riser that has both its small and
    // its large tube, then the text for no size.
    if (const auto r = recommendedRow(line))
        return tubeLabel(line.candidates[*r].row, l);
    if (line.doubleRiser && line.doubleRiser->small && line.doubleRiser->large)
        return DesignReport::tr("double riser %1 + %2")
            .arg(tubeLabel(line.doubleRiser->small, l), tubeLabel(line.doubleRiser->large, l));
    return DesignReport::tr("no size meets every limit");
}

QString summarySection(const design::Design &d, const Reader &rd)
{
    const std::vector<Column> columns = {{DesignReport::tr("Line"), {}, false},
                                         {DesignReport::tr("Size"), {}, false},
                                         {DesignReport::tr("Velocity"), unit(Quantity::Velocity, rd.units)},
                                         {DesignReport::tr("Pressure drop"), unit(Quantity::PressureDrop, rd.units)},
                                         {DesignReport::tr("Temperature loss"), unit(Quantity::TemperatureDifference, rd.units)}};
    std::vector<QStringList> rows;
    for (LineKind kind : kLines) {
        const LineResult &line = d.line(kind);
        // The outcome text is escaped first and then wrapped in bold.
        QStringList row = {esc(lineTitle(kind)), "<b>" + esc(outcome(line, rd)) + "</b>"};
        // Figures appear only for a recommended size; a double riser or no size gets dashes in all
        // three figure columns.
        if (const auto r = recommendedRow(line)) {
            const Candidate &c = line.candidates[*r];
            row << esc(shownNumber(rd, Quantity::Velocity, c.velocityMS, 3, 2))
                << esc(shownNumber(rd, Quantity::PressureDrop, c.dpKPa, 3, 2))
                << esc(shownFixed(rd, Quantity::TemperatureDifference, c.dtK, 2));
        } else {
            row << QStringLiteral("–") << QStringLiteral("–") << QStringLiteral("–");
        }
        rows.push_back(row);
    }
    return dataTable(columns, rows);
}

QString lineInputs(const design::LineInput &in, const LineResult &line, const Reader &rd)
{
    // Two pairs per row, so the nine facts below fill five rows.
    Facts facts(2);
    facts.add(DesignReport::tr("Tube catalogue"),
              line.catalogue ? esc(catalogueTitle(*line.catalogue)) : esc(fromStd(in.catalogue)));
    facts.add(DesignReport::tr("Straight length"), esc(input(rd, Quantity::Length, in.lengthM)));
    // The sign of riseM picks the wording; a fall is shown by its magnitude, and zero reads
    // "level".
    QString rise = DesignReport::tr("level");
    if (in.riseM > 0)
        rise = DesignReport::tr("rising %1").arg(input(rd, Quantity::Length, in.riseM));
    else if (in.riseM < 0)
        rise = DesignReport::tr("falling %1").arg(input(rd, Quantity::Length, -in.riseM));
    facts.add(DesignReport::tr("Vertical rise"), esc(rise));
    const QString fittings = fittingsText(in.fittings);
    // An empty fittings text reads "none".
    facts.add(DesignReport::tr("Fittings"), esc(fittings.isEmpty() ? DesignReport::tr("none") : fittings));
    facts.add(DesignReport::tr("Extra equivalent length"), esc(input(rd, Quantity::Length, in.extraLengthM)));
    QString components = DesignReport::tr("none");
    if (!in.componentsKPa.empty()) {
        QStringList drops;
        for (double dp : in.componentsKPa)
            drops << inputNumber(rd, Quantity::PressureDrop, dp);
        // The total is summed from the SI values and then formatted, not added up from the rounded
        // strings.
        const double sum = std::accumulate(in.componentsKPa.begin(), in.componentsKPa.end(), 0.0);
        // One drop is shown alone with its unit; several are shown as "a + b = sum" followed by a
        // single unit.
        components = in.componentsKPa.size() == 1
                         ? withUnit(drops.front(), unit(Quantity::PressureDrop, rd.units))
                         : withUnit(drops.join(" + ") + " = " + inputNumber(rd, Quantity::PressureDrop, sum), unit(Quantity::PressureDrop, rd.units));
    }
    facts.add(DesignReport::tr("Components (fixed pressure drops)"), esc(components));
    facts.add(DesignReport::tr("Temperature loss budget"), esc(input(rd, Quantity::TemperatureDifference, in.budgetK)));
    facts.add(DesignReport::tr("Velocity ceiling"),
              esc(input(rd, Quantity::Velocity, in.maxVelocityMS)));
    facts.add(DesignReport::tr("Design pressure (PS)"),
              esc(shown(rd, Quantity::GaugePressure, line.designPressure.bar, 4, 2)));
    return facts.html();
}

// The recommendation in a shaded box, with the library's own words under it.
QString recommendationBox(const design::Design &d, LineKind kind, const Reader &rd)
{
    const QLocale &l = rd.locale;
    const LineResult &line = d.line(kind);
    const Reader &reader = rd;
    QString head, colour;
    // The three outcomes each get their own background: green for a recommended size, amber for a
    // double riser, red for no size.
    if (const auto r = recommendedRow(line)) {
        const Candidate &c = line.candidates[*r];
        colour = QStringLiteral("#e3f2e5");
        head = "<b>" + esc(DesignReport::tr("Recommended: %1").arg(tubeLabel(c.row, l))) + "</b>  " +
               esc(DesignReport::tr("(inside diameter %1): velocity %2, pressure drop %3, temperature loss %4")
                       .arg(withUnit(shownFixed(rd, Quantity::Diameter, c.row->idMm, 2), unit(Quantity::Diameter, rd.units)),
                            shown(rd, Quantity::Velocity, c.velocityMS, 3, 2),
                            shown(rd, Quantity::PressureDrop, c.dpKPa, 3, 2),
                            withUnit(shownFixed(rd, Quantity::TemperatureDifference, c.dtK, 2), unit(Quantity::TemperatureDifference, rd.units))));
    } else if (line.doubleRiser && line.doubleRiser->small && line.doubleRiser->large) {
        const design::DoubleRiser &dr = *line.doubleRiser;
        colour = QStringLiteral("#fbf0d9");
        head = "<b>" +
               esc(DesignReport::tr("Double riser: %1 + %2").arg(tubeLabel(dr.small, l), tubeLabel(dr.large, l))) +
               "</b><br/>" +
               esc(DesignReport::tr("Small riser %1 alone at minimum load: %2. At full load the flow splits "
                                    "%3 / %4: %5 in the small riser, %6 in the large one.")
                       .arg(tubeLabel(dr.small, l),
                            shown(rd, Quantity::Velocity, dr.smallVelocityMinLoadMS, 3, 2),
                            withUnit(fixed(dr.smallShare * 100, 0, l), unit(Unit::Percent)),
                            withUnit(fixed((1 - dr.smallShare) * 100, 0, l), unit(Unit::Percent)),
                            shown(rd, Quantity::Velocity, dr.smallVelocityMS, 3, 2),
                            shown(rd, Quantity::Velocity, dr.largeVelocityMS, 3, 2)));
        // The size for the rest of the line is optional and is added only when present.
        if (dr.rest)
            head += "<br/>" + esc(DesignReport::tr("Rest of the line: %1").arg(tubeLabel(dr.rest, l)));
    } else {
        colour = QStringLiteral("#f8e1e0");
        head = "<b>" + esc(DesignReport::tr("No size meets every limit")) + "</b>";
    }
    // The explanation comes from the library's text functions; the riser text is appended only
    // when it is not empty and the verdict does not already contain it, so it is not printed
    // twice.
    const QString verdict = lineVerdictText(d, kind, reader), riser = doubleRiserText(d, kind, reader);
    QString words = esc(verdict);
    if (!riser.isEmpty() && !verdict.contains(riser))
        words += "<br/>" + esc(riser);
    // A one-cell table carries the background colour; the head is HTML, and the words sit under it
    // in grey.
    return QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"6\" bgcolor=\"%1\"><tr><td>%2"
                          "<br/><span style=\"color:#3c4a5a\">%3</span></td></tr></table>")
        .arg(colour, head, words);
}

// `minimumLoad`: the circuit has a minimum load; without one the library
// repeats the full-load velocity, which needs no column of its own.
QString candidateTable(const LineResult &line, bool minimumLoad, const Reader &rd)
{
    const QLocale &l = rd.locale;
    const bool liquid = line.kind == LineKind::Liquid;
    // The minimum-load velocity column appears only for vapour lines, and only when the circuit
    // has a minimum load.
    const bool showMinimum = !liquid && minimumLoad;
    // The oil-needs column appears only if at least one candidate has an oil minimum velocity;
    // otherwise it would be all dashes.
    bool oilNeeds = false;
    for (const Candidate &c : line.candidates)
        oilNeeds = oilNeeds || c.oilMinimumVelocityMS.has_value();
    // The columns added from here on must match the order of the fields each row pushes below; a
    // change to one needs the same change to the other.
    std::vector<Column> columns = {{DesignReport::tr("Size"), {}, false},
                                   {DesignReport::tr("ID"), unit(Quantity::Diameter, rd.units)},
                                   {DesignReport::tr("v full load"), unit(Quantity::Velocity, rd.units)}};
    if (showMinimum)
        columns.push_back({DesignReport::tr("v min. load"), unit(Quantity::Velocity, rd.units)});
    columns.push_back({DesignReport::tr("Δp"), unit(Quantity::PressureDrop, rd.units)});
    columns.push_back({DesignReport::tr("ΔT"), unit(Quantity::TemperatureDifference, rd.units)});
    if (liquid) {
        columns.push_back({DesignReport::tr("Subcooling left"), unit(Quantity::TemperatureDifference, rd.units)});
    } else {
        columns.push_back({DesignReport::tr("Oil returns"), {}, false});
        if (oilNeeds)
            columns.push_back({DesignReport::tr("Oil needs"), unit(Quantity::Velocity, rd.units)});
    }
    columns.push_back({DesignReport::tr("Charge"), unit(Quantity::Mass, rd.units)});
    columns.push_back({DesignReport::tr("MAWP"), unit(Quantity::GaugePressure, rd.units)});
    columns.push_back({DesignReport::tr("Verdict"), {}, false, true, 15});

    std::vector<QStringList> rows;
    for (const Candidate &c : line.candidates) {
        // A candidate without a tube row gets empty size and ID cells.
        QStringList row = {c.row ? esc(tubeLabel(c.row, l)) : QString(), esc(c.row ? shownFixed(rd, Quantity::Diameter, c.row->idMm, 2) : QString()),
                           esc(shownNumber(rd, Quantity::Velocity, c.velocityMS, 3, 2))};
        if (showMinimum)
            row << esc(shownNumber(rd, Quantity::Velocity, c.velocityMinLoadMS, 3, 2));
        row << esc(shownNumber(rd, Quantity::PressureDrop, c.dpKPa, 3, 2));
        // Beyond the saturation curve the loss is only known to be at least this.
        row << esc((c.dtBeyondCurve ? QStringLiteral("≥ ") : QString()) + shownFixed(rd, Quantity::TemperatureDifference, c.dtK, 2));
        if (liquid) {
            row << esc(c.subcoolingLeftK ? shownFixed(rd, Quantity::TemperatureDifference, *c.subcoolingLeftK, 2)
                                     : QStringLiteral("–"));
        } else {
            // Oil return has three states: unknown shows a dash, true shows "yes", false shows
            // "no".
            row << esc(!c.oilReturnOk   ? QStringLiteral("–")
                       : *c.oilReturnOk ? DesignReport::tr("yes")
                                        : DesignReport::tr("no"));
            if (oilNeeds)
                row << esc(c.oilMinimumVelocityMS ? shownNumber(rd, Quantity::Velocity, *c.oilMinimumVelocityMS, 3, 2) : QStringLiteral("–"));
        }
        row << esc(shownNumber(rd, Quantity::Mass, c.chargeKg, 3, 3));
        row << esc(shownFixed(rd, Quantity::GaugePressure, c.mawpBar, 1));
        row << esc(verdictTitle(c.verdict));
        rows.push_back(row);
    }
    const auto r = recommendedRow(line);
    // The recommended candidate, if any, is the highlighted row.
    return dataTable(columns, rows, r ? static_cast<int>(*r) : -1);
}

QString overviewHtml(const design::Design &d, const ReportInfo &info, const Reader &rd)
{
    const QLocale &l = rd.locale;
    QString html = QStringLiteral("<html><body>");
    html += "<p style=\"font-size:9pt; color:#4a5868; margin-bottom:0\">" +
            esc(DesignReport::tr("REFRIGERANT LINE DESIGN")) + "</p>";
    // The project name is the page's title; the header on later pages may shorten it, but not
    // here.
    html += "<h1>" + esc(info.projectName) + "</h1>";
    const QString fluid = d.states.fluid ? fromStd(d.states.fluid->name()) : fromStd(d.circuit.refrigerant);
    // One line that gives the fluid, evaporating / condensing temperatures, capacity and date, all
    // in the reader's locale and units.
    html +=
        "<p>" +
        esc(DesignReport::tr("%1, %2 / %3, %4. Date: %5")
                .arg(fluid, input(rd, Quantity::Temperature, d.circuit.evaporatingC),
                     input(rd, Quantity::Temperature, d.circuit.condensingC),
                     shown(rd, Quantity::Capacity, d.states.capacityKW, 4, 2), longDate(info.date, l))) +
        "</p>";
    // Qt drops a heading's top margin after a table; an empty paragraph
    // keeps the sections apart.
    const QString gap = QStringLiteral("<p style=\"margin:0; font-size:4pt\">&#160;</p>");
    // Each section is a heading, its table, and the spacer paragraph.
    html += "<h2>" + esc(DesignReport::tr("Summary")) + "</h2>" + summarySection(d, rd) + gap;
    html += "<h2>" + esc(DesignReport::tr("Circuit")) + "</h2>" + circuitSection(d, rd) + gap;
    html += "<h2>" + esc(DesignReport::tr("States at the line inlets")) + "</h2>" + statesSection(d, rd) + gap;
    html += "<h2>" + esc(DesignReport::tr("How to read the line pages")) + "</h2><ul>";
    // The reading notes are fixed texts, each escaped and set as one list item.
    for (const QString &note :
         {DesignReport::tr("ΔT is the loss of saturation temperature that the line's pressure drop Δp causes. Δp "
                           "counts the tube, its fittings, the extra length, the components and, in a rising line, "
                           "the static head."),
          DesignReport::tr("Velocities and properties are taken at the line's inlet. v min. load is the velocity at "
                           "the minimum load, at which the oil must still return up a riser."),
          DesignReport::tr("The recommended size is the smallest that meets the temperature loss budget, the "
                           "velocity ceiling, oil return and, in the liquid line, keeps some subcooling."),
          DesignReport::tr("≥ before a loss: the pressure drop runs beyond the saturation curve, so only a lower "
                           "bound of ΔT is known."),
          DesignReport::tr("Charge: the refrigerant the line holds at its inlet state.")})
        html += "<li>" + esc(note) + "</li>";
    html += "</ul>";
    html += QStringLiteral("</body></html>");
    return html;
}

QString lineHtml(const design::Design &d, LineKind kind, const Reader &rd)
{
    // Layout of a line's section: heading, inputs, design pressure text, recommendation box,
    // warnings, chart and candidate table.
    const LineResult &line = d.line(kind);
    QString html = QStringLiteral("<html><body>");
    // Each line document begins on its own page, so its first heading needs no top margin.
    html += "<h2 style=\"margin-top:0\">" + esc(lineTitle(kind)) + "</h2>";
    html += lineInputs(d.circuit.line(kind), line, rd);
    html += "<p style=\"color:#3c4a5a\">" + esc(designPressureText(d, kind, rd)) + "</p>";
    // The empty paragraph puts space between the design pressure text and the box.
    html += "<p></p>" + recommendationBox(d, kind, rd);
    // The warnings qualify the recommendation, so they stand right under it
    // rather than after a table that may end at the foot of a page.
    for (const design::Warning &w : line.warnings)
        html += "<p style=\"color:#8a5a00; margin-top:4pt\"><b>" + esc(DesignReport::tr("Warning:")) + "</b> " +
                esc(capitalised(warningText(w, rd))) + "</p>";
    // The chart's size comes from ChartObject, not from the tag, which carries no width or height.
    html += "<p align=\"center\">" + chartImage(kind) + "</p>";
    // The minimum-load column depends on whether the circuit gave a minimum load at all.
    html += "<h3>" + esc(DesignReport::tr("Candidate sizes")) + "</h3>" + candidateTable(line, d.states.minimumLoadGiven, rd);
    html += QStringLiteral("</body></html>");
    return html;
}

// The default style sheet for every section document; the body size matches kBodyPt, and cells are
// set slightly smaller.
const char *kStyle = R"(
body { font-size: 9pt; color: #1b2a3d; }
h1 { font-size: 20pt; color: #1b3a63; margin-top: 2pt; margin-bottom: 4pt; }
h2 { font-size: 13pt; color: #1b3a63; margin-top: 14pt; margin-bottom: 5pt; }
h3 { font-size: 10.5pt; color: #1b3a63; margin-top: 10pt; margin-bottom: 4pt; }
th { font-size: 7.5pt; }
td { font-size: 8pt; }
li { margin-bottom: 2pt; }
)";

// ------------------------------------------------------------------ painting

double mmToPx(double mm, double dpi)
{
    // There are 25.4 mm to the inch, e.g. 15 mm at 1200 dpi is 708.66 px.
    return mm * dpi / 25.4;
}

// The page's parts in device pixels and the body's font.
struct PageFrame {
    double dpi = 0;
    // `area` is the paint rectangle inside the margins; `body` is that area less the header and
    // footer bands, and it is the page size of every section document.
    QSizeF area, body;
    // The two band heights in device pixels, converted from kHeaderMm and kFooterMm.
    double headerH = 0, footerH = 0;
    QFont font;
};

std::optional<PageFrame> pageFrame(QPagedPaintDevice &device)
{
    PageFrame f;
    // The vertical logical dpi is used for every conversion, including paintRectPixels, which
    // takes it truncated to an integer.
    f.dpi = device.logicalDpiY();
    // For A4 with 15 mm margins the area is 180 × 267 mm; at 1200 dpi that is about 8504 × 12614
    // px, and the body height is 247 mm, about 11669 px.
    f.area = device.pageLayout().paintRectPixels(static_cast<int>(f.dpi)).size();
    f.headerH = mmToPx(kHeaderMm, f.dpi);
    f.footerH = mmToPx(kFooterMm, f.dpi);
    f.body = QSizeF(f.area.width(), f.area.height() - f.headerH - f.footerH);
    // A printer set to a paper smaller than its own margins leaves no room.
    if (f.body.width() <= 0 || f.body.height() <= 0)
        return std::nullopt;
    // The application's font family at the body size, used by both the documents and the header
    // and footer.
    f.font = QGuiApplication::font();
    f.font.setPointSizeF(kBodyPt);
    return f;
}

std::unique_ptr<QTextDocument> sectionDocument(QPagedPaintDevice &device, const PageFrame &f, const QString &html,
                                               QObject *images)
{
    auto doc = std::make_unique<QTextDocument>();
    // Layout takes its font metrics from the device, so text is measured in the same pixels as the
    // page frame.
    doc->documentLayout()->setPaintDevice(&device);
    // The margins are already outside the paint rectangle, so the document adds none of its own.
    doc->setDocumentMargin(0);
    doc->setDefaultFont(f.font);
    doc->setDefaultStyleSheet(QString::fromLatin1(kStyle));
    // Paginates the document into body-sized pages; pageCount and the vertical offsets in
    // paintPages follow from this.
    doc->setPageSize(f.body);
    // The handler is not owned by the document and must outlive it; both callers declare it before
    // the sections vector, so it is destroyed after them.
    doc->documentLayout()->registerHandler(QTextFormat::ImageObject, images);
    // The default style sheet applies only to HTML set after it, so setDefaultStyleSheet and the
    // handler must both come before setHtml.
    doc->setHtml(html);
    return doc;
}

// Every section's pages, each under the header and over the footer.
void paintPages(QPagedPaintDevice &device, QPainter &painter, const PageFrame &f, const ReportInfo &info,
                const std::vector<std::unique_ptr<QTextDocument>> &sections)
{
    // The system's default locale formats the date and page numbers.
    const QLocale l;
    const QSizeF &area = f.area, &body = f.body;
    const double dpi = f.dpi, headerH = f.headerH, footerH = f.footerH;
    // Every page as its document and its page within that document.
    std::vector<std::pair<QTextDocument *, int>> sheets;
    // Each document adds its pages, and at least one even when it has none; e.g. an overview of
    // two pages and two line documents of one page each give four sheets.
    for (const auto &doc : sections)
        for (int inDoc = 0; inDoc < std::max(1, doc->pageCount()); ++inDoc)
            sheets.emplace_back(doc.get(), inDoc);
    // The total count for "Page x of y".
    const int pages = static_cast<int>(sheets.size());
    QFont small = f.font;
    small.setPointSizeF(7.5);
    const QString date = longDate(info.date, l);
    // A long project name is cut short in the header rather than run over
    // the program's name; the title on the first page gives it whole.
    const QString headerName =
        QFontMetricsF(small, &device).elidedText(info.projectName, Qt::ElideRight, area.width() * 0.5);
    for (int page = 0; page < pages; ++page) {
        const auto [doc, inDoc] = sheets[page];
        // The first page is already open once the painter has begun, so a new page is started only
        // before each later sheet.
        if (page > 0)
            device.newPage();
        // The header text fills the top 60 % of the band, with a rule at 65 %; the footer rule
        // sits at 35 % of its band, with the text in the bottom 60 %. E.g. a 519.7 px header puts
        // its rule at about 337.8 px.
        painter.save();
        painter.setFont(small);
        painter.setPen(kInk);
        const QRectF head(0, 0, area.width(), headerH * 0.6);
        painter.drawText(head, Qt::AlignLeft | Qt::AlignVCenter, DesignReport::tr("Lirvo · Refrigerant line design"));
        painter.drawText(head, Qt::AlignRight | Qt::AlignVCenter, headerName);
        painter.setPen(QPen(kRule, mmToPx(0.2, dpi)));
        painter.drawLine(QPointF(0, headerH * 0.65), QPointF(area.width(), headerH * 0.65));
        const double footTop = area.height() - footerH;
        painter.drawLine(QPointF(0, footTop + footerH * 0.35), QPointF(area.width(), footTop + footerH * 0.35));
        painter.setPen(kInk);
        const QRectF foot(0, footTop + footerH * 0.4, area.width(), footerH * 0.6);
        painter.drawText(foot, Qt::AlignLeft | Qt::AlignVCenter, date);
        painter.drawText(foot, Qt::AlignRight | Qt::AlignVCenter,
                         DesignReport::tr("Page %1 of %2").arg(l.toString(page + 1), l.toString(pages)));
        painter.restore();

        painter.save();
        // Page `inDoc` of a document starts at inDoc × body height in the document's coordinates;
        // shifting by headerH minus that offset puts it just under the header. E.g. with a body
        // 11669 px tall, the second page draws the document from y = 11669 to 23338.
        painter.translate(0, headerH - inDoc * body.height());
        const QRectF view(0, inDoc * body.height(), body.width(), body.height());
        // The context clip tells the layout which blocks to draw, and the painter's clip cuts any
        // line that straddles the page edge.
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        // The documents' default text colour, used where the HTML sets none.
        context.palette.setColor(QPalette::Text, kInk);
        doc->documentLayout()->draw(&painter, context);
        painter.restore();
    }
}

void paintReport(QPagedPaintDevice &device, QPainter &painter, const design::Design &d, const ReportInfo &info)
{
    // Numbers and dates follow the system's default locale, while the units come from the report
    // info.
    const QLocale l;
    const Reader rd{l, info.units};
    const std::optional<PageFrame> f = pageFrame(device);
    // With no room on the page, nothing is drawn; the painter stays active and the caller ends it.
    if (!f)
        return;
    // The overview and each line are documents of their own, each starting
    // on a new page: a page break inside one document would leave the
    // heading after it drawn, clipped, at the foot of the page before, where
    // a PDF reader still finds its text.
    ChartObject charts(d, f->body.width(), info.units);
    std::vector<std::unique_ptr<QTextDocument>> sections;
    // The overview comes first, then one document per line in the order of kLines.
    sections.push_back(sectionDocument(device, *f, overviewHtml(d, info, rd), &charts));
    for (LineKind kind : kLines)
        sections.push_back(sectionDocument(device, *f, lineHtml(d, kind, rd), &charts));
    paintPages(device, painter, *f, info, sections);
}

// ------------------------------------------------------------------ plant

const QString kPlantImage = QStringLiteral("lirvo-plant:network");

// Draws the network where the document names it, at the body's width and
// as tall as its leaves need (closed up to fit a page).
class PlantObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    PlantObject(const design::PlantDesign &design, const Reader &reader, double width, double maxHeight,
                const QFont &font, QPaintDevice *device)
        : m_design(design), m_reader(reader), m_width(width), m_font(font)
    {
        // The drawing's text is 7.5 pt, whatever the body font size.
        m_font.setPointSizeF(7.5);
        // A row starts at 2.1 times the line height, measured at the device's resolution.
        m_row = QFontMetricsF(m_font, device).height() * 2.1;
        // When the drawing would be taller than maxHeight, the row is scaled by maxHeight / need,
        // e.g. a 100 px row with a need of 9000 and a limit of 6000 becomes 66.7 px; the height is
        // then measured again at that row.
        const double need = plantDrawingHeight(design, m_row);
        // A need of zero is left alone, so there is no division by it.
        if (need > maxHeight && need > 0)
            m_row *= maxHeight / need;
        m_height = plantDrawingHeight(design, m_row);
    }

    // The network takes the full body width and the height worked out in the constructor.
    QSizeF intrinsicSize(QTextDocument *, int, const QTextFormat &) override { return {m_width, m_height}; }

    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int, const QTextFormat &format) override
    {
        // Only the plant image's name is drawn; any other image leaves blank space.
        if (format.toImageFormat().name() != kPlantImage)
            return;
        // The painter's state is saved and restored around the drawing, so its antialiasing, font
        // and pen do not leak into the text that follows.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setFont(m_font);
        painter->setPen(kInk);
        paintPlant(*painter, rect, m_design, m_reader, m_row);
        painter->restore();
    }

private:
    // A reference to the design, which must outlive the drawing; the reader, by contrast, is
    // copied.
    const design::PlantDesign &m_design;
    Reader m_reader;
    double m_width, m_height = 0, m_row = 0;
    QFont m_font;
};

QString plantOverviewHtml(const design::PlantDesign &d, const ReportInfo &info, const Reader &rd)
{
    const design::Plant &p = d.plant;
    QString html = QStringLiteral("<html><body>");
    html += "<p style=\"font-size:9pt; color:#4a5868; margin-bottom:0\">" +
            esc(DesignReport::tr("REFRIGERANT PLANT DESIGN")) + "</p>";
    html += "<h1>" + esc(info.projectName) + "</h1>";
    const QString fluid = d.states.fluid ? fromStd(d.states.fluid->name()) : fromStd(p.refrigerant);
    // The total capacity is the sum of the loads' capacities.
    double capacity = 0;
    for (double q : d.loadCapacityKW)
        capacity += q;
    html += "<p>" +
            esc(DesignReport::tr("%1, %2 / %3, %n loads, %4 in all. Date: %5", nullptr, int(p.loads.size()))
                    .arg(fluid, input(rd, Quantity::Temperature, p.evaporatingC),
                         input(rd, Quantity::Temperature,
                               p.transcritical ? p.transcritical->gasCoolerOutletC : p.condensingC),
                         shown(rd, Quantity::Capacity, capacity, 4, 2), longDate(info.date, rd.locale))) +
            "</p>";
    if (p.transcritical)
        html += "<p>" +
                esc(DesignReport::tr("Transcritical: gas cooler %1 with its outlet at %2; receiver %3, whose flash gas is "
                                     "%4 of the gas cooler's %5.")
                        .arg(input(rd, Quantity::Pressure, p.transcritical->gasCoolerBar),
                             input(rd, Quantity::Temperature, p.transcritical->gasCoolerOutletC),
                             input(rd, Quantity::Pressure, p.transcritical->receiverBar),
                             rd.locale.toString(d.states.receiverQuality * 100, 'f', 1) + QStringLiteral(" %"),
                             figure(rd, Quantity::MassFlow, d.states.gasCoolerMassFlowKgH, 1))) +
                "</p>";
    if (p.lowEvaporatingC)
        html += "<p>" +
                esc(DesignReport::tr("Low-stage loads evaporate at %1 on a booster discharging into the plant's suction.")
                        .arg(input(rd, Quantity::Temperature, *p.lowEvaporatingC))) +
                "</p>";
    const QString gap = QStringLiteral("<p style=\"margin:0; font-size:4pt\">&#160;</p>");
    html += "<h2>" + esc(DesignReport::tr("Network")) + "</h2>";
    html += "<p>" + esc(DesignReport::tr("Each segment with its tube, from the plant on the left to the loads on the "
                                         "right; the critical path of each line in red.")) +
            "</p>";
    // The plant drawing is placed from the HTML as a named image, in the same way as the charts.
    html += "<p align=\"center\"><img src=\"" + kPlantImage + "\"/></p>" + gap;
    html += "<h2>" + esc(DesignReport::tr("Paths")) + "</h2>";
    // The Budget column head shows no unit, because each row's budget is either a pressure drop or
    // a temperature difference.
    const std::vector<Column> columns = {{DesignReport::tr("Line"), {}, false},
                                         {DesignReport::tr("Load"), {}, false},
                                         {DesignReport::tr("Path to the plant"), {}, false, true},
                                         {DesignReport::tr("ΔT"), unit(Quantity::TemperatureDifference, rd.units)},
                                         {DesignReport::tr("Δp"), unit(Quantity::PressureDrop, rd.units)},
                                         {DesignReport::tr("Budget"), {}},
                                         {DesignReport::tr("Critical"), {}, false}};
    std::vector<QStringList> rows;
    for (const design::PathResult &path : d.paths) {
        QStringList ids;
        for (const std::string &id : path.segments)
            ids << fromStd(id);
        // Budgeted in kPa: pumped liquid, and a transcritical plant's supercritical lines.
        const bool pumped = design::budgetedInKilopascals(d.plant, path.kind);
        rows.push_back({esc(segmentKindTitle(path.kind)), esc(fromStd(path.load)), esc(ids.join(QStringLiteral(" → "))),
                        pumped ? QStringLiteral("–") : esc(shownFixed(rd, Quantity::TemperatureDifference, path.dtK, 3)),
                        esc(shownFixed(rd, Quantity::PressureDrop, path.dpKPa, 2)),
                        esc(pumped ? typed(rd, Quantity::PressureDrop, path.budget)
                                   : typed(rd, Quantity::TemperatureDifference, path.budget)),
                        path.critical ? "<b>" + esc(DesignReport::tr("critical")) + "</b>" : QString()});
    }
    html += dataTable(columns, rows);
    html += "<ul>";
    // A line that carries the whole plant has one path and no spread.
    for (const design::LineSummary &line : d.lines)
        if (line.critical < d.paths.size() && !d.paths[line.critical].load.empty())
            html += "<li>" +
                    esc(DesignReport::tr("%1: the critical path is that of %2; the paths spread by %3.")
                            .arg(segmentKindTitle(line.kind), fromStd(d.paths[line.critical].load),
                                 design::budgetedInKilopascals(d.plant, line.kind)
                                     ? figure(rd, Quantity::PressureDrop, line.spread, 1)
                                     : figure(rd, Quantity::TemperatureDifference, line.spread, 3))) +
                    "</li>";
    html += "</ul>";
    html += "<h2>" + esc(DesignReport::tr("Findings")) + "</h2><ul>";
    for (const design::Finding &x : d.findings)
        html += "<li>" + esc(findingText(d, x, rd)) + "</li>";
    // With no findings, the list still has one item, which says so.
    if (d.findings.empty())
        html += "<li>" + esc(DesignReport::tr("None: every segment and path within its limits.")) + "</li>";
    html += "</ul></body></html>";
    return html;
}

QString plantSegmentsHtml(const design::PlantDesign &d, const Reader &rd)
{
    QString html = QStringLiteral("<html><body>");
    html += "<h2 style=\"margin-top:0\">" + esc(DesignReport::tr("Segments")) + "</h2>";
    const std::vector<Column> columns = {{DesignReport::tr("Segment"), {}, false},
                                         {DesignReport::tr("Line"), {}, false},
                                         {DesignReport::tr("Into"), {}, false},
                                         {DesignReport::tr("Length / rise"), unit(Quantity::Length, rd.units)},
                                         {DesignReport::tr("Mass flow"), unit(Quantity::MassFlow, rd.units)},
                                         {DesignReport::tr("Min. flow"), unit(Quantity::MassFlow, rd.units)},
                                         {DesignReport::tr("Size"), {}, false},
                                         {DesignReport::tr("Velocity"), unit(Quantity::Velocity, rd.units)},
                                         {DesignReport::tr("Δp"), unit(Quantity::PressureDrop, rd.units)},
                                         {DesignReport::tr("ΔT"), unit(Quantity::TemperatureDifference, rd.units)},
                                         {DesignReport::tr("MAWP"), unit(Quantity::GaugePressure, rd.units)},
                                         {DesignReport::tr("Verdict"), {}, false, true}};
    std::vector<QStringList> rows;
    // Result i is paired with input segment i, from which the typed length and rise come.
    for (std::size_t i = 0; i < d.segments.size(); ++i) {
        const design::SegmentResult &s = d.segments[i];
        const design::Segment &in = d.plant.segments[i];
        // The root of the network shows as "plant" instead of its id.
        QStringList row = {esc(fromStd(s.id)), esc(segmentKindTitle(s.kind)),
                           esc(s.to == design::kPlantRoot ? DesignReport::tr("plant") : fromStd(s.to)),
                           esc(inputNumber(rd, Quantity::Length, in.lengthM) + QStringLiteral(" / ") +
                               inputNumber(rd, Quantity::Length, in.riseM)),
                           esc(shownFixed(rd, Quantity::MassFlow, s.massFlowKgH, 1)),
                           esc(shownFixed(rd, Quantity::MassFlow, s.minimumMassFlowKgH, 1))};
        // Without a chosen candidate, the row ends after the mass flows and dataTable fills the
        // remaining cells with empty ones.
        if (s.chosen < s.candidates.size()) {
            const design::SegmentCandidate &c = s.candidates[s.chosen];
            // ΔT is shown only for segments budgeted in temperature that are not condenser drains;
            // the others get a dash.
            const bool temperature =
                !design::budgetedInKilopascals(d.plant, s.kind) && s.kind != design::SegmentKind::CondenserDrain;
            row << "<b>" + esc(tubeLabel(c.row, rd.locale)) + "</b>"
                << esc(shownFixed(rd, Quantity::Velocity, c.velocityMS, 2))
                << esc(shownFixed(rd, Quantity::PressureDrop, c.dpKPa, 2))
                << (temperature ? esc(shownFixed(rd, Quantity::TemperatureDifference, c.dtK, 3)) : QStringLiteral("–"))
                << esc(shownFixed(rd, Quantity::GaugePressure, c.mawpBar, 1))
                // The table has room for what fails; a row within its limits
                // says so in two words.
                << esc(s.fits ? DesignReport::tr("within its limits") : segmentRowVerdictText(c, rd));
        }
        rows.push_back(row);
    }
    html += dataTable(columns, rows);
    html += QStringLiteral("</body></html>");
    return html;
}

void paintPlantReport(QPagedPaintDevice &device, QPainter &painter, const design::PlantDesign &d, const ReportInfo &info)
{
    const QLocale l;
    const Reader rd{l, info.units};
    const std::optional<PageFrame> f = pageFrame(device);
    if (!f)
        return;
    // The drawing may take at most 55 % of the body height, so the overview's text can share its
    // page; it is declared before the sections so it outlives them.
    PlantObject drawing(d, rd, f->body.width(), f->body.height() * 0.55, f->font, &device);
    std::vector<std::unique_ptr<QTextDocument>> sections;
    sections.push_back(sectionDocument(device, *f, plantOverviewHtml(d, info, rd), &drawing));
    sections.push_back(sectionDocument(device, *f, plantSegmentsHtml(d, rd), &drawing));
    paintPages(device, painter, *f, info, sections);
}

// ------------------------------------------------------------------ CSV

QString csvField(const QString &text, QChar separator)
{
    // A field is quoted only when it holds the separator, a quote, CR or LF; inner quotes are
    // doubled, e.g. a"b,c becomes "a""b,c".
    if (!text.contains(separator) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Qt takes a write that the system cut short part-way (a full disk, a file
// size limit) for a success; what reached the disk tells. True when the file
// is whole, else `why` says what went wrong.
bool wholeOnDisk(QSaveFile &file, QString *why)
{
    // Flushing first makes the buffered bytes reach the file before its size is compared.
    if (!file.flush()) {
        *why = file.errorString();
        return false;
    }
    // pos() counts the bytes written through the device and size() what the file holds; e.g. a
    // size of 4096 against a pos of 10000 reports a short write.
    if (file.size() != file.pos()) {
        const QLocale l;
        *why = DesignReport::tr("only %1 of %2 bytes reached the disk; is it full?")
                   .arg(l.toString(file.size()), l.toString(file.pos()));
        return false;
    }
    return true;
}

// Writes `path` through a QSaveFile that `fill` writes into (it returns why
// it failed, or nothing), renamed into place only when whole. False with the
// path and the reason in `error` otherwise; nothing thrown gets out.
bool saveWhole(const QString &path, QString *error, const std::function<QString(QSaveFile &)> &fill)
{
    QString why;
    try {
        // An empty path fails before any file is opened.
        if (path.isEmpty()) {
            why = DesignReport::tr("no file name given");
        } else {
            QSaveFile file(path);
            if (!file.open(QIODevice::WriteOnly)) {
                why = file.errorString();
            } else {
                // `fill` reports failure by returning a non-empty reason.
                why = fill(file);
                // cancelWriting discards the temporary file, so an existing file at `path` is left
                // as it was; commit() replaces it only when the data is whole.
                if (!why.isEmpty() || !wholeOnDisk(file, &why))
                    file.cancelWriting();
                else if (!file.commit())
                    why = file.errorString();
            }
        }
    } catch (const std::exception &e) {
        why = QString::fromUtf8(e.what());
    }
    if (why.isEmpty())
        return true;
    // `error` may be null; the result alone then tells success.
    if (error)
        *error = DesignReport::tr("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), why);
    return false;
}

} // namespace

bool writePdfReport(const QString &path, const design::Design &design, const ReportInfo &info, QString *error)
{
    return saveWhole(path, error, [&](QSaveFile &file) {
        bool painted = false;
        {
            QPdfWriter writer(&file);
            // A4 with 15 mm margins on every side; pageFrame derives the body's size from this
            // layout.
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
            writer.setTitle(DesignReport::tr("Refrigerant line design: %1").arg(info.projectName));
            writer.setCreator(QStringLiteral("Lirvo"));
            QPainter painter;
            if (painter.begin(&writer)) {
                paintReport(writer, painter, design, info);
                // The PDF counts as painted only when end() succeeds.
                painted = painter.end();
            }
        }
        if (painted)
            return QString();
        // A file error is reported first; otherwise a generic reason is given.
        return file.error() != QFileDevice::NoError ? file.errorString()
                                                    : DesignReport::tr("the PDF could not be drawn");
    });
}

bool writePlantPdfReport(const QString &path, const design::PlantDesign &design, const ReportInfo &info,
                         QString *error)
{
    return saveWhole(path, error, [&](QSaveFile &file) {
        bool painted = false;
        {
            // Same sequence as writePdfReport, with the plant's report and title.
            QPdfWriter writer(&file);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
            writer.setTitle(DesignReport::tr("Refrigerant plant design: %1").arg(info.projectName));
            writer.setCreator(QStringLiteral("Lirvo"));
            QPainter painter;
            if (painter.begin(&writer)) {
                paintPlantReport(writer, painter, design, info);
                painted = painter.end();
            }
        }
        if (painted)
            return QString();
        return file.error() != QFileDevice::NoError ? file.errorString()
                                                    : DesignReport::tr("the PDF could not be drawn");
    });
}

void printPlantReport(QPrinter &printer, const design::PlantDesign &design, const ReportInfo &info)
{
    QPainter painter;
    // When the painter cannot begin on the printer, the report is silently not printed.
    if (!painter.begin(&printer))
        return;
    paintPlantReport(printer, painter, design, info);
    painter.end();
}

void printReport(QPrinter &printer, const design::Design &design, const ReportInfo &info)
{
    QPainter painter;
    // When the painter cannot begin on the printer, nothing is printed and no error is returned.
    if (!painter.begin(&printer))
        return;
    paintReport(printer, painter, design, info);
    painter.end();
}

QString candidatesCsv(const design::Design &design, const QLocale &locale, units::System system)
{
    // A locale with a decimal comma gets semicolons as separators, so a number such as 1,5 stays
    // in one field.
    const QChar separator = locale.decimalPoint() == QLatin1String(",") ? QLatin1Char(';') : QLatin1Char(',');
    const auto u = [&](Quantity q) { return unit(q, system); };
    // The 23 heads must stay in the same order as the fields each record pushes below.
    const QStringList header = {
        DesignReport::tr("Line"),
        DesignReport::tr("Catalogue"),
        DesignReport::tr("Size"),
        DesignReport::tr("OD (%1)").arg(u(Quantity::Diameter)),
        DesignReport::tr("Wall (%1)").arg(u(Quantity::Diameter)),
        DesignReport::tr("ID (%1)").arg(u(Quantity::Diameter)),
        DesignReport::tr("Velocity at full load (%1)").arg(u(Quantity::Velocity)),
        DesignReport::tr("Velocity at minimum load (%1)").arg(u(Quantity::Velocity)),
        DesignReport::tr("Reynolds number"),
        DesignReport::tr("Δp friction (%1)").arg(u(Quantity::PressureDrop)),
        DesignReport::tr("Δp static (%1)").arg(u(Quantity::PressureDrop)),
        DesignReport::tr("Δp components (%1)").arg(u(Quantity::PressureDrop)),
        DesignReport::tr("Δp total (%1)").arg(u(Quantity::PressureDrop)),
        DesignReport::tr("ΔT (%1)").arg(u(Quantity::TemperatureDifference)),
        DesignReport::tr("Oil returns"),
        DesignReport::tr("Oil minimum velocity (%1)").arg(u(Quantity::Velocity)),
        DesignReport::tr("Subcooling left (%1)").arg(u(Quantity::TemperatureDifference)),
        DesignReport::tr("Volume (%1)").arg(u(Quantity::Volume)),
        DesignReport::tr("Charge (%1)").arg(u(Quantity::Mass)),
        DesignReport::tr("MAWP (%1)").arg(u(Quantity::GaugePressure)),
        DesignReport::tr("Design pressure (%1)").arg(u(Quantity::GaugePressure)),
        DesignReport::tr("Verdict"),
        DesignReport::tr("Verdict text"),
    };
    const Reader reader{locale, system};
    // Every field passes through csvField, and each record ends with CR LF.
    const auto record = [&](const QStringList &fields) {
        QStringList out;
        for (const QString &f : fields)
            out << csvField(f, separator);
        return out.join(separator) + QStringLiteral("\r\n");
    };
    // More digits than the report shows: a spreadsheet computes with them.
    const auto num = [&](double v, int decimals) { return std::isfinite(v) ? fixed(v, decimals, locale) : QString(); };
    const auto in = [&](Quantity q, double si, int decimals) {
        // Converts to the chosen unit system and writes a fixed number of decimals, capped by
        // units::decimals.
        return num(units::toShown(system, q, si), units::decimals(system, q, decimals));
    };
    QString text = record(header);
    for (LineKind kind : kLines) {
        const LineResult &line = design.line(kind);
        const QString catalogue =
            line.catalogue ? catalogueTitle(*line.catalogue) : fromStd(design.circuit.line(kind).catalogue);
        for (const Candidate &c : line.candidates) {
            QStringList f;
            f << lineShort(kind) << catalogue;
            // A candidate without a tube row gets four empty fields, so the columns stay aligned.
            if (c.row)
                f << tubeLabel(c.row, locale) << in(Quantity::Diameter, c.row->odMm, 3)
                  << in(Quantity::Diameter, c.row->wallMm, 3) << in(Quantity::Diameter, c.row->idMm, 3);
            else
                f << QString() << QString() << QString() << QString();
            f << in(Quantity::Velocity, c.velocityMS, 4) << in(Quantity::Velocity, c.velocityMinLoadMS, 4)
              << num(c.reynolds, 0) << in(Quantity::PressureDrop, c.dpFrictionKPa, 4)
              << in(Quantity::PressureDrop, c.dpStaticKPa, 4) << in(Quantity::PressureDrop, c.dpComponentsKPa, 4)
              << in(Quantity::PressureDrop, c.dpKPa, 4) << in(Quantity::TemperatureDifference, c.dtK, 4);
            // Oil return that is unknown is left empty rather than shown as a dash, unlike in the
            // printed table.
            f << (c.oilReturnOk ? (*c.oilReturnOk ? DesignReport::tr("yes") : DesignReport::tr("no")) : QString());
            f << (c.oilMinimumVelocityMS ? in(Quantity::Velocity, *c.oilMinimumVelocityMS, 4) : QString());
            f << (c.subcoolingLeftK ? in(Quantity::TemperatureDifference, *c.subcoolingLeftK, 4) : QString());
            f << in(Quantity::Volume, c.volumeL, 4) << in(Quantity::Mass, c.chargeKg, 4);
            f << in(Quantity::GaugePressure, c.mawpBar, 3) << in(Quantity::GaugePressure, line.designPressure.bar, 3);
            // Both the short verdict and the library's full sentence are written for each
            // candidate.
            f << verdictTitle(c.verdict) << rowVerdictText(design, kind, c, reader);
            text += record(f);
        }
    }
    return text;
}

bool writeCandidatesCsv(const QString &path, const design::Design &design, const QLocale &locale, QString *error,
                        units::System system)
{
    return saveWhole(path, error, [&](QSaveFile &file) {
        // The byte order mark tells a spreadsheet the text is UTF-8, which
        // the sizes' "×" and the Δ of the heads need.
        const QByteArray bytes = QByteArrayLiteral("\xEF\xBB\xBF") + candidatesCsv(design, locale, system).toUtf8();
        // A short write returns the device's error; wholeOnDisk then checks the bytes on disk as
        // well.
        return file.write(bytes) == bytes.size() ? QString() : file.errorString();
    });
}

} // namespace lirvo::designer

#include "designreport.moc"
