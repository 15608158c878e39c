/*
 * Maps event names to attribution event tokens and sends matching events to an attribution client.
 * Only names in eventNames() have a token, read from the setting "adjustEventToken_" plus the
 * name; track drops events without a token or refused by the client and turns each property it can
 * into a text partner parameter. appToken and clientConfiguration give the values the client is
 * started with.
 */
#include "core/analytics/AttributionEvents.h"

#include "core/constants/AnalyticsConstants.h"
#include "core/platform/Format.h"
#include "core/platform/Settings.h"

#include <QLocale>

#include <cmath>

namespace quillo {

QStringList AttributionEvents::eventNames() {
    using C = AnalyticsConstants;
    QStringList names{C::launch(),           C::finishOnboarding(),
                      C::setGoal(),          C::switchReminders(),
                      C::grantPermissions(), C::permissionsGranted(),
                      C::signup(),           C::login(),
                      C::exploreCourse(),    C::favoriteCourse(),
                      C::unfavoriteCourse(), C::finishLesson(),
                      C::closeLesson(),      C::twitterFollow(),
                      C::facebookLike(),     C::rateApp(),
                      C::logout(),           C::shareApp(),
                      C::shareAchievement(), C::achievementShared(),
                      C::enjoyingApp(),      C::wantGiveFeedback(),
                      C::wantRate(),         C::giveFeedback(),
                      C::getHelp(),          C::reportLesson(),
                      C::openCourse()};
    // The onboarding's page events, named as the onboarding screen names them.
    for (int page = 1; page <= 4; ++page)
        names.append(format(u"%@_%zd", {C::onboardingScreen(), page}));
    // Two property values that the sibling-application links also track as event names.
    names << C::downloadTavo() << C::openTavo() << C::chapterFeedback();
    return names;
}

std::optional<QString> AttributionEvents::tokenFrom(const QString& eventName) {
    // The list is rebuilt on every lookup, and a name outside it yields none even when a setting
    // exists for it.
    if (!eventNames().contains(eventName))
        return std::nullopt;
    return Settings::value(settingsKey(eventName));
}

QString AttributionEvents::settingsKey(const QString& eventName) {
    return QStringLiteral("adjustEventToken_") + eventName;
}

std::optional<QString> AttributionEvents::partnerParameterValue(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    // Signed and unsigned integers are converted separately so that large unsigned values keep
    // their exact digits.
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(value.toULongLong());
    case QMetaType::Float:
    case QMetaType::Double: {
        const double number = value.toDouble();
        // Non-finite numbers get fixed words, so negative infinity gives "-inf"; finite ones use
        // the shortest form that reads back the same, so 0.1 gives "0.1".
        if (std::isnan(number))
            return QStringLiteral("nan");
        if (std::isinf(number))
            return number > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
        return QString::number(number, 'g', QLocale::FloatingPointShortest);
    }
    // Booleans, dates, lists and maps give none, and track leaves them out of the partner
    // parameters.
    default:
        return std::nullopt;
    }
}

void AttributionEvents::track(AttributionClient& client, const QString& eventName,
                              const QVariantMap& properties) {
    const auto token = tokenFrom(eventName);
    if (!token)
        return;
    auto event = client.eventWithToken(*token);
    if (!event)
        return;
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        if (const auto text = partnerParameterValue(it.value()))
            event->partnerParameters.insert(it.key(), *text);
    }
    client.trackEvent(*event);
}

QString AttributionEvents::appToken() {
    return Settings::value(QStringLiteral("adjustAppToken"));
}

AttributionClient::Config AttributionEvents::clientConfiguration() {
    // Starts the client in production with the assert log level, the highest of its six levels.
    return {appToken(), QStringLiteral("production"), AttributionClient::LogLevel::assert};
}

} // namespace quillo
