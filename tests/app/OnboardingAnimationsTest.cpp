#include "core/app/OnboardingAnimations.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace quillo;

namespace {

using View = OnboardingAnimations::View;

const OnboardingAnimations& phoneAnimations() {
    static const OnboardingAnimations animations(DeviceProfile::phone());
    return animations;
}

double alpha(const OnboardingAnimations& a, View view, double t) {
    return a.keyframes(view).alpha.valueAt(t);
}
double scale(const OnboardingAnimations& a, View view, double t) {
    return a.keyframes(view).scale.valueAt(t);
}
// Where the view's centre is from the screen's centre, in page widths.
double onScreen(const OnboardingAnimations& a, View view, double t) {
    return a.keyframes(view).page.valueAt(t) - t;
}

} // namespace

TEST(OnboardingAnimations, FadesAndScalesAlongThePages) {
    struct Case {
        View view;
        double time;
        double alpha;
    };
    const Case alphas[] = {
        {View::logo, 0.5, 0.5},
        {View::iPhone, 0.5, 0.5},
        {View::keyboard, 0.5, 0.5},
        {View::keyboard, 1.5, 0.5},
        {View::output, 1.5, 0.5},
        {View::visibleIf, 1.5, 0.5},
        {View::pageControl, 2.5, 0.5},
        {View::pageControl, 2, 1},
        {View::output, 0.5, 0},
        // before the first keyframe and after the last
        {View::logo, -3, 1},
        {View::keyboard, -3, 0},
        {View::output, -3, 0},
        {View::pageControl, -3, 1},
        {View::logo, 4, 0},
        {View::keyboard, 4, 0},
        {View::visibleIf, 4, 1},
        {View::pageControl, 4, 0},
    };
    for (const Case& c : alphas)
        EXPECT_DOUBLE_EQ(alpha(phoneAnimations(), c.view, c.time), c.alpha)
            << int(c.view) << " at " << c.time;

    for (View view : {View::screen1, View::screen2, View::keyboard}) {
        EXPECT_DOUBLE_EQ(scale(phoneAnimations(), view, 0.5), 0.775) << int(view);
        EXPECT_DOUBLE_EQ(scale(phoneAnimations(), view, -1), 0.7) << int(view);
        EXPECT_DOUBLE_EQ(scale(phoneAnimations(), view, 3), 1.0) << int(view);
    }
    // Nothing else scales, and the boxes and labels never fade.
    for (View view : {View::logo, View::output, View::label0, View::box1})
        EXPECT_TRUE(phoneAnimations().keyframes(view).scale.isEmpty()) << int(view);
    for (View view : {View::label3, View::box5})
        EXPECT_TRUE(phoneAnimations().keyframes(view).alpha.isEmpty()) << int(view);
}

TEST(OnboardingAnimations, PulledRightOfTheFirstPageTheIntroductionStaysWhileTheBoxesMove) {
    for (double t : {-1.0, -0.75, -0.5, -0.25}) {
        for (View view : {View::pageControl, View::logo, View::iPhone, View::screen1}) {
            EXPECT_DOUBLE_EQ(onScreen(phoneAnimations(), view, t), 0) << int(view) << " at " << t;
            if (!phoneAnimations().keyframes(view).alpha.isEmpty()) {
                EXPECT_DOUBLE_EQ(alpha(phoneAnimations(), view, t), 1) << int(view) << " at " << t;
            }
        }
    }
    // Box 1 runs from page -2.4 at time -1 to page -0.4 at time 0.
    EXPECT_DOUBLE_EQ(phoneAnimations().keyframes(View::box1).page.valueAt(-0.5), -1.4);
    EXPECT_DOUBLE_EQ(onScreen(phoneAnimations(), View::box1, -0.5), -0.9);
    // The lesson pictures leave with page 2, the logo and phone with page 1.
    EXPECT_DOUBLE_EQ(onScreen(phoneAnimations(), View::keyboard, 2.5), -0.5);
    EXPECT_DOUBLE_EQ(onScreen(phoneAnimations(), View::logo, 1.5), -0.5);
}

