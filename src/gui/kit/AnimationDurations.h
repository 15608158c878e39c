#pragma once

namespace quillo {

// The one place the interface's animations take their lengths from: each asks for the length it
// is designed with and gets it scaled. At the default scale, 1, they play as designed; the widget
// tests set 0, so that every animation ends at once.
//
// Qt ends a 0 ms animation inside start() without ever showing its end value, so a scaled length
// is never below 1 ms: such an animation ends at the next animation tick with its end value, and
// its completion runs once, after start() has returned, as it does at full length. A designed
// length of 0 (no animation) stays 0.
class AnimationDurations {
public:
    static double scale();
    static void setScale(double scale);

    static int fromMilliseconds(int designed);
    static int fromSeconds(double designed);
};

} // namespace quillo
