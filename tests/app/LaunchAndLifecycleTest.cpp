#include "backend/StandInTest.h"
#include "support/Fakes.h"

#include "core/analytics/AdvertisingIdentifierProvider.h"
#include "core/analytics/AnalyticsBackends.h"
#include "core/analytics/AppAnalyticsClient.h"
#include "core/analytics/AttributionClient.h"
#include "core/analytics/AttributionEvents.h"
#include "core/app/AppController.h"
#include "core/app/AppDelegate.h"
#include "core/backend/DeviceTokenSender.h"
#include "core/catalogue/LMRUniversity.h"
#include "core/catalogue/LMRUserDefaults.h"
#include "core/catalogue/ProgressService.h"
#include "core/constants/AnalyticsConstants.h"
#include "core/constants/NetworkConstants.h"
#include "core/constants/NotificationsConstants.h"
#include "core/content/LessonProgress.h"
#include "core/content/ProgressDatabase.h"
#include "core/platform/AlertPresenter.h"
#include "core/platform/Localization.h"
#include "core/platform/NotificationCenter.h"
#include "core/platform/NotificationPermission.h"
#include "core/platform/ReminderScheduler.h"
#include "core/platform/StringHash.h"
#include "core/platform/UserDefaults.h"

#include "standin/RealtimeServer.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkRequest>
#include <QRegularExpression>

using namespace quillo;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using test::waitUntil;

namespace {

using Journal = std::shared_ptr<QStringList>;

// Each constant is written the way requestLines builds its lines, method and path joined by one
// space, so it is matched against the server log by plain string equality; 127 is also the
// tutorial id finishedLesson records.
const QString kProgressRequest = QStringLiteral("GET /api/v1/tutorials/127/progress");
const QString kChannelRequest = QStringLiteral("GET /api/v1/user/events/subscribe");
const QString kVisitRequest = QStringLiteral("POST /api/v1/user/visits");
// Each new-achievement event delivered on the learner's channel is expected to cause one request
// of this line.
const QString kNextAchievementsRequest = QStringLiteral("GET /api/v1/user/achievements/next");

// Stands in for the window: each call the launch makes on it appends a line to the journal, and
// the two public fields let tests read the appearance offset and the onboarding state.
class RecordingShell final : public ApplicationShell {
public:
    explicit RecordingShell(Journal journal) : m_journal(std::move(journal)) {}
    void showTabBarController() override { *m_journal << "show tab bar"; }
    void applyAppearance(const ApplicationAppearance& appearance) override {
        *m_journal << "appearance";
        // Only the back button's vertical offset is kept from the appearance;
        // TheControllerHandsTheWindowItsLook expects -65 here.
        backButtonOffset = appearance.backButtonTitleVerticalOffset;
    }
    bool isOnboardingPresented() const override { return onboardingPresented; }
    void presentOnboarding() override {
        *m_journal << "present onboarding";
        // The flag stays true for the rest of the test, so every later isOnboardingPresented call
        // answers true.
        onboardingPresented = true;
    }
    void disableIdleTimer() override { *m_journal << "disable idle timer"; }

    bool onboardingPresented = false;
    double backButtonOffset = 0;

private:
    Journal m_journal;
};

// Each event with the properties its caller gave, the facade's defaults taken out.
class RecordingAppAnalytics final : public AppAnalyticsClient {
public:
    explicit RecordingAppAnalytics(Journal journal) : m_journal(std::move(journal)) {}
    void logEvent(const QString& name, const QVariantMap& parameters) override {
        QVariantMap own = parameters;
        for (const QString& key :
             {AnalyticsConstants::appVersion(), AnalyticsConstants::iOSVersion(),
              AnalyticsConstants::userIdentifier(), AnalyticsConstants::loggedInUser()})
            own.remove(key);
        // QVariantMap iterates its keys in sorted order, so the line is stable: a launch from the
        // reminder gives "launch notification_time=17:30 source=local_notifications", and an event
        // with no parameters of its own is just its name, such as "launch".
        QString line = name;
        for (auto it = own.cbegin(); it != own.cend(); ++it)
            line += u' ' + it.key() + u'=' + it.value().toString();
        *m_journal << line;
    }

private:
    Journal m_journal;
};

// Keeps the configuration passed to start so the launch test can check its token, environment and
// log level; trackEvent drops every event, and eventWithToken returns an event for any token,
// never an empty optional.
class RecordingAttribution final : public AttributionClient {
public:
    explicit RecordingAttribution(Journal journal) : m_journal(std::move(journal)) {}
    void start(const Config& config) override {
        *m_journal << "attribution start";
        started = config;
    }
    std::optional<Event> eventWithToken(const QString& token) const override {
        return Event{token, {}};
    }
    void trackEvent(const Event&) override {}

    std::optional<Config> started;

private:
    Journal m_journal;
};

// Returns the same fixed identifier on every call and never reports tracking as limited, so the
// advertising identifier is always available to send.
class FixedAdvertisingIdentifier final : public AdvertisingIdentifierProvider {
public:
    std::optional<QString> advertisingIdentifier() const override {
        return QStringLiteral("6D92078A-8246-4BA4-AE5B-76104861E7DC");
    }
    bool isTrackingLimited() const override { return false; }
};

// Ignores the token, its type and the completion callback, which is not called; each send journals
// the same line.
class RecordingDeviceTokens final : public DeviceTokenSender {
public:
    explicit RecordingDeviceTokens(Journal journal) : m_journal(std::move(journal)) {}
    void sendToken(const QString&, TokenType, std::function<void()>) override {
        *m_journal << "send advertising identifier";
    }

private:
    Journal m_journal;
};

// Title and body are ignored; the time is journalled as HH:mm, so a reminder at 17:30 appears as
// "reminder 17:30".
class JournalScheduler final : public ReminderScheduler {
public:
    explicit JournalScheduler(Journal journal) : m_journal(std::move(journal)) {}
    void cancelAll() override { *m_journal << "cancel reminders"; }
    void scheduleDaily(QTime time, const QString&, const QString&) override {
        *m_journal << "reminder " + time.toString(u"HH:mm");
    }

private:
    Journal m_journal;
};

// A token that carries an expiry but no subject: signed in, yet no learner identifier known.
QString tokenWithoutIdentifier(qint64 expiresAt) {
    // Each part is compact JSON in unpadded base64url, the encoding the three dot-separated
    // sections of a JSON Web Token use. The header names HS256, the payload carries only exp, and
    // the third section is a fixed string rather than one computed from the other two.
    const auto part = [](const QJsonObject& object) {
        return QString::fromLatin1(
            QJsonDocument(object)
                .toJson(QJsonDocument::Compact)
                .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    };
    return part({{"alg", "HS256"}, {"typ", "JWT"}}) + u'.' + part({{"exp", expiresAt}}) +
           QStringLiteral(".c2lnbmF0dXJl");
}

} // namespace

// The launch sequence, the lifecycle callbacks and the application controller against the
// backend and realtime stand-ins. Fakes stand only for what has no desktop service (the window,
// the analytics vendors, the reminder scheduler, the notification permission) and write to one
// journal, so that the order of the steps shows.
class LifecycleTest : public test::StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        ASSERT_TRUE(realtime.listen());
        Settings::setOverride(QStringLiteral("realtimeURL"), realtime.serviceUrl().toString());
        Settings::setOverride(QStringLiteral("realtimeKey"), realtime.key());

