#include "core/achievements/AchievementsService.h"

#include "core/achievements/AchievementJson.h"
#include "core/backend/APIManager.h"
#include "core/backend/User.h"
#include "core/platform/Date.h"
#include "core/platform/Format.h"

#include <QDateTime>
#include <QJsonArray>

#include <algorithm>

namespace quillo {

namespace {
const QString kSettingsPath = QStringLiteral("user/settings");
const QString kGoalKey = QStringLiteral("dailyLessonsGoal");

QJsonObject answerObject(const std::optional<QJsonValue>& answer) {
    return answer ? answer->toObject() : QJsonObject();
}

// The member as a list of objects; empty when it is missing, not an array, or holds anything
// but objects.
QList<QJsonObject> objectList(const QJsonObject& answer, const QString& key) {
    QList<QJsonObject> objects;
    for (const QJsonValue& element : answer.value(key).toArray()) {
        if (!element.isObject())
            return {};
        objects.append(element.toObject());
    }
    return objects;
}

// A badge the backend sends again while one with its identifier and level is still pending.
bool isPending(const Badge& badge) {
    const auto& pending = User::shared()->pendingBadges();
    return std::any_of(pending.cbegin(), pending.cend(), [&](const auto& queued) {
        return queued->identifier() == badge.identifier() && queued->level() == badge.level();
    });
}

std::optional<Streak> streakOf(const QJsonObject& answer, const QString& key, StreakType type) {
    const QJsonValue member = answer.value(key);
    if (!member.isObject())
        return std::nullopt;
    Streak streak(member.toObject());
    streak.setType(type);
    return streak;
}

// The query of the activity window: from the start of the calendar day six days before `now` to
// `now`, in the device's zone. A "+" of a zone offset goes as "%2B": the query is form-decoded,
// where a bare "+" is a space.
QString activityPath(Instant now) {
    const QTimeZone zone = Clock::current().timeZone();
    const QDate today = Date::calendarDay(now, zone);
    // The day's first moment, which is later than 00:00 where the clocks skip midnight.
    const Instant start(
        std::chrono::milliseconds(today.addDays(-6).startOfDay(zone).toMSecsSinceEpoch()));
    QString path = format(u"user/activity?from=%@&to=%@",
                          {Date::serverString(start, zone), Date::serverString(now, zone)});
    return path.replace(u'+', QStringLiteral("%2B"));
}
} // namespace

AchievementsService& AchievementsService::shared() {
    return APIManager::shared().service<AchievementsService>(APIManager::ServiceSlot::achievements);
}

void AchievementsService::fetchBadgesWithSuccess(BadgesSuccess success, Failure failure) {
    performRequest(
        Method::GET, QStringLiteral("user/achievements"), std::nullopt, {},
        [success = std::move(success)](const HttpResponse&,
                                       const std::optional<QJsonValue>& answer) {
            QList<std::shared_ptr<Badge>> badges;
            for (const QJsonObject& object :
                 objectList(answerObject(answer), QStringLiteral("achievements")))
                badges.append(std::make_shared<Badge>(object));
            if (success)
                success(badges);
        },
        std::move(failure));
}

void AchievementsService::fetchStreaksWithSuccess(StreaksSuccess success, Failure failure) {
    performRequest(
        Method::GET, activityPath(Clock::current().now()), std::nullopt, {},
        [success = std::move(success)](const HttpResponse&,
                                       const std::optional<QJsonValue>& answer) {
            const QJsonObject object = answerObject(answer);
            QList<DayActivity> days;
            for (const QJsonObject& day : objectList(object, QStringLiteral("activity")))
                days.append(DayActivity(day));
            std::stable_sort(days.begin(), days.end(),
                             [](const DayActivity& a, const DayActivity& b) {
                                 // Dated days first, earliest first; none compares as latest.
                                 return a.date() && (!b.date() || *a.date() < *b.date());
                             });
            if (success)
                success(streakOf(object, QStringLiteral("activeStreak"), StreakType::active),
                        streakOf(object, QStringLiteral("longestStreak"), StreakType::longest),
                        days);
        },
        std::move(failure));
}

void AchievementsService::updateGoal(qint64 goal, Done success, Failure failure) {
    performRequest(Method::PATCH, kSettingsPath, QJsonObject{{kGoalKey, goal}}, {},
                   ignoringAnswer([goal, success = std::move(success)] {
                       User::shared()->setGoal(goal);
                       if (success)
                           success();
                   }),
                   std::move(failure));
}

void AchievementsService::fetchGoalWithSuccess(Done success, Failure failure) {
    performRequest(
        Method::GET, kSettingsPath, std::nullopt, {},
        [success = std::move(success)](const HttpResponse&,
                                       const std::optional<QJsonValue>& answer) {
            if (const auto goal = AchievementJson::integer(answerObject(answer).value(kGoalKey)))
                User::shared()->setGoal(goal);
            if (success)
                success();
        },
        std::move(failure));
}

void AchievementsService::fetchNextAchievementsWithSuccess(Done success, Failure failure) {
    performRequest(
        Method::GET, QStringLiteral("user/achievements/next"), std::nullopt, {},
        [this, success = std::move(success)](const HttpResponse&,
                                             const std::optional<QJsonValue>& answer) {
            for (const QJsonObject& object :
                 objectList(answerObject(answer), QStringLiteral("achievements"))) {
                const auto badge = std::make_shared<Badge>(object);
                if (!isPending(*badge)) // shown once
                    User::shared()->insertPendingBadge(badge);
                // Confirmed at once, even when it was already pending: the backend still holds
                // it as unconfirmed, so an earlier confirmation did not reach it.
                confirmReceivedAchievement(*badge, {}, {});
            }
            if (success)
                success();
        },
        std::move(failure));
}

void AchievementsService::confirmReceivedAchievement(const Badge& badge, Done success,
                                                     Failure failure) {
    QJsonObject body{{QStringLiteral("level"), badge.level()}};
    if (badge.identifier())
        body.insert(QStringLiteral("achievementId"), *badge.identifier());
    performRequest(Method::POST, QStringLiteral("user/achievements/confirm"), body, {},
                   ignoringAnswer(std::move(success)), std::move(failure));
}

} // namespace quillo
