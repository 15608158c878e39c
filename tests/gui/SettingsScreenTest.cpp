/*
 * Exercises the settings screen end to end in a shown window. SettingsScreenTest builds a
 * SettingsViewController inside an LMRNavigationController, finds rows by section and index, and
 * clicks them or presses keys on them. It then checks what reached the fake desktop (opened URLs,
 * scheduled or cancelled reminders, system settings), the collected alerts, the analytics events
 * and the posted notifications. Sections are 0 for the account, 1 for sharing and 2 for contact.
 * SettingsGoalTest extends the fixture to follow the goal row into SetGoalViewController, pushed
 * on a phone and presented as a form sheet on a tablet, with alerts shown for real so their
 * presenter can be checked. SettingsAvatarTest paints the avatar on its own and inspects its
 * pixels.
 */
#include "StandInGuiTest.h"
#include "support/Fakes.h"

#include "gui/achievements/SetGoalViewController.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/KeyboardFocus.h"
#include "gui/kit/LMRAlertController.h"
#include "gui/kit/LMRNavigationController.h"
#include "gui/kit/LMRShareSheetViewController.h"
#include "gui/kit/LMRSwitch.h"
#include "gui/kit/LMRWebBrowserViewController.h"
#include "gui/screens/LMRSettingsAvatar.h"
#include "gui/screens/SettingsTableViewCell.h"
#include "gui/screens/SettingsViewController.h"

#include "core/app/AppDelegate.h"
#include "core/app/Application.h"
#include "core/backend/User.h"
#include "core/constants/InfoGuru.h"
#include "core/constants/NetworkConstants.h"
#include "core/constants/NotificationsConstants.h"
#include "core/platform/Localization.h"
#include "core/platform/NotificationCenter.h"
#include "core/platform/UserDefaults.h"
#include "core/style/Device.h"
#include "core/style/PopoverPlacement.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QPainter>
#include <QTest>

using namespace quillo;
using namespace Qt::StringLiterals;

namespace {

// The settings in a navigation controller in a shown phone window, against the stand-in. Other
// applications, the desktop's settings, the permission and the reminders are the test's; alerts
// are collected unless a test shows them.
class SettingsScreenTest : public test::StandInGuiTest {
protected:
    // The application delegate is cleared after the base tear-down, since one reminder test
    // installs an AppDelegate that would otherwise outlive it.
    void TearDown() override {
        StandInGuiTest::TearDown();
        Application::setDelegate({});
    }

    // Must run before row, tapRow, openShareSheet or appearAgain, which all go through screen.
    // processEvents lets the first layout and appearance run, so the first screen_view event is
    // already logged when it returns.
    void showSettings() {
        screen = new SettingsViewController;
        screen->setTitle(localized("Account"));
        navigation = new LMRNavigationController(screen);
        showWithRoot(navigation);
        processEvents();
    }

    // qobject_cast yields nullptr if the cell at that index path is of another type.
    SettingsTableViewCell* row(qsizetype section, qsizetype index) const {
        return qobject_cast<SettingsTableViewCell*>(
            screen->tableView()->cellForRowAtIndexPath({section, index}));
    }
    // Unlike the goal-screen helper, this one reports nothing when the name is missing; callers
    // assert on the result or use it directly.
    template <typename T = QWidget> T* child(QWidget* parent, const char* name) const {
        return parent->findChild<T*>(QLatin1String(name));
    }
    // Brings the row into view and clicks it.
    void tapRow(qsizetype section, qsizetype index) {
        SettingsTableViewCell* cell = row(section, index);
        // Scrolls no further than needed to bring the row in; processEvents applies the scroll
        // before the click on its title label.
        screen->tableView()->ensureWidgetVisible(cell, 0, 0);
        processEvents();
        tap(cell->label());
    }
    // Taps the share row; the share sheet once it is on screen, else nullptr.
    LMRShareSheetViewController* openShareSheet() {
        tapRow(1, 0);
        // Null if the tap presented nothing, or presented something other than a share sheet.
        auto* sheet = qobject_cast<LMRShareSheetViewController*>(screen->presentedViewController());
        // A sheet that never becomes visible also gives nullptr, so one ASSERT_TRUE on the result
        // covers both cases.
        return sheet && waitFor([sheet] { return sheet->isVisible(); }) ? sheet : nullptr;
    }
    // Leaves the screen and comes back to it, as switching tabs does.
    void appearAgain() {
        // Disappearance first, then appearance, each without animation. This makes the screen's
        // appearance handling run a second time, including its screen_view event and the sibling
        // row's title.
        screen->beginAppearanceTransition(false, false);
        screen->endAppearanceTransition();
        screen->beginAppearanceTransition(true, false);
        screen->endAppearanceTransition();
    }

