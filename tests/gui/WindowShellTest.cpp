#include "GuiTest.h"

#include "app/WindowShell.h"
#include "backend/AuthenticationViewController.h"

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
