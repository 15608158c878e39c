/*
 * Computes each chosen edge's border rectangle and the fixed order in which edges are taken.
 */
#include "core/style/EdgeBorder.h"

namespace quillo {

QList<EdgeBorder::Edge> EdgeBorder::inOrder(Edges edges) {
    QList<Edge> ordered;
    for (Edge edge : {top, left, bottom, right}) {
        if (edges.testFlag(edge))
            ordered.append(edge);
    }
    return ordered;
}

QRectF EdgeBorder::frame(Edge edge, QSizeF size, double width) {
    const double w = size.width();
    const double h = size.height();
    switch (edge) {
    case top:
        return {0, 0, w, width};
    case left:
        return {0, 0, width, h};
    case bottom:
        // A view 44 high with a border width of 1 puts the bottom border at y 43, inside the view.
        return {0, h - width, w, width};
    case right:
        return {w - width, 0, width, h};
    }
    return {};
}

} // namespace quillo
