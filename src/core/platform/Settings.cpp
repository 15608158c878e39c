#include "Settings.h"

#include "BreadcrumbLog.h"
#include "Bundle.h"

#include <QHash>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>

namespace quillo {

namespace {
QHash<QString, QString>& overrides() {
    static QHash<QString, QString> values;
    return values;
}

QString bundleDefault(const QString& key) {
    static int loadedGeneration = -1;
    static QJsonObject defaults;
    if (loadedGeneration != Bundle::generation()) {
        loadedGeneration = Bundle::generation();
        const auto data = Bundle::dataForResource(
            QStringLiteral("settings"), QStringLiteral("json"), QStringLiteral("resources"));
        defaults = data ? QJsonDocument::fromJson(*data).object() : QJsonObject();
    }
    return defaults.value(key).toString();
}
} // namespace

QString Settings::environmentName(const QString& key) {
    // "backendURL" -> "QUILLO_BACKEND_URL": a word starts where a capital follows a small letter.
    QString name = QStringLiteral("QUILLO_");
    for (qsizetype i = 0; i < key.size(); ++i) {
        if (i > 0 && key[i].isUpper() && key[i - 1].isLower())
            name += u'_';
        name += key[i].toUpper();
    }
    return name;
}

QString Settings::value(const QString& key) {
    if (const auto it = overrides().constFind(key); it != overrides().cend())
        return *it;
    const QByteArray fromEnvironment = qgetenv(environmentName(key).toLatin1().constData());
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
    if (url.host() == u"localhost")
        return true;
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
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
