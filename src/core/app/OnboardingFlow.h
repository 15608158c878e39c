#pragma once

#include "core/app/OnboardingView.h"
#include "core/platform/NotificationCenter.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <chrono>
#include <memory>
#include <optional>

namespace quillo {

class LMRTutorial;

// Where the pages of an onboarding pager lie, as page indices counted from 0. Pages 0 to 2 are
// always the introduction. Each layout puts every page on an index of its own, so that no page
// covers another: in the question flow and the course grid the login and sign-up page is kept
// on its index at every time, while the live pager keeps it on index 3 before time 4 and on 4
// from then on.
struct OnboardingPages {
    int pageCount = 5;
    int loginPage = 3;
    // The question pages: the previous-experience page, then the goal page, then the course
    // selection; none in a pager without them.
    std::optional<int> experiencePage;
    std::optional<int> goalPage;
    std::optional<int> courseSelectionPage;
    // The page of the course grid, under the fourth label; none in a pager without it.
    std::optional<int> courseGridPage;

    // The pager shown to learners: five pages, the login page on index 3 (index 4 is only its
    // far side and is never settled on).
    static OnboardingPages live() { return {}; }
    // The question flow: experience 3, goal 4, course selection 5 and the login page after
    // them on 6, seven pages in all. Reaching index 3 by scrolling locks the surface on the
    // experience page; the answers move on from there.
    static OnboardingPages questionFlow() { return {7, 6, 3, 4, 5, std::nullopt}; }
    // The course grid on index 3 with its two buttons, the login page on 4; five pages.
    static OnboardingPages courseGrid() {
        return {5, 4, std::nullopt, std::nullopt, std::nullopt, 3};
    }
};

struct OnboardingTiming {
    // The time from one typing frame to the next, and from arrival on page 1 to the first.
    std::chrono::milliseconds typingFrameInterval{300};
};

// The onboarding pager's rules, without its views: the page reached by scrolling and its
// tracking ("onboarding_<n>"), the pictures and page dot of each introduction page, the keyboard
// that types on page 1, the lock on the login page, the appearance events, the dismissal on
// "userLoggedIn", the answers of the question pages and the course grid's ticks and buttons.
//
// The screen owns the flow; the flow holds the screen weakly. Typing frames still due when the
// flow ends are dropped with it and keep nothing alive.
class OnboardingFlow {
public:
    // Reads the available courses, without course 344, for the course grid. Nothing is
    // tracked, observed or shown before start().
    explicit OnboardingFlow(std::weak_ptr<OnboardingView> view,
                            OnboardingPages pages = OnboardingPages::live(),
                            OnboardingTiming timing = {});
    ~OnboardingFlow();
    OnboardingFlow(const OnboardingFlow&) = delete;
    OnboardingFlow& operator=(const OnboardingFlow&) = delete;

    // "iPad-<name>" on a tablet, the name unchanged elsewhere.
    static QString prefixAssetName(const QString& name);
    // "<name>-quillo"; the logo's name takes it.
    static QString sufixAssetName(const QString& name);

    // Once the screen's views are in place: page 1 becomes the current page (tracked), the
    // flow starts observing "userLoggedIn" and page 0's state is set up.
    void start();
    // The surface moved: `time` is its horizontal offset divided by the page width (0 while it
    // has no width). Updates the current page (never to the page count, so the live pager
    // never tracks "onboarding_5"), the page's pictures, dot and typing frames, and locks the
    // surface on page index 3 (the login page, the experience page or the course grid) the
    // first time it gets there unless a page was already shown by the flow.
    void didScroll(double time);
    // Each time the screen comes on screen: tracks the screen "onboarding" and posts
    // "onboardginWasShown".
    void didAppear();

    // The previous-experience page's answer: without experience course 45 is selected; the
    // goal page gets the matching goals and is shown. Nothing without a goal page.
    void userHasExperience(bool experience);
    // The goal page's answer: without a goal course, the course selection is shown. Otherwise
    // the goal becomes the stored goal course; after a "no experience" answer course 344 leads
    // on to it (to nothing when the goal is no available course), else it is selected; then the
    // login page is shown at once.
    void goalSelectedWithCourse(std::optional<qint64> course);
    // The course selection's answer: the course is selected and the login page is shown.
    void courseSelected(qint64 course);
    // Shows the login page and stores the selected courses as the favourite courses, replacing
    // any earlier list (an empty selection stores an empty list).
    void showLoginWithAnimated(bool animated);
    // Moves the surface to that page; from then on the login page's lock never applies.
    void showPage(double page, bool animated);

    // A course grid tile ticked or unticked.
    void setTutorialSelected(qint64 tutorialId, bool selected);
    // "GetStarted": tracks "finish_onboarding" (with the ticked identifiers when there are any)
    // and shows the login page.
    void goOn();
    // "Skip": tracks "finish_onboarding" with "selected_topics" "none" and shows the login page,
    // which still stores the ticked courses.
    void skip();

    const OnboardingPages& pages() const { return m_pages; }
    // The courses offered by the course grid.
    const QList<std::shared_ptr<LMRTutorial>>& tutorials() const { return m_tutorials; }
    // The chosen course identifiers, each once, in the order they were chosen.
    const QList<qint64>& selectedTutorials() const { return m_selectedTutorials; }
    // The one-based number of the page nearest to the scroll position; 0 before start().
    int currentPage() const { return m_currentPage; }
    bool finishedOnboarding() const { return m_finishedOnboarding; }
    bool startTextAnimation() const { return m_startTextAnimation; }
    bool continueTextAnimation() const { return m_continueTextAnimation; }

private:
    void setCurrentPage(int page);
    // The keyboard and second text box of page 0 or 2.
    void setImagesForScreenNumber(int screen);
    void animateKeyboardAndScreen2();
    void showTypingFrame(int frame);
    void selectTutorial(qint64 tutorialId);
    void finishOnboarding(const QVariantMap& properties);

    std::weak_ptr<OnboardingView> m_view;
    OnboardingPages m_pages;
    OnboardingTiming m_timing;
    QList<std::shared_ptr<LMRTutorial>> m_tutorials;
    QList<qint64> m_selectedTutorials;
    int m_currentPage = 0;
    bool m_finishedOnboarding = false;
    bool m_startTextAnimation = true;
    bool m_continueTextAnimation = false;
    NotificationCenter::Observer m_loginObserver;
    // The typing frames' timers; going first when the flow ends, it drops the frames still due.
    QObject m_frames;
};

} // namespace quillo
