#include "StandInTest.h"

#include "core/backend/DeviceTokensService.h"
#include "core/backend/MultiAppService.h"
#include "core/backend/PusherService.h"

#include <QJsonDocument>

using namespace quillo;
using test::Outcome;

namespace {

// Records each channel name it is asked to subscribe to, in call order.
class RecordingSubscriber final : public PusherChannelSubscriber {
public:
    void subscribeToPusherChannel(const QString& channelName) override { channels << channelName; }
    QStringList channels;
};

class SmallServicesTest : public test::StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        sub = signIn(3600);
    }

    // Unlike the other fixture's helper, this one waits for the outcome before returning it.
    static std::shared_ptr<Outcome> registerVisit() {
        auto outcome = Outcome::make();
        MultiAppService::shared().registerAppVisitWithSuccess(outcome->done(), outcome->failure());
        test::waitForAll({outcome});
        return outcome;
    }
    static std::shared_ptr<Outcome> fetchChannel() {
        auto outcome = Outcome::make();
        PusherService::shared().fetchPusherSubscriptionWithSuccess(outcome->done(),
                                                                   outcome->failure());
        test::waitForAll({outcome});
        return outcome;
    }
    void answerChannelWith(const QByteArray& body) {
        // Clearing first ensures that only this answer applies to the channel request.
        server.clearFaults();
        server.addFault(
            {QStringLiteral("GET"), QStringLiteral("/api/v1/user/events/subscribe"), 200, body});
    }

    // Account identifier returned by signIn, used to read the server's records for this learner.
    QString sub;
};

TEST_F(SmallServicesTest, AVisitSendsOnlyTheApplicationsName) {
    EXPECT_FALSE(registerVisit()->error);
    const auto request = server.requests().constLast();
    EXPECT_EQ(request.method, u"POST");
    EXPECT_EQ(request.path, u"/api/v1/user/visits");
    EXPECT_EQ(request.header("authorization"),
              QStringLiteral("Bearer ") + *AccessToken::shared().tokenString());
    // The body must hold exactly the application name and no other field.
    EXPECT_EQ(QJsonDocument::fromJson(request.body).object(), (QJsonObject{{"appName", "quillo"}}));
    EXPECT_EQ(server.visits(sub).size(), 1);
}

TEST_F(SmallServicesTest, ADeviceTokenIsSentWithTheNameOfItsType) {
    auto idfa = Outcome::make();
    auto push = Outcome::make();
    DeviceTokensService::shared().sendToken(QStringLiteral("ad-1"), TokenType::IDFA, idfa->done(),
                                            idfa->failure());
    DeviceTokensService::shared().sendToken(QStringLiteral("push-1"), TokenType::pushNotifications,
                                            push->done(), push->failure());
    test::waitForAll({idfa, push});
    QStringList sent;
    for (const QJsonObject& token : server.deviceTokens(sub))
        sent << token.value("token").toString() + u'=' + token.value("type").toString();
    // Sorted so that the check does not depend on which of the two tokens the server stored first.
    sent.sort();
    // IDFA is sent as "idfa" and pushNotifications as "ios".
    EXPECT_EQ(sent, (QStringList{"ad-1=idfa", "push-1=ios"}));
}

TEST_F(SmallServicesTest, AFailedRequestReachesTheCallerWithTheErrorUnchanged) {
    struct Case {
        int status;
        QByteArray contentType;
        HttpError::Kind kind;
    };
    // A JSON 500 becomes HttpStatus, and a 200 labelled "text/json" becomes
    // UnacceptableContentType. Both must keep their status and the server's code "boom".
    for (const Case& c : {Case{500, "application/json", HttpError::Kind::HttpStatus},
                          Case{200, "text/json", HttpError::Kind::UnacceptableContentType}}) {
        SCOPED_TRACE(c.status);
        server.clearFaults();
        server.addFault({QStringLiteral("POST"), QStringLiteral("/api/v1/user/visits"), c.status,
                         R"({"code":"boom","error_description":"Broken."})", c.contentType});
        const auto outcome = registerVisit();
        ASSERT_TRUE(outcome->error);
        EXPECT_EQ(outcome->error->kind(), c.kind);
        EXPECT_EQ(outcome->error->statusCode(), c.status);
        EXPECT_EQ(outcome->error->serverErrorCode(), u"boom");
    }
}

TEST_F(SmallServicesTest, EachChannelAnswerIsStoredAndSubscribedTo) {
    const auto subscriber = std::make_shared<RecordingSubscriber>();
    PusherService::shared().setChannelSubscriber(subscriber);
    EXPECT_FALSE(fetchChannel()->error);
    const QString channel = standin::StandInServer::channelName(sub);
    EXPECT_EQ(User::shared()->privatePusherChannel(), channel);

    answerChannelWith(R"({"channelName":"private-user-other"})");
    EXPECT_FALSE(fetchChannel()->error);
    EXPECT_EQ(User::shared()->privatePusherChannel(), u"private-user-other");
    // The subscriber gets both names in the order the answers arrived.
    EXPECT_EQ(subscriber->channels, (QStringList{channel, "private-user-other"}));
}

TEST_F(SmallServicesTest, AChannelAnswerWithoutATextNameChangesNothing) {
    const auto subscriber = std::make_shared<RecordingSubscriber>();
    PusherService::shared().setChannelSubscriber(subscriber);
    // A numeric channel name and a JSON array are both rejected as UnexpectedAnswer. Neither
    // stores a channel or reaches the subscriber.
    for (const QByteArray& body : {QByteArray(R"({"channelName":42})"), QByteArray("[]")}) {
        SCOPED_TRACE(body.constData());
        answerChannelWith(body);
        const auto outcome = fetchChannel();
        ASSERT_TRUE(outcome->error);
        EXPECT_EQ(outcome->error->kind(), HttpError::Kind::UnexpectedAnswer);
        EXPECT_FALSE(User::shared()->privatePusherChannel());
        EXPECT_TRUE(subscriber->channels.isEmpty());
    }
}

// No subscriber is set, yet the fetch still succeeds and the channel is stored.
TEST_F(SmallServicesTest, WithoutASubscriberTheChannelIsOnlyStored) {
    EXPECT_FALSE(fetchChannel()->error);
    EXPECT_EQ(User::shared()->privatePusherChannel(), standin::StandInServer::channelName(sub));
}

} // namespace
