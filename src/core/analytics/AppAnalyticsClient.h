#pragma once

#include <QString>
#include <QVariantMap>

namespace quillo {

// The app-analytics service: logs named events with their parameters.
class AppAnalyticsClient {
public:
    virtual ~AppAnalyticsClient() = default;
    virtual void logEvent(const QString& name, const QVariantMap& parameters) = 0;
};

} // namespace quillo
