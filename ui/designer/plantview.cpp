#include "plantview.h"
#include "ui_plantview.h"

#include "circuitfile.h"
#include "fluids.h"
#include "plantfile.h"
#include "numberfield.h"
#include "plantdrawing.h"
#include "reporttext.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QShortcut>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <exception>
#include <map>
#include <set>

namespace lirvo::designer {

namespace {

using design::SegmentKind;

const std::span<const SegmentKind> kKinds = design::segmentKinds();

// The fields a step of typing merges by; the tree's edits never merge.
enum Field { NoField = -1, IdField, KindField, ToField, LoadField, CatalogueField, LengthField, RiseField,
             ExtraLengthField, ComponentsField, FittingsField,   // FittingsField + i: the i-th count
             DiversityField = FittingsField + 9, MinimumLoadsField };

enum CandidateColumn { ColSize, ColVelocity, ColVelocityMin, ColDp, ColDt, ColGradient, ColMawp, ColVerdict, ColCount };
enum PathColumn { PathLine, PathLoad, PathSegments, PathDt, PathDp, PathBudget, PathCritical, PathCount };

// A load's fields: kLoadFields + kLoadStride * its index + one of these, so
// typing in one load's field never merges with another load's.
constexpr int kLoadFields = 1000, kLoadStride = 16;
// The plant's own fields; a line's limits kLimitFields + 2 * its kind + 0
// (budget) or 1 (ceiling).
enum PlantField { RefrigerantField = 900, EvaporatingField, CondensingField, SuperheatField, SubcoolingField,
                  AmbientField, PressureHighField, PressureLowField, TranscriticalField, GasCoolerField,
                  GasCoolerOutletField, ReceiverField, LowEvaporatingField, PressureReceiverField,
                  EfficiencyField, DischargeField, kLimitFields = 920 };
enum LoadField { LoadIdField, LoadCapacityField, LoadMinimumField, LoadEvaporatingField, LoadCirculationField,
                 LoadStageField, LoadFieldCount };

constexpr int kStepId = 0x504c;   // the steps of typing in one field merge

QString Q(std::string_view s)
{
    return reporttext::fromStd(s);
}

// An id field with its problem, or clear of one: marked red, the reason its tooltip.
void MarkId(QLineEdit *field, const QString &problem)
{
    field->setProperty("invalid", !problem.isEmpty());
    field->setToolTip(problem);
    field->setStyleSheet(problem.isEmpty() ? QString() : QStringLiteral("border: 2px solid #b71c1c;"));
}

design::Segment *FindSegment(design::Plant &plant, const QString &id)
{
    const std::string key = id.toStdString();
    for (design::Segment &s : plant.segments)
        if (s.id == key)
            return &s;
    return nullptr;
}

const design::Segment *FindSegment(const design::Plant &plant, const QString &id)
{
    const std::string key = id.toStdString();
    for (const design::Segment &s : plant.segments)
        if (s.id == key)
            return &s;
    return nullptr;
}

// True when `below` flows (through any number of segments) into `id`.
bool IsBelow(const design::Plant &plant, const std::string &below, const std::string &id)
{
    std::string at = below;
    for (std::size_t guard = 0; guard <= plant.segments.size(); ++guard) {
        const auto s = std::find_if(plant.segments.begin(), plant.segments.end(),
                                    [&](const design::Segment &x) { return x.id == at; });
        if (s == plant.segments.end())
            return false;
        if (s->to == id)
            return true;
        at = s->to;
    }
    return false;
}

design::Load *FindLoad(design::Plant &plant, const QString &id)
{
    const std::string key = id.toStdString();
    for (design::Load &l : plant.loads)
        if (l.id == key)
            return &l;
    return nullptr;
}

int LoadIndex(const design::Plant &plant, const QString &id)
{
    const std::string key = id.toStdString();
    for (std::size_t i = 0; i < plant.loads.size(); ++i)
        if (plant.loads[i].id == key)
            return int(i);
    return -1;
}

// Every segment that names `from` names `to` instead (empty: names it no more).
void RenameLoadOnSegments(design::Plant &plant, const std::string &from, const std::string &to)
{
    for (design::Segment &s : plant.segments) {
        if (s.load == from) {
            if (to.empty())
                s.load.reset();
            else
                s.load = to;
        }
        if (to.empty())
            std::erase(s.minimumLoads, from);
        else
            std::replace(s.minimumLoads.begin(), s.minimumLoads.end(), from, to);
    }
}

} // namespace

// One step: the whole plant before and after, which a plant of some hundred
// segments holds in a few tens of kilobytes, and gives back exactly.
class PlantStep : public QUndoCommand {
public:
    PlantStep(PlantView *view, design::Plant before, design::Plant after, const QString &text, int field,
              QString selectBefore, QString selectAfter)
        : QUndoCommand(text), m_view(view), m_before(std::move(before)), m_after(std::move(after)), m_field(field),
          m_selectBefore(std::move(selectBefore)), m_selectAfter(std::move(selectAfter))
    {
    }
    int id() const override { return m_field == NoField ? -1 : kStepId; }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *o = static_cast<const PlantStep *>(other);
        // A rename changes the selection's name: typing on goes on with it.
        if (o->m_field != m_field || o->m_selectBefore != m_selectAfter)
            return false;
        m_after = o->m_after;
        m_selectAfter = o->m_selectAfter;
        // Typed back to where it started: the step goes from the stack.
        setObsolete(circuitfile::WritePlant(m_after) == circuitfile::WritePlant(m_before));
        return true;
    }
    void redo() override { m_view->applyPlant(m_after, m_selectAfter); }
    void undo() override { m_view->applyPlant(m_before, m_selectBefore); }

private:
    PlantView *m_view;
    design::Plant m_before, m_after;
    int m_field;
    QString m_selectBefore, m_selectAfter;
};

