#include "GuiTest.h"

#include "kit/Fonts.h"
#include "kit/Image.h"
#include "kit/String.h"
#include "kit/View.h"
#include "platform/AppPaths.h"
#include "platform/Bundle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>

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
    const auto borders = view.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(borders.size(), 2);
    EXPECT_EQ(borders[0]->geometry(), QRect(0, 0, 100, 2));
    EXPECT_EQ(borders[1]->geometry(), QRect(0, 38, 100, 2));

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
    const int oneLine = label.height();

    label.setText(QString(QStringLiteral("many words ")).repeated(30));
    View::sizeToFitWithFixedWidth(&label, 250);
    EXPECT_GT(label.height(), 2 * oneLine);
}

TEST_F(ViewUtilitiesTest, TextMeasuringRoundsTheHeightUpOnly) {
    const QFont font = Fonts::qfont(Font::bookWithSize(15.5));
    const QSizeF one = String::sizeThatFitsWithWidth(QStringLiteral("Short"), 300, font);
    EXPECT_EQ(one.height(), std::ceil(one.height()));
    EXPECT_LE(one.width(), 300);
    const QSizeF many = String::sizeThatFitsWithWidth(
        QString(QStringLiteral("a longer sentence ")).repeated(20), 300, font);
    EXPECT_GT(many.height(), 2 * one.height());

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
    const QImage shaded = Image::tintedGradientImageWithColor(shades, QColor(0, 120, 255));
    EXPECT_LT(shaded.pixelColor(0, 0).green(), shaded.pixelColor(1, 0).green());
    EXPECT_EQ(shaded.pixelColor(0, 0).alpha(), 255);

    QImage photo(200, 100, QImage::Format_ARGB32);
    photo.fill(QColor(200, 40, 90, 128));
    photo.setDevicePixelRatio(2); // 100 x 50 points
    const QImage grey = Image::greyScale(photo);
    EXPECT_EQ(grey.size(), QSize(200, 100));
    EXPECT_EQ(grey.devicePixelRatio(), 1) << "200 x 100 points at scale 1";
    const QColor pixel = grey.pixelColor(5, 5);
    EXPECT_EQ(pixel.red(), pixel.green());
    EXPECT_EQ(pixel.green(), pixel.blue());
    EXPECT_EQ(pixel.alpha(), 128);
    EXPECT_TRUE(Image::greyScale(QImage()).isNull());

    const QImage dot = Image::imageWithColor(Qt::blue);
    EXPECT_EQ(dot.size(), QSize(1, 1));
    EXPECT_EQ(dot.pixelColor(0, 0), QColor(Qt::blue));
}

TEST_F(ViewUtilitiesTest, BundleImagesLoadAtTheirSizeInPoints) {
    const QImage back = Image::named(QStringLiteral("nav-back"));
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(QSizeF(back.size()) / back.devicePixelRatio(), QSizeF(22, 22));
    const QImage big = Image::named(QStringLiteral("nav-back"), QSizeF(44, 44));
    EXPECT_EQ(QSizeF(big.size()) / big.devicePixelRatio(), QSizeF(44, 44));
    EXPECT_TRUE(Image::named(QStringLiteral("no-such-image")).isNull());
}

TEST_F(ViewUtilitiesTest, ABundleImageIsDrawnOncePerSizeAndPerFile) {
    const QImage once = Image::named(QStringLiteral("nav-back"), QSizeF(30, 30));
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
    Bundle::setRoot(QString());
    ASSERT_FALSE(other.isNull());
    EXPECT_NE(other.cacheKey(), once.cacheKey());
    EXPECT_EQ(other.pixelColor(other.width() / 2, other.height() / 2), QColor(Qt::red));
}

// A later run reads a drawn SVG back from the cache folder instead of drawing it again, until the
// file changes.
TEST_F(ViewUtilitiesTest, ADrawnImageIsKeptForLaterRunsUntilItsFileChanges) {
    QTemporaryDir bundle;
    ASSERT_TRUE(QDir().mkpath(bundle.filePath(QStringLiteral("resources/images"))));
    const auto drawSquare = [&](const char* colour) {
        QFile svg(bundle.filePath(QStringLiteral("resources/images/square.svg")));
        ASSERT_TRUE(svg.open(QIODevice::WriteOnly | QIODevice::Truncate));
        svg.write(QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                             R"(<rect width="10" height="10" fill=")") +
                  colour + R"("/></svg>)");
    };
    const QDir cache(AppPaths::cacheFolder());
    const auto keptFile = [&] {
        const QStringList kept = cache.entryList({QStringLiteral("drawn-*")}, QDir::Files);
        return kept.size() == 1 ? QFileInfo(cache.filePath(kept[0])) : QFileInfo();
    };
    const auto colourInANewRun = [&] {
        Image::forgetKeptImagesForTesting();
        const QImage image = Image::named(QStringLiteral("square"), QSizeF(8, 8));
        return image.pixelColor(4, 4);
    };
    Bundle::setRoot(bundle.path());
    drawSquare("#ff0000");

    EXPECT_EQ(colourInANewRun(), QColor(Qt::red));
    const QFileInfo first = keptFile();
    ASSERT_TRUE(first.exists());
    // Dated an hour back, so that a file written again shows by its date.
    const QDateTime written = first.lastModified().addSecs(-3600);
    {
        QFile kept(first.filePath());
        ASSERT_TRUE(kept.open(QIODevice::ReadWrite));
        ASSERT_TRUE(kept.setFileTime(written, QFileDevice::FileModificationTime));
    }

    // Read back, not drawn and written again.
    EXPECT_EQ(colourInANewRun(), QColor(Qt::red));
    EXPECT_EQ(keptFile().lastModified(), written);

    drawSquare("#0000ff");
    EXPECT_EQ(colourInANewRun(), QColor(Qt::blue));
    EXPECT_NE(keptFile().lastModified(), written) << "the changed picture replaced the kept one";
    Bundle::setRoot(QString());
}

// Runs in a process of its own, where the SVG plugin has not been loaded yet.
TEST_F(ViewUtilitiesTest, WithoutTheSvgPluginPicturesAreMissingAndSaySoOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const int& warnings = test::withoutPlugins();
            const bool missing = Image::named(QStringLiteral("nav-back")).isNull() &&
                                 Image::named(QStringLiteral("icon_tabbar_explore")).isNull();
            const bool nothingKept =
                QDir(AppPaths::cacheFolder()).entryList({QStringLiteral("drawn-*")}).isEmpty();
            std::fprintf(stderr, "missing %d, kept nothing %d, warnings %d\n", missing, nothingKept,
                         warnings);
            std::_Exit(missing && nothingKept && warnings == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
