/*
 * Tests the achievements tab, driven by a fetcher whose pending requests the test answers by
 * index. Each load adds one entry to `fetcher->streaks` and one to `fetcher->badges`, so
 * `streaks.size()` counts loads. Entry `i` belongs to load `i`, and answering it with
 * `streaksArrive`, `success` or the `…Fail` calls settles that load. `settle()` then lets the
 * answers land and the list lay out its cells. The tests cover the list's content, its layout per
 * device profile, opening a badge, the failure and logged-out states, screen-view events, the week
 * chart's bars, and reloads by drag, wheel and key.
 */
#include "BrowseTestSupport.h"
#include "StandInGuiTest.h"

#include "gui/achievements/AchievementsViewController.h"
#include "gui/achievements/ActivityCollectionViewCell.h"
#include "gui/achievements/ActivitySummaryView.h"
#include "gui/achievements/ActivityView.h"
#include "gui/achievements/BadgeCollectionViewCell.h"
#include "gui/achievements/StreakCollectionViewCell.h"
#include "gui/achievements/WeekSummaryCollectionViewCell.h"
#include "gui/kit/Colors.h"
#include "gui/kit/LMRActivityIndicatorView.h"
#include "gui/kit/LMRBorderedButton.h"
#include "gui/kit/LMRCollectionView.h"
#include "gui/kit/LMRNavigationController.h"
#include "gui/kit/LMRRefreshControl.h"
#include "gui/kit/ProgressOverlay.h"

#include "core/achievements/Badge.h"
#include "core/backend/User.h"
#include "core/constants/NotificationsConstants.h"
#include "core/constants/UIConstants.h"
#include "core/platform/NotificationCenter.h"

#include <QLabel>
#include <QScrollBar>
#include <QScroller>

using namespace quillo;
using namespace Qt::StringLiterals;
using quillo::test::FakeAchievementsFetcher;

