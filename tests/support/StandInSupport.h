#pragma once

#include "backend/AccessToken.h"
#include "platform/Settings.h"

#include "standin/StandInServer.h"

#include <QStringList>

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

} // namespace quillo::test
