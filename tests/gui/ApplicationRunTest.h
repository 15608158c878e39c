#pragma once

#include "StandInGuiTest.h"

#include "gui/achievements/BadgeViewController.h"
#include "gui/app/QuilloApplication.h"
#include "gui/backend/AuthenticationViewController.h"
#include "gui/browse/LMRTableView.h"
#include "gui/browse/LMRTutorialChapterViewController.h"
#include "gui/browse/TabBarController.h"
#include "gui/kit/LMRNavigationController.h"
#include "gui/kit/LMRPresentationContainer.h"
#include "gui/player/LessonViewController.h"
#include "gui/screens/LMROnboardingViewController.h"
#include "gui/screens/SettingsViewController.h"

#include "core/achievements/Badge.h"
#include "core/app/AppController.h"
#include "core/app/SettingsTable.h"
#include "core/content/ProgressDatabase.h"

#include <QTest>

#include <optional>

namespace quillo::test {

// The row of the account tab that does that; none without one.
inline QWidget* settingsRowOf(TabBarController* tabs, SettingsTable::Action action) {
    auto* settings = static_cast<SettingsViewController*>(tabs->settingsViewController());
    for (qsizetype section = 0; section < SettingsTable::numberOfSections; ++section) {
        for (qsizetype row = 0; row < SettingsTable::numberOfRowsInSection(section); ++row) {
            if (SettingsTable::action(section, row) == action)
                return settings->tableView()->cellForRowAtIndexPath({section, row});
        }
    }
    return nullptr;
}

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
        destroy();
    }
    // The application object goes (quitting on its way), and what only lived in the process.
    void destroy() {
        app.reset();
        AppController::resetSharedController();
        APIManager::resetForTesting();
        AccessToken::resetForTesting();
        ProgressDatabase::resetDefault();
    }
    // A new run after the one under way, if any, with a learner signed in or not: the learner's
    // account is made the first time one is wanted and kept for the runs after.
    void startAgain(bool signedIn) {
        if (app)
            quit();
        if (signedIn && !m_signedIn) {
            signIn(QStringLiteral("ada@example.com"));
            m_signedIn = true;
        }
        start();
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

    // The application's window.
    QWidget* window() { return tabs()->window(); }
    // Lets the animations, transitions and queued calls under way end.
    void settle() {
        finishAnimations();
        processEvents();
    }
    // Selects one of the signed-in tabs, as a click on its item does.
    void selectTab(qsizetype index) {
        tabs()->setSelectedIndex(index);
        settle();
    }
    // Opens a lesson of the application's own course from the chapter list.
    LessonViewController* openLesson(qsizetype lesson, qsizetype chapter) {
        LMRNavigationController* navigation = tabs()->viewControllers()[0];
        chapterList()->openLesson(lesson, chapter, false);
        EXPECT_TRUE(waitFor([&] {
            return qobject_cast<LessonViewController*>(navigation->topViewController()) &&
                   !navigation->isTransitioning();
        }));
        settle();
        return qobject_cast<LessonViewController*>(navigation->topViewController());
    }
    // The settings row that does that.
    QWidget* settingsRow(SettingsTable::Action action) {
        QWidget* row = settingsRowOf(tabs(), action);
        EXPECT_NE(row, nullptr) << "no settings row for the action";
        return row;
    }
    // An earned badge's screen, over the achievements tab.
    LMRViewController* presentEarnedBadge() {
        selectTab(2);
        auto badge = std::make_shared<Badge>();
        badge->setIdentifier(QStringLiteral("streak"));
        badge->setLevel(1);
        badge->setIsCompleted(true);
        badge->setTitle(QStringLiteral("Three days in a row"));
        badge->setBadgeDescription(QStringLiteral("You learned three days in a row."));
        auto* screen = new BadgeViewController(badge);
        tabs()->achievementsViewController()->presentViewController(screen, false);
        EXPECT_TRUE(waitFor([screen] { return screen->isVisible(); }));
        settle();
        return screen;
    }
    // The onboarding on its last page, where the sign-up and login are.
    AuthenticationViewController* loginPage() {
        EXPECT_TRUE(waitFor([&] { return onboarding() && !onboarding()->isInTransition(); }));
        for (int page = 0; page < 3; ++page) {
            QTest::keyClick(onboarding(), Qt::Key_Right);
            settle();
        }
        return onboarding()->loginViewController();
    }
    // Where Tab has to stay: the presentation in front, else the window.
    QWidget* frontLayer() {
        const QObjectList& children = window()->children();
        for (auto child = children.crbegin(); child != children.crend(); ++child) {
            auto* layer = qobject_cast<LMRPresentationContainer*>(*child);
            if (layer && layer->isVisible())
                return layer;
        }
        return window();
    }
    // The controller presented last, over everything else; none.
    LMRViewController* frontmost() {
        auto* layer = qobject_cast<LMRPresentationContainer*>(frontLayer());
        return layer ? qobject_cast<LMRViewController*>(layer->contentView()) : nullptr;
    }

    std::optional<QuilloApplication> app;

private:
    bool m_signedIn = false;
};

} // namespace quillo::test
