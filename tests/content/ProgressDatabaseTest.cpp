/*
 * Runs ProgressDatabase against real SQLite files in an isolated data folder. The tests cover the
 * schema version, the WAL journal, field round-trips and the "first record of each course and
 * lesson" answers. They also cover sync flagging, row ids that only grow, all-or-nothing writes
 * through Write objects, the handling of unreadable and newer files, the upgrade from version one,
 * removal by learner, and a randomized check against a plain model. Helpers build records whose
 * dates follow their numbers and reduce answers to row-id lists. A second raw SqliteDatabase
 * connection inspects the file or plants a trigger in it. resetDefault runs before and after each
 * test, so the default store never carries over between tests.
 */
#include "core/content/ProgressDatabase.h"
#include "core/platform/AppPaths.h"
#include "core/platform/BreadcrumbLog.h"
#include "core/storage/SqliteDatabase.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <functional>
#include <map>
#include <random>

using namespace quillo;
using namespace std::chrono;

namespace {

// The tutorial version is always 2, and tries alone decides whether a record counts as solved: the
// random model below treats tries of 0 or less as unsolved. Two records with the same course,
// lesson and tries come out identical, which later tests use for deliberate duplicates.
LessonProgress datedRecord(qint64 course, qint64 lesson, qint64 tries, bool synced = false) {
    LessonProgress p;
    p.setTutorialId(course);
    p.setTutorialVersion(2);
    p.setLessonId(lesson);
    p.setTries(tries);
    p.setIsSynced(synced);
    // Dates that tell records apart, within the second whatever the numbers (INT64_MAX included).
    p.setStartedAt(Instant(seconds(1489478703) + microseconds(lesson % 1000000)));
    // completedAt follows tries, so two records of one lesson with different tries also differ in
    // their completion date; for example, tries 2 and 3 give dates one microsecond apart.
    p.setCompletedAt(Instant(seconds(1489478760) + microseconds(tries % 1000000)));
    return p;
}

// A record that has no row id maps to -1, so a comparison of the lists also catches an answer that
// contains an unstored record.
QList<qint64> rowIds(const QList<LessonProgress>& records) {
    QList<qint64> ids;
    for (const LessonProgress& p : records)
        ids.append(p.rowId().value_or(-1));
    return ids;
}

// A second connection that makes the store refuse one lesson, as a full disk or a damaged page
// would refuse a write halfway through a transaction.
void refuseLesson(const QString& path, qint64 lessonId) {
    // The trigger is stored in the file itself, so the test's own ProgressDatabase connection runs
    // into it on its next insert of that lesson. RAISE(ABORT) fails that statement. A failed
    // ASSERT_TRUE here only returns from this helper, not from the calling test.
    SqliteDatabase db(path);
    ASSERT_TRUE(db.execute(("CREATE TRIGGER refuse BEFORE INSERT ON LessonProgress WHEN "
                            "NEW.lessonId = " +
                            std::to_string(lessonId) + " BEGIN SELECT RAISE(ABORT, 'refused'); END")
                               .c_str()))
        << db.lastError().toStdString();
}

} // namespace

// Each test gets a fresh isolated root from IsolatedTest, so AppPaths::dataFolder() points
// somewhere new every time.
class ProgressDatabaseTest : public test::IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        ProgressDatabase::resetDefault();
        // This name differs from the default store's progress.sqlite, so tests that open their own
        // ProgressDatabase never share a file with defaultDatabase().
        m_path = AppPaths::dataFolder() + QStringLiteral("/test-progress.sqlite");
    }
    void TearDown() override {
        // The default store is reset before the isolated root is torn down, while its folder still
        // exists.
        ProgressDatabase::resetDefault();
        IsolatedTest::TearDown();
    }
    QString m_path;
};

