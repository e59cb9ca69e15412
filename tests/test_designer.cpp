// The design window, driven on the offscreen platform: what it shows against
// the design library and lirvo-design, its checks as typed, its files, its
// prompts, its two languages, its keyboard, its exports and its size against
// the screen.

#include "commandline.h"
#include "designerwindow.h"
#include "linepanel.h"
#include "numberfield.h"
#include "reporttext.h"

#include "circuitfile.h"
#include "design.h"
#include "designwords.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QStandardPaths>
#include <QUndoStack>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtTest>

#include <deque>
#include <functional>
#include <memory>

using namespace lirvo;
using namespace lirvo::designer;
using design::LineKind;

namespace {

// The three lines a circuit without a gas cooler designs, in the order of its tabs. Tests loop
// over them whenever they compare the window's results line by line with the library's or
// lirvo-design's.
constexpr LineKind kKinds[] = {LineKind::Suction, LineKind::Discharge, LineKind::Liquid};
// A transcritical circuit's lines in the order of their tabs.
constexpr LineKind kTranscriticalKinds[] = {LineKind::Suction, LineKind::Discharge, LineKind::GasCoolerOutlet,
                                            LineKind::Liquid, LineKind::FlashGas};

// The window with its dialogs answered from queues, as a user would answer
// them; a dialog asked for with nothing queued is a failure of the test.
class TestWindow : public DesignerWindow {
public:
    // Queued answers for the file dialogs, used front first. A test pushes paths in the order the
    // window will ask for them. Each dialog call takes one path, so two saves in one action need
    // two entries.
    std::deque<QString> openPaths, savePaths;
    QString printTo;   // a PDF file the printer writes instead of paper
    // One entry for each dialog the window asked for when no answer was queued. Tests check that
    // it is empty, so a stray dialog fails the test instead of blocking it.
    QStringList unexpected;

protected:
    // Takes the next queued path instead of showing a file dialog. With the queue empty, it logs
    // the request and returns an empty path, which is what a dismissed dialog gives.
    QString askOpenPath() override
    {
        if (openPaths.empty()) {
            unexpected << QStringLiteral("open dialog");
            return {};
        }
        QString p = openPaths.front();
        openPaths.pop_front();
        return p;
    }
    // Works like askOpenPath, but puts the caption into the logged entry so a failure says which
    // save was asked for. The directory and filter arguments are ignored.
    QString askSavePath(const QString &caption, const QString &, const QString &) override
    {
        if (savePaths.empty()) {
            unexpected << QStringLiteral("save dialog: ") + caption;
            return {};
        }
        QString p = savePaths.front();
        savePaths.pop_front();
        return p;
    }
    // Stands in for the print dialog. With printTo set, the printer is redirected to that PDF file
    // and true lets the print go ahead. Otherwise the request is logged and false refuses the
    // print.
    bool askPrinter(QPrinter &printer) override
    {
        if (printTo.isEmpty()) {
            unexpected << QStringLiteral("print dialog");
            return false;
        }
        // With PDF output the printer writes a file, so exportsCallThrough can check the file's
        // "%PDF-" header afterwards.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printTo);
        return true;
    }
};

// Answers the message boxes an action opens, in order, by the button given;
// records each box's object name and text. A box it has no answer for is
// closed and recorded as unexpected, so a test fails instead of hanging in
// the box's own event loop.
class BoxAnswerer : public QObject {
public:
    // What a box showed: its object name, its text and its buttons' texts in the order the box
    // lists them. titleInBothLanguages reads the buttons to check that Qt's own buttons are
    // translated too.
    struct Seen {
        QString name, text;
        QStringList buttons;
    };
    // One answer per box, taken front first. A test queues them before the action that opens the
    // boxes, in the order the action opens them.
    std::deque<QMessageBox::StandardButton> answers;
    QList<Seen> seen;
    QStringList unexpected;

    // A 5 ms timer keeps firing inside a message box's own nested event loop. That is how the
    // answerer reaches a box opened by a call that only returns once the box closes, such as
    // close(). The answerer must therefore exist before that call, and it stops when it goes out
    // of scope.
    BoxAnswerer()
    {
        m_poll.setInterval(5);
        connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
        m_poll.start();
    }

private:
    // Handles the active modal widget once: it records the box and clicks the queued button, or
    // closes the box and records it as unexpected.
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        // The "answered" property keeps a box from being handled twice, because the timer can fire
        // again before a clicked box has gone.
        if (!modal || !modal->isVisible() || modal->property("answered").toBool())
            return;
        modal->setProperty("answered", true);
        // A modal that is not a message box has no buttons to answer by, so it is closed and
        // recorded by its class name.
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            unexpected << modal->metaObject()->className();
            modal->close();
            return;
        }
        QStringList buttons;
        for (QAbstractButton *b : box->buttons())
            buttons << b->text();
        seen << Seen{box->objectName(), box->text(), buttons};
        // The box is still recorded in seen before it is rejected, so a test can report both what
        // appeared and that nothing answered it.
        if (answers.empty()) {
            unexpected << box->objectName() + QStringLiteral(": ") + box->text();
            box->reject();
            return;
        }
        const QMessageBox::StandardButton answer = answers.front();
        answers.pop_front();
        // button() returns null when the box has no such standard button, for example Discard on
        // an information box. That case is refused and recorded rather than left open.
        if (QAbstractButton *b = box->button(answer))
            b->click();
        else {
            unexpected << QStringLiteral("no such button in ") + box->objectName();
            box->reject();
        }
    }
    // The polling timer. It is a member, so its destructor stops it when the answerer goes out of
    // scope at the end of a test's block.
    QTimer m_poll;
};

// Finds a NumberField anywhere below root by object name. A missing name stops the whole run with
// qFatal, because every caller would go on to use the pointer.
NumberField *Field(const QWidget *root, const char *name)
{
    auto *f = root->findChild<NumberField *>(QLatin1String(name));
    if (!f)
        qFatal("no field %s", name);
    return f;
}

// Looks only inside one line's panel. Every panel has fields with the same names (length, budget,
// pressure), so searching the whole window would find the first panel's field.
NumberField *LineField(const DesignerWindow &w, LineKind kind, const char *name)
{
    return Field(w.panel(kind), name);
}

// Types `text` into the field as a user would, replacing what it held.
void Type(NumberField *field, const QString &text)
{
    // Focus comes first so that the key events go where a user's would.
    field->setFocus();
    // Selecting everything lets the typed text replace the old text instead of adding to it.
    field->selectAll();
    // An empty text clears the selection with one Backspace, because typing an empty string would
    // change nothing.
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
    // This fails if the field refused a key, for example through a validator. QCOMPARE only
    // returns from Type, so the calling test goes on after a mismatch and reports its own checks
    // too.
    QCOMPARE(field->text(), text);
}

// Lets queued work run. A second pass handles events that were posted while the first pass ran.
void Settle()
{
    // The window designs at the next turn of the event loop.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Returns the catalogue label of the line's recommended candidate, or empty when the design
// recommends none. The label is a string_view, so it is copied with its explicit length.
QString RecommendedLabel(const design::LineResult &line)
{
    if (!line.recommended)
        return {};
    const std::string_view l = line.candidates[*line.recommended].row->label;
    return QString::fromUtf8(l.data(), static_cast<qsizetype>(l.size()));
}

// The label in the table's Size column of the row shown as recommended
// (bold), or empty.
QString TableRecommended(const DesignerWindow &w, LineKind kind)
{
    // Scans every row and returns the first bold Size cell, because bold is how the table marks
    // the recommended row.
    QTableWidget *t = w.panel(kind)->table();
    for (int r = 0; r < t->rowCount(); ++r)
        if (t->item(r, 0)->font().bold())
            return t->item(r, 0)->text();
    return {};
}

// Circuits are compared through the text the library writes for them. Two circuits are equal here
// when every key and number they write is the same.
QString Circuitfile(const design::Circuit &c)
{
    return QString::fromStdString(circuitfile::WriteCircuit(c));
}

// A circuit with every input away from its default, each pair on its less
// usual side.
design::Circuit EveryInputCircuit()
{
    // Starts from the example circuit so that every key exists, then moves each value. The
    // reset/set pairs below pick the other member of each either-or input: mass flow instead of
    // capacity, a minimum in per cent instead of kW, a discharge temperature instead of an
    // efficiency.
    design::Circuit c = circuitfile::ExampleCircuit();
    c.refrigerant = "R404A";
    c.evaporatingC = -31.5;
    c.condensingC = 38.25;
    c.superheatK = 0.30000000000000004;   // 0.1 + 0.2: only the shortest text reads back exactly
    c.subcoolingK = 4.5;
    c.capacityKW.reset();
    c.massFlowKgH = 812.5;
    c.minimumCapacityKW.reset();
    c.minimumCapacityPercent = 37.5;
    c.isentropicEfficiency.reset();
    c.dischargeC = 81;
    c.suction.catalogue = "astm-b280";
    c.suction.lengthM = 42.5;
    c.suction.riseM = 4.25;
    // Nine fitting counts, all different, so a count saved into the wrong fitting would show up in
    // the round trip.
    c.suction.fittings = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    c.suction.extraLengthM = 1.5;
    c.suction.componentsKPa = {0.5, 12};
    c.suction.budgetK = 1.25;
    c.suction.maxVelocityMS = 17.5;
    c.discharge.catalogue = "asme-sch40";
    // A negative rise: this discharge line runs downwards.
    c.discharge.riseM = -2;
    c.discharge.fittings = {9, 8, 7, 6, 5, 4, 3, 2, 1};
    c.discharge.budgetK = 0.75;
    c.liquid.catalogue = "classic";
    c.liquid.lengthM = 12;
    c.liquid.componentsKPa = {20, 15, 7.5};
    c.liquid.maxVelocityMS = 1.2;
    return c;
}

// Every text a user can see or hear: labels, buttons, titles, tabs, menus,
// items, headers, tooltips and accessible names, the verdicts included.
QStringList VisibleTexts(QMainWindow *w)
{
    // Qt's "[*]" placeholder for the modified mark is removed from the title so that it is not
    // checked as a word.
    QStringList texts{w->windowTitle().remove(QStringLiteral("[*]"))};
    // findChildren searches the whole tree, including the menus that are children of the window
    // and the labels and tables inside every panel.
    for (QWidget *child : w->findChildren<QWidget *>()) {
        texts << child->toolTip() << child->accessibleName() << child->accessibleDescription();
        if (auto *l = qobject_cast<QLabel *>(child))
            texts << l->text();
        if (auto *b = qobject_cast<QAbstractButton *>(child))
            texts << b->text();
        if (auto *g = qobject_cast<QGroupBox *>(child))
            texts << g->title();
        if (auto *t = qobject_cast<QTabWidget *>(child))
            for (int i = 0; i < t->count(); ++i)
                texts << t->tabText(i);
        if (auto *c = qobject_cast<QComboBox *>(child))
            for (int i = 0; i < c->count(); ++i)
                texts << c->itemText(i);
        if (auto *e = qobject_cast<QLineEdit *>(child))
            texts << e->placeholderText();
        if (auto *t = qobject_cast<QTableWidget *>(child)) {
            for (int c = 0; c < t->columnCount(); ++c)
                if (QTableWidgetItem *h = t->horizontalHeaderItem(c))
                    texts << h->text() << h->toolTip();
            for (int r = 0; r < t->rowCount(); ++r) {
                if (QTableWidgetItem *h = t->verticalHeaderItem(r))
                    texts << h->text();
                for (int c = 0; c < t->columnCount(); ++c)
                    if (QTableWidgetItem *i = t->item(r, c))
                        texts << i->text() << i->toolTip();
            }
        }
        if (auto *m = qobject_cast<QMenu *>(child)) {
            texts << m->title();
            for (QAction *a : m->actions())
                texts << a->text();
        }
    }
    // Empty texts are dropped so that callers count and check only texts that exist;
    // russianTranslatesEveryText counts them.
    texts.removeAll(QString());
    return texts;
}

// What `program` writes on its standard output, run with `arguments`.
QByteArray Run(const QString &program, const QStringList &arguments)
{
    // Waits up to 60 seconds. A timeout, a crash or a nonzero exit all give an empty result, so
    // callers treat isEmpty as "the program failed".
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

// The panels on the line tabs, in their order.
QList<QWidget *> Tabs(const DesignerWindow &w)
{
    // The pages in the order the tab bar shows them. Comparing them with Panels checks both which
    // lines are shown and their order.
    auto *tabs = w.findChild<QTabWidget *>(QStringLiteral("lines"));
    QList<QWidget *> pages;
    for (int i = 0; i < tabs->count(); ++i)
        pages << tabs->widget(i);
    return pages;
}

// The panels of the given kinds, in the order given, for comparing with Tabs.
QList<QWidget *> Panels(const DesignerWindow &w, std::initializer_list<LineKind> kinds)
{
    QList<QWidget *> panels;
    for (LineKind kind : kinds)
        panels << w.panel(kind);
    return panels;
}

// The first English word of `text`, or empty. What stays in Latin letters
// in a Russian window: the program's name, formats, standards and their
// designations, refrigerant names, and the one-letter symbols of the
// formulae.
QString EnglishWord(QString text)
{
    // These are removed before the search for a Latin word. For example, "Хладагент R404A" keeps
    // nothing Latin once R404A is removed, while an untranslated "kW" left beside Russian would
    // still be found.
    static const QRegularExpression kept(QStringLiteral(
        "Lirvo|PDF|CSV|json|pdf|csv|EN 12735-1|ASTM B280|ACR|ASME B36\\.10M|ASME B36\\.19M|EN 378|CuFe2P|Sch|DN|"
        "\\bR[0-9][0-9A-Za-z()-]*|psia|fpm|TR|\\bft\\b"));
    // Two letters or more, so the one-letter formula symbols pass.
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    text.remove(kept);
    return word.match(text).captured();
}

QString TsPath(const char *language)
{
    // LIRVO_TEST_DATA is a string literal joined to this one at compile time. The result is the
    // path of a language's translation source file beside the designer's sources.
    return QStringLiteral(LIRVO_TEST_DATA "/../../ui/designer/translations/lirvo-designer_%1.ts")
        .arg(QLatin1String(language));
}

} // namespace

// QtTest runs the private slots in the order they are declared. init and cleanup run around every
// test function and around every row of a _data table.
class TestDesigner : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newWindowShowsTheLibrarysDesign();
    void typedCircuitMatchesTheCommandLine_data();
    void typedCircuitMatchesTheCommandLine();
    void markedFieldKeepsTheLastResult_data();
    void markedFieldKeepsTheLastResult();
    void editsAreDesignedOnceAtTheNextTurn();
    void designErrorIsShownTheSameWay();
    void designErrorInRussian();
    void decimalCommaUnderRussian();
    void candidateTableMarksAndExplains();
    void designPressureFieldsKeepAndChangeTheDesign();
    void hiddenChartIsDrawnWhenItsTabShows();
    void saveThenOpenRoundTripsEveryInput();
    void ipUnitsShowTheSameDesign();
    void typedInIpReadsBackAsTyped();
    void unitSystemIsRemembered();
    void unsavedChangesPrompt_data();
    void unsavedChangesPrompt();
    void newAndOpenAskFirst();
    void brokenFileLeavesTheCircuitUntouched_data();
    void brokenFileLeavesTheCircuitUntouched();
    void saveFailureKeepsTheModifiedMark();
    void recentFilesRememberAndOpen();
    void titleInBothLanguages();
    void englishShowsNoCyrillic();
    void russianTranslatesEveryText();
    void russianTranslationIsFinished();
    void accessibleNamesSayWhatAndTheUnit();
    void tabReachesEveryInputInOrder();
    void everyActionHasAKey();
    void exportsCallThrough();
    void fitFrameKeepsTheWindowOnTheScreen_data();
    void fitFrameKeepsTheWindowOnTheScreen();
    void rememberedPlaceIsBoundedToTheScreen();
    void leastSizeLeavesRoomOnASmallScreen_data();
    void leastSizeLeavesRoomOnASmallScreen();
    void tallColumnsScrollToTheFocus();
    void transcriticalExampleShowsFiveLines();
    void transcriticalSwitchUndoesToTheExactCircuit();
    void badGasCoolerPressureKeepsTheLastResult_data();
    void badGasCoolerPressureKeepsTheLastResult();
    void receiverAboveCriticalIsRefused();
    void transcriticalSaveRoundTripsItsKeys();
    void transcriticalPdfHoldsEverySize_data();
    void transcriticalPdfHoldsEverySize();
    void transcriticalMnemonicsDoNotCollide();
    void transcriticalInRussian();
    void transcriticalFieldsInTabOrder();
    void transcriticalInIp();
    void ctrlZInAFieldUndoesItsTyping();
    void anotherFluidTranscriticalOpensAsItIs();

private:
    std::unique_ptr<TestWindow> makeWindow();
    // lirvo-design's example of a transcritical circuit, written to a file
    // of the test's; its text in `text`.
    QString transcriticalExample(QByteArray *text = nullptr);
    // Lives as long as the test object. It holds the settings file and every circuit, report and
    // export the tests write.
    QTemporaryDir m_dir;
};

