#pragma once

#include "core/platform/Clock.h"
#include "core/platform/LaunchOptions.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace quillo {

// The identity service's login kit: runs a sign-in with an outside identity provider (Facebook)
// and the token exchange with the identity service, and reports on the main thread.
class IdentityLoginKit {
public:
    struct UserProfile {
        QString userId;
        std::optional<QString> email;
        QString name;
        QUrl pictureURL;
        Instant createdAt;
    };
    struct Credentials {
        QString idToken;
        std::optional<QString> refreshToken;
    };
    struct Error {
        enum class Kind { Unavailable, Cancelled, Failed };
        Kind kind;
        QString message;
    };

    using Success = std::function<void(const UserProfile&, const Credentials&)>;
    using Failure = std::function<void(const Error&)>;
    // Makes the kit for a client identifier and the identity service's domain.
    using Factory =
        std::function<std::shared_ptr<IdentityLoginKit>(const QString& clientId, const QUrl&)>;

    virtual ~IdentityLoginKit() = default;

    // Registers the Facebook authenticator, replacing one registered before.
    virtual void registerFacebookAuthenticator(const QStringList& readPermissions) = 0;
    // Signs in through the identity provider's connection; exactly one callback, never before
    // the call returns.
    virtual void authenticate(const QString& connection, const QStringList& scopes, Success success,
                              Failure failure) = 0;
    // Forgets the kit's stored sign-in state, so that the next attempt starts afresh.
    virtual void clearSessions() = 0;
    // How the application was started; a kit that signs in through the browser may find there
    // the end of a round trip begun before the start.
    virtual void didFinishLaunchingWithOptions(const LaunchOptions& options) = 0;
    // An address the application was asked to open, such as a browser's sign-in callback; true
    // when the kit took it.
    virtual bool resumeAuthentication(const QUrl& url) = 0;

    // The kit of this platform; tests install another factory (nullptr restores the default).
    static std::shared_ptr<IdentityLoginKit> create(const QString& clientId, const QUrl& domain);
    static void setFactory(Factory factory);
};

// The desktop has no identity-provider sign-in: every attempt fails as unavailable, and no
// address is its to take.
class UnavailableIdentityLoginKit final : public IdentityLoginKit {
public:
    void registerFacebookAuthenticator(const QStringList&) override {}
    void authenticate(const QString& connection, const QStringList& scopes, Success success,
                      Failure failure) override;
    void clearSessions() override {}
    void didFinishLaunchingWithOptions(const LaunchOptions&) override {}
    bool resumeAuthentication(const QUrl&) override { return false; }
};

} // namespace quillo
