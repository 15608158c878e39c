#include "GuiTest.h"

#include "gui/achievements/BadgeViewController.h"
#include "gui/kit/Colors.h"
#include "gui/kit/FocusRing.h"
#include "gui/kit/KeyboardEvents.h"
#include "gui/kit/KeyboardFocus.h"
#include "gui/kit/LMRButton.h"
#include "gui/kit/LMRNavigationController.h"
#include "gui/player/CodeModuleView.h"
#include "gui/player/CodeOutputModuleView.h"
#include "gui/player/LessonFeedbackBannerView.h"
#include "gui/player/LessonHeaderView.h"
#include "gui/player/LessonViewController.h"
#include "gui/player/MultipleChoiceModuleView.h"
#include "gui/player/MultipleChoiceTableViewCell.h"
#include "gui/player/NoMenuControllerTextField.h"
#include "gui/player/OrderingItemCell.h"
#include "gui/player/OrderingModuleView.h"
#include "gui/player/OrderingTableView.h"
#include "gui/player/ProgressBar.h"
#include "gui/player/SelectionModuleView.h"
#include "gui/player/SelectionOptionsView.h"
#include "gui/player/SelectionViewCollectionViewCell.h"
#include "gui/player/SolveButtonView.h"
#include "gui/player/TextModuleLabelView.h"
#include "gui/player/TextModuleView.h"
#include "gui/player/WebViewModuleView.h"
#include "gui/screens/ReportingViewController.h"

#include "core/achievements/Badge.h"
#include "core/backend/User.h"
#include "core/catalogue/LMRUniversity.h"
#include "core/catalogue/ProgressService.h"
#include "core/constants/UIConstants.h"
#include "core/content/LMRChapter.h"
#include "core/content/LMRLesson.h"
#include "core/content/LMRModuleElementText.h"
#include "core/content/LMRTutorial.h"
#include "core/content/ProgressDatabase.h"
#include "core/platform/Clock.h"
#include "core/platform/RandomSource.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <cstdlib>
#include <stdexcept>

using namespace quillo;
using namespace quillo::test;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

class RecordingOwner final : public LessonViewControllerDelegate {
public:
    void startLesson(const std::shared_ptr<LMRLesson>& lesson, QObject*, bool animated) override {
        calls << u"startLesson %1 animated %2"_s.arg(*lesson->lessonId()).arg(animated);
    }
    void showChapterEndFor(const std::shared_ptr<LMRChapter>& chapter, QObject*) override {
        calls << u"showChapterEndFor %1"_s.arg(*chapter->chapterId());
    }
    QStringList calls;
};

// The opacity of the shadow a view casts now (LayerShadow draws it with a drop-shadow effect).
double shadowOpacity(const QWidget* view) {
    const auto* shadow = qobject_cast<const QGraphicsDropShadowEffect*>(view->graphicsEffect());
    return shadow && shadow->isEnabled() ? shadow->color().alphaF() : 0;
}

// The text of a module's text elements.
QString textOf(const LMRModule& module) {
    QString text;
    for (const auto& element : module.elements()) {
        if (const auto* run = dynamic_cast<const LMRModuleElementText*>(element.get()))
            text += run->attributedString().string();
    }
    return text;
}

} // namespace