    // Fake desktop whose probe, opener, scheduler, permission flag and system-settings counter the
    // tests set and read.
    test::FakeDesktop desktop;
    // QPointer, so both read null once the controllers are deleted.
    QPointer<SettingsViewController> screen;
    QPointer<LMRNavigationController> navigation;
};

} // namespace

TEST_F(SettingsScreenTest, AGroupedTableOfThreeSectionsUnderTheLearnersAddress) {
    User::shared()->setEmail(u"ada@example.com"_s);
    showSettings();
    LMRTableView* table = screen->tableView();
    ASSERT_EQ(table->numberOfSections(), 3);
    // Rows per section are 5, 3 and 4. The account header is 180 high, to hold the avatar and
    // address, and the other two headers are 42 high.
    const qsizetype rows[] = {5, 3, 4};
    const int headers[] = {180, 42, 42};
    for (qsizetype section = 0; section < 3; ++section) {
        SCOPED_TRACE(section);
        ASSERT_EQ(table->numberOfRowsInSection(section), rows[section]);
        for (qsizetype index = 0; index < rows[section]; ++index)
            EXPECT_EQ(table->rectForRowAtIndexPath({section, index}).height(), 48);
        EXPECT_EQ(table->headerViewForSection(section)->height(), headers[section]);
        // Only the contact section has a footer, 48 high, holding the version and legal lines.
        EXPECT_EQ(table->footerViewForSection(section) != nullptr, section == 2);
        EXPECT_EQ(
            child<QLabel>(table->headerViewForSection(section),
                          QStringLiteral("settingsSectionTitle%1").arg(section).toLatin1())
                ->text(),
            localized(std::array{"Account", "Share", "Contact"}[std::size_t(section)]).toUpper());
    }
    EXPECT_EQ(table->footerViewForSection(2)->height(), 48);

    LMRTableViewHeaderFooterView* header = table->headerViewForSection(0);
    auto* avatar = child<LMRSettingsAvatar>(header, "settingsAvatar");
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->size(), QSize(79, 59));
    // Centred across the header. Vertically, its middle sits 16 above the header's middle: y +
    // 59/2 = y + 29 must equal 74, so y is 45.
    EXPECT_EQ(avatar->geometry().center().x(), header->width() / 2);
    EXPECT_EQ(avatar->y() + 59 / 2, 180 / 2 - 16);
    auto* email = child<QLabel>(header, "settingsEmail");
    EXPECT_EQ(email->text(), u"ada@example.com"_s);
    // The address sits 8 below the avatar. QRect::bottom() is the last pixel row, hence the + 1.
    EXPECT_EQ(email->y(), avatar->geometry().bottom() + 1 + 8);
    QWidget* footer = table->footerViewForSection(2);
    EXPECT_EQ(child<QLabel>(footer, "settingsVersion")->text(), InfoGuru::getAppVersionFormatted());
    EXPECT_EQ(child<QLabel>(footer, "settingsLegal")->text(), InfoGuru::getAppCopyright());

    // Titles in medium grey, the sibling row in the accent colour; only the reminder row shows its
    // switch.
    EXPECT_EQ(row(0, 0)->label()->text(), localized("DownloadTavo"));
    // The sibling-app row is in the accent colour; (2,3) stands for the other rows in grey.
    EXPECT_EQ(row(0, 0)->label()->palette().color(QPalette::WindowText), QColor(0x3F9BFF));
    EXPECT_EQ(row(2, 3)->label()->text(), localized("PrivacyPolicy"));
    EXPECT_EQ(row(2, 3)->label()->palette().color(QPalette::WindowText), QColor(0x828282));
    // Only (0,3), the reminder row, shows its switch.
    for (qsizetype section = 0; section < 3; ++section)
        for (qsizetype index = 0; index < rows[section]; ++index)
            EXPECT_EQ(row(section, index)->selectionSwitch()->isVisible(),
                      section == 0 && index == 3);

    // The lines of a grouped table: from 16 points in between rows, across the width under the
    // section's last row.
    const QImage picture = table->grab().toImage();
    // Separators are read on each row's last pixel line. Between rows 0 and 1, x 8 lies inside the
    // 16-point inset and stays white, while x 30 is on the line. Under row 4, the section's last,
    // the line reaches x 8 as well.
    const int between = table->rectForRowAtIndexPath({0, 0}).bottom();
    const int last = table->rectForRowAtIndexPath({0, 4}).bottom();
    EXPECT_EQ(picture.pixelColor(8, between), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(30, between), QColor(0xECECEC));
    EXPECT_EQ(picture.pixelColor(8, last), QColor(0xECECEC));

    // The address is read again at each login.
    User::shared()->setEmail(u"grace@example.com"_s);
    // Posting the login notification is what makes the header show the new address.
    NotificationCenter::defaultCenter().post(NotificationsConstants::login());
    EXPECT_EQ(child<QLabel>(table->headerViewForSection(0), "settingsEmail")->text(),
              u"grace@example.com"_s);
}

