// A monkey at the design window: random texts typed into random fields,
// random refrigerants, catalogues, modes and fitting counts, a fresh circuit
// now and then, SI or IP units. The window must never crash, and after every edit what it
// shows must be what design::design() gives for the circuit its fields hold:
// that design, or, when the library refuses, its message over the last good
// design greyed out; a marked field keeps the last design as it was.
//
// The seed is logged; LIRVO_MONKEY_SEED replays a run.

#include "designerwindow.h"
#include "linepanel.h"
#include "numberfield.h"
#include "plantview.h"

#include "circuitfile.h"
#include "design.h"
#include "designwords.h"
#include "fluids.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace lirvo;
using namespace lirvo::designer;
using design::LineKind;

namespace {

QString Label(const design::LineResult &line)
{
    if (!line.recommended)
        return {};
    const std::string_view l = line.candidates[*line.recommended].row->label;
    return QString::fromUtf8(l.data(), static_cast<qsizetype>(l.size()));
}

QString Shown(const DesignerWindow &w, LineKind kind)
{
    QTableWidget *t = w.panel(kind)->table();
    for (int r = 0; r < t->rowCount(); ++r)
        if (t->item(r, 0)->font().bold())
            return t->item(r, 0)->text();
    return {};
}

// An absolute pressure a designer might type, in the units shown: a gas
// cooler's range (from the critical 73.77 bar) lies wholly above what the
// same digits mean in psia, where a number not yet admitted would be read
// anew in the other units.
QString PlausiblePressure(QRandomGenerator &rng, double lowBar, double highBar, units::System system)
{
    const double bar = lowBar + (highBar - lowBar) * rng.generateDouble();
    return QLocale().toString(units::toShown(system, units::Quantity::Pressure, bar), 'f', rng.bounded(3));
}

// A number a designer might type into `field`, mostly in its range.
QString Plausible(QRandomGenerator &rng, const QString &field, units::System system)
{
    if (field == QLatin1String("gasCoolerPressure"))
        return PlausiblePressure(rng, 74, 130, system);
    if (field == QLatin1String("receiverPressure"))
        return PlausiblePressure(rng, 25, 50, system);
    struct Range {
        const char *name;
        double low, high;
    };
    static const Range ranges[] = {
        {"evaporating", -60, 20}, {"condensing", 10, 70},   {"superheat", 0, 30},    {"subcooling", 0, 15},
        {"capacity", 0.5, 500},   {"massFlow", 10, 20000},  {"minimumLoad", 1, 100}, {"efficiency", 0.3, 1},
        {"dischargeTemperature", 40, 140}, {"length", 0, 200}, {"rise", -20, 20}, {"extraLength", 0, 50},
        {"budget", 0.1, 3},       {"ceiling", 0.5, 30},
        // A transcritical circuit's, mostly R744's plausible plant.
        {"gasCoolerOutlet", 10, 45}, {"budgetKPa", 2, 80},
    };
    for (const Range &r : ranges) {
        if (field == QLatin1String(r.name)) {
            const double v = r.low + (r.high - r.low) * rng.generateDouble();
            return QLocale().toString(v, 'f', rng.bounded(4));
        }
    }
    if (field == QLatin1String("components")) {
        QStringList parts;
        for (int i = rng.bounded(4); i > 0; --i)
            parts << QLocale().toString(30 * rng.generateDouble(), 'f', 1);
        return parts.join(QStringLiteral("; "));
    }
    return QString::number(rng.bounded(100));
}

QString Garbage(QRandomGenerator &rng)
{
    static const QStringList pieces = {"0",  "1",   "7",  "-",   "+",   ".",   ",",     "e",  "E-",  "1e308",
                                       "inf", "nan", " ", "x",   "Ж",   "°C",  "😀",     ";",  ";;",  "00",
                                       "-0", "1e-320", "99999999", "\u00a0", "٫", "10000.0001", "60.0000001"};
    QString text;
    for (int i = rng.bounded(1, 6); i > 0; --i)
        text += pieces[rng.bounded(pieces.size())];
    return text;
}

// Types `text` key by key; a character beyond ASCII comes as a key event
// carrying its text, as an input method delivers it.
void TypeText(QWidget *widget, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80 && c.isPrint()) {
            QTest::keyClick(widget, c.toLatin1());
        } else {
            const qsizetype n = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, n), Qt::NoModifier);
            i += n - 1;
        }
    }
}

} // namespace

class TestDesignerMonkey : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void randomEditsAlwaysShowTheLibrarysAnswer();

private:
    QTemporaryDir m_dir;
};

void TestDesignerMonkey::initTestCase()
{
    // The window's place and units go to a settings file of the run's own,
    // never the user's.
    QVERIFY(m_dir.isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("LirvoTest"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("settings")));
}

