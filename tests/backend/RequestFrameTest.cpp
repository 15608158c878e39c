#include "StandInTest.h"

#include "core/backend/AuthenticationService.h"
#include "core/backend/DeviceTokensService.h"
#include "core/backend/MultiAppService.h"
#include "core/backend/PusherService.h"
#include "core/constants/NetworkConstants.h"
#include "core/constants/NotificationsConstants.h"
#include "core/platform/AlertPresenter.h"
#include "core/platform/Localization.h"
#include "core/platform/NotificationCenter.h"

using namespace quillo;
using test::Outcome;

namespace {

const QString visitsPath = QStringLiteral("/api/v1/user/visits");
const QString delegationPath = QStringLiteral("/identity/delegation");

class RequestFrameTest : public test::StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        // The lambda captures the shared pointer by value, so the hook shares ownership of the
        // list with the fixture rather than pointing into it.
        AlertPresenter::setHook([alerts = alerts](const Alert& alert) { alerts->append(alert); });
    }
    void TearDown() override {
        // The hook is cleared before the base teardown so that no alert raised afterwards reaches
        // this fixture's list.
        AlertPresenter::setHook(nullptr);
        StandInTest::TearDown();
    }

    // Starts a visit registration without waiting for it, so a test can start several requests
    // before any of them is answered.
    static std::shared_ptr<Outcome> registerVisit() {
        auto outcome = Outcome::make();
        MultiAppService::shared().registerAppVisitWithSuccess(outcome->done(), outcome->failure());
        return outcome;
    }

    // Holds every answer of the identity service's refresh for `ms`.
    void delayRefreshes(int ms) {
        server.addFault({QStringLiteral("POST"), delegationPath, 0, {}, "application/json", ms});
    }

    // Returns the authorization header of the first recorded request with that path, or an empty
    // string when no request matched.
    QString authorizationOf(const QString& path) const {
        for (const auto& request : server.requests()) {
            if (request.path == path)
                return request.header(QStringLiteral("authorization"));
        }
        return {};
    }

    // Held through a shared pointer so that the alert hook installed in SetUp can append to it.
    const std::shared_ptr<QList<Alert>> alerts = std::make_shared<QList<Alert>>();
    QList<LogoutReason> logouts;
    // Registered when the fixture is constructed, so every logout posted during a test adds its
    // reason to logouts.
    const NotificationCenter::Observer logoutObserver =
        NotificationCenter::defaultCenter().addObserver(
            NotificationsConstants::logout(), [this](const Notification& posted) {
                logouts.append(NotificationsConstants::logoutReason(posted));
            });

    // Mimics a logout as the client sees it: the stored token info is dropped first, and then the
    // notification is posted, which logoutObserver also receives.
    static void logout() {
        AccessToken::shared().removeInfo();
        NotificationCenter::defaultCenter().post(NotificationsConstants::logout());
    }
};

// The threshold is 300 seconds. A token with 300 or 3600 seconds left goes out unchanged. With 299
// or -5 seconds left, or with only a refresh token stored, a refresh runs first, so the paths are
// the delegation and then the visit.
TEST_F(RequestFrameTest, ATokenValidForThreeHundredSecondsMoreIsSentAndOneSecondLessIsRefreshed) {
    struct Case {
        std::optional<qint64> expiresIn; // none: only a refresh token is stored
        bool refreshed;
    };
    const QList<Case> cases{
        {300, false}, {3600, false}, {299, true}, {-5, true}, {std::nullopt, true}};
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // The trace prints -1 for the case that stores only a refresh token.
        SCOPED_TRACE(c.expiresIn.value_or(-1));
        // Backend, request log and breadcrumbs are reset in each case so that the path lists and
        // breadcrumb counts cover that case alone.
        resetBackend();
        server.clearRequests();
        BreadcrumbLog::shared().clearRecent();
        const QString email = QStringLiteral("learner%1@example.com").arg(i);
        if (c.expiresIn) {
            signIn(*c.expiresIn, email);
        } else {
            // An account is created on the server and only its refresh token is stored, leaving no
            // access token at all.
            const QString sub = server.createAccount(email, QStringLiteral("secret"));
            AccessToken::shared().setRefreshTokenString(server.issueTokens(sub).refreshToken);
        }
        const std::optional<QString> before = AccessToken::shared().tokenString();

        const auto visit = registerVisit();
        test::waitForAll({visit});
        EXPECT_FALSE(visit->error);
        if (c.refreshed) {
            EXPECT_EQ(requestPaths(), (QStringList{delegationPath, visitsPath}));
            EXPECT_EQ(breadcrumbsContaining(QStringLiteral("Token needs updating.")).size(), 1);
            EXPECT_NE(AccessToken::shared().tokenString(), before);
        } else {
            EXPECT_EQ(requestPaths(), QStringList{visitsPath});
            EXPECT_TRUE(breadcrumbsContaining(QStringLiteral("Token needs updating.")).isEmpty());
        }
        // In both branches the visit must carry whatever token is stored once it has finished.
        EXPECT_EQ(authorizationOf(visitsPath),
                  QStringLiteral("Bearer ") + *AccessToken::shared().tokenString());
    }
}

