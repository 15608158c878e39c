#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace quillo {

// The product-analytics service: tracks events under an identity and serves the remote switches
// of the application's experiments.
class ProductAnalyticsClient {
public:
    virtual ~ProductAnalyticsClient() = default;

    virtual void track(const QString& event, const QVariantMap& properties) = 0;

    // Loads the switch values; `loaded` runs later on the main queue once they are known.
    virtual void joinExperiments(std::function<void()> loaded) = 0;
    // The value the service gave the switch; nothing until it has given one.
    virtual std::optional<qint64> switchValue(const QString& name) const = 0;

    virtual QString distinctId() const = 0;
    virtual void createAlias(const QString& alias, const QString& distinctId) = 0;
    virtual void peopleSet(const QString& key, const QString& value) = 0;
    virtual void identify(const QString& distinctId) = 0;
};

} // namespace quillo
