#pragma once

#include "core/platform/Clock.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace quillo {

// The lessons done on one calendar day against that day's goal, as the backend reports it.
class DayActivity {
public:
    DayActivity() = default;
    // The day of one backend object. Never fails: a member that is missing or of another kind
    // leaves its field at the default.
    explicit DayActivity(const QJsonObject& json);

    // The daily goal that held on that day.
    qint64 goalCount() const { return m_goalCount; }
    void setGoalCount(qint64 count) { m_goalCount = count; }
    qint64 lessonCount() const { return m_lessonCount; }
    void setLessonCount(qint64 count) { m_lessonCount = count; }
    const std::optional<Instant>& date() const { return m_date; }
    void setDate(const std::optional<Instant>& date) { m_date = date; }

    // The abbreviated weekday name of the date in the current locale (the default QLocale) and
    // the device's time zone; none without a date.
    std::optional<QString> dayName() const;
    // The first user-perceived character of dayName(), which may span several code points; none
    // without a date or for an empty name.
    std::optional<QString> dayLetter() const;

private:
    qint64 m_goalCount = 0;
    qint64 m_lessonCount = 0;
    std::optional<Instant> m_date;
};

} // namespace quillo
