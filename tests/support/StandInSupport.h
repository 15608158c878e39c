#pragma once

#include "core/backend/AccessToken.h"
#include "core/platform/Settings.h"

#include "standin/StandInServer.h"
#include "support/Waiting.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace quillo::test {

// The stand-in listens on the loopback, and the backend and identity addresses point at it.
[[nodiscard]] inline bool listenAndPointAt(standin::StandInServer& server) {
    if (!server.listen())
        return false;
    Settings::setOverride(QStringLiteral("backendURL"), server.backendBaseUrl().toString());
    Settings::setOverride(QStringLiteral("identityURL"), server.identityBaseUrl().toString());
    Settings::setOverride(QStringLiteral("identityClientId"),
                          standin::IdentityService::kDefaultClientId);
    return true;
}

// A new account on the stand-in whose tokens are stored, as after a login, its identity token
// expiring at `expiresAt` (seconds since the epoch). Returns the account's subject.
inline QString signInOn(standin::StandInServer& server, const QString& email, qint64 expiresAt) {
    const QString sub = server.createAccount(email, QStringLiteral("secret-password"));
    AccessToken::shared().setRefreshTokenString(server.issueTokens(sub).refreshToken);
    AccessToken::shared().setTokenString(server.issueIdentityToken(sub, email, expiresAt));
    return sub;
}

// The paths of the requests the stand-in received, in order.
inline QStringList requestPathsOf(const standin::StandInServer& server) {
    QStringList paths;
    for (const auto& request : server.requests())
        paths << request.path;
    return paths;
}

// A sentinel request to the stand-in, waited for, and then what is queued: a request the code
// under test had sent before it has been answered, and its answer handled, by the time this
// returns. A check that nothing (more) was sent or answered calls it first.
inline void roundTripTo(const standin::StandInServer& server) {
    QNetworkAccessManager network;
    QUrl url(server.backendBaseUrl());
    url.setPath(standin::StandInServer::kSentinelPath);
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(url)));
    EXPECT_TRUE(waitUntil([&] { return reply->isFinished(); })) << "the stand-in never answered";
    runQueued();
}

} // namespace quillo::test
