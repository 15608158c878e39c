/*
 * Finds the resting x offset of a horizontal carousel by centring the element nearest to the
 * middle of the proposed visible area; both public rules share centredOffset and differ only in
 * the starting choice.
 */
#include "core/style/CarouselSnapping.h"

#include <cmath>

namespace quillo {

namespace {
bool isCell(const LayoutAttributes& element) {
    return element.category == LayoutAttributes::Category::cell;
}

// Walks the elements in order; a cell strictly nearer to the centre line than the choice so far
// replaces it.
QPointF centredOffset(const QList<LayoutAttributes>& elements, const LayoutAttributes* chosen,
                      QPointF proposed, double width) {
    // Example: a proposed x of 100 and a width of 300 put the centre at 250. Cells centred at 200
    // and 320 are 50 and 70 away, so the first wins and the offset becomes 200 - 150 = 50; on a
    // tie the earlier element stays.
    const double centre = proposed.x() + width / 2;
    const auto distance = [centre](const LayoutAttributes& e) {
        return std::abs(e.frame.center().x() - centre);
    };
    for (const LayoutAttributes& element : elements) {
        if (isCell(element) && (!chosen || distance(element) < distance(*chosen)))
            chosen = &element;
    }
    if (!chosen)
        return proposed;
    return {chosen->frame.center().x() - width / 2, proposed.y()};
}
} // namespace

QPointF CarouselSnapping::infiniteFlowTargetOffset(const QList<LayoutAttributes>& elements,
                                                   QPointF proposed, double width) {
    return centredOffset(elements, elements.isEmpty() ? nullptr : &elements.first(), proposed,
                         width);
}

QPointF CarouselSnapping::centerItemTargetOffset(const QList<LayoutAttributes>& elements,
                                                 QPointF proposed, double width) {
    return centredOffset(elements, nullptr, proposed, width);
}

} // namespace quillo
