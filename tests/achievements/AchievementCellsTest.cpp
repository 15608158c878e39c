/*
 * Checks the achievement screen's cell logic and layout with table-driven cases: the activity
 * bar's fill, the streak row's texts and title, a badge cell's picture and title colour, and the
 * grid's insets, widths and heights on phone and tablet profiles. Each loop traces its case, so a
 * failure names the row.
 */
#include "core/achievements/AchievementCells.h"
#include "core/achievements/AchievementsLayout.h"
#include "core/achievements/Badge.h"
#include "core/constants/UIConstants.h"
#include "core/style/DeviceProfile.h"
#include "support/TestEnvironment.h"

using namespace quillo;
using namespace Qt::StringLiterals;
using Section = AchievementsSection;

// The table expects the fill to be bar × lessons ÷ max(goal, 5), with no cap at the bar and
// negatives floored at zero. A goal of 10 with 3 lessons gives 120 × 3 ÷ 10 = 36. A goal of 3
// still divides by 5, giving 72. A goal of 10 with 15 lessons overshoots to 180.
TEST(ActivityChart, TheFillRisesWithTheLessonsAgainstTheGoalButNeverBelowFive) {
    struct Case {
        qint64 goal;
        qint64 lessons;
        double phone;  // the 120-point bar
        double tablet; // the 140-point bar
    };
    const Case cases[] = {
        {0, 0, 0, 0},      {0, 3, 72, 84},  {0, 10, 240, 280},  {0, 15, 360, 420},
        {3, 0, 0, 0},      {3, 3, 72, 84},  {3, 10, 240, 280},  {3, 15, 360, 420},
        {10, 0, 0, 0},     {10, 3, 36, 42}, {10, 10, 120, 140}, {10, 15, 180, 210},
        {-4, 5, 120, 140}, // a negative goal still divides by five
        {10, -3, 0, 0},    // a negative count fills nothing
    };
    const double phoneBar = UIConstants::activityBarHeight(DeviceProfile::phone());
    const double tabletBar = UIConstants::activityBarHeight(DeviceProfile::tablet());
    // The expected numbers assume these bar heights, so a change stops the test here instead of
    // failing every case.
    ASSERT_EQ(phoneBar, 120);
    ASSERT_EQ(tabletBar, 140);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "goal " << c.goal << ", lessons " << c.lessons);
        EXPECT_DOUBLE_EQ(ActivityChart::fillHeight(c.goal, c.lessons, phoneBar), c.phone);
        EXPECT_DOUBLE_EQ(ActivityChart::fillHeight(c.goal, c.lessons, tabletBar), c.tablet);
    }
}

class StreakRowTest : public test::IsolatedTest {
protected:
    // Builds a streak with only a type and a length set.
    static Streak streak(StreakType type, std::optional<qint64> length) {
        Streak made;
        made.setType(type);
        made.setLength(length);
        return made;
    }
};

// One day reads singular and any other count plural, even 0 and -1. An absent streak reads "0
// days", but a streak without a length leaves the text of the one before, here "5 days".
TEST_F(StreakRowTest, TheLengthReadsInDaysAndAStreakWithoutOneKeepsTheEarlierText) {
    struct Case {
        std::optional<qint64> length;
        QString duration;
    };
    const Case cases[] = {{1, u"1 day"_s}, {0, u"0 days"_s}, {2, u"2 days"_s}, {-1, u"-1 days"_s}};
    for (const Case& c : cases) {
        StreakRow row;
        row.setStreak(streak(StreakType::active, c.length));
        EXPECT_EQ(row.duration(), c.duration);
    }

    StreakRow row;
    row.setStreak(std::nullopt);
    EXPECT_EQ(row.duration(), u"0 days");
    row.setStreak(streak(StreakType::longest, 5));
    row.setStreak(streak(StreakType::longest, std::nullopt));
    EXPECT_EQ(row.duration(), u"5 days");
    EXPECT_EQ(row.title(), u"Longest streak");
}

// The row starts as active, and its title follows the row's type until a streak arrives. The
// streak's own type then replaces it, even when unknown, which reads "Streak".
TEST_F(StreakRowTest, TheStreaksOwnTypeTitlesTheRow) {
    StreakRow row;
    EXPECT_EQ(row.type(), StreakType::active);
    row.setType(StreakType::active);
    EXPECT_EQ(row.title(), u"Current streak");
    row.setType(StreakType::longest);
    EXPECT_EQ(row.title(), u"Longest streak");
    // In the active position, yet titled by its own type.
    row.setType(StreakType::active);
    row.setStreak(streak(StreakType::unknown, 4));
    EXPECT_EQ(row.type(), StreakType::unknown);
    EXPECT_EQ(row.title(), u"Streak");
    // No streak leaves the title alone.
    row.setType(StreakType::longest);
    row.setStreak(std::nullopt);
    EXPECT_EQ(row.title(), u"Longest streak");
}

TEST_F(StreakRowTest, ReuseClearsTheTextsAndReadsZeroDaysButKeepsTheType) {
    StreakRow row;
    row.setType(StreakType::longest);
    row.setStreak(streak(StreakType::longest, 8));
    // Reuse empties the title and the streak and resets the duration, yet keeps the type set
    // before.
    row.prepareForReuse();
    EXPECT_EQ(row.title(), QString());
    EXPECT_EQ(row.duration(), u"0 days");
    EXPECT_FALSE(row.streak());
    EXPECT_EQ(row.type(), StreakType::longest);
    // A streak without a length on a reused row keeps the zero.
    row.setStreak(streak(StreakType::active, std::nullopt));
    EXPECT_EQ(row.duration(), u"0 days");
}