PlantView::PlantView(QWidget *parent) : QWidget(parent), ui(new Ui::PlantView)
{
    ui->setupUi(this);
    m_locale.setNumberOptions(QLocale::OmitGroupSeparator);
    m_undo = new QUndoStack(this);
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, &PlantView::recompute);

    ui->segments->setAccessibleName(tr("Segments, each under the one it flows into"));
    ui->segments->header()->setStretchLastSection(true);
    ui->segments->setMinimumWidth(200);
    ui->segmentBox->setFixedWidth(340);
    ui->loadBox->setFixedWidth(340);
    ui->plantBox->setFixedWidth(340);
    ui->plantResults->setAccessibleName(tr("The plant's results"));
    ui->segmentCandidates->setAccessibleName(tr("Rows of the selected segment's catalogue"));
    ui->paths->setAccessibleName(tr("Paths from each load to the plant"));
    ui->findings->setAccessibleName(tr("Findings"));
    ui->drawing->setAccessibleName(tr("Drawing of the network"));
    ui->drawing->setAccessibleDescription(tr("Each segment with its tube, the critical path of each line in red"));
    for (QLabel *l : {ui->segmentHeadline, ui->spread, ui->fittings}) {
        l->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        l->setFocusPolicy(Qt::TabFocus);
    }
    ui->segmentHeadline->setAccessibleDescription(tr("The selected segment's flow and tube"));
    ui->spread->setAccessibleDescription(tr("The critical path and the spread of each line"));
    ui->fittings->setAccessibleDescription(tr("Fittings"));

    for (SegmentKind k : kKinds)
        ui->kind->addItem(reporttext::segmentKindTitle(k), static_cast<int>(k));
    for (const design::Catalogue &c : design::catalogues())
        ui->segmentCatalogue->addItem(reporttext::catalogueTitle(c), Q(c.key));

    using namespace circuitfile;
    ui->segmentLength->setRange(0, kMaxLengthM);
    ui->segmentLength->setQuantity(units::Quantity::Length);
    ui->segmentRise->setRange(-kMaxLengthM, kMaxLengthM);
    ui->segmentRise->setQuantity(units::Quantity::Length);
    ui->segmentExtraLength->setRange(0, kMaxLengthM);
    ui->segmentExtraLength->setQuantity(units::Quantity::Length);
    ui->segmentComponents->setRange(0, kMaxComponentKPa);
    ui->segmentComponents->setQuantity(units::Quantity::PressureDrop);
    ui->segmentComponents->setList(kMaxComponents);
    ui->segmentComponents->setPlaceholderText(tr("none; e.g. 20; 15"));

    QTableWidget *t = ui->segmentCandidates;
    t->setColumnCount(ColCount);
    t->verticalHeader()->setVisible(false);
    t->horizontalHeader()->setStretchLastSection(true);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    QTableWidget *pt = ui->paths;
    pt->setColumnCount(PathCount);
    pt->verticalHeader()->setVisible(false);
    pt->horizontalHeader()->setStretchLastSection(true);
    pt->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pt->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->segmentCandidates->setMinimumWidth(260);
    // The paths are what a designer reads; the findings are a few lines.
    ui->pathsTabLayout->setStretchFactor(ui->paths, 3);
    ui->pathsTabLayout->setStretchFactor(ui->findings, 1);

    connect(ui->segments, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (m_filling)
            return;
        m_selected = item ? item->data(0, Qt::UserRole).toString() : QString();
        fillInputs();
        fillCandidates();
        // A bad field of the segment left behind goes with its text: what
        // it held stale is designed again.
        if (m_stale)
            schedule();
    });
    connect(ui->addSegment, &QPushButton::clicked, this, [this] { addSegment(); });
    // In the tree, Insert adds under the current segment and Delete removes it.
    new QShortcut(QKeySequence(Qt::Key_Insert), ui->segments, [this] { addSegment(); }, Qt::WidgetShortcut);
    new QShortcut(QKeySequence::Delete, ui->segments, [this] { removeSegment(m_selected); }, Qt::WidgetShortcut);
    connect(ui->removeSegment, &QPushButton::clicked, this, [this] { removeSegment(m_selected); });
    connect(ui->segmentId, &QLineEdit::textEdited, this, [this] { fieldEdited(IdField); });
    connect(ui->kind, &QComboBox::activated, this, [this] { fieldEdited(KindField); });
    connect(ui->flowsInto, &QComboBox::activated, this, [this] { fieldEdited(ToField); });
    connect(ui->load, &QComboBox::activated, this, [this] { fieldEdited(LoadField); });
    connect(ui->segmentCatalogue, &QComboBox::activated, this, [this] { fieldEdited(CatalogueField); });
    connect(ui->segmentLength, &QLineEdit::textEdited, this, [this] { fieldEdited(LengthField); });
    connect(ui->segmentRise, &QLineEdit::textEdited, this, [this] { fieldEdited(RiseField); });
    connect(ui->segmentExtraLength, &QLineEdit::textEdited, this, [this] { fieldEdited(ExtraLengthField); });
    connect(ui->segmentComponents, &QLineEdit::textEdited, this, [this] { fieldEdited(ComponentsField); });
    for (int i = 0; i < 9; ++i) {
        fittingBox(i)->setRange(0, circuitfile::kMaxFittings);
        connect(fittingBox(i), &QSpinBox::valueChanged, this, [this, i] {
            if (!m_filling)
                fieldEdited(FittingsField + i);
        });
    }

    ui->loads->setAccessibleName(tr("Loads"));
    ui->loadCapacity->setRange(circuitfile::kMinCapacityKW, circuitfile::kMaxCapacityKW);
    ui->loadCapacity->setQuantity(units::Quantity::Capacity);
    // Empty: the load runs at full load only, or has no temperature of its own.
    ui->loadMinimum->setRange(0, circuitfile::kMaxCapacityKW, true);
    ui->loadMinimum->setQuantity(units::Quantity::Capacity);
    ui->loadMinimum->setList(1);
    ui->loadMinimum->setPlaceholderText(tr("full load"));
    ui->loadEvaporating->setQuantity(units::Quantity::Temperature);
    ui->loadEvaporating->setList(1);
    ui->loadEvaporating->setPlaceholderText(tr("the plant's"));
    for (const fluids::Fluid *f : fluids::allFluids())
        ui->plantRefrigerant->addItem(Q(f->name()), Q(f->name()));
    ui->plantRefrigerant->setMaxVisibleItems(20);
    for (SegmentKind k : kKinds)
        ui->limitKind->addItem(reporttext::segmentKindTitle(k), static_cast<int>(k));
    ui->plantEvaporating->setQuantity(units::Quantity::Temperature);
    ui->plantCondensing->setQuantity(units::Quantity::Temperature);
    // Empty: no booster.
    ui->plantLowEvaporating->setQuantity(units::Quantity::Temperature);
    ui->plantLowEvaporating->setList(1);
    ui->plantLowEvaporating->setPlaceholderText(tr("no booster"));
    ui->plantGasCooler->setRange(0, circuitfile::kMaxGasCoolerBar, true);
    ui->plantGasCooler->setQuantity(units::Quantity::Pressure);
    ui->plantGasCoolerOutlet->setQuantity(units::Quantity::Temperature);
    ui->plantReceiver->setRange(0, circuitfile::kMaxGasCoolerBar, true);
    ui->plantReceiver->setQuantity(units::Quantity::Pressure);
    // The compressor outlet: by the efficiency, or at a discharge
    // temperature typed in its place.
    ui->plantEfficiency->setRange(circuitfile::kMinEfficiency, circuitfile::kMaxEfficiency);
    ui->plantDischarge->setQuantity(units::Quantity::Temperature);
    ui->plantDischarge->setList(1);
    ui->plantDischarge->setPlaceholderText(tr("from the efficiency"));
    ui->plantSuperheat->setRange(0, circuitfile::kMaxSuperheatK);
    ui->plantSuperheat->setQuantity(units::Quantity::TemperatureDifference);
    ui->plantSubcooling->setRange(0, circuitfile::kMaxSubcoolingK);
    ui->plantSubcooling->setQuantity(units::Quantity::TemperatureDifference);
    ui->limitCeiling->setRange(0, circuitfile::kMaxVelocityMS, true);
    for (design::AmbientClass a : {design::AmbientClass::Upto32, design::AmbientClass::Upto38, design::AmbientClass::Upto43})
        ui->plantAmbient->addItem(QString(), static_cast<int>(a));
    // Empty: the design pressure of the ambient class; one value: typed.
    for (NumberField *f : {ui->plantPressureHigh, ui->plantPressureLow, ui->plantPressureReceiver}) {
        f->setList(1);
        f->setRange(0, circuitfile::kMaxDesignPressureBar, true);
        f->setQuantity(units::Quantity::GaugePressure);
        f->setPlaceholderText(tr("from the ambient class"));
    }
    connect(ui->plantAmbient, &QComboBox::activated, this, [this] { plantFieldEdited(AmbientField); });
    connect(ui->plantPressureHigh, &QLineEdit::textEdited, this, [this] { plantFieldEdited(PressureHighField); });
    connect(ui->plantPressureLow, &QLineEdit::textEdited, this, [this] { plantFieldEdited(PressureLowField); });
    connect(ui->plantPressureReceiver, &QLineEdit::textEdited, this, [this] { plantFieldEdited(PressureReceiverField); });
    connect(ui->plantTranscritical, &QCheckBox::clicked, this, [this] { plantFieldEdited(TranscriticalField); });
    connect(ui->plantGasCooler, &QLineEdit::textEdited, this, [this] { plantFieldEdited(GasCoolerField); });
    connect(ui->plantGasCoolerOutlet, &QLineEdit::textEdited, this, [this] { plantFieldEdited(GasCoolerOutletField); });
    connect(ui->plantReceiver, &QLineEdit::textEdited, this, [this] { plantFieldEdited(ReceiverField); });
    connect(ui->plantLowEvaporating, &QLineEdit::textEdited, this, [this] { plantFieldEdited(LowEvaporatingField); });
    connect(ui->plantEfficiency, &QLineEdit::textEdited, this, [this] { plantFieldEdited(EfficiencyField); });
    connect(ui->plantDischarge, &QLineEdit::textEdited, this, [this] { plantFieldEdited(DischargeField); });
    ui->limitCeiling->setQuantity(units::Quantity::Velocity);
    connect(ui->plantRefrigerant, &QComboBox::activated, this, [this] { plantFieldEdited(RefrigerantField); });
    connect(ui->plantEvaporating, &QLineEdit::textEdited, this, [this] { plantFieldEdited(EvaporatingField); });
    connect(ui->plantCondensing, &QLineEdit::textEdited, this, [this] { plantFieldEdited(CondensingField); });
    connect(ui->plantSuperheat, &QLineEdit::textEdited, this, [this] { plantFieldEdited(SuperheatField); });
    connect(ui->plantSubcooling, &QLineEdit::textEdited, this, [this] { plantFieldEdited(SubcoolingField); });
    connect(ui->limitKind, &QComboBox::activated, this, [this] {
        fillLimits();
        showUnits();
        schedule();
    });
    const auto limitField = [this](int which) {
        return kLimitFields + 2 * ui->limitKind->currentData().toInt() + which;
    };
    connect(ui->limitBudget, &QLineEdit::textEdited, this, [this, limitField] { plantFieldEdited(limitField(0)); });
    connect(ui->limitCeiling, &QLineEdit::textEdited, this, [this, limitField] { plantFieldEdited(limitField(1)); });

    // Below 1 a rate means nothing: its lowest step is "the default" (3).
    ui->loadCirculation->setSpecialValueText(tr("default, %1").arg(design::kDefaultCirculationRate));
    ui->loadCirculation->setToolTip(tr("How many times an overfed load is fed what it evaporates"));
    connect(ui->loadCirculation, &QDoubleSpinBox::valueChanged, this, [this] {
        if (!m_filling)
            loadFieldEdited(LoadCirculationField);
    });
    connect(ui->loads, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        if (m_filling)
            return;
        m_selectedLoad = item ? item->data(Qt::UserRole).toString() : QString();
        fillLoadInputs();
        // The marks of the load left behind go with its fields.
        schedule();
    });
    connect(ui->addLoad, &QPushButton::clicked, this, [this] { addLoad(); });
    connect(ui->removeLoad, &QPushButton::clicked, this, [this] { removeLoad(m_selectedLoad); });
    connect(ui->loadId, &QLineEdit::textEdited, this, [this] { loadFieldEdited(LoadIdField); });
    connect(ui->loadCapacity, &QLineEdit::textEdited, this, [this] { loadFieldEdited(LoadCapacityField); });
    connect(ui->loadMinimum, &QLineEdit::textEdited, this, [this] { loadFieldEdited(LoadMinimumField); });
    connect(ui->loadEvaporating, &QLineEdit::textEdited, this, [this] { loadFieldEdited(LoadEvaporatingField); });
    connect(ui->loadLowStage, &QCheckBox::clicked, this, [this] { loadFieldEdited(LoadStageField); });

    ui->segmentMinimumLoads->setToolTip(tr("The smallest set of the loads below that may run alone"));
    connect(ui->segmentDiversity, &QDoubleSpinBox::valueChanged, this, [this] {
        if (!m_filling)
            fieldEdited(DiversityField);
    });
    connect(ui->segmentMinimumLoads, &QListWidget::itemChanged, this, [this] {
        if (!m_filling)
            fieldEdited(MinimumLoadsField);
    });

    setTabOrder(ui->segments, ui->addSegment);
    QWidget *order[] = {ui->addSegment,       ui->removeSegment, ui->segmentId,          ui->kind,
                        ui->flowsInto,        ui->load,          ui->segmentCatalogue,   ui->segmentLength,
                        ui->segmentRise,      ui->segmentExtraLength, ui->segmentComponents, fittingBox(0),
                        fittingBox(1),        fittingBox(2),     fittingBox(3),          fittingBox(4),
                        fittingBox(5),        fittingBox(6),     fittingBox(7),          fittingBox(8),
                        ui->fittings,         ui->segmentDiversity, ui->segmentMinimumLoads,
                        ui->plantResults,     ui->plantRefrigerant,  ui->plantTranscritical, ui->plantEvaporating,
                        ui->plantLowEvaporating, ui->plantCondensing, ui->plantGasCooler, ui->plantGasCoolerOutlet,
                        ui->plantReceiver,    ui->plantSuperheat, ui->plantSubcooling,  ui->plantEfficiency,
                        ui->plantDischarge,   ui->plantAmbient,
                        ui->plantPressureHigh, ui->plantPressureReceiver, ui->plantPressureLow, ui->limitKind,
                        ui->limitBudget,      ui->limitCeiling,  ui->loads,             ui->addLoad,
                        ui->removeLoad,       ui->loadId,        ui->loadCapacity,      ui->loadMinimum,
                        ui->loadEvaporating,  ui->loadCirculation, ui->loadLowStage};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    showUnits();
    fillInputs();
    fillLoads();
    fillPlantInputs();
}

