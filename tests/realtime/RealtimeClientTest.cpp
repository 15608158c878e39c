/*
 * Tests RealtimeClient against a local RealtimeServer wired to the backend test server. The tests
 * cover connecting, authorising private channels, delivering bound events, unsubscribing,
 * resubscribing after drops, keepalive pings, reconnect backoff, message size limits and which
 * service addresses are accepted. SetUp gives the server a known secret, points the "realtimeURL"
 * setting at it and builds a client with short timings. Tests then observe the client through its
 * own state and signals and through what the server recorded. Delivery is asynchronous, so checks
 * that something did not happen first run pingPong or connectAndLeave, which ensure an unwanted
 * message or reconnection would already have arrived.
 */
#include "backend/StandInTest.h"

#include "core/app/RealtimeChannelAuthorizer.h"
#include "core/app/RealtimeClient.h"
#include "core/backend/PusherService.h"

#include "standin/RealtimeServer.h"

#include <QJsonArray>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QSignalSpy>

using namespace quillo;
using State = RealtimeClient::State;
using standin::RealtimeMessage;

namespace {

// The secret the server is given in SetUp, so a signature made here with it is accepted when its
// socket id and channel also match.
const QByteArray kSecret = "realtime-test-secret";

// Builds an auth string of the form "key:hex", where hex is the HMAC-SHA256 of "socketId:channel"
// under the secret; socket "1.1" and channel "news" sign the bytes "1.1:news". The forgery cases
// below change one of the four inputs at a time.
QString signature(const QString& key, const QByteArray& secret, const QString& socketId,
                  const QString& channel) {
    return key + u':' +
           QString::fromLatin1(
               QMessageAuthenticationCode::hash((socketId + u':' + channel).toUtf8(), secret,
                                                QCryptographicHash::Sha256)
                   .toHex());
}

// An authoriser that keeps every request for the test to answer.
struct HeldAuthorizations {
    // One held call: the socket id and channel it asked to sign, and the completion the test calls
    // later, possibly after the connection or the subscription has changed.
    struct Request {
        QString socketId;
        QString channelName;
        RealtimeClient::AuthorizationCompletion completion;
    };
    QList<Request> requests;

    // The returned authoriser captures this, so the struct must outlive the client's use of it;
    // each call is only appended and is never answered by itself.
    RealtimeClient::Authorizer authorizer() {
        return [this](const QString& socketId, const QString& channelName,
                      RealtimeClient::AuthorizationCompletion completion) {
            requests.append({socketId, channelName, std::move(completion)});
        };
    }
};

class RealtimeClientTest : public test::StandInTest {
protected:
    // The order matters: credentials are set before listen so the server checks signatures with
    // kSecret, and the URL override is set before makeClient so the client connects to this
    // server.
    void SetUp() override {
        StandInTest::SetUp();
        realtime.setCredentials(realtime.key(), kSecret);
        ASSERT_TRUE(realtime.listen());
        Settings::setOverride(QStringLiteral("realtimeURL"), realtime.serviceUrl().toString());
        client = makeClient(quick);
    }

    // Every client uses the server's own key; only AnUnknownKeyIsRefusedForGood builds one with
    // another key.
    std::unique_ptr<RealtimeClient> makeClient(const RealtimeTiming& timing) const {
        return std::make_unique<RealtimeClient>(realtime.key(), timing);
    }

    // The ASSERT returns only from this helper, so a caller whose wait timed out still runs on.
    void connectClient() {
        client->connect();
        ASSERT_TRUE(test::waitUntil([&] { return client->state() == State::Connected; }));
    }

    // Signs in and subscribes the learner's channel with the backend's authorisation.
    QString subscribeOwnChannel() {
        // The channel is derived from what signIn returns, so it is the signed-in learner's own,
        // the only one the backend signs.
        const QString channel = standin::StandInServer::channelName(signIn(3600));
        client->setAuthorizer(&RealtimeChannelAuthorizer::authorizeChannel);
        client->subscribe(channel);
        return channel;
    }

    // EXPECT rather than ASSERT: a timeout is reported, but the test goes on to its own checks.
    void waitSubscribed(const QStringList& channels) {
        EXPECT_TRUE(test::waitUntil([&] {
            return std::all_of(channels.cbegin(), channels.cend(),
                               [&](const QString& name) { return client->isSubscribed(name); });
        }));
    }

