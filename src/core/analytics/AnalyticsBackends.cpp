/*
 * Builds the local set of analytics back ends, keeps one process-wide instance of them, and writes
 * the local clients' records as JSON lines. current() makes its instance from local() on first
 * use, so an assignment to it replaces those clients for every later caller.
 */
#include "core/analytics/AnalyticsBackends.h"

#include "core/backend/DeviceTokensSender.h"

#include "core/analytics/AdvertisingIdentifierProvider.h"
#include "core/analytics/LocalAppAnalyticsClient.h"
#include "core/analytics/LocalAttributionClient.h"
#include "core/analytics/LocalProductAnalyticsClient.h"
#include "core/platform/AppPaths.h"
#include "core/platform/Clock.h"
#include "core/platform/Date.h"

#include <QFile>
#include <QJsonDocument>

namespace quillo {

AnalyticsBackends AnalyticsBackends::local() {
    AnalyticsBackends backends;
    backends.appAnalytics = std::make_shared<LocalAppAnalyticsClient>();
    backends.attribution = std::make_shared<LocalAttributionClient>();
    // The local client keeps nothing of the token: there is no service to present it to.
    backends.makeProductAnalytics = [](const QString&) {
        return std::make_shared<LocalProductAnalyticsClient>();
    };
    backends.advertisingIdentifier = std::make_shared<AdvertisingIdentifierProvider>();
    backends.deviceTokens = std::make_shared<DeviceTokensSender>();
    return backends;
}

AnalyticsBackends& AnalyticsBackends::current() {
    // A function-local static is initialised once, on the first call, and that initialisation is
    // thread-safe.
    static AnalyticsBackends backends = local();
    return backends;
}

void AnalyticsBackends::appendRecord(const QString& fileName, QJsonObject record) {
    // Inserting replaces any "time" the record already carries with the current stamp.
    record.insert(QStringLiteral("time"), Date::serverString(Clock::current().now()));
    QFile file(AppPaths::dataFolder() + u'/' + fileName);
    if (!file.open(QIODevice::Append | QIODevice::WriteOnly))
        return;
    // The compact form keeps the record on a single line, and the newline separates it from the
    // next record.
    file.write(QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n');
}

} // namespace quillo
