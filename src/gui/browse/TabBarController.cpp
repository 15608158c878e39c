/*
 * The constructor builds the four tab screens, each wrapped in its own navigation controller;
 * loadView then stacks those controllers in a QStackedLayout above a TabBar made from each root's
 * title and image name. A tap flows from TabBar::itemTapped into setSelectedIndex. That method
 * brackets the switch with appearance transitions when on screen, moves the focus, and refreshes
 * the bar's check mark and visibility. Bar visibility reads a dynamic property on screens; a
 * BottomBarWatcher, added once per marked screen, re-checks it each time that screen shows or
 * hides. Logins increment m_logins, which showForceSignup's completion compares to notice a login
 * that happened meanwhile.
 */
#include "gui/browse/TabBarController.h"

#include "gui/browse/LMRExploreViewController.h"
#include "gui/browse/LMRTutorialChapterViewController.h"
#include "gui/browse/TabBar.h"

#include "core/constants/GeneralConstants.h"
#include "core/constants/NotificationsConstants.h"
#include "core/platform/Localization.h"
#include "core/platform/UserDefaults.h"
#include "gui/achievements/AchievementsViewController.h"
#include "gui/backend/AuthenticationViewController.h"
#include "gui/kit/LMRNavigationController.h"
#include "gui/screens/SettingsViewController.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace quillo {

namespace {
// A dynamic property; once it is valid on a screen, it also marks that the screen already has a
// watcher.
const char* const hidesBottomBarProperty = "hidesBottomBarWhenPushed";
} // namespace

// Tells the tab bar above a marked screen that the screen came on or went off screen.
class TabBarController::BottomBarWatcher : public QObject {
public:
    // As the controller's child, the watcher lives exactly as long as the screen it filters.
    explicit BottomBarWatcher(LMRViewController* controller) : QObject(controller) {
        controller->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Pushes and pops show and hide screens, so each one re-evaluates the bar of the nearest
        // TabBarController above; a screen not yet inside a tab finds none and does nothing.
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
            for (QWidget* w = static_cast<QWidget*>(watched)->parentWidget(); w;
                 w = w->parentWidget()) {
                if (auto* tabs = qobject_cast<TabBarController*>(w)) {
                    tabs->updateTabBarVisibility();
                    break;
                }
            }
        }
        // The event is only observed and still reaches the screen.
        return false;
    }
};

TabBarController::TabBarController(QWidget* parent) : LMRViewController(parent) {
    m_exploreViewController = new LMRExploreViewController;
    m_achievementsViewController = new AchievementsViewController;
    m_settingsViewController = new SettingsViewController;
    m_quilloViewController =
        new LMRTutorialChapterViewController(GeneralConstants::swiftTutorialID());

    m_exploreViewController->setTitle(Localization::localizedString(QStringLiteral("Explore")));
    m_achievementsViewController->setTitle(
        Localization::localizedString(QStringLiteral("Achievements")));
    m_settingsViewController->setTitle(Localization::localizedString(QStringLiteral("Account")));
    m_quilloViewController->setTitle(Localization::localizedString(QStringLiteral("Quillo")));

    // The order here is the tab order: a screen's position is its TabBarItem value and its index
    // in the stack and the bar.
    const QList<LMRViewController*> screens{m_quilloViewController, m_exploreViewController,
                                            m_achievementsViewController, m_settingsViewController};
    for (qsizetype index = 0; index < screens.size(); ++index) {
        LMRViewController* screen = screens[index];
        // The title is read now, once: a localised title "Explore" gives "icon_tabbar_explore".
        m_imageNames.append(QStringLiteral("icon_tabbar_%1").arg(screen->title().toLower()));
        auto* navigation = new LMRNavigationController(screen);
        navigation->setObjectName(QStringLiteral("tabNavigationController%1").arg(index));
        addChildViewController(navigation);
        m_navigationControllers.append(navigation);
        // The index is captured per tab. Before loadView there is no bar, and loadView reads the
        // current titles itself.
        connect(screen, &LMRViewController::titleChanged, this, [this, index](const QString& t) {
            if (m_tabBar)
                m_tabBar->setItemTitle(index, t);
        });
    }

    observe(NotificationsConstants::login(), [this](const Notification&) { userLoggedIn(); });
}

LMRTutorialChapterViewController* TabBarController::quilloViewController() const {
    return m_quilloViewController;
}

AuthenticationViewController* TabBarController::loginViewController() const {
    return m_loginViewController;
}

void TabBarController::setLoginViewController(AuthenticationViewController* controller) {
    m_loginViewController = controller;
}

QList<LMRNavigationController*> TabBarController::viewControllers() const {
    QList<LMRNavigationController*> controllers;
    for (const auto& navigation : m_navigationControllers)
        controllers.append(navigation);
    return controllers;
}

LMRNavigationController* TabBarController::selectedViewController() const {
    // A destroyed controller or an index outside the list gives null.
    return m_navigationControllers.value(m_selectedIndex);
}

