/*
 * Keeps LessonProgress records in one SQLite file. The constructor opens the file and creates or
 * migrates the schema in one transaction. When the file proves unreadable, it renames the file and
 * its companions aside and opens a fresh one; a failed open leaves m_db null, which later calls
 * check. Changes go through Write, which carries a transaction and a failed flag: the first
 * failing step skips the rest and turns commit into a rollback, and each single-change method
 * wraps one Write. Queries are built from kSelect or kCount, a filter and kOrder, then bound by
 * bindAll and read through readRow.
 */
#include "core/content/ProgressDatabase.h"

#include "core/platform/AppPaths.h"
#include "core/platform/BreadcrumbLog.h"
#include "core/platform/Services.h"

#include <QFile>
#include <QSet>

namespace quillo {

namespace {

// Dates are whole microseconds since 1970 (UTC); a missing date is NULL.
//
// kSchema makes the first version's schema; kMigrations takes any earlier version to the current
// one, so that a new store and an updated one end up the same.
//
// Every solved-record question asks for the first solved record of each course and lesson. That
// record carries the mark firstSolved, kept by the triggers in the same transaction as the change,
// so the questions read the marked rows instead of grouping every record each time.
const char* const kSchema = R"sql(
CREATE TABLE LessonProgress (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    tutorialId INTEGER NOT NULL DEFAULT 0,
    tutorialVersion INTEGER NOT NULL DEFAULT 0,
    lessonId INTEGER NOT NULL DEFAULT 0,
    startedAt INTEGER,
    completedAt INTEGER,
    tries INTEGER NOT NULL DEFAULT 0,
    isSynced INTEGER NOT NULL DEFAULT 0,
    firstSolved INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX LessonProgressByLesson ON LessonProgress (tutorialId, lessonId);
CREATE INDEX LessonProgressFirstSolved ON LessonProgress (tutorialId, lessonId)
    WHERE firstSolved = 1;

-- A new record has the highest id: it is the first only when its lesson has no solved record yet.
CREATE TRIGGER LessonProgressAdded AFTER INSERT ON LessonProgress
WHEN NEW.tries > 0 AND NOT EXISTS (
    SELECT 1 FROM LessonProgress WHERE tutorialId = NEW.tutorialId AND lessonId = NEW.lessonId
        AND tries > 0 AND id < NEW.id)
BEGIN
    UPDATE LessonProgress SET firstSolved = 1 WHERE id = NEW.id;
END;

-- Removing the first hands the mark to the next solved record of its lesson.
CREATE TRIGGER LessonProgressRemoved AFTER DELETE ON LessonProgress WHEN OLD.firstSolved = 1
BEGIN
    UPDATE LessonProgress SET firstSolved = 1 WHERE id = (
        SELECT MIN(id) FROM LessonProgress WHERE tutorialId = OLD.tutorialId
            AND lessonId = OLD.lessonId AND tries > 0);
END;

-- The mark rests on these fields never changing.
CREATE TRIGGER LessonProgressFixed BEFORE UPDATE OF id, tutorialId, lessonId, tries
ON LessonProgress
BEGIN
    SELECT RAISE(ABORT, 'a stored progress record changes only its isSynced flag');
END;
)sql";

// kMigrations[n - 1] takes the schema from version n to version n + 1, keeping every record.
const char* const kMigrations[] = {
    // 2: the learner a record was stored for (NULL for those stored before, learner unknown).
    "ALTER TABLE LessonProgress ADD COLUMN userId TEXT;",
};
// Ties the migration list to schemaVersion: version 2 needs exactly one migration, and raising the
// version needs one more entry.
static_assert(std::size(kMigrations) == ProgressDatabase::schemaVersion - 1);

// The column order here is the index order readRow reads, 0 to 8.
const std::string kSelect = "SELECT id, tutorialId, tutorialVersion, lessonId, startedAt, "
                            "completedAt, tries, isSynced, userId FROM LessonProgress WHERE ";
const std::string kCount = "SELECT COUNT(*) FROM LessonProgress WHERE ";
const std::string kOrder = " ORDER BY id";

const std::string kFirstSolved = "firstSolved = 1";
const std::string kFirstSolvedOfCourse = "firstSolved = 1 AND tutorialId = ?";
// Example: count 3 gives "firstSolved = 1 AND tutorialId = ? AND lessonId IN (?,?,?)"; tutorialId
// is parameter 1 and the lessons follow.
std::string firstSolvedOfLessons(qsizetype count) {
    std::string filter = kFirstSolvedOfCourse + " AND lessonId IN (";
    for (qsizetype i = 0; i < count; ++i)
        filter += i == 0 ? "?" : ",?";
    return filter + ")";
}
// The lowest row id of every (tutorialId, lessonId), whatever its tries.
const std::string kFirstOfEachLesson =
    "id IN (SELECT MIN(id) FROM LessonProgress GROUP BY tutorialId, lessonId)";
const std::string kBySynced = "isSynced = ?";
const std::string kEqual = "tutorialId = ? AND lessonId = ? AND tutorialVersion = ? AND tries = ? "
                           "AND isSynced = ? AND startedAt = ? AND completedAt = ?";

const std::string kInsert =
    "INSERT INTO LessonProgress (tutorialId, tutorialVersion, lessonId, startedAt, completedAt, "
    "tries, isSynced, userId) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
const std::string kDelete = "DELETE FROM LessonProgress WHERE id = ?";
const std::string kDeleteAll = "DELETE FROM LessonProgress";
const std::string kDeleteSynced = "DELETE FROM LessonProgress WHERE isSynced = 1";
// With a learner bound, removes unsynced rows of every other known learner. With none bound, "IS
// NOT NULL" removes those of any known learner. Rows whose userId is NULL always stay.
const std::string kDeleteUnsyncedOfOthers = "DELETE FROM LessonProgress WHERE isSynced = 0 AND "
                                            "userId IS NOT NULL AND userId IS NOT ?";
const std::string kFlagSynced = "UPDATE LessonProgress SET isSynced = 1 WHERE id = ?";

// A missing date binds as NULL; otherwise the tick count since the epoch is stored.
std::optional<qint64> micros(const std::optional<Instant>& date) {
    if (!date)
        return std::nullopt;
    return date->time_since_epoch().count();
}

std::optional<Instant> instant(const std::optional<qint64>& micros) {
    if (!micros)
        return std::nullopt;
    return Instant(std::chrono::microseconds(*micros));
}

LessonProgress readRow(const SqliteStatement& row) {
    LessonProgress record;
    record.setRowId(row.int64(0));
    record.setTutorialId(row.int64(1));
    record.setTutorialVersion(row.int64(2));
    record.setLessonId(row.int64(3));
    record.setStartedAt(instant(row.optionalInt64(4)));
    record.setCompletedAt(instant(row.optionalInt64(5)));
    record.setTries(row.int64(6));
    record.setIsSynced(row.int64(7) != 0);
    record.setUserId(row.optionalText(8));
    return record;
}

// SQLite parameters count from 1, fixed ones first. Example: tutorialId 7 with lessons [3, 5]
// binds ?1 = 7, ?2 = 3, ?3 = 5.
void bindAll(SqliteStatement& statement, std::initializer_list<qint64> params,
             const QList<qint64>& more) {
    int index = 1;
    for (qint64 value : params)
        statement.bind(index++, value);
    for (qint64 value : more)
        statement.bind(index++, value);
}

} // namespace

ProgressDatabase::ProgressDatabase(const QString& filePath) : m_path(filePath) {
    // Only an unreadable file is moved aside and retried, once; a file of a newer schema is left
    // alone and the store stays closed.
    if (!open() && m_openFoundUnreadableFile) {
        setAside();
        open();
    }
    if (!m_db)
        CrashLog(u"Progress store could not be opened: %@", {m_openError});
}

ProgressDatabase::~ProgressDatabase() = default;

QString ProgressDatabase::defaultFilePath() {
    return AppPaths::dataFolder() + QStringLiteral("/progress.sqlite");
}

ProgressDatabase& ProgressDatabase::defaultDatabase() {
    // The factory runs only when Services holds no ProgressDatabase, so the file is opened on
    // first use.
    return Services::current().get<ProgressDatabase>(
        [] { return std::make_shared<ProgressDatabase>(defaultFilePath()); });
}

void ProgressDatabase::resetDefault() {
    Services::current().drop<ProgressDatabase>();
}

QString ProgressDatabase::lastError() const {
    return m_db ? m_db->lastError() : m_openError;
}

// Each call makes a new connection. m_db is replaced only once the schema is ready, and the
// unreadable-file flag is read from this connection before it is destroyed.
bool ProgressDatabase::open() {
    auto db = std::make_unique<SqliteDatabase>(m_path);
    const QString error = db->isOpen() ? prepareSchema(*db) : db->lastError();
    if (error.isEmpty()) {
        m_db = std::move(db);
        return true;
    }
    m_openError = error;
    m_openFoundUnreadableFile = db->lastErrorIsUnreadableFile();
    return false;
}

// Returns an empty string when ready, else the error. Version 0 is a new file: kSchema makes
// version 1 and kMigrations[0] then makes version 2. A version-1 file runs only kMigrations[0].
// The user version is set inside the same transaction as the changes.
QString ProgressDatabase::prepareSchema(SqliteDatabase& db) {
    const int version = db.userVersion();
    // A negative version means the file's version could not be read.
    if (version < 0)
        return db.lastError();
    if (version > schemaVersion)
        return QStringLiteral("the file has schema version %1, newer than %2")
            .arg(version)
            .arg(schemaVersion);
    if (version == schemaVersion)
        return {};
    SqliteDatabase::Transaction transaction = db.beginTransaction();
    // An inactive transaction stops preparation before anything runs.
    bool prepared = transaction.isActive() && (version > 0 || db.execute(kSchema));
    for (int from = std::max(version, 1); prepared && from < schemaVersion; ++from)
        prepared = db.execute(kMigrations[from - 1]);
    if (!prepared || !db.setUserVersion(schemaVersion) || !transaction.commit())
        return db.lastError();
    return {};
}

// The name carries the clock's tick count, and the -wal and -shm companions get the same stem so
// the set stays together; a failed rename is logged and the others are still tried.
void ProgressDatabase::setAside() {
    // Kept, never deleted: the learner's records may still be recoverable from it.
    const QString aside = m_path + QStringLiteral(".unreadable-") +
                          QString::number(Clock::current().now().time_since_epoch().count());
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (QFile::exists(m_path + suffix) && !QFile::rename(m_path + suffix, aside + suffix))
            CrashLog(u"Unreadable progress store file could not be moved aside: %@",
                     {m_path + suffix});
    }
    CrashLog(u"Progress store was unreadable (%@) and was moved to %@", {m_openError, aside});
}

