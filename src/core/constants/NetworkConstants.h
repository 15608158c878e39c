#pragma once

#include "core/network/RequestSerializer.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace quillo {

// The fixed vocabulary of the application's network traffic. The service addresses are
// deployment settings, read on every call so that a changed setting takes effect at once.
class NetworkConstants {
public:
    // Backend and web addresses.
    // The backend server's address (setting "backendURL").
    static QString serverURL();
    static QString apiVersion() { return QStringLiteral("v1"); }
    // serverURL, "/" and apiVersion: the base of every backend path.
    static QUrl apiBaseURL();
    // The maker's web application (setting "webAppURL").
    static QString webAppURL();
    // webAppURL with the path component "forgot_password"; nothing when webAppURL is no address.
    static std::optional<QUrl> forgotPasswordURL();
    // The maker's website.
    static QUrl tavoURL();
    // The maker's legal page at its privacy and its terms sections.
    static QUrl privacyPolicyURL();
    static QUrl termsAndConditionsURL();

    // Store and social links. The store links lead to the sibling application's page: on the web
    // (the address the desktop opens), in the phone's store application, and as a short link.
    static QUrl itunesURL();
    static QUrl tavoAppStoreDeepLink();
    static QUrl tavoAppStoreShortLink();
    static QUrl tavoFacebookDeepLink();
    static QUrl tavoFacebookWebsite();
    static QUrl tavoTweetbotDeepLink();
    static QUrl tavoTwitterrificDeepLink();
    static QUrl tavoTwitterDeepLink();
    static QUrl tavoTwitterWebsite();

    // HTTP vocabulary.
    static QString getRequest();
    static QString postRequest();
    static QString patchRequest();
    static QString authorizationFieldKey() { return QStringLiteral("Authorization"); }
    static QString contentLengthFieldKey() { return QStringLiteral("Content-Length"); }
    static QString contentTypeFieldKey() { return QStringLiteral("Content-Type"); }
    static QString userAgentFieldKey() { return QStringLiteral("User-Agent"); }
    static QString applicationJSONContentType() { return QStringLiteral("application/json"); }
    static QString imageJPEGContentType() { return QStringLiteral("image/jpeg"); }
    static QString urlEncodedContentType() {
        return QStringLiteral("application/x-www-form-urlencoded");
    }
    // "<app name>/<version> iOS/<system version> (<model>)", made once per process.
    static const QString& userAgent();

    // The two request serializers, each new, with "Content-Type" and "User-Agent" set.
    static RequestSerializer jsonRequestSerializer();
    static RequestSerializer formRequestSerializer();

    // The identity service (setting "identityURL") and its paths.
    static QUrl authorizationBaseURL();
    static QString loginURL() { return QStringLiteral("oauth/ro"); }
    static QString emailSignUpURL() { return QStringLiteral("dbconnections/signup"); }
    static QString tokenRefreshURL() { return QStringLiteral("delegation"); }

    // Field names of the identity-service requests.
    class Field {
    public:
        static QString clientId() { return QStringLiteral("client_id"); }
        static QString connection() { return QStringLiteral("connection"); }
        static QString device() { return QStringLiteral("device"); }
        static QString grantType() { return QStringLiteral("grant_type"); }
        static QString password() { return QStringLiteral("password"); }
        static QString scope() { return QStringLiteral("scope"); }
        static QString username() { return QStringLiteral("username"); }
        static QString email() { return QStringLiteral("email"); }
        static QString refreshToken() { return QStringLiteral("refresh_token"); }
        static QString apiType() { return QStringLiteral("api_type"); }
    };

    // Values of the identity-service requests.
    class Value {
    public:
        // The application's client identifier at the identity service (setting
        // "identityClientId").
        static QString clientId();
        static QString connection() { return QStringLiteral("Sevrana-Users"); }
        static QString passwordGrantType() { return QStringLiteral("password"); }
        static QString refreshGrantType() {
            return QStringLiteral("urn:ietf:params:oauth:grant-type:jwt-bearer");
        }
        static QString apiType() { return QStringLiteral("app"); }
        static QString scope() { return QStringLiteral("openid offline_access roles email"); }
    };

    // The realtime client's own channel authorisation, after serverURL.
    class Pusher {
    public:
        static QString authorizationPath() { return QStringLiteral("/v1/user/events/pusher/auth"); }
    };

    // Keychain item keys of the tokens.
    class Keychain {
    public:
        static QString idToken() { return QStringLiteral("com.lumora.tavo.id_token"); }
        static QString refreshToken() { return QStringLiteral("com.lumora.tavo.refresh_token"); }
    };
};

} // namespace quillo
