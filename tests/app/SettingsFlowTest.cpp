/*
 * Tests the settings screen's logic through a fake view that records every request as a string.
 * SettingsFlow sends row taps to in-app pages, the share sheet, the fake desktop opener and
 * analytics. ReminderSwitch matches the stored reminder wish to the notification permission.
 * SettingsGoalFlow shows the goal picker and reports a save on whichever screen is still shown.
 * Each test drives a flow, then compares the view's journal, the desktop's opened URLs and
 * scheduler counters, the stored defaults and the analytics events written to the app's analytics
 * file. Shared singletons such as User, UserDefaults and DeviceProfile keep their state between
 * steps of a test, so each case resets what it later reads.
 */
#include "backend/StandInTest.h"
#include "support/Fakes.h"

#include "core/app/AppDelegate.h"
#include "core/app/Application.h"
#include "core/app/ReminderSwitch.h"
#include "core/app/SettingsFlow.h"
#include "core/app/SettingsGoalFlow.h"
#include "core/app/SettingsTable.h"
#include "core/constants/GeneralConstants.h"
#include "core/constants/InfoGuru.h"
#include "core/constants/NotificationsConstants.h"

#include "core/analytics/AnalyticsBackends.h"
#include "core/analytics/AppAnalyticsClient.h"
#include "core/catalogue/LMRUniversity.h"
#include "core/catalogue/ProgressService.h"
#include "core/constants/NetworkConstants.h"
#include "core/content/LessonProgress.h"
#include "core/platform/AppPaths.h"
#include "core/platform/Localization.h"
#include "core/platform/NotificationCenter.h"
#include "core/platform/NotificationPermission.h"
#include "core/platform/UserDefaults.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

using namespace quillo;
using namespace Qt::StringLiterals;

namespace {

// The settings screen as a journal of what the flows asked of it. Alerts are kept to be
// answered; a dismissal completes at once unless the test holds it.
class FakeSettingsView final : public SettingsView {
public:
    // Stands for the goal picker while it is shown. Its alerts are journaled with a "picker alert"
    // prefix so a test can tell them from alerts on the screen, but they go into the same alerts
    // list, so answer() reaches them too.
    struct Picker final : AlertPresenter {
        // Set by the view's constructor; the picker is a member of that view, so the pointer
        // cannot outlive it.
        FakeSettingsView* view = nullptr;

    protected:
        void showAlert(const Alert& alert) override {
            view->journal << u"picker alert "_s + alert.message.value_or(QString());
            view->alerts << alert;
        }
    };

    // Links the picker back to this view so both presenters write into one journal and one alert
    // list.
    FakeSettingsView() { picker.view = this; }

    void openWebsiteWithUrl(const QUrl& url) override { journal << u"website "_s + url.toString(); }
    void presentShareSheet(const QString& text) override { journal << u"share "_s + text; }
    // Recorded as "switch on" or "switch off", with " animated" appended:
    // setReminderSwitchOn(false, true) records "switch off animated", which the refusal test
    // matches.
    void setReminderSwitchOn(bool on, bool animated) override {
        journal << u"switch %1%2"_s.arg(on ? u"on"_s : u"off"_s,
                                        animated ? u" animated"_s : QString());
    }
    // Marks the picker as shown, so goalPicker() returns it until dismissSetGoal clears the flag
    // or a test sets pickerHeld itself.
    void showGoalPicker(bool formSheet) override {
        journal << (formSheet ? u"form sheet picker"_s : u"pushed picker"_s);
        pickerHeld = true;
    }
    // With holdDismissals set, the completion is stored in heldDismissal instead of being run. A
    // test can then check what happens before the picker has closed and call the completion later.
    // A null completion is skipped.
    void dismissSetGoal(std::function<void()> closed) override {
        journal << u"dismiss"_s;
        pickerHeld = false;
        if (holdDismissals)
            heldDismissal = std::move(closed);
        else if (closed)
            closed();
    }
    // Returns null once the picker is dismissed or was never shown; the goal tests use this to
    // make the failure alert land on the picker or on the screen.
    AlertPresenter* goalPicker() override { return pickerHeld ? &picker : nullptr; }

