/*
 * Tests the presentation animators and the animation-length scale. Warp, sheet, cover and fade
 * transitions are presented over a RecordingViewController that SetUp shows as the window's root.
 * The tests check each transition's start and end state, the sheet's inset and dimming, and that a
 * transition stopped or destroyed midway reports itself unfinished. With the shortest animation
 * lengths, a transition must still complete once and only after it has begun. presentingAnimators
 * gives factories rather than animators, so each loop iteration drives a fresh instance. A last
 * test without a fixture traces how AnimationDurations scales a designed length.
 */
#include "GuiTest.h"

#include "gui/kit/AnimationDurations.h"
#include "gui/kit/Colors.h"
#include "gui/kit/LMRModalTransitionAnimator.h"
#include "gui/kit/LMRPresentationContainer.h"
#include "gui/kit/LMRSheetAnimator.h"
#include "gui/kit/LMRSheetAnimatorDelegate.h"
#include "gui/kit/LMRSnapshotView.h"
#include "gui/kit/LMRTransitionContext.h"
#include "gui/kit/LMRWarpAnimator.h"
#include "gui/kit/LMRWarpAnimatorDelegate.h"
#include "gui/kit/LayoutConstraint.h"

#include <QParallelAnimationGroup>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

using namespace quillo;
using namespace quillo::test;

namespace {
class TransitionAnimatorsTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // Every test presents from this root, so it is shown before each test body runs.
        presenter = new RecordingViewController;
        showWithRoot(presenter);
    }
    LMRPresentationContainer* container() {
        // Null when no presentation layer exists, which the sheet test checks after dismissal.
        return window().findChild<LMRPresentationContainer*>();
    }

    using Make = std::function<std::unique_ptr<LMRViewControllerAnimatedTransitioning>()>;
    // The animators of a presentation, by name.
    static std::vector<std::pair<const char*, Make>> presentingAnimators() {
        // Each factory builds a new animator on every call, so no animator state carries over
        // between loop cases.
        return {
            {"warp", [] { return std::make_unique<LMRWarpAnimator>(true); }},
            {"sheet",
             [] {
                 return std::make_unique<LMRSheetAnimator>(true, EdgeOffset{20, 40});
             }},
            {"cover",
             [] {
                 return std::make_unique<LMRModalTransitionAnimator>(
                     LMRViewController::ModalTransitionStyle::coverVertical, true);
             }},
            {"fade",
             [] {
                 return std::make_unique<LMRModalTransitionAnimator>(
                     LMRViewController::ModalTransitionStyle::crossDissolve, true);
             }},
        };
    }

    RecordingViewController* presenter = nullptr;
};
} // namespace

TEST_F(TransitionAnimatorsTest, TheWarpZoomsAPictureWhileTheScreenWaitsHidden) {
    auto* badge = new RecordingViewController;
    badge->setTransitioningDelegate(std::make_shared<LMRWarpAnimatorDelegate>());
    bool presented = false;
    presenter->presentViewController(badge, true, [&] { presented = true; });

    // Read in the same turn as the presentation, while the warp is still at its start.
    auto* picture = container()->findChild<LMRSnapshotView*>();
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(badge->isVisible());
    EXPECT_GT(picture->scale(), 1.0) << "it starts 3.2 times larger";
    EXPECT_LT(picture->opacity(), 1.0);
    ASSERT_TRUE(waitFor([&] { return presented; }));
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->geometry(), container()->rect()) << "the screen fills its layer";

    // The QPointer turns null once the dismissed controller is deleted.
    QPointer<RecordingViewController> gone(badge);
    bool dismissed = false;
    badge->dismissViewController(true, [&] { dismissed = true; });
    EXPECT_FALSE(badge->isVisible());
    ASSERT_TRUE(waitFor([&] { return dismissed; }));
    // The deletion is expected only after control returns to the event loop.
    processEvents();
    EXPECT_TRUE(gone.isNull());
}

TEST_F(TransitionAnimatorsTest, TheSheetIsACardInsetByTheEdgeOffsetOverADimmedWindow) {
    auto* report = new RecordingViewController;
    report->setTransitioningDelegate(
        std::make_shared<LMRSheetAnimatorDelegate>(EdgeOffset{20, 40}));
    bool presented = false;
    presenter->presentViewController(report, true, [&] { presented = true; });
    ASSERT_TRUE(waitFor([&] { return presented; }));

    // An offset of {20, 40} insets the card 20 points at the left and right and 40 at the top and
    // bottom.
    EXPECT_EQ(report->geometry(), window().rect().adjusted(20, 40, -20, -40));
    const QColor dimmed = container()->backgroundColor();
    EXPECT_EQ(dimmed.rgb(), QColor(Qt::black).rgb());
    // A black dim at about 84% opacity.
    EXPECT_NEAR(dimmed.alphaF(), 0.84, 0.01);

    window().resize(414, 736);
    // 414 wide less 20 on each side gives 374.
    ASSERT_TRUE(waitFor([&] { return report->width() == 414 - 40; }))
        << "the card keeps its offset as the window changes size";

    bool dismissed = false;
    report->dismissViewController(true, [&] { dismissed = true; });
    ASSERT_TRUE(waitFor([&] { return dismissed; }));
    processEvents();
    // The layer is removed along with the dismissed sheet.
    EXPECT_EQ(container(), nullptr);
}