TEST_F(ProgressDatabaseTest, ANewStoreHasSchemaVersionTwoInAWalJournal) {
    {
        ProgressDatabase db(m_path);
        ASSERT_TRUE(db.isOpen()) << db.lastError().toStdString();
        ASSERT_TRUE(db.addProgress(datedRecord(1, 1, 1)));
        // The -wal file is checked inside the scope, while the connection that wrote through the
        // journal is still open.
        EXPECT_TRUE(QFile::exists(m_path + QStringLiteral("-wal")));
    }
    // The raw connection opens only after the ProgressDatabase above has gone out of scope, so it
    // reads the version as the store left it on the file.
    SqliteDatabase raw(m_path);
    EXPECT_EQ(raw.userVersion(), 2);
    // Reopening an existing store keeps its records.
    ProgressDatabase again(m_path);
    EXPECT_EQ(again.allProgresses().size(), 1);
}

TEST_F(ProgressDatabaseTest, TheDefaultStoreLivesInTheDataFolderAndFollowsIt) {
    EXPECT_EQ(ProgressDatabase::defaultFilePath(),
              AppPaths::dataFolder() + QStringLiteral("/progress.sqlite"));
    // Writing through the default store is what makes its file appear on disk.
    ASSERT_TRUE(ProgressDatabase::defaultDatabase().addProgress(datedRecord(1, 1, 1)));
    EXPECT_TRUE(QFile::exists(ProgressDatabase::defaultFilePath()));

    const QString elsewhere = root() + QStringLiteral("/elsewhere");
    QDir().mkpath(elsewhere);
    AppPaths::setRoot(elsewhere);
    // Without resetDefault, defaultDatabase() would not be expected to open under the new root;
    // the empty answer shows that a fresh file was opened there.
    ProgressDatabase::resetDefault();
    EXPECT_TRUE(ProgressDatabase::defaultDatabase().allProgresses().isEmpty());
}

TEST_F(ProgressDatabaseTest, RecordsComeBackWithEveryFieldToTheMicrosecond) {
    ProgressDatabase db(m_path);
    // Extreme values check that nothing is clamped or truncated: a negative course, the largest
    // lesson id, and further down the smallest version. datedRecord's modulo keeps the dates in
    // range even for the largest lesson id.
    LessonProgress p = datedRecord(-5, std::numeric_limits<qint64>::max(), 7, true);
    p.setTutorialVersion(std::numeric_limits<qint64>::min());
    // An instant one microsecond before the epoch checks that negative times are stored exactly.
    p.setStartedAt(Instant(microseconds(-1)));
    // The undated record is unsynced and the other is synced, so each comes back alone from one of
    // the two queries.
    LessonProgress noDates = datedRecord(3, 4, 0);
    noDates.setStartedAt(std::nullopt);
    noDates.setCompletedAt(std::nullopt);
    ASSERT_TRUE(db.addProgresses({p, noDates}));

    const QList<LessonProgress> synced = db.syncedProgresses();
    ASSERT_EQ(synced.size(), 1);
    // isEqualToProgress ignores the row id and compares dates to the microsecond, so this checks
    // every field, while rowId() is checked separately.
    EXPECT_TRUE(synced.first().isEqualToProgress(p));
    EXPECT_TRUE(synced.first().rowId());
    const QList<LessonProgress> unsynced = db.unsyncedProgresses();
    ASSERT_EQ(unsynced.size(), 1);
    // A missing date makes isEqualToProgress false even against itself, so the undated record is
    // checked field by field instead.
    EXPECT_FALSE(unsynced.first().startedAt());
    EXPECT_FALSE(unsynced.first().completedAt());
    EXPECT_EQ(unsynced.first().tries(), 0);
}