    // Taps the action of that title in the alert shown last.
    void answer(const QString& title) {
        ASSERT_FALSE(alerts.isEmpty());
        // takeLast removes the alert even when no title matches, so a second answer reaches the
        // alert shown before it.
        const Alert alert = alerts.takeLast();
        for (const Alert::Action& action : alert.actions) {
            if (action.title == title) {
                if (action.handler)
                    action.handler();
                return;
            }
        }
        // Reports the missing title without stopping the test, so later expectations still run.
        ADD_FAILURE() << "no action " << title.toStdString();
    }
    // Reads the last alert's buttons without removing it; the result is empty when no alert is
    // pending.
    QStringList actionTitles() const {
        QStringList titles;
        if (!alerts.isEmpty())
            for (const Alert::Action& action : alerts.last().actions)
                titles << action.title;
        return titles;
    }

    // Ordered record of every view call; tests compare it as a whole list, so extra or reordered
    // calls fail.
    QStringList journal;
    QList<Alert> alerts;
    Picker picker;
    bool pickerHeld = false;
    // Read only by dismissSetGoal; tests switch it on to keep the completion for later.
    bool holdDismissals = false;
    std::function<void()> heldDismissal;

protected:
    // Alerts on the settings screen itself, prefixed "alert " so they differ from those the picker
    // presents.
    void showAlert(const Alert& alert) override {
        journal << u"alert "_s + alert.message.value_or(QString());
        alerts << alert;
    }
};

class SettingsFlowTest : public test::StandInTest {
protected:
    // Runs pending events before the base teardown so nothing queued by this test is delivered
    // during the next one.
    void TearDown() override {
        // A permission question asked here is answered here, not in the next test.
        QCoreApplication::processEvents();
        StandInTest::TearDown();
    }

    // Solved records of the own course.
    static void solve(int count) {
        // Builds one record per lesson 1..count, each solved in one try. solve(3) adds three
        // records, which the share test expects back as lessons_completed_total 3. A count of 0
        // adds an empty list.
        QList<LessonProgress> records;
        for (int lesson = 1; lesson <= count; ++lesson) {
            LessonProgress progress;
            progress.setTutorialId(127);
            progress.setTutorialVersion(1);
            progress.setLessonId(lesson);
            progress.setTries(1);
            records << progress;
        }
        ProgressService::shared().addProgresses(records);
    }

    // The fake desktop as the tests use it: probe->installed lists the URL schemes reported as
    // installed, opener->opened collects URLs handed to the desktop, scheduler counts scheduled
    // and cancelled reminders, and allowed is the notification answer.
    test::FakeDesktop desktop;
    std::shared_ptr<FakeSettingsView> view = std::make_shared<FakeSettingsView>();
    // Declared after view because members are initialized in declaration order, so view already
    // holds the screen when the flow takes it.
    SettingsFlow flow{view};
};

} // namespace

// ---- The rows ----

