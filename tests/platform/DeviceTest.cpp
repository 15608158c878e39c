#include "core/style/Device.h"
#include "core/constants/UIConstants.h"
#include "core/style/Font.h"
#include "support/TestEnvironment.h"

using namespace quillo;

namespace {
DeviceProfile landscapeTablet(double w, double h) {
    DeviceProfile p = DeviceProfile::tablet(w, h);
    p.orientation = DeviceProfile::Orientation::Landscape;
    return p;
}
} // namespace

TEST(Device, SpecificDeviceByIdiomAndSize) {
    struct Case {
        DeviceProfile profile;
        DeviceType type;
    };
    DeviceProfile unknownOrientation = DeviceProfile::tablet(768, 1024);
    unknownOrientation.orientation = DeviceProfile::Orientation::Unknown;
    const Case cases[] = {
        {DeviceProfile::phone(320, 480), DeviceType::iPhone4S},
        {DeviceProfile::phone(320, 568), DeviceType::iPhoneSE},
        {DeviceProfile::phone(375, 667), DeviceType::iPhone7},
        {DeviceProfile::phone(414, 736), DeviceType::iPhone7Plus},
        {DeviceProfile::phone(375, 812), DeviceType::unknown},
        {DeviceProfile::tablet(768, 1024), DeviceType::iPadRegular},
        {landscapeTablet(1024, 768), DeviceType::iPadRegular},
        {DeviceProfile::tablet(1024, 1366), DeviceType::iPadPro},
        {landscapeTablet(1366, 1024), DeviceType::iPadPro},
        {DeviceProfile::tablet(834, 1112), DeviceType::unknown},
        {unknownOrientation, DeviceType::unknown},
        // A phone-sized window with the tablet idiom is no phone.
        {DeviceProfile{
             DeviceProfile::Idiom::Pad, {375, 667}, DeviceProfile::Orientation::Portrait, 2},
         DeviceType::unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.profile.width() << "x" << c.profile.height());
        EXPECT_EQ(Device::specificDevice(c.profile), c.type);
    }
    EXPECT_TRUE(Device::iPhoneNarrow(DeviceProfile::phone(320, 480)));
    EXPECT_TRUE(Device::iPhoneNarrow(DeviceProfile::phone(320, 568)));
    EXPECT_FALSE(Device::iPhoneNarrow(DeviceProfile::phone(375, 667)));
}

TEST(Device, LayoutMetricsByWidth) {
    struct Case {
        DeviceProfile profile;
        double side, contentWidth, pageContentWidth, bannerWidth, scaledSpacing;
        int badgeColumns;
    };
    const Case cases[] = {
        {DeviceProfile::phone(320, 480), 16, 288, 288, 304, 16, 3},
        {DeviceProfile::phone(375, 667), 16, 343, 343, 359, 32, 4},
        {DeviceProfile::phone(414, 736), 24, 366, 366, 398, 48, 4},
        {DeviceProfile::tablet(768, 1024), 40, 375, 600, 600, 32, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.profile.width());
        EXPECT_EQ(UIConstants::layoutMargins(c.profile).left(), c.side);
        EXPECT_EQ(UIConstants::layoutMargins(c.profile).right(), c.side);
        EXPECT_EQ(UIConstants::contentWidth(c.profile), c.contentWidth);
        EXPECT_EQ(UIConstants::pageContentWidth(c.profile), c.pageContentWidth);
        EXPECT_EQ(UIConstants::bannerWidth(c.profile), c.bannerWidth);
        EXPECT_EQ(UIConstants::scaledSpacing(c.profile), c.scaledSpacing);
        EXPECT_EQ(UIConstants::badgeColumns(c.profile), c.badgeColumns);
    }
    EXPECT_EQ(UIConstants::layoutMargins(DeviceProfile::phone()).top(), 16);
    EXPECT_EQ(UIConstants::layoutMargins(DeviceProfile::tablet()).top(), 24);
    EXPECT_EQ(UIConstants::pageWidth(DeviceProfile::phone(414, 736)), 414);
    EXPECT_EQ(UIConstants::pageWidth(DeviceProfile::tablet()), 600);
    EXPECT_EQ(UIConstants::buttonSize(DeviceProfile::phone()), QSizeF(343, 52));
}

class FontTest : public test::IsolatedTest {};

TEST_F(FontTest, CodeAndTitleFontsFollowTheDeviceClass) {
    EXPECT_EQ(Font::code(), Font(QStringLiteral("Menlo-Regular"), 15.5));
    EXPECT_EQ(Font::title(), Font(QStringLiteral("GothamRounded-Book"), 24));
    DeviceProfile::setCurrent(DeviceProfile::phone(320, 568));
    EXPECT_EQ(Font::title().pointSize(), 20);
    DeviceProfile::setCurrent(DeviceProfile::tablet());
    EXPECT_EQ(Font::title().pointSize(), 32);
    EXPECT_EQ(Font::code().pointSize(), 17.5);
    EXPECT_EQ(Font::bookItalicWithSize(16).name(), u"GothamRounded-BookItalic");
    EXPECT_TRUE(Font::boldWithSize(16).isBold());
    EXPECT_TRUE(Font::bookItalicWithSize(16).isItalic());
    EXPECT_EQ(int(FontWeight::boldItalic), 7) << "eight weights, the italics last";
}

TEST(DeviceProfile, NamesFromTheCommandLine) {
    EXPECT_EQ(DeviceProfile::fromName(QStringLiteral("phone")), DeviceProfile::phone());
    EXPECT_EQ(DeviceProfile::fromName(QStringLiteral("tablet"))->idiom, DeviceProfile::Idiom::Pad);
    EXPECT_EQ(DeviceProfile::fromName(QStringLiteral("1024x768"))->orientation,
              DeviceProfile::Orientation::Landscape);
    EXPECT_EQ(DeviceProfile::fromName(QStringLiteral("414x736")), DeviceProfile::phone(414, 736));
    EXPECT_FALSE(DeviceProfile::fromName(QStringLiteral("watch")));
}

TEST(Device, ModelNamesFromHardwareIdentifiers) {
    struct Case {
        const char* identifier;
        double width;
        int type;
        const char* name;
    };
    const Case cases[] = {
        {"iPhone8,1", 375, 13, "iPhone 6S"},
        {"iPhone1,1", 320, 5, "iPhone 1G"},
        {"iPhone10,3", 375, 32, "Unknown iPhone"}, // only the exact identifiers under 1
        {"iPad11,1", 768, 22, "iPad 1G"},
        {"iPod7,1", 320, 21, "iPod touch 7G"},
        {"AppleTV5,3", 1920, 35, "Unknown Apple TV"},
        {"AppleTV2,1", 1920, 29, "Apple TV 2G"},
        {"x86_64", 375, 2, "iPhone Simulator"},
        {"x86_64", 1024, 3, "iPad Simulator"},
        {"i386", 375, 2, "iPhone Simulator"},
        {"iFPGA", 0, 36, "iFPGA"},
        {"arm64", 375, 0, "Unknown iOS device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        const int type = Device::platformType(QString::fromLatin1(c.identifier), c.width);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(Device::platformString(type), QString::fromLatin1(c.name));
    }
    EXPECT_EQ(Device::platformString(31), u"Apple TV 4G");
    EXPECT_EQ(Device::platformString(4), u"Apple TV Simulator");
    EXPECT_EQ(Device::platformString(37), u"Unknown iOS device");
    EXPECT_EQ(Device::deviceFamily(QStringLiteral("iPad3,1")), 2);
    EXPECT_EQ(Device::deviceFamily(QStringLiteral("x86_64")), 4);
}
