/*
 * Checks the kit's view helpers on real widgets: edge borders that follow resizing, removing
 * children from inside one child's own signal, fixed-width sizing, text measuring, image tinting
 * and grey-scale, loading and caching bundle images, and eliding labels. Each test builds its own
 * widgets and images and uses the fixture only for processEvents. One test points the bundle at a
 * temporary directory and sets it back before any assertion, so a failure does not leave the next
 * tests on that root.
 */
#include "GuiTest.h"

#include "core/platform/Bundle.h"
#include "gui/kit/ElidingLabel.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/Image.h"
#include "gui/kit/LMRNavigationBar.h"
#include "gui/kit/String.h"
#include "gui/kit/View.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <cmath>

using namespace quillo;
using namespace quillo::test;

namespace {
class ViewUtilitiesTest : public GuiTest {};
} // namespace

TEST_F(ViewUtilitiesTest, EdgeBordersFollowTheViewsSize) {
    QWidget view;
    view.resize(100, 40);
    view.show();
    View::addBorderToEdge(&view, EdgeBorder::top | EdgeBorder::bottom, Qt::red, 2);
    // The borders are direct children in the order they were added, so index 0 is the top one and
    // index 1 the bottom one, placed at 40 - 2 = 38.
    const auto borders = view.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(borders.size(), 2);
    EXPECT_EQ(borders[0]->geometry(), QRect(0, 0, 100, 2));
    EXPECT_EQ(borders[1]->geometry(), QRect(0, 38, 100, 2));

    // Nothing is called after the resize; the borders track the view themselves, and the bottom
    // one moves to 60 - 2 = 58.
    view.resize(200, 60);
    EXPECT_EQ(borders[0]->geometry(), QRect(0, 0, 200, 2));
    EXPECT_EQ(borders[1]->geometry(), QRect(0, 58, 200, 2));

    View::addBorderToEdge(&view, EdgeBorder::left, Qt::red, 1);
    EXPECT_EQ(view.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 3)
        << "earlier borders stay";
}

TEST_F(ViewUtilitiesTest, RemovingAllSubviewsIsSafeFromAChildsOwnSignal) {
    QWidget container;
    auto* button = new QPushButton(QStringLiteral("Clear"), &container);
    new QLabel(QStringLiteral("Text"), &container);
    QPointer<QPushButton> guard(button);
    QObject::connect(button, &QPushButton::clicked, [&] { View::removeAllSubviews(&container); });
    button->click();
    // The children are gone as soon as the call returns. The button's deletion is checked only
    // after processEvents, because the removal runs while the button is still emitting its own
    // clicked signal.
    EXPECT_TRUE(container.findChildren<QWidget*>().isEmpty());
    processEvents();
    EXPECT_TRUE(guard.isNull());
}

TEST_F(ViewUtilitiesTest, SizeToFitWithFixedWidthKeepsTheOriginAndTheWidth) {
    QLabel label(QStringLiteral("Hi"));
    label.setGeometry(12, 34, 10, 10);
    View::sizeToFitWithFixedWidth(&label, 250);
    EXPECT_EQ(label.geometry().topLeft(), QPoint(12, 34));
    EXPECT_EQ(label.width(), 250) << "exactly the width, although the text is narrower";
    // One line's height is kept as the measure for the wrapped text below: 330 characters at 250
    // wide must take more than two lines.
    const int oneLine = label.height();

    label.setText(QString(QStringLiteral("many words ")).repeated(30));
    View::sizeToFitWithFixedWidth(&label, 250);
    EXPECT_GT(label.height(), 2 * oneLine);
}

