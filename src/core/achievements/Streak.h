#pragma once

#include "core/platform/Clock.h"

#include <QJsonObject>

#include <optional>

namespace quillo {

enum class StreakType {
    unknown,
    active,  // the learner's current streak
    longest, // the longest streak so far
};

// A run of days with activity, as the backend reports it.
class Streak {
public:
    Streak() = default;
    // The streak of one backend object, with type `unknown`: the service sets the type from the
    // member it came from. Never fails; a date text that does not parse leaves that date none.
    explicit Streak(const QJsonObject& json);

    const std::optional<Instant>& startDate() const { return m_startDate; }
    void setStartDate(const std::optional<Instant>& date) { m_startDate = date; }
    const std::optional<Instant>& endDate() const { return m_endDate; }
    void setEndDate(const std::optional<Instant>& date) { m_endDate = date; }
    // None when the backend sent no length, which is not a length of 0.
    const std::optional<qint64>& length() const { return m_length; }
    void setLength(const std::optional<qint64>& length) { m_length = length; }
    StreakType type() const { return m_type; }
    void setType(StreakType type) { m_type = type; }

private:
    std::optional<Instant> m_startDate;
    std::optional<Instant> m_endDate;
    std::optional<qint64> m_length;
    StreakType m_type = StreakType::unknown;
};

} // namespace quillo
