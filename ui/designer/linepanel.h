#pragma once
// One line of the circuit on its tab: the inputs of the line (catalogue,
// route, fittings, limits) on the left, its design on the right (the
// recommendation in words, the candidate table, the chart).
//
// The panel neither designs nor owns a circuit: the window reads input()
// after every change the panel signals, designs, and hands the line's result
// back through showResult().

#include "design.h"
#include "units.h"

#include <QLocale>
#include <QWidget>

#include <optional>

class QChartView;
class QFormLayout;
class QLabel;
class QTableWidget;

namespace Ui {
class LinePanel;
}

namespace lirvo::designer {

class NumberField;

class LinePanel : public QWidget {
    Q_OBJECT

public:
    explicit LinePanel(QWidget *parent = nullptr);
    ~LinePanel() override;

    // Which line this is; sets the ceiling's and the budget's meaning in the
    // accessible names and the table's last column.
    void setKind(design::LineKind kind);
    design::LineKind kind() const { return m_kind; }
    // A line above the critical pressure (a transcritical circuit's
    // discharge and gas-cooler outlet) has no saturation temperature to
    // lose: its budget is typed in kPa (LineInput::budgetKPa) in place of
    // the K of the others, its chart and table weigh the pressure drop
    // against it. Both budgets are kept whichever is shown.
    void setSupercritical(bool supercritical);
    bool supercritical() const { return m_supercritical; }
    // The line's name as a title: "Suction line".
    static QString lineTitle(design::LineKind kind);

    void setNumberLocale(const QLocale &locale);
    // The units the inputs are typed in and the results shown in; the
    // inputs keep their values, the shown design is written anew.
    void setUnitSystem(units::System system);

    // Writes every input without signalling a change.
    void setInput(const design::LineInput &input);
    // The inputs when every field holds an admitted value; else nothing, and
    // `field` is the first marked field and `problem` why it is marked.
    std::optional<design::LineInput> input(QWidget **field = nullptr, QString *problem = nullptr) const;

    // Shows the design's line of this panel's kind.
    void showResult(const design::Design &design);
    // Greys the shown result out: it no longer answers the inputs.
    void setResultStale(bool stale);

    // The rows of the candidate table: design::shownRows, every row with
    // "Show all sizes", else kBelow rows before the recommended one and
    // kAbove after it; one more above than lirvo-design shows, as the
    // larger sizes are the ones a designer weighs next.
    static constexpr std::size_t kBelow = 2, kAbove = 3;
    static std::vector<std::size_t> shownRows(const design::LineResult &line, bool all);

    QTableWidget *table() const;
    QChartView *chartView() const { return m_chartView; }
    // The budget field shown: ΔT in K, or Δp in kPa for a supercritical line.
    NumberField *budgetField() const;
    QWidget *firstInput() const;
    QWidget *lastInput() const;

signals:
    void changed();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillTable();
    void updateChart();
    void nameForAccessibility();
    QFormLayout *limitsForm() const;

    Ui::LinePanel *ui;
    QChartView *m_chartView = nullptr;
    NumberField *m_budgetKPa = nullptr;
    QLabel *m_budgetKPaLabel = nullptr;
    bool m_supercritical = false;
    design::LineKind m_kind = design::LineKind::Suction;
    QLocale m_locale;
    units::System m_units = units::System::SI;
    std::optional<design::Design> m_design;   // the one shown
    std::optional<design::LineResult> m_line;
    design::LineInput m_lineInput;
    bool m_chartStale = false;
};

} // namespace lirvo::designer
