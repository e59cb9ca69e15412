#pragma once
// A pick-only list whose entries, in the list and in the closed field, are
// drawn by the fixed-height owner-draw rule: the entry's rectangle filled
// with the highlight colour when selected (else the window colour), its text
// in the highlight-text colour (else the font colour) 2 pixels in from the
// left at the top edge, and a focus rectangle round the focused entry.

#include <QComboBox>

class TOwnerDrawComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit TOwnerDrawComboBox(QWidget *parent = nullptr);

    // Entry height in pixels, in the list and in the closed field alike.
    static constexpr int kItemHeight = 13;

protected:
    void paintEvent(QPaintEvent *event) override;
};
