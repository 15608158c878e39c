#pragma once

#include "StandInGuiTest.h"

#include "gui/app/QuilloApplication.h"
#include "gui/browse/TabBarController.h"
#include "gui/screens/LMROnboardingViewController.h"

#include "core/app/AppController.h"
#include "core/content/ProgressDatabase.h"

#include <optional>

namespace quillo::test {

// The whole application against the loopback backend, started and quit as a learner would, one
// run after another in the same test as in one process after another.
class ApplicationRunTest : public StandInGuiTest {
protected:
    void SetUp() override {
        StandInGuiTest::SetUp();
        // Nothing listens there: the realtime client fails at once and stays out of the way.
        Settings::setOverride(QStringLiteral("realtimeURL"), QStringLiteral("ws://127.0.0.1:9"));
    }
    void TearDown() override {
        app.reset();
        AppController::resetSharedController();
        StandInGuiTest::TearDown();
    }

    // A new run of the application on this device.
    void start() {
        app.emplace();
        app->launch({});
        ASSERT_TRUE(waitFor([&] { return tabs() && tabs()->isVisible(); }));
    }
    // Quits, and forgets what only lived in the process.
    void quit() {
        app->quit();
        app.reset();
        AppController::resetSharedController();
        APIManager::resetForTesting();
        AccessToken::resetForTesting();
        ProgressDatabase::resetDefault();
    }

    TabBarController* tabs() { return app->shell().tabBarController(); }
    LMROnboardingViewController* onboarding() {
        return qobject_cast<LMROnboardingViewController*>(tabs()->presentedViewController());
    }
    LMRTutorialChapterViewController* chapterList() { return tabs()->quilloViewController(); }

    template <typename Widget = QWidget> Widget* child(QWidget* parent, const char* name) {
        auto* found = parent->findChild<Widget*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    std::optional<QuilloApplication> app;
};

} // namespace quillo::test
