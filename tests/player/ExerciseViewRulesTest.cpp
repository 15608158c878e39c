/*
 * Tests the arithmetic behind two exercise views: where a dragged row of an ordering exercise
 * lands, where the other rows sit meanwhile, and how keyboard moves step through the rows. It also
 * checks the colours a multiple-choice card and its checkmark take for each state of selection,
 * shown answers and correctness.
 */
#include "core/player/MultipleChoiceCellLook.h"
#include "core/player/OrderingReorder.h"

#include <gtest/gtest.h>

using namespace quillo;

TEST(OrderingReorderTest, ADraggedRowTakesTheSlotOnceItHasPassedHalfOfItsNeighbour) {
    const QList<double> rows{44, 44, 44};
    struct Case {
        qsizetype source;
        double draggedTop;
        qsizetype destination;
    };
    // Rows are 44 high, so row 0 takes slot 1 once its top passes half of its neighbour, 22: at 21
    // it stays and at 23 it moves. The tops -50 and 500 land in the first and last slots.
    const Case cases[] = {
        {0, 0, 0},  {0, 21, 0}, {0, 23, 1}, {0, 44, 1}, {0, 67, 2}, {0, 88, 2},  {2, 88, 2},
        {2, 65, 1}, {2, 20, 0}, {1, 44, 1}, {1, 20, 0}, {1, 70, 2}, {0, -50, 0}, {0, 500, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.source << " at " << c.draggedTop);
        EXPECT_EQ(OrderingReorder::destinationIndex(rows, c.source, c.draggedTop), c.destination);
    }
}

TEST(OrderingReorderTest, RowsOfDifferentHeightsCloseUpAroundTheDraggedRow) {
    const QList<double> rows{10, 20, 30};
    // The first row goes last: the others move up and it takes the space below them.
    EXPECT_EQ(OrderingReorder::rowTops(rows, 0, 2), (QList<double>{50, 0, 20}));
    // Moving the last row first puts it at 0 and pushes the others down by its 30, to 30 and 40.
    EXPECT_EQ(OrderingReorder::rowTops(rows, 2, 0), (QList<double>{30, 40, 0}));
    EXPECT_EQ(OrderingReorder::rowTops(rows, 1, 1), (QList<double>{0, 10, 30}));
    // Leaving a row in place, or giving source -1, keeps the natural tops 0, 10 and 30.
    EXPECT_EQ(OrderingReorder::rowTops(rows, -1, 0), (QList<double>{0, 10, 30}));
    // The tall last row has to come up past half of the middle one.
    EXPECT_EQ(OrderingReorder::destinationIndex(rows, 2, 21), 2);
    // The middle row spans 10 to 30, so the threshold sits at its midpoint, 20: 21 stays in slot 2
    // and 19 takes slot 1.
    EXPECT_EQ(OrderingReorder::destinationIndex(rows, 2, 19), 1);
}

TEST(OrderingReorderTest, TheKeyboardMovesOneRowAndStopsAtEitherEnd) {
    // The row moves one step in the given direction; a step past either end, or any step in an
    // empty list, gives nullopt.
    EXPECT_EQ(OrderingReorder::keyboardDestination(3, 0, 1), 1);
    EXPECT_EQ(OrderingReorder::keyboardDestination(3, 1, -1), 0);
    EXPECT_EQ(OrderingReorder::keyboardDestination(3, 0, -1), std::nullopt);
    EXPECT_EQ(OrderingReorder::keyboardDestination(3, 2, 1), std::nullopt);
    EXPECT_EQ(OrderingReorder::keyboardDestination(0, 0, 1), std::nullopt);
}

TEST(MultipleChoiceCellLookTest, TickedCardsAreBlueAndCheckmarksFollowTheCardsTint) {
    const Color white = Color::white(1);
    const Color black = Color::white(0);
    const Color blue = Color::brightSkyBlue();
    struct Case {
        bool selected, showAnswers, correct;
        MultipleChoiceCellLook look;
    };
    // The card is white unless selected, then brightSkyBlue. The second colour is set only for a
    // selected card. The third is set only when answers show and the choice is correct, and it
    // contrasts with the card: white on blue, black on white.
    const Case cases[] = {
        {false, false, true, {white, std::nullopt, std::nullopt}},
        {true, false, true, {blue, white, std::nullopt}},
        {true, true, true, {blue, white, white}},
        {false, true, true, {white, std::nullopt, black}},
        {true, true, false, {blue, white, std::nullopt}},
        {false, true, false, {white, std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.selected << c.showAnswers << c.correct);
        EXPECT_EQ(MultipleChoiceCellLook::forState(c.selected, c.showAnswers, c.correct), c.look);
    }
}
