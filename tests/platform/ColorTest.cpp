#include "core/style/Color.h"

#include <gtest/gtest.h>

using namespace quillo;

namespace {
void expectRgb(const Color& c, int r, int g, int b) {
    EXPECT_DOUBLE_EQ(c.red(), r / 255.0);
    EXPECT_DOUBLE_EQ(c.green(), g / 255.0);
    EXPECT_DOUBLE_EQ(c.blue(), b / 255.0);
    EXPECT_DOUBLE_EQ(c.alpha(), 1.0);
}
} // namespace

TEST(Color, HexStringsReadLikeTheHexScanner) {
    struct Case {
        const char16_t* hex;
        int r, g, b;
    };
    const Case cases[] = {
        {u"#3F9BFF", 0x3F, 0x9B, 0xFF},
        {u"3F9BFF", 0x3F, 0x9B, 0xFF},
        {u"#3F#9B#FF", 0x3F, 0x9B, 0xFF}, // every "#" is ignored
        {u"FFF", 0x00, 0x0F, 0xFF},       // short forms are not expanded
        {u"80FF0000", 0xFF, 0x00, 0x00},  // the first pair of eight digits is lost
        {u"FF000080", 0x00, 0x00, 0x80},
        {u"7b59c0xyz", 0x7B, 0x59, 0xC0},    // reading stops at the first non-hex letter
        {u"  0x1FB949", 0x1F, 0xB9, 0x49},   // blanks and a 0x prefix are skipped
        {u"FFFFFFFFFFFF", 0xFF, 0xFF, 0xFF}, // past 32 bits: all bits set
        {u"", 0, 0, 0},                      // nothing to read: opaque black
        {u"zz", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.hex).toStdString());
        expectRgb(Color::colorWithHexString(c.hex), c.r, c.g, c.b);
    }
}

TEST(Color, HexStringFromColorTruncatesAndDropsAlpha) {
    EXPECT_EQ(Color::hexStringFromColor(Color::colorWithHexString(u"7b59c0")), u"#7B59C0");
    EXPECT_EQ(Color::hexStringFromColor(Color::white(0.5)), u"#7F7F7F");
    EXPECT_EQ(Color::hexStringFromColor(Color::white(0, 0.84)), u"#000000");
    EXPECT_EQ(Color::hexStringFromColor(Color::rgb(0.999, 0.5, 0.0039)), u"#FE7F00");
}

TEST(Color, NamedColoursHaveTheirValues) {
    EXPECT_EQ(Color::hexStringFromColor(Color::appColor()), u"#3F9BFF");
    EXPECT_EQ(Color::appColor(), Color::quilloBlue());
    EXPECT_EQ(Color::lessonViewModuleCorrectColor(), Color::tavoGreen());
    EXPECT_EQ(Color::lessonViewModuleWrongColor(), Color::errorColor());
    // The wrong-answer colour and the "string" span colour are close but not the same.
    EXPECT_EQ(Color::hexStringFromColor(Color::errorColor()), u"#FB5065");
    EXPECT_EQ(Color::hexStringFromColor(Color::lessonViewColorForString()), u"#EB3B50");
    EXPECT_EQ(Color::darkGray(), Color::title());
    EXPECT_EQ(Color::lessonViewColorForOutput(), Color::white(1.0));
    EXPECT_DOUBLE_EQ(Color::overlay().alpha(), 0.85);
    EXPECT_EQ(Color::collectionViewCellSelectedBackgroundColor(), Color::veryLightGray());
}
