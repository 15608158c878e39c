#include "ApplicationRunTest.h"

#include "gui/achievements/AchievementsViewController.h"
#include "gui/achievements/ActivityCollectionViewCell.h"
#include "gui/achievements/ActivitySummaryView.h"
#include "gui/achievements/ActivityView.h"
#include "gui/achievements/StreakCollectionViewCell.h"
#include "gui/achievements/WeekSummaryCollectionViewCell.h"
#include "gui/app/QuilloApplication.h"
#include "gui/backend/AuthenticationViewController.h"
#include "gui/browse/LMRTableView.h"
#include "gui/browse/LMRTutorialChapterSectionHeaderView.h"
#include "gui/browse/LMRTutorialChapterTableViewCell.h"
#include "gui/browse/LMRTutorialChapterViewController.h"
#include "gui/browse/TabBar.h"
#include "gui/browse/TabBarController.h"
#include "gui/kit/Colors.h"
#include "gui/kit/LMRButton.h"
#include "gui/kit/LMRNavigationController.h"
#include "gui/kit/LMRTextField.h"
#include "gui/player/LessonViewController.h"
#include "gui/player/SelectionOptionsView.h"
#include "gui/player/SelectionViewCollectionViewCell.h"
#include "gui/player/SolveButtonView.h"
#include "gui/screens/LMROnboardingViewController.h"
#include "gui/screens/SettingsViewController.h"

#include "core/app/AppController.h"
#include "core/backend/User.h"
#include "core/catalogue/LMRProgress.h"
#include "core/catalogue/LMRUserDefaults.h"
#include "core/catalogue/ProgressService.h"
#include "core/content/ProgressDatabase.h"
#include "core/platform/AppPaths.h"
#include "core/platform/BreadcrumbLog.h"
#include "core/platform/Localization.h"
#include "support/CraftedPropertyLists.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>

using namespace quillo;
using namespace quillo::test;

namespace {

const QString learnerEmail = QStringLiteral("grace@example.com");
const QString learnerPassword = QStringLiteral("correct horse");
constexpr qint64 journeyCourse = 127;
const QString progressPath = QStringLiteral("/api/v1/tutorials/127/progress");

qsizetype unsyncedCount() {
    return ProgressDatabase::defaultDatabase().unsyncedProgresses().size();
}

// The whole application against the loopback backend, used as a learner would.
class ApplicationJourneyTest : public ApplicationRunTest {
protected:
    LMRTutorialChapterTableViewCell* firstLessonRow() {
        return static_cast<LMRTutorialChapterTableViewCell*>(
            chapterList()->tableView()->cellForRowAtIndexPath({0, 0}));
    }

    // Fills the onboarding's fields and sends them with Return; in the login mode when asked.
    void authenticate(bool logIn) {
        ASSERT_TRUE(waitFor([&] {
            return onboarding() && onboarding()->isVisible() && !onboarding()->isInTransition();
        }));
        // The learner drags the introduction's pages aside to reach the login page.
        const QPointer<LMROnboardingViewController> pager = onboarding();
        const int y = pager->height() / 3;
        for (int page = 1; page <= 3; ++page) {
            drag(pager, {pager->width() - 20, y},
                 {{pager->width() - 120, y}, {pager->width() - 220, y}, {40, y}});
            ASSERT_TRUE(waitFor([&] { return pager->time() == page; })) << page;
        }
        ASSERT_FALSE(pager->isScrollEnabled()) << "the surface stays on the login page";
        AuthenticationViewController* screen = pager->loginViewController();
        if (logIn)
            tap(child(screen, "authAccountButton"));
        else
            tap(child(screen, "authLoginSignupButton"));
        ASSERT_TRUE(waitFor([&] { return screen->textFieldsShowing(); }));
        auto* emailField = child<LMRTextField>(screen, "authEmailField");
        tap(emailField);
        QTest::keyClicks(emailField, learnerEmail);
        auto* passwordField = child<LMRTextField>(screen, "authPasswordField");
        tap(passwordField);
        QTest::keyClicks(passwordField, learnerPassword);
        QTest::keyClick(passwordField, Qt::Key_Return);
        ASSERT_TRUE(waitFor([&] { return !tabs()->presentedViewController() && !pager; }))
            << "the onboarding goes once the learner is in";
        EXPECT_TRUE(alerts->isEmpty());
    }

