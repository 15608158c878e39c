/*
 * Keeps one tab bar in a function-local static QPointer and sends each navigation action to it.
 * Every action reads that pointer first, so it does nothing when no tab bar was registered or the
 * registered one has been destroyed, since the QPointer then reads as null.
 */
#include "gui/browse/ActionsManager.h"

#include "gui/kit/LMRNavigationController.h"

#include <QPointer>

namespace quillo {

namespace {
// A function-local static is built on first use, so registering works whatever order static
// initializers run in.
QPointer<TabBarController>& registeredTabBar() {
    static QPointer<TabBarController> tabBar;
    return tabBar;
}
} // namespace

TabBarController* ActionsManager::tabBarController() {
    return registeredTabBar();
}

void ActionsManager::setTabBarController(TabBarController* tabBarController) {
    registeredTabBar() = tabBarController;
}

// The enum's value is used directly as the tab index, so TabBarItem's order must match the tab
// bar's order of tabs.
void ActionsManager::selectTab(TabBarItem item) {
    if (TabBarController* tabBar = tabBarController())
        tabBar->setSelectedIndex(qsizetype(item));
}

void ActionsManager::popSelectedTabToRoot() {
    if (TabBarController* tabBar = tabBarController()) {
        if (LMRNavigationController* navigation = tabBar->selectedViewController())
            navigation->popToRootViewController(false);
    }
}

void ActionsManager::presentForcedSignup() {
    if (TabBarController* tabBar = tabBarController())
        tabBar->showForceSignup();
}

void ActionsManager::showForceSignup() {
    presentForcedSignup();
}

// The tab is selected before the pop, so the pop acts on the navigation controller of the tab just
// selected.
void ActionsManager::showTabAtRoot(TabBarItem item) {
    selectTab(item);
    popSelectedTabToRoot();
}

void ActionsManager::showExplore() {
    showTabAtRoot(TabBarItem::explore);
}

void ActionsManager::showAchievements() {
    showTabAtRoot(TabBarItem::achievements);
}

void ActionsManager::showSettings() {
    showTabAtRoot(TabBarItem::settings);
}

void ActionsManager::showCourses() {}

void ActionsManager::showTutorial(const std::shared_ptr<LMRTutorial>&, bool, bool) {}

} // namespace quillo
