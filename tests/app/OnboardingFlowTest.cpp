/*
 * Drives OnboardingFlow through a fake pager that journals every request as text and reports each
 * scroll straight back through didScroll. Page tracking, the lock on the last page, the timed
 * typing pictures, notifications and the answers to the question pages can then be read from the
 * journal, UserDefaults and the recorded analytics. Before each test the fixture writes a
 * five-course catalogue into a bundle. make() or start() must run before flow is used: they build
 * the flow with a 25 ms frame interval and set view->flow so that scroll reports reach it. start()
 * also clears the pictures that page zero shows, so tests see only what follows.
 */
#include "support/TestEnvironment.h"
#include "support/Waiting.h"

#include "core/app/OnboardingFlow.h"
#include "core/catalogue/TutorialService.h"
#include "core/constants/AnalyticsConstants.h"
#include "core/constants/NotificationsConstants.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/NotificationCenter.h"
#include "core/platform/UserDefaults.h"
#include "core/style/DeviceProfile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>

using namespace quillo;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The pager as a journal of what the flow asked of it. Like a real surface it reports every
// move back to the flow.
class FakeOnboardingView final : public OnboardingView {
public:
    // Calling back into the flow from inside scrollToPage is what turns a requested move into a
    // page change: the lock's own "scroll 3" comes back as didScroll(3), which tracks
    // onboarding_4. The null check lets a test clear flow once the flow is gone.
    void scrollToPage(double page, bool animated) override {
        // QString::arg prints a whole double without decimals, so a scroll to 3.0 is journalled as
        // "scroll 3".
        journal << u"scroll %1%2"_s.arg(page).arg(animated ? u" animated"_s : QString());
        if (flow)
            flow->didScroll(page);
    }
    void setScrollEnabled(bool enabled) override {
        journal << (enabled ? u"scrolling on"_s : u"scrolling off"_s);
    }
    void setPageControlHidden(bool hidden) override {
        journal << (hidden ? u"dots hidden"_s : u"dots shown"_s);
    }
    // Stays -1 until the flow sets a dot; the dot is the zero-based page index, one less than
    // currentPage.
    void setCurrentPageDot(int index) override { dot = index; }
    // Each picture is recorded as keyboard and text box separated by a space; its time only means
    // something in a test that has started clock.
    void showTypingPictures(const QString& keyboard, const QString& textBox) override {
        pictures << keyboard + u' ' + textBox;
        pictureTimes << clock.elapsed();
    }
    // True by default; a test sets it false to see an experience answer ignored.
    bool hasGoalPage() const override { return goalPage; }
    void showGoalsForExperience(bool experienced) override {
        journal << (experienced ? u"goals experienced"_s : u"goals new"_s);
    }
    void dismiss(bool animated) override {
        journal << (animated ? u"dismiss animated"_s : u"dismiss"_s);
    }

    // Not owned; make() sets it, and a test that destroys the flow clears it before anything
    // scrolls again.
    OnboardingFlow* flow = nullptr;
    bool goalPage = true;
    int dot = -1;
    QStringList journal;
    QStringList pictures;
    QList<qint64> pictureTimes;
    QElapsedTimer clock;
};

// One typing frame falls due per interval after arriving on page 1, so the four frames span 100
// ms.
constexpr auto frameInterval = 25ms;

// A catalogue in which course 344 is available, with 186 unavailable.
const char* const catalogue = R"({"tutorials": [
    {"id": 45, "title": "Programming basics", "isAvailable": true},
    {"id": 344, "title": "Data and algorithms", "isAvailable": true},
    {"id": 97, "title": "CSS", "isAvailable": true},
    {"id": 127, "title": "Swift", "isAvailable": true},
    {"id": 186, "title": "Ethical hacking", "isAvailable": false}
]})";

// Gives each test an isolated root whose bundle holds the catalogue below; the tests expect
// neither 344 nor the unavailable 186 to be offered.
class OnboardingFlowTest : public test::IsolatedTest {
protected:
    // Writes the catalogue to <root>/bundle/tutorials/tutorials.json and points the app at that
    // bundle; the assertion stops the test when the file cannot be opened.
    void SetUp() override {
        IsolatedTest::SetUp();
        const QString bundle = root() + u"/bundle"_s;
        QDir().mkpath(bundle + u"/tutorials"_s);
        QFile file(bundle + u"/tutorials/tutorials.json"_s);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(catalogue);
        file.close();
        useBundleAt(bundle);
    }

