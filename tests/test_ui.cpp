// The real windows, driven on the offscreen platform.

#include "About.h"
#include "Help.h"
#include "Lirvo_u.h"
#include "OwnerDrawComboBox.h"
#include "appshell.h"

#include "exceptions.h"
#include "separator.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <functional>

using namespace lirvo;
using namespace lirvo::ui;

namespace {

// A modal window that opened during an action, as the test found it.
struct Modal {
    QString kind;    // "message", "failure" or "about"
    QString caption;
    QString text;
    bool hasIcon = false;
    QStringList buttons;
    bool mainWindowBlocked = false;
    QStringList resultsWhileOpen; // the nine result texts at that moment
};

QStringList ResultTexts()
{
    QStringList texts;
    for (int f = 0; f < kResultFieldCount; ++f)
        texts << Form1->ResultField(static_cast<TResultField>(f))->text();
    return texts;
}

// Runs `action`, recording and closing every modal window it opens, the way a
// user would: OK for a message, OK for a failure report, a timer tick for the
// About window. A modal that does not close within a few seconds fails the
// test instead of hanging it.
QList<Modal> RunAnswering(const std::function<void()> &action)
{
    QList<Modal> seen;
    QWidget *current = nullptr;
    Form2->setProperty("answeredByTest", false); // the one modal that lives on
    QElapsedTimer openFor;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // Boxes shown one after another may reuse an address: mark each one.
        if (!modal->property("answeredByTest").toBool()) {
            modal->setProperty("answeredByTest", true);
            current = modal;
            openFor.start();
            Modal m;
            m.caption = modal->windowTitle();
            m.mainWindowBlocked = Form1->isVisible() && !Form1->isEnabled() ? true : QApplication::activeModalWidget() != Form1;
            m.resultsWhileOpen = ResultTexts();
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                m.kind = QStringLiteral("failure");
                m.text = box->text();
                m.hasIcon = box->icon() == QMessageBox::Critical;
                for (QAbstractButton *b : box->buttons())
                    m.buttons << b->text().remove(QLatin1Char('&'));
                box->button(QMessageBox::Ok)->click();
            } else if (modal == Form2) {
                m.kind = QStringLiteral("about");
                Form2->Timer1Timer(nullptr);
            } else if (modal->objectName() == QLatin1String("SimpleMessage")) {
                m.kind = QStringLiteral("message");
                m.text = modal->findChild<QLabel *>(QStringLiteral("Message"))->text();
                for (QPushButton *b : modal->findChildren<QPushButton *>())
                    m.buttons << b->text();
                modal->findChild<QPushButton *>(QStringLiteral("OK"))->click();
            }
            seen << m;
        } else if (openFor.elapsed() > 5000) {
            qWarning("a modal window stayed open; closing it");
            seen << Modal{QStringLiteral("stuck"), modal->windowTitle(), {}, false, {}, false, {}};
            modal->close();
        }
    });
    poll.start();
    action();
    return seen;
}

void SetInputs(const QStringList &texts, int refrigerant)
{
    for (int f = 0; f < kInputFieldCount; ++f)
        Form1->InputField(static_cast<TInputField>(f))->setText(texts[f]);
    Form1->findChild<TOwnerDrawComboBox *>(QStringLiteral("O_FREON"))->setCurrentIndex(refrigerant);
}

QPushButton *Button1()
{
    return Form1->findChild<QPushButton *>(QStringLiteral("Button1"));
}

const QStringList kHelpLines = {
    "    Программа призвана  помочь  проектировщикам  холодильного  оборудования ",
    " в подборе диаметров трубопроводов фреоновых холодильных установок.",
    "   ",
    "    В качестве исходных данных в программе задаётся тип используемого фреона",
    " (R22, R404A, R134a), температуры кипения  и  конденсации,  а  также  массовые",
    " расходы потоков на всасывающей, нагнетательной и жидкостной линиях.",
    " Последние   параметры  задаются  на  основании   имеющихся   расчётных   или",
    " опытных данных, предоставляемых поставщиками  компрессорного  оборудова-",
    " ния.   В случае  использования  компрессоров  BITZER  эти  данные  могут быть",
    " взяты из программы \"BITZER-Software X.X\".",
    "    Массовые расходы на линии всасывания и на линиях  нагнетания  и  жидкости",
    " могут отличаться в связи с подачей части жидкости  в  цикл  сжатия  (например,",
    " в случае наличия экономайзера).",
    "   ",
    "    При разработке  программы  учитывались  известные  рекомендации  по  ско-",
    " ростям течения фреонов в трубах:",
    "              - на всасывании                8...15  м/с;",
    "              - на нагнетании               10...18  м/с;",
    "              - на жидкостной линии  0,5...1,3 м/с.  ",
    "",
    "    Диапазон изменения температур кипения и конденсации  фреонов  ограничен",
    " следующими величинами:",
    "                 То=  - 50 ... +20 °С;",
    "                 Тк= + 25 ... +55 °С.",
};

} // namespace

