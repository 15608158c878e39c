/*
 * Exercises the application window through Qt's test harness. It checks how resizing the window
 * drives the current device profile, how a profile sets the window's start size and minimum, and
 * when work queued for the first painted frame runs. Most tests use the fixture's window(),
 * showWithRoot() and waitFor(). Two tests build their own LMRWindow, and each calls
 * DeviceProfile::setCurrent before constructing it, because the profile decides the new window's
 * size.
 */
#include "GuiTest.h"

#include "core/style/Device.h"

#include <QBoxLayout>
#include <QTest>

using namespace quillo;
using namespace quillo::test;

namespace {
class WindowTest : public GuiTest {};

// Counts the frames painted of it.
class PaintCounter : public RecordingViewController {
public:
    // Incremented by every paintEvent. The whenPainted test reads it from inside its action to
    // show that the action ran after at least one frame.
    int paints = 0;

protected:
    // Only counts the event and draws nothing, so the count is the sole effect of a frame.
    void paintEvent(QPaintEvent*) override { ++paints; }
};

class ProfileWatcher : public RecordingViewController {
public:
    // Each profile change appends the profile that was in force before it, so a test can count the
    // changes and check what each one replaced.
    void deviceProfileDidChange(const DeviceProfile& previous) override {
        previousProfiles.append(previous);
    }
    QList<DeviceProfile> previousProfiles;
};
} // namespace

TEST_F(WindowTest, TheDeviceProfileFollowsTheWindowAndAPhoneStaysAPhone) {
    auto* root = new ProfileWatcher;
    showWithRoot(root);
    // Under the default profile the window starts at 375 by 667.
    EXPECT_EQ(window().size(), QSize(375, 667));

    // The profile follows the resize only after events run, so the test waits for the new width
    // before it checks the device query and the single change notice.
    window().resize(414, 736);
    ASSERT_TRUE(waitFor([] { return DeviceProfile::current().width() == 414; }));
    EXPECT_TRUE(Device::iPhone7Plus());
    ASSERT_EQ(root->previousProfiles.size(), 1);
    // The one recorded previous profile is the phone profile that was in force before the resize.
    EXPECT_EQ(root->previousProfiles[0], DeviceProfile::phone());

    // A window wider than it is tall still reports the phone idiom and portrait orientation.
    window().resize(900, 600);
    ASSERT_TRUE(waitFor([] { return DeviceProfile::current().width() == 900; }));
    EXPECT_TRUE(Device::iPhone()) << "the idiom comes from the command line, not the size";
    EXPECT_TRUE(Device::portrait()) << "a phone's interface does not turn";
}

TEST_F(WindowTest, ATabletTurnsWithItsWindow) {
    // A 768 by 1024 tablet profile gives a 768 by 1024 window before it is shown.
    DeviceProfile::setCurrent(DeviceProfile::tablet(768, 1024));
    LMRWindow tabletWindow;
    tabletWindow.setRootViewController(new RecordingViewController);
    EXPECT_EQ(tabletWindow.size(), QSize(768, 1024));
    tabletWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabletWindow));
    // Swapping width and height turns the tablet to landscape, and the specific device type stays
    // the regular tablet.
    tabletWindow.resize(1024, 768);
    ASSERT_TRUE(waitFor([] { return Device::landscape(); }));
    EXPECT_EQ(Device::specificDevice(), DeviceType::iPadRegular);
}

// The window never gets smaller than the smallest window every screen of its look lays out in,
// unless it starts smaller; a screen in it that needs more room does not make it larger.
TEST_F(WindowTest, TheMinimumIsTheLooksSmallestOrTheStartSize) {
    // The expected minimum is the profile's smallest size in each dimension, unless the start is
    // smaller in that dimension. For example, a phone started at 300 by 533 takes its width from
    // the start and its height from the 480 floor, giving 300 by 480.
    const struct {
        const char* name;
        DeviceProfile look;
        QSize start;
        QSize minimum;
    } cases[] = {
        {"phone", DeviceProfile::phone(), {375, 667}, {320, 480}},
        {"smallest phone", DeviceProfile::phone(320, 480), {320, 480}, {320, 480}},
        {"wide phone", DeviceProfile::phone(), {1280, 800}, {320, 480}},
        {"phone fitted to a small screen", DeviceProfile::phone(), {300, 533}, {300, 480}},
        {"tablet", DeviceProfile::tablet(), {768, 1024}, {600, 480}},
        {"tablet fitted to a small screen", DeviceProfile::tablet(), {576, 768}, {576, 480}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceProfile::setCurrent(c.look);
        LMRWindow shown;
        shown.setStartSize(c.start);
        auto* root = new RecordingViewController;
        // A screen whose layout asks for more than any window gives.
        auto* layout = new QVBoxLayout(root);
        // The 2000 by 2000 demand exceeds every start size, so any growth of the size or minimum
        // would show that the layout had been obeyed.
        auto* tall = new QWidget;
        tall->setMinimumSize(2000, 2000);
        layout->addWidget(tall);
        shown.setRootViewController(root);
        shown.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
        // Lets pending layout events run first, so any enlargement they could cause is already
        // visible when the sizes are checked.
        processEvents();
        EXPECT_EQ(shown.size(), c.start);
        EXPECT_EQ(shown.minimumSize(), c.minimum);
        // Resizing to exactly the expected minimum must succeed, which shows that the layout has
        // not raised the limit.
        shown.resize(c.minimum);
        EXPECT_EQ(shown.size(), c.minimum);
    }
    // Restores the phone profile so later tests do not inherit the last case's tablet profile.
    DeviceProfile::setCurrent(DeviceProfile::phone());
}

TEST_F(WindowTest, WorkLeftForAfterTheFirstFrameRunsOnceThatFrameIsPainted) {
    auto* root = new PaintCounter;
    int paintsSeen = -1;
    // Registered before the window is shown, so it must wait for the first frame. It records the
    // paint count at the moment it runs.
    window().whenPainted(root, [&] { paintsSeen = root->paints; });
    // This context is deleted before any frame, so its action must never run.
    auto* gone = new QObject;
    bool goneRan = false;
    window().whenPainted(gone, [&] { goneRan = true; });
    delete gone;
    EXPECT_FALSE(window().isPainted());

    showWithRoot(root);
    // paintsSeen stays -1 until the first action has run.
    ASSERT_TRUE(waitFor([&] { return paintsSeen >= 0; }));
    EXPECT_GE(paintsSeen, 1) << "the action came after the frame";
    EXPECT_TRUE(window().isPainted());
    EXPECT_FALSE(goneRan) << "its context went before the frame";

    bool ranAtOnce = false;
    // Once the window has been painted, a new action runs inside whenPainted, before the call
    // returns.
    window().whenPainted(root, [&] { ranAtOnce = true; });
    EXPECT_TRUE(ranAtOnce);
}