TEST_F(SettingsFlowTest, EveryRowRunsItsActionAndReportsIt) {
    // Only the mail scheme is reported installed, so the sibling row offers the download and the
    // contact rows are expected to open their email URLs through the desktop opener.
    desktop.probe->installed = {u"mailto"_s};
    // One tap on one row. journal and opened are the complete expected effects; a null event means
    // no analytics event is checked for that row.
    struct Case {
        qsizetype section;
        qsizetype row;
        const char* titleKey;
        QStringList journal;
        QList<QUrl> opened;
        const char* event;
    };
    const QString forgot = NetworkConstants::forgotPasswordURL()->toString();
    // Rows in table order. The store link is opened through the desktop, the password row opens
    // its page in-app, the goal row pushes the picker, the notifications row has no effect on tap,
    // and logout only asks first.
    const Case cases[] = {
        {0, 0, "DownloadTavo", {}, {NetworkConstants::itunesURL()}, "download_tavo"},
        {0, 1, "ChangePassword", {u"website "_s + forgot}, {}, nullptr},
        {0, 2, "SetGoal", {u"pushed picker"_s}, {}, nullptr},
        {0, 3, "EnableNotifications", {}, {}, nullptr},
        {0, 4, "Logout", {u"alert "_s + localized("LogoutQuestion")}, {}, nullptr},
        {1,
         0,
         "Share With Friends",
         {u"share "_s + localized("DefaultShareTextTavo") + u" https://www.quillo.app"_s},
         {},
         "share_app"},
        {1,
         1,
         "Follow us on Twitter",
         {u"website "_s + NetworkConstants::tavoTwitterWebsite().toString()},
         {},
         "twitter_follow"},
        {1,
         2,
         "Like us on Facebook",
         {u"website "_s + NetworkConstants::tavoFacebookWebsite().toString()},
         {},
         "facebook_like"},
        {2, 0, "Help", {}, {Application::emailUrl(MailType::support)}, "get_help"},
        {2, 1, "Feedback", {}, {Application::emailUrl(MailType::feedback)}, "give_feedback"},
        {2,
         2,
         "TermsAndConditions",
         {u"website "_s + NetworkConstants::termsAndConditionsURL().toString()},
         {},
         nullptr},
        {2,
         3,
         "PrivacyPolicy",
         {u"website "_s + NetworkConstants::privacyPolicyURL().toString()},
         {},
         nullptr},
    };
    // The sign-up form's policy text opens the same page.
    EXPECT_EQ(GeneralConstants::privacyPolicyURL(), NetworkConstants::privacyPolicyURL());
    // These counts must match the cases table: 5 + 3 + 4 = 12 rows. A section past the end reports
    // 0 rows.
    const qsizetype rows[] = {5, 3, 4};
    ASSERT_EQ(SettingsTable::numberOfSections, 3);
    for (qsizetype section = 0; section < 3; ++section)
        EXPECT_EQ(SettingsTable::numberOfRowsInSection(section), rows[section]);
    EXPECT_EQ(SettingsTable::numberOfRowsInSection(3), 0);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.titleKey);
        view->journal.clear();
        desktop.opener->opened.clear();
        // Deleting the analytics file gives each case a fresh event log, so the count of exactly 1
        // belongs to this tap.
        QFile::remove(AppPaths::dataFolder() + u"/analytics-app.jsonl"_s);

        // The third argument false asks for the title shown when the sibling application is not
        // installed.
        EXPECT_EQ(SettingsTable::rowTitleKey(c.section, c.row, false),
                  QString::fromLatin1(c.titleKey));
        flow.didSelectRow(c.section, c.row);

        EXPECT_EQ(view->journal, c.journal);
        EXPECT_EQ(desktop.opener->opened, c.opened);
        if (c.event) {
            const QList<QJsonObject> sent = test::analyticsEvents(QLatin1String(c.event));
            ASSERT_EQ(sent.size(), 1);
            // A missing "source" key gives an empty string through toString, which is what the
            // sharing rows in section 1 must yield.
            const bool fromSettings = c.section != 1; // the sharing rows report no source
            EXPECT_EQ(sent.first().value(u"source"_s).toString(),
                      fromSettings ? u"settings"_s : QString());
        }
    }
    EXPECT_EQ(SettingsTable::headerTitleKey(0), u"Account"_s);
    EXPECT_EQ(SettingsTable::headerTitleKey(1), u"Share"_s);
    EXPECT_EQ(SettingsTable::headerTitleKey(2), u"Contact"_s);
}

// With the sibling application's scheme installed, the same row opens that application and logs an
// open event from settings instead of a download.
TEST_F(SettingsFlowTest, TheSiblingRowOpensTheSiblingApplicationOnceItIsInstalled) {
    EXPECT_EQ(SettingsTable::rowTitleKey(0, 0, true), u"OpenTavo"_s);
    desktop.probe->installed = {u"tavo"_s};
    flow.didSelectRow(0, 0);
    EXPECT_EQ(desktop.opener->opened, QList<QUrl>{Application::tavoURL()});
    ASSERT_EQ(test::analyticsEvents(u"open_tavo"_s).size(), 1);
    EXPECT_EQ(test::analyticsEvents(u"open_tavo"_s).first().value(u"source"_s), u"settings"_s);
    EXPECT_TRUE(test::analyticsEvents(u"download_tavo"_s).isEmpty());

    // Removed since the row was titled: the tap decides by the installation now.
    desktop.probe->installed.clear();
    // The title was chosen while the application was installed; the tap checks again and now falls
    // back to the store link and a download event.
    flow.didSelectRow(0, 0);
    EXPECT_EQ(desktop.opener->opened.last(), NetworkConstants::itunesURL());
    EXPECT_EQ(test::analyticsEvents(u"download_tavo"_s).size(), 1);
}

TEST_F(SettingsFlowTest, SharingReportsTheSolvedLessonsAsANumber) {
    solve(3);
    flow.shareApp();
    const QList<QJsonObject> sent = test::analyticsEvents(u"share_app"_s);
    ASSERT_EQ(sent.size(), 1);
    // The count must be a JSON number, not a string; solve(3) must come back as exactly 3.
    EXPECT_TRUE(sent.first().value(u"lessons_completed_total"_s).isDouble());
    EXPECT_EQ(sent.first().value(u"lessons_completed_total"_s).toInteger(), 3);
    EXPECT_EQ(view->journal, QStringList{u"share "_s + InfoGuru::getShareText()});
}

