/*
 * Runs a small phase machine over one pointer gesture. press arms it; the first move past the slop
 * either starts a pan or, for a banner that takes none, ignores the rest of the gesture; release
 * always returns to idle. Pan reports carry the vertical offset from the press, so an upward drag
 * is negative.
 */
#include "core/player/BannerGesture.h"

#include <QLineF>

namespace quillo {

BannerGesture::BannerGesture(bool takesTap, bool takesPan, double slop)
    : m_takesTap(takesTap), m_takesPan(takesPan), m_slop(slop) {}

void BannerGesture::press(QPointF position) {
    m_phase = Phase::pressed;
    m_start = position;
}

BannerGesture::Event BannerGesture::move(QPointF position, double bannerHeight) {
    switch (m_phase) {
    case Phase::pressed:
        // The slop is a radius: a move of 3 across and 4 down is 5 away, still inside a slop of 5.
        if (QLineF(m_start, position).length() <= m_slop)
            return {};
        if (!m_takesPan) {
            m_phase = Phase::ignored;
            return {};
        }
        m_phase = Phase::panning;
        return pan(BannerPan::State::began, position, bannerHeight);
    case Phase::panning:
        return pan(BannerPan::State::changed, position, bannerHeight);
    case Phase::idle:
    case Phase::ignored:
        break;
    }
    return {};
}

BannerGesture::Event BannerGesture::release(QPointF position, double bannerHeight) {
    // The phase is reset first, so a move after this release and before the next press reports
    // nothing.
    const Phase phase = std::exchange(m_phase, Phase::idle);
    if (phase == Phase::panning)
        return pan(BannerPan::State::ended, position, bannerHeight);
    // A release that never left the slop is a tap even when no move was reported.
    if (phase == Phase::pressed && m_takesTap && QLineF(m_start, position).length() <= m_slop)
        return Tap{};
    return {};
}

// A banner that cannot be tapped falls back to Escape's behaviour, so pressing a wrong-answer
// banner dismisses it.
BannerGesture::Event BannerGesture::pressed() const {
    return m_takesTap ? Event(Tap{}) : cancelled();
}

BannerGesture::Event BannerGesture::cancelled() const {
    return m_takesPan ? Event(Dismiss{}) : Event();
}

BannerPan BannerGesture::pan(BannerPan::State state, QPointF position, double bannerHeight) const {
    return BannerPan{state, position.y() - m_start.y(), bannerHeight};
}

} // namespace quillo
