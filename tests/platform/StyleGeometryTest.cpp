#include "core/style/EdgeBorder.h"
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
    EXPECT_EQ(EdgeBorder::frame(EdgeBorder::top, size, 2), QRectF(0, 0, 100, 2));
    EXPECT_EQ(EdgeBorder::frame(EdgeBorder::left, size, 2), QRectF(0, 0, 2, 40));
    EXPECT_EQ(EdgeBorder::frame(EdgeBorder::bottom, size, 2), QRectF(0, 38, 100, 2));
    EXPECT_EQ(EdgeBorder::frame(EdgeBorder::right, size, 2), QRectF(98, 0, 2, 40));
    EXPECT_EQ(EdgeBorder::inOrder(EdgeBorder::right | EdgeBorder::top | EdgeBorder::bottom),
              (QList<EdgeBorder::Edge>{EdgeBorder::top, EdgeBorder::bottom, EdgeBorder::right}));
}
