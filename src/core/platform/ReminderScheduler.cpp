/*
 * Keeps the daily reminder as a record in the user defaults, and works out when a stored record
 * fires next. scheduleDaily writes the time, tomorrow's calendar day, the title and the body under
 * scheduleKey(). storedSchedule reads them back, and cancelAll removes the entry. shared() and
 * setShared() go through the Services object in use.
 */
#include "core/platform/ReminderScheduler.h"

#include "core/platform/Clock.h"
#include "core/platform/Date.h"
#include "core/platform/Services.h"
#include "core/platform/UserDefaults.h"

#include <QDateTime>
#include <QVariantMap>

#include <algorithm>

namespace quillo {

ReminderScheduler& ReminderScheduler::shared() {
    // Built on first use, and built fresh again after setShared(nullptr).
    return Services::current().get<ReminderScheduler>(
        [] { return std::make_shared<StoredReminderScheduler>(); });
}

void ReminderScheduler::setShared(std::shared_ptr<ReminderScheduler> scheduler) {
    Services::current().install(std::move(scheduler));
}

QDateTime ReminderSchedule::nextFireDate(const QDateTime& moment) const {
    const QDate day = std::max(firstFireDate, moment.date());
    const QDateTime sameDay(day, time, moment.timeZone());
    // With time 09:00, a moment of 08:00 gets the same day's 09:00. A moment of exactly 09:00 is
    // not strictly earlier, so it gets the next day's 09:00.
    return sameDay > moment ? sameDay : QDateTime(day.addDays(1), time, moment.timeZone());
}

std::optional<ReminderSchedule> StoredReminderScheduler::storedSchedule() {
    const QVariantMap stored = UserDefaults::standard().value(scheduleKey()).toMap();
    ReminderSchedule schedule{
        QTime::fromString(stored.value(QStringLiteral("time")).toString(), QStringLiteral("HH:mm")),
        QDate::fromString(stored.value(QStringLiteral("firstFireDate")).toString(), Qt::ISODate),
        stored.value(QStringLiteral("title")).toString(),
        stored.value(QStringLiteral("body")).toString()};
    // A missing key gives an empty map, and its empty strings parse to invalid values, so an
    // absent record and a damaged one both give nothing.
    if (!schedule.time.isValid() || !schedule.firstFireDate.isValid())
        return std::nullopt;
    return schedule;
}

void StoredReminderScheduler::cancelAll() {
    UserDefaults::standard().removeValue(scheduleKey());
}

void StoredReminderScheduler::scheduleDaily(QTime time, const QString& title, const QString& body) {
    // A time later than now today still first fires tomorrow.
    const QDate today = Date::calendarDay(Clock::current().now());
    UserDefaults::standard().setValue(
        scheduleKey(),
        QVariantMap{{QStringLiteral("time"), time.toString(QStringLiteral("HH:mm"))},
                    {QStringLiteral("firstFireDate"), today.addDays(1).toString(Qt::ISODate)},
                    {QStringLiteral("title"), title},
                    {QStringLiteral("body"), body}});
}

} // namespace quillo
