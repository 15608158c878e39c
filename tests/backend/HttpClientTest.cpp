/*
 * Exercises HttpClient against a local server. It covers how answers become JSON results or typed
 * HttpError kinds, how transport failures, timeouts and cancellation surface, how held traffic is
 * released, and which headers, queries and bodies reach the server. The fixture starts the server
 * and builds clients that carry a User-Agent header and accept only application/json. Its send
 * helper blocks until the outcome arrives. Faults registered on the server set each canned status,
 * body, content type and delay.
 */
#include "StandInTest.h"

#include "app/RealtimeClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>

#include <cstdio>
#include <cstdlib>

using namespace quillo;
using test::Outcome;

namespace {

class HttpClientTest : public test::IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        // Every test needs the server listening before a client is built from its base URL.
        ASSERT_TRUE(server.listen());
    }

    // The serializer is taken by value, so the User-Agent set here goes into the client's copy and
    // the caller's serializer is left as it was.
    std::unique_ptr<HttpClient> makeClient(
        RequestSerializer serializer = RequestSerializer(RequestSerializer::Encoding::JSON)) {
        serializer.setValue(QStringLiteral("User-Agent"), QStringLiteral("QuilloTests/1"));
        return std::make_unique<HttpClient>(server.backendBaseUrl(), std::move(serializer),
                                            QSet<QString>{QStringLiteral("application/json")});
    }

    // Appends the path to the backend base text; the faults show that base ends in "/api", so
    // url("/answer") is served at "/api/answer".
    QUrl url(const QString& path) const { return QUrl(server.backendBaseUrl().toString() + path); }

    // Sends and waits for the one callback.
    Outcome send(HttpClient& client, HttpClient::Method method, const QUrl& target,
                 const std::optional<QJsonObject>& parameters = std::nullopt) {
        auto outcome = Outcome::make();
        client.send(method, target, parameters, {}, outcome->success(), outcome->failure());
        // Callbacks must come later through the event loop, never from inside send.
        EXPECT_EQ(outcome->calls, 0) << "a callback ran before send returned";
        test::waitForAll({outcome});
        return *outcome;
    }

    standin::StandInServer server;
};

struct AnswerCase {
    const char* name;
    int status;
    QByteArray contentType;
    QByteArray body;
    std::optional<HttpError::Kind> failure; // none: success
    // The expected decoded body; std::nullopt where an empty body yields no JSON.
    std::optional<QJsonValue> json;
};

// A 2xx answer with an empty body, or a 204 with no content type, succeeds with no JSON. A media
// type other than application/json, even text/json, is refused, though a charset parameter is
// accepted. Any non-2xx status is an HttpStatus error whatever its body.
TEST_F(HttpClientTest, AnswersAreCheckedByStatusMediaTypeAndJson) {
    const QList<AnswerCase> cases{
        {"object", 200, "application/json", R"({"a":1})", {}, QJsonObject{{"a", 1}}},
        {"charset parameter",
         200,
         "application/json; charset=utf-8",
         "[1,2]",
         {},
         QJsonArray{1, 2}},
        {"scalar", 201, "application/json", "42", {}, QJsonValue(42)},
        {"empty body", 200, "application/json", "", {}, std::nullopt},
        {"no content at all", 204, "", "", {}, std::nullopt},
        {"other JSON type", 200, "text/json", "{}", HttpError::Kind::UnacceptableContentType, {}},
        {"html", 200, "text/html", R"({"a":1})", HttpError::Kind::UnacceptableContentType, {}},
        {"broken JSON", 200, "application/json", R"({"a":)", HttpError::Kind::UndecodableJson, {}},
        {"two values", 200, "application/json", "1,2", HttpError::Kind::UndecodableJson, {}},
        {"client error",
         400,
         "application/json",
         R"({"code":"user_exists"})",
         HttpError::Kind::HttpStatus,
         {}},
        {"server error page", 502, "text/html", "<html></html>", HttpError::Kind::HttpStatus, {}},
    };
    auto client = makeClient();
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases' faults are cleared so only this case's answer matches "/api/answer"; the
        // empty method field matches the GET.
        server.clearFaults();
        server.addFault({{}, QStringLiteral("/api/answer"), c.status, c.body, c.contentType});
        const Outcome outcome = send(*client, HttpClient::Method::GET, url("/answer"));
        if (c.failure) {
            ASSERT_TRUE(outcome.error);
            EXPECT_EQ(outcome.error->kind(), *c.failure);
            // Every error keeps the status and raw body it came with, so callers can read server
            // error fields from them.
            EXPECT_EQ(outcome.error->statusCode(), c.status);
            EXPECT_EQ(outcome.error->body(), c.body);
        } else {
            EXPECT_FALSE(outcome.error);
            EXPECT_EQ(outcome.json, c.json);
        }
    }
}

