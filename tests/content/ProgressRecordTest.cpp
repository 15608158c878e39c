/*
 * Checks LessonProgress on its own: its defaults, its lenient reading of backend JSON entries, ISO
 * 8601 date parsing, and its dictionary output written in the current clock's time zone. It also
 * covers the two equality rules, the duration, and the class-level queries that go to the default
 * ProgressDatabase. useZone installs a FixedClock at kStart in a named zone, which is what the
 * date text depends on. Tests that call it set the zone before building any dictionary.
 */
#include "core/content/LessonProgress.h"
#include "core/content/ProgressDatabase.h"
#include "core/platform/Clock.h"
#include "core/platform/Date.h"
#include "support/TestEnvironment.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace quillo;
using namespace std::chrono;

namespace {

// kStart is 08:05:03.250 UTC, which reads as 09:05:03.250 at an offset of +01:00.
const Instant kStart =
    Instant(sys_days(year(2017) / 3 / 14) + hours(8) + minutes(5) + seconds(3) + milliseconds(250));

QJsonObject json(const char* text) {
    // Text that is not a JSON object yields an empty object, so every field falls back to its
    // default.
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// This record is solved (tries 2), unsynced, has no row id, and runs 42.5 seconds from start to
// completion.
LessonProgress finishedLesson() {
    LessonProgress p;
    p.setTutorialId(127);
    p.setTutorialVersion(3);
    p.setLessonId(1001);
    p.setStartedAt(kStart);
    p.setCompletedAt(kStart + seconds(42) + milliseconds(500));
    p.setTries(2);
    return p;
}

} // namespace

class ProgressRecordTest : public test::IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        ProgressDatabase::resetDefault();
    }
    void TearDown() override {
        ProgressDatabase::resetDefault();
        IsolatedTest::TearDown();
    }
    static void useZone(const char* id) {
        // The clock stays at kStart, so only the zone changes between calls.
        Clock::setCurrent(std::make_shared<FixedClock>(kStart, QTimeZone(QByteArray(id))));
    }
};

TEST_F(ProgressRecordTest, ANewRecordHasTheDatabaseDefaults) {
    const LessonProgress p;
    EXPECT_EQ(p.tutorialId(), 0);
    EXPECT_EQ(p.tutorialVersion(), 0);
    EXPECT_EQ(p.lessonId(), 0);
    EXPECT_EQ(p.tries(), 0);
    EXPECT_FALSE(p.isSynced());
    EXPECT_FALSE(p.startedAt());
    EXPECT_FALSE(p.completedAt());
    EXPECT_FALSE(p.rowId());
}

TEST_F(ProgressRecordTest, ABackendEntryWithoutTriesOrIsSyncedIsSolvedAndSynced) {
    // Only the two identifiers are given; the version falls back to 0.
    const LessonProgress p(json(R"({"tutorialId": 127, "lessonId": 1001})"));
    EXPECT_EQ(p.tutorialId(), 127);
    EXPECT_EQ(p.lessonId(), 1001);
    EXPECT_EQ(p.tutorialVersion(), 0);
    // A missing tries value reads as 1 and a missing isSynced as true, so such an entry counts as
    // solved and already synced.
    EXPECT_EQ(p.tries(), 1);
    EXPECT_TRUE(p.isSynced());
}

// Identifiers accept whole numbers and numeric text, taken up to the first non-digit after leading
// spaces (" -7x" gives -7); anything else gives 0. tries falls back to 1 for values that cannot be
// read as an integer. isSynced is false only for 0, false and "false", and true for anything else,
// including [false] and 2.
TEST_F(ProgressRecordTest, DictionaryValuesOfEachKindReadAsTheTableSays) {
    const struct {
        const char* entry;
        qint64 tutorialId;
        qint64 tries;
        bool isSynced;
    } cases[] = {
        {R"({"tutorialId": "42", "tries": "3", "isSynced": 0})", 42, 3, false},
        {R"({"tutorialId": " -7x", "tries": 0, "isSynced": "false"})", -7, 0, false},
        {R"({"tutorialId": 4.5, "tries": 1e30, "isSynced": "yes"})", 0, 1, true},
        {R"({"tutorialId": true, "tries": null, "isSynced": null})", 0, 1, true},
        {R"({"tutorialId": [1], "tries": {}, "isSynced": [false]})", 0, 1, true},
        {R"({"tutorialId": "abc", "tries": "", "isSynced": 2})", 0, 1, true},
        {R"({"tutorialId": 9007199254740992, "tries": -1, "isSynced": false})", 9007199254740992,
         -1, false},
    };
    for (const auto& c : cases) {
        const LessonProgress p(json(c.entry));
        EXPECT_EQ(p.tutorialId(), c.tutorialId) << c.entry;
        EXPECT_EQ(p.tries(), c.tries) << c.entry;
        EXPECT_EQ(p.isSynced(), c.isSynced) << c.entry;
    }
}