void TestDesigner::initTestCase()
{
    // Every test writes under this directory, so without it there is nothing to run.
    QVERIFY(m_dir.isValid());
    // The recent files and the window's place go to a settings file of the
    // test's own.
    QCoreApplication::setOrganizationName(QStringLiteral("LirvoTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_designer"));
    // INI-format settings in user scope are pointed into the temporary directory, so the tests
    // never read or change a real user's recent files, units or window place.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("settings")));
}

void TestDesigner::init()
{
    // Each test starts in British English, where the decimal separator is a point, as the typed
    // texts such as "0.7" and "2,5" assume. Tests that need Russian switch the locale and the
    // translations themselves.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    InstallTranslations(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // Clearing the settings keeps one test's recent files, unit system and window geometry from
    // reaching the next test.
    QSettings().clear();
}

// Fails any test that left a window visible. This is why the tests clear the modified mark or
// answer the prompt before closing.
void TestDesigner::cleanup()
{
    // No stray window left behind by a test.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->metaObject()->className() + QStringLiteral(" left open")));
}

// The window is shown and settled, so its first design is done before the test looks at it.
std::unique_ptr<TestWindow> TestDesigner::makeWindow()
{
    auto w = std::make_unique<TestWindow>();
    w->show();
    Settle();
    return w;
}

void TestDesigner::newWindowShowsTheLibrarysDesign()
{
    // Built by hand rather than with makeWindow, so that the state before the first design can be
    // checked.
    auto w = std::make_unique<TestWindow>();
    w->show();
    QVERIFY2(!w->lastDesign(), "the first design waits until the window is up");
    Settle();
    // Fields are empty, hence invalid, until the window fills them: none may
    // keep a mark from then.
    for (const NumberField *f : w->findChildren<NumberField *>())
        QVERIFY2(!f->property("invalid").toBool() && f->styleSheet().isEmpty(), qPrintable(f->objectName()));
    // The library's design of a default circuit, which a new window must show unchanged.
    const design::Design expected = design::design(design::Circuit{});
    QVERIFY(w->lastDesign());
    QVERIFY(!w->resultIsStale());
    // The fields, read back, are the default circuit key for key.
    QCOMPARE(Circuitfile(*w->circuit()), Circuitfile(design::Circuit{}));
    for (LineKind kind : kKinds) {
        const QString label = RecommendedLabel(expected.line(kind));
        QVERIFY(!label.isEmpty());
        QCOMPARE(RecommendedLabel(w->lastDesign()->line(kind)), label);
        QCOMPARE(TableRecommended(*w, kind), label);
    }
    // Filling the fields on opening is not an edit, and no file is attached yet.
    QVERIFY(!w->isWindowModified());
    QCOMPARE(w->currentFile(), QString());
}

void TestDesigner::typedCircuitMatchesTheCommandLine_data()
{
    QTest::addColumn<QString>("refrigerant");
    QTest::addColumn<QStringList>("circuit");   // evaporating, condensing, superheat, subcooling
    QTest::addColumn<bool>("byMassFlow");
    QTest::addColumn<QString>("flow");
    QTest::addColumn<int>("minimumKind");       // 0 none, 1 kW, 2 %
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<bool>("byDischarge");
    QTest::addColumn<QString>("outlet");
    QTest::addColumn<QStringList>("suction");   // length, rise, components

    // The handbook's circuit, as the library's own worked example has it.
    QTest::newRow("R134a -10/40, 20 kW")
        << "R134a" << QStringList{"-10", "40", "8", "3"} << false << "20" << 0 << "" << false << "0.7"
        << QStringList{"30", "0", ""};
    // A riser the oil cannot climb at 10 %: the window must show the double riser.
    QTest::newRow("R134a riser down to 10 %")
        << "R134a" << QStringList{"-10", "40", "8", "3"} << false << "20" << 2 << "10" << false << "0.7"
        << QStringList{"30", "6", ""};
    // By mass flow (650 kg/h), a 4.5 kW minimum and a 95 °C discharge, so each either-or choice is
    // taken on its other side. The suction line has two component losses, separated by a
    // semicolon.
    QTest::newRow("R404A by mass flow, discharge temperature")
        << "R404A" << QStringList{"-35", "35", "10", "2"} << true << "650" << 1 << "4.5" << true << "95"
        << QStringList{"45.5", "3", "7.5; 2"};
    // A negative rise, so the suction line runs downwards.
    QTest::newRow("R410A small capacity")
        << "R410A" << QStringList{"5", "45", "5", "5"} << false << "3.2" << 0 << "" << false << "0.55"
        << QStringList{"12", "-1.5", ""};
    QTest::newRow("R290 warm evaporator")
        << "R290" << QStringList{"-5", "50", "12", "6"} << false << "55" << 1 << "20" << false << "0.62"
        << QStringList{"80", "10", "5"};
}

void TestDesigner::typedCircuitMatchesTheCommandLine()
{
    QFETCH(QString, refrigerant);
    QFETCH(QStringList, circuit);
    QFETCH(bool, byMassFlow);
    QFETCH(QString, flow);
    QFETCH(int, minimumKind);
    QFETCH(QString, minimum);
    QFETCH(bool, byDischarge);
    QFETCH(QString, outlet);
    QFETCH(QStringList, suction);

    auto w = makeWindow();
    auto *fluid = w->findChild<QComboBox *>(QStringLiteral("refrigerant"));
    // The combo's items carry the refrigerant name as their data. findData returns -1 for a fluid
    // that is not listed, and that fails here.
    const int index = fluid->findData(refrigerant);
    QVERIFY(index >= 0);
    fluid->setCurrentIndex(index);
    Type(Field(w.get(), "evaporating"), circuit[0]);
    Type(Field(w.get(), "condensing"), circuit[1]);
    Type(Field(w.get(), "superheat"), circuit[2]);
    Type(Field(w.get(), "subcooling"), circuit[3]);
    // The radio buttons decide which of each pair the window reads. The matching field is typed
    // right after its button is clicked.
    w->findChild<QRadioButton *>(byMassFlow ? QStringLiteral("byMassFlow") : QStringLiteral("byCapacity"))->click();
    Type(Field(w.get(), byMassFlow ? "massFlow" : "capacity"), flow);
    // The index follows the data column's numbering: 0 none, 1 kW, 2 per cent.
    w->findChild<QComboBox *>(QStringLiteral("minimumKind"))->setCurrentIndex(minimumKind);
    // The minimum field is typed only when a minimum was chosen.
    if (minimumKind != 0)
        Type(Field(w.get(), "minimumLoad"), minimum);
    w->findChild<QRadioButton *>(byDischarge ? QStringLiteral("byDischarge") : QStringLiteral("byEfficiency"))->click();
    Type(Field(w.get(), byDischarge ? "dischargeTemperature" : "efficiency"), outlet);
    Type(LineField(*w, LineKind::Suction, "length"), suction[0]);
    Type(LineField(*w, LineKind::Suction, "rise"), suction[1]);
    Type(LineField(*w, LineKind::Suction, "components"), suction[2]);
    Settle();
    // On failure the status text says which field or rule stopped the design.
    QVERIFY2(!w->resultIsStale(), qPrintable(w->statusText()));
    QVERIFY(w->isWindowModified());

    // The window saves the typed circuit, and lirvo-design reads that same file. Any difference
    // between the two results therefore comes from the designs, not from their inputs.
    const QString path = m_dir.filePath(QStringLiteral("typed.json"));
    QVERIFY(w->saveFile(path));
    QProcess tool;
    tool.start(QStringLiteral(LIRVO_DESIGN), {QStringLiteral("--json"), path});
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), 0);
    // An empty object means the tool printed nothing that parses as JSON.
    const QJsonObject json = QJsonDocument::fromJson(tool.readAllStandardOutput()).object();
    QVERIFY(!json.isEmpty());

    // The file holds what was typed.
    const QJsonObject typed = json[QStringLiteral("circuit")].toObject();
    QCOMPARE(typed[QStringLiteral("refrigerant")].toString(), refrigerant);
    QCOMPARE(typed[QStringLiteral("evaporating_c")].toDouble(), circuit[0].toDouble());
    QCOMPARE(typed[QStringLiteral("condensing_c")].toDouble(), circuit[1].toDouble());
    // The flow is stored under the key of the quantity that was chosen.
    QCOMPARE(typed[QLatin1String(byMassFlow ? "mass_flow_kg_h" : "capacity_kw")].toDouble(), flow.toDouble());
    QCOMPARE(typed[QStringLiteral("lines")][QStringLiteral("suction")][QStringLiteral("length_m")].toDouble(),
             suction[0].toDouble());

    const design::Design &shown = *w->lastDesign();
    // The mass flow as the window writes it, one decimal.
    QVERIFY(w->findChild<QLabel *>(QStringLiteral("massFlowResult"))
                ->text()
                .startsWith(QLocale().toString(json[QStringLiteral("mass_flow_kg_h")].toDouble(), 'f', 1)));
    bool anyRiser = false;
    for (LineKind kind : kKinds) {
        const QString name = QString::fromUtf8(design::lineName(kind).data());
        const QJsonObject line = json[QStringLiteral("lines")][name].toObject();
        const QString expected = line[QStringLiteral("recommended")].toString();   // "" when null
        QCOMPARE(RecommendedLabel(shown.line(kind)), expected);
        QCOMPARE(TableRecommended(*w, kind), expected);
        // The window's English is lirvo-design's, word for word; only its
        // spaces before units do not break.
        QCOMPARE(w->panel(kind)->findChild<QLabel *>(QStringLiteral("verdict"))->text().replace(QChar(0xA0), QLatin1Char(' ')),
                 line[QStringLiteral("verdict")].toString());
        QCOMPARE(w->panel(kind)
                     ->findChild<QLabel *>(QStringLiteral("designPressure"))
                     ->text()
                     .replace(QChar(0xA0), QLatin1Char(' ')),
                 line[QStringLiteral("design_pressure_text")].toString());
        // double_riser is null in the tool's output unless the line needs one. The flag is
        // collected for the riser row below.
        anyRiser = anyRiser || !line[QStringLiteral("double_riser")].isNull();
        // The recommended row's figures, to the digits the table shows.
        for (const QJsonValue &v : line[QStringLiteral("candidates")].toArray()) {
            const QJsonObject c = v.toObject();
            if (!c[QStringLiteral("recommended")].toBool())
                continue;
            QTableWidget *t = w->panel(kind)->table();
            int row = -1;
            for (int r = 0; r < t->rowCount(); ++r)
                if (t->item(r, 0)->text() == c[QStringLiteral("label")].toString())
                    row = r;
            QVERIFY(row >= 0);
            QCOMPARE(t->item(row, 4)->text(), QLocale().toString(c[QStringLiteral("dp_kpa")].toDouble(), 'f', 2));
            QCOMPARE(t->item(row, 5)->text(), QLocale().toString(c[QStringLiteral("dt_k")].toDouble(), 'f', 2));
            QCOMPARE(t->item(row, 2)->text(),
                     QLocale().toString(c[QStringLiteral("velocity_m_s")].toDouble(), 'f', 2));
        }
    }
    // Only the row whose tag names the riser has to show one, and the suction panel's riser label
    // must be visible.
    if (QByteArray(QTest::currentDataTag()).contains("riser")) {
        QVERIFY(anyRiser);
        QVERIFY(w->panel(LineKind::Suction)->findChild<QLabel *>(QStringLiteral("riser"))->isVisible());
    }
    // The save above cleared the modified mark, so this close asks nothing.
    w->close();
}

void TestDesigner::markedFieldKeepsTheLastResult_data()
{
    QTest::addColumn<QString>("panel");   // "" for the circuit
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("why");     // a part of the reason shown

    // The rows reach each kind of refusal: not a number, empty, the wrong decimal separator for
    // the locale, out of range at either end, the second value of a list, and "inf", which a
    // number parser could otherwise take.
    QTest::newRow("letters") << "suction" << "length" << "abc" << "is not a number";
    QTest::newRow("empty") << "" << "condensing" << "" << "Enter a number";
    QTest::newRow("comma where the point is the separator") << "" << "superheat" << "2,5" << "decimal separator";
    QTest::newRow("superheat above 60 K") << "" << "superheat" << "60.5" << "from 0 to 60 K";
    QTest::newRow("negative subcooling") << "" << "subcooling" << "-1" << "from 0 to 60 K";
    QTest::newRow("capacity below the least") << "" << "capacity" << "0.001" << "from 0.01 to 100000 kW";
    QTest::newRow("efficiency as a per cent") << "" << "efficiency" << "70" << "from 0.3 to 1";
    QTest::newRow("zero budget") << "liquid" << "budget" << "0" << "above 0 and at most 50 K";
    QTest::newRow("ceiling above 100 m/s") << "discharge" << "ceiling" << "100.5" << "at most 100 m/s";
    QTest::newRow("length beyond 10 km") << "discharge" << "length" << "10000.1" << "from 0 to 10000 m";
    QTest::newRow("second component not a number") << "liquid" << "components" << "20; x" << "Value 2";
    QTest::newRow("negative component") << "liquid" << "components" << "-3" << "from 0 to 10000 kPa";
    QTest::newRow("infinity") << "" << "evaporating" << "inf" << "is not a number";
}