TEST_F(SettingsScreenTest, EachAppearanceIsTrackedAndRetitlesTheSiblingRow) {
    showSettings();
    // One screen_view from showSettings, naming "settings".
    EXPECT_EQ(events(u"screen_view"_s).size(), 1);
    EXPECT_EQ(events(u"screen_view"_s).first().value(u"screen_name"_s), u"settings"_s);
    // The sibling app is marked installed only after the first appearance. The next appearance
    // picks it up, retitles row (0,0) to OpenTavo and makes a tap open the app's own URL.
    desktop.probe->installed = {u"tavo"_s};
    appearAgain();
    EXPECT_EQ(events(u"screen_view"_s).size(), 2);
    EXPECT_EQ(row(0, 0)->label()->text(), localized("OpenTavo"));
    tapRow(0, 0);
    EXPECT_EQ(desktop.opener->opened, QList<QUrl>{Application::tavoURL()});
}

TEST_F(SettingsScreenTest, WithoutABrowserTheSiblingRowSaysSo) {
    // The opener still records every URL it is given, but reports failure.
    desktop.opener->opens = false;
    showSettings();
    tapRow(0, 0);
    // With the sibling not installed, the row tries the store URL. It logs download_tavo and,
    // since nothing could open the URL, shows one NoBrowser alert.
    EXPECT_EQ(desktop.opener->opened, QList<QUrl>{NetworkConstants::itunesURL()});
    EXPECT_EQ(events(u"download_tavo"_s).size(), 1);
    ASSERT_EQ(alerts->size(), 1);
    EXPECT_EQ(alerts->first().message, localized("NoBrowser"));
}

TEST_F(SettingsScreenTest, RowsAnswerTheMouseAndTheKeyboard) {
    // Marks mailto as installed for the contact rows.
    desktop.probe->installed = {u"mailto"_s};
    showSettings();
    tapRow(2, 0);
    ASSERT_EQ(desktop.opener->opened.size(), 1);
    EXPECT_EQ(desktop.opener->opened.first(), Application::emailUrl(MailType::support));

    // Space and Return on the focused feedback row each act like a click. That makes two feedback
    // mails and two give_feedback events, for 3 opened URLs counting the support mail.
    for (const int key : {Qt::Key_Space, Qt::Key_Return}) {
        row(2, 1)->setFocus();
        QTest::keyClick(row(2, 1), Qt::Key(key));
    }
    EXPECT_EQ(desktop.opener->opened.size(), 3);
    EXPECT_EQ(desktop.opener->opened.last(), Application::emailUrl(MailType::feedback));
    EXPECT_EQ(events(u"give_feedback"_s).size(), 2);

    // The in-app browser for the maker's pages.
    tapRow(2, 2);
    auto* browser = qobject_cast<LMRWebBrowserViewController*>(screen->presentedViewController());
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->url(), NetworkConstants::termsAndConditionsURL());
}

// The reminder's row does nothing when pressed: Tab, and Down and Up as between the other rows,
// go from "Set goal" to its switch, ringed, and on to "Log out", and back the same way. Space
// on the switch toggles it.
TEST_F(SettingsScreenTest, TabStopsOnTheReminderSwitchNotOnItsRow) {
    UserDefaults::standard().setLocalNotificationPermissionsRequested(true);
    UserDefaults::standard().setReminderSet(true);
    showSettings();
    ASSERT_EQ(row(0, 2)->label()->text(), localized("SetGoal"));
    ASSERT_EQ(row(0, 3)->label()->text(), localized("EnableNotifications"));
    ASSERT_EQ(row(0, 4)->label()->text(), localized("Logout"));
    LMRSwitch* reminder = row(0, 3)->selectionSwitch();
    // The row itself is not a stop; keyboard focus goes to its switch instead.
    EXPECT_FALSE(KeyboardFocus::isStop(row(0, 3)));
    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    // Each key pair is put through the same walk: forward twice, then back twice.
    const struct {
        const char* name;
        Qt::Key forward;
        Qt::Key back;
    } keys[] = {{"Tab", Qt::Key_Tab, Qt::Key_Backtab}, {"the arrows", Qt::Key_Down, Qt::Key_Up}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        row(0, 2)->setFocus(Qt::TabFocusReason);
        press(k.forward);
        EXPECT_EQ(QApplication::focusWidget(), reminder);
        EXPECT_TRUE(showsFocusRing(reminder));
        press(k.forward);
        EXPECT_EQ(QApplication::focusWidget(), row(0, 4));
        press(k.back);
        EXPECT_EQ(QApplication::focusWidget(), reminder);
        EXPECT_TRUE(showsFocusRing(reminder));
        press(k.back);
        EXPECT_EQ(QApplication::focusWidget(), row(0, 2));
    }

    // From Log out, Up lands on the switch, which is already on from the stored wish.
    row(0, 4)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Up);
    ASSERT_EQ(QApplication::focusWidget(), reminder);
    ASSERT_TRUE(reminder->isOn());
    // Space turns it off, clears the stored wish and leaves focus on the switch.
    press(Qt::Key_Space);
    EXPECT_FALSE(reminder->isOn());
    EXPECT_FALSE(UserDefaults::standard().reminderSet());
    EXPECT_EQ(QApplication::focusWidget(), reminder);
}

