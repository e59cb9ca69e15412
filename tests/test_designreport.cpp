// The design window's charts, PDF report and CSV, offscreen. The PDFs are
// read back with poppler's pdfinfo and pdftotext, as a reader would see them.

#include "circuitfile.h"
#include "designreport.h"
#include "designwords.h"
#include "linechart.h"
#include "reporttext.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <QtTest>

#include <csignal>
#include <cmath>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

using namespace lirvo;
namespace rt = lirvo::designer::reporttext;
using design::LineKind;

// Registers the enum and the design pointer with Qt's meta-type system, so the `QTest::addColumn`
// and `QFETCH` calls below can carry them as data columns.
Q_DECLARE_METATYPE(lirvo::design::LineKind)
Q_DECLARE_METATYPE(const lirvo::design::Design *)

namespace {

// The three lines of a plain circuit, in the order `csv()` expects their rows in the CSV. The
// transcritical test lists its own five kinds instead.
constexpr LineKind kLines[] = {LineKind::Suction, LineKind::Discharge, LineKind::Liquid};

// Each of these builders keeps a function-local static, so the design is computed once, on first
// use, and shared by every data row. Tests compare by address (`d == &hopelessDesign()`), so
// returning the very same object matters.
const design::Design &exampleDesign()
{
    // Designs the circuit returned by `circuitfile::ExampleCircuit()` unchanged.
    static const design::Design d = design::design(circuitfile::ExampleCircuit());
    return d;
}

// The example run down to 2 kW with a 6 m suction riser: no single row
// carries the oil up at 2 kW and meets the budget at 20, so the suction line
// gets a double riser.
const design::Design &doubleRiserDesign()
{
    // An immediately invoked lambda lets the circuit be edited locally while the static is still
    // initialised only once.
    static const design::Design d = [] {
        design::Circuit c = circuitfile::ExampleCircuit();
        c.minimumCapacityKW = 2;
        c.suction.riseM = 6;
        return design::design(c);
    }();
    return d;
}

// A budget no row can meet, on every line.
const design::Design &hopelessDesign()
{
    static const design::Design d = [] {
        design::Circuit c = circuitfile::ExampleCircuit();
        // Walks pointers to the three line inputs so each gets the same budget. At 1e-4 K no
        // candidate row can pass.
        for (design::LineInput *in : {&c.suction, &c.discharge, &c.liquid})
            in->budgetK = 1e-4;
        return design::design(c);
    }();
    return d;
}

// The example without a minimum load: the oil is checked at full load.
const design::Design &fullLoadDesign()
{
    static const design::Design d = [] {
        design::Circuit c = circuitfile::ExampleCircuit();
        // Empties the optional minimum capacity, so the design has no part-load figure to check
        // the oil against.
        c.minimumCapacityKW.reset();
        return design::design(c);
    }();
    return d;
}

// The transcritical example: five lines, two of them above the critical
// pressure.
const design::Design &transcriticalDesign()
{
    // Same once-only static as above, over the transcritical example circuit.
    static const design::Design d = design::design(circuitfile::ExampleTranscriticalCircuit());
    return d;
}

// Converts a candidate's row label to a `QString` from UTF-8. The length is passed explicitly
// rather than relying on a terminator.
QString label(const design::Candidate &c)
{
    return QString::fromUtf8(c.row->label.data(), static_cast<qsizetype>(c.row->label.size()));
}

// What the report must say a line comes to: its size, or its riser pair.
QStringList outcomes(const design::Design &d)
{
    // Gathers the label of each line's recommended row. Failing that, it gathers the double
    // riser's pair as "small + large". A line with neither adds nothing, so `hopelessDesign()`
    // yields an empty list.
    QStringList out;
    for (LineKind kind : kLines) {
        const design::LineResult &line = d.line(kind);
        // A recommendation takes precedence: the riser pair is only used when no single row was
        // recommended.
        if (line.recommended)
            out << label(line.candidates[*line.recommended]);
        else if (line.doubleRiser)
            out << QString::fromUtf8(line.doubleRiser->small->label.data()) + " + " +
                       QString::fromUtf8(line.doubleRiser->large->label.data());
    }
    // At most one entry per line in `kLines`, so at most three.
    return out;
}

// Result of one external program run. `started` stays false and `exitCode` stays -1 when the
// program could not be launched, which `pdfPages` then reports as -1 pages.
struct Run {
    bool started = false;
    int exitCode = -1;
    QString out;
};

// Runs a program and keeps only its standard output. It allows 10 s to start and 60 s to finish;
// stderr is discarded.
Run run(const QString &program, const QStringList &args)
{
    Run r;
    QProcess p;
    p.start(program, args);
    // A missing or unstartable program returns the default `Run`, leaving `out` empty so text
    // checks fail rather than crash.
    if (!p.waitForStarted(10000))
        return r;
    r.started = true;
    p.waitForFinished(60000);
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    return r;
}

// Reads the page count from pdfinfo's "Pages: N" line. It returns -1 when pdfinfo fails or prints
// no such line. The optional `info` receives the raw output for failure messages.
int pdfPages(const QString &path, QString *info = nullptr)
{
    const Run r = run(QStringLiteral("pdfinfo"), {path});
    if (info)
        *info = r.out;
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(r.out);
    // Both conditions are needed: a zero exit code alone could still lack the line, and a match
    // from failed output is not trusted.
    return r.exitCode == 0 && m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString pdfText(const QString &path)
{
    // `-layout` keeps the page's columns in place, and "-" as the output file sends the text to
    // stdout for `run` to collect.
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}).out;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // An unopenable file yields a marker that no expected content equals, so comparisons fail
    // visibly instead of matching empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // True only if the file opened and every byte was written.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// One record per line of RFC 4180 text, each field unquoted.
QList<QStringList> parseCsv(const QString &text, QChar separator)
{
    // Small RFC 4180 reader. `quoted` is true inside a quoted field. `wasQuoted` stops a second
    // opening quote in the same field from reopening quoting. Records end only at CRLF; a lone CR
    // or LF is kept as field text. Example: `a,"b""c"` followed by CRLF gives one record, [a,
    // b"c].
    QList<QStringList> records;
    QStringList fields;
    QString field;
    bool quoted = false, wasQuoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (quoted) {
            // Inside quotes, a doubled quote stands for one literal quote. Skipping the second
            // character keeps it from closing the field.
            if (ch == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (ch == '"') {
                quoted = false;
            } else {
                field += ch;
            }
        } else if (ch == '"' && field.isEmpty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (ch == separator) {
            fields << field;
            field.clear();
            wasQuoted = false;
        } else if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            fields << field;
            records << fields;
            fields.clear();
            field.clear();
            wasQuoted = false;
            ++i;
        } else {
            field += ch;
        }
    }
    // Text without a final CRLF still yields its last record. Text ending in CRLF adds no empty
    // trailing record, and empty text gives no records at all.
    if (!field.isEmpty() || !fields.isEmpty())
        records << (fields << field);
    return records;
}

// Finds the first series whose `objectName` matches. `qobject_cast` returns null when that series
// is of another type, so a wrong kind reads as absent.
template <typename T>
T *seriesNamed(QChart *chart, const QString &name)
{
    for (QAbstractSeries *s : chart->series())
        if (s->objectName() == name)
            return qobject_cast<T *>(s);
    return nullptr;
}

// Same lookup for axes, by object name and type.
template <typename T>
T *axisNamed(QChart *chart, const QString &name)
{
    for (QAbstractAxis *a : chart->axes())
        if (a->objectName() == name)
            return qobject_cast<T *>(a);
    return nullptr;
}

// False when either pointer is null, so a single `QVERIFY(attachedTo(...))` also proves both
// objects exist.
bool attachedTo(QAbstractSeries *series, QAbstractAxis *axis)
{
    return series && axis && series->attachedAxes().contains(axis);
}

// Turns the file-size limit down for the life of the guard, so a write
// fails part-way as on a full disk, even for root.
class FileSizeLimit {
public:
    // Ignoring `SIGXFSZ` makes a write past the limit fail with an error instead of killing the
    // test process. Only the soft limit is lowered; `m_old` keeps the previous pair for the
    // destructor.
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit lowered = m_old;
        lowered.rlim_cur = bytes;
        // `ok()` reports whether the lower limit took effect. Callers must check it before relying
        // on writes failing.
        m_ok = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    // Puts the previous limits back when the guard goes out of scope.
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }
    bool ok() const { return m_ok; }

private:
    rlimit m_old{};
    bool m_ok = false;
};