TEST_F(ProgressDatabaseTest, SolvedProgressesKeepsTheFirstSolvedRecordOfEachLesson) {
    ProgressDatabase db(m_path);
    ASSERT_TRUE(db.addProgresses({
        datedRecord(1, 10, 0), // 1: a failed challenge is not solved...
        datedRecord(1, 10, 2), // 2: ...so this one is the lesson's record
        datedRecord(1, 11, 2), // 3: first of two solved records
        datedRecord(1, 11, 3), // 4
        datedRecord(2, 10, 1), // 5: the same lesson id in another course is another lesson
        datedRecord(1, 12, 0), // 6: never solved
    }));
    // Row 1 has tries 0, so lesson (1,10) goes to row 2; lesson (1,11) keeps its first solved
    // record, row 3; lesson (2,10) is row 5; lesson 12 has no solved record.
    EXPECT_EQ(rowIds(db.solvedProgresses()), (QList<qint64>{2, 3, 5}));
    EXPECT_EQ(db.numberOfSolvedProgresses(), 3);
    // allProgresses takes the first record of each lesson whatever its tries: rows 1, 3, 5 and 6.
    EXPECT_EQ(rowIds(db.allProgresses()), (QList<qint64>{1, 3, 5, 6}));
    EXPECT_EQ(rowIds(db.solvedProgresses(1)), (QList<qint64>{2, 3}));
    EXPECT_EQ(db.numberOfSolvedProgresses(1), 2);
    // Lesson 12 has nothing solved and lesson 99 does not exist, so only row 3 remains.
    EXPECT_EQ(rowIds(db.solvedProgresses(1, {11, 12, 99})), (QList<qint64>{3}));
    EXPECT_EQ(db.numberOfSolvedProgresses(1, {11, 12, 99}), 1);
    // A lesson id listed twice counts once, which gives lessons 10 and 11.
    EXPECT_EQ(db.numberOfSolvedProgresses(1, {10, 11, 10}), 2);
    // An empty lesson list selects no lessons, unlike the overloads without a list, which cover
    // every lesson.
    EXPECT_TRUE(db.solvedProgresses(1, {}).isEmpty());
    EXPECT_EQ(db.numberOfSolvedProgresses(1, {}), 0);
    EXPECT_TRUE(db.solvedProgresses(3).isEmpty());
}

TEST_F(ProgressDatabaseTest, RemovingTheFirstRecordHandsItsPlaceToTheNextSolvedOne) {
    ProgressDatabase db(m_path);
    // Rows 1 to 4 all belong to lesson (1,10), with tries 2, 0, 3 and 1.
    ASSERT_TRUE(db.addProgresses({datedRecord(1, 10, 2), datedRecord(1, 10, 0),
                                  datedRecord(1, 10, 3), datedRecord(1, 10, 1)}));
    // unsyncedProgresses returns all four rows in row order, so all.at(i) carries row id i + 1.
    const QList<LessonProgress> all = db.unsyncedProgresses();
    // With row 1 gone, row 3 (tries 3) is the first solved record, and row 2 (tries 0) becomes the
    // lesson's first record for allProgresses.
    ASSERT_TRUE(db.removeProgresses({all.at(0)}));
    EXPECT_EQ(rowIds(db.solvedProgresses()), (QList<qint64>{3}));
    EXPECT_EQ(rowIds(db.allProgresses()), (QList<qint64>{2}));
    // The removal list does not need to be in row order. With rows 2 and 3 gone, row 4 (tries 1)
    // is the only solved record left.
    ASSERT_TRUE(db.removeProgresses({all.at(2), all.at(1)}));
    EXPECT_EQ(rowIds(db.solvedProgresses()), (QList<qint64>{4}));
    ASSERT_TRUE(db.removeProgresses({all.at(3)}));
    EXPECT_TRUE(db.solvedProgresses().isEmpty());
    EXPECT_EQ(db.numberOfSolvedProgresses(1, {10}), 0);
}