// signIn(10) leaves 10 seconds, below the 300-second margin, so the first visit starts a refresh
// and the three requests that follow park behind it.
TEST_F(RequestFrameTest, ParkedRequestsShareOneRefreshAndAreSentInTheOrderTheyCame) {
    signIn(10);
    auto pusher = Outcome::make();
    auto token = Outcome::make();
    const auto first = registerVisit();
    DeviceTokensService::shared().sendToken(QStringLiteral("idfa-1"), TokenType::IDFA,
                                            token->done(), token->failure());
    PusherService::shared().fetchPusherSubscriptionWithSuccess(pusher->done(), pusher->failure());
    const auto last = registerVisit();
    test::waitForAll({first, token, pusher, last});

    EXPECT_EQ(requestPaths().count(delegationPath), 1);
    QStringList sequence;
    // Keeps only non-identity send lines, cut to their last two path segments
    // (".../v1/user/visits" gives "user/visits"), plus the line that reports how many actions are
    // pending.
    for (const QString& line : BreadcrumbLog::shared().recentLines()) {
        if (line.startsWith(u"Sending") && !line.contains(u"/identity/"))
            sequence << line.section(u'/', -2);
        else if (line.startsWith(u"There are"))
            sequence << line;
    }
    // The first visit's send line comes before the report of three pending actions, and the parked
    // requests then follow in the order they were made.
    EXPECT_EQ(sequence, (QStringList{"user/visits", "There are 3 actions pending",
                                     "user/deviceTokens", "events/subscribe", "user/visits"}));
    for (const auto& outcome : {first, token, pusher, last})
        EXPECT_FALSE(outcome->error);
    EXPECT_FALSE(AccessToken::shared().expiringSoon());
}

TEST_F(RequestFrameTest, ARefreshThatDidNotGetThroughFailsTheParkedRequestsAndTheNextTriesAgain) {
    signIn(10);
    // Fails the refresh with a 503. The third request's refresh later gets through, so the fault
    // does not hold for every refresh.
    server.addFault(
        {"POST", delegationPath, 503, R"({"error": "down"})", "application/json", 0, 1});
    const auto first = registerVisit();
    const auto second = registerVisit();
    test::waitForAll({first, second});
    for (const auto& outcome : {first, second}) {
        ASSERT_TRUE(outcome->error);
        EXPECT_EQ(outcome->error->kind(), HttpError::Kind::TokenRefreshFailed);
        EXPECT_EQ(outcome->error->statusCode(), 503);
    }
    // Neither parked visit was sent, because the refresh they waited on failed.
    EXPECT_EQ(requestPaths(), QStringList{delegationPath});
    // The refresh flag is cleared after the failure, which is what lets the third request start a
    // new refresh.
    EXPECT_FALSE(APIManager::shared().tokenBeingRefreshed());
    // A refresh that fails with 503 does not end the sign-in.
    EXPECT_TRUE(logouts.isEmpty());

    const auto third = registerVisit();
    test::waitForAll({third});
    EXPECT_FALSE(third->error);
    // The third request runs its own refresh before the visit is sent.
    EXPECT_EQ(requestPaths(), (QStringList{delegationPath, delegationPath, visitsPath}));
}

