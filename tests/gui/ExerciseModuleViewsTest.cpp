/*
 * Tests the exercise views of the lesson player: the ordering table with drag and arrow-key
 * reordering, the multiple-choice cards and their ticks, views without a module, and how focus and
 * its ring follow clicks and the keyboard. Modules are built by small helpers, and their views are
 * placed in the fixture's host. RecordingExercise acts as delegate for both the ordering and the
 * multiple-choice views and records each reported order and tick in the sequence they arrive.
 * Expectations are stated in the module's own order, read back from it, because modules shuffle
 * their items and options.
 */
#include "ViewTestSupport.h"

#include "gui/player/LessonFeedbackBannerView.h"
#include "gui/player/ModuleHeaderLabel.h"
#include "gui/player/MultipleChoiceModuleView.h"
#include "gui/player/MultipleChoiceTableViewCell.h"
#include "gui/player/OrderingItemCell.h"
#include "gui/player/OrderingModuleView.h"
#include "gui/player/OrderingTableView.h"
#include "gui/player/SelectionModuleView.h"
#include "gui/player/SelectionOptionsView.h"
#include "gui/player/SelectionViewCollectionViewCell.h"
#include "gui/player/StyledTextParagraph.h"
#include "gui/player/TextModuleView.h"

#include "core/content/LMRModuleElementSelection.h"
#include "core/content/LMRModuleElementText.h"
#include "core/content/LMRModuleMultipleChoice.h"
#include "core/content/LMRModuleOrdering.h"
#include "core/platform/Localization.h"

#include <QApplication>
#include <QPushButton>

using namespace quillo;
using namespace quillo::test;
using namespace Qt::StringLiterals;

namespace {

// Turns each delegate call into a string, so a whole sequence of calls compares as one
// QStringList.
class RecordingExercise : public QObject,
                          public OrderingModuleViewDelegate,
                          public MultipleChoiceModuleViewDelegate {
public:
    void itemsOrderUpdated(const QList<LMRModuleOrderingItem>& items) override {
        QStringList texts;
        for (const auto& item : items)
            texts << item.attributedString().string();
        // One entry per call: the full order, as the item texts joined by spaces.
        orders << texts.join(u' ');
    }
    void selectedOption(const LMRModuleMultipleChoiceOption& option) override {
        ticks << u"+"_s + option.attributedString().string();
        // Keeps the option's address, so a test can check that the view passes the module's own
        // option objects.
        identities << &option;
    }
    void deselectedOption(const LMRModuleMultipleChoiceOption& option) override {
        ticks << u"-"_s + option.attributedString().string();
        identities << &option;
    }
    QStringList orders;
    QStringList ticks;
    QList<const LMRModuleMultipleChoiceOption*> identities;
};

// The module shuffles its items; the view shows them in the module's order.
std::shared_ptr<const LMRModuleOrdering> ordering(const QStringList& texts) {
    QList<LMRModuleOrderingItem> items;
    for (const QString& text : texts)
        items.append({StyledText(text), items.size()});
    return std::make_shared<LMRModuleOrdering>(items);
}

QStringList texts(const QList<LMRModuleOrderingItem>& items) {
    QStringList result;
    for (const auto& item : items)
        result << item.attributedString().string();
    return result;
}

// The same list with one entry moved, as QList::move does.
QStringList moved(QStringList list, qsizetype from, qsizetype to) {
    // For a b c, move(2, 0) gives c a b and move(0, 2) gives b c a.
    list.move(from, to);
    return list;
}

// The module shuffles its options too; `options()[i]` is what the view shows i-th.
std::shared_ptr<const LMRModuleMultipleChoice> letVarConst() {
    // let and const are correct; var is not.
    return std::make_shared<LMRModuleMultipleChoice>(
        QList<LMRModuleMultipleChoiceOption>{{StyledText(u"let"_s), true},
                                             {StyledText(u"var"_s), false},
                                             {StyledText(u"const"_s), true}});
}

class ExerciseModuleViewsTest : public ViewTest {
protected:
    // The texts of the ordering rows from top to bottom, as they stand on screen.
    static QStringList rowsOnScreen(OrderingModuleView* view) {
        QList<OrderingItemCell*> cells = view->tableView()->cells();
        // Sorted by each cell's top, so the result follows the screen whatever order cells()
        // keeps.
        std::sort(cells.begin(), cells.end(), [](const auto* a, const auto* b) {
            return a->geometry().top() < b->geometry().top();
        });
        QStringList texts;
        for (const auto* cell : cells)
            texts << cell->attributedString().string();
        return texts;
    }

