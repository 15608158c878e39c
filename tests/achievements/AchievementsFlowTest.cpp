/*
 * Tests the achievements flow against a fake view that records what it was told and a fake fetcher
 * that keeps each streaks and badges request, so a test can answer a request by index with a
 * failure or a success. Each test starts from a logged-in user set in SetUp and begins a load with
 * viewWillAppear, loadAchievements or userLoggedIn. It then answers the recorded requests and
 * calls nextTurn, because the flow applies answers on a later event-loop turn. Only after that
 * does it check the view's fields and the flow's item counts. The cases cover the login and
 * bad-connection states, partial failures, answers of replaced loads, pull to refresh, logout,
 * badge selection and answers that arrive after the flow is destroyed.
 */
#include "core/achievements/AchievementsFlow.h"
#include "core/backend/User.h"
#include "support/Fakes.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>

using namespace quillo;
using namespace Qt::StringLiterals;
using Section = AchievementsSection;

namespace {

// The screen as the flow sees it: what shows, and how often the overlay came.
class FakeView final : public AchievementsView {
public:
    void setCollectionHidden(bool hidden) override { collectionHidden = hidden; }
    void reloadData() override { ++reloads; }
    void showEmptyState(const AchievementsEmptyState& state) override { emptyState = state; }
    void hideEmptyState() override { emptyState.reset(); }
    bool isProgressVisible() const override { return progressVisible; }
    // Sets the flag that isProgressVisible reports and counts each call, so a test can tell a load
    // that showed the overlay from one that ran without it.
    void showProgress() override {
        progressVisible = true;
        ++progressShown;
    }
    void dismissProgress() override { progressVisible = false; }
    // Tests set refreshing to true to act as a pull; endRefreshing clearing it is how they see the
    // pull indicator stop.
    bool isRefreshing() const override { return refreshing; }
    void endRefreshing() override { refreshing = false; }
    // Each call is appended as one entry, so presented.size() counts presentations and
    // presented[i] holds that call's badges.
    void presentBadges(const QList<std::shared_ptr<Badge>>& badges) override {
        presented.append(badges);
    }
    void openAccountTab() override { ++accountTabOpened; }

    bool collectionHidden = false;
    int reloads = 0;
    // Empty means no empty state shows: showEmptyState stores the state and hideEmptyState resets
    // it.
    std::optional<AchievementsEmptyState> emptyState;
    bool progressVisible = false;
    int progressShown = 0;
    bool refreshing = false;
    QList<QList<std::shared_ptr<Badge>>> presented;
    int accountTabOpened = 0;
};

using FakeFetcher = test::FakeAchievementsFetcher;

// Each test gets a fresh view, fetcher and flow. These are built as members during construction,
// so the flow exists before SetUp sets the user identifier.
class AchievementsFlowTest : public test::IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        // With this identifier the user counts as logged in; tests that need the login state call
        // removeInfo themselves.
        User::shared()->setIdentifier(u"learner-1"_s);
    }

    // The main queue's turn after the answers.
    static void nextTurn() { QCoreApplication::processEvents(); }

    // Counts come in the order streaks, activities, badges, matching the three-element lists the
    // tests compare against.
    QList<qsizetype> itemCounts() const {
        return {flow->numberOfItemsInSection(Section::streaks),
                flow->numberOfItemsInSection(Section::acitivities),
                flow->numberOfItemsInSection(Section::badges)};
    }

    const std::shared_ptr<FakeView> view = std::make_shared<FakeView>();
    const std::shared_ptr<FakeFetcher> fetcher = std::make_shared<FakeFetcher>();
    // Members initialize in declaration order, so view and fetcher already exist when create
    // receives them.
    const std::shared_ptr<AchievementsFlow> flow = AchievementsFlow::create(view, fetcher);
};

} // namespace

TEST_F(AchievementsFlowTest, NobodyLoggedInGetsTheLoginStateWithoutARequest) {
    User::shared()->removeInfo();
    // Without a user, viewWillAppear sends no request and shows loginRequired with the collection
    // hidden and the overlay never shown.
    flow->viewWillAppear();
    EXPECT_TRUE(fetcher->streaks.isEmpty());
    EXPECT_TRUE(fetcher->badges.isEmpty());
    EXPECT_EQ(view->emptyState, AchievementsEmptyState::loginRequired());
    EXPECT_EQ(view->emptyState->imageName, u"achievements-empty-state");
    EXPECT_TRUE(view->collectionHidden);
    EXPECT_EQ(view->progressShown, 0);

    // In the login state the button opens the account tab instead of starting a load.
    flow->buttonWasPressed();
    EXPECT_EQ(view->accountTabOpened, 1);
    EXPECT_TRUE(fetcher->streaks.isEmpty()) << "the button leads away, it loads nothing";
}

