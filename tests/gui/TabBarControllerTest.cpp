#include "GuiTest.h"

#include "gui/browse/ActionsManager.h"
#include "gui/browse/LMRTutorialChapterViewController.h"
#include "gui/browse/TabBar.h"
#include "gui/browse/TabBarController.h"

#include "core/constants/NotificationsConstants.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/Localization.h"
#include "core/platform/NotificationCenter.h"
#include "core/platform/UserDefaults.h"
#include "gui/backend/AuthenticationViewController.h"
#include "gui/kit/Image.h"
#include "gui/kit/LMRNavigationBar.h"
#include "gui/kit/LMRNavigationController.h"

#include <QAbstractButton>

using namespace quillo;
using namespace quillo::test;

namespace {

class TabBarControllerTest : public GuiTest {
protected:
    TabBarController* showTabBar() {
        auto* tabs = new TabBarController;
        showWithRoot(tabs);
        ActionsManager::setTabBarController(tabs);
        return tabs;
    }

    // A screen pushed on a tab, without animation; the navigation controller owns it.
    static RecordingViewController* push(TabBarController* tabs, TabBarItem item,
                                         bool hidesBottomBar) {
        auto* screen = new RecordingViewController;
        TabBarController::setHidesBottomBarWhenPushed(screen, hidesBottomBar);
        tabs->viewControllers()[qsizetype(item)]->pushViewController(screen, false);
        return screen;
    }
};

TEST_F(TabBarControllerTest, FourTabsTheFirstShowingTheOwnCoursesChapters) {
    TabBarController* tabs = showTabBar();

    const auto navigations = tabs->viewControllers();
    ASSERT_EQ(navigations.size(), 4);
    const QList<LMRViewController*> roots{
        tabs->quilloViewController(), tabs->exploreViewController(),
        tabs->achievementsViewController(), tabs->settingsViewController()};
    for (qsizetype index = 0; index < 4; ++index) {
        ASSERT_NE(roots[index], nullptr) << index;
        EXPECT_EQ(navigations[index]->viewControllers(), QList<LMRViewController*>{roots[index]});
    }
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_TRUE(tabs->quilloViewController()->isOnScreen());
    EXPECT_FALSE(tabs->exploreViewController()->isOnScreen());

    // The chapter list shows its course and lends its title to the first tab and its bar.
    const auto& course = tabs->quilloViewController()->selectedTutorial();
    ASSERT_TRUE(course);
    EXPECT_EQ(course->tutorialId(), 127);
    EXPECT_EQ(tabs->quilloViewController()->tableView()->numberOfSections(),
              course->chapters().size());
    EXPECT_EQ(tabs->tabBar()->itemTitle(0), course->title());
    EXPECT_EQ(navigations[0]->navigationBar()->title(), course->title());
    EXPECT_EQ(tabs->tabBar()->itemTitle(1), Localization::localizedString("Explore"));
    EXPECT_EQ(tabs->tabBar()->itemTitle(2), Localization::localizedString("Achievements"));
    EXPECT_EQ(tabs->tabBar()->itemTitle(3), Localization::localizedString("Account"));
    EXPECT_TRUE(tabs->tabBar()->isVisible());
}

TEST_F(TabBarControllerTest, ATabsScreensLoadWhenTheTabIsFirstChosen) {
    TabBarController* tabs = showTabBar();
    EXPECT_TRUE(tabs->quilloViewController()->isViewLoaded());
    EXPECT_FALSE(tabs->exploreViewController()->isViewLoaded());
    EXPECT_FALSE(tabs->settingsViewController()->isViewLoaded());

    // A screen pushed on a tab that was never chosen waits with the rest.
    RecordingViewController* pushed = push(tabs, TabBarItem::explore, false);
    EXPECT_FALSE(pushed->isViewLoaded());

    tabs->setSelectedIndex(qsizetype(TabBarItem::explore));
    EXPECT_TRUE(pushed->isViewLoaded());
    EXPECT_TRUE(pushed->isVisible());
    EXPECT_TRUE(pushed->isOnScreen());
    EXPECT_FALSE(tabs->exploreViewController()->isVisible()) << "under the pushed screen";
    EXPECT_EQ(pushed->events.mid(0, 4),
              (QStringList{"loadView", "viewDidLoad", "willAppear(0)", "didAppear(0)"}));
}

TEST_F(TabBarControllerTest, EveryTabImageFollowsItsLocalisedTitle) {
    for (const char* key : {"Quillo", "Explore", "Achievements", "Account"}) {
        const QString name =
            QStringLiteral("icon_tabbar_") + Localization::localizedString(key).toLower();
        EXPECT_FALSE(Image::named(name).isNull()) << name.toStdString();
    }
}

TEST_F(TabBarControllerTest, ATapOnATabItemShowsThatTabAndMovesTheAppearance) {
    TabBarController* tabs = showTabBar();

    tap(tabs->tabBar()->itemButton(2));

    EXPECT_EQ(tabs->selectedIndex(), 2);
    EXPECT_EQ(tabs->selectedViewController(), tabs->viewControllers()[2]);
    EXPECT_TRUE(tabs->achievementsViewController()->isVisible());
    EXPECT_TRUE(tabs->achievementsViewController()->isOnScreen());
    EXPECT_FALSE(tabs->quilloViewController()->isVisible());
    EXPECT_FALSE(tabs->quilloViewController()->isOnScreen());
    EXPECT_TRUE(tabs->tabBar()->itemButton(2)->isChecked());
    EXPECT_FALSE(tabs->tabBar()->itemButton(0)->isChecked());
}

TEST_F(TabBarControllerTest, ALoginSelectsTheFirstTabAndDismissesWhatIsPresented) {
    TabBarController* tabs = showTabBar();
    UserDefaults::standard().setShowSignupUponLaunch(true);

    // Nothing presented: only the tab changes.
    tabs->setSelectedIndex(3);
    NotificationCenter::defaultCenter().post(NotificationsConstants::login());
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_TRUE(UserDefaults::standard().showSignupUponLaunch());

    tabs->setSelectedIndex(1);
    QPointer<LMRViewController> presented = new RecordingViewController;
    tabs->presentViewController(presented, false);
    NotificationCenter::defaultCenter().post(NotificationsConstants::login());
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_FALSE(UserDefaults::standard().showSignupUponLaunch());
    EXPECT_TRUE(waitFor([&] { return !tabs->presentedViewController(); }));
    EXPECT_TRUE(waitFor([&] { return presented.isNull(); }));
}

TEST_F(TabBarControllerTest, SelectAndPopShowTheRootOfAnotherTabAtOnce) {
    TabBarController* tabs = showTabBar();
    push(tabs, TabBarItem::settings, false);
    push(tabs, TabBarItem::settings, false);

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
        ActionsManager::selectTab(TabBarItem::quillo);
        for (qsizetype tab = 0; tab < 4; ++tab) {
            while (tabs->viewControllers()[tab]->viewControllers().size() < 2)
                push(tabs, TabBarItem(tab), false);
        }

        c.action();

        for (qsizetype tab = 0; tab < 4; ++tab) {
            const bool shown = tab == c.selected;
            EXPECT_EQ(tabs->viewControllers()[tab]->viewControllers().size(), shown ? 1 : 2) << tab;
        }
        EXPECT_EQ(tabs->selectedIndex(), c.selected < 0 ? 0 : c.selected);
        EXPECT_FALSE(tabs->presentedViewController());
    }
}

