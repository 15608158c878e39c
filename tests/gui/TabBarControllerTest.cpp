#include "StandInGuiTest.h"
#include "support/Fakes.h"

#include "gui/achievements/AchievementsViewController.h"
#include "gui/achievements/BadgeViewController.h"
#include "gui/app/WindowShell.h"
#include "gui/backend/AuthenticationViewController.h"
#include "gui/browse/ActionsManager.h"
#include "gui/browse/LMRExploreViewController.h"
#include "gui/browse/LMRTutorialChapterViewController.h"
#include "gui/browse/TabBar.h"
#include "gui/browse/TabBarController.h"
#include "gui/kit/Image.h"
#include "gui/kit/LMRNavigationBar.h"
#include "gui/kit/LMRNavigationController.h"
#include "gui/kit/LMRShareSheetViewController.h"
#include "gui/screens/ChapterEndBannerView.h"
#include "gui/screens/ChapterEndViewController.h"
#include "gui/screens/ReportingViewController.h"
#include "gui/screens/SettingsViewController.h"

#include "core/achievements/Badge.h"
#include "core/catalogue/TutorialService.h"
#include "core/constants/NotificationsConstants.h"
#include "core/content/LMRChapter.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/Localization.h"
#include "core/platform/NotificationCenter.h"
#include "core/platform/UserDefaults.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace quillo;
using namespace quillo::test;

namespace {

class TabBarControllerTest : public GuiTest {
protected:
    // Every test that drives the tab bar through ActionsManager depends on the registration made
    // here; WithoutARegisteredTabBarTheActionsDoNothing undoes it to show the actions then have no
    // effect.
    TabBarController* showTabBar() {
        auto* tabs = new TabBarController;
        showWithRoot(tabs);
        ActionsManager::setTabBarController(tabs);
        return tabs;
    }

