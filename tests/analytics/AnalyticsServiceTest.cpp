/*
 * Tests the analytics facade over the local back ends, each of which writes one JSON object per
 * line into its own file in the data folder: app analytics, product analytics and attribution.
 * SetUp starts from a logged-out user, installs the local back ends, starts the attribution client
 * and maps finish_lesson to an attribution token, and TearDown undoes these. Product analytics is
 * only reached after startProductAnalytics makes its client. The tests read the files back to
 * check the default properties, overrides by the caller, how lists and unusual values are treated,
 * screen reports and the attribution client. A subclass swaps in fakes to test IDFA collection.
 */
#include "core/analytics/AnalyticsService.h"
#include "core/analytics/AdvertisingIdentifierProvider.h"
#include "core/analytics/AnalyticsBackends.h"
#include "core/analytics/AttributionClient.h"
#include "core/analytics/AttributionEvents.h"
#include "core/analytics/LocalAttributionClient.h"
#include "core/backend/DeviceTokenSender.h"
#include "core/backend/User.h"
#include "core/constants/AnalyticsConstants.h"
#include "core/constants/InfoGuru.h"
#include "core/platform/AppPaths.h"
#include "core/platform/Bundle.h"
#include "core/platform/Clock.h"
#include "core/platform/Date.h"
#include "core/platform/Settings.h"
#include "core/platform/UserDefaults.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointF>
#include <QTimeZone>

using namespace quillo;
using C = AnalyticsConstants;

namespace {

// The file names of the app, product and attribution back ends inside the data folder.
const QString kApp = QStringLiteral("analytics-app.jsonl");
const QString kProduct = QStringLiteral("analytics-product.jsonl");
const QString kAttribution = QStringLiteral("analytics-attribution.jsonl");

// A missing file gives an empty list; each line is parsed as its own JSON object.
QList<QJsonObject> records(const QString& fileName) {
    QList<QJsonObject> result;
    QFile file(AppPaths::dataFolder() + u'/' + fileName);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    while (!file.atEnd())
        result.append(QJsonDocument::fromJson(file.readLine()).object());
    return result;
}

// App and product records keep their properties under "properties"; attribution records keep them
// under "partner_parameters", read by partnerParameters.
QJsonObject properties(const QJsonObject& record) {
    return record.value(QStringLiteral("properties")).toObject();
}

QJsonObject partnerParameters(const QJsonObject& record) {
    return record.value(QStringLiteral("partner_parameters")).toObject();
}

class FakeAdvertisingIdentifier final : public AdvertisingIdentifierProvider {
public:
    std::optional<QString> advertisingIdentifier() const override { return identifier; }
    bool isTrackingLimited() const override { return limited; }

    std::optional<QString> identifier;
    bool limited = false;
};

// Keeps each upload's success callback until the test answers it; dropping it is a failure.
class FakeDeviceTokenSender final : public DeviceTokenSender {
public:
    // Each upload records its token and replaces any earlier pending callback with its own.
    void sendToken(const QString& token, TokenType type, std::function<void()> success) override {
        // Every upload in these tests must be of the IDFA type.
        EXPECT_EQ(type, TokenType::IDFA);
        sent.append(token);
        pending = std::move(success);
    }
    // The exchange clears pending before calling the callback, so a callback that sends again
    // leaves the new callback in place.
    void succeed() { std::exchange(pending, nullptr)(); }
    void fail() { pending = nullptr; }

    QStringList sent;
    std::function<void()> pending;
};

} // namespace