// ---- A sign-in the backend no longer accepts ----

TEST_F(RequestFrameTest, ARefusedTokenIsRefreshedOnceAndEachRequestSentOnceMore) {
    // With an hour left no refresh runs before sending. Revoking the tokens makes the backend
    // refuse both visits, which leads to one refresh and one resend of each visit.
    signIn(3600);
    const QString refused = *AccessToken::shared().tokenString();
    server.revokeIdentityTokens();
    const auto first = registerVisit();
    const auto second = registerVisit();
    test::waitForAll({first, second});
    EXPECT_FALSE(first->error);
    EXPECT_FALSE(second->error);
    EXPECT_EQ(requestPaths(),
              (QStringList{visitsPath, visitsPath, delegationPath, visitsPath, visitsPath}));
    const auto requests = server.requests();
    EXPECT_EQ(requests.last().header(QStringLiteral("authorization")),
              QStringLiteral("Bearer ") + *AccessToken::shared().tokenString());
    EXPECT_NE(*AccessToken::shared().tokenString(), refused);
    EXPECT_TRUE(logouts.isEmpty());
    EXPECT_TRUE(alerts->isEmpty());

    // A refusal that arrives after another request's refresh replaced the token sends its
    // request again at once: one refresh for both.
    server.clearRequests();
    server.revokeIdentityTokens();
    // Holds the refusal of a visit for 500 ms, so that its 401 arrives after the other visit's
    // refresh has already replaced the token.
    server.addFault(
        {"POST", visitsPath, 401, R"({"code": "unauthorized"})", "application/json", 500, 1});
    const auto slow = registerVisit();
    const auto quick = registerVisit();
    test::waitForAll({slow, quick});
    EXPECT_FALSE(slow->error);
    EXPECT_FALSE(quick->error);
    EXPECT_EQ(requestPaths(),
              (QStringList{visitsPath, visitsPath, delegationPath, visitsPath, visitsPath}));
    EXPECT_TRUE(logouts.isEmpty());
}

// Each case must end with both visits failed, exactly one logout with reason signInLost, one alert
// with the localized title and message, and one breadcrumb saying the sign-in is no longer
// accepted.
TEST_F(RequestFrameTest, ASignInThatStaysRefusedIsEndedOnceWithOneNotice) {
    struct Case {
        const char* name;
        qint64 expiresIn;
        std::function<void(standin::StandInServer&)> refuse;
        QStringList paths;
    };
    const auto restarted = [](standin::StandInServer& backend) {
        // What a restart of the backend does to a client: its tokens and its refresh token are
        // unknown there.
        backend.revokeIdentityTokens();
        backend.setRefreshFails(true);
    };
    // With an hour left, both visits are refused and the refresh fails. With 10 seconds left, the
    // refresh runs first and fails, so no visit is sent. In the last case the refresh succeeds,
    // yet both resent visits are refused again and no second refresh follows.
    const Case cases[] = {
        {"backend restarted", 3600, restarted, {visitsPath, visitsPath, delegationPath}},
        {"refresh token refused before the request", 10, restarted, {delegationPath}},
        {"even a fresh token refused",
         3600,
         [](standin::StandInServer& backend) {
             backend.addFault({"", "/api/", 401, R"({"code": "unauthorized"})"});
         },
         {visitsPath, visitsPath, delegationPath, visitsPath, visitsPath}},
    };
    // Each case resets every piece of state that an earlier case may have changed: faults, refresh
    // failure, request log, logouts, alerts and breadcrumbs.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetBackend();
        server.clearFaults();
        server.setRefreshFails(false);
        server.clearRequests();
        logouts.clear();
        alerts->clear();
        BreadcrumbLog::shared().clearRecent();
        // Building the email from the case name gives each case its own account.
        signIn(c.expiresIn, QStringLiteral("%1@example.com").arg(QString::fromLatin1(c.name)));
        c.refuse(server);

        const auto first = registerVisit();
        const auto second = registerVisit();
        test::waitForAll({first, second});
        EXPECT_TRUE(first->error);
        EXPECT_TRUE(second->error);
        EXPECT_EQ(requestPaths(), c.paths);
        ASSERT_EQ(logouts.size(), 1);
        EXPECT_EQ(logouts[0], LogoutReason::signInLost);
        ASSERT_EQ(alerts->size(), 1);
        EXPECT_EQ(alerts->constFirst().title,
                  Localization::localizedString(QStringLiteral("SignInEndedTitle")));
        EXPECT_EQ(alerts->constFirst().message,
                  Localization::localizedString(QStringLiteral("SignInEndedMessage")));
        EXPECT_EQ(breadcrumbsContaining(QStringLiteral("The sign-in is no longer accepted")).size(),
                  1);
    }
}

