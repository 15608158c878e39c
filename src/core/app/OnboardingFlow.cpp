/*
 * Drives the onboarding pager from scroll positions and answers. didScroll maps the surface offset
 * to a page, swaps the introduction pictures and dot, arms or ends the typing frames, and locks
 * the surface at index 3. The question and grid handlers gather course identifiers and end by
 * showing the login page, which stores them as favourites. The view is held weakly and checked
 * before each use. Typing timers are parented to m_frames, so they die with the flow.
 */
#include "core/app/OnboardingFlow.h"

#include "core/analytics/AnalyticsService.h"
#include "core/catalogue/TutorialService.h"
#include "core/constants/AnalyticsConstants.h"
#include "core/constants/GeneralConstants.h"
#include "core/constants/NotificationsConstants.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/UserDefaults.h"
#include "core/style/Device.h"

#include <QStringList>
#include <QTimer>

#include <cmath>
#include <utility>

namespace quillo {

namespace {

// The frames of the typing keyboard; the last one ends the sequence.
constexpr int typingFrameCount = 4;

} // namespace

OnboardingFlow::OnboardingFlow(std::weak_ptr<OnboardingView> view, OnboardingPages pages,
                               OnboardingTiming timing)
    : m_view(std::move(view)), m_pages(pages), m_timing(timing) {
    // Excludes the second programming course from the grid's list; the other courses keep the
    // service's order.
    for (const std::shared_ptr<LMRTutorial>& tutorial :
         TutorialService::shared().availableTutorials()) {
        if (tutorial->tutorialId() != GeneralConstants::programmingTwoTutorialID())
            m_tutorials << tutorial;
    }
}

OnboardingFlow::~OnboardingFlow() = default;

QString OnboardingFlow::prefixAssetName(const QString& name) {
    return Device::iPad() ? QStringLiteral("iPad-") + name : name;
}

QString OnboardingFlow::sufixAssetName(const QString& name) {
    return name + QStringLiteral("-quillo");
}

void OnboardingFlow::start() {
    // Page 1 is set and tracked here, so the didScroll(0) below finds 0 + 1 already current and
    // tracks nothing more.
    setCurrentPage(1);
    m_loginObserver = NotificationCenter::defaultCenter().addObserver(
        NotificationsConstants::login(), [this](const Notification&) {
            if (const auto view = m_view.lock())
                view->dismiss(true);
        });
    didScroll(0);
}

void OnboardingFlow::didScroll(double time) {
    // lround rounds half away from zero: time 0.5 gives page 1, 2.4 gives page 2, and -0.6 gives
    // -1.
    const int page = static_cast<int>(std::lround(static_cast<float>(time)));
    // The page count is never made current: in the five-page pager, reaching index 4 leaves the
    // current page at 4.
    if (m_currentPage != page + 1 && page + 1 != m_pages.pageCount)
        setCurrentPage(page + 1);

    const auto view = m_view.lock();
    if (page == 0 || page == 2) {
        setImagesForScreenNumber(page);
        // Page 0 arms the typing for the next arrival on page 1; page 2 ends it.
        m_startTextAnimation = page == 0;
        m_continueTextAnimation = false;
    } else if (page == 1) {
        // Every callback on page 1 schedules a fresh set of frames; the two flags decide which
        // frames actually draw.
        animateKeyboardAndScreen2();
        m_continueTextAnimation = true;
    }
    // The dot moves only for introduction pages 0 to 2, not for overscroll or later pages.
    if (view && page >= 0 && page <= 2)
        view->setCurrentPageDot(page);

    const int lockedPage = 3;
    // The lock tests the raw time, not the rounded page. It applies once, and never after showPage
    // has set m_finishedOnboarding.
    if (time >= lockedPage && !m_finishedOnboarding) {
        m_finishedOnboarding = true;
        if (view) {
            // A surface thrown past the page comes back to it.
            view->scrollToPage(lockedPage, false);
            view->setScrollEnabled(false);
            view->setPageControlHidden(true);
        }
    }
}

void OnboardingFlow::didAppear() {
    AnalyticsService::trackScreen(AnalyticsConstants::onboardingScreen());
    NotificationCenter::defaultCenter().post(NotificationsConstants::onboardingWasShown());
}

void OnboardingFlow::setCurrentPage(int page) {
    m_currentPage = page;
    // The event name is the screen name, an underscore and the one-based page; for example, page 2
    // gives "<screen>_2".
    AnalyticsService::trackEvent(AnalyticsConstants::onboardingScreen() + u'_' +
                                 QString::number(page));
}

void OnboardingFlow::setImagesForScreenNumber(int screen) {
    const auto view = m_view.lock();
    if (!view)
        return;
    // Both pages show the last keyboard frame. Page 0 gets the text box without a frame suffix,
    // and page 2 gets the one for the last frame.
    view->showTypingPictures(prefixAssetName(QStringLiteral("keyboard-4")),
                             prefixAssetName(screen == 0
                                                 ? QStringLiteral("onboarding-textbox-2")
                                                 : QStringLiteral("onboarding-textbox-2-4")));
}

void OnboardingFlow::animateKeyboardAndScreen2() {
    // Every callback on page 1 schedules the frames again; the first last frame to run ends
    // the sequence, so it plays once per arrival from page 0.
    for (int frame = 1; frame <= typingFrameCount; ++frame)
        QTimer::singleShot(m_timing.typingFrameInterval * frame, &m_frames,
                           [this, frame] { showTypingFrame(frame); });
}

void OnboardingFlow::showTypingFrame(int frame) {
    // A frame draws only while it is armed by page 0 and page 1 is still the latest page.
    // Scrolling to page 0 or 2 clears m_continueTextAnimation, so pending frames draw nothing.
    if (!m_startTextAnimation || !m_continueTextAnimation)
        return;
    if (const auto view = m_view.lock())
        view->showTypingPictures(
            prefixAssetName(QStringLiteral("keyboard-%1").arg(frame)),
            prefixAssetName(QStringLiteral("onboarding-textbox-2-%1").arg(frame)));
    if (frame == typingFrameCount)
        m_startTextAnimation = false;
}

void OnboardingFlow::userHasExperience(bool experience) {
    const auto view = m_view.lock();
    // Without a live view or a goal page, the answer is dropped, including the course selection.
    if (!view || !view->hasGoalPage())
        return;
    // Pre-selecting here makes goalSelectedWithCourse see a non-empty selection, which it treats
    // as the no-experience path.
    if (!experience)
        selectTutorial(GeneralConstants::programmingTutorialID());
    view->showGoalsForExperience(experience);
    // showPage also sets m_finishedOnboarding, so the lock at index 3 no longer applies.
    if (m_pages.goalPage)
        showPage(*m_pages.goalPage, true);
}

void OnboardingFlow::goalSelectedWithCourse(std::optional<qint64> course) {
    if (!course) {
        if (m_pages.courseSelectionPage)
            showPage(*m_pages.courseSelectionPage, true);
        return;
    }
    if (!m_selectedTutorials.isEmpty()) {
        // The learner has no experience: the second programming course leads on to the goal.
        TutorialService& service = TutorialService::shared();
        if (const auto next = service.tutorialWith(GeneralConstants::programmingTwoTutorialID()))
            next->setNextTutorial(service.tutorialWith(*course));
    } else {
        selectTutorial(*course);
    }
    // Stored before the login page is shown, whichever branch ran.
    UserDefaults::standard().setUserGoalCourse(course);
    // The goal path shows the login page without animation; the course selection path animates it.
    showLoginWithAnimated(false);
}

void OnboardingFlow::courseSelected(qint64 course) {
    selectTutorial(course);
    showLoginWithAnimated(true);
}

void OnboardingFlow::showLoginWithAnimated(bool animated) {
    showPage(m_pages.loginPage, animated);
    // Runs after the move, replacing the stored favourites with the current selection, even when
    // it is empty.
    UserDefaults::standard().setFavoriteTutorials(m_selectedTutorials);
}

void OnboardingFlow::showPage(double page, bool animated) {
    // Set before moving, even when the target is index 3, so a later scroll never re-locks the
    // surface.
    m_finishedOnboarding = true;
    if (const auto view = m_view.lock())
        view->scrollToPage(page, animated);
}

void OnboardingFlow::setTutorialSelected(qint64 tutorialId, bool selected) {
    // selectTutorial never adds a duplicate, so a single removeOne clears the identifier.
    if (selected)
        selectTutorial(tutorialId);
    else
        m_selectedTutorials.removeOne(tutorialId);
}

void OnboardingFlow::selectTutorial(qint64 tutorialId) {
    if (!m_selectedTutorials.contains(tutorialId))
        m_selectedTutorials << tutorialId;
}

void OnboardingFlow::goOn() {
    QVariantMap properties;
    // With nothing ticked, finish_onboarding is tracked with no properties at all.
    if (!m_selectedTutorials.isEmpty()) {
        QStringList topics;
        // std::as_const keeps the range loop from detaching the implicitly shared list.
        for (qint64 tutorialId : std::as_const(m_selectedTutorials))
            topics << QString::number(tutorialId);
        properties = {{AnalyticsConstants::selectedTopics(), topics},
                      {AnalyticsConstants::guideSelection(), AnalyticsConstants::falseValue()}};
    }
    finishOnboarding(properties);
}

void OnboardingFlow::skip() {
    finishOnboarding({{AnalyticsConstants::selectedTopics(), AnalyticsConstants::none()},
                      {AnalyticsConstants::guideSelection(), AnalyticsConstants::falseValue()}});
}

void OnboardingFlow::finishOnboarding(const QVariantMap& properties) {
    AnalyticsService::trackEvent(AnalyticsConstants::finishOnboarding(), properties);
    // Both goOn and skip end here, so the ticked courses are stored as favourites in either case.
    showLoginWithAnimated(true);
}

} // namespace quillo
