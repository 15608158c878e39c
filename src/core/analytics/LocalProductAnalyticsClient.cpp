/*
 * Records product-analytics calls as lines of "analytics-product.jsonl", each stamped with the
 * call name and the current distinct identifier, and serves switch values read from a JSON file.
 * The identifier is read from the user defaults at construction, or generated and stored there,
 * and identify replaces it. The switches stay empty until the deferred read started by
 * joinExperiments has run.
 */
#include "core/analytics/LocalProductAnalyticsClient.h"

#include "core/analytics/AnalyticsBackends.h"
#include "core/platform/AppPaths.h"
#include "core/platform/Json.h"
#include "core/platform/RandomSource.h"
#include "core/platform/UserDefaults.h"

#include <QFile>
#include <QJsonDocument>
#include <QTimer>
#include <QUuid>

namespace quillo {

namespace {
const QString kDistinctIdKey = QStringLiteral("product_analytics_distinct_id");

QString randomIdentifier() {
    // Sixteen bytes, each filled by uniform(256), then stamped below; the text is 36 characters,
    // 32 upper-case hex digits with four dashes.
    QByteArray bytes(16, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(RandomSource::current().uniform(256));
    // Version 4 (random) and the RFC 4122 variant, so the text is a well-formed identifier.
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);
    return QUuid::fromRfc4122(bytes).toString(QUuid::WithoutBraces).toUpper();
}

QJsonObject readSwitches() {
    QFile file(AppPaths::dataFolder() + QStringLiteral("/analytics-switches.json"));
    // A missing or unreadable file yields no switches; text that is not a JSON object also ends up
    // as an empty object.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}
} // namespace

LocalProductAnalyticsClient::LocalProductAnalyticsClient() {
    const QVariant stored = UserDefaults::standard().value(kDistinctIdKey);
    // Only a stored text counts; an absent or differently typed value makes a fresh identifier,
    // which is saved right away.
    if (stored.typeId() == QMetaType::QString)
        m_distinctId = stored.toString();
    else
        setDistinctId(randomIdentifier());
}

void LocalProductAnalyticsClient::track(const QString& event, const QVariantMap& properties) {
    append(QStringLiteral("track"),
           {{QStringLiteral("event"), event},
            {QStringLiteral("properties"), QJsonObject::fromVariantMap(properties)}});
}

void LocalProductAnalyticsClient::joinExperiments(std::function<void()> loaded) {
    // A zero delay defers the read to the event loop, so loaded never runs inside this call; tying
    // it to m_context cancels it if the client is destroyed first.
    QTimer::singleShot(0, &m_context, [this, loaded = std::move(loaded)] {
        m_switches = readSwitches();
        loaded();
    });
}

std::optional<qint64> LocalProductAnalyticsClient::switchValue(const QString& name) const {
    return Json::toInt64(m_switches.value(name));
}

void LocalProductAnalyticsClient::createAlias(const QString& alias, const QString& distinctId) {
    append(QStringLiteral("alias"),
           {{QStringLiteral("alias"), alias}, {QStringLiteral("aliased_distinct_id"), distinctId}});
}

void LocalProductAnalyticsClient::peopleSet(const QString& key, const QString& value) {
    append(QStringLiteral("people_set"),
           {{QStringLiteral("properties"), QJsonObject{{key, value}}}});
}

void LocalProductAnalyticsClient::identify(const QString& distinctId) {
    setDistinctId(distinctId);
    append(QStringLiteral("identify"), {});
}

void LocalProductAnalyticsClient::append(const QString& call, QJsonObject record) const {
    // Inserted last, so these two keys replace any of the same name already in the record.
    record.insert(QStringLiteral("call"), call);
    record.insert(QStringLiteral("distinct_id"), m_distinctId);
    AnalyticsBackends::appendRecord(QStringLiteral("analytics-product.jsonl"), std::move(record));
}

void LocalProductAnalyticsClient::setDistinctId(const QString& distinctId) {
    m_distinctId = distinctId;
    UserDefaults::standard().setValue(kDistinctIdKey, distinctId);
}

} // namespace quillo
