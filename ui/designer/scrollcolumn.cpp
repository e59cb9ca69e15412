#include "scrollcolumn.h"

#include <QEvent>
#include <QLayout>
#include <QScrollBar>

#include <algorithm>

namespace lirvo::designer {

namespace {

// What the window lays out at least of a column: a few of its lines, enough
// to see where one is and to scroll.
constexpr int kLeastLines = 6;

} // namespace

ScrollColumn::ScrollColumn(QWidget *parent) : QScrollArea(parent)
{
    // The column is sized here (placeColumn), not by QScrollArea.
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The fields inside take the focus; the area is no stop of its own.
    setFocusPolicy(Qt::NoFocus);
}

int ScrollColumn::columnWidth(int room) const
{
    const QWidget *c = widget();
    const QSizePolicy::Policy policy = c->sizePolicy().horizontalPolicy();
    const int hint = c->sizeHint().width(), leastHint = c->minimumSizeHint().width();
    int least = policy & QSizePolicy::ShrinkFlag ? leastHint : std::max(hint, leastHint);
    int most = policy & QSizePolicy::GrowFlag ? QWIDGETSIZE_MAX : std::max(hint, least);
    least = std::clamp(least, c->minimumWidth(), c->maximumWidth());
    most = std::max(std::clamp(most, c->minimumWidth(), c->maximumWidth()), least);
    return std::clamp(room, least, most);
}

int ScrollColumn::leastHeight(int width) const
{
    const QWidget *c = widget();
    const QLayout *layout = c->layout();
    // Word-wrapped labels need the more lines the narrower they are.
    const int least = layout && layout->hasHeightForWidth() ? layout->totalMinimumHeightForWidth(width)
                                                            : c->minimumSizeHint().height();
    return std::clamp(least, c->minimumHeight(), c->maximumHeight());
}

QSize ScrollColumn::sizeHint() const
{
    const int frame = 2 * frameWidth();
    const QWidget *c = widget();
    if (!c)
        return QScrollArea::sizeHint();
    const QSize hint = c->sizeHint();
    return QSize(columnWidth(hint.width()) + verticalScrollBar()->sizeHint().width() + frame,
                 std::max(hint.height(), 0) + frame);
}

QSize ScrollColumn::minimumSizeHint() const
{
    const int frame = 2 * frameWidth();
    const QWidget *c = widget();
    if (!c)
        return QScrollArea::minimumSizeHint();
    const int width = columnWidth(0);
    return QSize(width + verticalScrollBar()->sizeHint().width() + frame,
                 std::min(leastHeight(width), kLeastLines * fontMetrics().height()) + frame);
}

void ScrollColumn::placeColumn()
{
    QWidget *c = widget();
    if (!c || m_placing)
        return;
    m_placing = true;
    const QSize area = maximumViewportSize();
    int width = columnWidth(area.width());
    int height = leastHeight(width);
    if (height <= area.height()) {
        height = std::min(area.height(), c->maximumHeight());
    } else {
        width = columnWidth(area.width() - verticalScrollBar()->sizeHint().width());
        height = leastHeight(width);
    }
    if (c->size() != QSize(width, height))
        c->resize(width, height);
    m_placing = false;
}

void ScrollColumn::resizeEvent(QResizeEvent *event)
{
    placeColumn();
    QScrollArea::resizeEvent(event);
}

// The column's size changes with its texts (a language, a catalogue's names,
// a result's words): the window's layout hears of it here, where it would
// otherwise keep the hint it read first, and the column is placed again.
// A column asks its parent, the viewport, once its layout has changed, and
// is asked itself when one of its parts changed.
bool ScrollColumn::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        placeColumn();
    }
    return QScrollArea::viewportEvent(event);
}

bool ScrollColumn::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget() && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)) {
        updateGeometry();
        placeColumn();
    }
    return QScrollArea::eventFilter(watched, event);
}

} // namespace lirvo::designer
