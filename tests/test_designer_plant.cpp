// The plant in the design window, driven on the offscreen platform: what its
// tree, tables and drawing show against design::designPlant, its edits and
// their undo, its files good and broken, its Russian, and a monkey that
// edits plants at random.

#include "commandline.h"
#include "designerwindow.h"
#include "designreport.h"
#include "numberfield.h"
#include "plantdrawing.h"
#include "plantview.h"
#include "reporttext.h"

#include "circuitfile.h"
#include "plant.h"
#include "plantfile.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest>

#include <deque>
#include <memory>

using namespace lirvo;
using namespace lirvo::designer;

namespace {

// A DesignerWindow whose open and save dialogs are replaced by queues the test fills beforehand.
// Each request takes the front path. An empty queue gives an empty path and records the request in
// unexpected, so a test can assert that no dialog came up that it had not prepared.
class TestWindow : public DesignerWindow {
public:
    // Consumed front first, one path per request; tests set savePaths before saveAs or exportPdf
    // so that the call finds its path waiting.
    std::deque<QString> openPaths, savePaths;
    // One entry per dialog asked for with nothing queued; a save request also records its caption,
    // so a failure message says which save it was.
    QStringList unexpected;

protected:
    // Pops the next queued path. With the queue empty it returns an empty QString and notes "open
    // dialog" in unexpected.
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
    // The last two parameters are ignored; the caption is used only to label an unexpected
    // request.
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
};

// Answers each message box with the next button queued, recording its text;
// a box with nothing queued is rejected and recorded as unexpected.
class BoxAnswerer : public QObject {
public:
    // One answer is consumed per box, in the order the boxes appear.
    std::deque<QMessageBox::StandardButton> answers;
    // texts gets every box seen, whether answered or rejected; unexpected gets only the boxes that
    // found no answer queued.
    QStringList texts, unexpected;

    // QMessageBox::exec runs a nested event loop and blocks the test until the box closes. A timer
    // keeps firing inside that loop, so polling the active modal widget every 5 ms is how the
    // answer reaches a box the test itself cannot touch.
    BoxAnswerer()
    {
        m_poll.setInterval(5);
        connect(&m_poll, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // The "answered" property keeps a box that is still visible on the next tick, while
            // its click is being handled, from being recorded or answered a second time.
            if (!box || !box->isVisible() || box->property("answered").toBool())
                return;
            box->setProperty("answered", true);
            texts << box->text();
            if (answers.empty()) {
                unexpected << box->text();
                box->reject();
                return;
            }
            // button() gives null when the box does not offer that standard button. The box is
            // then rejected rather than left open, which would hang the nested loop.
            QAbstractButton *b = box->button(answers.front());
            answers.pop_front();
            if (b)
                b->click();
            else
                box->reject();
        });
        // Polling starts on construction. Tests therefore create the answerer just before the call
        // that opens a box, and queue its answers before that call.
        m_poll.start();
    }

private:
    // As a member, the timer dies with the answerer, so polling ends when the answerer goes out of
    // scope.
    QTimer m_poll;
};

// Events posted while the first pass runs are handled by the second. Tests call this after each
// edit, before reading the view, so that work the edit queued has taken effect.
void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Uses the view's size rather than a terminating null, because string_view data need not end in
// one.
QString Q(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A plant's file text, used as its identity throughout: two plants count as equal when they would
// write the same file.
QString PlantText(const design::Plant &p)
{
    return Q(circuitfile::WritePlant(p));
}

// Walks the whole tree depth-first, matching the id kept at column 0 under Qt::UserRole. It
// returns null when no item has the id, which tests use to assert that a segment is gone.
QTreeWidgetItem *Item(QTreeWidget *tree, const QString &id)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == id)
            return *it;
    return nullptr;
}

// True when some load of the plant has this id.
bool FindLoadIn(const design::Plant &plant, const QString &id)
{
    return std::any_of(plant.loads.begin(), plant.loads.end(), [&](const design::Load &l) { return Q(l.id) == id; });
}

// The label of the chosen candidate row. The result is empty when chosen is not below
// candidates.size(), e.g. with an empty candidate list, so such segments compare equal to one
// another rather than reading out of range.
QString Chosen(const design::SegmentResult &s)
{
    return s.chosen < s.candidates.size() ? Q(s.candidates[s.chosen].row->label) : QString();
}

// The view shows what the library designs for the view's plant: every
// segment's tube in the tree, under the segment it flows into; the
// selected segment's rows with the chosen one bold; every path.
void CheckShowsTheLibrarysDesign(PlantView *view)
{
    // The view's plant is designed again by the library, so the view is compared with an
    // independent result and not with its own cached design.
    const design::PlantDesign expected = design::designPlant(view->plant());
    QVERIFY(view->lastDesign());
    QVERIFY(!view->resultIsStale());
    // The same UK English locale that init() makes the default, so reporttext gives the figures in
    // the form the view shows them.
    const QLocale c(QLocale::English, QLocale::UnitedKingdom);
    QTreeWidget *tree = view->tree();
    // Every item is counted, so the tree must hold one item per segment and nothing else.
    int items = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        ++items;
    QCOMPARE(items, int(expected.segments.size()));
    for (const design::SegmentResult &s : expected.segments) {
        QTreeWidgetItem *item = Item(tree, Q(s.id));
        QVERIFY2(item, s.id.c_str());
        // A segment flowing into kPlantRoot must be top level. Any other segment must sit under
        // the item whose id is its to.
        if (s.to == design::kPlantRoot)
            QVERIFY2(!item->parent(), s.id.c_str());
        else
            QCOMPARE(item->parent() ? item->parent()->data(0, Qt::UserRole).toString() : QString(), Q(s.to));
        QCOMPARE(item->text(1), reporttext::segmentKindTitle(s.kind));
        QCOMPARE(item->text(2).remove(QChar(0x00A0)).remove(QLatin1Char(' ')),
                 Chosen(s).remove(QLatin1Char(' ')));
    }
    // The selected segment's table.
    const design::SegmentResult *selected = expected.segment(view->selectedSegment().toStdString());
    if (selected) {
        QTableWidget *t = view->candidateTable();
        QCOMPARE(t->rowCount(), int(selected->candidates.size()));
        for (int r = 0; r < t->rowCount(); ++r) {
            QCOMPARE(t->item(r, 0)->text(), reporttext::tubeLabel(selected->candidates[r].row, c));
            // Table row r shows candidate r, and only the row at the chosen index is bold.
            QCOMPARE(t->item(r, 0)->font().bold(), std::size_t(r) == selected->chosen);
            // Every row with its allowable pressure.
            QCOMPARE(t->item(r, 6)->text(), reporttext::fixed(selected->candidates[r].mawpBar, 1, c));
            // A failing row says why in its verdict's tooltip.
            if (!selected->candidates[r].failed.empty())
                QVERIFY(!t->item(r, t->columnCount() - 1)->toolTip().isEmpty());
        }
    }
    // Path table columns as checked here: 0 is bold on a critical path; 1 is the load; 2 is the
    // segment ids joined by arrows; 3 is the temperature drop; the last column is filled only for
    // critical paths.
    QTableWidget *paths = view->pathTable();
    QCOMPARE(paths->rowCount(), int(expected.paths.size()));
    for (int r = 0; r < paths->rowCount(); ++r) {
        const design::PathResult &p = expected.paths[r];
        QCOMPARE(paths->item(r, 1)->text(), Q(p.load));
        QStringList ids;
        for (const std::string &id : p.segments)
            ids << Q(id);
        QCOMPARE(paths->item(r, 2)->text(), ids.join(QStringLiteral(" → ")));
        QCOMPARE(paths->item(r, 0)->font().bold(), p.critical);
        QCOMPARE(!paths->item(r, paths->columnCount() - 1)->text().isEmpty(), p.critical);
        // For a path whose kind has its budget in kilopascals, the temperature-drop column shows a
        // dash. Otherwise it shows dtK to three decimals.
        if (design::budgetedInKilopascals(expected.plant, p.kind))
            QCOMPARE(paths->item(r, 3)->text(), QStringLiteral("–"));
        else
            QCOMPARE(paths->item(r, 3)->text(), reporttext::fixed(p.dtK, 3, c));
    }
    // The finding list has at least one entry even when the design has no findings, hence max(1,
    // count).
    QCOMPARE(view->findingList()->count(), std::max<int>(1, int(expected.findings.size())));
}

// Every text of the plant view a user can see or hear, tree and list items
// and tooltips included.
QStringList PlantTexts(PlantView *view)
{
    // Tooltips and accessible names and descriptions come from every child widget; the texts that
    // only some widget types have are added by casting to each type in turn.
    QStringList texts;
    for (QWidget *child : view->findChildren<QWidget *>()) {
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
        // Tables give header texts and the text and tooltip of every cell, column by column. Cells
        // that hold no item are skipped.
        if (auto *t = qobject_cast<QTableWidget *>(child))
            for (int c = 0; c < t->columnCount(); ++c) {
                if (QTableWidgetItem *h = t->horizontalHeaderItem(c))
                    texts << h->text();
                for (int r = 0; r < t->rowCount(); ++r)
                    if (QTableWidgetItem *i = t->item(r, c))
                        texts << i->text() << i->toolTip();
            }
        if (auto *t = qobject_cast<QTreeWidget *>(child)) {
            for (int c = 0; c < t->columnCount(); ++c)
                texts << t->headerItem()->text(c);
            for (QTreeWidgetItemIterator it(t); *it; ++it)
                for (int c = 0; c < t->columnCount(); ++c)
                    texts << (*it)->text(c);
        }
        if (auto *l = qobject_cast<QListWidget *>(child))
            for (int i = 0; i < l->count(); ++i)
                texts << l->item(i)->text();
    }
    texts << view->statusText();
    // Widgets with no tooltip or name add empty strings; these are dropped so that callers see
    // only real text.
    texts.removeAll(QString());
    return texts;
}

} // namespace