    // Filters everything the server recorded from all connections, old and current, by event name,
    // in recorded order.
    QList<RealtimeMessage> received(const QString& event) const {
        QList<RealtimeMessage> matching;
        for (const RealtimeMessage& message : realtime.messages()) {
            if (message.event == event)
                matching << message;
        }
        return matching;
    }

    // One socket id per subscribe request, so a resubscription after a reconnect adds a second id
    // and a repeated subscribe would show twice.
    QStringList subscribeRequests(const QString& channel) const {
        QStringList socketIds;
        for (const RealtimeMessage& message : received(QStringLiteral("pusher:subscribe"))) {
            if (message.data.value("channel").toString() == channel)
                socketIds << message.socketId;
        }
        return socketIds;
    }

    // Only calls to the backend's channel-auth endpoint, so the count shows how often the real
    // authoriser asked for a signature.
    QList<standin::RecordedRequest> authorizationRequests() const {
        QList<standin::RecordedRequest> found;
        for (const auto& request : server.requests()) {
            if (request.path == u"/api/v1/user/events/pusher/auth")
                found << request;
        }
        return found;
    }

    // A ping from the server, waited for until every connection's pong is back: the events the
    // server sent before it have been handled, and what a client sent before its pong has
    // arrived.
    void pingPong() {
        // The target is the pongs already recorded plus one per live connection, so the wait ends
        // only once each connection has answered this ping; with 2 earlier pongs and 1 connection
        // it waits for 3.
        const qsizetype expected =
            received(QStringLiteral("pusher:pong")).size() + realtime.connections().size();
        realtime.ping();
        EXPECT_TRUE(test::waitUntil(
            [&] { return received(QStringLiteral("pusher:pong")).size() >= expected; }));
        // Runs queued work once more, so handlers the client posted for events read before the
        // ping have run before the caller checks.
        test::runQueued();
    }

    // A further client connects and leaves again: a connection that a client under test had
    // started by then has reached the server. A client whose reconnection should not come
    // reconnects `immediate`ly, so that it would come before this.
    void connectAndLeave() {
        const auto sentinel = makeClient(quick);
        sentinel->connect();
        ASSERT_TRUE(test::waitUntil([&] { return sentinel->state() == State::Connected; }));
        // Read before disconnect, which empties the client's socket id.
        const QString socketId = sentinel->socketId();
        sentinel->disconnect();
        // Waiting until the server drops the id shows it handled the close, not only that the
        // client sent it.
        ASSERT_TRUE(test::waitUntil([&] { return !realtime.connections().contains(socketId); }));
    }

    // Stores a solved lesson, which earns the learner the first badge.
    void earnBadge() {
        // The outcome collects the request's success or failure callbacks; waitForAll blocks until
        // one has run.
        auto outcome = test::Outcome::make();
        const QJsonObject entry{{"lessonId", 1},
                                {"tutorialVersion", 3},
                                {"tries", 1},
                                {"startedAt", "2026-03-01T08:00:00.000+00:00"},
                                {"completedAt", "2026-03-01T08:05:00.000+00:00"}};
        PusherService::shared().performRequest(HttpClient::Method::POST,
                                               QStringLiteral("tutorials/127/progress"),
                                               QJsonObject{{"progress", QJsonArray{entry}}}, {},
                                               outcome->success(), outcome->failure());
        test::waitForAll({outcome});
        // The backend answers this solved lesson by sending "new-achievement" on the learner's
        // channel, which the tests below wait for.
        ASSERT_FALSE(outcome->error);
    }

