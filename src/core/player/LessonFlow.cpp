/*
 * Drives one lesson screen. viewDidLoad parses the modules, decides whether an answer is needed
 * and sets the feedback text modules aside. The presenter then reports input through the option,
 * ordering, selection and code-run callbacks. Each answer sets m_status, rebuilds the modules
 * through m_assembly, counts an attempt, saves progress and shows a feedback banner under a fresh
 * BannerId. Continuing shows any pending badges first, then an animation ends in the next lesson
 * or the chapter end through the delegate. Callbacks that may outlive the flow hold a weak
 * pointer, which is why flows come from create.
 */
#include "core/player/LessonFlow.h"

#include "core/achievements/Badge.h"
#include "core/analytics/AnalyticsService.h"
#include "core/backend/User.h"
#include "core/catalogue/ProgressService.h"
#include "core/constants/AnalyticsConstants.h"
#include "core/constants/NotificationsConstants.h"
#include "core/content/LMRChapter.h"
#include "core/content/LMRLesson.h"
#include "core/content/LMRModuleCode.h"
#include "core/content/LMRModuleElementInputField.h"
#include "core/content/LMRModuleElementSelection.h"
#include "core/content/LMRModuleMultipleChoice.h"
#include "core/content/LMRModuleOrdering.h"
#include "core/content/LMRModuleText.h"
#include "core/content/LMRTutorial.h"

#include <algorithm>

