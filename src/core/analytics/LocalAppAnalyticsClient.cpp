/*
 * Appends each app-analytics event to "analytics-app.jsonl" as one record holding the event name
 * and its parameters turned into a JSON object.
 */
#include "core/analytics/LocalAppAnalyticsClient.h"

#include "core/analytics/AnalyticsBackends.h"

namespace quillo {

void LocalAppAnalyticsClient::logEvent(const QString& name, const QVariantMap& parameters) {
    AnalyticsBackends::appendRecord(
        QStringLiteral("analytics-app.jsonl"),
        {{QStringLiteral("event"), name},
         {QStringLiteral("properties"), QJsonObject::fromVariantMap(parameters)}});
}

} // namespace quillo