    // A new flow replaces and destroys the previous one, while the view is shared with it and
    // outlives it, so loops over cases reuse one journal.
    void make(OnboardingPages pages = OnboardingPages::live()) {
        flow = std::make_unique<OnboardingFlow>(view, pages, OnboardingTiming{frameInterval});
        view->flow = flow.get();
    }
    // flow->start() shows page zero's empty text box; clearing the pictures and their times
    // afterwards leaves only what later scrolls produce.
    void start(OnboardingPages pages = OnboardingPages::live()) {
        make(pages);
        flow->start();
        view->pictures.clear();
        view->pictureTimes.clear();
    }

    // The "onboarding_<n>" events tracked so far.
    static QStringList pageEvents() {
        // Keeps events in recorded order, so tests can compare whole sequences, repeats included.
        QStringList events;
        for (const QJsonObject& record : test::analyticsRecords()) {
            const QString event = record.value(u"event"_s).toString();
            if (event.startsWith(u"onboarding_"_s))
                events << event;
        }
        return events;
    }

    // Runs the event loop until every typing frame scheduled so far would have run.
    static void waitPastTypingFrames() {
        // Six intervals (150 ms) lie past the fourth frame's 100 ms with two intervals to spare;
        // the timer sets passed on the event loop that waitUntil runs, and a timeout fails the
        // assertion.
        bool passed = false;
        QTimer::singleShot(frameInterval * 6, [&] { passed = true; });
        ASSERT_TRUE(test::waitUntil([&] { return passed; }));
    }

    // For example frame(2) is "keyboard-2 onboarding-textbox-2-2", the expected pair of names for
    // the n-th typing picture.
    static QString frame(int n) { return u"keyboard-%1 onboarding-textbox-2-%1"_s.arg(n); }

    // Looks the course up in the shared TutorialService; the test that loads a catalogue without
    // 344 asserts that the lookup gives null.
    static std::shared_ptr<LMRTutorial> course(qint64 id) {
        return TutorialService::shared().tutorialWith(id);
    }

    // Shared with the flow through make(); a use count of one in a test shows that neither the
    // flow nor its pending frames hold another strong reference.
    std::shared_ptr<FakeOnboardingView> view = std::make_shared<FakeOnboardingView>();
    std::unique_ptr<OnboardingFlow> flow;
};

} // namespace

TEST_F(OnboardingFlowTest, SetUpOffersTheAvailableCoursesWithout344AndStartsOnPageOne) {
    // make() alone: the flow has read the catalogue and offers its tiles, but nothing is tracked
    // or shown before start().
    make();
    QList<qint64> offered;
    for (const auto& tutorial : flow->tutorials())
        offered << tutorial->tutorialId().value_or(-1);
    // Sorted because only the set of offered courses is asserted, not its order; value_or(-1)
    // makes a course without an id fail the comparison.
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, (QList<qint64>{45, 97, 127}));
    EXPECT_TRUE(flow->selectedTutorials().isEmpty());
    // Before any arrival the text animation is ready to start and none is under way.
    EXPECT_TRUE(flow->startTextAnimation());
    EXPECT_FALSE(flow->continueTextAnimation());
    EXPECT_TRUE(pageEvents().isEmpty());

    // Starting tracks page 1 once, sets the first dot and shows the empty text box, without asking
    // the pager to scroll or lock.
    flow->start();
    EXPECT_EQ(flow->currentPage(), 1);
    EXPECT_EQ(pageEvents(), QStringList{u"onboarding_1"_s});
    EXPECT_EQ(view->dot, 0);
    EXPECT_EQ(view->pictures, QStringList{u"keyboard-4 onboarding-textbox-2"_s});
    EXPECT_TRUE(view->journal.isEmpty());
}

