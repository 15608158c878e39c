/*
 * Holds the process's clock in one lazily made shared pointer, a SystemClock until setCurrent
 * installs another; current() hands out a reference to whichever clock is installed.
 */
#include "core/platform/Clock.h"

namespace quillo {

namespace {
std::shared_ptr<const Clock>& installedClock() {
    static std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>();
    return clock;
}
} // namespace

const Clock& Clock::current() {
    // The reference may dangle once setCurrent replaces the clock, unless another owner still
    // holds it.
    return *installedClock();
}

void Clock::setCurrent(std::shared_ptr<const Clock> clock) {
    installedClock() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

Instant SystemClock::now() const {
    return std::chrono::time_point_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now());
}

QTimeZone SystemClock::timeZone() const {
    return QTimeZone::systemTimeZone();
}

FixedClock::FixedClock(Instant now, QTimeZone zone) : m_now(now), m_zone(std::move(zone)) {}

} // namespace quillo
