#pragma once

#include "core/backend/IdentityLoginKit.h"
#include "core/platform/Clock.h"

#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace quillo {

// The identity token (a JSON web token every backend request carries) and the refresh token that
// buys a new one, in memory and in the keychain. The one place where a new identity token reaches
// the request manager and the signed-in user.
class AccessToken {
public:
    // A token expiring sooner than this is refreshed before a request is sent.
    static constexpr std::chrono::seconds freshnessMargin{300};

    static AccessToken& shared();
    // Forgets the tokens in memory; the next use starts empty.
    static void resetForTesting();

    // From the identity token's "exp" claim; empty until a token with a readable expiry is set.
    const std::optional<Instant>& expirationDate() const { return m_expirationDate; }
    void setExpirationDate(const std::optional<Instant>& date) { m_expirationDate = date; }

    const std::optional<QString>& tokenString() const { return m_tokenString; }
    // A new token empties the expiry and the user's identifier and e-mail, then fills them from
    // its claims and, when it has an expiry, stores it in the keychain. Present or not, it then
    // goes to the request manager.
    void setTokenString(const std::optional<QString>& token);

    const std::optional<QString>& refreshTokenString() const { return m_refreshTokenString; }
    // Writes the keychain item, or deletes it when there is no token.
    void setRefreshTokenString(const std::optional<QString>& token);

    // The identity token, then the refresh token, of a login kit's sign-in.
    void updateWith(const IdentityLoginKit::Credentials& credentials);

    // True without a token, without an expiry, or when the expiry is within freshnessMargin.
    bool expiringSoon() const;

    // Forgets both tokens (the refresh token first, so that no refresh starts) and the expiry,
    // and deletes both keychain items.
    void removeInfo();
    // Takes the tokens from the keychain; a missing or unreadable item leaves its token as it is.
    // Tokens that earlier versions stored (OlderKeychain) are deleted there: both found are moved
    // into the keychain and used instead; one found alone is dropped.
    void restoreFromKeychain();

private:
    AccessToken() = default;

    std::optional<Instant> m_expirationDate;
    std::optional<QString> m_tokenString;
    std::optional<QString> m_refreshTokenString;
};

} // namespace quillo