// The facade over the real local clients: what each back end received is read from its file.
class AnalyticsServiceTest : public test::IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        User::shared()->removeInfo();
        AnalyticsBackends::current() = AnalyticsBackends::local();
        // The attribution client must be started, or it writes nothing, as the local-client test
        // shows.
        AnalyticsBackends::current().attribution->start(AttributionEvents::clientConfiguration());
        // Maps the finish_lesson event to the attribution token "fl0001" so finish_lesson events
        // reach the attribution file.
        Settings::setOverride(QStringLiteral("adjustEventToken_finish_lesson"),
                              QStringLiteral("fl0001"));
    }
    void TearDown() override {
        AnalyticsBackends::current() = AnalyticsBackends::local();
        User::shared()->removeInfo();
        Settings::clearOverrides();
        IsolatedTest::TearDown();
    }

    static void startProductAnalytics() {
        auto& backends = AnalyticsBackends::current();
        // Until this runs, events never reach product analytics and its file is not even created.
        backends.productAnalytics = backends.makeProductAnalytics(QString());
    }

    void useShortVersion(const QString& version) {
        const QString bundle = root() + QStringLiteral("/bundle");
        ASSERT_TRUE(QDir().mkpath(bundle + QStringLiteral("/resources")));
        QFile info(bundle + QStringLiteral("/resources/Info.json"));
        ASSERT_TRUE(info.open(QIODevice::WriteOnly));
        // Info.json supplies the short version that events report as app_version.
        info.write(QJsonDocument(QJsonObject{{"CFBundleShortVersionString", version},
                                             {"CFBundleVersion", "99"}})
                       .toJson());
        info.close();
        Bundle::setRoot(bundle);
    }
};

TEST_F(AnalyticsServiceTest, EveryBackEndReceivesTheDefaultsOfTheMoment) {
    useShortVersion(QStringLiteral("2.3.1"));
    startProductAnalytics();

    // The defaults are read at each call: user_id and logged_in_user "true" appear only for the
    // event sent while the identifier is set.
    AnalyticsService::trackEvent(C::finishLesson());
    User::shared()->setIdentifier(QStringLiteral("auth0|7"));
    AnalyticsService::trackEvent(C::finishLesson());
    User::shared()->removeInfo();
    AnalyticsService::trackEvent(C::finishLesson());

    const QJsonObject anonymous{{"app_version", "2.3.1"},
                                {"ios_version", InfoGuru::systemVersion()},
                                {"logged_in_user", "false"}};
    QJsonObject signedIn = anonymous;
    signedIn.insert(QStringLiteral("user_id"), QStringLiteral("auth0|7"));
    signedIn.insert(QStringLiteral("logged_in_user"), QStringLiteral("true"));
    const QList<QJsonObject> expected{anonymous, signedIn, anonymous};

    for (const QString& file : {kApp, kProduct}) {
        SCOPED_TRACE(file.toStdString());
        const auto received = records(file);
        ASSERT_EQ(received.size(), expected.size());
        for (qsizetype i = 0; i < received.size(); ++i) {
            EXPECT_EQ(received[i].value(QStringLiteral("event")), C::finishLesson());
            EXPECT_EQ(properties(received[i]), expected[i]);
        }
    }
    const auto attributed = records(kAttribution);
    ASSERT_EQ(attributed.size(), expected.size());
    for (qsizetype i = 0; i < attributed.size(); ++i) {
        EXPECT_EQ(attributed[i].value(QStringLiteral("event_token")), QStringLiteral("fl0001"));
        EXPECT_EQ(partnerParameters(attributed[i]), expected[i]);
    }
}

TEST_F(AnalyticsServiceTest, TheCallersPropertiesWinOverTheDefaults) {
    startProductAnalytics();
    User::shared()->setIdentifier(QStringLiteral("auth0|7"));

    // The caller's logged_in_user and app_version replace the defaults, but user_id is still added
    // from the logged-in user.
    AnalyticsService::trackEvent(C::finishLesson(), {{C::loggedInUser(), C::falseValue()},
                                                     {C::appVersion(), QStringLiteral("9")},
                                                     {C::attempts(), 3}});

    const auto app = properties(records(kApp).value(0));
    const auto product = properties(records(kProduct).value(0));
    const auto attribution = partnerParameters(records(kAttribution).value(0));
    for (const QJsonObject& received : {app, product, attribution}) {
        EXPECT_EQ(received.value(QStringLiteral("logged_in_user")), QStringLiteral("false"));
        EXPECT_EQ(received.value(QStringLiteral("app_version")), QStringLiteral("9"));
        EXPECT_EQ(received.value(QStringLiteral("user_id")), QStringLiteral("auth0|7"));
    }
    EXPECT_EQ(app.value(QStringLiteral("attempts")), 3);
    EXPECT_EQ(product.value(QStringLiteral("attempts")), 3);
    // Attribution receives attempts as the text "3", while app and product analytics keep the
    // number 3.
    EXPECT_EQ(attribution.value(QStringLiteral("attempts")), QStringLiteral("3"));
}

