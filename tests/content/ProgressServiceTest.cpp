/*
 * Checks ProgressService counts built on the default store, using courses assembled in memory from
 * lists of lesson and challenge ids. It also checks the LMRProgress chapter strings derived from
 * those counts. Further tests cover the emptying of the store on a logout notification and two
 * migration paths: importing an older plist archive and checking an older database file. All calls
 * go through the shared service, so records added in one place show up in every count.
 */
#include "core/catalogue/ProgressService.h"
#include "core/backend/User.h"
#include "core/catalogue/LMRProgress.h"
#include "core/constants/NotificationsConstants.h"
#include "core/content/LMRChapter.h"
#include "core/content/LMRLesson.h"
#include "core/content/LMRTutorial.h"
#include "core/content/ProgressDatabase.h"
#include "core/platform/AppPaths.h"
#include "core/platform/BreadcrumbLog.h"
#include "core/platform/NotificationCenter.h"
#include "core/platform/UserDefaults.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace quillo;

namespace {

struct ChapterItems {
    QList<qint64> lessons;
    QList<qint64> challenges;
};

// Each lesson is built from JSON holding only its id.
QList<std::shared_ptr<LMRLesson>> makeLessons(const QList<qint64>& ids) {
    QList<std::shared_ptr<LMRLesson>> lessons;
    for (qint64 id : ids)
        lessons.append(std::make_shared<LMRLesson>(QJsonObject{{"id", id}}));
    return lessons;
}

// A course whose chapters hold the given lesson and challenge identifiers.
std::shared_ptr<LMRTutorial> courseWithItems(const QJsonValue& id,
                                             const QList<ChapterItems>& items) {
    // The id is a QJsonValue, so a course can be built without a usable id, as the test with
    // QJsonValue() does.
    auto course = std::make_shared<LMRTutorial>(QJsonObject{{"id", id}, {"title", "Course"}});
    QList<std::shared_ptr<LMRChapter>> chapters;
    for (const ChapterItems& chapterItems : items) {
        // Chapter ids run 1, 2, 3 and so on, while the tests address chapters by their 0-based
        // index.
        auto chapter = std::make_shared<LMRChapter>(QJsonObject{{"id", chapters.size() + 1}});
        // The chapter's link back to the course is non-owning, as a later test shows, so the
        // course has to outlive any use of the chapter.
        chapter->setTutorial(course);
        chapter->setLessons(makeLessons(chapterItems.lessons));
        chapter->setChallenges(makeLessons(chapterItems.challenges));
        chapters.append(chapter);
    }
    course->setChapters(chapters);
    return course;
}

// These records carry no dates; the counts below do not depend on them.
LessonProgress record(qint64 tutorialId, qint64 lessonId, qint64 tries = 1, bool synced = false) {
    LessonProgress progress;
    progress.setTutorialId(tutorialId);
    progress.setTutorialVersion(2);
    progress.setLessonId(lessonId);
    progress.setTries(tries);
    progress.setIsSynced(synced);
    return progress;
}

QList<qint64> lessonIds(const QList<LessonProgress>& records) {
    QList<qint64> ids;
    for (const LessonProgress& progress : records)
        ids.append(progress.lessonId());
    return ids;
}

} // namespace

class ProgressServiceCountsTest : public test::IsolatedTest {
protected:
    // Every call goes to the one shared service and, through it, to the default store.
    static ProgressService& service() { return ProgressService::shared(); }

    // Chapter 0: lessons 1-3 and challenges 4-5; chapter 1: lesson 6 only; chapter 2: empty.
    const std::shared_ptr<LMRTutorial> course =
        courseWithItems(127, {{{1, 2, 3}, {4, 5}}, {{6}, {}}, {{}, {}}});
};