    // A screen pushed on a tab, without animation; the navigation controller owns it.
    static RecordingViewController* push(TabBarController* tabs, TabBarItem item,
                                         bool hidesBottomBar) {
        // The mark is set before the push, so the controller already knows whether this screen
        // hides the bar when it arrives on the stack.
        auto* screen = new RecordingViewController;
        TabBarController::setHidesBottomBarWhenPushed(screen, hidesBottomBar);
        // The item's integer value indexes viewControllers(), so TabBarItem order must match the
        // tab order: settings is index 3, as the later tests read it.
        tabs->viewControllers()[qsizetype(item)]->pushViewController(screen, false);
        return screen;
    }
};

TEST_F(TabBarControllerTest, FourTabsTheFirstShowingTheOwnCoursesChapters) {
    TabBarController* tabs = showTabBar();

    const auto navigations = tabs->viewControllers();
    ASSERT_EQ(navigations.size(), 4);
    // Listed in tab order, so roots[index] must be the only screen on navigations[index].
    const QList<LMRViewController*> roots{
        tabs->quilloViewController(), tabs->exploreViewController(),
        tabs->achievementsViewController(), tabs->settingsViewController()};
    for (qsizetype index = 0; index < 4; ++index) {
        ASSERT_NE(roots[index], nullptr) << index;
        EXPECT_EQ(navigations[index]->viewControllers(), QList<LMRViewController*>{roots[index]});
    }
    // At start only the first tab is chosen, and only its root is on screen.
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_TRUE(tabs->quilloViewController()->isOnScreen());
    EXPECT_FALSE(tabs->exploreViewController()->isOnScreen());

    // The chapter list shows its course and lends its title to the first tab and its bar.
    const auto& course = tabs->quilloViewController()->selectedTutorial();
    // The chapter list picks its course from the default fixture bundle; the id check ties the
    // test to that bundle's contents.
    ASSERT_TRUE(course);
    EXPECT_EQ(course->tutorialId(), 127);
    EXPECT_EQ(tabs->quilloViewController()->tableView()->numberOfSections(),
              course->chapters().size());
    // Only the first tab takes its title from data: here the course title; the others use fixed
    // localised keys.
    EXPECT_EQ(tabs->tabBar()->itemTitle(0), course->title());
    EXPECT_EQ(navigations[0]->navigationBar()->title(), course->title());
    EXPECT_EQ(tabs->tabBar()->itemTitle(1), Localization::localizedString("Explore"));
    EXPECT_EQ(tabs->tabBar()->itemTitle(2), Localization::localizedString("Achievements"));
    EXPECT_EQ(tabs->tabBar()->itemTitle(3), Localization::localizedString("Account"));
    EXPECT_TRUE(tabs->tabBar()->isVisible());
    // The login controller starts empty, and the setter stores the given pointer as it is.
    EXPECT_TRUE(tabs->shouldSetDefaultVC());
    EXPECT_EQ(tabs->loginViewController(), nullptr);
    auto* login = new AuthenticationViewController(AuthenticationType::login, tabs);
    tabs->setLoginViewController(login);
    EXPECT_EQ(tabs->loginViewController(), login);
}

TEST_F(TabBarControllerTest, ATabsScreensLoadWhenTheTabIsFirstChosen) {
    TabBarController* tabs = showTabBar();
    // Only the chosen tab's root loads its view when the bar is shown; the others wait until their
    // tab is chosen.
    EXPECT_TRUE(tabs->quilloViewController()->isViewLoaded());
    EXPECT_FALSE(tabs->exploreViewController()->isViewLoaded());
    EXPECT_FALSE(tabs->settingsViewController()->isViewLoaded());

    // A screen pushed on a tab that was never chosen waits with the rest.
    RecordingViewController* pushed = push(tabs, TabBarItem::explore, false);
    // The explore tab has never been chosen, so its pushed top screen is not loaded either.
    EXPECT_FALSE(pushed->isViewLoaded());

    // Choosing the tab loads only the top of its stack; its root stays hidden beneath the pushed
    // screen.
    tabs->setSelectedIndex(qsizetype(TabBarItem::explore));
    EXPECT_TRUE(pushed->isViewLoaded());
    EXPECT_TRUE(pushed->isVisible());
    EXPECT_TRUE(pushed->isOnScreen());
    EXPECT_FALSE(tabs->exploreViewController()->isVisible()) << "under the pushed screen";
    // Only the first four recorded events are compared, and they must come in this order: the view
    // is made, then loaded, then appears.
    EXPECT_EQ(pushed->events.mid(0, 4),
              (QStringList{"loadView", "viewDidLoad", "willAppear(0)", "didAppear(0)"}));
}

TEST_F(TabBarControllerTest, EveryTabImageFollowsItsLocalisedTitle) {
    for (const char* key : {"Quillo", "Explore", "Achievements", "Account"}) {
        // The image name comes from the lowercased localised title, so a title of "Explore" looks
        // up "icon_tabbar_explore"; a translation that changes a title needs a matching image.
        const QString name =
            QStringLiteral("icon_tabbar_") + Localization::localizedString(key).toLower();
        EXPECT_FALSE(Image::named(name).isNull()) << name.toStdString();
    }
}

TEST_F(TabBarControllerTest, ATapOnATabItemShowsThatTabAndMovesTheAppearance) {
    TabBarController* tabs = showTabBar();

    // A tap goes through the item's button, the same path a user takes, and not through
    // setSelectedIndex.
    tap(tabs->tabBar()->itemButton(2));

    EXPECT_EQ(tabs->selectedIndex(), 2);
    EXPECT_EQ(tabs->selectedViewController(), tabs->viewControllers()[2]);
    EXPECT_TRUE(tabs->achievementsViewController()->isVisible());
    EXPECT_TRUE(tabs->achievementsViewController()->isOnScreen());
    EXPECT_FALSE(tabs->quilloViewController()->isVisible());
    EXPECT_FALSE(tabs->quilloViewController()->isOnScreen());
    // The item buttons are checkable, and only the chosen one is checked.
    EXPECT_TRUE(tabs->tabBar()->itemButton(2)->isChecked());
    EXPECT_FALSE(tabs->tabBar()->itemButton(0)->isChecked());
}

TEST_F(TabBarControllerTest, TabReachesTheItemsAfterTheScreensControlsAndTheKeysChooseOne) {
    TabBarController* tabs = showTabBar();
    TabBar* bar = tabs->tabBar();
    const auto item = [bar](qsizetype index) { return bar->itemButton(index); };
    // Each press goes to whatever widget holds the focus at that moment, so a run of presses
    // follows the focus as it moves.
    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    const QStringList items{"tabBarItem0", "tabBarItem1", "tabBarItem2", "tabBarItem3"};

    // Return chooses the focused item as a click does; the settings are made only now, after
    // the bar, and still come before it.
    item(3)->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(showsFocusRing(item(3)));
    press(Qt::Key_Return);
    ASSERT_EQ(tabs->selectedIndex(), 3);
    EXPECT_TRUE(tabs->settingsViewController()->isOnScreen());
    EXPECT_TRUE(item(3)->isChecked());
    EXPECT_FALSE(showsFocusRing(item(2)));
    // The settings screen's controls exist only once its tab has been chosen, so this order is
    // read after the Return.
    const QStringList stops = tabStops(tabs);
    ASSERT_GT(stops.size(), items.size());
    EXPECT_EQ(stops.mid(stops.size() - items.size()), items);
    // Every stop before the four items must belong to the settings screen; a name that finds no
    // widget fails the check.
    for (const QString& name : stops.mid(0, stops.size() - items.size())) {
        const QWidget* stop = tabs->findChild<QWidget*>(name);
        EXPECT_TRUE(stop && tabs->settingsViewController()->isAncestorOf(stop))
            << name.toStdString();
    }

    // Left and Right move along the bar and stop at its ends; Space chooses.
    press(Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), item(3));
    // Right on the last item does not wrap around to the first.
    press(Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), item(3));
    // Two Lefts from item 3 reach item 1, one item per press.
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    ASSERT_EQ(QApplication::focusWidget(), item(1));
    EXPECT_TRUE(showsFocusRing(item(1)));
    EXPECT_EQ(tabs->selectedIndex(), 3) << "moving the focus chooses nothing";
    // Space chooses the focused item, as Return did.
    press(Qt::Key_Space);
    EXPECT_EQ(tabs->selectedIndex(), 1);
    EXPECT_TRUE(tabs->exploreViewController()->isOnScreen());
    // From item 1, the second Left is the one that tests the stop at item 0.
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), item(0));

    // A click shows no ring.
    tap(item(2));
    EXPECT_EQ(tabs->selectedIndex(), 2);
    EXPECT_FALSE(showsFocusRing(item(2)));

    // The bar takes no focus while a screen hides it or a presented screen covers it.
    push(tabs, TabBarItem::achievements, true);
    EXPECT_FALSE(tabStops(tabs).contains("tabBarItem0"));
    // The pop restores the bar before the covering case is tried, so only the presentation can
    // explain the empty list.
    tabs->viewControllers()[2]->popViewControllerAnimated(false);
    auto* presented = new RecordingViewController;
    // The presented screen gets a button of its own, so it has something that can take the focus.
    new QPushButton(QStringLiteral("OK"), presented);
    tabs->presentViewController(presented, false);
    // The presentation becomes visible later, not during the call, hence the wait.
    ASSERT_TRUE(waitFor([presented] { return presented->isVisible(); }));
    EXPECT_EQ(tabStops(tabs), QStringList());
}