    // Reconnect delays start at 10 ms and are capped at 40 ms, going by the doubling shown in
    // ReconnectionWaitsLongerAfterEachFailedAttempt. The first two values stay long; the ping
    // tests shorten them to milliseconds.
    const RealtimeTiming quick{std::chrono::seconds(60), std::chrono::seconds(2),
                               std::chrono::milliseconds(10), std::chrono::milliseconds(40)};
    // Reconnects at once, so that a reconnection that should not come would come before a
    // sentinel.
    const RealtimeTiming immediate{std::chrono::seconds(60), std::chrono::seconds(2),
                                   std::chrono::milliseconds(0), std::chrono::milliseconds(0)};
    // Built on the base fixture's backend server, so channel authorisation and achievements flow
    // through it.
    standin::RealtimeServer realtime{server};
    // Declared after realtime, so it is destroyed first, while the server is still up.
    std::unique_ptr<RealtimeClient> client;
};

// Before connect the socket id is empty; once connected it has the form digits.digits, and the
// server lists it as its only connection.
TEST_F(RealtimeClientTest, ConnectingLearnsAFreshSocketIdFromTheServer) {
    QSignalSpy states(client.get(), &RealtimeClient::stateChanged);
    EXPECT_TRUE(client->socketId().isEmpty());
    connectClient();
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d+\\.\\d+$")).match(client->socketId()).hasMatch())
        << client->socketId().toStdString();
    EXPECT_EQ(realtime.connections(), QStringList{client->socketId()});
    // Exactly two changes, Connecting then Connected, with nothing between them.
    ASSERT_EQ(states.count(), 2);
    EXPECT_EQ(states[0][0].value<State>(), State::Connecting);
    EXPECT_EQ(states[1][0].value<State>(), State::Connected);

    const auto other = makeClient(quick);
    other->connect();
    ASSERT_TRUE(test::waitUntil([&] { return other->state() == State::Connected; }));
    // A second client on the same server gets a different id.
    EXPECT_NE(other->socketId(), client->socketId());
}

TEST_F(RealtimeClientTest, APrivateChannelIsSignedByTheBackendForThisSocket) {
    connectClient();
    QSignalSpy succeeded(client.get(), &RealtimeClient::subscriptionSucceeded);
    const QString channel = subscribeOwnChannel();
    waitSubscribed({channel});
    EXPECT_EQ(realtime.subscribers(channel), QStringList{client->socketId()});
    ASSERT_EQ(succeeded.count(), 1);
    EXPECT_EQ(succeeded[0][0].toString(), channel);

    // The real authoriser posts once, with socket_id and channel_name in the query, an empty body
    // and the learner's bearer token.
    const auto requests = authorizationRequests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].method, u"POST");
    EXPECT_EQ(requests[0].query.value("socket_id"), client->socketId());
    EXPECT_EQ(requests[0].query.value("channel_name"), channel);
    EXPECT_TRUE(requests[0].body.isEmpty());
    EXPECT_EQ(requests[0].header("authorization"),
              QStringLiteral("Bearer ") + *AccessToken::shared().tokenString());
}

// Each case hands back an auth string wrong in one respect; the server must refuse it, leaving no
// subscriber and firing subscriptionFailed for that channel.
TEST_F(RealtimeClientTest, TheServerRefusesAnAuthNotSignedForThisSocketAndChannel) {
    connectClient();
    const QString channel = standin::StandInServer::channelName(signIn(3600));
    const QString key = realtime.key();
    struct Case {
        const char* name;
        // Receives the client's current socket id, as the authoriser does, and returns the auth
        // string to answer with.
        std::function<QString(const QString& socketId)> forge;
    };
    const QList<Case> cases{
        {"another secret",
         [&](const QString& socketId) { return signature(key, "guessed", socketId, channel); }},
        {"another socket",
         [&](const QString&) { return signature(key, kSecret, QStringLiteral("1.1"), channel); }},
        {"another user's channel",
         [&](const QString& socketId) {
             return signature(key, kSecret, socketId, QStringLiteral("private-user-bob"));
         }},
        {"another key",
         [&](const QString& socketId) {
             // Only the key prefix differs from a valid signature, so the server must check the
             // key as well as the hash.
             return signature(QStringLiteral("00000000000000000000"), kSecret, socketId, channel);
         }},
        {"no signature", [&](const QString&) { return key + u':'; }},
    };
    const QString socketId = client->socketId();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lambda holds c by reference; this holds because each subscription is awaited within
        // its own iteration.
        client->setAuthorizer(
            [&](const QString& id, const QString&, RealtimeClient::AuthorizationCompletion done) {
                done({c.forge(id), {}});
            });
        QSignalSpy failed(client.get(), &RealtimeClient::subscriptionFailed);
        client->subscribe(channel);
        ASSERT_TRUE(test::waitUntil([&] { return failed.count() == 1; }));
        EXPECT_EQ(failed[0][0].toString(), channel);
        EXPECT_FALSE(client->isSubscribed(channel));
        EXPECT_TRUE(realtime.subscribers(channel).isEmpty());
        // Gives the channel up, so the next case subscribes it from nothing.
        client->unsubscribe(channel);
    }
    // A refused channel leaves the connection as it was.
    EXPECT_EQ(client->state(), State::Connected);
    EXPECT_EQ(client->socketId(), socketId);
}

