#include "chartrender.h"

#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>
#include <QtCharts/QChart>

namespace lirvo::designer {

void renderChart(QChart &chart, QPainter &painter, const QRectF &target, const QSizeF &layoutSize)
{
    QGraphicsScene scene;
    scene.addItem(&chart);
    chart.setPos(0, 0);
    chart.resize(layoutSize);
    // Without a view nothing runs the posted layout request; the chart must
    // be laid out before it is drawn.
    if (chart.layout()) {
        chart.layout()->invalidate();
        chart.layout()->activate();
    }
    QCoreApplication::sendPostedEvents(&chart, QEvent::LayoutRequest);
    scene.setSceneRect(QRectF(QPointF(0, 0), layoutSize));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, target, scene.sceneRect(), Qt::IgnoreAspectRatio);
    painter.restore();
    scene.removeItem(&chart);
}

} // namespace lirvo::designer
