#pragma once

#include "core/player/LessonFeedbackBannerType.h"
#include "core/style/Color.h"
#include "core/style/Font.h"

#include <QString>

namespace quillo {

// How a feedback banner looks and which gestures it takes. A right answer and a wrong challenge
// answer are finished with a tap; a wrong answer outside a challenge is only dragged away, and it
// shows an arrow pointing down with the instruction above the feedback text.
struct FeedbackBannerLook {
    Color cardColor;
    Color instructionColor;
    Font instructionFont;
    // The localisation key of the instruction line.
    QString instructionKey;
    // The arrow between the instruction and the feedback text; without it the feedback text
    // stands above the instruction.
    bool showsArrow = false;
    bool takesTap = false;
    bool takesPan = false;

    static FeedbackBannerLook forType(LessonFeedbackBannerType type);
};

} // namespace quillo
