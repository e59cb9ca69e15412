#include "designerwindow.h"
#include "ui_designerwindow.h"

#include "circuitfile.h"
#include "designreport.h"
#include "fluids.h"
#include "linepanel.h"
#include "numberfield.h"
#include "plantfile.h"
#include "plantview.h"
#include "reporttext.h"

#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QStatusBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QTranslator>
#include <QUndoGroup>
#include <QUndoStack>

#include <algorithm>
#include <exception>
#include <functional>

namespace lirvo::designer {

namespace {

using design::LineKind;

constexpr LineKind kAllKinds[] = {LineKind::Suction, LineKind::Discharge, LineKind::Liquid, LineKind::GasCoolerOutlet,
                                  LineKind::FlashGas};
constexpr double kZeroCelsius = 273.15;
constexpr int kMaxRecent = 8;
const char *const kRecentKey = "recentFiles";
const char *const kGeometryKey = "window/geometry";
const char *const kUnitsKey = "view/units";
// The frame the window system drew around the window when it was last
// closed: left, top, right, bottom.
const char *const kFrameKey = "window/frame";

// Room for the title bar and borders before the window system has drawn
// them, for it only reports them once the window is on screen: more than
// most desktops take.
constexpr QMargins kFrameAllowance(10, 40, 10, 10);
constexpr int kMaxFrame = 200;
// Room for a line's inputs, table and chart side by side.
constexpr QSize kPreferredSize(1360, 880);

enum MinimumKind { MinimumNone, MinimumKW, MinimumPercent };

QString PhaseTitle(fluids::Phase phase)
{
    switch (phase) {
    case fluids::Phase::Liquid: return DesignerWindow::tr("liquid");
    case fluids::Phase::Vapour: return DesignerWindow::tr("vapour");
    case fluids::Phase::Supercritical: return DesignerWindow::tr("supercritical");
    case fluids::Phase::TwoPhase: return DesignerWindow::tr("two-phase");
    }
    return {};
}

QString RowLabel(const design::LineResult &line, const QLocale &locale)
{
    if (line.recommended && *line.recommended < line.candidates.size())
        return reporttext::tubeLabel(line.candidates[*line.recommended].row, locale);
    if (line.doubleRiser && line.doubleRiser->small && line.doubleRiser->large)
        return DesignerWindow::tr("double riser");
    return DesignerWindow::tr("none");
}

// A switch of the circuit view, one undo step. The switch is already made
// when the step is pushed, so its first redo does nothing.
class SwitchCommand : public QUndoCommand {
public:
    SwitchCommand(const QString &text, std::function<void(bool)> set, bool on)
        : QUndoCommand(text), m_set(std::move(set)), m_on(on)
    {
    }
    void redo() override
    {
        if (m_first) {
            m_first = false;
            return;
        }
        m_set(m_on);
    }
    void undo() override { m_set(!m_on); }

private:
    std::function<void(bool)> m_set;
    bool m_on;
    bool m_first = true;
};

design::LineInput &LineOf(design::Circuit &c, LineKind kind)
{
    switch (kind) {
    case LineKind::Suction: return c.suction;
    case LineKind::Discharge: return c.discharge;
    case LineKind::Liquid: return c.liquid;
    case LineKind::GasCoolerOutlet: return c.gasCoolerOutlet;
    case LineKind::FlashGas: return c.flashGas;
    }
    return c.suction;
}

QString InletTitle(LineKind kind)
{
    switch (kind) {
    case LineKind::Suction: return DesignerWindow::tr("Suction");
    case LineKind::Discharge: return DesignerWindow::tr("Discharge");
    case LineKind::Liquid: return DesignerWindow::tr("Liquid");
    // Two lines: the column of states is narrow.
    case LineKind::GasCoolerOutlet: return DesignerWindow::tr("Gas-cooler\noutlet");
    case LineKind::FlashGas: return DesignerWindow::tr("Flash gas");
    }
    return {};
}

// The frame remembered from the last close, or the allowance when there is
// none or it makes no sense.
QMargins RememberedFrame()
{
    const QVariantList sides = QSettings().value(QLatin1String(kFrameKey)).toList();
    if (sides.size() != 4)
        return kFrameAllowance;
    int side[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        side[i] = sides[i].toInt(&ok);
        if (!ok || side[i] < 0 || side[i] > kMaxFrame)
            return kFrameAllowance;
    }
    return QMargins(side[0], side[1], side[2], side[3]);
}

} // namespace

QRect FitFrame(const QRect &frame, const QRect &available)
{
    if (available.isEmpty())
        return frame;
    QRect fitted(frame.topLeft(), frame.size().boundedTo(available.size()));
    fitted.moveLeft(std::clamp(fitted.left(), available.left(), available.left() + available.width() - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), available.top(), available.top() + available.height() - fitted.height()));
    return fitted;
}

void InstallTranslations(const QLocale &locale)
{
    static QList<QTranslator *> installed;
    for (QTranslator *t : installed) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    installed.clear();
    const bool russian = locale.language() == QLocale::Russian;
    const QString language = russian ? QStringLiteral("ru") : QStringLiteral("en");
    QStringList files = {QStringLiteral(":/i18n/lirvo-designer_%1.qm").arg(language),
                         QStringLiteral(":/i18n/lirvo-designer-report_%1.qm").arg(language)};
    // Qt's own words (the buttons of a message box, the file dialogs) where
    // the system has them; English is Qt's source language.
    if (russian)
        files << QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm");
    for (const QString &file : files) {
        auto *translator = new QTranslator(qApp);
        if (translator->load(file)) {
            QCoreApplication::installTranslator(translator);
            installed << translator;
        } else {
            delete translator;
        }
    }
}

