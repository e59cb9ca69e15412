#pragma once
// A line edit for one number, or a list of them, in the user's form (the
// locale's decimal separator, no group separators), checked as it is typed
// against a range. A field that does not hold an admitted value is marked
// through the "invalid" property and a red frame, and says why in its
// tooltip; the window reads problem() for its status line. The frame is a
// style sheet on the field alone, put on or taken off only while the field
// is shown: a new field is empty, hence invalid, until the window fills it,
// and a style sheet set and cleared on each of some thirty fields would
// delay the window's first appearance.
//
//   range [lo, hi]           "Must be from 0 to 60 K."
//   range (lo, hi]           "Must be above 0 and at most 50 K."
//   no range (finite only)   any number; the design checks the rest
//
// A field given a quantity (setQuantity) shows and reads it in the unit
// system set (setUnitSystem), while setRange, setValue and value() stay in
// the library's unit (units.h): a budget field of 1 K shows "1.8" in IP and
// value() is 1 again; its range (0, 50] K reads "above 0 and at most 90 °F".
// A value typed in IP is stored in SI and shown again as typed; a value set
// in SI and shown in IP (20 m as 65.6168 ft) reads back as the very value
// set while its text is left as it is, so showing a circuit in other units
// changes nothing of it.

#include "units.h"

#include <QLineEdit>
#include <QLocale>

#include <optional>
#include <vector>

namespace lirvo::designer {

class NumberField : public QLineEdit {
    Q_OBJECT

public:
    explicit NumberField(QWidget *parent = nullptr);

    // The admitted values; `lowOpen` leaves `low` itself out.
    void setRange(double low, double high, bool lowOpen = false);
    // A list of values separated by ';', each in the range, at most
    // `maxCount` of them; empty is an empty list.
    void setList(std::size_t maxCount);
    // The unit named in the messages ("K", "m/s"); empty for a ratio.
    void setUnit(const QString &unit);
    void setNumberLocale(const QLocale &locale);
    // What the field holds, and the units it is shown in; the unit's name
    // follows the system (reporttext::unit). A valid value is kept across a
    // change of system, shown anew.
    void setQuantity(std::optional<units::Quantity> quantity);
    void setUnitSystem(units::System system);

    // Writes the value in the shortest text that reads back as it, with the
    // locale's separator.
    void setValue(double value);
    void setValues(const std::vector<double> &values);

    std::optional<double> value() const;          // when valid and not a list
    std::optional<std::vector<double>> values() const;   // when valid and a list
    bool isValid() const { return m_problem.isEmpty(); }
    QString problem() const { return m_problem; }   // empty when valid

    // Checks the text again (after a change of range or locale) and marks it.
    void revalidate();

    // The text of a number as the fields write it.
    static QString format(double value, const QLocale &locale);

private:
    QString check(const QString &piece, double *value) const;
    double shown(double value) const;     // library unit -> the field's
    double typed(double value) const;     // the field's -> library unit
    QString rangeText() const;
    void setProblem(const QString &problem);
    void showMark();

    QLocale m_locale;
    double m_low = -1e308, m_high = 1e308;
    bool m_lowOpen = false, m_ranged = false;
    bool m_list = false;
    std::size_t m_maxCount = 0;
    QString m_unit;
    std::optional<units::Quantity> m_quantity;
    // The values last set and the text that shows them: what value() gives
    // while the text is unchanged.
    QString m_setText;
    std::vector<double> m_setValues;
    units::System m_system = units::System::SI;
    QString m_problem;
    bool m_markShown = false;

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
};

} // namespace lirvo::designer