    // A press in the middle of a row, moved down by `distance` in small steps, then released.
    static void dragRow(OrderingModuleView* view, qsizetype row, int distance) {
        OrderingItemCell* cell = view->tableView()->cells()[row];
        // The start is the row's centre in the view's coordinates.
        const QPoint start = cell->mapTo(view, cell->rect().center());
        QList<QPoint> path;
        const int step = distance > 0 ? 4 : -4;
        // Steps of 4 pixels in the drag's direction, stopping short of the end; the last point
        // lands exactly on distance, so for -10 the path is -4, -8, -10.
        for (int moved = step; std::abs(moved) < std::abs(distance); moved += step)
            path << start + QPoint(0, moved);
        path << start + QPoint(0, distance);
        drag(view, start, path);
    }

    // The fixture is made anew for each test, so the records start empty every time.
    RecordingExercise screen;
};

} // namespace

TEST_F(ExerciseModuleViewsTest, DraggingARowReordersTheItemsAndSendsTheWholeOrder) {
    const auto module = ordering({u"first"_s, u"second"_s, u"third"_s});
    // The module's order, which the view must show from top to bottom.
    const QStringList shown = texts(module->items());
    auto* view = place(new OrderingModuleView(module));
    view->setDelegate(&screen);
    EXPECT_EQ(view->findChild<ModuleHeaderLabel*>()->text(),
              Localization::localizedString(u"descriptionOrdering"_s));
    EXPECT_EQ(rowsOnScreen(view), shown);
    const int rowHeight = view->tableView()->cells()[0]->height();
    EXPECT_EQ(view->tableView()->width(), view->width()) << "rows span the whole width";
    // The table is exactly as tall as its three rows.
    EXPECT_EQ(view->tableView()->height(), 3 * rowHeight);
    EXPECT_GE(rowHeight, 44);

    // The last row is dragged to the top.
    const QStringList afterFirst = moved(shown, 2, 0);
    // Two rows up moves the last row to the top.
    dragRow(view, 2, -2 * rowHeight);
    EXPECT_EQ(screen.orders, QStringList{afterFirst.join(u' ')});
    EXPECT_EQ(rowsOnScreen(view), afterFirst);
    EXPECT_EQ(texts(view->orderingItems()), afterFirst);
    const QStringList correctOrder{u"first"_s, u"second"_s, u"third"_s};
    // position still gives each text's place in the correct order, however the rows now stand.
    for (const auto& item : view->orderingItems())
        EXPECT_EQ(item.position(), correctOrder.indexOf(item.attributedString().string()))
            << "items keep their positions";

    // The top row to the end: the first of three rows last gives second, third, first.
    dragRow(view, 0, 2 * rowHeight + rowHeight / 2);
    const QStringList afterSecond = moved(afterFirst, 0, 2);
    EXPECT_EQ(screen.orders.last(), afterSecond.join(u' '));
    EXPECT_EQ(rowsOnScreen(view), afterSecond);
}

TEST_F(ExerciseModuleViewsTest, ADropInPlaceStillCountsAsAMoveButAClickDoesNot) {
    const auto module = ordering({u"a"_s, u"b"_s, u"c"_s});
    auto* view = place(new OrderingModuleView(module));
    view->setDelegate(&screen);
    // A tap presses and releases without moving and must send no order.
    tap(view->tableView()->cells()[1]);
    EXPECT_TRUE(screen.orders.isEmpty());
    // Moving 12 pixels leaves the row in place, yet the unchanged order is still reported once.
    dragRow(view, 1, 12);
    EXPECT_EQ(screen.orders, QStringList{texts(module->items()).join(u' ')});
}

TEST_F(ExerciseModuleViewsTest, ArrowKeysMoveTheFocusedRowOnePlace) {
    const auto module = ordering({u"a"_s, u"b"_s, u"c"_s});
    const QStringList shown = texts(module->items());
    auto* view = place(new OrderingModuleView(module));
    view->setDelegate(&screen);
    OrderingItemCell* top = view->tableView()->cells()[0];
    // The same cell object keeps the focus as it moves.
    top->setFocus();
    QTest::keyClick(top, Qt::Key_Up);
    EXPECT_TRUE(screen.orders.isEmpty()) << "the top row goes no higher";
    // Of the three presses, the first two move the row to index 1 and then 2; the third finds it
    // last and sends nothing, so only two orders arrive.
    QTest::keyClick(top, Qt::Key_Down);
    QTest::keyClick(top, Qt::Key_Down);
    QTest::keyClick(top, Qt::Key_Down);
    EXPECT_EQ(screen.orders,
              (QStringList{moved(shown, 0, 1).join(u' '), moved(shown, 0, 2).join(u' ')}));
    EXPECT_EQ(rowsOnScreen(view), moved(shown, 0, 2));
    EXPECT_TRUE(top->hasFocus());
}