DesignerWindow::DesignerWindow(QWidget *parent) : QMainWindow(parent), ui(new Ui::DesignerWindow)
{
    ui->setupUi(this);
    m_locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // The circuit's page and the plant's, one shown at a time.
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("views"));
    QWidget *circuitPage = takeCentralWidget();
    m_stack->addWidget(circuitPage);
    m_plantView = new PlantView(m_stack);
    m_plantView->setObjectName(QStringLiteral("plantView"));
    m_stack->addWidget(m_plantView);
    setCentralWidget(m_stack);
    m_panels[0] = ui->suctionPanel;
    m_panels[1] = ui->dischargePanel;
    m_panels[2] = ui->liquidPanel;
    // A transcritical circuit's two panels more are made the first time one
    // is shown (makePanels): each costs the start-up several milliseconds.
    for (int i = 0; i < 3; ++i) {
        m_panels[i]->setKind(kAllKinds[i]);
        connect(m_panels[i], &LinePanel::changed, this, &DesignerWindow::edited);
    }

    m_statusLine = new QLabel(this);
    m_statusLine->setObjectName(QStringLiteral("statusLine"));
    m_statusLine->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_statusLine->setFocusPolicy(Qt::TabFocus);
    m_statusLine->setAccessibleDescription(tr("Status"));
    statusBar()->addWidget(m_statusLine, 1);

    for (const fluids::Fluid *f : fluids::allFluids()) {
        const QString name = QString::fromUtf8(f->name().data(), static_cast<qsizetype>(f->name().size()));
        ui->refrigerant->addItem(name, name);
        ui->refrigerant->setItemData(ui->refrigerant->count() - 1,
                                     QString::fromUtf8(f->eosReference().data(),
                                                       static_cast<qsizetype>(f->eosReference().size())),
                                     Qt::ToolTipRole);
    }
    ui->refrigerant->setMaxVisibleItems(20);
    ui->minimumKind->addItems({tr("at full load"), tr("kW"), tr("% of full load")});

    // The transcritical switch and its fields, beside the condensing
    // temperature they stand in for.
    m_transcritical = new QCheckBox(tr("Transcritical, &with a gas cooler"), ui->circuitBox);
    m_transcritical->setObjectName(QStringLiteral("transcritical"));
    m_transcritical->setToolTip(tr("R744 only: the gas cooler runs above the critical pressure; a high-pressure valve "
                                   "feeds a receiver whose liquid goes to the evaporators and whose flash gas is "
                                   "bypassed to the suction."));
    ui->circuitForm->insertRow(1, m_transcritical);
    const auto addField = [this](const char *name, QLabel *&label, NumberField *&field, QWidget *after) {
        field = new NumberField(ui->circuitBox);
        field->setObjectName(QLatin1String(name));
        label = new QLabel(ui->circuitBox);
        label->setObjectName(QLatin1String(name) + QStringLiteral("Label"));
        label->setBuddy(field);
        int row = 0;
        QFormLayout::ItemRole role;
        ui->circuitForm->getWidgetPosition(after, &row, &role);
        ui->circuitForm->insertRow(row + 1, label, field);
    };
    addField("gasCoolerPressure", m_gasCoolerLabel, m_gasCooler, ui->condensing);
    addField("gasCoolerOutlet", m_gasCoolerOutletLabel, m_gasCoolerOutlet, m_gasCooler);
    addField("receiverPressure", m_receiverLabel, m_receiver, m_gasCoolerOutlet);
    // The receiver is a design-pressure side of its own, holding the liquid
    // and flash-gas lines.
    addField("pressureReceiver", m_pressureReceiverLabel, m_pressureReceiver, ui->pressureLow);
    m_gasCooler->setQuantity(units::Quantity::Pressure);
    m_gasCoolerOutlet->setQuantity(units::Quantity::Temperature);
    m_receiver->setQuantity(units::Quantity::Pressure);
    const auto addState = [this](const char *name, QLabel *&label, QLabel *&value, QWidget *after) {
        label = new QLabel(ui->statesBox);
        label->setObjectName(QLatin1String(name) + QStringLiteral("Label"));
        value = new QLabel(ui->statesBox);
        value->setObjectName(QLatin1String(name));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        int row = 0;
        QFormLayout::ItemRole role;
        ui->statesForm->getWidgetPosition(after, &row, &role);
        ui->statesForm->insertRow(row + 1, label, value);
    };
    addState("receiverPressureResult", m_receiverPressureLabel, m_receiverPressure, ui->bubble);
    addState("receiverQuality", m_receiverQualityLabel, m_receiverQuality, m_receiverPressure);
    addState("gasCoolerFlow", m_gasCoolerFlowLabel, m_gasCoolerFlow, ui->massFlowResult);
    addState("flashGasFlow", m_flashGasFlowLabel, m_flashGasFlow, m_gasCoolerFlow);

    using namespace circuitfile;
    using units::Quantity;
    for (NumberField *f : {ui->evaporating, ui->condensing, ui->dischargeTemperature})
        f->setQuantity(Quantity::Temperature);
    ui->superheat->setRange(0, kMaxSuperheatK);
    ui->superheat->setQuantity(Quantity::TemperatureDifference);
    ui->subcooling->setRange(0, kMaxSubcoolingK);
    ui->subcooling->setQuantity(Quantity::TemperatureDifference);
    // The gas cooler's lowest pressure is the fluid's critical one
    // (updateTranscritical); the receiver's highest the design checks.
    m_gasCooler->setRange(0, kMaxGasCoolerBar);
    m_receiver->setRange(0, kMaxGasCoolerBar, true);
    ui->capacity->setRange(kMinCapacityKW, kMaxCapacityKW);
    ui->capacity->setQuantity(Quantity::Capacity);
    ui->massFlow->setRange(kMinMassFlowKgH, kMaxMassFlowKgH);
    ui->massFlow->setQuantity(Quantity::MassFlow);
    ui->efficiency->setRange(kMinEfficiency, kMaxEfficiency);
    // Empty: the design pressure of the ambient class; one value: typed.
    for (NumberField *f : {ui->pressureHigh, ui->pressureLow, m_pressureReceiver}) {
        f->setList(1);
        f->setRange(0, kMaxDesignPressureBar, true);
        f->setQuantity(Quantity::GaugePressure);
        f->setPlaceholderText(tr("from the ambient class"));
    }
    for (design::AmbientClass a : {design::AmbientClass::Upto32, design::AmbientClass::Upto38,
                                   design::AmbientClass::Upto43})
        ui->ambientClass->addItem(QString(), static_cast<int>(a));
    ui->ambientClass->setToolTip(tr("The highest ambient temperature: it sets the design pressure of each side, the "
                                    "saturation pressure at 55, 59 or 63 °C on the high side and at 32, 38 or 43 °C "
                                    "on the low side."));

    m_flowGroup = new QButtonGroup(this);
    m_flowGroup->addButton(ui->byCapacity);
    m_flowGroup->addButton(ui->byMassFlow);
    m_outletGroup = new QButtonGroup(this);
    m_outletGroup->addButton(ui->byEfficiency);
    m_outletGroup->addButton(ui->byDischarge);

    for (NumberField *field : ui->circuitBox->findChildren<NumberField *>())
        connect(field, &QLineEdit::textEdited, this, &DesignerWindow::edited);
    connect(ui->refrigerant, &QComboBox::currentIndexChanged, this, [this] {
        updateTranscritical();
        edited();
    });
    connect(m_transcritical, &QCheckBox::toggled, this, [this](bool on) {
        if (m_loading)
            return;
        m_circuitUndo->push(new SwitchCommand(on ? tr("Transcritical") : tr("Subcritical"),
                                              [this](bool checked) { setTranscriticalChecked(checked); }, on));
        updateTranscritical();
        edited();
    });
    connect(ui->ambientClass, &QComboBox::currentIndexChanged, this, &DesignerWindow::edited);
    connect(ui->minimumKind, &QComboBox::currentIndexChanged, this, [this] {
        updateModes();
        edited();
    });
    for (QAbstractButton *b : {ui->byCapacity, ui->byMassFlow, ui->byEfficiency, ui->byDischarge})
        connect(b, &QAbstractButton::toggled, this, [this](bool on) {
            if (!on)
                return;
            updateModes();
            edited();
        });

    // The names a screen reader says come with the units (showUnits).
    ui->minimumLoad->setAccessibleName(tr("Minimum load, in the unit chosen beside it"));
    for (QLabel *label : ui->statesBox->findChildren<QLabel *>()) {
        if (label->textInteractionFlags() & Qt::TextSelectableByKeyboard) {
            label->setFocusPolicy(Qt::TabFocus);
            label->setWordWrap(true);
        }
    }
    ui->minimumKind->setMaximumWidth(170);
    ui->minimumLoad->setMinimumWidth(80);

    QTableWidget *t = ui->inletStates;
    t->setColumnCount(5);
    t->horizontalHeader()->setStretchLastSection(true);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->circuitColumn->setFixedWidth(430);

    QWidget *order[] = {ui->refrigerant, m_transcritical, ui->evaporating, ui->condensing, m_gasCooler,
                        m_gasCoolerOutlet, m_receiver, ui->superheat, ui->subcooling,
                        ui->byCapacity,  ui->capacity,    ui->byMassFlow, ui->massFlow,  ui->minimumKind,
                        ui->minimumLoad, ui->byEfficiency, ui->efficiency, ui->byDischarge,
                        ui->dischargeTemperature, ui->ambientClass, ui->pressureHigh, ui->pressureLow, m_pressureReceiver, ui->p0, ui->pk,
                        ui->bubble, m_receiverPressure, m_receiverQuality, ui->massFlowResult, m_gasCoolerFlow,
                        m_flashGasFlow, ui->capacityResult, ui->outlet, ui->inletStates, ui->lines};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    ui->actionNew->setShortcut(QKeySequence::New);
    ui->actionOpen->setShortcut(QKeySequence::Open);
    ui->actionSave->setShortcut(QKeySequence::Save);
    ui->actionSaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    ui->actionPrint->setShortcut(QKeySequence::Print);
    ui->actionExportPdf->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    ui->actionExportCsv->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    ui->actionQuit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    ui->actionCircuit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    ui->actionSuction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
    ui->actionDischarge->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_2));
    ui->actionLiquid->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_3));
    ui->actionAbout->setShortcut(QKeySequence::HelpContents);

    connect(ui->actionNew, &QAction::triggered, this, &DesignerWindow::newCircuit);
    auto *newPlantAction = new QAction(tr("New &plant"), this);
    newPlantAction->setObjectName(QStringLiteral("actionNewPlant"));
    newPlantAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    ui->menuFile->insertAction(ui->actionOpen, newPlantAction);
    connect(newPlantAction, &QAction::triggered, this, &DesignerWindow::newPlant);
    // Edit: the plant's undo and redo, or the circuit view's switches; a
    // field's typing has the field's own.
    auto *menuEdit = new QMenu(tr("&Edit"), this);
    menuEdit->setObjectName(QStringLiteral("menuEdit"));
    menuBar()->insertMenu(ui->menuView->menuAction(), menuEdit);
    m_circuitUndo = new QUndoStack(this);
    m_circuitUndo->setObjectName(QStringLiteral("circuitUndo"));
    m_undoGroup = new QUndoGroup(this);
    m_undoGroup->addStack(m_plantView->undoStack());
    m_undoGroup->addStack(m_circuitUndo);
    m_undoGroup->setActiveStack(m_circuitUndo);
    QAction *undo = m_undoGroup->createUndoAction(this, tr("&Undo"));
    undo->setObjectName(QStringLiteral("actionUndo"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction *redo = m_undoGroup->createRedoAction(this, tr("&Redo"));
    redo->setObjectName(QStringLiteral("actionRedo"));
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    menuEdit->addAction(undo);
    menuEdit->addAction(redo);
    connect(m_plantView->undoStack(), &QUndoStack::cleanChanged, this, [this](bool clean) {
        if (m_plantMode)
            setWindowModified(!clean);
    });
    connect(m_plantView, &PlantView::statusChanged, this, &DesignerWindow::plantStatus);
    connect(ui->actionOpen, &QAction::triggered, this, &DesignerWindow::open);
    connect(ui->actionOpenExample, &QAction::triggered, this, &DesignerWindow::openExample);
    connect(ui->actionSave, &QAction::triggered, this, &DesignerWindow::save);
    connect(ui->actionSaveAs, &QAction::triggered, this, &DesignerWindow::saveAs);
    connect(ui->actionExportPdf, &QAction::triggered, this, &DesignerWindow::exportPdf);
    connect(ui->actionExportCsv, &QAction::triggered, this, &DesignerWindow::exportCsv);
    connect(ui->actionPrint, &QAction::triggered, this, &DesignerWindow::print);
    connect(ui->actionQuit, &QAction::triggered, this, &QWidget::close);
    connect(ui->actionClearRecent, &QAction::triggered, this, [this] {
        QSettings().remove(QLatin1String(kRecentKey));
        fillRecentMenu();
    });
    connect(ui->actionCircuit, &QAction::triggered, this, [this] { ui->refrigerant->setFocus(Qt::ShortcutFocusReason); });
    connect(ui->actionSuction, &QAction::triggered, this, [this] { focusLine(LineKind::Suction); });
    connect(ui->actionDischarge, &QAction::triggered, this, [this] { focusLine(LineKind::Discharge); });
    connect(ui->actionLiquid, &QAction::triggered, this, [this] { focusLine(LineKind::Liquid); });
    m_lineActions[0] = ui->menuView->addAction(tr("Gas-cooler &outlet line"));
    m_lineActions[0]->setObjectName(QStringLiteral("actionGasCoolerOutlet"));
    m_lineActions[0]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_4));
    connect(m_lineActions[0], &QAction::triggered, this, [this] { focusLine(LineKind::GasCoolerOutlet); });
    m_lineActions[1] = ui->menuView->addAction(tr("&Flash-gas line"));
    m_lineActions[1]->setObjectName(QStringLiteral("actionFlashGas"));
    m_lineActions[1]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_5));
    connect(m_lineActions[1], &QAction::triggered, this, [this] { focusLine(LineKind::FlashGas); });
    ui->menuView->addSeparator();
    auto *unitGroup = new QActionGroup(this);
    m_unitActions[0] = ui->menuView->addAction(tr("SI &units (°C, bar, kW, m, m/s)"));
    m_unitActions[1] = ui->menuView->addAction(tr("&IP units (°F, psia, TR, ft, fpm)"));
    for (int i = 0; i < 2; ++i) {
        const auto system = i == 0 ? units::System::SI : units::System::IP;
        m_unitActions[i]->setObjectName(i == 0 ? QStringLiteral("actionUnitsSi") : QStringLiteral("actionUnitsIp"));
        m_unitActions[i]->setCheckable(true);
        unitGroup->addAction(m_unitActions[i]);
        connect(m_unitActions[i], &QAction::triggered, this, [this, system] {
            setUnitSystem(system);
            QSettings().setValue(QLatin1String(kUnitsKey), QString::fromUtf8(units::name(system).data()));
        });
    }
    m_unitActions[0]->setChecked(true);
    showUnits();
    units::System remembered = units::System::SI;
    if (units::parse(QSettings().value(QLatin1String(kUnitsKey)).toString().toStdString(), remembered))
        setUnitSystem(remembered);
    connect(ui->actionAbout, &QAction::triggered, this, [this] {
        QMessageBox::about(this, tr("About %1").arg(programName()),
                           tr("<p><b>%1</b> %2</p><p>Refrigerant lines sized by pressure drop, temperature loss "
                              "and oil return, live as the circuit is typed.</p><p>The Lirvo project.</p>")
                               .arg(programName(), QCoreApplication::applicationVersion()));
    });

    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, &DesignerWindow::recompute);

    // A field reached with Tab or its mnemonic in a column taller than the
    // screen lets it be is scrolled into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (!now || now->window() != this)
            return;
        for (QWidget *up = now->parentWidget(); up && up != this; up = up->parentWidget()) {
            if (auto *area = qobject_cast<QScrollArea *>(up); area && area->widget() && area->widget()->isAncestorOf(now)) {
                area->ensureWidgetVisible(now);
                return;
            }
        }
    });

    placeOnScreen();
    fillRecentMenu();
    // The first design comes at the first turn of the event loop, once the
    // window is on screen: it takes a few milliseconds the window need not wait for.
    fillFields(design::Circuit{});
    schedule();
}

