/*
 * Tests RealtimeChannelAuthorizer against the local test server: the path and query it builds,
 * that odd socket ids and channel names arrive unchanged, and which replies grant the channel.
 * authorize() calls the asynchronous authorizeChannel, waits for its callback and checks it came
 * exactly once. answerWith() replaces the server's canned faults so the next POST to the
 * authorisation endpoint gets the chosen status, body and content type.
 */
#include "backend/StandInTest.h"

#include "core/app/RealtimeChannelAuthorizer.h"

using namespace quillo;

namespace {

class RealtimeChannelAuthorizerTest : public test::StandInTest {
protected:
    // Authorises and waits for the one answer.
    ChannelAuthorization authorize(const QString& socketId, const QString& channelName) {
        std::optional<ChannelAuthorization> answer;
        int answers = 0;
        RealtimeChannelAuthorizer::authorizeChannel(socketId, channelName,
                                                    [&](const ChannelAuthorization& given) {
                                                        answer = given;
                                                        ++answers;
                                                    });
        // The count is checked again after a round trip to the server, so a callback that came
        // twice fails as well as one that never came.
        EXPECT_TRUE(test::waitUntil([&] { return answers > 0; }));
        test::roundTripTo(server);
        EXPECT_EQ(answers, 1);
        // With no answer an empty ChannelAuthorization comes back, and the expectations above have
        // already failed.
        return answer.value_or(ChannelAuthorization{});
    }

    void answerWith(int status, const QByteArray& body,
                    const QByteArray& contentType = "application/json") {
        // Clearing first leaves only this case's reply in place.
        server.clearFaults();
        server.addFault({QStringLiteral("POST"), QStringLiteral("/api/v1/user/events/pusher/auth"),
                         status, body, contentType});
    }
};

TEST_F(RealtimeChannelAuthorizerTest, ThePathEncodesEveryValueStrictly) {
    struct Case {
        const char* socketId;
        const char* channel;
        const char* path;
    };
    const QList<Case> cases{
        {"123.456", "private-user-1",
         "user/events/pusher/auth?socket_id=123.456&channel_name=private-user-1"},
        {"1.2&x=3", "private-a b",
         "user/events/pusher/auth?socket_id=1.2%26x%3D3&channel_name=private-a%20b"},
        {"1+2#3", "private-é/?%;",
         "user/events/pusher/auth?socket_id=1%2B2%233&channel_name=private-%C3%A9%2F%3F%25%3B"},
        {"~_-.", "private-~_-.",
         "user/events/pusher/auth?socket_id=~_-.&channel_name=private-~_-."},
    };
    // Only unreserved characters such as ~ _ - . pass as they are: &, =, +, #, /, ?, % and ; are
    // percent-encoded, a space becomes %20 rather than +, and é becomes its two UTF-8 bytes.
    for (const Case& c : cases) {
        EXPECT_EQ(RealtimeChannelAuthorizer::authorizationPath(QString::fromUtf8(c.socketId),
                                                               QString::fromUtf8(c.channel)),
                  QString::fromUtf8(c.path))
            << c.socketId << ' ' << c.channel;
    }
}

TEST_F(RealtimeChannelAuthorizerTest, OddValuesReachTheBackendUnchanged) {
    signIn(3600);
    const QList<std::pair<QString, QString>> cases{
        {QStringLiteral("123.456"), QStringLiteral("private-a+b&c=d/e?f%g h#i;é")},
        {QStringLiteral("1+2&channel_name=private-x.3"), QStringLiteral("private-user-x")},
    };
    for (const auto& [socketId, channel] : cases) {
        // Cleared so requests() holds only this call's.
        server.clearRequests();
        const ChannelAuthorization answer = authorize(socketId, channel);
        EXPECT_FALSE(answer.auth); // neither is the learner's channel with a valid socket id
        EXPECT_FALSE(answer.error.isEmpty());
        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), 1);
        EXPECT_EQ(requests[0].method, u"POST");
        EXPECT_EQ(requests[0].path, u"/api/v1/user/events/pusher/auth");
        // The server decodes the query back to the exact values: the "&channel_name=" inside the
        // second socket id makes no second parameter.
        EXPECT_EQ(requests[0].query,
                  (QMap<QString, QString>{{"socket_id", socketId}, {"channel_name", channel}}));
        // Everything goes in the query; the POST carries no body.
        EXPECT_TRUE(requests[0].body.isEmpty());
    }
}

TEST_F(RealtimeChannelAuthorizerTest, OnlyAnObjectWithAnAuthTextGrantsTheChannel) {
    // The learner's own channel, so the reply alone decides each case.
    const QString channel = standin::StandInServer::channelName(signIn(3600));
    struct Case {
        const char* name;
        int status;
        QByteArray body;
        QByteArray contentType;
        std::optional<QString> auth;
    };
    const QList<Case> cases{
        {"auth text", 200, R"({"auth": "k:abc", "extra": 1})", "application/json", "k:abc"},
        {"array", 200, R"([{"auth": "k:abc"}])", "application/json", std::nullopt},
        {"empty object", 200, "{}", "application/json", std::nullopt},
        {"auth a number", 200, R"({"auth": 5})", "application/json", std::nullopt},
        {"auth null", 200, R"({"auth": null})", "application/json", std::nullopt},
        {"no body", 200, "", "application/json", std::nullopt},
        {"not JSON", 200, "k:abc", "text/plain", std::nullopt},
        {"server error", 500, R"({"auth": "k:abc"})", "application/json", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answerWith(c.status, c.body, c.contentType);
        const ChannelAuthorization answer = authorize(QStringLiteral("123.456"), channel);
        EXPECT_EQ(answer.auth, c.auth);
        // A 500 status fails even with a valid auth text; a refused reply always carries an error,
        // and a grant carries none.
        EXPECT_EQ(answer.error.isEmpty(), c.auth.has_value());
    }
}

} // namespace
