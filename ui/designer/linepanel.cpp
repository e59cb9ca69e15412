/*
 * Holds one refrigerant line's inputs beside its results: a form of fields, a table of candidate
 * tube sizes and a chart. setInput fills the fields with the panel's own signals blocked; a user's
 * edit emits the panel's changed, and input() reads the fields back, stopping at the first invalid
 * one. showResult keeps the whole design, takes this line's result and input from it, writes the
 * texts and refills the table, and marks the chart stale. The chart is built by updateChart only
 * while the panel is visible, or later from showEvent. setSupercritical, setUnitSystem and
 * setNumberLocale redraw from the kept design rather than asking for a new one.
 */
#include "linepanel.h"
#include "ui_linepanel.h"

#include "circuitfile.h"
#include "linechart.h"
#include "numberfield.h"
#include "reporttext.h"

#include <QFormLayout>
#include <QGraphicsEffect>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <QWindow>
#include <QtCharts/QChartView>

#include <algorithm>

namespace lirvo::designer {

namespace {

using design::Candidate;
using design::LineKind;
using design::Verdict;

// Column order of the candidates table. ColCount sizes the header and tip lists in setKind and the
// per-row text and failing vectors in fillTable, so a new column goes before it, with a heading
// and a tip at the same position.
enum Column { ColSize, ColId, ColVelocity, ColVelocityMin, ColDp, ColDt, ColOil, ColMawp, ColVerdict, ColCount };

// Cell tints. In fillTable the failing tint is set after the recommended one, so a failing cell of
// the recommended row shows red, still in bold.
const QColor kFailing(255, 208, 208);
const QColor kRecommended(204, 236, 204);

// Catalogue names in the user's language; the library's own name and source
// stay in the item's tooltip.
QString CatalogueTitle(const design::Catalogue &c)
{
    // Known keys get a translated title. Any other key falls back to the library's own name,
    // untranslated.
    const std::string_view key = c.key;
    if (key == "en12735")
        return LinePanel::tr("Copper EN 12735-1");
    if (key == "astm-b280")
        return LinePanel::tr("Copper ASTM B280 (ACR)");
    if (key == "asme-sch40")
        return LinePanel::tr("Steel ASME B36.10M Sch 40");
    if (key == "classic")
        return LinePanel::tr("Copper, classic table");
    if (key == "k65")
        return LinePanel::tr("K65 copper-iron (CuFe2P), 120 bar");
    if (key == "asme-sch80")
        return LinePanel::tr("Steel ASME B36.10M Sch 80");
    if (key == "ss-sch10s")
        return LinePanel::tr("Stainless 316L ASME B36.19M Sch 10S");
    if (key == "ss-sch40s")
        return LinePanel::tr("Stainless 316L ASME B36.19M Sch 40S");
    return QString::fromUtf8(c.name.data(), static_cast<qsizetype>(c.name.size()));
}

// A value outside the listed cases falls out of the switch and gets an empty title.
QString VerdictTitle(Verdict v)
{
    switch (v) {
    case Verdict::Recommended: return LinePanel::tr("Recommended");
    case Verdict::Passes: return LinePanel::tr("Passes");
    case Verdict::TooSlowForOil: return LinePanel::tr("Too slow for oil");
    case Verdict::TooFast: return LinePanel::tr("Too fast");
    case Verdict::OverBudget: return LinePanel::tr("Over budget");
    case Verdict::Flashes: return LinePanel::tr("Flashes");
    case Verdict::BelowDesignPressure: return LinePanel::tr("Below design pressure");
    }
    return {};
}


} // namespace

// The limits box's layout as a form, so the kPa budget row can be inserted and shown or hidden by
// field. qobject_cast gives null if the layout is of another kind.
QFormLayout *LinePanel::limitsForm() const
{
    return qobject_cast<QFormLayout *>(ui->limitsBox->layout());
}

// Builds the form, fills the catalogue list, sets each field's range and unit quantity, and adds
// the kPa budget row. It then wires edits to changed and fixes the tab order. setKind runs last
// because it writes texts into m_chartView and m_budgetKPaLabel, which must exist by then.
LinePanel::LinePanel(QWidget *parent) : QWidget(parent), ui(new Ui::LinePanel)
{
    ui->setupUi(this);
    // Table and headline figures are written without group separators. setNumberLocale applies
    // this again after it replaces the locale.
    m_locale.setNumberOptions(QLocale::OmitGroupSeparator);
    ui->inputs->setMaximumWidth(380);
    for (QSpinBox *box : ui->fittingsBox->findChildren<QSpinBox *>())
        box->setMaximumWidth(90);

    m_chartView = new QChartView(ui->chartHolder);
    m_chartView->setObjectName(QStringLiteral("chartView"));
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setFocusPolicy(Qt::StrongFocus);
    ui->chartLayout->addWidget(m_chartView);
    // The table rarely needs more than its six rows; the chart takes the rest.
    ui->resultsLayout->setStretchFactor(ui->candidates, 2);
    ui->resultsLayout->setStretchFactor(ui->chartHolder, 3);

    for (const design::Catalogue &c : design::catalogues()) {
        // The item's data is the catalogue key. setInput finds the item by it, and input() reads
        // it back into LineInput::catalogue.
        ui->catalogue->addItem(CatalogueTitle(c), QString::fromUtf8(c.key.data(), static_cast<qsizetype>(c.key.size())));
        // The library's own description, in its words.
        ui->catalogue->setItemData(ui->catalogue->count() - 1,
                                   QString::fromUtf8(c.name.data(), static_cast<qsizetype>(c.name.size())) +
                                       QStringLiteral("\n") +
                                       QString::fromUtf8(c.source.data(), static_cast<qsizetype>(c.source.size())),
                                   Qt::ToolTipRole);
    }

    using namespace circuitfile;
    ui->length->setRange(0, kMaxLengthM);
    ui->length->setQuantity(units::Quantity::Length);
    // A rise may be negative, a line that runs down, so its range is symmetric about zero.
    ui->rise->setRange(-kMaxLengthM, kMaxLengthM);
    ui->rise->setQuantity(units::Quantity::Length);
    ui->extraLength->setRange(0, kMaxLengthM);
    ui->extraLength->setQuantity(units::Quantity::Length);
    ui->components->setRange(0, kMaxComponentKPa);
    ui->components->setQuantity(units::Quantity::PressureDrop);
    ui->components->setList(kMaxComponents);
    ui->components->setPlaceholderText(tr("none; e.g. 20; 15"));
    ui->budget->setRange(0, kMaxBudgetK, true);
    ui->budget->setQuantity(units::Quantity::TemperatureDifference);
    // A supercritical line's budget in kPa, in the budget's row while shown.
    m_budgetKPa = new NumberField(ui->limitsBox);
    m_budgetKPa->setObjectName(QStringLiteral("budgetKPa"));
    m_budgetKPa->setRange(0, kMaxLineBudgetKPa, true);
    m_budgetKPa->setQuantity(units::Quantity::PressureDrop);
    m_budgetKPaLabel = new QLabel(ui->limitsBox);
    m_budgetKPaLabel->setObjectName(QStringLiteral("budgetKPaLabel"));
    m_budgetKPaLabel->setBuddy(m_budgetKPa);
    // Inserted at row 1 and hidden at once. setSupercritical then shows exactly one of the two
    // budget rows, and budgetField picks the matching field.
    limitsForm()->insertRow(1, m_budgetKPaLabel, m_budgetKPa);
    limitsForm()->setRowVisible(m_budgetKPa, false);
    ui->ceiling->setRange(0, kMaxVelocityMS, true);
    ui->ceiling->setQuantity(units::Quantity::Velocity);
    // Empty: its side's design pressure; one value: this line's own.
    ui->pressure->setList(1);
    ui->pressure->setRange(0, kMaxDesignPressureBar, true);
    ui->pressure->setQuantity(units::Quantity::GaugePressure);
    ui->pressure->setPlaceholderText(tr("the side's"));
    for (QSpinBox *box : ui->fittingsBox->findChildren<QSpinBox *>()) {
        box->setRange(0, kMaxFittings);
        // Fitting counts report every value change. The number fields report only textEdited,
        // which QLineEdit emits for the user's typing and not for setValue.
        connect(box, &QSpinBox::valueChanged, this, &LinePanel::changed);
    }
    for (NumberField *field : findChildren<NumberField *>())
        connect(field, &QLineEdit::textEdited, this, &LinePanel::changed);
    connect(ui->catalogue, &QComboBox::currentIndexChanged, this, &LinePanel::changed);
    // Showing all sizes only refills the table from the kept result, without asking for a new
    // design.
    connect(ui->showAll, &QCheckBox::toggled, this, &LinePanel::fillTable);

    QTableWidget *t = ui->candidates;
    t->setColumnCount(ColCount);
    t->verticalHeader()->setVisible(false);
    // Sized once per fill (resizeColumnsToContents): ResizeToContents would
    // measure every column again at each cell set, tens of milliseconds a
    // design.
    t->horizontalHeader()->setStretchLastSection(true);
    t->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

    // The result labels take tab focus so keyboard and screen-reader users can reach them. The tab
    // chain below includes them.
    for (QLabel *l : {ui->headline, ui->verdict, ui->designPressure, ui->riser, ui->warnings})
        l->setFocusPolicy(Qt::TabFocus);
    QFont bold = ui->headline->font();
    bold.setBold(true);
    ui->headline->setFont(bold);
    ui->riser->hide();
    ui->warnings->hide();

    setTabOrder(ui->catalogue, ui->length);
    setTabOrder(ui->length, ui->rise);
    setTabOrder(ui->rise, ui->extraLength);
    setTabOrder(ui->extraLength, ui->components);
    // Chains each widget after the previous one: inputs, then both budget fields, then the
    // results, ending at the chart view.
    QWidget *previous = ui->components;
    for (QWidget *w : std::initializer_list<QWidget *>{
             ui->elbow90Short, ui->elbow90Long, ui->elbow45, ui->teeRun, ui->teeBranch, ui->ballValve,
             ui->globeValve, ui->checkValve, ui->sightGlass, ui->budget, m_budgetKPa, ui->ceiling, ui->pressure, ui->headline,
             ui->verdict,
             ui->designPressure, ui->riser, ui->warnings, ui->showAll, ui->candidates, m_chartView}) {
        setTabOrder(previous, w);
        previous = w;
    }
    setKind(LineKind::Suction);
}

LinePanel::~LinePanel()
{
    delete ui;
}

QString LinePanel::lineTitle(LineKind kind)
{
    switch (kind) {
    case LineKind::Suction: return tr("Suction line");
    case LineKind::Discharge: return tr("Discharge line");
    case LineKind::Liquid: return tr("Liquid line");
    case LineKind::GasCoolerOutlet: return tr("Gas-cooler outlet line");
    case LineKind::FlashGas: return tr("Flash-gas line");
    }
    return {};
}

// Rewrites every unit-bearing label, column heading and tip from m_units and m_kind. It is also
// called after a change of unit system or of supercritical state, then refreshes the accessible
// names. A liquid line's sixth column is subcooling left; every other kind's is oil return.
void LinePanel::setKind(LineKind kind)
{
    m_kind = kind;
    using units::Quantity;
    const auto u = [&](Quantity q) { return reporttext::unit(q, m_units); };
    const QString mm = u(Quantity::Diameter), ms = u(Quantity::Velocity), kpa = u(Quantity::PressureDrop),
                  k = u(Quantity::TemperatureDifference);
    const QStringList heads = {tr("Size"),
                               tr("ID,\n%1").arg(mm),
                               tr("v,\n%1").arg(ms),
                               tr("v min.,\n%1").arg(ms),
                               tr("Δp,\n%1").arg(kpa),
                               tr("ΔT,\n%1").arg(k),
                               kind == LineKind::Liquid ? tr("Subcooling\nleft, %1").arg(k) : tr("Oil\nreturn"),
                               tr("MAWP,\n%1").arg(u(Quantity::GaugePressure)),
                               tr("Verdict")};
    const QStringList tips = {tr("The catalogue's size"),
                              tr("Inside diameter, %1").arg(mm),
                              tr("Velocity at full load, %1").arg(ms),
                              tr("Velocity at minimum load, %1").arg(ms),
                              tr("Pressure drop of the whole line, %1").arg(kpa),
                              tr("Loss of saturation temperature, %1").arg(k),
                              kind == LineKind::Liquid ? tr("Subcooling left at the end of the line, %1").arg(k)
                                                       : tr("Whether the oil returns up the riser at minimum load"),
                              tr("Maximum allowable pressure of the size at the line's rating temperature, %1 (gauge)")
                                  .arg(u(Quantity::GaugePressure)),
                              tr("The size against the limits")};
    const QString m = u(Quantity::Length);
    ui->lengthLabel->setText(tr("Le&ngth, %1:").arg(m));
    ui->riseLabel->setText(tr("Rise, %1:").arg(m));
    ui->extraLengthLabel->setText(tr("E&xtra equivalent length, %1:").arg(m));
    ui->componentsLabel->setText(tr("Com&ponents, %1:").arg(kpa));
    // Every letter of "budget" is another field's key; the unit's is free.
    const QString budget = tr("Budget ΔT, %1:");
    QString keyedUnit = k;
    if (!budget.contains(QLatin1Char('&'))) {
        const auto letter = std::find_if(keyedUnit.begin(), keyedUnit.end(), [](QChar c) { return c.isLetter(); });
        keyedUnit.insert(static_cast<qsizetype>(letter - keyedUnit.begin()), QLatin1Char('&'));
    }
    ui->budgetLabel->setText(budget.arg(keyedUnit));
    const QString budgetKPa = tr("Budget Δp, %1:");
    QString keyedKPa = kpa;
    if (!budgetKPa.contains(QLatin1Char('&'))) {
        const auto letter = std::find_if(keyedKPa.begin(), keyedKPa.end(), [](QChar c) { return c.isLetter(); });
        keyedKPa.insert(static_cast<qsizetype>(letter - keyedKPa.begin()), QLatin1Char('&'));
    }
    m_budgetKPaLabel->setText(budgetKPa.arg(keyedKPa));
    ui->ceilingLabel->setText(tr("Velocit&y ceiling, %1:").arg(ms));
    ui->pressureLabel->setText(tr("Design pressure, %1:").arg(u(Quantity::GaugePressure)));
    // New header items replace the old ones on every call, each carrying its tip.
    for (int col = 0; col < ColCount; ++col) {
        auto *item = new QTableWidgetItem(heads[col]);
        item->setToolTip(tips[col]);
        ui->candidates->setHorizontalHeaderItem(col, item);
    }
    // A liquid line has no minimum-load velocity column. A supercritical line has no saturation
    // temperature, so its ΔT column is hidden; that depends on m_supercritical being set before
    // this runs.
    ui->candidates->setColumnHidden(ColVelocityMin, kind == LineKind::Liquid);
    ui->candidates->setColumnHidden(ColDt, m_supercritical);
    nameForAccessibility();
}

// Does nothing when the state is unchanged. Otherwise it swaps the budget rows and relabels
// through setKind, which hides or shows ΔT and renames the chart. It then redraws the kept design,
// whose table tints and headline depend on which budget applies.
void LinePanel::setSupercritical(bool supercritical)
{
    if (supercritical == m_supercritical)
        return;
    m_supercritical = supercritical;
    limitsForm()->setRowVisible(ui->budget, !supercritical);
    limitsForm()->setRowVisible(m_budgetKPa, supercritical);
    setKind(m_kind);
    // What is shown was drawn against the other budget.
    if (m_design)
        showResult(*m_design);
}

// The budget the user can see and edit; input() validates only this one.
NumberField *LinePanel::budgetField() const
{
    return m_supercritical ? m_budgetKPa : ui->budget;
}

// Each labelled field's accessible name is the line title plus its label without mnemonic and
// colon. For example, "Le&ngth, m:" becomes "Suction line: Length, m". It reads the label texts,
// so it must run after setKind has written them.
void LinePanel::nameForAccessibility()
{
    const QString line = lineTitle(m_kind);
    for (QLabel *label : findChildren<QLabel *>()) {
        if (!label->buddy())
            continue;
        QString text = label->text();
        text.remove(QLatin1Char('&'));
        if (text.endsWith(QLatin1Char(':')))
            text.chop(1);
        label->buddy()->setAccessibleName(tr("%1: %2", "line: input").arg(line, text));
    }
    ui->showAll->setAccessibleName(tr("%1: show all sizes").arg(line));
    ui->candidates->setAccessibleName(tr("%1: candidate sizes").arg(line));
    m_chartView->setAccessibleName(m_supercritical ? tr("%1: chart of pressure drop and velocity by size").arg(line)
                                                   : tr("%1: chart of temperature loss and velocity by size").arg(line));
    ui->headline->setAccessibleDescription(tr("%1: recommendation").arg(line));
    ui->verdict->setAccessibleDescription(tr("%1: verdict").arg(line));
    ui->designPressure->setAccessibleDescription(tr("%1: design pressure").arg(line));
    ui->riser->setAccessibleDescription(tr("%1: double riser").arg(line));
    ui->warnings->setAccessibleDescription(tr("%1: warnings").arg(line));
}

// The fields get the locale as passed, while m_locale drops group separators. Only the table is
// refilled here; the headline and verdict texts keep the earlier locale until the next showResult.
void LinePanel::setNumberLocale(const QLocale &locale)
{
    m_locale = locale;
    m_locale.setNumberOptions(QLocale::OmitGroupSeparator);
    for (NumberField *field : findChildren<NumberField *>())
        field->setNumberLocale(locale);
    fillTable();
}

// The fields only convert their display; blocking the panel keeps those updates from reaching
// anyone as changed. Headings and results are then redrawn in the new units.
void LinePanel::setUnitSystem(units::System system)
{
    if (system == m_units)
        return;
    m_units = system;
    {
        // The values stay what they are: no change to design again for.
        const QSignalBlocker block(this);
        for (NumberField *field : findChildren<NumberField *>())
            field->setUnitSystem(system);
    }
    setKind(m_kind);
    if (m_design)
        showResult(*m_design);
}

// Loading with the panel's signals blocked keeps it from reporting changed. An unknown catalogue
// key finds -1 and falls back to the first catalogue. Both budgets are written, so each survives a
// later switch between sides. An unset design pressure gives an empty list, which shows the "the
// side's" placeholder.
void LinePanel::setInput(const design::LineInput &in)
{
    const QSignalBlocker block(this);
    const int index = ui->catalogue->findData(QString::fromStdString(in.catalogue));
    ui->catalogue->setCurrentIndex(std::max(index, 0));
    ui->length->setValue(in.lengthM);
    ui->rise->setValue(in.riseM);
    ui->extraLength->setValue(in.extraLengthM);
    ui->components->setValues(in.componentsKPa);
    ui->budget->setValue(in.budgetK);
    m_budgetKPa->setValue(in.budgetKPa);
    ui->ceiling->setValue(in.maxVelocityMS);
    ui->pressure->setValues(in.designPressureBar ? std::vector<double>{*in.designPressureBar}
                                                 : std::vector<double>{});
    const design::Fittings &f = in.fittings;
    ui->elbow90Short->setValue(f.elbow90Short);
    ui->elbow90Long->setValue(f.elbow90Long);
    ui->elbow45->setValue(f.elbow45);
    ui->teeRun->setValue(f.teeRun);
    ui->teeBranch->setValue(f.teeBranch);
    ui->ballValve->setValue(f.ballValve);
    ui->globeValve->setValue(f.globeValve);
    ui->checkValve->setValue(f.checkValve);
    ui->sightGlass->setValue(f.sightGlass);
}

// Checks the fields in form order and stops at the first invalid one. It reports that field and
// its problem through the optional pointers, for the caller to focus, and returns nullopt. The
// dereferences below rely on this check; only the visible budget is checked.
std::optional<design::LineInput> LinePanel::input(QWidget **field, QString *problem) const
{
    for (NumberField *f :
         {ui->length, ui->rise, ui->extraLength, ui->components, budgetField(), ui->ceiling, ui->pressure}) {
        if (!f->isValid()) {
            if (field)
                *field = f;
            if (problem)
                *problem = f->problem();
            return std::nullopt;
        }
    }
    design::LineInput in;
    in.catalogue = ui->catalogue->currentData().toString().toStdString();
    in.lengthM = *ui->length->value();
    in.riseM = *ui->rise->value();
    in.extraLengthM = *ui->extraLength->value();
    in.componentsKPa = *ui->components->values();
    // The budget not shown cannot be edited; should it have been left
    // marked when the line changed sides, the line's default stands in.
    const design::LineInput defaults = design::defaultLine(m_kind);
    in.budgetK = ui->budget->value().value_or(defaults.budgetK);
    in.budgetKPa = m_budgetKPa->value().value_or(defaults.budgetKPa);
    in.maxVelocityMS = *ui->ceiling->value();
    if (const std::vector<double> typed = *ui->pressure->values(); !typed.empty())
        in.designPressureBar = typed.front();
    design::Fittings &f = in.fittings;
    f.elbow90Short = ui->elbow90Short->value();
    f.elbow90Long = ui->elbow90Long->value();
    f.elbow45 = ui->elbow45->value();
    f.teeRun = ui->teeRun->value();
    f.teeBranch = ui->teeBranch->value();
    f.ballValve = ui->ballValve->value();
    f.globeValve = ui->globeValve->value();
    f.checkValve = ui->checkValve->value();
    f.sightGlass = ui->sightGlass->value();
    return in;
}

std::vector<std::size_t> LinePanel::shownRows(const design::LineResult &line, bool all)
{
    return design::shownRows(line, all, kBelow, kAbove);
}

// The design is copied into m_design, and m_lineInput holds the limits that fillTable and the
// chart compare against. The headline has four cases: a recommendation with the kPa budget when
// supercritical, a recommendation with ΔT, a proposed double riser, or no size at all.
void LinePanel::showResult(const design::Design &design)
{
    m_design = design;
    m_line = design.line(m_kind);
    m_lineInput = design.circuit.line(m_kind);
    const design::LineResult &line = *m_line;
    const reporttext::Reader reader{m_locale, m_units};
    using units::Quantity;
    const auto Label = [&](const design::TubeRow *row) { return reporttext::tubeLabel(row, m_locale); };
    // A recommended index past the end of the candidates counts as no recommendation.
    const bool has = line.recommended && *line.recommended < line.candidates.size();
    if (has && m_supercritical) {
        const Candidate &c = line.candidates[*line.recommended];
        ui->headline->setText(tr("Recommended: %1 (ID %2): Δp %3 of the %4 budget, %5")
                                  .arg(Label(c.row), reporttext::figure(reader, Quantity::Diameter, c.row->idMm, 2),
                                       reporttext::figure(reader, Quantity::PressureDrop, c.dpKPa, 2),
                                       reporttext::typed(reader, Quantity::PressureDrop, m_lineInput.budgetKPa),
                                       reporttext::figure(reader, Quantity::Velocity, c.velocityMS, 1)));
    } else if (has) {
        const Candidate &c = line.candidates[*line.recommended];
        ui->headline->setText(tr("Recommended: %1 (ID %2): Δp %3, ΔT %4, %5")
                                  .arg(Label(c.row), reporttext::figure(reader, Quantity::Diameter, c.row->idMm, 2),
                                       reporttext::figure(reader, Quantity::PressureDrop, c.dpKPa, 2),
                                       reporttext::figure(reader, Quantity::TemperatureDifference, c.dtK, 2),
                                       reporttext::figure(reader, Quantity::Velocity, c.velocityMS, 1)));
    } else if (line.doubleRiser && line.doubleRiser->small && line.doubleRiser->large) {
        ui->headline->setText(tr("No single size: a double riser is proposed"));
    } else {
        ui->headline->setText(tr("No size of this catalogue meets every limit"));
    }
    ui->verdict->setText(reporttext::capitalised(reporttext::lineVerdictText(design, m_kind, reader)));
    ui->designPressure->setText(reporttext::designPressureText(design, m_kind, reader));

    if (line.doubleRiser && line.doubleRiser->small && line.doubleRiser->large) {
        const design::DoubleRiser &r = *line.doubleRiser;
        ui->riser->setText(
            tr("Double riser: small %1, large %2, the rest of the line %3. At full load %4 and %5; "
               "the small riser alone at minimum load %6.")
                .arg(Label(r.small), Label(r.large), Label(r.rest),
                     reporttext::figure(reader, Quantity::Velocity, r.smallVelocityMS, 1),
                     reporttext::figure(reader, Quantity::Velocity, r.largeVelocityMS, 1),
                     reporttext::figure(reader, Quantity::Velocity, r.smallVelocityMinLoadMS, 1)));
        ui->riser->setToolTip(reporttext::doubleRiserText(design, m_kind, reader));
        ui->riser->show();
    } else {
        ui->riser->clear();
        ui->riser->hide();
    }
    // One warning per line. The label is hidden when there are none.
    QStringList warnings;
    for (const design::Warning &w : line.warnings)
        warnings << QStringLiteral("⚠ ") + reporttext::capitalised(reporttext::warningText(w, reader));
    ui->warnings->setText(warnings.join(QLatin1Char('\n')));
    ui->warnings->setVisible(!warnings.isEmpty());

    fillTable();
    // Setting a chart into its view costs a few milliseconds a line: a
    // hidden tab's chart waits until the tab is shown.
    m_chartStale = true;
    if (isVisible())
        updateChart();
}

// Works only when marked stale and a line result exists. The flag is cleared before building, so a
// throwing build is not retried until the next showResult. In that case the view keeps its
// previous chart and shows the error as its tooltip. A successful build is given to the view
// first, and then the old chart is deleted.
void LinePanel::updateChart()
{
    if (!m_chartStale || !m_line)
        return;
    m_chartStale = false;
    // Called from a show event too: nothing may escape into Qt.
    try {
        QChart *old = m_chartView->chart();
        QChart *chart = buildLineChart(*m_line, m_lineInput, m_units, m_supercritical);
        // The tab leaves the chart a third of the window's width: a legend
        // under it would cut every name short, one beside it keeps them whole.
        chart->legend()->setAlignment(Qt::AlignRight);
        // The catalogue the sizes come from is in the combo box above; its
        // long name would only be cut short under the axis.
        for (QAbstractAxis *axis : chart->axes(Qt::Horizontal))
            axis->setTitleVisible(false);
        m_chartView->setChart(chart);
        delete old;
    } catch (const std::exception &e) {
        m_chartView->setToolTip(QString::fromUtf8(e.what()));
    }
}

void LinePanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // When the window itself is being shown, its chart waits for the next
    // turn of the event loop: building it took as long as the rest of the
    // first show, and the window can be on screen meanwhile. A tab switched
    // to in a window already up gets its chart at once.
    const QWindow *handle = window()->windowHandle();
    // A null window handle also counts as not yet exposed, and defers the build through a
    // zero-delay timer.
    if (handle && handle->isExposed())
        updateChart();
    else
        QTimer::singleShot(0, this, &LinePanel::updateChart);
}