TEST_F(AnalyticsServiceTest, ScreenReportsReachProductAndAppAnalyticsOnly) {
    startProductAnalytics();
    // A token set for a name outside the table opens no road to the attribution service.
    Settings::setOverride(QStringLiteral("adjustEventToken_screen_view"), QStringLiteral("sv0001"));

    AnalyticsService::trackScreen(C::settingsScreen());
    AnalyticsService::trackScreen(
        C::lessonScreen(), {{C::screenName(), QStringLiteral("other")}, {C::courseID(), 45}});

    for (const QString& file : {kApp, kProduct}) {
        SCOPED_TRACE(file.toStdString());
        const auto received = records(file);
        ASSERT_EQ(received.size(), 2);
        EXPECT_EQ(received[0].value(QStringLiteral("event")), QStringLiteral("screen_view"));
        const auto first = properties(received[0]);
        EXPECT_EQ(first.value(QStringLiteral("screen_name")), QStringLiteral("settings"));
        // QJsonObject lists its keys in sorted order; a logged-out screen report carries only
        // these four keys.
        EXPECT_EQ(first.keys(),
                  (QStringList{"app_version", "ios_version", "logged_in_user", "screen_name"}));
        const auto second = properties(received[1]);
        // A screen_name given by the caller replaces the screen's own name.
        EXPECT_EQ(second.value(QStringLiteral("screen_name")), QStringLiteral("other"));
        EXPECT_EQ(second.value(QStringLiteral("course_id")), 45);
    }
    EXPECT_TRUE(records(kAttribution).isEmpty());
}

TEST_F(AnalyticsServiceTest, TextListsAreJoinedForAppAnalyticsAndKeptForProductAnalytics) {
    startProductAnalytics();
    const QVariantList mixed{QStringLiteral("a"), 1};
    AnalyticsService::trackEvent(
        C::finishLesson(),
        {{C::lessonTypes(), QStringList{"a", "b", "c"}},
         {QStringLiteral("empty"), QStringList()},
         {QStringLiteral("variant_texts"), QVariantList{QStringLiteral("x"), QStringLiteral("y")}},
         {QStringLiteral("mixed"), mixed}});

    const auto app = properties(records(kApp).value(0));
    // App analytics joins lists of text with "-", so an empty list becomes an empty string and the
    // mixed list stays an array.
    EXPECT_EQ(app.value(QStringLiteral("lesson_types")), QStringLiteral("a-b-c"));
    EXPECT_EQ(app.value(QStringLiteral("empty")), QString());
    EXPECT_EQ(app.value(QStringLiteral("variant_texts")), QStringLiteral("x-y"));
    EXPECT_EQ(app.value(QStringLiteral("mixed")), QJsonArray({"a", 1}));

    const auto product = properties(records(kProduct).value(0));
    // Product analytics keeps every list as a JSON array.
    EXPECT_EQ(product.value(QStringLiteral("lesson_types")), QJsonArray({"a", "b", "c"}));
    EXPECT_EQ(product.value(QStringLiteral("empty")), QJsonArray());
    EXPECT_EQ(product.value(QStringLiteral("mixed")), QJsonArray({"a", 1}));
}

