#pragma once

#include "core/platform/DesktopNotifications.h"
#include "core/platform/ReminderScheduler.h"

#include <QDateTime>
#include <QTimer>

#include <chrono>
#include <functional>
#include <limits>
#include <optional>

namespace quillo {

// The desktop's reminders. The schedule is kept as StoredReminderScheduler keeps it, so that it
// outlives the process; while the application runs, a timer shows the reminder through the
// desktop's notification service at each firing. The timer is set from the process's clock when
// the schedule changes and after each firing, so a changed clock or time zone is followed at the
// next firing at the latest.
class DesktopReminderScheduler final : public ReminderScheduler {
public:
    // Picks up a schedule stored by an earlier run; shows reminders on the session bus's
    // notification service, or on the given bus's.
    explicit DesktopReminderScheduler(std::optional<QDBusConnection> bus = std::nullopt);

    void cancelAll() override;
    void scheduleDaily(QTime time, const QString& title, const QString& body) override;

    // Called when the learner clicks a reminder this scheduler showed.
    void setOpenHandler(std::function<void()> handler) {
        m_notifications.setActivationHandler(std::move(handler));
    }

    // The firing the timer waits for; nothing when no reminder is scheduled.
    const std::optional<QDateTime>& nextFireDate() const { return m_nextFireDate; }

    // The longest the timer waits before it reads the clock again. Tests shorten it, so that a
    // firing follows their clock without real time passing.
    static constexpr std::chrono::milliseconds defaultLongestWait{std::numeric_limits<int>::max()};
    static void setLongestWait(std::chrono::milliseconds wait);

private:
    static QDateTime now();
    // Sets the timer for the first firing strictly after `moment`.
    void arm(const QDateTime& moment);
    void timeout();

    StoredReminderScheduler m_store;
    DesktopNotifications m_notifications;
    QTimer m_timer;
    std::optional<QDateTime> m_nextFireDate;
};

} // namespace quillo
