#include "StandInGuiTest.h"

#include "achievements/AchievementsViewController.h"
#include "achievements/ActivityCollectionViewCell.h"
#include "achievements/ActivitySummaryView.h"
#include "achievements/ActivityView.h"
#include "achievements/StreakCollectionViewCell.h"
#include "achievements/WeekSummaryCollectionViewCell.h"
#include "app/QuilloApplication.h"
#include "backend/AuthenticationViewController.h"
#include "browse/LMRTableView.h"
#include "browse/LMRTutorialChapterSectionHeaderView.h"
#include "browse/LMRTutorialChapterTableViewCell.h"
#include "browse/LMRTutorialChapterViewController.h"
#include "browse/TabBar.h"
#include "browse/TabBarController.h"
#include "kit/Colors.h"
#include "kit/LMRButton.h"
#include "kit/LMRNavigationController.h"
#include "kit/LMRTextField.h"
#include "player/LessonViewController.h"
#include "player/SolveButtonView.h"
#include "screens/SettingsViewController.h"

#include "app/AppController.h"
#include "backend/User.h"
#include "content/LMRProgress.h"
#include "content/LMRUserDefaults.h"
#include "content/ProgressDatabase.h"
#include "platform/AppPaths.h"
#include "platform/BreadcrumbLog.h"
#include "platform/Localization.h"
#include "support/CraftedPropertyLists.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QShortcut>
#include <QSignalSpy>

using namespace quillo;
using namespace quillo::test;

namespace {

const QString email = QStringLiteral("grace@example.com");
const QString password = QStringLiteral("correct horse");
constexpr qint64 course = 127;

// The whole application against the loopback backend, started, used and quit as a learner would,
// one run after another in the same test as in one process after another.
class ApplicationJourneyTest : public StandInGuiTest {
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
    AuthenticationViewController* onboarding() {
        return qobject_cast<AuthenticationViewController*>(tabs()->presentedViewController());
    }
    LMRTutorialChapterViewController* chapterList() { return tabs()->quilloViewController(); }
    LMRTutorialChapterTableViewCell* firstLessonRow() {
        return static_cast<LMRTutorialChapterTableViewCell*>(
            chapterList()->tableView()->cellForRowAtIndexPath({0, 0}));
    }