// The refresh is needed because of signIn(10), but the server now issues tokens that last 299
// seconds, still below the 300-second margin. The visit therefore fails as TokenRefreshFailed and
// is never sent.
TEST_F(RequestFrameTest, ARefreshThatGivesNoFreshTokenFailsTheParkedRequests) {
    signIn(10);
    server.setTokenLifetime(299);
    const auto visit = registerVisit();
    test::waitForAll({visit});
    ASSERT_TRUE(visit->error);
    EXPECT_EQ(visit->error->kind(), HttpError::Kind::TokenRefreshFailed);
    EXPECT_EQ(requestPaths(), QStringList{delegationPath});
}

// Nothing signs in here, so no refresh token is stored and the request is failed before anything
// reaches the server.
TEST_F(RequestFrameTest, WithoutARefreshTokenNothingIsSentAndTheRequestFailsAsNotSignedIn) {
    const auto visit = registerVisit();
    test::waitForAll({visit});
    ASSERT_TRUE(visit->error);
    EXPECT_EQ(visit->error->kind(), HttpError::Kind::NotSignedIn);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(breadcrumbsContaining(
                  QStringLiteral("Token is being refreshed without a refreshTokenString. It might "
                                 "have not being restored yet"))
                  .size(),
              1);
}

// The login goes straight to the identity endpoint without a refresh check, even though no token
// is stored yet.
TEST_F(RequestFrameTest, IdentityServiceRequestsSkipTheTokenCheck) {
    server.createAccount(QStringLiteral("ada@example.com"), QStringLiteral("secret-password"));
    auto login = Outcome::make();
    AuthenticationService::shared().loginWith(QStringLiteral("ada@example.com"),
                                              QStringLiteral("secret-password"), login->success(),
                                              login->failure());
    test::waitForAll({login});
    EXPECT_FALSE(login->error);
    EXPECT_EQ(requestPaths(), QStringList{"/identity/oauth/ro"});
    EXPECT_TRUE(breadcrumbsContaining(QStringLiteral("Token needs updating.")).isEmpty());
}

TEST_F(RequestFrameTest, TheSendLineNamesTheMethodAndTheEndpointOnly) {
    signIn(3600);
    const auto visit = registerVisit();
    test::waitForAll({visit});
    // Exactly one send line is expected, holding only the method and the full URL.
    EXPECT_EQ(breadcrumbsContaining(QStringLiteral("Sending request")),
              QStringList{QStringLiteral("Sending request of type:POST to Endpoint:") +
                          server.backendBaseUrl().toString() + QStringLiteral("/v1/user/visits")});
}

