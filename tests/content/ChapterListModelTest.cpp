/*
 * Tests ChapterListModel, which turns a course into one table section per chapter, with rows for
 * the open chapter's lessons followed by its challenges. At most one chapter is open. Header taps,
 * chapter ends, a selected chapter or a given set of indexes change it, and each change returns
 * the sections to reload, whether to animate, and an optional scroll. Solved marks and header
 * texts come from ProgressService after loadProgress, or from values handed in. The built course
 * covers a chapter of challenges only, an empty chapter and a lesson without identifier.
 */
#include "core/catalogue/ChapterListModel.h"

#include "core/catalogue/ProgressService.h"
#include "core/content/LMRChapter.h"
#include "core/content/LMRLesson.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/BreadcrumbLog.h"
#include "support/TestEnvironment.h"

using namespace quillo;
using Kind = ChapterListModel::Scroll::Kind;

namespace {

// An empty id leaves the "id" key out, giving a lesson without identifier.
struct Item {
    std::optional<qint64> id;
    QString title;
};

QList<std::shared_ptr<LMRLesson>> makeItems(const QList<Item>& items, bool challenges) {
    QList<std::shared_ptr<LMRLesson>> lessons;
    for (const Item& item : items) {
        QJsonObject json{{"title", item.title}};
        if (item.id)
            json.insert("id", *item.id);
        auto lesson = std::make_shared<LMRLesson>(json);
        lesson->setIsChallenge(challenges);
        lessons.append(lesson);
    }
    return lessons;
}

// Course 127: chapter 0 with three lessons (one without identifier) and a challenge, chapter 1
// with a challenge only, chapter 2 with nothing, chapter 3 with one lesson.
std::shared_ptr<LMRTutorial> makeCourse(qint64 id = 127) {
    // Builds one chapter per pair of lesson and challenge lists.
    auto course = std::make_shared<LMRTutorial>(QJsonObject{{"id", id}, {"title", "Course"}});
    const QList<std::pair<QList<Item>, QList<Item>>> content{
        {{{101, "Intro"}, {102, "Next"}, {std::nullopt, "Nameless"}}, {{103, "Challenge"}}},
        {{}, {{201, "Only a challenge"}}},
        {{}, {}},
        {{{401, "Last"}}, {}}};
    QList<std::shared_ptr<LMRChapter>> chapters;
    for (const auto& [lessons, challenges] : content) {
        // Chapter ids run from 1 while titles count from 0, so section 0's header reads "Chapter
        // 0".
        auto chapter = std::make_shared<LMRChapter>(QJsonObject{
            {"id", chapters.size() + 1}, {"title", QString("Chapter %1").arg(chapters.size())}});
        chapter->setTutorial(course);
        chapter->setLessons(makeItems(lessons, false));
        chapter->setChallenges(makeItems(challenges, true));
        chapters.append(chapter);
    }
    course->setChapters(chapters);
    return course;
}

// One try by default; passing 0 makes a record that the model does not count as solved.
LessonProgress solved(qint64 tutorialId, qint64 lessonId, qint64 tries = 1) {
    LessonProgress progress;
    progress.setTutorialId(tutorialId);
    progress.setTutorialVersion(1);
    progress.setLessonId(lessonId);
    progress.setTries(tries);
    return progress;
}

} // namespace

// The model is declared after course, so member initialization order hands it the already built
// course.
class ChapterListModelTest : public test::IsolatedTest {
protected:
    std::shared_ptr<LMRTutorial> course = makeCourse();
    ChapterListModel model{course};
};

// Every chapter starts closed. Opening chapter 0 gives 3 lessons plus 1 challenge, so 4 rows, with
// the challenge last.
TEST_F(ChapterListModelTest, ShowsChaptersClosedAndTheOpenChapterLessonsThenChallenges) {
    EXPECT_EQ(model.numberOfSections(), 4);
    for (qsizetype section = 0; section < 4; ++section)
        EXPECT_EQ(model.numberOfRowsInSection(section), 0) << section;

    model.headerTapped(0);
    ASSERT_EQ(model.numberOfRowsInSection(0), 4);
    EXPECT_EQ(model.numberOfRowsInSection(1), 0);
    const auto lesson = model.rowFor(0, 0);
    ASSERT_TRUE(lesson);
    EXPECT_EQ(lesson->title, "Intro");
    EXPECT_EQ(lesson->cellType, ChapterListModel::CellType::lesson);
    EXPECT_EQ(lesson->iconName, "chapter-lesson-icon");
    const auto challenge = model.rowFor(0, 3);
    ASSERT_TRUE(challenge);
    EXPECT_EQ(challenge->title, "Challenge");
    EXPECT_EQ(challenge->cellType, ChapterListModel::CellType::challenge);
    EXPECT_EQ(challenge->iconName, "chapter-challenge-icon");
    EXPECT_EQ(model.lessonAt(0, 3), course->chapters()[0]->challenges()[0]);
}