void TestDesigner::markedFieldKeepsTheLastResult()
{
    QFETCH(QString, panel);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, why);

    auto w = makeWindow();
    // An empty panel and "suction" both map to Suction. For a circuit field the kind only decides
    // which tab to bring forward.
    const LineKind kind = panel == QLatin1String("discharge") ? LineKind::Discharge
                        : panel == QLatin1String("liquid")    ? LineKind::Liquid
                                                              : LineKind::Suction;
    QWidget *root = panel.isEmpty() ? static_cast<QWidget *>(w.get()) : w->panel(kind);
    NumberField *f = Field(root, field.toLatin1().constData());
    const QString original = f->text();
    // The last good design and its suction recommendation, to check that neither changes while the
    // field is marked.
    const QString before = Circuitfile(w->lastDesign()->circuit);
    const QString beforeLabel = RecommendedLabel(w->lastDesign()->suction);
    QVERIFY(!f->property("invalid").toBool());

    Type(f, text);
    Settle();

    QVERIFY(f->property("invalid").toBool());
    // The red frame is on the field once the field is on screen.
    w->findChild<QTabWidget *>(QStringLiteral("lines"))->setCurrentWidget(w->panel(kind));
    QVERIFY(f->isVisible());
    QVERIFY(!f->styleSheet().isEmpty());
    QVERIFY2(f->toolTip().contains(why), qPrintable(f->toolTip()));
    // The status line repeats the field's reason word for word.
    QVERIFY2(w->statusText().contains(f->toolTip()), qPrintable(w->statusText()));
    // The status line names the field the way a screen reader does.
    QVERIFY2(w->statusText().startsWith(f->accessibleName()), qPrintable(w->statusText()));
    QVERIFY(w->resultIsStale());
    // circuit() gives nothing while any field is marked, which is also why saving and exporting
    // refuse.
    QVERIFY(!w->circuit());
    QVERIFY(!w->findChild<QGroupBox *>(QStringLiteral("statesBox"))->isEnabled());
    // Every line's table is disabled and its chart carries a graphics effect, so the results
    // cannot be read as current.
    for (LineKind k : kKinds) {
        QVERIFY(!w->panel(k)->table()->isEnabled());
        QVERIFY(w->panel(k)->chartView()->graphicsEffect());   // the chart greyed as well
    }
    // The last good design is kept and still shown.
    QCOMPARE(Circuitfile(w->lastDesign()->circuit), before);
    QCOMPARE(TableRecommended(*w, LineKind::Suction), beforeLabel);
    // Exporting a PDF is disabled while the design is stale.
    QVERIFY(!w->findChild<QAction *>(QStringLiteral("actionExportPdf"))->isEnabled());

    // Putting it right brings the design back at once.
    Type(f, original);
    Settle();
    QVERIFY(!f->property("invalid").toBool());
    QVERIFY(f->styleSheet().isEmpty());
    QVERIFY2(!w->resultIsStale(), qPrintable(w->statusText()));
    QVERIFY(w->findChild<QGroupBox *>(QStringLiteral("statesBox"))->isEnabled());
    QVERIFY(!w->panel(LineKind::Suction)->chartView()->graphicsEffect());
    // Typing marked the window modified, and closing a modified window opens the unsaved-changes
    // box. No answerer is set up here, so the mark is cleared instead.
    w->setWindowModified(false);
    w->close();
}

void TestDesigner::editsAreDesignedOnceAtTheNextTurn()
{
    auto w = makeWindow();
    NumberField *length = LineField(*w, LineKind::Suction, "length");
    length->setFocus();
    length->selectAll();
    // The key clicks make the text "1", then "12", then "123". The event loop does not turn
    // between them.
    QTest::keyClicks(length, QStringLiteral("123"));   // three edits, no turn of the event loop between
    // The design still holds the length from before typing, which shows that no edit was designed
    // at once.
    QCOMPARE(w->lastDesign()->circuit.suction.lengthM, 30.0);
    Settle();
    // After one turn the design holds the final text, not one of the partial ones.
    QCOMPARE(w->lastDesign()->circuit.suction.lengthM, 123.0);
    w->setWindowModified(false);
    w->close();
}

void TestDesigner::designErrorIsShownTheSameWay()
{
    auto w = makeWindow();
    Type(Field(w.get(), "evaporating"), QStringLiteral("45"));   // above the 40 °C condensing
    Settle();
    // The same refusal is raised by the library directly. Its Problem code is compared so the
    // window and the library agree on which rule failed.
    design::Circuit wrong;
    wrong.evaporatingC = 45;
    // Starts from a different Problem value, so the comparison fails if design() throws nothing.
    design::Problem problem = design::Problem::Input;
    try {
        design::design(wrong);
    } catch (const design::DesignError &e) {
        problem = e.problem();
    }
    QCOMPARE(problem, design::Problem::EvaporatingNotBelowCondensing);
    QVERIFY(w->circuit());   // every field holds a number: the design refuses
    QVERIFY(w->resultIsStale());
    // The window's English for the library's refusal, with its figures to two decimals.
    QCOMPARE(w->statusText().replace(QChar(0xA0), QLatin1Char(' ')),
             QStringLiteral("The evaporating temperature, 45.00 °C, must be below the condensing temperature, 40.00 °C."));
    // The status line carries an "error" property, which its style can use.
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("statusLine"))->property("error").toBool(), true);
    // The design on show is still the default circuit's from before the bad edit.
    QCOMPARE(Circuitfile(w->lastDesign()->circuit), Circuitfile(design::Circuit{}));
    w->setWindowModified(false);
    w->close();
}

// The refusals a user reaches from the fields, in Russian and in IP units:
// the status line says which field and why in the reader's words.
void TestDesigner::designErrorInRussian()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    InstallTranslations(QLocale(QLocale::Russian, QLocale::Russia));
    auto w = makeWindow();
    // The circuits below are set directly, so the status text is checked in IP units with Russian
    // words.
    w->setUnitSystem(units::System::IP);
    const QRegularExpression english(QStringLiteral("[A-Za-z]{2,}"));
    // Refrigerant names, °F and TR are allowed to stay Latin. Everything else of two or more Latin
    // letters counts as untranslated.
    const QRegularExpression kept(QStringLiteral("\\bR[0-9][0-9A-Za-z()-]*|°F|TR"));
    struct Case {
        design::Circuit circuit;
        const char *figure;   // a figure the message must cite, in °F
    };
    design::Circuit co2;
    co2.refrigerant = "R744";
    co2.evaporatingC = -10;
    co2.condensingC = 35;   // above its critical 30.98 °C
    design::Circuit upside;
    upside.evaporatingC = 45;
    design::Circuit minimum;
    minimum.minimumCapacityKW = 30;
    // The figures use the Russian decimal comma. 87,76 is 30.98 °C in °F (30.98 × 1.8 + 32 =
    // 87.764), 113,00 is 45 °C (45 × 1.8 + 32), and 8,53 is the 30 kW minimum in TR (30 / 3.5169 ≈
    // 8.53).
    for (const Case &c : {Case{co2, "87,76"}, Case{upside, "113,00"}, Case{minimum, "8,53"}}) {
        // setCircuit designs at once, so the status can be read without Settle.
        w->setCircuit(c.circuit);
        QVERIFY(w->resultIsStale());
        QString text = w->statusText();
        QVERIFY2(text.contains(QString::fromUtf8(c.figure)), qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\p{Cyrillic}"))), qPrintable(text));
        // Kept names are removed first, so "R744" or "°F" inside a Russian sentence does not count
        // as English.
        text.remove(kept);
        QVERIFY2(!english.match(text).hasMatch(), qPrintable(w->statusText()));
    }
    w->setWindowModified(false);
    w->close();
}

void TestDesigner::decimalCommaUnderRussian()
{
    // Only the locale changes; the translations stay English. Number formatting follows QLocale's
    // default, independently of the language of the words.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    auto w = makeWindow();
    QCOMPARE(Field(w.get(), "efficiency")->text(), QStringLiteral("0,7"));
    QVERIFY(w->findChild<QLabel *>(QStringLiteral("p0"))->text().contains(QLatin1Char(',')));
    Type(Field(w.get(), "superheat"), QStringLiteral("2,5"));
    // A list of two values, each with the decimal comma, separated by a semicolon.
    Type(LineField(*w, LineKind::Liquid, "components"), QStringLiteral("12,5; 0,25"));
    Settle();
    QVERIFY2(!w->resultIsStale(), qPrintable(w->statusText()));
    QCOMPARE(w->circuit()->superheatK, 2.5);
    QCOMPARE(w->circuit()->liquid.componentsKPa, (std::vector<double>{12.5, 0.25}));
    // The point is not this locale's separator; nor does it group thousands.
    Type(Field(w.get(), "superheat"), QStringLiteral("2.5"));
    Settle();
    QVERIFY(w->resultIsStale());
    // Either quotation style is accepted for the quoted comma in the reason.
    QVERIFY2(Field(w.get(), "superheat")->toolTip().contains(QStringLiteral("«,»")) ||
                 Field(w.get(), "superheat")->toolTip().contains(QStringLiteral("“,”")),
             qPrintable(Field(w.get(), "superheat")->toolTip()));
    w->setWindowModified(false);
    w->close();
}

// The ambient class and the typed design pressures come from a file into
// their fields and back out whole (a line's own typed value too); typing a side's pressure designs anew, and one below the side's
// own pressure is marked in the status line.
void TestDesigner::designPressureFieldsKeepAndChangeTheDesign()
{
    auto w = makeWindow();
    design::Circuit c = circuitfile::ExampleCircuit();
    // A 43 °C ambient class, a typed low-side pressure and the liquid line's own pressure. The
    // high side and the other lines are left to be derived.
    c.ambient = design::AmbientClass::Upto43;
    c.designPressureLowBar = 12.5;
    c.liquid.designPressureBar = 30;
    w->setCircuit(c);
    QCOMPARE(Field(w.get(), "pressureLow")->text(), QStringLiteral("12.5"));
    // An untyped design pressure stays an empty field, not a derived number.
    QVERIFY(Field(w.get(), "pressureHigh")->text().isEmpty());
    QCOMPARE(LineField(*w, LineKind::Liquid, "pressure")->text(), QStringLiteral("30"));
    QVERIFY(LineField(*w, LineKind::Suction, "pressure")->text().isEmpty());
    const std::optional<design::Circuit> back = w->circuit();
    QVERIFY(back);
    // Reading the fields back gives the same file text, so untyped pressures stay absent and are
    // not replaced by values.
    QCOMPARE(circuitfile::WriteCircuit(*back), circuitfile::WriteCircuit(c));
    QVERIFY(w->lastDesign());
    // Suction is on the low side and has no value of its own, so it takes the side's typed 12.5.
    QCOMPARE(w->lastDesign()->suction.designPressure.source, design::PressureSource::Side);
    QCOMPARE(w->lastDesign()->liquid.designPressure.bar, 30.0);
    // R134a at 63 °C, the high side of the 43 °C class: 17.03 bar g.
    QVERIFY(std::fabs(w->lastDesign()->discharge.designPressure.bar - 17.03) < 5e-3);
    auto *ambient = w->findChild<QComboBox *>(QStringLiteral("ambientClass"));
    QVERIFY(ambient);
    // The combo's item data is the enum's integer value.
    QCOMPARE(ambient->currentData().toInt(), static_cast<int>(design::AmbientClass::Upto43));

    Type(Field(w.get(), "pressureHigh"), QStringLiteral("20"));
    Settle();
    QVERIFY(!w->resultIsStale());
    QCOMPARE(w->lastDesign()->discharge.designPressure.bar, 20.0);
    QCOMPARE(w->lastDesign()->discharge.designPressure.source, design::PressureSource::Side);
    // The example condenses at 30 °C, 6.69 bar g: 5 is below it.
    Type(Field(w.get(), "pressureHigh"), QStringLiteral("5"));
    Settle();
    QVERIFY(w->resultIsStale());
    // A typed side pressure below the side's own pressure is refused by the design, so the last
    // good 20 bar stays on show.
    QCOMPARE(w->lastDesign()->discharge.designPressure.bar, 20.0);   // the last good design stays
    // Clearing the field hands the high side back to the saturation pressure.
    Type(Field(w.get(), "pressureHigh"), QString());
    Settle();
    QVERIFY(!w->resultIsStale());
    QCOMPARE(w->lastDesign()->discharge.designPressure.source, design::PressureSource::Saturation);
    // A line's own value comes before its side's.
    Type(LineField(*w, LineKind::Discharge, "pressure"), QStringLiteral("25"));
    Settle();
    QCOMPARE(w->lastDesign()->discharge.designPressure.bar, 25.0);
    QCOMPARE(w->lastDesign()->discharge.designPressure.source, design::PressureSource::Line);
    w->setWindowModified(false);
    w->close();
}

void TestDesigner::candidateTableMarksAndExplains()
{
    auto w = makeWindow();
    w->setCircuit(circuitfile::ExampleCircuit());
    LinePanel *p = w->panel(LineKind::Suction);
    const design::LineResult &line = w->lastDesign()->suction;
    QTableWidget *t = p->table();
    // The indices of the candidates the table first shows around the recommended one. The table
    // must have exactly these rows, at most kBelow + kAbove + 1 of them.
    const std::vector<std::size_t> around = LinePanel::shownRows(line, false);
    QCOMPARE(t->rowCount(), static_cast<int>(around.size()));
    QVERIFY(t->rowCount() <= static_cast<int>(LinePanel::kBelow + LinePanel::kAbove + 1));
    QVERIFY(line.recommended);
    QVERIFY(std::find(around.begin(), around.end(), *line.recommended) != around.end());
    int failing = 0;
    for (int r = 0; r < t->rowCount(); ++r) {
        // Table row r shows the candidate at index around[r].
        const design::Candidate &c = line.candidates[around[static_cast<std::size_t>(r)]];
        QCOMPARE(t->item(r, 0)->text(), QString::fromUtf8(c.row->label.data(), c.row->label.size()));
        // Every failing cell says why in the library's words.
        const bool fails = c.verdict != design::Verdict::Recommended && c.verdict != design::Verdict::Passes;
        if (fails) {
            ++failing;
            // The library's sentence for the row, with its first letter raised. It must appear in
            // the tooltip of column 8, and that cell must be coloured.
            QString text = QString::fromStdString(designtool::words::rowVerdict(*w->lastDesign(), LineKind::Suction, c));
            text[0] = text[0].toUpper();
            QVERIFY2(t->item(r, 8)->toolTip().replace(QChar(0xA0), QLatin1Char(' ')).contains(text),
                     qPrintable(t->item(r, 8)->toolTip()));
            QVERIFY(t->item(r, 8)->background() != QBrush());
        }
        // The allowable pressure, and its cell marked when it is below the
        // line's design pressure.
        QCOMPARE(t->item(r, 7)->text(), QLocale().toString(c.mawpBar, 'f', 1));
        if (c.mawpBar < line.designPressure.bar)
            QVERIFY(t->item(r, 7)->background() != QBrush());
        // A velocity over the line's ceiling colours column 2.
        if (c.velocityMS > w->lastDesign()->circuit.suction.maxVelocityMS)
            QVERIFY(t->item(r, 2)->background() != QBrush());
        // A temperature loss over the budget colours column 5. Within the budget the cell is
        // plain, or bold on the recommended row.
        if (c.dtK > w->lastDesign()->circuit.suction.budgetK)
            QVERIFY(t->item(r, 5)->background() != QBrush());
        else
            QVERIFY(t->item(r, 5)->background() == QBrush() || t->item(r, 5)->font().bold());
    }
    QVERIFY(failing > 0);   // the example has rows either side that fail
    // Show all widens the table to every candidate and keeps the same recommended row marked.
    p->findChild<QCheckBox *>(QStringLiteral("showAll"))->click();
    QCOMPARE(t->rowCount(), static_cast<int>(line.candidates.size()));
    QCOMPARE(TableRecommended(*w, LineKind::Suction), RecommendedLabel(line));
    QVERIFY(!w->isWindowModified());   // a view choice is not an edit
    QVERIFY(p->chartView()->chart());
    QVERIFY(!p->chartView()->chart()->series().isEmpty());
    w->close();
}

void TestDesigner::hiddenChartIsDrawnWhenItsTabShows()
{
    auto w = makeWindow();
    // The liquid line's tab is not the current one in a new window.
    QChartView *liquid = w->panel(LineKind::Liquid)->chartView();
    QChart *before = liquid->chart();
    Type(LineField(*w, LineKind::Liquid, "length"), QStringLiteral("44"));
    Settle();
    // The same chart object: a panel hidden behind another tab is not redrawn when the design
    // changes.
    QCOMPARE(liquid->chart(), before);   // not drawn while its tab is hidden
    w->findChild<QTabWidget *>(QStringLiteral("lines"))->setCurrentWidget(w->panel(LineKind::Liquid));
    // Bringing the tab forward builds a new chart for the design that changed while it was hidden.
    QVERIFY(liquid->chart() != before);
    QVERIFY(!liquid->chart()->series().isEmpty());
    QChart *shown = liquid->chart();
    // Leaving the tab and coming back, with no design in between, keeps the chart that was built.
    w->findChild<QTabWidget *>(QStringLiteral("lines"))->setCurrentIndex(0);
    w->findChild<QTabWidget *>(QStringLiteral("lines"))->setCurrentWidget(w->panel(LineKind::Liquid));
    QCOMPARE(liquid->chart(), shown);   // nothing changed: the same chart
    w->setWindowModified(false);
    w->close();
}