// The lessons of tests/fixtures/player, course 700 (version 3). Chapter 70: 0 multiple choice,
// 1 ordering, 2 inline selection with an output, 3 code input with an output, 4 text input,
// 5 no exercise with a web page, 6 no modules; challenges 7 multiple choice and 8 inline
// selection with an output. Chapter 71: 0 no exercise, the course's last lesson.
class LessonScreenTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        useFixtureBundle(u"player"_s);
        Clock::setCurrent(clock);
        RandomSource::setCurrent(std::make_shared<SeededRandomSource>(7));
    }

    static std::shared_ptr<LMRLesson> lesson(qsizetype item, qsizetype chapter = 0) {
        const auto& course = LMRUniversity::sharedUniversity().allTutorials().first();
        return course->chapters()[chapter]->lessonsAndChallenges()[item];
    }

    // The text input (4) played as a challenge, without a lesson after it in its chapter.
    static std::shared_ptr<LMRLesson> typedChallenge() {
        const std::shared_ptr<LMRLesson> typed = lesson(4);
        const std::shared_ptr<LMRLesson> challenge = typed->copy();
        challenge->setTutorial(typed->tutorial());
        challenge->setChapter(typed->chapter());
        challenge->setLessonFileName(typed->lessonFileName());
        challenge->setIsChallenge(true);
        return challenge;
    }

    // Pushes the lesson's screen over a root screen, as the chapter list does, and waits until
    // it is on screen.
    LessonViewController* open(qsizetype item, qsizetype chapter = 0) {
        return open(lesson(item, chapter));
    }
    LessonViewController* open(const std::shared_ptr<LMRLesson>& played) {
        root = new RecordingViewController;
        navigation = new LMRNavigationController(root);
        showWithRoot(navigation);
        screen = new LessonViewController(played);
        screen->setDelegate(owner);
        navigation->pushViewController(screen, false);
        EXPECT_TRUE(waitFor([&] { return screen->isVisible(); }));
        processEvents();
        return screen;
    }

    // The first output card of the column; none without one.
    CodeOutputModuleView* outputCard() const {
        const QList<CodeOutputModuleView*> cards = screen->columnView()->codeOutputModuleViews();
        return cards.isEmpty() ? nullptr : cards.first();
    }

    template <typename T = QWidget> T* find(const QString& name) const {
        return screen->findChild<T*>(name);
    }

    // The text and code modules whose views are shown now, by their text.
    QStringList visibleTexts() const {
        QStringList texts;
        for (const auto& module : screen->flow().modules()) {
            const QWidget* view = screen->columnView()->moduleViewFor(module->identifier());
            if (view && view->isVisible() && !textOf(*module).isEmpty())
                texts << textOf(*module);
        }
        return texts;
    }

    // The banner shown, once it rests on the bottom edge.
    LessonFeedbackBannerView* waitForBanner() const {
        EXPECT_TRUE(waitFor([&] {
            const LessonFeedbackBannerView* banner = screen->bannerView();
            return banner && banner->geometry().bottom() == screen->height() - 1;
        }));
        return screen->bannerView();
    }
    // The type of the banner shown once it rests; none without one.
    std::optional<LessonFeedbackBannerType> shownBannerType() const {
        const LessonFeedbackBannerView* banner = waitForBanner();
        return banner ? std::optional(banner->type()) : std::nullopt;
    }
    bool waitForNoBanner() const {
        return waitFor([&] {
            return screen->bannerView() == nullptr &&
                   screen->findChildren<LessonFeedbackBannerView*>().isEmpty();
        });
    }

    SelectionViewCollectionViewCell* card(const QString& text) const {
        for (auto* cell : screen->selectionOptionsView()->cells()) {
            if (cell->text().string() == text)
                return cell;
        }
        throw std::logic_error("no such card");
    }

    MultipleChoiceTableViewCell* choice(const QString& text) const {
        auto* view = find<MultipleChoiceModuleView>(u"multipleChoiceModule"_s);
        for (qsizetype section = 0;; ++section) {
            MultipleChoiceTableViewCell* cell = view->cellForSection(section);
            if (!cell)
                break;
            if (cell->attributedString().string() == text)
                return cell;
        }
        throw std::logic_error("no such option");
    }

    // Types into the lesson's input field as the learner does.
    void type(const QString& text) const {
        auto* field = find<NoMenuControllerTextField>(u"inputField"_s);
        field->setFocus();
        QTest::keyClicks(field, text);
    }

    // Drags the banner down by that distance and lets go.
    void dragBanner(int distance) const {
        QWidget* banner = screen->bannerView();
        QWindow* window = banner->window()->windowHandle();
        const QPoint start = banner->mapTo(banner->window(), banner->rect().center());
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(window, start + QPoint(0, distance * step / 4));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, start + QPoint(0, distance));
    }

    // The keyboard alone: a key to the widget that has the focus, as the window delivers it.
    static void press(int key) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, Qt::Key(key));
    }
    // Presses Tab until the widget has the focus; false when it never gets it.
    bool tabTo(const QWidget* target) const {
        for (int step = 0; step < 40 && QApplication::focusWidget() != target; ++step) {
            QWidget* focused = QApplication::focusWidget();
            QTest::keyClick(focused ? focused : screen, Qt::Key_Tab);
        }
        return QApplication::focusWidget() == target;
    }
    // The pixels in and just around the control, as the screen shows them, that have the focus
    // ring's colour (or nearly: the ring is drawn smooth).
    int ringPixels(const QWidget* control) const {
        const int around = int(FocusRing::outset) + 2;
        const QRect area = QRect(control->mapTo(screen, QPoint()), control->size())
                               .adjusted(-around, -around, around, around);
        const QImage picture = screen->grab(area).toImage();
        const QColor ring = FocusRing::color();
        int count = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                if (std::abs(pixel.red() - ring.red()) + std::abs(pixel.green() - ring.green()) +
                        std::abs(pixel.blue() - ring.blue()) <
                    40)
                    ++count;
            }
        }
        return count;
    }

    // Where a widget the focus reaches stands: "column", "banner", "bar" or the header's
    // "close" and "report".
    QString placeOf(const QWidget* widget) const {
        if (widget == find(u"closeButton"_s))
            return u"close"_s;
        if (widget == find(u"reportButton"_s))
            return u"report"_s;
        if (screen->columnView()->isAncestorOf(widget))
            return u"column"_s;
        if (screen->bannerView() && (widget == screen->bannerView()))
            return u"banner"_s;
        const QWidget* bar = screen->selectionOptionsView();
        if (!bar || bar->isHidden())
            bar = screen->solveButtonView();
        if (bar && bar->isAncestorOf(widget))
            return u"bar"_s;
        return u"elsewhere"_s;
    }

    // The places Tab reaches, in order, from the focus now until it comes round again (at most
    // 20 presses); each widget reached must show on screen.
    QStringList tabRound() const {
        QList<const QWidget*> reached;
        for (int step = 0; step < 20; ++step) {
            press(Qt::Key_Tab);
            const QWidget* focused = QApplication::focusWidget();
            if (!focused || reached.contains(focused))
                break;
            EXPECT_TRUE(focused->isVisible()) << focused->metaObject()->className();
            reached << focused;
        }
        QStringList places;
        for (const QWidget* widget : reached)
            places << placeOf(widget);
        return places;
    }

    static QList<LessonProgress> records() {
        return ProgressDatabase::defaultDatabase().allProgresses();
    }
    static qsizetype solvedIn(qsizetype chapter) {
        const auto& course = LMRUniversity::sharedUniversity().allTutorials().first();
        return ProgressService::shared().solvedLessonsAndChallengesFor(
            *course->chapters()[chapter]);
    }

    void later(std::chrono::seconds elapsed) { clock->setNow(clock->now() + elapsed); }

    const std::shared_ptr<FixedClock> clock =
        std::make_shared<FixedClock>(Instant{std::chrono::seconds(1700000000)});
    const std::shared_ptr<RecordingOwner> owner = std::make_shared<RecordingOwner>();
    RecordingViewController* root = nullptr;
    LMRNavigationController* navigation = nullptr;
    LessonViewController* screen = nullptr;
};