namespace {

// Lets the answers be applied and the list lay out the cells they brought.
void settle() {
    // Delivering the queued answers comes first. Flushing the list's layout requests afterwards
    // makes any geometry read after `settle()` reflect the cells those answers added.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// Builds one badge from its four fields. In `sevenBadges` the identifier repeats across levels, so
// only the identifier together with the level tells two badges apart.
std::shared_ptr<Badge> levelBadge(const QString& identifier, qint64 level, bool completed,
                                  const QString& title) {
    auto made = std::make_shared<Badge>();
    made->setIdentifier(identifier);
    made->setLevel(level);
    made->setIsCompleted(completed);
    made->setTitle(title);
    return made;
}

// The set has three groups: one `first_lesson`, then three levels each of `streak` and `chapter`.
// Only the level-1 badges are completed. The tests depend on the positions: index 1 is a completed
// badge, index 2 is not, and index 4 is the first `chapter`.
QList<std::shared_ptr<Badge>> sevenBadges() {
    return {levelBadge(u"first_lesson"_s, 1, true, u"First steps"_s),
            levelBadge(u"streak"_s, 1, true, u"On a roll"_s),
            levelBadge(u"streak"_s, 2, false, u"A week strong"_s),
            levelBadge(u"streak"_s, 3, false, u"Habit formed"_s),
            levelBadge(u"chapter"_s, 1, true, u"Chapter closed"_s),
            levelBadge(u"chapter"_s, 2, false, u"Page turner"_s),
            levelBadge(u"chapter"_s, 3, false, u"Bookworm"_s)};
}

// The tab on its own in the window, its requests answered by the test.
class AchievementsScreenTest : public test::ViewTest {
protected:
    // The learner identifier must be set before any screen appears. The logout test shows that
    // without a learner the screen sends no request and shows the login state instead.
    void SetUp() override {
        ViewTest::SetUp();
        User::shared()->setIdentifier(u"learner-1"_s);
    }

    // Each call builds a fresh screen. The fetcher is set before the screen is shown, so the load
    // its first appearance starts reaches this fetcher. `processEvents()` lets that load begin,
    // which fills index 0 of both request lists.
    AchievementsViewController* showScreen() {
        screen = new AchievementsViewController;
        screen->setFetcher(fetcher);
        showWithRoot(screen);
        processEvents();
        return screen;
    }

    // The first load answered with two streaks, a week and `badges`.
    void answerWithContent(const QList<std::shared_ptr<Badge>>& badges = sevenBadges()) {
        // Answers load 0 in full: its streaks with 4, then its badge request with `badges`. The
        // layout test clears both lists first, so its new screen's load is index 0 again.
        fetcher->streaksArrive(0, 4);
        fetcher->badges.at(0).success(badges);
        settle();
    }

    // Dereferences the first `ProgressOverlay` child without a check, so every screen these tests
    // build must own one.
    bool overlayShowing() const { return screen->findChild<ProgressOverlay*>()->isShowing(); }

    // `QPointer` turns to null once the screen is deleted, for example after the layout test's
    // `deleteLater`, instead of dangling.
    QPointer<AchievementsViewController> screen;
    // One fetcher serves every screen a test builds. Its request lists keep growing across loads
    // and screens unless a test clears them.
    const std::shared_ptr<FakeAchievementsFetcher> fetcher =
        std::make_shared<FakeAchievementsFetcher>();
};

} // namespace

TEST_F(AchievementsScreenTest, TheListShowsTheStreaksTheWeekAndEveryBadgeWithItsPicture) {
    showScreen();
    // The overlay covers the screen from its first appearance until the first answers arrive.
    EXPECT_TRUE(overlayShowing());
    answerWithContent();
    EXPECT_FALSE(overlayShowing());
    EXPECT_FALSE(screen->emptyView()->isVisible());

    // Both streak rows come from the one streak answer of load 0.
    const auto streaks = screen->streakCells();
    ASSERT_EQ(streaks.size(), 2);
    EXPECT_EQ(streaks[0]->titleLabel()->text(), u"Current streak");
    EXPECT_EQ(streaks[0]->durationLabel()->text(), u"4 days");
    EXPECT_EQ(streaks[1]->titleLabel()->text(), u"Longest streak");
    EXPECT_EQ(streaks[1]->durationLabel()->text(), u"12 days");
    ASSERT_NE(screen->weekSummaryCell(), nullptr);
    // The week cell always holds seven day cells, one per day.
    EXPECT_EQ(screen->weekSummaryCell()->activitySummaryView()->cells().size(), 7);

    const auto badges = screen->badgeCells();
    ASSERT_EQ(badges.size(), 7);
    for (BadgeCollectionViewCell* cell : badges) {
        SCOPED_TRACE(cell->titleLabel()->text().toStdString());
        // Every badge, completed or not, has a picture, and each picture is 70 by 70.
        EXPECT_FALSE(cell->imageView()->pixmap().isNull());
        EXPECT_EQ(cell->imageView()->size(), QSize(70, 70));
    }
    // The colour the title is drawn in: a label inside a button would take the button's text
    // colour unless it names its own role.
    const auto ink = [](const QLabel* label) {
        return label->palette().color(label->foregroundRole());
    };
    // `badges[2]` is not completed and gets the lighter colour. `badges[1]` is completed and gets
    // the darker one.
    EXPECT_EQ(ink(badges[2]->titleLabel()), QColor(0xC6C6C6));
    EXPECT_EQ(ink(badges[1]->titleLabel()), QColor(0x585858));
}

TEST_F(AchievementsScreenTest, TheSectionsFollowEachOtherWithTheirColumnsPerDeviceClass) {
    struct Case {
        const char* name;
        DeviceProfile profile;
        int columns;
        int columnLeft;
        int badgeTop; // space between the week row and the grid
    };
    // Wider devices get more columns: the 320-point phone has 3, the 375-point phone 4 and the
    // tablet 5. Only the tablet insets its column, by 84 points on each side, and uses the
    // 24-point gap.
    const Case cases[] = {
        {"320-point phone", DeviceProfile::phone(320, 568), 3, 0, 8},
        {"375-point phone", DeviceProfile::phone(), 4, 0, 8},
        {"tablet", DeviceProfile::tablet(), 5, 84, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceProfile::setCurrent(c.profile);
        window().resize(c.profile.screenSize.toSize());
        // Clearing both lists makes the new screen's first load index 0 again, which is the index
        // `answerWithContent` answers.
        fetcher->streaks.clear();
        fetcher->badges.clear();
        showScreen();
        answerWithContent();
        const auto streaks = screen->streakCells();
        WeekSummaryCollectionViewCell* week = screen->weekSummaryCell();
        const auto badges = screen->badgeCells();
        ASSERT_EQ(streaks.size(), 2);
        ASSERT_NE(week, nullptr);
        // For the 320-point phone, `rowWidth` is 320 and each badge is about 106.7 wide, so
        // `EXPECT_NEAR` allows 1 point of rounding. On the tablet, `rowWidth` is the screen width
        // minus 168.
        const int rowWidth = int(c.profile.width()) - 2 * c.columnLeft;
        EXPECT_EQ(streaks[0]->geometry().topLeft(), QPoint(c.columnLeft, 0));
        EXPECT_EQ(streaks[0]->width(), rowWidth);
        EXPECT_EQ(streaks[1]->y(), streaks[0]->height());
        // The week row starts right under two streak rows of equal height.
        EXPECT_EQ(week->y(), 2 * streaks[0]->height());
        EXPECT_EQ(week->width(), rowWidth);
        // `bottom()` is `y + height - 1`, so adding 1 gives the first row below the week cell. The
        // case's gap is then added on top.
        EXPECT_EQ(badges[0]->y(), week->geometry().bottom() + 1 + c.badgeTop);
        EXPECT_EQ(badges[0]->x(), c.columnLeft);
        // Badge `columns - 1` still shares the first row, and badge `columns` wraps to the next
        // row. Together these two checks pin the column count exactly.
        EXPECT_EQ(badges[c.columns - 1]->y(), badges[0]->y()) << "a full row";
        EXPECT_GT(badges[c.columns]->y(), badges[0]->y()) << "the next one starts a row";
        EXPECT_NEAR(badges[0]->width(), double(rowWidth) / c.columns, 1);
        // The old screen is only deleted once the event loop runs. The next `showScreen` replaces
        // the root before that.
        screen->deleteLater();
    }
}

TEST_F(AchievementsScreenTest, ABadgeOpensTheBadgeScreenWithThatBadgeByClickOrKey) {
    showScreen();
    answerWithContent();
    BadgeCollectionViewCell* third = screen->badgeCells()[2];
    // The third badge is an uncompleted `streak` level, so incomplete badges open too.
    tap(third);
    auto* shown = qobject_cast<BadgeViewController*>(screen->presentedViewController());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->currentBadge(), third->badge());
    // The badge screen gets only the tapped badge, with no list of siblings to page through.
    EXPECT_TRUE(shown->badges().isEmpty()) << "only the tapped badge";
    EXPECT_EQ(shown->delegate(), screen.data());
    EXPECT_EQ(shown->delegate()->sourceScreen(), u"achievements");
    shown->dismissViewController(false);
    // Even a non-animated dismissal clears the presented controller only after events run, so the
    // test waits before presenting again.
    ASSERT_TRUE(waitFor([&] { return !screen->presentedViewController(); }));

    // Return and Space each open the focused badge.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        BadgeCollectionViewCell* fifth = screen->badgeCells()[4];
        fifth->setFocus();
        QTest::keyClick(fifth, key);
        auto* byKey = qobject_cast<BadgeViewController*>(screen->presentedViewController());
        ASSERT_NE(byKey, nullptr);
        EXPECT_EQ(byKey->currentBadge(), fifth->badge());
        byKey->dismissViewController(false);
        ASSERT_TRUE(waitFor([&] { return !screen->presentedViewController(); }));
    }

