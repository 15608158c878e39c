#include "gui/app/WindowShell.h"

#include "gui/browse/ActionsManager.h"
#include "gui/browse/TabBarController.h"
#include "gui/kit/Appearance.h"
#include "gui/kit/LMRWindow.h"
#include "gui/screens/LMROnboardingViewController.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>

namespace quillo {

void WindowShell::showTabBarController() {
    if (!m_window)
        return;
    m_tabBarController = new TabBarController;
    m_window->setRootViewController(m_tabBarController);
    ActionsManager::setTabBarController(m_tabBarController);
    m_window->show();
}

void WindowShell::applyAppearance(const ApplicationAppearance& appearance) {
    // The bars, tab items and switches take theirs from the applied appearance; every other
    // widget takes the design's palette, whatever the desktop's scheme.
    Appearance::setCurrent(appearance);
    m_palette.apply(appearance);
}

bool WindowShell::isOnboardingPresented() const {
    return m_onboardingPending ||
           (m_tabBarController && qobject_cast<LMROnboardingViewController*>(
                                      m_tabBarController->presentedViewController()));
}

void WindowShell::presentOnboarding() {
    if (!m_tabBarController || !m_window || m_onboardingPending)
        return;
    // At launch the onboarding fades in over the first frame instead of holding it back.
    m_onboardingPending = true;
    m_window->whenPainted(m_tabBarController, [this] {
        m_onboardingPending = false;
        auto* onboarding = new LMROnboardingViewController;
        onboarding->setModalPresentationStyle(LMRViewController::ModalPresentationStyle::custom);
        onboarding->setModalTransitionStyle(LMRViewController::ModalTransitionStyle::crossDissolve);
        m_tabBarController->presentViewController(onboarding, true);
    });
}

namespace {
// The alert goes over the screen in front once no screen is coming or going: one that is going
// (the onboarding a login closes) would take the alert with it.
void presentWhenSettled(const QPointer<LMRViewController>& root, const Alert& alert) {
    if (!root)
        return;
    LMRViewController* front = root;
    while (LMRViewController* presented = front->presentedViewController()) {
        if (presented->isInTransition()) {
            QTimer::singleShot(WindowShell::settleInterval, root,
                               [root, alert] { presentWhenSettled(root, alert); });
            return;
        }
        front = presented;
    }
    front->presentAlert(alert);
}
} // namespace

void WindowShell::showAlert(const Alert& alert) {
    if (!m_tabBarController || !m_window)
        return;
    // After the first frame, as the onboarding it may have to stand over, and after what the
    // sender is doing now, which may close the screen in front.
    const QPointer<LMRViewController> root(m_tabBarController.data());
    m_window->whenPainted(m_tabBarController, [root, alert] {
        QTimer::singleShot(0, root, [root, alert] { presentWhenSettled(root, alert); });
    });
}

void WindowShell::disableIdleTimer() {
    m_idleTimerDisabled = true;
    updateInhibition();
}

void WindowShell::setInFront(bool inFront) {
    m_inFront = inFront;
    updateInhibition();
}

namespace {
QDBusMessage screenSaverCall(const QString& method) {
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
                                          QStringLiteral("/org/freedesktop/ScreenSaver"),
                                          QStringLiteral("org.freedesktop.ScreenSaver"), method);
}
} // namespace

void WindowShell::updateInhibition() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    const bool wanted = m_idleTimerDisabled && m_inFront;
    const quint64 generation = ++m_inhibitGeneration;
    if (!wanted && m_inhibitCookie != 0) {
        QDBusMessage uninhibit = screenSaverCall(QStringLiteral("UnInhibit"));
        uninhibit << std::exchange(m_inhibitCookie, 0);
        bus.asyncCall(uninhibit);
    } else if (wanted && m_inhibitCookie == 0) {
        // A desktop without a screen saver answers with an error, and nothing is kept away.
        QDBusMessage inhibit = screenSaverCall(QStringLiteral("Inhibit"));
        inhibit << QApplication::applicationName() << QStringLiteral("Playing lessons");
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(inhibit), &m_answers);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &m_answers,
                         [this, generation, bus](QDBusPendingCallWatcher* call) mutable {
                             call->deleteLater();
                             const QDBusPendingReply<quint32> reply = *call;
                             if (reply.isError())
                                 return;
                             if (generation == m_inhibitGeneration) {
                                 m_inhibitCookie = reply.value();
                                 return;
                             }
                             QDBusMessage late = screenSaverCall(QStringLiteral("UnInhibit"));
                             late << reply.value();
                             bus.asyncCall(late);
                         });
    }
}

} // namespace quillo