void TestDesignerMonkey::randomEditsAlwaysShowTheLibrarysAnswer()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const quint32 seed = qEnvironmentVariableIsSet("LIRVO_MONKEY_SEED")
        ? qEnvironmentVariable("LIRVO_MONKEY_SEED").toUInt()
        : 20261214u;
    qInfo("seed %u (LIRVO_MONKEY_SEED replays it)", seed);
    QRandomGenerator rng(seed);

    DesignerWindow w;
    w.show();
    QCoreApplication::processEvents();   // the first design
    // The circuit's controls; the plant view, hidden while a circuit is
    // shown, has its own monkey (test_designer_plant).
    const auto circuits = [&w](auto list) {
        list.removeIf([&w](const QWidget *x) { return w.plantView()->isAncestorOf(x); });
        return list;
    };
    QList<NumberField *> fields = circuits(w.findChildren<NumberField *>());
    QList<QComboBox *> combos = circuits(w.findChildren<QComboBox *>());
    QList<QSpinBox *> spins = circuits(w.findChildren<QSpinBox *>());
    QList<QRadioButton *> radios = circuits(w.findChildren<QRadioButton *>());
    QList<QCheckBox *> checks = circuits(w.findChildren<QCheckBox *>());
    // Nine fittings a line, three lines: a transcritical circuit's two more
    // are made when one is first shown.
    QVERIFY(fields.size() > 20 && combos.size() >= 5 && spins.size() == 27 && radios.size() == 4);
    auto *tabs = w.findChild<QTabWidget *>(QStringLiteral("lines"));

    const auto fluids = fluids::allFluids();
    const int ownEquations = static_cast<int>(
        std::count_if(fluids.begin(), fluids.end(), [](const fluids::Fluid *f) { return f->mixture() == nullptr; }));
    int designed = 0, refused = 0, marked = 0;
    QElapsedTimer clock;
    clock.start();
    constexpr int kRounds = 1000;
    for (int round = 0; round < kRounds; ++round) {
        const QString where = QStringLiteral("seed %1, round %2").arg(seed).arg(round);
        const std::optional<design::Design> before = w.lastDesign();
        const int action = rng.bounded(100);
        if (action < 55) {
            NumberField *f = fields[rng.bounded(fields.size())];
            // A marked field is mostly put right soon, as a designer would.
            QList<NumberField *> wrong;
            for (NumberField *g : fields)
                if (g->isEnabled() && !g->isValid())
                    wrong << g;
            const bool repair = !wrong.isEmpty() && rng.bounded(3) > 0;
            if (repair)
                f = wrong[rng.bounded(wrong.size())];
            if (!f->isEnabled())
                continue;
            for (LineKind kind : w.lineKinds())
                if (w.panel(kind)->isAncestorOf(f))
                    tabs->setCurrentWidget(w.panel(kind));
            const QString text = repair || rng.bounded(10) < 8 ? Plausible(rng, f->objectName(), w.unitSystem()) : Garbage(rng);
            f->setFocus();
            f->selectAll();
            if (text.isEmpty())
                QTest::keyClick(f, Qt::Key_Backspace);
            else
                TypeText(f, text);
        } else if (action < 70) {
            QComboBox *c = combos[rng.bounded(combos.size())];
            if (c->objectName() == QLatin1String("refrigerant"))
                // Mostly the fluids with equations of their own: the blends
                // as mixtures take the longest and the run has a budget.
                c->setCurrentIndex(rng.bounded(4) ? rng.bounded(ownEquations) : rng.bounded(c->count()));
            else
                c->setCurrentIndex(rng.bounded(c->count()));
        } else if (action < 80) {
            radios[rng.bounded(radios.size())]->click();
        } else if (action < 92) {
            QSpinBox *s = spins[rng.bounded(spins.size())];
            s->setValue(rng.bounded(8) ? rng.bounded(10) : rng.bounded(1001));
        } else if (action < 96) {
            checks[rng.bounded(checks.size())]->click();
        } else if (action < 98) {
            // The other units: what is typed is kept, every admitted value
            // exactly, and the rounds after type in them.
            const std::optional<design::Circuit> held = w.circuit();
            const bool ip = w.unitSystem() == units::System::SI;
            w.findChild<QAction *>(ip ? QStringLiteral("actionUnitsIp") : QStringLiteral("actionUnitsSi"))->trigger();
            QVERIFY2(w.unitSystem() == (ip ? units::System::IP : units::System::SI), qPrintable(where));
            const std::optional<design::Circuit> now = w.circuit();
            QVERIFY2(held.has_value() == now.has_value(), qPrintable(where));
            if (held)
                QVERIFY2(circuitfile::WriteCircuit(*held) == circuitfile::WriteCircuit(*now), qPrintable(where));
        } else {
            // A fresh start: the example with any fluid, which still designs,
            // or now and then the transcritical one.
            design::Circuit c = circuitfile::ExampleCircuit();
            c.refrigerant = std::string(fluids[rng.bounded(static_cast<int>(fluids.size()))]->name());
            if (rng.bounded(3) == 0)
                c = circuitfile::ExampleTranscriticalCircuit();
            w.setCircuit(c);
        }
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();

        QString problem;
        const std::optional<design::Circuit> circuit = w.circuit(&problem);
        if (!circuit) {
            ++marked;
            QVERIFY2(w.resultIsStale(), qPrintable(where));
            QVERIFY2(w.statusText() == problem, qPrintable(where + QStringLiteral(": ") + w.statusText()));
            QVERIFY2(before.has_value() == w.lastDesign().has_value(), qPrintable(where));
            if (before)
                QVERIFY2(circuitfile::WriteCircuit(before->circuit) == circuitfile::WriteCircuit(w.lastDesign()->circuit),
                         qPrintable(where));
            continue;
        }
        std::optional<design::Design> expected;
        QString refusal;
        design::Problem kind = design::Problem::Input;
        try {
            expected = design::design(*circuit);
        } catch (const design::DesignError &e) {
            refusal = QString::fromUtf8(e.what());
            kind = e.problem();
        }
        if (!expected) {
            ++refused;
            QVERIFY2(w.resultIsStale(), qPrintable(where + QStringLiteral(": ") + refusal));
            // The library's words only where it has no kind for the refusal;
            // else the window's own, which name the field.
            if (kind == design::Problem::Input)
                QVERIFY2(w.statusText() == QStringLiteral("The design failed: ") + refusal,
                         qPrintable(where + QStringLiteral(": ") + w.statusText()));
            else
                QVERIFY2(!w.statusText().isEmpty() && w.statusText() != refusal,
                         qPrintable(where + QStringLiteral(": ") + w.statusText()));
            QVERIFY2(!w.findChild<QGroupBox *>(QStringLiteral("statesBox"))->isEnabled(), qPrintable(where));
            continue;
        }
        ++designed;
        QVERIFY2(!w.resultIsStale(), qPrintable(where + QStringLiteral(": ") + w.statusText()));
        QVERIFY2(w.lastDesign(), qPrintable(where));
        QVERIFY2(circuitfile::WriteCircuit(w.lastDesign()->circuit) == circuitfile::WriteCircuit(*circuit),
                 qPrintable(where));
        // The window's lines are the design's: five for a transcritical circuit.
        QVERIFY2(w.lineKinds().size() == (expected->states.transcritical ? 5u : 3u), qPrintable(where));
        for (LineKind kind : w.lineKinds()) {
            const design::LineResult &line = expected->line(kind);
            QVERIFY2(Label(w.lastDesign()->line(kind)) == Label(line), qPrintable(where));
            QVERIFY2(Shown(w, kind) == Label(line), qPrintable(where));
            const bool all = w.panel(kind)->findChild<QCheckBox *>(QStringLiteral("showAll"))->isChecked();
            QVERIFY2(w.panel(kind)->table()->rowCount() == static_cast<int>(LinePanel::shownRows(line, all).size()),
                     qPrintable(where));
            const QString shown =
                w.panel(kind)->findChild<QLabel *>(QStringLiteral("verdict"))->text().replace(QChar(0xA0), QLatin1Char(' '));
            const QString said = QString::fromStdString(designtool::words::lineVerdict(*expected, kind, w.unitSystem()));
            // A line without a forward flow has no pressure drop to word: a
            // transcritical circuit whose gas cooler leaves its gas colder
            // than the receiver makes no flash gas, and a fluid whose
            // receiver liquid holds more enthalpy than the evaporator's gas
            // runs its flows backwards. The library gives NaN there, which
            // the window writes "–" and lirvo-design "-nan".
            if (!(expected->states.lineMassFlowKgH(kind) > 0))
                continue;
            QVERIFY2(shown.mid(1) == said.mid(1),
                     qPrintable(where + QStringLiteral(": “%1” shown, “%2” said").arg(shown, said)));
        }
        QVERIFY2(w.findChild<QLabel *>(QStringLiteral("p0"))->text() ==
                     QLocale().toString(units::toShown(w.unitSystem(), units::Quantity::Pressure, expected->states.p0 / 1e5),
                                        'f', units::decimals(w.unitSystem(), units::Quantity::Pressure, 4)),
                 qPrintable(where));
    }
    qInfo("%d designed, %d refused by the library, %d with a marked field, in %lld ms", designed, refused, marked,
          static_cast<long long>(clock.elapsed()));
    // The run must reach both sides of every check.
    QVERIFY(designed > 100);
    QVERIFY(refused > 10);
    QVERIFY(marked > 100);
    w.setWindowModified(false);
    w.close();
}

QTEST_MAIN(TestDesignerMonkey)
#include "test_designer_monkey.moc"