// Return on an item chooses it and leaves the focus there, ringed: a second Return chooses the
// same tab and nothing else. Escape on the bar goes back on the chosen tab, when it can.
TEST_F(TabBarControllerTest, ReturnLeavesTheRingOnTheChosenItemAndEscapeThereGoesBack) {
    TabBarController* tabs = showTabBar();
    QAbstractButton* account = tabs->tabBar()->itemButton(qsizetype(TabBarItem::settings));
    LMRNavigationController* tab = tabs->viewControllers()[qsizetype(TabBarItem::settings)];
    account->setFocus(Qt::TabFocusReason);
    // The second Return falls on the tab that is already chosen: it must not pop, present or move
    // the focus.
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Events are processed so that anything the Return schedules has run before the checks.
        processEvents();
        EXPECT_EQ(tabs->selectedIndex(), qsizetype(TabBarItem::settings));
        EXPECT_EQ(QApplication::focusWidget(), account);
        EXPECT_TRUE(showsFocusRing(account));
        EXPECT_EQ(tab->viewControllers().size(), 1);
        EXPECT_EQ(tabs->presentedViewController(), nullptr);
    }

    // A non-hiding push keeps the bar, and its items, visible for the Escape.
    push(tabs, TabBarItem::settings, false);
    ASSERT_TRUE(tabs->tabBar()->isVisible());
    QTest::keyClick(account, Qt::Key_Escape);
    // The pop started by Escape may still be running, so the stack is read only once the
    // transition ends.
    ASSERT_TRUE(waitFor([&] { return !tab->isTransitioning(); }));
    EXPECT_EQ(tab->viewControllers(), QList<LMRViewController*>{tabs->settingsViewController()});
    EXPECT_EQ(QApplication::focusWidget(), account);
    // Nothing left to go back to.
    QTest::keyClick(account, Qt::Key_Escape);
    EXPECT_EQ(tab->viewControllers().size(), 1);
    EXPECT_EQ(tabs->selectedIndex(), qsizetype(TabBarItem::settings));
}