TEST_F(LessonScreenTest, AMultipleChoiceLessonIsJudgedOnEveryTickSavedOnceAndContinues) {
    open(0);
    SolveButtonView* solve = screen->solveButtonView();
    ASSERT_NE(solve, nullptr);
    EXPECT_TRUE(solve->isVisible());
    EXPECT_FALSE(solve->button()->isEnabled()) << "nothing ticked yet";
    EXPECT_EQ(screen->selectionOptionsView(), nullptr);
    EXPECT_EQ(visibleTexts(), QStringList{u"A constant is declared with let and never changes."_s});
    const QList<QWidget*> views = screen->columnView()->moduleViews();
    ASSERT_EQ(views.size(), 2);
    EXPECT_EQ(views[1]->y(), views[0]->geometry().bottom() + 1 + 8) << "an exercise stands apart";

    // One of the two correct options is not enough.
    tap(choice(u"let pi = 3.14"_s));
    ASSERT_TRUE(solve->button()->isEnabled());
    later(5s);
    tap(solve->button());
    EXPECT_EQ(shownBannerType(), LessonFeedbackBannerType::wrong);
    EXPECT_TRUE(records().isEmpty()) << "a wrong answer is not saved";
    EXPECT_EQ(visibleTexts().size(), 1) << "wrong-only modules stay hidden for this exercise";

    // The next tick takes the banner away; both correct options make the answer right.
    tap(choice(u"let name = \"Ada\""_s));
    ASSERT_TRUE(waitForNoBanner());
    later(5s);
    tap(solve->button());
    LessonFeedbackBannerView* banner = waitForBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->type(), LessonFeedbackBannerType::correct);
    EXPECT_EQ(visibleTexts().size(), 2) << "the code shown after a right answer appears";

    // Room for the banner over the 84-point bar, and the column scrolled to its end.
    const int barHeight = solve->height();
    EXPECT_EQ(screen->bottomContentInset(), banner->height() - barHeight + 16);
    QScrollBar* scroll = screen->columnView()->verticalScrollBar();
    EXPECT_TRUE(waitFor([&] { return scroll->value() == scroll->maximum(); }));

    const QList<LessonProgress> saved = records();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].lessonId(), 7001);
    EXPECT_EQ(saved[0].tutorialId(), 700);
    EXPECT_EQ(saved[0].tutorialVersion(), 3);
    EXPECT_EQ(saved[0].tries(), 2);
    EXPECT_EQ(saved[0].duration(), 10.0);
    auto* progress = find<ProgressBar>(u"progressBar"_s);
    EXPECT_TRUE(waitFor([&] { return progress->solvedLessonCount() == 1; }));
    EXPECT_EQ(progress->lessonCount(), 9);

    tap(banner);
    ASSERT_TRUE(waitFor([&] { return !owner->calls.isEmpty(); }));
    EXPECT_EQ(owner->calls, QStringList{u"startLesson 7002 animated 0"_s});
    EXPECT_FALSE(solve->isVisible()) << "the bars go when the lesson ends";
    EXPECT_EQ(records().size(), 1);
}

TEST_F(LessonScreenTest, AnOrderingLessonNeedsAMoveBeforeItCanBeSolved) {
    open(1);
    auto* ordering = find<OrderingModuleView>(u"orderingModule"_s);
    ASSERT_NE(ordering, nullptr);
    SolveButtonView* solve = screen->solveButtonView();
    EXPECT_FALSE(solve->button()->isEnabled());

    // Each row moves up with the arrow key until it stands at its position.
    for (qint64 position = 0; position < ordering->orderingItems().size(); ++position) {
        const auto& items = ordering->orderingItems();
        qsizetype index =
            std::find_if(items.begin(), items.end(),
                         [&](const auto& item) { return item.position() == position; }) -
            items.begin();
        for (; index > position; --index)
            QTest::keyClick(ordering->tableView()->cells()[index], Qt::Key_Up);
    }
    QTest::keyClick(ordering->tableView()->cells()[0], Qt::Key_Up);
    EXPECT_TRUE(solve->button()->isEnabled()) << "any move enables the button";

    tap(solve->button());
    EXPECT_EQ(shownBannerType(), LessonFeedbackBannerType::correct);
    ASSERT_EQ(records().size(), 1);
    EXPECT_EQ(records()[0].lessonId(), 7002);
    EXPECT_EQ(records()[0].tries(), 1);
}

TEST_F(LessonScreenTest, AnInlineSelectionShowsTheChoiceInTheGapAndTheOutputOfTheRightOne) {
    open(2);
    SelectionOptionsView* options = screen->selectionOptionsView();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->isVisible());
    EXPECT_TRUE(screen->solveButtonView() == nullptr || !screen->solveButtonView()->isVisible());
    EXPECT_EQ(options->geometry().bottom(), screen->height() - 1);
    auto gap = [&] { return find<SelectionModuleView>(u"selectionModule"_s); };
    EXPECT_EQ(gap()->shownText().string(), u"?"_s);

    // A wrong choice: its text in the gap, the wrong-only text, no output.
    tap(card(u"Hello"_s));
    EXPECT_EQ(gap()->shownText().string(), u"Hello"_s);
    EXPECT_EQ(shownBannerType(), LessonFeedbackBannerType::wrong);
    EXPECT_TRUE(visibleTexts().contains(u"Without quotes, Hello is read as a name."_s));
    CodeOutputModuleView* output = outputCard();
    ASSERT_NE(output, nullptr);
    EXPECT_FALSE(output->shownOutput());

    // Dragging the banner away starts over with an empty gap.
    dragBanner(screen->bannerView()->height() / 2);
    ASSERT_TRUE(waitForNoBanner());
    EXPECT_EQ(gap()->shownText().string(), u"?"_s);
    EXPECT_FALSE(visibleTexts().contains(u"Without quotes, Hello is read as a name."_s));
    EXPECT_TRUE(records().isEmpty());

    tap(card(u"\"Hello\""_s));
    EXPECT_EQ(shownBannerType(), LessonFeedbackBannerType::correct);
    output = outputCard();
    ASSERT_TRUE(output->isVisible());
    EXPECT_EQ(output->shownOutput()->string(), u"Hello"_s);
    EXPECT_GT(output->height(), int(LessonConstants::Output::shadowSpace));
    ASSERT_EQ(records().size(), 1);
    EXPECT_EQ(records()[0].tries(), 2);
}

TEST_F(LessonScreenTest, TappingTheGapShakesTheCardsOrWithdrawsTheChoice) {
    open(2);
    tap(find<SelectionModuleView>(u"selectionModule"_s));
    for (auto* cell : screen->selectionOptionsView()->cells())
        EXPECT_TRUE(cell->isWiggling());

    tap(card(u"\"Hello\""_s));
    waitForBanner();
    ASSERT_TRUE(outputCard()->isVisible());
    tap(find<SelectionModuleView>(u"selectionModule"_s));
    ASSERT_TRUE(waitForNoBanner());
    EXPECT_EQ(find<SelectionModuleView>(u"selectionModule"_s)->shownText().string(), u"?"_s);
    EXPECT_FALSE(outputCard()->shownOutput()) << "a fresh card shows nothing";
    EXPECT_EQ(records().size(), 1) << "the first right answer stays saved";
}

