#pragma once
// A column of the window that scrolls up and down when the screen is shorter
// than the column: the window then fits a laptop's screen and every field
// stays within reach, where a column's full height as the window's minimum
// would push the status line and the chart below the screen's edge.
//
// The column fills the area whenever the least height it can take at that
// width fits; only below that does the scroll bar come. A plain resizable
// QScrollArea gives a column of word-wrapped labels its preferred height for
// the width instead, so a chart that could have shrunk would be scrolled.
//
// It asks the window for the column's whole size and is content with a few
// lines of it. Its width always leaves room for the scroll bar, so the bar
// coming and going never squeezes a column of fixed width nor covers it.

#include <QScrollArea>

namespace lirvo::designer {

class ScrollColumn : public QScrollArea {
public:
    explicit ScrollColumn(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The column's width when `room` is there for it, as its policy and its
    // least and greatest widths allow.
    int columnWidth(int room) const;
    // The least height the column can take at `width`.
    int leastHeight(int width) const;
    void placeColumn();

    bool m_placing = false;
};

} // namespace lirvo::designer
