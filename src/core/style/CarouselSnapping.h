#pragma once

#include "core/style/FlowLayoutGeometry.h"

#include <QPointF>

namespace quillo {

// Where a horizontal carousel comes to rest after a scroll: the element nearest to the middle of
// the proposed visible area is centred. Both rules look only at the elements in the view's
// current bounds, keep the proposed y, and ignore the scroll velocity. "No choice" keeps the
// proposed offset, which is what a plain flow layout answers.
class CarouselSnapping {
public:
    // The featured carousel: the choice starts with the first element, whatever its kind; a cell
    // replaces it only when its centre is strictly nearer.
    static QPointF infiniteFlowTargetOffset(const QList<LayoutAttributes>& elementsInBounds,
                                            QPointF proposedOffset, double boundsWidth);
    // The course cards: only cells count; the first cell is taken and a later one replaces it
    // only when strictly nearer. Without any cell the proposed offset stays.
    static QPointF centerItemTargetOffset(const QList<LayoutAttributes>& elementsInBounds,
                                          QPointF proposedOffset, double boundsWidth);
};

} // namespace quillo