DesignerWindow::~DesignerWindow()
{
    delete ui;
}

QString DesignerWindow::programName()
{
    return tr("Lirvo line designer");
}

QString DesignerWindow::fileArgumentHelp()
{
    return tr("The circuit file to open.");
}

LinePanel *DesignerWindow::panel(LineKind kind) const
{
    return m_panels[static_cast<int>(kind)];
}

std::vector<LineKind> DesignerWindow::lineKinds() const
{
    if (isTranscritical())
        return {LineKind::Suction, LineKind::Discharge, LineKind::GasCoolerOutlet, LineKind::Liquid,
                LineKind::FlashGas};
    return {LineKind::Suction, LineKind::Discharge, LineKind::Liquid};
}

bool DesignerWindow::isTranscritical() const
{
    return m_transcritical->isChecked();
}

void DesignerWindow::setTranscriticalChecked(bool on)
{
    {
        const QSignalBlocker block(m_transcritical);
        m_transcritical->setChecked(on);
    }
    updateTranscritical();
    edited();
}

void DesignerWindow::makePanels()
{
    for (LineKind kind : {LineKind::GasCoolerOutlet, LineKind::FlashGas}) {
        const int i = static_cast<int>(kind);
        if (m_panels[i])
            continue;
        auto *p = new LinePanel(ui->lines);
        p->hide();
        p->setObjectName(kind == LineKind::GasCoolerOutlet ? QStringLiteral("gasCoolerOutletPanel")
                                                           : QStringLiteral("flashGasPanel"));
        p->setKind(kind);
        p->setUnitSystem(m_units);
        p->setSupercritical(kind == LineKind::GasCoolerOutlet);
        p->setInput(m_idleLines[i - 3]);
        p->setResultStale(m_stale);
        connect(p, &LinePanel::changed, this, &DesignerWindow::edited);
        m_panels[i] = p;
    }
}

