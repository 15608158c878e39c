#pragma once

#include "core/content/LessonProgress.h"
#include "core/storage/SqliteDatabase.h"

#include <QList>
#include <QString>

#include <memory>

namespace quillo {

// The store of LessonProgress records: one SQLite file, schema version 2 (a file of an earlier
// version is brought up to it when opened, keeping every record). Database order is the order of
// the row ids, which are never reused. Every change runs in one transaction that either commits
// whole or leaves the data as it was; queries that fail are logged and answer nothing. Stored
// records change only their isSynced flag.
//
// A file that is not a database (or is damaged) is moved aside, kept under a name ending in
// ".unreadable-<time>", and a fresh store takes its place. A file of a newer schema version is
// left untouched and the store stays closed.
class ProgressDatabase {
public:
    explicit ProgressDatabase(const QString& filePath);
    ~ProgressDatabase();
    ProgressDatabase(const ProgressDatabase&) = delete;
    ProgressDatabase& operator=(const ProgressDatabase&) = delete;

    static constexpr int schemaVersion = 2;

    // "progress.sqlite" in the application data folder.
    static QString defaultFilePath();
    // The store in the default file, opened with its schema on first use.
    static ProgressDatabase& defaultDatabase();
    // Closes the default store; the next use opens the file of the current data folder.
    static void resetDefault();

    bool isOpen() const { return m_db != nullptr; }
    const QString& filePath() const { return m_path; }
    QString lastError() const;

    // One write transaction. Nothing is visible to others, or kept, until commit() answers true;
    // a step that fails makes the commit fail, and an uncommitted write rolls back when it goes.
    class Write {
    public:
        // A write that was moved from does nothing.
        Write(Write&& other) noexcept;
        Write& operator=(Write&&) = delete;

        void add(const LessonProgress& record);
        void add(const QList<LessonProgress>& records);
        // By row id; records that were never stored, or are gone already, are passed over.
        void remove(const QList<LessonProgress>& records);
        void removeAll();
        void removeSynced();
        // The unsynced records of a learner other than this one (none: of any known learner);
        // those stored while no learner was known stay.
        void removeUnsyncedOfOthers(const std::optional<QString>& userId);
        void flagSynced(const QList<LessonProgress>& records);

        bool commit();
        void cancel();

    private:
        friend class ProgressDatabase;
        Write(SqliteDatabase* db, SqliteDatabase::Transaction transaction);
        // Binds the values in order.
        template <typename... Values> void run(const std::string& sql, const Values&... values);

        SqliteDatabase* m_db;
        SqliteDatabase::Transaction m_transaction;
        bool m_failed;
    };
    Write beginWrite();

    // Single changes, each in a transaction of its own; false when nothing was changed.
    bool addProgress(const LessonProgress& record);
    bool addProgresses(const QList<LessonProgress>& records);
    bool removeProgresses(const QList<LessonProgress>& records);
    bool removeAllProgress();
    bool removeSyncedProgress();
    bool removeUnsyncedProgressOfOthers(const std::optional<QString>& userId);
    bool flagSynced(const QList<LessonProgress>& records);

    // "tries > 0", the first record of each (tutorialId, lessonId) in database order.
    QList<LessonProgress> solvedProgresses();
    QList<LessonProgress> solvedProgresses(qint64 tutorialId);
    // ... of one course, limited to the given lessons ("lessonId IN (...)").
    QList<LessonProgress> solvedProgresses(qint64 tutorialId, const QList<qint64>& lessonIds);
    // The sizes of the lists above, counted without reading the records.
    qsizetype numberOfSolvedProgresses();
    qsizetype numberOfSolvedProgresses(qint64 tutorialId);
    qsizetype numberOfSolvedProgresses(qint64 tutorialId, const QList<qint64>& lessonIds);

    // "isSynced = ?", every record in database order.
    QList<LessonProgress> unsyncedProgresses();
    QList<LessonProgress> syncedProgresses();
    // Every record, de-duplicated as solvedProgresses.
    QList<LessonProgress> allProgresses();
    // Whether a record of allProgresses (the first of its course and lesson) isEqualToProgress
    // this one; a later row of the same lesson does not count.
    bool contains(const LessonProgress& record);

private:
    bool open();
    static QString prepareSchema(SqliteDatabase& db);
    void setAside();
    QList<LessonProgress> records(const std::string& sql, std::initializer_list<qint64> params,
                                  const QList<qint64>& more = {});
    qsizetype count(const std::string& sql, std::initializer_list<qint64> params,
                    const QList<qint64>& more = {});
    std::optional<SqliteStatement>
    query(const std::string& sql, std::initializer_list<qint64> params, const QList<qint64>& more);
    bool fitsParameters(const QList<qint64>& lessonIds) const;
    void logQueryFailure() const;

    QString m_path;
    // Only a connection whose schema is ready is kept; otherwise the store is closed.
    std::unique_ptr<SqliteDatabase> m_db;
    QString m_openError;
    bool m_openFoundUnreadableFile = false;
};

} // namespace quillo
