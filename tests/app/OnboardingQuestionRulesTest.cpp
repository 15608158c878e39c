/*
 * Checks the rules behind the onboarding question pages without any view: which goal tiles each
 * kind of learner gets and how they look, the frames of the experience and grid pages for each
 * window size and device profile, the pieces of a topic tile, and which courses the selection page
 * lists. Every test feeds fixed sizes and profiles and compares exact rectangles, so the
 * arithmetic of margins, gaps and centring can be followed case by case.
 */
#include "core/app/CourseSelectionCourses.h"
#include "core/app/OnboardingGoal.h"
#include "core/app/OnboardingQuestionLayout.h"
#include "core/app/OnboardingTileDrawing.h"

#include "core/content/LMRTutorial.h"
#include "core/platform/Localization.h"
#include "support/Printers.h"
#include "support/TestEnvironment.h"

#include <QJsonObject>

#include <algorithm>

using namespace quillo;

namespace {

using Layout = OnboardingQuestionLayout;

// A 320 by 568 phone, the narrow case that several layout rules treat differently from other
// phones.
const DeviceProfile narrowPhone = DeviceProfile::phone(320, 568);
const DeviceProfile phone = DeviceProfile::phone();
const DeviceProfile tablet = DeviceProfile::tablet();

class OnboardingQuestionRulesTest : public test::IsolatedTest {};

TEST_F(OnboardingQuestionRulesTest, GoalTilesOfEachTypeCarryTheirCourseAndLook) {
    struct Expected {
        const char* titleKey;
        Color background;
        Color border;
        const char* image;
        std::optional<qint64> course;
    };
    // The four tiles in the order goalsForType returns them; "improve", the only tile without a
    // course, comes last.
    const QList<Expected> tiles{
        {"OnboardingGoalApp", Color::tavoLightYellow(), Color::tavoYellow(), "app_task_icon", 127},
        {"OnboardingGoalWebsite", Color::tavoLightGreen(), Color::tavoGreen(), "website_task_icon",
         147},
        {"OnboardingGoalHacking", Color::tavoLightPurple(), Color::tavoPurple(),
         "hacking_task_icon", 186},
        {"OnboardingGoalImprove", Color::lightBorder(), Color::mediumGray(),
         "programming_task_icon", std::nullopt},
    };
    // New learners get the first three tiles and experienced ones all four, in the same order.
    for (const auto& [type, count] :
         {std::pair{OnboardingGoalType::new_, 3}, std::pair{OnboardingGoalType::experienced, 4}}) {
        const QList<OnboardingGoal> goals = OnboardingGoal::goalsForType(type);
        ASSERT_EQ(goals.size(), count);
        for (qsizetype index = 0; index < goals.size(); ++index) {
            SCOPED_TRACE(index);
            const Expected& expected = tiles[index];
            const QString title = Localization::localizedString(QLatin1String(expected.titleKey));
            // The key must resolve to a translation instead of coming back unchanged.
            EXPECT_NE(title, QLatin1String(expected.titleKey));
            EXPECT_EQ(goals[index].title, title);
            EXPECT_EQ(goals[index].backgroundColor, expected.background);
            EXPECT_EQ(goals[index].borderColor, expected.border);
            EXPECT_EQ(goals[index].image, QLatin1String(expected.image));
            EXPECT_EQ(goals[index].course, expected.course);
        }
    }
}

TEST_F(OnboardingQuestionRulesTest, ExperiencePageKeepsItsColumnWithinTheMargins) {
    // A 375-point phone: margins of 16, a content width of 343.
    auto frames = Layout::experienceFrames({375, 667}, 60, 30, phone);
    // Tracing the phone: the title starts 32 down; the buttons sit 50 above the bottom (667 - 50 -
    // 52 = 565) and split 343 less a 24 gap into halves of 159.5; the question ends 30 above them
    // (565 - 30 - 30 = 505); the picture area keeps 20 from the title and from the question,
    // running from 112 to 485.
    EXPECT_EQ(frames.title, QRectF(16, 32, 343, 60));
    EXPECT_EQ(frames.noButton, QRectF(16, 565, 159.5, 52));
    EXPECT_EQ(frames.yesButton, QRectF(199.5, 565, 159.5, 52));
    EXPECT_EQ(frames.question, QRectF(16, 505, 343, 30));
    EXPECT_EQ(frames.pictureArea, QRectF(16, 112, 343, 373));

    // A tablet: the heading and buttons 375 wide, the question 600, all centred.
    frames = Layout::experienceFrames({768, 1024}, 80, 40, tablet);
    // (768 - 375) / 2 = 196.5 centres the 375-wide column.
    EXPECT_EQ(frames.title, QRectF(196.5, 32, 375, 80));
    EXPECT_EQ(frames.question.width(), 600);
    EXPECT_EQ(frames.question.center().x(), 384);
    EXPECT_EQ(frames.noButton.width(), (375 - 24) / 2.0);
    // A window narrower than the tablet's columns keeps them inside its margins.
    frames = Layout::experienceFrames({500, 700}, 80, 40, tablet);
    // 500 less margins of 40 leaves 420, narrower than the 600 column; the top is the bottom
    // margin of 50, the 52 buttons, the 30 gap and the 40 question height up from the bottom.
    EXPECT_EQ(frames.question, QRectF(40, 700 - 50 - 52 - 30 - 40, 420, 40));
}

TEST_F(OnboardingQuestionRulesTest, PictureIsCentredAndOnlyEverShrinks) {
    const QRectF area(16, 112, 343, 373);
    // Smaller than the area, so it keeps its size: the area's centre (187.5, 298.5) less half of
    // 100 by 50.
    EXPECT_EQ(Layout::pictureFrame(area, {100, 50}), QRectF(137.5, 273.5, 100, 50));
    // Larger than the area less its margins of 8: scaled down to 327 wide, proportions kept.
    const QRectF shrunk = Layout::pictureFrame(area, {654, 200});
    // 343 less twice 8 is 327, so 654 scales by a half and 200 becomes 100.
    EXPECT_EQ(shrunk.size(), QSizeF(327, 100));
    EXPECT_EQ(shrunk.center(), area.center());
    // A missing picture leaves the area empty.
    EXPECT_TRUE(Layout::pictureFrame(area, {}).isEmpty());
}

TEST_F(OnboardingQuestionRulesTest, GridPagesByDevice) {
    struct Case {
        const char* name;
        Layout::GridPage page;
        double titleTop, gridGap, gridWidth, itemSpacing;
    };
    // The narrow phone halves the goal page's gap, and its course grid is 288, the 320 width less
    // 16 a side.
    const QList<Case> cases{
        {"goal, phone", Layout::goalPage(phone), 50, 50, 285, 45},
        {"goal, narrow phone", Layout::goalPage(narrowPhone), 50, 25, 285, 45},
        {"goal, tablet", Layout::goalPage(tablet), 80, 50, 300, 60},
        {"courses, phone", Layout::courseSelectionPage(phone), 50, 25, 343, 16},
        {"courses, narrow phone", Layout::courseSelectionPage(narrowPhone), 50, 25, 288, 16},
        {"courses, tablet", Layout::courseSelectionPage(tablet), 80, 50, 600, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.page.titleTop, c.titleTop);
        EXPECT_EQ(c.page.gridGap, c.gridGap);
        EXPECT_EQ(c.page.gridWidth, c.gridWidth);
        EXPECT_EQ(c.page.itemSpacing, c.itemSpacing);
    }
}

TEST_F(OnboardingQuestionRulesTest, GridIsAsHighAsItsRowsWithinItsArea) {
    const Layout::GridPage goal = Layout::goalPage(phone);
    // Two rows of goal tiles: 180 + 45 + 180. The area runs from 50 + 60 + 50 down to the bottom
    // margin (667 - 16), and the grid is centred in it.
    auto frames = Layout::gridPageFrames(goal, {375, 667}, 60, 405, phone);
    EXPECT_EQ(frames.title, QRectF(16, 50, 343, 60));
    // Tracing: the area starts at 50 + 60 + 50 = 160 and ends at 667 - 16 = 651, 491 high; the
    // 405-high grid is centred in it at 160 + 43, and (375 - 285) / 2 = 45 centres it across.
    EXPECT_EQ(frames.grid, QRectF(45, 160 + (491 - 405) / 2.0, 285, 405));
    // No tile yet: 300 high.
    frames = Layout::gridPageFrames(goal, {375, 667}, 60, std::nullopt, phone);
    EXPECT_EQ(frames.grid.height(), Layout::emptyGridHeight);
    // More rows than fit: the area less its container margins, where the grid scrolls.
    frames = Layout::gridPageFrames(goal, {375, 568}, 60, 900, phone);
    // 568 - 16 = 552 is the area's bottom; less the 160 top and another 16 of container margin,
    // 376 is left for the scrolling grid.
    EXPECT_EQ(frames.grid.height(), 568 - 16 - 160 - 16);
    // The course grid on a tablet: 600 wide, 80 + heading + 50 down.
    frames =
        Layout::gridPageFrames(Layout::courseSelectionPage(tablet), {768, 1024}, 40, 100, tablet);
    EXPECT_EQ(frames.title.top(), 80);
    EXPECT_EQ(frames.grid.width(), 600);
    EXPECT_EQ(frames.grid.center().x(), 384);
    EXPECT_EQ(frames.grid.height(), 100);
}

TEST_F(OnboardingQuestionRulesTest, CapsulesAndTaskButtonBySize) {
    // A capsule is its title plus 48 by 16 on phones and 64 by 24 elsewhere; the title wraps at
    // the grid's width less those sides.
    EXPECT_EQ(Layout::capsuleSize({50, 20}, phone), QSizeF(98, 36));
    EXPECT_EQ(Layout::capsuleSize({50, 20}, narrowPhone), QSizeF(98, 36));
    EXPECT_EQ(Layout::capsuleSize({50, 20}, tablet), QSizeF(114, 44));
    // 343 - 48 = 295 and 600 - 64 = 536; 30 is narrower than the sides, so the width is clamped at
    // 0.
    EXPECT_EQ(Layout::capsuleTextWidth(343, phone), 295);
    EXPECT_EQ(Layout::capsuleTextWidth(600, tablet), 536);
    EXPECT_EQ(Layout::capsuleTextWidth(30, phone), 0);

    // Only the narrow phone gets the smaller task picture and fonts; the other phones and the
    // tablet share the larger ones.
    EXPECT_EQ(Layout::taskPictureSide(narrowPhone), 100);
    EXPECT_EQ(Layout::taskTitleFontSize(narrowPhone), 14);
    EXPECT_EQ(Layout::goalTitleFontSize(narrowPhone), 16);
    for (const DeviceProfile& other : {phone, DeviceProfile::phone(414, 736), tablet}) {
        EXPECT_EQ(Layout::taskPictureSide(other), 120);
        EXPECT_EQ(Layout::taskTitleFontSize(other), 16);
        EXPECT_EQ(Layout::goalTitleFontSize(other), 18);
    }
    // The experience picture takes the tablet prefix, like the onboarding pictures.
    EXPECT_EQ(Layout::experienceImageName(phone), "experience-icon");
    EXPECT_EQ(Layout::experienceImageName(tablet), "iPad-experience-icon");
}

TEST_F(OnboardingQuestionRulesTest, TopicTileIsACapsuleWithPlusOrCheckMark) {
    // A title 50 wide gives a tile 110 by 38.
    EXPECT_EQ(OnboardingTileDrawing::tileSize(50), QSizeF(110, 38));

    const QRectF rect(10, 5, 110, 38);
    const auto unticked = OnboardingTileDrawing::pieces(rect, false);
    // The end circles are as wide as the tile is high and sit at its left and right edges; the
    // band between them overlaps both.
    EXPECT_EQ(unticked.leftCircle, QRectF(10, 5, 38, 38));
    EXPECT_EQ(unticked.rightCircle, QRectF(82, 5, 38, 38));
    EXPECT_EQ(unticked.band, QRectF(28, 5, 73, 38));
    EXPECT_EQ(unticked.fill, Color::veryLightGray());
    EXPECT_EQ(unticked.glyphColor, Color::mediumGray());
    // Twelve corners outline the plus.
    ASSERT_EQ(unticked.glyph.size(), 12);
    // The plus is the union of its two bars: its corners lie on their outlines.
    EXPECT_EQ(unticked.glyph.first(), QPointF(29, 18));
    QPointF low = unticked.glyph.first();
    QPointF high = low;
    for (QPointF corner : unticked.glyph) {
        low = {std::min(low.x(), corner.x()), std::min(low.y(), corner.y())};
        high = {std::max(high.x(), corner.x()), std::max(high.y(), corner.y())};
    }
    // Those corners span a 12 by 12 box from (24, 18).
    EXPECT_EQ(QRectF(low, high), QRectF(24, 18, 12, 12));

    const auto ticked = OnboardingTileDrawing::pieces(rect, true);
    // Ticked, the tile is filled purple and draws an eight-point check mark in white.
    EXPECT_EQ(ticked.fill, Color::tavoPurple());
    EXPECT_EQ(ticked.glyphColor, Color::white(1));
    ASSERT_EQ(ticked.glyph.size(), 8);
    EXPECT_EQ(ticked.glyph.first(), QPointF(35.33, 18.5));
    EXPECT_EQ(ticked.glyph.last(), QPointF(27.25, 26.2));
    EXPECT_EQ(OnboardingTileDrawing::titleColor(true), Color::white(1));
    EXPECT_EQ(OnboardingTileDrawing::titleColor(false), Color::mediumGray());
}

TEST_F(OnboardingQuestionRulesTest, CourseSelectionLeavesOutCoursesItCannotNameOrReport) {
    const auto course = [](const QJsonObject& fields) {
        return std::make_shared<LMRTutorial>(fields);
    };
    const auto swift = course({{"id", 127}, {"title", "Swift"}});
    const auto untitled = course({{"id", 5}});
    const auto anonymous = course({{"title", "Nobody's"}});
    const auto html = course({{"id", 147}, {"title", "HTML"}});
    // Only courses that have both an id and a title are listed, in their given order; a null entry
    // is dropped as well, and an empty list stays empty.
    EXPECT_EQ(CourseSelectionCourses::shownCourses({swift, untitled, anonymous, nullptr, html}),
              (QList<std::shared_ptr<LMRTutorial>>{swift, html}));
    EXPECT_TRUE(CourseSelectionCourses::shownCourses({}).isEmpty());
}

} // namespace
