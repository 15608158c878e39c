/*
 * Drives a whole lesson screen, loaded from a fixture course, to check how its column of module
 * views stacks, how output cards follow their code modules, how the room for the feedback banner
 * and the scroll to the end animate, and how the column reflows on a resize. The fixture opens a
 * lesson inside a navigation controller and then reads views back through the screen's column
 * view; its other helpers only query state. ScrollRecord logs a scroll bar's signals for the span
 * of a move, and strictlyRising checks those logs. SetUp must run before open, since open reads
 * the course from the bundle SetUp loads.
 */
#include "GuiTest.h"

#include "gui/kit/LMRNavigationController.h"
#include "gui/player/CodeModuleView.h"
#include "gui/player/CodeOutputModuleView.h"
#include "gui/player/LessonFeedbackBannerView.h"
#include "gui/player/LessonViewController.h"
#include "gui/player/NoMenuControllerTextField.h"
#include "gui/player/SelectionOptionsView.h"
#include "gui/player/SelectionViewCollectionViewCell.h"
#include "gui/player/TextModuleLabelView.h"
#include "gui/player/TextModuleView.h"

#include "core/catalogue/LMRUniversity.h"
#include "core/content/LMRChapter.h"
#include "core/content/LMRLesson.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/RandomSource.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <functional>
#include <stdexcept>

using namespace quillo;
using namespace quillo::test;
using namespace Qt::StringLiterals;

namespace {

// Satisfies the screen's delegate with methods that do nothing, so a lesson can run without a real
// owner.
class SilentOwner final : public LessonViewControllerDelegate {
public:
    void startLesson(const std::shared_ptr<LMRLesson>&, QObject*, bool) override {}
    void showChapterEndFor(const std::shared_ptr<LMRChapter>&, QObject*) override {}
};

// Reads the card's shown output, or an empty string when there is none, so a test can compare it
// with plain text.
QString shown(const CodeOutputModuleView* card) {
    return card->shownOutput().value_or(StyledText()).string();
}

// The values a scroll bar takes, in order, and the ends of its range, while the record lives.
class ScrollRecord {
public:
    // Both connections use the scroll bar as context, so they also end if the scroll bar goes
    // first; otherwise the destructor ends them, since the lambdas capture this.
    explicit ScrollRecord(QScrollBar* scrollBar)
        : m_value(QObject::connect(scrollBar, &QScrollBar::valueChanged, scrollBar,
                                   [this](int value) { values << value; })),
          m_range(QObject::connect(scrollBar, &QScrollBar::rangeChanged, scrollBar,
                                   [this](int, int maximum) { maximums << maximum; })) {}
    ~ScrollRecord() {
        QObject::disconnect(m_value);
        QObject::disconnect(m_range);
    }
    // Copying or moving is barred because the lambdas hold this object's address.
    Q_DISABLE_COPY_MOVE(ScrollRecord)

    QList<int> values;
    // Only the new maximum of each range change is kept; the minimum is dropped.
    QList<int> maximums;

private:
    QMetaObject::Connection m_value;
    QMetaObject::Connection m_range;
};

// adjacent_find with greater_equal finds the first pair where a value does not exceed the one
// before it; finding none means every step rose. An empty or one-value list counts as rising, and
// {1, 3, 3} fails at the pair 3, 3.
bool strictlyRising(const QList<int>& values) {
    return std::adjacent_find(values.begin(), values.end(), std::greater_equal<int>()) ==
           values.end();
}

} // namespace

