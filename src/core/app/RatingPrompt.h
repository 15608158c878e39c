#pragma once

#include <QString>

#include <optional>

namespace quillo {

// The rating prompt of the course list: once the learner has solved enough lessons, a first page
// asks whether the learner enjoys the application; "no" leads to a page that offers to send
// feedback, "yes" to one that offers a store rating; either answer on the second page ends the
// prompt for good.
class RatingPrompt {
public:
    enum class Page { enjoy, feedback, appStore };
    enum class Button { left, right };

    struct PageTexts {
        QString titleKey;
        QString leftButtonKey;
        QString rightButtonKey;
    };
    static PageTexts textsFor(Page page);

    // Due while the learner's preferences allow asking (none without a registered learner: never
    // due) and at least `threshold` lessons, and at least one, are solved.
    static bool isDue(std::optional<bool> canAskForAppRating, qint64 solvedLessons,
                      qint64 threshold);

    // What happens after an answer.
    enum class FollowUp { none, feedbackMail, rateApp };
    struct Answer {
        // The event reported, with "answer" true or false; none for an answer that reports
        // nothing before the transition.
        QString event;
        bool answer = false;
        // The event goes out when the prompt has ended rather than at once.
        bool reportedAtEnd = false;
        // The page slid in next; none ends the prompt, which then may not be asked again.
        std::optional<Page> nextPage;
        // Run after the prompt has ended.
        FollowUp followUp = FollowUp::none;
    };
    static Answer answerFor(Page page, Button button);
};

} // namespace quillo