// A fixed report date, so the date text in PDFs and in `longDate` is the same on every run.
const QDate kDate(2026, 12, 14);

} // namespace

// Qt Test class: each private slot is a test, and each `_data` slot feeds the same-named test one
// row at a time. The `words and numbers` group checks text helpers; `translations` checks the
// embedded catalogues; `chart` checks `buildLineChart` series by object name; `PDF` checks
// `writePdfReport` and `printReport` read back through poppler; `failures` checks that failed
// exports leave files intact; `CSV` checks `candidatesCsv` and `writeCandidatesCsv`.
class TestDesignReport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void commentExamples_data();
    void commentExamples();
    void longDate_data();
    void longDate();
    void fittingsInWords();

    void translationsEmbedded_data();
    void translationsEmbedded();

    void chart_data();
    void chart();
    void chartOfEmptyLine();
    void chartScaleCutAtFourTimesTheBudget();
    void chartRendersOffscreen();

    void pdf_data();
    void pdf();
    void pdfInRussian();
    void pdfInIp();
    void csvInIp();
    void verdictsInRussian_data();
    void verdictsInRussian();
    void csvInRussian();
    void printMatchesPdf();
    void printOnOddPaper_data();
    void printOnOddPaper();
    void pdfLongProjectName();
    void pdfReplacesEarlierFile();

    void failedExport_data();
    void failedExport();

    void csv_data();
    void csv();
    void csvQuotesSeparatorsAndQuotes_data();
    void csvQuotesSeparatorsAndQuotes();
    void csvFileHasByteOrderMark();
    void supercriticalChart_data();
    void supercriticalChart();
    void transcriticalCsvHasFiveLines();

private:
    // Set once in `initTestCase`. Every test that reads a PDF back skips when it is false.
    bool m_poppler = false;
};

void TestDesignReport::initTestCase()
{
    // Both tools must be on the PATH. One alone cannot supply both the page count and the text.
    m_poppler = !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
                !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    // The C locale keeps default number formatting on '.' for tests that do not choose a locale.
    QLocale::setDefault(QLocale::c());
}

void TestDesignReport::cleanup()
{
    // Runs after every test, so a Russian default set in `pdfInRussian` never leaks into later
    // tests, even when that test fails early.
    QLocale::setDefault(QLocale::c());
}

// ------------------------------------------------------------------ words and numbers

// The first Latin-script word of `text` that a Russian reader should not
// meet: all but the program's name, units of the inch-pound system,
// refrigerant names, and standards with their designations. Empty when
// there is none.
QString englishWord(QString text)
{
    // The allowed tokens are removed first, then the remaining text is searched for a run of two
    // or more ASCII letters. Single letters such as a unit's K or m in m/s never count. The word
    // boundaries keep "ft", "in", "lb" and the short symbols from being cut out of longer words.
    static const QRegularExpression kept(QStringLiteral(
        "Lirvo|PDF|CSV|EN 12735-1|ASTM B280|ACR|ASME B36\\.10M|ASME B36\\.19M|CuFe2P|Sch|DN|EN 378|"
        "\\bR[0-9][0-9A-Za-z()-]*|"
        "°F|psia|psi|fpm|TR|lb/ft³|lb/\\(ft·h\\)|lb/h|Btu/lb|ft³|\\bft\\b|\\bin\\b|\\blb\\b|"
        "\\bp0\\b|\\bpk\\b|\\bv\\b|\\bID\\b|\\bOD\\b"));
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    // `text` is taken by value, so this removal never changes the caller's string.
    text.remove(kept);
    return word.match(text).captured();
}

// Every example written in reporttext.h's comments.
void TestDesignReport::commentExamples_data()
{
    // Each row computes its result while the data is built; `commentExamples` only compares. For
    // instance, `fixed(-0.001, 2)` must give "0.00" with no minus sign on a value that rounds to
    // zero.
    QTest::addColumn<QString>("got");
    QTest::addColumn<QString>("expected");

    // The C locale gives '.' points; the Russian locale gives ',' points and, as the rows show, no
    // group separators.
    const QLocale c = QLocale::c(), ru(QLocale::Russian);
    QTest::newRow("fixed -0.001") << rt::fixed(-0.001, 2, c) << "0.00";
    QTest::newRow("fixed 1234.5 Russian") << rt::fixed(1234.5, 1, ru) << "1234,5";
    // Per these rows, `digits` with 5 gives 488.01, with 3 gives 0.921, and on 1e-13 stops at
    // "0.00" with 2 as its last argument.
    QTest::newRow("digits 488.013") << rt::digits(488.013, 5, 2, c) << "488.01";
    QTest::newRow("digits 0.92137") << rt::digits(0.92137, 3, 4, c) << "0.921";
    QTest::newRow("digits 1e-13") << rt::digits(1e-13, 3, 2, c) << "0.00";
    QTest::newRow("given 20") << rt::given(20, c) << "20";
    QTest::newRow("given 0.7") << rt::given(0.7, c) << "0.7";
    QTest::newRow("given 100000") << rt::given(100000, c) << "100000";
    // The example circuit's liquid line, its rows at the class temperature.
    QTest::newRow("design pressure")
        << QString(rt::designPressureText(exampleDesign(), LineKind::Liquid, rt::Reader{c, units::System::SI}))
               .replace(QChar(0xA0), QLatin1Char(' '))
        << "Design pressure 13.90 bar g: the saturation pressure at 55 °C, the high side's temperature for an "
           "ambient up to 32 °C (EN 378-2); the rows are rated at 55.0 °C";
    // Beyond the examples: what a spreadsheet or a reader could trip on.
    QTest::newRow("given 100000 English US")
        << rt::given(100000, QLocale(QLocale::English, QLocale::UnitedStates)) << "100000";
    // A given figure follows the locale's decimal point: 0.7 reads "0,7" in Russian.
    QTest::newRow("given 0.7 Russian") << rt::given(0.7, ru) << "0,7";
    // Not-a-number and infinity are shown as an en dash rather than as Qt's "nan" or "inf".
    QTest::newRow("fixed NaN") << rt::fixed(std::nan(""), 2, c) << "–";
    QTest::newRow("digits infinity") << rt::digits(HUGE_VAL, 3, 2, c) << "–";
    // Negative values keep their sign: -2.0049 at these arguments is "-2.00".
    QTest::newRow("digits negative") << rt::digits(-2.0049, 3, 4, c) << "-2.00";
}

void TestDesignReport::commentExamples()
{
    QFETCH(QString, got);
    QFETCH(QString, expected);
    QCOMPARE(got, expected);
}

void TestDesignReport::longDate_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");

    QTest::newRow("C") << QLocale::c() << "14 December 2026";
    QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia) << "14 декабря 2026 г.";
    QTest::newRow("English US") << QLocale(QLocale::English, QLocale::UnitedStates) << "December 14, 2026";
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "14. Dezember 2026";
}

void TestDesignReport::longDate()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    // The long form follows each locale's own order, month name and suffix.
    QCOMPARE(designer::reporttext::longDate(kDate, locale), expected);
}

void TestDesignReport::fittingsInWords()
{
    design::Fittings f;
    // A default `Fittings` has nothing to list, so the text is empty rather than a placeholder.
    QCOMPARE(designer::reporttext::fittingsText(f), QString());
    f.elbow90Long = 4;
    f.ballValve = 1;
    // Counts are spelled with singular or plural nouns, and the kinds are joined by ", ".
    QCOMPARE(designer::reporttext::fittingsText(f), QString("4 long-radius 90° elbows, 1 ball valve"));
    f = {};
    f.sightGlass = 2;
    f.teeRun = 1;
    // The tee comes before the sight glasses although it was set after them, so the text follows a
    // fixed order of kinds, not the order of assignment.
    QCOMPARE(designer::reporttext::fittingsText(f), QString("1 tee through the run, 2 sight glasses"));
}

// ------------------------------------------------------------------ translations