PlantView::~PlantView()
{
    delete ui;
}

QTreeWidget *PlantView::tree() const { return ui->segments; }

QSpinBox *PlantView::fittingBox(int i) const
{
    QSpinBox *const boxes[] = {ui->segmentElbow90Short, ui->segmentElbow90Long, ui->segmentElbow45,
                               ui->segmentTeeRun,       ui->segmentTeeBranch,   ui->segmentBallValve,
                               ui->segmentGlobeValve,   ui->segmentCheckValve,  ui->segmentSightGlass};
    return boxes[i];
}

namespace {

int *FittingCount(design::Fittings &f, int i)
{
    int *const counts[] = {&f.elbow90Short, &f.elbow90Long, &f.elbow45,    &f.teeRun,    &f.teeBranch,
                           &f.ballValve,    &f.globeValve,  &f.checkValve, &f.sightGlass};
    return counts[i];
}

} // namespace
QTableWidget *PlantView::candidateTable() const { return ui->segmentCandidates; }
QTableWidget *PlantView::pathTable() const { return ui->paths; }
QListWidget *PlantView::findingList() const { return ui->findings; }
PlantDrawing *PlantView::drawing() const { return ui->drawing; }

void PlantView::setNumberLocale(const QLocale &locale)
{
    m_locale = locale;
    m_locale.setNumberOptions(QLocale::OmitGroupSeparator);
    for (NumberField *f : findChildren<NumberField *>())
        f->setNumberLocale(m_locale);
}

void PlantView::setUnitSystem(units::System system)
{
    if (system == m_units)
        return;
    m_units = system;
    for (NumberField *f : findChildren<NumberField *>())
        f->setUnitSystem(system);
    showUnits();
    // Designing again words the status in the new units too.
    recomputeNow();
}

void PlantView::showUnits()
{
    using units::Quantity;
    const auto u = [&](Quantity q) { return reporttext::unit(q, m_units); };
    ui->lengthLabel->setText(tr("&Length, %1:").arg(u(Quantity::Length)));
    ui->riseLabel->setText(tr("R&ise, %1:").arg(u(Quantity::Length)));
    ui->extraLengthLabel->setText(tr("E&xtra length, %1:").arg(u(Quantity::Length)));
    ui->componentsLabel->setText(tr("&Components, %1:").arg(u(Quantity::PressureDrop)));
    ui->plantEvaporatingLabel->setText(tr("Evaporating temperature, %1:").arg(u(Quantity::Temperature)));
    ui->plantCondensingLabel->setText(tr("Condensing temperature, %1:").arg(u(Quantity::Temperature)));
    ui->plantLowEvaporatingLabel->setText(tr("Booster evaporating temperature, %1:").arg(u(Quantity::Temperature)));
    ui->plantGasCoolerLabel->setText(tr("Gas cooler pressure (absolute), %1:").arg(u(Quantity::Pressure)));
    ui->plantGasCoolerOutletLabel->setText(tr("Gas cooler outlet temperature, %1:").arg(u(Quantity::Temperature)));
    ui->plantReceiverLabel->setText(tr("Receiver pressure (absolute), %1:").arg(u(Quantity::Pressure)));
    ui->plantPressureReceiverLabel->setText(tr("Design pressure, receiver side, %1:").arg(u(Quantity::GaugePressure)));
    ui->plantDischargeLabel->setText(tr("Discharge temperature, %1:").arg(u(Quantity::Temperature)));
    ui->plantSuperheatLabel->setText(tr("Superheat, %1:").arg(u(Quantity::TemperatureDifference)));
    ui->plantSubcoolingLabel->setText(tr("Subcooling, %1:").arg(u(Quantity::TemperatureDifference)));
    const bool pumped =
        design::budgetedInKilopascals(m_plant, static_cast<SegmentKind>(ui->limitKind->currentData().toInt()));
    ui->limitBudgetLabel->setText(
        tr("Budget, %1:").arg(u(pumped ? Quantity::PressureDrop : Quantity::TemperatureDifference)));
    ui->limitCeilingLabel->setText(tr("Velocity ceiling, %1:").arg(u(Quantity::Velocity)));
    ui->plantPressureHighLabel->setText(tr("Design pressure, high side, %1:").arg(u(Quantity::GaugePressure)));
    ui->plantPressureLowLabel->setText(tr("Design pressure, low side, %1:").arg(u(Quantity::GaugePressure)));
    for (int i = 0; i < ui->plantAmbient->count(); ++i)
        ui->plantAmbient->setItemText(
            i, tr("ambient up to %1")
                   .arg(reporttext::typed(reporttext::Reader{m_locale, m_units}, Quantity::Temperature,
                                          design::ambientClassC(
                                              static_cast<design::AmbientClass>(ui->plantAmbient->itemData(i).toInt())))));
    ui->loadCapacityLabel->setText(tr("Capacity, %1:").arg(u(Quantity::Capacity)));
    ui->loadMinimumLabel->setText(tr("Minimum load, %1:").arg(u(Quantity::Capacity)));
    ui->loadEvaporatingLabel->setText(tr("Own evaporating temperature, %1:").arg(u(Quantity::Temperature)));
    const auto said = [](QString text) {
        text.remove(QLatin1Char('&'));
        if (text.endsWith(QLatin1Char(':')))
            text.chop(1);
        return text;
    };
    for (QLabel *label : ui->segmentBox->findChildren<QLabel *>())
        if (label->buddy())
            label->buddy()->setAccessibleName(tr("Segment: %1").arg(said(label->text())));
    for (QLabel *label : ui->plantBox->findChildren<QLabel *>())
        if (label->buddy())
            label->buddy()->setAccessibleName(tr("Plant: %1").arg(said(label->text())));
    for (QLabel *label : ui->loadBox->findChildren<QLabel *>())
        if (label->buddy())
            label->buddy()->setAccessibleName(tr("Load: %1").arg(said(label->text())));
    ui->segmentCandidates->setHorizontalHeaderLabels(
        {tr("Size"), tr("v, %1").arg(u(Quantity::Velocity)), tr("v at minimum, %1").arg(u(Quantity::Velocity)),
         tr("Δp, %1").arg(u(Quantity::PressureDrop)), tr("ΔT, %1").arg(u(Quantity::TemperatureDifference)),
         tr("Friction, %1/%2").arg(u(Quantity::PressureDrop), u(Quantity::Length)),
         tr("MAWP, %1").arg(u(Quantity::GaugePressure)), tr("Verdict")});
    ui->paths->setHorizontalHeaderLabels({tr("Line"), tr("Load"), tr("Path to the plant"),
                                          tr("ΔT, %1").arg(u(Quantity::TemperatureDifference)),
                                          tr("Δp, %1").arg(u(Quantity::PressureDrop)), tr("Budget"),
                                          tr("Critical")});
}

