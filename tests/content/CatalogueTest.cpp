/*
 * Tests the course catalogue read from the "catalogue" fixture bundle: the order and choice of
 * courses, fields read from each entry and course file, how lessons, challenges and chapters are
 * numbered and linked, and lookups. It also covers copies, time estimates and user registration.
 * LMRUniversity is used through its shared instance, and useFixtureBundle decides which files it
 * reads; one test switches bundles within itself. Every expected number comes from the fixture
 * files, so changing those files changes these tests.
 */
#include "core/backend/User.h"
#include "core/catalogue/LMRUniversity.h"
#include "core/catalogue/LMRUserDefaults.h"
#include "core/content/LMRChapter.h"
#include "core/content/LMRLesson.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/BreadcrumbLog.h"
#include "core/platform/UserDefaults.h"
#include "support/TestEnvironment.h"

using namespace quillo;

namespace {
// A course without identifier shows as -1, so the expected lists can include it.
QList<qint64> courseIds(const QList<std::shared_ptr<LMRTutorial>>& tutorials) {
    QList<qint64> result;
    for (const auto& t : tutorials)
        result.append(t->tutorialId().value_or(-1));
    return result;
}

QStringList fileNames(const QList<std::shared_ptr<LMRLesson>>& lessons) {
    QStringList names;
    for (const auto& l : lessons)
        names << l->lessonFileName();
    return names;
}
} // namespace

class CatalogueTest : public test::IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        useFixtureBundle(QStringLiteral("catalogue"));
    }
    const LMRUniversity& university() { return LMRUniversity::sharedUniversity(); }
    // Returns nullptr for an unknown identifier, since tutorialsWithIDs leaves unknown ones out.
    std::shared_ptr<LMRTutorial> course(qint64 id) {
        const auto found = university().tutorialsWithIDs({id});
        return found.isEmpty() ? nullptr : found.first();
    }
};

// Course 127 leads; the rest keep fixture order, and the course without identifier (-1) is last.
TEST_F(CatalogueTest, TheOwnCourseComesFirstAndTheOthersKeepFileOrder) {
    EXPECT_EQ(courseIds(university().allTutorials()),
              (QList<qint64>{127, 5, 9, 12, 13, 14, 15, -1}));
}

TEST_F(CatalogueTest, FeaturedAreTheFirstFourAvailableAndFeatured) {
    // 14 is featured but not available; 15 would be the fifth.
    EXPECT_EQ(courseIds(university().featuredTutorials()), (QList<qint64>{127, 5, 9, 12}));
}

// description() prints availability and featured state as YES or NO.
TEST_F(CatalogueTest, CourseFieldsFlagsAndLabels) {
    const auto five = course(5);
    ASSERT_TRUE(five);
    EXPECT_EQ(five->title(), u"Five");
    EXPECT_EQ(five->descriptionContent(), u"About five.");
    EXPECT_EQ(five->descriptionAudience(), u"Everyone");
    EXPECT_TRUE(five->isAvailable());
    EXPECT_TRUE(five->isNew());
    EXPECT_EQ(five->prerequisiteTutorialIDs(), QList<qint64>{9});
    EXPECT_TRUE(five->hasPrerequisiteTutoials());
    EXPECT_EQ(five->difficultyHumanReadable(), u"Intermediate");
    EXPECT_EQ(five->imageName(), u"tutorial-5");
    EXPECT_EQ(five->tutorialVersion(), 3);
    EXPECT_EQ(five->description(), u"tutorialID: 5, name: Five, isAvailable: YES, isFeatured: YES");

    const auto nine = course(9);
    EXPECT_TRUE(nine->isAvailable()); // a number flag: true when not zero
    EXPECT_FALSE(nine->isNew());
    EXPECT_TRUE(nine->prerequisiteTutorialIDs().isEmpty());
    EXPECT_FALSE(nine->hasPrerequisiteTutoials());
    EXPECT_TRUE(nine->difficultyHumanReadable().isNull()); // "expert" has no label
    EXPECT_EQ(course(127)->difficultyHumanReadable(), u"Beginner");
    EXPECT_EQ(course(12)->difficultyHumanReadable(), u"Advanced");
    // Course 13 has no difficulty label, is not new, and has no description content.
    EXPECT_TRUE(course(13)->difficultyHumanReadable().isNull());
    EXPECT_FALSE(course(13)->isNew());
    EXPECT_TRUE(course(13)->descriptionContent().isNull());

    // An identifier that is no whole number is no identifier.
    const auto half = university().allTutorials().last();
    EXPECT_FALSE(half->tutorialId());
    EXPECT_EQ(half->title(), u"Half");
    EXPECT_TRUE(half->chapters().isEmpty());
    // A course without identifier is not equal even to itself.
    EXPECT_FALSE(half->isEqual(*half));
}

