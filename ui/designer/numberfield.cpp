/*
 * A line edit that checks typed numbers, or ';'-separated lists of them, against an optional
 * range, and converts between the library's unit and the one shown. Every setter and every text
 * change ends in revalidate, which runs check on the text or on each piece and hands the first
 * reason to setProblem; setProblem sets the property and tooltip, and the red frame is applied
 * only while the field is visible. setValue and setValues remember the exact values and the text
 * they wrote, so value() and values() return those values untouched while the text stays.
 * setUnitSystem reads the current values before it switches m_system, because shown and typed
 * depend on it.
 */
#include "numberfield.h"

#include "reporttext.h"

#include <QEvent>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace lirvo::designer {

namespace {

// A copy of the locale that both refuses group separators when reading and leaves them out when
// writing, so what format writes, check reads back.
QLocale Strict(QLocale locale)
{
    // "12,5" must not read as 125 where ',' groups thousands.
    locale.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
    return locale;
}

} // namespace

// The field is validated at once: the empty text fails check, so a new field is marked until it is
// filled.
NumberField::NumberField(QWidget *parent) : QLineEdit(parent), m_locale(Strict(QLocale()))
{
    connect(this, &QLineEdit::textChanged, this, &NumberField::revalidate);
    revalidate();
}

// The bounds stay in the library's unit; check and rangeText convert them on every call, so they
// still hold after a change of unit system.
void NumberField::setRange(double low, double high, bool lowOpen)
{
    m_low = low;
    m_high = high;
    m_lowOpen = lowOpen;
    m_ranged = true;
    revalidate();
}

// In list mode value() always gives nothing, and values() is the reader.
void NumberField::setList(std::size_t maxCount)
{
    m_list = true;
    m_maxCount = maxCount;
    revalidate();
}

void NumberField::setUnit(const QString &unit)
{
    m_unit = unit;
    revalidate();
}

// m_locale is the strict copy used for parsing and formatting, while the widget itself gets the
// locale as passed.
void NumberField::setNumberLocale(const QLocale &locale)
{
    m_locale = Strict(locale);
    setLocale(locale);
    revalidate();
}

// The unit name comes from the quantity and the system and replaces any name given to setUnit;
// clearing the quantity keeps the last name.
void NumberField::setQuantity(std::optional<units::Quantity> quantity)
{
    m_quantity = quantity;
    if (quantity)
        m_unit = reporttext::unit(*quantity, m_system);
    revalidate();
}

void NumberField::setUnitSystem(units::System system)
{
    if (system == m_system)
        return;
    // These are read before m_system changes, because value() goes through check and typed, which
    // use the system still in force.
    const std::optional<double> one = m_quantity ? value() : std::nullopt;
    const std::optional<std::vector<double>> many = m_quantity ? values() : std::nullopt;
    // A number out of range is converted too, so that it keeps its meaning
    // and its mark: read as it stands in the new unit it could pass.
    std::optional<double> outOfRange;
    // Only a single field whose text parses but fails the range gets here. For example, 60 against
    // a 50 K ceiling is stored as 60 K, then rewritten as 108 in IP, which stays out of range and
    // stays marked.
    if (m_quantity && !one && !many && !m_list) {
        bool ok = false;
        const double v = m_locale.toDouble(text().trimmed(), &ok);
        if (ok && std::isfinite(v))
            outOfRange = typed(v);
    }
    m_system = system;
    if (m_quantity)
        m_unit = reporttext::unit(*m_quantity, m_system);
    // What is being typed and is no number stays as it is, to be mended.
    if (one)
        setValue(*one);
    else if (many)
        setValues(*many);
    else if (outOfRange && std::isfinite(shown(*outOfRange)))
        setText(format(shown(*outOfRange), m_locale));
    revalidate();
}

double NumberField::shown(double value) const
{
    return m_quantity ? units::inputShown(m_system, *m_quantity, value) : value;
}

double NumberField::typed(double value) const
{
    return m_quantity ? units::fromShown(m_system, *m_quantity, value) : value;
}

