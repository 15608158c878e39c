#include "ActionsManager.h"

#include "kit/LMRNavigationController.h"

#include <QPointer>

namespace quillo {

namespace {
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

} // namespace quillo