TEST_F(LessonScreenTest, ACodeInputRunsWhateverIsTypedAndAnEditWithdrawsTheRun) {
    open(3);
    EXPECT_EQ(screen->solveButtonView(), nullptr);
    EXPECT_EQ(screen->selectionOptionsView(), nullptr);
    EXPECT_EQ(screen->columnView()->geometry().bottom(), screen->height() - 1)
        << "without a bar the column reaches the bottom";
    auto* run = find<LMRButton>(u"runButton"_s);
    ASSERT_NE(run, nullptr);
    EXPECT_FALSE(run->isEnabled());

    type(u"Ada"_s);
    ASSERT_TRUE(run->isEnabled());
    tap(run);
    EXPECT_EQ(shownBannerType(), LessonFeedbackBannerType::correct);
    CodeOutputModuleView* output = outputCard();
    ASSERT_TRUE(output->isVisible());
    EXPECT_EQ(output->shownOutput()->string(), u"Hello, Ada!"_s);
    EXPECT_TRUE(visibleTexts().contains(u"print(name.count)"_s));
    EXPECT_EQ(screen->bottomContentInset(), screen->bannerView()->height() + 16);

    // An edit takes the answer back; a second run shows it all again but saves nothing more.
    type(u"x"_s);
    ASSERT_TRUE(waitForNoBanner());
    EXPECT_FALSE(output->isVisible());
    EXPECT_FALSE(visibleTexts().contains(u"print(name.count)"_s));
    tap(run);
    waitForBanner();
    EXPECT_EQ(output->shownOutput()->string(), u"Hello, Adax!"_s);
    EXPECT_TRUE(visibleTexts().contains(u"print(name.count)"_s));
    ASSERT_EQ(records().size(), 1);
    EXPECT_EQ(records()[0].lessonId(), 7004);
    EXPECT_EQ(records()[0].tries(), 1);
}

TEST_F(LessonScreenTest, ReturnInATextInputRunsIt) {
    open(4);
    QTest::keyClick(find<NoMenuControllerTextField>(u"inputField"_s), Qt::Key_Return);
    processEvents();
    EXPECT_EQ(screen->bannerView(), nullptr) << "an empty field runs nothing";

    type(u"let"_s);
    QTest::keyClick(find<NoMenuControllerTextField>(u"inputField"_s), Qt::Key_Return);
    EXPECT_EQ(shownBannerType(), LessonFeedbackBannerType::correct);
    EXPECT_FALSE(find<NoMenuControllerTextField>(u"inputField"_s)->hasFocus())
        << "the run ends the editing";
    ASSERT_EQ(records().size(), 1);
    EXPECT_EQ(records()[0].lessonId(), 7005);
}

TEST_F(LessonScreenTest, TheKeyboardLiftsTheColumnAndBringsTheInputIntoView) {
    open(4);
    const int bottom = screen->columnView()->geometry().bottom();
    KeyboardNotification shown;
    shown.userInfo = KeyboardNotification::UserInfo{QRectF(0, 367, 375, 300), 0.0};
    Q_EMIT KeyboardEvents::shared().keyboardWillShow(shown);
    ASSERT_TRUE(waitFor([&] { return screen->columnView()->geometry().bottom() == bottom - 300; }));

    KeyboardNotification hidden;
    hidden.userInfo = KeyboardNotification::UserInfo{std::nullopt, 0.0};
    Q_EMIT KeyboardEvents::shared().keyboardWillHide(hidden);
    EXPECT_TRUE(waitFor([&] { return screen->columnView()->geometry().bottom() == bottom; }));
}

TEST_F(LessonScreenTest, TheBarsCastShadowsOnlyWhileContentLiesUnderThem) {
    open(0);
    window().setStartSize({375, 320});
    ASSERT_TRUE(waitFor([&] { return screen->height() == 320; }));
    const QWidget* header = screen->headerView();
    const QWidget* bar = screen->solveButtonView();
    QScrollBar* scroll = screen->columnView()->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 8) << "the exercise reaches under the bar";
    EXPECT_EQ(shadowOpacity(header), 0);
    EXPECT_NEAR(shadowOpacity(bar), 0.15, 1e-3);

    scroll->setValue(scroll->maximum());
    EXPECT_NEAR(shadowOpacity(header), 0.15, 1e-3);
    EXPECT_EQ(shadowOpacity(bar), 0) << "the end of the content is in sight";

    scroll->setValue(0);
    EXPECT_EQ(shadowOpacity(header), 0);
    EXPECT_NEAR(shadowOpacity(bar), 0.15, 1e-3);
}

TEST_F(LessonScreenTest, ALessonWithoutExerciseIsSavedByItsContinueButtonWithoutABanner) {
    open(0, 1);
    SolveButtonView* button = screen->solveButtonView();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->button()->text(), u"Continue"_s);
    EXPECT_TRUE(button->button()->isEnabled());

    later(3s);
    tap(button->button());
    EXPECT_EQ(screen->bannerView(), nullptr);
    ASSERT_EQ(records().size(), 1);
    EXPECT_EQ(records()[0].lessonId(), 7101);
    EXPECT_EQ(records()[0].tries(), 1);
    ASSERT_TRUE(waitFor([&] { return !owner->calls.isEmpty(); }));
    EXPECT_EQ(owner->calls, QStringList{u"showChapterEndFor 71"_s});
    EXPECT_TRUE(screen->findChildren<LessonFeedbackBannerView*>().isEmpty());
}

TEST_F(LessonScreenTest, AChallengeAnsweredWrongIsStoredWithoutTriesAndTakesNoSecondAnswer) {
    open(8);
    tap(card(u"Hi"_s));
    LessonFeedbackBannerView* banner = waitForBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->type(), LessonFeedbackBannerType::challengeWrong);
    ASSERT_EQ(records().size(), 1);
    EXPECT_EQ(records()[0].lessonId(), 7009);
    EXPECT_EQ(records()[0].tries(), 0);
    EXPECT_EQ(solvedIn(0), 0) << "a failed challenge is recorded but not solved";

    // The gap and the cards no longer react.
    tap(find<SelectionModuleView>(u"selectionModule"_s));
    tap(card(u"\"Hi\""_s));
    processEvents();
    EXPECT_EQ(screen->bannerView(), banner);
    EXPECT_EQ(find<SelectionModuleView>(u"selectionModule"_s)->shownText().string(), u"Hi"_s);
    EXPECT_EQ(records().size(), 1);

    tap(banner);
    ASSERT_TRUE(waitFor([&] { return !owner->calls.isEmpty(); }));
    EXPECT_EQ(owner->calls, QStringList{u"showChapterEndFor 70"_s});
}