class TestUi : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void startSequenceShowsAboutAloneUntilTheTick();
    void defaults();
    void accessibleNames();
    void simpleMessageIsAnAlertLikeAStandardBox();
    void helpWindowHasAccessibleNames();
    void missingWindowFaceIsSubstituted();
    void typedCalculation_data();
    void typedCalculation();
    void messagePaths_data();
    void messagePaths();
    void velocityWarningComesAfterTheResults();
    void overflowIsAFailureReportWithFieldsUntouched();
    void rejectedRunKeepsEarlierResults();
    void localeChangeIsReadAgain();
    void tabOrder();
    void resultFieldsAreReadOnly();
    void enterAndEscapeDoNotCalculate();
    void guardReportsEveryKindOfFailure();
    void failureReportFullStopRule();
    void titleRule_data();
    void titleRule();
    void aboutIgnoresEnterAndEscapeAndHiddenTicks();
    void aboutBlocksTheOtherWindowsAndClosesAtARealTick();
    void helpOpenedTwiceIsOneWindow();
    void helpTextLineByLine();
    void minimizedStartWaitsForRestore();
    void cleanup();
};

void TestUi::initTestCase()
{
    InitializeApplication(QStringLiteral("/opt/lirvo/bin/TEST_UI.EXE"));
    CreateForms();
    QVERIFY(!Form1->isVisible());
    QVERIFY(!Form2->isVisible());
    QVERIFY(!Form3->isVisible());
    QVERIFY(Form2->Timer1->isActive());
    QCOMPARE(Form2->Timer1->interval(), 12000);
}

void TestUi::startSequenceShowsAboutAloneUntilTheTick()
{
    bool mainOnScreenDuringAbout = true;
    const QList<Modal> modals = RunAnswering([&] {
        QTimer::singleShot(0, [&] {
            mainOnScreenDuringAbout = Form1->windowHandle() && Form1->windowHandle()->isExposed();
        });
        ShowMainForm(TShowState::Normal);
    });
    QCOMPARE(modals.size(), 1);
    QCOMPARE(modals[0].kind, QStringLiteral("about"));
    QCOMPARE(modals[0].caption, QStringLiteral("О программе..."));
    QVERIFY(!mainOnScreenDuringAbout);
    QVERIFY(Form1->isVisible());
    QVERIFY(!Form2->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QTRY_COMPARE(QApplication::focusWidget(), Form1->InputField(TInputField::O_T0));
    // Centred on the primary screen, frame included.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(Form1->frameGeometry().left(), std::max(0, (screen.width() - Form1->frameGeometry().width()) / 2));
}

void TestUi::defaults()
{
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Расчёт необходимого диаметра трубопровода"));
    auto *freon = Form1->findChild<TOwnerDrawComboBox *>(QStringLiteral("O_FREON"));
    QCOMPARE(freon->currentText(), QStringLiteral("R22"));
    QCOMPARE(freon->count(), 3);
    QCOMPARE(freon->itemText(1), QStringLiteral("R404A"));
    QCOMPARE(freon->itemText(2), QStringLiteral("R134a"));
    QVERIFY(!freon->isEditable());
    const QStringList inputs{"-40", "40", "826", "1180"};
    for (int f = 0; f < kInputFieldCount; ++f)
        QCOMPARE(Form1->InputField(static_cast<TInputField>(f))->text(), inputs[f]);
    QCOMPARE(ResultTexts(), QStringList(9, QString()));
    QVERIFY(!Button1()->isDefault());
    QVERIFY(!Button1()->autoDefault());
    const QList<QAction *> menu = Form1->menuBar()->actions();
    QCOMPARE(menu.size(), 2);
    QCOMPARE(menu[0]->text(), QStringLiteral("Помощь"));
    QCOMPARE(menu[1]->text(), QStringLiteral("О программе..."));
    QVERIFY(!menu[0]->menu() && !menu[1]->menu());
    auto *logo = Form1->findChild<QLabel *>(QStringLiteral("Image1"));
    QCOMPARE(logo->pixmap().size(), QSize(196, 62));
}

void TestUi::missingWindowFaceIsSubstituted()
{
    // Where the window face is missing, the first installed of its stand-ins
    // draws the text, in each style the layouts use.
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(QStringLiteral("MS Sans Serif")))
        QSKIP("the window face itself is installed");
    QString expected;
    for (const char *face : {"Microsoft Sans Serif", "Liberation Sans", "Arial", "DejaVu Sans"}) {
        if (installed.contains(QLatin1String(face))) {
            expected = QLatin1String(face);
            break;
        }
    }
    if (expected.isEmpty())
        QSKIP("none of the stand-ins is installed");
    for (const char *name : {"Label1", "GroupBox1", "O_DVSR"}) { // regular, bold italic, bold
        const QFont font = Form1->findChild<QWidget *>(QLatin1String(name))->font();
        QCOMPARE(QFontInfo(font).family(), expected);
    }
    QCOMPARE(QFontInfo(Form2->findChild<QWidget *>(QStringLiteral("Label1"))->font()).family(), expected);
}