// Writes

ProgressDatabase::Write::Write(SqliteDatabase* db, SqliteDatabase::Transaction transaction)
    : m_db(db), m_transaction(std::move(transaction)), m_failed(!m_transaction.isActive()) {}

// The moved-from write is marked failed, so its steps do nothing and its commit answers false.
ProgressDatabase::Write::Write(Write&& other) noexcept
    : m_db(other.m_db), m_transaction(std::move(other.m_transaction)), m_failed(other.m_failed) {
    other.m_failed = true;
}

ProgressDatabase::Write ProgressDatabase::beginWrite() {
    // A closed store gets an inactive transaction, so the write starts failed and every step is
    // skipped.
    return Write(m_db.get(), m_db ? m_db->beginTransaction() : SqliteDatabase::Transaction());
}

template <typename... Values>
void ProgressDatabase::Write::run(const std::string& sql, const Values&... values) {
    // After the first failure no further statement runs, so commit sees that first failure.
    if (m_failed)
        return;
    SqliteStatement statement = m_db->prepare(sql);
    if (statement.isValid()) {
        int index = 1;
        (statement.bind(index++, values), ...);
    }
    m_failed = !statement.isValid() || !statement.run();
}

// The record's rowId is not bound. The new row gets the highest id, and the LessonProgressAdded
// trigger decides its firstSolved mark; the passed record is not given the new id.
void ProgressDatabase::Write::add(const LessonProgress& record) {
    if (m_failed)
        return;
    SqliteStatement insert = m_db->prepare(kInsert);
    if (!insert.isValid()) {
        m_failed = true;
        return;
    }
    insert.bind(1, record.tutorialId());
    insert.bind(2, record.tutorialVersion());
    insert.bind(3, record.lessonId());
    insert.bind(4, micros(record.startedAt()));
    insert.bind(5, micros(record.completedAt()));
    insert.bind(6, record.tries());
    insert.bind(7, qint64(record.isSynced()));
    insert.bind(8, record.userId());
    m_failed = !insert.run();
}

