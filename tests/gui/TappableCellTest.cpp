/*
 * Checks that each kind of tappable cell acts once per keyboard activation or click, and never
 * after a press that drags away or scrolls. Each CellKind's place function builds the cell's view
 * and puts it in the window. It wires a counter into the shared Reports through a data source, a
 * clicked connection, a touch action or a delegate. It returns the cell under test and, for
 * horizontal strips, the collection view that scrolls. Receivers that are not widgets are owned by
 * the fixture, so they live as long as the view that points at them.
 */
#include "BrowseTestSupport.h"

#include "gui/achievements/BadgeCollectionViewCell.h"
#include "gui/browse/DownloadTavoCollectionViewCell.h"
#include "gui/browse/LMRExploreCollectionViewCell.h"
#include "gui/browse/LMRFeaturedCollectionViewCell.h"
#include "gui/browse/LMRTableView.h"
#include "gui/browse/LMRTutorialChapterSectionHeaderView.h"
#include "gui/browse/LMRTutorialChapterTableViewCell.h"
#include "gui/browse/LMRTutorialTableViewCell.h"
#include "gui/kit/LMRCollectionView.h"
#include "gui/kit/LMRCollectionViewFlowLayout.h"
#include "gui/kit/OptionTableViewCell.h"
#include "gui/kit/TappableCell.h"
#include "gui/screens/ChapterEndBannerView.h"
#include "gui/screens/SettingsTableViewCell.h"

#include <QApplication>
#include <QScroller>
#include <QTest>

#include <memory>

using namespace quillo;
using namespace quillo::test;

namespace {

// What the receivers of the cells under test heard: from the cell under test, and from any other.
struct Reports {
    // Counts reaching the cell under test. fromOthers is expected to stay zero in both tests, so
    // any activation that lands on a sibling row or tile fails them.
    int fromCell = 0;
    int fromOthers = 0;
};

// A null strip tells the drag test there is no scrolling container, so it uses a vertical drag off
// the cell instead of a scroll.
struct Placed {
    TappableCell* cell = nullptr;
    // The view around the cell when it scrolls under a drag.
    LMRCollectionView* strip = nullptr;
};

// Declared ahead so Placement can name the fixture that CellKind, and so the fixture's base,
// depend on.
class TappableCellTest;
using Placement = Placed (*)(TappableCellTest&);

// The name becomes the test's suffix through the instantiation's name generator.
struct CellKind {
    const char* name;
    Placement place;
};

class TappableCellTest : public BrowseTest, public ::testing::WithParamInterface<CellKind> {
public:
    using BrowseTest::course;
    // Passes the view to the base fixture's place and hands back its result, so a placement can
    // return the placed widget in one expression.
    template <typename View> View* put(View* view) { return place(view); }

