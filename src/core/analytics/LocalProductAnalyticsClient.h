#pragma once

#include "core/analytics/ProductAnalyticsClient.h"

#include <QJsonObject>
#include <QObject>

namespace quillo {

// The desktop's product-analytics service: tracks and identity calls become lines of
// "analytics-product.jsonl". The switch values come from "analytics-switches.json" in the data
// folder (an object from switch name to whole number), read when the experiments are joined. The
// distinct identifier is a random one kept in the user defaults until an identify replaces it.
class LocalProductAnalyticsClient final : public ProductAnalyticsClient {
public:
    LocalProductAnalyticsClient();

    void track(const QString& event, const QVariantMap& properties) override;
    void joinExperiments(std::function<void()> loaded) override;
    std::optional<qint64> switchValue(const QString& name) const override;
    QString distinctId() const override { return m_distinctId; }
    void createAlias(const QString& alias, const QString& distinctId) override;
    void peopleSet(const QString& key, const QString& value) override;
    void identify(const QString& distinctId) override;

private:
    void append(const QString& call, QJsonObject record) const;
    void setDistinctId(const QString& distinctId);

    QString m_distinctId;
    QJsonObject m_switches;
    // Drops a pending switch load when the client goes away first.
    QObject m_context;
};

} // namespace quillo