void TestUi::accessibleNames()
{
    const QList<QPair<QString, QString>> names = {
        {"O_T0", "Темп. кипения, °С"},
        {"O_TK", "Темп. конденсации, °С"},
        {"O_MVS", "На всасывающей линии, кг/ч"},
        {"O_MNG", "На нагнет. и жидк. линиях, кг/ч"},
        {"O_FREON", "Фреон"},
        {"O_VVS", "Всасывание: Объёмный расход, м3/ч"},
        {"O_DVSR", "Всасывание: Рекомендуемый минимальный диаметр трубопровода, мм"},
        {"O_WVSR", "Всасывание: Действ. скорость потока, м/с"},
        {"O_VNG", "Нагнетание: Объёмный расход, м3/ч"},
        {"O_DNGR", "Нагнетание: Рекомендуемый минимальный диаметр трубопровода, мм"},
        {"O_WNGR", "Нагнетание: Действ. скорость потока, м/с"},
        {"O_VZ", "Жидкость: Объёмный расход, м3/ч"},
        {"O_DZR", "Жидкость: Рекомендуемый минимальный диаметр трубопровода, мм"},
        {"O_WZR", "Жидкость: Действ. скорость потока, м/с"},
    };
    for (const auto &[object, name] : names) {
        QWidget *w = Form1->findChild<QWidget *>(object);
        QVERIFY2(w, qPrintable(object));
        QCOMPARE(w->accessibleName(), name);
    }
}

namespace {

QList<QAccessible::Event> g_accessibleEvents;

void RecordAccessibleEvent(QAccessibleEvent *event)
{
    g_accessibleEvents << event->type();
}

// What a screen reader is told when `show` puts a box up: its role and the
// events sent on the way.
QPair<QAccessible::Role, QList<QAccessible::Event>> AsScreenReaderSees(const std::function<void()> &show)
{
    g_accessibleEvents.clear();
    QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(RecordAccessibleEvent);
    QAccessible::setActive(true);
    QAccessible::Role role = QAccessible::NoRole;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        role = QAccessible::queryAccessibleInterface(modal)->role();
        modal->close();
    });
    poll.start();
    show();
    QAccessible::setActive(false);
    QAccessible::installUpdateHandler(previous);
    return {role, g_accessibleEvents};
}

} // namespace