        // The current backends are copied before any are replaced, so TearDown can put them back;
        // productAnalytics is emptied so no product vendor is configured during the test.
        m_savedBackends = AnalyticsBackends::current();
        AnalyticsBackends& backends = AnalyticsBackends::current();
        backends.appAnalytics = std::make_shared<RecordingAppAnalytics>(journal);
        backends.attribution = attribution;
        backends.productAnalytics = nullptr;
        backends.advertisingIdentifier = std::make_shared<FixedAdvertisingIdentifier>();
        backends.deviceTokens = std::make_shared<RecordingDeviceTokens>(journal);
        ReminderScheduler::setShared(std::make_shared<JournalScheduler>(journal));
        // Every permission question is counted and answered at once with notificationsAllowed,
        // which a test may change before it launches.
        NotificationPermission::setProbe([this](const auto& answer) {
            ++permissionQuestions;
            answer(notificationsAllowed);
        });

        // Only login, logout and permission-declined posts reach the journal, each as its
        // notification name; the observer handles are held in m_observers so clearing the vector
        // in TearDown removes them.
        for (const QString& name :
             {NotificationsConstants::login(), NotificationsConstants::logout(),
              NotificationsConstants::notificationPermissionsDeclined()})
            m_observers.push_back(NotificationCenter::defaultCenter().addObserver(
                name,
                [journal = journal](const Notification& posted) { *journal << posted.name; }));
        // Reset after the fakes are installed, so the controller a test reaches is built afresh.
        AppController::resetSharedController();
    }

    void TearDown() override {
        AppController::resetSharedController();
        m_observers.clear();
        NotificationPermission::setProbe(nullptr);
        ReminderScheduler::setShared(nullptr);
        AnalyticsBackends::current() = m_savedBackends;
        StandInTest::TearDown();
    }

    // An account whose tokens only the keychain holds, as after a restart. Returns its subject.
    QString storeAccountInKeychain() {
        // signIn with 3600 seconds stores the tokens; resetting AccessToken and removing the
        // user's info forgets what was held in memory, so the launch has only the keychain entry
        // to reload.
        const QString sub = signIn(3600);
        AccessToken::resetForTesting();
        User::shared()->removeInfo();
        return sub;
    }

    void storeTokenWithoutIdentifierInKeychain() {
        // Only the identity token is written, expiring an hour from now; no refresh token and no
        // user info are stored with it.
        SecureStore::shared().write(NetworkConstants::Keychain::idToken(),
                                    tokenWithoutIdentifier(nowSeconds() + 3600));
    }

    // Query and body are dropped, and the lines keep the order in which the server recorded the
    // requests.
    QStringList requestLines() const {
        QStringList lines;
        for (const auto& request : server.requests())
            lines << request.method + u' ' + request.path;
        return lines;
    }

    void waitForRequests(const QStringList& expected) {
        // Succeeds once each expected line has appeared at least once, in any order; on timeout
        // the failure message lists every request the server saw. An empty list is satisfied at
        // the first check.
        EXPECT_TRUE(waitUntil([&] {
            const QStringList lines = requestLines();
            return std::all_of(expected.cbegin(), expected.cend(),
                               [&](const QString& line) { return lines.contains(line); });
        })) << requestLines().join(u'\n').toStdString();
    }

    // Counts exact matches, so the same path under another method is not counted.
    qsizetype requestCount(const QString& line) const { return requestLines().count(line); }

    // A lesson of the own course finished ten minutes ago.
    LessonProgress finishedLesson(qint64 lessonId, bool synced = false) const {
        // Tutorial 127, version 3, one try; started ten minutes before the test clock's now and
        // completed at that now.
        LessonProgress record;
        record.setTutorialId(127);
        record.setTutorialVersion(3);
        record.setLessonId(lessonId);
        record.setTries(1);
        record.setIsSynced(synced);
        record.setStartedAt(clock->now() - 10min);
        record.setCompletedAt(clock->now());
        return record;
    }

    void launch(bool fromReminder = false) {
        // The option list carries only fromReminder, and every launch is expected to return true.
        EXPECT_TRUE(delegate.didFinishLaunchingWithOptions({fromReminder}));
    }

    // Launches signed in and waits until the learner's channel is subscribed on the realtime
    // service. Returns the channel.
    QString launchSubscribed() {
        const QString sub = storeAccountInKeychain();
        launch();
        const QString channel = standin::StandInServer::channelName(sub);
        EXPECT_TRUE(waitUntil([&] { return !realtime.subscribers(channel).isEmpty(); }));
        return channel;
    }

    static AppController& controller() { return AppController::sharedController(); }

    // Shared by every fake and by the notification observers, so their lines interleave in the
    // order the calls happened.
    Journal journal = std::make_shared<QStringList>();
    std::shared_ptr<RecordingAttribution> attribution =
        std::make_shared<RecordingAttribution>(journal);
    std::shared_ptr<RecordingShell> shell = std::make_shared<RecordingShell>(journal);
    // The older keychain store the delegate opens for the migrations; a test may replace it, and
    // the factory below returns whatever it points to when called.
    std::shared_ptr<MemorySecureStore> olderKeychain = std::make_shared<MemorySecureStore>();
    QStringList olderKeychainServices;
    // The factory records each service name it is asked for before returning the older store, so
    // the migration test can check which older service was opened.
    AppDelegate delegate{shell, [this](const QString& service) {
                             olderKeychainServices << service;
                             return olderKeychain;
                         }};
    bool notificationsAllowed = true;
    int permissionQuestions = 0;
    standin::RealtimeServer realtime{server};

