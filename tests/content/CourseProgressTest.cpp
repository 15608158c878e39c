/*
 * Tests the course progress row: the bar's fill fraction, the plain text of hours and counts, and
 * the values counted from stored lesson records for one course. The fraction must stay between 0
 * and 1 and never be NaN, even when the maximum is zero or negative. valuesFor reads records held
 * by ProgressService, so the fixture test adds records before reading them back.
 */
#include "core/catalogue/CourseProgress.h"
#include "core/catalogue/ProgressService.h"
#include "core/catalogue/TutorialService.h"
#include "core/content/LMRTutorial.h"
#include "core/content/LessonProgress.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quillo;

TEST(CourseProgressTest, TheBarFillsInProportionWithinItsTrack) {
    struct Case {
        const char* what;
        double value, maximum;
        float expected;
    };
    // 45 of 40 clamps to a full bar, and a zero or negative maximum gives an empty bar, not NaN or
    // infinity.
    const Case cases[] = {
        {"a quarter", 10, 40, 0.25f},
        {"nothing solved", 0, 40, 0.0f},
        {"all solved", 40, 40, 1.0f},
        {"more records than lessons: a full bar", 45, 40, 1.0f},
        {"a course without lessons: an empty bar", 0, 0, 0.0f},
        {"records of a course without lessons: still empty", 3, 0, 0.0f},
        {"a negative maximum: empty", 3, -1, 0.0f},
    };
    for (const Case& c : cases) {
        const float fraction = CourseProgress::fraction(c.value, c.maximum);
        EXPECT_FALSE(std::isnan(fraction)) << c.what;
        EXPECT_FLOAT_EQ(fraction, c.expected) << c.what;
    }
}

TEST(CourseProgressTest, NumbersShowInTheirPlainForm) {
    // Whole hours drop the decimal point, 2.5 keeps its one place, and totals are prefixed with "/
    // ".
    EXPECT_EQ(CourseProgress::userTimeText(3), QStringLiteral("3h"));
    EXPECT_EQ(CourseProgress::userTimeText(2.5), QStringLiteral("2.5h"));
    EXPECT_EQ(CourseProgress::totalTimeText(0.5), QStringLiteral("/ 0.5h"));
    EXPECT_EQ(CourseProgress::userProgressText(12), QStringLiteral("12"));
    EXPECT_EQ(CourseProgress::tutorialTotalText(40), QStringLiteral("/ 40"));
}

class CourseProgressValuesTest : public test::IsolatedTest {};

TEST_F(CourseProgressValuesTest, ARowCountsTheCoursesSolvedRecordsAndItsTimes) {
    const auto own = TutorialService::shared().tutorialWith(127);
    ASSERT_TRUE(own);
    const auto lessons = own->totalNumberOfLessonsAndChallenges();
    // The course needs at least two lessons, so the two solved below stay within its total.
    ASSERT_GE(lessons, 2);

    // Before any record is added, nothing is solved and no time has passed.
    EXPECT_EQ(CourseProgress::valuesFor(*own).solved, 0);
    EXPECT_EQ(CourseProgress::valuesFor(*own).elapsedHours, 0);

    // Two solved lessons of the course, one of them twice, and one of another course.
    const auto record = [](qint64 tutorial, qint64 lesson) {
        LessonProgress progress;
        progress.setTutorialId(tutorial);
        progress.setTutorialVersion(1);
        progress.setLessonId(lesson);
        progress.setTries(1);
        return progress;
    };
    ProgressService::shared().addProgresses(
        {record(127, 11), record(127, 12), record(127, 12), record(45, 11)});

    const CourseProgress::Values values = CourseProgress::valuesFor(*own);
    // Lessons 11 and 12 of course 127 give 2. The repeated 12 counts once, and lesson 11 of course
    // 45 belongs to another course.
    EXPECT_EQ(values.solved, 2);
    EXPECT_EQ(values.total, lessons);
    // Two items at a minute and a half each round up to half an hour.
    EXPECT_EQ(values.elapsedHours, 0.5);
    // The whole course's hours are at least those already spent.
    EXPECT_GE(values.totalHours, 0.5);
}
