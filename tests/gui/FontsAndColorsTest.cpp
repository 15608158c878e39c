/*
 * Tests how the fonts named by screens turn into Qt fonts, and how the core's colours turn into Qt
 * colours and back. Each font case checks the family the name maps to, its weight, slant and pixel
 * size, and the face QFontInfo actually matched. Further tests cover fractional sizes, the
 * embedded files in a process whose fontconfig knows no system fonts, and colour emoji drawn
 * inside each face. They also cover the application default, fallback for unknown names, and the
 * colour round trip.
 */
#include "GuiTest.h"

#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"

#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdlib>

using namespace quillo;
using namespace quillo::test;

TEST(Fonts, TheNamesTheScreensAskForResolveToTheEmbeddedFonts) {
    // Each row pairs a requested font with the family, weight, slant and size Qt should end up
    // with.
    struct Case {
        Font font;
        const char* family;
        QFont::Weight weight;
        bool italic;
        double pixels;
    };
    const Case cases[] = {
        {Font::bookWithSize(16), "Quicksand", QFont::Normal, false, 16},
        {Font::bookItalicWithSize(16), "Quicksand", QFont::Normal, true, 16},
        {Font::mediumWithSize(18), "Quicksand Medium", QFont::Medium, false, 18},
        {Font::boldWithSize(11), "Quicksand", QFont::Bold, false, 11},
        {Font(QStringLiteral("GothamRounded-Light"), 20), "Quicksand Light", QFont::Light, false,
         20},
        {Font::circularBoldWithSize(24), "Quicksand", QFont::Bold, false, 24},
        {Font(QStringLiteral("Menlo-Regular"), 15.5), "DejaVu Sans Mono", QFont::Normal, false,
         15.5},
    };
    for (const Case& c : cases) {
        // The rows share one test, so the trace labels each failure with the requested name.
        SCOPED_TRACE(c.font.name().toStdString());
        const QFont font = Fonts::qfont(c.font);
        EXPECT_EQ(Fonts::familyFor(c.font.name()), QLatin1String(c.family));
        EXPECT_EQ(font.families().value(0), QLatin1String(c.family));
        EXPECT_EQ(font.weight(), c.weight);
        EXPECT_EQ(font.italic(), c.italic);
        // A size given in points reads back unchanged as pixels, so 15.5 stays 15.5.
        EXPECT_DOUBLE_EQ(Fonts::pixelSize(font), c.pixels) << "one point is one pixel";
        // QFontInfo reports the face actually matched, so this fails when the embedded file never
        // loaded even though families() already names it.
        EXPECT_EQ(QFontInfo(font).family(), QLatin1String(c.family)) << "the font really loads";
    }
}

TEST(Fonts, FractionalSizesAreKeptNotRoundedToWholePixels) {
    // These sizes fall between whole pixels; storing them as an integer pixel size would lose the
    // half.
    for (const double size : {9.5, 15.5, 17.5}) {
        SCOPED_TRACE(size);
        const QFont font = Fonts::qfont(Font::mediumWithSize(size));
        EXPECT_DOUBLE_EQ(Fonts::pixelSize(font), size) << "the size Qt is asked for";
    }
    QFont shrunk = Fonts::qfont(Font::mediumWithSize(16));
    // A fractional size replaces the 16 already set on the font.
    Fonts::setPixelSize(shrunk, 9.5);
    EXPECT_DOUBLE_EQ(Fonts::pixelSize(shrunk), 9.5);
    Fonts::setPixelSize(shrunk, 12);
    // QFont::pixelSize gives -1 for a size held in points, so a result of 12 shows that whole
    // sizes are stored as pixels.
    EXPECT_EQ(shrunk.pixelSize(), 12) << "whole sizes stay exact pixel sizes";
}

