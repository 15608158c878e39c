#include "StandInTest.h"
#include "support/Fakes.h"

#include "core/analytics/AnalyticsBackends.h"
#include "core/analytics/AppAnalyticsClient.h"
#include "core/backend/AuthenticationService.h"
#include "core/backend/MultiAppService.h"
#include "core/catalogue/LMRUniversity.h"
#include "core/constants/NetworkConstants.h"
#include "core/constants/NotificationsConstants.h"
#include "core/platform/NotificationCenter.h"

#include <QJsonDocument>

using namespace quillo;
using quillo::test::FakeLoginKit;
using test::Outcome;

namespace {

const QString accountEmail = QStringLiteral("ada@example.com");
// Every character the form encoding must escape, and some beyond ASCII.
const QString accountPassword = QString::fromUtf8("p+a&s=s%w ö€ 1");

// Records each event as its name, a space and its "source" parameter, so a sign-up through
// Facebook reads "signup facebook".
class RecordingAnalytics final : public AppAnalyticsClient {
public:
    void logEvent(const QString& name, const QVariantMap& parameters) override {
        events << name + u' ' + parameters.value(QStringLiteral("source")).toString();
    }
    QStringList events;
};

class AuthenticationServiceTest : public test::StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        // Replaces only the app analytics of the current backends; TearDown resets the whole
        // struct to the local set.
        AnalyticsBackends::current().appAnalytics = analytics;
    }
    void TearDown() override {
        // The Facebook tests install factories that capture a fake kit, and this clears that
        // factory before the next test.
        IdentityLoginKit::setFactory(nullptr);
        AnalyticsBackends::current() = AnalyticsBackends::local();
        StandInTest::TearDown();
    }

    static AuthenticationService& service() { return AuthenticationService::shared(); }

    // The default is the account's own password; the first test passes a different one to get a
    // 401.
    static std::shared_ptr<Outcome> login(const QString& pass = accountPassword) {
        auto outcome = Outcome::make();
        service().loginWith(accountEmail, pass, outcome->success(), outcome->failure());
        test::waitForAll({outcome});
        return outcome;
    }
    static std::shared_ptr<Outcome> signup() {
        auto outcome = Outcome::make();
        service().signupWith(accountEmail, accountPassword, outcome->success(), outcome->failure());
        test::waitForAll({outcome});
        return outcome;
    }
    static std::shared_ptr<Outcome> refresh() {
        auto outcome = Outcome::make();
        service().refreshTokenWithSuccess(outcome->success(), outcome->failure());
        test::waitForAll({outcome});
        return outcome;
    }

    // Splits the body on '&' and keeps each key before '=' in body order, so a test can check both
    // the order and that no extra field is sent; the values stay encoded, which is why decodeForm
    // reads them.
    static QStringList formKeys(const QByteArray& body) {
        QStringList keys;
        for (const QByteArray& pair : body.split('&'))
            keys << QString::fromLatin1(pair.left(pair.indexOf('=')));
        return keys;
    }

    // A new recorder for each test instance, installed as the app analytics in SetUp.
    const std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

TEST_F(AuthenticationServiceTest, TheLoginSendsExactlyItsSevenFieldsFormEncodedInKeyOrder) {
    server.createAccount(accountEmail, accountPassword);
    const auto outcome = login();
    ASSERT_FALSE(outcome->error);
    const QJsonObject answer = outcome->json->toObject();
    EXPECT_TRUE(answer.value("id_token").isString());
    EXPECT_TRUE(answer.value("refresh_token").isString());

    const auto request = server.requests().constFirst();
    EXPECT_EQ(request.path, u"/identity/oauth/ro");
    EXPECT_EQ(request.header("content-type"), u"application/x-www-form-urlencoded");
    // The seven keys must arrive sorted alphabetically, which is the key order named in the test.
    EXPECT_EQ(formKeys(request.body), (QStringList{"client_id", "connection", "device",
                                                   "grant_type", "password", "scope", "username"}));
    const auto fields = standin::HttpRequest::decodeForm(request.body);
    EXPECT_EQ(fields.value("client_id"), standin::IdentityService::kDefaultClientId);
    EXPECT_EQ(fields.value("connection"), u"Sevrana-Users");
    EXPECT_EQ(fields.value("device"), QSysInfo::machineHostName());
    EXPECT_EQ(fields.value("grant_type"), u"password");
    // The decoded password must match the original exactly, including '+', '&', '=', '%', the
    // space and the non-ASCII characters.
    EXPECT_EQ(fields.value("password"), accountPassword);
    EXPECT_EQ(fields.value("scope"), u"openid offline_access roles email");
    EXPECT_EQ(fields.value("username"), accountEmail);

    // A password that differs from the account's by only a few characters must still be refused
    // with 401 and invalid_user_password.
    const auto wrong = login(QStringLiteral("p a&s=s%w"));
    ASSERT_TRUE(wrong->error);
    EXPECT_EQ(wrong->error->statusCode(), 401);
    EXPECT_EQ(wrong->error->serverErrorCode(), u"invalid_user_password");
}

