#pragma once

#include <QRectF>
#include <QSizeF>

namespace quillo {

// Where a popover goes: next to the rectangle it is anchored to, within the window.
class PopoverPlacement {
public:
    // Between the popover and the window's edges.
    static constexpr double margin = 16;
    // Between the popover and its anchor.
    static constexpr double gap = 8;

    // The popover's frame in `bounds` (the window) for content of the preferred size, no larger
    // than the bounds less the margins. It goes below the anchor, or above it when it only fits
    // there; when it fits on neither side, on the side with more room, as high as that room. It is
    // centred across the anchor, moved as little as needed to stay within the margins.
    static QRectF frame(const QRectF& bounds, const QRectF& anchor, const QSizeF& preferred);
};

} // namespace quillo
