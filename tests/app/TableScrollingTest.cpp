/*
 * Tests TableScrolling's offset arithmetic. offsetRevealing moves the viewport as little as needed
 * to show a row's span, and offsetToTop brings a given y to the top. Both clamp the result to
 * between 0 and the content height minus the viewport height.
 */
#include "core/app/TableScrolling.h"

#include <gtest/gtest.h>

using namespace quillo;

// A viewport 400 high over content 1000 high: offsets run from 0 to 600.
TEST(TableScrollingTest, RevealingMovesAsLittleAsPossible) {
    struct Case {
        const char* what;
        double offset, top, height, expected;
    };
    const Case cases[] = {
        {"already in view", 100, 150, 200, 100},
        {"above: its top to the top", 300, 100, 50, 100},
        {"below: its bottom to the bottom", 0, 500, 100, 200},
        {"partly below", 100, 450, 100, 150},
        {"taller than the viewport: its top", 0, 300, 500, 300},
        {"at the end: no further than the content", 0, 900, 100, 600},
    };
    // For "partly below", the row's bottom at 550 passes the viewport's bottom at 100 + 400 = 500,
    // so the offset becomes 550 − 400 = 150.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TableScrolling::offsetRevealing(c.offset, 400, 1000, c.top, c.height),
                         c.expected)
            << c.what;
}

TEST(TableScrollingTest, ToTopStopsWhereTheContentEnds) {
    EXPECT_DOUBLE_EQ(TableScrolling::offsetToTop(400, 1000, 250), 250);
    // 800 is beyond the largest offset 1000 − 400 = 600, so the result is clamped to 600.
    EXPECT_DOUBLE_EQ(TableScrolling::offsetToTop(400, 1000, 800), 600);
    // Content that fits never scrolls.
    EXPECT_DOUBLE_EQ(TableScrolling::offsetToTop(400, 300, 200), 0);
    // Content 300 high in a 400 viewport has no room to scroll, so revealing any row keeps offset
    // 0.
    EXPECT_DOUBLE_EQ(TableScrolling::offsetRevealing(0, 400, 300, 200, 100), 0);
}