TEST_F(LessonScreenTest, CloseOrEscapeLeavesTowardsTheBottomWithoutSaving) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Escape" : "close button");
        open(3);
        type(u"Ada"_s);
        if (byKey)
            press(Qt::Key_Escape);
        else
            tap(find(u"closeButton"_s));
        EXPECT_EQ(navigation->topViewController(), root);
        ASSERT_TRUE(waitFor([&] { return !navigation->isTransitioning(); }));
        processEvents();
        EXPECT_TRUE(records().isEmpty());
        EXPECT_TRUE(owner->calls.isEmpty());
    }
}

TEST_F(LessonScreenTest, ReportOpensTheReportSheetForTheLesson) {
    open(0);
    tap(find(u"reportButton"_s));
    EXPECT_NE(qobject_cast<ReportingViewController*>(screen->presentedViewController()), nullptr);
}

TEST_F(LessonScreenTest, PendingBadgesAreShownBeforeTheLessonEnds) {
    auto badge = std::make_shared<Badge>();
    badge->setIdentifier(u"first_lesson"_s);
    badge->setLevel(1);
    User::shared()->insertPendingBadge(badge);
    open(0, 1);
    tap(screen->solveButtonView()->button());
    auto* badges = qobject_cast<BadgeViewController*>(screen->presentedViewController());
    ASSERT_NE(badges, nullptr);
    EXPECT_TRUE(owner->calls.isEmpty());

    ASSERT_TRUE(waitFor([&] { return badges->isVisible(); }));
    tap(badges->findChild<QWidget*>(u"badgeXButton"_s));
    ASSERT_TRUE(waitFor([&] { return !owner->calls.isEmpty(); }));
    EXPECT_EQ(owner->calls, QStringList{u"showChapterEndFor 71"_s});
    EXPECT_TRUE(User::shared()->pendingBadges().isEmpty());
}

// Paragraphs sit flush, code follows its explanation flush, exercises and the output card stand
// 8 points apart; the output card is 8 points narrower than the screen on each side.
TEST_F(LessonScreenTest, TheColumnStacksTheModuleViewsWithTheirSpacing) {
    open(2);
    tap(card(u"\"Hello\""_s));
    waitForBanner();
    const QList<QWidget*> views = screen->columnView()->moduleViews();
    ASSERT_EQ(views.size(), 3);
    EXPECT_EQ(views[0]->objectName(), u"textModule"_s);
    EXPECT_EQ(views[1]->objectName(), u"codeModule"_s);
    EXPECT_EQ(views[2]->objectName(), u"codeOutput"_s);
    EXPECT_EQ(views[0]->geometry(), QRect(0, 0, 375, views[0]->height()));
    EXPECT_EQ(views[1]->y(), views[0]->geometry().bottom() + 1);
    EXPECT_EQ(views[1]->width(), 375);
    EXPECT_EQ(views[2]->y(), views[1]->geometry().bottom() + 1 + 8);
    EXPECT_EQ(views[2]->x(), 8);
    EXPECT_EQ(views[2]->width(), 375 - 16);
}

// Every exercise is answered, checked and continued with Tab, the arrow keys, Space, Return and
// typing alone; the banner takes the focus and hands it back when it goes.
TEST_F(LessonScreenTest, AMultipleChoiceIsTickedSolvedAndContinuedWithTheKeyboard) {
    open(0);
    auto* view = find<MultipleChoiceModuleView>(u"multipleChoiceModule"_s);
    ASSERT_TRUE(tabTo(view->cellForSection(0)));
    EXPECT_TRUE(showsFocusRing(view->cellForSection(0)));

    // The arrows walk the options; Space ticks the one with the focus: one right option only.
    press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), view->cellForSection(1));
    press(Qt::Key_Up);
    ASSERT_TRUE(tabTo(choice(u"let pi = 3.14"_s)));
    press(Qt::Key_Space);
    EXPECT_TRUE(choice(u"let pi = 3.14"_s)->isSelected());
    SolveButtonView* solve = screen->solveButtonView();
    ASSERT_TRUE(tabTo(solve->button()));
    press(Qt::Key_Return);
    LessonFeedbackBannerView* wrong = waitForBanner();
    ASSERT_NE(wrong, nullptr);
    EXPECT_EQ(wrong->type(), LessonFeedbackBannerType::wrong);
    EXPECT_TRUE(wrong->hasFocus()) << "the banner's keys answer at once";

    // Escape takes the wrong banner away and the focus goes back to the button.
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitForNoBanner());
    EXPECT_EQ(QApplication::focusWidget(), solve->button());

    ASSERT_TRUE(tabTo(choice(u"let name = \"Ada\""_s)));
    press(Qt::Key_Return);
    EXPECT_TRUE(choice(u"let name = \"Ada\""_s)->isSelected());
    ASSERT_TRUE(tabTo(solve->button()));
    press(Qt::Key_Return);
    EXPECT_EQ(shownBannerType(), LessonFeedbackBannerType::correct);
    press(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !owner->calls.isEmpty(); }));
    EXPECT_EQ(owner->calls, QStringList{u"startLesson 7002 animated 0"_s});
    EXPECT_EQ(records().value(0).tries(), 2);
}

TEST_F(LessonScreenTest, AnOrderingIsPutInOrderAndSolvedWithTheKeyboard) {
    open(1);
    auto* ordering = find<OrderingModuleView>(u"orderingModule"_s);
    const QList<OrderingItemCell*>& rows = ordering->tableView()->cells();
    const QStringList order{u"var a = 1"_s, u"a = a + 1"_s, u"print(a)"_s};
    for (qsizetype position = 0; position < order.size(); ++position) {
        OrderingItemCell* const row =
            *std::find_if(rows.begin(), rows.end(), [&](const OrderingItemCell* cell) {
                return cell->attributedString().string() == order[position];
            });
        ASSERT_TRUE(tabTo(row));
        for (int step = 0; step < 3 && rows.indexOf(row) > position; ++step)
            press(Qt::Key_Up);
        EXPECT_EQ(rows.indexOf(row), position);
        EXPECT_EQ(QApplication::focusWidget(), row) << "the moved row keeps the focus";
    }
    // Tab walks the rows in the order they show now.
    ASSERT_TRUE(tabTo(rows[0]));
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), rows[1]);

    ASSERT_TRUE(tabTo(screen->solveButtonView()->button()));
    press(Qt::Key_Return);
    EXPECT_EQ(shownBannerType(), LessonFeedbackBannerType::correct);
    EXPECT_EQ(records().value(0).tries(), 1);
}