// The View menu's IP units: every field and result converted, the circuit
// and its design untouched, the words in °F and fpm.
void TestDesigner::ipUnitsShowTheSameDesign()
{
    const design::Circuit every = EveryInputCircuit();
    auto w = makeWindow();
    w->setCircuit(every);
    const QString before = Circuitfile(w->lastDesign()->circuit);
    const QString label = RecommendedLabel(w->lastDesign()->suction);
    // The menu action switches the units, as a user would.
    w->findChild<QAction *>(QStringLiteral("actionUnitsIp"))->trigger();
    QCOMPARE(w->unitSystem(), units::System::IP);
    Settle();
    // Showing it in other units changes nothing of the circuit.
    QCOMPARE(Circuitfile(*w->circuit()), before);
    QVERIFY(!w->isWindowModified());
    QCOMPARE(RecommendedLabel(w->lastDesign()->suction), label);
    // A field shows the SI value converted and rounded by units::inputShown, then formatted for
    // the locale.
    QCOMPARE(Field(w.get(), "evaporating")->text(),
             NumberField::format(units::inputShown(units::System::IP, units::Quantity::Temperature, every.evaporatingC),
                                 QLocale()));
    // The shown number also matches the plain conversion, here -31.5 × 1.8 + 32 = -24.7 °F, to
    // within 1e-9.
    QVERIFY(std::fabs(QLocale().toDouble(Field(w.get(), "evaporating")->text()) - (every.evaporatingC * 1.8 + 32)) < 1e-9);
    QCOMPARE(LineField(*w, LineKind::Suction, "budget")->text(), NumberField::format(units::inputShown(units::System::IP, units::Quantity::TemperatureDifference, every.suction.budgetK), QLocale()));
    const QString p0 = w->findChild<QLabel *>(QStringLiteral("p0"))->text();
    // p0 is divided by units::factor::kPsi and shown with three decimals.
    QCOMPARE(p0, QLocale().toString(w->lastDesign()->states.p0 / units::factor::kPsi, 'f', 3));
    QVERIFY(w->findChild<QLabel *>(QStringLiteral("p0Label"))->text().contains(QStringLiteral("psia")));
    auto *verdict = w->panel(LineKind::Suction)->findChild<QLabel *>(QStringLiteral("verdict"));
    QVERIFY2(verdict->text().contains(QStringLiteral("°F")) && verdict->text().contains(QStringLiteral("fpm")),
             qPrintable(verdict->text()));
    // No SI unit is left in the verdict.
    QVERIFY(!verdict->text().contains(QStringLiteral("m/s")));
    QVERIFY(w->panel(LineKind::Suction)->table()->horizontalHeaderItem(2)->text().contains(QStringLiteral("fpm")));
    // And back: the SI texts as they were.
    w->findChild<QAction *>(QStringLiteral("actionUnitsSi"))->trigger();
    QCOMPARE(Field(w.get(), "evaporating")->text(), NumberField::format(every.evaporatingC, QLocale()));
    QCOMPARE(Circuitfile(*w->circuit()), before);
    w->close();
}

// Values typed in IP are stored in SI (the file is SI) and show as typed
// when the file is opened again in IP; opened in SI, they are the same
// circuit.
void TestDesigner::typedInIpReadsBackAsTyped()
{
    const QString path = m_dir.filePath(QStringLiteral("typed-ip.json"));
    // Each text is an IP value with an exact SI value: 14 °F is (14 − 32) / 1.8 = −10 °C, 104 °F
    // is 40 °C, a superheat of 14.4 °F is 8 K, and a budget of 1.8 °F is 1 K.
    const std::pair<const char *, QString> typed[] = {
        {"evaporating", "14"}, {"condensing", "104"}, {"superheat", "14.4"}, {"subcooling", "5"}, {"capacity", "6.25"}};
    const std::pair<const char *, QString> line[] = {{"length", "98.5"}, {"rise", "10"}, {"budget", "1.8"},
                                                     {"ceiling", "4000"}, {"components", "2; 0.75"}};
    {
        auto w = makeWindow();
        w->setCircuit(circuitfile::ExampleCircuit());
        w->setUnitSystem(units::System::IP);
        for (const auto &[name, text] : typed)
            Type(Field(w.get(), name), text);
        for (const auto &[name, text] : line)
            Type(LineField(*w, LineKind::Suction, name), text);
        Settle();
        QVERIFY2(!w->resultIsStale(), qPrintable(w->statusText()));
        const design::Circuit c = *w->circuit();
        // The −10 °C from 14 °F is held to 1e-12, so no rounding is allowed on the way in.
        QVERIFY(std::fabs(c.evaporatingC - -10) < 1e-12);
        // 4000 fpm is 4000 × 0.3048 / 60 = 20.32 m/s.
        QVERIFY(std::fabs(c.suction.maxVelocityMS - 20.32) < 1e-12);
        QVERIFY(std::fabs(*c.capacityKW - 6.25 * 3.516852842066667) < 1e-9);
        // saveAs asks for a path, so one is queued first.
        w->savePaths.push_back(path);
        QVERIFY(w->saveAs());
        w->close();
    }
    auto w = makeWindow();
    // IP is chosen before opening, so the fields fill in IP and must read exactly as they were
    // typed.
    w->setUnitSystem(units::System::IP);
    QVERIFY(w->openFile(path));
    for (const auto &[name, text] : typed)
        QCOMPARE(Field(w.get(), name)->text(), text);
    for (const auto &[name, text] : line)
        QCOMPARE(LineField(*w, LineKind::Suction, name)->text(), text);
    w->setUnitSystem(units::System::SI);
    QCOMPARE(Field(w.get(), "evaporating")->text(), QStringLiteral("-10"));
    // A superheat out of range keeps its meaning and its mark across a
    // switch: 70 K is 126 °F difference, not 70.
    NumberField *superheat = Field(w.get(), "superheat");
    // Type alone marks the field; no design is needed to check isValid.
    Type(superheat, QStringLiteral("70"));
    QVERIFY(!superheat->isValid());
    w->setUnitSystem(units::System::IP);
    // The bad value converts as a temperature difference, 70 × 1.8 = 126, without the 32 offset,
    // and stays marked.
    QCOMPARE(superheat->text(), QStringLiteral("126"));
    QVERIFY(!superheat->isValid());
    w->setUnitSystem(units::System::SI);
    QCOMPARE(superheat->text(), QStringLiteral("70"));
    QVERIFY(!superheat->isValid());
    // The window is modified and has a marked field, so closing asks. Discard closes it without
    // saving.
    BoxAnswerer boxes;
    boxes.answers = {QMessageBox::Discard};
    w->close();
}

void TestDesigner::unitSystemIsRemembered()
{
    {
        auto w = makeWindow();
        // The setting is written when the units change or when the window closes; the second
        // window reads it.
        w->findChild<QAction *>(QStringLiteral("actionUnitsIp"))->trigger();
        w->close();
    }
    auto w = makeWindow();
    QCOMPARE(w->unitSystem(), units::System::IP);
    QVERIFY(w->findChild<QAction *>(QStringLiteral("actionUnitsIp"))->isChecked());
    w->findChild<QAction *>(QStringLiteral("actionUnitsSi"))->trigger();
    w->close();
    // The temporary window is deleted at the end of this statement, so it leaves no visible window
    // for cleanup.
    QCOMPARE(makeWindow()->unitSystem(), units::System::SI);
}

void TestDesigner::saveThenOpenRoundTripsEveryInput()
{
    const design::Circuit every = EveryInputCircuit();
    const QString path = m_dir.filePath(QStringLiteral("every.json"));
    {
        auto w = makeWindow();
        w->setCircuit(every);
        // The fields give back the circuit they were set from before any typing.
        QCOMPARE(Circuitfile(*w->circuit()), Circuitfile(every));
        Type(Field(w.get(), "subcooling"), QStringLiteral("4.5"));   // the same value, typed: still an edit
        QVERIFY(w->isWindowModified());
        w->savePaths.push_back(path);
        QVERIFY(w->saveAs());
        QVERIFY(!w->isWindowModified());
        QCOMPARE(w->currentFile(), path);
        w->close();
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The saved file is byte for byte what the library writes for the same circuit.
    QCOMPARE(QString::fromUtf8(file.readAll()), Circuitfile(every));
    // No temporary file is left beside it.
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("every*")}, QDir::Files), QStringList{"every.json"});

    auto w = makeWindow();
    // open() asks for a path, so one is queued.
    w->openPaths.push_back(path);
    w->open();
    QCOMPARE(w->currentFile(), path);
    QVERIFY(!w->isWindowModified());
    QCOMPARE(Circuitfile(*w->circuit()), Circuitfile(every));
    QCOMPARE(Circuitfile(w->lastDesign()->circuit), Circuitfile(every));
    // Opening asked for nothing beyond the one queued path.
    QVERIFY(w->unexpected.isEmpty());
    w->close();
}

void TestDesigner::unsavedChangesPrompt_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    QTest::newRow("cancel keeps the window") << int(QMessageBox::Cancel) << false << false;
    QTest::newRow("discard closes without saving") << int(QMessageBox::Discard) << true << false;
    QTest::newRow("save writes, then closes") << int(QMessageBox::Save) << true << true;
}

void TestDesigner::unsavedChangesPrompt()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    // Each row writes to its own path, so one row's file cannot satisfy another row's check.
    const QString path = m_dir.filePath(QStringLiteral("prompt-%1.json").arg(answer));
    auto w = makeWindow();
    {
        BoxAnswerer none;   // closing an unchanged window asks nothing
        QVERIFY(w->close());
        QVERIFY(none.seen.isEmpty());
        // Closing the unchanged window hid it; it is shown again for the edit below.
        w->show();
    }
    Type(LineField(*w, LineKind::Discharge, "length"), QStringLiteral("12"));
    QVERIFY(w->isWindowModified());
    // Only the Save row asks for a path: an untitled circuit needs one before it can be written.
    w->savePaths.push_back(path);
    BoxAnswerer boxes;
    boxes.answers.push_back(QMessageBox::StandardButton(answer));
    // close() returns false when Cancel keeps the window open.
    const bool closed = w->close();
    QCOMPARE(closed, closes);
    QCOMPARE(w->isVisible(), !closes);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].name, QStringLiteral("unsavedChanges"));
    // The box names the circuit, here "Untitled" because it has no file yet.
    QVERIFY(boxes.seen[0].text.contains(QStringLiteral("Untitled")));
    QVERIFY(boxes.unexpected.isEmpty());
    QCOMPARE(QFile::exists(path), saved);
    if (saved) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The written file holds the typed 12 m.
        QVERIFY(circuitfile::ReadCircuit(f.readAll().toStdString()).circuit->discharge.lengthM == 12);
    }
    // After Cancel the window is still open and modified; the mark is cleared so it can close
    // without asking.
    if (!closes) {
        QVERIFY(w->isWindowModified());
        w->setWindowModified(false);
        w->close();
    }
}

void TestDesigner::newAndOpenAskFirst()
{
    auto w = makeWindow();
    Type(Field(w.get(), "capacity"), QStringLiteral("33"));
    Settle();
    {
        BoxAnswerer boxes;
        boxes.answers.push_back(QMessageBox::Cancel);
        w->newCircuit();
        QCOMPARE(boxes.seen.size(), 1);
        // Cancel leaves the typed capacity in place.
        QCOMPARE(w->circuit()->capacityKW, std::optional<double>(33));
        QVERIFY(w->isWindowModified());
    }
    {
        BoxAnswerer boxes;
        boxes.answers.push_back(QMessageBox::Cancel);
        w->open();   // cancelled before any file dialog
        QCOMPARE(boxes.seen.size(), 1);
        // No open dialog was requested after the cancelled prompt.
        QVERIFY(w->unexpected.isEmpty());
    }
    {
        BoxAnswerer boxes;
        boxes.answers.push_back(QMessageBox::Discard);
        w->newCircuit();
        QCOMPARE(boxes.seen.size(), 1);
        // Discard replaces the circuit with the default one and clears the mark.
        QCOMPARE(Circuitfile(*w->circuit()), Circuitfile(design::Circuit{}));
        QVERIFY(!w->isWindowModified());
    }
    w->close();
}

void TestDesigner::brokenFileLeavesTheCircuitUntouched_data()
{
    QTest::addColumn<QByteArray>("content");   // "" for a file that does not exist, "folder" for a folder
    QTest::addColumn<QString>("located");      // what the message must quote

    const QString good = QString::fromStdString(circuitfile::WriteCircuit(circuitfile::ExampleCircuit()));
    // The regex replaces every match, so each line's length gains a minus sign before its first
    // digit; "\\1" puts that digit back.
    QString negative = good;
    negative.replace(QRegularExpression(QStringLiteral("\"length_m\": ([0-9])")), QStringLiteral("\"length_m\": -\\1"));
    // Two independent errors, a superheat of 99 and a catalogue named "brass", so the message must
    // report both.
    QString twoBad = good;
    twoBad.replace(QRegularExpression(QStringLiteral("\"superheat_k\": [0-9.]+")), QStringLiteral("\"superheat_k\": 99"))
        .replace(QRegularExpression(QStringLiteral("\"catalogue\": \"[^\"]*\"")), QStringLiteral("\"catalogue\": \"brass\""));
    // Both substitutions must have matched, or the rows would test a good file.
    QVERIFY(negative != good && twoBad != good);
    // Cut in half, so the message must locate the syntax error in broken.json.
    QTest::newRow("syntax: cut short") << good.left(good.size() / 2).toUtf8() << "broken.json:";
    QTest::newRow("a length below zero") << negative.toUtf8() << "length_m";
    QTest::newRow("two problems, both shown") << twoBad.toUtf8() << "superheat_k";
    QTest::newRow("not JSON at all") << QByteArray("hello") << "broken.json:1:1";
    QTest::newRow("UTF-16") << QByteArray("\xff\xfe{\0}\0", 6) << "UTF-16";
    // Ten bytes over the library's limit, reported in KiB.
    QTest::newRow("larger than a circuit file can be")
        << QByteArray(static_cast<qsizetype>(circuitfile::kMaxBytes) + 10, ' ') << "KiB";
    QTest::newRow("missing") << QByteArray() << "Could not open";
    QTest::newRow("a folder") << QByteArray("folder") << "broken.json";
}

