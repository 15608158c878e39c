#pragma once

#include "core/content/LMRLessonParser.h"
#include "core/content/LMRModuleElementSelectionOption.h"
#include "core/content/LMRModuleMultipleChoiceOption.h"
#include "core/content/LMRModuleOrderingItem.h"
#include "core/content/LessonProgress.h"
#include "core/platform/Clock.h"
#include "core/platform/NotificationCenter.h"
#include "core/player/LessonPresenter.h"
#include "core/player/LessonStatus.h"
#include "core/player/LessonViewControllerDelegate.h"
#include "core/player/ModuleAssembly.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace quillo {

class Badge;
class LMRLesson;
class LMRTutorial;

// One report of the banner's pan recogniser.
struct BannerPan {
    enum class State { began, changed, ended, cancelled, failed };
    State state = State::began;
    // The vertical translation in the screen's view; downwards is positive.
    double translation = 0;
    double bannerHeight = 0;
};

// The lesson screen without its views: plays one lesson, judges the learner's one answer,
// reveals the modules the answer unlocks, shows the feedback banner, saves one progress record
// and hands over to the owner for the next lesson or the chapter end. It acts on the screen
// only through the presenter.
//
// The screen owns the flow and is its presenter, so the presenter outlives it; the completions
// the flow hands to the presenter hold the flow weakly. The owner (delegate) is held weakly.
//
// Input is not blocked during animations, so the flow ignores what can no longer apply: once a
// challenge has judged its answer, further answers (ticks, moves, choices, solves, runs, edits,
// gap taps) are ignored, both bottom bars are disabled and the banner cannot be dragged away
// (a challenge takes one answer and must stay finishable with the banner's tap); once the next
// lesson is starting, further continue, close and answer events are ignored.
class LessonFlow : public std::enable_shared_from_this<LessonFlow> {
public:
    // `screen` is the screen the owner replaces; the flow reads the lesson's course at once.
    static std::shared_ptr<LessonFlow> create(std::shared_ptr<LMRLesson> lesson,
                                              LessonPresenter& presenter,
                                              QObject* screen = nullptr);

    void setDelegate(std::weak_ptr<LessonViewControllerDelegate> delegate) {
        m_delegate = std::move(delegate);
    }

    // The screen's load: reads the lesson's modules, sets the feedback modules and the start
    // time, assembles the module views, sets up the progress bar and follows
    // "tutorialProgressWasFetched".
    void viewDidLoad();
    // Every appearance: the screen view "lesson" with the course, lesson and course version.
    void viewDidAppear();

    // The solve button: continues a lesson without an exercise, else judges the answer.
    void buttonPressed();
    // Ticks and unticks of the multiple-choice view. Ticks are told apart by object identity:
    // pass the elements of the module's own options() list (through a const reference), not
    // copies.
    void selectedOption(const LMRModuleMultipleChoiceOption& option);
    void deselectedOption(const LMRModuleMultipleChoiceOption& option);
    // The ordering view's whole list after a move.
    void itemsOrderUpdated(const QList<LMRModuleOrderingItem>& items);
    // An option card of the inline selection: chosen and judged at once.
    void optionWasSelected(const LMRModuleElementSelectionOption& option);
    // The gap was tapped (after it went back to its placeholder): withdraws the choice, or
    // shakes the option cards when nothing was chosen.
    void clearSelection();
    // The run button of a code module: shows the output for the input; a run is always right.
    void runCodeWith(const QString& input);
    // Return in the input field of a text module runs the input like the run button: a text
    // that is not empty runs. (A code module's view handles its own Return.)
    void returnWasPressed(const QString& input);
    // The learner edited the input: an answer that stood is withdrawn.
    void textFieldDidChangeWithTextField();
    // A tap on a correct or challengeWrong banner.
    void continueButtonPressed();
    // The banner's pan: it follows the finger downwards and is dismissed past a third of its
    // height; a drag that ends short of that, or is cancelled, snaps back.
    void userSwippedWithRecognizer(const BannerPan& pan);
    // The banner's key for going away (Escape, or Return on a banner that says to drag it
    // away): dismissed as by a drag past a third of its height, where a drag would be taken.
    void dismissBanner();
    // The header's close button: the "close_lesson" event, then the screen is popped. No
    // record is saved.
    void close();
    // The badge screen has gone: the badges it showed are no longer pending (others that came
    // meanwhile stay), and the lesson continues.
    void dismissed();
    // What the badge screen reports as its source: "lesson".
    static QString sourceScreen();

