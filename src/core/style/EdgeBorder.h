#pragma once

#include <QFlags>
#include <QList>
#include <QRectF>
#include <QSizeF>

namespace quillo {

// Thin borders along chosen edges of a view: where each goes for the view's current size.
class EdgeBorder {
public:
    // The platform's rectangle-edge flags.
    enum Edge { top = 1, left = 2, bottom = 4, right = 8 };
    Q_DECLARE_FLAGS(Edges, Edge)

    // The chosen edges in the order they are added: top, left, bottom, right.
    static QList<Edge> inOrder(Edges edges);
    // The border's frame in a view of the given size; `width` is its thickness.
    static QRectF frame(Edge edge, QSizeF size, double width);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(EdgeBorder::Edges)

} // namespace quillo