void TestDesigner::brokenFileLeavesTheCircuitUntouched()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, located);
    const QString path = m_dir.filePath(QStringLiteral("broken.json"));
    // The previous row may have left a file or a folder at this path, so both are removed.
    QFile::remove(path);
    QDir(path).removeRecursively();
    if (content == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (!content.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    auto w = makeWindow();
    // The window gets an edit first, so the check below shows that a failed open keeps both the
    // edit and its modified mark.
    Type(Field(w.get(), "superheat"), QStringLiteral("7.5"));
    Settle();
    const QString before = Circuitfile(*w->circuit());
    const QString shownBefore = Circuitfile(w->lastDesign()->circuit);
    BoxAnswerer boxes;
    boxes.answers.push_back(QMessageBox::Ok);
    // The one error box is answered with OK. openFile reports the failure by returning false.
    QVERIFY(!w->openFile(path));
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY2(boxes.seen[0].text.contains(located), qPrintable(boxes.seen[0].text));
    // Only the two-problem row must also name the second error.
    if (QByteArray(QTest::currentDataTag()).startsWith("two problems"))
        QVERIFY2(boxes.seen[0].text.contains(QStringLiteral("catalogue")), qPrintable(boxes.seen[0].text));
    QCOMPARE(Circuitfile(*w->circuit()), before);
    QCOMPARE(Circuitfile(w->lastDesign()->circuit), shownBefore);
    QVERIFY(w->isWindowModified());
    QCOMPARE(w->currentFile(), QString());
    w->setWindowModified(false);
    w->close();
}

void TestDesigner::saveFailureKeepsTheModifiedMark()
{
    auto w = makeWindow();
    Type(Field(w.get(), "superheat"), QStringLiteral("9"));
    // The folder does not exist, so writing the file fails.
    const QString path = m_dir.filePath(QStringLiteral("no-such-folder/circuit.json"));
    BoxAnswerer boxes;
    boxes.answers.push_back(QMessageBox::Ok);
    QVERIFY(!w->saveFile(path));
    QCOMPARE(boxes.seen.size(), 1);
    // The error quotes the path that could not be written.
    QVERIFY2(boxes.seen[0].text.contains(path), qPrintable(boxes.seen[0].text));
    QVERIFY(w->isWindowModified());
    QCOMPARE(w->currentFile(), QString());
    QVERIFY(!QFile::exists(path));

    // A marked field cannot be saved: the file would not say what is on screen.
    Type(Field(w.get(), "superheat"), QStringLiteral("x"));
    boxes.answers.push_back(QMessageBox::Ok);
    const QString good = m_dir.filePath(QStringLiteral("marked.json"));
    QVERIFY(!w->saveFile(good));
    QCOMPARE(boxes.seen.size(), 2);
    // The refusal names the marked field by its label.
    QVERIFY(boxes.seen[1].text.contains(QStringLiteral("Superheat")));
    QVERIFY(!QFile::exists(good));
    w->setWindowModified(false);
    w->close();
}

void TestDesigner::recentFilesRememberAndOpen()
{
    const QString a = m_dir.filePath(QStringLiteral("recent-a.json")), b = m_dir.filePath(QStringLiteral("recent-b.json"));
    auto w = makeWindow();
    QVERIFY(w->saveFile(a));
    Type(Field(w.get(), "superheat"), QStringLiteral("11"));
    QVERIFY(w->saveFile(b));
    auto *menu = w->findChild<QMenu *>(QStringLiteral("menuRecent"));
    QStringList paths;
    // File entries carry their path as data; other actions in the menu carry none and are skipped.
    for (QAction *action : menu->actions())
        if (action->data().isValid())
            paths << action->data().toString();
    // Most recent first: b was saved after a.
    QCOMPARE(paths, (QStringList{b, a}));
    w->close();

    // Another window (the next start) lists them too and opens one.
    auto next = makeWindow();
    menu = next->findChild<QMenu *>(QStringLiteral("menuRecent"));
    QAction *first = nullptr;
    for (QAction *action : menu->actions())
        if (action->data().toString() == a)
            first = action;
    QVERIFY(first);
    first->trigger();
    QCOMPARE(next->currentFile(), a);
    // a was saved before the superheat was typed, so it holds the default 8 K.
    QCOMPARE(next->circuit()->superheatK, 8.0);
    QCOMPARE(menu->actions().first()->data().toString(), a);   // the opened one goes to the top
    next->close();
}

void TestDesigner::titleInBothLanguages()
{
    {
        auto w = makeWindow();
        // "[*]" is where Qt shows the modified mark; the name is "Untitled" until the circuit has
        // a file.
        QCOMPARE(w->windowTitle(), QStringLiteral("Untitled[*] — Lirvo line designer"));
        const QString path = m_dir.filePath(QStringLiteral("titled.json"));
        QVERIFY(w->saveFile(path));
        // After saving, the title shows the file's name in place of "Untitled".
        QCOMPARE(w->windowTitle(), QStringLiteral("titled.json[*] — Lirvo line designer"));
        w->close();
    }
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    InstallTranslations(QLocale(QLocale::Russian, QLocale::Russia));
    auto w = makeWindow();
    QCOMPARE(w->windowTitle(), QStringLiteral("Без имени[*] — Lirvo — проектирование трубопроводов"));
    // The prompt in Russian, Qt's own buttons included.
    Type(Field(w.get(), "superheat"), QStringLiteral("9"));
    BoxAnswerer boxes;
    boxes.answers.push_back(QMessageBox::Discard);
    QVERIFY(w->close());
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].text, QStringLiteral("В контуре Без имени есть несохранённые изменения. Сохранить их?"));
    const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    // No button text may contain a Latin letter, so Qt's standard buttons must be translated too.
    for (const QString &button : boxes.seen[0].buttons)
        QVERIFY2(!button.contains(latin), qPrintable(button));
}

void TestDesigner::englishShowsNoCyrillic()
{
    auto w = makeWindow();
    // With the example set, the results, tables and verdicts are filled in and are checked along
    // with the labels.
    w->setCircuit(circuitfile::ExampleCircuit());
    const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    for (const QString &text : VisibleTexts(w.get()))
        QVERIFY2(!text.contains(cyrillic), qPrintable(text));
    w->close();
}

void TestDesigner::russianTranslatesEveryText()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    InstallTranslations(QLocale(QLocale::Russian, QLocale::Russia));
    auto w = makeWindow();
    w->setCircuit(circuitfile::ExampleCircuit());
    int checked = 0;
    for (const QString &text : VisibleTexts(w.get())) {
        // Any Latin word left after the allowed names are removed is untranslated.
        const QString english = EnglishWord(text);
        QVERIFY2(english.isEmpty(), qPrintable(QStringLiteral("untranslated “%1” in: %2").arg(english, text)));
        ++checked;
    }
    // A floor on the number of texts, so a VisibleTexts that found little could not pass
    // unnoticed.
    QVERIFY(checked > 150);
    w->close();
}

void TestDesigner::russianTranslationIsFinished()
{
    QFile ts(TsPath("ru"));
    QVERIFY2(ts.open(QIODevice::ReadOnly), qPrintable(ts.fileName()));
    const QString text = QString::fromUtf8(ts.readAll());
    // Translation entries marked unfinished, vanished or obsolete would show English or stale
    // words.
    QVERIFY(!text.contains(QStringLiteral("type=\"unfinished\"")));
    QVERIFY(!text.contains(QStringLiteral("type=\"vanished\"")));
    QVERIFY(!text.contains(QStringLiteral("type=\"obsolete\"")));
    const int messages = int(text.count(QStringLiteral("<message")));
    // Counts translations with text and no type attribute, and every message must have one.
    const int translations = int(text.count(QRegularExpression(QStringLiteral("<translation>[^<]+</translation>"))));
    QVERIFY(messages > 100);
    QCOMPARE(translations, messages);
}

void TestDesigner::accessibleNamesSayWhatAndTheUnit()
{
    auto w = makeWindow();
    // bar: the absolute pressures of a gas cooler and a receiver.
    const QRegularExpression unit(QStringLiteral(", (°C|K|kW|kg/h|m|kPa|m/s|bar g|bar)$"));
    for (NumberField *f : w->findChildren<NumberField *>()) {
        const QString name = f->accessibleName();
        QVERIFY2(!name.isEmpty(), qPrintable(f->objectName()));
        // A ratio has no unit; the minimum load's unit is chosen beside it.
        if (f->objectName() != QLatin1String("efficiency") && f->objectName() != QLatin1String("plantEfficiency") &&
            f->objectName() != QLatin1String("minimumLoad"))
            QVERIFY2(name.contains(unit), qPrintable(name));
    }
    for (LineKind kind : kKinds) {
        LinePanel *p = w->panel(kind);
        // Every input in a panel starts its name with the line's title and a colon, so a screen
        // reader says which line the input belongs to.
        const QString line = LinePanel::lineTitle(kind);
        for (QWidget *input : p->findChildren<QWidget *>()) {
            if (!qobject_cast<NumberField *>(input) && !qobject_cast<QSpinBox *>(input) &&
                !qobject_cast<QComboBox *>(input) && !qobject_cast<QCheckBox *>(input) &&
                !qobject_cast<QTableWidget *>(input) && !qobject_cast<QChartView *>(input))
                continue;
            QVERIFY2(input->accessibleName().startsWith(line + QLatin1Char(':')),
                     qPrintable(input->objectName() + QStringLiteral(": ") + input->accessibleName()));
        }
        // The table reads out with its headers.
        QTableWidget *t = p->table();
        QVERIFY(!t->horizontalHeader()->isHidden());
        for (int c = 0; c < t->columnCount(); ++c)
            QVERIFY(!t->horizontalHeaderItem(c)->text().isEmpty());
    }
    // Every widget that Tab can reach must be named: by an accessible name, by a label's
    // accessible description, by a button's text, or as the tab widget, a tab bar or one of Qt's
    // internal "qt_" widgets.
    for (QWidget *widget : w->findChildren<QWidget *>()) {
        // Popups (menus, a combo box's list) are windows of their own.
        if (!(widget->focusPolicy() & Qt::TabFocus) || widget->window() != w.get() || qobject_cast<QMenuBar *>(widget))
            continue;
        // A scroll area's viewport is read out as the scroll area.
        if (auto *area = qobject_cast<QAbstractScrollArea *>(widget->parentWidget()); area && area->viewport() == widget)
            continue;
        const auto *label = qobject_cast<QLabel *>(widget);
        const bool named = !widget->accessibleName().isEmpty() || (label && !label->accessibleDescription().isEmpty()) ||
                           qobject_cast<QAbstractButton *>(widget) || widget->objectName() == QLatin1String("lines") ||
                           widget->inherits("QTabBar") || widget->objectName().startsWith(QLatin1String("qt_"));
        QVERIFY2(named, qPrintable(widget->objectName() + QStringLiteral(" ") + widget->metaObject()->className() + QStringLiteral(" in ") + widget->parentWidget()->objectName() + QStringLiteral(" ") + widget->parentWidget()->metaObject()->className()));
    }
    w->close();
}

void TestDesigner::tabReachesEveryInputInOrder()
{
    auto w = makeWindow();
    // Focus moves only inside an active window, so the test waits for the window to become active.
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    auto *first = w->findChild<QComboBox *>(QStringLiteral("refrigerant"));
    first->setFocus();
    QStringList reached;
    // Tab is pressed until focus wraps back to the refrigerant, at most 80 times, recording each
    // widget reached.
    for (int i = 0; i < 80; ++i) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        reached << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
        if (QApplication::focusWidget() == first)
            break;
    }
    // Each name must be reached after the one before it. A missing name gives indexOf −1, which is
    // never greater than the previous index, so it fails too.
    const QStringList circuitOrder = {"refrigerant", "evaporating", "condensing", "superheat",    "subcooling",
                                      "byCapacity",  "capacity",    "minimumKind", "byEfficiency", "efficiency",
                                      "ambientClass", "pressureHigh", "pressureLow"};
    qsizetype at = -1;
    for (const QString &name : circuitOrder) {
        const qsizetype next = reached.indexOf(name);
        QVERIFY2(next > at, qPrintable(name + QStringLiteral(" out of order: ") + reached.join(QLatin1Char(' '))));
        at = next;
    }
    // This continues from the last circuit input. Only the current tab's panel, the suction
    // line's, can be reached.
    const QStringList lineOrder = {"catalogue", "length", "rise",  "extraLength", "components", "elbow90Short",
                                   "sightGlass", "budget", "ceiling", "pressure",  "showAll",    "candidates",
                                   "chartView"};
    for (const QString &name : lineOrder) {
        const qsizetype next = reached.indexOf(name);
        QVERIFY2(next > at, qPrintable(name + QStringLiteral(" out of order: ") + reached.join(QLatin1Char(' '))));
        at = next;
    }
    QVERIFY(reached.contains(QStringLiteral("inletStates")));
    // The other lines are a shortcut away.
    QTest::keySequence(w.get(), QKeySequence(Qt::CTRL | Qt::Key_3));
    QCOMPARE(QApplication::focusWidget(), w->panel(LineKind::Liquid)->firstInput());
    QTest::keySequence(w.get(), QKeySequence(Qt::CTRL | Qt::Key_0));
    QCOMPARE(QApplication::focusWidget(), first);
    w->close();
}

void TestDesigner::everyActionHasAKey()
{
    auto w = makeWindow();
    const QList<QAction *> actions = w->findChildren<QAction *>();
    QVERIFY(actions.size() > 10);
    for (QAction *a : actions) {
        if (a->isSeparator() || a->text().isEmpty())
            continue;
        // An action needs either a shortcut or a mnemonic, marked by "&" in its text.
        QVERIFY2(!a->shortcut().isEmpty() || a->text().contains(QLatin1Char('&')), qPrintable(a->text()));
    }
    for (const char *name : {"actionNew", "actionOpen", "actionSave", "actionSaveAs", "actionPrint", "actionExportPdf",
                             "actionExportCsv", "actionQuit"})
        QVERIFY2(!w->findChild<QAction *>(QLatin1String(name))->shortcut().isEmpty(), name);
    // The mnemonics of the labels a user sees together do not collide.
    QStringList keys;
    const QRegularExpression mnemonic(QStringLiteral("&([^&])"));
    QStringList texts;
    // A label counts only when it and its buddy are visible, because its mnemonic moves focus to
    // the buddy.
    for (QLabel *l : w->findChildren<QLabel *>())
        if (l->isVisibleTo(w.get()) && l->buddy() && l->buddy()->isVisibleTo(w.get()))
            texts << l->text();
    for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
        if (b->isVisibleTo(w.get()))
            texts << b->text();
    auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("lines"));
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    for (const QString &text : texts) {
        // Only the first mnemonic of each text is taken. Keys are compared in lower case, since
        // Alt+A and Alt+a are the same key.
        const QRegularExpressionMatch m = mnemonic.match(text);
        if (m.hasMatch()) {
            QVERIFY2(!keys.contains(m.captured(1).toLower()), qPrintable(text));
            keys << m.captured(1).toLower();
        }
    }
    // Enough mnemonics must exist for the collision check to mean something.
    QVERIFY(keys.size() > 8);
    w->close();
}

void TestDesigner::exportsCallThrough()
{
    auto w = makeWindow();
    const QString pdf = m_dir.filePath(QStringLiteral("report.pdf"));
    const QString csv = m_dir.filePath(QStringLiteral("tables.csv"));
    const QString printed = m_dir.filePath(QStringLiteral("printed.pdf"));
    // The PDF export asks for its path first, then the CSV export.
    w->savePaths = {pdf, csv};
    w->printTo = printed;
    w->findChild<QAction *>(QStringLiteral("actionExportPdf"))->trigger();
    w->findChild<QAction *>(QStringLiteral("actionExportCsv"))->trigger();
    w->findChild<QAction *>(QStringLiteral("actionPrint"))->trigger();
    QVERIFY(w->unexpected.isEmpty());
    for (const QString &path : {pdf, printed}) {
        QFile f(path);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
        // Both the exported PDF and the redirected print begin with the PDF header.
        QCOMPARE(f.read(5), QByteArray("%PDF-"));
    }
    QFile f(csv);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString tables = QString::fromUtf8(f.readAll());
    // The CSV holds each line's recommended size.
    for (LineKind kind : kKinds)
        QVERIFY2(tables.contains(RecommendedLabel(w->lastDesign()->line(kind))), qPrintable(tables.left(300)));

    // Nothing is exported from a design the fields no longer give.
    Type(Field(w.get(), "superheat"), QStringLiteral("-"));
    Settle();
    BoxAnswerer boxes;
    boxes.answers.push_back(QMessageBox::Ok);
    // Called directly, because the action is disabled while stale. The export answers with one box
    // and asks for no path.
    w->exportPdf();
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY(w->unexpected.isEmpty());
    w->setWindowModified(false);
    w->close();
}