class TestDesignerPlant : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void examplePlantsShowTheLibrarysDesign_data();
    void examplePlantsShowTheLibrarysDesign();
    void everySegmentShowsItsRows();
    void ipUnitsShowTheSameDesign();
    void treeEditsUndoBackToTheOriginalText();
    void typedFieldsMergeAndMarkedOnesKeepTheLastDesign();
    void refusedEditsMakeNoStep();
    void loadFieldsEditTheLoadAndUndo();
    void renamedAndRemovedLoadsFollowOnTheSegments();
    void markedLoadFieldKeepsTheLastDesign();
    void plantSettingsEditAndUndo();
    void diversityAndMinimumLoadsEditTheSegment();
    void designPressuresAndAmbientEditThePlant();
    void boosterAndGasCoolerEditThePlant();
    void fittingsAndKeysEditTheSegment();
    void saveWritesThePlantFile();
    void brokenPlantFileLeavesTheWindowAsItWas_data();
    void brokenPlantFileLeavesTheWindowAsItWas();
    void circuitFileBringsTheCircuitBack();
    void russianTranslatesThePlantView();
    void plantReportIsWritten();
    void drawingPaintsEveryLine();
    void commandLineExportsAPlant();
    void monkeyEditsPlants();

private:
    // Writes the plant to plant.json in the temporary directory and opens that file in a new,
    // shown window.
    std::unique_ptr<TestWindow> openPlant(const design::Plant &plant);
    QString writeFile(const QString &name, const QByteArray &bytes);
    // Holds every file the tests write, and the settings; all are removed with the directory when
    // the test object goes.
    QTemporaryDir m_dir;
};

// Settings go to an INI file inside the temporary directory, so a run never reads or changes the
// user's own settings. The organization and application names choose that file's name.
void TestDesignerPlant::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("LirvoTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_designer_plant"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("settings")));
}

// Runs before each test. It restores UK English, because the Russian test switches locale and
// translations, and clears whatever an earlier test stored in the settings.
void TestDesignerPlant::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    InstallTranslations(QLocale(QLocale::English, QLocale::UnitedKingdom));
    QSettings().clear();
}

// Each test must close what it opened. A visible top-level widget left over fails the test, naming
// its class.
void TestDesignerPlant::cleanup()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->metaObject()->className() + QStringLiteral(" left open")));
}

// Truncates any earlier file of the same name. A file that cannot be written aborts the run, since
// every caller depends on it.
QString TestDesignerPlant::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
    return path;
}

// The window is shown before opening, so visibility and focus checks work. The plant goes through
// its file text and openFile, so the window's current file is the temporary plant.json, which
// brokenPlantFileLeavesTheWindowAsItWas relies on.
std::unique_ptr<TestWindow> TestDesignerPlant::openPlant(const design::Plant &plant)
{
    auto w = std::make_unique<TestWindow>();
    w->show();
    Settle();
    const QString path = writeFile(QStringLiteral("plant.json"), QByteArray::fromStdString(circuitfile::WritePlant(plant)));
    if (!w->openFile(path))
        qFatal("the plant did not open");
    Settle();
    return w;
}

void TestDesignerPlant::examplePlantsShowTheLibrarysDesign_data()
{
    // Each row's number picks an example plant in the test: 1 ammonia, 2 booster, any other the
    // default example.
    QTest::addColumn<int>("example");
    QTest::newRow("supermarket R448A") << 0;
    QTest::newRow("pumped R717") << 1;
    QTest::newRow("transcritical R744 booster") << 2;
}

void TestDesignerPlant::examplePlantsShowTheLibrarysDesign()
{
    QFETCH(int, example);
    const design::Plant plant = example == 1   ? circuitfile::ExampleAmmoniaPlant()
                                : example == 2 ? circuitfile::ExampleBoosterPlant()
                                               : circuitfile::ExamplePlant();
    auto w = openPlant(plant);
    QVERIFY(w->showsPlant());
    QVERIFY(w->plantView()->isVisible());
    QVERIFY(!w->isWindowModified());
    // The plant the view holds writes the same text as the plant that was saved, so opening lost
    // nothing.
    QCOMPARE(PlantText(w->plantView()->plant()), PlantText(plant));
    CheckShowsTheLibrarysDesign(w->plantView());
    // The status names each line's critical load.
    const design::PlantDesign d = design::designPlant(plant);
    for (const design::LineSummary &line : d.lines)
        if (!d.paths[line.critical].load.empty())
            QVERIFY2(w->statusText().contains(Q(d.paths[line.critical].load)), qPrintable(w->statusText()));
    // The circuit's CSV is no plant's; the PDF is.
    QVERIFY(!w->findChild<QAction *>(QStringLiteral("actionExportCsv"))->isEnabled());
    QVERIFY(w->findChild<QAction *>(QStringLiteral("actionExportPdf"))->isEnabled());
    w->close();
}

// Selecting each segment by id must move the selection, fill the id and length fields from that
// segment and show its rows.
void TestDesignerPlant::everySegmentShowsItsRows()
{
    auto w = openPlant(circuitfile::ExampleAmmoniaPlant());
    PlantView *v = w->plantView();
    for (const design::Segment &s : v->plant().segments) {
        v->selectSegment(Q(s.id));
        QCOMPARE(v->selectedSegment(), Q(s.id));
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("segmentId"))->text(), Q(s.id));
        // The field's value is in metres, the plant's own unit, whatever the display shows.
        QCOMPARE(w->findChild<NumberField *>(QStringLiteral("segmentLength"))->value(), std::optional<double>(s.lengthM));
        CheckShowsTheLibrarysDesign(v);
    }
    w->close();
}

void TestDesignerPlant::ipUnitsShowTheSameDesign()
{
    const design::Plant plant = circuitfile::ExamplePlant();
    auto w = openPlant(plant);
    PlantView *v = w->plantView();
    const QString id = Q(plant.segments.front().id);
    v->selectSegment(id);
    // The tube chosen in SI, kept to show that switching units does not change the design.
    const QString tube = Item(v->tree(), id)->text(2);
    w->setUnitSystem(units::System::IP);
    Settle();
    QVERIFY(!v->resultIsStale());
    // The plant and its design are the same; only the figures' units change.
    QCOMPARE(PlantText(v->plant()), PlantText(plant));
    QCOMPARE(Item(v->tree(), id)->text(2), tube);
    QTableWidget *t = v->candidateTable();
    // In IP the velocity column's header carries fpm.
    QVERIFY2(t->horizontalHeaderItem(1)->text().contains(QStringLiteral("fpm")), qPrintable(t->horizontalHeaderItem(1)->text()));
    const design::SegmentResult *s = v->lastDesign()->segment(id.toStdString());
    const QLocale c(QLocale::English, QLocale::UnitedKingdom);
    // The chosen row's velocity is the library's m/s value converted and formatted by reporttext
    // with two decimals, in the same locale.
    QCOMPARE(t->item(int(s->chosen), 1)->text(),
             reporttext::number(reporttext::Reader{c, units::System::IP}, units::Quantity::Velocity,
                                s->candidates[s->chosen].velocityMS, 2));
    QVERIFY2(w->statusText().contains(QStringLiteral("°F")), qPrintable(w->statusText()));
    auto *length = w->findChild<NumberField *>(QStringLiteral("segmentLength"));
    QVERIFY(length->accessibleName().endsWith(QStringLiteral(", ft")));
    // The field is labelled in feet but its value stays in metres, equal to the plant's length.
    QCOMPARE(length->value(), std::optional<double>(plant.segments.front().lengthM));
    w->setUnitSystem(units::System::SI);
    Settle();
    // Back in SI, the status gives temperatures with a non-breaking space before K.
    QVERIFY2(w->statusText().contains(QString(QChar(0x00A0)) + QLatin1Char('K')), qPrintable(w->statusText()));
    w->close();
}