// The cases fix the preference order among the three short-message clients: with all installed the
// first one's deep link wins, without it the second, then the third, and with none the web page.
// Facebook needs its own client, else the web page opens.
TEST_F(SettingsFlowTest, TheSocialRowsOpenTheFirstInstalledClientElseTheWebPage) {
    struct Case {
        const char* name;
        QStringList installed;
        QUrl twitter;
        QUrl facebook;
    };
    const QUrl twitterWeb = NetworkConstants::tavoTwitterWebsite();
    const QUrl facebookWeb = NetworkConstants::tavoFacebookWebsite();
    const Case cases[] = {
        {"all",
         {u"tweetbot"_s, u"twitterrific"_s, u"twitter"_s, u"fb"_s},
         NetworkConstants::tavoTweetbotDeepLink(),
         NetworkConstants::tavoFacebookDeepLink()},
        {"Twitterrific and Twitter",
         {u"twitterrific"_s, u"twitter"_s},
         NetworkConstants::tavoTwitterrificDeepLink(),
         facebookWeb},
        {"Twitter only", {u"twitter"_s}, NetworkConstants::tavoTwitterDeepLink(), facebookWeb},
        {"none", {}, twitterWeb, facebookWeb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.probe->installed = c.installed;
        // Row 1 is the first social row and row 2 the second; each case taps both.
        for (const auto& [row, expected] : {std::pair{1, c.twitter}, std::pair{2, c.facebook}}) {
            view->journal.clear();
            desktop.opener->opened.clear();
            flow.didSelectRow(1, row);
            // A web page opens in the in-app browser; a client's link goes to the desktop.
            if (expected.scheme() == u"https")
                EXPECT_EQ(view->journal, QStringList{u"website "_s + expected.toString()});
            else
                EXPECT_EQ(desktop.opener->opened, QList<QUrl>{expected});
        }
    }
    // Four cases with one tap each give four events per row, whether a client or the web page was
    // opened.
    EXPECT_EQ(test::analyticsEvents(u"twitter_follow"_s).size(), 4);
    EXPECT_EQ(test::analyticsEvents(u"facebook_like"_s).size(), 4);
}

// ---- Logout ----

// Notes what the learner's state is when "logout" reaches analytics.
class StateAtLogout final : public AppAnalyticsClient {
public:
    // Looks only at "logout" and samples the learner's state the moment the event arrives; the
    // test expects everything still set, so the event must be sent before anything is cleared.
    void logEvent(const QString& name, const QVariantMap&) override {
        if (name != u"logout")
            return;
        state << (User::shared()->identifier() ? u"user"_s : u"no user"_s)
              << (AccessToken::shared().tokenString() ? u"token"_s : u"no token"_s)
              << (LMRUniversity::sharedUniversity().user() ? u"registered"_s : u"not registered"_s)
              << (UserDefaults::standard().reminderSet() ? u"reminder"_s : u"no reminder"_s);
    }
    QStringList state;
};

TEST_F(SettingsFlowTest, LogoutAsksFirstAndClearsEverythingAfterReportingIt) {
    // Sets up every piece that logout must clear: session, identifier, registration, reminder
    // wish, favourites and two unsynced lesson records.
    signIn(3600);
    User::shared()->setIdentifier(u"auth0|ada"_s);
    LMRUniversity::sharedUniversity().registerUser(User::shared());
    UserDefaults::standard().setReminderSet(true);
    UserDefaults::standard().setFavoriteTutorials({127});
    solve(2); // not synced yet
    const auto recorder = std::make_shared<StateAtLogout>();
    const AnalyticsBackends saved = AnalyticsBackends::current();
    // Swaps the analytics client for the recorder; the saved set is put back right after the
    // logout so only that one is observed.
    AnalyticsBackends::current().appAnalytics = recorder;
    QStringList atLogout;
    // Samples the same state when the logout notification is posted; the expected values show the
    // notification comes after everything is cleared and after one reminder cancellation.
    const auto observer = NotificationCenter::defaultCenter().addObserver(
        NotificationsConstants::logout(), [&](const Notification& posted) {
            atLogout << (NotificationsConstants::logoutReason(posted) ==
                                 LogoutReason::learnerConfirmed
                             ? u"confirmed"_s
                             : u"not asked for"_s)
                     << (User::shared()->identifier() ? u"user"_s : u"no user"_s)
                     << (AccessToken::shared().tokenString() ? u"token"_s : u"no token"_s)
                     << (LMRUniversity::sharedUniversity().user() ? u"registered"_s
                                                                  : u"not registered"_s)
                     << (UserDefaults::standard().reminderSet() ? u"reminder"_s : u"no reminder"_s)
                     << u"%1 cancelled"_s.arg(desktop.scheduler->cancelled);
        });

    flow.didSelectRow(0, 4);
    ASSERT_EQ(view->alerts.size(), 1);
    EXPECT_EQ(view->alerts.first().title, localized("Confirm"));
    EXPECT_EQ(view->actionTitles(), (QStringList{localized("Logout"), localized("Cancel")}));
    // Cancelling must leave everything as it was: no event, no notification, and both unsynced
    // records kept.
    view->answer(localized("Cancel"));
    EXPECT_TRUE(recorder->state.isEmpty());
    EXPECT_TRUE(atLogout.isEmpty());
    EXPECT_TRUE(User::shared()->identifier());
    EXPECT_TRUE(AccessToken::shared().tokenString());
    EXPECT_TRUE(UserDefaults::standard().reminderSet());
    EXPECT_EQ(LessonProgress::unsyncedProgresses().size(), 2);

    flow.didSelectRow(0, 4);
    // Only the confirmation button starts the logout.
    view->answer(localized("Logout"));
    AnalyticsBackends::current() = saved;

    EXPECT_EQ(recorder->state,
              (QStringList{u"user"_s, u"token"_s, u"registered"_s, u"reminder"_s}));
    EXPECT_EQ(atLogout, (QStringList{u"confirmed"_s, u"no user"_s, u"no token"_s,
                                     u"not registered"_s, u"no reminder"_s, u"1 cancelled"_s}));
    EXPECT_TRUE(UserDefaults::standard().favoriteTutorials().isEmpty());
    // The learner asked to leave: what was not sent goes too.
    EXPECT_TRUE(LessonProgress::unsyncedProgresses().isEmpty());
}

// ---- The reminder switch ----

TEST_F(SettingsFlowTest, TheReminderSwitchFollowsThePermission) {
    // Each case sets whether the question was asked before, the desktop's answer and the new
    // switch position. It gives the expected cancel and schedule counts, the stored wish, the view
    // calls and the two analytics strings.
    const ReminderSwitch reminder(view);
    struct Case {
        const char* name;
        bool requested;
        bool allowed;
        bool on;
        int cancelled;
        int scheduled;
        std::optional<bool> stored; // none: "reminder_set" left as it was
        QStringList journal;
        const char* value;
        const char* settingsChangeNeeded;
    };
    const QString alert =
        u"alert "_s + Localization::localizedFormat(u"SystemSettingsNotifications"_s,
                                                    {InfoGuru::getAppName().value_or(QString())});
    // A refusal flips the switch back without animation and shows the alert that names the
    // application and points to the system settings.
    const QStringList refused{u"switch off"_s, alert};
    const Case cases[] = {
        {"first switch-on", false, true, true, 0, 0, true, {}, "on", "false"},
        // The desktop asks no question: without a notification service the answer is no.
        {"no service, on", false, false, true, 0, 0, std::nullopt, refused, "off", "true"},
        {"off before asking", false, true, false, 0, 0, false, {}, "off", "false"},
        {"granted, on", true, true, true, 1, 1, true, {}, "on", "false"},
        {"granted, off", true, true, false, 1, 0, false, {}, "off", "false"},
        {"denied, on", true, false, true, 0, 0, std::nullopt, refused, "off", "true"},
        {"denied, off", true, false, false, 1, 0, std::nullopt, {}, "off", "false"},
    };
    User::shared()->setIdentifier(u"auth0|ada"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored wish starts opposite to the new position, so every case is a real change; an
        // empty stored then means it stayed at before. "denied, on" starts false, expects false,
        // the refusal journal and settings_change_needed "true".
        const bool before = !c.on;
        UserDefaults::standard().setReminderSet(before);
        UserDefaults::standard().setLocalNotificationPermissionsRequested(c.requested);
        desktop.allowed = c.allowed;
        view->journal.clear();
        view->alerts.clear();
        // Both counters reset so each case's counts are its own.
        desktop.scheduler->cancelled = desktop.scheduler->scheduled = 0;
        QFile::remove(AppPaths::dataFolder() + u"/analytics-app.jsonl"_s);

        reminder.switchChanged(c.on);
        // A switch-on waits for the desktop's answer.
        test::runQueued();

        EXPECT_EQ(desktop.scheduler->cancelled, c.cancelled);
        EXPECT_EQ(desktop.scheduler->scheduled, c.scheduled);
        EXPECT_EQ(UserDefaults::standard().reminderSet(), c.stored.value_or(before));
        EXPECT_EQ(view->journal, c.journal);
        const QList<QJsonObject> sent = test::analyticsEvents(u"switch_reminders"_s);
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent.first().value(u"value"_s).toString(), QLatin1String(c.value));
        EXPECT_EQ(sent.first().value(u"settings_change_needed"_s).toString(),
                  QLatin1String(c.settingsChangeNeeded));
    }
}