// The backend refuses to sign another user's channel, so the subscription fails in the client and
// no subscribe message reaches the realtime server.
TEST_F(RealtimeClientTest, TheBackendSignsOnlyTheLearnersOwnChannel) {
    connectClient();
    signIn(3600);
    const QString someoneElses = standin::StandInServer::channelName(QStringLiteral("bob"));
    client->setAuthorizer(&RealtimeChannelAuthorizer::authorizeChannel);
    QSignalSpy failed(client.get(), &RealtimeClient::subscriptionFailed);
    client->subscribe(someoneElses);
    ASSERT_TRUE(test::waitUntil([&] { return failed.count() == 1; }));
    EXPECT_EQ(failed[0][0].toString(), someoneElses);
    EXPECT_TRUE(subscribeRequests(someoneElses).isEmpty());
    EXPECT_FALSE(client->isSubscribed(someoneElses));
}

TEST_F(RealtimeClientTest, AnAnswerWithoutAuthFailsTheSubscriptionWithoutAskingTheServer) {
    connectClient();
    // The auth endpoint now answers 200 with a body that carries no auth string, which the client
    // must treat as a refusal.
    server.addFault({QStringLiteral("POST"), QStringLiteral("/api/v1/user/events/pusher/auth"), 200,
                     R"({"token": "k:abc"})"});
    QSignalSpy failed(client.get(), &RealtimeClient::subscriptionFailed);
    const QString channel = subscribeOwnChannel();
    ASSERT_TRUE(test::waitUntil([&] { return failed.count() == 1; }));
    EXPECT_FALSE(client->isSubscribed(channel));
    EXPECT_TRUE(subscribeRequests(channel).isEmpty());

    // Without an authoriser a private channel cannot be had at all; a public one still can.
    client->setAuthorizer(nullptr);
    // With no authoriser the private channel fails within subscribe itself: the failure count is
    // checked without waiting.
    client->subscribe(QStringLiteral("private-other"));
    client->subscribe(QStringLiteral("news"));
    EXPECT_EQ(failed.count(), 2);
    EXPECT_EQ(failed[1][0].toString(), u"private-other");
    waitSubscribed({QStringLiteral("news")});
}

// Three handlers are bound, and only the one matching both this channel and "new-achievement" may
// run, exactly once.
TEST_F(RealtimeClientTest, ANewAchievementReachesTheBoundHandlerOnce) {
    connectClient();
    const QString channel = subscribeOwnChannel();
    client->subscribe(QStringLiteral("news"));
    QList<QJsonValue> achievements;
    int otherEvent = 0;
    int otherChannel = 0;
    ASSERT_TRUE(client->bind(channel, QStringLiteral("new-achievement"),
                             [&](const QJsonValue& data) { achievements << data; }));
    client->bind(channel, QStringLiteral("new-streak"), [&](const QJsonValue&) { ++otherEvent; });
    client->bind(QStringLiteral("news"), QStringLiteral("new-achievement"),
                 [&](const QJsonValue&) { ++otherChannel; });
    waitSubscribed({channel, QStringLiteral("news")});

    earnBadge();
    ASSERT_TRUE(test::waitUntil([&] { return !achievements.isEmpty(); }));
    // Ensures a duplicate delivery would have arrived before the count is checked.
    pingPong();
    EXPECT_EQ(achievements.size(), 1);
    // The event's data arrives as an empty JSON object.
    EXPECT_EQ(achievements.value(0), QJsonValue(QJsonObject()));
    EXPECT_EQ(otherEvent, 0);
    EXPECT_EQ(otherChannel, 0);
}

TEST_F(RealtimeClientTest, UnsubscribingForgetsTheChannelsHandlers) {
    const QString news = QStringLiteral("news");
    client->subscribe(news);
    int flashes = 0;
    // Binding is allowed before connecting, once the channel is subscribed.
    ASSERT_TRUE(client->bind(news, QStringLiteral("flash"), [&](const QJsonValue&) { ++flashes; }));
    connectClient();
    waitSubscribed({news});

    client->unsubscribe(news);
    EXPECT_FALSE(client->isSubscribed(news));
    // After unsubscribe, bind on that channel returns false.
    EXPECT_FALSE(client->bind(news, QStringLiteral("flash"), [](const QJsonValue&) {}));
    ASSERT_TRUE(test::waitUntil([&] { return realtime.subscribers(news).isEmpty(); }));

    client->subscribe(news);
    waitSubscribed({news});
    // sendEvent returns the number of subscribers it reached; 1 shows the event did go out to the
    // resubscribed socket, so the zero below comes from dropped handlers.
    EXPECT_EQ(realtime.sendEvent(news, QStringLiteral("flash"), {}), 1);
    pingPong();
    EXPECT_EQ(flashes, 0);
}