void TestDesignerPlant::treeEditsUndoBackToTheOriginalText()
{
    const design::Plant original = circuitfile::ExamplePlant();
    auto w = openPlant(original);
    PlantView *v = w->plantView();
    QAction *undo = w->findChild<QAction *>(QStringLiteral("actionUndo"));
    QAction *redo = w->findChild<QAction *>(QStringLiteral("actionRedo"));
    QVERIFY(undo && redo);
    QCOMPARE(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(redo->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    // Nothing is undoable straight after opening a file.
    QVERIFY(!undo->isEnabled());

    // A leaf of the suction line, its main and a main of the same line.
    std::string leaf, main, otherMain;
    // The leaf is the first dry-suction segment that carries a load, and main is the segment it
    // flows into. otherMain ends as the last top-level dry-suction segment other than main,
    // because the loop keeps overwriting it.
    for (const design::Segment &s : original.segments)
        if (s.kind == design::SegmentKind::DrySuction && s.load && leaf.empty())
            leaf = s.id;
    for (const design::Segment &s : original.segments)
        if (s.id == leaf)
            main = s.to;
    for (const design::Segment &s : original.segments)
        if (s.kind == design::SegmentKind::DrySuction && s.to == design::kPlantRoot && s.id != main)
            otherMain = s.id;
    // Every edit below needs these: main must be a real segment rather than the root, and there
    // must be a second main to move into.
    QVERIFY(!leaf.empty() && !main.empty() && main != design::kPlantRoot && !otherMain.empty());

    // texts holds the plant's text after each step, starting with the text as opened; texts[i] is
    // what undoing down to step i must give back.
    QStringList texts{PlantText(v->plant())};
    // Each edit must report success, change the plant's text, mark the window modified and leave a
    // fresh design equal to the library's.
    const auto step = [&](bool done) {
        QVERIFY(done);
        Settle();
        QVERIFY(PlantText(v->plant()) != texts.back());
        texts << PlantText(v->plant());
        QVERIFY(w->isWindowModified());
        CheckShowsTheLibrarysDesign(v);
    };

    // Add under the leaf: the new segment takes the load over.
    v->selectSegment(Q(leaf));
    step(v->addSegment());
    // addSegment selects the segment it made, so its id is read from the selection.
    const QString added = v->selectedSegment();
    {
        // n is the new segment and l the leaf, both looked up by id in the edited plant.
        const design::Segment *n = nullptr, *l = nullptr;
        for (const design::Segment &s : v->plant().segments) {
            if (Q(s.id) == added)
                n = &s;
            if (s.id == leaf)
                l = &s;
        }
        QVERIFY(n && l);
        QCOMPARE(Q(n->to), Q(leaf));
        QVERIFY(n->load && !l->load);
        QVERIFY(Item(v->tree(), added)->parent() == Item(v->tree(), Q(leaf)));
    }
    // Rename the new one: what flows into nothing changes, the tree follows.
    step(v->renameSegment(added, QStringLiteral("tail")));
    QVERIFY(Item(v->tree(), QStringLiteral("tail")));
    QVERIFY(!Item(v->tree(), added));
    // Rename a main: its branches flow into the new name.
    step(v->renameSegment(Q(main), QStringLiteral("main-renamed")));
    for (const design::Segment &s : v->plant().segments)
        QVERIFY(s.to != main);
    QCOMPARE(Item(v->tree(), Q(leaf))->parent(), Item(v->tree(), QStringLiteral("main-renamed")));
    // Move the leaf into the other main.
    step(v->moveSegment(Q(leaf), Q(otherMain)));
    QCOMPARE(Item(v->tree(), Q(leaf))->parent(), Item(v->tree(), Q(otherMain)));
    // Remove the leaf: the tail flows where it did.
    step(v->removeSegment(Q(leaf)));
    QVERIFY(!Item(v->tree(), Q(leaf)));
    QCOMPARE(Item(v->tree(), QStringLiteral("tail"))->parent(), Item(v->tree(), Q(otherMain)));

    // Undo each step back to the text before it, then redo them all.
    for (int i = int(texts.size()) - 2; i >= 0; --i) {
        QVERIFY(undo->isEnabled());
        undo->trigger();
        Settle();
        QCOMPARE(PlantText(v->plant()), texts[i]);
        CheckShowsTheLibrarysDesign(v);
    }
    QCOMPARE(PlantText(v->plant()), PlantText(original));
    QVERIFY(!undo->isEnabled());
    QVERIFY2(!w->isWindowModified(), "undone to the file: nothing to save");
    // Redo replays the steps in order, giving texts[1] up to texts.back().
    for (qsizetype i = 1; i < texts.size(); ++i) {
        redo->trigger();
        Settle();
        QCOMPARE(PlantText(v->plant()), texts[i]);
    }
    CheckShowsTheLibrarysDesign(v);
    // Ctrl+Z from the keyboard undoes as the menu does.
    QApplication::setActiveWindow(w.get());
    v->tree()->setFocus();
    QTest::keyClick(v->tree(), Qt::Key_Z, Qt::ControlModifier);
    Settle();
    QCOMPARE(PlantText(v->plant()), texts[texts.size() - 2]);
    QTest::keyClick(v->tree(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    Settle();
    QCOMPARE(PlantText(v->plant()), texts.back());

    // The plant is modified when the window closes, so one box asks about it and is answered
    // Discard. An empty unexpected list shows that no box came without an answer queued.
    BoxAnswerer boxes;
    boxes.answers = {QMessageBox::Discard};
    w->close();
    QVERIFY(boxes.unexpected.isEmpty());
}

void TestDesignerPlant::typedFieldsMergeAndMarkedOnesKeepTheLastDesign()
{
    const design::Plant original = circuitfile::ExamplePlant();
    auto w = openPlant(original);
    PlantView *v = w->plantView();
    const QString id = Q(original.segments.front().id);
    v->selectSegment(id);
    auto *length = w->findChild<NumberField *>(QStringLiteral("segmentLength"));
    length->setFocus();
    length->selectAll();
    // After selectAll the first key replaces the old text. Each of the four keys changes the
    // length, yet the stack holds a single step.
    QTest::keyClicks(length, QStringLiteral("62.5"));
    Settle();
    QCOMPARE(length->text(), QStringLiteral("62.5"));
    QCOMPARE(v->plant().segments.front().lengthM, 62.5);
    QCOMPARE(v->undoStack()->count(), 1);   // four keys, one step
    CheckShowsTheLibrarysDesign(v);
    const QString good = PlantText(v->plant());
    // A length the field refuses: marked, no step, the last design greyed.
    QTest::keyClick(length, Qt::Key_Minus);
    Settle();
    QVERIFY(!length->isValid());
    QVERIFY(v->resultIsStale());
    QVERIFY(!v->inputProblem().isEmpty());
    QVERIFY(w->statusText().contains(length->accessibleName()));
    QCOMPARE(PlantText(v->plant()), good);
    QVERIFY(v->lastDesign());
    QVERIFY(!v->candidateTable()->isEnabled());
    // Saving is refused while it is marked.
    BoxAnswerer boxes;
    boxes.answers = {QMessageBox::Ok};
    // saveFile returns false and writes nothing. The box that explains the refusal is answered Ok.
    QVERIFY(!w->saveFile(m_dir.filePath(QStringLiteral("marked.json"))));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("marked.json"))));
    // Backspace takes the minus off, giving "62.5" again, so the field is valid and the design
    // fresh, still in one step.
    QTest::keyClick(length, Qt::Key_Backspace);
    Settle();
    QVERIFY(!v->resultIsStale());
    CheckShowsTheLibrarysDesign(v);
    // One undo takes the typing back whole.
    QCOMPARE(v->undoStack()->count(), 1);
    v->undoStack()->undo();
    Settle();
    QCOMPARE(PlantText(v->plant()), PlantText(original));
    // The field shows the original length as QString::number writes it.
    QCOMPARE(length->text(), QString::number(original.segments.front().lengthM));
    // An id taken by another segment is marked, not applied.
    auto *idField = w->findChild<QLineEdit *>(QStringLiteral("segmentId"));
    idField->setFocus();
    idField->selectAll();
    // The second segment's id is typed into the first segment's id field, key by key.
    const QString taken = Q(original.segments[1].id);
    QTest::keyClicks(idField, taken);
    Settle();
    QVERIFY(v->resultIsStale());
    QVERIFY(idField->property("invalid").toBool());
    // Each key renamed it while the name was free: the last free one holds,
    // the branches flowing into it with it, in one step.
    design::Plant renamed = original;
    // kept is the taken id less its last character. For an id "ab", typing "a" renamed the segment
    // and "ab" was refused, so the first segment ends as "a", and so do the to fields of the
    // segments that flowed into it.
    const std::string old = renamed.segments.front().id, kept = taken.chopped(1).toStdString();
    for (design::Segment &s : renamed.segments)
        if (s.to == old)
            s.to = kept;
    renamed.segments.front().id = kept;
    QCOMPARE(PlantText(v->plant()), PlantText(renamed));
    QCOMPARE(v->undoStack()->index(), 1);
    // The earlier Ok was used up by the save box, so the answer for the close prompt is queued
    // afresh.
    boxes.answers = {QMessageBox::Discard};
    w->close();
}

void TestDesignerPlant::refusedEditsMakeNoStep()
{
    const design::Plant original = circuitfile::ExamplePlant();
    auto w = openPlant(original);
    PlantView *v = w->plantView();
    std::string suction, liquid, child;
    // suction is the first top-level dry-suction segment and liquid the first liquid one; child
    // ends as the last segment flowing into suction.
    for (const design::Segment &s : original.segments) {
        if (s.kind == design::SegmentKind::DrySuction && s.to == design::kPlantRoot && suction.empty())
            suction = s.id;
        if (s.kind == design::SegmentKind::Liquid && liquid.empty())
            liquid = s.id;
    }
    for (const design::Segment &s : original.segments)
        if (s.to == suction)
            child = s.id;
    // Each edit must return false, leave the undo stack empty and leave the plant's text as it
    // was. "plant" is the id plant files give the root in to, so no segment may take it.
    const struct {
        const char *what;
        std::function<bool()> edit;
    } refused[] = {
        {"unknown segment", [&] { return v->removeSegment(QStringLiteral("nowhere")); }},
        {"into itself", [&] { return v->moveSegment(Q(suction), Q(suction)); }},
        {"into its own branch", [&] { return v->moveSegment(Q(suction), Q(child)); }},
        {"into another kind", [&] { return v->moveSegment(Q(child), Q(liquid)); }},
        {"into an unknown segment", [&] { return v->moveSegment(Q(child), QStringLiteral("nowhere")); }},
        {"renamed empty", [&] { return v->renameSegment(Q(child), QStringLiteral("  ")); }},
        {"renamed plant", [&] { return v->renameSegment(Q(child), QStringLiteral("plant")); }},
        {"renamed to a taken id", [&] { return v->renameSegment(Q(child), Q(liquid)); }},
    };
    for (const auto &r : refused) {
        QVERIFY2(!r.edit(), r.what);
        QCOMPARE(v->undoStack()->count(), 0);
        QCOMPARE(PlantText(v->plant()), PlantText(original));
    }
    // A length typed as it was, or marked and then typed back, makes no step
    // and leaves nothing greyed.
    v->selectSegment(Q(child));
    auto *length = w->findChild<NumberField *>(QStringLiteral("segmentLength"));
    // The text as the field shows it, typed back over itself so the value does not change.
    const QString was = length->text();
    length->setFocus();
    length->selectAll();
    QTest::keyClicks(length, was);
    Settle();
    // After the retyping the added "x" makes the field invalid and the design stale; Backspace
    // removes it again.
    QTest::keyClicks(length, QStringLiteral("x"));
    Settle();
    QVERIFY(v->resultIsStale());
    QTest::keyClick(length, Qt::Key_Backspace);
    Settle();
    QVERIFY(!v->resultIsStale());
    QCOMPARE(v->undoStack()->count(), 0);
    QCOMPARE(PlantText(v->plant()), PlantText(original));
    QVERIFY(!w->isWindowModified());
    w->close();
}

// The flow a segment carries in the view's last design.
double CarriedKgH(PlantView *v, const std::string &segment)
{
    const design::SegmentResult *s = v->lastDesign() ? v->lastDesign()->segment(segment) : nullptr;
    return s ? s->massFlowKgH : -1;
}

// The first segment naming `load` at its end.
std::string SegmentOf(const design::Plant &plant, const std::string &load)
{
    for (const design::Segment &s : plant.segments)
        if (s.load == load)
            return s.id;
    return {};
}

// selectAll and then typing replaces the field's whole text. An empty text is sent as one
// Backspace, which deletes the selection and leaves the field empty. Settle lets the edit reach
// the plant before the caller checks it.
void TypeInto(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
    Settle();
}

void TestDesignerPlant::loadFieldsEditTheLoadAndUndo()
{
    const design::Plant original = circuitfile::ExamplePlant();
    auto w = openPlant(original);
    PlantView *v = w->plantView();
    const design::Load &first = original.loads.front();
    // The first load is selected as soon as the plant opens.
    QCOMPARE(v->selectedLoad(), Q(first.id));
    const std::string leaf = SegmentOf(original, first.id);
    QVERIFY(!leaf.empty());
    const double before = CarriedKgH(v, leaf);
    QVERIFY(before > 0);
    auto *capacity = w->findChild<NumberField *>(QStringLiteral("loadCapacity"));
    QCOMPARE(capacity->value(), first.capacityKW);
    // Twice the capacity: twice the flow on the load's own leaf, in one
    // step for the keys typed.
    const double doubled = 2 * *first.capacityKW;
    TypeInto(capacity, QString::number(doubled));
    QCOMPARE(v->plant().loads.front().capacityKW, doubled);
    QCOMPARE(v->undoStack()->count(), 1);
    CheckShowsTheLibrarysDesign(v);
    // The flow on the load's own leaf scales with its capacity, checked to a relative 1e-9.
    QVERIFY(std::abs(CarriedKgH(v, leaf) / before - 2) < 1e-9);
    // The minimum, typed in kW, replaces the share; emptied, full load.
    auto *minimum = w->findChild<NumberField *>(QStringLiteral("loadMinimum"));
    // The minimum is shown in kW, worked out from the share: 10 kW at 20 % shows 2.
    QCOMPARE(minimum->values(), std::vector<double>{*first.capacityKW * *first.minimumCapacityPercent / 100});
    TypeInto(minimum, QStringLiteral("3"));
    QCOMPARE(v->plant().loads.front().minimumCapacityKW, 3.0);
    // A minimum typed in kW clears the percentage, so the plant holds at most one of the two.
    QVERIFY(!v->plant().loads.front().minimumCapacityPercent);
    TypeInto(minimum, QString());
    QVERIFY(!v->plant().loads.front().minimumCapacityKW && !v->plant().loads.front().minimumCapacityPercent);
    // Two steps: the capacity, then the minimum. The typed 3 and the emptying merged into the
    // second.
    QCOMPARE(v->undoStack()->count(), 2);
    CheckShowsTheLibrarysDesign(v);
    // Another load's capacity is a step of its own, though the field is the same.
    v->selectLoad(Q(original.loads[1].id));
    TypeInto(capacity, QStringLiteral("20"));
    QCOMPARE(v->plant().loads[1].capacityKW, 20.0);
    QCOMPARE(v->undoStack()->count(), 3);
    // Undoing everything gives back the original text and exactly the original flow on the leaf.
    while (v->undoStack()->canUndo())
        v->undoStack()->undo();
    Settle();
    QCOMPARE(PlantText(v->plant()), PlantText(original));
    QVERIFY(!v->resultIsStale());
    QCOMPARE(CarriedKgH(v, leaf), before);
    while (v->undoStack()->canRedo())
        v->undoStack()->redo();
    Settle();
    QCOMPARE(v->plant().loads[1].capacityKW, 20.0);
    CheckShowsTheLibrarysDesign(v);
    BoxAnswerer boxes;
    boxes.answers = {QMessageBox::Discard};
    w->close();
}

void TestDesignerPlant::renamedAndRemovedLoadsFollowOnTheSegments()
{
    const design::Plant original = circuitfile::ExamplePlant();
    auto w = openPlant(original);
    PlantView *v = w->plantView();
    // A load named both at a leaf and in a minimum_loads set.
    std::string named;
    // The first load that is the load of some segment and is also listed in some segment's
    // minimumLoads.
    for (const design::Load &l : original.loads)
        for (const design::Segment &s : original.segments)
            if (named.empty() && !SegmentOf(original, l.id).empty() &&
                std::find(s.minimumLoads.begin(), s.minimumLoads.end(), l.id) != s.minimumLoads.end())
                named = l.id;
    QVERIFY(!named.empty());
    // Counts every reference to a load id: each segment whose load it is, plus each time it
    // appears in a minimumLoads list.
    const auto names = [](const design::Plant &p, const std::string &id) {
        int n = 0;
        for (const design::Segment &s : p.segments)
            n += int(s.load == id) + int(std::count(s.minimumLoads.begin(), s.minimumLoads.end(), id));
        return n;
    };
    const int count = names(original, named);
    QVERIFY(count >= 2);
    v->selectLoad(Q(named));
    auto *id = w->findChild<QLineEdit *>(QStringLiteral("loadId"));
    // Renaming through the field moves every reference to the new name, and the selection follows
    // it.
    TypeInto(id, QStringLiteral("cabinet-7"));
    QCOMPARE(names(v->plant(), "cabinet-7"), count);
    QCOMPARE(names(v->plant(), named), 0);
    QCOMPARE(v->undoStack()->count(), 1);   // the keys of one name, one step
    QCOMPARE(v->selectedLoad(), QStringLiteral("cabinet-7"));
    CheckShowsTheLibrarysDesign(v);
    // The tree shows the new name at the leaf.
    QCOMPARE(Item(v->tree(), Q(SegmentOf(v->plant(), "cabinet-7")))->text(3), QStringLiteral("cabinet-7"));
    // A taken name: marked, no step, the last design greyed.
    TypeInto(id, Q(original.loads.back().id));
    QVERIFY(id->property("invalid").toBool());
    QVERIFY(v->resultIsStale());
    QVERIFY(v->inputProblem().contains(id->accessibleName()));
    QVERIFY(v->lastDesign());
    // The refusals of the calls.
    const QString before = PlantText(v->plant());
    // renameLoad refuses a taken id, an unknown load and a blank name, and none of these changes
    // the plant.
    QVERIFY(!v->renameLoad(QStringLiteral("cabinet-7"), Q(original.loads.back().id)));
    QVERIFY(!v->renameLoad(QStringLiteral("no-such-load"), QStringLiteral("x")));
    QVERIFY(!v->renameLoad(QStringLiteral("cabinet-7"), QStringLiteral("  ")));
    QVERIFY(!v->removeLoad(QStringLiteral("no-such-load")));
    QCOMPARE(PlantText(v->plant()), before);
    // Undoing the rename step gives back the old name in the field and takes the mark off, because
    // the refused typing made no step of its own.
    v->undoStack()->undo();
    Settle();
    QCOMPARE(PlantText(v->plant()), PlantText(original));
    QCOMPARE(id->text(), Q(named));
    QVERIFY(!id->property("invalid").toBool());
    QVERIFY(!v->resultIsStale());
    // Removed: taken off every segment in the same step; the leaf left
    // without a load is the tree's fault the status names.
    QVERIFY(v->removeLoad(Q(named)));
    Settle();
    QCOMPARE(int(v->plant().loads.size()), int(original.loads.size()) - 1);
    QCOMPARE(names(v->plant(), named), 0);
    QVERIFY(v->resultIsStale());
    QVERIFY(v->statusText().contains(Q(SegmentOf(original, named))));
    // Added: a new load of its own name, selected.
    QVERIFY(v->addLoad());
    Settle();
    QCOMPARE(Q(v->plant().loads.back().id), v->selectedLoad());
    QVERIFY(!FindLoadIn(original, v->selectedLoad()));
    // Two undos: the added load, then the removal.
    v->undoStack()->undo();
    v->undoStack()->undo();
    Settle();
    QCOMPARE(PlantText(v->plant()), PlantText(original));
    QVERIFY(!v->resultIsStale());
    CheckShowsTheLibrarysDesign(v);
    BoxAnswerer boxes;
    boxes.answers = {QMessageBox::Discard};
    w->close();
}

void TestDesignerPlant::markedLoadFieldKeepsTheLastDesign()
{
    const design::Plant original = circuitfile::ExampleAmmoniaPlant();
    auto w = openPlant(original);
    PlantView *v = w->plantView();
    auto *capacity = w->findChild<NumberField *>(QStringLiteral("loadCapacity"));
    auto *evaporating = w->findChild<NumberField *>(QStringLiteral("loadEvaporating"));
    struct Bad {
        NumberField *field;
        QString text;
    };
    // Negative, non-numeric and empty capacities, and two non-numeric evaporating temperatures.
    // Each must mark the field and keep the plant and the undo stack as they were.
    for (const Bad &bad : {Bad{capacity, QStringLiteral("-5")}, Bad{capacity, QStringLiteral("abc")},
                           Bad{capacity, QString()}, Bad{evaporating, QStringLiteral("--")},
                           Bad{evaporating, QStringLiteral("x")}}) {
        TypeInto(bad.field, bad.text);
        QVERIFY2(!bad.field->isValid(), qPrintable(bad.field->objectName() + QLatin1Char(' ') + bad.text));
        QVERIFY(v->resultIsStale());
        QVERIFY(w->statusText().contains(bad.field->accessibleName()));
        QCOMPARE(PlantText(v->plant()), PlantText(original));
        QCOMPARE(v->undoStack()->count(), 0);
        QVERIFY(v->lastDesign());
        QVERIFY(!v->candidateTable()->isEnabled());
        // Choosing another load fills the fields anew and takes the mark off.
        v->selectLoad(Q(original.loads[1].id));
        Settle();
        QVERIFY(bad.field->isValid());
        QVERIFY(!v->resultIsStale());
        // Back to the first load, so the next bad text is typed over that load's values.
        v->selectLoad(Q(original.loads[0].id));
        Settle();
    }
    // An own evaporating temperature below the plant's is the design's to
    // refuse: the step is made, the status says why, undo takes it back.
    TypeInto(evaporating, QString::number(original.evaporatingC - 5));
    QCOMPARE(v->undoStack()->count(), 1);
    QVERIFY(v->resultIsStale());
    QVERIFY(v->lastDesign());
    v->undoStack()->undo();
    Settle();
    QCOMPARE(PlantText(v->plant()), PlantText(original));
    QVERIFY(!v->resultIsStale());
    // The circulation rate of an overfed load: its lowest step is the
    // default, which the file then leaves out.
    const design::Load &first = original.loads[0];
    auto *rate = w->findChild<QDoubleSpinBox *>(QStringLiteral("loadCirculation"));
    // The rate shows circulationRate if set, else 1 divided by outletQuality, else 0. An outlet
    // quality of 0.25 shows 4.
    QCOMPARE(rate->value(), first.circulationRate ? *first.circulationRate
                            : first.outletQuality  ? 1 / *first.outletQuality
                                                   : 0.0);
    // A value that is certain to differ from the one shown.
    const double other = rate->value() == 4 ? 5 : 4;
    rate->setValue(other);
    Settle();
    QCOMPARE(v->plant().loads[0].circulationRate, other);
    // Setting a rate clears the outlet quality, so the plant holds at most one of the two.
    QVERIFY(!v->plant().loads[0].outletQuality);
    QCOMPARE(v->undoStack()->count(), 1);
    CheckShowsTheLibrarysDesign(v);
    rate->setValue(0.5);   // no rate is below 1
    Settle();
    QCOMPARE(v->plant().loads[0].circulationRate, 1.0);
    QCOMPARE(rate->value(), 1.0);
    // At 0 the spin box shows its special text, and the plant holds neither rate nor quality.
    rate->setValue(0);
    Settle();
    QCOMPARE(rate->text(), rate->specialValueText());
    QVERIFY(!v->plant().loads[0].circulationRate && !v->plant().loads[0].outletQuality);
    CheckShowsTheLibrarysDesign(v);
    QCOMPARE(v->undoStack()->count(), 1);   // the typing merged
    v->undoStack()->undo();
    Settle();
    QCOMPARE(PlantText(v->plant()), PlantText(original));
    BoxAnswerer boxes;
    boxes.answers = {QMessageBox::Discard};
    w->close();
}

void TestDesignerPlant::plantSettingsEditAndUndo()
{
    const design::Plant original = circuitfile::ExamplePlant();
    QVERIFY(original.refrigerant != "R404A");
    auto w = openPlant(original);
    PlantView *v = w->plantView();
    auto *refrigerant = w->findChild<QComboBox *>(QStringLiteral("plantRefrigerant"));
    QCOMPARE(refrigerant->currentData().toString(), Q(original.refrigerant));
    // The combo's data is the refrigerant's name; findData gives -1 when it is not offered.
    const int r404a = refrigerant->findData(QStringLiteral("R404A"));
    QVERIFY(r404a >= 0);
    refrigerant->setCurrentIndex(r404a);
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // the test emits it to act as the user.
    emit refrigerant->activated(r404a);
    Settle();
    QCOMPARE(v->plant().refrigerant, std::string("R404A"));
    QCOMPARE(v->undoStack()->count(), 1);
    CheckShowsTheLibrarysDesign(v);
    // A lower ceiling on the suction lines: its segments take larger rows
    // or fail it, as the library's design of the same plant does.
    auto *kind = w->findChild<QComboBox *>(QStringLiteral("limitKind"));
    // This combo picks which line kind's limits the ceiling and budget fields edit; its data is
    // the kind's value as an int.
    const int suction = kind->findData(static_cast<int>(design::SegmentKind::DrySuction));
    kind->setCurrentIndex(suction);
    emit kind->activated(suction);
    Settle();
    auto *ceiling = w->findChild<NumberField *>(QStringLiteral("limitCeiling"));
    QCOMPARE(ceiling->value(), original.limits.drySuction.maxVelocityMS);
    TypeInto(ceiling, QStringLiteral("6.5"));
    QCOMPARE(v->plant().limits.drySuction.maxVelocityMS, 6.5);
    // Only the dry-suction limits change; the liquid ceiling stays as it was.
    QCOMPARE(v->plant().limits.liquid.maxVelocityMS, original.limits.liquid.maxVelocityMS);
    QCOMPARE(v->undoStack()->count(), 2);
    CheckShowsTheLibrarysDesign(v);
    // The budget of the pumped liquid is in kPa, the others' in K.
    const int pumped = kind->findData(static_cast<int>(design::SegmentKind::PumpedLiquid));
    kind->setCurrentIndex(pumped);
    emit kind->activated(pumped);
    Settle();
    auto *budget = w->findChild<NumberField *>(QStringLiteral("limitBudget"));
    // For pumped liquid the budget field's name ends in kPa.
    QVERIFY(budget->accessibleName().endsWith(QStringLiteral("kPa")));
    QCOMPARE(budget->value(), original.limits.pumpedLiquid.budget);
    // A superheat out of range: marked, no step, the last design greyed.
    auto *superheat = w->findChild<NumberField *>(QStringLiteral("plantSuperheat"));
    const QString good = PlantText(v->plant());
    TypeInto(superheat, QStringLiteral("-1"));
    QVERIFY(!superheat->isValid());
    QVERIFY(v->resultIsStale());
    QVERIFY(w->statusText().contains(superheat->accessibleName()));
    QCOMPARE(PlantText(v->plant()), good);
    QCOMPARE(v->undoStack()->count(), 2);
    QVERIFY(v->lastDesign());
    QVERIFY(!v->candidateTable()->isEnabled());
    // Typing the original superheat back takes the mark off and adds no step.
    TypeInto(superheat, QString::number(original.superheatK));
    QVERIFY(!v->resultIsStale());
    QCOMPARE(v->undoStack()->count(), 2);
    // The two undos take back the ceiling first, then the refrigerant.
    v->undoStack()->undo();
    Settle();
    QCOMPARE(v->plant().limits.drySuction.maxVelocityMS, original.limits.drySuction.maxVelocityMS);
    v->undoStack()->undo();
    Settle();
    QCOMPARE(PlantText(v->plant()), PlantText(original));
    QCOMPARE(refrigerant->currentData().toString(), Q(original.refrigerant));
    CheckShowsTheLibrarysDesign(v);
    // The compressor outlet at a discharge temperature in place of the
    // efficiency, and back: emptied, the efficiency returns and no step stays.
    auto *efficiency = w->findChild<NumberField *>(QStringLiteral("plantEfficiency"));
    auto *discharge = w->findChild<NumberField *>(QStringLiteral("plantDischarge"));
    QCOMPARE(efficiency->value(), *original.isentropicEfficiency);
    // A discharge temperature clears the isentropic efficiency and disables its field.
    TypeInto(discharge, QStringLiteral("75"));
    QCOMPARE(v->plant().dischargeC, 75.0);
    QVERIFY(!v->plant().isentropicEfficiency);
    QVERIFY(!efficiency->isEnabled());
    CheckShowsTheLibrarysDesign(v);
    // Emptied, the efficiency comes back and the text equals the original, so the discharge typing
    // left nothing on the plant.
    TypeInto(discharge, QString());
    QVERIFY(efficiency->isEnabled());
    QCOMPARE(PlantText(v->plant()), PlantText(original));
    TypeInto(efficiency, QStringLiteral("0.65"));
    QCOMPARE(v->plant().isentropicEfficiency, 0.65);
    CheckShowsTheLibrarysDesign(v);
    // One undo takes back the typed efficiency and returns the original.
    v->undoStack()->undo();
    Settle();
    QCOMPARE(PlantText(v->plant()), PlantText(original));
    BoxAnswerer boxes;
    boxes.answers = {QMessageBox::Discard};
    w->close();
}

void TestDesignerPlant::diversityAndMinimumLoadsEditTheSegment()
{
    const design::Plant original = circuitfile::ExamplePlant();
    auto w = openPlant(original);
    PlantView *v = w->plantView();
    // The first segment is a main of diversity below 100 %.
    const design::Segment &main = original.segments.front();
    QVERIFY(main.diversityPercent < 100);
    v->selectSegment(Q(main.id));
    const double before = CarriedKgH(v, main.id);
    auto *diversity = w->findChild<QDoubleSpinBox *>(QStringLiteral("segmentDiversity"));
    QCOMPARE(diversity->value(), main.diversityPercent);
    // Halving the diversity halves the flow the main carries, checked to a relative 1e-9.
    diversity->setValue(main.diversityPercent / 2);
    Settle();
    QCOMPARE(v->plant().segments.front().diversityPercent, main.diversityPercent / 2);
    CheckShowsTheLibrarysDesign(v);
    QVERIFY(std::abs(CarriedKgH(v, main.id) / before - 0.5) < 1e-9);
    // A segment with a minimum-loads set: its loads are checked among the
    // loads below it; one taken out is a step, and the design follows.
    const auto named = std::find_if(original.segments.begin(), original.segments.end(),
                                    [](const design::Segment &s) { return s.minimumLoads.size() >= 2; });
    QVERIFY(named != original.segments.end());
    v->selectSegment(Q(named->id));
    auto *set = w->findChild<QListWidget *>(QStringLiteral("segmentMinimumLoads"));
    int checked = 0;
    for (int i = 0; i < set->count(); ++i)
        checked += set->item(i)->checkState() == Qt::Checked;
    QCOMPARE(checked, int(named->minimumLoads.size()));
    QVERIFY(set->count() > checked);   // loads below it not in the set are offered
    const QString dropped = Q(named->minimumLoads.front());
    // Items are matched by the load id kept under Qt::UserRole. Unchecking one removes that load
    // from the set.
    for (int i = 0; i < set->count(); ++i)
        if (set->item(i)->data(Qt::UserRole).toString() == dropped)
            set->item(i)->setCheckState(Qt::Unchecked);
    Settle();
    const design::Segment *now = nullptr;
    for (const design::Segment &s : v->plant().segments)
        if (s.id == named->id)
            now = &s;
    QVERIFY(now);
    QCOMPARE(now->minimumLoads.size(), named->minimumLoads.size() - 1);
    QVERIFY(std::find(now->minimumLoads.begin(), now->minimumLoads.end(), dropped.toStdString()) == now->minimumLoads.end());
    // Two steps: the diversity, then the set.
    QCOMPARE(v->undoStack()->count(), 2);
    CheckShowsTheLibrarysDesign(v);
    v->undoStack()->undo();
    v->undoStack()->undo();
    Settle();
    QCOMPARE(PlantText(v->plant()), PlantText(original));
    CheckShowsTheLibrarysDesign(v);
    BoxAnswerer boxes;
    boxes.answers = {QMessageBox::Discard};
    w->close();
}

void TestDesignerPlant::boosterAndGasCoolerEditThePlant()
{
    const design::Plant original = circuitfile::ExampleBoosterPlant();
    auto w = openPlant(original);
    PlantView *v = w->plantView();
    auto *transcritical = w->findChild<QCheckBox *>(QStringLiteral("plantTranscritical"));
    auto *gasCooler = w->findChild<NumberField *>(QStringLiteral("plantGasCooler"));
    auto *condensing = w->findChild<NumberField *>(QStringLiteral("plantCondensing"));
    auto *low = w->findChild<NumberField *>(QStringLiteral("plantLowEvaporating"));
    auto *lowStage = w->findChild<QCheckBox *>(QStringLiteral("loadLowStage"));
    QVERIFY(transcritical->isChecked());
    // With the plant transcritical, the gas cooler field is shown and the condensing field hidden.
    QVERIFY(gasCooler->isVisible());
    QVERIFY(!condensing->isVisible());
    QCOMPARE(gasCooler->value(), 90.0);
    QCOMPARE(low->values()->front(), -30.0);
    CheckShowsTheLibrarysDesign(v);

    // Each field one step, and the design follows.
    TypeInto(gasCooler, QStringLiteral("95"));
    QCOMPARE(v->plant().transcritical->gasCoolerBar, 95.0);
    CheckShowsTheLibrarysDesign(v);
    // Below the critical pressure the plant would condense: the library
    // refuses it and the last design stays, greyed.
    TypeInto(gasCooler, QStringLiteral("70"));
    QVERIFY(v->resultIsStale());
    // The status names the gas_cooler_bar setting as the cause.
    QVERIFY2(v->statusText().contains(QStringLiteral("gas_cooler_bar")), qPrintable(v->statusText()));
    TypeInto(gasCooler, QStringLiteral("90"));
    QVERIFY(!v->resultIsStale());

    // A medium-stage load put on the booster is refused until its suction
    // segment is a booster's; the step is still taken and undone.
    v->selectLoad(QStringLiteral("dairy"));
    Settle();
    QVERIFY(!lowStage->isChecked());
    lowStage->click();
    Settle();
    // The test expects the load the checkbox changed to be first in the plant's list.
    QVERIFY(v->plant().loads[0].stage == design::Stage::Low);
    QVERIFY(v->resultIsStale());
    v->undoStack()->undo();
    Settle();
    QVERIFY(!v->resultIsStale());

    // Condensing again: the gas cooler's fields go, the condensing one comes.
    transcritical->click();
    Settle();
    // Unchecking makes the plant condensing again: it no longer holds transcritical settings.
    QVERIFY(!v->plant().transcritical);
    QVERIFY(condensing->isVisible());
    QVERIFY(!gasCooler->isVisible());
    v->undoStack()->undo();
    Settle();
    QVERIFY(transcritical->isChecked());
    v->undoStack()->undo();   // the gas cooler back to 90 from 95
    v->undoStack()->undo();
    Settle();
    QCOMPARE(PlantText(v->plant()), PlantText(original));
    CheckShowsTheLibrarysDesign(v);
    BoxAnswerer boxes;
    boxes.answers = {QMessageBox::Discard};
    w->close();
}

void TestDesignerPlant::designPressuresAndAmbientEditThePlant()
{
    design::Plant original = circuitfile::ExamplePlant();
    // An explicit ambient class and no explicit high design pressure, so the field starts empty.
    original.ambient = design::AmbientClass::Upto32;
    original.designPressureHighBar.reset();
    auto w = openPlant(original);
    PlantView *v = w->plantView();
    auto *high = w->findChild<NumberField *>(QStringLiteral("plantPressureHigh"));
    QVERIFY(high->text().isEmpty());
    QVERIFY(high->accessibleName().endsWith(QStringLiteral("bar g")));
    // The pressure is typed in bar g, as the field's name says, and stored as 25.
    TypeInto(high, QStringLiteral("25"));
    QCOMPARE(v->plant().designPressureHighBar, 25.0);
    QCOMPARE(v->undoStack()->count(), 1);
    CheckShowsTheLibrarysDesign(v);
    // Emptied: the ambient class's again, and the typing back leaves no step.
    TypeInto(high, QString());
    QVERIFY(!v->plant().designPressureHighBar);
    QCOMPARE(v->undoStack()->count(), 0);
    // Zero is no design pressure: marked, the last design kept greyed.
    TypeInto(high, QStringLiteral("0"));
    QVERIFY(!high->isValid());
    QVERIFY(v->resultIsStale());
    QCOMPARE(PlantText(v->plant()), PlantText(original));
    TypeInto(high, QString());
    QVERIFY(!v->resultIsStale());
    auto *ambient = w->findChild<QComboBox *>(QStringLiteral("plantAmbient"));
    // A hotter ambient class, chosen as a user would through activated.
    const int hot = ambient->findData(static_cast<int>(design::AmbientClass::Upto43));
    ambient->setCurrentIndex(hot);
    emit ambient->activated(hot);
    Settle();
    QVERIFY(v->plant().ambient == design::AmbientClass::Upto43);
    CheckShowsTheLibrarysDesign(v);
    v->undoStack()->undo();
    Settle();
    QCOMPARE(PlantText(v->plant()), PlantText(original));
    // After undo the combo shows the original ambient class again.
    QCOMPARE(ambient->currentData().toInt(), static_cast<int>(design::AmbientClass::Upto32));
    BoxAnswerer boxes;
    boxes.answers = {QMessageBox::Discard};
    w->close();
}

void TestDesignerPlant::fittingsAndKeysEditTheSegment()
{
    const design::Plant original = circuitfile::ExamplePlant();
    auto w = openPlant(original);
    PlantView *v = w->plantView();
    const design::Segment &first = original.segments.front();
    v->selectSegment(Q(first.id));
    // Two clicks on one count: one step, the design follows.
    auto *tees = w->findChild<QSpinBox *>(QStringLiteral("segmentTeeBranch"));
    QVERIFY(tees);
    QCOMPARE(tees->value(), first.fittings.teeBranch);
    tees->setFocus();
    // Two Up keys on the focused spin box give one step of +2.
    QTest::keyClick(tees, Qt::Key_Up);
    QTest::keyClick(tees, Qt::Key_Up);
    Settle();
    QCOMPARE(v->plant().segments.front().fittings.teeBranch, first.fittings.teeBranch + 2);
    QCOMPARE(v->undoStack()->count(), 1);
    CheckShowsTheLibrarysDesign(v);
    // The pressure drop of the first segment's chosen row. With two more tees, either the same row
    // loses more pressure or a different row is chosen.
    const double dp = v->lastDesign()->segments.front().candidates[v->lastDesign()->segments.front().chosen].dpKPa;
    const design::PlantDesign before = design::designPlant(original);
    QVERIFY(dp > before.segments.front().candidates[before.segments.front().chosen].dpKPa ||
            v->lastDesign()->segments.front().chosen != before.segments.front().chosen);
    v->undoStack()->undo();
    Settle();
    QCOMPARE(tees->value(), first.fittings.teeBranch);
    QCOMPARE(PlantText(v->plant()), PlantText(original));
    // In the tree, Insert adds under the current segment and Delete removes it.
    QApplication::setActiveWindow(w.get());
    v->tree()->setFocus();
    const std::size_t count = original.segments.size();
    // Insert adds a segment under the selected first segment and selects it. Delete then removes
    // that new segment.
    QTest::keyClick(v->tree(), Qt::Key_Insert);
    Settle();
    QCOMPARE(v->plant().segments.size(), count + 1);
    const QString added = v->selectedSegment();
    QCOMPARE(Item(v->tree(), added)->parent(), Item(v->tree(), Q(first.id)));
    QTest::keyClick(v->tree(), Qt::Key_Delete);
    Settle();
    QCOMPARE(v->plant().segments.size(), count);
    QVERIFY(!Item(v->tree(), added));
    // setIndex(0) undoes every step at once.
    v->undoStack()->setIndex(0);
    Settle();
    QCOMPARE(PlantText(v->plant()), PlantText(original));
    w->close();
}

void TestDesignerPlant::saveWritesThePlantFile()
{
    const design::Plant original = circuitfile::ExampleAmmoniaPlant();
    auto w = openPlant(original);
    PlantView *v = w->plantView();
    // A tree with a fault is not saved: its file would not open again.
    const auto main = std::find_if(original.segments.begin(), original.segments.end(),
                                   [](const design::Segment &s) { return !s.load && s.to == design::kPlantRoot &&
                                                                         design::loadFed(s.kind); });
    QVERIFY(main != original.segments.end());
    v->selectSegment(Q(main->id));
    QVERIFY(v->addSegment());
    Settle();
    QVERIFY(v->resultIsStale());
    {
        BoxAnswerer boxes;
        boxes.answers = {QMessageBox::Ok};
        // Saving is refused with exactly one box and no file.
        QVERIFY(!w->saveFile(m_dir.filePath(QStringLiteral("faulted.json"))));
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("faulted.json"))));
    }
    // With the faulted add undone, a segment added under a leaf takes the leaf's load over, so the
    // plant stays designable and can be saved.
    v->undoStack()->undo();
    const auto leaf = std::find_if(original.segments.begin(), original.segments.end(),
                                   [](const design::Segment &s) { return s.load.has_value(); });
    v->selectSegment(Q(leaf->id));
    QVERIFY(v->addSegment());
    Settle();
    QVERIFY(!v->resultIsStale());
    QVERIFY(w->isWindowModified());
    const QString path = m_dir.filePath(QStringLiteral("saved-plant.json"));
    // saveAs asks for a path and is given this one.
    w->savePaths = {path};
    QVERIFY(w->saveAs());
    QVERIFY(!w->isWindowModified());
    QCOMPARE(w->currentFile(), path);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The saved bytes are exactly the plant's text, and reading them back gives a plant that
    // writes the same text.
    QCOMPARE(QString::fromUtf8(bytes), PlantText(v->plant()));
    const circuitfile::PlantReadResult read = circuitfile::ReadPlant(bytes.toStdString());
    QVERIFY(read.plant);
    QCOMPARE(PlantText(*read.plant), PlantText(v->plant()));
    // An undo after the save makes the plant differ from the file again.
    v->undoStack()->undo();
    Settle();
    QVERIFY(w->isWindowModified());
    BoxAnswerer boxes;
    boxes.answers = {QMessageBox::Discard};
    w->close();
    QVERIFY(boxes.unexpected.isEmpty());
    // No dialog was asked for without a path waiting.
    QVERIFY(w->unexpected.isEmpty());
}