TEST_F(ProgressDatabaseTest, SyncedAndUnsyncedHoldEveryRecordInDatabaseOrder) {
    ProgressDatabase db(m_path);
    ASSERT_TRUE(db.addProgresses({datedRecord(1, 10, 1), datedRecord(1, 10, 1),
                                  datedRecord(2, 3, 0, true), datedRecord(1, 11, 1)}));
    // The two identical records still get rows of their own; the synced row 3 is left out.
    EXPECT_EQ(rowIds(db.unsyncedProgresses()), (QList<qint64>{1, 2, 4}));
    EXPECT_EQ(rowIds(db.syncedProgresses()), (QList<qint64>{3}));

    QList<LessonProgress> flag = db.unsyncedProgresses().mid(0, 2);
    // This record has no row id, so flagSynced has nothing to match it to; the call still
    // succeeds.
    flag.append(datedRecord(1, 12, 1)); // never stored: passed over
    ASSERT_TRUE(db.flagSynced(flag));
    EXPECT_EQ(rowIds(db.unsyncedProgresses()), (QList<qint64>{4}));
    EXPECT_EQ(rowIds(db.syncedProgresses()), (QList<qint64>{1, 2, 3}));
    // Flagging leaves the solved answers as they were.
    EXPECT_EQ(rowIds(db.solvedProgresses()), (QList<qint64>{1, 4}));
}

TEST_F(ProgressDatabaseTest, RowIdsAreNeverReusedSoAStaleRecordTouchesNothing) {
    ProgressDatabase db(m_path);
    ASSERT_TRUE(db.addProgresses({datedRecord(1, 10, 1), datedRecord(1, 11, 1)}));
    const QList<LessonProgress> before = db.unsyncedProgresses();
    // removeAllProgress empties the table but does not restart the row ids; the next insert below
    // gets id 3, not 1.
    ASSERT_TRUE(db.removeAllProgress());
    EXPECT_TRUE(db.allProgresses().isEmpty());
    EXPECT_EQ(db.numberOfSolvedProgresses(), 0);

    ASSERT_TRUE(db.addProgress(datedRecord(1, 10, 1)));
    EXPECT_EQ(rowIds(db.unsyncedProgresses()), (QList<qint64>{3}));
    // A sync that started before the logout finishes after it: nothing new is flagged.
    ASSERT_TRUE(db.flagSynced(before));
    // Stale row 1 has the same course, lesson and tries as the new row 3, yet row 3 survives, so
    // removal goes by row id and not by content.
    ASSERT_TRUE(db.removeProgresses(before));
    EXPECT_EQ(rowIds(db.unsyncedProgresses()), (QList<qint64>{3}));
}

TEST_F(ProgressDatabaseTest, AWriteCommitsWholeOrLeavesTheDataAsItWas) {
    ProgressDatabase db(m_path);
    ASSERT_TRUE(db.addProgresses({datedRecord(1, 10, 1, true), datedRecord(1, 11, 1)}));
    // The trigger is added after the first two rows exist, so only later inserts of lesson 666
    // fail.
    refuseLesson(m_path, 666);

    // Lesson 12 comes before the refused record in the batch; its insert is undone with the rest,
    // so only rows 1 and 2 remain.
    EXPECT_FALSE(
        db.addProgresses({datedRecord(1, 12, 1), datedRecord(1, 666, 1), datedRecord(1, 13, 1)}));
    EXPECT_FALSE(db.lastError().isEmpty());
    EXPECT_EQ(rowIds(db.allProgresses()), (QList<qint64>{1, 2}));

    // A restore: remove the synced copies, add the fetched ones; one refused record undoes both.
    ProgressDatabase::Write restore = db.beginWrite();
    restore.remove(db.syncedProgresses());
    restore.add({datedRecord(1, 10, 1, true), datedRecord(1, 666, 1, true)});
    EXPECT_FALSE(restore.commit());
    // The surviving synced record still has row id 1, so the removal was rolled back, rather than
    // the record being added again.
    EXPECT_EQ(rowIds(db.syncedProgresses()), (QList<qint64>{1}));

    // A cancelled write, and one that is dropped without a commit, change nothing either.
    ProgressDatabase::Write cancelled = db.beginWrite();
    cancelled.removeAll();
    cancelled.cancel();
    // After cancel, commit reports failure instead of applying the removal.
    EXPECT_FALSE(cancelled.commit());
    {
        // This Write goes out of scope without a commit, and the following check shows its
        // addition was discarded.
        ProgressDatabase::Write dropped = db.beginWrite();
        dropped.add(datedRecord(1, 14, 1));
    }
    EXPECT_EQ(rowIds(db.allProgresses()), (QList<qint64>{1, 2}));

    // The store is still usable afterwards.
    EXPECT_TRUE(db.addProgress(datedRecord(1, 15, 1)));
    // The three records are lessons 10, 11 and 15.
    EXPECT_EQ(db.allProgresses().size(), 3);
}

