#pragma once

#include <QString>
#include <QUrl>

namespace quillo {

// Deployment settings: service addresses, client identifiers and vendor keys. Each key has a
// default in the bundle's "resources/settings.json"; the environment variable
// QUILLO_<KEY IN UPPER CASE> overrides it, and an override set from the command line wins over
// both.
class Settings {
public:
    static QString value(const QString& key);
    static void setOverride(const QString& key, const QString& value);
    static void clearOverrides();

    // A service address: https, or http only on a loopback host. Anything else is refused with
    // a log line and the bundle's default is used instead.
    static QUrl serviceUrl(const QString& key);
    static bool isAcceptableServiceUrl(const QUrl& url);

    static QString environmentName(const QString& key);
};

} // namespace quillo