    Reports reports;
    // The table and the banner are given raw pointers to these, so the fixture keeps them alive
    // for the whole test body.
    std::unique_ptr<LMRTableViewDataSource> source;
    std::unique_ptr<ChapterEndBannerViewDelegate> bannerDelegate;
};

// Three rows of one kind, the middle one under test, each marked while held or focused.
template <typename Row> class RowSource final : public LMRTableViewDataSource {
public:
    explicit RowSource(Reports& reports) : m_reports(reports) {}
    // Three rows give the middle row a neighbour below, which the first test's Down key moves the
    // focus to.
    qsizetype numberOfRowsInSection(LMRTableView*, qsizetype) override { return 3; }
    LMRTableViewCell* cellForRowAtIndexPath(LMRTableView* table, const IndexPath&) override {
        // Every row is dequeued under the identifier that rowInTable registers for Row before it
        // sets this source.
        LMRTableViewCell* row = table->dequeueReusableCell(QStringLiteral("row"));
        row->setSelectedBackgroundColor(QColor(Qt::lightGray));
        return row;
    }
    double heightForRowAtIndexPath(LMRTableView*, const IndexPath&) override { return 60; }
    void didSelectRowAtIndexPath(LMRTableView*, const IndexPath& path) override {
        // Row 1 is the row rowInTable returns, so only its selection counts as the cell's.
        ++(path.row == 1 ? m_reports.fromCell : m_reports.fromOthers);
    }

private:
    Reports& m_reports;
};

template <typename Row> Placed rowInTable(TappableCellTest& test) {
    auto* table = new LMRTableView;
    // 180 is three rows of 60, so all three rows are laid out at once.
    table->setFixedHeight(180);
    // The class must be registered before reloadData, because reloading asks this source for
    // cells, and they are dequeued by this identifier.
    table->registerCellClass<Row>(QStringLiteral("row"));
    test.source = std::make_unique<RowSource<Row>>(test.reports);
    table->setDataSource(test.source.get());
    table->reloadData();
    test.put(table);
    // Section 0, row 1: the middle row. The strip stays null.
    return {table->cellForRowAtIndexPath({0, 1})};
}

// Six cells in a horizontal strip wider than the window; the first is under test.
template <typename Cell> Placed cellInStrip(TappableCellTest& test, void (*fill)(Cell*)) {
    // Six 150-point items with 10 points between them span 6×150 + 5×10 = 950 points horizontally,
    // so a drag has room to scroll.
    auto* layout = new LMRCollectionViewFlowLayout;
    layout->setScrollDirection(LMRCollectionViewFlowLayout::ScrollDirection::horizontal);
    layout->setItemSize(QSizeF(150, 100));
    layout->setMinimumLineSpacing(10);
    auto* strip = new LMRCollectionView(layout);
    strip->setFixedHeight(100);
    Placed placed{nullptr, strip};
    for (int index = 0; index < 6; ++index) {
        auto* cell = new Cell;
        fill(cell);
        Reports* reports = &test.reports;
        // The cell is the connection's context, so the counter goes with the cell. The index is
        // captured by value, so only index 0 counts as the cell's.
        QObject::connect(cell, &QAbstractButton::clicked, cell, [reports, index] {
            ++(index == 0 ? reports->fromCell : reports->fromOthers);
        });
        strip->addCell(cell);
        // Keeps the first cell; the later ones only give the drag a sibling to land on.
        if (!placed.cell)
            placed.cell = cell;
    }
    test.put(strip);
    return placed;
}

template <typename Cell> Placed alone(TappableCellTest& test, Cell* cell, int height) {
    cell->setFixedHeight(height);
    Reports* reports = &test.reports;
    // With no container, a click is counted straight to fromCell, and the strip stays null.
    QObject::connect(cell, &QAbstractButton::clicked, cell, [reports] { ++reports->fromCell; });
    return {test.put(cell)};
}

class CountingBannerDelegate final : public ChapterEndBannerViewDelegate {
public:
    explicit CountingBannerDelegate(Reports& reports) : m_reports(reports) {}
    // The banner reports taps through its delegate, not through a clicked connection.
    void bannerWasTapped() override { ++m_reports.fromCell; }

private:
    Reports& m_reports;
};

// One test instance per entry. The captureless lambdas convert to the Placement function pointer.
const CellKind kinds[] = {
    {"LessonRow", rowInTable<LMRTutorialChapterTableViewCell>},
    {"CourseRow", rowInTable<LMRTutorialTableViewCell>},
    {"SettingsRow", rowInTable<SettingsTableViewCell>},
    {"ChapterHeader",
     [](TappableCellTest& test) {
         auto* header = new LMRTutorialChapterSectionHeaderView;
         header->setFixedHeight(70);
         Reports* reports = &test.reports;
         header->setTouchAction(
             [reports](LMRTutorialChapterSectionHeaderView*) { ++reports->fromCell; });
         return Placed{test.put(header)};
     }},
    {"SiblingCourseTile",
     [](TappableCellTest& test) {
         return cellInStrip<DownloadTavoCollectionViewCell>(
             test, [](DownloadTavoCollectionViewCell* tile) { tile->setTitle("Python"); });
     }},
    {"ExploreTile",
     [](TappableCellTest& test) {
         return cellInStrip<LMRExploreCollectionViewCell>(
             test, [](LMRExploreCollectionViewCell* tile) { tile->setSelectable(true); });
     }},
    {"FeaturedCard",
     [](TappableCellTest& test) {
         return cellInStrip<LMRFeaturedCollectionViewCell>(
             test, [](LMRFeaturedCollectionViewCell* card) {
                 card->setTutorial(TappableCellTest::course(45));
             });
     }},
    {"BadgeCell",
     [](TappableCellTest& test) { return alone(test, new BadgeCollectionViewCell, 120); }},
    {"OptionRow", [](TappableCellTest& test) { return alone(test, new OptionTableViewCell, 60); }},
    {"ChapterEndBanner",
     [](TappableCellTest& test) {
         auto* banner = new ChapterEndBannerView(QRect(0, 0, 300, 150), *test.course(45));
         banner->setFixedHeight(150);
         test.bannerDelegate = std::make_unique<CountingBannerDelegate>(test.reports);
         banner->setDelegate(test.bannerDelegate.get());
         return Placed{test.put(banner)};
     }},
};

} // namespace