TEST_F(ProgressRecordTest, DatesReadFromIso8601TextOnly) {
    const LessonProgress p(json(R"({"startedAt": "2017-03-14T09:05:03.250+01:00",
                                    "completedAt": "14 March 2017"})"));
    // The offset is applied, so this text gives exactly kStart.
    EXPECT_EQ(p.startedAt(), kStart);
    EXPECT_FALSE(p.completedAt());
    // Numbers, null, empty text and objects all give no date; only ISO 8601 text is read.
    for (const char* entry : {R"({"startedAt": 1489478703})", R"({"startedAt": null})",
                              R"({"startedAt": ""})", R"({"startedAt": {"date": "2017-03-14"}})"})
        EXPECT_FALSE(LessonProgress(json(entry)).startedAt()) << entry;
}

TEST_F(ProgressRecordTest, TheDictionarySentHasTheFiveKeysAndNoMissingDate) {
    // In this zone, kStart prints with +01:00.
    useZone("Europe/Berlin");
    LessonProgress p = finishedLesson();
    p.setIsSynced(true);
    // The output omits tutorialId and isSynced; completedAt is 42.5 seconds after startedAt.
    EXPECT_EQ(p.dictionaryRepresentation(),
              json(R"({"lessonId": 1001, "tutorialVersion": 3, "tries": 2,
                       "startedAt": "2017-03-14T09:05:03.250+01:00",
                       "completedAt": "2017-03-14T09:05:45.750+01:00"})"));
    p.setCompletedAt(std::nullopt);
    EXPECT_FALSE(p.dictionaryRepresentation().contains(u"completedAt"));
    // Without completedAt, four keys remain.
    EXPECT_EQ(p.dictionaryRepresentation().size(), 4);
}

TEST_F(ProgressRecordTest, TheDictionaryKeepsLargeIdentifiersExact) {
    LessonProgress p;
    p.setLessonId(std::numeric_limits<qint64>::max());
    // The largest qint64 comes back exact from toInteger, so it was not rounded through a double.
    EXPECT_EQ(p.dictionaryRepresentation().value(u"lessonId").toInteger(),
              std::numeric_limits<qint64>::max());
}

TEST_F(ProgressRecordTest, ARecordSurvivesTheDictionaryRoundTripInEveryZone) {
    // The zones include offsets of a half hour and three quarters of an hour, along with zones of
    // both signs.
    for (const char* id : {"UTC", "Europe/Berlin", "Asia/Kolkata", "America/St_Johns",
                           "Pacific/Chatham", "America/Los_Angeles"}) {
        useZone(id);
        LessonProgress sent = finishedLesson();
        sent.setIsSynced(true); // what the backend answers reads as synced
        QJsonObject entry = sent.dictionaryRepresentation();
        // The dictionary leaves out tutorialId, so it has to be put back before comparing.
        entry.insert(QStringLiteral("tutorialId"), 127);
        const LessonProgress back(entry);
        EXPECT_TRUE(back.isEqualToProgress(sent)) << id;
    }
}

TEST_F(ProgressRecordTest, TheServerTextEndsInZAtOffsetZeroAndShowsWholeSeconds) {
    useZone("UTC");
    LessonProgress p = finishedLesson();
    p.setStartedAt(Instant(sys_days(year(2017) / 3 / 14) + hours(8)));
    // At offset zero, the text ends in Z and still shows three digits of milliseconds.
    EXPECT_EQ(p.dictionaryRepresentation().value(u"startedAt").toString(),
              QStringLiteral("2017-03-14T08:00:00.000Z"));
}

TEST_F(ProgressRecordTest, ARecordWithMicrosecondsIsNotEqualToItsServerCopy) {
    useZone("Europe/Berlin");
    LessonProgress device = finishedLesson();
    // The text carries milliseconds only, so 417 microseconds are lost on the way back and
    // equality fails.
    device.setStartedAt(kStart + microseconds(417));
    device.setIsSynced(true);
    QJsonObject entry = device.dictionaryRepresentation();
    entry.insert(QStringLiteral("tutorialId"), 127);
    EXPECT_FALSE(LessonProgress(entry).isEqualToProgress(device));
}