void DesignerWindow::updateTranscritical()
{
    const fluids::Fluid *fluid = fluids::findFluid(ui->refrigerant->currentData().toString().toStdString());
    const bool on = isTranscritical();
    // R744 is the fluid that runs transcritical. A circuit file may make
    // another fluid so, as lirvo-design allows: the switch then stays on,
    // and can be turned off, rather than lose what the file says.
    m_transcritical->setEnabled(on || (fluid && fluid->name() == "R744"));
    if (fluid) {
        // Below the critical pressure the gas cooler would condense.
        m_gasCooler->setRange(fluid->pcrit() / reporttext::kPascalPerBar, circuitfile::kMaxGasCoolerBar);
        m_gasCooler->revalidate();
    }
    QFormLayout *form = ui->circuitForm;
    form->setRowVisible(ui->condensing, !on);
    for (QWidget *w : {static_cast<QWidget *>(m_gasCooler), static_cast<QWidget *>(m_gasCoolerOutlet),
                       static_cast<QWidget *>(m_receiver), static_cast<QWidget *>(m_pressureReceiver)})
        form->setRowVisible(w, on);
    for (QWidget *w : {m_receiverPressure, m_receiverQuality, m_gasCoolerFlow, m_flashGasFlow})
        ui->statesForm->setRowVisible(w, on);

    // The tabs in the order the refrigerant flows.
    if (on)
        makePanels();
    LinePanel *gasCoolerOutlet = m_panels[static_cast<int>(LineKind::GasCoolerOutlet)];
    LinePanel *flashGas = m_panels[static_cast<int>(LineKind::FlashGas)];
    if (on && ui->lines->indexOf(gasCoolerOutlet) < 0) {
        ui->lines->insertTab(ui->lines->indexOf(ui->dischargePanel) + 1, gasCoolerOutlet,
                             LinePanel::lineTitle(LineKind::GasCoolerOutlet));
        ui->lines->insertTab(ui->lines->indexOf(ui->liquidPanel) + 1, flashGas,
                             LinePanel::lineTitle(LineKind::FlashGas));
    } else if (!on && gasCoolerOutlet && ui->lines->indexOf(gasCoolerOutlet) >= 0) {
        ui->lines->removeTab(ui->lines->indexOf(gasCoolerOutlet));
        ui->lines->removeTab(ui->lines->indexOf(flashGas));
    }
    ui->dischargePanel->setSupercritical(on);
    for (QAction *a : m_lineActions)
        a->setEnabled(on && !m_plantMode);

    const std::vector<LineKind> kinds = lineKinds();
    QTableWidget *t = ui->inletStates;
    t->setRowCount(static_cast<int>(kinds.size()));
    QStringList titles;
    for (LineKind kind : kinds)
        titles << InletTitle(kind);
    t->setVerticalHeaderLabels(titles);
    t->setAccessibleName(on ? tr("States at the inlets of the five lines") : tr("States at the inlets of the three lines"));
    showUnits();
}

QString DesignerWindow::statusText() const
{
    return m_statusLine->text();
}