TEST(OnboardingAnimations, BoxesTakeTheColumnOfTheirDevice) {
    const OnboardingAnimations tablet(DeviceProfile::tablet());
    struct Case {
        int box;
        double time;
        double phonePage;
        double tabletPage;
    };
    const Case cases[] = {
        {1, 0, -0.4, -0.6}, {1, 0.5, 0.55, 0.45}, {2, 0, 0.1, 0.4},  {4, 1, 0.12, 0.2},
        {6, 3, -2.7, -2.7}, {6, 2.5, -1.0, -1.0}, {10, 3, 0.0, 0.0}, {11, 0, 0.3, 0.25},
        {9, -2, -1, -1},    {3, 7, 5.1, 5.1},
    };
    for (const Case& c : cases) {
        const View box = OnboardingAnimations::box(c.box);
        EXPECT_DOUBLE_EQ(phoneAnimations().keyframes(box).page.valueAt(c.time), c.phonePage)
            << "box " << c.box << " at " << c.time;
        EXPECT_DOUBLE_EQ(tablet.keyframes(box).page.valueAt(c.time), c.tabletPage)
            << "box " << c.box << " at " << c.time;
    }
    for (const OnboardingAnimations* a : {&phoneAnimations(), &tablet}) {
        // At page 0 the boxes lie around the phone picture; by page 3 all are off screen, the
        // even ones to the left of 4 upwards, the others to the right.
        double left = 0;
        double right = 0;
        for (int number = 1; number <= OnboardingAnimations::boxCount; ++number) {
            const View box = OnboardingAnimations::box(number);
            left = std::min(left, onScreen(*a, box, 0));
            right = std::max(right, onScreen(*a, box, 0));
            const bool goesLeft = number == 4 || number == 6 || number == 8 || number == 10;
            EXPECT_EQ(onScreen(*a, box, 3) < -0.5, goesLeft) << number;
            EXPECT_EQ(onScreen(*a, box, 3) > 0.5, !goesLeft) << number;
        }
        EXPECT_DOUBLE_EQ(left, a == &phoneAnimations() ? -0.64 : -0.6);
        EXPECT_DOUBLE_EQ(right, a == &phoneAnimations() ? 0.6 : 0.5);
    }
}

TEST(OnboardingAnimations, PlacesTheViewsVertically) {
    OnboardingAnimations::Heights heights{};
    heights.fill(40);
    heights[std::size_t(View::screen1)] = 100;
    heights[std::size_t(View::screen2)] = 60;
    heights[std::size_t(View::output)] = 30;
    const double h = 667;
    const double centre =
        Keyframes::multipliedConstant(phoneAnimations().screen1CenterMultiplier().valueAt(0), 0, h);
    ASSERT_DOUBLE_EQ(centre, 333.5);
    const auto tops = phoneAnimations().tops(h, heights, centre, {});
    const auto top = [&](View v) { return tops[std::size_t(v)]; };
    EXPECT_DOUBLE_EQ(top(View::pageControl), h - 10 - 40);
    EXPECT_DOUBLE_EQ(top(View::logo), 60);
    EXPECT_DOUBLE_EQ(top(View::iPhone), h / 2 - 20);
    EXPECT_DOUBLE_EQ(top(View::screen1), 333.5 - 50);
    EXPECT_DOUBLE_EQ(top(View::screen2), 333.5 + 50 + 10);
    EXPECT_DOUBLE_EQ(top(View::keyboard), top(View::screen2) + 60 + 10);
    EXPECT_DOUBLE_EQ(top(View::output), top(View::screen2) + 60 + 10);
    EXPECT_DOUBLE_EQ(top(View::visibleIf), top(View::output) + 30 + 10);
    EXPECT_DOUBLE_EQ(top(View::label1), h - 60 - 40);
    EXPECT_DOUBLE_EQ(top(View::label3), 32);
    EXPECT_DOUBLE_EQ(top(View::box1), h / 2 - 102 - 20);
    EXPECT_DOUBLE_EQ(top(View::box8), h / 2 + 51 - 20);
    EXPECT_DOUBLE_EQ(top(View::box6), h / 2 - 20);

    // The first text box's centre rises from half the height to 30 % of it.
    EXPECT_DOUBLE_EQ(phoneAnimations().screen1CenterMultiplier().valueAt(1), 0.6);
    EXPECT_DOUBLE_EQ(phoneAnimations().screen1CenterMultiplier().valueAt(0.5), 0.8);
}