// FloatingPointShortest gives the fewest digits that read back as the same double, so 0.1 writes
// as "0.1" and not as its full binary expansion; a negative zero would otherwise print as "-0".
QString NumberField::format(double value, const QLocale &locale)
{
    QString text = Strict(locale).toString(value, 'f', QLocale::FloatingPointShortest);
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

void NumberField::setValue(double value)
{
    setValues({value});
}

void NumberField::setValues(const std::vector<double> &values)
{
    QStringList parts;
    for (double v : values)
        parts << format(shown(v), m_locale);
    // The "; " separator reads back through the split on ';' and the trimming. m_setValues holds
    // library values, not shown ones.
    m_setText = parts.join(QStringLiteral("; "));
    m_setValues = values;
    setText(m_setText);
}

std::optional<double> NumberField::value() const
{
    double v = 0;
    // m_problem is current because revalidate runs on every textChanged, and check is run again
    // only to get the parsed value.
    if (m_list || !m_problem.isEmpty() || !check(text().trimmed(), &v).isEmpty())
        return std::nullopt;
    if (text() == m_setText && m_setValues.size() == 1)
        return m_setValues.front();
    return v;
}

std::optional<std::vector<double>> NumberField::values() const
{
    // An empty text is valid in list mode and gives an empty vector.
    if (!m_list || !m_problem.isEmpty())
        return std::nullopt;
    if (text() == m_setText)
        return m_setValues;
    std::vector<double> out;
    for (const QString &piece : text().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (piece.trimmed().isEmpty())
            continue;
        double v = 0;
        if (!check(piece.trimmed(), &v).isEmpty())
            return std::nullopt;
        out.push_back(v);
    }
    return out;
}

// Writes *value only on success, already converted to the library's unit. Without a range, any
// finite number passes.
QString NumberField::check(const QString &piece, double *value) const
{
    if (piece.isEmpty())
        return tr("Enter a number.");
    bool ok = false;
    const double v = m_locale.toDouble(piece, &ok);
    if (!ok || !std::isfinite(v))
        return tr("“%1” is not a number (the decimal separator is “%2”).").arg(piece, m_locale.decimalPoint());
    if (m_ranged) {
        // The range in the field's units, as rangeText() states it.
        const double low = shown(m_low), high = shown(m_high);
        // The comparison uses shown units, so the message agrees with what the user sees: with
        // lowOpen, a typed 0 against a bound of 0 is refused.
        if (v < low || v > high || (m_lowOpen && v == low))
            return tr("Must be %1.").arg(rangeText());
        // A limit typed in the other system may convert a last bit past it.
        *value = std::clamp(typed(v), m_low, m_high);
        // Clamping can land exactly on an open low bound, which must be refused as well.
        if (m_lowOpen && *value == m_low)
            return tr("Must be %1.").arg(rangeText());
        return {};
    }
    *value = typed(v);
    return {};
}

QString NumberField::rangeText() const
{
    const QString low = format(shown(m_low), m_locale), high = format(shown(m_high), m_locale);
    const QString range = m_lowOpen ? tr("above %1 and at most %2").arg(low, high) : tr("from %1 to %2").arg(low, high);
    return m_unit.isEmpty() ? range : tr("%1 %2", "a range and its unit").arg(range, m_unit);
}

// Enabling or disabling changes the verdict, because a disabled field reports no problem.
void NumberField::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        revalidate();
}

void NumberField::revalidate()
{
    QString problem;
    if (!isEnabled()) {
        // A field the circuit does not use (mass flow while the capacity is
        // given) holds nothing to check.
    } else if (m_list) {
        const QStringList pieces = text().split(QLatin1Char(';'));
        std::size_t count = 0;
        for (int i = 0; i < pieces.size() && problem.isEmpty(); ++i) {
            const QString piece = pieces[i].trimmed();
            // An empty piece is skipped only as the sole piece or the last one, so "1; 2;" holds
            // two values, while "1;;2" is marked "Value 2: Enter a number."
            if (piece.isEmpty() && (pieces.size() == 1 || i + 1 == pieces.size()))
                continue;
            double v = 0;
            const QString why = check(piece, &v);
            if (!why.isEmpty())
                problem = tr("Value %1: %2").arg(i + 1).arg(why);
            ++count;
        }
        if (problem.isEmpty() && count > m_maxCount)
            problem = tr("At most %1 values.").arg(m_maxCount);
    } else {
        double v = 0;
        problem = check(text().trimmed(), &v);
    }
    setProblem(problem);
}

void NumberField::setProblem(const QString &problem)
{
    const bool wasInvalid = !m_problem.isEmpty();
    m_problem = problem;
    // The property is written only when validity flips, not on every keystroke.
    if (wasInvalid != !problem.isEmpty())
        setProperty("invalid", !problem.isEmpty());
    if (isVisible())
        showMark();
    // A valid field's tooltip tells what it admits, a marked one why it is marked.
    if (!problem.isEmpty())
        setToolTip(problem);
    else if (m_ranged)
        setToolTip(tr("Admitted: %1.").arg(rangeText()));
    else
        setToolTip(QString());
}

void NumberField::showMark()
{
    const bool invalid = !m_problem.isEmpty();
    // m_markShown records the style sheet actually applied, so repeated calls do not set the same
    // sheet again.
    if (invalid == m_markShown)
        return;
    m_markShown = invalid;
    // A style sheet on this field alone, so the fields that are fine keep the
    // plain style (see DesignerWindow::setStale).
    setStyleSheet(invalid ? QStringLiteral("QLineEdit { border: 2px solid #c62828; background: #ffebee; }") : QString());
}

void NumberField::showEvent(QShowEvent *event)
{
    QLineEdit::showEvent(event);
    // Applies any mark that was held back while the field was hidden.
    showMark();
}

} // namespace lirvo::designer
