#include "core/backend/AccessToken.h"

#include "core/backend/APIManager.h"
#include "core/backend/User.h"
#include "core/constants/InfoGuru.h"
#include "core/constants/NetworkConstants.h"
#include "core/network/Jwt.h"
#include "core/platform/BreadcrumbLog.h"
#include "core/platform/OlderKeychain.h"
#include "core/platform/SecureStore.h"
#include "core/platform/Services.h"

#include <cmath>

namespace quillo {

namespace {
// Seconds since 1970 as an instant; nothing for a value that is no number or lies beyond the
// year 9999 (which would overflow the instant).
std::optional<Instant> instantFromSeconds(const QJsonValue& value) {
    constexpr double limit = 253402300800.0;
    if (!value.isDouble() || !(std::abs(value.toDouble()) < limit))
        return std::nullopt;
    return Instant(std::chrono::microseconds(std::llround(value.toDouble() * 1e6)));
}

// A keychain item that cannot be read is not taken for a missing one: its token stays as it is.
std::optional<QString> readItem(const QString& key) {
    const SecureStore::ReadResult result = SecureStore::shared().read(key);
    if (result.status == SecureStore::Status::Error)
        CrashLog(u"The keychain item %@ could not be read: %@", {key, result.error});
    if (result.status != SecureStore::Status::Ok)
        return std::nullopt;
    return result.value;
}

// The token that the keychain wrapper of earlier versions kept under the item key, with the
// application's bundle identifier as the account. Found, it is deleted at once: the next restore
// never sees it again, whether or not this one uses it.
std::optional<QString> takeOlderItem(const QString& key) {
    const std::optional<QString> account =
        InfoGuru::infoValue(QStringLiteral("CFBundleIdentifier"));
    if (!account)
        return std::nullopt;
    const std::shared_ptr<SecureStore> items = OlderKeychain::shared().itemsOf(key);
    const SecureStore::ReadResult result = items->read(*account);
    if (result.status != SecureStore::Status::Ok)
        return std::nullopt;
    items->remove(*account);
    return result.value;
}
} // namespace

AccessToken& AccessToken::shared() {
    return Services::current().get<AccessToken>(
        [] { return std::shared_ptr<AccessToken>(new AccessToken()); });
}

void AccessToken::resetForTesting() {
    Services::current().drop<AccessToken>();
}

void AccessToken::setTokenString(const std::optional<QString>& token) {
    m_tokenString = token;
    if (token) {
        // Nothing of the previous token may outlive it: a token without claims or without "exp"
        // leaves the user and the expiry empty.
        m_expirationDate.reset();
        const std::optional<QJsonObject> claims = Jwt::decodePayload(*token);
        User::shared()->updateFrom(claims.value_or(QJsonObject()));
        if (claims) {
            m_expirationDate = instantFromSeconds(claims->value(QStringLiteral("exp")));
            if (m_expirationDate)
                SecureStore::shared().write(NetworkConstants::Keychain::idToken(), *token);
        }
    }
    // Last, so that the manager judges the token by its own expiry.
    APIManager::shared().setToken(token);
}

void AccessToken::setRefreshTokenString(const std::optional<QString>& token) {
    m_refreshTokenString = token;
    if (token)
        SecureStore::shared().write(NetworkConstants::Keychain::refreshToken(), *token);
    else
        SecureStore::shared().remove(NetworkConstants::Keychain::refreshToken());
}

void AccessToken::updateWith(const IdentityLoginKit::Credentials& credentials) {
    setTokenString(credentials.idToken);
    setRefreshTokenString(credentials.refreshToken);
}

bool AccessToken::expiringSoon() const {
    if (!m_tokenString || !m_expirationDate)
        return true;
    return Clock::current().now() + freshnessMargin > *m_expirationDate;
}

void AccessToken::removeInfo() {
    setRefreshTokenString(std::nullopt);
    setTokenString(std::nullopt);
    m_expirationDate.reset();
    SecureStore::shared().remove(NetworkConstants::Keychain::idToken());
}

void AccessToken::restoreFromKeychain() {
    CrashLog(u"%@", {QStringLiteral("Restoring tokens")});
    const std::optional<QString> olderRefreshToken =
        takeOlderItem(NetworkConstants::Keychain::refreshToken());
    const std::optional<QString> olderIdToken =
        takeOlderItem(NetworkConstants::Keychain::idToken());
    if (olderRefreshToken && olderIdToken) {
        CrashLog(u"%@", {QStringLiteral("Both tokens restored")});
        // The refresh token first: both setters write their token into the keychain.
        setRefreshTokenString(olderRefreshToken);
        setTokenString(olderIdToken);
        return;
    }
    if (const auto refreshToken = readItem(NetworkConstants::Keychain::refreshToken())) {
        CrashLog(u"%@", {QStringLiteral("Refresh token restored")});
        setRefreshTokenString(refreshToken);
    }
    if (const auto idToken = readItem(NetworkConstants::Keychain::idToken())) {
        CrashLog(u"%@", {QStringLiteral("Access token refreshed")});
        setTokenString(idToken);
    }
}

} // namespace quillo