// File names are course-chapter-index, with the index counting lessons then challenges from 0.
// Report identifiers are title, chapter and item, each counted from 1.
TEST_F(CatalogueTest, LessonsAndChallengesAreNumberedAndChainedWithinAChapter) {
    const auto five = course(5);
    ASSERT_EQ(five->chapters().size(), 3);
    const auto a = five->chapters()[0];
    EXPECT_EQ(fileNames(a->lessonsAndChallenges()),
              (QStringList{"5-0-0", "5-0-1", "5-0-2", "5-0-3", "5-0-4", "5-0-5"}));
    QStringList reports;
    for (const auto& l : a->lessonsAndChallenges())
        reports << l->lessonReportIdentifier();
    EXPECT_EQ(reports,
              (QStringList{QStringLiteral("Five · 1 · 1"), QStringLiteral("Five · 1 · 2"),
                           QStringLiteral("Five · 1 · 3"), QStringLiteral("Five · 1 · 4"),
                           QStringLiteral("Five · 1 · 5"), QStringLiteral("Five · 1 · 6")}));
    // Lesson 3 is the chapter's last lesson, so the chain runs from it into the first challenge.
    EXPECT_EQ(a->lessons()[3]->nextLesson(), a->challenges()[0]);
    EXPECT_EQ(a->challenges()[0]->previousLesson(), a->lessons()[3]);
    EXPECT_FALSE(a->challenges()[1]->nextLesson());
    EXPECT_FALSE(a->lessons()[0]->previousLesson());
    EXPECT_TRUE(a->challenges()[0]->isChallenge());
    EXPECT_FALSE(a->lessons()[0]->isChallenge());
    EXPECT_EQ(a->lessons()[0]->chapter(), a);
    EXPECT_EQ(a->lessons()[0]->tutorial(), five);
    EXPECT_EQ(a->tutorial(), five);
    EXPECT_EQ(*a->lessons()[2]->lessonId(), 503);
    // Chapter 0 alone holds 4 lessons and 2 challenges; chapter 1 is empty, so the fifth lesson
    // sits in chapter 2.
    EXPECT_EQ(five->totalNumberOfLessons(), 5);
    EXPECT_EQ(five->totalNumberOfChallenges(), 2);
    EXPECT_EQ(five->totalNumberOfLessonsAndChallenges(), 7);

    // Chapters do not chain their items into each other.
    const auto swift = course(127);
    EXPECT_FALSE(swift->chapters()[1]->lessons()[0]->previousLesson());
    EXPECT_FALSE(swift->chapters()[0]->challenges()[0]->nextLesson());
    // Numbering restarts in each chapter: the first lesson of chapter 1 is 127-1-0.
    EXPECT_EQ(swift->chapters()[1]->lessons()[0]->lessonFileName(), u"127-1-0");
}

// Chapter 1 is empty, so chapter 0 has no next chapter rather than jumping to 2, while the empty
// chapter itself still points on to 2. An empty chapter shows mystery-icon.
TEST_F(CatalogueTest, AnEmptyChapterIsSkippedByTheChapterBeforeIt) {
    const auto chapters = course(5)->chapters();
    EXPECT_FALSE(chapters[0]->nextChapter());
    EXPECT_EQ(chapters[1]->nextChapter(), chapters[2]);
    EXPECT_EQ(chapters[0]->imageName(), u"5-chapter-0");
    EXPECT_EQ(chapters[1]->imageName(), u"mystery-icon");
    EXPECT_EQ(chapters[2]->imageName(), u"5-chapter-2");
    EXPECT_TRUE(chapters[1]->lessons().isEmpty());
    EXPECT_TRUE(chapters[1]->challenges().isEmpty());
    EXPECT_FALSE(chapters[2]->nextChapter());
}

TEST_F(CatalogueTest, MissingOrBrokenCourseFiles) {
    // No course file: no chapters and no version.
    EXPECT_TRUE(course(12)->chapters().isEmpty());
    EXPECT_FALSE(course(12)->tutorialVersion());
    // Not valid JSON: version 0, no chapters, and a log line.
    EXPECT_TRUE(course(9)->chapters().isEmpty());
    EXPECT_EQ(course(9)->tutorialVersion(), 0);
    // The log line names course 9, whose file is not valid JSON.
    EXPECT_TRUE(
        BreadcrumbLog::shared().recentLines().join(u'\n').contains(u"Course file of tutorial 9"));
    // Present without a version, chapters of the wrong kind.
    EXPECT_TRUE(course(13)->chapters().isEmpty());
    EXPECT_EQ(course(13)->tutorialVersion(), 0);
    // The version's integer value: a fraction is cut off, a numeric text read.
    EXPECT_EQ(course(14)->tutorialVersion(), 2);
    EXPECT_EQ(course(15)->tutorialVersion(), 3);
}