TEST_F(TabBarControllerTest, AStoredForcedSignupComesBackAtEveryLaunchUntilALogin) {
    // Without the flag a launch presents nothing, and the action presents the forced sign-up.
    TabBarController* tabs = showTabBar();
    EXPECT_FALSE(tabs->presentedViewController());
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
    window().setRootViewController(nullptr);
    processEvents();
    tabs = showTabBar();
    EXPECT_FALSE(tabs->presentedViewController());
}

TEST_F(TabBarControllerTest, WithoutARegisteredTabBarTheActionsDoNothing) {
    TabBarController* tabs = showTabBar();
    push(tabs, TabBarItem::quillo, false);
    ActionsManager::setTabBarController(nullptr);

    ActionsManager::selectTab(TabBarItem::explore);
    ActionsManager::popSelectedTabToRoot();

    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_EQ(tabs->viewControllers()[0]->viewControllers().size(), 2);
}

TEST_F(TabBarControllerTest, TheBarHidesWhileAMarkedScreenIsAboveTheSelectedTabsRoot) {
    TabBarController* tabs = showTabBar();

    RecordingViewController* plain = push(tabs, TabBarItem::explore, false);
    ActionsManager::selectTab(TabBarItem::explore);
    EXPECT_TRUE(plain->isVisible());
    EXPECT_TRUE(tabs->tabBar()->isVisible()) << "an unmarked screen keeps the bar";

    ActionsManager::selectTab(TabBarItem::quillo);
    push(tabs, TabBarItem::quillo, true);
    EXPECT_FALSE(tabs->tabBar()->isVisible());
    // The marked screen gets the room the bar leaves.
    EXPECT_TRUE(waitFor([&] { return tabs->viewControllers()[0]->height() == tabs->height(); }));

    // Another tab shows the bar again; coming back hides it.
    ActionsManager::selectTab(TabBarItem::explore);
    EXPECT_TRUE(tabs->tabBar()->isVisible());
    ActionsManager::selectTab(TabBarItem::quillo);
    EXPECT_FALSE(tabs->tabBar()->isVisible());

    tabs->viewControllers()[0]->popViewControllerAnimated(false);
    EXPECT_TRUE(tabs->tabBar()->isVisible());
}

TEST_F(TabBarControllerTest, WithoutTheOwnCourseTheFirstTabIsAnEmptyChapterList) {
    useFixtureBundle(QStringLiteral("empty"));
    TabBarController* tabs = showTabBar();

    LMRTutorialChapterViewController* list = tabs->quilloViewController();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->selectedTutorial(), nullptr);
    EXPECT_EQ(list->tableView()->numberOfSections(), 0);
    EXPECT_TRUE(list->isOnScreen());
    EXPECT_EQ(tabs->tabBar()->itemTitle(0), Localization::localizedString("Quillo"));
}

} // namespace