TEST_F(HttpClientTest, AnUnreachableServerIsATransportFailure) {
    // Binding a loopback port and closing it again leaves a port with nothing listening, so the
    // connection is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    auto client = makeClient();
    const Outcome outcome = send(*client, HttpClient::Method::GET,
                                 QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(port)));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->kind(), HttpError::Kind::Transport);
    // A transport failure carries status 0 because no HTTP answer arrived.
    EXPECT_EQ(outcome.error->statusCode(), 0);
}

TEST_F(HttpClientTest, AnAnswerThatNeverComesFailsAfterTheTransferTimeout) {
    // The answer is held back 3000 ms, well past the 200 ms transfer timeout set below.
    server.addFault({{}, QStringLiteral("/api/slow"), 0, {}, "application/json", 3000});
    auto client = makeClient();
    client->setTransferTimeout(std::chrono::milliseconds(200));
    const Outcome outcome = send(*client, HttpClient::Method::GET, url("/slow"));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->kind(), HttpError::Kind::Transport);
}

// Each timed-out request must give its connection back: a host gets only a few at a time.
TEST_F(HttpClientTest, ABackendThatAnswersAgainIsReachedAtOnceAfterManyTimeouts) {
    constexpr int hungRequests = 8;
    // This path is held for 600000 ms, so each request to it can only end by the client's timeout.
    server.addFault({{}, QStringLiteral("/api/hang"), 0, {}, "application/json", 600000});
    server.addFault({{}, QStringLiteral("/api/answer"), 200, R"({"a":1})", "application/json"});
    auto client = makeClient();
    client->setTransferTimeout(std::chrono::milliseconds(200));
    for (int i = 0; i < hungRequests; ++i) {
        SCOPED_TRACE(i);
        const Outcome hung = send(*client, HttpClient::Method::GET, url("/hang"));
        ASSERT_TRUE(hung.error);
        EXPECT_EQ(hung.error->kind(), HttpError::Kind::Transport);
    }
    // All eight reaching the server shows none was queued behind an earlier hung one.
    EXPECT_EQ(server.requests().size(), hungRequests) << "each went out";

    // A request left waiting for a connection would time out as well.
    const Outcome answered = send(*client, HttpClient::Method::GET, url("/answer"));
    EXPECT_FALSE(answered.error);
    EXPECT_EQ(answered.json, QJsonValue(QJsonObject{{"a", 1}}));
    EXPECT_EQ(server.requests().size(), hungRequests + 1);
}

TEST_F(HttpClientTest, DestroyingTheClientCancelsItsRequestsWithOneCallbackEach) {
    server.addFault({{}, QStringLiteral("/api/slow"), 0, {}, "application/json", 2000});
    auto client = makeClient();
    auto outcome = Outcome::make();
    client->send(HttpClient::Method::GET, url("/slow"), std::nullopt, {}, outcome->success(),
                 outcome->failure());
    // Waiting until the server has the request makes the reset cancel a transfer under way rather
    // than one not yet sent.
    ASSERT_TRUE(test::waitUntil([&] { return !server.requests().isEmpty(); }));
    client.reset();
    EXPECT_EQ(outcome->calls, 0); // not from inside the destructor
    test::waitForAll({outcome});
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->kind(), HttpError::Kind::Cancelled);
}