    LessonStatus status() const { return m_status; }
    qint64 attempts() const { return m_attempts; }
    // Whether the lesson has an exercise that needs an answer.
    bool actionRequired() const { return m_actionRequired; }
    bool startingNextLesson() const { return m_startingNextLesson; }
    // The modules of the column, in file order: the parser's, less the feedback modules.
    const LMRModules& modules() const { return m_modules; }
    const std::shared_ptr<LMRModule>& correctModule() const { return m_correctModule; }
    const std::shared_ptr<LMRModule>& wrongModule() const { return m_wrongModule; }
    const QSet<QString>& lessonTypes() const { return m_assembly.lessonTypes(); }
    // The banner now shown (also while it slides out); none without one.
    const std::optional<BannerId>& bannerView() const { return m_bannerView; }
    // Whether the banner shown is sliding out: it takes nothing more.
    bool bannerIsLeaving() const { return m_bannerView && m_bannerView == m_leavingBanner; }
    ModuleAssembly::BottomBar placedBottomBar() const { return m_assembly.placedBottomBar(); }

private:
    LessonFlow(std::shared_ptr<LMRLesson> lesson, LessonPresenter& presenter, QObject* screen);

    bool computeActionRequired() const;
    std::shared_ptr<LMRModule> takeFeedbackTextModule(LMRModuleVisibility visibility);
    void setupModules(bool reset);
    // Neither a challenge's answer nor the end of the lesson has closed answering.
    bool acceptsAnswer() const { return !m_answerTaken && !m_startingNextLesson; }
    // Every answer that is judged (a solve, a chosen option, a run) starts here: whether it is
    // taken, after the screen has noted its focus for the banner.
    bool startAnswer();
    void enableSolveButtonView();
    void checkAnswer();
    bool multipleChoiceAnswerIsRight() const;
    void showFeedbackBannerView();
    void hideFeedbackBanner();
    void bannerSlidOut(BannerId banner);
    void saveLessonProgress();
    void continueLesson();
    bool presentBadge();
    void openNextLessonOrChapterEnd();
    void trackLessonEnd(const QString& event);
    qint64 tutorialId() const;
    qint64 tutorialVersion() const;
    qsizetype solvedLessonsAndChallengesCount() const;

    std::shared_ptr<LMRLesson> m_lesson;
    std::shared_ptr<LMRTutorial> m_tutorial;
    qint64 m_lessonIdentifier = 0;
    LessonPresenter& m_presenter;
    QObject* m_screen = nullptr;
    std::weak_ptr<LessonViewControllerDelegate> m_delegate;

    LMRModules m_modules;
    std::shared_ptr<LMRModule> m_correctModule;
    std::shared_ptr<LMRModule> m_wrongModule;
    LessonStatus m_status = LessonStatus::start;
    bool m_actionRequired = true;
    bool m_isChallenge = false;
    qint64 m_attempts = 0;
    bool m_progressSynced = false;
    std::optional<Instant> m_startDate;
    std::optional<LessonProgress> m_lessonProgress;

    ModuleAssembly m_assembly;
    QSet<const LMRModuleMultipleChoiceOption*> m_multipleChoiceChosenOptions;
    std::optional<QList<LMRModuleOrderingItem>> m_orderingItems;
    std::optional<LMRModuleElementSelectionOption> m_selectedOption;
    bool m_answerTaken = false;
    bool m_startingNextLesson = false;

    std::optional<BannerId> m_bannerView;
    std::optional<BannerId> m_leavingBanner;
    BannerId m_lastBannerId = 0;
    QList<std::shared_ptr<Badge>> m_presentedBadges;
    NotificationCenter::Observer m_progressObserver;
};

} // namespace quillo