    // Streak rows take taps but present nothing.
    tap(screen->streakCells()[0]);
    EXPECT_EQ(screen->presentedViewController(), nullptr) << "a streak row opens nothing";
}

TEST_F(AchievementsScreenTest, BothRequestsFailingShowTheBadConnectionStateAndItsButtonRetries) {
    showScreen();
    // Both requests of load 0 fail. The empty state appears only once events are processed.
    fetcher->streaksFail(0);
    fetcher->badgesFail(0);
    processEvents();
    EmptyScreenView* empty = screen->emptyView();
    ASSERT_TRUE(empty->isVisible());
    EXPECT_FALSE(screen->collectionView()->isVisible());
    EXPECT_EQ(empty->titleLabel()->text(), u"No connection");
    EXPECT_EQ(empty->button()->buttonTitle(), u"Try again");
    EXPECT_FALSE(empty->imageView()->pixmap().isNull());
    EXPECT_FALSE(overlayShowing());

    // The retry button starts load 1 and shows the overlay again, just as a first appearance does.
    tap(empty->button());
    EXPECT_EQ(fetcher->streaks.size(), 2);
    EXPECT_TRUE(overlayShowing());
}

TEST_F(AchievementsScreenTest, EveryAppearanceIsAScreenView) {
    showScreen();
    answerWithContent();
    // Hiding and showing the screen counts as a new appearance. It logs a second `screen_view` and
    // starts a second load.
    screen->hide();
    screen->show();
    processEvents();
    const auto views = events(u"screen_view"_s);
    qsizetype achievements = 0;
    for (const QJsonObject& view : views)
        achievements += view.value(u"screen_name"_s).toString() == u"achievements";
    EXPECT_EQ(achievements, 2);
    EXPECT_EQ(fetcher->streaks.size(), 2) << "each appearance loads anew";
}