TEST_F(ProgressRecordTest, EqualityComparesEveryFieldAndKnownDates) {
    const LessonProgress base = finishedLesson();
    EXPECT_TRUE(base.isEqualToProgress(finishedLesson()));

    const std::function<void(LessonProgress&)> changes[] = {
        [](LessonProgress& p) { p.setTutorialId(128); },
        [](LessonProgress& p) { p.setTutorialVersion(4); },
        [](LessonProgress& p) { p.setLessonId(1002); },
        [](LessonProgress& p) { p.setTries(3); },
        [](LessonProgress& p) { p.setIsSynced(true); },
        [](LessonProgress& p) { p.setStartedAt(kStart + microseconds(1)); },
        [](LessonProgress& p) { p.setCompletedAt(kStart); },
    };
    // Each change is applied alone to a fresh copy and checked in both directions, so the
    // comparison is symmetric for every field.
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        LessonProgress other = finishedLesson();
        changes[i](other);
        EXPECT_FALSE(base.isEqualToProgress(other)) << "change " << i;
        EXPECT_FALSE(other.isEqualToProgress(base)) << "change " << i;
    }

    // The row id says where a record is stored, not what it is.
    LessonProgress stored = finishedLesson();
    stored.setRowId(17);
    EXPECT_TRUE(stored.isEqualToProgress(base));
}

TEST_F(ProgressRecordTest, AMissingDateEqualsNothingNotEvenItself) {
    LessonProgress p = finishedLesson();
    p.setCompletedAt(std::nullopt);
    // Even the same object compared with itself is unequal once completedAt is missing.
    EXPECT_FALSE(p.isEqualToProgress(p));
    LessonProgress q = p;
    EXPECT_FALSE(q.isEqualToProgress(p));
    // The same stored record is itself, whatever its dates.
    p.setRowId(5);
    q.setRowId(5);
    // isEqual with matching row ids holds despite the missing date; a different row id breaks it.
    EXPECT_TRUE(p.isEqual(q));
    q.setRowId(6);
    EXPECT_FALSE(p.isEqual(q));
    // Two records without row ids but with every field and both dates matching are also equal
    // under isEqual.
    EXPECT_TRUE(finishedLesson().isEqual(finishedLesson()));
}

TEST_F(ProgressRecordTest, DurationIsTheTimeBetweenBothDates) {
    // The duration is in seconds as a double.
    EXPECT_DOUBLE_EQ(finishedLesson().duration(), 42.5);
    LessonProgress p = finishedLesson();
    p.setCompletedAt(kStart + microseconds(1500));
    // 1500 microseconds give 0.0015 seconds, so sub-millisecond precision is kept.
    EXPECT_DOUBLE_EQ(p.duration(), 0.0015);
    p.setCompletedAt(std::nullopt);
    // A missing date on either side gives 0.
    EXPECT_EQ(p.duration(), 0);
    p = finishedLesson();
    p.setStartedAt(std::nullopt);
    EXPECT_EQ(p.duration(), 0);
}

TEST_F(ProgressRecordTest, TheClassQueriesAskTheDefaultDatabase) {
    LessonProgress solved = finishedLesson();
    LessonProgress failed = finishedLesson();
    failed.setLessonId(1002);
    failed.setTries(0);
    failed.setIsSynced(true);
    // Lesson 1001 is solved and unsynced; lesson 1002 is unsolved and synced.
    ASSERT_TRUE(ProgressDatabase::defaultDatabase().addProgresses({solved, failed}));

    EXPECT_EQ(LessonProgress::solvedProgresses().size(), 1);
    // Both records are the first of their lessons, so allProgresses holds both, while only lesson
    // 1001 counts as solved.
    EXPECT_EQ(LessonProgress::allProgresses().size(), 2);
    ASSERT_EQ(LessonProgress::unsyncedProgresses().size(), 1);
    EXPECT_EQ(LessonProgress::unsyncedProgresses().first().lessonId(), 1001);
    ASSERT_EQ(LessonProgress::syncedProgresses().size(), 1);
    EXPECT_EQ(LessonProgress::syncedProgresses().first().lessonId(), 1002);
    // isInRealm is true here because the default store holds an equal first record of this lesson.
    EXPECT_TRUE(solved.isInRealm());
    solved.setTries(5);
    // Changing tries makes the record differ from the stored one.
    EXPECT_FALSE(solved.isInRealm());
    // Stored as well, but behind the first record of its lesson, which allProgresses keeps.
    ASSERT_TRUE(ProgressDatabase::defaultDatabase().addProgress(solved));
    EXPECT_FALSE(solved.isInRealm());
}