void ProgressDatabase::Write::add(const QList<LessonProgress>& records) {
    for (const LessonProgress& record : records)
        add(record);
}

void ProgressDatabase::Write::remove(const QList<LessonProgress>& records) {
    for (const LessonProgress& record : records) {
        // Records without a row id are skipped; an id already gone matches no row. Deleting a
        // first-solved row hands its mark on through the LessonProgressRemoved trigger.
        if (record.rowId())
            run(kDelete, record.rowId());
    }
}

void ProgressDatabase::Write::flagSynced(const QList<LessonProgress>& records) {
    for (const LessonProgress& record : records) {
        // Only isSynced changes here. LessonProgressFixed aborts any update of id, tutorialId,
        // lessonId or tries.
        if (record.rowId())
            run(kFlagSynced, record.rowId());
    }
}

void ProgressDatabase::Write::removeAll() {
    run(kDeleteAll);
}

void ProgressDatabase::Write::removeSynced() {
    run(kDeleteSynced);
}

void ProgressDatabase::Write::removeUnsyncedOfOthers(const std::optional<QString>& userId) {
    run(kDeleteUnsyncedOfOthers, userId);
}

bool ProgressDatabase::Write::commit() {
    if (m_failed) {
        m_transaction.rollback();
        return false;
    }
    // Marked failed before committing, so a second commit, or any step after it, does nothing.
    m_failed = true;
    return m_transaction.commit();
}

