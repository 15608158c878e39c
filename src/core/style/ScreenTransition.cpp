/*
 * Maps each transition kind to the start and end frames of both screens, and to whether the
 * incoming screen is drawn on top. Every frame is the full-size rectangle at the origin, offset
 * along one axis.
 */
#include "core/style/ScreenTransition.h"

namespace quillo {

ScreenTransition::Frames ScreenTransition::frames(Kind kind, QSizeF size) {
    const QRectF shown(QPointF(0, 0), size);
    const double w = size.width();
    const double h = size.height();
    switch (kind) {
    case Kind::slideFromRight:
        // With width 300, the incoming screen starts at x 300 and the outgoing one ends at x -100,
        // a third of the width to the left.
        return {shown.translated(w, 0), shown, shown, shown.translated(-w * parallaxShare, 0),
                true};
    case Kind::slideToRight:
        return {shown.translated(-w * parallaxShare, 0), shown, shown, shown.translated(w, 0),
                false};
    case Kind::pushFromBottom:
        return {shown.translated(0, h), shown, shown, shown.translated(0, -h), true};
    case Kind::moveInFromBottom:
        return {shown.translated(0, h), shown, shown, shown, true};
    case Kind::moveInFromTop:
        return {shown.translated(0, -h), shown, shown, shown, true};
    case Kind::revealToBottom:
        return {shown, shown, shown, shown.translated(0, h), false};
    }
    // Reached only for a value outside the listed kinds; then neither screen moves.
    return {shown, shown, shown, shown, true};
}

} // namespace quillo