class BadgeCellLookTest : public test::IsolatedTest {};

// Expected picture names join the device prefix, the identifier and the level, adding "_locked"
// for an unfinished badge, whose title turns grey.
TEST_F(BadgeCellLookTest, ALockedBadgeShowsItsLockedPictureWithAGreyTitle) {
    struct Case {
        DeviceProfile profile;
        bool completed;
        QString imageName;
        QString titleColor;
    };
    const Case cases[] = {
        {DeviceProfile::phone(), true, u"iPhone_streak_2"_s, u"#585858"_s},
        {DeviceProfile::phone(), false, u"iPhone_streak_2_locked"_s, u"#C6C6C6"_s},
        {DeviceProfile::tablet(), true, u"iPad_streak_2"_s, u"#585858"_s},
        {DeviceProfile::tablet(), false, u"iPad_streak_2_locked"_s, u"#C6C6C6"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.imageName.toStdString());
        DeviceProfile::setCurrent(c.profile);
        Badge badge;
        badge.setIdentifier(u"streak"_s);
        badge.setLevel(2);
        badge.setIsCompleted(c.completed);
        badge.setTitle(u"A week strong"_s);
        const BadgeCellLook look = BadgeCellLook::of(badge);
        EXPECT_EQ(look.imageName, c.imageName);
        EXPECT_EQ(look.title, u"A week strong");
        EXPECT_EQ(Color::hexStringFromColor(look.titleColor), c.titleColor);
    }
}

// With nothing set, the title is empty and the picture name is absent rather than built from empty
// parts.
TEST_F(BadgeCellLookTest, ABadgeWithoutIdentifierOrTitleShowsNeither) {
    Badge badge;
    const BadgeCellLook look = BadgeCellLook::of(badge);
    EXPECT_FALSE(look.imageName) << "no \"_locked\" alone either";
    EXPECT_EQ(look.title, QString());
}

// On phones, badges split the full width into three columns, 375 ÷ 3 = 93.75, with only an 8-point
// top inset, and the other sections fill the width. On tablets, content is 600 wide and centred,
// so the side inset is (768 − 600) ÷ 2 = 84 or (1024 − 600) ÷ 2 = 212, and each badge is 600 ÷ 5 =
// 120.
TEST(AchievementsLayout, TheBadgeGridHasItsColumnsPerDeviceClassEdgeToEdge) {
    const AchievementsLayout::LineHeights lines{20, 15};
    struct Case {
        const char* name;
        DeviceProfile profile;
        double width;
        QMarginsF badgeInset;
        QMarginsF otherInset;
        double badgeWidth;
        double rowWidth;
    };
    const Case cases[] = {
        {"320-point phone", DeviceProfile::phone(320, 568), 320, {0, 8, 0, 0}, {}, 320.0 / 3, 320},
        {"375-point phone", DeviceProfile::phone(), 375, {0, 8, 0, 0}, {}, 93.75, 375},
        {"414-point phone", DeviceProfile::phone(414, 736), 414, {0, 8, 0, 0}, {}, 103.5, 414},
        {"tablet", DeviceProfile::tablet(), 768, {84, 24, 84, 0}, {84, 0, 84, 0}, 120, 600},
        {"landscape tablet",
         DeviceProfile::tablet(1024, 768),
         1024,
         {212, 24, 212, 0},
         {212, 0, 212, 0},
         120,
         600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AchievementsLayout::sectionInset(Section::badges, c.width, c.profile),
                  c.badgeInset);
        for (const Section section : {Section::streaks, Section::acitivities})
            EXPECT_EQ(AchievementsLayout::sectionInset(section, c.width, c.profile), c.otherInset);
        EXPECT_DOUBLE_EQ(
            AchievementsLayout::itemSize(Section::badges, c.width, lines, c.profile).width(),
            c.badgeWidth);
        EXPECT_EQ(AchievementsLayout::itemSize(Section::streaks, c.width, lines, c.profile).width(),
                  c.rowWidth);
        EXPECT_EQ(
            AchievementsLayout::itemSize(Section::acitivities, c.width, lines, c.profile).width(),
            c.rowWidth);
    }
}

// Streak rows add 32 on a phone or 48 on a tablet to the first line's 20. Activity rows have a
// fixed height whatever the lines. Badges add 70 or 106, the second line's 15, 6, and the same 32
// or 48.
TEST(AchievementsLayout, ItemHeightsAddTheCellsMetricsToTheirFontsLines) {
    const AchievementsLayout::LineHeights lines{20, 15};
    const DeviceProfile phone = DeviceProfile::phone();
    const DeviceProfile tablet = DeviceProfile::tablet();
    EXPECT_EQ(AchievementsLayout::itemHeight(Section::streaks, lines, phone), 20 + 32);
    EXPECT_EQ(AchievementsLayout::itemHeight(Section::streaks, lines, tablet), 20 + 48);
    EXPECT_EQ(AchievementsLayout::itemHeight(Section::acitivities, lines, phone), 136);
    EXPECT_EQ(AchievementsLayout::itemHeight(Section::acitivities, lines, tablet), 164);
    EXPECT_EQ(AchievementsLayout::itemHeight(Section::badges, lines, phone), 70 + 15 + 6 + 32);
    EXPECT_EQ(AchievementsLayout::itemHeight(Section::badges, lines, tablet), 106 + 15 + 6 + 48);
}