// get, post and patch send GET, POST and PATCH in that order. The patch takes no progress
// callback. The second half replaces the session manager and checks that the next request uses it.
TEST_F(RequestFrameTest, TheMethodConveniencesAndAReplacedSession) {
    const QString sub = signIn(3600);
    MultiAppService& service = MultiAppService::shared();
    int progressReports = 0;
    const auto progress = [&progressReports](qint64, qint64) { ++progressReports; };
    auto read = Outcome::make(), visit = Outcome::make(), goal = Outcome::make();
    service.get(QStringLiteral("user/settings"), std::nullopt, progress, read->success(),
                read->failure());
    service.post(QStringLiteral("user/visits"), QJsonObject{{"appName", "quillo"}}, progress,
                 visit->success(), visit->failure());
    service.patch(QStringLiteral("user/settings"), QJsonObject{{"dailyLessonsGoal", 3}},
                  goal->success(), goal->failure());
    test::waitForAll({read, visit, goal});
    EXPECT_FALSE(read->error || visit->error || goal->error);
    QStringList sent;
    for (const auto& request : server.requests())
        sent << request.method + u' ' + request.path;
    EXPECT_EQ(sent, (QStringList{"GET /api/v1/user/settings", "POST /api/v1/user/visits",
                                 "PATCH /api/v1/user/settings"}));
    EXPECT_EQ(server.dailyLessonsGoal(sub), 3);
    // The progress callback handed to get and post runs at least once.
    EXPECT_GT(progressReports, 0);

    // The next request leaves through the replacement, with its headers.
    RequestSerializer serializer = NetworkConstants::jsonRequestSerializer();
    // The replacement client takes its headers from this serializer, including the current bearer
    // token, so both are set before it is built.
    serializer.setValue(QStringLiteral("X-Session"), QStringLiteral("replaced"));
    serializer.setValue(NetworkConstants::authorizationFieldKey(),
                        QStringLiteral("Bearer ") + *AccessToken::shared().tokenString());
    service.setSessionManager(std::make_unique<HttpClient>(
        NetworkConstants::apiBaseURL(), serializer,
        QSet<QString>{NetworkConstants::applicationJSONContentType()}));
    server.clearRequests();
    auto again = Outcome::make();
    service.get(QStringLiteral("user/settings"), std::nullopt, nullptr, again->success(),
                again->failure());
    test::waitForAll({again});
    EXPECT_FALSE(again->error);
    ASSERT_EQ(server.requests().size(), 1);
    // Looked up in lowercase, like the authorization checks elsewhere in these tests.
    EXPECT_EQ(server.requests().first().header(QStringLiteral("x-session")), u"replaced");
}

TEST_F(RequestFrameTest, LogoutDuringARefreshCancelsTheParkedRequestsAndDropsTheAnswer) {
    signIn(10);
    // With the refresh held for 300 ms, the wait below ensures the logout happens while the
    // refresh request is still unanswered.
    delayRefreshes(300);
    const auto first = registerVisit();
    const auto second = registerVisit();
    ASSERT_TRUE(test::waitUntil([&] { return !server.requests().isEmpty(); }));

    logout();
    test::waitForAll({first, second});
    for (const auto& outcome : {first, second}) {
        ASSERT_TRUE(outcome->error);
        EXPECT_EQ(outcome->error->kind(), HttpError::Kind::Cancelled);
    }
    // Waits until the delayed refresh answer has been logged. The checks that follow see the state
    // after that answer: no token is kept, refresh stays prevented, and the multi-app service
    // holds neither a token nor an authorization header.
    ASSERT_TRUE(test::waitUntil(
        [] { return !breadcrumbsContaining(QStringLiteral("Token refreshed")).isEmpty(); }));
    test::roundTripTo(server);
    EXPECT_FALSE(AccessToken::shared().tokenString());
    EXPECT_EQ(requestPaths(), QStringList{delegationPath}); // the logout itself refreshed nothing
    EXPECT_TRUE(APIManager::shared().preventTokenRefresh());
    EXPECT_FALSE(MultiAppService::shared().token());
    EXPECT_FALSE(MultiAppService::shared().sessionManager().requestSerializer().value(
        NetworkConstants::authorizationFieldKey()));
}