void TestDesignerPlant::brokenPlantFileLeavesTheWindowAsItWas_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("located");   // what the message must say
    // head is a plant file cut before its segments, with no closing brace. Each row appends a
    // segments array and names the text that must appear in the error message.
    const QByteArray head = "{\"format\": \"lirvo-plant\", \"version\": 1, \"refrigerant\": \"R404A\",\n"
                            " \"evaporating_c\": -10, \"condensing_c\": 40,\n"
                            " \"loads\": [{\"id\": \"E1\", \"capacity_kw\": 10}],\n";
    // A and B flow into each other, so neither ever reaches the root.
    QTest::newRow("a cycle") << head + " \"segments\": [{\"id\": \"A\", \"to\": \"B\", \"kind\": \"liquid\", \"load\": \"E1\"},\n"
                                       "  {\"id\": \"B\", \"to\": \"A\", \"kind\": \"liquid\"}]}"
                             << "cycle";
    QTest::newRow("an unknown to") << head + " \"segments\": [{\"id\": \"A\", \"to\": \"nowhere\", \"kind\": \"liquid\", \"load\": \"E1\"}]}"
                                   << "nowhere";
    // A top-level liquid segment without a load is a leaf with no load; the message must point at
    // segments[0].
    QTest::newRow("a leaf without a load") << head + " \"segments\": [{\"id\": \"A\", \"to\": \"plant\", \"kind\": \"liquid\"}]}"
        << "segments[0]";
    QTest::newRow("a negative length")
        << head + " \"segments\": [{\"id\": \"A\", \"to\": \"plant\", \"kind\": \"liquid\", \"load\": \"E1\", \"length_m\": -3}]}"
        << ":4:";
    // head alone ends after a comma with the object still open; the message need only contain a
    // location separator.
    QTest::newRow("cut short") << head << ":";
}

