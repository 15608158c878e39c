/*
 * Derives a learner's activity from stored progress. fromProgress() counts solved lessons per
 * calendar day into a date-ordered map, and runs() splits those days into stretches of consecutive
 * days. The longest-streak and current-streak queries both work from those runs.
 */
#include "ActivityCalendar.h"

#include "ServerDate.h"

#include <QJsonObject>

#include <numeric>

namespace quillo::standin {

ActivityCalendar ActivityCalendar::fromProgress(const QMap<qint64, QJsonArray>& progressByCourse) {
    ActivityCalendar calendar;
    for (const QJsonArray& entries : progressByCourse) {
        for (const QJsonValue& entry : entries) {
            const QJsonObject record = entry.toObject();
            const auto completed =
                parseServerDate(record.value(QStringLiteral("completedAt")).toString());
            if (completed && record.value(QStringLiteral("tries")).toInteger() > 0)
                ++calendar.m_lessons[completed->date()];
        }
    }
    return calendar;
}

int ActivityCalendar::solvedLessons() const {
    return std::accumulate(m_lessons.cbegin(), m_lessons.cend(), 0);
}

std::optional<DayRun> ActivityCalendar::longestRun() const {
    std::optional<DayRun> longest;
    for (const DayRun& run : runs()) {
        if (!longest || run.length() >= longest->length())
            longest = run; // the later of two equal runs
    }
    return longest;
}

std::optional<DayRun> ActivityCalendar::currentRun(QDate today) const {
    for (const DayRun& run : runs()) {
        // Runs come oldest first. With lessons on days 1 to 3 and day 5, a today of day 6 matches
        // the run ending on day 5; with today as day 7, nothing matches.
        if (run.first <= today && run.last >= today.addDays(-1))
            return run;
    }
    return std::nullopt;
}

QList<DayRun> ActivityCalendar::runs() const {
    QList<DayRun> result;
    for (auto it = m_lessons.cbegin(); it != m_lessons.cend(); ++it) {
        // The map's keys ascend, so a day exactly one after the last run's end extends that run.
        if (!result.isEmpty() && result.last().last.daysTo(it.key()) == 1)
            result.last().last = it.key();
        else
            result.append({it.key(), it.key()});
    }
    return result;
}

} // namespace quillo::standin
