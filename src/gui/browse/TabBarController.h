#pragma once

#include "gui/kit/LMRViewController.h"

#include <QList>
#include <QPointer>

class QStackedLayout;

namespace quillo {

class AuthenticationViewController;
class LMRNavigationController;
class LMRTutorialChapterViewController;
class TabBar;

// The tabs in tab order; a case's value is the tab's index.
enum class TabBarItem { quillo = 0, explore = 1, achievements = 2, settings = 3 };

// The window's root for the life of the process: four tabs, each a navigation controller around
// one screen made once (the chapter list of the application's own course, explore, achievements
// and settings), over a bar of tab items. A tab item shows its screen's title, which follows the
// screen (the chapter list shows its course's title once it has appeared), and the image
// "icon_tabbar_<the tab's localised title in lower case>".
//
// Focus inside the tab that is left goes to the tab chosen itself, so that the first Tab there
// reaches its first stop.
//
// The bar is hidden while the selected tab shows, above its root, a screen marked with
// setHidesBottomBarWhenPushed(). A login dismisses whatever the tab bar presents, clearing
// "show_signup_upon_launch" when something was presented, and selects the first tab.
//
// The forced sign-up (the sign-up screen in its forced form) is presented by showForceSignup();
// once presented, "show_signup_upon_launch" is set, and every later appearance of the tab bar
// presents it again until a login clears the flag.
class TabBarController : public LMRViewController {
    Q_OBJECT
public:
    explicit TabBarController(QWidget* parent = nullptr);

    LMRTutorialChapterViewController* quilloViewController() const;
    LMRViewController* exploreViewController() const { return m_exploreViewController; }
    LMRViewController* achievementsViewController() const { return m_achievementsViewController; }
    LMRViewController* settingsViewController() const { return m_settingsViewController; }
    // A sign-in screen kept for the tab bar (held, not owned); none at creation.
    AuthenticationViewController* loginViewController() const;
    void setLoginViewController(AuthenticationViewController* controller);
    // True from creation on.
    bool shouldSetDefaultVC() const { return m_shouldSetDefaultVC; }

    QList<LMRNavigationController*> viewControllers() const;
    qsizetype selectedIndex() const { return m_selectedIndex; }
    // An index outside the tabs changes nothing.
    void setSelectedIndex(qsizetype index);
    LMRNavigationController* selectedViewController() const;
    TabBar* tabBar() const { return m_tabBar; }

    // Marks a screen to hide the bar while it is shown above its tab's root.
    static void setHidesBottomBarWhenPushed(LMRViewController* controller, bool hides);

    // Handler of "userLoggedIn".
    void userLoggedIn();
    void showForceSignup();

protected:
    void loadView() override;
    void viewDidAppear(bool animated) override;
    // Escape from the tab bar goes to the selected tab, which goes back if it can.
    void keyPressEvent(QKeyEvent* event) override;
    QList<LMRViewController*> appearanceForwardingChildren() const override;

private:
    class BottomBarWatcher;
    void updateTabBarVisibility();

    QPointer<LMRViewController> m_exploreViewController;
    QPointer<LMRViewController> m_achievementsViewController;
    QPointer<LMRViewController> m_settingsViewController;
    QPointer<AuthenticationViewController> m_loginViewController;
    bool m_shouldSetDefaultVC = true;
    QPointer<LMRTutorialChapterViewController> m_quilloViewController;
    QList<QPointer<LMRNavigationController>> m_navigationControllers;
    QList<QString> m_imageNames;
    qsizetype m_selectedIndex = 0;
    QStackedLayout* m_stack = nullptr;
    TabBar* m_tabBar = nullptr;
    quint64 m_logins = 0;
};

} // namespace quillo