private:
    AnalyticsBackends m_savedBackends;
    std::vector<NotificationCenter::Observer> m_observers;
};

// ---- The launch sequence ----

enum class StoredToken { none, withIdentifier, withoutIdentifier };

// One row of the launch table: the launch option and stored sign-in set up beforehand, the whole
// journal expected afterwards, the request lines that must appear and those that must not. The
// name becomes the test's suffix.
struct LaunchCase {
    const char* name;
    bool fromReminder;
    StoredToken token;
    bool reminderWanted; // "reminder_set" with the permission granted
    QStringList journal;
    QStringList requested;
    QStringList notRequested;
};

class LaunchTest : public LifecycleTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchTest, RunsItsStepsInOrder) {
    const LaunchCase& c = GetParam();
    if (c.token == StoredToken::withIdentifier)
        storeAccountInKeychain();
    else if (c.token == StoredToken::withoutIdentifier)
        storeTokenWithoutIdentifierInKeychain();
    // The permission counts as asked before, so whether a reminder is scheduled depends only on
    // reminderWanted and the probe, which answers yes by default.
    UserDefaults::standard().setLocalNotificationPermissionsRequested(true);
    UserDefaults::standard().setReminderSet(c.reminderWanted);

    launch(c.fromReminder);

    // The whole journal must match, so an extra, missing or reordered step fails; it is compared
    // as soon as the launch returns, before any request is awaited.
    EXPECT_EQ(*journal, c.journal);
    waitForRequests(c.requested);
    // Round-tripping to the server before checking the lines that must be absent gives requests
    // already sent the chance to be recorded.
    test::roundTripTo(server);
    for (const QString& line : c.notRequested)
        EXPECT_FALSE(requestLines().contains(line)) << line.toStdString();
    // Attribution starts in every row, even without a sign-in, with the production environment and
    // the assert log level.
    ASSERT_TRUE(attribution->started);
    EXPECT_EQ(attribution->started->appToken, AttributionEvents::appToken());
    EXPECT_EQ(attribution->started->environment, "production");
    EXPECT_EQ(attribution->started->logLevel, AttributionClient::LogLevel::assert);
}

// Every launch begins with these three steps in this order, whatever the sign-in.
const QStringList kSetUp{"show tab bar", "appearance", "attribution start"};

// A signed-in launch from the reminder journals the launch event with its time and source, sends
// the advertising identifier, then cancels and reschedules the 17:30 reminder before disabling the
// idle timer; without a reminder wish no reminder line appears at all.
INSTANTIATE_TEST_SUITE_P(
    Launches, LaunchTest,
    ::testing::Values(
        LaunchCase{"SignedInFromTheReminder",
                   true,
                   StoredToken::withIdentifier,
                   true,
                   kSetUp + QStringList{"launch notification_time=17:30 source=local_notifications",
                                        "send advertising identifier", "cancel reminders",
                                        "reminder 17:30", "disable idle timer"},
                   {kProgressRequest, kChannelRequest, kVisitRequest},
                   {}},
        LaunchCase{"SignedInWithoutReminder",
                   false,
                   StoredToken::withIdentifier,
                   false,
                   kSetUp +
                       QStringList{"launch", "send advertising identifier", "disable idle timer"},
                   {kProgressRequest, kChannelRequest, kVisitRequest},
                   {}},
        // No learner known: no advertising identifier and no realtime client, but the progress
        // restore and the visit still go out.
        LaunchCase{"TokenWithoutIdentifier",
                   false,
                   StoredToken::withoutIdentifier,
                   true,
                   kSetUp + QStringList{"launch", "disable idle timer"},
                   {kProgressRequest, kVisitRequest},
                   {kChannelRequest}},
        // Logged out once, with the onboarding over the tab bar (the services react to the
        // logout before the journal's observer hears of it); the reminder step only records the
        // wish, and nothing reaches the backend without a token.
        LaunchCase{"WithoutTokenFromTheReminder",
                   true,
                   StoredToken::none,
                   true,
                   kSetUp + QStringList{"launch notification_time=17:30 source=local_notifications",
                                        "present onboarding", "userLoggedOut",
                                        "disable idle timer"},
                   {},
                   {kProgressRequest, kChannelRequest, kVisitRequest}}),
    [](const ::testing::TestParamInfo<LaunchCase>& tested) { return tested.param.name; });

// Without a token the reminder step leaves shouldScheduleLocalNotification set, while no realtime
// client is built and no token is loaded.
TEST_F(LifecycleTest, ALaunchWithoutTokenRecordsTheReminderWishAndLeavesTheControllerClientless) {
    UserDefaults::standard().setLocalNotificationPermissionsRequested(true);
    UserDefaults::standard().setReminderSet(true);
    launch();
    EXPECT_TRUE(UserDefaults::standard().shouldScheduleLocalNotification());
    EXPECT_FALSE(controller().client());
    EXPECT_FALSE(AccessToken::shared().tokenString());
}

TEST_F(LifecycleTest, TheReminderIsScheduledOnlyWhenWantedAndPermitted) {
    // The desktop is asked (in the background; the launch does not wait) only when a reminder is
    // wanted.
    struct Case {
        bool requested;
        bool allowed;
        bool reminderSet;
        bool scheduled;
        bool desktopAsked;
    };
    // Only the first row, asked before, allowed and wanted, schedules the reminder; a row whose
    // permission was never requested still asks the desktop, and only the unwanted row skips the
    // question.
    const Case cases[] = {
        {true, true, true, true, true},
        {true, false, true, false, true},  // denied
        {false, true, true, false, true},  // never asked
        {true, true, false, false, false}, // not wanted
    };
    // One stored sign-in serves every row; each row launches again on the same delegate after
    // clearing the journal and zeroing the question count.
    storeAccountInKeychain();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.requested << c.allowed << c.reminderSet);
        journal->clear();
        UserDefaults::standard().setLocalNotificationPermissionsRequested(c.requested);
        notificationsAllowed = c.allowed;
        UserDefaults::standard().setReminderSet(c.reminderSet);
        permissionQuestions = 0;
        launch();
        EXPECT_EQ(journal->contains("reminder 17:30"), c.scheduled);
        EXPECT_EQ(permissionQuestions > 0, c.desktopAsked);
    }
}