TEST_F(LessonScreenTest, AnInlineSelectionIsChosenRetriedAndContinuedWithTheKeyboard) {
    open(2);
    // Space on the empty gap shakes the cards.
    ASSERT_TRUE(tabTo(find<SelectionModuleView>(u"selectionModule"_s)));
    press(Qt::Key_Space);
    EXPECT_TRUE(card(u"Hello"_s)->isWiggling());

    ASSERT_TRUE(tabTo(card(u"Hello"_s)));
    EXPECT_TRUE(showsFocusRing(card(u"Hello"_s)));
    press(Qt::Key_Return);
    EXPECT_EQ(shownBannerType(), LessonFeedbackBannerType::wrong);
    // "Swipe down" says the way to try again: Return does it too.
    press(Qt::Key_Return);
    ASSERT_TRUE(waitForNoBanner());
    EXPECT_EQ(find<SelectionModuleView>(u"selectionModule"_s)->shownText().string(), u"?"_s);
    auto* focused = qobject_cast<SelectionViewCollectionViewCell*>(QApplication::focusWidget());
    ASSERT_NE(focused, nullptr) << "the focus is back on the cards";

    // The arrows walk the cards to the right one.
    for (int step = 0; step < 3 && QApplication::focusWidget() != card(u"\"Hello\""_s); ++step)
        press(focused == screen->selectionOptionsView()->cells().first() ? Qt::Key_Right
                                                                         : Qt::Key_Left);
    ASSERT_EQ(QApplication::focusWidget(), card(u"\"Hello\""_s));
    press(Qt::Key_Space);
    EXPECT_EQ(shownBannerType(), LessonFeedbackBannerType::correct);
    press(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !owner->calls.isEmpty(); }));
    EXPECT_EQ(records().value(0).tries(), 2);
}

TEST_F(LessonScreenTest, ATextInputIsTypedRunAndContinuedWithTheKeyboard) {
    open(4);
    auto* field = find<NoMenuControllerTextField>(u"inputField"_s);
    ASSERT_TRUE(tabTo(field));
    QTest::keyClicks(field, u"let"_s);
    press(Qt::Key_Return);
    LessonFeedbackBannerView* banner = waitForBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->hasFocus());

    // Escape takes the right banner away too, and the focus goes back to the input.
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitForNoBanner());
    EXPECT_EQ(QApplication::focusWidget(), field);
    press(Qt::Key_Return);
    waitForBanner();
    press(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !owner->calls.isEmpty(); }));
    EXPECT_EQ(records().size(), 1);
}

// An answer's banner takes the focus ringed after an answer from the keyboard, chosen, solved
// or typed and run, and sent away (with Return when wrong, with Escape when right, as Return
// goes on) gives the focus back to what answered, ringed when the keyboard had put it there. A
// challenge's banner takes it alike, though what answered takes no more input, and Return goes
// on.
TEST_F(LessonScreenTest, TheBannerGivesTheFocusBackRingedWhenTheKeyboardHadIt) {
    const auto solveButton = [this]() -> QWidget* { return screen->solveButtonView()->button(); };
    const auto answerWithSolve = [&](const QString& option, bool byKeyboard) {
        if (!byKeyboard) {
            tap(choice(option));
            tap(solveButton());
            return;
        }
        ASSERT_TRUE(tabTo(choice(option)));
        press(Qt::Key_Space);
        ASSERT_TRUE(tabTo(solveButton()));
        press(Qt::Key_Return);
    };
    const auto field = [this]() -> QWidget* { return find(u"inputField"_s); };
    const auto runButton = [this]() -> QWidget* { return find(u"runButton"_s); };
    // Types into the field the keyboard has reached and runs it with Return.
    const auto typeAndReturn = [&](const QString& text) {
        ASSERT_TRUE(tabTo(field()));
        QTest::keyClicks(field(), text);
        press(Qt::Key_Return);
    };
    using enum LessonFeedbackBannerType;
    const struct {
        const char* name;
        std::shared_ptr<LMRLesson> lesson;
        bool byKeyboard;
        std::function<void()> answer;
        LessonFeedbackBannerType banner;
        // Where the focus goes back once the banner has gone: to what answered, or to the first
        // card when the chosen one has gone into the gap. None for a challenge.
        std::function<QWidget*()> answered;
        // Where Return on a challenge's banner goes on to.
        QString next;
    } cases[] = {
        {"the solve button, pressed with Return",
         lesson(0),
         true,
         [&] { answerWithSolve(u"let pi = 3.14"_s, true); },
         wrong,
         solveButton,
         {}},
        {"the solve button, clicked",
         lesson(0),
         false,
         [&] { answerWithSolve(u"let pi = 3.14"_s, false); },
         wrong,
         solveButton,
         {}},
        {"an option card, chosen with Return",
         lesson(2),
         true,
         [this] {
             ASSERT_TRUE(tabTo(card(u"Hello"_s)));
             press(Qt::Key_Return);
         },
         wrong,
         [this] { return KeyboardFocus::firstStopIn(screen->selectionOptionsView()); },
         {}},
        {"a typed answer, run with Return",
         lesson(4),
         true,
         [&] { typeAndReturn(u"let"_s); },
         correct,
         field,
         {}},
        {"a typed code input, run with its button pressed with Space",
         lesson(3),
         true,
         [&] {
             ASSERT_TRUE(tabTo(field()));
             QTest::keyClicks(field(), u"Ada"_s);
             ASSERT_TRUE(tabTo(runButton()));
             press(Qt::Key_Space);
         },
         correct,
         runButton,
         {}},
        {"a typed code input, run with its button clicked",
         lesson(3),
         false,
         [&] {
             type(u"Ada"_s);
             tap(runButton());
         },
         correct,
         runButton,
         {}},
        {"a challenge's solve button, pressed with Return", lesson(7), true,
         [&] { answerWithSolve(u"var limit = 10"_s, true); }, challengeWrong, nullptr,
         u"startLesson 7009 animated 0"_s},
        {"a challenge's solve button, clicked", lesson(7), false,
         [&] { answerWithSolve(u"var limit = 10"_s, false); }, challengeWrong, nullptr,
         u"startLesson 7009 animated 0"_s},
        {"a challenge's option card, chosen with Return", lesson(8), true,
         [this] {
             ASSERT_TRUE(tabTo(card(u"Hi"_s)));
             press(Qt::Key_Return);
         },
         challengeWrong, nullptr, u"showChapterEndFor 70"_s},
        {"a challenge's typed answer, run with Return", typedChallenge(), true,
         [&] { typeAndReturn(u"let"_s); }, correct, nullptr, u"showChapterEndFor 70"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.lesson);
        c.answer();
        EXPECT_EQ(shownBannerType(), c.banner);
        EXPECT_EQ(QApplication::focusWidget(), screen->bannerView());
        EXPECT_EQ(showsFocusRing(screen->bannerView()), c.byKeyboard);
        owner->calls.clear();
        if (!c.answered) {
            press(Qt::Key_Return);
            ASSERT_TRUE(waitFor([&] { return !owner->calls.isEmpty(); }));
            EXPECT_EQ(owner->calls, QStringList{c.next});
            continue;
        }
        press(c.banner == wrong ? Qt::Key_Return : Qt::Key_Escape);
        ASSERT_TRUE(waitForNoBanner());
        QWidget* answered = c.answered();
        EXPECT_EQ(QApplication::focusWidget(), answered);
        EXPECT_EQ(showsFocusRing(answered), c.byKeyboard);
    }
}