void TestDesignerPlant::brokenPlantFileLeavesTheWindowAsItWas()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, located);
    auto w = openPlant(circuitfile::ExamplePlant());
    PlantView *v = w->plantView();
    // An unsaved step first, so the test can see that a failed open keeps the plant, the
    // selection, the history, the status, the modified flag and the current file.
    QVERIFY(v->addSegment());
    Settle();
    const QString before = PlantText(v->plant());
    const QString selected = v->selectedSegment();
    const int steps = v->undoStack()->count();
    const QString status = w->statusText();
    const QString path = writeFile(QStringLiteral("broken-plant.json"), content);
    BoxAnswerer boxes;
    boxes.answers = {QMessageBox::Ok};
    QVERIFY(!w->openFile(path));
    Settle();
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts.front().contains(QStringLiteral("broken-plant.json")), qPrintable(boxes.texts.front()));
    QVERIFY2(boxes.texts.front().contains(located), qPrintable(boxes.texts.front()));
    QVERIFY(w->showsPlant());
    QCOMPARE(PlantText(v->plant()), before);
    QCOMPARE(v->selectedSegment(), selected);
    QCOMPARE(v->undoStack()->count(), steps);
    QCOMPARE(w->statusText(), status);
    QVERIFY(w->isWindowModified());
    QCOMPARE(w->currentFile(), m_dir.filePath(QStringLiteral("plant.json")));
    boxes.answers = {QMessageBox::Discard};
    w->close();
}