TEST(OnboardingAnimations, PicturesShrinkWithTheirGapsAndOffsets) {
    OnboardingAnimations::Heights heights{};
    heights.fill(20);
    const double h = 600;
    const auto tops = phoneAnimations().tops(h, heights, 200, {0.5, true});
    const auto top = [&](View v) { return tops[std::size_t(v)]; };
    EXPECT_DOUBLE_EQ(top(View::screen2), 200 + 10 + 5);
    EXPECT_DOUBLE_EQ(top(View::box1), h / 2 - 51 - 10);
    // The logo, the sentences and the dots keep their distances from the edges.
    EXPECT_DOUBLE_EQ(top(View::logo), 60);
    EXPECT_DOUBLE_EQ(top(View::label0), h - 60 - 20);
    EXPECT_DOUBLE_EQ(top(View::pageControl), h - 10 - 20);
}

namespace {

// The heights of the pictures of a look, and of its sentences at the window's width.
OnboardingAnimations::Heights introductionHeights(bool tablet, double sentence) {
    OnboardingAnimations::Heights heights{};
    heights.fill(35 * (tablet ? 1.4 : 1.0)); // the boxes
    const double picture = tablet ? 2 : 1;
    const std::pair<View, double> pictures[] = {
        {View::logo, 40},      {View::iPhone, 268}, {View::screen1, 64},   {View::screen2, 64},
        {View::keyboard, 150}, {View::output, 60},  {View::visibleIf, 76},
    };
    for (const auto& [view, height] : pictures)
        heights[std::size_t(view)] = height * picture;
    heights[std::size_t(View::pageControl)] = 40;
    for (int index = 0; index < OnboardingAnimations::labelCount; ++index)
        heights[std::size_t(OnboardingAnimations::label(index))] = sentence;
    return heights;
}

} // namespace

TEST(OnboardingAnimations, PicturesShrinkOrSentencesHideByTheRoomThereIs) {
    const OnboardingAnimations tablet(DeviceProfile::tablet());
    struct Case {
        const char* name;
        bool tablet;
        double height;
        double sentence;
        OnboardingAnimations::Fit fit;
    };
    // The page whose pictures reach furthest decides; 10 points lie between the pictures and
    // what is above and below them. The typing page: its first box's centre at 30 % of the
    // height, the keyboard's bottom 266 points (by scale) below that, the sentence 60 points
    // above the bottom. The first page: the logo's bottom (60 + 40 by scale) above the phone,
    // which is centred.
    const Case cases[] = {
        {"phone", false, 667, 60, {1, true}},
        // With the sentences the pictures would be at 206/266: they hide, and the logo and the
        // phone are what is left to keep apart, 170 points for 174 by scale.
        {"small phone", false, 480, 60, {170.0 / 174, false}},
        {"just above the small phone", false, 481, 60, {170.5 / 174, false}},
        {"a little taller", false, 520, 60, {(520 - 60 - 60 - 10 - 156.0) / 266, true}},
        // One line of sentence: room for it with pictures a little smaller.
        {"wide and short", false, 480, 30, {(480 - 60 - 30 - 10 - 144.0) / 266, true}},
        {"tablet", true, 1024, 35, {1, true}},
        // The tablet's typing page reaches 512 points by scale below its first box's centre.
        {"short tablet", true, 700, 35, {(700 - 60 - 35 - 10 - 210.0) / 512, true}},
        {"tablet at its minimum", true, 480, 70, {170.0 / 348, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OnboardingAnimations::Fit fit =
            (c.tablet ? tablet : phoneAnimations())
                .fit(c.height, introductionHeights(c.tablet, c.sentence));
        EXPECT_EQ(fit.sentencesShown, c.fit.sentencesShown);
        EXPECT_NEAR(fit.pictureScale, c.fit.pictureScale, 1e-9);
    }

    // Where the sentences hide, the fourth label heads its page nearer the top.
    const OnboardingAnimations::Heights heights{};
    EXPECT_DOUBLE_EQ(phoneAnimations().tops(480, heights, 0, {1, false})[std::size_t(View::label3)],
                     16);
    EXPECT_DOUBLE_EQ(phoneAnimations().tops(480, heights, 0, {1, true})[std::size_t(View::label3)],
                     32);
}

TEST(OnboardingAnimations, EachLabelBelongsToItsOwnPage) {
    for (int index = 0; index < OnboardingAnimations::labelCount; ++index) {
        EXPECT_EQ(phoneAnimations().keyframes(OnboardingAnimations::label(index)).page.keyframes(),
                  (std::vector<Keyframe>{{double(index), double(index)}}));
    }
}