TEST_F(SettingsScreenTest, SharingOpensTheShareSheetWithTheShareText) {
    showSettings();
    auto* sheet = openShareSheet();
    ASSERT_TRUE(sheet);
    ASSERT_EQ(events(u"share_app"_s).size(), 1);
    // lessons_completed_total is 0 for a learner who has done nothing.
    EXPECT_EQ(events(u"share_app"_s).first().value(u"lessons_completed_total"_s), 0);
    // Copying hands over the share text, the sheet's one item, which ends with the maker's
    // website, and says so in the sheet, which stays.
    tap(child(sheet, "shareTargetCopy"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), InfoGuru::getShareText());
    // The share text is the localized default text, one space, then the sibling's website URL.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              localized("DefaultShareTextTavo") + u' ' + NetworkConstants::tavoURL().toString());
    EXPECT_TRUE(child(sheet, "shareCopiedLabel")->isVisible());
    EXPECT_EQ(screen->presentedViewController(), sheet);
    EXPECT_EQ(sheet->geometry(), window().rect()) << "on a phone, the card along the bottom";
}

TEST_F(SettingsScreenTest, OnATabletTheShareSheetPointsAtTheRowsTitle) {
    DeviceProfile::setCurrent(DeviceProfile::tablet());
    window().resize(768, 1024);
    showSettings();
    QPointer<LMRShareSheetViewController> sheet = openShareSheet();
    ASSERT_TRUE(sheet);
    // On a tablet the sheet is a popover rather than the bottom card used on a phone.
    EXPECT_EQ(sheet->modalPresentationStyle(), LMRViewController::ModalPresentationStyle::popover);
    // The 1-by-1 rectangle at the title frame's right edge and half its top, in the title's own
    // coordinates.
    QLabel* title = row(1, 0)->label();
    const QRect titleFrame = title->geometry();
    const QRectF anchor(
        title->mapTo(&window(), QPointF(titleFrame.x() + titleFrame.width(), titleFrame.y() / 2.0)),
        QSizeF(1, 1));
    // The expected frame comes from the same placement function, given the window rect, the anchor
    // and the sheet's size hint.
    EXPECT_EQ(sheet->geometry(),
              PopoverPlacement::frame(QRectF(window().rect()), anchor, QSizeF(sheet->sizeHint()))
                  .toRect());
    EXPECT_GT(sheet->geometry().top(), anchor.bottom()) << "below the row";

    // A press beside it closes it; the rows beneath get nothing.
    QTest::mouseClick(window().windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      row(2, 0)->mapTo(&window(), row(2, 0)->rect().center()));
    EXPECT_TRUE(waitFor([&] { return !sheet; }));
    processEvents();
    EXPECT_FALSE(screen->presentedViewController());
    // The support row did not open mail.
    EXPECT_TRUE(desktop.opener->opened.isEmpty());
}

TEST_F(SettingsScreenTest, SharingWithNoProgramToShareThroughSaysSo) {
    desktop.opener->opens = false;
    showSettings();
    QPointer<LMRShareSheetViewController> sheet = openShareSheet();
    ASSERT_TRUE(sheet);
    struct Case {
        const char* target;
        const char* messageKey;
    };
    // No browser takes the tweet page; no mail program is named for the mail.
    for (const Case& c :
         {Case{"shareTargetTwitter", "NoBrowser"}, Case{"shareTargetMail", "NoEmails"}}) {
        SCOPED_TRACE(c.target);
        tap(child(sheet, c.target));
        ASSERT_EQ(alerts->size(), 1);
        const Alert alert = alerts->takeFirst();
        EXPECT_EQ(alert.title, localized("Error"));
        EXPECT_EQ(alert.message, localized(c.messageKey));
        ASSERT_EQ(alert.actions.size(), 1);
        EXPECT_EQ(alert.actions[0].title, localized("OK"));
        EXPECT_EQ(screen->presentedViewController(), sheet.data()) << "another target stays";
    }
    // The Twitter attempt reached the opener, which failed; the mail target stopped before it.
    EXPECT_EQ(desktop.opener->opened.size(), 1) << "the mail was not handed over";
    // Cancel closes the sheet, and the QPointer then reads null.
    tap(child(sheet, "shareCancelButton"));
    EXPECT_TRUE(waitFor([&] { return !sheet; }));
}