// Out of range are: a row past the end, negative indexes, section 4 past the last, and empty
// chapter 2. An unknown header gives an empty title.
TEST_F(ChapterListModelTest, IndexesOutsideTheCourseAnswerNothing) {
    model.headerTapped(0);
    for (const auto& [chapter, lesson] :
         QList<std::pair<qsizetype, qsizetype>>{{0, 4}, {0, -1}, {-1, 0}, {4, 0}, {2, 0}}) {
        EXPECT_EQ(model.lessonAt(chapter, lesson), nullptr) << chapter << "," << lesson;
        EXPECT_FALSE(model.rowFor(chapter, lesson)) << chapter << "," << lesson;
    }
    EXPECT_EQ(model.headerFor(7).title, QString());
}

// A model without a course answers nothing and ignores loadProgress and taps.
TEST_F(ChapterListModelTest, AListWithoutCourseIsEmpty) {
    ChapterListModel empty;
    empty.loadProgress();
    EXPECT_EQ(empty.numberOfSections(), 0);
    EXPECT_EQ(empty.lessonAt(0, 0), nullptr);
    EXPECT_FALSE(empty.showsTutorial(*course));
    EXPECT_TRUE(empty.headerTapped(0).sections.isEmpty());
}

// Each step starts from the state the previous step left.
TEST_F(ChapterListModelTest, HeaderTapsOpenOneChapterAtATime) {
    struct Step {
        qsizetype tapped;
        std::optional<qsizetype> expanded;
        QList<qsizetype> reloaded;
        std::optional<qsizetype> revealed;
    };
    const QList<Step> steps{
        {0, 0, {0}, 0},             // open the first chapter and bring it into view
        {2, 2, {0, 2}, 2},          // the open one closes in the same update
        {2, std::nullopt, {2}, {}}, // a tap on the open chapter closes it without scrolling
        {3, 3, {3}, 3},
        {1, 1, {1, 3}, 1},
    };
    for (const Step& step : steps) {
        const auto update = model.headerTapped(step.tapped);
        EXPECT_EQ(model.expandedChapter(), step.expanded) << "tap " << step.tapped;
        EXPECT_EQ(update.sections, step.reloaded) << "tap " << step.tapped;
        // Every tap update is animated, whether it opens or closes.
        EXPECT_TRUE(update.animated);
        if (step.revealed) {
            ASSERT_TRUE(update.scroll) << "tap " << step.tapped;
            EXPECT_EQ(update.scroll->kind, Kind::revealSection);
            EXPECT_EQ(update.scroll->section, *step.revealed);
            EXPECT_TRUE(update.scroll->animated);
        } else {
            EXPECT_FALSE(update.scroll) << "tap " << step.tapped;
        }
        for (qsizetype section = 0; section < 4; ++section)
            EXPECT_EQ(model.isSectionExpanded(section), step.expanded == section);
    }
}