void PlantView::setPlant(const design::Plant &plant)
{
    m_undo->clear();
    m_design.reset();
    m_selected = plant.segments.empty() ? QString() : Q(plant.segments.front().id);
    m_selectedLoad = plant.loads.empty() ? QString() : Q(plant.loads.front().id);
    applyPlant(plant, m_selected);
    recomputeNow();
}

void PlantView::applyPlant(const design::Plant &plant, const QString &select)
{
    // A load renamed by undo is found again where it stood.
    const int loadAt = LoadIndex(m_plant, m_selectedLoad);
    m_plant = plant;
    m_selected = FindSegment(m_plant, select) ? select : QString();
    if (!FindLoad(m_plant, m_selectedLoad))
        m_selectedLoad = m_plant.loads.empty() ? QString()
                         : loadAt >= 0 && std::size_t(loadAt) < m_plant.loads.size() ? Q(m_plant.loads[loadAt].id)
                                                                                     : Q(m_plant.loads.back().id);
    fillTree();
    fillLoads();
    if (!m_keepPlantInputs)
        fillPlantInputs();
    if (!m_keepInputs)
        fillInputs();
    schedule();
}

QTreeWidgetItem *PlantView::itemOf(const QString &id) const
{
    for (QTreeWidgetItemIterator it(ui->segments); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == id)
            return *it;
    return nullptr;
}

void PlantView::selectSegment(const QString &id)
{
    if (QTreeWidgetItem *item = itemOf(id))
        ui->segments->setCurrentItem(item);
}

void PlantView::fillTree()
{
    m_filling = true;
    ui->segments->clear();
    std::map<std::string, QTreeWidgetItem *> items;
    std::vector<const design::Segment *> pending;
    for (const design::Segment &s : m_plant.segments)
        pending.push_back(&s);
    // Parents first, in as many rounds as the tree is deep; what never
    // finds its parent (an unknown `to`, a loop) goes at the top, where the
    // status names its fault.
    for (bool progress = true; progress && !pending.empty();) {
        progress = false;
        for (auto it = pending.begin(); it != pending.end();) {
            const design::Segment &s = **it;
            QTreeWidgetItem *parent = nullptr;
            if (s.to != design::kPlantRoot) {
                const auto up = items.find(s.to);
                if (up == items.end()) {
                    ++it;
                    continue;
                }
                parent = up->second;
            }
            auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(ui->segments);
            item->setText(0, Q(s.id));
            item->setData(0, Qt::UserRole, Q(s.id));
            item->setText(1, reporttext::segmentKindTitle(s.kind));
            item->setText(3, s.load ? Q(*s.load) : QString());
            items[s.id] = item;
            it = pending.erase(it);
            progress = true;
        }
    }
    for (const design::Segment *s : pending) {
        auto *item = new QTreeWidgetItem(ui->segments);
        item->setText(0, Q(s->id));
        item->setData(0, Qt::UserRole, Q(s->id));
        item->setText(1, reporttext::segmentKindTitle(s->kind));
        item->setText(3, s->load ? Q(*s->load) : QString());
    }
    ui->segments->expandAll();
    ui->segments->resizeColumnToContents(0);
    if (QTreeWidgetItem *item = itemOf(m_selected))
        ui->segments->setCurrentItem(item);
    m_filling = false;
    fillResults();
}

void PlantView::fillInputs()
{
    const design::Segment *s = FindSegment(m_plant, m_selected);
    const QSignalBlocker blocks[] = {QSignalBlocker(ui->kind), QSignalBlocker(ui->flowsInto), QSignalBlocker(ui->load),
                                     QSignalBlocker(ui->segmentCatalogue)};
    ui->segmentBox->setEnabled(s != nullptr);
    ui->removeSegment->setEnabled(s != nullptr);
    ui->flowsInto->clear();
    ui->load->clear();
    ui->flowsInto->addItem(tr("the plant"), Q(design::kPlantRoot));
    ui->load->addItem(tr("none"), QString());
    for (const design::Load &l : m_plant.loads)
        ui->load->addItem(Q(l.id), Q(l.id));
    if (!s) {
        ui->segmentId->clear();
        ui->fittings->clear();
        return;
    }
    // Where it may flow: a segment of its kind not below it.
    for (const design::Segment &o : m_plant.segments)
        if (o.kind == s->kind && o.id != s->id && !IsBelow(m_plant, o.id, s->id))
            ui->flowsInto->addItem(Q(o.id), Q(o.id));
    if (ui->flowsInto->findData(Q(s->to)) < 0)
        ui->flowsInto->addItem(Q(s->to), Q(s->to));
    ui->flowsInto->setCurrentIndex(ui->flowsInto->findData(Q(s->to)));
    ui->load->setCurrentIndex(std::max(0, ui->load->findData(s->load ? Q(*s->load) : QString())));
    ui->segmentId->setText(Q(s->id));
    ui->kind->setCurrentIndex(std::max(0, ui->kind->findData(static_cast<int>(s->kind))));
    ui->segmentCatalogue->setCurrentIndex(std::max(0, ui->segmentCatalogue->findData(Q(s->catalogue))));
    ui->segmentLength->setValue(s->lengthM);
    ui->segmentRise->setValue(s->riseM);
    ui->segmentExtraLength->setValue(s->extraLengthM);
    ui->segmentComponents->setValues(s->componentsKPa);
    {
        const bool filling = m_filling;
        m_filling = true;
        design::Fittings f = s->fittings;
        for (int i = 0; i < 9; ++i)
            fittingBox(i)->setValue(*FittingCount(f, i));
        m_filling = filling;
    }
    {
        const bool filling = m_filling;
        m_filling = true;
        ui->segmentDiversity->setValue(s->diversityPercent);
        // Offered: the loads below it, and any the set names already (so a
        // stray one can be taken out).
        ui->segmentMinimumLoads->clear();
        for (const design::Load &l : m_plant.loads) {
            const bool named = std::find(s->minimumLoads.begin(), s->minimumLoads.end(), l.id) != s->minimumLoads.end();
            const bool below = std::any_of(m_plant.segments.begin(), m_plant.segments.end(), [&](const design::Segment &o) {
                return o.load == l.id && o.kind == s->kind && (o.id == s->id || IsBelow(m_plant, o.id, s->id));
            });
            if (!named && !below)
                continue;
            auto *item = new QListWidgetItem(Q(l.id), ui->segmentMinimumLoads);
            item->setData(Qt::UserRole, Q(l.id));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(named ? Qt::Checked : Qt::Unchecked);
        }
        m_filling = filling;
    }
    const QString fittings = reporttext::fittingsText(s->fittings);
    ui->fittings->setText(fittings.isEmpty() ? tr("none") : fittings);
    MarkId(ui->segmentId, {});
}

void PlantView::selectLoad(const QString &id)
{
    for (int i = 0; i < ui->loads->count(); ++i)
        if (ui->loads->item(i)->data(Qt::UserRole).toString() == id)
            ui->loads->setCurrentRow(i);
}

void PlantView::fillLoads()
{
    {
        const bool filling = m_filling;
        m_filling = true;
        ui->loads->clear();
        for (const design::Load &l : m_plant.loads) {
            auto *item = new QListWidgetItem(Q(l.id), ui->loads);
            item->setData(Qt::UserRole, Q(l.id));
            if (Q(l.id) == m_selectedLoad)
                ui->loads->setCurrentItem(item);
        }
        m_filling = filling;
    }
    if (!m_keepLoadInputs)
        fillLoadInputs();
}