void TestUi::simpleMessageIsAnAlertLikeAStandardBox()
{
    const auto standard = AsScreenReaderSees([] {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Lirvo_pr"), QStringLiteral("text"), QMessageBox::Ok);
        box.exec();
    });
    const auto simple = AsScreenReaderSees([] { ShowSimpleMessage(QStringLiteral("Температура кипения")); });
    QCOMPARE(standard.first, QAccessible::AlertMessage); // the reference behaviour holds on this Qt
    QCOMPARE(simple.first, QAccessible::AlertMessage);

    // The announcement reaches only a platform with an accessibility bridge;
    // the offscreen one has none, and then no event is sent for either box.
    if (!standard.second.contains(QAccessible::Alert))
        QSKIP("this platform sends no accessibility events");
    QVERIFY(simple.second.contains(QAccessible::Alert));
}

void TestUi::helpWindowHasAccessibleNames()
{
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(Form3);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Помощь"));
    QAccessibleInterface *text = QAccessible::queryAccessibleInterface(Form3->RichEdit1());
    QCOMPARE(text->text(QAccessible::Name), QStringLiteral("Текст помощи"));
    QCOMPARE(text->role(), QAccessible::EditableText);
    // Nothing a person sees changes: the text stays disabled and out of the tab chain.
    QVERIFY(!Form3->RichEdit1()->isEnabled());
    QCOMPARE(Form3->RichEdit1()->focusPolicy(), Qt::NoFocus);
}

void TestUi::typedCalculation_data()
{
    QTest::addColumn<int>("refrigerant");
    QTest::addColumn<QStringList>("results");
    QTest::newRow("R22") << 0 << QStringList{"175.7", "27.40", "1.04", "76.0", "28.0", "19.0", "12.0", "14.8", "1.21"};
    QTest::newRow("R404A") << 1 << QStringList{"129.5", "15.78", "1.33", "64.0", "22.0", "22.0", "12.7", "14.0", "1.18"};
    QTest::newRow("R134a") << 2 << QStringList{"344.9", "30.10", "1.02", "108.0", "28.0", "19.0", "11.3", "16.2", "1.18"};
}

void TestUi::typedCalculation()
{
    QFETCH(int, refrigerant);
    QFETCH(QStringList, results);
    const QStringList typed{"-40", "40", "826", "1180"};
    for (int f = 0; f < kInputFieldCount; ++f) {
        QLineEdit *edit = Form1->InputField(static_cast<TInputField>(f));
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, typed[f]);
    }
    auto *freon = Form1->findChild<TOwnerDrawComboBox *>(QStringLiteral("O_FREON"));
    freon->setFocus();
    QTest::keyClick(freon, Qt::Key_Home);
    for (int i = 0; i < refrigerant; ++i)
        QTest::keyClick(freon, Qt::Key_Down);
    QCOMPARE(freon->currentIndex(), refrigerant);
    const QList<Modal> modals = RunAnswering([] { QTest::mouseClick(Button1(), Qt::LeftButton); });
    QCOMPARE(modals.size(), 0);
    QCOMPARE(ResultTexts(), results);
}

void TestUi::messagePaths_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("messages");
    const QString nonNumeric = QString::fromUtf8(kMsgNonNumeric.data(), kMsgNonNumeric.size());
    const QString range = QString::fromUtf8(kMsgTemperatureRange.data(), kMsgTemperatureRange.size());
    const QString flows = QString::fromUtf8(kMsgLowFlows.data(), kMsgLowFlows.size());
    QTest::newRow("non-numeric") << QStringList{"-40", "4O", "826", "1180"} << QStringList{nonNumeric};
    QTest::newRow("empty field") << QStringList{"-40", "40", "", "1180"} << QStringList{nonNumeric};
    QTest::newRow("temperature range") << QStringList{"-40", "56", "826", "1180"} << QStringList{range};
    QTest::newRow("low flows") << QStringList{"-40", "40", "826", "17.9"} << QStringList{flows};
    QTest::newRow("both, temperature first") << QStringList{"-51", "40", "5", "1180"} << QStringList{range, flows};
}

void TestUi::messagePaths()
{
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, messages);
    SetInputs(inputs, 0);
    const QStringList before = ResultTexts();
    const QList<Modal> modals = RunAnswering([] { Button1()->click(); });
    QCOMPARE(modals.size(), messages.size());
    for (int i = 0; i < modals.size(); ++i) {
        QCOMPARE(modals[i].kind, QStringLiteral("message"));
        QCOMPARE(modals[i].text, messages[i]);
        QCOMPARE(modals[i].caption, QStringLiteral("Test_ui"));
        QCOMPARE(modals[i].buttons, QStringList{"OK"});
    }
    QCOMPARE(ResultTexts(), before);
}

