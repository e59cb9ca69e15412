/*
 * Draws the entries of a non-editable combo box itself. In the popup list a delegate does this
 * with the combo box's palette and font, and in the closed field paintEvent does it. Both go
 * through DrawEntry, so they look alike. The delegate keeps the style's row width but fixes every
 * row at kItemHeight. The closed field has the style draw the frame and arrow with no text or
 * icon, then paints the current entry into the space between the frame and the arrow.
 */
#include "OwnerDrawComboBox.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace {

void DrawEntry(QPainter *painter, const QRect &rect, const QString &text, const QPalette &palette, const QFont &font,
               bool selected, bool focused, QWidget *widget)
{
    // Saving and restoring the painter keeps the font and pen changes from reaching the caller's
    // painter.
    painter->save();
    painter->fillRect(rect, palette.color(selected ? QPalette::Highlight : QPalette::Base));
    painter->setFont(font);
    painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    if (focused) {
        QStyleOptionFocusRect focus;
        focus.rect = rect;
        focus.palette = palette;
        focus.state = QStyle::State_HasFocus;
        focus.backgroundColor = palette.color(selected ? QPalette::Highlight : QPalette::Base);
        // The focus frame is drawn by the widget's style over the filled entry, with the fill
        // colour as its background.
        widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}

class OwnerDrawDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The static cast holds because the constructor always makes the combo box the delegate's
        // parent.
        auto *combo = static_cast<TOwnerDrawComboBox *>(parent());
        DrawEntry(painter, option.rect, index.data(Qt::DisplayRole).toString(), combo->palette(), combo->font(),
                  option.state & QStyle::State_Selected, option.state & QStyle::State_HasFocus, combo);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), TOwnerDrawComboBox::kItemHeight};
    }
};

} // namespace

TOwnerDrawComboBox::TOwnerDrawComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    setItemDelegate(new OwnerDrawDelegate(this));
}

void TOwnerDrawComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);

    // The entry spans the field from inside the frame to the arrow button.
    const QRect arrow = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this) + 1;
    // With a frame metric of 1 and a field 21 pixels high, frame is 2 and the entry's top is (21 −
    // 13) / 2 = 4. Its width runs to the arrow's left edge.
    const QRect entry(frame, (height() - kItemHeight) / 2, arrow.left() - frame, kItemHeight);
    // When there is no current entry, the field is only cleared to the base colour.
    if (currentIndex() < 0) {
        painter.fillRect(entry, palette().color(QPalette::Base));
        return;
    }
    // The closed field shows its entry selected while the list has the focus.
    DrawEntry(&painter, entry, currentText(), palette(), font(), hasFocus(), hasFocus(), this);
}