TEST_F(TabBarControllerTest, ALoginSelectsTheFirstTabAndDismissesWhatIsPresented) {
    TabBarController* tabs = showTabBar();
    // The flag is set before the logins so the test can see which of them clears it.
    UserDefaults::standard().setShowSignupUponLaunch(true);

    // Nothing presented: only the tab changes.
    tabs->setSelectedIndex(3);
    NotificationCenter::defaultCenter().post(NotificationsConstants::login());
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_TRUE(UserDefaults::standard().showSignupUponLaunch());

    tabs->setSelectedIndex(1);
    // A QPointer turns null once the dismissed controller is deleted, which the last check waits
    // for.
    QPointer<LMRViewController> presented = new RecordingViewController;
    tabs->presentViewController(presented, false);
    NotificationCenter::defaultCenter().post(NotificationsConstants::login());
    // With a presentation up, the login both selects the first tab and clears the flag.
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_FALSE(UserDefaults::standard().showSignupUponLaunch());
    // The dismissal and the deletion both happen after post returns, so each is polled.
    EXPECT_TRUE(waitFor([&] { return !tabs->presentedViewController(); }));
    EXPECT_TRUE(waitFor([&] { return presented.isNull(); }));
}

TEST_F(TabBarControllerTest, SelectAndPopShowTheRootOfAnotherTabAtOnce) {
    TabBarController* tabs = showTabBar();
    push(tabs, TabBarItem::settings, false);
    push(tabs, TabBarItem::settings, false);

    // Both calls take effect at once: the two pushed screens are gone with no transition left
    // running.
    ActionsManager::selectTab(TabBarItem::settings);
    ActionsManager::popSelectedTabToRoot();

    LMRNavigationController* settings = tabs->viewControllers()[3];
    EXPECT_EQ(tabs->selectedIndex(), 3);
    EXPECT_EQ(settings->viewControllers(),
              QList<LMRViewController*>{tabs->settingsViewController()});
    EXPECT_FALSE(settings->isTransitioning());
    EXPECT_TRUE(tabs->settingsViewController()->isOnScreen());

    // At the root already, nothing moves.
    ActionsManager::popSelectedTabToRoot();
    EXPECT_EQ(settings->viewControllers().size(), 1);
}

TEST_F(TabBarControllerTest, TheClassActionsShowTheirTabAtItsRootOrLeaveTheScreenAsItIs) {
    struct Case {
        const char* name;
        std::function<void()> action;
        // For a case of -1, the selection is expected to stay at 0, because every round first
        // selects the first tab.
        qsizetype selected; // -1: nothing changes
    };
    const QList<Case> cases{
        {"showExplore", &ActionsManager::showExplore, 1},
        {"showAchievements", &ActionsManager::showAchievements, 2},
        {"showSettings", &ActionsManager::showSettings, 3},
        {"showCourses", &ActionsManager::showCourses, -1},
        {"showTutorial", [] { ActionsManager::showTutorial(nullptr, true, true); }, -1},
    };
    TabBarController* tabs = showTabBar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts from the same state: the first tab chosen and every tab two screens
        // deep.
        ActionsManager::selectTab(TabBarItem::quillo);
        for (qsizetype tab = 0; tab < 4; ++tab) {
            // The loop tops a stack up to two only, so after a case popped one tab, only that tab
            // gets a new screen.
            while (tabs->viewControllers()[tab]->viewControllers().size() < 2)
                push(tabs, TabBarItem(tab), false);
        }

        c.action();

        for (qsizetype tab = 0; tab < 4; ++tab) {
            const bool shown = tab == c.selected;
            // Only the tab the action shows is popped to its root; every other tab keeps its
            // pushed screen.
            EXPECT_EQ(tabs->viewControllers()[tab]->viewControllers().size(), shown ? 1 : 2) << tab;
        }
        EXPECT_EQ(tabs->selectedIndex(), c.selected < 0 ? 0 : c.selected);
        // No case may leave anything presented over the tabs.
        EXPECT_FALSE(tabs->presentedViewController());
    }
}