void TestUi::velocityWarningComesAfterTheResults()
{
    SetInputs({"-50", "40", "2000", "1180"}, 2);
    const QList<Modal> modals = RunAnswering([] { Button1()->click(); });
    QCOMPARE(modals.size(), 1);
    QCOMPARE(modals[0].text, QStringLiteral("Внимание! Действительные скорости превышают допустимые!"));
    const QStringList expected{"1953.1", "31.13", "1.02", "219.0", "28.0", "19.0", "16.4", "16.8", "1.18"};
    QCOMPARE(modals[0].resultsWhileOpen, expected);
    QCOMPARE(ResultTexts(), expected);
}

void TestUi::overflowIsAFailureReportWithFieldsUntouched()
{
    SetInputs({"-40", "40", "826", "1180"}, 0);
    RunAnswering([] { Button1()->click(); });
    const QStringList before = ResultTexts();
    SetInputs({"-40", "1e39", "abc", "1180"}, 0);
    const QList<Modal> modals = RunAnswering([] { Button1()->click(); });
    QCOMPARE(modals.size(), 1);
    QCOMPARE(modals[0].kind, QStringLiteral("failure"));
    QCOMPARE(modals[0].text, QStringLiteral("Floating point overflow."));
    QCOMPARE(modals[0].caption, QStringLiteral("Test_ui"));
    QVERIFY(modals[0].hasIcon);
    QCOMPARE(modals[0].buttons, QStringList{"OK"});
    QCOMPARE(ResultTexts(), before);
}

void TestUi::rejectedRunKeepsEarlierResults()
{
    SetInputs({"-50", "25", "826", "1180"}, 0);
    RunAnswering([] { Button1()->click(); });
    const QStringList admitted{"272.2", "39.75", "0.99", "89.0", "35.0", "19.0", "13.3", "13.7", "1.14"};
    QCOMPARE(ResultTexts(), admitted);
    SetInputs({"-50", "25", "826", "17"}, 0);
    QCOMPARE(RunAnswering([] { Button1()->click(); }).size(), 1);
    QCOMPARE(ResultTexts(), admitted);
}

void TestUi::localeChangeIsReadAgain()
{
    qputenv("LC_ALL", "ru_RU.UTF-8");
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(Form1, &change);
    const char separator = DecimalSeparator();
    qputenv("LC_ALL", "C.UTF-8");
    if (separator != ',') {
        QApplication::sendEvent(Form1, &change);
        QSKIP("ru_RU.UTF-8 is not generated on this machine");
    }
    SetInputs({"-40,0", "40", "826", "1180"}, 0);
    QCOMPARE(RunAnswering([] { Button1()->click(); }).size(), 0);
    QCOMPARE(Form1->ResultField(TResultField::O_VVS)->text(), QStringLiteral("175,7"));
    QApplication::sendEvent(Form1, &change);
    QCOMPARE(DecimalSeparator(), '.');
}

void TestUi::tabOrder()
{
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    Form1->InputField(TInputField::O_T0)->setFocus();
    const QStringList expected{"O_T0",  "O_FREON", "O_TK",   "O_MVS", "O_MNG",  "O_VVS", "O_DVSR", "O_WVSR",
                               "O_VNG", "O_DNGR",  "O_WNGR", "O_VZ",  "O_DZR",  "O_WZR", "Button1", "O_T0"};
    QStringList order;
    for (int i = 0; i < expected.size(); ++i) {
        order << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(order, expected);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("O_T0"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Button1"));
}

void TestUi::resultFieldsAreReadOnly()
{
    SetInputs({"-40", "40", "826", "1180"}, 0);
    RunAnswering([] { Button1()->click(); });
    for (int f = 0; f < kResultFieldCount; ++f) {
        QLineEdit *field = Form1->ResultField(static_cast<TResultField>(f));
        QVERIFY(field->isReadOnly());
        QVERIFY(field->focusPolicy() & Qt::TabFocus);
        const QString before = field->text();
        QTest::keyClicks(field, "99");
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), before);
        field->selectAll();
        QCOMPARE(field->selectedText(), before);
    }
}

