/*
 * Checks the geometry helpers behind buttons, separators, device profiles and the start window
 * against numbers worked by hand, mostly without a fixture. The window-fit test sets the global
 * current device profile for each case and sets it back to the phone profile at the end.
 */
#include "GuiTest.h"

#include "gui/app/WindowFit.h"
#include "gui/kit/ButtonContentLayout.h"
#include "gui/kit/SeparatorGeometry.h"
#include "gui/kit/WindowDeviceProfile.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

#include <optional>

using namespace quillo;

TEST(ButtonContentLayout, InsetsAreSetFromWhatTheButtonShowsNeverShifted) {
    using Insets = ButtonContentLayout::Insets;
    // With both parts shown, the first margins get -10 on the left and the second -10 on the
    // right. With only one part shown there is nothing to separate, so both stay zero.
    const Insets both{QMarginsF(-10, 0, 0, 0), QMarginsF(0, 0, -10, 0)};
    EXPECT_EQ(ButtonContentLayout::insets(true, true), both);
    // Asking again (a second title or image change) gives the same, not another -10.
    EXPECT_EQ(ButtonContentLayout::insets(true, true), both);
    EXPECT_EQ(ButtonContentLayout::insets(true, false), Insets{});
    EXPECT_EQ(ButtonContentLayout::insets(false, true), Insets{});
}

TEST(ButtonContentLayout, ImageAndTitleAreCentredTogetherTenPointsApart) {
    const QRectF bounds(0, 0, 200, 50);
    const QMarginsF content(0, 2.5, 0, 2.5);
    // The margins of 2.5 leave a height of 45, so the 20-high rects sit at y = 2.5 + (45 - 20) / 2
    // = 15.
    const auto rects = ButtonContentLayout::contentRects(bounds, content, {20, 20}, {60, 20},
                                                         ButtonContentLayout::insets(true, true));
    // Together 80 wide around x = 100, then each moved 5 away from the other.
    EXPECT_EQ(rects.image, QRectF(55, 15, 20, 20));
    EXPECT_EQ(rects.title, QRectF(85, 15, 60, 20));
    EXPECT_DOUBLE_EQ(rects.title.left() - rects.image.right(), 10);

    const auto titleOnly = ButtonContentLayout::contentRects(
        bounds, content, {}, {60, 20}, ButtonContentLayout::insets(true, false));
    // The title alone, 60 wide and centred on 100, starts at 70.
    EXPECT_EQ(titleOnly.title, QRectF(70, 15, 60, 20));
}

TEST(SeparatorGeometry, ARuleShortOfEachSideBrokenAroundTheText) {
    const QRectF bounds(0, 0, 200, 13);
    // Half of 13 rounds up to 7.
    EXPECT_EQ(SeparatorGeometry::ruleSegments(bounds, std::nullopt),
              (QList<QLineF>{QLineF(5, 7, 195, 7)}));
    // A text 40 wide opens a 60-wide gap around the centre at 100, from 70 to 130, while the outer
    // ends stay 5 in from each side.
    EXPECT_EQ(SeparatorGeometry::ruleSegments(bounds, 40.0),
              (QList<QLineF>{QLineF(5, 7, 70, 7), QLineF(130, 7, 195, 7)}));
}

TEST(WindowDeviceProfile, TheIdiomStaysWhileSizeAndOrientationFollowTheWindow) {
    using Orientation = DeviceProfile::Orientation;
    const DeviceProfile phone = DeviceProfile::phone();

    // A phone window made as wide as a tablet is still a phone.
    const DeviceProfile wide = WindowDeviceProfile::forWindowSize(phone, {1024, 768}, true);
    EXPECT_EQ(wide.idiom, DeviceProfile::Idiom::Phone);
    EXPECT_EQ(wide.screenSize, QSizeF(1024, 768));
    EXPECT_EQ(wide.orientation, Orientation::Landscape);
    EXPECT_EQ(wide.scale, phone.scale);

    // An interface that does not rotate keeps its orientation.
    EXPECT_EQ(WindowDeviceProfile::forWindowSize(phone, {667, 375}, false).orientation,
              Orientation::Portrait);

    // A tablet profile made landscape becomes portrait in a tall window, and its idiom stays Pad.
    const DeviceProfile tablet =
        WindowDeviceProfile::forWindowSize(DeviceProfile::tablet(1024, 768), {768, 1024}, true);
    EXPECT_EQ(tablet.idiom, DeviceProfile::Idiom::Pad);
    EXPECT_EQ(tablet.orientation, Orientation::Portrait);
}

TEST(WindowFit, AWindowTooLargeForTheScreenTakesTheRoomThereIsInEachDirection) {
    struct Case {
        const char* name;
        DeviceProfile look;
        QSizeF available;
        QSize size;
        QSize minimum;
    };
    const DeviceProfile phone = DeviceProfile::phone();
    const DeviceProfile tablet = DeviceProfile::tablet();
    const Case cases[] = {
        {"phone on a desktop", phone, {1920, 1050}, {375, 667}, {320, 480}},
        // A 1920x1200 screen at twice the scale: the width is all there.
        {"phone on a short screen", phone, {960, 600}, {375, 552}, {320, 480}},
        {"phone on a 1280x1024 screen at twice the scale",
         phone,
         {640, 512},
         {375, 464},
         {320, 464}},
        {"tablet on a laptop", tablet, {1366, 738}, {768, 690}, {600, 480}},
        {"tablet on a narrow screen", tablet, {700, 1200}, {684, 1024}, {600, 480}},
        {"tablet just fits with its frame", tablet, {784, 1072}, {768, 1024}, {600, 480}},
        {"no screen yet", tablet, {0, 0}, {768, 1024}, {600, 480}},
        {"a tiny screen", phone, {200, 300}, {184, 252}, {184, 252}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The current look is set before the window is made, because each case expects that look's
        // minimum.
        DeviceProfile::setCurrent(c.look);
        // When the room is too small, the fitted size is the room less 16 across and 48 down, e.g.
        // 700 - 16 = 684 and 738 - 48 = 690. Otherwise the look's screen size is kept, as it is
        // for room of 0 x 0.
        const QSizeF fitted = WindowFit::fittedSize(c.look.screenSize, c.available);
        EXPECT_EQ(fitted.toSize(), c.size);
        LMRWindow window;
        window.setStartSize(fitted.toSize());
        EXPECT_EQ(window.size(), c.size);
        // The minimum shrinks to the fitted size where the fitted size is below it, as with 320 x
        // 464 and 184 x 252.
        EXPECT_EQ(window.minimumSize(), c.minimum) << "the look's minimum, where the room has it";
    }
    // Later tests expect the phone look to be current again.
    DeviceProfile::setCurrent(phone);
}