// unsubscribeAll drops every channel together with its handlers, so a later subscribe by name
// alone brings no handler back.
TEST_F(RealtimeClientTest, UnsubscribingEverythingLeavesAResubscribedChannelUnbound) {
    connectClient();
    const QString channel = subscribeOwnChannel();
    client->subscribe(QStringLiteral("news"));
    int achievements = 0;
    client->bind(channel, QStringLiteral("new-achievement"),
                 [&](const QJsonValue&) { ++achievements; });
    waitSubscribed({channel, QStringLiteral("news")});

    client->unsubscribeAll();
    EXPECT_FALSE(client->isSubscribed(channel));
    EXPECT_FALSE(client->isSubscribed(QStringLiteral("news")));
    ASSERT_TRUE(test::waitUntil([&] {
        return realtime.subscribers(channel).isEmpty() &&
               realtime.subscribers(QStringLiteral("news")).isEmpty();
    }));

    // The return to the foreground subscribes by name and binds nothing.
    client->subscribe(channel);
    waitSubscribed({channel});
    earnBadge();
    pingPong();
    EXPECT_EQ(achievements, 0);
}

// The first handler unsubscribes while the event is being dispatched; the second handler for the
// same event must then not run.
TEST_F(RealtimeClientTest, AHandlerThatUnsubscribesTakesTheOtherHandlersWithIt) {
    const QString news = QStringLiteral("news");
    client->subscribe(news);
    int later = 0;
    client->bind(news, QStringLiteral("flash"),
                 [&](const QJsonValue&) { client->unsubscribe(news); });
    client->bind(news, QStringLiteral("flash"), [&](const QJsonValue&) { ++later; });
    connectClient();
    waitSubscribed({news});
    realtime.sendEvent(news, QStringLiteral("flash"), {});
    ASSERT_TRUE(test::waitUntil([&] { return realtime.subscribers(news).isEmpty(); }));
    EXPECT_EQ(later, 0);
}

TEST_F(RealtimeClientTest, SubscriptionsMadeBeforeConnectingAreSentOnceConnected) {
    // The private channel is subscribed twice and "news" twice before connecting; each must still
    // lead to one subscribe request and one authorisation.
    const QString channel = subscribeOwnChannel();
    client->subscribe(channel);
    client->subscribe(QStringLiteral("news"));
    client->subscribe(QStringLiteral("news"));
    test::roundTripTo(server);
    EXPECT_TRUE(realtime.messages().isEmpty());
    // Nothing reaches either server before the socket exists.
    EXPECT_TRUE(authorizationRequests().isEmpty()); // there is no socket id to sign yet

    connectClient();
    waitSubscribed({channel, QStringLiteral("news")});
    EXPECT_EQ(subscribeRequests(channel), QStringList{client->socketId()});
    EXPECT_EQ(subscribeRequests(QStringLiteral("news")), QStringList{client->socketId()});
    EXPECT_EQ(authorizationRequests().size(), 1);
}

// A server-side drop must lead to a new socket, a fresh authorisation for it and every channel
// subscribed again, while handlers bound before the drop keep working.
TEST_F(RealtimeClientTest, AReconnectSubscribesEveryChannelAgainWithItsHandlers) {
    const QString channel = subscribeOwnChannel();
    client->subscribe(QStringLiteral("news"));
    int achievements = 0;
    client->bind(channel, QStringLiteral("new-achievement"),
                 [&](const QJsonValue&) { ++achievements; });
    connectClient();
    waitSubscribed({channel, QStringLiteral("news")});
    const QString firstId = client->socketId();
    QSignalSpy states(client.get(), &RealtimeClient::stateChanged);
    QSignalSpy failures(client.get(), &RealtimeClient::connectionFailed);

    realtime.dropConnections();
    ASSERT_TRUE(test::waitUntil([&] {
        return client->state() == State::Connected && client->socketId() != firstId &&
               client->isSubscribed(channel) && client->isSubscribed(QStringLiteral("news"));
    }));
    EXPECT_EQ(failures.count(), 1);
    // At least WaitingToReconnect, Connecting and Connected; the first change must be the wait,
    // not an immediate attempt.
    ASSERT_GE(states.count(), 3);
    EXPECT_EQ(states[0][0].value<State>(), State::WaitingToReconnect);
    EXPECT_EQ(realtime.subscribers(channel), QStringList{client->socketId()});
    EXPECT_EQ(subscribeRequests(QStringLiteral("news")),
              (QStringList{firstId, client->socketId()}));
    const auto authorizations = authorizationRequests();
    // The second authorisation was asked for the new socket, since the first socket's signature is
    // no longer valid.
    ASSERT_EQ(authorizations.size(), 2);
    EXPECT_EQ(authorizations[1].query.value("socket_id"), client->socketId());

    earnBadge();
    ASSERT_TRUE(test::waitUntil([&] { return achievements == 1; }));
}