void PlantView::fillLoadInputs()
{
    design::Load *l = FindLoad(m_plant, m_selectedLoad);
    ui->removeLoad->setEnabled(l != nullptr);
    // A disabled field holds nothing to check: no load, no marks.
    for (QWidget *w : {static_cast<QWidget *>(ui->loadId), static_cast<QWidget *>(ui->loadCapacity),
                       static_cast<QWidget *>(ui->loadMinimum), static_cast<QWidget *>(ui->loadEvaporating),
                       static_cast<QWidget *>(ui->loadCirculation), static_cast<QWidget *>(ui->loadLowStage)})
        w->setEnabled(l != nullptr);
    MarkId(ui->loadId, {});
    if (!l) {
        ui->loadId->clear();
        ui->loadCapacity->clear();
        ui->loadMinimum->clear();
        ui->loadEvaporating->clear();
        ui->loadLowStage->setChecked(false);
        return;
    }
    ui->loadLowStage->setChecked(l->stage == design::Stage::Low);
    ui->loadId->setText(Q(l->id));
    // A load given by its mass flow keeps it: the capacity is not asked.
    ui->loadCapacity->setEnabled(l->capacityKW.has_value());
    if (l->capacityKW)
        ui->loadCapacity->setValue(*l->capacityKW);
    else
        ui->loadCapacity->clear();
    ui->loadCapacity->setPlaceholderText(l->capacityKW ? QString() : tr("given as a mass flow"));
    std::vector<double> minimum;
    if (l->minimumCapacityKW)
        minimum.push_back(*l->minimumCapacityKW);
    else if (l->minimumCapacityPercent && l->capacityKW)
        minimum.push_back(*l->capacityKW * *l->minimumCapacityPercent / 100);
    ui->loadMinimum->setValues(minimum);
    ui->loadEvaporating->setValues(l->evaporatingC ? std::vector<double>{*l->evaporatingC} : std::vector<double>{});
    {
        const bool filling = m_filling;
        m_filling = true;
        // An outlet quality x is the rate 1/x.
        ui->loadCirculation->setValue(l->circulationRate ? *l->circulationRate
                                      : l->outletQuality  ? 1 / *l->outletQuality
                                                          : 0);
        m_filling = filling;
    }
}

void PlantView::fillPlantInputs()
{
    {
        const QSignalBlocker block(ui->plantRefrigerant);
        int index = ui->plantRefrigerant->findData(Q(m_plant.refrigerant));
        if (index < 0)
            if (const fluids::Fluid *f = fluids::findFluid(m_plant.refrigerant))
                index = ui->plantRefrigerant->findData(Q(f->name()));
        ui->plantRefrigerant->setCurrentIndex(std::max(index, 0));
    }
    ui->plantEvaporating->setValue(m_plant.evaporatingC);
    ui->plantCondensing->setValue(m_plant.condensingC);
    // A transcritical plant has a gas cooler and receiver in place of the
    // condensing temperature; only R744 is offered one.
    const bool transcritical = m_plant.transcritical.has_value();
    const fluids::Fluid *fluid = fluids::findFluid(m_plant.refrigerant);
    ui->plantTranscritical->setChecked(transcritical);
    ui->plantTranscritical->setEnabled(transcritical || (fluid && fluid->name() == "R744"));
    const design::TranscriticalInput tc = m_plant.transcritical.value_or(design::TranscriticalInput{});
    ui->plantGasCooler->setValue(tc.gasCoolerBar);
    ui->plantGasCoolerOutlet->setValue(tc.gasCoolerOutletC);
    ui->plantReceiver->setValue(tc.receiverBar);
    ui->plantForm->setRowVisible(ui->plantCondensing, !transcritical);
    for (QWidget *w : {static_cast<QWidget *>(ui->plantGasCooler), static_cast<QWidget *>(ui->plantGasCoolerOutlet),
                       static_cast<QWidget *>(ui->plantReceiver), static_cast<QWidget *>(ui->plantPressureReceiver)})
        ui->plantForm->setRowVisible(w, transcritical);
    ui->plantLowEvaporating->setValues(m_plant.lowEvaporatingC ? std::vector<double>{*m_plant.lowEvaporatingC}
                                                               : std::vector<double>{});
    ui->plantEfficiency->setValue(m_plant.isentropicEfficiency.value_or(0.7));
    ui->plantEfficiency->setEnabled(!m_plant.dischargeC);
    ui->plantDischarge->setValues(m_plant.dischargeC ? std::vector<double>{*m_plant.dischargeC} : std::vector<double>{});
    ui->plantSuperheat->setValue(m_plant.superheatK);
    ui->plantSubcooling->setValue(m_plant.subcoolingK);
    {
        const QSignalBlocker block(ui->plantAmbient);
        ui->plantAmbient->setCurrentIndex(std::max(0, ui->plantAmbient->findData(static_cast<int>(m_plant.ambient))));
    }
    const auto optional = [](const std::optional<double> &v) { return v ? std::vector<double>{*v} : std::vector<double>{}; };
    ui->plantPressureHigh->setValues(optional(m_plant.designPressureHighBar));
    ui->plantPressureLow->setValues(optional(m_plant.designPressureLowBar));
    ui->plantPressureReceiver->setValues(optional(m_plant.designPressureReceiverBar));
    fillLimits();
    showUnits();
}

void PlantView::fillLimits()
{
    const auto kind = static_cast<SegmentKind>(ui->limitKind->currentData().toInt());
    const design::KindLimits &l = m_plant.limits.of(kind);
    const bool pumped = design::budgetedInKilopascals(m_plant, kind);
    ui->limitBudget->setRange(0, pumped ? circuitfile::kMaxBudgetKPa : circuitfile::kMaxBudgetK, true);
    ui->limitBudget->setQuantity(pumped ? units::Quantity::PressureDrop : units::Quantity::TemperatureDifference);
    // A drain is on no budgeted path.
    ui->limitBudget->setEnabled(kind != SegmentKind::CondenserDrain);
    ui->limitBudget->setValue(design::budgetOf(m_plant, kind));
    ui->limitCeiling->setValue(l.maxVelocityMS);
}

void PlantView::plantFieldEdited(int field)
{
    try {
        const QList<NumberField *> fields = {ui->plantEvaporating,    ui->plantCondensing,      ui->plantSuperheat,
                                             ui->plantSubcooling,     ui->plantPressureHigh,    ui->plantPressureLow,
                                             ui->limitBudget,         ui->limitCeiling,         ui->plantGasCooler,
                                             ui->plantGasCoolerOutlet, ui->plantReceiver,       ui->plantLowEvaporating,
                                             ui->plantPressureReceiver, ui->plantEfficiency,   ui->plantDischarge};
        for (NumberField *f : fields)
            f->revalidate();
        const QString problem = inputProblem();
        if (!problem.isEmpty()) {
            setStale(true, problem);
            return;
        }
        design::Plant after = m_plant;
        QString text;
        switch (field) {
        case RefrigerantField:
            after.refrigerant = ui->plantRefrigerant->currentData().toString().toStdString();
            // Only R744 runs transcritical here.
            if (after.transcritical && after.refrigerant != "R744") {
                after.transcritical.reset();
                after.designPressureReceiverBar.reset();
            }
            text = tr("Refrigerant %1").arg(ui->plantRefrigerant->currentText());
            break;
        case EvaporatingField:
            after.evaporatingC = *ui->plantEvaporating->value();
            text = tr("Evaporating temperature");
            break;
        case CondensingField:
            after.condensingC = *ui->plantCondensing->value();
            text = tr("Condensing temperature");
            break;
        case SuperheatField:
            after.superheatK = *ui->plantSuperheat->value();
            text = tr("Superheat");
            break;
        case SubcoolingField:
            after.subcoolingK = *ui->plantSubcooling->value();
            text = tr("Subcooling");
            break;
        case AmbientField:
            after.ambient = static_cast<design::AmbientClass>(ui->plantAmbient->currentData().toInt());
            text = tr("Ambient class");
            break;
        case PressureHighField:
        case PressureLowField: {
            const std::vector<double> v =
                *(field == PressureHighField ? ui->plantPressureHigh : ui->plantPressureLow)->values();
            std::optional<double> &to = field == PressureHighField ? after.designPressureHighBar : after.designPressureLowBar;
            to.reset();
            if (!v.empty())
                to = v.front();
            text = field == PressureHighField ? tr("Design pressure of the high side") : tr("Design pressure of the low side");
            break;
        }
        case PressureReceiverField: {
            const std::vector<double> v = *ui->plantPressureReceiver->values();
            after.designPressureReceiverBar.reset();
            if (!v.empty())
                after.designPressureReceiverBar = v.front();
            text = tr("Design pressure of the receiver side");
            break;
        }
        case TranscriticalField:
            // Off, the receiver side goes with the receiver.
            if (ui->plantTranscritical->isChecked()) {
                after.transcritical = design::TranscriticalInput{};
            } else {
                after.transcritical.reset();
                after.designPressureReceiverBar.reset();
            }
            text = ui->plantTranscritical->isChecked() ? tr("Transcritical") : tr("Condensing");
            break;
        case GasCoolerField:
        case GasCoolerOutletField:
        case ReceiverField: {
            if (!after.transcritical)
                return;
            design::TranscriticalInput &tc = *after.transcritical;
            if (field == GasCoolerField) {
                tc.gasCoolerBar = *ui->plantGasCooler->value();
                text = tr("Gas cooler pressure");
            } else if (field == GasCoolerOutletField) {
                tc.gasCoolerOutletC = *ui->plantGasCoolerOutlet->value();
                text = tr("Gas cooler outlet temperature");
            } else {
                tc.receiverBar = *ui->plantReceiver->value();
                text = tr("Receiver pressure");
            }
            break;
        }
        case EfficiencyField:
            if (after.dischargeC)
                return;
            after.isentropicEfficiency = *ui->plantEfficiency->value();
            text = tr("Isentropic efficiency");
            break;
        case DischargeField: {
            const std::vector<double> v = *ui->plantDischarge->values();
            after.dischargeC.reset();
            after.isentropicEfficiency.reset();
            if (v.empty())
                after.isentropicEfficiency = ui->plantEfficiency->value().value_or(0.7);
            else
                after.dischargeC = v.front();
            ui->plantEfficiency->setEnabled(v.empty());
            text = tr("Discharge temperature");
            break;
        }
        case LowEvaporatingField: {
            const std::vector<double> v = *ui->plantLowEvaporating->values();
            after.lowEvaporatingC.reset();
            if (!v.empty())
                after.lowEvaporatingC = v.front();
            text = tr("Booster evaporating temperature");
            break;
        }
        default: {
            const int at = field - kLimitFields;
            if (at < 0 || at >= 2 * int(kKinds.size()))
                return;
            const auto kind = static_cast<SegmentKind>(at / 2);
            design::KindLimits &l = after.limits.of(kind);
            if (at % 2 == 0) {
                const bool supercritical = kind != SegmentKind::PumpedLiquid && design::budgetedInKilopascals(after, kind);
                (supercritical ? l.budgetKPa : l.budget) = *ui->limitBudget->value();
                text = tr("Budget of %1").arg(reporttext::segmentKindTitle(kind));
            } else {
                l.maxVelocityMS = *ui->limitCeiling->value();
                text = tr("Velocity ceiling of %1").arg(reporttext::segmentKindTitle(kind));
            }
            break;
        }
        }
        if (circuitfile::WritePlant(after) == circuitfile::WritePlant(m_plant)) {
            schedule();
            return;
        }
        push(std::move(after), text, field, m_selected);
    } catch (const std::exception &e) {
        setStale(true, QString::fromUtf8(e.what()));
    }
}

