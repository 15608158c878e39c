/*
 * Turns designed animation lengths into played ones through one process-wide scale. setScale
 * raises negative scales to 0, and both conversions keep any positive length at least 1 ms.
 */
#include "gui/kit/AnimationDurations.h"

#include <algorithm>
#include <cmath>

namespace quillo {

namespace {
double s_scale = 1.0;
} // namespace

double AnimationDurations::scale() {
    return s_scale;
}

void AnimationDurations::setScale(double scale) {
    s_scale = std::max(scale, 0.0);
}

int AnimationDurations::fromMilliseconds(int designed) {
    if (designed <= 0)
        return 0;
    // At scale 0 a 300 ms length rounds to 0 and is raised to 1.
    return std::max(1, int(std::lround(designed * s_scale)));
}

int AnimationDurations::fromSeconds(double designed) {
    if (designed <= 0)
        return 0;
    return std::max(1, int(std::lround(designed * 1000 * s_scale)));
}

} // namespace quillo