TEST_F(SettingsScreenTest, LogoutIsConfirmedFirst) {
    showSettings();
    int loggedOut = 0;
    const auto observer = NotificationCenter::defaultCenter().addObserver(
        NotificationsConstants::logout(), [&](const Notification&) { ++loggedOut; });
    tapRow(0, 4);
    ASSERT_EQ(alerts->size(), 1);
    EXPECT_EQ(alerts->first().title, localized("Confirm"));
    EXPECT_EQ(alerts->first().message, localized("LogoutQuestion"));
    ASSERT_EQ(alerts->first().actions.size(), 2);
    // Action 0 confirms: it posts the logout notification once and logs one logout event.
    alerts->takeFirst().actions[0].handler();
    EXPECT_EQ(loggedOut, 1);
    EXPECT_EQ(events(u"logout"_s).size(), 1);
}

// ---- The reminder ----

TEST_F(SettingsScreenTest, TheFirstSwitchOnWithoutANotificationServiceSaysHowToGetOne) {
    // A signed-in identifier and an AppDelegate with no window are what this switch-on path runs
    // through. TearDown removes the delegate again.
    User::shared()->setIdentifier(u"auth0|ada"_s);
    const auto delegate = std::make_shared<AppDelegate>(std::make_shared<test::NoWindow>());
    Application::setDelegate(delegate);
    // The desktop refuses notifications, and permission has never been requested before.
    desktop.allowed = false;
    showSettings();
    LMRSwitch* reminder = row(0, 3)->selectionSwitch();
    // The screen's notificationSwitch is the reminder row's switch.
    ASSERT_EQ(screen->notificationSwitch(), reminder);
    EXPECT_FALSE(reminder->isOn());

    // Space on the focused switch: the desktop has no notification service to ask.
    screen->tableView()->ensureWidgetVisible(reminder);
    reminder->setFocus();
    QTest::keyClick(reminder, Qt::Key_Space);
    // The alert comes asynchronously, so the test waits for it.
    ASSERT_TRUE(waitFor([&] { return !alerts->isEmpty(); }));
    EXPECT_FALSE(reminder->isOn());
    // SystemSettingsNotifications is filled with the app name, or with an empty string when the
    // name is unknown.
    EXPECT_EQ(alerts->first().message,
              Localization::localizedFormat(u"SystemSettingsNotifications"_s,
                                            {InfoGuru::getAppName().value_or(QString())}));
    EXPECT_FALSE(UserDefaults::standard().reminderSet());
    EXPECT_EQ(desktop.scheduler->scheduled, 0);
    const QList<QJsonObject> sent = events(u"switch_reminders"_s);
    ASSERT_EQ(sent.size(), 1);
    // The event records the switch as off and a settings change as needed.
    EXPECT_EQ(sent[0].value(u"value"_s), u"off"_s);
    EXPECT_EQ(sent[0].value(u"settings_change_needed"_s), u"true"_s);

    // A notification service started meanwhile counts at the next switch-on.
    desktop.allowed = true;
    alerts->clear();
    QTest::keyClick(reminder, Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return desktop.scheduler->scheduled == 1; }));
    EXPECT_TRUE(reminder->isOn());
    EXPECT_TRUE(UserDefaults::standard().reminderSet());
    EXPECT_TRUE(alerts->isEmpty());
}

TEST_F(SettingsScreenTest, WithPermissionTheSwitchSchedulesAndCancels) {
    User::shared()->setIdentifier(u"auth0|ada"_s);
    // Permission is already requested and the wish is stored, so the switch starts on.
    UserDefaults::standard().setLocalNotificationPermissionsRequested(true);
    UserDefaults::standard().setReminderSet(true);
    showSettings();
    LMRSwitch* reminder = row(0, 3)->selectionSwitch();
    EXPECT_TRUE(reminder->isOn()) << "shows the stored wish";

    // Space on the focused switch, then a drag of the knob.
    reminder->setFocus();
    QTest::keyClick(reminder, Qt::Key_Space);
    EXPECT_FALSE(reminder->isOn());
    // Turning the switch off cancels the reminder once and clears the stored wish before
    // returning.
    EXPECT_EQ(desktop.scheduler->cancelled, 1);
    EXPECT_FALSE(UserDefaults::standard().reminderSet());
    // A drag from x 8 to x 40 at mid-height carries the knob across and turns the switch on; the
    // scheduling finishes asynchronously.
    drag(reminder, {8, 15}, {{20, 15}, {40, 15}});
    EXPECT_TRUE(reminder->isOn());
    ASSERT_TRUE(waitFor([&] { return desktop.scheduler->scheduled == 1; }));
    EXPECT_TRUE(UserDefaults::standard().reminderSet());
    const QList<QJsonObject> sent = events(u"switch_reminders"_s);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].value(u"value"_s), u"off"_s);
    EXPECT_EQ(sent[1].value(u"value"_s), u"on"_s);
    // Two events, in order: off then on. The on event needed no settings change.
    EXPECT_EQ(sent[1].value(u"settings_change_needed"_s), u"false"_s);
}