void TestDesigner::fitFrameKeepsTheWindowOnTheScreen_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("expected");
    const QRect laptop(0, 0, 1366, 728);   // 1366×768 less a 40 px taskbar
    QTest::newRow("inside stays") << QRect(100, 50, 1000, 600) << laptop << QRect(100, 50, 1000, 600);
    QTest::newRow("same size stays") << laptop << laptop << laptop;
    // Closed at 1216×880 on a 1280×1024 screen, 25 px of title bar.
    QTest::newRow("too tall") << QRect(32, 72, 1218, 905) << laptop << QRect(32, 0, 1218, 728);
    QTest::newRow("too large both ways") << QRect(0, 0, 1400, 900) << QRect(0, 0, 1280, 680)
                                         << QRect(0, 0, 1280, 680);
    // The frame is moved back inside: x = 1366 − 600 = 766 and y = 728 − 400 = 328, with the size
    // kept.
    QTest::newRow("past the right and the foot") << QRect(1000, 500, 600, 400) << laptop
                                                 << QRect(766, 328, 600, 400);
    // Negative edges are moved to 0.
    QTest::newRow("past the left and the top") << QRect(-50, -30, 600, 400) << laptop << QRect(0, 0, 600, 400);
    // A second screen to the right of a 1920 px one, with a panel on its
    // top and one on its left.
    QTest::newRow("screen away from the origin") << QRect(1900, 10, 800, 900) << QRect(1968, 32, 1318, 736)
                                                 << QRect(1968, 32, 800, 736);
    // Far past the screen, so the frame is moved to its right and foot: 1366 − 800 = 566 and 728 −
    // 600 = 128.
    QTest::newRow("on a screen no longer there") << QRect(3000, 2000, 800, 600) << laptop
                                                 << QRect(566, 128, 800, 600);
    // With no available area the frame is returned as it is.
    QTest::newRow("no screen to fit") << QRect(10, 20, 800, 600) << QRect() << QRect(10, 20, 800, 600);
}

void TestDesigner::fitFrameKeepsTheWindowOnTheScreen()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(QRect, expected);
    const QRect fitted = FitFrame(frame, available);
    QCOMPARE(fitted, expected);
    // Containment is checked only when there is a screen to fit.
    if (!available.isEmpty())
        QVERIFY(available.contains(fitted));
}

void TestDesigner::rememberedPlaceIsBoundedToTheScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    const QRect available = screen->availableGeometry();
    {
        // Closed twice the screen's size, most of it past the screen's
        // corner, as a window left on a larger screen is.
        auto w = makeWindow();
        // Twice the screen's size, with its corner 50 px inside the screen's bottom right, so most
        // of the window is off the screen.
        w->resize(available.size() * 2);
        w->move(available.bottomRight() - QPoint(50, 50));
        Settle();
        QVERIFY(w->height() > available.height());
        w->close();
    }
    // Closing stored the geometry under window/geometry, so the next window has a place to
    // restore.
    QVERIFY(!QSettings().value(QStringLiteral("window/geometry")).toByteArray().isEmpty());
    auto w = makeWindow();
    // The restored frame must fit the screen's height and start on it.
    const QRect frame = w->frameGeometry();
    QVERIFY2(frame.top() >= available.top() && frame.bottom() <= available.bottom(),
             qPrintable(QStringLiteral("frame %1,%2 %3×%4 on %5×%6")
                            .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                            .arg(available.width()).arg(available.height())));
    QVERIFY(frame.left() >= available.left());
    // The test's screen is narrower than the window can be: it is as narrow
    // as it can be, or fits.
    QVERIFY(frame.right() <= available.right() || w->width() == w->minimumWidth());
    w->close();
}

void TestDesigner::leastSizeLeavesRoomOnASmallScreen_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom);
    QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia);
}

void TestDesigner::leastSizeLeavesRoomOnASmallScreen()
{
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    InstallTranslations(locale);
    auto w = makeWindow();
    // Long words in the results: a line with no size, a double riser.
    design::Circuit c = circuitfile::ExampleCircuit();
    c.minimumCapacityKW.reset();
    // A 15 % minimum with a 12 m suction rise asks for a double riser, and a discharge rising its
    // whole length gives long verdicts.
    c.minimumCapacityPercent = 15;
    c.suction.lengthM = 80;
    c.suction.riseM = 12;
    c.discharge.riseM = c.discharge.lengthM;
    w->setCircuit(c);
    Settle();
    auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("lines"));
    // A 1280×720 screen less a 48 px taskbar and 50 px of title bar and
    // borders, 20 px of borders across.
    const QSize room(1280 - 20, 720 - 48 - 50);
    // Each tab is checked in turn, because each panel has its own content. The least size is the
    // larger of the set minimum and the layout's hint.
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        Settle();
        const QSize least = w->minimumSize().expandedTo(w->minimumSizeHint());
        QVERIFY2(least.width() <= room.width() && least.height() <= room.height(),
                 qPrintable(QStringLiteral("%1: %2×%3").arg(tabs->tabText(i)).arg(least.width()).arg(least.height())));
    }
    // Well below the columns' full height the window still shrinks: they
    // scroll.
    w->resize(w->width(), 480);
    Settle();
    // The window accepts 480 px, so the columns do not hold it taller.
    QCOMPARE(w->height(), 480);
    w->close();
}

void TestDesigner::tallColumnsScrollToTheFocus()
{
    auto w = makeWindow();
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // The window is made as short as it can be, so the columns are cut off.
    w->resize(w->width(), w->minimumHeight());
    Settle();
    // The last input of the first line lies below the shortened column.
    QWidget *last = w->panel(LineKind::Suction)->lastInput();
    QScrollArea *area = nullptr;
    // Walks up from the input to the nearest scroll area.
    for (QWidget *up = last->parentWidget(); up && !area; up = up->parentWidget())
        area = qobject_cast<QScrollArea *>(up);
    QVERIFY2(area, "the line's inputs are in no scroll area");
    // The input counts as shown when its whole rectangle, in viewport coordinates, lies inside the
    // viewport.
    const auto shown = [&] {
        const QRect inViewport(last->mapTo(area->viewport(), QPoint(0, 0)), last->size());
        return area->viewport()->rect().contains(inViewport);
    };
    // Without this the later check would pass without any scrolling.
    QVERIFY2(!shown(), "the window is tall enough to show every input: nothing to scroll");
    // Focus is given with the reason Tab would give.
    last->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), last);
    QVERIFY(shown());
    w->close();
}

// ---------------------------------------------------------------- transcritical

QString TestDesigner::transcriticalExample(QByteArray *text)
{
    const QByteArray example = Run(QStringLiteral(LIRVO_DESIGN), {QStringLiteral("--example-transcritical")});
    const QString path = m_dir.filePath(QStringLiteral("transcritical.json"));
    QFile f(path);
    // An empty path reports any failure: the tool gave no output, the file could not be opened, or
    // fewer bytes were written than the tool gave.
    if (example.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(example) != example.size())
        return {};
    // The tool's text is handed back only when the caller asked for it.
    if (text)
        *text = example;
    return path;
}

// The example as lirvo-design writes it: the window fills the gas cooler's
// fields and five tabs, and shows lirvo-design's design of it, word for word.
void TestDesigner::transcriticalExampleShowsFiveLines()
{
    QByteArray text;
    const QString path = transcriticalExample(&text);
    QVERIFY(!path.isEmpty());
    // The same text read by the library gives the design the window must match.
    const circuitfile::ReadResult read = circuitfile::ReadCircuit(std::string_view(text.constData(), text.size()));
    QVERIFY(read.circuit && read.circuit->transcritical);
    const design::Design expected = design::design(*read.circuit);

    auto w = makeWindow();
    w->openPaths.push_back(path);
    // Opened through the queued dialog path, as a user would open it.
    w->open();
    QCOMPARE(w->currentFile(), path);
    QVERIFY2(!w->resultIsStale(), qPrintable(w->statusText()));
    auto *box = w->findChild<QCheckBox *>(QStringLiteral("transcritical"));
    QVERIFY(box->isEnabled() && box->isChecked());
    QVERIFY(w->isTranscritical());
    // The gas cooler's fields in place of the condensing temperature and the subcooling.
    const std::pair<const char *, QString> filled[] = {
        {"gasCoolerPressure", QStringLiteral("90")}, {"gasCoolerOutlet", QStringLiteral("35")},
        {"receiverPressure", QStringLiteral("35")}};
    for (const auto &[name, value] : filled) {
        QCOMPARE(Field(w.get(), name)->text(), value);
        QVERIFY2(Field(w.get(), name)->isVisibleTo(w.get()), name);
    }
    // The condensing temperature gives way to the gas cooler's fields.
    QVERIFY(!Field(w.get(), "condensing")->isVisibleTo(w.get()));
    // The subcooling stays: it is the receiver liquid's.
    QVERIFY(Field(w.get(), "subcooling")->isVisibleTo(w.get()));
    QCOMPARE(Field(w.get(), "subcooling")->text(), QStringLiteral("2"));
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("subcoolingLabel"))->text(),
             QStringLiteral("Su&bcooling of the receiver's liquid, K:"));
    // The receiver's side, beside the high and low ones: not typed, R744's own.
    QVERIFY(Field(w.get(), "pressureReceiver")->isVisibleTo(w.get()));
    QCOMPARE(Field(w.get(), "pressureReceiver")->text(), QString());
    // The liquid line takes its design pressure from the receiver's side.
    QCOMPARE(w->lastDesign()->liquid.designPressure.side, design::Side::Receiver);
    // The fields give the file back, byte for byte.
    QCOMPARE(Circuitfile(*w->circuit()), QString::fromUtf8(text));

    // Five tabs in the order the refrigerant flows.
    QCOMPARE(Tabs(*w), Panels(*w, {LineKind::Suction, LineKind::Discharge, LineKind::GasCoolerOutlet, LineKind::Liquid,
                                   LineKind::FlashGas}));
    auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("lines"));
    // Each tab's text without its "&" mnemonic is the line's title.
    for (int i = 0; i < tabs->count(); ++i)
        QCOMPARE(tabs->tabText(i).remove(QLatin1Char('&')), LinePanel::lineTitle(kTranscriticalKinds[i]));
    QCOMPARE(w->lineKinds(), std::vector<LineKind>(std::begin(kTranscriticalKinds), std::end(kTranscriticalKinds)));

    const QByteArray out = Run(QStringLiteral(LIRVO_DESIGN), {QStringLiteral("--json"), path});
    const QJsonObject json = QJsonDocument::fromJson(out).object();
    QVERIFY(!json.isEmpty());
    QStringList labels;
    for (LineKind kind : kTranscriticalKinds) {
        const QString label = RecommendedLabel(expected.line(kind));
        QVERIFY(!label.isEmpty());
        labels << label;
        QCOMPARE(RecommendedLabel(w->lastDesign()->line(kind)), label);
        QCOMPARE(TableRecommended(*w, kind), label);
        // The tool's entry for the line, keyed by the line's name.
        const QJsonObject line = json[QStringLiteral("lines")][QString::fromUtf8(design::lineName(kind).data())].toObject();
        QCOMPARE(line[QStringLiteral("recommended")].toString(), label);
        // lirvo-design's words, the supercritical lines' kPa budgets included.
        const auto words = [&](const char *name) {
            return w->panel(kind)->findChild<QLabel *>(QLatin1String(name))->text().replace(QChar(0xA0), QLatin1Char(' '));
        };
        QCOMPARE(words("verdict"), line[QStringLiteral("verdict")].toString());
        QCOMPARE(words("designPressure"), line[QStringLiteral("design_pressure_text")].toString());

        LinePanel *p = w->panel(kind);
        // Discharge and gas-cooler outlet run above the critical pressure, so their budget is a
        // pressure drop in kPa instead of a temperature loss in K.
        const bool supercritical = kind == LineKind::Discharge || kind == LineKind::GasCoolerOutlet;
        QCOMPARE(p->supercritical(), supercritical);
        // The panel swaps the budget field, so its object name tells which budget is shown.
        QCOMPARE(p->budgetField()->objectName(), supercritical ? QStringLiteral("budgetKPa") : QStringLiteral("budget"));
        QCOMPARE(*p->budgetField()->value(),
                 supercritical ? expected.circuit.line(kind).budgetKPa : expected.circuit.line(kind).budgetK);
        // The tab is brought forward so its chart is drawn and its budget field can be seen.
        tabs->setCurrentWidget(p);
        Settle();
        QVERIFY(p->budgetField()->isVisible());
        QTableWidget *t = p->table();
        // No temperature to lose above the critical pressure: no ΔT column.
        QCOMPARE(t->isColumnHidden(5), supercritical);
        // The failing rows' marked cells say why, as lirvo-design does (it
        // shows one row fewer above the recommended one).
        int failing = 0, compared = 0;
        for (int r = 0; r < t->rowCount(); ++r) {
            // Each table row is matched to the tool's candidate by label. A row the tool does not
            // list is skipped.
            QJsonObject c;
            for (const QJsonValue &v : line[QStringLiteral("candidates")].toArray())
                if (v.toObject()[QStringLiteral("label")].toString() == t->item(r, 0)->text())
                    c = v.toObject();
            if (c.isEmpty())
                continue;
            ++compared;
            // Over budget is judged by dp against the kPa budget on supercritical lines, and by dT
            // against the K budget on the others.
            const bool overBudget = supercritical ? c[QStringLiteral("dp_kpa")].toDouble() > expected.circuit.line(kind).budgetKPa
                                                  : c[QStringLiteral("dt_k")].toDouble() > expected.circuit.line(kind).budgetK;
            QTableWidgetItem *cell = t->item(r, supercritical ? 4 : 5);
            // The pressure drop cell (column 4) or the temperature loss cell (column 5) is
            // coloured exactly when the row is over budget.
            QCOMPARE(cell->background().color() == QColor(255, 208, 208), overBudget);
            if (overBudget) {
                ++failing;
                // The tooltip is the tool's verdict text with its first letter raised.
                QCOMPARE(cell->toolTip().replace(QChar(0xA0), QLatin1Char(' ')),
                         reporttext::capitalised(c[QStringLiteral("verdict_text")].toString()));
                if (supercritical)
                    QVERIFY2(cell->toolTip().startsWith(QStringLiteral("Pressure drop")), qPrintable(cell->toolTip()));
            }
        }
        // At most one row may be missing from the tool's list.
        QVERIFY(compared >= t->rowCount() - 1);
        if (kind == LineKind::Discharge)
            QVERIFY(failing > 0);
        // The chart weighs the pressure drop against the kPa budget.
        QChart *chart = p->chartView()->chart();
        QVERIFY(chart);
        // Returns the chart's axis with this object name, or null.
        const auto axis = [&](const QString &name) {
            for (QAbstractAxis *a : chart->axes())
                if (a->objectName() == name)
                    return a;
            return static_cast<QAbstractAxis *>(nullptr);
        };
        // A supercritical line's chart has a dp axis and no dt axis; the other lines' charts have
        // the reverse.
        QCOMPARE(axis(QStringLiteral("dp")) != nullptr, supercritical);
        QCOMPARE(axis(QStringLiteral("dt")) != nullptr, !supercritical);
        for (QAbstractSeries *series : chart->series()) {
            auto *xy = qobject_cast<QLineSeries *>(series);
            if (!xy)
                continue;
            // The budget series is drawn at the budget's value in the unit of that line's budget.
            if (series->objectName() == QLatin1String("budget"))
                QCOMPARE(xy->at(0).y(), supercritical ? expected.circuit.line(kind).budgetKPa
                                                      : expected.circuit.line(kind).budgetK);
            // The dp series has one point per candidate, in candidate order, at each candidate's
            // pressure drop.
            if (series->objectName() == QLatin1String("dp")) {
                const design::LineResult &result = expected.line(kind);
                QCOMPARE(xy->count(), static_cast<int>(result.candidates.size()));
                for (int i = 0; i < xy->count(); ++i)
                    QCOMPARE(xy->at(i).y(), result.candidates[static_cast<std::size_t>(i)].dpKPa);
            }
        }
    }
    // The status line lists every line's recommended size in tab order.
    QCOMPARE(w->statusText(), QStringLiteral("Suction %1 · discharge %2 · gas-cooler outlet %3 · liquid %4 · flash gas %5")
                                  .arg(labels[0], labels[1], labels[2], labels[3], labels[4]));

    // The gas cooler, the receiver and the flows, as lirvo-design has them.
    const auto shown = [&](const char *name) { return w->findChild<QLabel *>(QLatin1String(name)); };
    QLocale locale;
    // Without group separators, a flow of 1234.5 reads "1234.5", as the labels show it.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    for (const char *name : {"receiverPressureResult", "receiverQuality", "gasCoolerFlow", "flashGasFlow"})
        QVERIFY2(shown(name)->isVisibleTo(w.get()), name);
    QCOMPARE(shown("receiverQuality")->text(), locale.toString(json[QStringLiteral("receiver_quality")].toDouble(), 'f', 4));
    QCOMPARE(shown("gasCoolerFlow")->text(),
             locale.toString(json[QStringLiteral("gas_cooler_mass_flow_kg_h")].toDouble(), 'f', 1));
    QCOMPARE(shown("flashGasFlow")->text(),
             locale.toString(json[QStringLiteral("flash_gas_mass_flow_kg_h")].toDouble(), 'f', 1));
    // pLiquid and pk are divided by 1e5 and shown with four decimals.
    QCOMPARE(shown("receiverPressureResult")->text(), locale.toString(expected.states.pLiquid / 1e5, 'f', 4));
    QCOMPARE(shown("pk")->text(), locale.toString(expected.states.pk / 1e5, 'f', 4));
    auto *states = w->findChild<QTableWidget *>(QStringLiteral("inletStates"));
    QCOMPARE(states->rowCount(), 5);
    // One row per line in tab order. Each row's first cell is the inlet temperature in °C with two
    // decimals, from T − 273.15.
    for (int r = 0; r < 5; ++r)
        QCOMPARE(states->item(r, 0)->text(),
                 locale.toString(expected.states.inlet(kTranscriticalKinds[r]).T - 273.15, 'f', 2));
    QVERIFY(!w->isWindowModified());
    w->close();
}

