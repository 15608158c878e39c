/*
 * Writes attribution events to "analytics-attribution.jsonl" once start has stored a
 * configuration. The stored environment is copied into every record, while the app token in that
 * configuration goes into none.
 */
#include "core/analytics/LocalAttributionClient.h"

#include "core/analytics/AnalyticsBackends.h"
#include "core/platform/BreadcrumbLog.h"

#include <QJsonObject>

namespace quillo {

void LocalAttributionClient::start(const Config& config) {
    m_config = config;
    if (config.logLevel <= LogLevel::info)
        CrashLog(u"Attribution client started in the %@ environment", {config.environment});
}

std::optional<AttributionClient::Event>
LocalAttributionClient::eventWithToken(const QString& token) const {
    // An unconfigured token names no event kind.
    if (token.isEmpty())
        return std::nullopt;
    return Event{token, {}};
}

void LocalAttributionClient::trackEvent(const Event& event) {
    // Without a prior start there is no environment to record, so the event is dropped here.
    if (!m_config)
        return;
    QJsonObject parameters;
    // Each partner parameter becomes one member of the record's JSON object, under its own key.
    for (auto it = event.partnerParameters.cbegin(); it != event.partnerParameters.cend(); ++it)
        parameters.insert(it.key(), it.value());
    AnalyticsBackends::appendRecord(QStringLiteral("analytics-attribution.jsonl"),
                                    {{QStringLiteral("event_token"), event.token},
                                     {QStringLiteral("environment"), m_config->environment},
                                     {QStringLiteral("partner_parameters"), parameters}});
}

} // namespace quillo