TEST_F(OnboardingFlowTest, EachPageChangeIsTrackedOnceAndIndexFourNeverIs) {
    start();
    // Half-way rounds up; dragging back over it goes back a page.
    for (double time : {0.2, 0.49, 0.5, 0.8, 0.4, 0.6, 1.0, 1.7, 2.0, 2.4})
        flow->didScroll(time);
    // Tracing the reports: 0.5 rounds to index 1 (onboarding_2), 0.4 back to 0 (onboarding_1), 0.6
    // to 1 again (onboarding_2) and 1.7 to 2 (onboarding_3); the other values keep the index and
    // track nothing, and the first onboarding_1 came from start().
    EXPECT_EQ(pageEvents(), (QStringList{u"onboarding_1"_s, u"onboarding_2"_s, u"onboarding_1"_s,
                                         u"onboarding_2"_s, u"onboarding_3"_s}));
    EXPECT_EQ(view->dot, 2);
    EXPECT_FALSE(flow->finishedOnboarding());

    // Thrown from page 2 to 3.6 widths: index 4 counts for nothing, the lock brings the surface
    // back to index 3, which is page 4.
    flow->didScroll(3.6);
    // Skips the five earlier events, so only what the throw tracked is compared.
    EXPECT_EQ(pageEvents().mid(5), QStringList{u"onboarding_4"_s});
    EXPECT_EQ(flow->currentPage(), 4);
    // The order shows that the flow scrolls back to index 3 before it turns scrolling off and
    // hides the dots.
    EXPECT_EQ(view->journal, (QStringList{u"scroll 3"_s, u"scrolling off"_s, u"dots hidden"_s}));
    EXPECT_TRUE(flow->finishedOnboarding());

    // Locked once: later reports change nothing.
    flow->didScroll(4.0);
    flow->didScroll(3.0);
    // Still only the three entries from the lock, and six events in all.
    EXPECT_EQ(view->journal.size(), 3);
    EXPECT_FALSE(pageEvents().contains(u"onboarding_5"_s));
    EXPECT_EQ(pageEvents().size(), 6);
}

TEST_F(OnboardingFlowTest, ArrivingFromPageZeroTypesTheFourFramesOnce) {
    start();
    // Started just before the arrival, so each picture's time counts from it.
    view->clock.start();
    // Coming onto page 1 from page 0 schedules the four typing frames.
    flow->didScroll(1.0);
    ASSERT_TRUE(test::waitUntil([&] { return view->pictures.size() == 4; }));
    EXPECT_EQ(view->pictures, (QStringList{frame(1), frame(2), frame(3), frame(4)}));
    // Frame n comes n intervals after the arrival (a timer may fire a little early).
    for (int n = 1; n <= 4; ++n)
        EXPECT_GE(view->pictureTimes.at(n - 1), (frameInterval * n).count() * 9 / 10) << n;
    // Once all four frames have shown, the animation no longer counts as ready to start.
    EXPECT_FALSE(flow->startTextAnimation());

    // More scrolling on page 1 schedules the frames again, but the sequence has ended.
    flow->didScroll(0.9);
    waitPastTypingFrames();
    // No fifth picture: the sequence does not restart while the flow stays on page 1.
    EXPECT_EQ(view->pictures.size(), 4);

    // Back on page 0 the empty text box comes back and the next arrival types again.
    flow->didScroll(0.0);
    // The empty text box comes back at once on the return, not by a timer.
    EXPECT_EQ(view->pictures.last(), u"keyboard-4 onboarding-textbox-2"_s);
    view->pictures.clear();
    flow->didScroll(1.0);
    ASSERT_TRUE(test::waitUntil([&] { return view->pictures.size() == 4; }));
    // Ends on the last frame again, so the return to page 0 made the sequence ready once more.
    EXPECT_EQ(view->pictures.last(), frame(4));
}

TEST_F(OnboardingFlowTest, LeavingPageOneDropsTheFramesStillDue) {
    struct Case {
        const char* name;
        double leaveTo;
        // Every picture shown after start() in that case.
        QStringList pictures;
    };
    for (const Case& c :
         {Case{"back to page 0", 0.0, {u"keyboard-4 onboarding-textbox-2"_s}},
          // Coming back from page 2 keeps its pictures.
          Case{"on to page 2 and back", 2.0, {u"keyboard-4 onboarding-textbox-2-4"_s}}}) {
        SCOPED_TRACE(c.name);
        // start() makes a new flow for each case; the shared view keeps its journal, but its
        // pictures are cleared.
        start();
        // Arrives on page 1 and leaves again before the first 25 ms frame is due.
        flow->didScroll(1.0);
        flow->didScroll(c.leaveTo);
        // Only the page 2 case comes back; it shows the finished text box as a single picture
        // instead of typing it.
        if (c.leaveTo == 2.0)
            flow->didScroll(1.0);
        // Long enough for any frame left over from the first arrival to have fired; none may show.
        waitPastTypingFrames();
        EXPECT_EQ(view->pictures, c.pictures);
    }
}