    template <typename Widget = QWidget> Widget* child(QWidget* parent, const char* name) {
        auto* found = parent->findChild<Widget*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Fills the onboarding's fields and sends them with Return; in the login mode when asked.
    void authenticate(bool logIn) {
        ASSERT_TRUE(waitFor([&] { return onboarding() && onboarding()->isVisible(); }));
        AuthenticationViewController* screen = onboarding();
        if (logIn)
            tap(child(screen, "authAccountButton"));
        else
            tap(child(screen, "authLoginSignupButton"));
        ASSERT_TRUE(waitFor([&] { return screen->textFieldsShowing(); }));
        auto* emailField = child<LMRTextField>(screen, "authEmailField");
        tap(emailField);
        QTest::keyClicks(emailField, email);
        auto* passwordField = child<LMRTextField>(screen, "authPasswordField");
        tap(passwordField);
        QTest::keyClicks(passwordField, password);
        QTest::keyClick(passwordField, Qt::Key_Return);
        ASSERT_TRUE(waitFor([&] { return !tabs()->presentedViewController(); }))
            << "the onboarding goes once the learner is in";
        EXPECT_TRUE(alerts->isEmpty());
    }

    void openFirstChapter() {
        tap(chapterList()->tableView()->headerViewForSection(0));
        ASSERT_TRUE(waitFor([&] { return firstLessonRow() != nullptr; }));
    }

    bool firstLessonShowsSolved() {
        LMRTutorialChapterTableViewCell* row = firstLessonRow();
        return row && row->title()->palette().color(QPalette::WindowText) ==
                          Colors::qcolor(Color::appColor());
    }

    std::optional<QuilloApplication> app;
};

TEST_F(ApplicationJourneyTest, AFinishedLessonCountsTheDayAndComesBackSolvedAfterALogout) {
    // First run: a new learner signs up on the onboarding and finishes the first lesson.
    start();
    authenticate(false);
    const auto sub = User::shared()->identifier();
    ASSERT_TRUE(sub);
    openFirstChapter();
    ASSERT_FALSE(firstLessonShowsSolved());
    tap(firstLessonRow());
    auto* navigation = tabs()->viewControllers()[0];
    ASSERT_TRUE(waitFor([&] {
        return qobject_cast<LessonViewController*>(navigation->topViewController()) &&
               !navigation->isTransitioning();
    }));
    auto* lesson = qobject_cast<LessonViewController*>(navigation->topViewController());
    ASSERT_NE(lesson->solveButtonView(), nullptr);
    tap(lesson->solveButtonView()->button());
    ASSERT_TRUE(waitFor([&] { return server.progress(*sub, course).size() == 1; }))
        << "the finished lesson reaches the backend";
    ASSERT_TRUE(waitFor([&] { return firstLessonShowsSolved(); }));

    // The finished lesson has made way for the next one, which the learner closes. Back on the
    // chapter list, the achievements tab counts the day: a streak of one day and a fill in
    // today's column, the last of the week.
    ASSERT_TRUE(waitFor([&] {
        return navigation->topViewController() != lesson && !navigation->isTransitioning();
    }));
    tap(child(navigation->topViewController(), "closeButton"));
    ASSERT_TRUE(waitFor([&] { return navigation->viewControllers().size() == 1; }));
    ASSERT_TRUE(waitFor([&] { return tabs()->tabBar()->isVisible(); }));
    tap(tabs()->tabBar()->itemButton(2));
    auto* achievements =
        qobject_cast<AchievementsViewController*>(tabs()->achievementsViewController());
    ASSERT_NE(achievements, nullptr);
    EXPECT_TRUE(waitFor([&] {
        const auto streaks = achievements->streakCells();
        return streaks.size() == 2 && streaks[0]->durationLabel()->text() ==
                                          Localization::localizedString(QStringLiteral("one_day"));
    }));
    ASSERT_TRUE(waitFor([&] { return achievements->weekSummaryCell() != nullptr; }));
    const auto days = achievements->weekSummaryCell()->activitySummaryView()->cells();
    ASSERT_EQ(days.size(), 7);
    EXPECT_GT(days.last()->activityView()->filledHeight(), 0);
    EXPECT_EQ(days.first()->activityView()->filledHeight(), 0);

    // Logging out through the account tab, once confirmed, brings back the signed-out screen
    // and takes the local progress with it.
    tap(tabs()->tabBar()->itemButton(3));
    auto* settings = qobject_cast<SettingsViewController*>(tabs()->settingsViewController());
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(waitFor([&] { return settings->tableView()->cellForRowAtIndexPath({0, 4}); }));
    tap(settings->tableView()->cellForRowAtIndexPath({0, 4}));
    ASSERT_EQ(alerts->size(), 1);
    const Alert confirmation = alerts->takeFirst();
    ASSERT_EQ(confirmation.actions.size(), 2);
    EXPECT_EQ(confirmation.actions[0].title,
              Localization::localizedString(QStringLiteral("Logout")));
    confirmation.actions[0].handler();
    EXPECT_TRUE(waitFor([&] { return onboarding() && onboarding()->isVisible(); }));
    EXPECT_FALSE(User::shared()->identifier());
    EXPECT_EQ(ProgressDatabase::defaultDatabase().numberOfSolvedProgresses(course), 0);
    quit();

    // The local store is lost, and so is the sign-in: a device the learner comes back to.
    ASSERT_TRUE(QFile::remove(ProgressDatabase::defaultFilePath()));
    SecureStore::setShared(std::make_shared<MemorySecureStore>());
    User::shared()->removeInfo();

    // Second run: the learner logs in, and the lesson shows solved again.
    start();
    EXPECT_EQ(ProgressDatabase::defaultDatabase().numberOfSolvedProgresses(course), 0);
    authenticate(true);
    EXPECT_EQ(User::shared()->identifier(), sub);
    openFirstChapter();
    EXPECT_TRUE(waitFor([&] { return firstLessonShowsSolved(); }));
    EXPECT_EQ(ProgressDatabase::defaultDatabase().numberOfSolvedProgresses(course), 1);
}

} // namespace

// A preferences file or older progress archive that would have stopped every start is moved
// aside with a line in the log, and the application starts as for a new learner.
TEST_F(ApplicationJourneyTest, DamagedPropertyListsAreSetAsideAndTheApplicationStarts) {
    const QByteArray nulKey = craftedPropertyLists().first().bytes;
    const QString preferences =
        AppPaths::documentsFolder() + u'/' + LMRUserDefaults::fileNameForIdentifier(std::nullopt);
    for (const QString& path : {preferences, LMRProgress::legacyProgressFilePath()}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(nulKey);
    }

    start();

    const QDir documents(AppPaths::documentsFolder());
    for (const QString& path : {preferences, LMRProgress::legacyProgressFilePath()}) {
        const QString name = QFileInfo(path).fileName();
        const QStringList aside = documents.entryList({name + QStringLiteral(".unreadable-*")});
        ASSERT_EQ(aside.size(), 1) << name.toStdString();
        QFile file(documents.filePath(aside.first()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), nulKey);
    }
    const QString log = BreadcrumbLog::shared().recentLines().join(u'\n');
    EXPECT_TRUE(log.contains(u"Preferences file could not be read"));
    EXPECT_TRUE(log.contains(u"Older progress file is not a readable archive; it was moved to"));
    EXPECT_TRUE(tabs()->isVisible());
}

TEST_F(ApplicationJourneyTest, CtrlQEndsTheEventLoopWhateverShows) {
    start();
    auto* shortcut = app->window().findChild<QShortcut*>(QStringLiteral("quitShortcut"));
    ASSERT_NE(shortcut, nullptr);
    QSignalSpy quits(shortcut, &QShortcut::activated);
    app->window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app->window()));
    // The signed-out screen lies over the tab bar and has the focus.
    ASSERT_TRUE(waitFor([&] { return onboarding() && onboarding()->isVisible(); }));

    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &app->window(),
                    Qt::Key_Q, Qt::ControlModifier);

    EXPECT_EQ(quits.count(), 1);
}