void TestUi::enterAndEscapeDoNotCalculate()
{
    SetInputs({"-40", "40", "826", "1180"}, 0);
    for (int f = 0; f < kResultFieldCount; ++f)
        Form1->ResultField(static_cast<TResultField>(f))->clear();
    const QList<Modal> modals = RunAnswering([] {
        for (QWidget *w : {static_cast<QWidget *>(Form1->InputField(TInputField::O_T0)),
                           static_cast<QWidget *>(Form1->InputField(TInputField::O_MNG)),
                           static_cast<QWidget *>(Form1->ResultField(TResultField::O_WZR))}) {
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Return);
            QTest::keyClick(w, Qt::Key_Enter);
            QTest::keyClick(w, Qt::Key_Escape);
        }
    });
    QCOMPARE(modals.size(), 0);
    QCOMPARE(ResultTexts(), QStringList(9, QString()));
    QVERIFY(Form1->isVisible());
}

void TestUi::guardReportsEveryKindOfFailure()
{
    const QList<Modal> modals = RunAnswering([] {
        Guard([] { throw EConvertError("Bad text"); });
        Guard([] { throw EAbort(); });
        Guard([] { throw std::runtime_error("outside the family"); });
        Guard([] { throw 42; });
        Guard([] { throw EZeroDivide(); });
    });
    QCOMPARE(modals.size(), 4);
    QCOMPARE(modals[0].text, QStringLiteral("Bad text."));
    QCOMPARE(modals[1].text, QStringLiteral("outside the family."));
    QCOMPARE(modals[2].text, QStringLiteral("Unknown failure."));
    QCOMPARE(modals[3].text, QStringLiteral("Floating point division by zero."));
    for (const Modal &m : modals) {
        QCOMPARE(m.kind, QStringLiteral("failure"));
        QCOMPARE(m.caption, QStringLiteral("Test_ui"));
    }
}

void TestUi::failureReportFullStopRule()
{
    const QStringList messages{"Ends in a letter", "Ends!", "Ends.", "Ends)", "Ends ", ""};
    const QStringList shown{"Ends in a letter.", "Ends!", "Ends.", "Ends)", "Ends ", ""};
    QStringList texts;
    for (const Modal &m : RunAnswering([&] {
             for (const QString &message : messages)
                 ShowFailureReport(message);
         }))
        texts << m.text;
    QCOMPARE(texts, shown);
}

void TestUi::titleRule_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("installed") << "/usr/bin/Lirvo_pr" << "Lirvo_pr";
    QTest::newRow("relative") << "./Lirvo_pr" << "Lirvo_pr";
    QTest::newRow("windows upper case") << "C:\\APPS\\LIRVO_PR.EXE" << "Lirvo_pr";
    QTest::newRow("renamed copy") << "/tmp/MyCalc.v2.bin" << "Mycalc";
    QTest::newRow("cyrillic") << "/opt/РАСЧЁТ" << "Расчёт";
    QTest::newRow("lower first kept") << "lirvo" << "lirvo";
    QTest::newRow("dot first") << "/x/.hidden" << "";
}

void TestUi::titleRule()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(TitleFromExecutable(path), title);
}

void TestUi::aboutIgnoresEnterAndEscapeAndHiddenTicks()
{
    Form2->Timer1Timer(nullptr); // hidden: nothing happens
    QVERIFY(!Form2->isVisible());
    bool stayedOpen = false;
    const QList<Modal> modals = RunAnswering([&] {
        QTimer::singleShot(0, [&] {
            QTest::keyClick(Form2, Qt::Key_Escape);
            QTest::keyClick(Form2, Qt::Key_Return);
            QTest::mouseClick(Form2, Qt::LeftButton);
            stayedOpen = Form2->isVisible();
        });
        Form1->N2Click(nullptr);
    });
    QVERIFY(stayedOpen);
    QCOMPARE(modals.size(), 1);
    QVERIFY(!Form2->isVisible());
    const auto flags = Form2->windowFlags();
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowSystemMenuHint));
    QCOMPARE(Form2->findChild<QLabel *>(QStringLiteral("Label2"))->text(), QStringLiteral("Версия: 1.0"));
    QCOMPARE(Form2->findChild<QLabel *>(QStringLiteral("Label3"))->text(), QStringLiteral("Год: 2001-2002"));
}