TEST_F(OnboardingFlowTest, FramesDueWhenTheFlowEndsDoNothingAndHoldNothing) {
    start();
    flow->didScroll(1.0);
    // The frames now pending keep no strong reference to the view.
    EXPECT_EQ(view.use_count(), 1);
    // Destroys the flow while all four frames are still due.
    flow.reset();
    // The fake must not report later scrolls to the destroyed flow.
    view->flow = nullptr;
    waitPastTypingFrames();
    // Frames due after the destruction neither reach the view nor touch the flow.
    EXPECT_TRUE(view->pictures.isEmpty());
}

TEST_F(OnboardingFlowTest, PictureNamesTakeTheTabletPrefix) {
    // sufixAssetName appends a suffix and prefixAssetName adds the device's prefix, which is empty
    // on the phone profile.
    EXPECT_EQ(OnboardingFlow::prefixAssetName(OnboardingFlow::sufixAssetName(u"onboarding-logo"_s)),
              u"onboarding-logo-quillo"_s);
    // Switching to the tablet profile before the flow starts gives both the static names and the
    // flow's pictures the prefix.
    DeviceProfile::setCurrent(DeviceProfile::tablet());
    EXPECT_EQ(OnboardingFlow::prefixAssetName(OnboardingFlow::sufixAssetName(u"onboarding-logo"_s)),
              u"iPad-onboarding-logo-quillo"_s);
    start();
    // Page 2, back to 0, then onto 1: the expected pictures are page 2's finished box (0), page
    // 0's empty box (1), then the four typing frames (2 to 5), six in all.
    flow->didScroll(2.0);
    flow->didScroll(0.0);
    flow->didScroll(1.0);
    ASSERT_TRUE(test::waitUntil([&] { return view->pictures.size() == 6; }));
    EXPECT_EQ(view->pictures.at(0), u"iPad-keyboard-4 iPad-onboarding-textbox-2-4"_s);
    EXPECT_EQ(view->pictures.at(1), u"iPad-keyboard-4 iPad-onboarding-textbox-2"_s);
    EXPECT_EQ(view->pictures.at(5), u"iPad-keyboard-4 iPad-onboarding-textbox-2-4"_s);
}

TEST_F(OnboardingFlowTest, EachAppearanceTracksTheScreenAndPostsTheNotification) {
    // Counted through the observer handle, which has to stay alive for the whole test.
    int posted = 0;
    const auto observer = NotificationCenter::defaultCenter().addObserver(
        NotificationsConstants::onboardingWasShown(), [&](const Notification&) { ++posted; });
    start();
    const auto screens = [] {
        int count = 0;
        for (const QJsonObject& properties :
             test::analyticsEvents(AnalyticsConstants::screenView()))
            count += properties.value(AnalyticsConstants::screenName()) == u"onboarding"_s;
        return count;
    };
    // start() alone tracks no screen view.
    EXPECT_EQ(screens(), 0);
    flow->didAppear();
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(screens(), 1);
    // A second appearance posts and tracks again; nothing is deduplicated.
    flow->didAppear();
    EXPECT_EQ(posted, 2);
    EXPECT_EQ(screens(), 2);
}

TEST_F(OnboardingFlowTest, ALoginDismissesTheScreenWhileTheFlowLives) {
    start();
    // The flow listens for the login notification and asks the view for an animated dismissal.
    NotificationCenter::defaultCenter().post(NotificationsConstants::login());
    EXPECT_EQ(view->journal, QStringList{u"dismiss animated"_s});
    flow.reset();
    // Once the flow is destroyed the same notification reaches nobody, so its observation lasts
    // only as long as the flow.
    NotificationCenter::defaultCenter().post(NotificationsConstants::login());
    EXPECT_EQ(view->journal.size(), 1);
}

