/*
 * Every look comes from two presets built on the first call. The right-answer preset has no arrow
 * and takes both a tap and a pan. The wrong-answer preset shows the arrow and takes only a pan. A
 * wrong challenge answer copies the wrong colours and font but uses the right answer's
 * instruction. It has no arrow and takes only a tap, so it cannot be dragged away.
 */
#include "core/player/FeedbackBannerLook.h"

namespace quillo {

namespace {
constexpr double correctFontSize = 14;
constexpr double wrongFontSize = 12;
} // namespace

FeedbackBannerLook FeedbackBannerLook::forType(LessonFeedbackBannerType type) {
    static const FeedbackBannerLook correct{Color::colorWithHexString(u"#D9FFCB"),
                                            Color::tavoGreen(),
                                            Font::mediumWithSize(correctFontSize),
                                            QStringLiteral("TouchToContinue"),
                                            false,
                                            true,
                                            true};
    static const FeedbackBannerLook wrong{Color::colorWithHexString(u"#FFD9E0"),
                                          Color::colorWithHexString(u"#C60A2E"),
                                          Font::mediumWithSize(wrongFontSize),
                                          QStringLiteral("SwipeDown"),
                                          true,
                                          false,
                                          true};
    switch (type) {
    case LessonFeedbackBannerType::correct:
        return correct;
    case LessonFeedbackBannerType::wrong:
        return wrong;
    case LessonFeedbackBannerType::challengeWrong: {
        // The wrong colours, finished like a right answer: a challenge takes no second answer.
        FeedbackBannerLook look = wrong;
        look.instructionKey = correct.instructionKey;
        look.showsArrow = false;
        look.takesTap = true;
        look.takesPan = false;
        return look;
    }
    }
    // Reached only for a value outside the enum, such as one cast from an unknown integer, which
    // gets the right-answer look.
    return correct;
}

} // namespace quillo