QString PlantView::inputProblem() const
{
    for (NumberField *f : {ui->plantEvaporating, ui->plantCondensing, ui->plantSuperheat, ui->plantSubcooling,
                           ui->plantPressureHigh, ui->plantPressureLow, ui->limitBudget, ui->limitCeiling,
                           ui->plantGasCooler, ui->plantGasCoolerOutlet, ui->plantReceiver, ui->plantLowEvaporating,
                           ui->plantPressureReceiver, ui->plantEfficiency, ui->plantDischarge})
        if (f->isVisibleTo(ui->plantBox) && f->isEnabled() && !f->isValid())
            return tr("%1: %2").arg(f->accessibleName(), f->problem());
    if (LoadIndex(m_plant, m_selectedLoad) >= 0) {
        if (ui->loadId->property("invalid").toBool())
            return tr("%1: %2").arg(ui->loadId->accessibleName(), ui->loadId->toolTip());
        for (NumberField *f : {ui->loadCapacity, ui->loadMinimum, ui->loadEvaporating})
            if (!f->isValid())
                return tr("%1: %2").arg(f->accessibleName(), f->problem());
    }
    if (!FindSegment(m_plant, m_selected))
        return {};
    if (ui->segmentId->property("invalid").toBool())
        return tr("%1: %2").arg(ui->segmentId->accessibleName(), ui->segmentId->toolTip());
    for (NumberField *f : {ui->segmentLength, ui->segmentRise, ui->segmentExtraLength, ui->segmentComponents})
        if (!f->isValid())
            return tr("%1: %2").arg(f->accessibleName(), f->problem());
    return {};
}

void PlantView::fieldEdited(int field)
{
    try {
        design::Segment *s = FindSegment(m_plant, m_selected);
        if (!s)
            return;
        // A line edit says it was edited before it says its text changed,
        // on which a field checks itself: the check comes first here.
        for (NumberField *f : {ui->segmentLength, ui->segmentRise, ui->segmentExtraLength, ui->segmentComponents})
            f->revalidate();
        // The id is checked here: the other fields check themselves.
        const QString id = ui->segmentId->text().trimmed();
        QString idProblem;
        if (id.isEmpty())
            idProblem = tr("A segment needs an id.");
        else if (id == Q(design::kPlantRoot))
            idProblem = tr("“plant” names the plant end.");
        else if (id != m_selected && FindSegment(m_plant, id))
            idProblem = tr("Another segment is called %1.").arg(id);
        MarkId(ui->segmentId, idProblem);
        const QString problem = inputProblem();
        if (!problem.isEmpty()) {
            setStale(true, problem);
            return;
        }
        design::Plant after = m_plant;
        design::Segment &n = *FindSegment(after, m_selected);
        QString text;
        switch (field) {
        case IdField: {
            text = tr("Rename %1 to %2").arg(m_selected, id);
            const std::string old = n.id;
            for (design::Segment &o : after.segments)
                if (o.to == old)
                    o.to = id.toStdString();
            n.id = id.toStdString();
            // Typed back to its name: nothing to do but clear the mark.
            if (id == m_selected) {
                schedule();
                return;
            }
            push(std::move(after), text, IdField, id);
            return;
        }
        case KindField: {
            const auto kind = static_cast<SegmentKind>(ui->kind->currentData().toInt());
            if (kind == n.kind) {
                schedule();
                return;
            }
            // The segment takes the segments below it along; it leaves a
            // segment of the old kind for the plant.
            for (design::Segment &o : after.segments)
                if (o.id == n.id || IsBelow(m_plant, o.id, n.id))
                    o.kind = kind;
            if (n.to != design::kPlantRoot) {
                const design::Segment *up = FindSegment(after, Q(n.to));
                if (!up || up->kind != kind)
                    n.to = std::string(design::kPlantRoot);
            }
            text = tr("Make %1 %2").arg(m_selected, reporttext::segmentKindTitle(kind));
            break;
        }
        case ToField:
            if (!moveSegment(m_selected, ui->flowsInto->currentData().toString()))
                fillInputs();
            return;
        case LoadField: {
            const QString load = ui->load->currentData().toString();
            if (load.isEmpty())
                n.load.reset();
            else
                n.load = load.toStdString();
            text = tr("Load of %1").arg(m_selected);
            break;
        }
        case CatalogueField:
            n.catalogue = ui->segmentCatalogue->currentData().toString().toStdString();
            text = tr("Catalogue of %1").arg(m_selected);
            break;
        case LengthField:
            n.lengthM = *ui->segmentLength->value();
            text = tr("Length of %1").arg(m_selected);
            break;
        case RiseField:
            n.riseM = *ui->segmentRise->value();
            text = tr("Rise of %1").arg(m_selected);
            break;
        case ExtraLengthField:
            n.extraLengthM = *ui->segmentExtraLength->value();
            text = tr("Extra length of %1").arg(m_selected);
            break;
        case ComponentsField:
            n.componentsKPa = *ui->segmentComponents->values();
            text = tr("Components of %1").arg(m_selected);
            break;
        case DiversityField:
            n.diversityPercent = ui->segmentDiversity->value();
            text = tr("Diversity of %1").arg(m_selected);
            break;
        case MinimumLoadsField:
            n.minimumLoads.clear();
            // In the order of the loads, as a file lists them.
            for (int i = 0; i < ui->segmentMinimumLoads->count(); ++i)
                if (ui->segmentMinimumLoads->item(i)->checkState() == Qt::Checked)
                    n.minimumLoads.push_back(ui->segmentMinimumLoads->item(i)->data(Qt::UserRole).toString().toStdString());
            text = tr("Minimum loads of %1").arg(m_selected);
            break;
        default: {
            const int i = field - FittingsField;
            if (i < 0 || i >= 9)
                return;
            *FittingCount(n.fittings, i) = fittingBox(i)->value();
            text = tr("Fittings of %1").arg(m_selected);
            break;
        }
        }
        // A value typed back to what the plant holds (after a mark, say)
        // makes no step; the design runs again to take the mark's grey off.
        if (circuitfile::WritePlant(after) == circuitfile::WritePlant(m_plant)) {
            schedule();
            return;
        }
        push(std::move(after), text, field, m_selected);
    } catch (const std::exception &e) {
        setStale(true, QString::fromUtf8(e.what()));
    }
}

void PlantView::push(design::Plant after, const QString &text, int field, const QString &selectAfter)
{
    // A field's own step leaves the fields as typed: writing them again
    // would move the cursor and tidy "12." away under the typing hand.
    m_keepInputs = field == IdField || (field >= LengthField && field < kLoadFields);
    m_keepLoadInputs = field >= kLoadFields;
    // A switch that shows other fields (transcritical, the refrigerant that
    // allows it) is not typed: the fields follow it.
    m_keepPlantInputs = field > RefrigerantField && field < kLoadFields && field != TranscriticalField;
    m_undo->push(new PlantStep(this, m_plant, std::move(after), text, field, m_selected, selectAfter));
    m_keepInputs = false;
    m_keepLoadInputs = false;
    m_keepPlantInputs = false;
}

