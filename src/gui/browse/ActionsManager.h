#pragma once

#include "gui/browse/TabBarController.h"

#include <memory>

namespace quillo {

class LMRTutorial;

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
    // The forced sign-up, presented by the tab bar.
    static void presentForcedSignup();

    static void showForceSignup();
    // Each selects its tab and shows the tab's root screen.
    static void showExplore();
    static void showAchievements();
    static void showSettings();
    // The tab bar has no tab of courses apart from the application's own course, and a course
    // overview opens nothing after enrolling: both leave the screen as it is.
    static void showCourses();
    static void showTutorial(const std::shared_ptr<LMRTutorial>& tutorial, bool openFirstLesson,
                             bool animated);

private:
    static void showTabAtRoot(TabBarItem item);
};

} // namespace quillo