TEST_F(SettingsScreenTest, ARefusedPermissionShowsTheSettingsAlertWithTheSwitchOff) {
    // Requested before and refused now: a tap gives the two-action alert, whose first action opens
    // the system settings once.
    UserDefaults::standard().setLocalNotificationPermissionsRequested(true);
    desktop.allowed = false;
    showSettings();
    LMRSwitch* reminder = row(0, 3)->selectionSwitch();
    screen->tableView()->ensureWidgetVisible(reminder);
    tap(reminder);
    ASSERT_TRUE(waitFor([&] { return !alerts->isEmpty(); }));
    EXPECT_FALSE(reminder->isOn());
    ASSERT_EQ(alerts->size(), 1);
    const Alert alert = alerts->takeFirst();
    EXPECT_EQ(alert.actions.size(), 2);
    EXPECT_EQ(alert.actions[0].title, localized("GoToSettings"));
    alert.actions[0].handler();
    EXPECT_EQ(desktop.systemSettings->opened, 1);
    EXPECT_FALSE(UserDefaults::standard().reminderSet());
    EXPECT_EQ(events(u"switch_reminders"_s).first().value(u"settings_change_needed"_s), u"true"_s);
}

TEST_F(SettingsScreenTest, ADeclinedPermissionBeforeTheRowWasShownChangesNothing) {
    screen = new SettingsViewController;
    // The view is loaded but never shown, so the reminder row and its switch were never made.
    screen->loadViewIfNeeded();
    // The declined notification arrives with no switch yet; afterwards the screen still has none.
    NotificationCenter::defaultCenter().post(
        NotificationsConstants::notificationPermissionsDeclined());
    EXPECT_FALSE(screen->notificationSwitch());
    delete screen;
}

TEST_F(SettingsScreenTest, ARowReusedAfterTheReminderRowComesBackWithoutItsSwitch) {
    SettingsTableViewCell cell;
    // Counts the switch changes passed to the delegate.
    struct Delegate : SettingsTableViewCellDelegate {
        void switchChangedValueWithSwitcher(LMRSwitch*) override { ++changes; }
        int changes = 0;
    } delegate;
    cell.setDelegate(&delegate);
    cell.label()->setText(u"Daily reminder"_s);
    cell.secondaryLabel()->setText(u"on"_s);
    cell.selectionSwitch()->setOn(true, false);
    cell.setHighlightsWhenPressed(false);
    // With the delegate attached, a click reports one change.
    cell.selectionSwitch()->click();
    EXPECT_EQ(delegate.changes, 1);

    // prepareForReuse undoes what the reminder row set up. The switch goes off with the knob at 0
    // at once, the delegate is dropped, both texts are emptied, and a selected background colour
    // is back even though highlighting had been turned off.
    cell.prepareForReuse();
    EXPECT_FALSE(cell.selectionSwitch()->isOn());
    EXPECT_EQ(cell.selectionSwitch()->knobPosition(), 0) << "without animation";
    EXPECT_FALSE(cell.delegate());
    EXPECT_TRUE(cell.label()->text().isEmpty());
    EXPECT_TRUE(cell.secondaryLabel()->text().isEmpty());
    EXPECT_TRUE(cell.selectedBackgroundColor());
    // The click now reaches no delegate, so the count stays at 1.
    cell.selectionSwitch()->click();
    EXPECT_EQ(delegate.changes, 1);

    // In the table, only the reminder row gets the screen as delegate, whatever rows are reused.
    showSettings();
    // Two reloads, so cells handed out again by the table are covered too; each time only row 3
    // gets a delegate.
    for (int reload = 0; reload < 2; ++reload) {
        screen->tableView()->reloadData();
        for (qsizetype index = 0; index < 5; ++index)
            EXPECT_EQ(row(0, index)->delegate() != nullptr, index == 3);
    }
}

TEST_F(SettingsScreenTest, TheRowTitleIsLargerOnATablet) {
    // Medium weight, 14 on a phone and 16 on a tablet. Each cell is made after its profile is set.
    for (const auto& [profile, size] :
         {std::pair{DeviceProfile::phone(), 14.0}, std::pair{DeviceProfile::tablet(), 16.0}}) {
        DeviceProfile::setCurrent(profile);
        SettingsTableViewCell cell;
        EXPECT_EQ(cell.label()->font(), Fonts::qfont(Font::mediumWithSize(size)));
    }
}

// ---- The avatar ----