TEST_F(LifecycleTest, TheControllerHandsTheWindowItsLook) {
    launch();
    EXPECT_EQ(controller().window(), shell);
    // The back button's title is moved out of sight.
    EXPECT_EQ(shell->backButtonOffset, -65);
    // After the launch, configuring the product analytics vendor journals nothing and leaves
    // productAnalytics empty, as SetUp set it.
    journal->clear();
    controller().configureVendorMixpanel();
    EXPECT_TRUE(journal->isEmpty());
    EXPECT_FALSE(AnalyticsBackends::current().productAnalytics);
}

// ---- One-time migrations ----

TEST_F(LifecycleTest, TheKeychainMigrationMovesTheOlderReminderFlagOnce) {
    // Each row gives whether the older store holds an item under the learner identifier, whether
    // that identifier is known, and the reminder flag expected after migrating.
    struct Case {
        const char* name;
        bool itemStored;
        bool identifierKnown;
        bool reminderSet;
    };
    // The first row stores an empty value and still expects the flag set, so the item's presence
    // alone counts; without a known identifier the flag stays false even with an item stored.
    const Case cases[] = {
        {"an item of any value", true, true, true},
        {"no item", false, true, false},
        {"no learner to look under", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting, deleting the file and resetting again means standard() reads no stored file,
        // so each row starts unmigrated with every flag at its default.
        UserDefaults::resetStandard();
        QFile::remove(UserDefaults::standard().filePath());
        UserDefaults::resetStandard();
        // A fresh older store and an empty service list for each row, so nothing one row writes
        // can be read by the next.
        olderKeychain = std::make_shared<MemorySecureStore>();
        olderKeychainServices.clear();
        User::shared()->setIdentifier(c.identifierKnown ? std::optional<QString>("auth0|7")
                                                        : std::nullopt);
        if (c.itemStored)
            olderKeychain->write(QStringLiteral("auth0|7"), QString());

        delegate.migrateKeychainValues();

        EXPECT_EQ(UserDefaults::standard().reminderSet(), c.reminderSet);
        EXPECT_TRUE(UserDefaults::standard().keychainValuedMigrated());
        // With a known learner the migration opens the older store under the service "ReminderSet"
        // exactly once and the item is gone afterwards, whether or not one was stored.
        if (c.identifierKnown) {
            EXPECT_EQ(olderKeychainServices, QStringList{"ReminderSet"});
            EXPECT_EQ(olderKeychain->read(QStringLiteral("auth0|7")).status,
                      SecureStore::Status::NotFound);
        }
    }
}

TEST_F(LifecycleTest, EachMigrationRunsAtTheFirstLaunchOnly) {
    // Seeds all three older stores: the reminder item in the older keychain, favourite tutorial
    // IDs in the per-user defaults, and an empty file beside the progress database.
    const QString sub = storeAccountInKeychain();
    olderKeychain->write(sub, QStringLiteral("1"));
    User::shared()->setIdentifier(sub);
    LMRUserDefaults(User::shared()).setFavoriteTutorialIDs({9, 127});
    // The older file name is the decimal stableStringHash of the subject plus the extension,
    // placed in the directory of the default progress database.
    const QString olderProgressFile = QFileInfo(ProgressDatabase::defaultFilePath()).path() + u'/' +
                                      QString::number(stableStringHash(sub)) +
                                      QStringLiteral(".realm");
    QFile file(olderProgressFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The user info is removed so the launch has to learn the learner from the keychain entry.
    User::shared()->removeInfo();
    // Counts breadcrumb lines about the older progress file; each time the progress migration
    // looks at the file adds one.
    const auto progressLines = [] {
        return test::StandInTest::breadcrumbsContaining(
                   QStringLiteral("older progress database file"))
            .size();
    };

    // The first launch runs every migration: the reminder flag and favourites arrive in the
    // standard defaults, the file is looked at once, and all three migrated flags are set.
    launch();
    EXPECT_TRUE(UserDefaults::standard().reminderSet());
    EXPECT_EQ(UserDefaults::standard().favoriteTutorials(), (QList<qint64>{9, 127}));
    EXPECT_EQ(progressLines(), 1);
    EXPECT_TRUE(UserDefaults::standard().keychainValuedMigrated());
    EXPECT_TRUE(UserDefaults::standard().favoriteTutorialsMigrated());
    EXPECT_TRUE(UserDefaults::standard().progressMigrated());

    // The older stores change after the first launch; the next one moves nothing again.
    olderKeychain->write(sub, QStringLiteral("1"));
    UserDefaults::standard().setReminderSet(false);
    LMRUniversity::sharedUniversity().userDefaults()->setFavoriteTutorialIDs({42});
    launch();
    EXPECT_FALSE(UserDefaults::standard().reminderSet());
    // The keychain item written again is still present, so the keychain migration did not run a
    // second time.
    EXPECT_EQ(olderKeychain->read(sub).status, SecureStore::Status::Ok);
    EXPECT_EQ(UserDefaults::standard().favoriteTutorials(), (QList<qint64>{9, 127}));
    EXPECT_EQ(progressLines(), 1);

    // The settings logout resets "progress_migrated", so the file is looked at again.
    UserDefaults::standard().removeAllValues();
    launch();
    // Only the progress migration runs again after the values are removed: one more breadcrumb,
    // two in all.
    EXPECT_EQ(progressLines(), 2);
}

// ---- Background and foreground ----

enum class Token { none, first, second };

// Which of two tokens sits in memory and which in the keychain before the foreground, the account
// notifications expected, and whether progress is then restored from the backend.
struct ForegroundCase {
    const char* name;
    Token inMemory;
    Token inKeychain;
    QStringList posted;
    bool restores;
};

class ForegroundTest : public LifecycleTest,
                       public ::testing::WithParamInterface<ForegroundCase> {};

TEST_P(ForegroundTest, ComparesTheReloadedToken) {
    const ForegroundCase& c = GetParam();
    const QString sub = server.createAccount("ada@example.com", "secret-password");
    // Indexed by Token: none is empty, and first and second are two identity tokens for the same
    // account with different expiries, so they differ only as strings.
    const QString tokens[] = {
        QString(), server.issueIdentityToken(sub, "ada@example.com", nowSeconds() + 3600),
        server.issueIdentityToken(sub, "ada@example.com", nowSeconds() + 1800)};
    if (c.inKeychain != Token::none)
        SecureStore::shared().write(NetworkConstants::Keychain::idToken(),
                                    tokens[int(c.inKeychain)]);
    if (c.inMemory != Token::none) {
        // Setting a token stores it too; the keychain is then put back as the case has it.
        AccessToken::shared().setTokenString(tokens[int(c.inMemory)]);
        if (c.inKeychain == Token::none)
            SecureStore::shared().remove(NetworkConstants::Keychain::idToken());
        else
            SecureStore::shared().write(NetworkConstants::Keychain::idToken(),
                                        tokens[int(c.inKeychain)]);
    }

    // The reload compares the keychain token with the one in memory: equal tokens post nothing, a
    // new or different one posts a login, and none at all posts a logout and sends no progress
    // request.
    delegate.applicationWillEnterForeground();

    // Only the account notifications are kept, so other journal lines, such as the onboarding, do
    // not affect the comparison.
    QStringList posted = journal->filter(QStringLiteral("userLogged"));
    EXPECT_EQ(posted, c.posted);
    if (c.restores)
        waitForRequests({kProgressRequest});
    else
        test::roundTripTo(server);
    EXPECT_EQ(requestLines().contains(kProgressRequest), c.restores);
    // The foreground writes exactly one breadcrumb for itself in every row.
    EXPECT_EQ(
        BreadcrumbLog::shared().recentLines().filter("[+]applicationWillEnterForeground").size(),
        1);
}

// Four pairings of memory and keychain token; only the row with no token anywhere skips the
// progress restore.
INSTANTIATE_TEST_SUITE_P(
    Tokens, ForegroundTest,
    ::testing::Values(
        ForegroundCase{"SameToken", Token::first, Token::first, {}, true},
        ForegroundCase{"TokenWhereThereWasNone", Token::none, Token::first, {"userLoggedIn"}, true},
        ForegroundCase{"DifferentToken", Token::first, Token::second, {"userLoggedIn"}, true},
        ForegroundCase{"NoToken", Token::none, Token::none, {"userLoggedOut"}, false}),
    [](const ::testing::TestParamInfo<ForegroundCase>& tested) { return tested.param.name; });

// Signed in but never launched, so the controller has no client: the foreground still restores
// progress, yet asks for no channel and posts no account notification, as the token in memory
// matches the keychain.
TEST_F(LifecycleTest, WithoutARealtimeClientTheForegroundSkipsOnlyTheChannel) {
    signIn(3600);
    delegate.applicationWillEnterForeground();
    waitForRequests({kProgressRequest});
    test::roundTripTo(server);
    EXPECT_FALSE(requestLines().contains(kChannelRequest));
    EXPECT_FALSE(controller().client());
    EXPECT_TRUE(journal->filter(QStringLiteral("userLogged")).isEmpty());
}

// The background leaves the channel but keeps the connection; the foreground subscribes the same
// client again and binds new-achievement anew, and one event still gives exactly one achievements
// fetch.
TEST_F(LifecycleTest, TheBackgroundUnsubscribesAndTheForegroundBindsNewAchievementAgain) {
    const QString channel = launchSubscribed();
    const std::shared_ptr<RealtimeClient> client = controller().client();

    delegate.applicationDidEnterBackground();
    EXPECT_TRUE(waitUntil([&] { return realtime.subscribers(channel).isEmpty(); }));
    // The connection stays open.
    EXPECT_EQ(client->state(), RealtimeClient::State::Connected);

    delegate.applicationWillEnterForeground();
    ASSERT_TRUE(waitUntil([&] { return !realtime.subscribers(channel).isEmpty(); }));
    EXPECT_EQ(controller().client(), client);
    server.clearRequests();
    EXPECT_EQ(realtime.sendEvent(channel, "new-achievement", {}), 1);
    waitForRequests({kNextAchievementsRequest});
    test::roundTripTo(server);
    EXPECT_EQ(requestCount(kNextAchievementsRequest), 1);
}

TEST_F(LifecycleTest, AForegroundWithoutAKnownChannelAsksTheBackendForIt) {
    const QString channel = launchSubscribed();
    delegate.applicationDidEnterBackground();
    // With no channel stored, the foreground has to fetch it from the backend before it can
    // subscribe again.
    User::shared()->setPrivatePusherChannel(std::nullopt);
    server.clearRequests();

    delegate.applicationWillEnterForeground();
    waitForRequests({kChannelRequest});
    // The answer is stored a moment after the server recorded the request, and the reconnecting
    // client may subscribe again before or after that.
    EXPECT_TRUE(waitUntil([&] {
        return User::shared()->privatePusherChannel() == channel &&
               !realtime.subscribers(channel).isEmpty();
    }));
}

// A lesson added while signed in and not yet synced is posted to its tutorial's progress route
// when the application goes to the background.
TEST_F(LifecycleTest, TheBackgroundSendsUnsyncedProgress) {
    signIn(3600);
    ProgressService::shared().addProgress(finishedLesson(1));
    delegate.applicationDidEnterBackground();
    waitForRequests({QStringLiteral("POST /api/v1/tutorials/127/progress")});
}

// Both a launch and a foreground without a stored sign-in post one logout, yet the unsynced lesson
// stays unsynced under its learner, while no synced record is left.
TEST_F(LifecycleTest, AStartOrAReturnWithoutAStoredSignInKeepsWhatWasNotSent) {
    const std::pair<const char*, std::function<void()>> callbacks[] = {
        {"launch", [this] { launch(); }},
        {"foreground", [this] { delegate.applicationWillEnterForeground(); }},
    };
    for (const auto& [name, callback] : callbacks) {
        SCOPED_TRACE(name);
        journal->clear();
        // Finished by a learner whose sign-in lived in memory only.
        User::shared()->setIdentifier(QStringLiteral("auth0|ada"));
        // Each pass starts from an empty progress store holding one unsynced and one synced record
        // saved under the learner.
        ProgressService::shared().removeAllProgress();
        ProgressService::shared().addProgresses({finishedLesson(1), finishedLesson(2, true)});
        User::shared()->removeInfo();

        callback();

        EXPECT_EQ(journal->filter(QStringLiteral("userLogged")), QStringList{"userLoggedOut"});
        const QList<LessonProgress> unsynced = LessonProgress::unsyncedProgresses();
        ASSERT_EQ(unsynced.size(), 1);
        EXPECT_EQ(unsynced[0].lessonId(), 1);
        EXPECT_EQ(unsynced[0].userId(), QStringLiteral("auth0|ada"));
        EXPECT_TRUE(LessonProgress::syncedProgresses().isEmpty());
    }
}

// The real case: the backend was restarted while the application ran, and knows neither the
// identity token nor the refresh token any more.
TEST_F(LifecycleTest, ASignInTheRestartedBackendRefusesLogsOutOnceAndKeepsWhatWasNotSent) {
    const QString sub = storeAccountInKeychain();
    launch();
    waitForRequests({kProgressRequest});
    ProgressService::shared().addProgresses({finishedLesson(1)});
    QList<Alert> alerts;
    // The hook collects alerts while the failing requests run and is cleared before any assertion,
    // so an assertion that fails cannot leave it installed.
    AlertPresenter::setHook([&](const Alert& alert) { alerts.append(alert); });
    // With the identity tokens revoked and every refresh failing, no authorised request can
    // recover a token.
    server.revokeIdentityTokens();
    server.setRefreshFails(true);
    journal->clear();

    delegate.applicationDidEnterBackground();  // sends the lesson
    delegate.applicationWillEnterForeground(); // restores the progress
    const bool loggedOut = waitUntil([&] { return journal->contains(u"userLoggedOut"_s); });
    AlertPresenter::setHook(nullptr);
    ASSERT_TRUE(loggedOut);

    // Both failing requests end in a single logout, one onboarding and one alert, with both tokens
    // forgotten and the lesson kept unsynced under the original subject.
    EXPECT_EQ(journal->filter(u"userLogged"_s), QStringList{u"userLoggedOut"_s});
    EXPECT_EQ(journal->count(u"present onboarding"_s), 1);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].title, Localization::localizedString(u"SignInEndedTitle"_s));
    EXPECT_FALSE(AccessToken::shared().tokenString());
    EXPECT_FALSE(AccessToken::shared().refreshTokenString());
    const QList<LessonProgress> unsynced = LessonProgress::unsyncedProgresses();
    ASSERT_EQ(unsynced.size(), 1);
    EXPECT_EQ(unsynced[0].userId(), sub);
}

