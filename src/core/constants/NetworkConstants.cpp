/*
 * Builds the network constants from three sources: fixed literals, deployment settings read
 * through Settings on each call, and the bundle information from InfoGuru. Store and social links
 * pass through link, a strict parse that yields an invalid QUrl on malformed text. Request
 * serializers are assembled fresh on each call, with the content type and the shared user agent.
 */
#include "core/constants/NetworkConstants.h"

#include "core/constants/InfoGuru.h"
#include "core/network/HttpClient.h"
#include "core/platform/Settings.h"
#include "core/style/Device.h"

namespace quillo {

namespace {
// The maker's account name on the social networks.
constexpr auto socialAccount = "quilloapp";
constexpr auto facebookPageId = "104729381562940";
// The sibling application's page in the store.
constexpr auto appStorePath = "apps.apple.com/app/tavo/id1502247763";

// In strict mode a malformed text produces an invalid QUrl instead of a silently repaired one, so
// callers can check isValid.
QUrl link(const QString& text) {
    return QUrl(text, QUrl::StrictMode);
}

// Each call returns a new serializer, so headers set later on one do not leak into another.
RequestSerializer serializer(RequestSerializer::Encoding encoding, const QString& contentType) {
    RequestSerializer made(encoding);
    made.setValue(NetworkConstants::contentTypeFieldKey(), contentType);
    made.setValue(NetworkConstants::userAgentFieldKey(), NetworkConstants::userAgent());
    return made;
}
} // namespace

QString NetworkConstants::serverURL() {
    return Settings::serviceUrl(QStringLiteral("backendURL")).toString();
}

QUrl NetworkConstants::apiBaseURL() {
    // Joined as text, so a serverURL ending in "/" gives a doubled slash before "v1".
    return QUrl(serverURL() + u'/' + apiVersion());
}

QString NetworkConstants::webAppURL() {
    return Settings::serviceUrl(QStringLiteral("webAppURL")).toString();
}

std::optional<QUrl> NetworkConstants::forgotPasswordURL() {
    // A relative or empty setting parses without a host and yields nothing. The slash is added so
    // that a path "/app" becomes "/app/forgot_password" instead of having its last segment
    // replaced, and an empty path becomes "/forgot_password". Query and fragment are kept.
    QUrl url(webAppURL(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    QString path = url.path();
    if (!path.endsWith(u'/'))
        path += u'/';
    url.setPath(path + QStringLiteral("forgot_password"));
    return url;
}

QUrl NetworkConstants::tavoURL() {
    return link(QStringLiteral("https://www.quillo.app"));
}

QUrl NetworkConstants::privacyPolicyURL() {
    return link(QStringLiteral("https://www.quillo.app/legal#privacy-policy"));
}

QUrl NetworkConstants::termsAndConditionsURL() {
    return link(QStringLiteral("https://www.quillo.app/legal#terms-of-use"));
}

QUrl NetworkConstants::itunesURL() {
    // Puts the shared store path after https and adds the mt=8 query; tavoAppStoreDeepLink uses
    // the same path under the itms-apps scheme.
    return link(QStringLiteral("https://%1?mt=8").arg(QLatin1String(appStorePath)));
}

QUrl NetworkConstants::tavoAppStoreDeepLink() {
    return link(QStringLiteral("itms-apps://%1").arg(QLatin1String(appStorePath)));
}

QUrl NetworkConstants::tavoAppStoreShortLink() {
    return link(QStringLiteral("https://apple.co/2TavoQl"));
}

QUrl NetworkConstants::tavoFacebookDeepLink() {
    return link(QStringLiteral("fb://profile/%1").arg(QLatin1String(facebookPageId)));
}

QUrl NetworkConstants::tavoFacebookWebsite() {
    return link(QStringLiteral("https://www.facebook.com/%1").arg(QLatin1String(socialAccount)));
}

QUrl NetworkConstants::tavoTweetbotDeepLink() {
    // QString::arg fills every %1, so the account name appears in both places.
    return link(QStringLiteral("tweetbot://%1/user_profile/%1").arg(QLatin1String(socialAccount)));
}

QUrl NetworkConstants::tavoTwitterrificDeepLink() {
    return link(
        QStringLiteral("twitterrific:///profile?screen_name=%1").arg(QLatin1String(socialAccount)));
}

QUrl NetworkConstants::tavoTwitterDeepLink() {
    return link(QStringLiteral("twitter://user?screen_name=%1").arg(QLatin1String(socialAccount)));
}

QUrl NetworkConstants::tavoTwitterWebsite() {
    return link(QStringLiteral("https://twitter.com/%1").arg(QLatin1String(socialAccount)));
}

QString NetworkConstants::getRequest() {
    return HttpClient::methodName(HttpClient::Method::GET);
}

QString NetworkConstants::postRequest() {
    return HttpClient::methodName(HttpClient::Method::POST);
}

QString NetworkConstants::patchRequest() {
    return HttpClient::methodName(HttpClient::Method::PATCH);
}

const QString& NetworkConstants::userAgent() {
    // Built once, on first call, by a function-local static; later changes to Info.json are not
    // seen. A missing name or version leaves that part empty, e.g. "/ iOS/…". The "iOS/" text is
    // fixed on every platform.
    static const QString agent = InfoGuru::getAppName().value_or(QString()) + u'/' +
                                 InfoGuru::getAppVersionString().value_or(QString()) +
                                 QStringLiteral(" iOS/") + InfoGuru::systemVersion() +
                                 QStringLiteral(" (") + Device::platformString() + u')';
    return agent;
}

RequestSerializer NetworkConstants::jsonRequestSerializer() {
    return serializer(RequestSerializer::Encoding::JSON, applicationJSONContentType());
}

RequestSerializer NetworkConstants::formRequestSerializer() {
    return serializer(RequestSerializer::Encoding::Form, urlEncodedContentType());
}

QUrl NetworkConstants::authorizationBaseURL() {
    // Returns the setting as a QUrl directly, unlike serverURL, which converts it to text.
    return Settings::serviceUrl(QStringLiteral("identityURL"));
}

QString NetworkConstants::Value::clientId() {
    return Settings::value(QStringLiteral("identityClientId"));
}

} // namespace quillo