TEST_F(ProgressServiceCountsTest, CountsKeepOneSolvedRecordPerLessonAndSeparateChallenges) {
    // Lesson 1 appears twice, first with tries 1 and then synced with tries 2. Lessons 3 and 5 are
    // unsolved, and course 9 has a lesson 2 of its own.
    service().addProgresses({record(127, 1), record(127, 1, 2, true), record(127, 2),
                             record(127, 3, 0), record(127, 4), record(127, 5, 0), record(9, 2),
                             record(127, 6, 3, true)});
    const LMRChapter& first = *course->chapters()[0];
    const LMRChapter& second = *course->chapters()[1];

    // Solved lessons across all courses: (127,1), (127,2), (127,4), (127,6) and (9,2).
    EXPECT_EQ(service().numberOfSolvedLessons(), 5);
    // For the course, challenges count too: lessons 1, 2 and 6 plus challenge 4.
    EXPECT_EQ(service().numberOfLessonProgressForTutorial(*course), 4);
    EXPECT_EQ(lessonIds(service().lessonProgressForTutorial(*course)), (QList<qint64>{1, 2, 4, 6}));

    const QList<LessonProgress> firstLessons = service().lessonProgressFor(first);
    // The chapter query covers only the chapter's lessons (1 to 3), not its challenges.
    EXPECT_EQ(lessonIds(firstLessons), (QList<qint64>{1, 2}));
    EXPECT_EQ(firstLessons[0].tries(), 1); // the first record of lesson 1
    EXPECT_EQ(service().numberOfLessonProgressFor(first), 2);
    EXPECT_EQ(service().challengeScoreFor(first), 1);
    // Two solved lessons plus one solved challenge.
    EXPECT_EQ(service().solvedLessonsAndChallengesFor(first), 3);
    EXPECT_EQ(service().solvedLessonsAndChallengesFor(second), 1);

    EXPECT_EQ(lessonIds(service().lessonProgressForTutorial(*course, 1)), QList<qint64>{6});
    EXPECT_EQ(service().numberOfLessonProgressForTutorial(*course, 0), 2);
    EXPECT_EQ(service().challengeScoreForTutorial(*course, 0), 1);
    EXPECT_EQ(service().solvedLessonsAndChallengesWithTutorial(*course, 0), 3);
    EXPECT_EQ(service().solvedLessonsAndChallengesWithTutorial(*course, 2), 0);

    // Each string is solved/total by chapter index. A chapter with nothing of that kind shows
    // "0/?", as chapter 1's challenges and chapter 2 do.
    EXPECT_EQ(LMRProgress::lessonProgressStringsForAllChaptersInTutorial(*course),
              (QMap<qint64, QString>{{0, "2/3"}, {1, "1/1"}, {2, "0/?"}}));
    EXPECT_EQ(LMRProgress::challengeProgressStringsForAllChaptersInTutorial(*course),
              (QMap<qint64, QString>{{0, "1/2"}, {1, "0/?"}, {2, "0/?"}}));
}

TEST_F(ProgressServiceCountsTest,
       ChapterIndexesOutsideTheCourseAndChaptersWithoutCourseCountNothing) {
    service().addProgresses({record(127, 1), record(127, 4), record(127, 6)});
    // -1 is below the first chapter, and 3 is one past the last.
    for (qsizetype index : {qsizetype(-1), qsizetype(3), qsizetype(1000)}) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(service().lessonProgressForTutorial(*course, index).isEmpty());
        EXPECT_EQ(service().numberOfLessonProgressForTutorial(*course, index), 0);
        EXPECT_EQ(service().challengeScoreForTutorial(*course, index), 0);
        EXPECT_EQ(service().solvedLessonsAndChallengesWithTutorial(*course, index), 0);
    }

    // Links to the course are non-owning: a chapter whose course is gone has none.
    std::shared_ptr<LMRChapter> chapter = courseWithItems(127, {{{1}, {4}}})->chapters()[0];
    ASSERT_FALSE(chapter->tutorial());
    EXPECT_TRUE(service().lessonProgressFor(*chapter).isEmpty());
    EXPECT_EQ(service().solvedLessonsAndChallengesFor(*chapter), 0);

    const auto withoutId = courseWithItems(QJsonValue(), {{{1}, {4}}});
    EXPECT_EQ(service().numberOfLessonProgressForTutorial(*withoutId), 0);
    EXPECT_EQ(service().solvedLessonsAndChallengesWithTutorial(*withoutId, 0), 0);
    // A course without an id finds no records, yet its string still shows the chapter's total of
    // one lesson.
    EXPECT_EQ(LMRProgress::lessonProgressStringsForAllChaptersInTutorial(*withoutId),
              (QMap<qint64, QString>{{0, "0/1"}}));

    const auto empty = courseWithItems(127, {});
    EXPECT_TRUE(LMRProgress::lessonProgressStringsForAllChaptersInTutorial(*empty).isEmpty());
    EXPECT_TRUE(LMRProgress::challengeProgressStringsForAllChaptersInTutorial(*empty).isEmpty());
}

