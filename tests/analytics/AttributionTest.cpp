/*
 * Tests how analytics event names map to attribution tokens and how events and their properties
 * reach the attribution client. The fixture gives each of the 34 table names a token through a
 * settings override, built by tokenFor from the name's position, so a test can predict the token
 * of any name. RecordingAttributionClient keeps the tokens it was asked for and the events it
 * tracked. This lets the tests see whether AttributionEvents::track asked for a token at all, and
 * what it sent. Property values are turned into partner-parameter texts, and a value that has no
 * text form is left out.
 */
#include "core/analytics/AnalyticsService.h"
#include "core/analytics/AttributionClient.h"
#include "core/analytics/AttributionEvents.h"
#include "core/platform/Settings.h"
#include "support/TestEnvironment.h"

#include <QDateTime>
#include <QTimeZone>

#include <limits>

using namespace quillo;

namespace {

// The 34 names the attribution service receives, in the order of its table.
const QStringList kAttributedEvents{"launch",
                                    "finish_onboarding",
                                    "set_goal",
                                    "switch_reminders",
                                    "grant_permissions",
                                    "permissions_granted",
                                    "signup",
                                    "login",
                                    "explore_course",
                                    "favorite_course",
                                    "unfavorite_course",
                                    "finish_lesson",
                                    "close_lesson",
                                    "twitter_follow",
                                    "facebook_like",
                                    "rate_app",
                                    "logout",
                                    "share_app",
                                    "share_achievement",
                                    "achievement_shared",
                                    "enjoying_app",
                                    "want_give_feedback",
                                    "want_rate",
                                    "give_feedback",
                                    "get_help",
                                    "report_lesson",
                                    "open_course",
                                    "onboarding_1",
                                    "onboarding_2",
                                    "onboarding_3",
                                    "onboarding_4",
                                    "download_tavo",
                                    "open_tavo",
                                    "chapter_feedback"};

// Zero-pads the position to four digits: index 12 gives "tk0012" and index 0 gives "tk0000", so
// positions up to 9999 give distinct tokens.
QString tokenFor(qsizetype index) {
    return QStringLiteral("tk%1").arg(index, 4, 10, QLatin1Char('0'));
}

// Client double whose eventWithToken returns an event carrying the token and no partner
// parameters, or nothing when refuseTokens is set, so a test can drive both outcomes.
class RecordingAttributionClient final : public AttributionClient {
public:
    void start(const Config&) override {}
    // Records every token it is asked for, even when refusing, so a test can tell a refused
    // request from no request at all.
    std::optional<Event> eventWithToken(const QString& token) const override {
        requestedTokens.append(token);
        if (refuseTokens)
            return std::nullopt;
        return Event{token, {}};
    }
    void trackEvent(const Event& event) override { tracked.append(event); }

    // Mutable because eventWithToken is const yet must record each request.
    mutable QStringList requestedTokens;
    bool refuseTokens = false;
    QList<Event> tracked;
};

} // namespace

class AttributionTest : public test::IsolatedTest {
protected:
    // Each override key is the event name after a fixed prefix, and its value is the name's
    // position run through tokenFor; for example "set_goal" at position 2 gets "tk0002".
    void SetUp() override {
        IsolatedTest::SetUp();
        for (qsizetype i = 0; i < kAttributedEvents.size(); ++i)
            Settings::setOverride(QStringLiteral("adjustEventToken_") + kAttributedEvents[i],
                                  tokenFor(i));
    }
    void TearDown() override {
        // Overrides are cleared before the base teardown so that no token set here or inside a
        // test carries into the next test.
        Settings::clearOverrides();
        IsolatedTest::TearDown();
    }
};

// Walks the whole table, so a name missing from the service's table, or a key paired with the
// wrong name, fails under that name's trace.
TEST_F(AttributionTest, EveryNameOfTheTableHasItsOwnToken) {
    for (qsizetype i = 0; i < kAttributedEvents.size(); ++i) {
        SCOPED_TRACE(kAttributedEvents[i].toStdString());
        EXPECT_EQ(AnalyticsService::adjustTokenFrom(kAttributedEvents[i]), tokenFor(i));
    }
}

