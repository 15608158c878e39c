/*
 * Tests the flow-layout geometry that places cells, headers and footers, and the carousel snapping
 * rules that pick a content offset. layout takes Parameters (viewport, scroll direction, insets,
 * spacings, supplementary sizes) together with item sizes or sections. It returns the elements in
 * layout order plus a content size. elementsInRect filters those elements by a rectangle. The
 * snapping functions pick, from the elements in view, the one whose centre is nearest the middle
 * of the proposed area, and return the offset that centres it.
 */
#include "core/style/FlowLayoutGeometry.h"
#include "core/style/CarouselSnapping.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace quillo;

namespace {
using Category = LayoutAttributes::Category;
using Direction = FlowLayoutGeometry::ScrollDirection;

// Keeps only the cell frames, dropping headers and footers, in layout order.
QList<QRectF> cellFrames(const FlowLayoutGeometry::Result& result) {
    QList<QRectF> frames;
    for (const LayoutAttributes& e : result.elements) {
        if (e.category == Category::cell)
            frames.append(e.frame);
    }
    return frames;
}

// A 100x100 cell at y 0, centred across on centreX; centreX 420 spans x 370 to 470.
LayoutAttributes cellAt(double centreX, int index = 0) {
    return {Category::cell, index, QRectF(centreX - 50, 0, 100, 100)};
}
} // namespace

TEST(FlowLayoutGeometry, VerticalRowsBreakBeforeTheFirstItemThatDoesNotFitAndAreCentred) {
    FlowLayoutGeometry::Parameters p;
    p.viewportSize = {320, 500};
    p.sectionInset = QMarginsF(10, 20, 10, 30);
    p.minimumInteritemSpacing = 10;
    p.minimumLineSpacing = 5;
    // 300 points across: 100 + 10 + 100 + 10 + 80 = 300 fits exactly; the fourth item starts a row.
    const QList<QSizeF> items = {{100, 40}, {100, 60}, {80, 40}, {120, 50}};
    const auto result = FlowLayoutGeometry::layout(p, items);

    // Items are centred on their row's tallest item: the 40-high first item sits at 20 + (60 - 40)
    // / 2 = 30. The lone 120-wide item is centred across: 10 + (300 - 120) / 2 = 100.
    const QList<QRectF> expected = {
        {10, 30, 100, 40}, // centred on its 60-point row
        {120, 20, 100, 60},
        {230, 30, 80, 40},
        {100, 85, 120, 50}, // second row: 20 + 60 + 5, centred in 300 across
    };
    EXPECT_EQ(cellFrames(result), expected);
    // The height is the top inset 20, rows of 60 and 50 with 5 between them, and the bottom inset
    // 30. The width stays the viewport's.
    EXPECT_EQ(result.contentSize, QSizeF(320, 20 + 60 + 5 + 50 + 30));
}

// Floating-point sums of seven sevenths can exceed the extent through rounding. The line break
// must allow that tiny excess and still break when the items are a whole point over.
TEST(FlowLayoutGeometry, EqualPartsOfTheExtentShareOneLineAndAWholePointOverBreaksIt) {
    struct Case {
        Direction direction;
        double extent; // across the scroll direction
        double parts;  // seven items, each this divided by seven
        qsizetype firstLine;
    };
    const Case cases[] = {
        // Seven sevenths of these widths add up to a hair more than the width.
        {Direction::vertical, 304, 304, 7},
        {Direction::vertical, 1264, 1264, 7},
        {Direction::vertical, 13, 13, 7},
        {Direction::horizontal, 1000, 1000, 7},
        // Exact sums.
        {Direction::vertical, 359, 359, 7},
        {Direction::vertical, 375, 375, 7},
        // A whole point over: the seventh starts the next line.
        {Direction::vertical, 304, 305, 6},
        {Direction::horizontal, 304, 305, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.extent << " across, parts of " << c.parts);
        const bool vertical = c.direction == Direction::vertical;
        FlowLayoutGeometry::Parameters p;
        p.scrollDirection = c.direction;
        p.viewportSize = vertical ? QSizeF(c.extent, 500) : QSizeF(500, c.extent);
        p.minimumInteritemSpacing = 0;
        p.minimumLineSpacing = 0;
        const double part = c.parts / 7;
        const QSizeF item = vertical ? QSizeF(part, 40) : QSizeF(40, part);
        const QList<QRectF> frames =
            cellFrames(FlowLayoutGeometry::layout(p, QList<QSizeF>(7, item)));
        ASSERT_EQ(frames.size(), 7);
        const auto lineOf = [vertical](const QRectF& frame) {
            return vertical ? frame.top() : frame.left();
        };
        // Counts the frames at offset 0 across the lines, which form the first line.
        qsizetype firstLine = 0;
        while (firstLine < frames.size() && lineOf(frames[firstLine]) == 0)
            ++firstLine;
        EXPECT_EQ(firstLine, c.firstLine);
    }
}

