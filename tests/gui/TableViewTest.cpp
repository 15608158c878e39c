#include "GuiTest.h"

#include "gui/browse/LMRTableView.h"
#include "gui/kit/KeyboardFocus.h"

#include <QApplication>
#include <QBoxLayout>
#include <QPointer>
#include <QTest>

using namespace quillo;
using namespace quillo::test;

namespace {

// Two sections of two rows under a header, a footer under the second; the first row of each
// takes keyboard focus. Headers and footers are made anew at each reload. The second section can
// grow by rows that take the focus and hold a control that takes it too.
class Source final : public LMRTableViewDataSource {
public:
    qsizetype numberOfSectionsInTableView(LMRTableView*) override { return 2; }
    qsizetype numberOfRowsInSection(LMRTableView*, qsizetype section) override {
        return section == 1 ? 2 + addedRows : 2;
    }
    LMRTableViewCell* cellForRowAtIndexPath(LMRTableView* table, const IndexPath& path) override {
        LMRTableViewCell* cell = table->dequeueReusableCell(QStringLiteral("row"));
        cell->setFocusPolicy(path.row == 0 || path.row >= 2 ? Qt::StrongFocus : Qt::NoFocus);
        cell->setObjectName(QStringLiteral("row%1.%2").arg(path.section).arg(path.row));
        if (path.row >= 2 && !cell->findChild<QWidget*>()) {
            auto* control = new QWidget(cell);
            control->setObjectName(cell->objectName() + QStringLiteral(" control"));
            control->setFocusPolicy(Qt::StrongFocus);
            control->setGeometry(0, 0, 20, 20);
            control->show();
        }
        return cell;
    }
    double heightForRowAtIndexPath(LMRTableView*, const IndexPath&) override { return 40; }
    LMRTableViewHeaderFooterView* viewForHeaderInSection(LMRTableView*, qsizetype) override {
        return new LMRTableViewHeaderFooterView;
    }
    double heightForHeaderInSection(LMRTableView*, qsizetype) override { return 30; }
    LMRTableViewHeaderFooterView* viewForFooterInSection(LMRTableView*,
                                                         qsizetype section) override {
        return section == 1 ? new LMRTableViewHeaderFooterView : nullptr;
    }
    double heightForFooterInSection(LMRTableView*, qsizetype section) override {
        return section == 1 ? 50 : 0;
    }
    void didSelectRowAtIndexPath(LMRTableView*, const IndexPath& path) override {
        selected << path;
    }
    QList<IndexPath> selected;
    qsizetype addedRows = 0;
};

class TableViewTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        table = showTable(LMRTableView::Style::grouped);
    }

    // A table of that style filling the window, loaded from the source.
    LMRTableView* showTable(LMRTableView::Style style) {
        auto* screen = new LMRViewController;
        auto* shown = new LMRTableView(screen, style);
        (new QVBoxLayout(screen))->addWidget(shown);
        shown->registerCellClass<LMRTableViewCell>(QStringLiteral("row"));
        shown->setDataSource(&source);
        shown->reloadData();
        showWithRoot(screen);
        return shown;
    }

    Source source;
    LMRTableView* table = nullptr;
};

} // namespace

TEST_F(TableViewTest, AFooterFollowsItsSectionsRowsAndGoesWithItsReload) {
    QPointer<LMRTableViewHeaderFooterView> footer = table->footerViewForSection(1);
    ASSERT_TRUE(footer);
    EXPECT_FALSE(table->footerViewForSection(0));
    EXPECT_EQ(footer->parentWidget(), table->widget()) << "the table's, not a window";
    EXPECT_EQ(footer->geometry(), QRect(0, 30 + 80 + 30 + 80, table->viewport()->width(), 50));
    EXPECT_EQ(table->rectForSection(1), QRect(0, 110, table->viewport()->width(), 160));
    EXPECT_EQ(table->contentHeight(), 270);

    table->reloadSections({1});
    processEvents();
    EXPECT_FALSE(footer) << "made by the source, so not kept";
    EXPECT_TRUE(table->footerViewForSection(1));
}

TEST_F(TableViewTest, ARowThatTakesFocusIsSelectedBySpaceOrReturn) {
    LMRTableViewCell* focusable = table->cellForRowAtIndexPath({1, 0});
    focusable->setFocus();
    QTest::keyClick(focusable, Qt::Key_Space);
    QTest::keyClick(focusable, Qt::Key_Return);
    QTest::keyClick(focusable, Qt::Key_A);
    EXPECT_EQ(source.selected, (QList<IndexPath>{{1, 0}, {1, 0}}));
    // Reloading hands the rows out again without selecting twice.
    table->reloadData();
    QTest::keyClick(table->cellForRowAtIndexPath({1, 0}), Qt::Key_Space);
    EXPECT_EQ(source.selected.size(), 3);
}

