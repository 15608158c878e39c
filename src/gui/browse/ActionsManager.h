#pragma once

#include "TabBarController.h"

namespace quillo {

// Navigation actions on the application's tab bar, for screens that lead the learner to another
// tab. The tab bar is the one the process entry registers (held weakly); without it every action
// does nothing.
class ActionsManager {
public:
    static TabBarController* tabBarController();
    static void setTabBarController(TabBarController* tabBarController);

    static void selectTab(TabBarItem item);
    // Pops the selected tab's navigation controller to its root, without animation.
    static void popSelectedTabToRoot();
};

} // namespace quillo
