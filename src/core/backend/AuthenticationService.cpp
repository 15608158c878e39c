/*
 * Talks to the identity service: password login and e-mail sign-up are sent as forms and the
 * identity token refresh as JSON, all through the one session of the authentication slot. That
 * session keeps whichever serializer was set last, so each request sets its own before sending.
 * Facebook login goes through the IdentityLoginKit held in m_lock. Its success stores the
 * credentials in AccessToken, fills in the user and reports the sign-in, and its failure clears
 * the kit's sessions.
 */
#include "core/backend/AuthenticationService.h"

#include "core/backend/APIManager.h"
#include "core/backend/AccessToken.h"
#include "core/backend/SignInReaction.h"
#include "core/backend/User.h"
#include "core/constants/AnalyticsConstants.h"
#include "core/constants/NetworkConstants.h"
#include "core/platform/Clock.h"
#include "core/platform/Services.h"

#include <QSysInfo>

namespace quillo {

namespace {
using Param = NetworkConstants::Field;
using Value = NetworkConstants::Value;

// The device's name as the system reports it, read once per process.
const QString& deviceName() {
    // Initialized once, on the first call, even when several threads reach it.
    static const QString name = QSysInfo::machineHostName();
    return name;
}
} // namespace

AuthenticationService& AuthenticationService::shared() {
    // The same instance that APIManager sends its refreshes through.
    return APIManager::shared().service<AuthenticationService>(
        APIManager::ServiceSlot::authentication);
}

AuthenticationService::AuthenticationService()
    : m_lock(
          IdentityLoginKit::create(Value::clientId(), NetworkConstants::authorizationBaseURL())) {}

// The identity service's address rather than the backend's, so the paths below are relative to it.
QUrl AuthenticationService::baseURL() const {
    return NetworkConstants::authorizationBaseURL();
}

// The session gets form encoding when it is first made; sendForm and refreshTokenWithSuccess each
// set their own serializer anyway.
RequestSerializer AuthenticationService::requestSerializer() const {
    return NetworkConstants::formRequestSerializer();
}

void AuthenticationService::loginWith(const QString& email, const QString& password,
                                      Success success, Failure failure) {
    // A password grant that also sends the device's name.
    sendForm(NetworkConstants::loginURL(),
             {{Param::clientId(), Value::clientId()},
              {Param::connection(), Value::connection()},
              {Param::device(), deviceName()},
              {Param::grantType(), Value::passwordGrantType()},
              {Param::password(), password},
              {Param::scope(), Value::scope()},
              {Param::username(), email}},
             std::move(success), std::move(failure));
}

void AuthenticationService::signupWith(const QString& email, const QString& password,
                                       Success success, Failure failure) {
    sendForm(NetworkConstants::emailSignUpURL(),
             {{Param::clientId(), Value::clientId()},
              {Param::connection(), Value::connection()},
              {Param::email(), email},
              {Param::password(), password}},
             std::move(success), std::move(failure));
}

void AuthenticationService::sendForm(const QString& path, const QJsonObject& fields,
                                     Success success, Failure failure) {
    // A refresh may have left the shared session on the JSON serializer.
    sessionManager().setRequestSerializer(NetworkConstants::formRequestSerializer());
    performRequest(Method::POST, path, fields, {}, std::move(success), std::move(failure));
}

void AuthenticationService::refreshTokenWithSuccess(Success success, Failure failure) {
    const std::optional<QString> refreshToken = AccessToken::shared().refreshTokenString();
    // Checked here as well as in APIManager, so that a direct call without a refresh token also
    // fails on the main queue.
    if (!refreshToken) {
        APIManager::failLater(failure, APIManager::notSignedInError());
        return;
    }
    sessionManager().setRequestSerializer(NetworkConstants::jsonRequestSerializer());
    performRequest(Method::POST, NetworkConstants::tokenRefreshURL(),
                   QJsonObject{{Param::clientId(), Value::clientId()},
                               {Param::grantType(), Value::refreshGrantType()},
                               {Param::refreshToken(), *refreshToken},
                               {Param::apiType(), Value::apiType()},
                               {Param::scope(), Value::scope()}},
                   {}, std::move(success), std::move(failure));
}

void AuthenticationService::facebookLoginWithSuccess(std::function<void()> success,
                                                     IdentityLoginKit::Failure failure) {
    // These are Facebook permissions for the profile and e-mail; "offline_access" among the scopes
    // asks the identity service for a refresh token along with the identity token.
    m_lock->registerFacebookAuthenticator(
        {QStringLiteral("public_profile"), QStringLiteral("email")});
    const QStringList scopes{QStringLiteral("openid"), QStringLiteral("offline_access"),
                             QStringLiteral("roles"), QStringLiteral("email")};
    // The failure callback holds the kit weakly, so the callback does not keep the kit alive.
    const std::weak_ptr<IdentityLoginKit> kit = m_lock;
    m_lock->authenticate(
        QStringLiteral("facebook"), scopes,
        [success](const IdentityLoginKit::UserProfile& profile,
                  const IdentityLoginKit::Credentials& credentials) {
            // Cleared before the token is stored, so a refresh begun under this sign-in is not
            // failed as if after a logout.
            APIManager::shared().setPreventTokenRefresh(false);
            // updateWith stores the identity token before the refresh token.
            AccessToken::shared().updateWith(credentials);
            User::shared()->updateWith(profile);
            // This is the account's age in seconds; an account no older than signupThreshold
            // counts as a sign-up. For example, an account made 5 seconds ago counts as one for
            // any threshold of 5 or more.
            const double age =
                std::chrono::duration<double>(Clock::current().now() - profile.createdAt).count();
            // Nothing is reported when no SignInReaction is registered.
            if (auto* reaction = Services::current().find<SignInReaction>())
                reaction->signedIn(age <= signupThreshold, AnalyticsConstants::facebook());
            if (success)
                success();
        },
        [kit, failure](const IdentityLoginKit::Error& error) {
            // The kit's sessions are cleared only if the kit still exists; the failure callback
            // runs either way.
            if (const auto lock = kit.lock())
                lock->clearSessions();
            if (failure)
                failure(error);
        });
}

} // namespace quillo