// Answers are held until the test releases them. An answer for an old socket or for a channel
// given up since must not be sent; only a current one may be.
TEST_F(RealtimeClientTest, ALateAuthorisationIsDroppedWhenItsSubscriptionIsGone) {
    HeldAuthorizations held;
    client->setAuthorizer(held.authorizer());
    const QString channel = QStringLiteral("private-user-ada");
    client->subscribe(channel);
    connectClient();
    // The authoriser is asked only once a socket id exists, even though subscribe came first.
    ASSERT_EQ(held.requests.size(), 1);
    const QString firstId = client->socketId();

    // The connection changes while the first answer is on its way.
    realtime.dropConnections();
    ASSERT_TRUE(test::waitUntil([&] { return held.requests.size() == 2; }));
    const QString secondId = client->socketId();
    EXPECT_EQ(held.requests[1].socketId, secondId);
    // Signed correctly, but for the first socket, which is gone by now.
    held.requests[0].completion({signature(realtime.key(), kSecret, firstId, channel), {}});
    pingPong();
    EXPECT_TRUE(subscribeRequests(channel).isEmpty());

    // The channel is given up before its answer comes.
    client->unsubscribe(channel);
    held.requests[1].completion({signature(realtime.key(), kSecret, secondId, channel), {}});
    pingPong();
    EXPECT_TRUE(subscribeRequests(channel).isEmpty());

    client->subscribe(channel);
    ASSERT_EQ(held.requests.size(), 3);
    // The third request is answered for the current socket, and only this one leads to a
    // subscribe.
    held.requests[2].completion({signature(realtime.key(), kSecret, secondId, channel), {}});
    waitSubscribed({channel});
    EXPECT_EQ(subscribeRequests(channel), QStringList{secondId});
}

TEST_F(RealtimeClientTest, PingsKeepAQuietConnectionOpenAndTheServersPingsAreAnswered) {
    // A 30 ms first value makes the client send its own pings on a quiet connection, and the
    // connection stays the same across them.
    client = makeClient({std::chrono::milliseconds(30), std::chrono::milliseconds(500),
                         std::chrono::milliseconds(10), std::chrono::milliseconds(40)});
    QSignalSpy failures(client.get(), &RealtimeClient::connectionFailed);
    connectClient();
    const QString socketId = client->socketId();
    ASSERT_TRUE(test::waitUntil([&] { return received("pusher:ping").size() >= 3; }));
    EXPECT_EQ(client->state(), State::Connected);
    EXPECT_EQ(client->socketId(), socketId);
    EXPECT_EQ(failures.count(), 0);

    // The server's ping must be answered by this socket with "pusher:pong".
    realtime.ping();
    ASSERT_TRUE(test::waitUntil([&] { return !received("pusher:pong").isEmpty(); }));
    EXPECT_EQ(received("pusher:pong")[0].socketId, socketId);
}

TEST_F(RealtimeClientTest, AnUnansweredPingLeadsToAReconnect) {
    // With pings unanswered, the 300 ms second value gives out and the client must drop the
    // connection and open a new one.
    realtime.setAnswersPings(false);
    client = makeClient({std::chrono::milliseconds(50), std::chrono::milliseconds(300),
                         std::chrono::milliseconds(10), std::chrono::milliseconds(40)});
    client->subscribe(QStringLiteral("news"));
    QSignalSpy failures(client.get(), &RealtimeClient::connectionFailed);
    connectClient();
    const QString firstId = client->socketId();
    ASSERT_TRUE(test::waitUntil(
        [&] { return client->state() == State::Connected && client->socketId() != firstId; }));
    // Answering again keeps the new connection from being dropped in turn.
    realtime.setAnswersPings(true);
    EXPECT_GE(failures.count(), 1);
    ASSERT_FALSE(received("pusher:ping").isEmpty());
    EXPECT_EQ(received("pusher:ping")[0].socketId, firstId);
    // The dead connection is let go, and the new one carries the subscriptions.
    EXPECT_TRUE(test::waitUntil([&] { return !realtime.connections().contains(firstId); }));
    waitSubscribed({QStringLiteral("news")});
}

