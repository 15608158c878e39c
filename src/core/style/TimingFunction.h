#pragma once

#include <QEasingCurve>

namespace quillo {

// The platform's named animation timing functions as easing curves (cubic Béziers from 0,0 to 1,1
// through the two control points the platform gives them).
class TimingFunction {
public:
    // Control points (0.25, 0.1) and (0.25, 1): the curve of a transition without a timing of its
    // own.
    static QEasingCurve defaultTiming();
    // (0.42, 0) and (1, 1).
    static QEasingCurve easeIn();
    // (0, 0) and (0.58, 1).
    static QEasingCurve easeOut();
    // (0.42, 0) and (0.58, 1): the curve of a plain view animation.
    static QEasingCurve easeInEaseOut();
};

} // namespace quillo
