#pragma once

#include <QString>

namespace quillo {

// One option of the goal picker: its localised title and its goal in lessons a day. Options are
// the same when their goals are.
class UserGoal {
public:
    UserGoal(QString title, qint64 duration) : m_title(std::move(title)), m_duration(duration) {}

    const QString& title() const { return m_title; }
    // Lessons a day: the value sent to the backend as "dailyLessonsGoal".
    qint64 duration() const { return m_duration; }

    bool operator==(const UserGoal& other) const { return m_duration == other.m_duration; }

private:
    QString m_title;
    qint64 m_duration;
};

} // namespace quillo
