/*
 * Tests the experiments service, which reads the onboarding switch from the product analytics
 * client, changes which course follows the programming courses, and ties a signed-in learner's
 * identity to the client. The fixture replaces the backends' factory, so start() receives the
 * recording client and the test learns the token it was made with. The recording client stores the
 * experiments-loaded callback instead of running it, so each test chooses when the values arrive.
 * useCatalogue writes a small course catalogue into a bundle, and nextOf reads the resulting
 * course links back. Identity ties are checked through the ordered text log of client calls and
 * through the registration flag kept in user defaults.
 */
#include "core/analytics/AnalyticsBackends.h"
#include "core/analytics/LocalProductAnalyticsClient.h"
#include "core/analytics/MixpanelABService.h"
#include "core/analytics/ProductAnalyticsClient.h"
#include "core/backend/User.h"
#include "core/catalogue/LMRUniversity.h"
#include "core/constants/NotificationsConstants.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/AppPaths.h"
#include "core/platform/Bundle.h"
#include "core/platform/NotificationCenter.h"
#include "core/platform/RandomSource.h"
#include "core/platform/Settings.h"
#include "core/platform/UserDefaults.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QUuid>

using namespace quillo;

namespace {

// The service looks up this switch name and this user-defaults key, so both must match exactly for
// the tests to steer it; the key equals the text checked for alreadyRegisteredMixpanelUser in the
// vocabulary test.
const QString kOnboardingSwitch = QStringLiteral("Show Alternative Onboarding flow");
const QString kRegisteredFlag = QStringLiteral("AlreadyRegisteredMixpanelUser");

// Product client double that logs each identity call as one line of text, answers switch lookups
// from a map, and keeps a distinct identifier that identify replaces.
class RecordingProductClient final : public ProductAnalyticsClient {
public:
    void track(const QString& event, const QVariantMap&) override {
        calls << QStringLiteral("track ") + event;
    }
    // Stores the callback without calling it. A test calls pendingJoin itself to simulate the
    // values arriving, and whatever the callback captures stays alive until then.
    void joinExperiments(std::function<void()> loaded) override { pendingJoin = std::move(loaded); }
    // A name that is not in the map gives no value, which the first switch case expects to leave
    // the standard flow.
    std::optional<qint64> switchValue(const QString& name) const override {
        if (const auto it = switches.constFind(name); it != switches.cend())
            return *it;
        return std::nullopt;
    }
    QString distinctId() const override { return distinct; }
    void createAlias(const QString& alias, const QString& distinctId) override {
        calls << QStringLiteral("alias %1 of %2").arg(alias, distinctId);
    }
    void peopleSet(const QString& key, const QString& value) override {
        calls << QStringLiteral("people_set %1=%2").arg(key, value);
    }
    void identify(const QString& distinctId) override {
        distinct = distinctId;
        calls << QStringLiteral("identify ") + distinctId;
    }

    QStringList calls;
    // Starts as an anonymous identifier so that the alias and identify lines can be told apart;
    // the first tie's log expects "anon-1".
    QString distinct = QStringLiteral("anon-1");
    QMap<QString, qint64> switches;
    std::function<void()> pendingJoin;
};

} // namespace