void TestDesignReport::translationsEmbedded_data()
{
    // `n` is -1 for strings with no plural form; otherwise it selects the plural form.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");

    QTest::newRow("ru line title") << "lirvo-designer-report_ru.qm"
                                   << "DesignReport"
                                   << "Suction line" << -1 << "Всасывающая линия";
    QTest::newRow("ru chart axis") << "lirvo-designer-report_ru.qm"
                                   << "LineChart"
                                   << "Temperature loss ΔT, %1" << -1 << "Потеря температуры ΔT, %1";
    // 22 takes the few-form in Russian, reached through the plural source.
    QTest::newRow("ru plural 22") << "lirvo-designer-report_ru.qm"
                                  << "DesignReport"
                                  << "%n ball valves" << 22 << "22 шаровых крана";
    QTest::newRow("ru plural 21") << "lirvo-designer-report_ru.qm"
                                  << "DesignReport"
                                  << "%n ball valves" << 21 << "21 шаровой кран";
    QTest::newRow("ru plural 5") << "lirvo-designer-report_ru.qm"
                                 << "DesignReport"
                                 << "%n ball valves" << 5 << "5 шаровых кранов";
    QTest::newRow("en plural") << "lirvo-designer-report_en.qm"
                               << "DesignReport"
                               << "%n sight glasses" << 3 << "3 sight glasses";
    QTest::newRow("en text") << "lirvo-designer-report_en.qm"
                             << "LineChart"
                             << "Velocity, %1" << -1 << "Velocity, %1";
}

void TestDesignReport::translationsEmbedded()
{
    QFETCH(QString, file);
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(int, n);
    QFETCH(QString, expected);

    // The catalogue is read from the ":/i18n/" resource prefix, so it must be compiled into the
    // test binary, not merely present on disk.
    const QString path = QStringLiteral(":/i18n/") + file;
    QVERIFY2(QFile::exists(path), qPrintable(path + " is not among the resources"));
    QTranslator translator;
    QVERIFY(translator.load(path));
    // `QTranslator::translate` returns the stored form without substituting %n, so the test
    // substitutes it. Strings with %1 keep it as stored, and the translation must keep the
    // placeholder too.
    QCOMPARE(translator.translate(context.toUtf8(), source.toUtf8(), nullptr, n).replace("%n", QString::number(n)),
             expected);
}

// ------------------------------------------------------------------ chart

void TestDesignReport::chart_data()
{
    // Rows hold pointers to the static designs, which outlive every test.
    QTest::addColumn<const design::Design *>("d");
    QTest::addColumn<LineKind>("kind");
    QTest::addColumn<bool>("minimumLoadSeries");

    QTest::newRow("example suction") << &exampleDesign() << LineKind::Suction << true;
    QTest::newRow("example discharge") << &exampleDesign() << LineKind::Discharge << true;
    // The liquid line carries no oil: no minimum-load curve even with a minimum load.
    QTest::newRow("example liquid") << &exampleDesign() << LineKind::Liquid << false;
    QTest::newRow("double riser suction") << &doubleRiserDesign() << LineKind::Suction << true;
    // The hopeless design's discharge line has neither a recommendation nor a riser pair.
    QTest::newRow("no recommendation") << &hopelessDesign() << LineKind::Discharge << true;
    // Without a minimum load, no minimum-load velocity curve is drawn.
    QTest::newRow("no minimum load") << &fullLoadDesign() << LineKind::Suction << false;
}

void TestDesignReport::chart()
{
    QFETCH(const design::Design *, d);
    QFETCH(LineKind, kind);
    QFETCH(bool, minimumLoadSeries);

    const design::LineResult &line = d->line(kind);
    const design::LineInput &input = d->circuit.line(kind);
    // Every later index check assumes at least one candidate, which this verifies first.
    const int n = static_cast<int>(line.candidates.size());
    QVERIFY(n > 0);
    // `buildLineChart` returns an owned `QChart`; the `unique_ptr` deletes it when the test ends.
    std::unique_ptr<QChart> chart(designer::buildLineChart(line, input));
    QVERIFY(chart);

    const QString titles[] = {"Suction line", "Discharge line", "Liquid line"};
    // Indexes the titles by the enum's value, so Suction, Discharge and Liquid must be 0, 1 and 2
    // in that order.
    QVERIFY2(chart->title().startsWith(titles[static_cast<int>(kind)]), qPrintable(chart->title()));

    auto *sizes = axisNamed<QBarCategoryAxis>(chart.get(), "sizes");
    auto *dtAxis = axisNamed<QValueAxis>(chart.get(), "dt");
    auto *vAxis = axisNamed<QValueAxis>(chart.get(), "velocity");
    QVERIFY(sizes && dtAxis && vAxis);
    QCOMPARE(sizes->alignment(), Qt::AlignBottom);
    QCOMPARE(dtAxis->alignment(), Qt::AlignLeft);
    QCOMPARE(vAxis->alignment(), Qt::AlignRight);
    QStringList labels;
    for (const design::Candidate &c : line.candidates)
        labels << label(c);
    // One category per candidate, in candidate order, so each point's x is the candidate's index.
    QCOMPARE(sizes->categories(), labels);

    auto *dt = seriesNamed<QLineSeries>(chart.get(), "dt");
    auto *velocity = seriesNamed<QLineSeries>(chart.get(), "velocity");
    QVERIFY(attachedTo(dt, dtAxis) && attachedTo(dt, sizes));
    QVERIFY(attachedTo(velocity, vAxis) && attachedTo(velocity, sizes));
    QCOMPARE(dt->count(), n);
    QCOMPARE(velocity->count(), n);
    for (int i = 0; i < n; ++i) {
        // Exact comparison: the chart must plot the design's own values in SI, unconverted and
        // unrounded.
        QCOMPARE(dt->at(i), QPointF(i, line.candidates[i].dtK));
        QCOMPARE(velocity->at(i), QPointF(i, line.candidates[i].velocityMS));
    }

    auto *velocityMin = seriesNamed<QLineSeries>(chart.get(), "velocityMinLoad");
    QCOMPARE(velocityMin != nullptr, minimumLoadSeries);
    if (velocityMin) {
        QVERIFY(attachedTo(velocityMin, vAxis));
        QCOMPARE(velocityMin->count(), n);
        // Only the first point is compared by value; the count checks that every row has one.
        QCOMPARE(velocityMin->at(0).y(), line.candidates[0].velocityMinLoadMS);
    }

    // The limits run across every row at their values, on their own axes.
    auto *budget = seriesNamed<QLineSeries>(chart.get(), "budget");
    auto *ceiling = seriesNamed<QLineSeries>(chart.get(), "ceiling");
    QVERIFY(attachedTo(budget, dtAxis));
    QVERIFY(attachedTo(ceiling, vAxis));
    // Categories sit at whole numbers, so running from -0.5 to n - 0.5 spans the full width of the
    // first and last categories.
    QCOMPARE(budget->points(), (QList<QPointF>{{-0.5, input.budgetK}, {n - 0.5, input.budgetK}}));
    QCOMPARE(ceiling->points(), (QList<QPointF>{{-0.5, input.maxVelocityMS}, {n - 0.5, input.maxVelocityMS}}));
    // The scale must reach at least the limits so both reference lines stay visible; ΔT always
    // starts at zero.
    QVERIFY(dtAxis->max() >= input.budgetK);
    QVERIFY(vAxis->max() >= input.maxVelocityMS);
    QCOMPARE(dtAxis->min(), 0.0);

    // The recommended row is marked by a band around it and nothing else;
    // a riser pair by bands around both of its rows.
    auto *recommended = seriesNamed<QAreaSeries>(chart.get(), "recommended");
    auto *riser = seriesNamed<QAreaSeries>(chart.get(), "doubleRiser");
    // The band exists exactly when a row is recommended.
    QCOMPARE(recommended != nullptr, line.recommended.has_value());
    if (recommended) {
        const double r = static_cast<double>(*line.recommended);
        for (const QPointF &p : recommended->upperSeries()->points())
            QVERIFY(std::fabs(p.x() - r) < 0.5);
        QVERIFY(chart->title().contains(label(line.candidates[*line.recommended])));
    }
    // A riser band is drawn only when there is no recommendation and a riser pair exists. Both
    // cannot be drawn together.
    QCOMPARE(riser != nullptr, !line.recommended && line.doubleRiser.has_value());
    if (riser) {
        QSet<int> marked;
        for (const QPointF &p : riser->upperSeries()->points())
            marked.insert(static_cast<int>(std::lround(p.x())));
        QSet<int> expected;
        for (int i = 0; i < n; ++i)
            if (line.candidates[i].row == line.doubleRiser->small || line.candidates[i].row == line.doubleRiser->large)
                expected.insert(i);
        QCOMPARE(marked, expected);
    }
    // With no size and no pair, the title has to say so.
    if (!line.recommended && !line.doubleRiser)
        QVERIFY2(chart->title().contains("no size"), qPrintable(chart->title()));

    // Every row above the scale has its triangle at the edge; no other row does.
    auto *dtOff = seriesNamed<QScatterSeries>(chart.get(), "dtOffScale");
    QVERIFY(attachedTo(dtOff, dtAxis));
    QList<QPointF> expectedOff;
    // Rows whose ΔT exceeds the axis maximum each get a marker at (index, max), in row order. Rows
    // within the scale get none, so the lists must match exactly.
    for (int i = 0; i < n; ++i)
        if (line.candidates[i].dtK > dtAxis->max())
            expectedOff << QPointF(i, dtAxis->max());
    QCOMPARE(dtOff->points(), expectedOff);
}