TEST_F(SettingsFlowTest, TheFirstSwitchOnAsksOnlyADesktopWithANotificationService) {
    const ReminderSwitch reminder(view);
    User::shared()->setIdentifier(u"auth0|ada"_s);
    // Installed for the first two steps and cleared before the refusal step.
    const auto delegate = std::make_shared<AppDelegate>(std::make_shared<test::NoWindow>());
    Application::setDelegate(delegate);
    int declined = 0;
    const auto observer = NotificationCenter::defaultCenter().addObserver(
        NotificationsConstants::notificationPermissionsDeclined(),
        [&](const Notification&) { ++declined; });

    // A service: the question is answered at once, yes, and the reminder is scheduled.
    reminder.switchChanged(true);
    // The question is answered asynchronously, so the test waits for the requested flag before
    // checking the schedule.
    ASSERT_TRUE(test::waitUntil(
        [] { return UserDefaults::standard().localNotificationPermissionsRequested(); }));
    EXPECT_TRUE(UserDefaults::standard().reminderSet());
    EXPECT_EQ(desktop.scheduler->scheduled, 1);
    EXPECT_TRUE(view->journal.isEmpty());

    // None: no question, and not a word-less flip back: the alert that leads to the settings.
    UserDefaults::standard().setLocalNotificationPermissionsRequested(false);
    UserDefaults::standard().setReminderSet(false);
    desktop.allowed = false;
    reminder.switchChanged(true);
    ASSERT_TRUE(test::waitUntil([&] { return !view->alerts.isEmpty(); }));
    // The switch is turned back off before the alert, and the requested flag stays false because
    // no question was asked.
    EXPECT_EQ(view->journal.first(), u"switch off"_s);
    test::runQueued();
    EXPECT_FALSE(UserDefaults::standard().localNotificationPermissionsRequested());
    EXPECT_FALSE(UserDefaults::standard().reminderSet());
    EXPECT_EQ(desktop.scheduler->scheduled, 1);
    // With no service no refusal is reported, so the declined notification is never posted.
    EXPECT_EQ(declined, 0);
    Application::setDelegate({});

    // A refusal that the question brings switches the reminder off; the next appearance clears
    // the stored wish.
    UserDefaults::standard().setReminderSet(true);
    // A refusal that arrives later flips the switch off with animation, but the stored wish stays
    // until the screen next appears.
    reminder.permissionsDeclined();
    EXPECT_EQ(view->journal.last(), u"switch off animated"_s);
    ReminderSwitch::screenWillAppear();
    EXPECT_FALSE(UserDefaults::standard().reminderSet());
}

