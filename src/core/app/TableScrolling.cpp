/*
 * Computes scroll offsets; both public methods pass their target through clamped, which keeps it
 * within the scrollable range.
 */
#include "core/app/TableScrolling.h"

#include <algorithm>

namespace quillo {

double TableScrolling::offsetRevealing(double offset, double viewportHeight, double contentHeight,
                                       double top, double height) {
    const double bottom = top + height;
    double target = offset;
    // With offset 100, viewport 300 and a span at 350 of height 80, the bottom 430 is past 400, so
    // the target is 430 − 300 = 130.
    if (top < offset || height > viewportHeight)
        target = top;
    else if (bottom > offset + viewportHeight)
        target = bottom - viewportHeight;
    return clamped(target, viewportHeight, contentHeight);
}

double TableScrolling::offsetToTop(double viewportHeight, double contentHeight, double top) {
    return clamped(top, viewportHeight, contentHeight);
}

double TableScrolling::clamped(double offset, double viewportHeight, double contentHeight) {
    // When the content is shorter than the viewport the upper bound becomes 0, so std::clamp never
    // gets a low bound above its high one.
    return std::clamp(offset, 0.0, std::max(contentHeight - viewportHeight, 0.0));
}

} // namespace quillo