TEST_F(AchievementsScreenTest, ALogoutEmptiesTheListAtOnceAndTheNextAppearanceAsksForALogin) {
    showScreen();
    answerWithContent();
    // The user info is cleared before the logout notification is posted. The cells are gone right
    // after the post, before any event is processed.
    User::shared()->removeInfo();
    NotificationCenter::defaultCenter().post(NotificationsConstants::logout());
    EXPECT_TRUE(screen->streakCells().isEmpty());
    EXPECT_EQ(screen->weekSummaryCell(), nullptr);
    EXPECT_TRUE(screen->badgeCells().isEmpty());
    settle();
    // Once laid out, the empty list's content is 8 points tall, which is the grid's top inset
    // alone.
    EXPECT_EQ(screen->collectionView()->widget()->height(), 8) << "only the grid's top inset";

    screen->hide();
    screen->show();
    processEvents();
    EXPECT_TRUE(screen->emptyView()->isVisible());
    EXPECT_EQ(screen->emptyView()->titleLabel()->text(), u"Your badges are waiting");
    EXPECT_FALSE(screen->collectionView()->isVisible());
    // After the logout, appearing shows the login state and sends no request, so the count stays
    // at the first load.
    EXPECT_EQ(fetcher->streaks.size(), 1) << "no request without a learner";

    // A login loads at once.
    User::shared()->setIdentifier(u"learner-1"_s);
    // A login notification starts a load at once, without waiting for an appearance.
    NotificationCenter::defaultCenter().post(NotificationsConstants::login());
    EXPECT_EQ(fetcher->streaks.size(), 2);
}