TEST_F(AttributionTest, NamesOutsideTheTableHaveNoToken) {
    // A configured token does not put a name into the table.
    Settings::setOverride(QStringLiteral("adjustEventToken_screen_view"), QStringLiteral("sv0001"));
    // Each text misses the table in a different way: a different letter case, a trailing space,
    // numbered onboarding names outside 1 to 4 or with a leading zero, the bare prefix, an empty
    // name, and a longer name that only begins with a table entry. Matching is therefore exact on
    // the whole text.
    for (const char* name : {"screen_view", "Launch", "launch ", "onboarding_5", "onboarding_0",
                             "onboarding_01", "onboarding", "", "download_tavo_screen"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(AnalyticsService::adjustTokenFrom(QString::fromUtf8(name)));
    }
}

TEST_F(AttributionTest, PropertyValuesBecomePartnerParameterTexts) {
    struct Case {
        const char* name;
        QVariant value;
        std::optional<QString> expected;
    };
    // Infinities and NaN are expected as "inf", "-inf" and "nan". A whole floating value loses its
    // fraction, so 3.0 gives "3", and 0.1 gives "0.1" rather than a longer decimal expansion.
    const double infinity = std::numeric_limits<double>::infinity();
    // A null QString still counts as text and gives an empty text, while lists, dates, maps and an
    // empty QVariant give no parameter at all.
    const Case cases[] = {
        {"text", QStringLiteral("true"), QStringLiteral("true")},
        {"empty text", QString(), QString()},
        {"whole number", 3, QStringLiteral("3")},
        {"negative 64-bit", qint64(-9'000'000'000), QStringLiteral("-9000000000")},
        {"unsigned", 7u, QStringLiteral("7")},
        {"floating point", 2.5, QStringLiteral("2.5")},
        {"shortest form", 0.1, QStringLiteral("0.1")},
        {"whole floating point", 3.0, QStringLiteral("3")},
        {"infinite", infinity, QStringLiteral("inf")},
        {"negative infinite", -infinity, QStringLiteral("-inf")},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), QStringLiteral("nan")},
        {"list of texts", QStringList{"a", "b"}, std::nullopt},
        {"date", QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc()), std::nullopt},
        {"dictionary", QVariantMap{{"k", 1}}, std::nullopt},
        {"empty value", QVariant(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AttributionEvents::partnerParameterValue(c.value), c.expected);
    }
}

TEST_F(AttributionTest, OnlyEventsWithATokenAreSentWithTheirTextParameters) {
    RecordingAttributionClient client;

    // "screen_view" has no table entry, so track returns before asking the client for an event,
    // and no token request is recorded.
    AttributionEvents::track(client, QStringLiteral("screen_view"), {{"attempts", 3}});
    EXPECT_TRUE(client.requestedTokens.isEmpty());

    // The string list has no text form, so "lesson_types" is dropped, while the integer and the
    // floating value pass through as "3" and "2.5".
    AttributionEvents::track(
        client, QStringLiteral("finish_lesson"),
        {{"attempts", 3}, {"duration", 2.5}, {"lesson_types", QStringList{"input", "ordering"}}});
    // An empty property map still sends the event, with an empty parameter map.
    AttributionEvents::track(client, QStringLiteral("onboarding_2"), {});

    ASSERT_EQ(client.tracked.size(), 2);
    // Tokens are predicted from table position: "finish_lesson" at position 11 gives "tk0011", and
    // "onboarding_2" at position 28 gives "tk0028".
    EXPECT_EQ(client.tracked[0].token, tokenFor(kAttributedEvents.indexOf("finish_lesson")));
    EXPECT_EQ(client.tracked[0].partnerParameters,
              (QMap<QString, QString>{{"attempts", "3"}, {"duration", "2.5"}}));
    EXPECT_EQ(client.tracked[1].token, tokenFor(kAttributedEvents.indexOf("onboarding_2")));
    EXPECT_TRUE(client.tracked[1].partnerParameters.isEmpty());
}

TEST_F(AttributionTest, AnEventTheClientRefusesIsNotTracked) {
    RecordingAttributionClient client;
    client.refuseTokens = true;
    AttributionEvents::track(client, QStringLiteral("launch"), {{"source", "x"}});
    // "launch" is position 0, so the single request is for "tk0000"; after the refusal, nothing
    // reaches trackEvent.
    EXPECT_EQ(client.requestedTokens, QStringList{tokenFor(0)});
    EXPECT_TRUE(client.tracked.isEmpty());
}

// The app token is taken straight from the setting and matches what
// AnalyticsService::adjustAppToken returns. The environment is fixed to "production", and the log
// level is compared by its integer value.
TEST_F(AttributionTest, TheLaunchConfigurationIsProductionAtTheAssertLevel) {
    Settings::setOverride(QStringLiteral("adjustAppToken"), QStringLiteral("abcdef123456"));
    const auto config = AttributionEvents::clientConfiguration();
    EXPECT_EQ(config.appToken, QStringLiteral("abcdef123456"));
    EXPECT_EQ(config.appToken, AnalyticsService::adjustAppToken());
    EXPECT_EQ(config.environment, QStringLiteral("production"));
    EXPECT_EQ(static_cast<int>(config.logLevel), 6);
}