// The network is held while the application's first frame is painted.
TEST_F(HttpClientTest, RequestsMadeWhileTheNetworkIsHeldGoOutOnRelease) {
    server.addFault({{}, QStringLiteral("/api/answer"), 200, R"({"a":1})", "application/json"});
    // hold() comes before both clients are built, so both requests are made while the network is
    // held.
    NetworkStack::hold();
    auto client = makeClient();
    auto gone = makeClient();
    auto waited = Outcome::make();
    auto cancelled = Outcome::make();
    client->send(HttpClient::Method::GET, url("/answer"), std::nullopt, {}, waited->success(),
                 waited->failure());
    gone->send(HttpClient::Method::GET, url("/answer"), std::nullopt, {}, cancelled->success(),
               cancelled->failure());
    // Destroying the second client while its request is still queued must cancel it without it
    // ever being sent.
    gone.reset();
    test::waitForAll({cancelled});
    test::roundTripTo(server);
    EXPECT_EQ(waited->calls, 0);
    EXPECT_TRUE(server.requests().isEmpty());

    // Release sends the live client's queued request; the cancelled one stays dropped, so the
    // server sees exactly one.
    NetworkStack::release();
    test::waitForAll({waited});
    test::roundTripTo(server);
    EXPECT_EQ(waited->json, QJsonValue(QJsonObject{{"a", 1}}));
    ASSERT_TRUE(cancelled->error);
    EXPECT_EQ(cancelled->error->kind(), HttpError::Kind::Cancelled);
    EXPECT_EQ(cancelled->calls, 1);
    EXPECT_EQ(server.requests().size(), 1) << "the cancelled request never went out";
}