// Each case builds a fresh list so the cases do not affect each other. The chapter after the open
// one opens, and the open one's header goes to the top.
TEST_F(ChapterListModelTest, AfterAChapterEndsTheNextChapterOpensWithTheOneBeforeAtTheTop) {
    struct Case {
        std::optional<qsizetype> open;
        qsizetype expanded;
        QList<qsizetype> reloaded;
        qsizetype headerAtTop;
    };
    const QList<Case> cases{
        {std::nullopt, 0, {0}, 0}, // nothing was open: the first chapter, from the top
        {0, 1, {0, 1}, 0},
        {1, 2, {1, 2}, 1},
        // After the last chapter nothing opens and the last header is at the top.
        {3, 4, {3}, 3},
    };
    for (const Case& c : cases) {
        ChapterListModel list(course);
        if (c.open)
            list.headerTapped(*c.open);
        // Without the flag set, nothing opens and no update is returned.
        EXPECT_FALSE(list.expandNextChapterIfNeeded()) << "nothing ended yet";

        list.setShouldExpandNextChapter(true);
        const auto update = list.expandNextChapterIfNeeded();
        ASSERT_TRUE(update);
        // The update consumes the flag, so a second call without setting it again does nothing.
        EXPECT_FALSE(list.shouldExpandNextChapter());
        EXPECT_EQ(list.expandedChapter(), c.expanded);
        EXPECT_EQ(update->sections, c.reloaded);
        EXPECT_FALSE(update->animated);
        ASSERT_TRUE(update->scroll);
        EXPECT_EQ(update->scroll->kind, Kind::headerToTop);
        EXPECT_EQ(update->scroll->section, c.headerAtTop);
        EXPECT_FALSE(update->scroll->animated);
    }
}

// After the last chapter (3) the open index becomes 4, which has no section, so no section shows
// rows.
TEST_F(ChapterListModelTest, TheMarkPastTheLastChapterOpensNothingAndNeverReachesTheTable) {
    model.headerTapped(3);
    model.setShouldExpandNextChapter(true);
    model.expandNextChapterIfNeeded();
    ASSERT_EQ(model.expandedChapter(), 4);
    for (qsizetype section = 0; section < 4; ++section)
        EXPECT_EQ(model.numberOfRowsInSection(section), 0);

    // Another chapter end goes further past the course: no section to reload or scroll to.
    model.setShouldExpandNextChapter(true);
    const auto further = model.expandNextChapterIfNeeded();
    ASSERT_TRUE(further);
    EXPECT_TRUE(further->sections.isEmpty());
    EXPECT_FALSE(further->scroll);

    // Opening a chapter replaces the mark; the marked index is not reloaded.
    const auto tapped = model.headerTapped(1);
    EXPECT_EQ(tapped.sections, QList<qsizetype>{1});
    EXPECT_EQ(model.expandedChapter(), 1);
}

// Chapter 3 is open before each case: a chapter of this course replaces it, nullptr opens chapter
// 0, and a chapter of another course closes everything.
TEST_F(ChapterListModelTest, AChapterHandedInBecomesTheOneOpenChapter) {
    const auto otherCourse = makeCourse(45);
    struct Case {
        const char* name;
        std::shared_ptr<LMRChapter> chapter;
        std::optional<qsizetype> expanded;
    };
    const Case cases[] = {
        {"a chapter of the course", course->chapters()[2], 2},
        {"none", nullptr, 0},
        {"a chapter of another course", otherCourse->chapters()[3], std::nullopt},
    };
    for (const Case& c : cases) {
        ChapterListModel list(course);
        list.headerTapped(3);
        list.setSelectedChapter(c.chapter);
        EXPECT_EQ(list.selectedChapter(), c.chapter) << c.name;
        EXPECT_EQ(list.expandedChapter(), c.expanded) << c.name;
        for (qsizetype section = 0; section < 4; ++section)
            EXPECT_EQ(list.isSectionExpanded(section), c.expanded == section) << c.name;
    }
}

// Given several indexes, the lowest stays open and a breadcrumb notes the ones dropped.
TEST_F(ChapterListModelTest, TheOpenChapterIsASetOfAtMostOneIndex) {
    struct Case {
        QSet<qsizetype> given;
        std::optional<qsizetype> expanded;
        bool logged;
    };
    const Case cases[] = {
        {{}, std::nullopt, false},
        {{2}, 2, false},
        {{3, 1, 2}, 1, true}, // the lowest opens; the others are dropped, with a line saying so
    };
    for (const Case& c : cases) {
        // Cleared each pass so that only this case's log line counts.
        BreadcrumbLog::shared().clearRecent();
        ChapterListModel list(course);
        list.headerTapped(0);
        list.setExpandedChapters(c.given);
        EXPECT_EQ(list.expandedChapter(), c.expanded);
        EXPECT_EQ(list.expandedChapters(),
                  c.expanded ? QSet<qsizetype>{*c.expanded} : QSet<qsizetype>{});
        EXPECT_EQ(!BreadcrumbLog::shared().recentLines().isEmpty(), c.logged);
    }
}