// Space, Return and a click each add one to fromCell, so the expected count goes 1, 2, 3 across
// the steps.
TEST_P(TappableCellTest, IsAFocusableButtonThatSpaceReturnAndAClickEachReachOnce) {
    const Placed placed = GetParam().place(*this);
    TappableCell* cell = placed.cell;
    ASSERT_TRUE(cell);
    ASSERT_TRUE(cell->isVisible());
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(cell));

    // Tab as the reason makes this a keyboard focus; the click later gives a mouse focus, whose
    // ring is expected not to show.
    cell->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(cell->hasFocus());
    EXPECT_TRUE(showsFocusRing(cell)) << "focus from the keyboard shows";

    QTest::keyClick(cell, Qt::Key_Space);
    EXPECT_EQ(reports.fromCell, 1) << "Space";
    QTest::keyClick(cell, Qt::Key_Return);
    EXPECT_EQ(reports.fromCell, 2) << "Return";
    // A focused cell leaves the arrow keys to the list around it: a table moves the focus to the
    // row below and back, a strip leaves it where it is.
    QTest::keyClick(cell, Qt::Key_Down);
    // Walks up the ancestors: a row sits inside an LMRTableView, while a tile or a lone cell has
    // none, and then the cell must keep its focus.
    QWidget* table = cell->parentWidget();
    while (table && !qobject_cast<LMRTableView*>(table))
        table = table->parentWidget();
    if (table) {
        EXPECT_FALSE(cell->hasFocus());
        // Up is sent to whichever widget took the focus, the row below, to bring it back to the
        // cell.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    }
    EXPECT_TRUE(cell->hasFocus());

    // Cleared first so the focus the click gives is new and carries the mouse's reason.
    cell->clearFocus();
    tap(cell);
    EXPECT_EQ(reports.fromCell, 3) << "a click";
    EXPECT_FALSE(showsFocusRing(cell)) << "focus from a click does not show";
    EXPECT_EQ(reports.fromOthers, 0);
}

TEST_P(TappableCellTest, APressThatMovesAwayOrScrollsReachesNothing) {
    const Placed placed = GetParam().place(*this);
    TappableCell* cell = placed.cell;
    ASSERT_TRUE(cell);
    const QPoint centre = cell->rect().center();
    if (placed.strip) {
        // A drag across the strip: it scrolls, and the release lands on another cell.
        QScroller* scroller = QScroller::scroller(placed.strip->viewport());
        // Events go to the window handle at window coordinates, so the scroller on the viewport
        // sees them as a real pointer would send them.
        QWindow* window = cell->window()->windowHandle();
        const auto at = [cell](QPoint point) { return cell->mapTo(cell->window(), point); };
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at(centre));
        // The moves only count once the scroller has taken the press.
        ASSERT_TRUE(waitFor([&] { return scroller->state() == QScroller::Pressed; }));
        // Twenty steps of 10 points move the pointer 200 points left, where the release lands.
        // That is past the 150-point cell and its 10-point gap. Events are processed after each
        // step so the scroller sees every move.
        for (int step = 1; step <= 20; ++step) {
            QTest::mouseMove(window, at(centre - QPoint(step * 10, 0)));
            processEvents();
        }
        // The scroller moves the content at its own frame rate.
        ASSERT_TRUE(waitFor([&] { return placed.strip->contentOffset().x() > 0; }))
            << "the drag scrolls";
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at(centre - QPoint(200, 0)));
        // The test waits for the scroller to settle, so any late click would arrive before the
        // counts are read.
        ASSERT_TRUE(waitFor([&] { return scroller->state() == QScroller::Inactive; }));
    } else {
        // Ends a full height below the centre, half a height past the cell's bottom edge. In a
        // 60-high row, for example, the press at y≈30 is released near y≈90.
        drag(cell, centre,
             {centre + QPoint(0, cell->height() / 4), centre + QPoint(0, cell->height())});
    }
    processEvents();
    EXPECT_EQ(reports.fromCell, 0);
    EXPECT_EQ(reports.fromOthers, 0);
    // The press must not leave the button held down after the drag.
    EXPECT_FALSE(cell->isDown());
}

INSTANTIATE_TEST_SUITE_P(Kinds, TappableCellTest, ::testing::ValuesIn(kinds),
                         [](const ::testing::TestParamInfo<CellKind>& kind) {
                             // Names each instance after its kind, for example the LessonRow
                             // instance of each test.
                             return std::string(kind.param.name);
                         });