TEST_F(AnalyticsServiceTest, AValueThatIsNoPlatformObjectReachesOnlyTheAttributionStep) {
    startProductAnalytics();
    // A null value, a point, a list holding a null and a map holding a null each make the whole
    // event skip app and product analytics.
    const QList<QVariant> foreign{QVariant(), QVariant(QPointF(1, 2)), QVariantList{QVariant()},
                                  QVariantMap{{QStringLiteral("k"), QVariant()}}};
    for (const QVariant& value : foreign)
        AnalyticsService::trackEvent(C::finishLesson(),
                                     {{C::attempts(), 2}, {QStringLiteral("odd"), value}});

    const auto attributed = records(kAttribution);
    ASSERT_EQ(attributed.size(), foreign.size());
    for (const auto& record : attributed) {
        // Attribution still gets each event, with attempts as text and without the odd key.
        EXPECT_EQ(partnerParameters(record).value(QStringLiteral("attempts")), QStringLiteral("2"));
        EXPECT_FALSE(partnerParameters(record).contains(QStringLiteral("odd")));
    }
    EXPECT_TRUE(records(kApp).isEmpty());
    EXPECT_TRUE(records(kProduct).isEmpty());

    // Dates, nested lists and dictionaries of platform objects go through.
    AnalyticsService::trackEvent(
        C::finishLesson(),
        {{QStringLiteral("when"), QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc())},
         {QStringLiteral("nested"), QVariantMap{{QStringLiteral("k"), QVariantList{1, true}}}}});
    EXPECT_EQ(records(kApp).size(), 1);
    EXPECT_EQ(records(kProduct).size(), 1);
}

TEST_F(AnalyticsServiceTest, ABundleWithoutShortVersionReportsAnEmptyAppVersion) {
    useFixtureBundle(QStringLiteral("info-without-short-version"));
    AnalyticsService::trackEvent(C::finishLesson());
    // With no short version in the bundle, app_version is an empty string.
    EXPECT_EQ(properties(records(kApp).value(0)).value(QStringLiteral("app_version")), QString());
}

TEST_F(AnalyticsServiceTest, BeforeTheExperimentsStartProductAnalyticsIsNotReached) {
    AnalyticsService::trackEvent(C::finishLesson());
    EXPECT_EQ(records(kApp).size(), 1);
    EXPECT_EQ(records(kAttribution).size(), 1);
    // Without startProductAnalytics, the product file is never created.
    EXPECT_FALSE(QFile::exists(AppPaths::dataFolder() + u'/' + kProduct));
}