TEST_F(AchievementsFlowTest, BothRequestsFailingShowTheBadConnectionStateWhoseButtonLoadsAgain) {
    // A logged-in load sends exactly one streaks and one badges request and shows the overlay
    // while the collection stays visible.
    flow->viewWillAppear();
    ASSERT_EQ(fetcher->streaks.size(), 1);
    ASSERT_EQ(fetcher->badges.size(), 1);
    EXPECT_TRUE(view->progressVisible);
    EXPECT_FALSE(view->collectionHidden);

    // streaksFail(0) answers request index 0, but the flow only applies it on the next turn, so
    // the overlay still shows right after.
    fetcher->streaksFail(0);
    EXPECT_TRUE(view->progressVisible) << "answers are applied on a later turn";
    nextTurn();
    EXPECT_FALSE(view->progressVisible) << "the first failure ends the overlay";
    EXPECT_FALSE(view->emptyState);

    // The error state appears only once both requests of the load have failed, and
    // failedRequestsCount reaches 2.
    fetcher->badgesFail(0);
    nextTurn();
    EXPECT_EQ(view->emptyState, AchievementsEmptyState::badConnection());
    EXPECT_EQ(view->emptyState->imageName, u"bad-connection");
    EXPECT_TRUE(view->collectionHidden);
    EXPECT_EQ(flow->failedRequestsCount(), 2);

    // From the bad-connection state the button starts a new load: one more request of each kind,
    // the failure count back at 0, and a second overlay.
    flow->buttonWasPressed();
    EXPECT_EQ(fetcher->streaks.size(), 2);
    EXPECT_EQ(fetcher->badges.size(), 2);
    EXPECT_EQ(flow->failedRequestsCount(), 0);
    EXPECT_TRUE(view->progressVisible);
    EXPECT_EQ(view->progressShown, 2);
    EXPECT_EQ(view->accountTabOpened, 0);

    // What the retry brings shows, in place of the empty state.
    fetcher->badgesArrive(1);
    nextTurn();
    EXPECT_FALSE(view->emptyState);
    EXPECT_FALSE(view->collectionHidden);
    EXPECT_FALSE(view->progressVisible);
}