TEST_F(ViewUtilitiesTest, TextMeasuringRoundsTheHeightUpOnly) {
    const QFont font = Fonts::qfont(Font::bookWithSize(15.5));
    // Only the height is checked for rounding up to a whole number; the width is checked only to
    // stay within the 300 limit.
    const QSizeF one = String::sizeThatFitsWithWidth(QStringLiteral("Short"), 300, font);
    EXPECT_EQ(one.height(), std::ceil(one.height()));
    EXPECT_LE(one.width(), 300);
    const QSizeF many = String::sizeThatFitsWithWidth(
        QString(QStringLiteral("a longer sentence ")).repeated(20), 300, font);
    EXPECT_GT(many.height(), 2 * one.height());

    // Mixed fonts, with the quoted string in the code font, must still give a whole-number height.
    StyledText styled(QStringLiteral("print("));
    styled.append(QStringLiteral("\"hello\""), {Font::code(), Color::lessonViewColorForString()});
    styled.append(QStringLiteral(")"));
    const QSizeF styledSize = String::sizeThatFitsWithWidth(styled, 300, font);
    EXPECT_EQ(styledSize.height(), std::ceil(styledSize.height()));
    EXPECT_GT(styledSize.width(), 0);
}

TEST_F(ViewUtilitiesTest, TintingKeepsTheShapeAndGreyScaleKeepsPixelsAndAlpha) {
    // At ratio 2 the whole image is tinted, not only its top-left quarter.
    QImage shape(4, 4, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    shape.setPixelColor(1, 1, QColor(10, 200, 30));
    shape.setPixelColor(3, 2, QColor(10, 200, 30));
    shape.setDevicePixelRatio(2);

    // Only pixels that are not transparent take the colour, so both green pixels turn exactly red,
    // and the size and ratio 2 are kept.
    const QImage tinted = Image::tintedImageWithColor(shape, Qt::red);
    EXPECT_EQ(tinted.size(), shape.size());
    EXPECT_EQ(tinted.devicePixelRatio(), 2);
    EXPECT_EQ(tinted.pixelColor(0, 0).alpha(), 0) << "transparent areas stay transparent";
    EXPECT_EQ(tinted.pixelColor(3, 3).alpha(), 0) << "also outside the top-left quarter";
    EXPECT_EQ(tinted.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(tinted.pixelColor(3, 2), QColor(Qt::red));

    // Overlay keeps the shading: a darker source stays darker under the same colour.
    QImage shades(2, 1, QImage::Format_ARGB32_Premultiplied);
    shades.setPixelColor(0, 0, QColor(60, 60, 60));
    shades.setPixelColor(1, 0, QColor(200, 200, 200));
    // In an overlay tint the 60-grey pixel keeps less green than the 200-grey one, and full
    // opacity stays.
    const QImage shaded = Image::tintedGradientImageWithColor(shades, QColor(0, 120, 255));
    EXPECT_LT(shaded.pixelColor(0, 0).green(), shaded.pixelColor(1, 0).green());
    EXPECT_EQ(shaded.pixelColor(0, 0).alpha(), 255);

    QImage photo(200, 100, QImage::Format_ARGB32);
    photo.fill(QColor(200, 40, 90, 128));
    photo.setDevicePixelRatio(2); // 100 x 50 points
    // The pixel size stays 200 x 100 while the ratio drops to 1. Equal red, green and blue with
    // alpha still 128 show that only the colour changes.
    const QImage grey = Image::greyScale(photo);
    EXPECT_EQ(grey.size(), QSize(200, 100));
    EXPECT_EQ(grey.devicePixelRatio(), 1) << "200 x 100 points at scale 1";
    const QColor pixel = grey.pixelColor(5, 5);
    EXPECT_EQ(pixel.red(), pixel.green());
    EXPECT_EQ(pixel.green(), pixel.blue());
    EXPECT_EQ(pixel.alpha(), 128);
    // A null image in gives a null image out.
    EXPECT_TRUE(Image::greyScale(QImage()).isNull());

    // A plain colour becomes a single-pixel image.
    const QImage dot = Image::imageWithColor(Qt::blue);
    EXPECT_EQ(dot.size(), QSize(1, 1));
    EXPECT_EQ(dot.pixelColor(0, 0), QColor(Qt::blue));
}

TEST_F(ViewUtilitiesTest, BundleImagesLoadAtTheirSizeInPoints) {
    const QImage back = Image::named(QStringLiteral("nav-back"));
    ASSERT_FALSE(back.isNull());
    // Pixel size divided by the ratio gives points, so the default is 22 x 22 points whatever the
    // screen scale.
    EXPECT_EQ(QSizeF(back.size()) / back.devicePixelRatio(), QSizeF(22, 22));
    const QImage big = Image::named(QStringLiteral("nav-back"), QSizeF(44, 44));
    EXPECT_EQ(QSizeF(big.size()) / big.devicePixelRatio(), QSizeF(44, 44));
    EXPECT_TRUE(Image::named(QStringLiteral("no-such-image")).isNull());
}

TEST_F(ViewUtilitiesTest, ABundleImageIsDrawnOncePerSizeAndPerFile) {
    const QImage once = Image::named(QStringLiteral("nav-back"), QSizeF(30, 30));
    // Equal cache keys show that the same image data is returned for the same name and size, while
    // 31 x 31 gets a new drawing.
    EXPECT_EQ(Image::named(QStringLiteral("nav-back"), QSizeF(30, 30)).cacheKey(), once.cacheKey());
    EXPECT_NE(Image::named(QStringLiteral("nav-back"), QSizeF(31, 31)).cacheKey(), once.cacheKey());

    // A bundle elsewhere with a file of the same name gets its own picture, never the kept one.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir().mkpath(elsewhere.filePath(QStringLiteral("resources/images"))));
    QFile svg(elsewhere.filePath(QStringLiteral("resources/images/nav-back.svg")));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
              R"(<rect width="10" height="10" fill="#ff0000"/></svg>)");
    svg.close();
    Bundle::setRoot(elsewhere.path());
    const QImage other = Image::named(QStringLiteral("nav-back"), QSizeF(30, 30));
    // The root is set back before any assertion can stop the test.
    Bundle::setRoot(QString());
    ASSERT_FALSE(other.isNull());
    EXPECT_NE(other.cacheKey(), once.cacheKey());
    // The red centre shows that the temporary file was drawn, not the kept drawing.
    EXPECT_EQ(other.pixelColor(other.width() / 2, other.height() / 2), QColor(Qt::red));
}

TEST_F(ViewUtilitiesTest, ALineTooLongForItsLabelEndsInAnEllipsis) {
    const QString title = QStringLiteral("Challenge: Constants and variables");
    ElidingLabel label(title);
    const int whole = label.fontMetrics().horizontalAdvance(title);
    // At exactly the title's advance the whole title fits; at half of it the text ends in an
    // ellipsis and fits within that half.
    label.resize(whole, 20);
    EXPECT_EQ(label.shownText(), title);
    label.resize(whole / 2, 20);
    EXPECT_TRUE(label.shownText().endsWith(u'…')) << label.shownText().toStdString();
    EXPECT_LE(label.fontMetrics().horizontalAdvance(label.shownText()), whole / 2);
    // Text that wraps is the label's own to lay out.
    label.setWordWrap(true);
    EXPECT_EQ(label.shownText(), title);

    // The navigation bar's title, between the back button and the bar's other end.
    LMRNavigationBar bar;
    bar.setBackButtonVisible(true);
    // At 220 wide the bar leaves too little room beside the back button for the whole title.
    bar.resize(220, LMRNavigationBar::barHeight);
    bar.setTitle(title);
    const auto* barTitle = bar.findChild<ElidingLabel*>(QStringLiteral("navigationBarTitle"));
    ASSERT_NE(barTitle, nullptr);
    EXPECT_TRUE(barTitle->shownText().endsWith(u'…')) << barTitle->shownText().toStdString();
}
