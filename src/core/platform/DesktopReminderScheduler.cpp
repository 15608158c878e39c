#include "core/platform/DesktopReminderScheduler.h"

#include "core/platform/Clock.h"

#include <algorithm>
#include <chrono>

namespace quillo {

namespace {
std::chrono::milliseconds s_longestWait = DesktopReminderScheduler::defaultLongestWait;
} // namespace

void DesktopReminderScheduler::setLongestWait(std::chrono::milliseconds wait) {
    s_longestWait = std::clamp(wait, std::chrono::milliseconds(0), defaultLongestWait);
}

DesktopReminderScheduler::DesktopReminderScheduler(std::optional<QDBusConnection> bus)
    : m_notifications(std::move(bus)) {
    m_timer.setSingleShot(true);
    // A coarse timer may be off by a twentieth of a long wait: minutes before 17:30.
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { timeout(); });
    arm(now());
}

void DesktopReminderScheduler::cancelAll() {
    m_store.cancelAll();
    arm(now());
}

void DesktopReminderScheduler::scheduleDaily(QTime time, const QString& title,
                                             const QString& body) {
    m_store.scheduleDaily(time, title, body);
    arm(now());
}

QDateTime DesktopReminderScheduler::now() {
    const Clock& clock = Clock::current();
    const auto milliseconds =
        std::chrono::floor<std::chrono::milliseconds>(clock.now()).time_since_epoch().count();
    return QDateTime::fromMSecsSinceEpoch(milliseconds, clock.timeZone());
}

void DesktopReminderScheduler::arm(const QDateTime& moment) {
    const auto schedule = StoredReminderScheduler::storedSchedule();
    if (!schedule) {
        m_timer.stop();
        m_nextFireDate.reset();
        return;
    }
    m_nextFireDate = schedule->nextFireDate(moment);
    // A wait longer than a timer takes is cut short; the timeout then only sets the timer again.
    const qint64 wait =
        std::clamp<qint64>(now().msecsTo(*m_nextFireDate), 0, s_longestWait.count());
    m_timer.start(int(wait));
}

void DesktopReminderScheduler::timeout() {
    const QDateTime current = now();
    // The timer may end a little before the firing by the clock; it then only waits again.
    const auto schedule = StoredReminderScheduler::storedSchedule();
    if (schedule && m_nextFireDate && current >= *m_nextFireDate)
        m_notifications.notify(schedule->title, schedule->body);
    arm(current);
}

} // namespace quillo
