#include "GuiTest.h"

#include "app/WindowShell.h"
#include "backend/AuthenticationViewController.h"
#include "kit/LMRAlertController.h"
#include "platform/AlertPresenter.h"
#include "platform/Localization.h"

using namespace quillo;
using namespace quillo::test;

namespace {
class WindowShellTest : public GuiTest {};
} // namespace

TEST_F(WindowShellTest, TheOnboardingOfALaunchComesOverTheFirstFrameAndOnlyOnce) {
    WindowShell shell(&window());
    shell.showTabBarController();
    TabBarController* tabs = shell.tabBarController();
    ASSERT_NE(tabs, nullptr);

    shell.presentOnboarding();
    EXPECT_TRUE(shell.isOnboardingPresented()) << "a second logout must not stack another one";
    EXPECT_EQ(tabs->presentedViewController(), nullptr) << "the first frame shows the courses";
    shell.presentOnboarding();

    ASSERT_TRUE(waitFor([&] { return tabs->presentedViewController() != nullptr; }));
    EXPECT_TRUE(window().isPainted());
    EXPECT_TRUE(shell.isOnboardingPresented());
    processEvents();
    EXPECT_EQ(window().findChildren<AuthenticationViewController*>().size(), 1);
}

TEST_F(WindowShellTest, ANoticeToTheApplicationStandsOverTheOnboardingOfTheSameLogout) {
    const auto shell = std::make_shared<WindowShell>(&window());
    AlertPresenter::setApplicationPresenter(shell);
    shell->showTabBarController();
    TabBarController* tabs = shell->tabBarController();
    shell->presentOnboarding();
    AlertPresenter::presentApplicationNotice(QStringLiteral("SignInEndedTitle"),
                                             QStringLiteral("SignInEndedMessage"));
    const auto notice = [&]() -> LMRAlertController* {
        LMRViewController* onboarding = tabs->presentedViewController();
        return onboarding ? qobject_cast<LMRAlertController*>(onboarding->presentedViewController())
                          : nullptr;
    };
    const bool shown = waitFor([&] { return notice() != nullptr; });
    AlertPresenter::setApplicationPresenter({});
    ASSERT_TRUE(shown);
    EXPECT_TRUE(qobject_cast<AuthenticationViewController*>(tabs->presentedViewController()));
    EXPECT_EQ(notice()->alert().title,
              Localization::localizedString(QStringLiteral("SignInEndedTitle")));
}
