#include "StandInGuiTest.h"

#include "gui/achievements/SetGoalViewController.h"
#include "gui/kit/LMRButton.h"
#include "gui/kit/LMRNavigationController.h"
#include "gui/kit/OptionTableViewCell.h"

#include "core/achievements/AchievementsService.h"
#include "core/backend/User.h"
#include "core/platform/Localization.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

using namespace quillo;
using namespace quillo::test;

namespace {

// The learner's settings endpoint. The fault tests register against it, and the failed-read test
// expects it as the only path requested.
const QString settingsPath = QStringLiteral("/api/v1/user/settings");

// The settings screen as a presenter: saves the goal with the backend, as the real ones do, and
// notes every call with the number of "set_goal" events sent by then.
class GoalDelegate final : public SetGoalViewControllerDelegate {
public:
    QString sourceScreen() override { return QStringLiteral("settings"); }
    void setGoal(qint64 lessonsPerDay) override {
        calls << QStringLiteral("setGoal %1 after %2 events").arg(lessonsPerDay).arg(eventsSent());
        AchievementsService::shared().updateGoal(lessonsPerDay, {}, {});
    }
    void dontSetGoal() override { calls << QStringLiteral("dontSetGoal"); }
    bool dismissButtonHidden() override { return hidesDismissButton; }

    // Set in SetUp. It is evaluated at each setGoal call, so it gives the count at that moment
    // rather than a fixed number.
    std::function<qsizetype()> eventsSent;
    QStringList calls;
    // Returned by dismissButtonHidden; true makes the screen hide "dontSetGoalButton" while
    // leaving the close cross alone.
    bool hidesDismissButton = false;
};

class SetGoalScreenTest : public StandInGuiTest {
protected:
    void SetUp() override {
        StandInGuiTest::SetUp();
        // Counts the fixture's "set_goal" events each time it is called.
        delegate.eventsSent = [] { return events(QStringLiteral("set_goal")).size(); };
    }

    // A nullptr delegate stands for a logged-out learner. hideCloseButton is applied before
    // presenting, since the last test shows it hiding the cross from the start.
    SetGoalViewController* present(SetGoalViewControllerDelegate* withDelegate,
                                   bool hideCloseButton = false) {
        auto* screen = new SetGoalViewController;
        screen->setDelegate(withDelegate);
        screen->setHideCloseButton(hideCloseButton);
        host()->presentViewController(screen, false);
        // EXPECT rather than ASSERT, so a screen that never shows still lets the test go on and
        // report its later failures.
        EXPECT_TRUE(waitFor([screen] { return screen->isVisible(); }));
        // Lets queued work run after the screen shows, so rows and labels are laid out before the
        // test reads them.
        processEvents();
        return screen;
    }