// Escape takes a banner that can be dragged away before anything else, wherever the focus is;
// only then does it close the lesson.
TEST_F(LessonScreenTest, EscapeTakesTheBannerAwayFirstWhereverTheFocusIs) {
    const auto answerWrong = [this] {
        open(0);
        ASSERT_TRUE(tabTo(choice(u"let pi = 3.14"_s)));
        press(Qt::Key_Space);
        ASSERT_TRUE(tabTo(screen->solveButtonView()->button()));
        press(Qt::Key_Return);
        ASSERT_EQ(shownBannerType(), LessonFeedbackBannerType::wrong);
    };
    answerWrong();
    QWidget* close = find(u"closeButton"_s);
    ASSERT_TRUE(tabTo(close));
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitForNoBanner());
    EXPECT_EQ(navigation->topViewController(), screen) << "the lesson stays";
    EXPECT_EQ(QApplication::focusWidget(), close);
    press(Qt::Key_Escape);
    EXPECT_EQ(navigation->topViewController(), root);

    // A banner on its way out takes no second Escape: that one closes the lesson.
    answerWrong();
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);
    EXPECT_EQ(navigation->topViewController(), root);
}

// A choice withdrawn from the keyboard makes the text with the gap anew: the focus goes to the
// new gap, still ringed.
TEST_F(LessonScreenTest, TheFocusMovesIntoAViewMadeAnewWithItsRing) {
    open(2);
    ASSERT_TRUE(tabTo(card(u"\"Hello\""_s)));
    press(Qt::Key_Space);
    ASSERT_EQ(shownBannerType(), LessonFeedbackBannerType::correct);
    auto* gap = find<SelectionModuleView>(u"selectionModule"_s);
    ASSERT_TRUE(tabTo(gap));
    press(Qt::Key_Space);
    ASSERT_TRUE(waitForNoBanner());
    auto* remade = find<SelectionModuleView>(u"selectionModule"_s);
    ASSERT_NE(remade, gap) << "the gap is made anew";
    EXPECT_EQ(QApplication::focusWidget(), remade);
    EXPECT_TRUE(showsFocusRing(remade));
}

TEST_F(LessonScreenTest, TheColumnScrollsToTheWidgetThatTakesTheFocus) {
    open(0);
    window().setStartSize({375, 360});
    processEvents();
    QScrollBar* scroll = screen->columnView()->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0) << "the column is taller than the short window";
    scroll->setValue(0);
    auto* view = find<MultipleChoiceModuleView>(u"multipleChoiceModule"_s);
    MultipleChoiceTableViewCell* last = view->cellForSection(2);
    const QWidget* viewport = screen->columnView()->viewport();
    ASSERT_FALSE(viewport->rect().contains(QRect(last->mapTo(viewport, QPoint()), last->size())));

    ASSERT_TRUE(tabTo(last));
    EXPECT_TRUE(viewport->rect().contains(QRect(last->mapTo(viewport, QPoint()), last->size())));
}

// A page without an exercise starts with the focus on its Continue button: Return goes on at
// once; the close cross and the flag follow it, and its web page takes no focus.
TEST_F(LessonScreenTest, AReadingPageGoesOnWithReturnFromTheStart) {
    open(5);
    ASSERT_TRUE(waitFor([&] {
        const auto* web = find<WebViewModuleView>(u"webViewModule"_s);
        return web && web->webView() && web->webView()->isVisible();
    }));
    QWidget* button = screen->solveButtonView()->button();
    EXPECT_EQ(QApplication::focusWidget(), button);
    EXPECT_EQ(tabRound(), (QStringList{u"close"_s, u"report"_s, u"bar"_s}))
        << "the web page is passed by";

    open(5);
    ASSERT_EQ(QApplication::focusWidget(), screen->solveButtonView()->button());
    press(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !owner->calls.isEmpty(); }));
    EXPECT_EQ(owner->calls, QStringList{u"startLesson 7007 animated 0"_s});
}

