#include "GuiTest.h"

#include "kit/Colors.h"
#include "kit/LMRPresentationContainer.h"
#include "kit/LMRSheetAnimatorDelegate.h"
#include "kit/LMRSnapshotView.h"
#include "kit/LMRWarpAnimatorDelegate.h"

#include <QPointer>

using namespace quillo;
using namespace quillo::test;

namespace {
class TransitionAnimatorsTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        presenter = new RecordingViewController;
        showWithRoot(presenter);
    }
    LMRPresentationContainer* container() {
        return window().findChild<LMRPresentationContainer*>();
    }

    RecordingViewController* presenter = nullptr;
};
} // namespace

TEST_F(TransitionAnimatorsTest, TheWarpZoomsAPictureWhileTheScreenWaitsHidden) {
    auto* badge = new RecordingViewController;
    badge->setTransitioningDelegate(std::make_shared<LMRWarpAnimatorDelegate>());
    bool presented = false;
    presenter->presentViewController(badge, true, [&] { presented = true; });

    auto* picture = container()->findChild<LMRSnapshotView*>();
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(badge->isVisible());
    EXPECT_GT(picture->scale(), 1.0) << "it starts 3.2 times larger";
    EXPECT_LT(picture->opacity(), 1.0);
    ASSERT_TRUE(waitFor([&] { return presented; }));
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->geometry(), container()->rect()) << "the screen fills its layer";

    QPointer<RecordingViewController> gone(badge);
    bool dismissed = false;
    badge->dismissViewController(true, [&] { dismissed = true; });
    EXPECT_FALSE(badge->isVisible());
    ASSERT_TRUE(waitFor([&] { return dismissed; }));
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

    EXPECT_EQ(report->geometry(), window().rect().adjusted(20, 40, -20, -40));
    const QColor dimmed = container()->backgroundColor();
    EXPECT_EQ(dimmed.rgb(), QColor(Qt::black).rgb());
    EXPECT_NEAR(dimmed.alphaF(), 0.84, 0.01);

    window().resize(414, 736);
    ASSERT_TRUE(waitFor([&] { return report->width() == 414 - 40; }))
        << "the card keeps its offset as the window changes size";

    bool dismissed = false;
    report->dismissViewController(true, [&] { dismissed = true; });
    ASSERT_TRUE(waitFor([&] { return dismissed; }));
    processEvents();
    EXPECT_EQ(container(), nullptr);
}

TEST_F(TransitionAnimatorsTest, TheSheetsDefaultOffsetSuitsATablet) {
    window().resize(768, 1024);
    auto* sheet = new RecordingViewController;
    sheet->setTransitioningDelegate(std::make_shared<LMRSheetAnimatorDelegate>());
    bool presented = false;
    presenter->presentViewController(sheet, true, [&] { presented = true; });
    ASSERT_TRUE(waitFor([&] { return presented; }));
    EXPECT_EQ(sheet->geometry(), QRect(110, 140, 768 - 220, 1024 - 280));
}
