/*
 * Implements the main window. The stored layout is scaled and fixed in size, and the button and
 * both menu actions run through Guard. The calculation reaches the fields through the
 * ISizingWindow accessors, which map enum values to line edits by position. The first showing is
 * caught in setVisible, or in changeEvent when the window starts minimised, so the About window
 * runs modally before this window is placed and shown. m_shown makes that happen once, and
 * m_waitingForRestore holds it back until a restore.
 */
#include "Lirvo_u.h"

#include "About.h"
#include "Help.h"
#include "appshell.h"
#include "ui_Lirvo_u.h"

#include "separator.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>

namespace lirvo::ui {

TForm1::TForm1(QWidget *parent) : QMainWindow(parent), m_ui(std::make_unique<Ui::TForm1>())
{
    m_ui->setupUi(this);
    // The client size is taken before ApplyStoredLook, which may then resize auto-sized or wrapped
    // controls. The fixed client size and SetFixedSize together lock the window to it.
    const QSize client = ScaleToFontMetrics(m_ui->ClientArea, QSize(464, 336));
    ApplyStoredLook(this);
    m_ui->ClientArea->setFixedSize(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_ui->Button1, &QPushButton::clicked, this, [this] { Guard([this] { Button1Click(m_ui->Button1); }); });
    connect(m_ui->N1, &QAction::triggered, this, [this] { Guard([this] { N1Click(m_ui->N1); }); });
    connect(m_ui->N2, &QAction::triggered, this, [this] { Guard([this] { N2Click(m_ui->N2); }); });

    m_ui->O_FREON->setCurrentIndex(0);
}

TForm1::~TForm1() = default;

void TForm1::Button1Click(QObject *)
{
    // The separator is the one RefreshDecimalSeparator last stored, at start or on a locale
    // change.
    RunCalculation(*this, DecimalSeparator());
}

void TForm1::N1Click(QObject *)
{
    Form3->show();
    Form3->raise();
    Form3->activateWindow();
}

void TForm1::N2Click(QObject *)
{
    Form2->exec();
}

void TForm1::ShowMinimizedFirst()
{
    m_waitingForRestore = true;
    showMinimized();
}

QLineEdit *TForm1::InputField(TInputField field) const
{
    QLineEdit *const fields[kInputFieldCount] = {m_ui->O_T0, m_ui->O_TK, m_ui->O_MVS, m_ui->O_MNG};
    // The index is the enum's underlying value, so the array order must follow TInputField and the
    // value must be below kInputFieldCount.
    return fields[static_cast<int>(field)];
}

QLineEdit *TForm1::ResultField(TResultField field) const
{
    QLineEdit *const fields[kResultFieldCount] = {m_ui->O_VVS,  m_ui->O_VNG,  m_ui->O_VZ,
                                                  m_ui->O_DVSR, m_ui->O_DNGR, m_ui->O_DZR,
                                                  m_ui->O_WVSR, m_ui->O_WNGR, m_ui->O_WZR};
    return fields[static_cast<int>(field)];
}

std::string TForm1::InputText(TInputField field)
{
    return InputField(field)->text().toStdString();
}

int TForm1::RefrigerantIndex()
{
    return m_ui->O_FREON->currentIndex();
}

void TForm1::SetResultText(TResultField field, std::string_view text)
{
    ResultField(field)->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TForm1::ShowMessage(std::string_view text)
{
    ShowSimpleMessage(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TForm1::FirstShowing()
{
    m_shown = true;
    // The About window stands alone on screen until its timer closes it;
    // only then is this window placed and put on screen.
    Guard([this] { N2Click(this); });
    // The final size and the frame around it, for the centring.
    ensurePolished();
    layout()->activate();
    create();
    PlaceAtScreenCentre(this);
}

void TForm1::setVisible(bool visible)
{
    // Only a show while neither shown nor waiting for a restore counts as first. Hides and later
    // shows go straight to the base class.
    const bool first = visible && !m_shown && !m_waitingForRestore;
    if (first)
        FirstShowing();
    QMainWindow::setVisible(visible);
    // Focus is set only once the base class has made the window visible.
    if (first)
        m_ui->O_T0->setFocus();
}

void TForm1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LocaleChange) {
        // This keeps the separator used by Button1Click in step with the new locale.
        RefreshDecimalSeparator();
    } else if (event->type() == QEvent::WindowStateChange && m_waitingForRestore &&
               !(windowState() & Qt::WindowMinimized)) {
        // A minimised start runs the first showing here, when the window leaves the minimised
        // state, because setVisible skipped it while m_waitingForRestore was set.
        m_waitingForRestore = false;
        if (!m_shown) {
            FirstShowing();
            m_ui->O_T0->setFocus();
        }
    }
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Closing the main window ends the program, other windows open or not.
    event->accept();
    // An explicit quit is needed because the application is set not to quit when its last window
    // closes.
    QApplication::quit();
}

} // namespace lirvo::ui