TEST_F(AnalyticsServiceTest, TheLocalAttributionClientNeedsItsStartAndNeverWritesTheAppToken) {
    Settings::setOverride(QStringLiteral("adjustAppToken"), QStringLiteral("apptok123456"));
    // A fixed clock makes the record's time known.
    auto clock = std::make_shared<FixedClock>(Instant(std::chrono::seconds(1'700'000'000)));
    Clock::setCurrent(clock);
    LocalAttributionClient client;
    const auto event = client.eventWithToken(QStringLiteral("fl0001"));
    ASSERT_TRUE(event);
    EXPECT_FALSE(client.eventWithToken(QString())); // an unconfigured token names no event

    // Before start, trackEvent writes nothing.
    client.trackEvent(*event);
    EXPECT_TRUE(records(kAttribution).isEmpty());

    client.start(AttributionEvents::clientConfiguration());
    client.trackEvent(*event);
    const auto attributed = records(kAttribution);
    ASSERT_EQ(attributed.size(), 1);
    EXPECT_EQ(attributed[0].value(QStringLiteral("environment")), QStringLiteral("production"));
    // After start, a record carries the production environment and the clock's time in server
    // format.
    EXPECT_EQ(attributed[0].value(QStringLiteral("time")), Date::serverString(clock->now()));

    QFile file(AppPaths::dataFolder() + u'/' + kAttribution);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The app token override never appears in the written file.
    EXPECT_FALSE(file.readAll().contains("apptok123456"));
}

TEST_F(AnalyticsServiceTest, TheVocabularyKeepsItsWireTexts) {
    // The exact texts sent on the wire, kept as written.
    EXPECT_EQ(C::success(), QStringLiteral("succcess"));
    EXPECT_EQ(C::onboardingScreenVariation(), QStringLiteral("onboarding_variation"));
    EXPECT_EQ(C::descriptionGiven(), QStringLiteral("description"));
    EXPECT_EQ(C::newValue(), QStringLiteral("new"));
    EXPECT_EQ(C::alreadyRegisteredMixpanelUser(), QStringLiteral("AlreadyRegisteredMixpanelUser"));
    EXPECT_EQ(C::success(), C::success());

    // One text, two roles: an event and a screen report are different events on the back ends.
    ASSERT_EQ(C::setGoal(), C::setGoalScreen());
    AnalyticsService::trackEvent(C::setGoal());
    AnalyticsService::trackScreen(C::setGoalScreen());
    const auto received = records(kApp);
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received[0].value(QStringLiteral("event")), QStringLiteral("set_goal"));
    EXPECT_EQ(received[1].value(QStringLiteral("event")), QStringLiteral("screen_view"));
}

class CollectIDFATest : public AnalyticsServiceTest {
protected:
    void SetUp() override {
        AnalyticsServiceTest::SetUp();
        // The fakes replace the local identifier provider and token sender after the base setup.
        AnalyticsBackends::current().advertisingIdentifier = provider;
        AnalyticsBackends::current().deviceTokens = sender;
    }

    std::shared_ptr<FakeAdvertisingIdentifier> provider =
        std::make_shared<FakeAdvertisingIdentifier>();
    std::shared_ptr<FakeDeviceTokenSender> sender = std::make_shared<FakeDeviceTokenSender>();
};

TEST_F(CollectIDFATest, SendsAChangedIdentifierAndStoresItOnlyOnSuccess) {
    provider->identifier = QStringLiteral("AAAA-1");

    AnalyticsService::collectIDFA();
    EXPECT_EQ(sender->sent, QStringList{"AAAA-1"});
    // The identifier is stored only when the backend's success callback runs.
    EXPECT_FALSE(UserDefaults::standard().userIDFA()); // not before the backend took it
    sender->succeed();
    EXPECT_EQ(UserDefaults::standard().userIDFA(), QStringLiteral("AAAA-1"));

    AnalyticsService::collectIDFA();
    // The stored identifier equals the current one, so no upload is made.
    EXPECT_EQ(sender->sent.size(), 1);

    UserDefaults::standard().removeAllValues(); // logout
    // Clearing the defaults clears the stored identifier, so the same one is sent again.
    AnalyticsService::collectIDFA();
    EXPECT_EQ(sender->sent.size(), 2);
    sender->succeed();

    provider->identifier = QStringLiteral("BBBB-2");
    AnalyticsService::collectIDFA();
    // The failed upload leaves AAAA-1 stored, so the next collect tries BBBB-2 again.
    sender->fail();
    EXPECT_EQ(UserDefaults::standard().userIDFA(), QStringLiteral("AAAA-1"));
    AnalyticsService::collectIDFA(); // the failed upload is tried again
    EXPECT_EQ(sender->sent, (QStringList{"AAAA-1", "AAAA-1", "BBBB-2", "BBBB-2"}));
}

TEST_F(CollectIDFATest, SendsNothingWithoutAnIdentifierOrWhenTrackingIsLimited) {
    struct Case {
        const char* name;
        std::shared_ptr<AdvertisingIdentifierProvider> provider;
    };
    auto limited = std::make_shared<FakeAdvertisingIdentifier>();
    limited->identifier = QStringLiteral("AAAA-1");
    limited->limited = true;
    // No identifier, limited tracking, and the local provider each lead to no upload. The sender
    // is shared across cases, so sent must stay empty through all of them.
    const Case cases[] = {{"no identifier", std::make_shared<FakeAdvertisingIdentifier>()},
                          {"tracking limited", limited},
                          {"desktop", AnalyticsBackends::local().advertisingIdentifier}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnalyticsBackends::current().advertisingIdentifier = c.provider;
        AnalyticsService::collectIDFA();
        EXPECT_TRUE(sender->sent.isEmpty());
        EXPECT_FALSE(UserDefaults::standard().userIDFA());
    }
}
