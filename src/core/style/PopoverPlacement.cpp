/*
 * Places a popover below or above its anchor inside the window less its margins. It shrinks the
 * popover to the room on the chosen side and centres it across the anchor.
 */
#include "core/style/PopoverPlacement.h"

#include <algorithm>

namespace quillo {

QRectF PopoverPlacement::frame(const QRectF& bounds, const QRectF& anchor,
                               const QSizeF& preferred) {
    const QRectF room = bounds.adjusted(margin, margin, -margin, -margin);
    QSizeF size = preferred.boundedTo(room.size());
    const double below = room.bottom() - (anchor.bottom() + gap);
    const double above = (anchor.top() - gap) - room.top();
    // Below wins when the popover fits there, or when it fits on neither side and below has at
    // least as much room. For example, height 300 with below 200 and above 150 goes below at
    // height 200.
    const bool goesBelow = size.height() <= below || (size.height() > above && below >= above);
    size.setHeight(std::max(0.0, std::min(size.height(), goesBelow ? below : above)));
    const double top = goesBelow ? anchor.bottom() + gap : anchor.top() - gap - size.height();
    const double left = std::clamp(anchor.center().x() - size.width() / 2, room.left(),
                                   room.right() - size.width());
    return {QPointF(left, top), size};
}

} // namespace quillo
