/*
 * Draws a plant's designed segments as one tree per segment kind, stacked from top to bottom in
 * kOrder, each under a bold title. layOut builds each kind's tree from segment ids and their `to`
 * links and gives every node a depth, which is its column, and a row. paintPlant draws each
 * segment as an elbow from its parent's row, with a dot, its id and chosen tube, a load box at a
 * fed leaf, and red when it lies on the line's critical path. plantDrawingHeight adds up the same
 * per-kind heights that paintPlant advances by, so a page or widget can be sized before painting.
 */
#include "plantdrawing.h"

#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>

#include <algorithm>
#include <map>
#include <set>

namespace lirvo::designer {

namespace {

using design::SegmentKind;

// The order of the stacked blocks; a kind missing from this list is never drawn.
constexpr SegmentKind kOrder[] = {SegmentKind::DrySuction,       SegmentKind::BoosterSuction, SegmentKind::WetReturn,
                                  SegmentKind::Liquid,           SegmentKind::PumpedLiquid,   SegmentKind::BoosterDischarge,
                                  SegmentKind::Discharge,        SegmentKind::GasCoolerOutlet, SegmentKind::FlashGas,
                                  SegmentKind::CondenserDrain};

struct Node {
    const design::SegmentResult *segment = nullptr;
    std::vector<std::size_t> children;   // indices into the nodes
    // Depth 1 is a main leaving the plant; a parent's row can be fractional.
    int depth = 1;
    double row = 0;                      // in leaf rows from the line's top
};

// One line's tree laid out: leaves one row apart in the plant's order, each
// segment midway between its first and last branch.
struct Layout {
    std::vector<Node> nodes;
    std::vector<std::size_t> roots;
    int leaves = 0, depth = 0;
};

// Only segments of `kind` take part. A segment whose `to` names no segment of this kind becomes a
// root. With duplicate ids, the map keeps the last index, so children attach to the last one.
Layout layOut(const design::PlantDesign &d, SegmentKind kind)
{
    Layout l;
    std::map<std::string, std::size_t> index;
    for (const design::SegmentResult &s : d.segments)
        if (s.kind == kind) {
            index[s.id] = l.nodes.size();
            l.nodes.push_back(Node{&s, {}, 1, 0});
        }
    for (std::size_t i = 0; i < l.nodes.size(); ++i) {
        const auto up = index.find(l.nodes[i].segment->to);
        if (up == index.end())
            l.roots.push_back(i);
        else
            l.nodes[up->second].children.push_back(i);
    }
    // designPlant has refused cycles, so the walk ends; the guard keeps a
    // drawing of anything else finite all the same.
    std::set<std::size_t> seen;
    // A recursive lambda through `self`. Leaves take consecutive integer rows in visiting order,
    // and a parent sits midway between its first and last child: children at rows 3 and 4 put the
    // parent at 3.5. A node reached a second time is placed as a leaf rather than walked again.
    auto place = [&](auto &&self, std::size_t i, int depth) -> double {
        Node &n = l.nodes[i];
        n.depth = depth;
        l.depth = std::max(l.depth, depth);
        if (n.children.empty() || !seen.insert(i).second) {
            n.row = l.leaves++;
            return n.row;
        }
        double first = 0, last = 0;
        for (std::size_t k = 0; k < n.children.size(); ++k) {
            const double r = self(self, n.children[k], depth + 1);
            if (k == 0)
                first = r;
            last = r;
        }
        n.row = (first + last) / 2;
        return n.row;
    };
    for (std::size_t r : l.roots)
        place(place, r, 1);
    return l;
}

// Uses the first line summary of this kind whose `critical` indexes an existing path; with none,
// the set is empty and nothing is drawn red.
std::set<std::string> criticalSegments(const design::PlantDesign &d, SegmentKind kind)
{
    for (const design::LineSummary &line : d.lines)
        if (line.kind == kind && line.critical < d.paths.size())
            return {d.paths[line.critical].segments.begin(), d.paths[line.critical].segments.end()};
    return {};
}

} // namespace

double plantDrawingHeight(const design::PlantDesign &d, double rowHeight)
{
    double h = 0;
    for (SegmentKind kind : kOrder) {
        const Layout l = layOut(d, kind);
        if (!l.nodes.empty())
            h += (l.leaves + 1.5) * rowHeight;
    }
    return h;
}

void paintPlant(QPainter &p, const QRectF &area, const design::PlantDesign &d, const reporttext::Reader &reader,
                double rowHeight)
{
    p.save();
    const QFontMetricsF fm(p.font());
    // Lengths in the font's measure, so a page at 1200 dpi looks as the
    // window does: u is a pixel of a 14-pixel font.
    const double u = fm.height() / 14;
    const double loadWidth = fm.horizontalAdvance(QStringLiteral("MMMMMMMM")) + 8 * u;
    const double plantWidth = fm.height() * 0.6;
    double top = area.top();
    const QColor ink = p.pen().color();
    const QColor critical(0xb7, 0x1c, 0x1c);
    for (SegmentKind kind : kOrder) {
        const Layout l = layOut(d, kind);
        if (l.nodes.empty())
            continue;
        const std::set<std::string> hot = criticalSegments(d, kind);
        QFont bold = p.font();
        bold.setBold(true);
        p.setFont(bold);
        p.setPen(ink);
        p.drawText(QRectF(area.left(), top, area.width(), rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   reporttext::segmentKindTitle(kind));
        QFont normal = bold;
        normal.setBold(false);
        p.setFont(normal);
        const double body = top + rowHeight;
        const double x0 = area.left() + plantWidth;
        // The width left after the plant bar and the load boxes is shared among the depth columns,
        // but a column is never narrower than 40u.
        const double column = std::max(40 * u, (area.width() - plantWidth - loadWidth) / std::max(1, l.depth));
        const auto xAt = [&](int depth) { return x0 + depth * column; };
        // Rows are centred, half a row below where each row starts.
        const auto yAt = [&](double row) { return body + (row + 0.5) * rowHeight; };
        // The plant end: a bar the line's mains leave from.
        double lo = 1e300, hi = -1e300;
        for (std::size_t r : l.roots) {
            lo = std::min(lo, yAt(l.nodes[r].row));
            hi = std::max(hi, yAt(l.nodes[r].row));
        }
        // The bar spans the roots' rows and reaches 0.35 of a row past the outermost ones.
        p.fillRect(QRectF(area.left(), lo - rowHeight * 0.35, plantWidth, hi - lo + rowHeight * 0.7), QColor(0x60, 0x60, 0x60));
        for (const Node &n : l.nodes) {
            const design::SegmentResult &s = *n.segment;
            const bool isHot = hot.count(s.id) > 0;
            const double y = yAt(n.row);
            double parentY = y;
            for (const Node &up : l.nodes)
                if (up.segment->id == s.to)
                    parentY = yAt(up.row);
            // Depth-1 segments start at the plant bar's right edge, deeper ones at their parent's
            // column.
            const double xa = n.depth == 1 ? area.left() + plantWidth : xAt(n.depth - 1), xb = xAt(n.depth);
            p.setPen(QPen(isHot ? critical : ink, (isHot ? 3 : 1.2) * u));
            QPainterPath path(QPointF(xa, parentY));
            path.lineTo(xa, y);
            path.lineTo(xb, y);
            p.drawPath(path);
            p.setBrush(isHot ? critical : ink);
            p.drawEllipse(QPointF(xb, y), 2.5 * u, 2.5 * u);
            p.setBrush(Qt::NoBrush);
            QString tube = QStringLiteral("–");
            // The dash stays when `chosen` indexes no candidate.
            if (s.chosen < s.candidates.size())
                tube = reporttext::tubeLabel(s.candidates[s.chosen].row, reader.locale);
            p.setPen(isHot ? critical : ink);
            const QString label = QString::fromStdString(s.id) + QStringLiteral("  ") + tube;
            // The label sits just above the segment's horizontal stroke and is elided to the
            // stroke's length.
            p.drawText(QRectF(xa + 4 * u, y - rowHeight * 0.55, xb - xa - 6 * u, rowHeight * 0.5),
                       Qt::AlignLeft | Qt::AlignBottom, fm.elidedText(label, Qt::ElideRight, xb - xa - 6 * u));
            // A load box appears only at a leaf of a kind loadFed admits, and only when the
            // plant's segment with the same id names a load.
            if (n.children.empty() && design::loadFed(kind)) {
                const auto leaf = std::find_if(d.plant.segments.begin(), d.plant.segments.end(),
                                               [&](const design::Segment &x) { return x.id == s.id; });
                if (leaf != d.plant.segments.end() && leaf->load) {
                    const QRectF box(xb + 4 * u, y - rowHeight * 0.4, loadWidth - 8 * u, rowHeight * 0.8);
                    p.setPen(QPen(isHot ? critical : ink, u));
                    p.drawRect(box);
                    p.drawText(box, Qt::AlignCenter, fm.elidedText(QString::fromStdString(*leaf->load), Qt::ElideRight,
                                                                   box.width() - 4 * u));
                }
            }
        }
        top = body + (l.leaves + 0.5) * rowHeight;
    }
    p.restore();
}

PlantDrawing::PlantDrawing(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void PlantDrawing::setDesign(const design::PlantDesign &design, const reporttext::Reader &reader)
{
    m_design = design;
    m_reader = reader;
    // updateGeometry is needed because sizeHint depends on the design.
    updateGeometry();
    update();
}

void PlantDrawing::setStale(bool stale)
{
    m_stale = stale;
    update();
}

QSize PlantDrawing::sizeHint() const
{
    // The same 2.2 font heights per row as paintEvent, plus the 10-pixel margin on each side.
    const double row = fontMetrics().height() * 2.2;
    // The height is 200 until a design is set.
    return QSize(600, m_design ? int(plantDrawingHeight(*m_design, row)) + 20 : 200);
}

void PlantDrawing::paintEvent(QPaintEvent *)
{
    if (!m_design)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_stale)
        p.setOpacity(0.4);
    p.setPen(palette().color(QPalette::Text));
    const double row = fontMetrics().height() * 2.2;
    // Never more than the widget: the rows close up to fit.
    const double need = plantDrawingHeight(*m_design, row);
    // The rows shrink in proportion: a need of 600 px in 300 px of room halves the row height. The
    // 12-pixel floor can still overflow a very short widget.
    const double fit = need > height() - 20 && need > 0 ? row * (height() - 20) / need : row;
    paintPlant(p, QRectF(rect()).adjusted(10, 10, -10, -10), *m_design, m_reader, std::max(fit, 12.0));
}

} // namespace lirvo::designer