TEST_F(TableViewTest, SeparatorsAreDrawnOnlyWithAColour) {
    const auto pixel = [&](int x, int y) { return table->grab().toImage().pixelColor(x, y); };
    const int betweenRows = 30 + 40 - 1;
    const int underSection = 30 + 80 - 1;
    EXPECT_EQ(pixel(30, betweenRows), QColor(Qt::white));

    table->setSeparatorColor(Qt::red);
    EXPECT_EQ(pixel(8, betweenRows), QColor(Qt::white)) << "rows are parted from 16 in";
    EXPECT_EQ(pixel(30, betweenRows), QColor(Qt::red));
    EXPECT_EQ(pixel(8, underSection), QColor(Qt::red));
    EXPECT_EQ(pixel(8, 30), QColor(Qt::red)) << "above the first row";
    table->setSeparatorColor(QColor());
    EXPECT_EQ(pixel(30, betweenRows), QColor(Qt::white));
}

TEST_F(TableViewTest, APlainTableDrawsALineUnderEachRowFromItsInset) {
    LMRTableView* plain = showTable(LMRTableView::Style::plain);
    plain->setSeparatorColor(Qt::red);
    const auto pixel = [&](int x, int y) { return plain->grab().toImage().pixelColor(x, y); };
    // Section 0: its header 30, rows to 70 and 110; section 1: header to 140, rows to 180 and
    // 220, its footer to 270; nothing below.
    ASSERT_GT(plain->viewport()->height(), 290);
    EXPECT_EQ(plain->separatorInset(), 16);
    for (const int underRow : {69, 109, 179, 219}) {
        SCOPED_TRACE(underRow);
        EXPECT_EQ(pixel(8, underRow), QColor(Qt::white)) << "from 16 in, the last row's too";
        EXPECT_EQ(pixel(30, underRow), QColor(Qt::red));
    }
    plain->setSeparatorInset(0);
    for (const int underRow : {69, 109, 179, 219})
        EXPECT_EQ(pixel(0, underRow), QColor(Qt::red)) << underRow;
    EXPECT_NE(pixel(30, 30), QColor(Qt::red)) << "none above the first row";
    EXPECT_NE(pixel(30, 140), QColor(Qt::red));
    for (int y = 271; y < 290; ++y)
        EXPECT_NE(pixel(30, y), QColor(Qt::red)) << "no lines below the rows: " << y;
}

// Rows made after the table was first shown still come, for Tab and the arrows, where they are
// shown: between the rows above them and the control under the table, each followed by the
// control inside it.
TEST_F(TableViewTest, TabAndTheArrowsGoThroughTheRowsAsTheyAreShown) {
    auto* below = new QWidget;
    below->setObjectName(QStringLiteral("below"));
    below->setFocusPolicy(Qt::StrongFocus);
    below->setFixedHeight(20);
    table->parentWidget()->layout()->addWidget(below);
    table->parentWidget()->setFixedHeight(200);
    source.addedRows = 2;
    table->reloadSections({1});
    processEvents();

    table->parentWidget()->setFocus();
    EXPECT_EQ(tabStops(table->parentWidget()),
              (QStringList{"row0.0", "row1.0", "row1.2", "row1.2 control", "row1.3",
                           "row1.3 control", "below"}));

    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    const auto focused = [] { return QApplication::focusWidget()->objectName(); };
    const auto inView = [this](const IndexPath& path) {
        const QWidget* row = table->cellForRowAtIndexPath(path);
        return table->viewport()->rect().contains(
            QRect(row->mapTo(table->viewport(), QPoint()), row->size()));
    };
    table->cellForRowAtIndexPath({0, 0})->setFocus(Qt::MouseFocusReason);
    QStringList down;
    for (int step = 0; step < 3; ++step) {
        press(Qt::Key_Down);
        down << focused();
    }
    EXPECT_EQ(down, (QStringList{"row1.0", "row1.2", "row1.3"}));
    EXPECT_TRUE(KeyboardFocus::showsRing(table->cellForRowAtIndexPath({1, 3})));
    EXPECT_TRUE(inView({1, 3}));
    // Past the last row the focus stays and the footer scrolls into view.
    const int offset = table->contentOffset();
    press(Qt::Key_Down);
    EXPECT_EQ(focused(), u"row1.3");
    EXPECT_GT(table->contentOffset(), offset);

    // From the control inside a row, Up goes to the row above that row.
    table->findChild<QWidget*>(QStringLiteral("row1.3 control"))->setFocus();
    press(Qt::Key_Up);
    EXPECT_EQ(focused(), u"row1.2");
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    EXPECT_EQ(focused(), u"row0.0");
    EXPECT_TRUE(inView({0, 0}));
}