TEST_F(ProgressDatabaseTest, ASecondConnectionSeesWhatTheFirstCommitted) {
    ProgressDatabase writer(m_path);
    ProgressDatabase reader(m_path);
    EXPECT_EQ(reader.numberOfSolvedProgresses(), 0);
    ASSERT_TRUE(writer.addProgress(datedRecord(1, 10, 1)));
    // The reader sees the writer's committed row without being reopened.
    EXPECT_EQ(reader.numberOfSolvedProgresses(), 1);
    // The reverse direction also holds: a removal through the reader empties the writer's answers.
    ASSERT_TRUE(reader.removeAllProgress());
    EXPECT_TRUE(writer.solvedProgresses().isEmpty());
}

TEST_F(ProgressDatabaseTest, ContainsFindsAnEqualFirstRecordOfItsLesson) {
    ProgressDatabase db(m_path);
    const LessonProgress first = datedRecord(1, 10, 1);
    // This second record repeats the lesson and tries but ends later, so it is stored behind the
    // first one.
    LessonProgress second = datedRecord(1, 10, 1);
    second.setCompletedAt(Instant(seconds(1489478999)));
    ASSERT_TRUE(db.addProgresses({first, second}));

    EXPECT_TRUE(db.contains(first));
    // Stored, but not the first of its lesson.
    EXPECT_FALSE(db.contains(second));
    LessonProgress other = first;
    // A one-microsecond difference in completedAt is enough to miss, because the comparison is
    // exact to the microsecond.
    other.setCompletedAt(*first.completedAt() + microseconds(1));
    EXPECT_FALSE(db.contains(other));
    LessonProgress undated = first;
    undated.setStartedAt(std::nullopt);
    ASSERT_TRUE(db.addProgress(undated));
    // The undated record is stored third in its lesson, and a missing date never compares equal,
    // so either rule alone gives false here.
    EXPECT_FALSE(db.contains(undated));
}

TEST_F(ProgressDatabaseTest, LessonListsLongerThanAStatementCanBindStillAnswer) {
    ProgressDatabase db(m_path);
    ASSERT_TRUE(
        db.addProgresses({datedRecord(1, 10, 1), datedRecord(1, 11, 1), datedRecord(1, 12, 0)}));
    QList<qint64> lessons;
    // This builds 300000 consecutive lesson ids starting at 11. Lesson 10 is outside the list and
    // lesson 12 is unsolved, so only lesson 11 (row 2) should answer.
    for (qint64 id = 11; id < 11 + 300000; ++id)
        lessons.append(id);
    EXPECT_EQ(rowIds(db.solvedProgresses(1, lessons)), (QList<qint64>{2}));
    EXPECT_EQ(db.numberOfSolvedProgresses(1, lessons), 1);
}