// The lessons of tests/fixtures/columns, course 720: 0 an example program and an inline
// selection, each code module with its own output; 1 long paragraphs, an example program, a
// code input and a program shown for a run, each with an output.
class LessonColumnTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        useFixtureBundle(u"columns"_s);
        // A fixed seed makes whatever is drawn from the current random source repeat from run to
        // run.
        RandomSource::setCurrent(std::make_shared<SeededRandomSource>(7));
    }

    // Builds a fresh navigation stack on each call, pushes the lesson at the given index of the
    // first chapter without animation, waits until it shows, and runs pending events before the
    // test reads geometry; the screen is also kept in the member.
    LessonViewController* open(qsizetype item) {
        auto* root = new RecordingViewController;
        auto* navigation = new LMRNavigationController(root);
        showWithRoot(navigation);
        const auto& course = LMRUniversity::sharedUniversity().allTutorials().first();
        screen = new LessonViewController(course->chapters()[0]->lessonsAndChallenges()[item]);
        screen->setDelegate(owner);
        navigation->pushViewController(screen, false);
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value; a failure is recorded and the screen is still returned.
        EXPECT_TRUE(waitFor([&] { return screen->isVisible(); }));
        processEvents();
        return screen;
    }

    // The scroll area's content widget, whose height the tests compare with contentBottom.
    QWidget* column() const { return screen->columnView()->widget(); }
    QScrollBar* scrollBar() const { return screen->columnView()->verticalScrollBar(); }

    // The lowest bottom edge of the column's visible views.
    int contentBottom() const {
        // Hidden views are skipped; bottom() + 1 is one past the last row, so a view at y 100 with
        // height 50 yields 150, and an empty column yields 0.
        int bottom = 0;
        for (const QWidget* view : screen->columnView()->moduleViews()) {
            if (!view->isHidden())
                bottom = std::max(bottom, view->geometry().bottom() + 1);
        }
        return bottom;
    }

    // qobject_cast needs T to be a QObject type with its own meta-object; views of other types are
    // left out and the column's order is kept.
    template <typename T> QList<T*> views() const {
        QList<T*> found;
        for (QWidget* view : screen->columnView()->moduleViews()) {
            if (auto* typed = qobject_cast<T*>(view))
                found << typed;
        }
        return found;
    }

    SelectionViewCollectionViewCell* card(const QString& text) const {
        for (auto* cell : screen->selectionOptionsView()->cells()) {
            if (cell->text().string() == text)
                return cell;
        }
        // Throwing makes the test fail with the exception reported, instead of handing back a null
        // cell to tap.
        throw std::logic_error("no such card");
    }

    NoMenuControllerTextField* field() const {
        // Null when the lesson has no input field.
        return screen->findChild<NoMenuControllerTextField*>(u"inputField"_s);
    }

    // The banner rests on the bottom edge.
    bool bannerRests() const {
        const LessonFeedbackBannerView* banner = screen->bannerView();
        // bottom() equals height − 1 only for a banner flush with the screen's lower edge; no
        // banner means it does not rest.
        return banner && banner->geometry().bottom() == screen->height() - 1;
    }

    // Held in a shared pointer, which is what setDelegate receives; as a member it lasts as long
    // as the test.
    const std::shared_ptr<SilentOwner> owner = std::make_shared<SilentOwner>();
    // Set by open and null until then.
    LessonViewController* screen = nullptr;
};

TEST_F(LessonColumnTest, EveryCodeModuleWithAnOutputHasItsOwnCardUnderIt) {
    open(0);
    const QList<CodeModuleView*> code = views<CodeModuleView>();
    const QList<CodeOutputModuleView*> cards = screen->columnView()->codeOutputModuleViews();
    // Lesson 0 has exactly two code modules, each with one card.
    ASSERT_EQ(code.size(), 2);
    ASSERT_EQ(cards.size(), 2);
    for (qsizetype i = 0; i < 2; ++i) {
        // Each card sits 8 points below its code module: a module ending at row 99 puts the card
        // at 108. The width leaves 8 points on each side.
        EXPECT_EQ(cards[i]->y(), code[i]->geometry().bottom() + 1 + 8);
        EXPECT_EQ(cards[i]->width(), screen->width() - 16);
    }
    // The example's output is there from the start; the exercise's waits for the answer.
    EXPECT_TRUE(cards[0]->isVisible());
    EXPECT_EQ(shown(cards[0]), u"3"_s);
    EXPECT_FALSE(cards[1]->shownOutput());

    // The unquoted word is the wrong choice in this lesson.
    tap(card(u"word"_s));
    ASSERT_TRUE(waitFor([&] { return bannerRests(); }));
    EXPECT_FALSE(cards[1]->shownOutput()) << "a wrong choice shows no output";

    // Withdrawing the choice starts over with fresh cards; the right one answers on its own card.
    tap(screen->findChild<QWidget*>(u"selectionModule"_s));
    ASSERT_TRUE(waitFor([&] { return screen->bannerView() == nullptr; }));
    tap(card(u"\"word\""_s));
    ASSERT_TRUE(waitFor([&] { return bannerRests(); }));
    // Read again because withdrawing the choice replaced the cards.
    const QList<CodeOutputModuleView*> answered = screen->columnView()->codeOutputModuleViews();
    ASSERT_EQ(answered.size(), 2);
    EXPECT_EQ(shown(answered[0]), u"3"_s);
    EXPECT_EQ(shown(answered[1]), u"word"_s);
    EXPECT_TRUE(answered[1]->isVisible());
    // A height above 3 shows the card has grown to hold its text.
    EXPECT_GT(answered[1]->height(), 3);
}