    template <typename Widget = QWidget>
    static Widget* child(const SetGoalViewController* screen, const QString& name) {
        auto* found = screen->findChild<Widget*>(name);
        // The failure message carries the object name, which tells which lookup failed; the null
        // result is still returned to the caller.
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    static OptionTableViewCell* row(const SetGoalViewController* screen, int index) {
        // Rows are named setGoalOption0 to setGoalOption3, in display order.
        return child<OptionTableViewCell>(screen, QStringLiteral("setGoalOption%1").arg(index));
    }

    // The rows shown selected.
    static QList<int> selectedRows(const SetGoalViewController* screen) {
        QList<int> selected;
        // Walks exactly four rows. An empty result means no row is selected yet, as before the
        // goal read answers.
        for (int index = 0; index < 4; ++index) {
            if (row(screen, index)->isSelected())
                selected << index;
        }
        return selected;
    }

    // A fresh delegate per test, since gtest builds a new fixture for each test.
    GoalDelegate delegate;
};

TEST_F(SetGoalScreenTest, LoggedOutCasualIsChosenAtOnceAndConfirmingTellsNobody) {
    // With no delegate, row 0 is chosen at once and no request reaches the server.
    SetGoalViewController* screen = present(nullptr);
    EXPECT_EQ(selectedRows(screen), QList<int>{0});
    EXPECT_TRUE(server.requests().isEmpty());
    int rowsHeight = 0;
    // Row texts are compared with the picker's own options and subtitle function, so the check
    // follows whatever four options the picker holds.
    for (int index = 0; index < 4; ++index) {
        const UserGoal& option = screen->picker().options().at(index);
        EXPECT_EQ(row(screen, index)->titleLabel()->text(), option.title());
        EXPECT_EQ(row(screen, index)->secondaryLabel()->text(), GoalPicker::subtitle(option));
        rowsHeight += row(screen, index)->height();
    }
    // The table is exactly as tall as its rows and its border.
    EXPECT_EQ(child(screen, QStringLiteral("setGoalTable"))->height(),
              rowsHeight + 2 * int(SetGoalViewController::tableBorderWidth));
    EXPECT_FALSE(child<QLabel>(screen, QStringLiteral("setGoalLogo"))->pixmap().isNull());
    EXPECT_TRUE(child(screen, QStringLiteral("setGoalCloseButton"))->isVisible());
    EXPECT_TRUE(child(screen, QStringLiteral("dontSetGoalButton"))->isVisible());
    // Only the last screen_view event is read, so earlier views logged by the harness do not
    // matter.
    const auto screens = events(QStringLiteral("screen_view"));
    ASSERT_FALSE(screens.isEmpty());
    EXPECT_EQ(screens.constLast().value("screen_name").toString(), u"set_goal");

    // Row 1 is the 10-lesson option, as the duration in the event below shows.
    tap(row(screen, 1));
    EXPECT_EQ(selectedRows(screen), QList<int>{1});
    tap(child(screen, QStringLiteral("setGoalButton")));
    const auto sent = events(QStringLiteral("set_goal"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].value("duration").toInt(), 10);
    // Compare the signed-in test, where the same event carries update "true" and source
    // "settings".
    EXPECT_EQ(sent[0].value("update").toString(), u"false");
    EXPECT_FALSE(sent[0].contains("source"));
    // Without a delegate the screen cannot be left through its own buttons.
    tap(child(screen, QStringLiteral("dontSetGoalButton")));
    tap(child(screen, QStringLiteral("setGoalCloseButton")));
    EXPECT_EQ(host()->presentedViewController(), screen);

    // A row readied for another use keeps no texts; its look waits for the next selection.
    OptionTableViewCell* chosen = row(screen, 1);
    chosen->prepareForReuse();
    EXPECT_TRUE(chosen->titleLabel()->text().isEmpty());
    EXPECT_TRUE(chosen->secondaryLabel()->text().isEmpty());
    EXPECT_EQ(chosen->indicatorImageName(), u"checkmark-purple");
}

TEST_F(SetGoalScreenTest, TheServersGoalReplacesATapMadeWhileItWasReadAndTheNewGoalIsSaved) {
    const QString sub = signIn(QStringLiteral("ada@example.com"));
    server.setDailyLessonsGoal(sub, 15);
    // The fault is added before presenting, so it applies to the picker's settings read. The tap
    // on row 0 below lands while that read is still unanswered.
    server.addFault({"GET", settingsPath, 0, {}, {}, 300, 1});
    SetGoalViewController* screen = present(&delegate);
    // Signed in, no row is preselected until the read answers.
    EXPECT_TRUE(selectedRows(screen).isEmpty());

    // Nothing chosen yet: confirming does nothing.
    tap(child(screen, QStringLiteral("setGoalButton")));
    EXPECT_TRUE(delegate.calls.isEmpty());
    EXPECT_TRUE(events(QStringLiteral("set_goal")).isEmpty());

    tap(row(screen, 0));
    EXPECT_EQ(selectedRows(screen), QList<int>{0});
    // The server's 15 arrives after the tap and replaces it: 15 is row 2's option.
    ASSERT_TRUE(waitFor([&] { return selectedRows(screen) == QList<int>{2}; }));
    // The read also stores the goal on the shared user, and it raises no alert.
    EXPECT_EQ(User::shared()->goal(), 15);
    EXPECT_TRUE(alerts->isEmpty());

    tap(row(screen, 3));
    tap(child(screen, QStringLiteral("setGoalButton")));
    // Row 3 is 20 lessons. "after 1 events" shows the set_goal event was sent before the delegate
    // was called.
    EXPECT_EQ(delegate.calls, QStringList{"setGoal 20 after 1 events"});
    const auto sent = events(QStringLiteral("set_goal"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].value("duration").toInt(), 20);
    EXPECT_EQ(sent[0].value("update").toString(), u"true");
    EXPECT_EQ(sent[0].value("source").toString(), u"settings");
    // Both the server and the shared user reach 20 asynchronously, through the delegate's
    // updateGoal call, so both are waited for.
    ASSERT_TRUE(waitFor([&] { return server.dailyLessonsGoal(sub) == 20; }));
    ASSERT_TRUE(waitFor([&] { return User::shared()->goal() == 20; }));
}

TEST_F(SetGoalScreenTest, AFailedReadSaysNothingAndPreselectsTheGoalAlreadyKnown) {
    signIn(QStringLiteral("ada@example.com"));
    User::shared()->setGoal(10);
    // A 500 answer with a JSON error body on the settings read.
    server.addFault({"GET", settingsPath, 500, R"({"error": "down"})", "application/json", 0, 1});
    SetGoalViewController* screen = present(&delegate);
    // The goal stored locally, 10, selects row 1 even though the read failed.
    ASSERT_TRUE(waitFor([&] { return selectedRows(screen) == QList<int>{1}; }));
    EXPECT_TRUE(alerts->isEmpty());
    EXPECT_EQ(User::shared()->goal(), 10);
    EXPECT_EQ(requestPaths(), QStringList{settingsPath}); // no retry
}

TEST_F(SetGoalScreenTest, TheKeyboardAloneChoosesAndConfirmsOrDeclines) {
    SetGoalViewController* screen = present(&delegate);
    // Rows first, then the two bottom buttons, and the close cross last.
    EXPECT_EQ(tabStops(screen),
              (QStringList{"setGoalOption0", "setGoalOption1", "setGoalOption2", "setGoalOption3",
                           "dontSetGoalButton", "setGoalButton", "setGoalCloseButton"}));
    // Sends each key to whatever has focus, so the test follows focus as the keyboard moves it.
    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };

