#pragma once

#include "core/backend/APIBaseService.h"
#include "core/backend/IdentityLoginKit.h"

#include <functional>
#include <memory>

namespace quillo {

// The client of the identity service: e-mail login and sign-up (form bodies), the refresh of the
// identity token (a JSON body) and the Facebook login through the login kit. Its requests never
// wait for a token check and carry no "Authorization" header.
class AuthenticationService final : public APIBaseService {
    Q_OBJECT
public:
    // A Facebook account created at most this long before its first login counts as a sign-up.
    static constexpr double signupThreshold = 300;

    static AuthenticationService& shared();

    AuthenticationService();

    bool requiresTokenVerification() const override { return false; }
    QUrl baseURL() const override;
    RequestSerializer requestSerializer() const override;

    // The answer is an object with "id_token" and "refresh_token".
    void loginWith(const QString& email, const QString& password, Success success, Failure failure);
    void signupWith(const QString& email, const QString& password, Success success,
                    Failure failure);
    // Asks for a new identity token with the stored refresh token; without one, fails as not
    // signed in.
    void refreshTokenWithSuccess(Success success, Failure failure);
    // Signs in through the login kit, then stores the tokens, fills the user, registers them with
    // the catalogue and reports "signup" or "login" before calling success. On failure the kit's
    // sign-in state is cleared first.
    void facebookLoginWithSuccess(std::function<void()> success, IdentityLoginKit::Failure failure);

    IdentityLoginKit& lock() { return *m_lock; }

private:
    void sendForm(const QString& path, const QJsonObject& fields, Success success, Failure failure);

    const std::shared_ptr<IdentityLoginKit> m_lock;
};

} // namespace quillo