void TestDesignerPlant::circuitFileBringsTheCircuitBack()
{
    auto w = openPlant(circuitfile::ExamplePlant());
    const QString path =
        writeFile(QStringLiteral("circuit.json"), QByteArray::fromStdString(circuitfile::WriteCircuit(circuitfile::ExampleCircuit())));
    // A circuit file turns the window to the circuit. The plant view is hidden, and the circuit's
    // CSV export is available.
    QVERIFY(w->openFile(path));
    Settle();
    QVERIFY(!w->showsPlant());
    QVERIFY(!w->plantView()->isVisible());
    QVERIFY(w->lastDesign());
    QVERIFY(w->findChild<QAction *>(QStringLiteral("actionExportCsv"))->isEnabled());
    // No plant history is carried over to the circuit.
    QVERIFY(!w->findChild<QAction *>(QStringLiteral("actionUndo"))->isEnabled());
    // New plant: the example, unmodified.
    w->newPlant();
    Settle();
    QVERIFY(w->showsPlant());
    QCOMPARE(PlantText(w->plantView()->plant()), PlantText(circuitfile::ExamplePlant()));
    QVERIFY(!w->isWindowModified());
    QCOMPARE(w->currentFile(), QString());
    w->close();
}

void TestDesignerPlant::russianTranslatesThePlantView()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    InstallTranslations(QLocale(QLocale::Russian, QLocale::Russia));
    for (const design::Plant &plant : {circuitfile::ExamplePlant(), circuitfile::ExampleAmmoniaPlant()}) {
        auto w = openPlant(plant);
        PlantView *v = w->plantView();
        // The plant's own names (segments, loads) stay as the file has them.
        QStringList names;
        for (const design::Segment &s : plant.segments)
            names << QRegularExpression::escape(Q(s.id));
        for (const design::Load &l : plant.loads)
            names << QRegularExpression::escape(Q(l.id));
        // Longest names first. Regex alternation takes the first alternative that matches at a
        // position, so a name containing a shorter one is removed whole.
        std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
        // Terms that stay as they are in any language: standards, units and refrigerant codes,
        // plus the plant's own segment and load ids.
        const QRegularExpression kept(
            QStringLiteral("Lirvo|EN 12735-1|ASTM B280|ACR|ASME B36\\.10M|ASME B36\\.19M|EN 378|CuFe2P|PDF|CSV|json|Sch|DN|psia|fpm|TR|\\bft\\b|"
                           "\\bR[0-9][0-9A-Za-z()-]*|j_g\\*|") + names.join(QLatin1Char('|')));
        // Any run of two or more Latin letters left after those are removed counts as
        // untranslated.
        const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
        int checked = 0;
        for (const design::Segment &s : plant.segments) {
            v->selectSegment(Q(s.id));
            for (QString text : PlantTexts(v)) {
                text.remove(kept);
                const QRegularExpressionMatch m = word.match(text);
                QVERIFY2(!m.hasMatch(), qPrintable(QStringLiteral("untranslated “%1” in: %2").arg(m.captured(), text)));
                ++checked;
            }
        }
        // More than a hundred texts must have been checked, so an empty or truncated collection
        // cannot pass.
        QVERIFY(checked > 100);
        for (QAction *a : w->findChildren<QAction *>())
            // A recent file's entry is its file's name.
            if (!a->text().isEmpty() && a->data().toString().isEmpty()) {
                QString text = a->text();
                QVERIFY2(!word.match(text.remove(kept)).hasMatch(), qPrintable(a->text()));
            }
        w->close();
    }
}

