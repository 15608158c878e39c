/*
 * Computes the separator's rule segments at the vertical middle of the bounds.
 */
#include "gui/kit/SeparatorGeometry.h"

#include <cmath>

namespace quillo {

QList<QLineF> SeparatorGeometry::ruleSegments(const QRectF& bounds,
                                              std::optional<double> textWidth) {
    // Single precision, as the drawing it reproduces computes it.
    const double y = bounds.top() + double(std::ceil(float(bounds.height()) / 2.0f));
    const double start = bounds.left() + sideInset;
    const double end = bounds.right() - sideInset;
    if (!textWidth)
        return {QLineF(start, y, end, y)};
    const double w = bounds.width();
    // For bounds at x 0, 200 wide, with text 60 wide, the left segment ends at 60 and the right
    // one starts at 140.
    return {QLineF(start, y, (w - *textWidth) / 2 - textGap, y),
            QLineF((w + *textWidth) / 2 + textGap, y, end, y)};
}

} // namespace quillo