// A line the design never filled (a window before its first design) still
// gets a chart, with its limits and no rows.
void TestDesignReport::chartOfEmptyLine()
{
    // A default-constructed result has no candidates, recommendation or riser.
    design::LineResult line;
    line.kind = LineKind::Liquid;
    const design::LineInput input = design::defaultLine(LineKind::Liquid);
    std::unique_ptr<QChart> chart(designer::buildLineChart(line, input));
    QVERIFY(chart);
    QVERIFY2(chart->title().startsWith("Liquid line") && chart->title().contains("no size"),
             qPrintable(chart->title()));
    auto *sizes = axisNamed<QBarCategoryAxis>(chart.get(), "sizes");
    QVERIFY(sizes && sizes->categories().isEmpty());
    auto *dt = seriesNamed<QLineSeries>(chart.get(), "dt");
    QVERIFY(dt && dt->count() == 0);
    auto *budget = seriesNamed<QLineSeries>(chart.get(), "budget");
    QVERIFY(budget && budget->count() == 2 && budget->at(0).y() == input.budgetK);
    QVERIFY(!seriesNamed<QAreaSeries>(chart.get(), "recommended"));
    auto *dtAxis = axisNamed<QValueAxis>(chart.get(), "dt");
    // Even with no rows the scale rises above the budget, so the budget line is not drawn on the
    // top edge.
    QVERIFY(dtAxis && dtAxis->max() > input.budgetK);
}

// The smallest rows lose hundreds of kelvin; they must not flatten the rows
// that matter.
void TestDesignReport::chartScaleCutAtFourTimesTheBudget()
{
    const design::LineResult &line = exampleDesign().suction;
    const design::LineInput &input = exampleDesign().circuit.suction;
    // Guard: if the example's smallest row stopped losing more than 10 budgets, the cut below
    // would go untested.
    QVERIFY2(line.candidates.front().dtK > 10 * input.budgetK, "the example's smallest row no longer loses much");
    std::unique_ptr<QChart> chart(designer::buildLineChart(line, input));
    auto *dtAxis = axisNamed<QValueAxis>(chart.get(), "dt");
    QVERIFY(dtAxis);
    // The ΔT scale stops at exactly four budgets instead of stretching to the worst row.
    QCOMPARE(dtAxis->max(), 4 * input.budgetK);
    auto *dtOff = seriesNamed<QScatterSeries>(chart.get(), "dtOffScale");
    QVERIFY(dtOff && dtOff->count() > 0);
    // The off-scale legend names the cut. "4 K" here and "7.2 °F" below both follow from a suction
    // budget of 1 K: 4 × 1 K, and 4 × 1.8 × 1 = 7.2 °F.
    QVERIFY2(dtOff->name().replace(QChar(0xA0), ' ').contains("4 K"), qPrintable(dtOff->name()));

    // In IP the same cut, at 4 budgets of 1.8 °F.
    std::unique_ptr<QChart> ip(designer::buildLineChart(line, input, units::System::IP));
    // A kelvin difference is 1.8 °F, so the IP cut is 4 × 1.8 × budget.
    QCOMPARE(axisNamed<QValueAxis>(ip.get(), "dt")->max(), 4 * 1.8 * input.budgetK);
    QVERIFY(axisNamed<QValueAxis>(ip.get(), "dt")->titleText().endsWith("°F"));
    QVERIFY(axisNamed<QValueAxis>(ip.get(), "velocity")->titleText().endsWith("fpm"));
    auto *ipOff = seriesNamed<QScatterSeries>(ip.get(), "dtOffScale");
    QVERIFY2(ipOff->name().replace(QChar(0xA0), ' ').contains("7.2 °F"), qPrintable(ipOff->name()));
    auto *v = seriesNamed<QLineSeries>(ip.get(), "velocity");
    auto *vSi = seriesNamed<QLineSeries>(chart.get(), "velocity");
    QCOMPARE(v->count(), vSi->count());
    for (int i = 0; i < v->count(); ++i)
        QVERIFY(std::fabs(v->at(i).y() * 0.00508 - vSi->at(i).y()) <= 1e-12 * vSi->at(i).y());
}

void TestDesignReport::chartRendersOffscreen()
{
    // Each design × line combination is drawn once: nine charts in all.
    for (const design::Design *d : {&exampleDesign(), &hopelessDesign(), &doubleRiserDesign()}) {
        for (LineKind kind : kLines) {
            std::unique_ptr<QChart> chart(designer::buildLineChart(d->line(kind), d->circuit.line(kind)));
            // The chart is resized to the image size so the scene's rectangle maps one-to-one onto
            // pixels.
            chart->resize(640, 400);
            QImage image(640, 400, QImage::Format_RGB32);
            image.fill(Qt::white);
            {
                // The inner scope ends the painter and the scene before the pixels are read.
                QPainter painter(&image);
                QGraphicsScene scene;
                scene.addItem(chart.get());
                // Forces the layout to run now, since no event loop runs to lay the chart out.
                chart->layout()->activate();
                scene.render(&painter, QRectF(0, 0, 640, 400), QRectF(0, 0, 640, 400));
                // Removed before the scene is destroyed, because a scene deletes the items it
                // still holds, and the chart belongs to the `unique_ptr`.
                scene.removeItem(chart.get());
            }
            // The ΔT curve's blue must be on the image.
            int blue = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // Counts strongly blue pixels with low red and green. More than 50 shows the
                    // ΔT curve was really drawn, not just the frame.
                    blue += c.blue() > 140 && c.red() < 80 && c.green() < 130;
                }
            QVERIFY2(blue > 50, qPrintable(QString("%1 blue pixels").arg(blue)));
        }
    }
}

// ------------------------------------------------------------------ PDF

void TestDesignReport::pdf_data()
{
    QTest::addColumn<const design::Design *>("d");
    QTest::addColumn<QString>("project");

    // Ordinary names next to one with markup characters: `<`, `&` and quotes must reach the page
    // as typed.
    QTest::newRow("example") << &exampleDesign() << "Cold store 3, Hall B";
    QTest::newRow("double riser") << &doubleRiserDesign() << "Riser <test> & \"quotes\"";
    QTest::newRow("no recommendation") << &hopelessDesign() << "Untitled";
    QTest::newRow("warning") << &fullLoadDesign() << "No minimum load";
}