    void openFirstChapter() {
        tap(chapterList()->tableView()->headerViewForSection(0));
        ASSERT_TRUE(waitFor([&] { return firstLessonRow() != nullptr; }));
    }

    // Opens the first lesson from the chapter list and solves it; `lesson` is its screen.
    void finishFirstLesson() {
        openFirstChapter();
        ASSERT_FALSE(firstLessonShowsSolved());
        tap(firstLessonRow());
        auto* navigation = tabs()->viewControllers()[0];
        ASSERT_TRUE(waitFor([&] {
            return qobject_cast<LessonViewController*>(navigation->topViewController()) &&
                   !navigation->isTransitioning();
        }));
        lesson = qobject_cast<LessonViewController*>(navigation->topViewController());
        ASSERT_NE(lesson->solveButtonView(), nullptr);
        tap(lesson->solveButtonView()->button());
    }

    // The keyboard alone, keys sent to the focused widget: Tab to the option card that leaves the
    // quotes out, Return chooses it, and Escape dismisses the wrong answer's banner.
    void answerWrongAndDismissWithTheKeyboard(LessonViewController* next) {
        ASSERT_NE(next, nullptr);
        ASSERT_NE(next->selectionOptionsView(), nullptr);
        next->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(next->window()));
        QWidget* unquoted = nullptr;
        for (SelectionViewCollectionViewCell* card : next->selectionOptionsView()->cells()) {
            if (card->text().string() == QStringLiteral("Good morning!"))
                unquoted = card;
        }
        ASSERT_NE(unquoted, nullptr);
        const auto key = [&](Qt::Key pressed) {
            QWidget* focused = QApplication::focusWidget();
            QTest::keyClick(focused ? focused : next, pressed);
        };
        for (int step = 0; step < 40 && QApplication::focusWidget() != unquoted; ++step)
            key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), unquoted);
        key(Qt::Key_Return);
        ASSERT_TRUE(waitFor([&] {
            return next->bannerView() && next->bannerView()->hasFocus() &&
                   next->bannerView()->type() == LessonFeedbackBannerType::wrong;
        }));
        key(Qt::Key_Escape);
        EXPECT_TRUE(waitFor([&] { return next->bannerView() == nullptr; }));
        EXPECT_EQ(next->flow().status(), LessonStatus::start);
    }

    bool firstLessonShowsSolved() {
        LMRTutorialChapterTableViewCell* row = firstLessonRow();
        return row && row->title()->palette().color(QPalette::WindowText) ==
                          Colors::qcolor(Color::appColor());
    }

    QPointer<LessonViewController> lesson;
};

TEST_F(ApplicationJourneyTest, AFinishedLessonCountsTheDayAndComesBackSolvedAfterALogout) {
    // First run: a new learner signs up on the onboarding and finishes the first lesson.
    start();
    authenticate(false);
    const auto sub = User::shared()->identifier();
    ASSERT_TRUE(sub);
    finishFirstLesson();
    ASSERT_TRUE(waitFor([&] { return server.progress(*sub, journeyCourse).size() == 1; }))
        << "the finished lesson reaches the backend";
    ASSERT_TRUE(waitFor([&] { return firstLessonShowsSolved(); }));

    // The finished lesson has made way for the next one, which the learner closes. Back on the
    // chapter list, the achievements tab counts the day: a streak of one day and a fill in
    // today's column, the last of the week.
    auto* navigation = tabs()->viewControllers()[0];
    ASSERT_TRUE(waitFor([&] {
        return navigation->topViewController() != lesson && !navigation->isTransitioning();
    }));
    answerWrongAndDismissWithTheKeyboard(
        qobject_cast<LessonViewController*>(navigation->topViewController()));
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
    EXPECT_EQ(ProgressDatabase::defaultDatabase().numberOfSolvedProgresses(journeyCourse), 0);
    quit();

    // The local store is lost, and so is the sign-in: a device the learner comes back to.
    ASSERT_TRUE(QFile::remove(ProgressDatabase::defaultFilePath()));
    SecureStore::setShared(std::make_shared<MemorySecureStore>());
    User::shared()->removeInfo();

    // Second run: the learner logs in, and the lesson shows solved again.
    start();
    EXPECT_EQ(ProgressDatabase::defaultDatabase().numberOfSolvedProgresses(journeyCourse), 0);
    authenticate(true);
    EXPECT_EQ(User::shared()->identifier(), sub);
    openFirstChapter();
    EXPECT_TRUE(waitFor([&] { return firstLessonShowsSolved(); }));
    EXPECT_EQ(ProgressDatabase::defaultDatabase().numberOfSolvedProgresses(journeyCourse), 1);
}

