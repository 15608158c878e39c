#pragma once

#include "core/analytics/AppAnalyticsClient.h"

namespace quillo {

// The desktop's app-analytics service: one line per event in "analytics-app.jsonl".
class LocalAppAnalyticsClient final : public AppAnalyticsClient {
public:
    void logEvent(const QString& name, const QVariantMap& parameters) override;
};

} // namespace quillo
