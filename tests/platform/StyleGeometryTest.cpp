/*
 * Checks three pieces of layout arithmetic against tables of expected rectangles: the frames of
 * each screen transition for a 300 by 600 screen, the strip each border edge covers and the order
 * edges come in, and where a popover lands beside an anchor in a tablet-sized window. Each table
 * row is traced so that a failure names its case.
 */
#include "core/style/EdgeBorder.h"
#include "core/style/PopoverPlacement.h"
#include "core/style/ScreenTransition.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

#include <optional>

using namespace quillo;

TEST(ScreenTransition, FramesOfEachKind) {
    using Kind = ScreenTransition::Kind;
    const QSizeF size(300, 600);
    const QRectF shown(0, 0, 300, 600);
    struct Case {
        Kind kind;
        ScreenTransition::Frames frames;
    };
    // Offsets are a whole width (300) or height (600), except the 100-point shift in the slides, a
    // third of the width; the two moveIn kinds leave the fourth frame where it is, and the flag is
    // false only for slideToRight and revealToBottom.
    const Case cases[] = {
        {Kind::slideFromRight,
         {shown.translated(300, 0), shown, shown, shown.translated(-100, 0), true}},
        {Kind::slideToRight,
         {shown.translated(-100, 0), shown, shown, shown.translated(300, 0), false}},
        {Kind::pushFromBottom,
         {shown.translated(0, 600), shown, shown, shown.translated(0, -600), true}},
        {Kind::moveInFromBottom, {shown.translated(0, 600), shown, shown, shown, true}},
        {Kind::moveInFromTop, {shown.translated(0, -600), shown, shown, shown, true}},
        {Kind::revealToBottom, {shown, shown, shown, shown.translated(0, 600), false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        EXPECT_EQ(ScreenTransition::frames(c.kind, size), c.frames);
    }
}

TEST(EdgeBorder, FramesFollowTheSizeAndEdgesComeInFixedOrder) {
    const QSizeF size(100, 40);
    // With thickness 2, top and left start at the origin, bottom starts at 40 - 2 = 38 and right
    // at 100 - 2 = 98.
    EXPECT_EQ(EdgeBorder::frame(EdgeBorder::top, size, 2), QRectF(0, 0, 100, 2));
    EXPECT_EQ(EdgeBorder::frame(EdgeBorder::left, size, 2), QRectF(0, 0, 2, 40));
    EXPECT_EQ(EdgeBorder::frame(EdgeBorder::bottom, size, 2), QRectF(0, 38, 100, 2));
    EXPECT_EQ(EdgeBorder::frame(EdgeBorder::right, size, 2), QRectF(98, 0, 2, 40));
    // Edges come back top, bottom, right, whatever order the mask was built in.
    EXPECT_EQ(EdgeBorder::inOrder(EdgeBorder::right | EdgeBorder::top | EdgeBorder::bottom),
              (QList<EdgeBorder::Edge>{EdgeBorder::top, EdgeBorder::bottom, EdgeBorder::right}));
}

TEST(PopoverPlacement, BelowTheAnchorElseAboveAlwaysWithinTheWindow) {
    // A tablet window; anchors 20 points square, centred on the x given.
    const QRectF window(0, 0, 768, 1024);
    const auto anchor = [](double centreX, double top) {
        return QRectF(centreX - 10, top, 20, 20);
    };
    struct Case {
        const char* name;
        QRectF anchor;
        QSizeF preferred;
        QRectF frame;
    };
    // Worked from the first rows: the anchor's bottom is 300, so the frame starts 8 lower at 308,
    // and x is 400 - 150 = 250; above, 930 - 8 - 150 = 772; the margin is 16, so 768 - 16 - 300 =
    // 452; too high gives 1024 - 16 - 308 = 700 below, or 700 - 8 - 16 = 676 above; too wide gives
    // 768 - 32 = 736.
    const Case cases[] = {
        {"room below", anchor(400, 280), {300, 150}, {250, 308, 300, 150}},
        {"room above only", anchor(400, 930), {300, 150}, {250, 772, 300, 150}},
        {"near the right edge", anchor(760, 280), {300, 150}, {452, 308, 300, 150}},
        {"near the left edge", anchor(5, 280), {300, 150}, {16, 308, 300, 150}},
        {"too high for either side: the larger one",
         anchor(400, 280),
         {300, 900},
         {250, 308, 300, 700}},
        {"too high for either side, more room above",
         anchor(400, 700),
         {300, 900},
         {250, 16, 300, 676}},
        {"wider than the window", anchor(400, 280), {1000, 100}, {16, 308, 736, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PopoverPlacement::frame(window, c.anchor, c.preferred), c.frame);
    }
}
