/*
 * Checks the one-time import of learner progress from the older keyed-archive file into the SQLite
 * progress store. Each test writes bytes to the legacy file path and calls
 * LMRProgress::migratePlistIfNeeded. It then inspects the store, the legacy file, any set-aside
 * copy and the breadcrumb log. The fixture resets the default store and the shared user before and
 * after each test, so no records or identifier carry over between tests. Helpers build legacy
 * records and archives in memory, so the format is exercised both from fixture files and from
 * bytes made in the test.
 */
#include "core/backend/User.h"
#include "core/catalogue/LMRProgress.h"
#include "core/content/LMRLessonProgress.h"
#include "core/content/ProgressDatabase.h"
#include "core/platform/AppPaths.h"
#include "core/platform/BreadcrumbLog.h"
#include "core/platform/StringHash.h"
#include "core/storage/KeyedArchive.h"
#include "core/storage/PropertyList.h"
#include "core/storage/SqliteDatabase.h"
#include "support/CraftedPropertyLists.h"
#include "support/TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

using namespace quillo;
using namespace std::chrono;

namespace {

// Seconds from 1970 to the archive's reference date, 2001-01-01.
constexpr qint64 k2001 = 978307200;

// Adds k2001 so the arguments count from the archive's reference date: since2001(0, 250) is
// 978307200 s plus 250 ms after 1970.
Instant since2001(qint64 secs, qint64 ms = 0) {
    return Instant(seconds(k2001 + secs) + milliseconds(ms));
}

// Replaces the legacy progress file with the given bytes; as a gtest ASSERT inside a void helper,
// a failed open ends only this helper.
void writeLegacyFile(const QByteArray& bytes) {
    QFile file(LMRProgress::legacyProgressFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Reads a file from the progress fixtures; a failed open is recorded as a test failure and readAll
// then gives empty bytes.
QByteArray fixture(const QString& name) {
    QFile file(test::fixturePath(QStringLiteral("progress/") + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Gives empty bytes both for an absent file and for an empty one; the storage-failure test
// compares this with the bytes it wrote to show the file was left untouched.
QByteArray legacyFileContent() {
    QFile file(LMRProgress::legacyProgressFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One record of tutorial 9, version 1, one try, with start and completion set, encoded through
// LMRLessonProgress::encodeWithCoder; callers vary only the lesson id and the synced flag.
ArchivedObject legacyRecord(qint64 lessonId, bool synced) {
    return LMRLessonProgress(
               QJsonObject{
                   {QStringLiteral("tutorialId"), 9},
                   {QStringLiteral("tutorialVersion"), 1},
                   {QStringLiteral("lessonId"), lessonId},
                   {QStringLiteral("tries"), 1},
                   {QStringLiteral("startedAt"), QStringLiteral("2017-03-14T08:05:03.250Z")},
                   {QStringLiteral("completedAt"), QStringLiteral("2017-03-14T08:06:00Z")},
                   {QStringLiteral("isSynced"), synced}})
        .encodeWithCoder();
}

// The root is a map from course key to a list of archived records, the shape the import reads.
QByteArray archiveOfRecords(const QVariantMap& byCourse) {
    return *KeyedArchive::archive(byCourse);
}

} // namespace

// Each test starts with an empty default store and no signed-in identifier, because both are reset
// in SetUp and again in TearDown.
class LegacyProgressImportTest : public test::IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        ProgressDatabase::resetDefault();
        User::shared()->removeInfo();
    }
    void TearDown() override {
        ProgressDatabase::resetDefault();
        User::shared()->removeInfo();
        IsolatedTest::TearDown();
    }
    // The process-wide default database, which resetDefault replaces around every test.
    static ProgressDatabase& store() { return ProgressDatabase::defaultDatabase(); }
};

// With no legacy file present the import still reports success and stores nothing.
TEST_F(LegacyProgressImportTest, WithoutAnOlderFileNothingHappens) {
    EXPECT_TRUE(LMRProgress::migratePlistIfNeeded());
    EXPECT_TRUE(store().allProgresses().isEmpty());
}

TEST_F(LegacyProgressImportTest, TheOlderArchiveIsImportedAndThenRemoved) {
    // The same three records must come out of both the XML and the binary property-list fixture.
    // The store is emptied at the start of each round, so the counts below belong to that round
    // only.
    for (const QString& name : {QStringLiteral("lessonProgress-xml.plist"),
                                QStringLiteral("lessonProgress-binary.plist")}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(store().removeAllProgress());
        writeLegacyFile(fixture(name));

        EXPECT_TRUE(LMRProgress::migratePlistIfNeeded());
        // A successful import deletes the legacy file, which is what makes the second call at the
        // end of the round find nothing.
        EXPECT_FALSE(QFile::exists(LMRProgress::legacyProgressFilePath()));
        // The unsynced and synced lists are joined so every imported record is seen whatever its
        // flag.
        const QList<LessonProgress> records =
            store().unsyncedProgresses() + store().syncedProgresses();
        ASSERT_EQ(records.size(), 3);

        // Every field as the older record had it, its dates to the millisecond.
        LessonProgress solved;
        solved.setTutorialId(127);
        solved.setTutorialVersion(3);
        solved.setLessonId(1001);
        solved.setTries(2);
        solved.setIsSynced(true);
        solved.setStartedAt(since2001(511000000, 123));
        solved.setCompletedAt(since2001(511000090, 500));
        // contains compares the whole record, so all fields are checked at once; the start is
        // 511000000 s plus 123 ms after the reference date.
        EXPECT_TRUE(store().contains(solved));

        // A failed challenge without an end; a record without a version and with real tries.
        const auto find = [&](qint64 lesson) {
            return *std::find_if(records.begin(), records.end(),
                                 [&](const LessonProgress& p) { return p.lessonId() == lesson; });
        };
        // Lesson 1002 comes back with zero tries, unsynced and with no completion date, so a
        // missing end stays empty instead of taking some default date.
        const LessonProgress failed = find(1002);
        EXPECT_EQ(failed.tries(), 0);
        EXPECT_FALSE(failed.isSynced());
        EXPECT_FALSE(failed.completedAt());
        EXPECT_EQ(failed.startedAt(), since2001(511000200));
        const LessonProgress other = find(7);
        EXPECT_EQ(other.tutorialId(), 45);
        // A record without a version reads as version 0, while its three tries are kept.
        EXPECT_EQ(other.tutorialVersion(), 0);
        EXPECT_EQ(other.tries(), 3);

        // A second run finds nothing to import.
        EXPECT_TRUE(LMRProgress::migratePlistIfNeeded());
        // Still three records: the file was deleted by the first run, so nothing is imported
        // twice.
        EXPECT_EQ(store().allProgresses().size(), 3);
    }
}

// Asia/Kolkata is UTC+5:30, so any conversion of the date text that handled only whole-hour
// offsets would shift the start. The expected instant is the same as in the zone-free test above.
TEST_F(LegacyProgressImportTest, DatesGoThroughTheServerTextInTheDevicesZone) {
    // In a zone with a half-hour offset the dates still denote the same instants.
    Clock::setCurrent(std::make_shared<FixedClock>(since2001(0), QTimeZone("Asia/Kolkata")));
    writeLegacyFile(fixture(QStringLiteral("lessonProgress-binary.plist")));
    ASSERT_TRUE(LMRProgress::migratePlistIfNeeded());
    // Tutorial 127 has exactly one solved record in the binary fixture.
    const QList<LessonProgress> solved = store().solvedProgresses(127);
    ASSERT_EQ(solved.size(), 1);
    EXPECT_EQ(solved.first().startedAt(), since2001(511000000, 123));
}

// Even an archive that holds only an empty list for course 9 must leave behind a store file at the
// current schema version, and the legacy file must be removed.
TEST_F(LegacyProgressImportTest, TheStoreExistsWithItsSchemaBeforeTheImport) {
    ASSERT_FALSE(QFile::exists(ProgressDatabase::defaultFilePath()));
    writeLegacyFile(archiveOfRecords({{QStringLiteral("9"), QVariantList{}}}));
    ASSERT_TRUE(LMRProgress::migratePlistIfNeeded());
    // A separate connection reads the version from the file on disk rather than through the
    // default store.
    EXPECT_EQ(SqliteDatabase(ProgressDatabase::defaultFilePath()).userVersion(),
              ProgressDatabase::schemaVersion);
    EXPECT_FALSE(QFile::exists(LMRProgress::legacyProgressFilePath()));
}

// Every input here must fail. The call returns false and the file is moved to a
// lessonProgress.plist.unreadable-* name in the documents folder with its bytes unchanged. The
// last log line names the new path and the store stays empty.
TEST_F(LegacyProgressImportTest, AnUnreadableArchiveIsSetAsideAndLogged) {
    // The crafted lists from the support code are joined by three more cases: plain text, zero
    // bytes, and a valid archive whose root is a list, which decodes but is not the expected map.
    QList<test::CraftedPropertyList> unreadable = test::craftedPropertyLists();
    unreadable.append(test::CraftedPropertyList{"not an archive at all", "not an archive at all"});
    unreadable.append(test::CraftedPropertyList{"an empty file", QByteArray()});
    unreadable.append(test::CraftedPropertyList{
        "an archive whose root is a list rather than a dictionary",
        *KeyedArchive::archive(QVariantList{QVariant::fromValue(legacyRecord(1, false))})});
    const QString path = LMRProgress::legacyProgressFilePath();
    for (const auto& [what, bytes] : unreadable) {
        SCOPED_TRACE(what);
        writeLegacyFile(bytes);
        EXPECT_FALSE(LMRProgress::migratePlistIfNeeded());
        EXPECT_FALSE(QFile::exists(path));
        const QStringList aside =
            QDir(AppPaths::documentsFolder())
                .entryList({QStringLiteral("lessonProgress.plist.unreadable-*")});
        // Exactly one set-aside file per case; deleting it at the end of the round keeps this
        // count at one for the next case.
        ASSERT_EQ(aside.size(), 1);
        const QString asidePath = AppPaths::documentsFolder() + u'/' + aside.first();
        QFile asideFile(asidePath);
        ASSERT_TRUE(asideFile.open(QIODevice::ReadOnly));
        EXPECT_EQ(asideFile.readAll(), bytes);
        // Only the last breadcrumb line is checked, so the move message must be the final line the
        // import writes.
        EXPECT_TRUE(BreadcrumbLog::shared().recentLines().last().contains(
            QStringLiteral("moved to ") + asidePath));
        EXPECT_TRUE(store().allProgresses().isEmpty());
        // With the copy removed and the original already moved away, the next call has no file to
        // read and returns true.
        asideFile.remove();
        // Nothing is left to import at the next start.
        EXPECT_TRUE(LMRProgress::migratePlistIfNeeded());
    }
}

// A date beyond what a record holds is a missing date; the record and its file are good.
TEST_F(LegacyProgressImportTest, FarDatesAreImportedAsMissing) {
    // Each case writes raw seconds since the reference date into the start's NS.time; kept says
    // whether the decoded start is present. In these cases ±9.2e12 is kept, while ±9.3e12, 3.2e14
    // and 1e300 are read as missing, and the record itself still decodes.
    const struct {
        double seconds;
        bool kept;
    } cases[] = {
        {511000000.123, true}, {-9.2e12, true}, {9.2e12, true}, {9.3e12, false},
        {-9.3e12, false},      {3.2e14, false}, {1e300, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        const ArchivedObject record = legacyRecord(1, false);
        // The archive as written, with the start's NSDate holding the time of the case.
        QVariantMap archive =
            PropertyList::parse(*KeyedArchive::archive(QVariant::fromValue(record)))->toMap();
        QVariantList objects = archive.value(QStringLiteral("$objects")).toList();
        // Entry 1 of $objects is taken as the record's own dictionary; its startedAt is a PlistUid
        // whose value indexes the date object within $objects.
        const quint64 started =
            objects.at(1).toMap().value(QStringLiteral("startedAt")).value<PlistUid>().value;
        QVariantMap date = objects.at(qsizetype(started)).toMap();
        date.insert(QStringLiteral("NS.time"), c.seconds);
        objects[qsizetype(started)] = date;
        archive.insert(QStringLiteral("$objects"), objects);
        // Written back as a binary property list, so the edited date goes through the same reader
        // as a real file.
        const QByteArray bytes = *PropertyList::serialize(archive, PropertyList::Format::Binary);

        const auto read = KeyedArchive::unarchive(bytes);
        ASSERT_TRUE(read);
        // Decoding calls initWithCoder directly, so only the record's handling of the far date is
        // tested here, not the whole import.
        const auto legacy = LMRLessonProgress::initWithCoder(read->value<ArchivedObject>());
        ASSERT_TRUE(legacy);
        // The lesson id and completion date are untouched by the edit, which shows that only the
        // far start was dropped.
        EXPECT_EQ(legacy->startedAt().has_value(), c.kept);
        EXPECT_EQ(legacy->lessonId(), 1);
        EXPECT_TRUE(legacy->completedAt());
    }
}

// A trigger added through a second connection rejects lesson 666, so storing fails part-way
// through course b. The import must return false, keep the legacy file byte for byte and store
// nothing from either course. Once the trigger is dropped, the same file imports all three records
// and is deleted.
TEST_F(LegacyProgressImportTest, AnImportThatCannotBeStoredKeepsTheFileAndStoresNothing) {
    const QByteArray bytes = archiveOfRecords(
        {{QStringLiteral("a"), QVariantList{QVariant::fromValue(legacyRecord(1, true))}},
         {QStringLiteral("b"), QVariantList{QVariant::fromValue(legacyRecord(2, false)),
                                            QVariant::fromValue(legacyRecord(666, false))}}});
    writeLegacyFile(bytes);
    // Opening the store first makes sure the LessonProgress table exists before a trigger is
    // created on it.
    ASSERT_TRUE(store().isOpen());
    {
        // Scoped so that this connection is closed again before the import runs.
        SqliteDatabase other(ProgressDatabase::defaultFilePath());
        ASSERT_TRUE(other.execute("CREATE TRIGGER refuse BEFORE INSERT ON LessonProgress WHEN "
                                  "NEW.lessonId = 666 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    EXPECT_FALSE(LMRProgress::migratePlistIfNeeded());
    EXPECT_EQ(legacyFileContent(), bytes);
    // All or nothing: the records of the other course were not kept either.
    EXPECT_TRUE(store().allProgresses().isEmpty());

    {
        SqliteDatabase other(ProgressDatabase::defaultFilePath());
        ASSERT_TRUE(other.execute("DROP TRIGGER refuse"));
    }
    EXPECT_TRUE(LMRProgress::migratePlistIfNeeded());
    EXPECT_EQ(store().allProgresses().size(), 3);
    EXPECT_FALSE(QFile::exists(LMRProgress::legacyProgressFilePath()));
}

// Course a holds one real record, an archived object of another class and a plain string. Course b
// maps to a string rather than a list. The two odd entries in a and the whole of b make three
// skipped entries, reported in one log line, and the import still succeeds with the single real
// record.
TEST_F(LegacyProgressImportTest, EntriesThatAreNoProgressRecordsArePassedOver) {
    const ArchivedObject stranger{QStringLiteral("LMRSomethingElse"),
                                  {{QStringLiteral("lessonId"), 5}}};
    writeLegacyFile(archiveOfRecords(
        {{QStringLiteral("a"), QVariantList{QVariant::fromValue(legacyRecord(1, false)),
                                            QVariant::fromValue(stranger), QStringLiteral("x")}},
         {QStringLiteral("b"), QStringLiteral("not a list")}}));
    EXPECT_TRUE(LMRProgress::migratePlistIfNeeded());
    ASSERT_EQ(store().allProgresses().size(), 1);
    EXPECT_EQ(store().allProgresses().first().lessonId(), 1);
    EXPECT_TRUE(BreadcrumbLog::shared().recentLines().join(u'\n').contains(
        u"3 entries were not progress records"));
}

// In Europe/Berlin in March, dictionaryRepresentation writes dates as local text with offset and
// milliseconds: 08:05:03.250Z becomes 09:05:03.250+01:00, and 08:06:00Z gains .000 as
// 09:06:00.000+01:00.
TEST_F(LegacyProgressImportTest, TheLegacyRecordsDictionaryLeavesOutWhatItLacks) {
    Clock::setCurrent(std::make_shared<FixedClock>(since2001(0), QTimeZone("Europe/Berlin")));
    const LMRLessonProgress full(
        QJsonObject{{QStringLiteral("tutorialId"), 9},
                    {QStringLiteral("tutorialVersion"), 1},
                    {QStringLiteral("lessonId"), 4},
                    {QStringLiteral("tries"), 2},
                    {QStringLiteral("startedAt"), QStringLiteral("2017-03-14T08:05:03.250Z")},
                    {QStringLiteral("completedAt"), QStringLiteral("2017-03-14T08:06:00Z")},
                    {QStringLiteral("isSynced"), true}});
    EXPECT_EQ(full.dictionaryRepresentation(),
              QJsonDocument::fromJson(R"({"tutorialId": 9, "tutorialVersion": 1, "lessonId": 4,
                  "tries": 2, "isSynced": true, "startedAt": "2017-03-14T09:05:03.250+01:00",
                  "completedAt": "2017-03-14T09:06:00.000+01:00"})")
                  .object());

    // Missing fields are left out; "isSynced" is false when absent.
    const LMRLessonProgress sparse(QJsonObject{{QStringLiteral("lessonId"), 4},
                                               {QStringLiteral("tries"), QStringLiteral("2")}});
    // The string "2" given for tries is left out as well, like the fields that are missing.
    EXPECT_EQ(sparse.dictionaryRepresentation(),
              (QJsonObject{{QStringLiteral("lessonId"), 4}, {QStringLiteral("isSynced"), false}}));
    // So the imported record counts as solved once, and is sent.
    const LessonProgress imported(sparse.dictionaryRepresentation());
    EXPECT_EQ(imported.tries(), 1);
    EXPECT_FALSE(imported.isSynced());
}

// encodeWithCoder after initWithCoder gives back an equal ArchivedObject, so every archived field
// survives the round trip; an object with another class name decodes to nothing.
TEST_F(LegacyProgressImportTest, TheArchivedFormReadsBackUnchanged) {
    const ArchivedObject archived = legacyRecord(12, true);
    const auto decoded = LMRLessonProgress::initWithCoder(archived);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->lessonId(), 12);
    EXPECT_TRUE(decoded->isSynced());
    EXPECT_EQ(decoded->encodeWithCoder(), archived);
    EXPECT_FALSE(LMRLessonProgress::initWithCoder({QStringLiteral("LMRLesson"), {}}));
}

// With no user, or with an empty identifier, there is neither a name nor a path. Once an
// identifier is set, the name is the decimal form of stableStringHash over it, and the path joins
// the data folder, that name and ".realm".
TEST_F(LegacyProgressImportTest, TheOlderDatabaseFileIsNamedFromTheSignedInLearner) {
    EXPECT_FALSE(LMRProgress::oldRealmFileName());
    EXPECT_FALSE(LMRProgress::oldRealmFilePath());
    User::shared()->setIdentifier(QString());
    EXPECT_FALSE(LMRProgress::oldRealmFileName());

    User::shared()->setIdentifier(QStringLiteral("auth0|58c7e8f6d1f2a3"));
    const QString name = QString::number(stableStringHash(u"auth0|58c7e8f6d1f2a3"));
    EXPECT_EQ(LMRProgress::oldRealmFileName(), name);
    EXPECT_EQ(LMRProgress::oldRealmFilePath(),
              AppPaths::dataFolder() + u'/' + name + QStringLiteral(".realm"));
}