void DesignerWindow::placeOnScreen()
{
    const QMargins frame = RememberedFrame();
    const QByteArray geometry = QSettings().value(QLatin1String(kGeometryKey)).toByteArray();
    if (geometry.isEmpty() || !restoreGeometry(geometry)) {
        // The window system places a new window; it has only to fit.
        QSize size = kPreferredSize;
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            size = size.boundedTo(screen->availableGeometry().size().shrunkBy(frame));
        resize(size);
        return;
    }
    // The window system fits a maximized or full-screen window itself.
    if (isMaximized() || isFullScreen())
        return;
    // A place remembered from a larger screen, or from one no longer there,
    // is bounded to the screen the window opens on. Until the window is
    // shown its position is the frame's, its size the inside's.
    const QRect outer(pos(), size().grownBy(frame));
    const QScreen *screen = QGuiApplication::screenAt(outer.center());
    if (!screen)
        screen = QGuiApplication::screenAt(outer.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect fitted = FitFrame(outer, screen->availableGeometry());
    move(fitted.topLeft());
    resize(fitted.size().shrunkBy(frame));
}

void DesignerWindow::focusLine(LineKind kind)
{
    const int index = ui->lines->indexOf(panel(kind));
    if (index < 0)
        return;
    ui->lines->setCurrentIndex(index);
    panel(kind)->firstInput()->setFocus(Qt::ShortcutFocusReason);
}

void DesignerWindow::setUnitSystem(units::System system)
{
    m_unitActions[system == units::System::IP ? 1 : 0]->setChecked(true);
    if (system == m_units)
        return;
    m_units = system;
    // The fields keep their values, shown anew; designing again words the
    // status line (a marked field's reason, a refusal) in the new units.
    for (NumberField *f : ui->circuitBox->findChildren<NumberField *>())
        f->setUnitSystem(system);
    for (LinePanel *p : m_panels)
        if (p)
            p->setUnitSystem(system);
    m_plantView->setUnitSystem(system);
    showUnits();
    // Not before the first design, which the window schedules itself.
    if (m_timer && (m_design || m_stale))
        recomputeNow();
}

void DesignerWindow::showUnits()
{
    using units::Quantity;
    const auto u = [&](Quantity q) { return reporttext::unit(q, m_units); };
    const QString t = u(Quantity::Temperature), k = u(Quantity::TemperatureDifference), p = u(Quantity::Pressure);
    ui->evaporatingLabel->setText(tr("&Evaporating temperature, %1:").arg(t));
    ui->condensingLabel->setText(tr("C&ondensing temperature, %1:").arg(t));
    ui->superheatLabel->setText(tr("Superhea&t, %1:").arg(k));
    // A transcritical circuit's subcooling is the receiver liquid's.
    ui->subcoolingLabel->setText(isTranscritical() ? tr("Su&bcooling of the receiver's liquid, %1:").arg(k)
                                                   : tr("Su&bcooling, %1:").arg(k));
    m_gasCoolerLabel->setText(tr("Gas-c&ooler pressure (absolute), %1:").arg(p));
    m_gasCoolerOutletLabel->setText(tr("Gas-cooler outlet temperature, %1:").arg(t));
    m_receiverLabel->setText(tr("Receiver pressure (absolute), %1:").arg(p));
    ui->byCapacity->setText(tr("Cooling c&apacity, %1:").arg(u(Quantity::Capacity)));
    ui->byMassFlow->setText(tr("&Mass flow, %1:").arg(u(Quantity::MassFlow)));
    ui->byDischarge->setText(tr("Dischar&ge temperature, %1:").arg(t));
    for (int i = 0; i < ui->ambientClass->count(); ++i)
        ui->ambientClass->setItemText(
            i, tr("ambient up to %1")
                   .arg(reporttext::typed(reporttext::Reader{m_locale, m_units}, Quantity::Temperature,
                                          design::ambientClassC(
                                              static_cast<design::AmbientClass>(ui->ambientClass->itemData(i).toInt())))));
    ui->pressureHighLabel->setText(tr("Design pressure, high side, %1:").arg(u(Quantity::GaugePressure)));
    ui->pressureLowLabel->setText(tr("Design pressure, low side, %1:").arg(u(Quantity::GaugePressure)));
    m_pressureReceiverLabel->setText(tr("Design pressure, receiver side, %1:").arg(u(Quantity::GaugePressure)));
    ui->minimumKind->setItemText(MinimumKW, u(Quantity::Capacity));
    ui->p0Label->setText(tr("Evaporating pressure p₀, %1:").arg(p));
    const bool transcritical = isTranscritical();
    ui->pkLabel->setText(transcritical ? tr("Gas-cooler pressure, %1:").arg(p)
                                       : tr("Condensing pressure pₖ, %1:").arg(p));
    ui->bubbleLabel->setText(transcritical ? tr("Receiver saturation temperature, %1:").arg(t)
                                           : tr("Bubble point at pₖ, %1:").arg(t));
    ui->massFlowResultLabel->setText(transcritical ? tr("Evaporator mass flow, %1:").arg(u(Quantity::MassFlow))
                                                   : tr("Mass flow, %1:").arg(u(Quantity::MassFlow)));
    m_receiverPressureLabel->setText(tr("Receiver pressure, %1:").arg(p));
    m_receiverQualityLabel->setText(tr("Vapour quality after the high-pressure valve:"));
    m_gasCoolerFlowLabel->setText(tr("Gas-cooler mass flow, %1:").arg(u(Quantity::MassFlow)));
    m_flashGasFlowLabel->setText(tr("Flash-gas mass flow, %1:").arg(u(Quantity::MassFlow)));
    ui->capacityResultLabel->setText(tr("Capacity, %1:").arg(u(Quantity::Capacity)));
    ui->outletLabel->setText(tr("Compressor outlet, %1:").arg(t));
    ui->inletStates->setHorizontalHeaderLabels({tr("t, %1").arg(t), tr("p, %1").arg(p),
                                                tr("ρ, %1").arg(u(Quantity::Density)),
                                                tr("h, %1").arg(u(Quantity::Enthalpy)), tr("Phase")});
    // Names a screen reader says, with their units: the label's own words.
    const auto said = [](QString text) {
        text.remove(QLatin1Char('&'));
        if (text.endsWith(QLatin1Char(':')))
            text.chop(1);
        return text;
    };
    for (QLabel *label : ui->circuitBox->findChildren<QLabel *>())
        if (label->buddy())
            label->buddy()->setAccessibleName(said(label->text()));
    for (auto [radio, field] : {std::pair<QAbstractButton *, QWidget *>{ui->byCapacity, ui->capacity},
                                {ui->byMassFlow, ui->massFlow},
                                {ui->byEfficiency, ui->efficiency},
                                {ui->byDischarge, ui->dischargeTemperature}})
        field->setAccessibleName(said(radio->text()));
    for (auto [label, value] : {std::pair{ui->p0Label, ui->p0}, {ui->pkLabel, ui->pk}, {ui->bubbleLabel, ui->bubble},
                                {ui->massFlowResultLabel, ui->massFlowResult},
                                {ui->capacityResultLabel, ui->capacityResult}, {ui->outletLabel, ui->outlet},
                                {m_receiverPressureLabel, m_receiverPressure},
                                {m_receiverQualityLabel, m_receiverQuality},
                                {m_gasCoolerFlowLabel, m_gasCoolerFlow}, {m_flashGasFlowLabel, m_flashGasFlow}})
        value->setAccessibleDescription(said(label->text()));
}

void DesignerWindow::updateModes()
{
    ui->capacity->setEnabled(ui->byCapacity->isChecked());
    ui->massFlow->setEnabled(ui->byMassFlow->isChecked());
    ui->efficiency->setEnabled(ui->byEfficiency->isChecked());
    ui->dischargeTemperature->setEnabled(ui->byDischarge->isChecked());
    const int kind = ui->minimumKind->currentIndex();
    ui->minimumLoad->setEnabled(kind != MinimumNone);
    if (kind == MinimumPercent) {
        ui->minimumLoad->setQuantity(std::nullopt);
        ui->minimumLoad->setRange(0, 100, true);
        ui->minimumLoad->setUnit(tr("%"));
    } else {
        ui->minimumLoad->setRange(0, circuitfile::kMaxCapacityKW, true);
        ui->minimumLoad->setQuantity(units::Quantity::Capacity);
    }
}

std::optional<design::Circuit> DesignerWindow::circuit(QString *problem) const
{
    const auto marked = [&](const QWidget *field, const QString &why) {
        if (problem)
            *problem = tr("%1: %2").arg(field->accessibleName(), why);
        return std::nullopt;
    };
    const bool transcritical = isTranscritical();
    for (NumberField *f : {ui->evaporating, ui->condensing, m_gasCooler, m_gasCoolerOutlet, m_receiver, ui->superheat,
                           ui->subcooling, ui->capacity, ui->massFlow, ui->minimumLoad, ui->efficiency,
                           ui->dischargeTemperature, ui->pressureHigh, ui->pressureLow, m_pressureReceiver}) {
        // The fields of the kind of circuit not chosen are hidden; they
        // keep their values for a switch back.
        const bool subcriticalOnly = f == ui->condensing;
        const bool transcriticalOnly =
            f == m_gasCooler || f == m_gasCoolerOutlet || f == m_receiver || f == m_pressureReceiver;
        if ((transcritical && subcriticalOnly) || (!transcritical && transcriticalOnly))
            continue;
        if (f->isEnabled() && !f->isValid())
            return marked(f, f->problem());
    }
    design::Circuit c;
    c.refrigerant = ui->refrigerant->currentData().toString().toStdString();
    c.evaporatingC = *ui->evaporating->value();
    c.condensingC = ui->condensing->value().value_or(c.condensingC);
    c.superheatK = *ui->superheat->value();
    c.subcoolingK = *ui->subcooling->value();
    if (transcritical)
        c.transcritical = design::TranscriticalInput{*m_gasCooler->value(), *m_gasCoolerOutlet->value(),
                                                     *m_receiver->value()};
    c.capacityKW.reset();
    c.massFlowKgH.reset();
    if (ui->byCapacity->isChecked())
        c.capacityKW = *ui->capacity->value();
    else
        c.massFlowKgH = *ui->massFlow->value();
    if (ui->minimumKind->currentIndex() == MinimumKW)
        c.minimumCapacityKW = *ui->minimumLoad->value();
    else if (ui->minimumKind->currentIndex() == MinimumPercent)
        c.minimumCapacityPercent = *ui->minimumLoad->value();
    c.isentropicEfficiency.reset();
    c.dischargeC.reset();
    if (ui->byEfficiency->isChecked())
        c.isentropicEfficiency = *ui->efficiency->value();
    else
        c.dischargeC = *ui->dischargeTemperature->value();
    c.ambient = static_cast<design::AmbientClass>(ui->ambientClass->currentData().toInt());
    const auto typedPressure = [](const NumberField *f) -> std::optional<double> {
        const std::optional<std::vector<double>> v = f->values();
        if (!v || v->empty())
            return std::nullopt;
        return v->front();
    };
    c.designPressureHighBar = typedPressure(ui->pressureHigh);
    c.designPressureLowBar = typedPressure(ui->pressureLow);
    if (transcritical)
        c.designPressureReceiverBar = typedPressure(m_pressureReceiver);
    const std::vector<LineKind> kinds = lineKinds();
    for (LineKind kind : kAllKinds) {
        QWidget *field = nullptr;
        QString why;
        const LinePanel *p = panel(kind);
        if (!p) {
            LineOf(c, kind) = m_idleLines[static_cast<int>(kind) - 3];
            continue;
        }
        const std::optional<design::LineInput> in = p->input(&field, &why);
        // A line without a tab cannot be edited: it keeps what it has.
        const bool shown = std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
        if (!in && shown)
            return marked(field, why);
        if (in)
            LineOf(c, kind) = *in;
    }
    return c;
}

void DesignerWindow::setCircuit(const design::Circuit &c)
{
    fillFields(c);
    recomputeNow();
}

void DesignerWindow::fillFields(const design::Circuit &c)
{
    m_loading = true;
    int index = ui->refrigerant->findData(QString::fromStdString(c.refrigerant));
    if (index < 0) {
        // A file may name a fluid by an alias; the list holds the names.
        if (const fluids::Fluid *f = fluids::findFluid(c.refrigerant))
            index = ui->refrigerant->findData(QString::fromUtf8(f->name().data(), static_cast<qsizetype>(f->name().size())));
    }
    ui->refrigerant->setCurrentIndex(std::max(index, 0));
    ui->evaporating->setValue(c.evaporatingC);
    ui->condensing->setValue(c.condensingC);
    m_transcritical->setChecked(c.transcritical.has_value());
    const design::TranscriticalInput tc = c.transcritical.value_or(design::TranscriticalInput{});
    m_gasCooler->setValue(tc.gasCoolerBar);
    m_gasCoolerOutlet->setValue(tc.gasCoolerOutletC);
    m_receiver->setValue(tc.receiverBar);
    ui->superheat->setValue(c.superheatK);
    ui->subcooling->setValue(c.subcoolingK);
    const design::Circuit defaults;
    (c.massFlowKgH && !c.capacityKW ? ui->byMassFlow : ui->byCapacity)->setChecked(true);
    ui->capacity->setValue(c.capacityKW.value_or(*defaults.capacityKW));
    // A sensible mass flow to start from when the user switches to it.
    ui->massFlow->setValue(c.massFlowKgH.value_or(1000));
    if (c.minimumCapacityKW) {
        ui->minimumKind->setCurrentIndex(MinimumKW);
        ui->minimumLoad->setValue(*c.minimumCapacityKW);
    } else if (c.minimumCapacityPercent) {
        ui->minimumKind->setCurrentIndex(MinimumPercent);
        ui->minimumLoad->setValue(*c.minimumCapacityPercent);
    } else {
        ui->minimumKind->setCurrentIndex(MinimumNone);
        ui->minimumLoad->setValue(25);
    }
    (c.dischargeC && !c.isentropicEfficiency ? ui->byDischarge : ui->byEfficiency)->setChecked(true);
    ui->efficiency->setValue(c.isentropicEfficiency.value_or(*defaults.isentropicEfficiency));
    ui->dischargeTemperature->setValue(c.dischargeC.value_or(c.condensingC + 30));
    ui->ambientClass->setCurrentIndex(std::max(0, ui->ambientClass->findData(static_cast<int>(c.ambient))));
    ui->pressureHigh->setValues(c.designPressureHighBar ? std::vector<double>{*c.designPressureHighBar}
                                                        : std::vector<double>{});
    ui->pressureLow->setValues(c.designPressureLowBar ? std::vector<double>{*c.designPressureLowBar}
                                                      : std::vector<double>{});
    m_pressureReceiver->setValues(c.designPressureReceiverBar ? std::vector<double>{*c.designPressureReceiverBar}
                                                              : std::vector<double>{});
    ui->suctionPanel->setInput(c.suction);
    ui->dischargePanel->setInput(c.discharge);
    ui->liquidPanel->setInput(c.liquid);
    m_idleLines[0] = c.gasCoolerOutlet;
    m_idleLines[1] = c.flashGas;
    for (LineKind kind : {LineKind::GasCoolerOutlet, LineKind::FlashGas})
        if (LinePanel *p = panel(kind))
            p->setInput(c.line(kind));
    updateTranscritical();
    updateModes();
    m_circuitUndo->clear();
    m_loading = false;
    setWindowModified(false);
    updateTitle();
}

void DesignerWindow::edited()
{
    if (m_loading)
        return;
    setWindowModified(true);
    schedule();
}

void DesignerWindow::schedule()
{
    m_timer->start();
}

void DesignerWindow::recomputeNow()
{
    m_timer->stop();
    recompute();
}

void DesignerWindow::recompute()
{
    // The plant view designs its own plant.
    if (m_plantMode)
        return;
    try {
        QString problem;
        const std::optional<design::Circuit> c = circuit(&problem);
        if (!c) {
            setStale(true, problem);
            return;
        }
        design::Design d = design::design(*c);
        m_design = std::move(d);
        showDesign();
        if (c->transcritical)
            setStale(false, tr("Suction %1 · discharge %2 · gas-cooler outlet %3 · liquid %4 · flash gas %5")
                                .arg(RowLabel(m_design->suction, m_locale), RowLabel(m_design->discharge, m_locale),
                                     RowLabel(m_design->gasCoolerOutlet, m_locale),
                                     RowLabel(m_design->liquid, m_locale), RowLabel(m_design->flashGas, m_locale)));
        else
            setStale(false, tr("Suction %1 · discharge %2 · liquid %3")
                                .arg(RowLabel(m_design->suction, m_locale), RowLabel(m_design->discharge, m_locale),
                                     RowLabel(m_design->liquid, m_locale)));
    } catch (const design::DesignError &e) {
        setStale(true, designErrorText(e));
    } catch (const std::exception &e) {
        setStale(true, tr("The design failed: %1").arg(QString::fromUtf8(e.what())));
    } catch (...) {
        setStale(true, tr("The design failed for an unknown reason."));
    }
}

QString DesignerWindow::designErrorText(const design::DesignError &e) const
{
    using units::Quantity;
    const reporttext::Reader reader{m_locale, m_units};
    const auto temperature = [&](double c) { return reporttext::figure(reader, Quantity::Temperature, c, 2); };
    // The field the key stands for, by the name its label gives it.
    const std::pair<const char *, QWidget *> fields[] = {
        {"evaporating_c", ui->evaporating},  {"condensing_c", ui->condensing},
        {"superheat_k", ui->superheat},      {"subcooling_k", ui->subcooling},
        {"capacity_kw", ui->capacity},       {"mass_flow_kg_h", ui->massFlow},
        {"minimum_capacity_kw", ui->minimumLoad}, {"isentropic_efficiency", ui->efficiency},
        {"discharge_c", ui->dischargeTemperature},
        {"design_pressure_high_bar_g", ui->pressureHigh}, {"design_pressure_low_bar_g", ui->pressureLow},
        {"design_pressure_receiver_bar_g", m_pressureReceiver}, {"gas_cooler_bar", m_gasCooler}, {"gas_cooler_outlet_c", m_gasCoolerOutlet}, {"receiver_bar", m_receiver}};
    QString field = QString::fromStdString(e.key());
    for (const auto &[key, widget] : fields)
        if (e.key() == key)
            field = widget->accessibleName();
    const QString fluid = ui->refrigerant->currentText();
    switch (e.problem()) {
    case design::Problem::BelowLowestTemperature:
        return tr("%1: %2 is below the lowest temperature of %3, %4.")
            .arg(field, temperature(e.value()), fluid, temperature(e.limit()));
    case design::Problem::NotBelowCritical:
        return tr("%1: %2 is not below the critical temperature of %3, %4.")
            .arg(field, temperature(e.value()), fluid, temperature(e.limit()));
    case design::Problem::EvaporatingNotBelowCondensing:
        return tr("The evaporating temperature, %1, must be below the condensing temperature, %2.")
            .arg(temperature(e.value()), temperature(e.limit()));
    case design::Problem::DischargeNotAboveCondensing:
        return tr("The discharge temperature, %1, must be above the condensing temperature, %2: the compressor "
                  "delivers superheated gas.")
            .arg(temperature(e.value()), temperature(e.limit()));
    case design::Problem::MinimumAboveFull:
        return tr("The minimum load, %1, is above the full capacity, %2.")
            .arg(reporttext::figure(reader, Quantity::Capacity, e.value(), 2),
                 reporttext::figure(reader, Quantity::Capacity, e.limit(), 2));
    case design::Problem::WetGas:
        return tr("%1: the gas would be wet, inside the two-phase region (vapour quality %2).")
            .arg(field, reporttext::fixed(e.value(), 3, m_locale));
    case design::Problem::NoViscosity:
        return tr("%1: the state at %2 is beyond the refrigerant's viscosity model.").arg(field, temperature(e.value()));
    case design::Problem::NoLiquid:
        return tr("%1: no liquid is left at the condenser outlet.").arg(field);
    case design::Problem::StateRefused:
        return tr("%1: the equation of state of %2 does not reach the state this asks for.").arg(field, fluid);
    case design::Problem::DesignPressureBelowOperating:
        return tr("%1: %2 is below the pressure the side runs at, %3.")
            .arg(field, reporttext::figure(reader, Quantity::GaugePressure, e.value(), 2),
                 reporttext::figure(reader, Quantity::GaugePressure, e.limit(), 2));
    case design::Problem::NoDesignPressure:
        return tr("%1: %2 has no saturation pressure at %3, above its critical temperature %4: type the design "
                  "pressure.")
            .arg(field, fluid, temperature(e.value()), temperature(e.limit()));
    case design::Problem::GasCoolerNotSupercritical:
        return tr("The gas cooler's pressure, %1, is below the critical pressure of %2, %3.")
            .arg(reporttext::figure(reader, Quantity::Pressure, e.value(), 2), fluid,
                 reporttext::figure(reader, Quantity::Pressure, e.limit(), 2));
    case design::Problem::ReceiverNotSubcritical:
        return tr("The receiver's pressure, %1, is not below the critical pressure of %2, %3.")
            .arg(reporttext::figure(reader, Quantity::Pressure, e.value(), 2), fluid,
                 reporttext::figure(reader, Quantity::Pressure, e.limit(), 2));
    case design::Problem::EvaporatingAboveReceiver:
        return tr("The evaporating pressure, %1, is not below the receiver's, %2.")
            .arg(reporttext::figure(reader, Quantity::Pressure, e.value(), 2),
                 reporttext::figure(reader, Quantity::Pressure, e.limit(), 2));
    case design::Problem::NoRefrigeratingEffect:
        return tr("%1: the liquid fed to the evaporators holds %2 kJ/kg, no less than the %3 kJ/kg of their gas: "
                  "no refrigerating effect.")
            .arg(field, reporttext::fixed(e.value(), 2, m_locale), reporttext::fixed(e.limit(), 2, m_locale));
    case design::Problem::Input:
        break;
    }
    // The fields admit only what the design admits, so the library's own
    // words are seldom reached: a circuit set from a file or a test.
    return tr("The design failed: %1").arg(QString::fromUtf8(e.what()));
}

void DesignerWindow::showDesign()
{
    const design::Design &d = *m_design;
    const design::CircuitStates &s = d.states;
    using units::Quantity;
    const reporttext::Reader reader{m_locale, m_units};
    const auto number = [&](Quantity q, double v, int decimals) { return reporttext::number(reader, q, v, decimals); };
    ui->p0->setText(number(Quantity::Pressure, s.p0 / 1e5, 4));
    ui->pk->setText(number(Quantity::Pressure, s.pk / 1e5, 4));
    ui->bubble->setText(number(Quantity::Temperature, s.Tbubble - kZeroCelsius, 2));
    const QString flow = number(Quantity::MassFlow, s.massFlowKgH, 1),
                  capacity = number(Quantity::Capacity, s.capacityKW, 2);
    ui->massFlowResult->setText(s.minimumLoadGiven ? tr("%1 (at minimum load %2)")
                                                         .arg(flow, number(Quantity::MassFlow, s.minimumMassFlowKgH, 1))
                                                   : flow);
    ui->capacityResult->setText(s.minimumLoadGiven ? tr("%1 (at minimum load %2)")
                                                         .arg(capacity, number(Quantity::Capacity, s.minimumCapacityKW, 2))
                                                   : capacity);
    ui->outlet->setText(number(Quantity::Temperature, s.discharge.T - kZeroCelsius, 1));
    if (s.transcritical) {
        m_receiverPressure->setText(number(Quantity::Pressure, s.pLiquid / 1e5, 4));
        m_receiverQuality->setText(reporttext::fixed(s.receiverQuality, 4, m_locale));
        m_gasCoolerFlow->setText(number(Quantity::MassFlow, s.gasCoolerMassFlowKgH, 1));
        m_flashGasFlow->setText(number(Quantity::MassFlow, s.flashGasMassFlowKgH, 1));
    }
    // The design's own lines, which the fields answer unless it is stale.
    std::vector<LineKind> kinds = {LineKind::Suction, LineKind::Discharge, LineKind::Liquid};
    if (s.transcritical)
        kinds = {LineKind::Suction, LineKind::Discharge, LineKind::GasCoolerOutlet, LineKind::Liquid, LineKind::FlashGas};
    ui->inletStates->setRowCount(static_cast<int>(kinds.size()));
    QStringList titles;
    for (LineKind kind : kinds)
        titles << InletTitle(kind);
    ui->inletStates->setVerticalHeaderLabels(titles);
    for (int r = 0; r < static_cast<int>(kinds.size()); ++r) {
        const fluids::State &st = s.inlet(kinds[static_cast<std::size_t>(r)]);
        const QString cells[] = {number(Quantity::Temperature, st.T - kZeroCelsius, 2),
                                 number(Quantity::Pressure, st.p / 1e5, 4), number(Quantity::Density, st.rho, 3),
                                 number(Quantity::Enthalpy, st.h / 1e3, 2), PhaseTitle(st.phase)};
        for (int col = 0; col < 5; ++col) {
            auto *item = new QTableWidgetItem(cells[col]);
            item->setTextAlignment(col < 4 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
            ui->inletStates->setItem(r, col, item);
        }
    }
    QTableWidget *t = ui->inletStates;
    t->resizeColumnsToContents();
    t->resizeRowsToContents();
    t->setFixedHeight(t->horizontalHeader()->height() + t->verticalHeader()->length() + 2 * t->frameWidth());
    for (LineKind kind : kinds)
        if (LinePanel *p = panel(kind))
            p->showResult(d);
}

void DesignerWindow::setStale(bool stale, const QString &why)
{
    m_stale = stale;
    ui->statesBox->setEnabled(!stale);
    for (LinePanel *p : m_panels)
        if (p)
            p->setResultStale(stale);
    m_statusLine->setText(why);
    m_statusLine->setToolTip(why);
    m_statusLine->setProperty("error", stale);
    // A style sheet on this one label only: one on the window would put every
    // widget under the style-sheet style, which costs start-up time and memory.
    m_statusLine->setStyleSheet(stale ? QStringLiteral("color: #b71c1c;") : QString());
    if (m_plantMode)
        return;
    const bool fresh = !stale && m_design;
    ui->actionExportPdf->setEnabled(fresh);
    ui->actionExportCsv->setEnabled(fresh);
    ui->actionPrint->setEnabled(fresh);
}

void DesignerWindow::updateTitle()
{
    const QString name = m_path.isEmpty() ? tr("Untitled") : QFileInfo(m_path).fileName();
    setWindowTitle(tr("%1[*] — %2").arg(name, programName()));
}

QString DesignerWindow::projectName() const
{
    return m_path.isEmpty() ? tr("Untitled") : QFileInfo(m_path).completeBaseName();
}

QString DesignerWindow::suggestedPath(const QString &suffix) const
{
    if (m_path.isEmpty())
        return tr("Untitled") + suffix;
    const QFileInfo info(m_path);
    return info.dir().filePath(info.completeBaseName() + suffix);
}

void DesignerWindow::showError(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("errorBox"));
    box.exec();
}

// ---------------------------------------------------------------- files

QString DesignerWindow::askOpenPath()
{
    return QFileDialog::getOpenFileName(this, tr("Open circuit or plant"), QFileInfo(m_path).path(),
                                        tr("Circuit and plant files (*.json);;All files (*)"));
}

QString DesignerWindow::askSavePath(const QString &caption, const QString &suggested, const QString &filter)
{
    return QFileDialog::getSaveFileName(this, caption, suggested, filter);
}

bool DesignerWindow::askPrinter(QPrinter &printer)
{
    QPrintDialog dialog(&printer, this);
    return dialog.exec() == QDialog::Accepted;
}

bool DesignerWindow::openFile(const QString &path)
{
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            showError(tr("Open circuit"), tr("Could not open %1: %2.").arg(path, file.errorString()));
            if (!QFileInfo::exists(path))
                removeRecent(path);
            return false;
        }
        // One byte past the cap tells a file that is too large from one that
        // just fits.
        const std::size_t cap = std::max(circuitfile::kMaxBytes, circuitfile::kMaxPlantBytes);
        const QByteArray bytes = file.read(static_cast<qint64>(cap) + 1);
        if (file.error() != QFileDevice::NoError) {
            showError(tr("Open circuit"), tr("Could not read %1: %2.").arg(path, file.errorString()));
            return false;
        }
        const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        if (circuitfile::IsPlantFile(text)) {
            if (static_cast<std::size_t>(bytes.size()) > circuitfile::kMaxPlantBytes) {
                showError(tr("Open plant"), tr("%1 is larger than %2 KiB.").arg(path).arg(circuitfile::kMaxPlantBytes / 1024));
                return false;
            }
            const circuitfile::PlantReadResult read = circuitfile::ReadPlant(text);
            if (!read.plant) {
                QStringList lines;
                for (const circuitfile::Problem &p : read.problems)
                    lines << QString::fromStdString(circuitfile::FormatProblem(path.toStdString(), p));
                showError(tr("Open plant"),
                          tr("%1 was not opened; what is on screen is unchanged.").arg(QFileInfo(path).fileName()) +
                              QStringLiteral("\n\n") + lines.join(QLatin1Char('\n')));
                return false;
            }
            m_path = path;
            setPlantMode(true);
            m_plantView->setPlant(*read.plant);
            setWindowModified(false);
            updateTitle();
            addRecent(path);
            return true;
        }
        if (static_cast<std::size_t>(bytes.size()) > circuitfile::kMaxBytes) {
            showError(tr("Open circuit"), tr("%1 is larger than %2 KiB; a circuit file is a few hundred bytes.")
                                              .arg(path)
                                              .arg(circuitfile::kMaxBytes / 1024));
            return false;
        }
        const circuitfile::ReadResult read = circuitfile::ReadCircuit(std::string_view(bytes.constData(), bytes.size()));
        if (!read.circuit) {
            QStringList lines;
            for (const circuitfile::Problem &p : read.problems)
                lines << QString::fromStdString(circuitfile::FormatProblem(path.toStdString(), p));
            // The located problems are the reader's own words.
            showError(tr("Open circuit"),
                      tr("%1 was not opened; the circuit on screen is unchanged.").arg(QFileInfo(path).fileName()) +
                          QStringLiteral("\n\n") + lines.join(QLatin1Char('\n')));
            return false;
        }
        m_path = path;
        setPlantMode(false);
        setCircuit(*read.circuit);
        addRecent(path);
        return true;
    } catch (const std::exception &e) {
        showError(tr("Open circuit"), QString::fromUtf8(e.what()));
        return false;
    }
}