// The switch goes on and then off while the desktop's answer is still pending. A late yes must not
// schedule or store anything, and only one event, "off", is sent.
TEST_F(SettingsFlowTest, AChangeWhileTheDesktopIsAskedWinsOverTheSwitchOn) {
    const ReminderSwitch reminder(view);
    User::shared()->setIdentifier(u"auth0|ada"_s);
    UserDefaults::standard().setLocalNotificationPermissionsRequested(true);
    std::function<void(bool)> pendingAnswer;
    // The probe keeps the callback instead of answering, which holds the question open.
    NotificationPermission::setProbe([&](const auto& answer) { pendingAnswer = answer; });

    reminder.switchChanged(true);
    reminder.switchChanged(false);
    ASSERT_TRUE(pendingAnswer);
    // exchange empties pendingAnswer before the call, so the callback runs once.
    std::exchange(pendingAnswer, nullptr)(true);
    test::runQueued();

    EXPECT_EQ(desktop.scheduler->scheduled, 0);
    EXPECT_FALSE(UserDefaults::standard().reminderSet());
    const QList<QJsonObject> sent = test::analyticsEvents(u"switch_reminders"_s);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().value(u"value"_s).toString(), u"off"_s);
}

TEST_F(SettingsFlowTest, EachAppearanceClearsTheWishWhilePermissionIsMissingOrRefused) {
    struct Case {
        bool requested;
        bool allowed;
        bool kept;
    };
    // Not yet asked clears the wish, asked but refused clears it, and only asked and allowed keeps
    // it.
    for (const Case& c :
         {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.requested << c.allowed);
        UserDefaults::standard().setReminderSet(true);
        UserDefaults::standard().setLocalNotificationPermissionsRequested(c.requested);
        desktop.allowed = c.allowed;
        ReminderSwitch::screenWillAppear();
        EXPECT_EQ(UserDefaults::standard().reminderSet(), c.kept);
    }
}