void ProgressDatabase::Write::cancel() {
    m_transaction.rollback();
    m_failed = true;
}

// False when the store is closed or any step failed; nothing is then kept.
bool ProgressDatabase::addProgress(const LessonProgress& record) {
    Write write = beginWrite();
    write.add(record);
    return write.commit();
}

bool ProgressDatabase::addProgresses(const QList<LessonProgress>& records) {
    Write write = beginWrite();
    write.add(records);
    return write.commit();
}

bool ProgressDatabase::removeProgresses(const QList<LessonProgress>& records) {
    Write write = beginWrite();
    write.remove(records);
    return write.commit();
}

bool ProgressDatabase::removeAllProgress() {
    Write write = beginWrite();
    write.removeAll();
    return write.commit();
}

bool ProgressDatabase::removeSyncedProgress() {
    Write write = beginWrite();
    write.removeSynced();
    return write.commit();
}

bool ProgressDatabase::removeUnsyncedProgressOfOthers(const std::optional<QString>& userId) {
    Write write = beginWrite();
    write.removeUnsyncedOfOthers(userId);
    return write.commit();
}

bool ProgressDatabase::flagSynced(const QList<LessonProgress>& records) {
    Write write = beginWrite();
    write.flagSynced(records);
    return write.commit();
}

// Queries

void ProgressDatabase::logQueryFailure() const {
    CrashLog(u"Progress store query failed: %@", {lastError()});
}

// Answers none when the store is closed (not logged) or the statement cannot be prepared (logged).
// Otherwise it hands back the statement bound and not yet stepped.
std::optional<SqliteStatement> ProgressDatabase::query(const std::string& sql,
                                                       std::initializer_list<qint64> params,
                                                       const QList<qint64>& more) {
    if (!m_db)
        return std::nullopt;
    SqliteStatement statement = m_db->prepare(sql);
    if (!statement.isValid()) {
        logQueryFailure();
        return std::nullopt;
    }
    bindAll(statement, params, more);
    return statement;
}

QList<LessonProgress> ProgressDatabase::records(const std::string& sql,
                                                std::initializer_list<qint64> params,
                                                const QList<qint64>& more) {
    auto statement = query(sql, params, more);
    if (!statement)
        return {};
    QList<LessonProgress> result;
    SqliteStatement::Step step;
    // Reads rows until the step stops yielding one.
    while ((step = statement->step()) == SqliteStatement::Step::Row)
        result.append(readRow(*statement));
    // An error part-way discards the rows already read and answers an empty list.
    if (step == SqliteStatement::Step::Error) {
        logQueryFailure();
        return {};
    }
    return result;
}

