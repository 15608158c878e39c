/*
 * Turns a release offset and velocity into a resting page index. The offset's position is measured
 * in page widths, rounded in the flick's direction or to the nearest page, and then clamped to the
 * page range.
 */
#include "core/style/PageSnapping.h"

#include <algorithm>
#include <cmath>

namespace quillo {

namespace {

// With no pages the upper bound is max(-1, 0) = 0, so the result is page 0; a rounded 3 with 3
// pages clamps to 2.
int clampedPage(double page, int pageCount) {
    return int(std::clamp(page, 0.0, double(std::max(pageCount - 1, 0))));
}

} // namespace

int PageSnapping::targetPage(double offset, double pageWidth, int pageCount, double velocity) {
    if (pageWidth <= 0)
        return 0;
    const double position = offset / pageWidth;
    // For offset 450 and width 300, position is 1.5: a +400 flick takes ceil to page 2, a -400
    // flick takes floor to page 1, and a slower release rounds to 2.
    if (velocity >= flickVelocity)
        return clampedPage(std::ceil(position), pageCount);
    if (velocity <= -flickVelocity)
        return clampedPage(std::floor(position), pageCount);
    return clampedPage(std::round(position), pageCount);
}

int PageSnapping::neighbourPage(double offset, double pageWidth, int pageCount, int direction) {
    if (pageWidth <= 0)
        return 0;
    return clampedPage(std::round(offset / pageWidth) + direction, pageCount);
}

} // namespace quillo
