/*
 * Builds the modal About dialog at a fixed size scaled to the font, and starts its repeating
 * 12-second timer as soon as it is constructed. Each tick closes the dialog held in Form2, so a
 * showing lasts only until the next tick, and every key press is swallowed.
 */
#include "About.h"

#include "appshell.h"
#include "ui_About.h"

#include "exceptions.h"

#include <QKeyEvent>
#include <QTimer>

namespace lirvo::ui {

TForm2::TForm2(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), Timer1(new QTimer(this)),
      m_ui(std::make_unique<Ui::TForm2>())
{
    m_ui->setupUi(this);
    setFixedSize(ScaleToFontMetrics(this, QSize(231, 206)));
    ApplyStoredLook(this);
    setModal(true);

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kTimerInterval);
    connect(Timer1, &QTimer::timeout, this, [this] { Guard([this] { Timer1Timer(Timer1); }); });

    Guard([this] { FormCreate(this); });
}

TForm2::~TForm2() = default;

void TForm2::FormCreate(QObject *)
{
    // The timer runs from construction, not from showing: a window shown 5 s after creation closes
    // 7 s later.
    Timer1->start();
    if (!Timer1->isActive())
        throw Exception("Not enough timers available");
}

void TForm2::Timer1Timer(QObject *)
{
    Form2->close();
}

int TForm2::exec()
{
    if (!m_placed) {
        m_placed = true;
        PlaceAtScreenCentre(this);
    }
    return QDialog::exec();
}

void TForm2::keyPressEvent(QKeyEvent *event)
{
    // Neither Enter nor Escape closes this window.
    event->accept();
}

} // namespace lirvo::ui
