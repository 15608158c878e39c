/*
 * Routes each usage event to the back ends held in AnalyticsBackends::current(). trackEvent merges
 * the default properties under the caller's, passes the result to the attribution path, then, only
 * when every value is of a supported type, to product analytics unchanged and to app analytics
 * with text lists joined. trackScreen builds on trackEvent, collectIDFA uses the identifier and
 * device-token back ends, and the token helpers read deployment settings.
 */
#include "core/analytics/AnalyticsService.h"

#include "core/analytics/AdvertisingIdentifierProvider.h"
#include "core/analytics/AnalyticsBackends.h"
#include "core/analytics/AppAnalyticsClient.h"
#include "core/analytics/AttributionEvents.h"
#include "core/analytics/ProductAnalyticsClient.h"
#include "core/backend/DeviceTokenSender.h"
#include "core/backend/User.h"
#include "core/constants/AnalyticsConstants.h"
#include "core/constants/InfoGuru.h"
#include "core/platform/Settings.h"
#include "core/platform/UserDefaults.h"

#include <algorithm>

namespace quillo {

namespace {
// Values the back ends can take: texts, numbers, booleans, dates and lists and dictionaries of
// these. An empty QVariant or any other type is not one.
bool isPlatformObject(const QVariant& value) {
    // Lists and maps are checked member by member, so a single unsupported value anywhere makes
    // the whole value unsupported; an empty list or map passes.
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::QDateTime:
    case QMetaType::QStringList:
        return true;
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        return std::all_of(list.cbegin(), list.cend(), isPlatformObject);
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        return std::all_of(map.cbegin(), map.cend(), isPlatformObject);
    }
    default:
        return false;
    }
}

// A QVariantList counts only when every item is a text; an empty one counts and joins to an empty
// text.
bool isTextList(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList)
        return true;
    if (value.typeId() != QMetaType::QVariantList)
        return false;
    const QVariantList list = value.toList();
    return std::all_of(list.cbegin(), list.cend(),
                       [](const QVariant& item) { return item.typeId() == QMetaType::QString; });
}

// The app-analytics service takes no lists: a list of texts goes as one text joined with "-".
QVariantMap appAnalyticsParameters(QVariantMap properties) {
    // Example: a value ["a", "b"] becomes "a-b"; numbers, maps and mixed lists are left as they
    // are.
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        if (isTextList(it.value()))
            it.value() = it.value().toStringList().join(u'-');
    }
    return properties;
}
} // namespace

QVariantMap AnalyticsService::defaultEventProperties() {
    QVariantMap properties{
        {AnalyticsConstants::appVersion(),
         // the short version only: events report no build number in its place
         InfoGuru::infoValue(QStringLiteral("CFBundleShortVersionString")).value_or(QString())},
        {AnalyticsConstants::iOSVersion(), InfoGuru::systemVersion()}};
    const auto& identifier = User::shared()->identifier();
    if (identifier)
        properties.insert(AnalyticsConstants::userIdentifier(), *identifier);
    // "logged_in_user" is set from the same test as "user_id", so the two always agree.
    properties.insert(AnalyticsConstants::loggedInUser(),
                      AnalyticsConstants::flag(identifier.has_value()));
    return properties;
}

void AnalyticsService::trackEvent(const QString& name, const QVariantMap& properties) {
    QVariantMap merged = defaultEventProperties();
    // Inserting the caller's map replaces default values that share a key, so a caller can
    // override any default.
    merged.insert(properties);

    // Attribution runs before the type check, so it also sees events the other two services skip;
    // it keeps only the values it can turn into text.
    trackAdjustEvent(name, merged);

    // One unsupported value drops the event from both remaining services, and nothing is reported.
    if (!std::all_of(merged.cbegin(), merged.cend(), isPlatformObject))
        return;
    const AnalyticsBackends& backends = AnalyticsBackends::current();
    if (backends.productAnalytics)
        backends.productAnalytics->track(name, merged);
    if (backends.appAnalytics)
        backends.appAnalytics->logEvent(name, appAnalyticsParameters(merged));
}

void AnalyticsService::trackScreen(const QString& screenName, const QVariantMap& properties) {
    QVariantMap merged{{AnalyticsConstants::screenName(), screenName}};
    merged.insert(properties);
    trackEvent(AnalyticsConstants::screenView(), merged);
}

void AnalyticsService::collectIDFA() {
    const AnalyticsBackends& backends = AnalyticsBackends::current();
    // Without either back end there is no identifier to read or nowhere to send it.
    if (!backends.advertisingIdentifier || !backends.deviceTokens)
        return;
    const auto identifier = backends.advertisingIdentifier->advertisingIdentifier();
    // A learner who limited advertising tracking has opted out of this upload.
    if (!identifier || backends.advertisingIdentifier->isTrackingLimited())
        return;
    // The stored identifier changes only when sendToken calls the callback, so until then every
    // call sends the same identifier again.
    if (UserDefaults::standard().userIDFA() == identifier)
        return;
    backends.deviceTokens->sendToken(*identifier, DeviceTokenSender::TokenType::IDFA, [identifier] {
        UserDefaults::standard().setUserIDFA(identifier);
    });
}

void AnalyticsService::trackAdjustEvent(const QString& name, const QVariantMap& properties) {
    if (const auto& client = AnalyticsBackends::current().attribution)
        AttributionEvents::track(*client, name, properties);
}

std::optional<QString> AnalyticsService::adjustTokenFrom(const QString& name) {
    return AttributionEvents::tokenFrom(name);
}

QString AnalyticsService::adjustAppToken() {
    return AttributionEvents::appToken();
}

QString AnalyticsService::mixpanelAppToken() {
    return Settings::value(QStringLiteral("mixpanelAppToken"));
}

} // namespace quillo
