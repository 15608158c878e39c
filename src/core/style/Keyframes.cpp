#include "core/style/Keyframes.h"

#include <algorithm>

namespace quillo {

void Keyframes::addKeyframe(double time, double value, KeyframeEasing easing) {
    // After every keyframe at the same time, so that the later-added one holds from that time on.
    const auto at = std::upper_bound(m_keyframes.begin(), m_keyframes.end(), time,
                                     [](double t, const Keyframe& k) { return t < k.time; });
    m_keyframes.insert(at, Keyframe{time, value, easing});
}

double Keyframes::valueAt(double time) const {
    if (m_keyframes.empty())
        return 0;
    // The first keyframe after t; the one before it is the last at or before t.
    const auto next = std::upper_bound(m_keyframes.begin(), m_keyframes.end(), time,
                                       [](double t, const Keyframe& k) { return t < k.time; });
    if (next == m_keyframes.begin())
        return next->value;
    if (next == m_keyframes.end())
        return m_keyframes.back().value;
    const Keyframe& from = *(next - 1);
    // next->time > from.time, so the stretch has a length.
    double progress = (time - from.time) / (next->time - from.time);
    if (from.easing == KeyframeEasing::easeInQuadratic)
        progress *= progress;
    return from.value + (next->value - from.value) * progress;
}

} // namespace quillo