void TestUi::aboutBlocksTheOtherWindowsAndClosesAtARealTick()
{
    SetInputs({"-40", "40", "826", "1180"}, 0);
    for (int f = 0; f < kResultFieldCount; ++f)
        Form1->ResultField(static_cast<TResultField>(f))->clear();
    Form1->N1Click(nullptr);
    QVERIFY(Form3->isVisible());
    bool applicationModal = false;
    QTimer::singleShot(50, [&] {
        applicationModal = QApplication::activeModalWidget() == Form2 &&
                           Form2->windowModality() == Qt::ApplicationModal;
        // A click on the button arrives as the window system would deliver it.
        const QPoint button = Button1()->mapTo(Form1, Button1()->rect().center());
        QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {}, button);
    });
    QElapsedTimer shown;
    shown.start();
    Form1->N2Click(nullptr); // waits for the timer's own tick
    QVERIFY(applicationModal);
    QVERIFY(shown.elapsed() <= TForm2::kTimerInterval + 1000);
    QVERIFY(!Form2->isVisible());
    QCOMPARE(ResultTexts(), QStringList(9, QString())); // the click never reached the button
    // The same click with no modal window up does reach it.
    QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {}, Button1()->mapTo(Form1, Button1()->rect().center()));
    QCOMPARE(Form1->ResultField(TResultField::O_VVS)->text(), QStringLiteral("175.7"));
    Form3->close();
}

void TestUi::helpOpenedTwiceIsOneWindow()
{
    Form1->N1Click(nullptr);
    const QPoint moved = Form3->pos() + QPoint(17, 11);
    Form3->move(moved);
    Form1->N1Click(nullptr);
    int helpWindows = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        helpWindows += qobject_cast<TForm3 *>(w) != nullptr;
    QCOMPARE(helpWindows, 1);
    QVERIFY(Form3->isVisible());
    QCOMPARE(Form3->windowTitle(), QStringLiteral("Помощь"));
    QVERIFY(Form3->close());
    QVERIFY(!Form3->isVisible());
    Form1->N1Click(nullptr);
    QCOMPARE(Form3->pos(), moved);
    Form3->close();
}

void TestUi::helpTextLineByLine()
{
    QPlainTextEdit *text = Form3->RichEdit1();
    const QStringList lines = text->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), kHelpLines.size());
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(lines[i], kHelpLines[i]);
    QCOMPARE(kHelpLines.size(), 24);
    QVERIFY(text->isReadOnly());
    QVERIFY(!text->isEnabled());
    QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(text->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(text->palette().color(QPalette::Disabled, QPalette::Text), QColor(0, 0, 128));
    QCOMPARE(text->geometry().height() + 1, Form3->height());
}

void TestUi::minimizedStartWaitsForRestore()
{
    // A second main window, started the way a launcher asking for a
    // minimised start would have it.
    TForm1 window;
    QList<Modal> modals = RunAnswering([&] { window.ShowMinimizedFirst(); });
    QCOMPARE(modals.size(), 0); // no About window while only the task bar shows
    QVERIFY(window.windowState() & Qt::WindowMinimized);
    modals = RunAnswering([&] { window.setWindowState(Qt::WindowNoState); });
    QCOMPARE(modals.size(), 1);
    QCOMPARE(modals[0].kind, QStringLiteral("about"));
    // Minimising and restoring again brings no new About window.
    modals = RunAnswering([&] {
        window.setWindowState(Qt::WindowMinimized);
        window.setWindowState(Qt::WindowNoState);
    });
    QCOMPARE(modals.size(), 0);
    window.hide();
}

void TestUi::cleanup()
{
    // No stray window: only the main window (and a Help window a test left
    // open on purpose) may be on screen.
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w != Form1 && w != Form3)
            QFAIL(qPrintable(QStringLiteral("stray window: ") + w->objectName() + " " + w->windowTitle()));
    }
}

QTEST_MAIN(TestUi)
#include "test_ui.moc"
