#include "appshell.h"

#include "About.h"
#include "Help.h"
#include "Lirvo_u.h"
#include "fontsetup.h"

#include "exceptions.h"
#include "separator.h"

#include <QApplication>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>

#include <cmath>
#include <exception>

// Resources linked from a static library register only when asked to.
static void InitResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace lirvo::ui {

TForm1 *Form1 = nullptr;
TForm2 *Form2 = nullptr;
TForm3 *Form3 = nullptr;

namespace {

QString &TitleStorage()
{
    static QString title;
    return title;
}

// The height of the window font's text on the screens the layouts were drawn
// for (96 dots per inch).
constexpr int kDesignTextHeight = 13;

} // namespace

QString TitleFromExecutable(const QString &path)
{
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    QString name = path.mid(slash + 1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

const QString &ApplicationTitle()
{
    return TitleStorage();
}

void SetApplicationTitle(const QString &title)
{
    TitleStorage() = title;
}

void ShowFailureReport(const QString &message)
{
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    const QString text = QString::fromStdString(FailureReportText(message.toStdString()));
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("FailureReport"));
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void ReportCurrentException() noexcept
{
    try {
        try {
            throw;
        } catch (const EAbort &) {
        } catch (const Exception &e) {
            ShowFailureReport(QString::fromStdString(e.Message()));
        } catch (const std::exception &e) {
            ShowFailureReport(QString::fromLocal8Bit(e.what()));
        } catch (...) {
            ShowFailureReport(QStringLiteral("Unknown failure"));
        }
    } catch (...) {
        // The report itself failed (out of memory, say): nothing more to show.
    }
}

namespace {

// A screen reader treats a standard message box as an alert: it has the alert
// role and announces itself when it appears. The simple message box is a
// plain dialog for the sake of its look, so it is given both by hand.
QAccessibleInterface *SimpleMessageAccessible(const QString &, QObject *object)
{
    if (object && object->isWidgetType() && object->objectName() == QLatin1String("SimpleMessage"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::AlertMessage);
    return nullptr;
}

class SimpleMessageDialog : public QDialog {
protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
};

} // namespace

void ShowSimpleMessage(const QString &text)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(SimpleMessageAccessible);
        return true;
    }();
    (void)factoryInstalled;

    SimpleMessageDialog dialog;
    dialog.setObjectName(QStringLiteral("SimpleMessage"));
    dialog.setWindowTitle(ApplicationTitle());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *label = new QLabel(text, &dialog);
    label->setObjectName(QStringLiteral("Message"));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    dialog.setAccessibleName(ApplicationTitle());
    dialog.setAccessibleDescription(text);
    dialog.setFont(QApplication::font("QMessageBox"));
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int halfScreen = screen ? screen->geometry().width() / 2 : 400;
    label->setMaximumWidth(halfScreen);
    // A QLabel that wraps picks a narrow width of its own; give it the width
    // the text needs, up to half the screen.
    label->setMinimumWidth(std::min(halfScreen, label->fontMetrics().horizontalAdvance(text) + 2));

    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);

    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    dialog.adjustSize();
    PlaceAtScreenCentre(&dialog);
    ok->setFocus();
    dialog.exec(); // Escape and the close box reject, which closes it too
}

QFont WindowFont()
{
    QFont font(QString::fromLatin1(kWindowFace));
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    font.setPixelSize(static_cast<int>(std::lround(11.0 * dpi / 96)));
    return font;
}

namespace {

QColor StoredColour(const QString &name)
{
    return name == QLatin1String("clWindowText") ? QApplication::palette().color(QPalette::WindowText) : QColor(name);
}

} // namespace

void ApplyStoredLook(QWidget *root)
{
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *w : widgets) {
        const QVariant text = w->property("fontColor");
        const QVariant background = w->property("backgroundColor");
        if (text.isValid() || background.isValid()) {
            QPalette palette = w->palette();
            for (const auto group : {QPalette::Active, QPalette::Inactive}) {
                if (text.isValid()) {
                    const QColor c = StoredColour(text.toString());
                    palette.setColor(group, QPalette::WindowText, c);
                    palette.setColor(group, QPalette::Text, c);
                    palette.setColor(group, QPalette::ButtonText, c);
                }
                if (background.isValid())
                    palette.setColor(group, QPalette::Window, StoredColour(background.toString()));
            }
            w->setPalette(palette);
            if (background.isValid())
                w->setAutoFillBackground(true);
        }
    }
    // Sized last: the fonts and colours above are final by now.
    for (QWidget *w : widgets) {
        if (w->property("autoSize").toBool()) {
            w->adjustSize();
        } else if (auto *label = qobject_cast<QLabel *>(w); label && label->wordWrap()) {
            // A substituted face may need a line more than the original did:
            // let a wrapped label grow downwards rather than cut its text.
            const int needed = label->heightForWidth(label->width());
            if (needed > label->height())
                label->resize(label->width(), needed);
        }
    }
}