TEST_F(LessonColumnTest, ACardShownForARunComesAndGoesWithItsModule) {
    open(1);
    // The field is focused first so the key clicks reach it.
    field()->setFocus();
    QTest::keyClicks(field(), u"Ada"_s);
    QTest::keyClick(field(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return bannerRests(); }));
    const QList<CodeOutputModuleView*> cards = screen->columnView()->codeOutputModuleViews();
    // Lesson 1 has three cards; index 1 echoes the typed text and index 2 is the one shown for a
    // run.
    ASSERT_EQ(cards.size(), 3);
    EXPECT_EQ(shown(cards[1]), u"Hello, Ada!"_s);
    EXPECT_EQ(shown(cards[2]), u"Bye!"_s);
    EXPECT_TRUE(cards[2]->isVisible());

    // Any edit takes the answer back, which removes the banner and hides both answered cards.
    QTest::keyClicks(field(), u"x"_s);
    ASSERT_TRUE(waitFor([&] { return screen->bannerView() == nullptr; }));
    EXPECT_FALSE(cards[1]->isVisible());
    EXPECT_FALSE(cards[2]->isVisible()) << "it goes with its module";

    QTest::keyClick(field(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return bannerRests(); }));
    EXPECT_EQ(shown(cards[1]), u"Hello, Adax!"_s);
    EXPECT_TRUE(cards[2]->isVisible()) << "and comes back with it";
    // Pointer equality shows the card object was kept and not rebuilt.
    EXPECT_EQ(screen->columnView()->codeOutputModuleViews()[2], cards[2]) << "the same card, kept";
}

// The banner slides up over 0.35 s; in the same move the column gains its room below and scrolls
// to its end, step by step; when the banner goes, the room goes the same way.
TEST_F(LessonColumnTest, TheRoomForTheBannerAndTheScrollToTheEndAreAnimated) {
    const DesignedAnimationDurations designed; // the steps of the moves are looked at
    // The start size is set before open, so the screen opens 400 high, as the wait below checks.
    window().setStartSize({375, 400});
    open(1);
    ASSERT_TRUE(waitFor([&] { return screen->height() == 400; }));
    field()->setFocus();
    QTest::keyClicks(field(), u"Ada"_s);

    // Made before Return so the whole move is recorded; its connections end when it goes out of
    // scope.
    const ScrollRecord shownRecord(scrollBar());
    QTest::keyClick(field(), Qt::Key_Return);
    // All three must hold at once: banner in place, column grown by the inset, offset at its
    // maximum.
    ASSERT_TRUE(waitFor([&] {
        return bannerRests() &&
               column()->height() == contentBottom() + int(screen->bottomContentInset()) &&
               scrollBar()->value() == scrollBar()->maximum();
    }));
    // The inset is the banner's height plus 16 points.
    EXPECT_EQ(screen->bottomContentInset(), screen->bannerView()->height() + 16);
    EXPECT_GE(shownRecord.values.size(), 3) << "the offset moves in steps";
    EXPECT_TRUE(strictlyRising(shownRecord.values));
    EXPECT_GE(shownRecord.maximums.size(), 3) << "the room below grows in steps";
    // Maximums need only never fall, since a range change may repeat a maximum; the offset values
    // must rise strictly.
    EXPECT_TRUE(std::is_sorted(shownRecord.maximums.begin(), shownRecord.maximums.end()));

    // An edit takes the answer back: the banner and the room below go together.
    const ScrollRecord hiddenRecord(scrollBar());
    QTest::keyClicks(field(), u"x"_s);
    ASSERT_TRUE(waitFor(
        [&] { return screen->bannerView() == nullptr && column()->height() == contentBottom(); }));
    EXPECT_GE(hiddenRecord.maximums.size(), 3);
    // Reverse iterators turn is_sorted into a check that the maximums never rise.
    EXPECT_TRUE(std::is_sorted(hiddenRecord.maximums.rbegin(), hiddenRecord.maximums.rend()));
}

