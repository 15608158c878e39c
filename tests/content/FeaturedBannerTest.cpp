/*
 * Tests reading a featured SVG banner and laying a title and subtitle over it. read takes the size
 * from the viewBox, the icon area from the circle with id icon-backdrop, and the subtitle from the
 * desc text. layout scales the picture to cover the card and centres it. It then fits both lines
 * between the left inset and a gap before the icon, shrinking the title, but not below a share of
 * its scaled size, before it cuts it. Text is measured by functions passed in, here fakeWidth for
 * both lines.
 */
#include "core/content/FeaturedBanner.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quillo;

namespace {

const QByteArray banner = R"(<svg xmlns="http://www.w3.org/2000/svg" width="760" height="300"
     viewBox="0 0 760 300">
  <desc>Build your
        first app</desc>
  <rect width="760" height="300" fill="#FF8A3D"/>
  <circle cx="640" cy="40" r="150" fill="#FFFFFF"/>
  <circle id="icon-backdrop" cx="580" cy="150" r="70" fill="#FFFFFF"/>
</svg>)";

// Eight points per character at 16 points, in proportion to the size.
double fakeWidth(const QString& text, double size) {
    // Half the font size per character, so "CSS" at 16 points is 24 wide.
    return double(text.size()) * size / 2;
}

} // namespace

TEST(FeaturedBanner, ReadsThePicturesSizeIconAreaAndSubtitle) {
    const auto art = FeaturedBanner::read(banner);
    ASSERT_TRUE(art);
    EXPECT_EQ(art->size, QSizeF(760, 300));
    // The icon area is the circle's bounding box: 580 - 70 = 510, 150 - 70 = 80, and 2 × 70 = 140
    // wide and high.
    EXPECT_EQ(art->iconArea, QRectF(510, 80, 140, 140));
    // The line break and indentation inside desc become a single space.
    EXPECT_EQ(art->subtitle, QStringLiteral("Build your first app"));

    // Without a size or an icon area there is no room to fit words to.
    QByteArray noIcon = banner;
    noIcon.replace("id=\"icon-backdrop\"", "");
    EXPECT_FALSE(FeaturedBanner::read(noIcon));
    QByteArray noSize = banner;
    // Removing only the viewBox makes the read fail although the width and height attributes
    // remain, so the size comes from the viewBox.
    noSize.replace("viewBox=\"0 0 760 300\"", "");
    EXPECT_FALSE(FeaturedBanner::read(noSize));
    // Truncated markup does not read.
    EXPECT_FALSE(FeaturedBanner::read("<svg"));
}

TEST(FeaturedBanner, WordsShrinkToTheRoomLeftOfTheIconAndAreCutOnlyBelowTheSmallestSize) {
    const FeaturedBanner::Art art = *FeaturedBanner::read(banner);
    struct Case {
        const char* name;
        QSizeF card;
        QString title;
        bool cut;
    };
    const Case cases[] = {
        {"phone, short title", {375, 158}, QStringLiteral("CSS"), false},
        {"phone, long title", {375, 158}, QStringLiteral("Programming fundamentals"), false},
        {"small phone, long title", {320, 158}, QStringLiteral("Programming fundamentals"), false},
        {"tablet, long title", {538, 213}, QStringLiteral("Programming fundamentals"), false},
        {"phone, too long", {375, 158}, QStringLiteral("Programming fundamentals, part two"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto layout =
            FeaturedBanner::layout(c.card, art, c.title, fakeWidth, art.subtitle, fakeWidth);
        // The picture's scale against its 760-point width, used below to scale the font limits.
        const double scale = layout.pictureRect.width() / 760;
        EXPECT_EQ(layout.pictureRect.center(), QPointF(c.card.width() / 2, c.card.height() / 2));
        // It covers the card, touching two opposite edges.
        EXPECT_TRUE(layout.pictureRect.adjusted(-1e-9, -1e-9, 1e-9, 1e-9)
                        .contains(QRectF(QPointF(), c.card)));
        for (const FeaturedBanner::Line& line : {layout.title, layout.subtitle}) {
            // Each line ends at least iconGap before the icon and starts at or after edgeInset.
            EXPECT_LE(line.rect.right(), layout.iconRect.left() - FeaturedBanner::iconGap);
            EXPECT_GE(line.rect.left(), FeaturedBanner::edgeInset);
        }
        const double size = FeaturedBanner::titleFontSize * scale;
        EXPECT_LE(layout.title.fontSize, size);
        EXPECT_GE(layout.title.fontSize, size * FeaturedBanner::smallestFontShare);
        // A title that fits gets its measured width rounded up to a whole point; a cut title's
        // rect falls short of that.
        const double needed = std::ceil(fakeWidth(c.title, layout.title.fontSize));
        if (c.cut) {
            EXPECT_LT(layout.title.rect.width(), needed);
        } else {
            EXPECT_EQ(layout.title.rect.width(), needed);
            // Only as small as it must be.
            const double room =
                layout.iconRect.left() - FeaturedBanner::iconGap - layout.title.rect.left();
            // Either the title keeps its full scaled size, or half a point larger would not fit
            // the room.
            EXPECT_TRUE(layout.title.fontSize == size ||
                        fakeWidth(c.title, layout.title.fontSize + 0.5) > room);
        }
    }
}

TEST(FeaturedBanner, InACardWiderThanThePictureTheWordsStayInsideAtTheCardsHeight) {
    const FeaturedBanner::Art art = *FeaturedBanner::read(banner);
    const double height = 158;
    // The picture is cut at the top and the bottom, more the wider the card.
    for (const double width : {375.0, 1440.0, 1920.0}) {
        SCOPED_TRACE(width);
        const auto layout = FeaturedBanner::layout({width, height}, art, QStringLiteral("CSS"),
                                                   fakeWidth, art.subtitle, fakeWidth);
        // Height sets the scale at every width here. Even at 375, 158/300 ≈ 0.527 exceeds 375/760
        // ≈ 0.493, so covering the card takes the height's scale.
        const double scale = height / 300;
        EXPECT_DOUBLE_EQ(layout.title.fontSize, FeaturedBanner::titleFontSize * scale);
        EXPECT_DOUBLE_EQ(layout.subtitle.fontSize, FeaturedBanner::subtitleFontSize * scale);
        EXPECT_DOUBLE_EQ(layout.title.rect.top(), FeaturedBanner::titleTop * scale);
        EXPECT_DOUBLE_EQ(layout.subtitle.rect.top(), FeaturedBanner::subtitleTop * scale);
        // The subtitle ends at least edgeInset above the card's bottom.
        EXPECT_LE(layout.subtitle.rect.bottom(), height - FeaturedBanner::edgeInset);
        EXPECT_LE(layout.title.rect.right(), layout.iconRect.left() - FeaturedBanner::iconGap);
    }
}