void PlantView::loadFieldEdited(int which)
{
    try {
        const int index = LoadIndex(m_plant, m_selectedLoad);
        if (index < 0)
            return;
        for (NumberField *f : {ui->loadCapacity, ui->loadMinimum, ui->loadEvaporating})
            f->revalidate();
        const QString id = ui->loadId->text().trimmed();
        QString idProblem;
        if (id.isEmpty())
            idProblem = tr("A load needs an id.");
        else if (id != m_selectedLoad && FindLoad(m_plant, id))
            idProblem = tr("Another load is called %1.").arg(id);
        MarkId(ui->loadId, idProblem);
        const QString problem = inputProblem();
        if (!problem.isEmpty()) {
            setStale(true, problem);
            return;
        }
        design::Plant after = m_plant;
        design::Load &l = after.loads[std::size_t(index)];
        const QString name = m_selectedLoad;
        QString text;
        switch (which) {
        case LoadIdField:
            if (id == name) {
                schedule();
                return;
            }
            RenameLoadOnSegments(after, l.id, id.toStdString());
            l.id = id.toStdString();
            text = tr("Rename %1 to %2").arg(name, id);
            m_selectedLoad = id;
            break;
        case LoadCapacityField:
            l.capacityKW = *ui->loadCapacity->value();
            l.massFlowKgH.reset();
            text = tr("Capacity of %1").arg(name);
            break;
        case LoadMinimumField: {
            const std::vector<double> v = *ui->loadMinimum->values();
            // Typed in kW, it is kept in kW; the share it replaces goes.
            l.minimumCapacityPercent.reset();
            l.minimumCapacityKW.reset();
            if (!v.empty())
                l.minimumCapacityKW = v.front();
            text = tr("Minimum load of %1").arg(name);
            break;
        }
        case LoadEvaporatingField: {
            const std::vector<double> v = *ui->loadEvaporating->values();
            l.evaporatingC.reset();
            if (!v.empty())
                l.evaporatingC = v.front();
            text = tr("Evaporating temperature of %1").arg(name);
            break;
        }
        case LoadCirculationField: {
            const double n = ui->loadCirculation->value();
            l.circulationRate.reset();
            l.outletQuality.reset();
            if (n >= 1)
                l.circulationRate = n;
            else if (n > 0) {
                // Between the default and 1: no rate is below 1.
                const QSignalBlocker block(ui->loadCirculation);
                ui->loadCirculation->setValue(1);
                l.circulationRate = 1;
            }
            text = tr("Circulation rate of %1").arg(name);
            break;
        }
        case LoadStageField:
            // A low-stage load evaporates at the booster's temperature: its
            // own temperature and overfeed go.
            l.stage = ui->loadLowStage->isChecked() ? design::Stage::Low : design::Stage::Medium;
            if (l.stage == design::Stage::Low) {
                l.evaporatingC.reset();
                l.circulationRate.reset();
                l.outletQuality.reset();
            }
            text = l.stage == design::Stage::Low ? tr("%1 on the booster").arg(name) : tr("%1 off the booster").arg(name);
            break;
        default:
            return;
        }
        if (circuitfile::WritePlant(after) == circuitfile::WritePlant(m_plant)) {
            schedule();
            return;
        }
        push(std::move(after), text, kLoadFields + kLoadStride * index + which, m_selected);
    } catch (const std::exception &e) {
        setStale(true, QString::fromUtf8(e.what()));
    }
}

bool PlantView::addLoad()
{
    design::Plant after = m_plant;
    int k = int(after.loads.size()) + 1;
    while (FindLoad(after, QStringLiteral("E%1").arg(k)))
        ++k;
    design::Load n;
    n.id = QStringLiteral("E%1").arg(k).toStdString();
    n.capacityKW = 10;
    const QString id = Q(n.id);
    after.loads.push_back(std::move(n));
    m_selectedLoad = id;
    push(std::move(after), tr("Add load %1").arg(id), NoField, m_selected);
    return true;
}

bool PlantView::removeLoad(const QString &id)
{
    design::Plant after = m_plant;
    const int index = LoadIndex(after, id);
    if (index < 0)
        return false;
    after.loads.erase(after.loads.begin() + index);
    RenameLoadOnSegments(after, id.toStdString(), {});
    m_selectedLoad = after.loads.empty() ? QString() : Q(after.loads[std::min<std::size_t>(index, after.loads.size() - 1)].id);
    push(std::move(after), tr("Remove load %1").arg(id), NoField, m_selected);
    return true;
}

bool PlantView::renameLoad(const QString &id, const QString &newId)
{
    design::Plant after = m_plant;
    design::Load *l = FindLoad(after, id);
    const QString n = newId.trimmed();
    if (!l || n.isEmpty() || n == id || FindLoad(after, n))
        return false;
    RenameLoadOnSegments(after, id.toStdString(), n.toStdString());
    l->id = n.toStdString();
    m_selectedLoad = n;
    push(std::move(after), tr("Rename %1 to %2").arg(id, n), NoField, m_selected);
    return true;
}

bool PlantView::addSegment()
{
    design::Plant after = m_plant;
    design::Segment n;
    int k = int(after.segments.size()) + 1;
    while (FindSegment(after, QStringLiteral("S%1").arg(k)))
        ++k;
    n.id = QStringLiteral("S%1").arg(k).toStdString();
    if (design::Segment *up = FindSegment(after, m_selected)) {
        n.to = up->id;
        n.kind = up->kind;
        n.catalogue = up->catalogue;
        // The load at its end now ends further on, at the new segment's.
        n.load = up->load;
        up->load.reset();
    } else {
        n.to = std::string(design::kPlantRoot);
    }
    const QString id = Q(n.id);
    after.segments.push_back(std::move(n));
    push(std::move(after), tr("Add %1").arg(id), NoField, id);
    return true;
}

bool PlantView::removeSegment(const QString &id)
{
    design::Plant after = m_plant;
    const auto it = std::find_if(after.segments.begin(), after.segments.end(),
                                 [&](const design::Segment &s) { return Q(s.id) == id; });
    if (it == after.segments.end())
        return false;
    // What flowed into it flows where it did; a leaf's load is left at no
    // segment of the line, or at its parent where that is now a leaf.
    const std::string to = it->to;
    const std::optional<std::string> load = it->load;
    bool hadChildren = false;
    for (design::Segment &o : after.segments)
        if (o.to == it->id) {
            o.to = to;
            hadChildren = true;
        }
    after.segments.erase(it);
    if (!hadChildren && load && to != design::kPlantRoot) {
        design::Segment *up = FindSegment(after, Q(to));
        const bool upIsLeaf = up && std::none_of(after.segments.begin(), after.segments.end(),
                                                 [&](const design::Segment &o) { return o.to == up->id; });
        if (upIsLeaf && !up->load)
            up->load = load;
    }
    const QString select = to == design::kPlantRoot ? QString() : Q(to);
    push(std::move(after), tr("Remove %1").arg(id), NoField, select);
    return true;
}

bool PlantView::moveSegment(const QString &id, const QString &to)
{
    design::Plant after = m_plant;
    design::Segment *s = FindSegment(after, id);
    if (!s || to == id || Q(s->to) == to)
        return false;
    if (to != Q(design::kPlantRoot)) {
        const design::Segment *up = FindSegment(after, to);
        if (!up || up->kind != s->kind || IsBelow(after, up->id, s->id))
            return false;
    }
    s->to = to.toStdString();
    push(std::move(after), tr("Move %1 into %2").arg(id, to), NoField, id);
    return true;
}

bool PlantView::renameSegment(const QString &id, const QString &newId)
{
    design::Plant after = m_plant;
    design::Segment *s = FindSegment(after, id);
    const QString n = newId.trimmed();
    if (!s || n.isEmpty() || n == Q(design::kPlantRoot) || n == id || FindSegment(after, n))
        return false;
    for (design::Segment &o : after.segments)
        if (Q(o.to) == id)
            o.to = n.toStdString();
    s->id = n.toStdString();
    push(std::move(after), tr("Rename %1 to %2").arg(id, n), NoField, n);
    return true;
}

void PlantView::schedule()
{
    m_timer->start();
}

void PlantView::recomputeNow()
{
    m_timer->stop();
    recompute();
}

