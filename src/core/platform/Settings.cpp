/*
 * Resolves a setting in three layers. An override set in the process comes first, then the
 * environment variable that environmentName derives, then the bundle's settings.json. serviceUrl
 * checks the resolved address and returns the bundle's default when the address is neither https
 * nor http to a loopback host.
 */
#include "core/platform/Settings.h"

#include "core/platform/BreadcrumbLog.h"
#include "core/platform/Bundle.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>

#include <arpa/inet.h>

namespace quillo {

namespace {
QHash<QString, QString>& overrides() {
    static QHash<QString, QString> values;
    return values;
}

QString bundleDefault(const QString& key) {
    // Cached across calls; the file is parsed again only when Bundle::generation() differs from
    // the one last loaded.
    static int loadedGeneration = -1;
    static QJsonObject defaults;
    if (loadedGeneration != Bundle::generation()) {
        loadedGeneration = Bundle::generation();
        const auto data = Bundle::dataForResource(
            QStringLiteral("settings"), QStringLiteral("json"), QStringLiteral("resources"));
        // A missing or unparsable file leaves an empty object, so every key then gets an empty
        // string.
        defaults = data ? QJsonDocument::fromJson(*data).object() : QJsonObject();
    }
    return defaults.value(key).toString();
}

// 127.0.0.0/8, ::1 or ::ffff:127.x.y.z; `host` as QUrl gives it, an IPv6 address without brackets.
bool isLoopbackAddress(const QString& host) {
    const QByteArray text = host.toLatin1();
    unsigned char address[16]{};
    if (inet_pton(AF_INET, text.constData(), address) == 1)
        return address[0] == 127;
    static constexpr unsigned char ipv4Mapped[12]{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    return inet_pton(AF_INET6, text.constData(), address) == 1 &&
           (std::memcmp(address, &in6addr_loopback, sizeof address) == 0 ||
            (std::memcmp(address, ipv4Mapped, sizeof ipv4Mapped) == 0 && address[12] == 127));
}
} // namespace

QString Settings::environmentName(const QString& key) {
    // "backendURL" -> "QUILLO_BACKEND_URL": a word starts where a capital follows a small letter.
    QString name = QStringLiteral("QUILLO_");
    for (qsizetype i = 0; i < key.size(); ++i) {
        // A run of capitals stays one word: in "backendURL" only the U starts one, since R and L
        // follow a capital.
        if (i > 0 && key[i].isUpper() && key[i - 1].isLower())
            name += u'_';
        name += key[i].toUpper();
    }
    return name;
}

QString Settings::value(const QString& key) {
    // An override wins even when it is an empty string.
    if (const auto it = overrides().constFind(key); it != overrides().cend())
        return *it;
    const QByteArray fromEnvironment = qgetenv(environmentName(key).toLatin1().constData());
    // An empty variable counts as unset and falls through to the bundle.
    if (!fromEnvironment.isEmpty())
        return QString::fromUtf8(fromEnvironment);
    return bundleDefault(key);
}

void Settings::setOverride(const QString& key, const QString& value) {
    overrides().insert(key, value);
}

void Settings::clearOverrides() {
    overrides().clear();
}

bool Settings::isAcceptableServiceUrl(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == u"https")
        return true;
    if (url.scheme() != u"http")
        return false;
    // Only the name localhost or a literal loopback address is accepted; no other host name is
    // looked up.
    return url.host() == u"localhost" || isLoopbackAddress(url.host());
}

QUrl Settings::serviceUrl(const QString& key) {
    const QUrl url(value(key));
    if (isAcceptableServiceUrl(url))
        return url;
    CrashLog(u"The address set for %@ is refused (https is required off loopback); using the "
             u"default",
             {key});
    return QUrl(bundleDefault(key));
}

} // namespace quillo