TEST_F(ExerciseModuleViewsTest, TicksAreReportedWithTheModulesOwnOptions) {
    const auto module = letVarConst();
    // A reference into the module's list; these addresses are what the delegate must receive.
    const auto& options = module->options();
    auto* view = place(new MultipleChoiceModuleView(module));
    view->setDelegate(&screen);
    EXPECT_EQ(view->findChild<ModuleHeaderLabel*>()->text(),
              Localization::localizedString(u"descriptionMultipleChoice"_s));
    MultipleChoiceTableViewCell* first = view->cellForSection(0);
    MultipleChoiceTableViewCell* second = view->cellForSection(1);
    EXPECT_EQ(first->attributedString(), options[0].attributedString());
    // Gap between inclusive edges, hence the -1.
    EXPECT_EQ(second->geometry().top() - first->geometry().bottom() - 1, 12) << "cards stand apart";

    // Tick the first by tap, tick the second with Space while it has focus, untick the first:
    // three reports in that order.
    tap(first);
    second->setFocus();
    QTest::keyClick(second, Qt::Key_Space);
    tap(first);
    const QString a = options[0].attributedString().string();
    const QString b = options[1].attributedString().string();
    EXPECT_EQ(screen.ticks, (QStringList{u"+"_s + a, u"+"_s + b, u"-"_s + a}));
    EXPECT_EQ(screen.identities,
              (QList<const LMRModuleMultipleChoiceOption*>{&options[0], &options[1], &options[0]}));
    // Only section 1 stays selected, as the first was ticked and then unticked.
    EXPECT_EQ(view->selectedIndexPaths(), QSet<qsizetype>{1});

    // A ticked card shows white text on blue; unticked, the text's own colours on white.
    EXPECT_EQ(second->look().background, Color::brightSkyBlue());
    EXPECT_EQ(second->label()->textColorOverride(), QColor(Qt::white));
    EXPECT_EQ(first->look().background, Color::white(1));
    EXPECT_FALSE(first->label()->textColorOverride().isValid());
}

TEST_F(ExerciseModuleViewsTest, ShowingTheAnswersKeepsTheTicksAndTellsNobody) {
    const auto module = letVarConst();
    auto* view = place(new MultipleChoiceModuleView(module));
    view->setDelegate(&screen);
    tap(view->cellForSection(0));
    tap(view->cellForSection(1));
    // Cleared so that only what showCorrectAnswers reports is recorded.
    screen.ticks.clear();

    view->showCorrectAnswers();
    EXPECT_TRUE(screen.ticks.isEmpty());
    EXPECT_EQ(view->selectedIndexPaths(), (QSet<qsizetype>{0, 1}));
    for (qsizetype section = 0; section < 3; ++section) {
        SCOPED_TRACE(section);
        // The first two sections were tapped above.
        const bool ticked = section < 2;
        // Correct options expect a checkmark colour, white(1) if ticked and white(0) if not, and
        // wrong options none; correct() is read from the module because its order is shuffled.
        const std::optional<Color> expected =
            module->options()[section].correct()
                ? std::optional(ticked ? Color::white(1) : Color::white(0))
                : std::nullopt;
        EXPECT_EQ(view->cellForSection(section)->look().checkmarkColor, expected);
        EXPECT_EQ(view->cellForSection(section)->isSelected(), ticked);
    }
}

TEST_F(ExerciseModuleViewsTest, WithoutAModuleTheTablesAreEmpty) {
    // A null module gives no cells and zero-height tables.
    auto* choice = place(new MultipleChoiceModuleView(nullptr));
    auto* order = place(new OrderingModuleView(nullptr));
    EXPECT_EQ(choice->cellForSection(0), nullptr);
    EXPECT_EQ(choice->tableView()->height(), 0);
    EXPECT_TRUE(order->orderingItems().isEmpty());
    EXPECT_EQ(order->tableView()->height(), 0);
}