void TestDesignReport::pdf()
{
    if (!m_poppler)
        QSKIP("pdfinfo and pdftotext (poppler-utils) are needed to read the PDF back");
    QFETCH(const design::Design *, d);
    QFETCH(QString, project);

    // Each row writes into its own temporary directory, removed when the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    QString error;
    QVERIFY2(designer::writePdfReport(path, *d, {project, kDate}, &error), qPrintable(error));
    // On success, `writePdfReport` must also leave the error string empty.
    QVERIFY(error.isEmpty());

    QString info;
    const int pages = pdfPages(path, &info);
    // An overview page and at least one page per line.
    QVERIFY2(pages >= 4, qPrintable(info));
    // pdfinfo prints "(A4)" after the page size when it recognises the format.
    QVERIFY2(info.contains("(A4)"), qPrintable(info));

    const QString text = pdfText(path);
    QVERIFY(text.contains(project));
    QVERIFY(text.contains("14 December 2026"));
    for (int p = 1; p <= pages; ++p)
        QVERIFY2(text.contains(QString("Page %1 of %2").arg(p).arg(pages)), qPrintable(QString("page %1").arg(p)));
    for (const char *title : {"Suction line", "Discharge line", "Liquid line"})
        QVERIFY2(text.contains(QString::fromUtf8(title)), title);
    for (const QString &outcome : outcomes(*d))
        QVERIFY2(text.contains(outcome), qPrintable(outcome));
    // When no line has an outcome, the report states that no size meets every limit.
    if (d == &hopelessDesign())
        QVERIFY(text.contains("No size meets every limit"));
    // A warning's words are lirvo-design's in English; the start is checked
    // (but for its capital), the rest may wrap.
    bool warned = false;
    const QString plain = QString(text).replace(QChar(0xA0), QLatin1Char(' '));
    for (LineKind kind : kLines)
        for (const design::Warning &w : d->line(kind).warnings) {
            warned = true;
            // Only the first 30 characters are compared, since longer text may wrap. The first
            // character is dropped because the report may capitalise it differently.
            const QString start = QString::fromStdString(designtool::words::warning(*d, w)).left(30).mid(1);
            QVERIFY2(plain.contains(start), qPrintable(start));
        }
    // "Warning:" appears exactly when some line has a warning, and never otherwise.
    QCOMPARE(text.contains("Warning:"), warned);
    if (d == &fullLoadDesign())
        QVERIFY2(warned, "the example without a minimum load no longer warns");
    // Each line's chart is on its page, its title as text.
    for (LineKind kind : kLines) {
        // Each chart's title has to be extractable as text, which shows the chart reached the PDF
        // as drawn text.
        std::unique_ptr<QChart> chart(designer::buildLineChart(d->line(kind), d->circuit.line(kind)));
        QVERIFY2(text.contains(chart->title()), qPrintable(chart->title()));
    }
    // The charts are drawn as vectors, not pasted in as pictures.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty()) {
        const Run images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
        QCOMPARE(images.exitCode, 0);
        // `pdfimages -list` prints two header lines, then one line per raster image. Exactly two
        // lines means the PDF embeds no pictures. The check only runs where the tool is installed.
        QVERIFY2(images.out.trimmed().split('\n').size() == 2, qPrintable(images.out));
    }
    // Every candidate row of every line is in its table.
    for (LineKind kind : kLines)
        for (const design::Candidate &c : d->line(kind).candidates)
            QVERIFY2(text.contains(label(c)), qPrintable(label(c)));
}

void TestDesignReport::pdfInRussian()
{
    if (!m_poppler)
        QSKIP("pdfinfo and pdftotext (poppler-utils) are needed to read the PDF back");
    QTranslator translator;
    // The Russian catalogue is installed globally before writing so the report code's translated
    // strings come out in Russian.
    QVERIFY(translator.load(":/i18n/lirvo-designer-report_ru.qm"));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));

    QTemporaryDir dir;
    // A Cyrillic file name makes the export handle a non-ASCII path as well.
    const QString path = dir.filePath("отчёт.pdf");
    QString error;
    const bool ok = designer::writePdfReport(path, exampleDesign(), {"Склад 3", kDate}, &error);
    // The translator is removed before any check. A failing `QVERIFY` returns at once and would
    // otherwise leave it installed for later tests; `cleanup` restores the locale.
    QCoreApplication::removeTranslator(&translator);
    QVERIFY2(ok, qPrintable(error));

    const int pages = pdfPages(path);
    const QString text = pdfText(path);
    QVERIFY(text.contains("Склад 3"));
    QVERIFY(text.contains("14 декабря 2026"));
    QVERIFY(text.contains(QString("Страница 1 из %1").arg(pages)));
    for (const char *words : {"Всасывающая линия", "Нагнетательная линия", "Жидкостная линия", "Рекомендуется",
                              "Потеря температуры", "Скорость", "Холодопроизводительность", "Медная труба"})
        QVERIFY2(text.contains(QString::fromUtf8(words)), words);
    // No English word may survive except the allowed tokens in `englishWord`.
    QVERIFY2(englishWord(text).isEmpty(), qPrintable(englishWord(text)));
    // The catalogue's name too, which the library keeps in English.
    for (const char *english : {"Suction line", "Page 1", "Recommended", "Temperature loss", "Copper tube"})
        QVERIFY2(!text.contains(QString::fromUtf8(english)), english);
    // The numbers are Russian too: the suction row's loss with a decimal comma.
    const design::Candidate &rec = exampleDesign().suction.candidates[*exampleDesign().suction.recommended];
    // The figure is formatted the way the report should format it. The comma check makes sure the
    // test really exercises a decimal comma.
    const QString loss = QLocale(QLocale::Russian).toString(rec.dtK, 'f', 2);
    QVERIFY2(loss.contains(','), qPrintable(loss));
    QVERIFY2(text.contains(loss), qPrintable(loss));
}

// The same report in inch-pound units: the same sizes, no SI unit left.
void TestDesignReport::pdfInIp()
{
    if (!m_poppler)
        QSKIP("pdfinfo and pdftotext (poppler-utils) are needed to read the PDF back");
    QTemporaryDir dir;
    const QString path = dir.filePath("ip.pdf");
    QString error;
    designer::ReportInfo info{"Store 7", kDate};
    info.units = units::System::IP;
    QVERIFY2(designer::writePdfReport(path, exampleDesign(), info, &error), qPrintable(error));
    const QString text = pdfText(path);
    for (const QString &outcome : outcomes(exampleDesign()))
        QVERIFY2(text.contains(outcome), qPrintable(outcome));
    for (const char *ip : {"°F", "psia", "psi", "fpm", "TR", "lb/h", "ft"})
        QVERIFY2(text.contains(QString::fromUtf8(ip)), ip);
    // SI units as whole words; °C is matched apart because ° is not a word character and would
    // defeat `\b`.
    const QRegularExpression si(QStringLiteral("\\b(kPa|m/s|kg/h|kW|bar)\\b|°C"));
    QVERIFY2(!si.match(text).hasMatch(), qPrintable(si.match(text).captured()));
    // The evaporating temperature as typed, -10 °C, is 14 °F.
    QVERIFY(text.contains(QString::fromUtf8("14\u00a0°F")) || text.contains(QString::fromUtf8("14 °F")));
}

// The CSV in IP: the heads name the units, the figures are converted.
void TestDesignReport::csvInIp()
{
    const design::Design &d = exampleDesign();
    const QList<QStringList> records = parseCsv(designer::candidatesCsv(d, QLocale::c(), units::System::IP), ',');
    QCOMPARE(records[0][6], QString("Velocity at full load (fpm)"));
    QCOMPARE(records[0][13], QString("ΔT (°F)"));
    const design::Candidate &c = d.suction.candidates.front();
    // Each tolerance is half the last printed digit converted to SI, with 0.1 % slack for
    // rounding. For example, two decimals of fpm are checked to 0.005 × 0.00508 m/s, and ΔT to
    // 0.5e-4 °F ÷ 1.8. Only the first suction row is checked.
    QVERIFY(std::fabs(records[1][6].toDouble() * 0.00508 - c.velocityMS) < 0.5e-2 * 0.00508 * 1.001);   // two decimals of fpm
    QVERIFY(std::fabs(records[1][13].toDouble() / 1.8 - c.dtK) < 0.5e-4 / 1.8 * 1.001);
    // Column 5 holds the inner diameter in inches; times 25.4 it must match the row's millimetres.
    QVERIFY(std::fabs(records[1][5].toDouble() * 25.4 - c.row->idMm) < 0.5e-4 * 25.4 * 1.001);
}

// Every kind of verdict, failed limit, riser outcome and warning the
// library can report, put into Russian words: the design of the example is
// given each kind in turn (the words depend on the kind and its figures
// only), in SI and in IP units.
void TestDesignReport::verdictsInRussian_data()
{
    // Each phrase must come out in Russian under both unit systems.
    QTest::addColumn<bool>("ip");
    QTest::newRow("SI") << false;
    QTest::newRow("IP") << true;
}

