/*
 * Checks that DeviceTokensSender stores each token on the backend under the signed-in learner,
 * named by its type, and runs the completion callback only when the backend accepts the token. A
 * 500 fault on the device-token endpoint must leave the callback count at two.
 */
#include "StandInTest.h"

#include "core/backend/DeviceTokensSender.h"

using namespace quillo;

namespace {

class DeviceTokensSenderTest : public test::StandInTest {};

TEST_F(DeviceTokensSenderTest, TokensReachTheBackendUnderTheirTypesNameAndOnlySuccessIsReported) {
    const QString sub = signIn(3600);
    DeviceTokensSender sender;
    int taken = 0;
    sender.sendToken(QStringLiteral("ad-1"), DeviceTokenSender::TokenType::IDFA, [&] { ++taken; });
    sender.sendToken(QStringLiteral("push-1"), DeviceTokenSender::TokenType::pushNotifications,
                     [&] { ++taken; });
    ASSERT_TRUE(test::waitUntil([&] { return taken == 2; }));
    QStringList sent;
    for (const QJsonObject& token : server.deviceTokens(sub))
        sent << token.value("token").toString() + u'=' + token.value("type").toString();
    sent.sort();
    // IDFA goes out as "idfa" and push tokens as "ios"; sorting makes the order of arrival
    // irrelevant.
    EXPECT_EQ(sent, (QStringList{"ad-1=idfa", "push-1=ios"}));

    server.addFault({QStringLiteral("POST"), QStringLiteral("/api/v1/user/deviceTokens"), 500, {}});
    sender.sendToken(QStringLiteral("ad-2"), DeviceTokenSender::TokenType::IDFA, [&] { ++taken; });
    ASSERT_TRUE(test::waitUntil([&] { return server.requests().size() == 3; }));
    test::roundTripTo(server);
    EXPECT_EQ(taken, 2);
}

} // namespace