// A malformed catalogue, one without a course list, and an empty bundle all give empty lists
// rather than an error.
TEST_F(CatalogueTest, ABrokenOrMissingCatalogueIsEmpty) {
    for (const char* fixture : {"catalogue-malformed", "catalogue-without-list", "empty"}) {
        SCOPED_TRACE(fixture);
        useFixtureBundle(QString::fromLatin1(fixture));
        EXPECT_TRUE(LMRUniversity::sharedUniversity().allTutorials().isEmpty());
        EXPECT_TRUE(LMRUniversity::sharedUniversity().featuredTutorials().isEmpty());
    }
}

TEST_F(CatalogueTest, LookupsAndFavourites) {
    // Results keep catalogue order (127 first), not the asked order, and the unknown 999 is
    // dropped.
    EXPECT_EQ(courseIds(university().tutorialsWithIDs({15, 5, 127, 999})),
              (QList<qint64>{127, 5, 15}));
    UserDefaults::standard().setFavoriteTutorials({5});
    EXPECT_TRUE(university().isTutorialFavorite(*course(5)));
    EXPECT_FALSE(university().isTutorialFavorite(*course(127)));
    EXPECT_TRUE(course(5)->isEqual(*course(5)->copy()));
    EXPECT_FALSE(course(5)->isEqual(*course(9)));
}

// A copy keeps the entry's fields but none of the links, file names, chapters or version built
// from course files.
TEST_F(CatalogueTest, ACopyKeepsTheDictionaryButNoneOfTheBuild) {
    const auto lesson = course(5)->chapters()[0]->lessons()[1];
    const auto copy = lesson->copy();
    EXPECT_EQ(copy->lessonId(), lesson->lessonId());
    EXPECT_EQ(copy->title(), lesson->title());
    EXPECT_TRUE(copy->lessonFileName().isEmpty());
    EXPECT_FALSE(copy->chapter());
    EXPECT_FALSE(copy->previousLesson());
    const auto courseCopy = course(5)->copy();
    EXPECT_TRUE(courseCopy->chapters().isEmpty());
    EXPECT_FALSE(courseCopy->tutorialVersion());
}

// Only the item count matters here; course 5 is just passed along. 60 and 80 items both give 2
// hours, so the result does not grow in proportion to the count.
TEST_F(CatalogueTest, TimeEstimates) {
    struct Case {
        qsizetype items;
        double hours;
        QString text;
    };
    const Case cases[] = {
        {40, 1.0, QStringLiteral("1 Hour")},    {100, 3.0, QStringLiteral("3 Hours")},
        {92, 2.5, QStringLiteral("2.5 Hours")}, {4, 0.5, QStringLiteral("0.5 Hours")},
        {0, 0.0, QStringLiteral("0 Hours")},    {80, 2.0, QStringLiteral("2 Hours")},
        {60, 2.0, QStringLiteral("2 Hours")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        EXPECT_EQ(university().elapsedTimeForTutorial(*course(5), c.items), c.hours);
    }
    // The text form, through a course of that size.
    const auto five = course(5);
    EXPECT_EQ(university().estimatedTimeForTutorial(*five), 0.5); // 7 items
    EXPECT_EQ(university().estimatedTimeStringForTutorial(*five), u"0.5 Hours");
}

// Registering opens preferences bound to that user. Registering nullptr clears the user but keeps
// the object, registering again builds a new one, and unregistering clears both.
TEST_F(CatalogueTest, RegisteringAUserOpensTheirPreferences) {
    LMRUniversity& u = LMRUniversity::sharedUniversity();
    const auto user = std::make_shared<User>();
    u.registerUser(user);
    ASSERT_TRUE(u.userDefaults());
    EXPECT_EQ(u.userDefaults()->user(), user);
    const auto first = u.userDefaults();
    u.registerUser(nullptr); // keeps the preferences object
    EXPECT_EQ(u.userDefaults(), first);
    EXPECT_FALSE(u.user());
    u.registerUser(user);
    EXPECT_NE(u.userDefaults(), first);
    u.unregisterCurrentUser();
    EXPECT_FALSE(u.user());
    EXPECT_FALSE(u.userDefaults());
}
