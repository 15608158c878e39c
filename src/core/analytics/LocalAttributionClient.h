#pragma once

#include "core/analytics/AttributionClient.h"

namespace quillo {

// The desktop's attribution service: once started, one line per event in
// "analytics-attribution.jsonl". Events tracked before the start are dropped, as the service's
// own client does; the app token is never written anywhere.
class LocalAttributionClient final : public AttributionClient {
public:
    void start(const Config& config) override;
    std::optional<Event> eventWithToken(const QString& token) const override;
    void trackEvent(const Event& event) override;

private:
    std::optional<Config> m_config;
};

} // namespace quillo
