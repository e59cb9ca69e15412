// A monkey at the main window: random texts typed into the four fields,
// random refrigerants, the button pressed, every box answered. The program
// must never crash, show only the run's own messages or the overflow report,
// and write the nine result fields all together or not at all; and what it
// writes must be what the engine computes for the same texts.

#include "Lirvo_u.h"
#include "OwnerDrawComboBox.h"
#include "appshell.h"

#include "calculation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QtTest>

using namespace lirvo;
using namespace lirvo::ui;

namespace {

// Answers each modal box as soon as it shows, recording its text.
class BoxAnswerer : public QObject {
public:
    // Holds the texts of the boxes shown since the test last cleared it before a press. Each entry
    // is then looked up among the allowed messages.
    QStringList texts;

protected:
    // The filter is installed on the application, so it sees the Show event of every object. Its
    // answers are queued, so they are delivered from the box's own modal loop and not inside the
    // Show handling; otherwise button->click would block.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *box = qobject_cast<QMessageBox *>(object)) {
                texts << box->text();
                QMetaObject::invokeMethod(box->button(QMessageBox::Ok), &QAbstractButton::click, Qt::QueuedConnection);
            } else if (auto *dialog = qobject_cast<QDialog *>(object);
                       dialog && dialog->objectName() == QLatin1String("SimpleMessage")) {
                texts << dialog->findChild<QLabel *>(QStringLiteral("Message"))->text();
                QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
            }
        }
        // False lets every event go on to its target, so boxes still show and run normally.
        return false;
    }
};

// The engine on the same texts, for comparison.
struct EngineWindow final : ISizingWindow {
    std::array<std::string, kInputFieldCount> inputs;
    int refrigerant = 0;
    // Each slot stays empty until SetResultText fills it. A field the engine leaves unset then
    // differs from the window's text when the test compares them.
    QStringList results = QStringList(kResultFieldCount, QString());
    std::string InputText(TInputField f) override { return inputs[static_cast<int>(f)]; }
    int RefrigerantIndex() override { return refrigerant; }
    void SetResultText(TResultField f, std::string_view text) override
    {
        // Built from the explicit size, because a string_view need not end in a NUL.
        results[static_cast<int>(f)] = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    // The engine's messages are dropped, because the window's messages are checked through
    // BoxAnswerer.
    void ShowMessage(std::string_view) override {}
};

// A number in the field's admitted range, as a user might type it.
QString PlausibleText(QRandomGenerator &rng, int field, QChar separator)
{
    // These are indexed by field number 0..3. bounded excludes the upper bound, so field 0 yields
    // -50..19.
    static const int low[] = {-50, 25, 8, 18};
    static const int high[] = {20, 55, 5000, 80000};
    QString text = QString::number(rng.bounded(low[field], high[field]));
    // Half the time a fraction of 0..999 follows the given separator, e.g. "19" then "7" gives
    // "19.7". One text in eight is padded with spaces.
    if (rng.bounded(2))
        text += separator + QString::number(rng.bounded(1000));
    if (rng.bounded(8) == 0)
        text = QStringLiteral("  ") + text + QStringLiteral(" ");
    return text;
}

QString RandomText(QRandomGenerator &rng, QChar separator)
{
    static const QStringList pieces = {
        "0", "1", "2", "5", "7", "8", "9", "17", "18", "20", "25", "40", "55", "826", "1180", "-", "+", ".", ",",
        "e", "E", "e-", "E+", "39", "38", "500", "4999", " ", "  ", "\t", "x", "abc", "Ж", "ё", "°С", "😀", "٫",
        "\u00a0", "\n", "1e39", "3.4028235e38", "0.0000001", "-50", "-51", "20.0000009",
    };
    QString text;
    // Kinds 0 and 1 each come up one time in ten. The other eight in ten join 1 to 6 random
    // pieces.
    const int kind = rng.bounded(10);
    if (kind == 0) // a plausible number in range
        return QString::number(rng.bounded(-50, 21)) + separator + QString::number(rng.bounded(100));
    if (kind == 1) // a very long digit string
        return QString(rng.bounded(1, 5000), QLatin1Char('1')) + separator + QString(rng.bounded(200), QLatin1Char('9'));
    const int count = rng.bounded(1, 7);
    for (int i = 0; i < count; ++i) {
        const QString &piece = pieces[rng.bounded(pieces.size())];
        // The "." piece follows the separator typed for this field, while "," and the other pieces
        // stay literal.
        text += piece == QLatin1String(".") ? QString(separator) : piece;
    }
    return text;
}

} // namespace