// A click presses every control of an exercise without the ring, which shows only where the
// keyboard puts the focus, even right after the keyboard had it elsewhere.
TEST_F(ExerciseModuleViewsTest, AClickGivesTheFocusWithoutTheRing) {
    // A plain button that the keyboard focuses before each click, so the test can see the ring
    // leave it.
    auto* keyboard = place(new QPushButton(u"Before"_s));
    const QList<LMRModuleElementSelectionOption> options{{StyledText(u"one"_s), 1, true},
                                                         {StyledText(u"two"_s), 2, false}};
    // Below the button, at the width of the phone; the height the view asks for.
    const auto stand = [this, keyboard](QWidget* view, int height) {
        view->setParent(host());
        view->setGeometry(0, keyboard->geometry().bottom() + 1, 375, height);
        view->show();
        processEvents();
    };
    // Set by each case to the view it built, so the loop can delete it afterwards.
    QWidget* view = nullptr;
    const struct {
        const char* name;
        // Shows the view; the control that is clicked.
        std::function<QWidget*()> show;
    } cases[] = {
        {"a multiple-choice card",
         [&]() -> QWidget* {
             auto* choices = place(new MultipleChoiceModuleView(letVarConst()));
             view = choices;
             return choices->cellForSection(1);
         }},
        {"an ordering row",
         [&]() -> QWidget* {
             auto* rows = place(new OrderingModuleView(ordering({u"a"_s, u"b"_s, u"c"_s})));
             view = rows;
             return rows->tableView()->cells()[1];
         }},
        {"an option card",
         [&]() -> QWidget* {
             auto* cards = new SelectionOptionsView(options);
             view = cards;
             stand(cards, cards->heightForWidth(375));
             return cards->cells().last();
         }},
        {"the gap",
         [&]() -> QWidget* {
             auto* text = new TextModuleView(
                 375, {std::make_shared<LMRModuleElementText>(StyledText(u"print("_s)),
                       std::make_shared<LMRModuleElementSelection>(options),
                       std::make_shared<LMRModuleElementText>(StyledText(u")"_s))});
             view = text;
             stand(text, text->sizeHint().height());
             // The gap between the two text elements is the selection module view, and that is
             // what gets clicked.
             return text->selectionModuleView();
         }},
        {"a wrong answer's banner",
         [&]() -> QWidget* {
             auto* banner = new LessonFeedbackBannerView(nullptr, LessonFeedbackBannerType::wrong,
                                                         QRect(0, 0, 375, 124));
             view = banner;
             stand(banner, banner->sizeHint().height());
             return banner;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* control = c.show();
        ASSERT_NE(control, nullptr);
        // TabFocusReason makes the focus come from the keyboard, so the button shows the ring
        // before the click.
        keyboard->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(showsFocusRing(keyboard));
        tap(control);
        EXPECT_EQ(QApplication::focusWidget(), control);
        EXPECT_FALSE(showsFocusRing(control));
        EXPECT_FALSE(showsFocusRing(keyboard));
        // Deleting the view removes its control before the next case builds its own.
        delete view;
        processEvents();
    }
}

// Cards made anew, as after a choice, keep the focus on the card in the same place, with the
// ring the keyboard gave it.
TEST_F(ExerciseModuleViewsTest, OptionCardsMadeAnewKeepTheFocusInPlaceWithItsRing) {
    const QList<LMRModuleElementSelectionOption> options{{StyledText(u"one"_s), 1, true},
                                                         {StyledText(u"two"_s), 2, false}};
    auto* cards = new SelectionOptionsView(options);
    // Fixed to the height the two options need at 375 before the cards are placed.
    cards->setFixedSize(375, cards->heightForWidth(375));
    place(cards);
    for (const bool byKeyboard : {true, false}) {
        SCOPED_TRACE(byKeyboard);
        // Cleared first, so each pass sets the focus anew with its own reason.
        cards->cells()[1]->clearFocus();
        cards->cells()[1]->setFocus(byKeyboard ? Qt::TabFocusReason : Qt::MouseFocusReason);
        // The cards are made anew from the same options; cells()[1] then names the new second
        // card, which must hold the focus.
        cards->setOptions(options);
        EXPECT_EQ(QApplication::focusWidget(), cards->cells()[1]);
        // The ring carries over only when the focus came from the keyboard.
        EXPECT_EQ(showsFocusRing(cards->cells()[1]), byKeyboard);
    }
}