TEST_F(LifecycleTest, EveryLifecycleCallbackWritesItsBreadcrumb) {
    delegate.applicationWillResignActive();
    delegate.applicationDidEnterBackground();
    delegate.applicationDidBecomeActive();
    delegate.applicationWillTerminate();
    // Four callbacks give four breadcrumbs in call order, each naming AppDelegate's method,
    // carrying a line marker and ending in [+] followed by the method name.
    const QStringList lines = BreadcrumbLog::shared().recentLines().filter(" [+]");
    ASSERT_EQ(lines.size(), 4);
    const char* selectors[] = {"applicationWillResignActive", "applicationDidEnterBackground",
                               "applicationDidBecomeActive", "applicationWillTerminate"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(lines[i].contains(QStringLiteral("AppDelegate::") + selectors[i]))
            << lines[i].toStdString();
        EXPECT_TRUE(lines[i].contains(QRegularExpression(" \\[Line \\d+\\] ")))
            << lines[i].toStdString();
        EXPECT_TRUE(lines[i].endsWith(QStringLiteral("[+]") + selectors[i]))
            << lines[i].toStdString();
    }
}

// ---- Incoming URLs ----

// Addresses come in by the thousand from a later start, whose hand-over logs them as one line:
// none is logged here.
TEST_F(LifecycleTest, EveryAddressButTheExperimentsSchemeIsTheLoginKitsToTake) {
    // Addresses of the experiments scheme, in either letter case, never reach the login kit; every
    // other one, a file path or a relative path included, is resumed on it.
    Settings::setOverride(QStringLiteral("experimentsURLScheme"), QStringLiteral("qx-3f2a9c"));
    const auto kit = std::make_shared<test::FakeLoginKit>();
    const struct {
        const char* url;
        bool reachesKit;
        bool taken;
    } cases[] = {
        {"quillo://login/callback?code=abc", true, true},
        {"qx-3f2a9c://experiment", false, false},
        {"QX-3F2A9C://experiment", false, false},
        {"https://example.com/?token=secret", true, false},
        {"file:///etc/passwd", true, false},
        {"relative/path", true, false},
    };
    // Cleared so the final check sees only lines written by the openURL calls.
    BreadcrumbLog::shared().clearRecent();
    // The desktop's kit takes nothing.
    for (const auto& c : cases)
        EXPECT_FALSE(delegate.openURL(QUrl(QString::fromLatin1(c.url)))) << c.url;

    // The factory now hands back the fake, and resetting the API manager makes the
    // identity-service client build its kit again through it.
    IdentityLoginKit::setFactory([kit](const QString&, const QUrl&) { return kit; });
    APIManager::resetForTesting(); // the identity-service client makes its kit anew
    for (const auto& c : cases) {
        // Each row clears the recorded calls, so only this address's resume is compared; only the
        // login callback address is taken.
        kit->calls.clear();
        const QUrl url(QString::fromLatin1(c.url));
        EXPECT_EQ(delegate.openURL(url), c.taken) << c.url;
        EXPECT_EQ(kit->calls,
                  c.reachesKit ? QStringList{u"resume "_s + url.toString()} : QStringList())
            << c.url;
    }
    IdentityLoginKit::setFactory(nullptr);
    // No row, taken or not, writes a breadcrumb.
    EXPECT_EQ(BreadcrumbLog::shared().recentLines(), QStringList());
}