class TestMonkey : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        InitializeApplication(QStringLiteral("Lirvo_pr"));
        // Creates Form1, which every later findChild and field lookup depends on.
        CreateForms();
    }

    void tenThousandRounds()
    {
        BoxAnswerer answerer;
        qApp->installEventFilter(&answerer);
        const QString allowed[] = {
            QString::fromUtf8(kMsgNonNumeric.data(), kMsgNonNumeric.size()),
            QString::fromUtf8(kMsgTemperatureRange.data(), kMsgTemperatureRange.size()),
            QString::fromUtf8(kMsgLowFlows.data(), kMsgLowFlows.size()),
            QString::fromUtf8(kMsgVelocityWarning.data(), kMsgVelocityWarning.size()),
            QStringLiteral("Floating point overflow."),
        };
        auto *freon = Form1->findChild<TOwnerDrawComboBox *>(QStringLiteral("O_FREON"));
        auto *button = Form1->findChild<QPushButton *>(QStringLiteral("Button1"));
        // A fixed seed makes each run type the same sequence, so the round number in a failure
        // message reproduces it.
        QRandomGenerator rng(20261214);
        const char separator = '.';
        int written = 0, rejected = 0;
        for (int round = 0; round < 10000; ++round) {
            EngineWindow engine;
            engine.refrigerant = rng.bounded(3);
            freon->setCurrentIndex(engine.refrigerant);
            for (int f = 0; f < kInputFieldCount; ++f) {
                // One field in eight is typed with ',' although both the window and the engine run
                // with '.'.
                const QChar typedSeparator = QLatin1Char(rng.bounded(8) ? separator : ',');
                const QString text = rng.bounded(10) < 7 ? PlausibleText(rng, f, typedSeparator)
                                                         : RandomText(rng, typedSeparator);
                Form1->InputField(static_cast<TInputField>(f))->setText(text);
                // What the field holds after typing (a line edit drops line breaks).
                engine.inputs[f] = Form1->InputField(static_cast<TInputField>(f))->text().toStdString();
            }
            // A "#" in every result field lets the test count the fields the click did not touch.
            for (int f = 0; f < kResultFieldCount; ++f)
                Form1->ResultField(static_cast<TResultField>(f))->setText(QStringLiteral("#"));
            answerer.texts.clear();

            // The click runs the calculation synchronously, and the filter answers any box shown
            // during it.
            button->click();

            QStringList results;
            int untouched = 0;
            for (int f = 0; f < kResultFieldCount; ++f) {
                results << Form1->ResultField(static_cast<TResultField>(f))->text();
                untouched += results.back() == QLatin1String("#");
            }
            // All or nothing: either no field keeps "#" or all kResultFieldCount do.
            QVERIFY2(untouched == 0 || untouched == kResultFieldCount, qPrintable(QString::number(round)));
            for (const QString &text : answerer.texts)
                QVERIFY2(std::find(std::begin(allowed), std::end(allowed), text) != std::end(allowed), qPrintable(text));
            if (untouched == 0) {
                ++written;
                try {
                    // Runs the engine on the same texts, refrigerant and separator. Any exception
                    // counts as a failure, because the window did write results.
                    RunCalculation(engine, separator);
                } catch (...) {
                    QFAIL("the engine failed where the window wrote results");
                }
                QCOMPARE(results, engine.results);
            } else {
                ++rejected;
                // A rejected round must have shown at least one box explaining why.
                QVERIFY(!answerer.texts.isEmpty());
            }
        }
        qApp->removeEventFilter(&answerer);
        qInfo("%d runs wrote results, %d were rejected", written, rejected);
        // Ensures the comparison above ran on a real share of the rounds, not only on rejections.
        QVERIFY(written > 100);
    }
};

QTEST_MAIN(TestMonkey)
#include "test_monkey.moc"
