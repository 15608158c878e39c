/*
 * Holds the rating prompt's rules as pure functions: the localisation keys of each page, whether
 * the prompt is due, and what an answer on a page reports, leads to and triggers afterwards.
 */
#include "core/app/RatingPrompt.h"

#include "core/constants/AnalyticsConstants.h"

namespace quillo {

RatingPrompt::PageTexts RatingPrompt::textsFor(Page page) {
    switch (page) {
    case Page::enjoy:
        return {QStringLiteral("RatingEnjoyTitle"), QStringLiteral("RatingEnjoyButtonNo"),
                QStringLiteral("RatingEnjoyButtonYes")};
    case Page::feedback:
        return {QStringLiteral("RatingFeedbackTitle"), QStringLiteral("RatingFeedbackButtonNo"),
                QStringLiteral("RatingFeedbackButtonYes")};
    case Page::appStore:
        // Breaking out of the switch lets the return after it serve appStore and any other value
        // of the enum.
        break;
    }
    return {QStringLiteral("RatingAppstoreTitle"), QStringLiteral("RatingAppstoreButtonNo"),
            QStringLiteral("RatingAppstoreButtonYes")};
}

bool RatingPrompt::isDue(std::optional<bool> canAskForAppRating, qint64 solvedLessons,
                         qint64 threshold) {
    // Zero solved lessons is never due, even when the threshold is zero or negative. With no
    // preference, value_or(false) makes the prompt not due.
    return canAskForAppRating.value_or(false) && solvedLessons != 0 && solvedLessons >= threshold;
}

RatingPrompt::Answer RatingPrompt::answerFor(Page page, Button button) {
    // The right button is the "yes" answer on every page, and it is the answer value reported.
    const bool yes = button == Button::right;
    switch (page) {
    case Page::enjoy:
        return {AnalyticsConstants::enjoyingApp(), yes, false,
                yes ? Page::appStore : Page::feedback, FollowUp::none};
    case Page::feedback:
        return {AnalyticsConstants::wantGiveFeedback(), yes, yes, std::nullopt,
                yes ? FollowUp::feedbackMail : FollowUp::none};
    case Page::appStore:
        break;
    }
    return {AnalyticsConstants::wantRate(), yes, false, std::nullopt,
            yes ? FollowUp::rateApp : FollowUp::none};
}

} // namespace quillo