TEST_F(LessonColumnTest, AResizedLessonFlowsAnewAtTheNewWidth) {
    open(1);
    field()->setFocus();
    QTest::keyClicks(field(), u"Ada"_s);
    // Read before the resize; the same view objects are compared after it.
    const QList<TextModuleView*> texts = views<TextModuleView>();
    const QList<CodeModuleView*> code = views<CodeModuleView>();
    ASSERT_GE(texts.size(), 4);
    ASSERT_EQ(code.size(), 2);
    QList<int> narrowHeights;
    for (const TextModuleView* text : texts)
        narrowHeights << text->height();
    // The first code module's height at the start width.
    const int narrowCode = code[0]->height();

    // The wait ends once the first paragraph has taken the new width.
    window().resize(700, 667);
    ASSERT_TRUE(waitFor([&] { return texts[0]->width() == 700; }));
    bool someShorter = false;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i]->width(), 700);
        // Each paragraph is no taller at 700 than before, and at least one must be strictly
        // shorter.
        EXPECT_LE(texts[i]->height(), narrowHeights[i]);
        someShorter = someShorter || texts[i]->height() < narrowHeights[i];
        // Every label ends at least 14 points before the right edge.
        for (const TextModuleLabelView* label : texts[i]->labels())
            EXPECT_LE(label->geometry().right() + 1, 700 - 14);
    }
    EXPECT_TRUE(someShorter) << "long paragraphs take fewer lines";
    for (const CodeModuleView* view : code) {
        EXPECT_EQ(view->width(), 700);
        EXPECT_EQ(view->textModuleView()->width(), 700);
    }
    EXPECT_LT(code[0]->height(), narrowCode) << "the long line of code fits on one line";
    for (const CodeOutputModuleView* card : screen->columnView()->codeOutputModuleViews())
        EXPECT_EQ(card->width(), 700 - 16);
    EXPECT_EQ(field()->text(), u"Ada"_s) << "the input keeps what was typed";
    const QWidget* run = code[1]->findChild<QWidget*>(u"runButton"_s);
    // Measured in the button's parent's coordinates, its right edge is at 684.
    EXPECT_EQ(run->geometry().right() + 1, 700 - 16) << "the run button follows the right edge";

    // The column stays stacked: every view below the one before it.
    const QList<QWidget*> stacked = screen->columnView()->moduleViews();
    // Starts at 1 so every view has one before it; a hidden view is not checked itself but still
    // serves as the one before the next.
    for (qsizetype i = 1; i < stacked.size(); ++i) {
        if (!stacked[i]->isHidden()) {
            EXPECT_GE(stacked[i]->y(), stacked[i - 1]->geometry().bottom() + 1);
        }
    }

    // Narrower than the start width, so paragraphs can only gain lines.
    window().resize(320, 667);
    ASSERT_TRUE(waitFor([&] { return texts[0]->width() == 320; }));
    for (qsizetype i = 0; i < texts.size(); ++i)
        EXPECT_GE(texts[i]->height(), narrowHeights[i]);
}

TEST_F(LessonColumnTest, AResizedLessonKeepsTheReadersPlace) {
    // 220 high so the column must scroll and a paragraph can be brought to the top.
    window().setStartSize({375, 220});
    open(1);
    ASSERT_TRUE(waitFor([&] { return screen->height() == 220; }));
    const QList<TextModuleView*> texts = views<TextModuleView>();
    ASSERT_GE(texts.size(), 3);
    // The third paragraph, below the example program, at the top of the visible area.
    const TextModuleView* reading = texts[2];
    // A scroll value equal to the paragraph's y puts its top at the top of the visible area; the
    // ASSERT checks the range allows it.
    scrollBar()->setValue(reading->y());
    ASSERT_EQ(scrollBar()->value(), reading->y());

    // Widening reflows the column and moves the paragraph to a new y; the scroll value must follow
    // it there.
    window().setStartSize({700, 220});
    ASSERT_TRUE(waitFor([&] { return reading->width() == 700; }));
    ASSERT_LE(reading->y(), scrollBar()->maximum()) << "the paragraph can still reach the top";
    EXPECT_EQ(scrollBar()->value(), reading->y());
}
