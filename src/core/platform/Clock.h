#pragma once

#include <QTimeZone>

#include <chrono>
#include <memory>

namespace quillo {

// An instant with microsecond precision: record dates keep what the database stores.
using Instant = std::chrono::sys_time<std::chrono::microseconds>;

// The source of the current time and the device's time zone; tests install a fixed one.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Instant now() const = 0;
    virtual QTimeZone timeZone() const = 0;

    static const Clock& current();
    // Installs a clock for the process; nullptr restores the system clock.
    static void setCurrent(std::shared_ptr<const Clock> clock);
};

class SystemClock final : public Clock {
public:
    Instant now() const override;
    QTimeZone timeZone() const override;
};

// A clock that stands still until moved, for tests and benchmarks.
class FixedClock final : public Clock {
public:
    explicit FixedClock(Instant now, QTimeZone zone = QTimeZone::utc());
    Instant now() const override { return m_now; }
    QTimeZone timeZone() const override { return m_zone; }
    void setNow(Instant now) { m_now = now; }
    void setTimeZone(const QTimeZone& zone) { m_zone = zone; }

private:
    Instant m_now;
    QTimeZone m_zone;
};

} // namespace quillo
