/*
 * Tests the feedback banner shown after an answer: which instruction, colours, font and gestures
 * each banner type gets, and how BannerGesture turns press, move and release reports into a tap, a
 * pan with its state and translation, or nothing. describe() flattens each event into text, and
 * drag() replays one press, moves and release, so whole gestures compare as string lists. The last
 * test checks that the pressed() and cancelled() events follow from the gestures a banner takes.
 */
#include "core/player/BannerGesture.h"
#include "core/player/FeedbackBannerLook.h"

#include <gtest/gtest.h>

using namespace quillo;
using namespace Qt::StringLiterals;

namespace {

// Movement within 10 points of the press may still end as a tap; the height is passed through into
// every pan report.
constexpr double kSlop = 10;
constexpr double kHeight = 120;

// One report of the gesture, as text: "-", "tap" or "<state> <translation> <height>".
QString describe(const BannerGesture::Event& event) {
    // Anything that is neither a Tap nor a BannerPan prints as "-".
    if (std::holds_alternative<BannerGesture::Tap>(event))
        return u"tap"_s;
    const auto* pan = std::get_if<BannerPan>(&event);
    if (!pan)
        return u"-"_s;
    // The array is indexed with the pan state's integer value.
    static const char* const states[] = {"began", "changed", "ended", "cancelled", "failed"};
    return u"%1 %2 %3"_s.arg(QLatin1String(states[int(pan->state)]))
        .arg(pan->translation)
        .arg(pan->bannerHeight);
}

// Presses at (100, 200), moves through the given heights and releases at the last one; every
// report the gesture gives, in order.
QStringList drag(BannerGesture& gesture, const QList<double>& ys) {
    gesture.press({100, 200});
    QStringList reports;
    // Every height but the last is a move, and the last is the release point; an empty list
    // releases where it pressed, at 200.
    for (qsizetype i = 0; i + 1 < ys.size(); ++i)
        reports << describe(gesture.move({100, ys[i]}, kHeight));
    reports << describe(gesture.release({100, ys.isEmpty() ? 200 : ys.last()}, kHeight));
    return reports;
}

} // namespace

TEST(FeedbackBannerLookTest, RightAnswersAndChallengesAreTappedAndOnlyAWrongAnswerIsDraggedAway) {
    struct Case {
        LessonFeedbackBannerType type;
        QString instruction;
        bool arrow, tap, pan;
        QString card, text;
        double fontSize;
    };
    // The correct banner takes both tap and pan, the wrong one only a pan and shows an arrow, and
    // challengeWrong only a tap. Both wrong kinds share colours and the 12-point font.
    const Case cases[] = {
        {LessonFeedbackBannerType::correct, u"TouchToContinue"_s, false, true, true, u"#D9FFCB"_s,
         u"#00C860"_s, 14},
        {LessonFeedbackBannerType::wrong, u"SwipeDown"_s, true, false, true, u"#FFD9E0"_s,
         u"#C60A2E"_s, 12},
        {LessonFeedbackBannerType::challengeWrong, u"TouchToContinue"_s, false, true, false,
         u"#FFD9E0"_s, u"#C60A2E"_s, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.instruction.toStdString() + (c.pan ? " pan" : " no pan"));
        const FeedbackBannerLook look = FeedbackBannerLook::forType(c.type);
        EXPECT_EQ(look.instructionKey, c.instruction);
        EXPECT_EQ(look.showsArrow, c.arrow);
        EXPECT_EQ(look.takesTap, c.tap);
        EXPECT_EQ(look.takesPan, c.pan);
        EXPECT_EQ(Color::hexStringFromColor(look.cardColor), c.card);
        EXPECT_EQ(Color::hexStringFromColor(look.instructionColor), c.text);
        EXPECT_EQ(look.instructionFont, Font::mediumWithSize(c.fontSize));
    }
}

