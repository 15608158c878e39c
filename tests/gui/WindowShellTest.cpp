/*
 * Tests the window's shell as it shows the tab bar, presents the onboarding over it and puts
 * application notices in front. Each test builds a WindowShell on the fixture's window and calls
 * showTabBarController before presentOnboarding. Presenting happens later than the call, so the
 * tests poll with waitFor. The notice tests register the shell as the application's presenter, and
 * TearDown clears that registration before the base teardown runs, so no later test sends notices
 * to this shell.
 */
#include "GuiTest.h"

#include "core/platform/AlertPresenter.h"
#include "core/platform/Localization.h"
#include "gui/app/WindowShell.h"
#include "gui/kit/LMRAlertController.h"
#include "gui/screens/LMROnboardingViewController.h"

#include <QTest>

using namespace quillo;
using namespace quillo::test;

namespace {
class WindowShellTest : public GuiTest {
protected:
    void TearDown() override {
        AlertPresenter::setApplicationPresenter({});
        GuiTest::TearDown();
    }

    // The window's shell, presenting the alerts for the whole application, with the onboarding
    // of a logout on its way over the tab bar.
    TabBarController* presentOnboardingWithNotices() {
        m_shell = std::make_shared<WindowShell>(&window());
        // The shell is registered before the onboarding is presented, so every notice sent from
        // here on goes through it.
        AlertPresenter::setApplicationPresenter(m_shell);
        m_shell->showTabBarController();
        m_shell->presentOnboarding();
        return m_shell->tabBarController();
    }

    std::shared_ptr<WindowShell> m_shell;
};
} // namespace

TEST_F(WindowShellTest, TheOnboardingOfALaunchComesOverTheFirstFrameAndOnlyOnce) {
    WindowShell shell(&window());
    shell.showTabBarController();
    TabBarController* tabs = shell.tabBarController();
    ASSERT_NE(tabs, nullptr);

    // Right after this call the onboarding already counts as presented, though nothing is yet
    // presented over the tabs. The second call below must therefore find it pending and add
    // nothing.
    shell.presentOnboarding();
    EXPECT_TRUE(shell.isOnboardingPresented()) << "a second logout must not stack another one";
    EXPECT_EQ(tabs->presentedViewController(), nullptr) << "the first frame shows the courses";
    shell.presentOnboarding();

    ASSERT_TRUE(waitFor([&] { return tabs->presentedViewController() != nullptr; }));
    EXPECT_TRUE(window().isPainted());
    EXPECT_TRUE(shell.isOnboardingPresented());
    processEvents();
    // Events are drained first so that a second presentation, had one been queued, would show up
    // in this count.
    EXPECT_EQ(window().findChildren<LMROnboardingViewController*>().size(), 1);
}

TEST_F(WindowShellTest, ANoticeToTheApplicationStandsOverTheOnboardingOfTheSameLogout) {
    TabBarController* tabs = presentOnboardingWithNotices();
    AlertPresenter::presentApplicationNotice(QStringLiteral("SignInEndedTitle"),
                                             QStringLiteral("SignInEndedMessage"));
    // The notice is looked for over the onboarding, not over the tab bar.
    const auto notice = [&]() -> LMRAlertController* {
        LMRViewController* onboarding = tabs->presentedViewController();
        return onboarding ? qobject_cast<LMRAlertController*>(onboarding->presentedViewController())
                          : nullptr;
    };
    ASSERT_TRUE(waitFor([&] { return notice() != nullptr; }));
    EXPECT_TRUE(qobject_cast<LMROnboardingViewController*>(tabs->presentedViewController()));
    EXPECT_EQ(notice()->alert().title,
              Localization::localizedString(QStringLiteral("SignInEndedTitle")));
}

// As at a login that stores the tokens in memory only: the notice comes while the onboarding is
// in front, which the login then closes.
TEST_F(WindowShellTest, ANoticeOutlivesTheScreenClosedRightAfterIt) {
    TabBarController* tabs = presentOnboardingWithNotices();
    // The notice is sent only after the onboarding has finished coming in, so it is presented over
    // a settled onboarding.
    ASSERT_TRUE(waitFor([&] {
        LMRViewController* onboarding = tabs->presentedViewController();
        return onboarding && !onboarding->isInTransition();
    }));
    AlertPresenter::presentApplicationNotice(QStringLiteral("SignInNotSavedTitle"),
                                             QStringLiteral("SignInNotSavedMessage"));
    // Closing the onboarding straight after the notice must leave the notice presented by the tab
    // bar and visible.
    tabs->dismissViewController(true);
    EXPECT_TRUE(waitFor([&] {
        const auto* notice = qobject_cast<LMRAlertController*>(tabs->presentedViewController());
        return notice && notice->isVisible();
    }));
}

TEST_F(WindowShellTest, AfterTheNoticeClosesWithEscapeTheArrowKeysPageTheIntroductionAgain) {
    TabBarController* tabs = presentOnboardingWithNotices();
    QPointer<LMROnboardingViewController> onboarding;
    ASSERT_TRUE(waitFor([&] {
        onboarding = qobject_cast<LMROnboardingViewController*>(tabs->presentedViewController());
        return onboarding && !onboarding->isInTransition();
    }));
    AlertPresenter::presentApplicationNotice(QStringLiteral("SignInEndedTitle"),
                                             QStringLiteral("SignInEndedMessage"));
    QPointer<LMRViewController> notice;
    ASSERT_TRUE(waitFor([&] {
        notice = onboarding->presentedViewController();
        return notice && !notice->isInTransition();
    }));

    QTest::keyClick(window().windowHandle(), Qt::Key_Escape);
    // The QPointer turns null once the notice's controller is destroyed, which is how the test
    // sees that it closed.
    ASSERT_TRUE(waitFor([&] { return notice.isNull(); }));
    QTest::keyClick(window().windowHandle(), Qt::Key_Right);
    // After a dot click the onboarding's time() equals that dot's index, so 1.0 once the
    // animations end means one page on from the first.
    finishAnimations();
    EXPECT_EQ(onboarding->time(), 1.0) << "the next page, without a click first";
}