TEST_F(AchievementsScreenTest, TheWeekChartsBarsAndFillsAreViewsOfTheirOwnUnderItsIndicator) {
    struct Case {
        qint64 goal;
        qint64 lessons;
        double base;
        double fill; // of the 120-point bar, uncut
    };
    // With a 120-point bar, the fill is `lessons / base * 120`. For example, 3 lessons on a base
    // of 5 give 72, and 15 on a base of 10 give 180. The base is never below 5: goals of 0 and 3
    // both give 5, while goals of 10 and 12 are used as they are.
    const Case cases[] = {
        {0, 3, 5, 72}, {3, 3, 5, 72}, {10, 10, 10, 120}, {10, 15, 10, 180}, {12, 0, 12, 0}};
    QList<DayActivity> days;
    for (const Case& c : cases) {
        DayActivity& day = days.emplace_back();
        day.setGoalCount(c.goal);
        day.setLessonCount(c.lessons);
    }
    // The chart stands alone at 300 by 120. With five days, each column is 60 points wide.
    ActivitySummaryView chart;
    chart.setActivities(days);
    chart.resize(300, 120);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    ASSERT_EQ(UIConstants::activityBarHeight(), 120);

    const QColor grey = Colors::qcolor(Color::rhino());
    const QColor yellow = Colors::qcolor(Color::tavoYellow());
    for (qsizetype index = 0; index < qsizetype(std::size(cases)); ++index) {
        const Case& c = cases[index];
        SCOPED_TRACE(testing::Message() << "goal " << c.goal << ", lessons " << c.lessons);
        ActivityView* column = chart.cells()[index]->activityView();
        auto* bar = column->findChild<QWidget*>(u"ActivityView.baseView"_s);
        auto* fill = column->findChild<QWidget*>(u"ActivityView.filledView"_s);
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(fill, bar->findChild<QWidget*>(u"ActivityView.filledView"_s)) << "in the bar";
        EXPECT_EQ(column->baseNumberOfLessons(), c.base);
        // A 32-point bar centred in a 60-point column starts at x = (60 - 32) / 2 = 14.
        EXPECT_EQ(bar->geometry(), QRect(14, 0, 32, 120)) << "centred in its 60-point column";
        // The fill grows up from the bar's bottom, so y is `120 - fill`. A fill of 180 starts at
        // -60, above the bar.
        EXPECT_EQ(fill->geometry(), QRect(0, 120 - int(c.fill), 32, int(c.fill)));
        // The bar cuts a fill taller than itself at its top.
        const QImage drawn = column->grab().toImage();
        // Near the top (y 1) the column is yellow only when the fill reaches the bar's top. Near
        // the bottom (y 118) it is yellow whenever there is any fill.
        EXPECT_EQ(drawn.pixelColor(30, 1), c.fill >= 120 ? yellow : grey);
        EXPECT_EQ(drawn.pixelColor(30, 118), c.fill > 0 ? yellow : grey);

        // Reuse empties the fill but leaves the base in place.
        column->prepareForReuse();
        EXPECT_EQ(fill->height(), 0);
        EXPECT_EQ(column->baseNumberOfLessons(), c.base) << "kept until the next day";
    }
    // A column that has never been given a day uses a base of 20.
    EXPECT_EQ(ActivityView().baseNumberOfLessons(), 20);

    // The indicator stands centred over the columns, hidden until shown from outside.
    LMRActivityIndicatorView* indicator = chart.activityIndicator();
    EXPECT_TRUE(indicator->isHidden());
    EXPECT_EQ(indicator->geometry().center(), chart.rect().center());
    indicator->show();
    EXPECT_EQ(chart.childAt(chart.rect().center()), indicator);
}

TEST_F(AchievementsScreenTest, TheWeeksSevenColumnsShareOneRowAtEveryChartWidth) {
    // The week as it comes, earliest first: only today, the last day, has lessons.
    QList<DayActivity> week(7);
    // Seven default days, with lessons on the last day only.
    week.last().setLessonCount(3);
    ActivitySummaryView chart;
    chart.setActivities(week);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    // 304 and 1264 are the charts of 320- and 1280-point windows, 359 and 327 of phones; a
    // seventh of 304, 1264, 100, 221 and 1000 added up seven times comes out a hair over.
    for (const int width : {304, 1264, 359, 327, 100, 221, 1000, 411}) {
        SCOPED_TRACE(testing::Message() << width << " points wide");
        chart.resize(width, UIConstants::activityBarHeight());
        processEvents();
        // Starting at -1 lets the first column at x 0 pass the strictly-increasing check.
        int left = -1;
        for (const ActivityCollectionViewCell* column : chart.cells()) {
            EXPECT_EQ(column->y(), 0) << "on the one row the chart shows";
            EXPECT_GT(column->x(), left) << "in the week's order";
            EXPECT_LT(column->x(), width);
            left = column->x();
        }
        const QRect today = chart.cells().last()->geometry();
        // `right()` is `x + width - 1`, so `width - 2` allows the last column to end one point
        // short because of rounding.
        EXPECT_GE(today.right(), width - 2) << "today's column ends at the chart's right edge";
        EXPECT_EQ(chart.grab().toImage().pixelColor(today.center().x(), today.bottom() - 2),
                  Colors::qcolor(Color::tavoYellow()))
            << "today's lessons show";
    }
}

// 28 badges make the list scrollable. The wheel test needs that before it can scroll up from the
// bottom.
class AchievementsPullTest : public AchievementsScreenTest {
protected:
    void SetUp() override {
        AchievementsScreenTest::SetUp();
        showScreen();
        // Four screens' worth of badges.
        answerWithContent(sevenBadges() + sevenBadges() + sevenBadges() + sevenBadges());
    }

