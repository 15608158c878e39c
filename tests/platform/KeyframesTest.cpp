/*
 * Tests Keyframes, a track of time and value pairs. valueAt holds the end values outside the track
 * and interpolates between neighbouring keyframes, with an optional easing that shapes one
 * stretch. Further tests cover the static value helpers and how PageSnapping picks a resting page
 * from an offset and a velocity.
 */
#include "core/style/Keyframes.h"
#include "core/style/PageSnapping.h"

#include <gtest/gtest.h>

using namespace quillo;

namespace {

struct Sample {
    double time;
    double value;
};

// Each sample is checked on its own, so a failure names its time.
void expectValues(const Keyframes& track, std::initializer_list<Sample> samples) {
    for (const Sample& s : samples)
        EXPECT_DOUBLE_EQ(track.valueAt(s.time), s.value) << "at time " << s.time;
}

} // namespace

TEST(Keyframes, HoldsTheEndValuesOutsideAndInterpolatesLinearlyBetween) {
    Keyframes track;
    track.addKeyframe(-1, 4);
    track.addKeyframe(1, 0);
    track.addKeyframe(2, 1);
    // Between -1 (4) and 1 (0), time 0 is halfway, giving 2. Between 1 (0) and 2 (1), time 1.25 is
    // a quarter of the way, giving 0.25.
    expectValues(track, {{-5, 4}, {-1, 4}, {0, 2}, {0.5, 1}, {1, 0}, {1.25, 0.25}, {2, 1}, {9, 1}});

    Keyframes single;
    single.addKeyframe(3, 3);
    expectValues(single, {{-1, 3}, {3, 3}, {7, 3}});
    // An empty track reads 0.
    EXPECT_EQ(Keyframes().valueAt(1), 0);
}

TEST(Keyframes, EaseInShapesOnlyTheStretchThatStartsAtItsKeyframe) {
    Keyframes track;
    track.addKeyframe(0, 0.7, KeyframeEasing::easeInQuadratic);
    track.addKeyframe(1, 1.0);
    track.addKeyframe(2, 0.0);
    // Ease-in squares the progress. At time 0.5 the value is 0.7 + 0.3 × 0.25 = 0.775.
    expectValues(track, {{0, 0.7},
                         {0.5, 0.775},
                         {0.9, 0.7 + 0.3 * 0.81},
                         {1, 1.0},
                         // linear again after the next keyframe
                         {1.5, 0.5}});
}

TEST(Keyframes, TwoKeyframesAtOneTimeJumpThere) {
    // The earlier-added value holds before the time, the later-added one from it on.
    Keyframes track;
    track.addKeyframe(0, 0);
    track.addKeyframe(1, 10);
    track.addKeyframe(1, 20);
    track.addKeyframe(2, 30);
    // Just before 1 the track heads toward 10, so 0.999 gives 9.99. From 1 on it runs from 20 to
    // 30, so 1.5 gives 25.
    expectValues(track, {{0.5, 5}, {0.999, 9.99}, {1, 20}, {1.5, 25}});

    Keyframes atTheStart;
    atTheStart.addKeyframe(0, 1);
    atTheStart.addKeyframe(0, 2);
    expectValues(atTheStart, {{-1, 1}, {0, 2}, {1, 2}});
}

TEST(Keyframes, OrderOfAddingByTimeDoesNotMatter) {
    Keyframes inOrder;
    inOrder.addKeyframe(-1, -1);
    inOrder.addKeyframe(0, 0.3, KeyframeEasing::easeInQuadratic);
    inOrder.addKeyframe(1, 1.8);
    inOrder.addKeyframe(1, 2.0);
    inOrder.addKeyframe(3, 5.3);
    Keyframes shuffled;
    shuffled.addKeyframe(3, 5.3);
    shuffled.addKeyframe(1, 1.8);
    shuffled.addKeyframe(-1, -1);
    shuffled.addKeyframe(0, 0.3, KeyframeEasing::easeInQuadratic);
    shuffled.addKeyframe(1, 2.0);
    // Keyframes at one time keep their adding order even when other times are added between them,
    // so both tracks add 1.8 before 2.0.
    EXPECT_EQ(shuffled, inOrder);
    for (double t = -2; t <= 4; t += 0.25)
        EXPECT_DOUBLE_EQ(shuffled.valueAt(t), inOrder.valueAt(t)) << t;
}

TEST(Keyframes, KindsOfValues) {
    // A view on page p has its centre on that page's centre.
    EXPECT_DOUBLE_EQ(Keyframes::pageCenterX(0, 375), 187.5);
    // With pages 375 wide, page 3's centre is 3 × 375 + 187.5 = 1312.5. Page -0.4 gives -150 +
    // 187.5 = 37.5.
    EXPECT_DOUBLE_EQ(Keyframes::pageCenterX(3, 375), 1312.5);
    EXPECT_DOUBLE_EQ(Keyframes::pageCenterX(-0.4, 375), 37.5);
    // m x (reference top + half its height)
    EXPECT_DOUBLE_EQ(Keyframes::multipliedConstant(0.6, 0, 667), 200.1);
    EXPECT_DOUBLE_EQ(Keyframes::multipliedConstant(1, 20, 100), 70);
}

TEST(PageSnapping, RestsOnTheNearestPageOrOnePageOnAfterAFlick) {
    const double width = 300;
    struct Case {
        double offset;
        double velocity;
        int page;
    };
    // With 4 pages 300 wide, an offset at rest goes to the nearest page, clamped to 0..3. A fast
    // forward flick (1000) goes up to the next whole page: 40 gives 1, 300 gives 1, 890 gives 3. A
    // fast backward flick goes down: 560 gives 1. A slow flick (300) rounds as at rest.
    const Case cases[] = {
        {0, 0, 0},       {149, 0, 0},    {151, 0, 1},     {449, 0, 1},
        {460, 0, 2},     {-80, 0, 0},    {1300, 0, 3}, // beyond the last page
        {40, 1000, 1},   {40, 300, 0},   {560, -1000, 1}, {560, -300, 2},
        {300, 1000, 1}, // a flick from rest on a page stays there
        {-30, -1000, 0}, {890, 1000, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageSnapping::targetPage(c.offset, width, 4, c.velocity), c.page)
            << c.offset << " at " << c.velocity;
    // A zero page width yields page 0.
    EXPECT_EQ(PageSnapping::targetPage(100, 0, 4, 0), 0);

    // neighbourPage steps one page from the nearest page. 290 is nearest page 1, so +1 gives 2 and
    // -1 gives 0. Steps past either end stay at 0 or 3.
    EXPECT_EQ(PageSnapping::neighbourPage(290, width, 4, +1), 2);
    EXPECT_EQ(PageSnapping::neighbourPage(290, width, 4, -1), 0);
    EXPECT_EQ(PageSnapping::neighbourPage(0, width, 4, -1), 0);
    EXPECT_EQ(PageSnapping::neighbourPage(900, width, 4, +1), 3);
}