// The previously open chapter 2 is reloaded along with 0, and neither the update nor the scroll is
// animated.
TEST_F(ChapterListModelTest, TheFirstChapterOpensInPlaceOfTheOpenOneWithoutAnimation) {
    model.headerTapped(2);
    const auto update = model.expandFirstChapter();
    EXPECT_EQ(model.expandedChapter(), 0);
    EXPECT_EQ(update.sections, (QList<qsizetype>{0, 2}));
    EXPECT_FALSE(update.animated);
    ASSERT_TRUE(update.scroll);
    EXPECT_EQ(update.scroll->kind, Kind::revealSection);
    EXPECT_EQ(update.scroll->section, 0);
    EXPECT_FALSE(update.scroll->animated);
}

// Only records of course 127 with at least one try count as solved, and only after loadProgress.
// Chapter 0 has 3 lessons with 102 solved, giving "1/3", and its challenge has zero tries, giving
// "0/1".
TEST_F(ChapterListModelTest, RowsAreSolvedByTheCourseRecordsOnceProgressIsLoaded) {
    ProgressService& progress = ProgressService::shared();
    progress.addProgresses({solved(127, 102), solved(45, 101), solved(127, 103, 0)});
    model.headerTapped(0);
    EXPECT_FALSE(model.rowFor(0, 1)->solved) << "nothing is read before loadProgress";

    model.loadProgress();
    const QList<std::pair<qsizetype, bool>> expected{
        {0, false}, // solved in another course only
        {1, true},
        {2, false}, // no identifier
        {3, false}, // a failed challenge
    };
    for (const auto& [row, isSolved] : expected) {
        const auto content = model.rowFor(0, row);
        EXPECT_EQ(content->solved, isSolved) << "row " << row;
        EXPECT_EQ(content->color(), isSolved ? Color::appColor() : Color::mediumGray())
            << "row " << row;
    }

    const auto header = model.headerFor(0);
    EXPECT_EQ(header.title, "Chapter 0");
    EXPECT_EQ(header.lessonProgress, "1/3");
    EXPECT_EQ(header.challengeProgress, "0/1");
    EXPECT_TRUE(header.expanded);
    EXPECT_EQ(model.headerFor(2).lessonProgress, "0/?");
    EXPECT_EQ(model.headerFor(2).challengeProgress, "0/?");
    EXPECT_EQ(model.progresses().size(), 1) << "the course's solved records only";

    // Records and texts handed in replace those read.
    model.setProgresses({solved(127, 101)});
    model.setProgressStringsForLessons({{0, "3/3"}});
    model.setProgressStringsForChallenges({{0, "1/1"}});
    EXPECT_TRUE(model.rowFor(0, 0)->solved);
    EXPECT_FALSE(model.rowFor(0, 1)->solved);
    EXPECT_EQ(model.headerFor(0).lessonProgress, "3/3");
    EXPECT_EQ(model.headerFor(0).challengeProgress, "1/1");
    // The handed-in texts name only chapter 0, so chapter 2 now gets an empty text instead of
    // "0/?".
    EXPECT_EQ(model.headerFor(2).lessonProgress, QString());
}

// A chapter with lessons shows courseId-chapter-index with an arrow; a chapter without lessons
// shows mystery-icon without an arrow.
TEST_F(ChapterListModelTest, ChapterPicturesCountLessonsOnly) {
    const QList<std::tuple<qsizetype, QString, bool>> cases{
        {0, "127-chapter-0", true},
        {1, "mystery-icon", false}, // challenges do not count
        {2, "mystery-icon", false},
        {3, "127-chapter-3", true},
    };
    for (const auto& [section, name, arrow] : cases) {
        const auto picture = ChapterListModel::chapterPicture(*course, section);
        EXPECT_EQ(picture.imageName, name) << section;
        EXPECT_EQ(picture.showsArrow, arrow) << section;
    }
}

// A separately built course with the same identifier counts as shown. setSelectedTutorial switches
// which identifier matches.
TEST_F(ChapterListModelTest, ProgressNotificationsCountOnlyForTheSameCourse) {
    EXPECT_TRUE(model.showsTutorial(*makeCourse(127)));
    EXPECT_FALSE(model.showsTutorial(*makeCourse(45)));
    model.setSelectedTutorial(makeCourse(45));
    EXPECT_TRUE(model.showsTutorial(*makeCourse(45)));
}