bool DesignerWindow::saveFile(const QString &path)
{
    try {
        if (m_plantMode) {
            const QString problem = m_plantView->inputProblem();
            if (!problem.isEmpty()) {
                showError(tr("Save plant"), tr("The plant cannot be saved while a field is marked.\n%1").arg(problem));
                return false;
            }
            // The reader takes a sound tree or nothing: a file saved with a
            // fault would not open again.
            const std::vector<design::PlantFault> faults = design::checkPlant(m_plantView->plant());
            if (!faults.empty()) {
                showError(tr("Save plant"), tr("The plant cannot be saved while its tree has a fault.\n%1")
                                                .arg(reporttext::faultText(faults.front())));
                return false;
            }
            const std::string text = circuitfile::WritePlant(m_plantView->plant());
            QSaveFile file(path);
            if (!file.open(QIODevice::WriteOnly) ||
                file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
                !file.commit()) {
                showError(tr("Save plant"), tr("Could not save %1: %2.").arg(path, file.errorString()));
                return false;
            }
            m_path = path;
            m_plantView->undoStack()->setClean();
            setWindowModified(false);
            updateTitle();
            addRecent(path);
            return true;
        }
        QString problem;
        const std::optional<design::Circuit> c = circuit(&problem);
        if (!c) {
            showError(tr("Save circuit"), tr("The circuit cannot be saved while a field is marked.\n%1").arg(problem));
            return false;
        }
        const std::string text = circuitfile::WriteCircuit(*c);
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
            !file.commit()) {
            showError(tr("Save circuit"), tr("Could not save %1: %2.").arg(path, file.errorString()));
            return false;
        }
        m_path = path;
        setWindowModified(false);
        updateTitle();
        addRecent(path);
        return true;
    } catch (const std::exception &e) {
        showError(tr("Save circuit"), QString::fromUtf8(e.what()));
        return false;
    }
}