TEST_F(AuthenticationServiceTest, TheSignUpSendsExactlyItsFourFieldsAndAnExistingAccountIsNamed) {
    ASSERT_FALSE(signup()->error);
    const auto request = server.requests().constFirst();
    EXPECT_EQ(request.path, u"/identity/dbconnections/signup");
    EXPECT_EQ(formKeys(request.body),
              (QStringList{"client_id", "connection", "email", "password"}));
    EXPECT_EQ(standin::HttpRequest::decodeForm(request.body).value("password"), accountPassword);

    // A second sign-up with the same email must fail with user_exists and carry a description.
    const auto again = signup();
    ASSERT_TRUE(again->error);
    EXPECT_EQ(again->error->serverErrorCode(), u"user_exists");
    EXPECT_TRUE(again->error->serverErrorDescription());
}

TEST_F(AuthenticationServiceTest, TheRefreshGoesAsJsonAndTheNextLoginAsAFormAgain) {
    signIn(3600, accountEmail); // a token is known: still no identity request may carry it
    ASSERT_FALSE(login(QStringLiteral("secret-password"))->error);
    const auto refreshed = refresh();
    ASSERT_FALSE(refreshed->error);
    EXPECT_TRUE(refreshed->json->toObject().value("id_token").isString());
    ASSERT_FALSE(login(QStringLiteral("secret-password"))->error);

    const auto requests = server.requests();
    // Exactly three requests are expected: login, refresh, then login, with nothing else sent in
    // between.
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].header("content-type"), u"application/x-www-form-urlencoded");
    EXPECT_EQ(requests[1].header("content-type"), u"application/json");
    EXPECT_EQ(requests[2].header("content-type"), u"application/x-www-form-urlencoded");
    for (const auto& request : requests) {
        // No identity request may carry an authorization header, even though signIn made a token
        // known.
        EXPECT_FALSE(request.headers.contains("authorization"));
        EXPECT_EQ(request.header("user-agent"), NetworkConstants::userAgent());
    }
    // The refresh body is JSON with the jwt-bearer grant and the refresh token stored after the
    // login.
    EXPECT_EQ(QJsonDocument::fromJson(requests[1].body).object(),
              (QJsonObject{{"client_id", standin::IdentityService::kDefaultClientId},
                           {"grant_type", "urn:ietf:params:oauth:grant-type:jwt-bearer"},
                           {"refresh_token", *AccessToken::shared().refreshTokenString()},
                           {"api_type", "app"},
                           {"scope", "openid offline_access roles email"}}));
}

TEST_F(AuthenticationServiceTest, ARefreshWithoutARefreshTokenSendsNothingAndFails) {
    // With no refresh token stored, the call fails with NotSignedIn before anything is sent, so
    // the server records no request.
    const auto outcome = refresh();
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->kind(), HttpError::Kind::NotSignedIn);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(AuthenticationServiceTest, NoBreadcrumbHoldsAPasswordOrAToken) {
    server.createAccount(accountEmail, accountPassword);
    const auto outcome = login();
    const QJsonObject answer = outcome->json->toObject();
    // Storing both tokens lets the app-visit call and the refresh go out signed in, so three
    // requests reach the log.
    AccessToken::shared().setRefreshTokenString(answer.value("refresh_token").toString());
    AccessToken::shared().setTokenString(answer.value("id_token").toString());
    const auto visit = Outcome::make();
    MultiAppService::shared().registerAppVisitWithSuccess(visit->done(), visit->failure());
    test::waitForAll({visit});
    const auto refreshed = refresh();
    ASSERT_FALSE(refreshed->error);

    const QString log = BreadcrumbLog::shared().recentLines().join(u'\n');
    EXPECT_EQ(BreadcrumbLog::shared().recentLines().filter(u"Sending request").size(), 3);
    // Checks the raw and the percent-encoded password, both tokens from the login, and the id
    // token from the refresh.
    for (const QString& secret :
         {accountPassword, QString::fromLatin1(QUrl::toPercentEncoding(accountPassword)),
          answer.value("refresh_token").toString(), answer.value("id_token").toString(),
          refreshed->json->toObject().value("id_token").toString()})
        EXPECT_FALSE(log.contains(secret)) << secret.toStdString();
}

// The expected event follows the account's age: 300 seconds or less, or a creation time in the
// future, counts as a sign-up, and 301 counts as a login.
struct FacebookCase {
    qint64 createdSecondsAgo;
    const char* event;
};

