#include "GuiTest.h"

#include "platform/Device.h"

#include <QTest>

using namespace quillo;
using namespace quillo::test;

namespace {
class WindowTest : public GuiTest {};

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