bool DesignerWindow::maybeSave()
{
    if (!isWindowModified())
        return true;
    QMessageBox box(QMessageBox::Warning, programName(),
                    (m_plantMode ? tr("The plant %1 has changes that are not saved. Save them?")
                                 : tr("The circuit %1 has changes that are not saved. Save them?"))
                        .arg(m_path.isEmpty() ? tr("Untitled") : QFileInfo(m_path).fileName()),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("unsavedChanges"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save: return save();
    case QMessageBox::Discard: return true;
    default: return false;
    }
}

void DesignerWindow::newCircuit()
{
    if (!maybeSave())
        return;
    m_path.clear();
    setPlantMode(false);
    setCircuit(design::Circuit{});
}

void DesignerWindow::newPlant()
{
    if (!maybeSave())
        return;
    m_path.clear();
    setPlantMode(true);
    m_plantView->setPlant(circuitfile::ExamplePlant());
    setWindowModified(false);
    updateTitle();
}

void DesignerWindow::setPlantMode(bool plant)
{
    m_plantMode = plant;
    m_stack->setCurrentIndex(plant ? 1 : 0);
    for (QAction *a : {ui->actionCircuit, ui->actionSuction, ui->actionDischarge, ui->actionLiquid})
        a->setEnabled(!plant);
    for (QAction *a : m_lineActions)
        a->setEnabled(!plant && isTranscritical());
    m_undoGroup->setActiveStack(plant ? m_plantView->undoStack() : m_circuitUndo);
    // The spreadsheet export is the circuit's candidate tables.
    ui->actionExportCsv->setEnabled(!plant && m_design && !m_stale);
    if (!plant) {
        m_plantView->undoStack()->clear();
        setStale(m_stale, m_statusLine->text());
    }
}

void DesignerWindow::plantStatus(const QString &text, bool stale)
{
    if (!m_plantMode)
        return;
    m_statusLine->setText(text);
    m_statusLine->setToolTip(text);
    m_statusLine->setProperty("error", stale);
    m_statusLine->setStyleSheet(stale ? QStringLiteral("color: #b71c1c;") : QString());
    const bool fresh = !stale && m_plantView->lastDesign();
    ui->actionExportPdf->setEnabled(fresh);
    ui->actionPrint->setEnabled(fresh);
    ui->actionExportCsv->setEnabled(false);
}

void DesignerWindow::open()
{
    if (!maybeSave())
        return;
    const QString path = askOpenPath();
    if (!path.isEmpty())
        openFile(path);
}

void DesignerWindow::openExample()
{
    if (!maybeSave())
        return;
    m_path.clear();
    setPlantMode(false);
    setCircuit(circuitfile::ExampleCircuit());
}

bool DesignerWindow::save()
{
    return m_path.isEmpty() ? saveAs() : saveFile(m_path);
}

bool DesignerWindow::saveAs()
{
    QString path = m_plantMode ? askSavePath(tr("Save plant"), suggestedPath(QStringLiteral(".json")),
                                             tr("Plant files (*.json);;All files (*)"))
                               : askSavePath(tr("Save circuit"), suggestedPath(QStringLiteral(".json")),
                                             tr("Circuit files (*.json);;All files (*)"));
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".json");
    return saveFile(path);
}