TEST_F(LifecycleTest, TheLaunchHandsItsOptionsToTheLoginKitOnce) {
    // A launch from the reminder reaches the fake kit exactly once, with its fromReminder option.
    const auto kit = std::make_shared<test::FakeLoginKit>();
    IdentityLoginKit::setFactory([kit](const QString&, const QUrl&) { return kit; });
    APIManager::resetForTesting();
    launch(true);
    IdentityLoginKit::setFactory(nullptr);
    EXPECT_EQ(kit->calls, QStringList{u"launch fromReminder=true"_s});
}

// ---- The application controller's account reactions ----

TEST_F(LifecycleTest, ALoginWithATokenRegistersTheVisitUntilOneIsTaken) {
    // Run twice: first with no visit registered, so one visit is posted, then with one already
    // registered, so only the channel is fetched; each pass signs in with its own email.
    for (const bool visited : {false, true}) {
        SCOPED_TRACE(visited);
        server.clearRequests();
        UserDefaults::standard().setAppVisitRegistered(visited);
        signIn(3600, visited ? QStringLiteral("b@example.com") : QStringLiteral("a@example.com"));
        // Touching the controller first builds it, so it exists to react when the login is posted.
        controller();
        NotificationCenter::defaultCenter().post(NotificationsConstants::login());
        EXPECT_TRUE(UserDefaults::standard().onboardingWasShown());
        ASSERT_TRUE(controller().client());
        waitForRequests(visited ? QStringList{kChannelRequest}
                                : QStringList{kChannelRequest, kVisitRequest});
        // The flag becomes true once the visit succeeds, or is already true in the second pass.
        EXPECT_TRUE(waitUntil([] { return UserDefaults::standard().appVisitRegistered(); }));
        test::roundTripTo(server);
        EXPECT_EQ(requestCount(kVisitRequest), visited ? 0 : 1);
    }
}

