/*
 * Checks the empty-state view: how it stacks its image, title, subtitle and button, how the
 * subtitle's font shrinks when a word is wider than the view, and how its button reaches a
 * delegate. Each test builds the view on the stack, sizes and shows it, then measures its parts
 * mapped into the view's own coordinates. Presses are counted through a small delegate that is
 * also a QObject.
 */
#include "GuiTest.h"

#include "gui/kit/EmptyScreenView.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/LMRBorderedButton.h"

#include <QLabel>
#include <QTest>

using namespace quillo;
using namespace quillo::test;

namespace {
class EmptyScreenViewTest : public GuiTest {};

// Also a QObject; the last test expects the view to drop it once it is destroyed.
class CountingDelegate : public QObject, public EmptyScreenViewDelegate {
public:
    void buttonWasPressed() override { ++presses; }
    int presses = 0;
};
} // namespace

TEST_F(EmptyScreenViewTest, StacksItsPartsInTheMiddleOfTheSpaceItIsGiven) {
    EmptyScreenView view;
    QPixmap illustration(120, 80);
    illustration.fill(Qt::gray);
    view.imageView()->setPixmap(illustration);
    view.titleLabel()->setText(QStringLiteral("No connection"));
    view.subtitleLabel()->setText(QStringLiteral("Check your connection and try again."));
    view.button()->setButtonTitle(QStringLiteral("Retry"));
    view.resize(375, 600);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    // Maps a part's origin into the view, so that all the rectangles share one frame.
    const auto frameIn = [&](QWidget* w) { return QRect(w->mapTo(&view, QPoint()), w->size()); };
    const QRect image = frameIn(view.imageView());
    const QRect title = frameIn(view.titleLabel());
    const QRect subtitle = frameIn(view.subtitleLabel());
    const QRect button = frameIn(view.button());
    EXPECT_EQ(image.size(), QSize(120, 80)) << "the image keeps its own size";
    // Gaps are measured between inclusive edges, hence the -1.
    EXPECT_EQ(title.top() - image.bottom() - 1, EmptyScreenView::titleSpacing);
    EXPECT_EQ(subtitle.top() - title.bottom() - 1, EmptyScreenView::subtitleSpacing);
    EXPECT_EQ(button.top() - subtitle.bottom() - 1, EmptyScreenView::buttonSpacing);
    EXPECT_EQ(button.height(), EmptyScreenView::buttonHeight);
    EXPECT_LT(button.width(), 375 / 2) << "as wide as its title and side insets";
    // Every part's centre lies within a pixel of the view's centre.
    for (const QRect& part : {image, title, subtitle, button})
        EXPECT_NEAR(part.center().x(), view.rect().center().x(), 1);
    // The stack is centred vertically.
    EXPECT_NEAR(image.top() - 0, view.height() - button.bottom() - 1, 2);
    EXPECT_EQ(view.titleLabel()->textFormat(), Qt::PlainText);
    // shownFont is the font the label draws with, which is what is compared with the configured
    // size.
    EXPECT_EQ(Fonts::pixelSize(view.subtitleLabel()->shownFont()),
              EmptyScreenView::subtitleFontSize)
        << "words that fit keep the size";
}

TEST_F(EmptyScreenViewTest, ASubtitleWordWiderThanTheViewShrinksTheFontUntilItFits) {
    const QString word = QStringLiteral("Supercalifragilisticexpialidocious");
    EmptyScreenView view;
    view.subtitleLabel()->setText(QStringLiteral("Nothing yet"));
    view.button()->setButtonTitle(QStringLiteral("Retry"));
    // 200 wide, narrower than the long word at the full subtitle size.
    view.resize(200, 600);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // A text set while shown fits as well.
    view.subtitleLabel()->setText(QStringLiteral("Try ") + word);
    processEvents();

    FittingLabel* subtitle = view.subtitleLabel();
    ASSERT_LE(subtitle->width(), view.width());
    const QFont shown = subtitle->shownFont();
    EXPECT_LT(Fonts::pixelSize(shown), EmptyScreenView::subtitleFontSize);
    EXPECT_GE(Fonts::pixelSize(shown), EmptyScreenView::subtitleMinimumFontSize);
    // The long word fits on one line in the shown font.
    EXPECT_LE(QFontMetrics(shown).horizontalAdvance(word), subtitle->width());
    // The wrapped text fits the label's height, and the button stays below it.
    EXPECT_LE(
        QFontMetrics(shown)
            .boundingRect(QRect(0, 0, subtitle->width(), 1000), Qt::TextWordWrap, subtitle->text())
            .height(),
        subtitle->height());
    // The button's top lies below the subtitle's bottom edge.
    EXPECT_GT(view.button()->mapTo(&view, QPoint()).y(),
              subtitle->mapTo(&view, QPoint(0, subtitle->height())).y());

    // The drawn word is whole: no ink at the label's left and right edges, ink between them.
    const QImage drawn = view.grab().toImage();
    const QRect area(subtitle->mapTo(&view, QPoint()), subtitle->size());
    const auto inkIn = [&](int left, int right) {
        for (int x = left; x <= right; ++x) {
            for (int y = area.top(); y <= area.bottom(); ++y) {
                // A lightness under 200 counts as ink against the light background.
                if (drawn.pixelColor(x, y).lightness() < 200)
                    return true;
            }
        }
        return false;
    };
    // Ink in the label's edge columns would mean the word reached or ran past them.
    EXPECT_FALSE(inkIn(area.left(), area.left()));
    EXPECT_FALSE(inkIn(area.right(), area.right()));
    EXPECT_TRUE(inkIn(area.left(), area.right()));
}

TEST_F(EmptyScreenViewTest, TheButtonReachesALiveDelegateOnly) {
    EmptyScreenView view;
    view.button()->setButtonTitle(QStringLiteral("Log in"));
    view.resize(375, 600);
    view.show();
    // With no delegate set, the click must do nothing.
    QTest::mouseClick(view.button(), Qt::LeftButton); // no delegate: nothing happens
    auto delegate = std::make_unique<CountingDelegate>();
    view.setDelegate(delegate.get());
    QTest::mouseClick(view.button(), Qt::LeftButton);
    EXPECT_EQ(delegate->presses, 1);
    // The delegate is destroyed while the view still refers to it; the next click must not reach
    // it, and delegate() must then report null.
    delegate.reset();
    QTest::mouseClick(view.button(), Qt::LeftButton);
    EXPECT_EQ(view.delegate(), nullptr);
}