class ExperimentsTest : public test::IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        User::shared()->removeInfo();
        AnalyticsBackends::current() = AnalyticsBackends::local();
        // Only the factory is replaced, after the local backends are restored: it records the
        // token and returns the shared recording client, so start() installs that client.
        AnalyticsBackends::current().makeProductAnalytics = [this](const QString& token) {
            madeWithToken = token;
            return client;
        };
    }
    void TearDown() override {
        // Restores the local backends, which drops the recording factory and any client a test
        // installed, before signing the learner out and clearing the settings overrides.
        AnalyticsBackends::current() = AnalyticsBackends::local();
        User::shared()->removeInfo();
        Settings::clearOverrides();
        IsolatedTest::TearDown();
    }

    // A catalogue of the two programming courses, the HTML course and the application's own
    // course, in which 45 and 344 are each followed by 127 to begin with.
    void useCatalogue(bool programmingTwoAvailable) {
        const QString bundle = root() + QStringLiteral("/bundle");
        ASSERT_TRUE(QDir().mkpath(bundle + QStringLiteral("/tutorials")));
        QJsonArray courses;
        // Only course 344's availability follows the parameter; courses 127, 45 and 147 are always
        // available.
        for (const auto& [id, available] :
             {std::pair{127, true}, std::pair{45, true}, std::pair{344, programmingTwoAvailable},
              std::pair{147, true}})
            courses.append(QJsonObject{{"id", id}, {"title", "t"}, {"isAvailable", available}});
        QFile file(bundle + QStringLiteral("/tutorials/tutorials.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{"tutorials", courses}}).toJson());
        file.close();
        useBundleAt(bundle);
        // The links are set after useBundleAt, so they apply to the courses loaded from the
        // catalogue just written.
        tutorial(45)->setNextTutorial(tutorial(127));
        tutorial(344)->setNextTutorial(tutorial(127));
    }

    // A linear search over the loaded catalogue that returns nullptr for an id the catalogue
    // lacks.
    static std::shared_ptr<LMRTutorial> tutorial(qint64 id) {
        for (const auto& t : LMRUniversity::sharedUniversity().allTutorials()) {
            if (t->tutorialId() == id)
                return t;
        }
        return nullptr;
    }

    // The identifier of the course that follows, or nothing.
    static std::optional<qint64> nextOf(qint64 id) {
        // The given id must be in the catalogue; only the following course may be missing.
        const auto next = tutorial(id)->nextTutorial();
        return next ? next->tutorialId() : std::nullopt;
    }

    static void signIn(const QString& identifier) { User::shared()->setIdentifier(identifier); }

    // A single recording client per test, shared with the factory, so the test inspects exactly
    // the client the service used.
    std::shared_ptr<RecordingProductClient> client = std::make_shared<RecordingProductClient>();
    std::shared_ptr<MixpanelABService> service = std::make_shared<MixpanelABService>();
    QString madeWithToken;
};

TEST_F(ExperimentsTest, TheOnboardingSwitchPicksTheFlowAndRewiresTheProgrammingCourses) {
    struct Case {
        const char* name;
        std::optional<qint64> switchValue;
        bool programmingTwoAvailable;
        std::optional<qint64> goalCourse;
        qint64 flow;
        std::optional<qint64> after45;
        std::optional<qint64> after344;
    };
    // Switch values 1 and 2 both give flow 1. In that flow, 45 is followed by 344 when 344 is
    // available and by nothing otherwise. Course 344 is then followed by the goal course when that
    // course is in the catalogue, by nothing for an unknown goal such as 999, and keeps 127 when
    // no goal is set. A value of 0, or no value, leaves flow 0 and both links at 127.
    const Case cases[] = {
        {"no value from the service", std::nullopt, true, 147, 0, 127, 127},
        {"standard flow", 0, true, 147, 0, 127, 127},
        {"2 counts as alternative; no goal", 2, true, std::nullopt, 1, 344, 127},
        {"goal course available", 1, true, 147, 1, 344, 147},
        {"goal course not available", 1, true, 999, 1, 344, std::nullopt},
        {"344 not available", 1, false, 147, 1, std::nullopt, 127},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Writing the catalogue again for each case resets 45 and 344 to be followed by 127 before
        // the switch is read.
        useCatalogue(c.programmingTwoAvailable);
        UserDefaults::standard().setUserGoalCourse(c.goalCourse);
        client->switches.clear();
        if (c.switchValue)
            client->switches.insert(kOnboardingSwitch, *c.switchValue);
        // The client is installed directly, so loadOnboardingFlowABTest reads the switches without
        // start() and without a join.
        AnalyticsBackends::current().productAnalytics = client;
        // Each case uses a new service, so no flow loaded in an earlier case carries over.
        auto fresh = std::make_shared<MixpanelABService>();

        fresh->loadOnboardingFlowABTest();

        EXPECT_EQ(fresh->onboardingFlow(), c.flow);
        EXPECT_EQ(nextOf(45), c.after45);
        EXPECT_EQ(nextOf(344), c.after344);
    }
}

TEST_F(ExperimentsTest, StartMakesTheClientAndAnnouncesTheValuesOnceTheyArrive) {
    Settings::setOverride(QStringLiteral("mixpanelAppToken"),
                          QStringLiteral("0123456789abcdef0123456789abcdef"));
    useCatalogue(true);
    client->switches.insert(kOnboardingSwitch, 1);
    // The observer holds only a weak reference, so it does not keep the service alive itself; the
    // expiry check further down depends on this.
    const std::weak_ptr<MixpanelABService> weak = service;
    QStringList announced; // what observers see when "ABLoaded" arrives
    const auto observer = NotificationCenter::defaultCenter().addObserver(
        NotificationsConstants::ABLoaded(), [&](const Notification&) {
            const auto seen = weak.lock();
            // Records what the service reports while the notification is being delivered, which
            // shows that the values and the flow are set before the notification is posted.
            announced << QStringLiteral("loaded %1, flow %2")
                             .arg(seen->valuesLoaded())
                             .arg(seen->onboardingFlow());
        });

    service->start();
    EXPECT_EQ(madeWithToken, QStringLiteral("0123456789abcdef0123456789abcdef"));
    EXPECT_EQ(AnalyticsBackends::current().productAnalytics, client);
    EXPECT_TRUE(client->calls.isEmpty()); // nobody signed in: no identity is tied
    // Before the join, the values are unloaded and the flow reads 0, even though the switch
    // already holds 1.
    EXPECT_FALSE(service->valuesLoaded());
    EXPECT_EQ(service->onboardingFlow(), 0);

    // The pending join keeps the service alive.
    service.reset();
    ASSERT_FALSE(weak.expired());
    // exchange empties pendingJoin before the call, so the returned callback is the last owner of
    // the service; destroying it at the end of this statement frees the service, which is what the
    // next check expects.
    std::exchange(client->pendingJoin, nullptr)();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(announced, QStringList{"loaded 1, flow 1"});
    EXPECT_EQ(nextOf(45), 344);
}

TEST_F(ExperimentsTest, StartTiesTheIdentityOfASignedInLearnerAtOnce) {
    signIn(QStringLiteral("u1"));
    service->start();
    ASSERT_TRUE(client->pendingJoin); // the values have not arrived yet
    // The first tie aliases the learner to the anonymous id, sets the learner's id as a people
    // property, and then identifies with the anonymous id, not the learner's.
    EXPECT_EQ(client->calls,
              (QStringList{"alias u1 of anon-1", "people_set id=u1", "identify anon-1"}));
    EXPECT_TRUE(UserDefaults::standard().boolForKey(kRegisteredFlag));
}

TEST_F(ExperimentsTest, TheFirstTieOnADeviceAliasesAndLaterOnesOnlyIdentify) {
    AnalyticsBackends::current().productAnalytics = client;
    signIn(QStringLiteral("u1"));

    service->adjustMixpanel();
    EXPECT_EQ(client->calls,
              (QStringList{"alias u1 of anon-1", "people_set id=u1", "identify anon-1"}));
    EXPECT_TRUE(UserDefaults::standard().boolForKey(kRegisteredFlag));

    client->calls.clear();
    UserDefaults::standard().removeAllValues(); // logout keeps the flag
    User::shared()->removeInfo();
    signIn(QStringLiteral("u2"));
    service->adjustMixpanel();
    // With the flag already set, a new learner's tie is only an identify with that learner's own
    // id.
    EXPECT_EQ(client->calls, QStringList{"identify u2"});
}

TEST_F(ExperimentsTest, BeforeTheStartTheFirstTieReachesNoClientYetMarksTheDevice) {
    signIn(QStringLiteral("u1"));
    service->adjustMixpanel(); // not started yet
    // Even with no client installed, adjustMixpanel still sets the flag, so the registration is
    // used up before any client can record an alias.
    EXPECT_TRUE(UserDefaults::standard().boolForKey(kRegisteredFlag));

    // So the learner's first tie after the start only identifies.
    AnalyticsBackends::current().productAnalytics = client;
    service->adjustMixpanel();
    EXPECT_EQ(client->calls, QStringList{"identify u1"});
}

TEST_F(ExperimentsTest, NoTieAndNoFlagWithoutASignedInLearner) {
    service->adjustMixpanel(); // not started yet
    AnalyticsBackends::current().productAnalytics = client;
    service->adjustMixpanel();
    EXPECT_TRUE(client->calls.isEmpty());
    // Without a signed-in learner, neither call sets the flag, so registration is still pending.
    EXPECT_FALSE(UserDefaults::standard().boolForKey(kRegisteredFlag));

    // The learner's first tie after the start is still the registration.
    signIn(QStringLiteral("u1"));
    service->adjustMixpanel();
    // value(0) gives an empty text when nothing was logged, so the check fails instead of indexing
    // past the end of the log.
    EXPECT_EQ(client->calls.value(0), QStringLiteral("alias u1 of anon-1"));
}

TEST_F(ExperimentsTest, TheLocalClientServesTheSwitchFileAfterTheJoin) {
    // The local backends are restored, so start() builds a LocalProductAnalyticsClient and the
    // recording factory from SetUp is discarded.
    AnalyticsBackends::current() = AnalyticsBackends::local();
    useCatalogue(true);
    QFile switches(AppPaths::dataFolder() + QStringLiteral("/analytics-switches.json"));
    ASSERT_TRUE(switches.open(QIODevice::WriteOnly));
    // The switch file in the data folder supplies the value 2, which counts as the alternative
    // flow.
    switches.write(QJsonDocument(QJsonObject{{kOnboardingSwitch, 2}}).toJson());
    switches.close();
    int announced = 0;
    const auto observer = NotificationCenter::defaultCenter().addObserver(
        NotificationsConstants::ABLoaded(), [&](const Notification&) { ++announced; });

    service->start();
    EXPECT_FALSE(service->valuesLoaded());
    // The join completes later through the event loop, so the values are unloaded right after
    // start(); qWaitFor runs the loop until they load or its timeout passes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return service->valuesLoaded(); }));
    // Exactly one announcement, even though the test waited across several passes of the event
    // loop.
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(service->onboardingFlow(), 1);
    EXPECT_EQ(nextOf(45), 344);
}

TEST_F(ExperimentsTest, TheLocalClientKeepsItsDistinctIdentifierUntilAnIdentify) {
    // A seeded random source makes the generated identifier repeat from run to run.
    RandomSource::setCurrent(std::make_shared<SeededRandomSource>(7));
    const QString first = LocalProductAnalyticsClient().distinctId();
    EXPECT_FALSE(QUuid::fromString(first).isNull());
    // A second client reports the same identifier, so the identifier persists beyond one instance
    // instead of being generated anew for each.
    EXPECT_EQ(LocalProductAnalyticsClient().distinctId(), first);

    LocalProductAnalyticsClient().identify(QStringLiteral("u9"));
    // An identify on one instance changes what a later instance reports.
    EXPECT_EQ(LocalProductAnalyticsClient().distinctId(), QStringLiteral("u9"));
}