TEST_F(ProgressServiceCountsTest, AfterTheLearnersLogoutEveryCountIsZero) {
    service().addProgresses(
        {record(127, 1), record(127, 2, 1, true), record(127, 4), record(127, 6), record(9, 1)});
    ASSERT_EQ(service().numberOfSolvedLessons(), 5);

    // The service responds to this notification by emptying the store, which the counts and the
    // empty synced and unsynced lists below show.
    NotificationCenter::defaultCenter().post(NotificationsConstants::logout(),
                                             LogoutReason::learnerConfirmed);

    EXPECT_EQ(service().numberOfSolvedLessons(), 0);
    EXPECT_EQ(service().numberOfLessonProgressForTutorial(*course), 0);
    for (qsizetype index = 0; index < course->chapters().size(); ++index)
        EXPECT_EQ(service().solvedLessonsAndChallengesWithTutorial(*course, index), 0);
    EXPECT_TRUE(LessonProgress::unsyncedProgresses().isEmpty());
    EXPECT_TRUE(LessonProgress::syncedProgresses().isEmpty());
}

TEST_F(ProgressServiceCountsTest, CreatingTheServiceImportsTheOlderProgressArchive) {
    const QString archive = LMRProgress::legacyProgressFilePath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(archive).path()));
    ASSERT_TRUE(QFile::copy(test::fixturePath(QStringLiteral("progress/lessonProgress-xml.plist")),
                            archive));
    // This call alone must trigger the import; the archive is then deleted and its records are
    // stored.
    service();
    EXPECT_FALSE(QFile::exists(archive));
    EXPECT_FALSE(LessonProgress::allProgresses().isEmpty());
}

TEST_F(ProgressServiceCountsTest, TheOlderDatabaseFileIsLookedAtOnceAndNeverMovedOntoTheStore) {
    struct Case {
        const char* name;
        std::optional<QString> user;
        bool olderFile;
        QStringList log;
        bool flag;
    };
    // With nobody signed in, nothing is logged and the flag stays false. Without an older file,
    // one line is logged and the flag stays false. With an older file, the file is left untouched
    // and the flag is set.
    const Case cases[] = {
        {"no signed-in learner", std::nullopt, false, {}, false},
        {"no older file",
         QStringLiteral("learner-1"),
         false,
         {"There isn't any file to rename"},
         false},
        {"an older file",
         QStringLiteral("learner-2"),
         true,
         {"The older progress database file cannot be read here and was left where it is"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag is cleared before each case so that each migration attempt runs.
        UserDefaults::standard().setProgressMigrated(false);
        User::shared()->setIdentifier(c.user);
        // Adding one record makes sure the learner's store exists and that its count is 1.
        service().addProgress(record(127, 1));
        const QString storeFile = ProgressDatabase::defaultDatabase().filePath();
        // The path is dereferenced only in the case with a signed-in learner, where it is expected
        // to be set.
        const std::optional<QString> olderFile = LMRProgress::oldRealmFilePath();
        if (c.olderFile) {
            QFile file(*olderFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("older database");
        }
        // Clearing the breadcrumbs leaves only the lines the migration writes.
        BreadcrumbLog::shared().clearRecent();

        service().migrateRealmFile();

        EXPECT_EQ(BreadcrumbLog::shared().recentLines(), c.log);
        EXPECT_EQ(UserDefaults::standard().progressMigrated(), c.flag);
        if (c.olderFile) {
            QFile file(*olderFile);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), "older database");
        }
        // The store is still the learner's, with its records.
        EXPECT_EQ(ProgressDatabase::defaultDatabase().filePath(), storeFile);
        EXPECT_EQ(service().numberOfSolvedLessons(), 1);
        // Emptying the store lets the next case's count start again from a single record.
        service().removeAllProgress();
    }
}