// A system without its own copies of the files gets them from the application, under the same
// families. Checked in a process of its own, whose font configuration knows no system font.
TEST(Fonts, TheEmbeddedFilesServeWhereTheSystemHasNoCopy) {
    // The configuration names only a cache folder and no font folders, so fontconfig finds no
    // system copies.
    QTemporaryDir folder;
    const QString configuration = folder.filePath(QStringLiteral("fonts.conf"));
    QFile file(configuration);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?><fontconfig><cachedir>" +
               QFile::encodeName(folder.filePath(QStringLiteral("cache"))) +
               "</cachedir></fontconfig>");
    file.close();
    // A null result means the variable was unset, and the restore at the end unsets it again
    // rather than setting it empty.
    const QByteArray previous = qgetenv("FONTCONFIG_FILE");
    qputenv("FONTCONFIG_FILE", QFile::encodeName(configuration));
    // The threadsafe style re-executes the test binary for the child, so fontconfig starts fresh
    // and reads the new FONTCONFIG_FILE.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits 0 only if all three faces resolve; std::_Exit skips destructors and atexit
    // handlers.
    EXPECT_EXIT(
        {
            const bool served =
                QFontInfo(Fonts::qfont(Font::mediumWithSize(16))).family() ==
                    QLatin1String("Quicksand Medium") &&
                QFontInfo(Fonts::qfont(Font::boldWithSize(16))).family() ==
                    QLatin1String("Quicksand") &&
                QFontInfo(Fonts::qfont(Font(QStringLiteral("Menlo-Regular"), 15))).family() ==
                    QLatin1String("DejaVu Sans Mono");
            std::_Exit(served ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    if (previous.isNull())
        qunsetenv("FONTCONFIG_FILE");
    else
        qputenv("FONTCONFIG_FILE", previous);
}

// Drawn with the system's colour emoji font, including those the other system fonts also draw in
// black and white (the sun, the heart). The code face keeps the symbols it has glyphs of.
TEST(Fonts, EmojiMissingFromAFaceDrawInColour) {
    const QString face = QStringLiteral("\U0001F600");
    const QString symbols[] = {face, QStringLiteral("\u2600\uFE0F"), QStringLiteral("\u2764\uFE0F"),
                               QStringLiteral("\u26A1")};
    struct Case {
        Font font;
        QString emoji;
    };
    // The code face is checked with the face emoji only, and the other three faces with all four
    // symbols: 1 + 3 × 4 = 13 cases.
    std::vector<Case> cases{{Font(QStringLiteral("Menlo-Regular"), 24), face}};
    for (const Font& font : {Font::bookWithSize(24), Font::boldWithSize(24),
                             Font(QStringLiteral("GothamRounded-Light"), 24)}) {
        for (const QString& emoji : symbols)
            cases.push_back({font, emoji});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE((c.font.name() + u' ' + c.emoji).toStdString());
        QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
        // White ground and black pen have no saturation, so only a glyph drawn in colour adds
        // saturated pixels.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(Fonts::qfont(c.font));
        painter.setPen(Qt::black);
        painter.drawText(image.rect(), Qt::AlignCenter, c.emoji);
        painter.end();
        int coloured = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                coloured += image.pixelColor(x, y).hsvSaturation() > 100 ? 1 : 0;
        }
        EXPECT_GT(coloured, 20);
    }
}

TEST(Fonts, AWidgetNamingNoFontDrawsInTheEmbeddedMediumFace) {
    // setApplicationDefault changes the application-wide font, so it is saved here and restored
    // afterwards for later tests.
    const QFont before = QGuiApplication::font();
    Fonts::setApplicationDefault();
    const QLabel label(QStringLiteral("Hello"));
    EXPECT_EQ(QFontInfo(label.font()).family(), QLatin1String("Quicksand Medium"));
    EXPECT_EQ(label.font().pixelSize(), 16);
    QGuiApplication::setFont(before);
}

TEST(Fonts, AnUnknownNameGetsTheDefaultFamilyAtItsSize) {
    const QFont font = Fonts::qfont(Font(QStringLiteral("Helvetica-Neue"), 13));
    // An empty family means no mapping, yet the requested 13 is still applied as a pixel size.
    EXPECT_TRUE(Fonts::familyFor(QStringLiteral("Helvetica-Neue")).isEmpty());
    EXPECT_EQ(font.pixelSize(), 13);
    EXPECT_EQ(font.family(), QFont().family());
}

TEST(Colors, CoreColoursBecomeQtColoursAndBack) {
    EXPECT_EQ(Colors::qcolor(Color::appColor()).name(), "#3f9bff");
    const QColor overlay = Colors::qcolor(Color::overlay());
    EXPECT_EQ(overlay.rgb(), QColor(Qt::black).rgb());
    EXPECT_NEAR(overlay.alphaF(), 0.85, 0.001);
    // hexStringFromColor writes uppercase digits, so 0x7b, 0x59, 0xc0 comes back as "#7B59C0".
    EXPECT_EQ(Color::hexStringFromColor(Colors::color(QColor(0x7b, 0x59, 0xc0))), "#7B59C0");
}