// Two 180-high items do not fit in 200, so each item takes its own column. Cells start after the
// 30-wide header plus the 16 inset, at 46, and step by 300 + 12. Each is centred vertically, so
// the 160-high one sits at 20. The footer follows the last cell's end (970) plus 16, at 986.
TEST(FlowLayoutGeometry, HorizontalCarouselPutsOneItemPerColumnBetweenHeaderAndFooter) {
    FlowLayoutGeometry::Parameters p;
    p.scrollDirection = Direction::horizontal;
    p.viewportSize = {375, 200};
    p.sectionInset = QMarginsF(16, 0, 16, 0);
    p.minimumLineSpacing = 12;
    p.headerReferenceSize = {30, 999}; // only the width counts when scrolling horizontally
    p.footerReferenceSize = {20, 0};
    const auto result = FlowLayoutGeometry::layout(p, {{300, 180}, {300, 180}, {300, 160}});

    ASSERT_EQ(result.elements.size(), 5);
    EXPECT_EQ(result.elements.first(),
              (LayoutAttributes{Category::supplementaryView, 0, QRectF(0, 0, 30, 200)}));
    EXPECT_EQ(cellFrames(result),
              (QList<QRectF>{{46, 10, 300, 180}, {358, 10, 300, 180}, {670, 20, 300, 160}}));
    EXPECT_EQ(result.elements.last(),
              (LayoutAttributes{Category::supplementaryView, 1, QRectF(986, 0, 20, 200)}));
    EXPECT_EQ(result.contentSize, QSizeF(1006, 200));
}

// The 400-wide item exceeds the 184 between the insets, so it takes a line of its own at the left
// inset instead of being centred. The 50-wide items are centred at (200 - 50) / 2 = 75.
TEST(FlowLayoutGeometry, AnItemWiderThanTheViewportStandsAloneAtTheInset) {
    FlowLayoutGeometry::Parameters p;
    p.viewportSize = {200, 400};
    p.sectionInset = QMarginsF(8, 0, 8, 0);
    const auto result = FlowLayoutGeometry::layout(p, {{50, 10}, {400, 10}, {50, 10}});
    EXPECT_EQ(cellFrames(result),
              (QList<QRectF>{{75, 0, 50, 10}, {8, 20, 400, 10}, {75, 40, 50, 10}}));
}

// The header adds 10 and each section adds its insets and lines; the empty section adds only 5 +
// 5. In the third section 200 remains between the insets, so two items fit on a line and the third
// is centred at 100. That section's first line starts at 10 + 80 + 10 + 8 = 108, and the total
// height is 108 + 120 + 2 = 230.
TEST(FlowLayoutGeometry, SectionsFollowEachOtherEachWithItsOwnInsetsAndLines) {
    FlowLayoutGeometry::Parameters p;
    p.viewportSize = {300, 500};
    p.minimumInteritemSpacing = 0;
    p.minimumLineSpacing = 0;
    p.headerReferenceSize = {0, 10};
    const FlowLayoutGeometry::Result result = FlowLayoutGeometry::layout(
        p, QList<FlowLayoutGeometry::Section>{
               {QMarginsF(0, 0, 0, 0), {{300, 40}, {300, 40}}},
               {QMarginsF(50, 5, 50, 5), {}}, // empty: only its insets
               // A line is centred, the last one too.
               {QMarginsF(50, 8, 50, 2), {{100, 60}, {100, 60}, {100, 60}}},
           });
    EXPECT_EQ(
        cellFrames(result),
        (QList<QRectF>{QRectF(0, 10, 300, 40), QRectF(0, 50, 300, 40), QRectF(50, 108, 100, 60),
                       QRectF(150, 108, 100, 60), QRectF(100, 168, 100, 60)}));
    QList<int> indices;
    for (const LayoutAttributes& e : result.elements)
        indices.append(e.index);
    EXPECT_EQ(indices, (QList<int>{0, 0, 1, 2, 3, 4})) << "the header, then cells across sections";
    EXPECT_EQ(result.contentSize, QSizeF(300, 230));
}

