#pragma once

#include <QRectF>
#include <QSizeF>

namespace quillo {

// Where the two screens of an animated screen change start and end, in the coordinates of the area
// that shows them (origin at its top-left corner). "Incoming" is the screen shown afterwards,
// "outgoing" the one shown before.
class ScreenTransition {
public:
    enum class Kind {
        // Navigation push: the incoming screen slides in from the right edge while the outgoing one
        // moves a third of the width to the left, under it.
        slideFromRight,
        // Navigation pop: the outgoing screen slides out to the right over the incoming one, which
        // comes back from a third of the width on the left.
        slideToRight,
        // Push from the bottom: the incoming screen comes up from the bottom edge and pushes the
        // outgoing one up and out.
        pushFromBottom,
        // Move-in from the bottom: the incoming screen comes up from the bottom edge over the
        // outgoing one, which stays (a modal presentation).
        moveInFromBottom,
        // Move-in from the top: the incoming screen comes down from the top edge over the
        // outgoing one, which stays; the opposite of the push from the bottom (pop to the
        // bottom).
        moveInFromTop,
        // The outgoing screen goes down and out over the incoming one, which stays (a modal
        // dismissal).
        revealToBottom,
    };

    struct Frames {
        QRectF incomingStart;
        QRectF incomingEnd;
        QRectF outgoingStart;
        QRectF outgoingEnd;
        bool incomingOnTop = true;
        bool operator==(const Frames&) const = default;
    };

    // How far the screen under a horizontal slide moves, as a share of the width.
    static constexpr double parallaxShare = 1.0 / 3.0;

    static Frames frames(Kind kind, QSizeF size);
};

} // namespace quillo
