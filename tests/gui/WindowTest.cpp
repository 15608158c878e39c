#include "GuiTest.h"

#include "core/style/Device.h"

#include <QTest>

using namespace quillo;
using namespace quillo::test;

namespace {
class WindowTest : public GuiTest {};

// Counts the frames painted of it.
class PaintCounter : public RecordingViewController {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

class ProfileWatcher : public RecordingViewController {
public:
    void deviceProfileDidChange(const DeviceProfile& previous) override {
        previousProfiles.append(previous);
    }
    QList<DeviceProfile> previousProfiles;
};
} // namespace

TEST_F(WindowTest, TheDeviceProfileFollowsTheWindowAndAPhoneStaysAPhone) {
    auto* root = new ProfileWatcher;
    showWithRoot(root);
    EXPECT_EQ(window().size(), QSize(375, 667));

    window().resize(414, 736);
    ASSERT_TRUE(waitFor([] { return DeviceProfile::current().width() == 414; }));
    EXPECT_TRUE(Device::iPhone7Plus());
    ASSERT_EQ(root->previousProfiles.size(), 1);
    EXPECT_EQ(root->previousProfiles[0], DeviceProfile::phone());

    window().resize(900, 600);
    ASSERT_TRUE(waitFor([] { return DeviceProfile::current().width() == 900; }));
    EXPECT_TRUE(Device::iPhone()) << "the idiom comes from the command line, not the size";
    EXPECT_TRUE(Device::portrait()) << "a phone's interface does not turn";
}

TEST_F(WindowTest, ATabletTurnsWithItsWindow) {
    DeviceProfile::setCurrent(DeviceProfile::tablet(768, 1024));
    LMRWindow tabletWindow;
    tabletWindow.setRootViewController(new RecordingViewController);
    EXPECT_EQ(tabletWindow.size(), QSize(768, 1024));
    tabletWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabletWindow));
    tabletWindow.resize(1024, 768);
    ASSERT_TRUE(waitFor([] { return Device::landscape(); }));
    EXPECT_EQ(Device::specificDevice(), DeviceType::iPadRegular);
}

TEST_F(WindowTest, WorkLeftForAfterTheFirstFrameRunsOnceThatFrameIsPainted) {
    auto* root = new PaintCounter;
    int paintsSeen = -1;
    window().whenPainted(root, [&] { paintsSeen = root->paints; });
    auto* gone = new QObject;
    bool goneRan = false;
    window().whenPainted(gone, [&] { goneRan = true; });
    delete gone;
    EXPECT_FALSE(window().isPainted());

    showWithRoot(root);
    ASSERT_TRUE(waitFor([&] { return paintsSeen >= 0; }));
    EXPECT_GE(paintsSeen, 1) << "the action came after the frame";
    EXPECT_TRUE(window().isPainted());
    EXPECT_FALSE(goneRan) << "its context went before the frame";

    bool ranAtOnce = false;
    window().whenPainted(root, [&] { ranAtOnce = true; });
    EXPECT_TRUE(ranAtOnce);
}
