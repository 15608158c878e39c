#include "GuiTest.h"

#include "gui/kit/LMRCollectionView.h"
#include "gui/kit/LMRCollectionViewFlowLayout.h"
#include "gui/kit/LMRCollectionViewFlowLayoutCenterItem.h"
#include "gui/kit/LMRInfiniteFlowLayout.h"

#include <QLabel>
#include <QScroller>
#include <QTest>

using namespace quillo;
using namespace quillo::test;

namespace {
class CollectionViewTest : public GuiTest {};

// A horizontal carousel of 200 x 100 cards, 20 apart, in a 320 x 120 view.
template <typename Layout> LMRCollectionView* carousel(int cards, QWidget* header = nullptr) {
    auto* layout = new Layout;
    layout->setScrollDirection(LMRCollectionViewFlowLayout::ScrollDirection::horizontal);
    layout->setItemSize(QSizeF(200, 100));
    layout->setMinimumLineSpacing(20);
    layout->setSectionInset(QMarginsF(60, 0, 60, 0));
    if (header) {
        header->setFixedSize(200, 100);
        layout->setHeaderWidget(header);
    }
    auto* view = new LMRCollectionView(layout);
    for (int i = 0; i < cards; ++i)
        view->addCell(new QLabel(QString::number(i)));
    view->resize(320, 120);
    return view;
}
} // namespace

TEST_F(CollectionViewTest, CellsLineUpAlongTheScrollDirection) {
    std::unique_ptr<LMRCollectionView> view(carousel<LMRCollectionViewFlowLayout>(3));
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    const QWidget* content = view->findChild<QWidget*>(QStringLiteral("collectionContent"));
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->size(), QSize(60 + 3 * 200 + 2 * 20 + 60, 120));
    const auto cells = content->findChildren<QLabel*>();
    ASSERT_EQ(cells.size(), 3);
    EXPECT_EQ(cells[0]->geometry(), QRect(60, 10, 200, 100));
    EXPECT_EQ(cells[2]->geometry(), QRect(500, 10, 200, 100));

    // The plain flow layout keeps where a scroll stopped.
    view->setContentOffset(QPointF(123, 0), false);
    view->scrollDidEnd(false);
    EXPECT_EQ(view->contentOffset(), QPointF(123, 0));
}

TEST_F(CollectionViewTest, TheCentreItemLayoutCentresTheNearestCardWhenAScrollEnds) {
    std::unique_ptr<LMRCollectionView> view(carousel<LMRCollectionViewFlowLayoutCenterItem>(4));
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    // Middle of the view at 250 + 160 = 410: the second card (centre 380) is nearest.
    view->setContentOffset(QPointF(250, 0), false);
    view->scrollDidEnd(false);
    EXPECT_EQ(view->contentOffset(), QPointF(380 - 160, 0));

    // Animated, it glides there.
    view->setContentOffset(QPointF(420, 0), false);
    view->scrollDidEnd(true);
    EXPECT_TRUE(waitFor([&] { return view->contentOffset() == QPointF(600 - 160, 0); }));
}

TEST_F(CollectionViewTest, TheFeaturedCarouselCanRestOnItsHeader) {
    auto* header = new QLabel(QStringLiteral("Featured"));
    std::unique_ptr<LMRCollectionView> view(carousel<LMRInfiniteFlowLayout>(3, header));
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    // The header (0..200, centre 100) comes first in the list and stays the choice unless a card
    // is strictly nearer to the middle: at offset 0 the middle is 160, the first card's centre
    // (after the 60-point inset) 360.
    view->scrollDidEnd(false);
    EXPECT_EQ(view->contentOffset(), QPointF(0, 0)) << "100 - 160, clamped to the start";
    view->setContentOffset(QPointF(150, 0), false);
    view->scrollDidEnd(false);
    EXPECT_EQ(view->contentOffset(), QPointF(360 - 160, 0));
}

TEST_F(CollectionViewTest, AVerticalFlowInAPlainWidgetWrapsAtItsWidth) {
    QWidget host;
    auto* layout = new LMRCollectionViewFlowLayout(&host);
    layout->setMinimumInteritemSpacing(10);
    layout->setMinimumLineSpacing(10);
    for (int i = 0; i < 5; ++i) {
        auto* tag = new QLabel(QStringLiteral("tag"));
        tag->setFixedSize(90, 30);
        layout->addWidget(tag);
    }
    EXPECT_TRUE(layout->hasHeightForWidth());
    // 300 wide takes three tags a line (290), so two lines.
    EXPECT_EQ(layout->heightForWidth(300), 30 + 10 + 30);
    EXPECT_EQ(layout->heightForWidth(200), 3 * 30 + 2 * 10);
    host.resize(300, 70);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    const auto tags = host.findChildren<QLabel*>();
    EXPECT_EQ(tags[0]->geometry(), QRect(5, 0, 90, 30));
    EXPECT_EQ(tags[3]->geometry(), QRect(55, 40, 90, 30)) << "the last line is centred";
}

TEST_F(CollectionViewTest, ADragEndsOnReleaseEvenWhenTheCellItStartedOnHasGone) {
    // Five 80-point rows in a 200-point view, dragged down past the top from the first row.
    auto* layout = new LMRCollectionViewFlowLayout;
    layout->setItemSize(QSizeF(300, 80));
    std::unique_ptr<LMRCollectionView> view(new LMRCollectionView(layout));
    QList<QLabel*> rows;
    for (int i = 0; i < 5; ++i)
        view->addCell(rows.emplace_back(new QLabel(QString::number(i))));
    view->resize(300, 200);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    QWidget* viewport = view->viewport();
    QWindow* window = view->windowHandle();
    QPoint at(150, 40);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
    for (int step = 0; step < 10; ++step) {
        at += QPoint(0, 10);
        QTest::mouseMove(window, at);
        finishAnimations();
    }
    ASSERT_EQ(QScroller::scroller(viewport)->state(), QScroller::Dragging);
    ASSERT_GT(viewport->y(), 0) << "held down past the top";

    // A reload takes the row out from under the mouse.
    rows[0]->hide();
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_TRUE(
        waitFor([&] { return QScroller::scroller(viewport)->state() == QScroller::Inactive; }));
    EXPECT_EQ(viewport->pos(), QPoint(0, 0));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}
