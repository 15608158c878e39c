#include "ReminderScheduler.h"

#include "Clock.h"
#include "Date.h"
#include "UserDefaults.h"

#include <QDateTime>
#include <QVariantMap>

namespace quillo {

namespace {
std::shared_ptr<ReminderScheduler>& installed() {
    static std::shared_ptr<ReminderScheduler> scheduler =
        std::make_shared<StoredReminderScheduler>();
    return scheduler;
}
} // namespace

ReminderScheduler& ReminderScheduler::shared() {
    return *installed();
}

void ReminderScheduler::setShared(std::shared_ptr<ReminderScheduler> scheduler) {
    installed() = scheduler ? std::move(scheduler) : std::make_shared<StoredReminderScheduler>();
}

void StoredReminderScheduler::cancelAll() {
    UserDefaults::standard().removeValue(scheduleKey());
}

void StoredReminderScheduler::scheduleDaily(QTime time, const QString& title, const QString& body) {
    const QDate today = Date::calendarDay(Clock::current().now());
    UserDefaults::standard().setValue(
        scheduleKey(),
        QVariantMap{{QStringLiteral("time"), time.toString(QStringLiteral("HH:mm"))},
                    {QStringLiteral("firstFireDate"), today.addDays(1).toString(Qt::ISODate)},
                    {QStringLiteral("title"), title},
                    {QStringLiteral("body"), body}});
}

} // namespace quillo
