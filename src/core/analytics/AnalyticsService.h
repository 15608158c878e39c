#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace quillo {

// The one road of every usage event: adds the default properties and hands the event to the
// attribution service (only events with an attribution token), then to the product-analytics
// and app-analytics services. Stateless; no operation reports a failure to its caller.
class AnalyticsService {
public:
    // Property values are texts, numbers and lists of texts; booleans go as "true" and "false".
    static void trackEvent(const QString& name, const QVariantMap& properties = {});
    // Sends "screen_view" with "screen_name" set to the screen name, under the caller's
    // properties.
    static void trackScreen(const QString& screenName, const QVariantMap& properties = {});
    // Sends the advertising identifier to the backend when it differs from the one last sent.
    static void collectIDFA();

    // "app_version", "ios_version", "logged_in_user" and, while a user is signed in, "user_id";
    // recomputed on every call.
    static QVariantMap defaultEventProperties();

    static void trackAdjustEvent(const QString& name, const QVariantMap& properties = {});
    static std::optional<QString> adjustTokenFrom(const QString& name);
    static QString adjustAppToken();
    static QString mixpanelAppToken();
};

} // namespace quillo