TEST_F(RealtimeClientTest, TheClientKeepsTryingUntilTheServerIsBack) {
    // The port is kept so the server can come back on the same address the client keeps dialling.
    const quint16 port = realtime.port();
    realtime.close();
    QSignalSpy failures(client.get(), &RealtimeClient::connectionFailed);
    client->subscribe(QStringLiteral("news"));
    client->connect();
    ASSERT_TRUE(test::waitUntil([&] { return failures.count() >= 3; }));
    // An unreachable server is retried and never reaches Failed, unlike a refused key.
    EXPECT_NE(client->state(), State::Failed);

    ASSERT_TRUE(realtime.listen(QHostAddress::LocalHost, port));
    ASSERT_TRUE(test::waitUntil([&] { return client->state() == State::Connected; }));
    waitSubscribed({QStringLiteral("news")});
}

// A broken or hostile server cannot make the client hold more than an event needs: a message
// or a frame over the limit ends the connection, and the client reconnects as after any drop.
TEST_F(RealtimeClientTest, AMessageOverTheLimitEndsTheConnectionAndTheClientReconnects) {
    const QString news = QStringLiteral("news");
    client->subscribe(news);
    QList<qsizetype> delivered;
    client->bind(news, QStringLiteral("flash"), [&](const QJsonValue& data) {
        delivered << data.toObject().value("text").toString().size();
    });
    connectClient();
    waitSubscribed({news});

    // With the event's wrapper under a hundred bytes, text of limit - 1000 stays within the limit,
    // while text of exactly limit goes over it.
    constexpr qsizetype limit = RealtimeClient::maximumMessageBytes;
    struct Case {
        const char* name;
        // Nothing: as the server's WebSocket library frames it, in one frame.
        std::optional<quint64> frameSize;
        // The event's text; the event around it adds less than a hundred bytes.
        qsizetype textSize;
        bool delivered;
    };
    const QList<Case> cases{
        {"one frame within the limit", {}, limit - 1000, true},
        {"one frame over the limit", {}, limit, false},
        {"many frames within the limit", 1024, limit - 1000, true},
        {"many frames over the limit", 1024, limit, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.frameSize)
            realtime.setFrameSize(*c.frameSize);
        QSignalSpy failures(client.get(), &RealtimeClient::connectionFailed);
        const QString socketId = client->socketId();
        delivered.clear();
        ASSERT_EQ(realtime.sendEvent(news, QStringLiteral("flash"),
                                     {{"text", QString(c.textSize, u'x')}}),
                  1);
        if (c.delivered) {
            ASSERT_TRUE(test::waitUntil([&] { return !delivered.isEmpty(); }));
            EXPECT_EQ(delivered, QList<qsizetype>{c.textSize});
            EXPECT_EQ(client->socketId(), socketId);
            EXPECT_EQ(failures.count(), 0);
            continue;
        }
        // A message over the limit must end this connection and lead to the usual reconnect and
        // resubscribe, with nothing delivered.
        ASSERT_TRUE(test::waitUntil([&] {
            return client->state() == State::Connected && client->socketId() != socketId &&
                   client->isSubscribed(news);
        }));
        EXPECT_EQ(failures.count(), 1);
        EXPECT_TRUE(delivered.isEmpty());
        EXPECT_TRUE(test::waitUntil([&] { return !realtime.connections().contains(socketId); }));
    }
}

TEST_F(RealtimeClientTest, ReconnectionWaitsLongerAfterEachFailedAttempt) {
    // The third value is the first delay and the fourth the cap. The delay doubles with each
    // attempt: attempt 4 gives 1 s × 2⁴ = 16 s, and attempt 5 would give 32 s but is held to 30 s,
    // as is attempt 1000.
    const RealtimeTiming timing{std::chrono::seconds(120), std::chrono::seconds(30),
                                std::chrono::seconds(1), std::chrono::seconds(30)};
    const QList<std::pair<int, std::chrono::milliseconds>> cases{
        {0, std::chrono::seconds(1)},  {1, std::chrono::seconds(2)},
        {2, std::chrono::seconds(4)},  {4, std::chrono::seconds(16)},
        {5, std::chrono::seconds(30)}, {1000, std::chrono::seconds(30)},
    };
    for (const auto& [attempt, delay] : cases)
        EXPECT_EQ(RealtimeClient::reconnectDelay(attempt, timing), delay) << attempt;
}