int WindowTextHeight(const QWidget *widget)
{
    // The window font's text is 13 pixels high at 96 dots per inch and grows
    // with the screen's logical resolution. Measured on the face itself, a
    // substitute with a shorter line would shrink layouts drawn for wider
    // text, so the face's own line height does not count here.
    const int dpi = widget->logicalDpiY() > 0 ? widget->logicalDpiY() : 96;
    return static_cast<int>(std::lround(double(kDesignTextHeight) * dpi / 96));
}

QSize ScaleToFontMetrics(QWidget *root, QSize clientSize)
{
    const int height = WindowTextHeight(root);
    if (height == kDesignTextHeight)
        return clientSize;
    const auto scale = [height](int v) { return static_cast<int>(std::lround(double(v) * height / kDesignTextHeight)); };
    for (QWidget *w : root->findChildren<QWidget *>()) {
        // Only the controls of the stored layout; Qt's own helpers place
        // themselves.
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")) || !w->parentWidget() ||
            w->parentWidget()->layout() != nullptr || w->isWindow())
            continue;
        const QRect g = w->geometry();
        w->setGeometry(scale(g.x()), scale(g.y()), scale(g.width()), scale(g.height()));
        if (w->minimumSize() == w->maximumSize())
            w->setFixedSize(scale(g.width()), scale(g.height()));
    }
    return {scale(clientSize.width()), scale(clientSize.height())};
}

void PlaceAtScreenCentre(QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect s = screen->geometry();
    const QSize frame = window->frameGeometry().size();
    const int left = std::max(0, (s.width() - frame.width()) / 2);
    const int top = std::max(0, (s.height() - frame.height()) / 2);
    window->move(s.x() + left, s.y() + top);
}

void InitializeApplication(const QString &executable)
{
    InitResources();
    // Set before any window exists, so no text is ever measured in another
    // face.
    SubstituteWindowFace();
    // Every window and control inherits the window font from the start, so
    // no text is laid out twice; message boxes and menus keep the system's.
    QApplication::setFont(QApplication::font(), "QMessageBox");
    QApplication::setFont(QApplication::font(), "QMenuBar");
    QApplication::setFont(QApplication::font(), "QMenu");
    QApplication::setFont(WindowFont());
    // Closing the main window ends the program, whatever else is open; and
    // the About window, alone on screen at start, must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    SetApplicationTitle(TitleFromExecutable(executable));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon.png")));
    RefreshDecimalSeparator();
}

void CreateForms()
{
    Form1 = new TForm1;
    Form2 = new TForm2;
    Form3 = new TForm3;
}

void ShowMainForm(TShowState state)
{
    switch (state) {
    case TShowState::Normal:
        Form1->show();
        break;
    case TShowState::Minimized:
        Form1->ShowMinimizedFirst();
        break;
    case TShowState::Maximized:
        Form1->showMaximized();
        break;
    }
}

} // namespace lirvo::ui
