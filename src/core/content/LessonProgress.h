#pragma once

#include "core/platform/Clock.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace quillo {

// One finished lesson or challenge attempt. A value: it becomes a row of the progress database
// when added there (ProgressDatabase), and records read back carry their row id.
class LessonProgress {
public:
    LessonProgress() = default;
    // The form of the backend's progress entries: "tutorialId", "tutorialVersion", "lessonId"
    // (whole numbers or numeric text, else 0), "tries" (else 1), "isSynced" (a number, boolean or
    // text, else true), "startedAt" and "completedAt" (ISO 8601 text, else no date).
    explicit LessonProgress(const QJsonObject& dictionary);

    qint64 tutorialId() const { return m_tutorialId; }
    void setTutorialId(qint64 value) { m_tutorialId = value; }
    qint64 tutorialVersion() const { return m_tutorialVersion; }
    void setTutorialVersion(qint64 value) { m_tutorialVersion = value; }
    qint64 lessonId() const { return m_lessonId; }
    void setLessonId(qint64 value) { m_lessonId = value; }
    const std::optional<Instant>& startedAt() const { return m_startedAt; }
    void setStartedAt(std::optional<Instant> value) { m_startedAt = value; }
    const std::optional<Instant>& completedAt() const { return m_completedAt; }
    void setCompletedAt(std::optional<Instant> value) { m_completedAt = value; }
    // Solved when above 0; a failed challenge is stored with 0.
    qint64 tries() const { return m_tries; }
    void setTries(qint64 value) { m_tries = value; }
    bool isSynced() const { return m_isSynced; }
    void setIsSynced(bool value) { m_isSynced = value; }

    // The database row of a stored record; none for a record that was never stored.
    const std::optional<qint64>& rowId() const { return m_rowId; }
    void setRowId(std::optional<qint64> value) { m_rowId = value; }
    // The identifier of the learner who was signed in when the record was stored; none when no
    // learner was known. Kept by the database only, so that progress not yet sent reaches no
    // other learner's account. Neither sent nor compared.
    const std::optional<QString>& userId() const { return m_userId; }
    void setUserId(const std::optional<QString>& value) { m_userId = value; }

    // The entry sent to the backend: "lessonId", "tutorialVersion", "tries" and the dates as
    // server date text in the device's time zone; a missing date is left out.
    QJsonObject dictionaryRepresentation() const;
    // Seconds from start to completion; 0 unless both dates are known.
    double duration() const;

    // Equal fields, and both dates known and the same instant: a missing date equals nothing,
    // not even another missing date. The row id is not compared.
    bool isEqualToProgress(const LessonProgress& other) const;
    // True for the same stored record, otherwise isEqualToProgress.
    bool isEqual(const LessonProgress& other) const;

    // The default database's queries (ProgressDatabase::defaultDatabase()).
    static QList<LessonProgress> solvedProgresses();
    static QList<LessonProgress> unsyncedProgresses();
    static QList<LessonProgress> syncedProgresses();
    static QList<LessonProgress> allProgresses();
    // Whether a record of allProgresses equals this one.
    bool isInRealm() const;

private:
    qint64 m_tutorialId = 0;
    qint64 m_tutorialVersion = 0;
    qint64 m_lessonId = 0;
    std::optional<Instant> m_startedAt;
    std::optional<Instant> m_completedAt;
    qint64 m_tries = 0;
    bool m_isSynced = false;
    std::optional<qint64> m_rowId;
    std::optional<QString> m_userId;
};

} // namespace quillo