void TabBarController::loadView() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* content = new QWidget(this);
    m_stack = new QStackedLayout(content);
    // Added in tab order, so a stack index equals a tab index, and a selection made before loading
    // carries over.
    for (const auto& navigation : std::as_const(m_navigationControllers))
        m_stack->addWidget(navigation);
    m_stack->setCurrentIndex(int(m_selectedIndex));
    layout->addWidget(content, 1);

    QList<TabBar::Item> items;
    for (qsizetype index = 0; index < m_navigationControllers.size(); ++index) {
        // A navigation controller without a root gives its item an empty title.
        const LMRViewController* root = m_navigationControllers[index]->viewControllers().value(0);
        items.append({root ? root->title() : QString(), m_imageNames[index]});
    }
    m_tabBar = new TabBar(items, this);
    m_tabBar->setSelectedIndex(m_selectedIndex);
    // The bar only reports taps; the controller decides, and setSelectedIndex updates the bar in
    // turn.
    connect(m_tabBar, &TabBar::itemTapped, this,
            [this](qsizetype index) { setSelectedIndex(index); });
    layout->addWidget(m_tabBar);
    updateTabBarVisibility();
}

void TabBarController::setSelectedIndex(qsizetype index) {
    // Reselecting the current tab or naming one outside the list does nothing, including no
    // appearance calls.
    if (index == m_selectedIndex || index < 0 || index >= m_navigationControllers.size())
        return;
    LMRNavigationController* old = selectedViewController();
    LMRNavigationController* selected = m_navigationControllers[index];
    // Appearance callbacks come only while this controller is on screen: both begin before the
    // switch and end after it, so the old tab is told it disappears and the new one that it
    // appears.
    const bool onScreen = isOnScreen();
    if (onScreen) {
        old->beginAppearanceTransition(false, false);
        selected->beginAppearanceTransition(true, false);
    }
    // Focus inside the tab that goes is held here and then given to the new tab itself, so that
    // the first Tab there reaches its first stop: the stack would put it, without a ring, on the
    // new tab's first control, and the first Tab would go past that one.
    const QWidget* focused = window()->focusWidget();
    // This applies only once the view is loaded and only when the focus lies inside the tab being
    // left.
    const bool movesFocus = m_stack && focused && old->isAncestorOf(focused);
    if (movesFocus)
        setFocus(Qt::OtherFocusReason);
    m_selectedIndex = index;
    if (m_stack)
        m_stack->setCurrentIndex(int(index));
    if (movesFocus)
        selected->setFocus(Qt::OtherFocusReason);
    if (m_tabBar)
        m_tabBar->setSelectedIndex(index);
    if (onScreen) {
        old->endAppearanceTransition();
        selected->endAppearanceTransition();
    }
    // The new tab may already show, above its root, a screen marked to hide the bar.
    updateTabBarVisibility();
}

void TabBarController::setHidesBottomBarWhenPushed(LMRViewController* controller, bool hides) {
    // A repeated call only changes the flag, so each screen gets one watcher at most.
    const bool watched = controller->property(hidesBottomBarProperty).isValid();
    controller->setProperty(hidesBottomBarProperty, hides);
    if (!watched)
        new BottomBarWatcher(controller);
}

void TabBarController::updateTabBarVisibility() {
    if (!m_tabBar)
        return;
    const LMRNavigationController* navigation = selectedViewController();
    const LMRViewController* top = navigation ? navigation->topViewController() : nullptr;
    // The bar is hidden only when the stack is deeper than its root and the top screen is marked;
    // a marked root, or a screen never marked (whose property reads false), keeps the bar.
    m_tabBar->setHidden(navigation && navigation->viewControllers().size() > 1 && top &&
                        top->property(hidesBottomBarProperty).toBool());
}

void TabBarController::keyPressEvent(QKeyEvent* event) {
    LMRNavigationController* selected = selectedViewController();
    // Not sent on to the tab: a key the tab left would come back up here.
    if (event->matches(QKeySequence::Cancel) && selected && m_tabBar &&
        m_tabBar->isAncestorOf(QApplication::focusWidget()) && selected->popIfBackButtonShows())
        return;
    LMRViewController::keyPressEvent(event);
}

void TabBarController::viewDidAppear(bool animated) {
    LMRViewController::viewDidAppear(animated);
    // While the flag is set, every appearance presents the forced sign-up again.
    if (UserDefaults::standard().showSignupUponLaunch())
        showForceSignup();
}

void TabBarController::showForceSignup() {
    // A login while the sign-up is still sliding in has dismissed it already: the flag it would
    // set then would bring the sign-up back at every launch of a signed-in learner.
    const quint64 logins = m_logins;
    presentViewController(new AuthenticationViewController(AuthenticationType::forcedSignup), true,
                          [self = QPointer(this), logins] {
                              if (self && logins == self->m_logins)
                                  UserDefaults::standard().setShowSignupUponLaunch(true);
                          });
}

void TabBarController::userLoggedIn() {
    ++m_logins;
    // Whatever is presented is dismissed, not only the sign-up, and the flag is cleared only in
    // that case.
    if (presentedViewController()) {
        UserDefaults::standard().setShowSignupUponLaunch(false);
        dismissViewController(true);
    }
    setSelectedIndex(int(TabBarItem::quillo));
}

QList<LMRViewController*> TabBarController::appearanceForwardingChildren() const {
    // Only the selected tab receives forwarded appearance callbacks.
    if (LMRNavigationController* selected = selectedViewController())
        return {selected};
    return {};
}

} // namespace quillo