void TestDesignReport::verdictsInRussian()
{
    QFETCH(bool, ip);
    const units::System system = ip ? units::System::IP : units::System::SI;
    QTranslator translator;
    QVERIFY(translator.load(":/i18n/lirvo-designer-report_ru.qm"));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    const rt::Reader reader{QLocale(QLocale::Russian, QLocale::Russia), system};
    QStringList texts;

    // A copy, so the edits below leave the shared static design untouched.
    design::Design d = exampleDesign();   // a suction riser with a double riser
    design::Candidate row = d.suction.candidates.front();
    row.subcoolingLeftK = -0.4;
    for (bool beyond : {false, true}) {
        // Two passes of the same four failed limits differ only in the flag on the first two, so
        // both wordings of those limits are produced.
        row.failed = {{design::LimitKind::Flashing, 3.4, 3, beyond},
                      {design::LimitKind::Budget, 1.42, 1, beyond},
                      {design::LimitKind::Ceiling, 21.3, 20, false},
                      {design::LimitKind::OilReturn, 3.1, 4.9, false}};
        // The flashing and subcooling wording needs a liquid-line verdict.
        texts << rt::rowVerdictText(d, LineKind::Liquid, row, reader);
    }
    row.failed.clear();
    for (design::Verdict v : {design::Verdict::Recommended, design::Verdict::Passes}) {
        row.verdict = v;
        texts << rt::rowVerdictText(d, LineKind::Suction, row, reader);
    }
    design::Design fullLoad = fullLoadDesign();
    row.failed = {{design::LimitKind::OilReturn, 3.1, 4.9, false}};
    texts << rt::rowVerdictText(fullLoad, LineKind::Suction, row, reader);

    for (LineKind kind : kLines)
        texts << rt::lineVerdictText(exampleDesign(), kind, reader) << rt::lineVerdictText(hopelessDesign(), kind, reader);
    design::LineResult &s = d.suction;
    s.verdict.outcome = design::Outcome::NoRowFits;
    // Points the line's verdict at its last candidate row.
    s.verdict.row = s.candidates.size() - 1;
    for (bool components : {false, true})
        for (bool rise : {false, true})
            for (bool subcooling : {false, true}) {
                // Skipping the cases with neither components nor rise leaves 3 × 2 = 6 fixed-loss
                // phrasings: components only, rise only, or both, each with and without
                // subcooling.
                if (!components && !rise)
                    continue;
                s.verdict.fixedLoss = design::FixedLoss{components, rise, 1.7, !subcooling, subcooling};
                texts << rt::lineVerdictText(d, LineKind::Suction, reader);
            }
    s.verdict.fixedLoss.reset();
    texts << rt::lineVerdictText(d, LineKind::Suction, reader);
    // Takes the catalogue's rows 2 and 5 as the pair, so that catalogue must have at least six
    // rows.
    s.doubleRiser = design::DoubleRiser{&s.catalogue->rows[2], &s.catalogue->rows[5], &s.catalogue->rows[5],
                                        5.1, 4.3, 7.2, 11.4, 0.31};
    s.verdict = {design::Outcome::DoubleRiser, 5, std::nullopt, std::nullopt};
    texts << rt::lineVerdictText(d, LineKind::Suction, reader) << rt::doubleRiserText(d, LineKind::Suction, reader);
    for (design::RiserFailure f : {design::RiserFailure::NoSmallRow, design::RiserFailure::NoPairWithinCeiling,
                                   design::RiserFailure::LargeShareTooSlow}) {
        s.verdict = {design::Outcome::NoDoubleRiser, 5, std::nullopt, f};
        texts << rt::lineVerdictText(d, LineKind::Suction, reader);
    }
    texts << rt::warningText({design::WarningKind::NoMinimumLoad, 6}, reader);
    // Removed before the checks for the same early-return reason as in `pdfInRussian`.
    QCoreApplication::removeTranslator(&translator);

    const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    for (const QString &text : texts) {
        QVERIFY2(!text.isEmpty(), "a kind without words");
        QVERIFY2(cyrillic.match(text).hasMatch(), qPrintable(text));
        // Every phrase must be non-empty, contain some Cyrillic, contain no English word, and have
        // no digit-point-digit, which would mean a number formatted with '.'.
        QVERIFY2(englishWord(text).isEmpty(), qPrintable(englishWord(text) + QStringLiteral(" in: ") + text));
        // Numbers inside the sentences carry the decimal comma.
        QVERIFY2(!QRegularExpression(QStringLiteral("\\d\\.\\d")).match(text).hasMatch(), qPrintable(text));
    }
    // Tube labels as Russian writes them.
    QVERIFY(texts.join(QLatin1Char(' ')).contains(QStringLiteral("× 1,5")));
}

// The CSV under a Russian locale: its heads and verdicts in Russian.
void TestDesignReport::csvInRussian()
{
    QTranslator translator;
    QVERIFY(translator.load(":/i18n/lirvo-designer-report_ru.qm"));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // Concatenates two exports so the hopeless design's failure verdicts are checked alongside the
    // example's.
    const QString text = designer::candidatesCsv(exampleDesign(), QLocale(QLocale::Russian, QLocale::Russia)) +
                         designer::candidatesCsv(hopelessDesign(), QLocale(QLocale::Russian, QLocale::Russia));
    // Removed before the checks, so a failure cannot leave the Russian catalogue installed.
    QCoreApplication::removeTranslator(&translator);
    QVERIFY2(englishWord(text).isEmpty(), qPrintable(englishWord(text)));
    // Under the Russian catalogue, the column heads carry the Russian term for temperature loss.
    QVERIFY(text.contains(QStringLiteral("потеря температуры")));
}

void TestDesignReport::printMatchesPdf()
{
    if (!m_poppler)
        QSKIP("pdfinfo and pdftotext (poppler-utils) are needed to read the PDF back");
    QTemporaryDir dir;
    const QString written = dir.filePath("written.pdf"), printed = dir.filePath("printed.pdf");
    QString error;
    QVERIFY2(designer::writePdfReport(written, exampleDesign(), {"Printed", kDate}, &error), qPrintable(error));
    // A4 with 15 mm margins. The printed copy must end up with as many pages as the file
    // `writePdfReport` wrote.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    designer::printReport(printer, exampleDesign(), {"Printed", kDate});
    QCOMPARE(pdfPages(printed), pdfPages(written));
    const QString text = pdfText(printed);
    // Each line's outcome must appear in the printed copy too.
    for (const QString &outcome : outcomes(exampleDesign()))
        QVERIFY2(text.contains(outcome), qPrintable(outcome));
}

// A printer's dialog allows any paper; none may hang the program or
// crash it. A page smaller than its margins gets nothing drawn.
void TestDesignReport::printOnOddPaper_data()
{
    QTest::addColumn<QSizeF>("paperMm");
    QTest::addColumn<double>("marginMm");
    QTest::addColumn<bool>("drawn");

    // Three paper sizes: smaller than A4 but roomy, smaller than a chart, and one the margins
    // leave no room on.
    QTest::newRow("A6 landscape") << QSizeF(148, 105) << 10.0 << true;
    // Smaller than a chart: each chart gets a page of its own and runs off it.
    QTest::newRow("label 60 x 40") << QSizeF(60, 40) << 3.0 << true;
    QTest::newRow("margins eat the page") << QSizeF(25, 25) << 12.0 << false;
}