TEST(SettingsAvatarTest, TheFigureFillsItsBoundsAsDrawn) {
    // Painted alone into a transparent image of the avatar's own size, which the header test shows
    // is 79 by 59.
    QImage image(LMRSettingsAvatar::width, LMRSettingsAvatar::height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    LMRSettingsAvatar::drawAvatarWithFrame(painter, image.rect());
    painter.end();

    // drawn grows to the bounding box of every pixel with any alpha. Across, 12 + 55 + 12 = 79;
    // down, 4 + 55 = 59, the image's full height.
    QRect drawn;
    QColor darkest = Qt::white;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() == 0)
                continue;
            drawn |= QRect(x, y, 1, 1);
            // darkest ends as the last fully opaque pixel in scan order, not a minimum over the
            // image.
            if (pixel.alpha() == 255)
                darkest = pixel;
        }
    // The ring touches the bottom, 4 points above it and 12 at each side are left clear.
    EXPECT_EQ(drawn, QRect(12, 4, 55, 55));
    EXPECT_EQ(darkest, QColor(0x828282)) << "strokes in medium grey";
    // Nothing is filled: the middle of the ring between head and shoulders stays clear, and so
    // does the middle of the head.
    EXPECT_EQ(image.pixelColor(12 + 8, 4 + 28).alpha(), 0);
    EXPECT_EQ(image.pixelColor(12 + 28, 4 + 20).alpha(), 0);
    // The ring shows 2.54 points of its stroke, the head 3.
    EXPECT_EQ(image.pixelColor(12 + 27, 4 + 1).alpha(), 255);
    EXPECT_EQ(image.pixelColor(12 + 27, 4 + 4).alpha(), 0);
    EXPECT_EQ(image.pixelColor(12 + 27, 4 + 11).alpha(), 255);
    EXPECT_EQ(image.pixelColor(12 + 27, 4 + 14).alpha(), 0);
}

// ---- The goal ----

namespace {

// The settings with a signed-in learner; alerts are shown, so that it shows who presents them.
class SettingsGoalTest : public SettingsScreenTest {
protected:
    void SetUp() override {
        SettingsScreenTest::SetUp();
        // A null hook lets alerts be presented as real controllers, so alertOf can find them on
        // their presenter.
        AlertPresenter::setHook(nullptr);
        signIn(u"ada@example.com"_s);
        User::shared()->setIdentifier(u"auth0|ada"_s);
    }

    // Taps the goal row, then waits until four things hold: the picker has a selection from its
    // goal read, it is visible, no push is running, and it is presented by the settings exactly
    // when Device::iPad() is true.
    SetGoalViewController* openPicker() {
        tapRow(0, 2);
        SetGoalViewController* picker = screen->setGoalViewController();
        EXPECT_TRUE(picker);
        // The picker reads the learner's goal first.
        EXPECT_TRUE(waitFor([&] {
            return picker && picker->picker().selectedRow() && picker->isVisible() &&
                   !navigation->isTransitioning() &&
                   (screen->presentedViewController() != nullptr) == Device::iPad();
        }));
        return picker;
    }
    void choose(SetGoalViewController* picker, int row) {
        // Taps the option row, then the confirm button.
        tap(child(picker, QStringLiteral("setGoalOption%1").arg(row).toLatin1()));
        tap(child(picker, "setGoalButton"));
    }
    // The alert shown by the controller, once it is there.
    static LMRAlertController* alertOf(LMRViewController* presenter) {
        // The wait's result is ignored. If it times out, the cast below gives nullptr, and the
        // caller's ASSERT reports it.
        waitFor([&] {
            return qobject_cast<LMRAlertController*>(presenter->presentedViewController()) &&
                   presenter->presentedViewController()->isVisible();
        });
        return qobject_cast<LMRAlertController*>(presenter->presentedViewController());
    }
    void failGoals() {
        // Makes goal saves, which are PATCHes of the settings, fail with a 500.
        server.addFault({u"PATCH"_s, u"/api/v1/user/settings"_s, 500, R"({"error":"down"})"});
    }
};

} // namespace

TEST_F(SettingsGoalTest, OnAPhoneThePickerIsPushedAndTheSettingsConfirm) {
    showSettings();
    SetGoalViewController* picker = openPicker();
    EXPECT_EQ(navigation->topViewController(), picker);
    // Pushing hides the bottom bar.
    EXPECT_TRUE(picker->property("hidesBottomBarWhenPushed").toBool());
    // Pushed from settings, the picker shows neither the decline button nor the cross.
    EXPECT_FALSE(child(picker, "dontSetGoalButton")->isVisible());
    EXPECT_FALSE(child(picker, "setGoalCloseButton")->isVisible());

    // Row 2 is 15 lessons, which the shared user holds by the time the alert shows.
    choose(picker, 2);
    LMRAlertController* alert = alertOf(screen);
    ASSERT_TRUE(alert) << "presented by the settings over the pushed picker";
    EXPECT_EQ(alert->alert().message, localized("SetGoalSuccessful"));
    // The picker stays on top until the alert is answered.
    EXPECT_EQ(navigation->topViewController(), picker);
    EXPECT_EQ(User::shared()->goal(), 15);
    // Answering the success alert pops back to settings, and the settings drop their picker
    // reference.
    tap(child(alert, "alertAction0"));
    EXPECT_TRUE(waitFor([&] { return navigation->topViewController() == screen; }));
    EXPECT_FALSE(screen->setGoalViewController());
}

