#pragma once

#include "core/app/ApplicationShell.h"
#include "core/platform/AlertPresenter.h"
#include "gui/browse/TabBarController.h"
#include "gui/kit/ApplicationPalette.h"
#include "gui/kit/LMRWindow.h"

#include <QObject>
#include <QPointer>

namespace quillo {

// The application's window as the launch sequence and the application controller see it, and
// the presenter of the alerts that concern the whole application.
class WindowShell final : public ApplicationShell, public AlertPresenter {
public:
    // How often an alert for the whole application looks again for a screen that has settled.
    static constexpr int settleInterval = 50;

    explicit WindowShell(LMRWindow* window) : m_window(window) {}

    void showTabBarController() override;
    void applyAppearance(const ApplicationAppearance& appearance) override;
    bool isOnboardingPresented() const override;
    void presentOnboarding() override;
    void disableIdleTimer() override;

    TabBarController* tabBarController() const { return m_tabBarController; }
    // The screen saver is kept away only while the window is in front.
    void setInFront(bool inFront);

protected:
    // Over the screen in front once it has settled, the onboarding included.
    void showAlert(const Alert& alert) override;

private:
    void updateInhibition();

    QPointer<LMRWindow> m_window;
    QPointer<TabBarController> m_tabBarController;
    // The design's palette, kept the application's while the shell lives.
    ApplicationPalette m_palette;
    // Presented once the window has painted its first frame.
    bool m_onboardingPending = false;
    bool m_idleTimerDisabled = false;
    bool m_inFront = true;
    // The screen saver's cookie while it is inhibited; 0 when it is not.
    quint32 m_inhibitCookie = 0;
    // Answers that come after the state changed again are released at once.
    quint64 m_inhibitGeneration = 0;
    // The context of the screen saver's answers, so none arrives after the shell is gone.
    QObject m_answers;
};

} // namespace quillo