TEST_F(LifecycleTest, AFailedVisitIsTriedAgainAtTheNextLogin) {
    // The fault makes the first visit fail with a 500; the visit posted at the next login is
    // expected to succeed.
    server.addFault({"POST", "/api/v1/user/visits", 500, "{}", "application/json", 0, 1});
    signIn(3600);
    controller().registerUserVisit();
    EXPECT_TRUE(waitUntil([&] { return requestCount(kVisitRequest) == 1; }));
    test::roundTripTo(server);
    // The failed visit leaves the flag unset, which is what makes the next login send it again.
    EXPECT_FALSE(UserDefaults::standard().appVisitRegistered());

    NotificationCenter::defaultCenter().post(NotificationsConstants::login());
    EXPECT_TRUE(waitUntil([] { return UserDefaults::standard().appVisitRegistered(); }));
    EXPECT_EQ(requestCount(kVisitRequest), 2);
}

// Without a token the login marks the onboarding shown and nothing more: no client is built and
// not one request reaches the server.
TEST_F(LifecycleTest, ALoginWithoutATokenOnlyMarksTheOnboardingShown) {
    controller();
    NotificationCenter::defaultCenter().post(NotificationsConstants::login());
    EXPECT_TRUE(UserDefaults::standard().onboardingWasShown());
    EXPECT_FALSE(controller().client());
    test::roundTripTo(server);
    EXPECT_TRUE(server.requests().isEmpty());
}

// A second login on a subscribed controller disconnects the previous client, which then refuses
// new bindings, and the new client ends up as the channel's only subscriber on the only open
// connection.
TEST_F(LifecycleTest, ALoginTearsThePreviousClientDownBeforeBuildingANewOne) {
    const QString channel = launchSubscribed();
    const std::shared_ptr<RealtimeClient> previous = controller().client();
    ASSERT_EQ(realtime.connections().size(), 1);

    NotificationCenter::defaultCenter().post(NotificationsConstants::login());

    ASSERT_TRUE(controller().client());
    EXPECT_NE(controller().client(), previous);
    EXPECT_EQ(previous->state(), RealtimeClient::State::Disconnected);
    EXPECT_FALSE(previous->bind(channel, "new-achievement", [](const QJsonValue&) {}));
    // The new client subscribes on a connection of its own; the old one is gone.
    EXPECT_TRUE(waitUntil([&] {
        const QStringList subscribers = realtime.subscribers(channel);
        return subscribers.size() == 1 && realtime.connections() == subscribers;
    }));
}

TEST_F(LifecycleTest, ALogoutTearsDownPresentsTheOnboardingOnceAndForgetsTheTokens) {
    const QString channel = launchSubscribed();
    const std::shared_ptr<RealtimeClient> previous = controller().client();
    journal->clear();

    // Two logouts in a row: the onboarding appears once, the tokens are gone from memory and from
    // the keychain, and the realtime connections close soon after.
    NotificationCenter::defaultCenter().post(NotificationsConstants::logout());
    NotificationCenter::defaultCenter().post(NotificationsConstants::logout());

    EXPECT_EQ(journal->filter("present onboarding").size(), 1);
    EXPECT_FALSE(controller().client());
    EXPECT_EQ(previous->state(), RealtimeClient::State::Disconnected);
    EXPECT_FALSE(AccessToken::shared().tokenString());
    EXPECT_FALSE(AccessToken::shared().refreshTokenString());
    EXPECT_EQ(SecureStore::shared().read(NetworkConstants::Keychain::idToken()).status,
              SecureStore::Status::NotFound);
    EXPECT_TRUE(waitUntil([&] { return realtime.connections().isEmpty(); }));

    // A client handed to the controller is the one the next logout ends.
    const auto handed = std::make_shared<RealtimeClient>(AppController::realtimeKey());
    handed->connect();
    // A client set from outside is ended by the next logout just as one the controller built
    // itself.
    controller().setClient(handed);
    NotificationCenter::defaultCenter().post(NotificationsConstants::logout());
    EXPECT_FALSE(controller().client());
    EXPECT_EQ(handed->state(), RealtimeClient::State::Disconnected);
}