TEST_F(OnboardingFlowTest, TheQuestionAnswersLeaveTheirTraces) {
    struct Case {
        const char* name;
        bool experience;
        // goal is the goal tile's course (nullopt for a goal without one); favorites, goalCourse
        // and link are what the answers should leave behind.
        std::optional<qint64> goal;
        QList<qint64> favorites;
        std::optional<qint64> goalCourse;
        std::optional<qint64> link;
        QStringList moves;
    };
    for (const Case& c : {
             // Tracing the table: "no experience" selects 45, while an experienced answer selects
             // nothing; a goal's course joins the favorites only with experience and becomes 344's
             // next tutorial only without it; a goal jumps to page 6 without animation, and no
             // goal leads with animation through the course page 5 to 6, leaving the old goal 159
             // in place.
             Case{"no experience, goal",
                  false,
                  97,
                  {45},
                  97,
                  97,
                  {u"goals new"_s, u"scroll 4 animated"_s, u"scroll 6"_s}},
             Case{"experience, goal",
                  true,
                  97,
                  {97},
                  97,
                  std::nullopt,
                  {u"goals experienced"_s, u"scroll 4 animated"_s, u"scroll 6"_s}},
             Case{"no experience, course",
                  false,
                  std::nullopt,
                  {45, 127},
                  159,
                  std::nullopt,
                  {u"goals new"_s, u"scroll 4 animated"_s, u"scroll 5 animated"_s,
                   u"scroll 6 animated"_s}},
             Case{"experience, course",
                  true,
                  std::nullopt,
                  {127},
                  159,
                  std::nullopt,
                  {u"goals experienced"_s, u"scroll 4 animated"_s, u"scroll 5 animated"_s,
                   u"scroll 6 animated"_s}},
         }) {
        SCOPED_TRACE(c.name);
        // Reset before every case, since UserDefaults and the catalogue's course objects carry
        // over between cases; 159 is a value no answer produces, so an untouched goal still reads
        // 159.
        UserDefaults::standard().setFavoriteTutorials({159});
        UserDefaults::standard().setUserGoalCourse(159);
        // Unlinks 344 so that a link made by the case shows.
        course(344)->setNextTutorial(nullptr);
        view->journal.clear();
        start(OnboardingPages::questionFlow());
        flow->didScroll(3.0); // scrolled onto the experience page, which locks there
        // Drops the lock's entries so only the answers' moves are compared.
        view->journal.clear();

        flow->userHasExperience(c.experience);
        flow->goalSelectedWithCourse(c.goal);
        // A case without a goal goes on to pick course 127 on the course page.
        if (!c.goal)
            flow->courseSelected(127);

        EXPECT_EQ(view->journal, c.moves);
        EXPECT_EQ(UserDefaults::standard().favoriteTutorials(), c.favorites);
        EXPECT_EQ(UserDefaults::standard().userGoalCourse(), c.goalCourse);
        const auto next = course(344)->nextTutorial();
        // Compares ids, with nullopt meaning no link.
        EXPECT_EQ(next ? next->tutorialId() : std::nullopt, c.link);
        // Every path through the questions counts as finished.
        EXPECT_TRUE(flow->finishedOnboarding());
    }
}

TEST_F(OnboardingFlowTest, QuestionAnswersAtTheEdges) {
    // The question pages before any scroll; the journal is cleared of what start() did.
    start(OnboardingPages::questionFlow());
    view->journal.clear();

    // No goal page yet: nothing.
    view->goalPage = false;
    // With no goal page even the selection is skipped, and the flow is not finished.
    flow->userHasExperience(false);
    EXPECT_TRUE(view->journal.isEmpty());
    EXPECT_TRUE(flow->selectedTutorials().isEmpty());
    EXPECT_FALSE(flow->finishedOnboarding());

    // Answering "no experience" twice selects 45 once; the page moves keep the lock away.
    view->goalPage = true;
    flow->userHasExperience(false);
    flow->userHasExperience(false);
    // The repeated answer is not added twice.
    EXPECT_EQ(flow->selectedTutorials(), QList<qint64>{45});
    EXPECT_FALSE(view->journal.contains(u"scrolling off"_s));

    // No goal after "no experience": the course selection, nothing stored.
    UserDefaults::standard().setUserGoalCourse(159);
    flow->goalSelectedWithCourse(std::nullopt);
    EXPECT_EQ(view->journal.last(), u"scroll 5 animated"_s);
    // Without a goal the stored goal stays 159 and 344 gets no link.
    EXPECT_EQ(UserDefaults::standard().userGoalCourse(), 159);
    EXPECT_EQ(course(344)->nextTutorial(), nullptr);

    // A goal that is no available course is still the goal; the link is cleared.
    course(344)->setNextTutorial(course(97));
    flow->goalSelectedWithCourse(186);
    EXPECT_EQ(UserDefaults::standard().userGoalCourse(), 186);
    EXPECT_EQ(course(344)->nextTutorial(), nullptr);
    // Favorites still hold only 45: without experience the goal is not added to them.
    EXPECT_EQ(UserDefaults::standard().favoriteTutorials(), QList<qint64>{45});
}