TEST_F(ApplicationJourneyTest, ALessonNotYetSentSurvivesAStartWithoutSignInAndReachesTheLearner) {
    // The learner signs up and finishes the first lesson while the backend takes no progress;
    // the sync of the quit fails too.
    server.addFault({QStringLiteral("POST"), progressPath, 500, R"({"code": "down"})"});
    start();
    authenticate(false);
    const auto sub = User::shared()->identifier();
    ASSERT_TRUE(sub);
    finishFirstLesson();
    ASSERT_TRUE(waitFor([] {
        return !BreadcrumbLog::shared()
                    .recentLines()
                    .filter(QStringLiteral("Failed to send progress for tutorial 127"))
                    .isEmpty();
    }));
    quit();
    ASSERT_EQ(unsyncedCount(), 1);

    // Without a Secret Service the sign-in lived in memory only: the next start is signed out.
    SecureStore::setShared(std::make_shared<MemorySecureStore>());
    User::shared()->removeInfo();
    server.clearFaults();
    start();
    ASSERT_TRUE(waitFor([&] { return onboarding() && onboarding()->isVisible(); }));
    EXPECT_EQ(unsyncedCount(), 1);
    EXPECT_TRUE(server.progress(*sub, journeyCourse).isEmpty());

    // The same learner logs in: the lesson reaches the backend and shows solved.
    authenticate(true);
    EXPECT_TRUE(waitFor([&] { return server.progress(*sub, journeyCourse).size() == 1; }));
    EXPECT_TRUE(waitFor([] { return unsyncedCount() == 0; }));
    openFirstChapter();
    EXPECT_TRUE(waitFor([&] { return firstLessonShowsSolved(); }));
}

TEST_F(ApplicationJourneyTest, QuittingGivesProgressOnItsWayABoundedTimeToArrive) {
    struct Case {
        const char* name;
        int answerAfterMs;
        bool synced;
    };
    const Case cases[] = {
        {"answered within the limit", 300, true},
        {"answered after the limit", 5000, false},
    };
    const qint64 limit = QuilloApplication::syncLimitAtQuit.count();
    start();
    authenticate(false);
    qint64 lessonId = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!app)
            start(); // signed in: the keychain kept the tokens
        // A finished lesson, stored as the lesson screen stores it; the quit sends it.
        LessonProgress record;
        record.setTutorialId(journeyCourse);
        record.setLessonId(++lessonId);
        record.setTries(1);
        ProgressService::shared().addProgress(record);
        server.addFault(
            {QStringLiteral("POST"), progressPath, 0, {}, "application/json", c.answerAfterMs, 1});
        QElapsedTimer elapsed;
        elapsed.start();

        app->quit();

        const qint64 took = elapsed.elapsed();
        EXPECT_EQ(unsyncedCount(), c.synced ? 0 : 1);
        if (c.synced)
            EXPECT_LT(took, limit) << "the quit ends with the answer";
        else
            EXPECT_LT(took, limit + 1000) << "the quit ends at the limit";
        EXPECT_GE(took, c.synced ? c.answerAfterMs - 50 : limit - 50);
        quit();
    }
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