// Subscribing again to a channel that is already subscribed must not double the handler: two
// events give two fetches, not four.
TEST_F(LifecycleTest, EachNewAchievementEventFetchesOnceEvenAfterARepeatedSubscription) {
    const QString channel = launchSubscribed();
    controller().subscribeToPusherChannel(channel);
    ASSERT_TRUE(waitUntil([&] { return controller().client()->isSubscribed(channel); }));
    server.clearRequests();

    realtime.sendEvent(channel, "new-achievement", {});
    realtime.sendEvent(channel, "new-achievement", {});
    EXPECT_TRUE(waitUntil([&] { return requestCount(kNextAchievementsRequest) == 2; }));
    test::roundTripTo(server);
    EXPECT_EQ(requestCount(kNextAchievementsRequest), 2);
}

TEST_F(LifecycleTest, PrivateChannelsAreAuthorisedThroughTheBackendOnly) {
    const QString channel = launchSubscribed();
    // The single authorisation request goes to the backend, with the channel name and the client's
    // socket id in its query and a bearer token in its header.
    QStringList authorisations = requestLines().filter("/user/events/pusher/auth");
    ASSERT_EQ(authorisations.size(), 1);
    EXPECT_EQ(authorisations.first(), "POST /api/v1/user/events/pusher/auth");
    for (const auto& request : server.requests()) {
        if (request.path.endsWith(QStringLiteral("/pusher/auth"))) {
            EXPECT_EQ(request.query.value("channel_name"), channel);
            EXPECT_EQ(request.query.value("socket_id"), controller().client()->socketId());
            EXPECT_TRUE(request.header("authorization").startsWith("Bearer "));
        }
    }
    // The client keeps the address of its own authorisation; what its request there would
    // carry: the bare token, removed when there is none.
    EXPECT_EQ(controller().client()->authorizationURL(),
              QUrl(NetworkConstants::serverURL() + u"/v1/user/events/pusher/auth"_s));
    ASSERT_TRUE(AccessToken::shared().tokenString());
    QNetworkRequest own;
    // A stale header set first shows that willAuthorizeChannel replaces the value rather than
    // keeping it, and the later call with no token shows the header is removed.
    own.setRawHeader("Authorization", "stale");
    AppController::willAuthorizeChannel(own);
    EXPECT_EQ(own.rawHeader("User-Agent"), NetworkConstants::userAgent().toUtf8());
    EXPECT_EQ(own.rawHeader("Authorization"), AccessToken::shared().tokenString()->toUtf8());
    AccessToken::shared().setTokenString(std::nullopt);
    AppController::willAuthorizeChannel(own);
    EXPECT_FALSE(own.hasRawHeader("Authorization"));
}

// ---- The realtime client's reports on the console ----

namespace {
// Set only between SetUp and TearDown of the console suite; while it is null every message goes on
// to the previous handler.
QStringList* consoleLines = nullptr;
QtMessageHandler otherMessages = nullptr;

// Messages of the quillo.console category are kept while a list is installed; any other message,
// or every message once the list is cleared, goes to the handler that was active before.
void recordConsole(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (consoleLines && QByteArrayView(context.category) == "quillo.console")
        consoleLines->append(message);
    else if (otherMessages)
        otherMessages(type, context, message);
}
} // namespace

struct ConsoleCase {
    const char* name;
    // Set up before a signed-in launch.
    std::function<void(standin::StandInServer&)> arrange;
    // The state the client must reach before the lines are counted.
    RealtimeClient::State reached;
    // Empty lines: the failed channel fetch, or one for each report of the client.
    int lines;
};

class RealtimeConsoleTest : public LifecycleTest,
                            public ::testing::WithParamInterface<ConsoleCase> {
protected:
    // The filter rule turns on the category's debug output; the handler is installed last, and the
    // previous one is kept so TearDown can put it back.
    void SetUp() override {
        LifecycleTest::SetUp();
        consoleLines = &lines;
        QLoggingCategory::setFilterRules(QStringLiteral("quillo.console.debug=true"));
        otherMessages = qInstallMessageHandler(recordConsole);
    }
    void TearDown() override {
        // The previous handler comes back before the list pointer is cleared, so no message
        // reaches recordConsole after the list is gone.
        qInstallMessageHandler(otherMessages);
        QLoggingCategory::setFilterRules(QString());
        consoleLines = nullptr;
        LifecycleTest::TearDown();
    }

    QStringList lines;
};

TEST_P(RealtimeConsoleTest, WritesOneEmptyLinePerReport) {
    const ConsoleCase& c = GetParam();
    storeAccountInKeychain();
    c.arrange(server);
    launch();
    // Waits for at least the expected count and the expected state, then drains server round trips
    // and queued calls so that a surplus line would still show; every line must be empty.
    ASSERT_TRUE(waitUntil([&] {
        return lines.size() >= c.lines && controller().client() &&
               controller().client()->state() == c.reached;
    })) << lines.size();
    test::roundTripTo(server);
    test::runQueued();
    EXPECT_EQ(lines, QStringList(c.lines, QString()));
}

// A failed channel fetch writes one line and leaves the client disconnected; a connection whose
// subscription is granted or refused writes two; a refused connection writes one and ends Failed.
INSTANTIATE_TEST_SUITE_P(
    Reports, RealtimeConsoleTest,
    ::testing::Values(
        // Nothing to subscribe: the client never connects.
        ConsoleCase{"AFailedChannelFetch",
                    [](standin::StandInServer& server) {
                        server.addFault({"GET", "/api/v1/user/events/subscribe", 503,
                                         R"({"error": "unavailable"})"});
                    },
                    RealtimeClient::State::Disconnected, 1},
        ConsoleCase{"ConnectedAndSubscribed", [](standin::StandInServer&) {},
                    RealtimeClient::State::Connected, 2},
        ConsoleCase{"ConnectedAndTheChannelRefused",
                    [](standin::StandInServer& server) {
                        // The channel authorisation fails with 403 after the connection is up, so
                        // the state stays Connected and two lines are still written.
                        server.addFault({"POST", "/api/v1/user/events/pusher/auth", 403,
                                         R"({"error": "forbidden"})"});
                    },
                    RealtimeClient::State::Connected, 2},
        ConsoleCase{"TheConnectionRefused",
                    [](standin::StandInServer&) {
                        Settings::setOverride(QStringLiteral("realtimeKey"),
                                              QStringLiteral("0123456789abcdef0000"));
                    },
                    RealtimeClient::State::Failed, 1}),
    [](const ::testing::TestParamInfo<ConsoleCase>& tested) { return tested.param.name; });
