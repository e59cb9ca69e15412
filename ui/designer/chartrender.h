#pragma once
// A chart drawn onto any painter (a PDF page, a printer, an image) without
// a view, as vector graphics where the painter's device keeps them.

#include <QRectF>
#include <QSizeF>

class QPainter;
QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace lirvo::designer {

// Lays `chart` out at `layoutSize` (in the program's screen pixels, which
// set the proportion of text to plot) and draws it scaled into `target`.
// The chart stays the caller's.
void renderChart(QChart &chart, QPainter &painter, const QRectF &target, const QSizeF &layoutSize);

} // namespace lirvo::designer
