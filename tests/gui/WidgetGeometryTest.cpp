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
    const auto rects = ButtonContentLayout::contentRects(bounds, content, {20, 20}, {60, 20},
                                                         ButtonContentLayout::insets(true, true));
    // Together 80 wide around x = 100, then each moved 5 away from the other.
    EXPECT_EQ(rects.image, QRectF(55, 15, 20, 20));
    EXPECT_EQ(rects.title, QRectF(85, 15, 60, 20));
    EXPECT_DOUBLE_EQ(rects.title.left() - rects.image.right(), 10);

    const auto titleOnly = ButtonContentLayout::contentRects(
        bounds, content, {}, {60, 20}, ButtonContentLayout::insets(true, false));
    EXPECT_EQ(titleOnly.title, QRectF(70, 15, 60, 20));
}

TEST(SeparatorGeometry, ARuleShortOfEachSideBrokenAroundTheText) {
    const QRectF bounds(0, 0, 200, 13);
    // Half of 13 rounds up to 7.
    EXPECT_EQ(SeparatorGeometry::ruleSegments(bounds, std::nullopt),
              (QList<QLineF>{QLineF(5, 7, 195, 7)}));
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

    const DeviceProfile tablet =
        WindowDeviceProfile::forWindowSize(DeviceProfile::tablet(1024, 768), {768, 1024}, true);
    EXPECT_EQ(tablet.idiom, DeviceProfile::Idiom::Pad);
    EXPECT_EQ(tablet.orientation, Orientation::Portrait);
}

TEST(WindowFit, AWindowTooLargeForTheScreenKeepsItsShapeAtASizeThatFits) {
    struct Case {
        const char* name;
        QSizeF window;
        QSizeF available;
        std::optional<double> scale;
    };
    const Case cases[] = {
        {"phone on a desktop", {375, 667}, {1920, 1050}, std::nullopt},
        {"tablet on a laptop", {768, 1024}, {1366, 738}, 0.67},
        {"landscape tablet, height decides", {1024, 768}, {1280, 800}, 0.97},
        {"tablet just fits with its frame", {768, 1024}, {784, 1072}, std::nullopt},
        {"no screen yet", {768, 1024}, {0, 0}, std::nullopt},
        {"a tiny screen stops at the least scale",
         {768, 1024},
         {120, 120},
         WindowFit::minimumScale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<double> scale = WindowFit::scaleToFit(c.window, c.available);
        ASSERT_EQ(scale.has_value(), c.scale.has_value());
        EXPECT_EQ(WindowFit::fittedSize(c.window, c.available),
                  scale ? c.window * *scale : c.window);
        if (!scale)
            continue;
        EXPECT_DOUBLE_EQ(*scale, *c.scale);
        if (*scale > WindowFit::minimumScale) {
            const QSizeF outer = c.window * *scale + WindowFit::frameAllowance;
            EXPECT_LE(outer.width(), c.available.width());
            EXPECT_LE(outer.height(), c.available.height()) << "within the available area";
        }
    }
}
