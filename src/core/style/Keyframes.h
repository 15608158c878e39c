#pragma once

#include <vector>

namespace quillo {

// How the stretch from a keyframe to the next one runs.
enum class KeyframeEasing {
    linear,
    // The stretch's progress q (0 to 1) becomes q * q: slow at first, fast at the end.
    easeInQuadratic,
};

struct Keyframe {
    double time = 0;
    double value = 0;
    // The easing of the stretch that starts at this keyframe.
    KeyframeEasing easing = KeyframeEasing::linear;

    bool operator==(const Keyframe&) const = default;
};

// A track of keyframes of one value over time (for the paging surface, time is the horizontal
// offset in page widths).
//
// The value at time t: before the first keyframe the first value, after the last the last value,
// in between interpolated from the keyframe before t to the one after it, eased as the earlier one
// says. Keyframes may be added in any order. Two keyframes at the same time make a jump: the
// earlier-added value holds up to that time (the stretch before it leads to it), the later-added
// one from that time on.
//
// The kinds of tracks a view has (ViewKeyframes) and what their values mean:
//   page      a page position p, possibly fractional or negative: the view's horizontal centre is
//             on the centre of page p, pageCenterX();
//   alpha     the view's opacity, 0 to 1;
//   scale     a uniform scale about the view's centre, which leaves its layout alone;
//   constraint multiplier (a track of its own)  a multiplier m: a layout constant becomes
//             m * (the reference frame's top + half its height), multipliedConstant().
class Keyframes {
public:
    void addKeyframe(double time, double value, KeyframeEasing easing = KeyframeEasing::linear);
    bool isEmpty() const { return m_keyframes.empty(); }
    // Ordered by time; keyframes at one time in the order they were added.
    const std::vector<Keyframe>& keyframes() const { return m_keyframes; }

    // 0 for an empty track.
    double valueAt(double time) const;

    // The x of a view's centre in the content when it is on page `page`.
    static double pageCenterX(double page, double pageWidth) {
        return page * pageWidth + pageWidth / 2;
    }
    static double multipliedConstant(double multiplier, double referenceTop,
                                     double referenceHeight) {
        return multiplier * (referenceTop + referenceHeight / 2);
    }

    bool operator==(const Keyframes&) const = default;

private:
    std::vector<Keyframe> m_keyframes;
};

// The tracks of one view; an empty track leaves that property of the view alone.
struct ViewKeyframes {
    Keyframes page;
    Keyframes alpha;
    Keyframes scale;
};

} // namespace quillo