// With no result the table is emptied. Otherwise the rows chosen by shownRows are written with
// updates off, and columns are sized once at the end. The recommended row becomes the current cell
// without changing the selection.
void LinePanel::fillTable()
{
    QTableWidget *t = ui->candidates;
    if (!m_line) {
        t->setRowCount(0);
        return;
    }
    const design::LineResult &line = *m_line;
    const std::vector<std::size_t> rows = shownRows(line, ui->showAll->isChecked());
    const bool liquid = m_kind == LineKind::Liquid;
    t->setUpdatesEnabled(false);
    t->setRowCount(static_cast<int>(rows.size()));
    int focusRow = -1;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        // i indexes the full candidate list, r the visible row. The recommendation is compared by
        // i, so it is marked whether or not all sizes are shown.
        const std::size_t i = rows[static_cast<std::size_t>(r)];
        const Candidate &c = line.candidates[i];
        const bool recommended = line.recommended && *line.recommended == i;
        const reporttext::Reader reader{m_locale, m_units};
        const auto number = [&](units::Quantity q, double v, int decimals) {
            return reporttext::number(reader, q, v, decimals);
        };
        QStringList texts(ColCount);
        texts[ColSize] = reporttext::tubeLabel(c.row, m_locale);
        texts[ColId] = number(units::Quantity::Diameter, c.row->idMm, 2);
        texts[ColVelocity] = number(units::Quantity::Velocity, c.velocityMS, 2);
        texts[ColVelocityMin] = number(units::Quantity::Velocity, c.velocityMinLoadMS, 2);
        texts[ColDp] = number(units::Quantity::PressureDrop, c.dpKPa, 2);
        // Past the saturation curve's end the loss is only known to be at
        // least this much.
        texts[ColDt] = (c.dtBeyondCurve ? QStringLiteral("≥ ") : QString()) + number(units::Quantity::TemperatureDifference, c.dtK, 2);
        if (liquid)
            texts[ColOil] = c.subcoolingLeftK ? number(units::Quantity::TemperatureDifference, *c.subcoolingLeftK, 2)
                                              : QStringLiteral("—");
        else
            texts[ColOil] = !c.oilReturnOk ? QStringLiteral("—") : *c.oilReturnOk ? tr("Yes") : tr("No");
        texts[ColMawp] = number(units::Quantity::GaugePressure, c.mawpBar, 1);
        texts[ColVerdict] = VerdictTitle(c.verdict);

        // Each cell is tested against its own limit. For example, a ceiling of 15 m/s and a
        // velocity of 16.2 tints the velocity cell. Only the budget that applies is tested, ΔT or
        // Δp. A failed oil return marks both the minimum-velocity and oil cells.
        std::vector<bool> failing(ColCount, false);
        failing[ColVelocity] = c.velocityMS > m_lineInput.maxVelocityMS;
        failing[ColDt] = !m_supercritical && c.dtK > m_lineInput.budgetK;
        failing[ColDp] = m_supercritical && c.dpKPa > m_lineInput.budgetKPa;
        failing[ColMawp] = c.mawpBar < line.designPressure.bar;
        failing[ColVelocityMin] = failing[ColOil] = c.oilReturnOk && !*c.oilReturnOk;
        if (liquid)
            failing[ColOil] = c.subcoolingLeftK && !(*c.subcoolingLeftK > 0);
        // Any verdict other than Recommended or Passes tints the verdict cell.
        failing[ColVerdict] = c.verdict != Verdict::Recommended && c.verdict != Verdict::Passes;
        const QString why = reporttext::capitalised(
            m_design ? reporttext::rowVerdictText(*m_design, m_kind, c, reader)
                     : QString());

        for (int col = 0; col < ColCount; ++col) {
            auto *item = new QTableWidgetItem(texts[col]);
            // Text columns align left and figures right; the oil column is text only when it shows
            // Yes or No.
            item->setTextAlignment(col == ColSize || col == ColVerdict || (col == ColOil && !liquid)
                                       ? Qt::AlignLeft | Qt::AlignVCenter
                                       : Qt::AlignRight | Qt::AlignVCenter);
            if (recommended) {
                item->setBackground(kRecommended);
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
            if (failing[col]) {
                item->setBackground(kFailing);
                item->setToolTip(why);
            }
            if (col == ColVerdict)
                item->setToolTip(why);
            // This tooltip replaces the failing one set above and appends the reason only when the
            // cell fails.
            if (col == ColOil && !liquid && c.oilMinimumVelocityMS)
                item->setToolTip(tr("Oil needs %1 up the riser at minimum load.")
                                     .arg(reporttext::figure(reader, units::Quantity::Velocity,
                                                             *c.oilMinimumVelocityMS, 1)) +
                                 (failing[col] ? QStringLiteral("\n") + why : QString()));
            t->setItem(r, col, item);
        }
        if (recommended)
            focusRow = r;
    }
    // NoUpdate moves the current cell to the recommended row while leaving the selection as it
    // was.
    if (focusRow >= 0)
        t->setCurrentCell(focusRow, ColSize, QItemSelectionModel::NoUpdate);
    t->resizeColumnsToContents();
    t->setUpdatesEnabled(true);
}

// Disables the result widgets while a result no longer matches the inputs. setGraphicsEffect
// deletes any effect already installed, so repeated stale calls do not stack, and nullptr removes
// the grey.
void LinePanel::setResultStale(bool stale)
{
    ui->results->setEnabled(!stale);
    // A disabled chart view still draws its chart in full colour.
    if (stale) {
        auto *grey = new QGraphicsColorizeEffect(m_chartView);
        grey->setColor(QColor(160, 160, 160));
        grey->setStrength(1);
        m_chartView->setGraphicsEffect(grey);
    } else {
        m_chartView->setGraphicsEffect(nullptr);
    }
}

QTableWidget *LinePanel::table() const
{
    return ui->candidates;
}

// The first and last inputs in the panel's tab chain, for a caller that links the panel's focus
// order to its neighbours.
QWidget *LinePanel::firstInput() const
{
    return ui->catalogue;
}

QWidget *LinePanel::lastInput() const
{
    return ui->pressure;
}

} // namespace lirvo::designer