TEST_F(OnboardingFlowTest, WithoutCourse344TheGoalIsStoredWithoutALink) {
    // Replaces the bundle with a fixture catalogue that has no course 344.
    useFixtureBundle(u"catalogue"_s);
    ASSERT_EQ(course(344), nullptr);
    start(OnboardingPages::questionFlow());
    flow->userHasExperience(false);
    flow->goalSelectedWithCourse(127);
    EXPECT_EQ(UserDefaults::standard().userGoalCourse(), 127);
    EXPECT_EQ(UserDefaults::standard().favoriteTutorials(), QList<qint64>{45});
    // Still the direct jump to page 6, although nothing could be linked.
    EXPECT_EQ(view->journal.last(), u"scroll 6"_s);
}

TEST_F(OnboardingFlowTest, TheLoginPageWithNothingChosenStoresAnEmptyList) {
    // A stale favorite that the login page has to overwrite.
    UserDefaults::standard().setFavoriteTutorials({97});
    start();
    flow->showLoginWithAnimated(true);
    // The login page is index 3 of the live pages, reached with animation.
    EXPECT_EQ(view->journal.last(), u"scroll 3 animated"_s);
    EXPECT_TRUE(UserDefaults::standard().favoriteTutorials().isEmpty());
}

TEST_F(OnboardingFlowTest, GridTicksFollowTheTiles) {
    start(OnboardingPages::courseGrid());
    // Ticking keeps the order of first ticks and ignores a repeat; unticking an id that is not
    // selected, such as 159, changes nothing.
    flow->setTutorialSelected(45, true);
    flow->setTutorialSelected(97, true);
    flow->setTutorialSelected(97, true);
    EXPECT_EQ(flow->selectedTutorials(), (QList<qint64>{45, 97}));
    flow->setTutorialSelected(127, true);
    flow->setTutorialSelected(127, false);
    flow->setTutorialSelected(159, false);
    EXPECT_EQ(flow->selectedTutorials(), (QList<qint64>{45, 97}));
    flow->setTutorialSelected(45, false);
    EXPECT_EQ(flow->selectedTutorials(), QList<qint64>{97});
}

TEST_F(OnboardingFlowTest, GridButtonsTrackTheChoiceAndShowTheLoginPage) {
    struct Case {
        const char* name;
        QList<qint64> ticked;
        bool skip;
        QJsonValue topics;
        QJsonValue guide;
    };
    // QJsonObject::value gives an undefined value for an absent key, so these cases assert that
    // the key was not tracked at all.
    const QJsonValue absent(QJsonValue::Undefined);
    for (const Case& c : {
             // With nothing ticked the finish event has neither key; with ticks the topics are the
             // ids joined by a dash and the guide is "false"; skipping reports "none" yet still
             // stores the ticked courses as favorites.
             Case{"go on, nothing ticked", {}, false, absent, absent},
             Case{"go on, two ticked", {45, 97}, false, u"45-97"_s, u"false"_s},
             Case{"skip, two ticked", {45, 97}, true, u"none"_s, u"false"_s},
         }) {
        SCOPED_TRACE(c.name);
        // The view persists across cases, so its journal is cleared.
        view->journal.clear();
        start(OnboardingPages::courseGrid());
        for (qint64 id : c.ticked)
            flow->setTutorialSelected(id, true);
        c.skip ? flow->skip() : flow->goOn();

        const QList<QJsonObject> events =
            test::analyticsEvents(AnalyticsConstants::finishOnboarding());
        ASSERT_FALSE(events.isEmpty());
        // last() because events from earlier cases stay in the same record.
        EXPECT_EQ(events.last().value(AnalyticsConstants::selectedTopics()), c.topics);
        EXPECT_EQ(events.last().value(AnalyticsConstants::guideSelection()), c.guide);
        EXPECT_EQ(view->journal.last(), u"scroll 4 animated"_s);
        EXPECT_EQ(UserDefaults::standard().favoriteTutorials(), c.ticked);
        EXPECT_TRUE(flow->finishedOnboarding());
    }
}