void TestDesignerPlant::plantReportIsWritten()
{
    auto w = openPlant(circuitfile::ExamplePlant());
    const QString path = m_dir.filePath(QStringLiteral("plant-report.pdf"));
    w->savePaths = {path};
    // The export takes its path from the queued save path.
    w->exportPdf();
    QVERIFY(w->unexpected.isEmpty());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    QVERIFY(pdf.startsWith("%PDF-"));
    // The overview with the drawing and the segments' table: two pages at least.
    QVERIFY2(pdf.count("/Type /Page") - pdf.count("/Type /Pages") >= 2, "fewer than two pages");
    // A path that cannot be written leaves a message and no file.
    QString error;
    // A path inside a directory that does not exist: the call returns false and its error names
    // the file.
    QVERIFY(!writePlantPdfReport(m_dir.filePath(QStringLiteral("no/such/dir/r.pdf")), *w->plantView()->lastDesign(),
                                 ReportInfo{QStringLiteral("x"), QDate(2026, 12, 15)}, &error));
    QVERIFY(error.contains(QStringLiteral("r.pdf")));
    w->close();
}

void TestDesignerPlant::drawingPaintsEveryLine()
{
    const design::PlantDesign d = design::designPlant(circuitfile::ExamplePlant());
    int leaves = 0, lines = 0;
    // A leaf is a segment with no children.
    for (const design::SegmentResult &s : d.segments)
        leaves += s.children.empty();
    // Counts how many of the six kinds have at least one segment.
    for (design::SegmentKind k : {design::SegmentKind::DrySuction, design::SegmentKind::Discharge,
                                  design::SegmentKind::Liquid, design::SegmentKind::WetReturn,
                                  design::SegmentKind::PumpedLiquid, design::SegmentKind::CondenserDrain})
        lines += std::any_of(d.segments.begin(), d.segments.end(), [&](const auto &s) { return s.kind == k; });
    // A title row and half a row of space for each line, a row a leaf.
    QCOMPARE(plantDrawingHeight(d, 10), 10 * (leaves + 1.5 * lines));
    // The critical path is drawn in its red: some pixel of it on the image.
    QImage image(900, int(plantDrawingHeight(d, 24)) + 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setPen(Qt::black);
        paintPlant(p, QRectF(0, 0, image.width(), image.height()), d,
                   reporttext::Reader{QLocale::c(), units::System::SI}, 24);
    }
    // Counts strongly red pixels and near-black ones. The red must show the critical path, and the
    // dark ones the lines and text drawn with the black pen.
    int red = 0, dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 150 && c.green() < 80 && c.blue() < 80;
            dark += c.red() < 60 && c.green() < 60 && c.blue() < 60;
        }
    QVERIFY(red > 100);
    QVERIFY(dark > 1000);
}