qsizetype ProgressDatabase::count(const std::string& sql, std::initializer_list<qint64> params,
                                  const QList<qint64>& more) {
    auto statement = query(sql, params, more);
    if (!statement)
        return 0;
    // COUNT always yields one row, so anything else is a failure.
    if (statement->step() != SqliteStatement::Step::Row) {
        logQueryFailure();
        return 0;
    }
    return qsizetype(statement->int64(0));
}

bool ProgressDatabase::fitsParameters(const QList<qint64>& lessonIds) const {
    // Strictly less, because tutorialId takes one parameter too: with a limit of 999, 998 lesson
    // ids go into the statement and 999 are filtered locally.
    return m_db && lessonIds.size() < m_db->parameterLimit();
}

QList<LessonProgress> ProgressDatabase::solvedProgresses() {
    // firstSolved = 1 matches the partial index LessonProgressFirstSolved.
    return records(kSelect + kFirstSolved + kOrder, {});
}

QList<LessonProgress> ProgressDatabase::solvedProgresses(qint64 tutorialId) {
    return records(kSelect + kFirstSolvedOfCourse + kOrder, {tutorialId});
}

QList<LessonProgress> ProgressDatabase::solvedProgresses(qint64 tutorialId,
                                                         const QList<qint64>& lessonIds) {
    if (lessonIds.isEmpty())
        return {};
    if (fitsParameters(lessonIds))
        return records(kSelect + firstSolvedOfLessons(lessonIds.size()) + kOrder, {tutorialId},
                       lessonIds);
    // More identifiers than one statement can bind: filter the course's records here.
    QList<LessonProgress> solved = solvedProgresses(tutorialId);
    // The set makes each lookup constant time. removeIf keeps the database order of the course's
    // records.
    const QSet<qint64> wanted(lessonIds.begin(), lessonIds.end());
    solved.removeIf([&](const LessonProgress& p) { return !wanted.contains(p.lessonId()); });
    return solved;
}

qsizetype ProgressDatabase::numberOfSolvedProgresses() {
    return count(kCount + kFirstSolved, {});
}

qsizetype ProgressDatabase::numberOfSolvedProgresses(qint64 tutorialId) {
    return count(kCount + kFirstSolvedOfCourse, {tutorialId});
}

qsizetype ProgressDatabase::numberOfSolvedProgresses(qint64 tutorialId,
                                                     const QList<qint64>& lessonIds) {
    if (lessonIds.isEmpty())
        return 0;
    if (fitsParameters(lessonIds))
        return count(kCount + firstSolvedOfLessons(lessonIds.size()), {tutorialId}, lessonIds);
    // Beyond the parameter limit the records are read and counted, since no statement can bind
    // them all.
    return solvedProgresses(tutorialId, lessonIds).size();
}

QList<LessonProgress> ProgressDatabase::unsyncedProgresses() {
    // isSynced is stored as 0 or 1, so binding 0 selects every unsynced row.
    return records(kSelect + kBySynced + kOrder, {0});
}

QList<LessonProgress> ProgressDatabase::syncedProgresses() {
    return records(kSelect + kBySynced + kOrder, {1});
}

QList<LessonProgress> ProgressDatabase::allProgresses() {
    return records(kSelect + kFirstOfEachLesson + kOrder, {});
}

bool ProgressDatabase::contains(const LessonProgress& record) {
    // A record without both dates equals no record, so there is nothing to look for.
    if (!record.startedAt() || !record.completedAt())
        return false;
    // Every field, including tutorialVersion and isSynced, must match the first row of that course
    // and lesson; the dates are compared as stored integers. Both dates are present past the early
    // return, so dereferencing micros is sound.
    return count(kCount + kFirstOfEachLesson + " AND " + kEqual,
                 {record.tutorialId(), record.lessonId(), record.tutorialVersion(), record.tries(),
                  qint64(record.isSynced()), *micros(record.startedAt()),
                  *micros(record.completedAt())}) > 0;
}

} // namespace quillo