TEST_F(TransitionAnimatorsTest, TheSheetsDefaultOffsetSuitsATablet) {
    window().resize(768, 1024);
    auto* sheet = new RecordingViewController;
    sheet->setTransitioningDelegate(std::make_shared<LMRSheetAnimatorDelegate>());
    bool presented = false;
    presenter->presentViewController(sheet, true, [&] { presented = true; });
    ASSERT_TRUE(waitFor([&] { return presented; }));
    // With no offset given, a 768×1024 window gives a card inset 110 horizontally and 140
    // vertically: 548 by 744.
    EXPECT_EQ(sheet->geometry(), QRect(110, 140, 768 - 220, 1024 - 280));
}

TEST_F(TransitionAnimatorsTest, AnInterruptedTransitionReportsItselfUnfinished) {
    enum class Ending { runs, stopped, destroyed };
    // Four animators times three endings makes twelve cases.
    for (const auto& [name, make] : presentingAnimators()) {
        for (const Ending ending : {Ending::runs, Ending::stopped, Ending::destroyed}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(int(ending)));
            // A QPointer, so the delete at the end of each case deletes null after the destroyed
            // case has already deleted the container.
            QPointer<LMRPresentationContainer> container = new LMRPresentationContainer(&window());
            auto* sheet = new RecordingViewController;
            container->placeContentView(sheet);
            sheet->hide();
            // Optional, so a completion that never ran is told apart from one that reported false.
            std::optional<bool> finished;
            const auto animator = make();
            animator->animateTransition(std::make_shared<LMRTransitionContext>(
                container, presenter, sheet, [&](bool flag) { finished = flag; }));
            // The stopped case needs the animator's group to exist as a child of the container.
            auto* animation = container->findChild<QParallelAnimationGroup*>();
            ASSERT_NE(animation, nullptr);
            switch (ending) {
            case Ending::runs:
                ASSERT_TRUE(waitFor([&] { return finished.has_value(); }));
                EXPECT_TRUE(*finished);
                break;
            case Ending::stopped:
                animation->stop();
                // Stopping reports false at once, before control returns to the event loop.
                EXPECT_EQ(finished, false);
                break;
            case Ending::destroyed:
                // Destroying the container takes its animation with it, and the completion still
                // reports false.
                delete container.data();
                EXPECT_EQ(finished, false);
                break;
            }
            delete container.data();
            processEvents();
        }
    }
}

// The widget tests run every animation at the shortest length. A transition still ends as at
// full length: once, finished, and after it has begun.
TEST_F(TransitionAnimatorsTest, AShortestTransitionCompletesOnceWithItsEndState) {
    // Precondition: the widget tests run with a scale of 0, the shortest lengths.
    ASSERT_EQ(AnimationDurations::scale(), 0);
    for (const auto& [name, make] : presentingAnimators()) {
        SCOPED_TRACE(name);
        auto* container = new LMRPresentationContainer(&window());
        container->setGeometry(window().rect());
        container->show();
        auto* sheet = new RecordingViewController;
        container->placeContentView(sheet);
        sheet->hide();
        QList<bool> completions;
        const auto animator = make();
        animator->animateTransition(std::make_shared<LMRTransitionContext>(
            container, presenter, sheet, [&](bool flag) { completions.append(flag); }));
        // Even at the shortest length, the completion must not run inside animateTransition
        // itself.
        EXPECT_TRUE(completions.isEmpty()) << "never before the transition has begun";
        ASSERT_TRUE(waitFor([&] { return !completions.isEmpty(); }));
        // Runs anything left, so a second completion would show up in the list.
        finishAnimations();
        EXPECT_EQ(completions, QList<bool>{true});
        delete container;
        processEvents();
    }
}

TEST_F(TransitionAnimatorsTest, AShortestConstraintMoveEndsAtItsConstantAndCompletesOnce) {
    LayoutConstraint constraint(0);
    QObject screen;
    int completions = 0;
    // Asks for a move to -276 over 0.25 seconds. The screen object is the move's context, and the
    // completion counts its calls.
    constraint.animateToConstant(-276, 0.25, &screen, [&] { ++completions; });
    EXPECT_EQ(constraint.shownConstant(), 0) << "the move has not begun yet";
    ASSERT_TRUE(waitFor([&] { return completions > 0; }));
    finishAnimations();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(constraint.shownConstant(), -276);
}

// The cases trace as follows. A scale of 1 keeps 250 ms, and a scale of 0.5 gives 125. A scale of
// 0 gives 1 ms, not 0, unless the designed length is itself 0. A negative scale behaves like 0.
// Each case is checked in milliseconds and in seconds (250 ms as 0.25 s), which must agree.
TEST(AnimationDurationsTest, AScaledLengthIsNeverBelowATickUnlessThereIsNoAnimation) {
    // Saved so it can be restored after the loop, because setScale changes it for every later
    // test.
    const double scale = AnimationDurations::scale();
    const struct {
        double scale;
        int designedMilliseconds;
        int milliseconds;
    } cases[] = {
        {1, 250, 250}, {1, 0, 0}, {0.5, 250, 125}, {0, 250, 1}, {0, 0, 0}, {-1, 250, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " x " << c.designedMilliseconds);
        AnimationDurations::setScale(c.scale);
        EXPECT_EQ(AnimationDurations::fromMilliseconds(c.designedMilliseconds), c.milliseconds);
        EXPECT_EQ(AnimationDurations::fromSeconds(c.designedMilliseconds / 1000.0), c.milliseconds);
    }
    AnimationDurations::setScale(scale);
}