TEST_F(RequestFrameTest, ARefreshBegunBeforeALoginCannotStoreTheOldAccountsToken) {
    const QString ada = signIn(10);
    // Ada's token has 10 seconds left, so her visit parks behind a refresh held for 300 ms, and
    // Bob signs in before it is answered.
    delayRefreshes(300);
    const auto visit = registerVisit();
    ASSERT_TRUE(test::waitUntil([&] { return !server.requests().isEmpty(); }));

    // Another learner signs in while Ada's refresh is under way: Ada's parked visit is cancelled
    // rather than sent under Bob's token.
    const QString bob = signIn(3600, QStringLiteral("bob@example.com"));
    const QString bobsToken = *AccessToken::shared().tokenString();
    test::waitForAll({visit});
    ASSERT_TRUE(visit->error);
    EXPECT_EQ(visit->error->kind(), HttpError::Kind::Cancelled);
    ASSERT_TRUE(test::waitUntil(
        [] { return !breadcrumbsContaining(QStringLiteral("Token refreshed")).isEmpty(); }));
    test::roundTripTo(server);
    // Ada's late refresh answer leaves Bob's token in place, and no visit is recorded for either
    // account.
    EXPECT_EQ(AccessToken::shared().tokenString(), bobsToken);
    EXPECT_EQ(User::shared()->email(), u"bob@example.com");
    EXPECT_TRUE(server.visits(bob).isEmpty());
    EXPECT_TRUE(server.visits(ada).isEmpty());
}

TEST_F(RequestFrameTest, AnAnswerThatComesAfterALogoutOrAnotherLoginFailsAsCancelled) {
    enum class Then { logout, otherLogin, sameSession };
    for (const Then then : {Then::logout, Then::otherLogin, Then::sameSession}) {
        SCOPED_TRACE(int(then));
        resetBackend();
        server.clearFaults();
        signIn(3600, QStringLiteral("ada%1@example.com").arg(int(then)));
        server.clearRequests();
        // Both answers are held for 200 ms, and the device-token request gets a 500, so the logout
        // or second login happens while both requests are in flight.
        server.addFault({QStringLiteral("POST"), visitsPath, 0, {}, "application/json", 200});
        server.addFault({QStringLiteral("POST"), QStringLiteral("/api/v1/user/deviceTokens"), 500,
                         R"({"code": "down"})", "application/json", 200});
        const auto visit = registerVisit();
        auto token = Outcome::make();
        DeviceTokensService::shared().sendToken(QStringLiteral("idfa-1"), TokenType::IDFA,
                                                token->done(), token->failure());
        // Waits until both requests have reached the server, so that only their answers are
        // outstanding when the session changes.
        ASSERT_TRUE(test::waitUntil([&] { return server.requests().size() == 2; }));

        if (then == Then::logout)
            logout();
        else if (then == Then::otherLogin)
            signIn(3600, QStringLiteral("bob%1@example.com").arg(int(then)));
        test::waitForAll({visit, token});

        // With the session unchanged, each caller gets its own answer. After a logout or another
        // login, both fail as Cancelled, including the visit that the server answered without
        // error.
        if (then == Then::sameSession) {
            EXPECT_FALSE(visit->error);
            ASSERT_TRUE(token->error);
            EXPECT_EQ(token->error->statusCode(), 500);
        } else {
            for (const auto& outcome : {visit, token}) {
                ASSERT_TRUE(outcome->error);
                EXPECT_EQ(outcome->error->kind(), HttpError::Kind::Cancelled);
            }
        }
    }
}

TEST_F(RequestFrameTest, EmptyingTheIdentityTokenRefreshesAtOnceAndTheServicesKeepTheirHeader) {
    MultiAppService::shared();
    signIn(3600);
    const std::optional<QString> token = AccessToken::shared().tokenString();
    // The first emptying starts a refresh held for 100 ms, and the second starts another while the
    // first is still running. Two refreshes and two "Token refreshed" breadcrumbs are expected.
    delayRefreshes(100);
    AccessToken::shared().setTokenString(std::nullopt);
    AccessToken::shared().setTokenString(std::nullopt); // a second refresh, though one is running
    // While the refreshes are under way, the multi-app service keeps the previous token.
    EXPECT_EQ(MultiAppService::shared().token(), token);
    ASSERT_TRUE(test::waitUntil(
        [] { return breadcrumbsContaining(QStringLiteral("Token refreshed")).size() == 2; }));
    EXPECT_EQ(requestPaths().count(delegationPath), 2);
    EXPECT_FALSE(AccessToken::shared().expiringSoon());
    // After both refreshes the service holds the same token as the identity store.
    EXPECT_EQ(MultiAppService::shared().token(), AccessToken::shared().tokenString());
}

} // namespace
