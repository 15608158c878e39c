/*
 * Table tests for the rating prompt's rules, which need no view: when the prompt is due, what each
 * button on each page reports and leads to, and which localisation keys each page uses. The title
 * key of the sibling application's button, by placement and by whether that application is
 * installed, is checked the same way.
 */
#include "core/app/RatingPrompt.h"
#include "core/app/SiblingApplication.h"

#include <gtest/gtest.h>

using namespace quillo;

TEST(RatingPromptTest, DueFromTheThresholdOnWhileAllowed) {
    struct Case {
        std::optional<bool> canAsk;
        qint64 solved, threshold;
        bool due;
    };
    // Due needs permission, at least one solved item and the solved count reaching the threshold:
    // 20 of 20 is due and 19 of 20 is not, while 1 of 0 is due and 0 of 0 is not.
    const Case cases[] = {
        {true, 19, 20, false},
        {true, 20, 20, true},
        {true, 35, 20, true},
        // Answered before: never again.
        {false, 35, 20, false},
        // No registered learner, so no preferences: never.
        {std::nullopt, 35, 20, false},
        // Nothing solved: never, whatever the threshold.
        {true, 0, 0, false},
        {true, 1, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RatingPrompt::isDue(c.canAsk, c.solved, c.threshold), c.due)
            << "allowed " << c.canAsk.value_or(-1) << " solved " << c.solved << " threshold "
            << c.threshold;
}

TEST(RatingPromptTest, EachAnswerLeadsOnOrEndsThePrompt) {
    using P = RatingPrompt::Page;
    using B = RatingPrompt::Button;
    using F = RatingPrompt::FollowUp;
    struct Case {
        P page;
        B button;
        const char* event;
        bool answer, atEnd;
        std::optional<P> next;
        F followUp;
    };
    // The left button answers false and the right one true on every page; only the enjoy page
    // leads on, to feedback after no and to the store page after yes, and only a yes on the
    // feedback page is reported at the end, with the feedback mail as its follow-up.
    const Case cases[] = {
        {P::enjoy, B::left, "enjoying_app", false, false, P::feedback, F::none},
        {P::enjoy, B::right, "enjoying_app", true, false, P::appStore, F::none},
        {P::feedback, B::left, "want_give_feedback", false, false, std::nullopt, F::none},
        // Only once the prompt has gone is the wish to write reported and the mail opened.
        {P::feedback, B::right, "want_give_feedback", true, true, std::nullopt, F::feedbackMail},
        {P::appStore, B::left, "want_rate", false, false, std::nullopt, F::none},
        {P::appStore, B::right, "want_rate", true, false, std::nullopt, F::rateApp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.page) << (c.button == B::left ? " left" : " right"));
        const RatingPrompt::Answer answer = RatingPrompt::answerFor(c.page, c.button);
        EXPECT_EQ(answer.event, QLatin1String(c.event));
        EXPECT_EQ(answer.answer, c.answer);
        EXPECT_EQ(answer.reportedAtEnd, c.atEnd);
        EXPECT_EQ(answer.nextPage, c.next);
        EXPECT_EQ(answer.followUp, c.followUp);
    }
}

// Each page has a title key and a key for each button; one page is checked in full and a single
// key of each of the others.
TEST(RatingPromptTest, EveryPageHasItsOwnTexts) {
    const auto store = RatingPrompt::textsFor(RatingPrompt::Page::appStore);
    EXPECT_EQ(store.titleKey, QStringLiteral("RatingAppstoreTitle"));
    EXPECT_EQ(store.leftButtonKey, QStringLiteral("RatingAppstoreButtonNo"));
    EXPECT_EQ(store.rightButtonKey, QStringLiteral("RatingAppstoreButtonYes"));
    EXPECT_EQ(RatingPrompt::textsFor(RatingPrompt::Page::enjoy).titleKey,
              QStringLiteral("RatingEnjoyTitle"));
    EXPECT_EQ(RatingPrompt::textsFor(RatingPrompt::Page::feedback).rightButtonKey,
              QStringLiteral("RatingFeedbackButtonYes"));
}

TEST(SiblingApplicationTest, ButtonsSayOpenWhenInstalledAndDownloadOtherwise) {
    using P = SiblingApplication::Placement;
    // When the application is installed, the key depends on where the button sits.
    EXPECT_EQ(SiblingApplication::buttonTitleKey(P::exploreTile, true),
              QStringLiteral("OpenInTavo"));
    EXPECT_EQ(SiblingApplication::buttonTitleKey(P::promotionSheet, true),
              QStringLiteral("OpenTavo"));
    // When it is not installed, both placements share one download key.
    for (P placement : {P::exploreTile, P::promotionSheet})
        EXPECT_EQ(SiblingApplication::buttonTitleKey(placement, false),
                  QStringLiteral("DownloadTavo"));
}
