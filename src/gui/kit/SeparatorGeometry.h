#pragma once

#include <QLineF>
#include <QList>
#include <QRectF>

#include <optional>

namespace quillo {

// The rule of a separator: a horizontal line through the middle, short of each side, broken around
// a centred text when there is one.
class SeparatorGeometry {
public:
    static constexpr double sideInset = 5;
    static constexpr double textGap = 10;

    // The segments to stroke: one without text; with text (of the given width) one on each side,
    // leaving textGap of space next to it. The line lies at the top plus half the height rounded
    // up.
    static QList<QLineF> ruleSegments(const QRectF& bounds, std::optional<double> textWidth);
};

} // namespace quillo
