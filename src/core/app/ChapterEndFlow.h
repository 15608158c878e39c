#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace quillo {

class LMRChapter;
class LMRTutorial;

// What the chapter-end screen decides, without its views: the one answer to "did you enjoy this
// chapter?", the banner tap that offers the daily goal the first time ever
// ("set_goal_after_chapter_end") and then leads on once, and where it leads.
//
//   waiting --tap, goal offered before--> continuing
//   waiting --tap--> pickingGoal --goal set (answered) or declined--> continuing
//
// Every other tap or answer is ignored, so the screen continues at most once.
class ChapterEndFlow {
public:
    enum class Feedback { none, positive, negative };
    enum class BannerTap { ignore, presentGoalPicker, hideBannerAndContinue };
    enum class Continuation {
        // The delegate opens the next chapter.
        openNextChapter,
        // The first tab goes back to its root and the explore tab is shown at its root.
        showExplore,
    };

    explicit ChapterEndFlow(std::shared_ptr<LMRChapter> chapter);

    const std::shared_ptr<LMRChapter>& chapter() const { return m_chapter; }
    // The chapter's course, read once.
    const std::shared_ptr<LMRTutorial>& tutorial() const { return m_tutorial; }
    std::shared_ptr<LMRChapter> nextChapter() const;

    Feedback feedback() const { return m_feedback; }
    // Thumbs-up: false, and nothing happens, when the chapter has no course or the question was
    // answered. Otherwise sends the positive feedback and, when the request ends, tracks
    // "chapter_feedback" with its outcome; nothing when it could not be sent (a course without a
    // version).
    bool givePositiveChapterFeedback();
    // Thumbs-down: false when the question was answered; the feedback sheet sends the rest.
    bool giveNegativeChapterFeedback();
    // The properties of "chapter_feedback".
    static QVariantMap chapterFeedbackEventProperties(const LMRChapter& chapter, bool enjoyed,
                                                      const QString& reason, bool succeeded,
                                                      bool descriptionGiven);

    BannerTap bannerWasTapped();
    // Records that the goal picker has been offered after a chapter end.
    static void goalPickerWasPresented();
    // Saves the goal with the backend; `answered` runs once the request ends, whatever its
    // outcome, unless `context` is gone by then.
    static void setGoal(qint64 goal, QObject* context, std::function<void()> answered);
    // The picker answered (a goal set or declined): true the one time the screen should now
    // hide the banner and continue.
    bool goalPickerAnswered();

    Continuation continuation(bool hasDelegate) const;

private:
    enum class Stage { waiting, pickingGoal, continuing };

    std::shared_ptr<LMRChapter> m_chapter;
    std::shared_ptr<LMRTutorial> m_tutorial;
    Feedback m_feedback = Feedback::none;
    Stage m_stage = Stage::waiting;
};

} // namespace quillo