// A refused switch-on shows an alert with no title. It offers GoToSettings only when the desktop
// names a way to its settings, and opens them only when that button is tapped.
TEST_F(SettingsFlowTest, ARefusedReminderLeadsToTheDesktopsSettingsOnlyOnRequest) {
    const ReminderSwitch reminder(view);
    UserDefaults::standard().setLocalNotificationPermissionsRequested(true);
    desktop.allowed = false;
    struct Case {
        bool desktopNamesAWay;
        const char* answer;
        int opened;
    };
    const Case cases[] = {{true, "GoToSettings", 1}, {true, "Cancel", 0}, {false, "Cancel", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.answer) + (c.desktopNamesAWay ? " with a way" : " without"));
        desktop.systemSettings->available = c.desktopNamesAWay;
        desktop.systemSettings->opened = 0;
        view->journal.clear();
        reminder.switchChanged(true);
        ASSERT_TRUE(test::waitUntil([&] { return !view->alerts.isEmpty(); }));
        ASSERT_EQ(view->alerts.size(), 1);
        EXPECT_EQ(view->alerts.first().title, QString());
        EXPECT_EQ(view->actionTitles(),
                  c.desktopNamesAWay ? (QStringList{localized("GoToSettings"), localized("Cancel")})
                                     : QStringList{localized("Cancel")});
        // The first view call must be the switch going off; the second is the alert, taken as it
        // is, so only the length and the first entry are checked.
        EXPECT_EQ(view->journal, (QStringList{u"switch off"_s, view->journal.value(1)}));

        view->answer(localized(c.answer));
        EXPECT_EQ(desktop.systemSettings->opened, c.opened);
        // Off once more, after the alert has gone.
        EXPECT_EQ(view->journal.size(), 2);
        // A second "switch off" follows asynchronously after the alert is answered, whichever
        // button was tapped.
        EXPECT_TRUE(test::waitUntil([&] { return view->journal.size() == 3; }));
        EXPECT_EQ(view->journal.last(), u"switch off"_s);
    }
    EXPECT_FALSE(UserDefaults::standard().reminderSet());
}

// ---- The goal ----

TEST_F(SettingsFlowTest, TheGoalPickerIsPushedOnAPhoneAndAFormSheetOnATablet) {
    // The default device profile counts as a phone and pushes the picker; after switching to the
    // tablet profile the same call shows a form sheet.
    const SettingsGoalFlow goal(view);
    goal.setGoal();
    DeviceProfile::setCurrent(DeviceProfile::tablet());
    goal.setGoal();
    EXPECT_EQ(view->journal, (QStringList{u"pushed picker"_s, u"form sheet picker"_s}));
}