TEST_F(RealtimeClientTest, DisconnectingStaysDisconnectedUntilConnectedAgain) {
    // Zero reconnect delays mean any reconnection after disconnect would come before
    // connectAndLeave finishes.
    client = makeClient(immediate);
    const QString news = QStringLiteral("news");
    client->subscribe(news);
    int flashes = 0;
    client->bind(news, QStringLiteral("flash"), [&](const QJsonValue&) { ++flashes; });
    connectClient();
    waitSubscribed({news});

    client->disconnect();
    // disconnect takes effect at once: the state, the socket id and the subscription state are all
    // cleared before returning.
    EXPECT_EQ(client->state(), State::Disconnected);
    EXPECT_TRUE(client->socketId().isEmpty());
    EXPECT_FALSE(client->isSubscribed(news));
    ASSERT_TRUE(test::waitUntil([&] { return realtime.connections().isEmpty(); }));
    connectAndLeave();
    EXPECT_EQ(client->state(), State::Disconnected);
    EXPECT_TRUE(realtime.connections().isEmpty());

    // Connecting again resubscribes the channel and keeps its handler, unlike unsubscribe.
    connectClient();
    waitSubscribed({news});
    realtime.sendEvent(news, QStringLiteral("flash"), {});
    ASSERT_TRUE(test::waitUntil([&] { return flashes == 1; }));
}

TEST_F(RealtimeClientTest, AnUnknownKeyIsRefusedForGood) {
    // A key the server does not know leads to Failed for good: with zero delays, a retry would
    // have shown before connectAndLeave finishes.
    client = std::make_unique<RealtimeClient>(QStringLiteral("ffffffffffffffffffff"), immediate);
    QSignalSpy failures(client.get(), &RealtimeClient::connectionFailed);
    client->connect();
    ASSERT_TRUE(test::waitUntil([&] { return client->state() == State::Failed; }));
    connectAndLeave();
    EXPECT_EQ(client->state(), State::Failed);
    EXPECT_EQ(failures.count(), 1);
    EXPECT_TRUE(realtime.connections().isEmpty());
}

TEST_F(RealtimeClientTest, OnlyAnEncryptedAddressIsUsedOffLoopback) {
    const QList<std::pair<const char*, bool>> cases{
        {"wss://ws.quillo.app", true},
        {"ws://ws.quillo.app", false},
        {"ws://127.0.0.1:6001", true},
        {"ws://localhost:6001", true},
        {"ws://[::1]:6001", true},
        {"https://ws.quillo.app", false},
        {"http://127.0.0.1:6001", false},
        {"wss://", false},
        {"ws://127.0.0.1.example.com", false},
        {"", false},
    };
    for (const auto& [address, acceptable] : cases)
        EXPECT_EQ(RealtimeClient::isAcceptableServiceUrl(QUrl(address)), acceptable) << address;

    // An unacceptable address fails connect within the call, with one connectionFailed.
    Settings::setOverride(QStringLiteral("realtimeURL"), QStringLiteral("ws://ws.quillo.app"));
    QSignalSpy failures(client.get(), &RealtimeClient::connectionFailed);
    client->connect();
    EXPECT_EQ(client->state(), State::Failed);
    EXPECT_EQ(failures.count(), 1);
}

TEST_F(RealtimeClientTest, TheConnectionAddressNamesTheKeyAndTheProtocol) {
    // The key is appended under "app/" to the base address's path, followed by the protocol query.
    EXPECT_EQ(RealtimeClient::connectionUrl(QUrl("wss://ws.quillo.app"), "5f0c2a9e7b1d4c3e8a60"),
              QUrl("wss://ws.quillo.app/app/5f0c2a9e7b1d4c3e8a60"
                   "?protocol=7&client=quillo&version=1.0"));
    // A base path ending in a slash gets no second slash before "app".
    EXPECT_EQ(RealtimeClient::connectionUrl(QUrl("ws://127.0.0.1:6001/realtime/"), "k"),
              QUrl("ws://127.0.0.1:6001/realtime/app/k?protocol=7&client=quillo&version=1.0"));
}

} // namespace
