#include "GuiTest.h"

#include "gui/browse/LMRTableView.h"

#include <QBoxLayout>
#include <QPointer>
#include <QTest>

using namespace quillo;
using namespace quillo::test;

namespace {

// Two sections of two rows under a header, a footer under the second; the first row of each
// takes keyboard focus. Headers and footers are made anew at each reload.
class Source final : public LMRTableViewDataSource {
public:
    qsizetype numberOfSectionsInTableView(LMRTableView*) override { return 2; }
    qsizetype numberOfRowsInSection(LMRTableView*, qsizetype) override { return 2; }
    LMRTableViewCell* cellForRowAtIndexPath(LMRTableView* table, const IndexPath& path) override {
        LMRTableViewCell* cell = table->dequeueReusableCell(QStringLiteral("row"));
        cell->setFocusPolicy(path.row == 0 ? Qt::StrongFocus : Qt::NoFocus);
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
};

class TableViewTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        auto* screen = new LMRViewController;
        table = new LMRTableView(screen);
        (new QVBoxLayout(screen))->addWidget(table);
        table->registerCellClass<LMRTableViewCell>(QStringLiteral("row"));
        table->setDataSource(&source);
        table->reloadData();
        showWithRoot(screen);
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