TEST_F(TabBarControllerTest, AStoredForcedSignupComesBackAtEveryLaunchUntilALogin) {
    // Without the flag a launch presents nothing, and the action presents the forced sign-up.
    TabBarController* tabs = showTabBar();
    EXPECT_FALSE(tabs->presentedViewController());
    // The action presents a forced sign-up right away, in the same call.
    ActionsManager::showForceSignup();
    auto* signup = qobject_cast<AuthenticationViewController*>(tabs->presentedViewController());
    ASSERT_NE(signup, nullptr);
    EXPECT_EQ(signup->type(), AuthenticationType::forcedSignup);
    EXPECT_TRUE(waitFor([] { return UserDefaults::standard().showSignupUponLaunch(); }))
        << "set once the presentation has completed";

    // The next launch presents it at once.
    window().setRootViewController(nullptr);
    processEvents();
    tabs = showTabBar();
    signup = qobject_cast<AuthenticationViewController*>(tabs->presentedViewController());
    ASSERT_NE(signup, nullptr);
    EXPECT_EQ(signup->type(), AuthenticationType::forcedSignup);

    // A login takes it away for good.
    NotificationCenter::defaultCenter().post(NotificationsConstants::login());
    EXPECT_FALSE(UserDefaults::standard().showSignupUponLaunch());
    EXPECT_TRUE(waitFor([&] { return !tabs->presentedViewController(); }));
    // A second launch after the login must present nothing.
    window().setRootViewController(nullptr);
    processEvents();
    tabs = showTabBar();
    EXPECT_FALSE(tabs->presentedViewController());
}

TEST_F(TabBarControllerTest, WithoutARegisteredTabBarTheActionsDoNothing) {
    TabBarController* tabs = showTabBar();
    push(tabs, TabBarItem::quillo, false);
    // From here on, the class actions have no controller to reach.
    ActionsManager::setTabBarController(nullptr);

    ActionsManager::selectTab(TabBarItem::explore);
    ActionsManager::popSelectedTabToRoot();

    // Both actions are ignored: the first tab stays chosen, and its stack still holds the screen
    // pushed above.
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_EQ(tabs->viewControllers()[0]->viewControllers().size(), 2);
}

TEST_F(TabBarControllerTest, TheBarHidesWhileAMarkedScreenIsAboveTheSelectedTabsRoot) {
    TabBarController* tabs = showTabBar();

    RecordingViewController* plain = push(tabs, TabBarItem::explore, false);
    // The pushed screen is already on the explore stack, so selecting that tab shows it with the
    // bar still up.
    ActionsManager::selectTab(TabBarItem::explore);
    EXPECT_TRUE(plain->isVisible());
    EXPECT_TRUE(tabs->tabBar()->isVisible()) << "an unmarked screen keeps the bar";

    ActionsManager::selectTab(TabBarItem::quillo);
    // The first tab is chosen again before the marked push, so the bar hides at once.
    push(tabs, TabBarItem::quillo, true);
    EXPECT_FALSE(tabs->tabBar()->isVisible());
    // The marked screen gets the room the bar leaves.
    EXPECT_TRUE(waitFor([&] { return tabs->viewControllers()[0]->height() == tabs->height(); }));

    // Another tab shows the bar again; coming back hides it.
    ActionsManager::selectTab(TabBarItem::explore);
    EXPECT_TRUE(tabs->tabBar()->isVisible());
    ActionsManager::selectTab(TabBarItem::quillo);
    EXPECT_FALSE(tabs->tabBar()->isVisible());

    // The bar comes back once the marked screen is no longer above the root.
    tabs->viewControllers()[0]->popViewControllerAnimated(false);
    EXPECT_TRUE(tabs->tabBar()->isVisible());
}