TEST_F(AchievementsFlowTest, OneFailedRequestLeavesWhatTheOtherBroughtWithoutAnErrorState) {
    // Each case has one failing request and the per-section counts expected from whatever the
    // other request brought.
    struct Case {
        const char* name;
        bool streaksFail;
        QList<qsizetype> items;
    };
    const Case cases[] = {
        // Two streak rows without streaks, no week, the badges.
        {"streaks fail", true, {2, 0, 2}},
        {"badges fail", false, {2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case builds its own view, fetcher and flow so no state carries over; the fixture's
        // logged-in user still applies.
        auto caseView = std::make_shared<FakeView>();
        auto caseFetcher = std::make_shared<FakeFetcher>();
        const auto caseFlow = AchievementsFlow::create(caseView, caseFetcher);
        caseFlow->viewWillAppear();
        // Both answers are given before the single nextTurn, with the failing one first.
        if (c.streaksFail) {
            caseFetcher->streaksFail(0);
            caseFetcher->badgesArrive(0);
        } else {
            caseFetcher->badgesFail(0);
            caseFetcher->streaksArrive(0);
        }
        nextTurn();
        EXPECT_FALSE(caseView->emptyState);
        EXPECT_FALSE(caseView->collectionHidden);
        EXPECT_FALSE(caseView->progressVisible);
        EXPECT_EQ(caseFlow->failedRequestsCount(), 1);
        EXPECT_EQ((QList<qsizetype>{caseFlow->numberOfItemsInSection(Section::streaks),
                                    caseFlow->numberOfItemsInSection(Section::acitivities),
                                    caseFlow->numberOfItemsInSection(Section::badges)}),
                  c.items);
    }
}

TEST_F(AchievementsFlowTest, AFailedReloadKeepsTheContentAndShowsNoOverlay) {
    flow->viewWillAppear();
    fetcher->streaksArrive(0);
    // The second argument sets how many badges arrive, giving 5 items in the badge section.
    fetcher->badgesArrive(0, 5);
    nextTurn();
    ASSERT_EQ(itemCounts(), (QList<qsizetype>{2, 1, 5}));
    // Records the reload count so the last check proves the failed reload called reloadData no
    // more.
    const int reloads = view->reloads;

    // A second load while content exists leaves progressShown at 1, so no overlay comes back.
    flow->viewWillAppear();
    EXPECT_EQ(view->progressShown, 1) << "a load with content runs without the overlay";
    fetcher->streaksFail(1);
    fetcher->badgesFail(1);
    nextTurn();
    EXPECT_FALSE(view->emptyState);
    EXPECT_FALSE(view->collectionHidden);
    EXPECT_EQ(itemCounts(), (QList<qsizetype>{2, 1, 5}));
    // The streak from the first load, length 3 under streaksArrive's default, survives both
    // failures.
    EXPECT_EQ(flow->activeStreak()->length(), 3);
    EXPECT_EQ(view->reloads, reloads);
}

TEST_F(AchievementsFlowTest, ASuccessReplacesItsPartOnlyAndAnEmptyAnswerEmptiesIt) {
    flow->viewWillAppear();
    fetcher->streaksArrive(0, 3);
    fetcher->badgesArrive(0, 4);
    nextTurn();

    flow->loadAchievements();
    // Answers load 1's streaks with no active streak, no longest streak and an empty list. The
    // activities drop to 0, but the two streak rows stay while the badges still give content.
    fetcher->streaks.at(1).success(std::nullopt, std::nullopt, {});
    nextTurn();
    EXPECT_FALSE(flow->activeStreak());
    EXPECT_FALSE(flow->longestStreak());
    EXPECT_EQ(itemCounts(), (QList<qsizetype>{2, 0, 4})) << "the badges are still those of before";

    // Once the badges also come back empty, hasContent is false and even the streak rows go to 0.
    fetcher->badges.at(1).success({});
    nextTurn();
    EXPECT_FALSE(flow->hasContent());
    EXPECT_EQ(itemCounts(), (QList<qsizetype>{0, 0, 0}));
    EXPECT_FALSE(view->emptyState) << "a successful empty load leaves a blank list";
    EXPECT_FALSE(view->collectionHidden);
}

TEST_F(AchievementsFlowTest, AnswersOfAReplacedLoadAreDropped) {
    flow->viewWillAppear();
    // userLoggedIn starts load 1 while load 0 is still outstanding; the overlay is not shown a
    // second time.
    flow->userLoggedIn(); // a second load before the first has answered
    ASSERT_EQ(fetcher->streaks.size(), 2);
    EXPECT_EQ(view->progressShown, 1) << "the overlay already shows";

    // The first load's failures neither count nor show the bad-connection state.
    fetcher->streaksFail(0);
    fetcher->badgesFail(0);
    nextTurn();
    EXPECT_EQ(flow->failedRequestsCount(), 0);
    EXPECT_FALSE(view->emptyState);
    // The overlay stays because the replaced load's answers were ignored, not applied.
    EXPECT_TRUE(view->progressVisible);

    fetcher->streaksArrive(1, 9);
    // Load 1 gets a streak of length 9 and a badges failure; one failure of the current load shows
    // no error state.
    fetcher->badgesFail(1);
    nextTurn();
    EXPECT_EQ(flow->activeStreak()->length(), 9);
    EXPECT_FALSE(view->emptyState);

    // A late success of a replaced load changes nothing either.
    flow->loadAchievements();
    // Load 2's streaks answer arrives, but load 3 starts before the next turn. When the answer is
    // applied it belongs to a replaced load, so the length stays 9.
    fetcher->streaksArrive(2, 4);
    flow->loadAchievements();
    nextTurn();
    EXPECT_EQ(flow->activeStreak()->length(), 9);
}

TEST_F(AchievementsFlowTest, ASuccessAfterAnOlderBadConnectionStateShowsTheList) {
    flow->viewWillAppear();
    // Load 0 is replaced at once by load 1, and both of load 1's requests fail, which hides the
    // collection.
    flow->loadAchievements();
    fetcher->streaksFail(1);
    fetcher->badgesFail(1);
    nextTurn();
    ASSERT_TRUE(view->collectionHidden);

    // The learner pulls, and the answer of that load arrives.
    flow->loadAchievements();
    // Only load 2's badges answer comes, and that single success is enough to clear the error
    // state and show the list again.
    fetcher->badgesArrive(2);
    nextTurn();
    EXPECT_FALSE(view->collectionHidden);
    EXPECT_FALSE(view->emptyState);
}

TEST_F(AchievementsFlowTest, APullShowsNoOverlayAndItsIndicatorStopsAtTheFirstResult) {
    // Runs once with a failure and once with a success as the first answer; no viewWillAppear is
    // called, only loadAchievements.
    for (const bool firstFails : {false, true}) {
        SCOPED_TRACE(firstFails ? "failure first" : "success first");
        auto pullView = std::make_shared<FakeView>();
        auto pullFetcher = std::make_shared<FakeFetcher>();
        const auto pullFlow = AchievementsFlow::create(pullView, pullFetcher);
        // Refreshing is set before the load starts so the flow finds a pull in progress and skips
        // the overlay.
        pullView->refreshing = true;
        pullFlow->loadAchievements();
        EXPECT_EQ(pullView->progressShown, 0);
        if (firstFails)
            pullFetcher->badgesFail(0);
        else
            pullFetcher->badgesArrive(0);
        nextTurn();
        EXPECT_FALSE(pullView->refreshing);
        EXPECT_EQ(pullView->progressShown, 0);
    }
}

TEST_F(AchievementsFlowTest, ALogoutEmptiesTheSectionsAtOnceAndEndsTheRunningLoad) {
    flow->viewWillAppear();
    fetcher->streaksArrive(0);
    fetcher->badgesArrive(0);
    nextTurn();
    // Load 1 is left running while the pull indicator shows.
    flow->loadAchievements();
    view->refreshing = true;
    const int reloads = view->reloads;

    // The user is removed before userLoggedOut, so the flow reacts to a user who is already logged
    // out.
    User::shared()->removeInfo();
    flow->userLoggedOut();
    // The sections empty right away, with one reloadData call and the pull indicator ended.
    EXPECT_EQ(itemCounts(), (QList<qsizetype>{0, 0, 0}));
    EXPECT_EQ(view->reloads, reloads + 1);
    EXPECT_FALSE(view->refreshing);

    // Load 1's answers arrive after the logout and are dropped.
    fetcher->streaksArrive(1);
    fetcher->badgesArrive(1);
    nextTurn();
    EXPECT_FALSE(flow->hasContent()) << "the running load's answers come too late";

    flow->viewWillAppear();
    EXPECT_EQ(view->emptyState, AchievementsEmptyState::loginRequired());
    // The login state shows, and no third request is made: the count stays at the 2 from before.
    EXPECT_EQ(fetcher->streaks.size(), 2);
}

TEST_F(AchievementsFlowTest, OnlyABadgeOpensTheBadgeScreenWithThatOneBadge) {
    flow->viewWillAppear();
    fetcher->streaksArrive(0);
    fetcher->badgesArrive(0, 4);
    nextTurn();

    // Selections in the streaks and activities sections, and badge index 4 past the last of the
    // four badges, present nothing.
    flow->didSelectItem(Section::streaks, 0);
    flow->didSelectItem(Section::acitivities, 0);
    flow->didSelectItem(Section::badges, 4);
    EXPECT_TRUE(view->presented.isEmpty());

    flow->didSelectItem(Section::badges, 2);
    ASSERT_EQ(view->presented.size(), 1);
    ASSERT_EQ(view->presented[0].size(), 1);
    // The one presented badge is the same object as badges()[2], since shared_ptr equality
    // compares pointers.
    EXPECT_EQ(view->presented[0][0], flow->badges()[2]);
}

TEST_F(AchievementsFlowTest, AnswersAfterTheFlowIsGoneChangeNothing) {
    // This flow shares the fixture's view and fetcher. The fixture's flow never loaded, so request
    // index 0 belongs to shortLived.
    auto shortLived = AchievementsFlow::create(view, fetcher);
    shortLived->viewWillAppear();
    const std::weak_ptr<AchievementsFlow> gone = shortLived;
    shortLived.reset();
    ASSERT_TRUE(gone.expired());
    fetcher->streaksFail(0);
    fetcher->badgesArrive(0);
    nextTurn();
    // The overlay from viewWillAppear is still up and reloads stay 0, so neither answer reached
    // the view.
    EXPECT_TRUE(view->progressVisible) << "no step reached the view";
    EXPECT_EQ(view->reloads, 0);
}