TEST_F(SettingsGoalTest, OnAPhoneAFailureIsShownOnThePickerWhichStays) {
    showSettings();
    SetGoalViewController* picker = openPicker();
    failGoals();
    choose(picker, 1);
    // On a phone the failure is presented by the picker, not by the settings.
    LMRAlertController* alert = alertOf(picker);
    ASSERT_TRUE(alert) << "presented by the picker";
    EXPECT_EQ(alert->alert().message, localized("SetGoalErrorMessage"));
    EXPECT_FALSE(screen->presentedViewController());
    tap(child(alert, "alertAction0"));
    EXPECT_TRUE(waitFor([&] { return !picker->presentedViewController(); }));
    EXPECT_EQ(navigation->topViewController(), picker);
}

TEST_F(SettingsGoalTest, OnATabletTheFormSheetClosesBeforeTheAlert) {
    DeviceProfile::setCurrent(DeviceProfile::tablet());
    window().resize(768, 1024);
    showSettings();
    QPointer<SetGoalViewController> picker = openPicker();
    ASSERT_EQ(screen->presentedViewController(), picker);
    // The sheet has the form-sheet size and is centred in the window.
    EXPECT_EQ(picker->size(), LMRViewController::formSheetSize);
    EXPECT_EQ(picker->geometry().center(), QRect(0, 0, 768, 1024).center());
    EXPECT_TRUE(child(picker, "setGoalCloseButton")->isVisible());

    choose(picker, 0);
    LMRAlertController* alert = alertOf(screen);
    ASSERT_TRUE(alert);
    // The sheet is deleted before the alert appears, so the QPointer reads null.
    EXPECT_FALSE(picker) << "the sheet is gone";
    EXPECT_EQ(alert->alert().message, localized("SetGoalSuccessful"));
    tap(child(alert, "alertAction0"));
    EXPECT_TRUE(waitFor([&] { return !screen->presentedViewController(); }));
    // After the alert is answered, the settings hold no picker.
    EXPECT_FALSE(screen->setGoalViewController());
}

TEST_F(SettingsGoalTest, OnATabletAFailureOffersAFreshPicker) {
    DeviceProfile::setCurrent(DeviceProfile::tablet());
    window().resize(768, 1024);
    showSettings();
    QPointer<SetGoalViewController> picker = openPicker();
    failGoals();
    choose(picker, 3);
    LMRAlertController* alert = alertOf(screen);
    ASSERT_TRUE(alert);
    // A failed save also closes the sheet before the alert.
    EXPECT_FALSE(picker);
    EXPECT_EQ(alert->alert().message, localized("SetGoalErrorMessage"));
    // Answering the error alert presents a new picker, which the settings keep as their
    // setGoalViewController.
    tap(child(alert, "alertAction0"));
    EXPECT_TRUE(waitFor(
        [&] { return qobject_cast<SetGoalViewController*>(screen->presentedViewController()); }));
    EXPECT_EQ(screen->presentedViewController(), screen->setGoalViewController());
}

TEST_F(SettingsGoalTest, ClosingTheFormSheetSendsNoGoalByButtonOrEscape) {
    DeviceProfile::setCurrent(DeviceProfile::tablet());
    window().resize(768, 1024);
    showSettings();
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        // Each run clears the request log, so the last request checked belongs to that run.
        server.clearRequests();
        QPointer<SetGoalViewController> picker = openPicker();
        if (escape)
            QTest::keyClick(picker, Qt::Key_Escape);
        else
            tap(child(picker, "setGoalCloseButton"));
        ASSERT_TRUE(waitFor([&] { return !picker; }));
        EXPECT_FALSE(screen->setGoalViewController());
        // Closing without a choice still saves: a PATCH whose body holds dailyLessonsGoal 0.
        ASSERT_TRUE(waitFor([&] { return server.requests().last().method == u"PATCH"_s; }));
        EXPECT_EQ(QJsonDocument::fromJson(server.requests().last().body).object(),
                  (QJsonObject{{u"dailyLessonsGoal"_s, 0}}));
        test::roundTripTo(server);
        finishAnimations();
        EXPECT_FALSE(screen->presentedViewController());
    }
}
