#pragma once

#include "core/player/LessonFlow.h"

#include <QPointF>

#include <variant>

namespace quillo {

// Tells a tap from a drag on the feedback banner, from the pointer's presses, moves and
// releases in screen coordinates. A press released within the slop is a tap; a move beyond it
// starts a pan, reported as began, then changed at every further move and ended at the release,
// each with the vertical distance from the press. A banner that takes no tap ignores short
// presses, one that takes no pan ignores drags, and a drag is never also a tap.
//
// The keys stand for the same gestures: a press of the focused banner from the keyboard does what
// the banner's instruction says (a banner that is tapped goes on; one that is only dragged away
// is dismissed, so the answer can be tried again), and Escape dismisses a banner that can be
// dragged away.
class BannerGesture {
public:
    struct Tap {
        bool operator==(const Tap&) const = default;
    };
    // The banner goes at once, as after a drag past a third of its height.
    struct Dismiss {
        bool operator==(const Dismiss&) const = default;
    };
    // Nothing to report, a tap, a report of the pan, or a dismissal by key.
    using Event = std::variant<std::monostate, Tap, BannerPan, Dismiss>;

    BannerGesture(bool takesTap, bool takesPan, double slop);

    void press(QPointF position);
    // `bannerHeight` travels with the pan so the receiver can judge how far it went.
    Event move(QPointF position, double bannerHeight);
    Event release(QPointF position, double bannerHeight);
    // The banner pressed from the keyboard.
    Event pressed() const;
    // Escape while the banner shows.
    Event cancelled() const;

private:
    enum class Phase { idle, pressed, panning, ignored };

    BannerPan pan(BannerPan::State state, QPointF position, double bannerHeight) const;

    bool m_takesTap;
    bool m_takesPan;
    double m_slop;
    Phase m_phase = Phase::idle;
    QPointF m_start;
};

} // namespace quillo