// Runs in a process of its own, where the network plugin has not been loaded yet.
TEST_F(HttpClientTest, WithoutTheNetworkPluginRequestsFailOnceAndTheRealtimeClientStops) {
    // The threadsafe style re-runs the test binary for the child, so the child starts with nothing
    // loaded, as the comment above needs.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In the child, both requests must fail once each with Transport, neither callback may run
    // before send returns, and exactly one warning may be counted. A RealtimeClient pointed at
    // port 1 must end Failed, and the server must see no request. std::_Exit returns the verdict
    // as the exit code without running destructors, and the stderr line shows the values when the
    // code is 1.
    EXPECT_EXIT(
        {
            const int& warnings = test::withoutPlugins();
            auto client = makeClient();
            auto first = Outcome::make();
            auto second = Outcome::make();
            client->send(HttpClient::Method::GET, url("/answer"), std::nullopt, {},
                         first->success(), first->failure());
            client->send(HttpClient::Method::POST, url("/answer"), QJsonObject{{"a", 1}}, {},
                         second->success(), second->failure());
            const bool early = first->calls + second->calls != 0;
            test::waitForAll({first, second});
            test::runQueued();

            Settings::setOverride(QStringLiteral("realtimeURL"),
                                  QStringLiteral("ws://127.0.0.1:1"));
            RealtimeClient realtime(QStringLiteral("key"));
            realtime.connect();

            const bool failed = first->calls == 1 && second->calls == 1 && first->error &&
                                second->error &&
                                first->error->kind() == HttpError::Kind::Transport &&
                                second->error->kind() == HttpError::Kind::Transport;
            std::fprintf(stderr, "early %d, failed %d, warnings %d, realtime %d\n", early, failed,
                         warnings, int(realtime.state()));
            std::_Exit(!early && failed && warnings == 1 &&
                               realtime.state() == RealtimeClient::State::Failed &&
                               server.requests().isEmpty()
                           ? 0
                           : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Keys come out sorted ("b key", count, flag, name, password). Spaces become %20, ~._- stay as
// they are, and + & = % are escaped. Numbers and booleans are written as their JSON text, and
// non-ASCII text is escaped byte by byte as UTF-8, so ë becomes %C3%AB and € becomes %E2%82%AC.
TEST(RequestSerializer, FormEncodingEscapesStrictlyAndSortsKeys) {
    const QJsonObject fields{{"password", "a+b&c=d%e f"},
                             {"name", QString::fromUtf8("Zoë €")},
                             {"b key", "~._-"},
                             {"count", 3},
                             {"flag", true}};
    EXPECT_EQ(RequestSerializer::formEncode(fields),
              "b%20key=~._-&count=3&flag=true&name=Zo%C3%AB%20%E2%82%AC&"
              "password=a%2Bb%26c%3Dd%25e%20f");
}

TEST_F(HttpClientTest, TheServerReceivesHeadersParametersAndBodiesAsSent) {
    // The form serializer carries its own Content-Type and Authorization; makeClient adds the
    // User-Agent to its copy.
    RequestSerializer form(RequestSerializer::Encoding::Form);
    form.setValue(QStringLiteral("Content-Type"),
                  QStringLiteral("application/x-www-form-urlencoded"));
    form.setValue(QStringLiteral("Authorization"), QStringLiteral("Bearer abc"));
    auto client = makeClient(form);
    server.addFault({{}, QStringLiteral("/api/echo"), 200, "{}", "application/json"});
    // The password mixes form delimiters, a percent sign, a space and non-ASCII text, so any
    // encoding mismatch shows.
    const QString password = QString::fromUtf8("p+a&s=s%w ö€");

    send(*client, HttpClient::Method::POST, url("/echo"),
         QJsonObject{{"password", password}, {"user", "ada"}});
    // A GET keeps the query it already has and adds its parameters after it.
    send(*client, HttpClient::Method::GET, url("/echo?from=2017-03-14T09:05:03.250%2B01:00"),
         QJsonObject{{"b", "&"}, {"a", password}});
    // Replacing the serializer replaces its headers too, so the PATCH below goes out without
    // Authorization.
    client->setRequestSerializer(RequestSerializer(RequestSerializer::Encoding::JSON));
    send(*client, HttpClient::Method::PATCH, url("/echo"), QJsonObject{{"goal", 3}});

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].method, u"POST");
    EXPECT_EQ(requests[0].header("content-type"), u"application/x-www-form-urlencoded");
    EXPECT_EQ(requests[0].header("user-agent"), u"QuilloTests/1");
    EXPECT_EQ(requests[0].header("authorization"), u"Bearer abc");
    EXPECT_EQ(standin::HttpRequest::decodeForm(requests[0].body).value("password"), password);

    EXPECT_EQ(requests[1].method, u"GET");
    EXPECT_TRUE(requests[1].body.isEmpty());
    // The %2B already in the URL reaches the server as a plus sign, so the existing query is not
    // escaped a second time.
    EXPECT_EQ(requests[1].query.value("from"), u"2017-03-14T09:05:03.250+01:00");
    EXPECT_EQ(requests[1].query.value("a"), password);
    EXPECT_EQ(requests[1].query.value("b"), u"&");

    EXPECT_EQ(requests[2].method, u"PATCH");
    EXPECT_FALSE(requests[2].headers.contains("authorization"));
    EXPECT_EQ(QJsonDocument::fromJson(requests[2].body).object(), (QJsonObject{{"goal", 3}}));
}

TEST_F(HttpClientTest, ProgressFollowsTheDownloadOfAGet) {
    // One JSON string of 4096 characters gives a body of a few kilobytes to download.
    const QByteArray body = QJsonDocument(QJsonArray{QString(4096, u'x')}).toJson();
    server.addFault({{}, QStringLiteral("/api/big"), 200, body, "application/json"});
    auto client = makeClient();
    qint64 lastDone = -1;
    bool finished = false;
    client->send(
        HttpClient::Method::GET, url("/big"), std::nullopt,
        [&](qint64 done, qint64) { lastDone = done; },
        [&](const HttpResponse&, const std::optional<QJsonValue>&) { finished = true; },
        [&](const HttpError&) { finished = true; });
    ASSERT_TRUE(test::waitUntil([&] { return finished; }));
    // The progress reported by the time the answer arrives must reach the whole body's size; the
    // total argument is not checked.
    EXPECT_EQ(lastDone, body.size());
}

} // namespace