void TestDesignerPlant::monkeyEditsPlants()
{
    // A fixed seed, so each run makes the same edits in the same order.
    QRandomGenerator random(19);
    auto w = openPlant(circuitfile::ExamplePlant());
    PlantView *v = w->plantView();
    auto *length = w->findChild<NumberField *>(QStringLiteral("segmentLength"));
    auto *rise = w->findChild<NumberField *>(QStringLiteral("segmentRise"));
    auto *to = w->findChild<QComboBox *>(QStringLiteral("flowsInto"));
    auto *load = w->findChild<QComboBox *>(QStringLiteral("load"));
    auto *kind = w->findChild<QComboBox *>(QStringLiteral("kind"));
    // The plant's and the loads' fields too: a temperature, a superheat, a
    // capacity and a minimum.
    const QList<NumberField *> settings = {
        w->findChild<NumberField *>(QStringLiteral("plantEvaporating")),
        w->findChild<NumberField *>(QStringLiteral("plantSuperheat")),
        w->findChild<NumberField *>(QStringLiteral("loadCapacity")),
        w->findChild<NumberField *>(QStringLiteral("loadMinimum"))};
    // Texts the fields are sent: zero, a plain number, a negative, a large value, a non-number, a
    // huge exponent, and empty, which is sent as Backspace.
    const QStringList typed = {QStringLiteral("0"), QStringLiteral("12.5"), QStringLiteral("-4"),
                               QStringLiteral("300"), QStringLiteral("x"), QStringLiteral("1e9"), QString()};
    int designed = 0, refused = 0;
    for (int i = 0; i < 300; ++i) {
        // A reference to the current segments, read before this round's edit changes them.
        const auto &segments = v->plant().segments;
        // A third of the rounds select a random segment first.
        if (!segments.empty() && random.bounded(3) == 0)
            v->selectSegment(Q(segments[random.bounded(int(segments.size()))].id));
        const QString sel = v->selectedSegment();
        // A user who broke the plant mostly takes the step back.
        const int action = v->resultIsStale() && random.bounded(2) == 0 ? 9 : int(random.bounded(13));
        switch (action) {
        case 0: v->addSegment(); break;
        case 1: v->removeSegment(sel); break;
        case 2:
            if (!segments.empty())
                v->moveSegment(sel, random.bounded(4) == 0 ? QStringLiteral("plant")
                                                          : Q(segments[random.bounded(int(segments.size()))].id));
            break;
        // "m" and the round number, so each round's new name is one no earlier round used.
        case 3: v->renameSegment(sel, QStringLiteral("m%1").arg(i)); break;
        case 4:
        case 5: {
            // A nonzero draw picks the length field, zero picks the rise.
            NumberField *f = random.bounded(2) ? length : rise;
            if (!f->isEnabled())
                break;
            f->setFocus();
            f->selectAll();
            const QString t = typed[random.bounded(int(typed.size()))];
            if (t.isEmpty())
                QTest::keyClick(f, Qt::Key_Backspace);
            else
                QTest::keyClicks(f, t);
            break;
        }
        case 6:
            if (to->isEnabled() && to->count() > 0) {
                to->setCurrentIndex(random.bounded(to->count()));
                emit to->activated(to->currentIndex());
            }
            break;
        case 7:
            if (load->isEnabled() && load->count() > 0) {
                load->setCurrentIndex(random.bounded(load->count()));
                emit load->activated(load->currentIndex());
            }
            break;
        case 8:
            // The kind changes in only a third of the rounds that choose this action.
            if (kind->isEnabled() && random.bounded(3) == 0) {
                kind->setCurrentIndex(random.bounded(kind->count()));
                emit kind->activated(kind->currentIndex());
            }
            break;
        case 9: v->undoStack()->undo(); break;
        case 10: v->undoStack()->redo(); break;
        // Selects a random load, then falls through to type into one of the plant or load fields.
        case 11:
            if (!v->plant().loads.empty())
                v->selectLoad(Q(v->plant().loads[random.bounded(int(v->plant().loads.size()))].id));
            [[fallthrough]];
        case 12: {
            NumberField *f = settings[random.bounded(int(settings.size()))];
            if (!f->isEnabled())
                break;
            f->setFocus();
            f->selectAll();
            const QString t = typed[random.bounded(int(typed.size()))];
            if (t.isEmpty())
                QTest::keyClick(f, Qt::Key_Backspace);
            else
                QTest::keyClicks(f, t);
            break;
        }
        }
        Settle();
        // Whatever the window shows when fresh is the library's design of
        // the plant as edited; when the library refuses it, it is stale.
        bool libraryDesigns = false;
        std::optional<design::PlantDesign> expected;
        // The design should be fresh exactly when no field is marked, checkPlant reports nothing,
        // and designPlant does not throw.
        if (v->inputProblem().isEmpty() && design::checkPlant(v->plant()).empty()) {
            try {
                expected = design::designPlant(v->plant());
                libraryDesigns = true;
            } catch (const std::exception &) {
            }
        }
        QCOMPARE(!v->resultIsStale(), libraryDesigns);
        if (libraryDesigns) {
            ++designed;
            const design::PlantDesign &shown = *v->lastDesign();
            QCOMPARE(shown.segments.size(), expected->segments.size());
            // The same plant must give the same chosen rows and the same path pressure drops,
            // compared exactly.
            for (std::size_t k = 0; k < shown.segments.size(); ++k)
                QCOMPARE(Chosen(shown.segments[k]), Chosen(expected->segments[k]));
            QCOMPARE(shown.paths.size(), expected->paths.size());
            for (std::size_t k = 0; k < shown.paths.size(); ++k)
                QCOMPARE(shown.paths[k].dpKPa, expected->paths[k].dpKPa);
            // The full comparison of the view runs only every 25th round, since it checks every
            // tree item and table cell.
            if (i % 25 == 0)
                CheckShowsTheLibrarysDesign(v);
        } else {
            ++refused;
        }
        // A plant the window designs is one its file holds: Save loses nothing.
        if (libraryDesigns) {
            // Each designable plant must survive a write and read of its file unchanged.
            const circuitfile::PlantReadResult back = circuitfile::ReadPlant(circuitfile::WritePlant(v->plant()));
            QVERIFY(back.plant);
            QCOMPARE(PlantText(*back.plant), PlantText(v->plant()));
        }
    }
    // Both outcomes must occur often enough, so the run is known to have reached refused plants
    // and designed ones.
    QVERIFY2(designed > 30 && refused > 10,
             qPrintable(QStringLiteral("designed %1, refused %2").arg(designed).arg(refused)));
    // Undone all the way, the plant is the example's again.
    while (v->undoStack()->canUndo())
        v->undoStack()->undo();
    Settle();
    QCOMPARE(PlantText(v->plant()), PlantText(circuitfile::ExamplePlant()));
    BoxAnswerer boxes;
    boxes.answers = {QMessageBox::Discard};
    w->close();
}

void TestDesignerPlant::commandLineExportsAPlant()
{
    const QString plant = writeFile(QStringLiteral("cli-plant.json"),
                                    QByteArray::fromStdString(circuitfile::WritePlant(circuitfile::ExampleAmmoniaPlant())));
    const QString pdf = m_dir.filePath(QStringLiteral("cli-plant.pdf"));
    // What a run says on its error stream.
    QString said;
    // Runs the export with its error stream sent to a temporary file, then reads back at most 8192
    // bytes into said, truncated to the bytes actually read. The return value is the exit code.
    const auto run = [&](const CommandLine &c) {
        std::FILE *err = std::tmpfile();
        const int code = ExportReports(c, err);
        std::rewind(err);
        QByteArray text(8192, '\0');
        text.truncate(qsizetype(std::fread(text.data(), 1, std::size_t(text.size()), err)));
        std::fclose(err);
        said = QString::fromUtf8(text);
        return code;
    };
    CommandLine command;
    // The circuit field also takes a plant file.
    command.circuit = plant;
    command.pdf = pdf;
    QCOMPARE(run(command), 0);
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().startsWith("%PDF-"));
    f.close();
    // A plant has no candidate tables for a spreadsheet: refused, nothing written.
    command.csv = m_dir.filePath(QStringLiteral("cli-plant.csv"));
    // A CSV requested for a plant gives exit code 1, a message naming a plant file, and no CSV
    // file.
    QCOMPARE(run(command), 1);
    QVERIFY2(said.contains(QStringLiteral("plant file")), qPrintable(said));
    QVERIFY(!QFile::exists(command.csv));
    // A broken plant: located, and the earlier report left as it was.
    QVERIFY(QFile::remove(pdf));
    command.csv.clear();
    command.circuit = writeFile(QStringLiteral("cli-broken.json"),
                                "{\"format\": \"lirvo-plant\", \"version\": 1,\n \"refrigerant\": 7}");
    QCOMPARE(run(command), 1);
    QVERIFY2(said.contains(QStringLiteral("cli-broken.json:2:")), qPrintable(said));
    QVERIFY(!QFile::exists(pdf));
}

// Creates the application and runs each private slot in turn, with init and cleanup around every
// test.
QTEST_MAIN(TestDesignerPlant)
#include "test_designer_plant.moc"
