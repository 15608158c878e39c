#pragma once

#include <QDate>
#include <QJsonArray>
#include <QMap>

#include <optional>

namespace quillo::standin {

struct DayRun {
    QDate first;
    QDate last;
    qint64 length() const { return first.daysTo(last) + 1; }
};

// Lessons per calendar day, derived from the progress entries a learner has sent.
class ActivityCalendar {
public:
    // Counts every solved entry (tries above 0) on the day of its "completedAt", read in the
    // offset it was sent with: that is the learner's own calendar day.
    static ActivityCalendar fromProgress(const QMap<qint64, QJsonArray>& progressByCourse);

    int lessonsOn(QDate day) const { return m_lessons.value(day); }
    int solvedLessons() const;
    std::optional<DayRun> longestRun() const;
    // The run that reaches today or yesterday: a streak holds until a whole day goes by without
    // a lesson.
    std::optional<DayRun> currentRun(QDate today) const;

private:
    QList<DayRun> runs() const;

    QMap<QDate, int> m_lessons;
};

} // namespace quillo::standin