void PlantView::recompute()
{
    try {
        const QString problem = inputProblem();
        if (!problem.isEmpty()) {
            setStale(true, problem);
            return;
        }
        const std::vector<design::PlantFault> faults = design::checkPlant(m_plant);
        if (!faults.empty()) {
            setStale(true, reporttext::faultText(faults.front()));
            return;
        }
        m_design = design::designPlant(m_plant);
        fillResults();
        const reporttext::Reader reader{m_locale, m_units};
        QStringList parts;
        for (const design::LineSummary &line : m_design->lines)
            if (line.critical < m_design->paths.size()) {
                const design::PathResult &p = m_design->paths[line.critical];
                const QString loss = design::budgetedInKilopascals(m_plant, p.kind)
                                         ? reporttext::figure(reader, units::Quantity::PressureDrop, p.dpKPa, 1)
                                         : reporttext::figure(reader, units::Quantity::TemperatureDifference, p.dtK, 2);
                // A plant-wide line has one path, from no load.
                if (p.load.empty()) {
                    parts << tr("%1: %2").arg(reporttext::segmentKindTitle(line.kind), loss);
                    continue;
                }
                parts << tr("%1: critical %2, %3")
                             .arg(reporttext::segmentKindTitle(line.kind), Q(p.load), loss);
            }
        setStale(false, parts.join(QStringLiteral(" · ")));
    } catch (const design::DesignError &e) {
        setStale(true, tr("The design failed: %1").arg(QString::fromUtf8(e.what())));
    } catch (const std::exception &e) {
        setStale(true, tr("The design failed: %1").arg(QString::fromUtf8(e.what())));
    } catch (...) {
        setStale(true, tr("The design failed for an unknown reason."));
    }
}

void PlantView::setStale(bool stale, const QString &why)
{
    m_stale = stale;
    m_status = why;
    for (QWidget *w : {static_cast<QWidget *>(ui->segmentCandidates), static_cast<QWidget *>(ui->paths),
                       static_cast<QWidget *>(ui->findings), static_cast<QWidget *>(ui->segmentHeadline),
                       static_cast<QWidget *>(ui->spread)})
        w->setEnabled(!stale);
    ui->drawing->setStale(stale);
    emit statusChanged(why, stale);
}

void PlantView::fillResults()
{
    if (m_design) {
        const reporttext::Reader reader{m_locale, m_units};
        for (QTreeWidgetItemIterator it(ui->segments); *it; ++it) {
            const design::SegmentResult *s = m_design->segment((*it)->data(0, Qt::UserRole).toString().toStdString());
            (*it)->setText(2, s && s->chosen < s->candidates.size()
                                  ? reporttext::tubeLabel(s->candidates[s->chosen].row, m_locale)
                                  : QString());
        }
        ui->drawing->setDesign(*m_design, reader);
    }
    fillCandidates();
    fillPaths();
}

void PlantView::fillCandidates()
{
    QTableWidget *t = ui->segmentCandidates;
    t->setRowCount(0);
    ui->segmentHeadline->clear();
    if (!m_design)
        return;
    const design::SegmentResult *s = m_design->segment(m_selected.toStdString());
    if (!s)
        return;
    using units::Quantity;
    const reporttext::Reader r{m_locale, m_units};
    const bool hasTemperature =
        !design::budgetedInKilopascals(m_design->plant, s->kind) && s->kind != SegmentKind::CondenserDrain;
    QString headline = tr("%1 %2: %3, at minimum %4")
                           .arg(reporttext::segmentKindTitle(s->kind), m_selected,
                                reporttext::figure(r, Quantity::MassFlow, s->massFlowKgH, 1),
                                reporttext::figure(r, Quantity::MassFlow, s->minimumMassFlowKgH, 1));
    if (s->chosen < s->candidates.size())
        headline += QStringLiteral("; ") +
                    (s->fits ? tr("recommended %1").arg(reporttext::tubeLabel(s->candidates[s->chosen].row, m_locale))
                             : tr("no row meets its limits, %1 taken")
                                   .arg(reporttext::tubeLabel(s->candidates[s->chosen].row, m_locale)));
    if (s->oilRiser)
        headline += QStringLiteral("; ") + tr("a riser sized first for oil");
    ui->segmentHeadline->setText(headline);
    t->setRowCount(int(s->candidates.size()));
    QFont bold = t->font();
    bold.setBold(true);
    for (std::size_t i = 0; i < s->candidates.size(); ++i) {
        const design::SegmentCandidate &c = s->candidates[i];
        const QString verdict = reporttext::segmentRowVerdictText(c, r);
        const QString cells[ColCount] = {
            reporttext::tubeLabel(c.row, m_locale),
            reporttext::number(r, Quantity::Velocity, c.velocityMS, 2),
            reporttext::number(r, Quantity::Velocity, c.velocityMinLoadMS, 2),
            reporttext::number(r, Quantity::PressureDrop, c.dpKPa, 2),
            hasTemperature ? reporttext::number(r, Quantity::TemperatureDifference, c.dtK, 3) : QStringLiteral("–"),
            reporttext::fixed(units::toShown(m_units, Quantity::PressureDrop, c.gradient) /
                                  units::toShown(m_units, Quantity::Length, 1),
                              4, m_locale),
            reporttext::number(r, Quantity::GaugePressure, c.mawpBar, 1),
            verdict};
        for (int col = 0; col < ColCount; ++col) {
            auto *item = new QTableWidgetItem(cells[col]);
            item->setTextAlignment(col == ColVerdict || col == ColSize ? Qt::AlignLeft | Qt::AlignVCenter
                                                                       : Qt::AlignRight | Qt::AlignVCenter);
            if (i == s->chosen)
                item->setFont(bold);
            t->setItem(int(i), col, item);
        }
        // The cells of a failed limit say why.
        for (const design::SegmentFailure &f : c.failed) {
            const int col = f.kind == design::SegmentLimit::Gradient    ? ColGradient
                            : f.kind == design::SegmentLimit::OilReturn ? ColVelocityMin
                            : f.kind == design::SegmentLimit::Pressure  ? ColMawp
                                                                        : ColVelocity;
            t->item(int(i), col)->setForeground(QColor(0xb7, 0x1c, 0x1c));
            t->item(int(i), col)->setToolTip(verdict);
        }
        t->item(int(i), ColVerdict)->setToolTip(verdict);
        if (i == s->chosen)
            t->item(int(i), ColSize)->setToolTip(s->fits ? tr("Recommended") : tr("Taken: no row meets its limits"));
    }
    t->resizeColumnsToContents();
    if (s->chosen < s->candidates.size())
        t->scrollToItem(t->item(int(s->chosen), 0), QAbstractItemView::PositionAtCenter);
}

void PlantView::fillPaths()
{
    QTableWidget *t = ui->paths;
    t->setRowCount(0);
    ui->findings->clear();
    ui->spread->clear();
    if (!m_design)
        return;
    using units::Quantity;
    const reporttext::Reader r{m_locale, m_units};
    t->setRowCount(int(m_design->paths.size()));
    QFont bold = t->font();
    bold.setBold(true);
    for (std::size_t i = 0; i < m_design->paths.size(); ++i) {
        const design::PathResult &p = m_design->paths[i];
        QStringList ids;
        for (const std::string &s : p.segments)
            ids << Q(s);
        const bool pumped = design::budgetedInKilopascals(m_design->plant, p.kind);
        const QString cells[PathCount] = {
            reporttext::segmentKindTitle(p.kind), Q(p.load), ids.join(QStringLiteral(" → ")),
            pumped ? QStringLiteral("–") : reporttext::number(r, Quantity::TemperatureDifference, p.dtK, 3),
            reporttext::number(r, Quantity::PressureDrop, p.dpKPa, 2),
            pumped ? reporttext::typed(r, Quantity::PressureDrop, p.budget)
                   : reporttext::typed(r, Quantity::TemperatureDifference, p.budget),
            p.critical ? tr("critical") : QString()};
        for (int col = 0; col < PathCount; ++col) {
            auto *item = new QTableWidgetItem(cells[col]);
            if (p.critical)
                item->setFont(bold);
            if (!p.withinBudget && (col == PathDt || col == PathDp)) {
                item->setForeground(QColor(0xb7, 0x1c, 0x1c));
                item->setToolTip(tr("Over its budget"));
            }
            t->setItem(int(i), col, item);
        }
    }
    t->resizeColumnsToContents();
    QStringList spreads;
    for (const design::LineSummary &line : m_design->lines) {
        if (line.critical >= m_design->paths.size())
            continue;
        if (m_design->paths[line.critical].load.empty())
            continue;
        const bool pumped = design::budgetedInKilopascals(m_design->plant, line.kind);
        spreads << tr("%1: critical path from %2, spread %3")
                       .arg(reporttext::segmentKindTitle(line.kind), Q(m_design->paths[line.critical].load),
                            pumped ? reporttext::figure(r, Quantity::PressureDrop, line.spread, 1)
                                   : reporttext::figure(r, Quantity::TemperatureDifference, line.spread, 3));
    }
    ui->spread->setText(spreads.join(QLatin1Char('\n')));
    for (const design::Finding &f : m_design->findings)
        ui->findings->addItem(reporttext::findingText(*m_design, f, r));
    if (m_design->findings.empty())
        ui->findings->addItem(tr("No findings: every segment and path within its limits."));
}

} // namespace lirvo::designer