    // The pull started a load without the overlay; its first answer ends the indicator.
    void expectReloadWithIndicator(qsizetype load) {
        // The reload being checked is load `load`, so the list holds `load + 1` entries. Failing
        // its badge request is enough to end the refresh indicator.
        ASSERT_EQ(fetcher->streaks.size(), load + 1);
        EXPECT_TRUE(screen->refreshControl()->isRefreshing());
        EXPECT_TRUE(screen->refreshControl()->isVisible());
        EXPECT_FALSE(overlayShowing());
        fetcher->badgesFail(load);
        processEvents();
        EXPECT_FALSE(screen->refreshControl()->isVisible());
    }

    // A mouse held down on the list's top row and moved down as a finger would, a frame at a
    // time, until the list reloads; the button stays down. Answers where it is held.
    QPoint pullDown() {
        QWidget* viewport = screen->collectionView()->viewport();
        QWindow* window = viewport->window()->windowHandle();
        QPoint at = viewport->mapTo(viewport->window(), QPoint(150, 40));
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
        for (int step = 0; step < 25 && fetcher->streaks.size() == 1; ++step) {
            at += QPoint(0, 10);
            QTest::mouseMove(window, at);
            // The scroller follows the finger on the animation timer's ticks: one passes.
            finishAnimations();
        }
        return at;
    }

