#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <memory>
#include <optional>

namespace quillo {

// The platform's local notifications, as far as the daily reminder needs them.
class ReminderScheduler {
public:
    virtual ~ReminderScheduler() = default;

    // Cancels every reminder of the application.
    virtual void cancelAll() = 0;
    // Schedules a reminder that first fires on the next calendar day at `time` on the device's
    // wall clock, then every day at that time.
    virtual void scheduleDaily(QTime time, const QString& title, const QString& body) = 0;

    // The process's scheduler: a StoredReminderScheduler unless another is installed.
    static ReminderScheduler& shared();
    // nullptr restores the default.
    static void setShared(std::shared_ptr<ReminderScheduler> scheduler);
};

// One daily reminder: first on `firstFireDate` at `time` on the wall clock, then every day.
struct ReminderSchedule {
    QTime time;
    QDate firstFireDate;
    QString title;
    QString body;

    // The first firing strictly after `moment`, on the wall clock of `moment`'s time zone.
    QDateTime nextFireDate(const QDateTime& moment) const;
};

// Keeps the one schedule in the standard user defaults under "reminder_schedule": an object with
// "time" ("HH:mm"), "firstFireDate" (the device's calendar day, "yyyy-MM-dd"), "title" and
// "body". Whatever fires the reminders reads it from there.
class StoredReminderScheduler final : public ReminderScheduler {
public:
    static QString scheduleKey() { return QStringLiteral("reminder_schedule"); }
    // The stored schedule; nothing when none is stored or it cannot be read.
    static std::optional<ReminderSchedule> storedSchedule();

    void cancelAll() override;
    void scheduleDaily(QTime time, const QString& title, const QString& body) override;
};

} // namespace quillo
