#pragma once

namespace quillo {

// Where a scrolling list moves to show part of its content. Offsets are the distance of the
// viewport's top from the content's top; every answer stays within what the content allows
// (0 to content height less viewport height, 0 when the content fits).
class TableScrolling {
public:
    // The offset that shows the span [top, top + height) with the least movement from `offset`:
    // unchanged when the span is already whole in view, the span's top at the viewport's top when
    // it lies above or is taller than the viewport, its bottom at the viewport's bottom when it
    // lies below.
    static double offsetRevealing(double offset, double viewportHeight, double contentHeight,
                                  double top, double height);
    // The offset that puts `top` at the viewport's top, as far as the content allows.
    static double offsetToTop(double viewportHeight, double contentHeight, double top);

private:
    static double clamped(double offset, double viewportHeight, double contentHeight);
};

} // namespace quillo