    // Waits until the scroller is idle, so the bounce back has finished before anything is
    // checked.
    void release(QPoint at) {
        QWidget* viewport = screen->collectionView()->viewport();
        QTest::mouseRelease(viewport->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        ASSERT_TRUE(
            waitFor([&] { return QScroller::scroller(viewport)->state() == QScroller::Inactive; }));
    }

    // A positive vertical angle scrolls up. 120 is one wheel step.
    void wheelUp(int angle) {
        QWidget* viewport = screen->collectionView()->viewport();
        QWheelEvent wheel(QPointF(100, 100), viewport->mapToGlobal(QPointF(100, 100)), QPoint(),
                          QPoint(0, angle), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &wheel);
    }
};

TEST_F(AchievementsPullTest, DraggingTheListDownAtItsTopReloadsIt) {
    const QPoint at = pullDown();
    expectReloadWithIndicator(1);
    release(at);
    // The bounce back after release starts no second reload.
    EXPECT_EQ(fetcher->streaks.size(), 2) << "one drag, one reload, and the bounce back is none";
}

TEST_F(AchievementsPullTest, TheListComesBackUpWhenTheReloadAnswersWhileItIsHeldDown) {
    QWidget* viewport = screen->collectionView()->viewport();
    const QPoint at = pullDown();
    ASSERT_EQ(fetcher->streaks.size(), 2);
    // The viewport itself has moved down by at least the pull distance.
    ASSERT_GE(viewport->y(), LMRRefreshControl::pullDistance) << "pulled down past the top";
    // The answers come in while the button is still down, and the reload takes the rows out and
    // puts them back, the one under the mouse among them.
    fetcher->streaksArrive(1, 4);
    fetcher->badges.at(1).success(sevenBadges());
    settle();
    EXPECT_FALSE(screen->refreshControl()->isRefreshing());

    release(at);
    // After release, the list and its first row are back at the top, and no widget keeps the mouse
    // grab.
    EXPECT_EQ(viewport->pos(), QPoint(0, 0)) << "no blank band above the list";
    EXPECT_EQ(screen->streakCells()[0]->mapTo(screen, QPoint(0, 0)), QPoint(0, 0));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(AchievementsPullTest, AWheelPastTheTopReloads) {
    wheelUp(120);
    // The first step only reaches the top. The second step pulls past it and reloads.
    EXPECT_EQ(fetcher->streaks.size(), 1) << "one step is not a pull";
    wheelUp(120);
    expectReloadWithIndicator(1);
}

TEST_F(AchievementsPullTest, AWheelThatOnlyBringsTheListUpToItsTopDoesNotReload) {
    QScrollBar* bar = screen->collectionView()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // Scrolls to the bottom first. Forty 120-angle steps more than cover the way back up.
    bar->setValue(bar->maximum());
    // Enough steps to reach the top with several to spare.
    for (int step = 0; step < 40; ++step)
        wheelUp(120);
    EXPECT_EQ(bar->value(), 0);
    // Arriving at the top stops there and does not count as a pull.
    EXPECT_EQ(fetcher->streaks.size(), 1);
}

TEST_F(AchievementsPullTest, F5AndCtrlRReloadWhileTheListShows) {
    QTest::keyClick(screen, Qt::Key_F5);
    expectReloadWithIndicator(1);
    // The F5 reload has already been answered by `expectReloadWithIndicator(1)`, so Ctrl+R starts
    // load 2.
    QTest::keyClick(screen, Qt::Key_R, Qt::ControlModifier);
    expectReloadWithIndicator(2);
}

// The login-required state's button beside the application's tab bar.
class AchievementsAccountTabTest : public test::BrowseTest {};

TEST_F(AchievementsAccountTabTest, TheLoginButtonShowsTheAccountTabAtItsRoot) {
    TabBarController* tabs = showTabBar();
    LMRNavigationController* account = tabs->viewControllers()[qsizetype(TabBarItem::settings)];
    // Pushes a second controller so the test can see the account tab pop back to its root.
    account->pushViewController(new LMRViewController, false);
    ASSERT_EQ(account->viewControllers().size(), 2);

    auto fetcher = std::make_shared<FakeAchievementsFetcher>();
    LMRWindow window;
    // The screen lives in its own window, outside the tab bar, and its button still switches the
    // tabs.
    auto* screen = new AchievementsViewController;
    screen->setFetcher(fetcher);
    window.setRootViewController(screen);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    processEvents();
    ASSERT_TRUE(screen->emptyView()->isVisible());
    // No learner identifier is set in this fixture, so the screen sends no request and shows the
    // login state.
    EXPECT_TRUE(fetcher->streaks.isEmpty());

    tap(screen->emptyView()->button());
    // Tapping the button selects the settings tab and pops its stack back to one controller.
    EXPECT_EQ(tabs->selectedIndex(), qsizetype(TabBarItem::settings));
    EXPECT_EQ(account->viewControllers().size(), 1);
}

// Against the loopback stand-in: a learner with some progress.
class AchievementsStandInTest : public test::StandInGuiTest {};

TEST_F(AchievementsStandInTest, ASignedInLearnerSeesStreaksTheWeekAndEveryBadgeWithItsPicture) {
    signIn(u"ada@example.com"_s);
    auto* screen = new AchievementsViewController;
    showWithRoot(screen);
    // The answers come from the server, so the test waits until both the badges and the week have
    // arrived.
    ASSERT_TRUE(waitFor(
        [&] { return !screen->badgeCells().isEmpty() && screen->weekSummaryCell() != nullptr; }));
    settle();

    const auto streaks = screen->streakCells();
    ASSERT_EQ(streaks.size(), 2);
    // This learner's current streak is 0.
    EXPECT_EQ(streaks[0]->durationLabel()->text(), u"0 days");
    EXPECT_EQ(screen->weekSummaryCell()->activitySummaryView()->cells().size(), 7);
    for (ActivityCollectionViewCell* day :
         screen->weekSummaryCell()->activitySummaryView()->cells())
        EXPECT_EQ(day->activityView()->dayNameLabel()->text().size(), 1);

    QStringList shown;
    for (BadgeCollectionViewCell* cell : screen->badgeCells()) {
        shown.append(cell->titleLabel()->text());
        EXPECT_FALSE(cell->imageView()->pixmap().isNull())
            << cell->titleLabel()->text().toStdString();
    }
    // The server's badges appear in this order. This learner sees three of them.
    EXPECT_EQ(shown, (QStringList{u"First steps"_s, u"On a roll"_s, u"Chapter closed"_s}));

    BadgeCollectionViewCell* second = screen->badgeCells()[1];
    tap(second);
    auto* shownScreen = qobject_cast<BadgeViewController*>(screen->presentedViewController());
    ASSERT_NE(shownScreen, nullptr);
    EXPECT_EQ(shownScreen->currentBadge(), second->badge());
    // The tapped second badge is a `streak` badge.
    EXPECT_EQ(shownScreen->currentBadge()->identifier(), u"streak");
}