// Switching to transcritical and back, by hand or by undo, gives back the
// very circuit: the hidden fields and lines keep what they held.
void TestDesigner::transcriticalSwitchUndoesToTheExactCircuit()
{
    design::Circuit c = circuitfile::ExampleTranscriticalCircuit();
    // Without its transcritical input the example is a subcritical circuit.
    c.transcritical.reset();
    c.condensingC = 18.5;   // a cascade's low stage condenses below the critical point
    c.subcoolingK = 2.5;
    auto w = makeWindow();
    w->setCircuit(c);
    QVERIFY2(!w->resultIsStale(), qPrintable(w->statusText()));
    const QString before = Circuitfile(*w->circuit());
    QCOMPARE(before, Circuitfile(c));
    QCOMPARE(Tabs(*w), Panels(*w, {LineKind::Suction, LineKind::Discharge, LineKind::Liquid}));
    auto *box = w->findChild<QCheckBox *>(QStringLiteral("transcritical"));
    QAction *undo = w->findChild<QAction *>(QStringLiteral("actionUndo"));
    QAction *redo = w->findChild<QAction *>(QStringLiteral("actionRedo"));
    QVERIFY(undo && redo);
    QVERIFY(box->isEnabled());
    // setCircuit starts with an empty undo history.
    QVERIFY(!undo->isEnabled());

    // Turning the switch on is one undo step and opens two more tabs.
    box->click();
    Settle();
    QVERIFY(w->isTranscritical());
    QVERIFY(w->isWindowModified());
    QCOMPARE(w->circuitUndoStack()->count(), 1);
    QVERIFY(undo->isEnabled());
    QCOMPARE(Tabs(*w), Panels(*w, {LineKind::Suction, LineKind::Discharge, LineKind::GasCoolerOutlet,
                                   LineKind::Liquid, LineKind::FlashGas}));
    const std::optional<design::Circuit> on = w->circuit();
    QVERIFY(on && on->transcritical);
    // The library's defaults, for a start.
    const design::TranscriticalInput defaults;
    QCOMPARE(on->transcritical->gasCoolerBar, defaults.gasCoolerBar);
    QCOMPARE(on->transcritical->gasCoolerOutletC, defaults.gasCoolerOutletC);
    QCOMPARE(on->transcritical->receiverBar, defaults.receiverBar);
    QVERIFY2(!w->resultIsStale(), qPrintable(w->statusText()));
    const design::Design expected = design::design(*on);
    for (LineKind kind : kTranscriticalKinds)
        QCOMPARE(RecommendedLabel(w->lastDesign()->line(kind)), RecommendedLabel(expected.line(kind)));
    const QString after = Circuitfile(*on);

    // Undo gives back the exact circuit, with the condensing field and the three tabs, and leaves
    // nothing more to undo.
    undo->trigger();
    Settle();
    QVERIFY(!box->isChecked());
    QCOMPARE(Circuitfile(*w->circuit()), before);
    QCOMPARE(Circuitfile(w->lastDesign()->circuit), before);
    QCOMPARE(Tabs(*w), Panels(*w, {LineKind::Suction, LineKind::Discharge, LineKind::Liquid}));
    QVERIFY(Field(w.get(), "condensing")->isVisibleTo(w.get()));
    QVERIFY(!Field(w.get(), "gasCoolerPressure")->isVisibleTo(w.get()));
    QVERIFY(!Field(w.get(), "pressureReceiver")->isVisibleTo(w.get()));
    QVERIFY(!undo->isEnabled());

    // Redo restores the transcritical circuit as it was when switched on.
    redo->trigger();
    Settle();
    QCOMPARE(Circuitfile(*w->circuit()), after);
    QCOMPARE(Tabs(*w).size(), 5);

    // By hand: one more step, and the same circuit as before.
    box->click();
    Settle();
    QCOMPARE(Circuitfile(*w->circuit()), before);
    // Redo left one step on the stack; turning the switch off by hand adds a second.
    QCOMPARE(w->circuitUndoStack()->count(), 2);
    QVERIFY(!w->resultIsStale());

    // R744 turns it on; another fluid keeps it, as a file may have it,
    // until it is turned off, and cannot turn it on again.
    box->click();
    Settle();
    QVERIFY(w->isTranscritical());
    auto *fluid = w->findChild<QComboBox *>(QStringLiteral("refrigerant"));
    // The circuit stays transcritical after the fluid changes to one other than R744.
    fluid->setCurrentIndex(fluid->findData(QStringLiteral("R134a")));
    Settle();
    QVERIFY(box->isEnabled());
    QVERIFY(w->isTranscritical());
    QCOMPARE(Tabs(*w).size(), 5);
    box->click();
    Settle();
    // Once switched off with such a fluid, the box is disabled and cannot be switched back on.
    QVERIFY(!box->isEnabled());
    QVERIFY(!w->isTranscritical());
    QCOMPARE(Tabs(*w).size(), 3);
    QVERIFY(!w->circuit()->transcritical);
    QVERIFY(Field(w.get(), "condensing")->isVisibleTo(w.get()));
    // A file or a new circuit starts a history of its own.
    w->setCircuit(c);
    QCOMPARE(w->circuitUndoStack()->count(), 0);
    w->setWindowModified(false);
    w->close();
}

void TestDesigner::badGasCoolerPressureKeepsTheLastResult_data()
{
    QTest::addColumn<bool>("ip");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("why");   // a part of the reason shown

    // The critical pressure of R744, 73.773 bar, is the gas cooler's least.
    QTest::newRow("70 bar, below the critical pressure") << false << "gasCoolerPressure" << "70" << "73.77";
    // 73.773 bar in psia is 73.773 × 14.5038 ≈ 1069.99, the least the reason cites.
    QTest::newRow("1000 psia, below the critical pressure") << true << "gasCoolerPressure" << "1000" << "1069.99 to";
    // Above the gas cooler's 200 bar limit.
    QTest::newRow("above 200 bar") << false << "gasCoolerPressure" << "200.5" << "200 bar";
    QTest::newRow("receiver empty") << false << "receiverPressure" << "" << "Enter a number";
    QTest::newRow("gas-cooler outlet not a number") << false << "gasCoolerOutlet" << "warm" << "is not a number";
}

void TestDesigner::badGasCoolerPressureKeepsTheLastResult()
{
    QFETCH(bool, ip);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, why);

    auto w = makeWindow();
    w->setCircuit(circuitfile::ExampleTranscriticalCircuit());
    if (ip)
        w->setUnitSystem(units::System::IP);
    QVERIFY2(!w->resultIsStale(), qPrintable(w->statusText()));
    const QString before = Circuitfile(w->lastDesign()->circuit);
    const QString discharge = TableRecommended(*w, LineKind::Discharge);
    QVERIFY(!discharge.isEmpty());
    NumberField *f = Field(w.get(), field.toLatin1().constData());
    const QString original = f->text();

    Type(f, text);
    Settle();
    QVERIFY(f->property("invalid").toBool());
    QVERIFY(!f->styleSheet().isEmpty());
    QVERIFY2(f->toolTip().contains(why), qPrintable(f->toolTip()));
    // The status line is the field's accessible name, a colon, and the field's problem.
    QVERIFY2(w->statusText().startsWith(f->accessibleName() + QStringLiteral(": ") + f->problem()),
             qPrintable(w->statusText()));
    QVERIFY(w->resultIsStale());
    QVERIFY(!w->circuit());
    // The last design stays, five lines and all.
    QCOMPARE(Circuitfile(w->lastDesign()->circuit), before);
    QCOMPARE(Tabs(*w).size(), 5);
    QCOMPARE(TableRecommended(*w, LineKind::Discharge), discharge);
    // Every line's table is disabled while stale, the flash-gas line's among them.
    QVERIFY(!w->panel(LineKind::FlashGas)->table()->isEnabled());

    Type(f, original);
    Settle();
    QVERIFY(!f->property("invalid").toBool());
    QVERIFY2(!w->resultIsStale(), qPrintable(w->statusText()));
    QCOMPARE(Circuitfile(*w->circuit()), before);
    w->setWindowModified(false);
    w->close();
}

// A receiver at or above the critical pressure is the design's to refuse:
// said in the status line, the last design kept.
void TestDesigner::receiverAboveCriticalIsRefused()
{
    auto w = makeWindow();
    w->setCircuit(circuitfile::ExampleTranscriticalCircuit());
    const QString before = Circuitfile(w->lastDesign()->circuit);
    // 80 bar is below the 100 bar gas cooler, so each field accepts its value. Only the design
    // refuses the receiver above the critical pressure.
    Type(Field(w.get(), "gasCoolerPressure"), QStringLiteral("100"));
    Type(Field(w.get(), "receiverPressure"), QStringLiteral("80"));
    Settle();
    QVERIFY(w->resultIsStale());
    QVERIFY2(w->statusText().replace(QChar(0xA0), QLatin1Char(' ')).startsWith(
                 QStringLiteral("The receiver's pressure, 80.00 bar, is not below the critical pressure of R744")),
             qPrintable(w->statusText()));
    QCOMPARE(Circuitfile(w->lastDesign()->circuit), before);
    w->setWindowModified(false);
    w->close();
}

void TestDesigner::transcriticalSaveRoundTripsItsKeys()
{
    QByteArray text;
    const QString path = transcriticalExample(&text);
    QVERIFY(!path.isEmpty());
    const QString copy = m_dir.filePath(QStringLiteral("transcritical-copy.json"));
    const QString edited = m_dir.filePath(QStringLiteral("transcritical-edited.json"));
    {
        auto w = makeWindow();
        QVERIFY(w->openFile(path));
        w->savePaths.push_back(copy);
        QVERIFY(w->saveAs());
        QFile f(copy);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Saving an opened file without edits gives back the same bytes.
        QCOMPARE(f.readAll(), text);

        // Every transcritical input typed, in IP where the window shows IP.
        w->setUnitSystem(units::System::IP);
        Type(Field(w.get(), "gasCoolerPressure"), QStringLiteral("1450"));   // psia
        // (93.2 − 32) / 1.8 = 34 °C.
        Type(Field(w.get(), "gasCoolerOutlet"), QStringLiteral("93.2"));     // °F: 34 °C
        w->setUnitSystem(units::System::SI);
        Type(Field(w.get(), "receiverPressure"), QStringLiteral("38.5"));
        Type(LineField(*w, LineKind::Discharge, "budgetKPa"), QStringLiteral("35"));
        Type(LineField(*w, LineKind::GasCoolerOutlet, "budgetKPa"), QStringLiteral("12.5"));
        Type(LineField(*w, LineKind::FlashGas, "budget"), QStringLiteral("0.75"));
        // The receiver side's design pressure, 95 bar g.
        Type(Field(w.get(), "pressureReceiver"), QStringLiteral("95"));
        Settle();
        QVERIFY2(!w->resultIsStale(), qPrintable(w->statusText()));
        // The receiver side's lines are held to it.
        for (LineKind kind : {LineKind::Liquid, LineKind::FlashGas}) {
            QCOMPARE(w->lastDesign()->line(kind).designPressure.bar, 95.0);
            QCOMPARE(w->lastDesign()->line(kind).designPressure.source, design::PressureSource::Side);
        }
        QVERIFY(w->isWindowModified());
        w->savePaths.push_back(edited);
        QVERIFY(w->saveAs());
        w->close();
    }
    QFile f(edited);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray saved = f.readAll();
    const circuitfile::ReadResult read = circuitfile::ReadCircuit(std::string_view(saved.constData(), saved.size()));
    QVERIFY(read.circuit && read.circuit->transcritical);
    // The file holds the SI value units::fromShown gives for the typed psia.
    QCOMPARE(read.circuit->transcritical->gasCoolerBar, units::fromShown(units::System::IP, units::Quantity::Pressure, 1450));
    QCOMPARE(read.circuit->transcritical->gasCoolerOutletC,
             units::fromShown(units::System::IP, units::Quantity::Temperature, 93.2));
    QCOMPARE(read.circuit->transcritical->receiverBar, 38.5);
    QCOMPARE(read.circuit->discharge.budgetKPa, 35.0);
    QCOMPARE(read.circuit->gasCoolerOutlet.budgetKPa, 12.5);
    QCOMPARE(read.circuit->flashGas.budgetK, 0.75);
    QCOMPARE(read.circuit->designPressureReceiverBar, std::optional<double>(95));
    // The keys of a transcritical circuit, and not the condensing temperature.
    const QJsonObject json = QJsonDocument::fromJson(saved).object();
    for (const char *key : {"gas_cooler_bar", "gas_cooler_outlet_c", "receiver_bar", "design_pressure_receiver_bar_g"})
        QVERIFY2(json.contains(QLatin1String(key)), key);
    QVERIFY(!json.contains(QStringLiteral("condensing_c")));
    const QJsonObject lines = json[QStringLiteral("lines")].toObject();
    // QJsonObject lists its keys sorted, so this checks that exactly the five lines are present.
    QCOMPARE(lines.keys(), QStringList({"discharge", "flash_gas", "gas_cooler_outlet", "liquid", "suction"}));
    QCOMPARE(lines[QStringLiteral("discharge")][QStringLiteral("budget_kpa")].toDouble(), 35.0);
    // A supercritical line saves only its kPa budget.
    QVERIFY(!lines[QStringLiteral("discharge")].toObject().contains(QStringLiteral("budget_k")));
    QCOMPARE(lines[QStringLiteral("flash_gas")][QStringLiteral("budget_k")].toDouble(), 0.75);

    // Opened again: the same fields, the same circuit.
    auto w = makeWindow();
    QVERIFY(w->openFile(edited));
    QCOMPARE(Circuitfile(*w->circuit()), QString::fromUtf8(saved));
    QCOMPARE(Field(w.get(), "receiverPressure")->text(), QStringLiteral("38.5"));
    QCOMPARE(LineField(*w, LineKind::Discharge, "budgetKPa")->text(), QStringLiteral("35"));
    QCOMPARE(Field(w.get(), "pressureReceiver")->text(), QStringLiteral("95"));
    w->close();
}