    // Focused with a Tab reason, as keyboard navigation would do it.
    row(screen, 2)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    EXPECT_EQ(selectedRows(screen), QList<int>{2});
    QWidget* setGoal = child(screen, QStringLiteral("setGoalButton"));
    QWidget* dontSetGoal = child(screen, QStringLiteral("dontSetGoalButton"));
    // Focus is still on row 2, so the confirm button shows no ring yet.
    EXPECT_FALSE(showsFocusRing(setGoal));
    // Three Tabs from row 2 go to row 3, then "dontSetGoalButton", then "setGoalButton", matching
    // the tab order above.
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    ASSERT_TRUE(setGoal->hasFocus());
    EXPECT_TRUE(showsFocusRing(setGoal));
    EXPECT_FALSE(showsFocusRing(dontSetGoal));
    // Return and Space each confirm row 2's 15. Each call sees one more set_goal event, so every
    // confirmation logs before it calls the delegate.
    press(Qt::Key_Return);
    press(Qt::Key_Space);
    EXPECT_EQ(delegate.calls,
              (QStringList{"setGoal 15 after 1 events", "setGoal 15 after 2 events"}));

    // One Backtab goes back to "dontSetGoalButton", and the ring moves with it.
    press(Qt::Key_Backtab);
    ASSERT_TRUE(dontSetGoal->hasFocus());
    EXPECT_TRUE(showsFocusRing(dontSetGoal));
    EXPECT_FALSE(showsFocusRing(setGoal));
    press(Qt::Key_Return);
    press(Qt::Key_Space);
    // The first two calls were the confirmations; Return and Space on the decline button add one
    // dontSetGoal each.
    EXPECT_EQ(delegate.calls.mid(2), (QStringList{"dontSetGoal", "dontSetGoal"}));

    // Focus that a click puts there does not show.
    tap(setGoal);
    ASSERT_TRUE(setGoal->hasFocus());
    EXPECT_FALSE(showsFocusRing(setGoal));
}

TEST_F(SetGoalScreenTest, TheCloseButtonFollowsThePresentationAndTheDelegateHidesDontSetGoal) {
    // The delegate asks to hide "dontSetGoalButton"; the close cross still shows.
    delegate.hidesDismissButton = true;
    SetGoalViewController* screen = present(&delegate);
    EXPECT_FALSE(child(screen, QStringLiteral("dontSetGoalButton"))->isVisible());
    QWidget* close = child(screen, QStringLiteral("setGoalCloseButton"));
    ASSERT_TRUE(close->isVisible());
    // The cross's top-right corner sits closeButtonInset in from the right and the top. width() -
    // 1 is used because QRect's right edge is the last pixel column, not one past it.
    EXPECT_EQ(close->geometry().topRight(),
              QPoint(screen->width() - 1 - SetGoalViewController::closeButtonInset,
                     SetGoalViewController::closeButtonInset));
    // Closing counts as declining, with a single dontSetGoal call.
    tap(close);
    EXPECT_EQ(delegate.calls, QStringList{"dontSetGoal"});
    // The host dismisses the screen itself, since this delegate only records the call.
    host()->dismissViewController(false);
    ASSERT_TRUE(waitFor([&] { return !host()->presentedViewController(); }));

    // A hideCloseButton flag given at presentation hides the cross whatever the delegate says.
    screen = present(&delegate, true);
    EXPECT_FALSE(child(screen, QStringLiteral("setGoalCloseButton"))->isVisible());
    host()->dismissViewController(false);
    ASSERT_TRUE(waitFor([&] { return !host()->presentedViewController(); }));

    // In a navigation controller on the smallest phone: no cross and no room for the logo.
    DeviceProfile::setCurrent(DeviceProfile::phone(320, 480));
    window().resize(320, 480);
    screen = new SetGoalViewController;
    screen->setDelegate(&delegate);
    // Wrapped in a navigation controller instead of presented bare. Here the bar's title takes the
    // place of the cross, and the logo is dropped.
    host()->presentViewController(new LMRNavigationController(screen), false);
    ASSERT_TRUE(waitFor([&] { return screen->isVisible(); }));
    EXPECT_FALSE(child(screen, QStringLiteral("setGoalCloseButton"))->isVisible());
    EXPECT_TRUE(child<QLabel>(screen, QStringLiteral("setGoalLogo"))->pixmap().isNull());
    EXPECT_EQ(screen->title(), Localization::localizedString(QStringLiteral("SetYourGoal")));
    // Everything still fits above the bottom edge.
    const QWidget* setGoal = child(screen, QStringLiteral("setGoalButton"));
    // The table's bottom is mapped into screen coordinates and compared with the confirm button's
    // top.
    EXPECT_LE(child(screen, QStringLiteral("setGoalTable"))->mapTo(screen, QPoint()).y() +
                  child(screen, QStringLiteral("setGoalTable"))->height(),
              setGoal->y());
}

} // namespace
