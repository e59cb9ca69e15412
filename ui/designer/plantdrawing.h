#pragma once
// The network as a schematic: each line of the plant (dry suction, liquid,
// ...) a tree drawn from the plant end on the left to its loads on the
// right, each segment a line labelled with its id and its tube, each load a
// box at its leaf, the critical path of the line drawn thick in red. The
// same painting serves the window (PlantDrawing) and the report's page.

#include "plant.h"
#include "reporttext.h"

#include <QRectF>
#include <QWidget>

#include <optional>

class QPainter;

namespace lirvo::designer {

// The height the drawing of `design` takes at `rowHeight` a leaf, the lines
// stacked one under another with a title each.
double plantDrawingHeight(const design::PlantDesign &design, double rowHeight);
// Paints `design` into `area` with the painter's font; each leaf `rowHeight`
// high.
void paintPlant(QPainter &painter, const QRectF &area, const design::PlantDesign &design,
                const reporttext::Reader &reader, double rowHeight);

class PlantDrawing : public QWidget {
    Q_OBJECT

public:
    explicit PlantDrawing(QWidget *parent = nullptr);
    void setDesign(const design::PlantDesign &design, const reporttext::Reader &reader);
    // Greys the drawing out: it no longer answers the plant.
    void setStale(bool stale);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<design::PlantDesign> m_design;
    reporttext::Reader m_reader;
    bool m_stale = false;
};

} // namespace lirvo::designer