namespace quillo {

namespace {

// Only selection and input-field elements make a text or code module need an answer.
bool hasInteractiveElement(const LMRModule& module) {
    const auto& elements = module.elements();
    return std::any_of(elements.begin(), elements.end(), [](const auto& element) {
        return dynamic_cast<const LMRModuleElementSelection*>(element.get()) ||
               dynamic_cast<const LMRModuleElementInputField*>(element.get());
    });
}

} // namespace

// weak_from_this, used for the banner and continue callbacks, works only on a flow owned by a
// shared_ptr, which create provides.
std::shared_ptr<LessonFlow> LessonFlow::create(std::shared_ptr<LMRLesson> lesson,
                                               LessonPresenter& presenter, QObject* screen) {
    return std::shared_ptr<LessonFlow>(new LessonFlow(std::move(lesson), presenter, screen));
}

// The lesson must not be null, since the initialisers dereference it; a lesson without an
// identifier is tracked and saved as lesson 0.
LessonFlow::LessonFlow(std::shared_ptr<LMRLesson> lesson, LessonPresenter& presenter,
                       QObject* screen)
    : m_lesson(std::move(lesson)), m_tutorial(m_lesson->tutorial()),
      m_lessonIdentifier(m_lesson->lessonId().value_or(0)), m_presenter(presenter),
      m_screen(screen) {}

QString LessonFlow::sourceScreen() {
    return AnalyticsConstants::lessonScreen();
}

void LessonFlow::viewDidLoad() {
    // The feedback modules are taken out before setupModules, so they appear only in the banner
    // and not among the lesson's modules.
    m_modules = LMRLessonParser::modulesForLesson(*m_lesson);
    m_actionRequired = computeActionRequired();
    if (m_actionRequired) {
        m_correctModule = takeFeedbackTextModule(LMRModuleVisibilityCorrect);
        m_wrongModule = takeFeedbackTextModule(LMRModuleVisibilityWrong);
    }
    m_isChallenge = m_lesson->isChallenge();
    m_startDate = Clock::current().now();
    // A lesson with nothing to answer counts as right on its first try, so the button press can
    // save it at once with one try.
    if (!m_actionRequired) {
        m_status = LessonStatus::correct;
        m_attempts = 1;
    }
    setupModules(false);
    // The solve button stays disabled until enableSolveButtonView sees a ticked option or an
    // ordering.
    if (m_assembly.hasSolveButton() && m_actionRequired)
        m_presenter.setSolveButtonEnabled(false);

    const auto chapter = m_lesson->chapter();
    m_presenter.setupProgressBar(chapter ? chapter->lessonsAndChallenges().size() : 0,
                                 solvedLessonsAndChallengesCount());
    // Every progress post, this flow's own from saveLessonProgress included, refreshes the bar.
    m_progressObserver = NotificationCenter::defaultCenter().addObserver(
        NotificationsConstants::tutorialProgress(), [this](const Notification&) {
            m_presenter.updateProgressBar(solvedLessonsAndChallengesCount());
        });
}

void LessonFlow::viewDidAppear() {
    AnalyticsService::trackScreen(AnalyticsConstants::lessonScreen(),
                                  {{AnalyticsConstants::courseID(), tutorialId()},
                                   {AnalyticsConstants::lessonID(), m_lessonIdentifier},
                                   {AnalyticsConstants::courseVersion(), tutorialVersion()}});
}

// Ordering and multiple choice always need an answer; text and code modules need one only when
// they hold an inline selection or input field.
bool LessonFlow::computeActionRequired() const {
    return std::any_of(m_modules.begin(), m_modules.end(), [](const auto& module) {
        if (dynamic_cast<const LMRModuleOrdering*>(module.get()) ||
            dynamic_cast<const LMRModuleMultipleChoice*>(module.get()))
            return true;
        const bool hasInlineElements = dynamic_cast<const LMRModuleText*>(module.get()) ||
                                       dynamic_cast<const LMRModuleCode*>(module.get());
        return hasInlineElements && hasInteractiveElement(*module);
    });
}

// Of several matching text modules the last one wins, and every module sharing its identifier is
// removed with it.
std::shared_ptr<LMRModule> LessonFlow::takeFeedbackTextModule(LMRModuleVisibility visibility) {
    std::shared_ptr<LMRModule> found;
    for (const auto& module : m_modules) {
        if (dynamic_cast<const LMRModuleText*>(module.get()) && module->visibility() == visibility)
            found = module;
    }
    if (found) {
        m_modules.removeIf(
            [&](const auto& module) { return module->identifier() == found->identifier(); });
    }
    return found;
}

// With reset, the status goes back to start before assembling, so the rebuilt views show no
// answer.
void LessonFlow::setupModules(bool reset) {
    if (reset)
        m_status = LessonStatus::start;
    m_presenter.setupModules(m_assembly.assemble(m_modules, m_status, reset, m_actionRequired));
}

// Presses are ignored once the next lesson is starting, so the finish runs once.
void LessonFlow::buttonPressed() {
    if (m_startingNextLesson)
        return;
    if (!m_actionRequired) {
        m_status = LessonStatus::correct;
        saveLessonProgress();
        continueLesson();
        return;
    }
    if (startAnswer())
        checkAnswer();
}

// The gate shared by every answer path; an answer it refuses changes nothing.
bool LessonFlow::startAnswer() {
    if (!acceptsAnswer())
        return false;
    m_presenter.noteFocus();
    return true;
}

void LessonFlow::selectedOption(const LMRModuleMultipleChoiceOption& option) {
    if (!acceptsAnswer())
        return;
    // Options are kept by address, so the module's option objects must outlive the set; ticking
    // one twice changes nothing.
    m_multipleChoiceChosenOptions.insert(&option);
    enableSolveButtonView();
}

void LessonFlow::deselectedOption(const LMRModuleMultipleChoiceOption& option) {
    if (!acceptsAnswer())
        return;
    m_multipleChoiceChosenOptions.remove(&option);
    enableSolveButtonView();
}

void LessonFlow::enableSolveButtonView() {
    hideFeedbackBanner();
    if (!m_assembly.hasSolveButton())
        return;
    // Any reported ordering enables the button, even one the learner never changed.
    m_presenter.setSolveButtonEnabled(!m_multipleChoiceChosenOptions.isEmpty() || m_orderingItems ||
                                      !m_actionRequired);
}

void LessonFlow::itemsOrderUpdated(const QList<LMRModuleOrderingItem>& items) {
    if (!acceptsAnswer())
        return;
    m_orderingItems = items;
    enableSolveButtonView();
}

void LessonFlow::checkAnswer() {
    // Once an ordering has been reported it decides the answer; otherwise the ticked options do.
    const bool right = m_orderingItems ? LMRModuleOrdering::itemsInCorrectOrder(*m_orderingItems)
                                       : multipleChoiceAnswerIsRight();
    const bool multipleChoiceView = m_assembly.multipleChoiceModule() != nullptr;
    if (right) {
        m_status = LessonStatus::correct;
        if (multipleChoiceView)
            m_presenter.showCorrectAnswers();
        setupModules(false);
    } else {
        // Modules for a wrong answer are not shown for these exercises: only the banner's text.
        m_status = LessonStatus::wrong;
        if (m_isChallenge && multipleChoiceView)
            m_presenter.showCorrectAnswers();
    }
    showFeedbackBannerView();
}

// Every correct option ticked and no other; no tick at all passes (the solve button stays
// disabled until one is made).
bool LessonFlow::multipleChoiceAnswerIsRight() const {
    // E.g. with options A and B correct and C wrong, ticking A and B passes, while A alone, or A,
    // B and C, fails.
    const auto& module = m_assembly.multipleChoiceModule();
    if (m_multipleChoiceChosenOptions.isEmpty() || !module)
        return true;
    const auto& options = module->options();
    return std::all_of(options.begin(), options.end(), [this](const auto& option) {
        return option.correct() == m_multipleChoiceChosenOptions.contains(&option);
    });
}

void LessonFlow::optionWasSelected(const LMRModuleElementSelectionOption& option) {
    if (!startAnswer())
        return;
    if (m_assembly.hasViewWithSelection())
        m_presenter.setSelectionText(option.attributedString());
    // Kept so that clearSelection knows a choice is showing.
    m_selectedOption = option;
    const auto card = m_assembly.answerOutputCard();
    // Output is shown only for a correct option with an output card.
    if (option.correct() && card)
        m_presenter.showOutputWithSelectionOption(*card, option);
    m_status = option.correct() ? LessonStatus::correct : LessonStatus::wrong;
    // Unlike the solve-button exercises, a wrong choice shows the wrong-only modules.
    setupModules(false);
    showFeedbackBannerView();
}

// With a choice showing, clearing hides the banner and the output; with none, the options wiggle
// instead.
void LessonFlow::clearSelection() {
    if (!acceptsAnswer())
        return;
    if (m_selectedOption) {
        hideFeedbackBanner();
        if (const auto card = m_assembly.answerOutputCard())
            m_presenter.hideOutput(*card);
        m_selectedOption.reset();
    } else if (m_assembly.hasSelectionOptionsView()) {
        m_presenter.wiggleOptions();
    }
}

// Any run of the code counts as right; the input itself is not checked.
void LessonFlow::runCodeWith(const QString& input) {
    if (!startAnswer())
        return;
    if (const auto card = m_assembly.answerOutputCard())
        m_presenter.showOutputWithUserInput(*card, input);
    m_presenter.endEditing();
    m_status = LessonStatus::correct;
    setupModules(false);
    showFeedbackBannerView();
}

// Return in an empty field does nothing.
void LessonFlow::returnWasPressed(const QString& input) {
    if (!input.isEmpty())
        runCodeWith(input);
}

// An edit after an answer returns the lesson to start, hiding the output, the conditional modules
// and the banner. Further edits do nothing until the next answer, because the status is already
// start.
void LessonFlow::textFieldDidChangeWithTextField() {
    if (!acceptsAnswer() || m_status == LessonStatus::start)
        return;
    m_status = LessonStatus::start;
    if (const auto card = m_assembly.answerOutputCard())
        m_presenter.hideOutput(*card);
    m_presenter.hideConditionalModuleViews(m_assembly.conditionalModuleViews(m_modules));
    m_presenter.updateContentSize();
    hideFeedbackBanner();
}

void LessonFlow::showFeedbackBannerView() {
    // A challenge takes one answer: interaction and the bottom bars are switched off, and
    // m_answerTaken blocks drags and dismissals of its banner.
    if (m_isChallenge) {
        m_presenter.setModuleInteraction(false);
        if (m_assembly.placedBottomBar() != ModuleAssembly::BottomBar::none)
            m_presenter.disableBottomBars();
        m_answerTaken = true;
    }
    // A wrong challenge answer is saved with 0 tries. Otherwise each answer adds one, e.g. wrong,
    // wrong, right saves 3 tries.
    if (m_isChallenge && m_status == LessonStatus::wrong)
        m_attempts = 0;
    else
        ++m_attempts;
    saveLessonProgress();
    // A banner still showing is removed at once rather than slid out before the new one shows.
    if (m_bannerView) {
        m_presenter.removeBanner(*m_bannerView);
        m_bannerView.reset();
    }
    LessonFeedbackBannerType type = LessonFeedbackBannerType::correct;
    std::shared_ptr<const LMRModule> module = m_correctModule;
    if (m_status == LessonStatus::wrong) {
        type = m_isChallenge ? LessonFeedbackBannerType::challengeWrong
                             : LessonFeedbackBannerType::wrong;
        module = m_wrongModule;
    }
    // Ids only grow, so the slide-out callback of an earlier banner never matches the new one.
    m_bannerView = ++m_lastBannerId;
    m_presenter.showBanner(*m_bannerView, type, module);
}

// Every caller slides the banner out. For an inline selection the lesson first goes back to
// the start with fresh views (an empty gap), so the learner can choose again.
void LessonFlow::hideFeedbackBanner() {
    if (!m_bannerView || bannerIsLeaving())
        return;
    // Marked as leaving now, since the slide-out callback comes later.
    m_leavingBanner = m_bannerView;
    if (m_assembly.hasViewWithSelection() && !m_startingNextLesson)
        setupModules(true);
    const BannerId banner = *m_bannerView;
    // Held weakly, so a flow destroyed before the slide ends ignores the callback.
    const std::weak_ptr<LessonFlow> self = weak_from_this();
    m_presenter.slideOutBanner(banner, [self, banner] {
        if (const auto flow = self.lock())
            flow->bannerSlidOut(banner);
    });
}

// The banner that slid out goes; a banner shown meanwhile stays the shown one.
void LessonFlow::bannerSlidOut(BannerId banner) {
    m_presenter.removeBanner(banner);
    if (m_bannerView == banner)
        m_bannerView.reset();
}

void LessonFlow::userSwippedWithRecognizer(const BannerPan& pan) {
    // Nothing happens without a banner, and a challenge's banner cannot be dragged.
    if (!m_bannerView || m_answerTaken)
        return;
    switch (pan.state) {
    case BannerPan::State::began:
        break;
    case BannerPan::State::changed:
        // An upward drag has a negative translation and leaves the banner in place.
        if (pan.translation >= 0)
            m_presenter.setBannerOffset(*m_bannerView, pan.translation);
        break;
    case BannerPan::State::ended:
        // E.g. a banner 90 high is dismissed by a drag of 31 and snaps back after one of 30.
        if (pan.translation > pan.bannerHeight / 3)
            dismissBanner();
        else
            m_presenter.snapBannerBack(*m_bannerView);
        break;
    case BannerPan::State::cancelled:
    case BannerPan::State::failed:
        m_presenter.snapBannerBack(*m_bannerView);
        break;
    }
}

void LessonFlow::dismissBanner() {
    if (!m_bannerView || m_answerTaken)
        return;
    hideFeedbackBanner();
}

// The first correct answer, or a challenge's one answer, is saved once per screen.
void LessonFlow::saveLessonProgress() {
    // Saves only if nothing was saved yet and the answer is right or the lesson is a challenge, so
    // a challenge's wrong answer is saved too.
    if (m_progressSynced || !(m_isChallenge || m_status == LessonStatus::correct))
        return;
    LessonProgress progress;
    progress.setTutorialId(tutorialId());
    progress.setTutorialVersion(tutorialVersion());
    progress.setLessonId(m_lessonIdentifier);
    progress.setStartedAt(m_startDate);
    progress.setCompletedAt(Clock::current().now());
    progress.setTries(m_attempts);
    // Kept for the duration that trackLessonEnd reports.
    m_lessonProgress = progress;
    ProgressService& service = ProgressService::shared();
    service.addProgress(progress);
    service.syncProgress();
    m_progressSynced = true;
    NotificationCenter::defaultCenter().post(NotificationsConstants::tutorialProgress(),
                                             m_tutorial);
}

void LessonFlow::continueButtonPressed() {
    continueLesson();
}

void LessonFlow::continueLesson() {
    // Pending badges come first; dismissed() removes the presented ones and calls back here to go
    // on.
    if (m_startingNextLesson || presentBadge())
        return;
    if (m_assembly.placedBottomBar() != ModuleAssembly::BottomBar::none)
        m_presenter.hideBottomBars();
    // Set before hiding the banner, so hideFeedbackBanner does not rebuild the modules of an
    // inline selection.
    m_startingNextLesson = true;
    hideFeedbackBanner();
    trackLessonEnd(AnalyticsConstants::finishLesson());
    const std::weak_ptr<LessonFlow> self = weak_from_this();
    m_presenter.startContinueAnimation([self] {
        if (const auto flow = self.lock())
            flow->openNextLessonOrChapterEnd();
    });
}

bool LessonFlow::presentBadge() {
    const auto& pending = User::shared()->pendingBadges();
    if (pending.isEmpty())
        return false;
    m_presentedBadges = pending;
    m_presenter.presentBadges(m_presentedBadges);
    return true;
}

void LessonFlow::dismissed() {
    User::shared()->removePendingBadges(std::exchange(m_presentedBadges, {}));
    continueLesson();
}

void LessonFlow::openNextLessonOrChapterEnd() {
    // Without a live delegate the animation ends with nothing opened.
    const auto delegate = m_delegate.lock();
    if (!delegate)
        return;
    if (const auto next = m_lesson->nextLesson())
        delegate->startLesson(next, m_screen, false);
    else if (const auto chapter = m_lesson->chapter())
        delegate->showChapterEndFor(chapter, m_screen);
}

void LessonFlow::close() {
    // Closing is ignored once the next lesson is starting, so no close event follows the finish
    // event.
    if (m_startingNextLesson)
        return;
    trackLessonEnd(AnalyticsConstants::closeLesson());
    m_presenter.pop();
}

void LessonFlow::trackLessonEnd(const QString& event) {
    // Sorted so the reported list does not depend on the set's order.
    QStringList types = m_assembly.lessonTypes().values();
    types.sort();
    QVariantMap properties{
        {AnalyticsConstants::courseID(), tutorialId()},
        {AnalyticsConstants::courseVersion(), tutorialVersion()},
        {AnalyticsConstants::lessonID(), m_lessonIdentifier},
        {AnalyticsConstants::attempts(), m_attempts},
        {AnalyticsConstants::duration(),
         m_lessonProgress ? QVariant(m_lessonProgress->duration()) : QVariant(0)},
        {AnalyticsConstants::isChallenge(), AnalyticsConstants::flag(m_isChallenge)},
        {AnalyticsConstants::lessonTypes(), types},
    };
    const bool correct = m_status == LessonStatus::correct;
    // Challenges report pass or fail on both events; other lessons add completed only when closed.
    if (m_isChallenge)
        properties.insert(AnalyticsConstants::challengePassed(), AnalyticsConstants::flag(correct));
    else if (event == AnalyticsConstants::closeLesson())
        properties.insert(AnalyticsConstants::completed(), AnalyticsConstants::flag(correct));
    AnalyticsService::trackEvent(event, properties);
}

// The catalogue guarantees every lesson a course with an identifier and a version.
qint64 LessonFlow::tutorialId() const {
    return m_tutorial ? m_tutorial->tutorialId().value_or(0) : 0;
}

qint64 LessonFlow::tutorialVersion() const {
    return m_tutorial ? m_tutorial->tutorialVersion().value_or(0) : 0;
}

qsizetype LessonFlow::solvedLessonsAndChallengesCount() const {
    const auto chapter = m_lesson->chapter();
    if (!chapter)
        return 0;
    const ProgressService& service = ProgressService::shared();
    // The solved count is the chapter's lesson progress entries plus its challenge score.
    return service.lessonProgressFor(*chapter).size() + service.challengeScoreFor(*chapter);
}

} // namespace quillo