// From the start of an exercise Tab walks the answer in the column, then the bottom bar, then
// the header's close cross and flag; a solve button comes in once it can be pressed.
TEST_F(LessonScreenTest, TabReachesTheAnswerBeforeTheHeader) {
    const struct {
        const char* name;
        qsizetype item;
        QStringList round;
    } cases[] = {
        {"multiple choice", 0, {u"column"_s, u"column"_s, u"column"_s, u"close"_s, u"report"_s}},
        {"ordering", 1, {u"column"_s, u"column"_s, u"column"_s, u"close"_s, u"report"_s}},
        {"inline selection: the gap, then the cards",
         2,
         {u"column"_s, u"bar"_s, u"bar"_s, u"close"_s, u"report"_s}},
        {"code input: the run button waits for text", 3, {u"column"_s, u"close"_s, u"report"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.item);
        EXPECT_EQ(QApplication::focusWidget(), screen) << "the lesson holds the keyboard";
        EXPECT_EQ(tabRound(), c.round);
    }

    open(0);
    tap(choice(u"let pi = 3.14"_s));
    screen->setFocus();
    EXPECT_EQ(tabRound(), (QStringList{u"column"_s, u"column"_s, u"column"_s, u"bar"_s, u"close"_s,
                                       u"report"_s}));
    // Shift+Tab walks the same round backwards.
    screen->setFocus();
    press(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), find(u"reportButton"_s));
    press(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), find(u"closeButton"_s));
}

// Every control of a lesson that the focus reaches shows the focus ring.
TEST_F(LessonScreenTest, EveryFocusedControlShowsTheFocusRing) {
    const struct {
        const char* name;
        qsizetype item;
        qsizetype chapter;
        std::function<void()> prepare;
        std::function<QWidget*()> control;
    } cases[] = {
        {"a multiple-choice option", 0, 0, {}, [this] { return choice(u"var count = 0"_s); }},
        {"the solve button", 0, 0, [this] { tap(choice(u"var count = 0"_s)); },
         [this]() -> QWidget* { return screen->solveButtonView()->button(); }},
        {"an ordering row",
         1,
         0,
         {},
         [this]() -> QWidget* {
             return find<OrderingModuleView>(u"orderingModule"_s)->tableView()->cells()[1];
         }},
        {"the gap",
         2,
         0,
         {},
         [this]() -> QWidget* { return find<SelectionModuleView>(u"selectionModule"_s); }},
        {"an option card", 2, 0, {}, [this] { return card(u"Hello"_s); }},
        {"the input field",
         3,
         0,
         {},
         [this]() -> QWidget* { return find<NoMenuControllerTextField>(u"inputField"_s); }},
        {"the run button", 3, 0, [this] { type(u"Ada"_s); },
         [this]() -> QWidget* { return find<LMRButton>(u"runButton"_s); }},
        {"the banner", 4, 0,
         [this] {
             type(u"let"_s);
             press(Qt::Key_Return);
             waitForBanner();
         },
         [this]() -> QWidget* { return screen->bannerView(); }},
        {"the Continue button",
         0,
         1,
         {},
         [this]() -> QWidget* { return screen->solveButtonView()->button(); }},
        {"the close cross", 0, 0, {}, [this] { return find(u"closeButton"_s); }},
        {"the flag", 0, 0, {}, [this] { return find(u"reportButton"_s); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.item, c.chapter);
        if (c.prepare)
            c.prepare();
        QWidget* control = c.control();
        ASSERT_NE(control, nullptr);
        screen->setFocus();
        processEvents();
        const int unfocused = ringPixels(control);
        ASSERT_TRUE(tabTo(control));
        processEvents();
        EXPECT_GT(ringPixels(control), unfocused + std::min(control->width(), 100));
    }
}

// A banner lies over the bottom bar: Tab leaves the bar out while it rests there, and brings a
// control of the column into view above i
TEST_F(LessonScreenTest, TheFocusStaysOffWhatTheBannerCovers) {
    for (const qsizetype item : {0, 2}) {
        SCOPED_TRACE(item);
        open(item);
        window().setStartSize({375, 420});
        ASSERT_TRUE(waitFor([&] { return screen->height() == 420; }));
        if (item == 0) {
            tap(choice(u"var count = 0"_s));
            tap(screen->solveButtonView()->button());
        } else {
            tap(card(u"Hello"_s));
        }
        LessonFeedbackBannerView* banner = waitForBanner();
        ASSERT_NE(banner, nullptr);
        ASSERT_EQ(banner->type(), LessonFeedbackBannerType::wrong);
        const QStringList round = tabRound();
        EXPECT_FALSE(round.contains(u"bar"_s)) << round.join(u' ').toStdString();
        EXPECT_TRUE(round.contains(u"banner"_s));
    }

    // The last option, below the banner's top, comes up above it.
    open(0);
    window().setStartSize({375, 340});
    ASSERT_TRUE(waitFor([&] { return screen->height() == 340; }));
    tap(choice(u"var count = 0"_s));
    tap(screen->solveButtonView()->button());
    LessonFeedbackBannerView* banner = waitForBanner();
    ASSERT_NE(banner, nullptr);
    QScrollBar* scroll = screen->columnView()->verticalScrollBar();
    scroll->setValue(0);
    MultipleChoiceTableViewCell* last = choice(u"var count = 0"_s);
    ASSERT_GT(last->mapTo(screen, QPoint(0, last->height())).y(), banner->y());
    ASSERT_TRUE(tabTo(last));
    EXPECT_LE(last->mapTo(screen, QPoint(0, last->height())).y(), banner->y());
    EXPECT_GE(last->mapTo(screen, QPoint()).y(), LessonViewController::headerHeight);
}

// The column itself takes no focus; the arrow and page keys that no control takes scroll it,
// also from the Continue button and the header's buttons, whose focus stays.
TEST_F(LessonScreenTest, TheArrowAndPageKeysScrollTheLesson) {
    window().setStartSize({375, 300});
    open(5);
    ASSERT_TRUE(waitFor([&] { return screen->height() == 300; }));
    QScrollBar* scroll = screen->columnView()->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0) << "the page is longer than the window";
    EXPECT_EQ(screen->columnView()->focusPolicy(), Qt::NoFocus);
    QWidget* button = screen->solveButtonView()->button();
    ASSERT_EQ(QApplication::focusWidget(), button);

    press(Qt::Key_Down);
    EXPECT_GT(scroll->value(), 0);
    EXPECT_EQ(QApplication::focusWidget(), button);
    press(Qt::Key_Up);
    EXPECT_EQ(scroll->value(), 0);

    ASSERT_TRUE(tabTo(find(u"closeButton"_s)));
    press(Qt::Key_PageDown);
    const int paged = scroll->value();
    EXPECT_GT(paged, scroll->singleStep());
    press(Qt::Key_Up);
    EXPECT_LT(scroll->value(), paged);
    EXPECT_EQ(QApplication::focusWidget(), find(u"closeButton"_s));
}
