/*
 * Tests the goal picker: its four lessons-a-day options and their texts, how a tapped row and the
 * learner's stored goal decide the selection, the properties of its goal event, and two layout
 * rules for the close button and the logo. The fixture's picker runs setupOptions in SetUp.
 * useTexts writes a strings file into a temporary bundle and switches to it, so option titles and
 * subtitles come from known texts.
 */
#include "core/achievements/GoalPicker.h"
#include "core/platform/Bundle.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>

using namespace quillo;

namespace {

class GoalPickerTest : public test::IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        picker.setupOptions();
    }

    // A bundle whose texts say what the rows show.
    void useTexts(const QByteArray& json) {
        ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("bundle/resources/strings")));
        QFile strings(root() + QStringLiteral("/bundle/resources/strings/en.json"));
        ASSERT_TRUE(strings.open(QIODevice::WriteOnly));
        strings.write(json);
        strings.close();
        useBundleAt(root() + QStringLiteral("/bundle"));
    }

    GoalPicker picker;
};

TEST_F(GoalPickerTest, FourOptionsOfLessonsADayWithTheirTitlesAndSubtitles) {
    useTexts(R"({"Casual": "Casual", "Regular": "Regular", "Pro": "Pro", "Insane": "Insane",
                 "xMinPerDay": "%d lessons a day"})");
    // A fresh picker is set up after the texts are written, so its options are built with these
    // texts in place.
    GoalPicker fresh;
    fresh.setupOptions();
    QStringList rows;
    for (const UserGoal& option : fresh.options())
        rows << option.title() + QStringLiteral(": ") + GoalPicker::subtitle(option);
    EXPECT_EQ(rows, (QStringList{"Casual: 5 lessons a day", "Regular: 10 lessons a day",
                                 "Pro: 15 lessons a day", "Insane: 20 lessons a day"}));
    // No row is selected before a tap or a goal.
    EXPECT_FALSE(fresh.selectedRow());
    // Options are the same when their goals are, whatever their titles.
    EXPECT_EQ(UserGoal(QStringLiteral("Pro"), 15), UserGoal(QStringLiteral("Other"), 15));
    EXPECT_FALSE(UserGoal(QStringLiteral("Pro"), 15) == UserGoal(QStringLiteral("Pro"), 20));
}

TEST_F(GoalPickerTest, TheLearnersGoalReplacesAChoiceAndAnUnknownGoalKeepsIt) {
    // Each case gives an optional tapped row, an optional learner goal, and the row expected after
    // selectUserGoal.
    const struct {
        std::optional<qsizetype> tapped;
        std::optional<qint64> goal;
        qsizetype selected;
    } cases[] = {
        {std::nullopt, std::nullopt, 0},
        {std::nullopt, 15, 2},
        {3, 15, 2},
        {0, 20, 3},
        {3, 0, 3},
        {1, 7, 1},
        {std::nullopt, 0, 0},
        {std::nullopt, 7, 0},
        {2, std::nullopt, 2},
    };
    // A goal of 15 matches Pro at row 2 and overrides a tap on row 3. A goal of 0 or 7 matches no
    // option and keeps the tapped row, or row 0 with no tap. With no goal, the tapped row 2 stays
    // and no tap gives row 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "tapped " << c.tapped.value_or(-1) << " goal " << c.goal.value_or(-1));
        GoalPicker fresh;
        fresh.setupOptions();
        if (c.tapped)
            fresh.select(*c.tapped);
        fresh.selectUserGoal(c.goal);
        EXPECT_EQ(fresh.selectedRow(), c.selected);
        // userGoal always equals the option at the selected row.
        EXPECT_EQ(fresh.userGoal(), fresh.options().at(c.selected));
    }
}

TEST_F(GoalPickerTest, ARowOutsideTheOptionsChangesNothing) {
    // Only rows 0 to 3 exist, so 4 and -1 leave row 1 selected.
    picker.select(1);
    picker.select(4);
    picker.select(-1);
    EXPECT_EQ(picker.selectedRow(), 1);
}

TEST_F(GoalPickerTest, TheEventNamesTheGoalWhetherItIsAnUpdateAndThePresenter) {
    const UserGoal insane(QStringLiteral("Insane"), 20);
    // duration carries the goal as a qint64, update is the text "true" or "false", and source
    // appears only when given.
    EXPECT_EQ(GoalPicker::eventProperties(insane, true, QStringLiteral("settings")),
              (QVariantMap{{"duration", qint64(20)}, {"update", "true"}, {"source", "settings"}}));
    EXPECT_EQ(
        GoalPicker::eventProperties(UserGoal(QStringLiteral("Casual"), 5), false, std::nullopt),
        (QVariantMap{{"duration", qint64(5)}, {"update", "false"}}));
}

TEST(GoalPickerLayout, TheCloseButtonShowsOnlyForAModalPresentationOfItsOwn) {
    const struct {
        // Each case gives the presented, inNavigation and hideCloseButton inputs, then the
        // expected hidden result.
        bool presented, inNavigation, hideCloseButton, hidden;
    } cases[] = {
        {true, false, false, false}, {true, false, true, true},   {true, true, false, true},
        {false, true, false, true},  {false, false, false, true}, {false, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.presented << c.inNavigation << c.hideCloseButton);
        // The button shows only in the first case: presented, outside navigation, and not asked to
        // hide.
        EXPECT_EQ(GoalPicker::closeButtonHidden(c.presented, c.inNavigation, c.hideCloseButton),
                  c.hidden);
    }
}

TEST(GoalPickerLayout, OnlyTheSmallestPhoneInANavigationControllerGoesWithoutTheLogo) {
    const DeviceProfile smallest = DeviceProfile::phone(320, 480);
    // The first argument is whether the picker sits in a navigation controller; only with it does
    // the 320 by 480 phone lose the logo.
    EXPECT_FALSE(GoalPicker::showsLogo(true, smallest));
    EXPECT_TRUE(GoalPicker::showsLogo(false, smallest));
    EXPECT_TRUE(GoalPicker::showsLogo(true, DeviceProfile::phone(320, 568)));
    EXPECT_TRUE(GoalPicker::showsLogo(true, DeviceProfile::phone()));
    // A tablet whose window is 480 points high is no phone.
    EXPECT_TRUE(GoalPicker::showsLogo(true, DeviceProfile::tablet(768, 480)));
}

} // namespace
