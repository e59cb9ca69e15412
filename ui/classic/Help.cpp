/*
 * Builds the fixed-size Help window with a title bar and close box, scaled to the font, and sets
 * its text box to navy on the menu colour in all three palette groups. The first show event that
 * is not spontaneous centres it; later showings keep the position it had.
 */
#include "Help.h"

#include "appshell.h"
#include "ui_Help.h"

#include <QApplication>
#include <QShowEvent>

namespace lirvo::ui {

TForm3::TForm3(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::TForm3>())
{
    m_ui->setupUi(this);
    // At 120 dpi the text height is 16, so 433×330 becomes 533×406.
    setFixedSize(ScaleToFontMetrics(this, QSize(433, 330)));
    ApplyStoredLook(this);

    // The text is disabled, so it keeps its navy on the menu colour only if
    // the disabled colours say so too.
    QPalette palette = m_ui->RichEdit1->palette();
    const QColor navy(0, 0, 128);
    const QColor menu = QApplication::palette("QMenu").color(QPalette::Window);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Text, navy);
        palette.setColor(group, QPalette::Base, menu);
    }
    m_ui->RichEdit1->setPalette(palette);
}

TForm3::~TForm3() = default;

QPlainTextEdit *TForm3::RichEdit1() const
{
    return m_ui->RichEdit1;
}

void TForm3::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system, so they neither centre the window nor
    // use up the first centring.
    if (!m_placed && !event->spontaneous()) {
        m_placed = true;
        PlaceAtScreenCentre(this);
    }
    QWidget::showEvent(event);
}

} // namespace lirvo::ui