void TestDesignReport::printOnOddPaper()
{
    if (!m_poppler)
        QSKIP("pdfinfo and pdftotext (poppler-utils) are needed to read the PDF back");
    QFETCH(QSizeF, paperMm);
    QFETCH(double, marginMm);
    QFETCH(bool, drawn);

    QTemporaryDir dir;
    const QString path = dir.filePath("odd.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // `ExactMatch` keeps the odd size as given instead of snapping it to the nearest standard
    // paper.
    printer.setPageSize(QPageSize(paperMm, QPageSize::Millimeter, "odd", QPageSize::ExactMatch));
    // Margins apply only when the page is not treated as full-page.
    printer.setFullPage(false);
    printer.setPageMargins(QMarginsF(marginMm, marginMm, marginMm, marginMm), QPageLayout::Millimeter);
    designer::printReport(printer, exampleDesign(), {"Odd paper", kDate});
    const int pages = pdfPages(path);
    QVERIFY(pages >= 1);
    const QString text = pdfText(path);
    // `arg` fills both %1 markers, so this looks for the last page's footer ("Page N of N"). On
    // the unusable page none may be drawn, though the PDF still has at least one page.
    QCOMPARE(text.contains(QString("Page %1 of %1").arg(pages)), drawn);
    if (drawn)
        QVERIFY(pages > 4);
}

// The header has room for half its width of the name; the title takes it all.
void TestDesignReport::pdfLongProjectName()
{
    if (!m_poppler)
        QSKIP("pdfinfo and pdftotext (poppler-utils) are needed to read the PDF back");
    QString name = "Plant";
    // "Plant" followed by " hall0" through " hall29": too long to fit half a header.
    for (int i = 0; i < 30; ++i)
        name += QString(" hall%1").arg(i);
    QTemporaryDir dir;
    const QString path = dir.filePath("long.pdf");
    QString error;
    QVERIFY2(designer::writePdfReport(path, exampleDesign(), {name, kDate}, &error), qPrintable(error));
    const QString text = pdfText(path);
    // The full name still appears, with its last part, in the title.
    QVERIFY(text.contains("hall29"));
    // Every page's header shows the name cut short.
    QCOMPARE(text.count(QChar(0x2026)), pdfPages(path));
}

void TestDesignReport::pdfReplacesEarlierFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    // A stale file sits at the target path beforehand. The export must replace it entirely, not
    // append to it or refuse.
    QVERIFY(writeFile(path, "an earlier report"));
    QString error;
    QVERIFY2(designer::writePdfReport(path, exampleDesign(), {"Again", kDate}, &error), qPrintable(error));
    QVERIFY(readAll(path).startsWith("%PDF-"));
    // Only the report remains in the directory, with no temporary or backup file next to it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"report.pdf"});
}

// ------------------------------------------------------------------ failures

void TestDesignReport::failedExport_data()
{
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<QString>("how");

    for (bool pdf : {true, false}) {
        const char *kind = pdf ? "pdf" : "csv";
        // Four ways to fail, each for both formats: eight rows.
        QTest::addRow("%s missing directory", kind) << pdf << "missing";
        QTest::addRow("%s directory is a file", kind) << pdf << "under-file";
        QTest::addRow("%s read-only directory", kind) << pdf << "read-only";
        QTest::addRow("%s disk full part-way", kind) << pdf << "size-limit";
    }
}

void TestDesignReport::failedExport()
{
    QFETCH(bool, pdf);
    QFETCH(QString, how);

    QTemporaryDir dir;
    const QByteArray earlier = "an earlier export, to be kept";
    QString path;
    // Cases that start from an existing file must leave its bytes unchanged when the export fails.
    QString keep; // a file the failure must leave as it was
    std::unique_ptr<FileSizeLimit> limit;
    if (how == "missing") {
        // Nested directories that do not exist; no existing file to protect.
        path = dir.filePath("no/such/dir/out.file");
    } else if (how == "under-file") {
        keep = dir.filePath("plain.txt");
        // Uses an ordinary file as the parent directory, which no open can write through.
        path = keep + "/out.file";
    } else if (how == "read-only") {
        // Root bypasses the directory's missing write permission, so the export would not fail.
        if (geteuid() == 0)
            QSKIP("root writes into a read-only directory; the size-limit row covers a failing write");
        keep = path = dir.filePath("out.file");
    } else {
        keep = path = dir.filePath("out.file");
    }
    if (!keep.isEmpty())
        QVERIFY(writeFile(keep, earlier));
    // Permissions are dropped only after the earlier file is written; read and search are kept so
    // the directory can still be listed.
    if (how == "read-only")
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // The listing is taken before the export and includes hidden files, so a dot-named temporary
    // file left behind is caught.
    const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    if (how == "size-limit") {
        // The CSV is a few kilobytes, the PDF far more: both run into 2 KiB.
        limit = std::make_unique<FileSizeLimit>(2048);
        QVERIFY(limit->ok());
    }

    QString error;
    const bool ok = pdf ? designer::writePdfReport(path, exampleDesign(), {"Fails", kDate}, &error)
                        : designer::writeCandidatesCsv(path, exampleDesign(), QLocale::c(), &error);
    // The file-size limit and the write permission are restored before any check. A failing
    // `QVERIFY` returns at once, and `QTemporaryDir` must still be able to remove the directory.
    limit.reset();
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QVERIFY(!ok);
    // The message names the path in the platform's separators and then adds at least 20 more
    // characters of reason.
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    // Beyond the path, it says why.
    QVERIFY2(error.size() > QDir::toNativeSeparators(path).size() + 20, qPrintable(error));
    if (!keep.isEmpty())
        QCOMPARE(readAll(keep), earlier);
    // No temporary file is left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before);
}

// ------------------------------------------------------------------ CSV

void TestDesignReport::csv_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QChar>("point");

    // Locales whose decimal point is ',' get ';' between fields; the others get ','.
    QTest::newRow("C") << QLocale::c() << QChar(',') << QChar('.');
    QTest::newRow("English US") << QLocale(QLocale::English, QLocale::UnitedStates) << QChar(',') << QChar('.');
    QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia) << QChar(';') << QChar(',');
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << QChar(';') << QChar(',');
    // Swiss German groups with an apostrophe and points with '.'.
    QTest::newRow("Swiss German") << QLocale(QLocale::German, QLocale::Switzerland) << QChar(',') << QChar('.');
}

void TestDesignReport::csv()
{
    QFETCH(QLocale, locale);
    QFETCH(QChar, separator);
    QFETCH(QChar, point);

    const design::Design &d = exampleDesign();
    const QString text = designer::candidatesCsv(d, locale);
    // Every record, the last included, ends in CRLF.
    QVERIFY(text.endsWith("\r\n"));
    const QList<QStringList> records = parseCsv(text, separator);

    qsizetype rows = 0;
    for (LineKind kind : kLines)
        rows += static_cast<qsizetype>(d.line(kind).candidates.size());
    // One header plus one record per candidate of each line, in `kLines` order, which the loop
    // below relies on.
    QCOMPARE(records.size(), rows + 1);
    QCOMPARE(records[0].size(), 23);
    QCOMPARE(records[0][0], QString("Line"));
    QCOMPARE(records[0][3], QString("OD (mm)"));
    QCOMPARE(records[0][19], QString("MAWP (bar g)"));
    QCOMPARE(records[0][20], QString("Design pressure (bar g)"));
    QCOMPARE(records[0][22], QString("Verdict text"));

    // The point character is escaped in the pattern, so a '.' matches only itself. Digits on both
    // sides, an optional minus sign, and nothing else: no group separator may appear.
    const QRegularExpression decimal(QString("^-?\\d+\\%1\\d+$").arg(point));
    const QRegularExpression whole("^-?\\d+$");
    qsizetype r = 1;
    for (LineKind kind : kLines) {
        const design::LineResult &line = d.line(kind);
        for (const design::Candidate &c : line.candidates) {
            const QStringList &f = records[r++];
            QCOMPARE(f.size(), 23);
            // The label's '.' follows the locale's point, so a Russian CSV writes sizes with a
            // comma.
            QCOMPARE(f[2], label(c).replace(QLatin1Char('.'), point));
            // Numbers with the locale's point, never a group separator.
            for (int i : {3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 17, 18, 19, 20})
                QVERIFY2(decimal.match(f[i]).hasMatch(), qPrintable(QString("column %1: %2").arg(i).arg(f[i])));
            QVERIFY2(whole.match(f[8]).hasMatch(), qPrintable(f[8]));
            bool ok = false;
            // Columns read back through the locale. The tolerances are half a unit in the last
            // place written: 4 decimals here, 3 for the pressures below.
            QVERIFY(std::fabs(locale.toDouble(f[5], &ok) - c.row->idMm) < 1e-3 && ok);
            QVERIFY(std::fabs(locale.toDouble(f[6], &ok) - c.velocityMS) <= 0.5e-4 * 1.001 && ok);
            QVERIFY(std::fabs(locale.toDouble(f[12], &ok) - c.dpKPa) <= 0.5e-4 * 1.001 && ok);
            QVERIFY(std::fabs(locale.toDouble(f[13], &ok) - c.dtK) <= 0.5e-4 * 1.001 && ok);
            // Reynolds is written as a whole number, rounded to the nearest integer.
            QCOMPARE(f[8], QString::number(std::llround(c.reynolds)));
            // Oil return is a three-way column: empty when not checked, otherwise "yes" or "no".
            QCOMPARE(f[14], !c.oilReturnOk ? QString() : *c.oilReturnOk ? QString("yes") : QString("no"));
            QCOMPARE(f[15].isEmpty(), !c.oilMinimumVelocityMS.has_value());
            QCOMPARE(f[16].isEmpty(), !c.subcoolingLeftK.has_value());
            QVERIFY(std::fabs(locale.toDouble(f[19], &ok) - c.mawpBar) <= 0.5e-3 * 1.001 && ok);
            QVERIFY(std::fabs(locale.toDouble(f[20], &ok) - line.designPressure.bar) <= 0.5e-3 * 1.001 && ok);
            QCOMPARE(f[21], rt::verdictTitle(c.verdict));
            QCOMPARE(QString(f[22]).replace(QChar(0xA0), QLatin1Char(' ')),
                     QString::fromStdString(designtool::words::rowVerdict(d, kind, c)).replace(QLatin1Char('.'), point));
        }
    }
}

