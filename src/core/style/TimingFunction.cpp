/*
 * Builds each named curve as a single cubic Bézier segment from the implicit start (0, 0) to (1,
 * 1), bent by its two control points.
 */
#include "core/style/TimingFunction.h"

#include <QPointF>

namespace quillo {

namespace {
QEasingCurve bezier(QPointF c1, QPointF c2) {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(c1, c2, QPointF(1, 1));
    return curve;
}
} // namespace

QEasingCurve TimingFunction::defaultTiming() {
    return bezier({0.25, 0.1}, {0.25, 1.0});
}

QEasingCurve TimingFunction::easeIn() {
    return bezier({0.42, 0.0}, {1.0, 1.0});
}

QEasingCurve TimingFunction::easeOut() {
    return bezier({0.0, 0.0}, {0.58, 1.0});
}

QEasingCurve TimingFunction::easeInEaseOut() {
    return bezier({0.42, 0.0}, {0.58, 1.0});
}

} // namespace quillo