TEST_F(SettingsFlowTest, AChosenGoalIsConfirmedOrReportedByTheScreenTheDeviceCalls) {
    signIn(3600);
    const QString success = u"alert "_s + localized("SetGoalSuccessful");
    const QString failure = localized("SetGoalErrorMessage");
    struct Case {
        const char* name;
        bool tablet;
        bool fails;
        bool pickerHeld;
        QStringList answered;
        QStringList afterOK;
    };
    // On a phone a failure is shown on the picker while it is still up, and on the screen once it
    // is gone. On a tablet the picker closes first, so every result is shown on the screen, and
    // after a refusal OK shows the form sheet again.
    const Case cases[] = {
        {"phone, saved", false, false, true, {success}, {u"dismiss"_s}},
        {"phone, refused", false, true, true, {u"picker alert "_s + failure}, {}},
        {"phone, refused, picker gone", false, true, false, {u"alert "_s + failure}, {}},
        {"tablet, saved", true, false, true, {u"dismiss"_s, success}, {u"dismiss"_s}},
        {"tablet, refused",
         true,
         true,
         true,
         {u"dismiss"_s, u"alert "_s + failure},
         {u"form sheet picker"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceProfile::setCurrent(c.tablet ? DeviceProfile::tablet() : DeviceProfile());
        server.clearFaults();
        // The settings PATCH then fails with 500, so the goal must stay at 5.
        if (c.fails)
            server.addFault({u"PATCH"_s, u"/api/v1/user/settings"_s, 500, R"({"error":"x"})"});
        // Starting from 5 lets the final check tell a saved 15 apart from an unchanged goal.
        User::shared()->setGoal(5);
        view->journal.clear();
        view->alerts.clear();
        view->pickerHeld = c.pickerHeld;

        // The flow is a temporary destroyed at the end of the statement, so the result must still
        // arrive without it.
        SettingsGoalFlow(view).setGoal(15);
        ASSERT_TRUE(test::waitUntil([&] { return !view->alerts.isEmpty(); }));
        EXPECT_EQ(view->journal, c.answered);
        EXPECT_EQ(User::shared()->goal(), c.fails ? 5 : 15);

        view->journal.clear();
        view->answer(localized("OK"));
        EXPECT_EQ(view->journal, c.afterOK);
    }
}

TEST_F(SettingsFlowTest, OnATabletTheAlertWaitsUntilTheFormSheetHasClosed) {
    signIn(3600);
    DeviceProfile::setCurrent(DeviceProfile::tablet());
    view->holdDismissals = true;
    SettingsGoalFlow(view).setGoal(10);
    // The alert is held back while the dismissal completion is unrun, even after the server has
    // replied.
    ASSERT_TRUE(test::waitUntil([&] { return bool(view->heldDismissal); }));
    test::roundTripTo(server);
    EXPECT_EQ(view->journal, QStringList{u"dismiss"_s});
    // Running the held completion closes the form sheet; only then does the success alert appear.
    std::exchange(view->heldDismissal, nullptr)();
    EXPECT_EQ(view->journal.last(), u"alert "_s + localized("SetGoalSuccessful"));
}

TEST_F(SettingsFlowTest, DecliningClosesThePickerThenSendsNoGoal) {
    signIn(3600);
    DeviceProfile::setCurrent(DeviceProfile::tablet());
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        server.clearRequests();
        server.clearFaults();
        // The stand-in, like the maker's backend, takes no goal under 1: the acceptance is the
        // test's.
        server.addFault({u"PATCH"_s, u"/api/v1/user/settings"_s, fails ? 500 : 200,
                         fails ? R"({"error":"x"})" : R"({"dailyLessonsGoal":0})"});
        view->journal.clear();
        view->alerts.clear();
        view->holdDismissals = true;
        view->pickerHeld = true;

        // Declining must close the picker before anything is sent; the request carries
        // dailyLessonsGoal 0.
        SettingsGoalFlow(view).dontSetGoal();
        test::roundTripTo(server);
        // Even after a server round trip nothing may be sent while the dismissal is held.
        EXPECT_TRUE(server.requests().isEmpty()) << "sent before the picker closed";
        std::exchange(view->heldDismissal, nullptr)();
        ASSERT_TRUE(test::waitUntil([&] { return !server.requests().isEmpty(); }));
        EXPECT_EQ(QJsonDocument::fromJson(server.requests().first().body).object(),
                  (QJsonObject{{u"dailyLessonsGoal"_s, 0}}));
        if (!fails) {
            test::roundTripTo(server);
            // On success declining shows no alert; the journal holds only the dismissal.
            EXPECT_EQ(view->journal, QStringList{u"dismiss"_s});
            continue;
        }
        ASSERT_TRUE(test::waitUntil([&] { return !view->alerts.isEmpty(); }));
        EXPECT_EQ(view->journal,
                  (QStringList{u"dismiss"_s, u"alert "_s + localized("SetGoalErrorMessage")}));
        view->journal.clear();
        view->answer(localized("OK"));
        // After the failure alert is answered, nothing further happens, not even reopening the
        // picker.
        EXPECT_TRUE(view->journal.isEmpty());
    }
}