// Elements that meet the rect keep their original order. The cell centred at 500 starts at 450,
// beyond the rect's right edge at 320, so it is dropped.
TEST(FlowLayoutGeometry, ElementsInRectKeepLayoutOrder) {
    const QList<LayoutAttributes> elements = {
        {Category::supplementaryView, 0, QRectF(0, 0, 30, 100)},
        cellAt(100, 0),
        cellAt(300, 1),
        cellAt(500, 2),
    };
    const auto inside = FlowLayoutGeometry::elementsInRect(elements, QRectF(20, 0, 300, 100));
    ASSERT_EQ(inside.size(), 3);
    EXPECT_EQ(inside[0].category, Category::supplementaryView);
    EXPECT_EQ(inside[1].index, 0);
    EXPECT_EQ(inside[2].index, 1);
}

TEST(CarouselSnapping, CentresTheNearestCellAndKeepsTheProposedY) {
    // Both rules return the chosen centre minus half the width across, and keep the proposed y.
    const QList<LayoutAttributes> cells = {cellAt(100, 0), cellAt(420, 1), cellAt(740, 2)};
    const double width = 320;
    // The middle of the proposed area lies at 250 + 160 = 410: the second cell is nearest.
    for (auto rule :
         {&CarouselSnapping::infiniteFlowTargetOffset, &CarouselSnapping::centerItemTargetOffset}) {
        EXPECT_EQ(rule(cells, QPointF(250, 7), width), QPointF(420 - 160, 7));
    }
}

// At an equal distance the first element wins, giving 200 - 150 = 50.
TEST(CarouselSnapping, TiesKeepTheEarlierElement) {
    // Both centres lie 100 from the middle at 300.
    const QList<LayoutAttributes> cells = {cellAt(200, 0), cellAt(400, 1)};
    EXPECT_EQ(CarouselSnapping::infiniteFlowTargetOffset(cells, QPointF(150, 0), 300),
              QPointF(50, 0));
    EXPECT_EQ(CarouselSnapping::centerItemTargetOffset(cells, QPointF(150, 0), 300),
              QPointF(50, 0));
}

TEST(CarouselSnapping, ASupplementaryViewFirstStaysTheCarouselsChoiceUnlessACellIsStrictlyNearer) {
    // infiniteFlowTargetOffset may settle on a supplementary view: the header centred at 300 gives
    // 300 - 150 = 150.
    const LayoutAttributes header{Category::supplementaryView, 0, QRectF(250, 0, 100, 100)};
    // Middle at 300: the header's centre lies on it, the cell 100 away.
    const QList<LayoutAttributes> elements = {header, cellAt(400, 0)};
    EXPECT_EQ(CarouselSnapping::infiniteFlowTargetOffset(elements, QPointF(150, 0), 300),
              QPointF(150, 0));
    // The centre-item rule considers cells only.
    EXPECT_EQ(CarouselSnapping::centerItemTargetOffset(elements, QPointF(150, 0), 300),
              QPointF(250, 0));
    // Middle at 310: a cell centred there is strictly nearer than the header and replaces it.
    const QList<LayoutAttributes> nearer = {header, cellAt(310, 0)};
    // The cell centred at 310 is strictly nearer, giving 310 - 150 = 160.
    EXPECT_EQ(CarouselSnapping::infiniteFlowTargetOffset(nearer, QPointF(160, 0), 300),
              QPointF(160, 0));
}

TEST(CarouselSnapping, WithNothingToCentreTheProposedOffsetStays) {
    // With no elements, both rules return the proposed offset unchanged, y included.
    const QPointF proposed(123, 45);
    EXPECT_EQ(CarouselSnapping::infiniteFlowTargetOffset({}, proposed, 300), proposed);
    EXPECT_EQ(CarouselSnapping::centerItemTargetOffset({}, proposed, 300), proposed);
    // Only a header in view: the centre-item layout keeps the proposed offset instead of -W/2.
    const QList<LayoutAttributes> onlyHeader = {
        {Category::supplementaryView, 0, QRectF(0, 0, 50, 100)}};
    EXPECT_EQ(CarouselSnapping::centerItemTargetOffset(onlyHeader, proposed, 300), proposed);
}
