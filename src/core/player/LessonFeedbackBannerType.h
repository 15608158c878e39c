#pragma once

namespace quillo {

// The look of the feedback banner.
enum class LessonFeedbackBannerType {
    correct = 0,        // the answer was right
    wrong = 1,          // the answer was wrong outside a challenge: drag it away and try again
    challengeWrong = 2, // the answer was wrong in a challenge, which takes no second answer
};

} // namespace quillo