TEST_F(ProgressDatabaseTest, AFileThatIsNotADatabaseIsKeptAsideAndAFreshStoreStarts) {
    const QByteArray garbage("these are not the pages of a database, but may be the learner's");
    // The main file and its -wal journal both receive 100 copies of text that is not SQLite pages.
    for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
        QFile file(m_path + suffix);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(garbage.repeated(100));
    }
    // Opening succeeds: the unreadable files are set aside and a new empty store is created at
    // m_path.
    ProgressDatabase db(m_path);
    ASSERT_TRUE(db.isOpen()) << db.lastError().toStdString();
    EXPECT_TRUE(db.allProgresses().isEmpty());
    EXPECT_TRUE(db.addProgress(datedRecord(1, 10, 1)));

    // The file and its journal are kept side by side, as they were.
    const QDir folder(QFileInfo(m_path).path());
    // The moved copies keep the store's file name followed by ".unreadable-" and a suffix.
    const QStringList aside =
        folder.entryList({QStringLiteral("test-progress.sqlite.unreadable-*")});
    // Sorted by name, the file comes before its journal files.
    const QString kept = folder.filePath(aside.value(0));
    // The journal is found next to the kept file, under the kept name plus "-wal", with its bytes
    // unchanged.
    for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
        QFile file(kept + suffix);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << aside.join(u' ').toStdString();
        EXPECT_EQ(file.readAll(), garbage.repeated(100));
    }
    // The move is reported as the latest breadcrumb line.
    EXPECT_TRUE(BreadcrumbLog::shared().recentLines().last().contains(u"was moved to"));
}

TEST_F(ProgressDatabaseTest, AStoreOfANewerVersionIsLeftAloneAndStaysClosed) {
    {
        SqliteDatabase newer(m_path);
        // A one-column table with user_version set one above schemaVersion is all it takes to look
        // like a newer store.
        ASSERT_TRUE(newer.execute("CREATE TABLE LessonProgress (id INTEGER PRIMARY KEY)"));
        ASSERT_TRUE(newer.setUserVersion(ProgressDatabase::schemaVersion + 1));
    }
    ProgressDatabase db(m_path);
    EXPECT_FALSE(db.isOpen());
    EXPECT_TRUE(db.lastError().contains(u"newer"));
    // Every write on a store that stayed closed fails, and every read gives an empty or zero
    // answer instead of an error.
    EXPECT_FALSE(db.addProgress(datedRecord(1, 10, 1)));
    EXPECT_FALSE(db.removeAllProgress());
    EXPECT_TRUE(db.solvedProgresses().isEmpty());
    EXPECT_EQ(db.numberOfSolvedProgresses(1, {10}), 0);
    // The file's version is left as it was, so the store was never upgraded or rewritten.
    EXPECT_EQ(SqliteDatabase(m_path).userVersion(), ProgressDatabase::schemaVersion + 1);
}

TEST_F(ProgressDatabaseTest, AFirstVersionStoreIsBroughtUpToDateKeepingEveryRecord) {
    // As the first version left it: five records of two courses, two of them synced, one
    // without dates, the mark of the first solved record kept by its triggers.
    ASSERT_TRUE(QFile::copy(test::fixturePath(QStringLiteral("progress/progress-version1.sqlite")),
                            m_path));
    // This makes the copy readable and writable by its owner, whatever the fixture's permissions,
    // which the in-place upgrade needs.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    {
        ProgressDatabase db(m_path);
        ASSERT_TRUE(db.isOpen()) << db.lastError().toStdString();
        EXPECT_EQ(rowIds(db.syncedProgresses()), (QList<qint64>{1, 5}));
        const QList<LessonProgress> unsynced = db.unsyncedProgresses();
        EXPECT_EQ(rowIds(unsynced), (QList<qint64>{2, 3, 4}));
        // These are the first solved records as marked in the version-one file.
        EXPECT_EQ(rowIds(db.solvedProgresses()), (QList<qint64>{1, 4, 5}));
        ASSERT_EQ(unsynced.size(), 3);
        EXPECT_EQ(unsynced[0].tries(), 2);
        EXPECT_EQ(unsynced[0].completedAt(), Instant(microseconds(1772442045000000)));
        EXPECT_FALSE(unsynced[2].startedAt());
        // Stored before learners were kept: none is known.
        for (const LessonProgress& p : db.unsyncedProgresses() + db.syncedProgresses())
            EXPECT_FALSE(p.userId());

        // The triggers still hand the mark on, and new records keep their learner.
        ASSERT_TRUE(db.removeSyncedProgress());
        // Row 2 takes the place of a removed synced row as its lesson's first solved record.
        EXPECT_EQ(rowIds(db.solvedProgresses()), (QList<qint64>{2, 4}));
        LessonProgress owned = datedRecord(127, 4, 1);
        owned.setUserId(QStringLiteral("auth0|ada"));
        // The new record gets row 6, after the fixture's five rows, and is stored with a learner
        // id.
        ASSERT_TRUE(db.addProgress(owned));
    }
    // The upgrade has been written to the file: its user_version is the current schemaVersion once
    // the connection closes.
    EXPECT_EQ(SqliteDatabase(m_path).userVersion(), ProgressDatabase::schemaVersion);
    ProgressDatabase again(m_path);
    ASSERT_TRUE(again.isOpen()) << again.lastError().toStdString();
    EXPECT_EQ(rowIds(again.unsyncedProgresses()), (QList<qint64>{2, 3, 4, 6}));
    EXPECT_EQ(again.unsyncedProgresses().last().userId(), QStringLiteral("auth0|ada"));
}