TEST_F(TabBarControllerTest, WithoutTheOwnCourseTheFirstTabIsAnEmptyChapterList) {
    // With the empty bundle there is no course, so the list has nothing to show.
    useFixtureBundle(QStringLiteral("empty"));
    TabBarController* tabs = showTabBar();

    LMRTutorialChapterViewController* list = tabs->quilloViewController();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->selectedTutorial(), nullptr);
    EXPECT_EQ(list->tableView()->numberOfSections(), 0);
    EXPECT_TRUE(list->isOnScreen());
    // Without a course, the first tab falls back to its localised key instead of a course title.
    EXPECT_EQ(tabs->tabBar()->itemTitle(0), Localization::localizedString("Quillo"));
}

} // namespace

// ---- The screens beneath a presentation ----

namespace {

std::shared_ptr<Badge> earnedBadge() {
    // A completed level-one badge, made anew at each call, for the badge screen this fixture
    // presents.
    auto made = std::make_shared<Badge>();
    made->setIdentifier(QStringLiteral("streak"));
    made->setLevel(1);
    made->setIsCompleted(true);
    made->setTitle(QStringLiteral("On a roll"));
    made->setBadgeDescription(QStringLiteral("Five days in a row"));
    return made;
}

// The application's window as it starts, for a signed-in learner, with alerts shown.
class PresentationOverTabsTest : public StandInGuiTest {
protected:
    void SetUp() override {
        StandInGuiTest::SetUp();
        // With no hook, alerts are presented as controllers, which the alert row below reads
        // through presentedViewController.
        AlertPresenter::setHook(nullptr);
        // The account is signed in before the shell is made, so the window starts in the signed-in
        // state.
        signIn(QStringLiteral("ada@example.com"));
        shell = std::make_unique<WindowShell>(&window());
        shell->showTabBarController();
        // The tab bar comes from the shell; this fixture does not make one of its own.
        tabs = shell->tabBarController();
    }
    void TearDown() override {
        // Clearing the registration first means ActionsManager keeps no pointer to this test's
        // controller.
        ActionsManager::setTabBarController(nullptr);
        StandInGuiTest::TearDown();
    }

    // Waits until the controller is shown and nothing moves.
    static LMRViewController* settled(LMRViewController* controller) {
        // A null controller makes the wait fail instead of crashing, and EXPECT lets the helper
        // still return the controller it was given.
        EXPECT_TRUE(waitFor([controller] {
            return controller && controller->isVisible() && !controller->isInTransition();
        }));
        // Animations are finished here, so measurements and dismissals that follow start from a
        // still screen.
        finishAnimations();
        return controller;
    }
    LMRNavigationController* firstTab() const { return tabs->viewControllers()[0]; }
    LMRViewController* openLesson() {
        // Opens the first lesson of the first chapter, then waits for it to settle as the tab's
        // top screen.
        tabs->quilloViewController()->openLesson(0, 0, false);
        return settled(firstTab()->topViewController());
    }
    BadgeViewController* presentBadge(LMRViewController* presenter) {
        // The badge screen is presented animated and returned only once it has settled.
        auto* badge = new BadgeViewController({earnedBadge()});
        presenter->presentViewController(badge, true);
        settled(badge);
        return badge;
    }
    // The screens reported since the analytics file had `from` of them.
    static QStringList screensSince(qsizetype from) {
        // For example, with seven screen_view events and from set to 5, the names of the last two
        // are returned, in order.
        QStringList names;
        for (const QJsonObject& event : events(QStringLiteral("screen_view")).mid(from))
            names.append(event.value(QStringLiteral("screen_name")).toString());
        return names;
    }

    test::FakeDesktop desktop;
    std::unique_ptr<WindowShell> shell;
    TabBarController* tabs = nullptr;
};

} // namespace