void DesignerWindow::addRecent(const QString &path)
{
    QSettings settings;
    QStringList list = settings.value(QLatin1String(kRecentKey)).toStringList();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    list.removeAll(absolute);
    list.prepend(absolute);
    while (list.size() > kMaxRecent)
        list.removeLast();
    settings.setValue(QLatin1String(kRecentKey), list);
    fillRecentMenu();
}

void DesignerWindow::removeRecent(const QString &path)
{
    QSettings settings;
    QStringList list = settings.value(QLatin1String(kRecentKey)).toStringList();
    list.removeAll(QFileInfo(path).absoluteFilePath());
    settings.setValue(QLatin1String(kRecentKey), list);
    fillRecentMenu();
}

void DesignerWindow::fillRecentMenu()
{
    // The list may be refilled from one of its own actions: they go later.
    for (QAction *a : ui->menuRecent->actions()) {
        ui->menuRecent->removeAction(a);
        if (a->parent() == ui->menuRecent)
            a->deleteLater();
    }
    const QStringList list = QSettings().value(QLatin1String(kRecentKey)).toStringList();
    for (int i = 0; i < list.size(); ++i) {
        const QString path = list[i];
        QAction *a = ui->menuRecent->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        a->setToolTip(path);
        a->setStatusTip(path);
        a->setData(path);
        connect(a, &QAction::triggered, this, [this, path] {
            if (maybeSave())
                openFile(path);
        });
    }
    ui->menuRecent->addSeparator();
    ui->menuRecent->addAction(ui->actionClearRecent);
    ui->actionClearRecent->setEnabled(!list.isEmpty());
}

// ---------------------------------------------------------------- reports

bool DesignerWindow::exportable()
{
    if (m_plantMode) {
        if (m_plantView->lastDesign() && !m_plantView->resultIsStale())
            return true;
        showError(programName(), tr("The design is not up to date: %1").arg(statusText()));
        return false;
    }
    if (m_design && !m_stale)
        return true;
    showError(programName(), tr("The design is not up to date: %1").arg(statusText()));
    return false;
}

void DesignerWindow::exportPdf()
{
    if (!exportable())
        return;
    QString path = askSavePath(tr("Export PDF"), suggestedPath(QStringLiteral(".pdf")), tr("PDF files (*.pdf)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    QString error;
    try {
        const ReportInfo info{projectName(), QDate::currentDate(), m_units};
        if (m_plantMode ? !writePlantPdfReport(path, *m_plantView->lastDesign(), info, &error)
                        : !writePdfReport(path, *m_design, info, &error))
            showError(tr("Export PDF"), error);
    } catch (const std::exception &e) {
        showError(tr("Export PDF"), QString::fromUtf8(e.what()));
    }
}

void DesignerWindow::exportCsv()
{
    if (m_plantMode || !exportable())
        return;
    QString path = askSavePath(tr("Export CSV"), suggestedPath(QStringLiteral(".csv")), tr("CSV files (*.csv)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    QString error;
    try {
        if (!writeCandidatesCsv(path, *m_design, m_locale, &error, m_units))
            showError(tr("Export CSV"), error);
    } catch (const std::exception &e) {
        showError(tr("Export CSV"), QString::fromUtf8(e.what()));
    }
}

void DesignerWindow::print()
{
    if (!exportable())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(projectName());
    if (!askPrinter(printer))
        return;
    try {
        const ReportInfo info{projectName(), QDate::currentDate(), m_units};
        if (m_plantMode)
            printPlantReport(printer, *m_plantView->lastDesign(), info);
        else
            printReport(printer, *m_design, info);
    } catch (const std::exception &e) {
        showError(programName(), QString::fromUtf8(e.what()));
    }
}

void DesignerWindow::closeEvent(QCloseEvent *event)
{
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    QSettings settings;
    settings.setValue(QLatin1String(kGeometryKey), saveGeometry());
    // The frame a maximized window has is no guide to the next normal one.
    if (!isMaximized() && !isFullScreen()) {
        const QRect outer = frameGeometry(), inner = geometry();
        const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                             outer.bottom() - inner.bottom());
        // A window system that draws no frame (or has not said) leaves the
        // allowance in force.
        if (!frame.isNull())
            settings.setValue(QLatin1String(kFrameKey),
                              QVariantList{frame.left(), frame.top(), frame.right(), frame.bottom()});
    }
    event->accept();
}

} // namespace lirvo::designer