TEST_F(AuthenticationServiceTest, AFacebookLoginStoresEverythingAndReportsSignupByAccountAge) {
    for (const FacebookCase& c :
         {FacebookCase{300, "signup facebook"}, FacebookCase{301, "login facebook"},
          FacebookCase{-60, "signup facebook"}}) {
        SCOPED_TRACE(c.createdSecondsAgo);
        // All three cases run in one test, so each resets the backend and the recorded events
        // before it starts.
        resetBackend();
        analytics->events.clear();
        const auto kit = std::make_shared<FakeLoginKit>();
        IdentityLoginKit::setFactory([kit](const QString&, const QUrl&) { return kit; });
        APIManager::shared(); // the manager observes the logout from its creation on
        // Posting logout sets preventTokenRefresh, and a successful Facebook login must clear it
        // again.
        NotificationCenter::defaultCenter().post(NotificationsConstants::logout());
        ASSERT_TRUE(APIManager::shared().preventTokenRefresh());

        auto outcome = Outcome::make();
        service().facebookLoginWithSuccess(outcome->done(),
                                           [outcome](const auto&) { ++outcome->calls; });
        // Before any result, the kit must be asked to register with the Facebook permissions and
        // then to authenticate with the identity scope as a comma-separated list.
        EXPECT_EQ(kit->calls,
                  (QStringList{"register public_profile,email",
                               "authenticate facebook openid,offline_access,roles,email"}));
        // The token claims another identifier and an email, so the checks below show that the
        // profile values replace the claims.
        const QString idToken = server.issueIdentityToken(QStringLiteral("auth0|fb"), accountEmail,
                                                          nowSeconds() + 3600);
        const IdentityLoginKit::UserProfile profile{
            QStringLiteral("facebook|42"), std::nullopt, QStringLiteral("Ada"),
            QUrl(QStringLiteral("https://example.com/ada.png")),
            clock->now() - std::chrono::seconds(c.createdSecondsAgo)};
        kit->succeed(profile, {idToken, QStringLiteral("refresh-fb")});

        // done() runs once and the failure handler never runs, since both count into calls.
        EXPECT_EQ(outcome->calls, 1);
        EXPECT_FALSE(APIManager::shared().preventTokenRefresh());
        EXPECT_EQ(AccessToken::shared().tokenString(), idToken);
        EXPECT_EQ(AccessToken::shared().refreshTokenString(), u"refresh-fb");
        // The profile overrides what the token's claims gave.
        EXPECT_EQ(User::shared()->identifier(), u"facebook|42");
        EXPECT_FALSE(User::shared()->email());
        EXPECT_EQ(User::shared()->name(), u"Ada");
        EXPECT_EQ(User::shared()->pictureURL(), profile.pictureURL);
        // The university must hold the same shared user object.
        EXPECT_EQ(LMRUniversity::sharedUniversity().user(), User::shared());
        EXPECT_EQ(analytics->events, QStringList{c.event});
    }
}

TEST_F(AuthenticationServiceTest, AFailedFacebookLoginClearsTheKitFirstEvenWithoutACallback) {
    const auto kit = std::make_shared<FakeLoginKit>();
    IdentityLoginKit::setFactory([kit](const QString&, const QUrl&) { return kit; });
    const IdentityLoginKit::Error error{IdentityLoginKit::Error::Kind::Cancelled,
                                        QStringLiteral("cancelled")};

    // With both callbacks empty, a failure must still end with the kit being cleared.
    service().facebookLoginWithSuccess({}, {});
    kit->fail(error);
    EXPECT_EQ(kit->calls.last(), u"clear");

    // The kit keeps the callback: a callback that owned the kit would never be freed.
    service().facebookLoginWithSuccess({}, [calls = &kit->calls](const IdentityLoginKit::Error&) {
        *calls << QStringLiteral("failure");
    });
    kit->fail(error);
    EXPECT_EQ(kit->calls.mid(kit->calls.size() - 2), (QStringList{"clear", "failure"}));
    // A failed login stores no token and reports no analytics event.
    EXPECT_FALSE(AccessToken::shared().tokenString());
    EXPECT_TRUE(analytics->events.isEmpty());
}

// No fake factory is installed here, so the real desktop path runs and must fail with Unavailable.
TEST_F(AuthenticationServiceTest, OnTheDesktopFacebookIsUnavailable) {
    std::optional<IdentityLoginKit::Error> error;
    service().facebookLoginWithSuccess({}, [&](const IdentityLoginKit::Error& e) { error = e; });
    EXPECT_FALSE(error); // never before the call returns
    ASSERT_TRUE(test::waitUntil([&] { return error.has_value(); }));
    EXPECT_EQ(error->kind, IdentityLoginKit::Error::Kind::Unavailable);
}

} // namespace