TEST_F(PresentationOverTabsTest, OnlyAFullScreenPresentationTellsTheScreensBeneathTheyAppearAgain) {
    const QUrl page(QStringLiteral("https://quillo.invalid/privacy"));
    struct Row {
        const char* name;
        // Brings up the presentation; answers the presented controller.
        std::function<LMRViewController*()> present;
        // The screens reported again once it has been dismissed.
        QStringList again;
    };
    // Each row brings up one presentation. The loop then dismisses it and checks which screens
    // report again and that nothing is fetched anew.
    const QList<Row> rows{
        {"the goal picker over the chapter end",
         [this] {
             LMRTutorialChapterViewController* list = tabs->quilloViewController();
             const auto chapter = list->selectedTutorial()->chapters().first();
             // The last index of the chapter's lessons and challenges is opened, so the chapter
             // end follows it.
             list->openLesson(chapter->lessonsAndChallenges().size() - 1, 0, false);
             list->showChapterEndFor(chapter, firstTab()->topViewController());
             auto* end =
                 qobject_cast<ChapterEndViewController*>(settled(firstTab()->topViewController()));
             // QRect's bottom is inclusive: a banner 60 high at y 740 in a screen 800 high has
             // bottom 799, so 799 + 1 equals the height once the banner has arrived.
             EXPECT_TRUE(waitFor([end] {
                 return end->feedbackBannerView() &&
                        end->feedbackBannerView()->geometry().bottom() + 1 == end->height();
             }));
             // Tapping the banner presents the goal picker over the chapter end.
             tap(end->feedbackBannerView());
             return end->presentedViewController();
         },
         {"chapter_end"}},
        {"the forced sign-up over the tab bar",
         [this] {
             tabs->showForceSignup();
             LMRViewController* signup = settled(tabs->presentedViewController());
             // Stored as the presentation completed; without it the tab bar only appears.
             UserDefaults::standard().setShowSignupUponLaunch(false);
             return signup;
         },
         {"course_chapters"}},
        {"the browser over the lesson",
         [&] {
             LMRViewController* lesson = openLesson();
             // The browser is presented by the lesson, so the lesson is the screen expected to
             // report again.
             lesson->openWebsiteWithUrl(page);
             return lesson->presentedViewController();
         },
         {"lesson"}},
        {"the browser over the sign-up page",
         [&] {
             tabs->showForceSignup();
             LMRViewController* signup = settled(tabs->presentedViewController());
             UserDefaults::standard().setShowSignupUponLaunch(false);
             signup->openWebsiteWithUrl(page);
             return signup->presentedViewController();
         },
         {"authentication"}},
        {"the browser over the settings",
         [&] {
             ActionsManager::selectTab(TabBarItem::settings);
             tabs->settingsViewController()->openWebsiteWithUrl(page);
             return tabs->settingsViewController()->presentedViewController();
         },
         {"settings"}},
        {"an alert over the settings",
         [this] {
             ActionsManager::selectTab(TabBarItem::settings);
             // The alert has no message and a single OK action with no handler.
             tabs->settingsViewController()->alertWithTitle(QStringLiteral("Confirm"), std::nullopt,
                                                            {{"OK", {}}});
             return tabs->settingsViewController()->presentedViewController();
         },
         {}},
        {"the share sheet over the settings",
         [this] {
             ActionsManager::selectTab(TabBarItem::settings);
             tabs->settingsViewController()->presentViewController(
                 new LMRShareSheetViewController({{}, {}, QStringLiteral("Quillo")}, nullptr),
                 true);
             return tabs->settingsViewController()->presentedViewController();
         },
         {}},
        {"the badge screen over the achievements",
         [this] {
             ActionsManager::selectTab(TabBarItem::achievements);
             settled(tabs->achievementsViewController());
             return presentBadge(tabs->achievementsViewController());
         },
         {}},
        {"the composer over the badge screen",
         [this] {
             BadgeViewController* badge = presentBadge(openLesson());
             // Tapping the badge screen's share button presents the composer over it.
             tap(badge->findChild<QWidget*>(QStringLiteral("badgeTweetButton")));
             return badge->presentedViewController();
         },
         {}},
        {"the report sheet over the lesson",
         [this] {
             LMRViewController* lesson = openLesson();
             const auto chapter = tabs->quilloViewController()->selectedTutorial()->chapters()[0];
             lesson->presentViewController(new ReportingViewController(chapter), true);
             return lesson->presentedViewController();
         },
         {}},
        {"the course overview over the explore tab",
         [this] {
             ActionsManager::selectTab(TabBarItem::explore);
             auto* explore = qobject_cast<LMRExploreViewController*>(tabs->exploreViewController());
             // The overview is presented by the explore screen, not by the tab bar.
             explore->showTutorialOverview(TutorialService::shared().tutorialWith(97), false);
             return explore->presentedViewController();
         },
         {}},
        {"the onboarding over the tab bar",
         [this] {
             shell->presentOnboarding();
             // The shell presents the onboarding after the call returns, hence the wait.
             EXPECT_TRUE(waitFor([this] { return tabs->presentedViewController(); }));
             return tabs->presentedViewController();
         },
         {}},
        {"the download sheet over the chapter list",
         [this] {
             tabs->quilloViewController()->openOrDownloadTavo();
             return tabs->quilloViewController()->presentedViewController();
         },
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Held in a QPointer, since the dismissal may delete the presented controller.
        QPointer<LMRViewController> presented = row.present();
        ASSERT_TRUE(presented);
        settled(presented);
        // The round trip lets any request made while presenting reach the server before the count
        // is taken.
        test::roundTripTo(server);
        const qsizetype reported = events(QStringLiteral("screen_view")).size();
        const qsizetype requests = server.requests().size();

        // The presenter is read before the dismissal, while the presented controller is sure to
        // still exist.
        LMRViewController* presenter = presented->presentingViewController();
        presented->dismissViewController(true);
        ASSERT_TRUE(waitFor([&] { return presenter->presentedViewController() == nullptr; }));
        finishAnimations();
        // Only full-screen presentations bring a report from the screen beneath: the goal picker
        // gives chapter_end, while an alert or the share sheet gives none.
        EXPECT_EQ(screensSince(reported), row.again);
        // A second round trip gives any reload set off by the dismissal time to reach the server
        // before the count is compared.
        test::roundTripTo(server);
        EXPECT_EQ(server.requests().size(), requests) << "nothing reloads";

        // Clean-up for the next row: anything still presented on the tab bar goes, every tab
        // returns to its root, and the first tab is chosen again.
        tabs->dismissViewController(false);
        for (LMRNavigationController* navigation : tabs->viewControllers())
            navigation->popToRootViewController(false);
        ActionsManager::selectTab(TabBarItem::quillo);
        processEvents();
    }
}

TEST_F(PresentationOverTabsTest, TheTabBarBringsItsSignupBackWhenAFullScreenPresentationCloses) {
    tabs->showForceSignup();
    // The flag is set once this presentation has completed.
    QPointer<LMRViewController> first = settled(tabs->presentedViewController());
    ASSERT_TRUE(UserDefaults::standard().showSignupUponLaunch());
    // With the flag still set, closing the sign-up deletes it, and the tab bar then presents a new
    // forced sign-up.
    first->dismissViewController(true);
    ASSERT_TRUE(waitFor([&] { return first.isNull(); }));
    auto* again = qobject_cast<AuthenticationViewController*>(tabs->presentedViewController());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->type(), AuthenticationType::forcedSignup);
}

TEST_F(PresentationOverTabsTest, OneEscapeClosesTheComposerOnlyAndTheNextTheBadgeScreenOnly) {
    LMRViewController* lesson = openLesson();
    QPointer<BadgeViewController> badge = presentBadge(lesson);
    tap(badge->findChild<QWidget*>(QStringLiteral("badgeTweetButton")));
    QPointer<LMRViewController> composer = settled(badge->presentedViewController());
    ASSERT_TRUE(composer);

    // Escape goes to the window, and only the topmost presentation closes.
    QTest::keyClick(window().windowHandle(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return composer.isNull(); }));
    finishAnimations();
    ASSERT_TRUE(badge);
    // The badge screen stays presented over the lesson, and the focus returns inside it.
    EXPECT_EQ(lesson->presentedViewController(), badge);
    EXPECT_TRUE(badge->isAncestorOf(window().focusWidget())) << "the focus is back on the badge";

    // The next Escape closes the badge screen but leaves the lesson on its tab.
    QTest::keyClick(window().windowHandle(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return badge.isNull(); }));
    finishAnimations();
    EXPECT_EQ(firstTab()->topViewController(), lesson) << "the lesson stays";
}