void TestDesigner::transcriticalPdfHoldsEverySize_data()
{
    QTest::addColumn<bool>("ip");
    QTest::newRow("SI") << false;
    QTest::newRow("IP") << true;
}

// lirvo-designer --export-pdf on the example: a page for each of the five
// lines, each naming its recommended size and its design pressure.
void TestDesigner::transcriticalPdfHoldsEverySize()
{
    QFETCH(bool, ip);
    // The PDF is read back as text, which needs pdftotext.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is needed to read the PDF back");
    QByteArray text;
    const QString path = transcriticalExample(&text);
    QVERIFY(!path.isEmpty());
    const design::Design expected =
        design::design(*circuitfile::ReadCircuit(std::string_view(text.constData(), text.size())).circuit);
    // The command is filled in as the command line would fill it, and the export is run in
    // process.
    CommandLine command;
    command.circuit = path;
    command.pdf = m_dir.filePath(QStringLiteral("transcritical.pdf"));
    command.units = ip ? units::System::IP : units::System::SI;
    // Any error messages go to a temporary file, not the test's own output.
    std::FILE *err = std::tmpfile();
    QVERIFY(err);
    const int code = ExportReports(command, err);
    std::fclose(err);
    QCOMPARE(code, 0);
    // "-" makes pdftotext write its text to standard output.
    QString report = QString::fromUtf8(Run(QStringLiteral("pdftotext"), {command.pdf, QStringLiteral("-")}));
    // Words as a reader finds them, whatever the line breaks.
    report.replace(QChar(0xA0), QLatin1Char(' '));
    // Ligature characters are spelt out, so words such as "flow" can be found.
    report.replace(QChar(0xFB01), QStringLiteral("fi")).replace(QChar(0xFB02), QStringLiteral("fl"));
    // Line breaks and runs of spaces collapse to single spaces.
    report = report.simplified();
    QVERIFY(!report.isEmpty());
    // The overview and a page for each line.
    QVERIFY2(report.contains(QStringLiteral("Page 6 of 6")), qPrintable(report.left(400)));
    const reporttext::Reader reader{QLocale(), command.units};
    for (LineKind kind : kTranscriticalKinds) {
        const QString title = reporttext::lineTitle(kind);
        QVERIFY2(report.contains(title), qPrintable(title));
        const QString recommended = QStringLiteral("Recommended: ") + RecommendedLabel(expected.line(kind));
        QVERIFY2(report.contains(recommended), qPrintable(recommended));
        // Each line's page states its design pressure as the report formats a gauge pressure, with
        // two decimals.
        const QString pressure = QStringLiteral("Design pressure ") +
                                 reporttext::figure(reader, units::Quantity::GaugePressure,
                                                    expected.line(kind).designPressure.bar, 2)
                                     .replace(QChar(0xA0), QLatin1Char(' '));
        QVERIFY2(report.contains(pressure), qPrintable(pressure));
    }
    for (const char *words : {"Gas-cooler pressure (absolute)", "Receiver pressure (absolute)", "Gas-cooler mass flow",
                              "Flash-gas mass flow", "Pressure drop budget"})
        QVERIFY2(report.contains(QLatin1String(words)), words);
    // IP writes psia; SI writes the example's gas cooler at 90 bar.
    QVERIFY(report.contains(ip ? QStringLiteral("psia") : QStringLiteral("90 bar")));
}

// The transcritical fields' mnemonics do not take a key another visible
// label or tab has.
void TestDesigner::transcriticalMnemonicsDoNotCollide()
{
    auto w = makeWindow();
    w->setCircuit(circuitfile::ExampleTranscriticalCircuit());
    QStringList texts;
    for (QLabel *l : w->findChildren<QLabel *>())
        if (l->isVisibleTo(w.get()) && l->buddy() && l->buddy()->isVisibleTo(w.get()))
            texts << l->text();
    for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
        if (b->isVisibleTo(w.get()))
            texts << b->text();
    auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("lines"));
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    // The switch is visible and holds its own mnemonic.
    QVERIFY2(texts.contains(QStringLiteral("Transcritical, &with a gas cooler")), qPrintable(texts.join(" | ")));
    QStringList keys;
    const QRegularExpression mnemonic(QStringLiteral("&([^&])"));
    for (const QString &text : texts) {
        const QRegularExpressionMatch m = mnemonic.match(text);
        if (m.hasMatch()) {
            QVERIFY2(!keys.contains(m.captured(1).toLower()), qPrintable(text));
            keys << m.captured(1).toLower();
        }
    }
    // The lines without a tab key are a shortcut away.
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // Ctrl+4 and Ctrl+5 move focus to the fourth and fifth lines.
    QTest::keySequence(w.get(), QKeySequence(Qt::CTRL | Qt::Key_4));
    QCOMPARE(QApplication::focusWidget(), w->panel(LineKind::GasCoolerOutlet)->firstInput());
    QTest::keySequence(w.get(), QKeySequence(Qt::CTRL | Qt::Key_5));
    QCOMPARE(QApplication::focusWidget(), w->panel(LineKind::FlashGas)->firstInput());
    w->close();
}

// Every word a transcritical circuit adds, in the window and on its charts,
// has its Russian.
void TestDesigner::transcriticalInRussian()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    InstallTranslations(QLocale(QLocale::Russian, QLocale::Russia));
    auto w = makeWindow();
    w->setCircuit(circuitfile::ExampleTranscriticalCircuit());
    QVERIFY2(!w->resultIsStale(), qPrintable(w->statusText()));
    // The status line joins the visible texts.
    QStringList texts = VisibleTexts(w.get());
    texts << w->statusText();
    auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("lines"));
    // Each tab is shown in turn, because a hidden tab's chart is not drawn.
    for (LineKind kind : kTranscriticalKinds) {
        tabs->setCurrentWidget(w->panel(kind));
        Settle();
        QChart *chart = w->panel(kind)->chartView()->chart();
        QVERIFY(chart);
        texts << chart->title();
        for (QAbstractAxis *a : chart->axes())
            texts << a->titleText();
        for (QAbstractSeries *series : chart->series())
            texts << series->name();
    }
    texts.removeAll(QString());
    for (const QString &text : texts) {
        const QString english = EnglishWord(text);
        QVERIFY2(english.isEmpty(), qPrintable(QStringLiteral("untranslated “%1” in: %2").arg(english, text)));
    }
    // The words of the supercritical lines among them.
    QVERIFY(texts.contains(QStringLiteral("Падение давления Δp, кПа")));
    QVERIFY(texts.contains(QStringLiteral("Допуст. Δp")));
    QVERIFY2(w->statusText().startsWith(QStringLiteral("Всасывание ")), qPrintable(w->statusText()));
    w->close();
}

// Tab reaches the switch and the gas cooler's fields where they stand, and
// the supercritical line's kPa budget in place of the K one.
void TestDesigner::transcriticalFieldsInTabOrder()
{
    auto w = makeWindow();
    w->setCircuit(circuitfile::ExampleTranscriticalCircuit());
    // The discharge tab is brought forward so Tab reaches its kPa budget.
    w->findChild<QTabWidget *>(QStringLiteral("lines"))->setCurrentWidget(w->panel(LineKind::Discharge));
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    auto *first = w->findChild<QComboBox *>(QStringLiteral("refrigerant"));
    first->setFocus();
    QStringList reached;
    // Up to 90 presses, room for the added fields.
    for (int i = 0; i < 90; ++i) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        reached << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
        if (QApplication::focusWidget() == first)
            break;
    }
    const QStringList order = {"refrigerant", "transcritical", "evaporating", "gasCoolerPressure", "gasCoolerOutlet",
                               "receiverPressure", "superheat", "subcooling", "pressureLow", "pressureReceiver",
                               "inletStates",
                               "sightGlass", "budgetKPa", "ceiling"};
    qsizetype at = -1;
    for (const QString &name : order) {
        const qsizetype next = reached.indexOf(name);
        QVERIFY2(next > at, qPrintable(name + QStringLiteral(" out of order: ") + reached.join(QLatin1Char(' '))));
        at = next;
    }
    // Hidden fields are not reached.
    for (const char *hidden : {"condensing", "budget"})
        QVERIFY2(!reached.contains(QLatin1String(hidden)), hidden);
    w->close();
}

// In IP the gas cooler's and receiver's pressures are psia, a supercritical
// line's budget psi, and the circuit stays the same.
void TestDesigner::transcriticalInIp()
{
    using units::Quantity;
    const design::Circuit example = circuitfile::ExampleTranscriticalCircuit();
    auto w = makeWindow();
    w->setCircuit(example);
    w->setUnitSystem(units::System::IP);
    QVERIFY2(!w->resultIsStale(), qPrintable(w->statusText()));
    QCOMPARE(Circuitfile(*w->circuit()), Circuitfile(example));
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Converts an SI value for display in IP, unrounded.
    const auto ip = [](Quantity q, double si) { return units::toShown(units::System::IP, q, si); };
    // An input is shown as units.h rounds one for the reader.
    const auto typed = [&](Quantity q, double si) {
        return NumberField::format(units::inputShown(units::System::IP, q, si), locale);
    };
    QCOMPARE(Field(w.get(), "gasCoolerPressure")->text(), typed(Quantity::Pressure, example.transcritical->gasCoolerBar));
    QCOMPARE(Field(w.get(), "receiverPressure")->text(), typed(Quantity::Pressure, example.transcritical->receiverBar));
    QCOMPARE(Field(w.get(), "gasCoolerPressure")->accessibleName(), QStringLiteral("Gas-cooler pressure (absolute), psia"));
    QCOMPARE(Field(w.get(), "gasCoolerOutlet")->accessibleName(), QStringLiteral("Gas-cooler outlet temperature, °F"));
    LinePanel *discharge = w->panel(LineKind::Discharge);
    QCOMPARE(discharge->budgetField()->text(), typed(Quantity::PressureDrop, example.discharge.budgetKPa));
    // The budget's label changes unit with the units, keeping its mnemonic on "p".
    QCOMPARE(discharge->findChild<QLabel *>(QStringLiteral("budgetKPaLabel"))->text(), QStringLiteral("Budget Δp, &psi:"));
    const design::Design &d = *w->lastDesign();
    // Results use units::decimals for IP at the SI decimal count given: 4 for the pressure, 1 for
    // the flow.
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("receiverPressureResult"))->text(),
             locale.toString(ip(Quantity::Pressure, d.states.pLiquid / 1e5),
                             'f', units::decimals(units::System::IP, Quantity::Pressure, 4)));
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("gasCoolerFlow"))->text(),
             locale.toString(ip(Quantity::MassFlow, d.states.gasCoolerMassFlowKgH),
                             'f', units::decimals(units::System::IP, Quantity::MassFlow, 1)));
    // The chart's budget is in psi too.
    w->findChild<QTabWidget *>(QStringLiteral("lines"))->setCurrentWidget(discharge);
    Settle();
    bool budget = false;
    for (QAbstractSeries *series : discharge->chartView()->chart()->series())
        if (series->objectName() == QLatin1String("budget")) {
            budget = true;
            // The chart's budget line is at the budget converted to psi.
            QCOMPARE(qobject_cast<QLineSeries *>(series)->at(0).y(), ip(Quantity::PressureDrop, example.discharge.budgetKPa));
        }
    QVERIFY(budget);
    // Typed in psi, kept in kPa.
    Type(discharge->budgetField(), QStringLiteral("5"));
    Settle();
    // The typed 5 psi is stored as its kPa value.
    QCOMPARE(w->circuit()->discharge.budgetKPa, units::fromShown(units::System::IP, Quantity::PressureDrop, 5));
    QVERIFY2(!w->resultIsStale(), qPrintable(w->statusText()));
    w->setWindowModified(false);
    w->close();
}

// Ctrl+Z in a field takes back its typing, as it does in every field; out
// of the fields it takes back the switch.
void TestDesigner::ctrlZInAFieldUndoesItsTyping()
{
    design::Circuit c = circuitfile::ExampleTranscriticalCircuit();
    c.transcritical.reset();
    c.condensingC = 18.5;
    auto w = makeWindow();
    w->setCircuit(c);
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    auto *box = w->findChild<QCheckBox *>(QStringLiteral("transcritical"));
    // Turning the switch on is the window's undo step. The typing below belongs to the field.
    box->click();
    Settle();
    QVERIFY(w->isTranscritical());
    NumberField *f = Field(w.get(), "gasCoolerPressure");
    f->setFocus();
    f->selectAll();
    // "95" replaces the selected 90.
    QTest::keyClicks(f, QStringLiteral("95"));
    Settle();
    QCOMPARE(w->circuit()->transcritical->gasCoolerBar, 95.0);
    // Ctrl+Z inside the field undoes the field's own typing, not the window's switch.
    QTest::keySequence(f, QKeySequence(Qt::CTRL | Qt::Key_Z));
    Settle();
    QCOMPARE(f->text(), QStringLiteral("90"));
    QVERIFY(w->isTranscritical());
    // The design runs again with the 90 bar the field reads now.
    QCOMPARE(w->lastDesign()->circuit.transcritical->gasCoolerBar, 90.0);
    // From the check box, the switch.
    box->setFocus();
    // With focus on the box, the window's undo takes back the switch.
    QTest::keySequence(box, QKeySequence(Qt::CTRL | Qt::Key_Z));
    Settle();
    QVERIFY(!w->isTranscritical());
    // The circuit from before the switch, key for key.
    QCOMPARE(Circuitfile(*w->circuit()), Circuitfile(c));
    w->setWindowModified(false);
    w->close();
}

// lirvo-design takes any fluid with a critical point transcritical: the
// window opens such a file as it is, nothing dropped.
void TestDesigner::anotherFluidTranscriticalOpensAsItIs()
{
    design::Circuit c = circuitfile::ExampleTranscriticalCircuit();
    c.refrigerant = "R134a";
    c.transcritical = design::TranscriticalInput{60, 45, 30};
    // Each line gets a catalogue of its own, the five lines alike.
    for (design::LineInput *in : {&c.suction, &c.discharge, &c.liquid, &c.gasCoolerOutlet, &c.flashGas})
        in->catalogue = "en12735";
    const QString path = m_dir.filePath(QStringLiteral("r134a-transcritical.json"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(circuitfile::WriteCircuit(c)));
    }
    // The tool has to accept the file first, or the window's test would mean nothing.
    const QByteArray checked = Run(QStringLiteral(LIRVO_DESIGN), {QStringLiteral("--json"), path});
    QVERIFY2(!checked.isEmpty(), "lirvo-design takes the file");
    auto w = makeWindow();
    QVERIFY(w->openFile(path));
    auto *box = w->findChild<QCheckBox *>(QStringLiteral("transcritical"));
    QVERIFY(box->isChecked() && box->isEnabled());
    QVERIFY(w->isTranscritical());
    QCOMPARE(Circuitfile(*w->circuit()), Circuitfile(c));
    QVERIFY2(!w->resultIsStale(), qPrintable(w->statusText()));
    const design::Design expected = design::design(c);
    for (LineKind kind : kTranscriticalKinds)
        QCOMPARE(RecommendedLabel(w->lastDesign()->line(kind)), RecommendedLabel(expected.line(kind)));
    // The gas cooler's least pressure is this fluid's critical pressure.
    Type(Field(w.get(), "gasCoolerPressure"), QStringLiteral("40"));
    Settle();
    // The refusal cites R134a's least gas-cooler pressure, 40.5, and not R744's.
    QVERIFY2(Field(w.get(), "gasCoolerPressure")->toolTip().contains(QStringLiteral("40.5")),
             qPrintable(Field(w.get(), "gasCoolerPressure")->toolTip()));
    w->setWindowModified(false);
    w->close();
}

// QTEST_MAIN builds the QApplication the widgets need and runs every slot. The moc output is
// included because the test class is declared in this file.
QTEST_MAIN(TestDesigner)
#include "test_designer.moc"