void TestDesignReport::csvQuotesSeparatorsAndQuotes_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("quotedText");

    // The catalogue's name holds a comma, a size's label a semicolon and quotes.
    QTest::newRow("comma separated") << QLocale::c() << "\"Copper tube for refrigeration, EN 12735-1\",";
    // With ';' separators, the label holding a semicolon and quotes is quoted, with each inner
    // quote doubled.
    QTest::newRow("semicolon separated") << QLocale(QLocale::Russian) << ";\"runs \"\"dry\"\"; see note\";";
}

void TestDesignReport::csvQuotesSeparatorsAndQuotes()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, quotedText);

    design::Design d = exampleDesign();
    // Static, so the row outlives the copied design that points at it.
    static const design::TubeRow odd{108, 2.5, 103, "runs \"dry\"; see note"};
    // Swaps the last liquid candidate's tube for the odd row; the design is a copy, so the shared
    // one is untouched.
    d.liquid.candidates.back().row = &odd;
    const QString text = designer::candidatesCsv(d, locale);
    QVERIFY2(text.contains(quotedText), qPrintable(text.left(400)));
    if (locale.decimalPoint() == ",") {
        // With ';' between fields, a comma inside one needs no quotes.
        QVERIFY(text.contains(";Copper tube for refrigeration, EN 12735-1;"));
    }
}

void TestDesignReport::csvFileHasByteOrderMark()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sizes.csv");
    // A stale file at the path must be replaced, not added to.
    QVERIFY(writeFile(path, "earlier"));
    QString error;
    QVERIFY2(designer::writeCandidatesCsv(path, exampleDesign(), QLocale(QLocale::Russian), &error), qPrintable(error));
    const QByteArray bytes = readAll(path);
    // The UTF-8 byte order mark, followed by exactly the text `candidatesCsv` returns for the same
    // design and locale.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(QString::fromUtf8(bytes.mid(3)), designer::candidatesCsv(exampleDesign(), QLocale(QLocale::Russian)));
}

void TestDesignReport::supercriticalChart_data()
{
    QTest::addColumn<LineKind>("kind");
    QTest::addColumn<bool>("ip");
    QTest::newRow("discharge") << LineKind::Discharge << false;
    QTest::newRow("gas-cooler outlet") << LineKind::GasCoolerOutlet << false;
    QTest::newRow("gas-cooler outlet, IP") << LineKind::GasCoolerOutlet << true;
}

// A line above the critical pressure is charted by its pressure drop against
// its kPa budget, in the reader's units; the ΔT series is not there.
void TestDesignReport::supercriticalChart()
{
    QFETCH(LineKind, kind);
    QFETCH(bool, ip);
    const design::Design &d = transcriticalDesign();
    // Precondition: the chosen line really is above the critical pressure in the transcritical
    // design.
    QVERIFY(d.states.supercritical(kind));
    const design::LineResult &line = d.line(kind);
    const design::LineInput &input = d.circuit.line(kind);
    const units::System system = ip ? units::System::IP : units::System::SI;
    // The final `true` asks for the pressure-drop chart. The ΔT axis and series must then be
    // absent.
    std::unique_ptr<QChart> chart(designer::buildLineChart(line, input, system, true));
    QVERIFY(!axisNamed<QValueAxis>(chart.get(), "dt"));
    QVERIFY(!seriesNamed<QLineSeries>(chart.get(), "dt"));
    auto *axis = axisNamed<QValueAxis>(chart.get(), "dp");
    QVERIFY(axis);
    QCOMPARE(axis->titleText(), QStringLiteral("Pressure drop Δp, %1").arg(ip ? "psi" : "kPa"));
    // Converts kPa into the unit the chart shows: kPa itself in SI, psi in IP.
    const auto shown = [&](double kPa) { return units::toShown(system, units::Quantity::PressureDrop, kPa); };
    auto *budget = seriesNamed<QLineSeries>(chart.get(), "budget");
    QVERIFY(attachedTo(budget, axis));
    QCOMPARE(budget->at(0).y(), shown(input.budgetKPa));
    QCOMPARE(budget->name(), QStringLiteral("Δp budget"));
    auto *dp = seriesNamed<QLineSeries>(chart.get(), "dp");
    QVERIFY(attachedTo(dp, axis));
    QCOMPARE(dp->count(), static_cast<int>(line.candidates.size()));
    for (int i = 0; i < dp->count(); ++i)
        QCOMPARE(dp->at(i).y(), shown(line.candidates[static_cast<std::size_t>(i)].dpKPa));
    // The scale shows the budget and stops at four times it, the rows beyond
    // marked at its edge.
    QVERIFY(axis->max() >= shown(input.budgetKPa));
    auto *off = seriesNamed<QScatterSeries>(chart.get(), "dpOffScale");
    QVERIFY(off);
    int beyond = 0;
    for (const design::Candidate &c : line.candidates)
        beyond += shown(c.dpKPa) > axis->max();
    QCOMPARE(off->count(), beyond);
    // The example must have at least one such row, or the cut would go untested.
    QVERIFY(beyond > 0);
    // Without the flag the same line is charted by its (zero) temperature loss.
    std::unique_ptr<QChart> plain(designer::buildLineChart(line, input, system));
    QVERIFY(axisNamed<QValueAxis>(plain.get(), "dt"));
}

void TestDesignReport::transcriticalCsvHasFiveLines()
{
    const design::Design &d = transcriticalDesign();
    const QList<QStringList> records = parseCsv(designer::candidatesCsv(d, QLocale::c()), QLatin1Char(','));
    // Expected record order: the five lines of a transcritical circuit.
    const LineKind order[] = {LineKind::Suction, LineKind::Discharge, LineKind::GasCoolerOutlet, LineKind::Liquid,
                              LineKind::FlashGas};
    // Starts after the header record.
    qsizetype r = 1;
    for (LineKind kind : order) {
        for (const design::Candidate &c : d.line(kind).candidates) {
            // Checked before indexing, so a short CSV fails the test instead of reading past the
            // list.
            QVERIFY(r < records.size());
            const QStringList &f = records[r++];
            QCOMPARE(f[0], rt::lineShort(kind));
            QCOMPARE(f[2], label(c));
            // No temperature to lose above the critical pressure.
            QCOMPARE(f[13].isEmpty(), d.states.supercritical(kind));
            QCOMPARE(QString(f[22]).replace(QChar(0xA0), QLatin1Char(' ')),
                     QString::fromStdString(designtool::words::rowVerdict(d, kind, c)));
        }
    }
    // Every record was consumed: the CSV has no extra rows after the last line.
    QCOMPARE(r, records.size());
}

// Supplies `main`, which creates the application object and runs each private slot in declaration
// order: `initTestCase` first, and `cleanup` after every test function. The moc include is
// required because `TestDesignReport` is declared in this .cpp file.
QTEST_MAIN(TestDesignReport)
#include "test_designreport.moc"
