/*
 * Holds the chapter-end screen's decisions: the single feedback answer and the banner's stage, and
 * sends the positive feedback and the goal through the shared services. The screen calls
 * bannerWasTapped; for presentGoalPicker it calls goalPickerWasPresented, then setGoal or not,
 * then goalPickerAnswered, and finally continuation to learn where to go. The goal-offered flag
 * lives in UserDefaults, so it holds across screens and launches.
 */
#include "core/app/ChapterEndFlow.h"

#include "core/app/ReportSheet.h"

#include "core/achievements/AchievementsService.h"
#include "core/analytics/AnalyticsService.h"
#include "core/catalogue/TutorialService.h"
#include "core/constants/AnalyticsConstants.h"
#include "core/content/LMRChapter.h"
#include "core/content/LMRTutorial.h"
#include "core/network/HttpError.h"
#include "core/platform/UserDefaults.h"

#include <QPointer>

namespace quillo {

ChapterEndFlow::ChapterEndFlow(std::shared_ptr<LMRChapter> chapter)
    : m_chapter(std::move(chapter)), m_tutorial(m_chapter ? m_chapter->tutorial() : nullptr) {}

std::shared_ptr<LMRChapter> ChapterEndFlow::nextChapter() const {
    return m_chapter ? m_chapter->nextChapter() : nullptr;
}

bool ChapterEndFlow::givePositiveChapterFeedback() {
    // With no course nothing is recorded, so the question stays open; the thumbs-down below has no
    // such condition.
    if (m_feedback != Feedback::none || !m_tutorial)
        return false;
    // The answer is taken before the request goes out, so a second tap while it runs is already
    // refused.
    m_feedback = Feedback::positive;
    // The event describes the request as it was sent, whenever the answer comes.
    const auto tracker = [chapter = m_chapter](bool succeeded) {
        return [properties = chapterFeedbackEventProperties(
                    *chapter, true, AnalyticsConstants::none(), succeeded, false)] {
            AnalyticsService::trackEvent(AnalyticsConstants::chapterFeedback(), properties);
        };
    };
    // The empty third argument sends no reason, matching the none reason the event reports.
    TutorialService::shared().provideFeedbackFor(*m_chapter, true, {}, tracker(true),
                                                 [failed = tracker(false)](const HttpError& error) {
                                                     // A request that was never sent (a course
                                                     // without a version) has no answer to track.
                                                     if (error.kind() != HttpError::Kind::NotSent)
                                                         failed();
                                                 });
    return true;
}

bool ChapterEndFlow::giveNegativeChapterFeedback() {
    if (m_feedback != Feedback::none)
        return false;
    m_feedback = Feedback::negative;
    return true;
}

QVariantMap ChapterEndFlow::chapterFeedbackEventProperties(const LMRChapter& chapter, bool enjoyed,
                                                           const QString& reason, bool succeeded,
                                                           bool descriptionGiven) {
    QVariantMap properties = ReportSheet::feedbackEventProperties(chapter.tutorial().get(), reason,
                                                                  succeeded, descriptionGiven);
    // A chapter without an id leaves the key out instead of sending an empty value.
    if (chapter.chapterId())
        properties.insert(AnalyticsConstants::chapterID(), *chapter.chapterId());
    properties.insert(AnalyticsConstants::enjoyed(), AnalyticsConstants::flag(enjoyed));
    return properties;
}

ChapterEndFlow::BannerTap ChapterEndFlow::bannerWasTapped() {
    if (m_stage != Stage::waiting)
        return BannerTap::ignore;
    // True once goalPickerWasPresented has stored the flag, so the picker is offered until it has
    // been shown once, whether or not a goal was then set.
    if (UserDefaults::standard().setGoalShownAfterChapterEnd()) {
        m_stage = Stage::continuing;
        return BannerTap::hideBannerAndContinue;
    }
    // Moving to pickingGoal at once makes further taps return ignore while the picker is up.
    m_stage = Stage::pickingGoal;
    return BannerTap::presentGoalPicker;
}

void ChapterEndFlow::goalPickerWasPresented() {
    UserDefaults::standard().setSetGoalShownAfterChapterEnd(true);
}

void ChapterEndFlow::setGoal(qint64 goal, QObject* context, std::function<void()> answered) {
    // A failed request changes nothing for the learner: the screen goes on all the same.
    const auto done = [context = QPointer<QObject>(context), answered = std::move(answered)] {
        if (context)
            answered();
    };
    AchievementsService::shared().updateGoal(goal, done, [done](const HttpError&) { done(); });
}

bool ChapterEndFlow::goalPickerAnswered() {
    if (m_stage != Stage::pickingGoal)
        return false;
    m_stage = Stage::continuing;
    return true;
}

ChapterEndFlow::Continuation ChapterEndFlow::continuation(bool hasDelegate) const {
    // && binds before ?:, so with no next chapter, or no delegate to open it, the screen falls
    // back to explore.
    return nextChapter() && hasDelegate ? Continuation::openNextChapter : Continuation::showExplore;
}

} // namespace quillo
