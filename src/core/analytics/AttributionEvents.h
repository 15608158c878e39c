#pragma once

#include "core/analytics/AttributionClient.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace quillo {

// The road to the attribution service: the table of the analytics events it receives, each with
// its own event token, the conversion of event properties to its text partner parameters, and the
// client configuration applied at launch. The tokens are deployment settings
// ("adjustEventToken_<event name>", the app token "adjustAppToken").
class AttributionEvents {
public:
    // The event token of the name (exact text match); nothing when the name is not in the table.
    static std::optional<QString> tokenFrom(const QString& eventName);

    // A property value as partner-parameter text: texts unchanged, whole numbers in decimal,
    // other numbers in their shortest form ("nan", "inf", "-inf" when not finite); nothing for
    // any other value.
    static std::optional<QString> partnerParameterValue(const QVariant& value);
    // Sends the event with its properties as partner parameters when the name has a token.
    static void track(AttributionClient& client, const QString& eventName,
                      const QVariantMap& properties);

    static QString appToken();
    // The launch configuration: the app token, the "production" environment and the quietest log
    // level.
    static AttributionClient::Config clientConfiguration();

private:
    // The event names of the table, in lookup order.
    static QStringList eventNames();
    static QString settingsKey(const QString& eventName);
};

} // namespace quillo