TEST(BannerGestureTest, APressReleasedWithinTheSlopIsATapAndNeverAPan) {
    BannerGesture gesture(true, true, kSlop);
    EXPECT_EQ(drag(gesture, {}), QStringList{u"tap"_s});
    // Moves of 6 and 9 stay inside the 10-point slop, so the move reports nothing and the release
    // is a tap.
    EXPECT_EQ(drag(gesture, {206, 209}), (QStringList{u"-"_s, u"tap"_s}));
    // Wandering off and coming back is a drag that went nowhere, not a tap.
    EXPECT_EQ(drag(gesture, {230, 200}), (QStringList{u"began 30 120"_s, u"ended 0 120"_s}));
}

TEST(BannerGestureTest, ADragReportsEveryStepWithTheDistanceFromThePress) {
    BannerGesture gesture(true, true, kSlop);
    // Each translation is measured from the press at 200, not from the previous move: 215 gives
    // 15, 260 gives 60 and 180 gives -20. The first move past the slop reports "began".
    EXPECT_EQ(drag(gesture, {215, 260, 180, 250}),
              (QStringList{u"began 15 120"_s, u"changed 60 120"_s, u"changed -20 120"_s,
                           u"ended 50 120"_s}));
    // The next press starts afresh.
    EXPECT_EQ(drag(gesture, {}), QStringList{u"tap"_s});
}

TEST(BannerGestureTest, ABannerIgnoresTheGestureItDoesNotTake) {
    BannerGesture panOnly(false, true, kSlop);
    // Without taps, a press released in place reports nothing, while drags still report their pan.
    EXPECT_EQ(drag(panOnly, {}), QStringList{u"-"_s});
    EXPECT_EQ(drag(panOnly, {240, 260}), (QStringList{u"began 40 120"_s, u"ended 60 120"_s}));

    BannerGesture tapOnly(true, false, kSlop);
    // A banner that takes only taps reports nothing for a drag, whether or not it comes back.
    EXPECT_EQ(drag(tapOnly, {240, 260}), (QStringList{u"-"_s, u"-"_s}));
    // A drag that returns is still no tap.
    EXPECT_EQ(drag(tapOnly, {240, 200}), (QStringList{u"-"_s, u"-"_s}));
    EXPECT_EQ(drag(tapOnly, {}), QStringList{u"tap"_s});
}

TEST(BannerGestureTest, MovesAndReleasesWithoutAPressReportNothing) {
    BannerGesture gesture(true, true, kSlop);
    // With no press there is no gesture for a move or a release to continue.
    EXPECT_EQ(describe(gesture.move({0, 300}, kHeight)), u"-"_s);
    EXPECT_EQ(describe(gesture.release({0, 300}, kHeight)), u"-"_s);
}

TEST(BannerGestureTest, KeysDoWhatTheInstructionSays) {
    struct Case {
        LessonFeedbackBannerType type;
        QString afterReturn;
        QString afterEscape;
    };
    const Case cases[] = {
        {LessonFeedbackBannerType::correct, u"tap"_s, u"dismiss"_s},
        // "Swipe down": Return too takes the banner away, so the answer can be tried again.
        {LessonFeedbackBannerType::wrong, u"dismiss"_s, u"dismiss"_s},
        // A challenge cannot be tried again: only its tap goes on.
        {LessonFeedbackBannerType::challengeWrong, u"tap"_s, u"-"_s},
    };
    // describe() shows a Dismiss as "-", so keys are described here with a word of their own for
    // it.
    const auto describeKey = [](const BannerGesture::Event& event) {
        return std::holds_alternative<BannerGesture::Dismiss>(event) ? u"dismiss"_s
                                                                     : describe(event);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        const FeedbackBannerLook look = FeedbackBannerLook::forType(c.type);
        const BannerGesture gesture(look.takesTap, look.takesPan, kSlop);
        // pressed() gives what the case calls the Return result and cancelled() the Escape result,
        // both decided by the tap and pan the look allows.
        EXPECT_EQ(describeKey(gesture.pressed()), c.afterReturn);
        EXPECT_EQ(describeKey(gesture.cancelled()), c.afterEscape);
    }
}