TEST_F(ProgressDatabaseTest, EachRecordKeepsItsLearnerAndTheRemovalsGoByIt) {
    const std::optional<QString> ada = QStringLiteral("auth0|ada"), zoe = QStringLiteral("zoë|7");
    const std::optional<QString> learners[] = {ada, zoe, std::nullopt};
    ProgressDatabase db(m_path);
    QList<LessonProgress> records;
    for (const bool synced : {false, true}) {
        for (const auto& learner : learners) {
            // Each record is its own lesson, numbered 1 to 6, so row i holds records[i-1]: the
            // three unsynced learners first, then the three synced ones.
            LessonProgress p = datedRecord(1, records.size() + 1, 1, synced);
            p.setUserId(learner);
            records.append(p);
        }
    }
    ASSERT_TRUE(db.addProgresses(records)); // rows 1-3 unsynced, 4-6 synced
    const QList<LessonProgress> stored = db.unsyncedProgresses() + db.syncedProgresses();
    ASSERT_EQ(stored.size(), 6);
    // Learner ids survive storage as they were given, including a non-ASCII id and a missing one.
    for (qsizetype i = 0; i < stored.size(); ++i)
        EXPECT_EQ(stored[i].userId(), records[i].userId()) << i;

    struct Case {
        const char* what;
        std::function<bool()> remove;
        QList<qint64> left;
    };
    // The cases run in order on the same store, so each expected list assumes the removals of the
    // cases before it.
    const Case cases[] = {
        {"the synced records of every learner",
         [&] { return db.removeSyncedProgress(); },
         {1, 2, 3}},
        // Records of no known learner go with whoever signs in.
        {"the unsynced records of others than Zoë",
         [&] { return db.removeUnsyncedProgressOfOthers(zoe); },
         {2, 3}},
        {"those of any known learner when the one signing in is unknown",
         [&] { return db.removeUnsyncedProgressOfOthers(std::nullopt); },
         {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.remove());
        EXPECT_EQ(rowIds(db.unsyncedProgresses() + db.syncedProgresses()), c.left);
    }
}

// Random changes checked against a plain model of the rules: the solved answers are the first
// solved record of each course and lesson in id order, ids grow by one and are never reused.
TEST_F(ProgressDatabaseTest, AnswersFollowRandomChangesAsThePlainRulesSay) {
    struct Row {
        qint64 id, course, lesson, tries;
        bool synced;
    };
    std::vector<Row> model;
    qint64 nextId = 1;
    // Rows are kept in id order and map::emplace never overwrites a key, so the map ends up with
    // the lowest qualifying id for each (course, lesson) pair. An empty lesson list means no
    // lesson filter here, unlike the store's own overload.
    const auto firstOfEach = [&](bool solvedOnly, std::optional<qint64> course,
                                 const std::vector<qint64>& lessons) {
        std::map<std::pair<qint64, qint64>, qint64> first;
        for (const Row& r : model) {
            if ((solvedOnly && r.tries <= 0) || (course && r.course != *course) ||
                (!lessons.empty() &&
                 std::find(lessons.begin(), lessons.end(), r.lesson) == lessons.end()))
                continue;
            first.emplace(std::pair(r.course, r.lesson), r.id);
        }
        QList<qint64> ids;
        for (const auto& [key, id] : first)
            ids.append(id);
        // The map is ordered by course and lesson, so the ids must be sorted to match the store's
        // id order.
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    // Model rows stay in id order, so this list matches the store's row order.
    const auto withSynced = [&](bool synced) {
        QList<qint64> ids;
        for (const Row& r : model)
            if (r.synced == synced)
                ids.append(r.id);
        return ids;
    };

    ProgressDatabase db(m_path);
    // A fixed seed makes each run take the same 300 steps, so a failure can be reproduced;
    // SCOPED_TRACE names the failing step.
    std::mt19937 random(20170314);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        // Out of 20 values, 10 add records, 5 remove some, 4 flag some as synced, and 1 empties
        // the store.
        const int action = pick(20);
        // The snapshot holds every stored record with its row id, which the removals and flags
        // below need.
        QList<LessonProgress> stored = db.unsyncedProgresses() + db.syncedProgresses();
        if (action < 10) {
            QList<LessonProgress> added;
            for (int i = pick(3) + 1; i > 0; --i) {
                // Braced initializers are evaluated left to right, so the pick calls always run in
                // the same order. The ranges are course 0–2, lesson 0–4, tries 0–2 (0 is
                // unsolved), and synced half of the time. nextId assumes the store numbers new
                // rows one after another.
                const Row r{nextId++, pick(3), pick(5), pick(3), pick(2) == 0};
                model.push_back(r);
                added.append(datedRecord(r.course, r.lesson, r.tries, r.synced));
            }
            ASSERT_TRUE(db.addProgresses(added));
        } else if (action < 15) {
            QList<LessonProgress> removed;
            for (const LessonProgress& p : stored)
                if (pick(3) == 0)
                    removed.append(p);
            ASSERT_TRUE(db.removeProgresses(removed));
            // Model rows whose id is among the removed records are erased, matching the store's
            // removal by row id.
            std::erase_if(model, [&](const Row& r) { return rowIds(removed).contains(r.id); });
        } else if (action < 19) {
            QList<LessonProgress> flagged;
            for (const LessonProgress& p : stored)
                if (pick(2) == 0)
                    flagged.append(p);
            ASSERT_TRUE(db.flagSynced(flagged));
            for (Row& r : model)
                r.synced = r.synced || rowIds(flagged).contains(r.id);
        } else {
            ASSERT_TRUE(db.removeAllProgress());
            // nextId is not reset, matching the store's rule that row ids are never reused after
            // everything is removed.
            model.clear();
        }

        ASSERT_EQ(rowIds(db.solvedProgresses()), firstOfEach(true, std::nullopt, {}));
        ASSERT_EQ(rowIds(db.allProgresses()), firstOfEach(false, std::nullopt, {}));
        ASSERT_EQ(rowIds(db.unsyncedProgresses()), withSynced(false));
        ASSERT_EQ(rowIds(db.syncedProgresses()), withSynced(true));
        for (qint64 course = 0; course < 3; ++course) {
            ASSERT_EQ(rowIds(db.solvedProgresses(course)), firstOfEach(true, course, {}));
            // The lesson subsets {1, 3, 4} and {0, 2} check the filtered overloads on lessons that
            // may or may not exist in each course.
            ASSERT_EQ(rowIds(db.solvedProgresses(course, {1, 3, 4})),
                      firstOfEach(true, course, {1, 3, 4}));
            ASSERT_EQ(db.numberOfSolvedProgresses(course, {0, 2}),
                      firstOfEach(true, course, {0, 2}).size());
        }
        ASSERT_EQ(db.numberOfSolvedProgresses(), firstOfEach(true, std::nullopt, {}).size());
    }
}
