/*
 * Exercises LMRNavigationController through a shown window: the stack kept by push, pop, removal
 * and replacement, the bar's title and back button, and the appearance events each
 * RecordingViewController logs in order. Each test starts from the fixture, which wraps a root
 * screen titled "Courses" in a navigation controller and shows it with showWithRoot. Animated
 * changes are checked while running, through the visible transition layer, and afterwards by
 * waiting with waitFor until isTransitioning turns false. processEvents is called wherever a check
 * depends on deletions or cleanup that only happen once control returns to the event loop. Later
 * tests cover focus handed back when going back, changes made before the navigation is shown, and
 * screens leaving while a transition or presentation is running.
 */
#include "GuiTest.h"

#include "gui/kit/LMRNavigationBar.h"
#include "gui/kit/LMRNavigationController.h"
#include "gui/kit/LMRPresentationContainer.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace quillo;
using namespace quillo::test;

namespace {
// Every test starts with the navigation holding only root, already on screen.
class NavigationControllerTest : public GuiTest {
protected:
    // The root gets a title so that bar title checks after a pop can tell it from a pushed screen.
    void SetUp() override {
        GuiTest::SetUp();
        root = new RecordingViewController;
        root->setTitle(QStringLiteral("Courses"));
        navigation = new LMRNavigationController(root);
        showWithRoot(navigation);
    }

    // The title label is looked up by object name, so this follows whichever label the bar names
    // that way.
    QString barTitle() const {
        return navigation->navigationBar()
            ->findChild<QLabel*>(QStringLiteral("navigationBarTitle"))
            ->text();
    }
    // Returned as a plain QWidget because the tests only check its visibility, focus it and click
    // it.
    QWidget* backButton() const {
        return navigation->navigationBar()->findChild<QWidget*>(
            QStringLiteral("navigationBarBackButton"));
    }
    // The picture layer of a running transition, if any.
    QWidget* transitionLayer() const {
        // Only direct children are looked at; the bar and the child named "navigationContent" are
        // skipped, so the first other visible child counts as the transition layer.
        for (QWidget* child : navigation->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child != navigation->navigationBar() &&
                child->objectName() != QStringLiteral("navigationContent") && child->isVisible())
                return child;
        }
        // Null once no such layer is visible, as after an animation ends and its cleanup has run.
        return nullptr;
    }

    RecordingViewController* root = nullptr;
    // Set in SetUp; the deletion test clears it after deleting the controller.
    LMRNavigationController* navigation = nullptr;
};
} // namespace

TEST_F(NavigationControllerTest, PushAndPopKeepTheStackTheTopScreenAndTheBar) {
    auto* lesson = new RecordingViewController;
    lesson->setTitle(QStringLiteral("Lesson"));
    // Unanimated, so the stack, visibility and events can be checked straight after the call.
    navigation->pushViewController(lesson, false);

    EXPECT_EQ(navigation->viewControllers(), (QList<LMRViewController*>{root, lesson}));
    EXPECT_EQ(lesson->navigationController(), navigation);
    EXPECT_TRUE(lesson->isVisible());
    EXPECT_FALSE(root->isVisible());
    EXPECT_EQ(barTitle(), "Lesson");
    EXPECT_TRUE(backButton()->isVisible());
    // Root already logged four events when shown at setup (as lesson's list shows: load, did-load,
    // will and did appear), so from index 4 only the push's effects remain; the number in each
    // event is the animated flag, 0 here.
    EXPECT_EQ(root->events.mid(4), (QStringList{"willDisappear(0)", "didDisappear(0)"}));
    EXPECT_EQ(lesson->events,
              (QStringList{"loadView", "viewDidLoad", "willAppear(0)", "didAppear(0)"}));
    lesson->setTitle(QStringLiteral("Lesson 2"));
    EXPECT_EQ(barTitle(), "Lesson 2") << "the bar follows the top screen's title";

    // A QPointer turns null when the popped screen is deleted, which the check after processEvents
    // relies on.
    QPointer<LMRViewController> popped = navigation->popViewControllerAnimated(false);
    EXPECT_EQ(popped, lesson);
    EXPECT_EQ(navigation->viewControllers(), (QList<LMRViewController*>{root}));
    EXPECT_TRUE(root->isVisible());
    EXPECT_EQ(barTitle(), "Courses");
    EXPECT_FALSE(backButton()->isVisible());
    processEvents();
    EXPECT_TRUE(popped.isNull()) << "a popped screen is deleted once control returns";

    // Only the root left: nothing to pop and nothing moves.
    EXPECT_EQ(navigation->popViewControllerAnimated(true, true), nullptr);
    EXPECT_FALSE(navigation->isTransitioning());
    EXPECT_EQ(navigation->viewControllers(), (QList<LMRViewController*>{root}));
}

TEST_F(NavigationControllerTest, APushFromTheBottomMovesTheWholeViewAndAppearsAfterTheAnimation) {
    auto* lesson = new RecordingViewController;
    // The third argument asks for the push from the bottom, which this test contrasts with the
    // standard pop below.
    navigation->pushViewController(lesson, true, true);

    ASSERT_TRUE(navigation->isTransitioning());
    QWidget* layer = transitionLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->geometry(), navigation->rect()) << "the bar moves with the screens";
    // The will-events are sent when the animation starts; the did-events only once it ends.
    EXPECT_EQ(lesson->events.last(), "willAppear(1)");
    EXPECT_EQ(root->events.last(), "willDisappear(1)");

    ASSERT_TRUE(waitFor([&] { return !navigation->isTransitioning(); }));
    EXPECT_EQ(lesson->events.last(), "didAppear(1)");
    EXPECT_EQ(root->events.last(), "didDisappear(1)");
    // The layer goes away only after the event loop runs, so it is checked after processEvents.
    processEvents();
    EXPECT_EQ(transitionLayer(), nullptr);

    // The standard pop slides the content only, under a bar that stays.
    navigation->popViewControllerAnimated(true);
    layer = transitionLayer();
    ASSERT_NE(layer, nullptr);
    // For the standard pop the layer starts below the bar, so its top equals the bar's height.
    EXPECT_EQ(layer->geometry().top(), navigation->navigationBar()->height());
    ASSERT_TRUE(waitFor([&] { return !navigation->isTransitioning(); }));
}

TEST_F(NavigationControllerTest, APopToTheBottomMovesOppositeToThePushFromTheBottom) {
    const DesignedAnimationDurations designed; // a frame half-way is looked at
    // Solid backgrounds let single pixels of the grabbed frame show which screen is where.
    const auto paint = [](QWidget* screen, QColor colour) {
        QPalette palette = screen->palette();
        palette.setColor(QPalette::Window, colour);
        screen->setPalette(palette);
        screen->setAutoFillBackground(true);
    };
    auto* lesson = new RecordingViewController;
    paint(root, Qt::green);
    paint(lesson, Qt::red);
    navigation->pushViewController(lesson, false);
    processEvents();

    navigation->popViewControllerAnimated(true, true);
    QWidget* layer = transitionLayer();
    ASSERT_NE(layer, nullptr);
    auto* progress = layer->findChild<QAbstractAnimation*>();
    ASSERT_NE(progress, nullptr);
    // Pausing, then seeking to half the duration, fixes the frame that is grabbed whatever the
    // timing of the test run.
    progress->pause();
    progress->setCurrentTime(progress->duration() / 2);
    // Half-way the screen underneath has come down from the top; the leaving one still fills
    // the bottom.
    const QImage frame = layer->grab().toImage();
    const int middle = frame.width() / 2;
    // Sampled 5 pixels in from each edge: with a 600-pixel-high layer, row 5 must be root's green
    // coming down from the top and row 595 the leaving lesson's red.
    EXPECT_EQ(frame.pixelColor(middle, 5), QColor(Qt::green));
    EXPECT_EQ(frame.pixelColor(middle, frame.height() - 5), QColor(Qt::red));
    progress->resume();
    ASSERT_TRUE(waitFor([&] { return !navigation->isTransitioning(); }));
}

TEST_F(NavigationControllerTest,
       InputOnTheChangingAreaIsIgnoredAndANewChangeCompletesTheRunningOne) {
    auto* lesson = new RecordingViewController;
    int clicks = 0;
    auto* button = new QPushButton(QStringLiteral("Continue"), lesson);
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    navigation->pushViewController(lesson, true);
    // The tap lands while the push is animating, so the button must not receive it.
    tap(button);
    EXPECT_EQ(clicks, 0);

    auto* next = new RecordingViewController;
    navigation->pushViewController(next, true);
    // After loadView and viewDidLoad, the first push logged both its animated will- and did-appear
    // before the second push went on.
    EXPECT_EQ(lesson->events.mid(2, 2), (QStringList{"willAppear(1)", "didAppear(1)"}))
        << "the first push completed before the second started";
    ASSERT_TRUE(waitFor([&] { return !navigation->isTransitioning(); }));
    EXPECT_EQ(navigation->viewControllers(), (QList<LMRViewController*>{root, lesson, next}));
}

TEST_F(NavigationControllerTest, TheBackButtonPops) {
    navigation->pushViewController(new RecordingViewController, false);
    // The push was unanimated, so the back button is already shown and can be clicked at once.
    QTest::mouseClick(backButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !navigation->isTransitioning(); }));
    EXPECT_EQ(navigation->viewControllers(), (QList<LMRViewController*>{root}));
}

// A pushed screen takes the focus from the screen it covers. However the learner goes back, the
// control that had the focus there gets it again, ringed if it was.
TEST_F(NavigationControllerTest, GoingBackGivesTheFocusBackToTheControlThatHadIt) {
    auto* layout = new QVBoxLayout(root);
    auto* first = new QPushButton(QStringLiteral("First"));
    auto* second = new QPushButton(QStringLiteral("Second"));
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addStretch();
    processEvents();
    // Keys go to whatever widget has the focus, so each case moves through the real focus chain.
    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    const struct {
        const char* name;
        // The control was reached with Tab, else clicked.
        bool byKeyboard;
        std::function<void()> goBack;
    } cases[] = {
        {"Escape", true, [&] { press(Qt::Key_Escape); }},
        {"Return on the back arrow", true,
         [&] {
             // At most five Tabs to reach the back arrow; a failed ASSERT inside this void lambda
             // ends only the lambda, not the test.
             for (int step = 0; step < 5 && QApplication::focusWidget() != backButton(); ++step)
                 press(Qt::Key_Tab);
             ASSERT_EQ(QApplication::focusWidget(), backButton());
             press(Qt::Key_Return);
         }},
        {"a click on the back arrow", false, [&] { tap(backButton()); }},
        {"Escape after a click", false, [&] { press(Qt::Key_Escape); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.byKeyboard) {
            // Focusing first with a Tab reason and then pressing Tab gives second keyboard focus,
            // which is expected to show a ring.
            first->setFocus(Qt::TabFocusReason);
            press(Qt::Key_Tab);
        } else {
            // From another control: a click on the focused one leaves its focus as it was.
            tap(first);
            // Clicking first and then second gives second a mouse focus, expected without a ring.
            tap(second);
        }
        ASSERT_EQ(QApplication::focusWidget(), second);

        auto* pushed = new RecordingViewController;
        new QPushButton(QStringLiteral("Continue"), pushed);
        navigation->pushViewController(pushed, true);
        ASSERT_TRUE(waitFor([&] { return !navigation->isTransitioning(); }));
        QWidget* focused = QApplication::focusWidget();
        EXPECT_TRUE(focused == pushed || pushed->isAncestorOf(focused))
            << "the pushed screen has the keys";

        c.goBack();
        // Both conditions are needed: the stack shrinking to one can come before the pop animation
        // finishes.
        ASSERT_TRUE(waitFor([&] {
            return navigation->viewControllers().size() == 1 && !navigation->isTransitioning();
        }));
        EXPECT_EQ(QApplication::focusWidget(), second);
        // The ring comes back only when the focus was first reached by keyboard.
        EXPECT_EQ(showsFocusRing(second), c.byKeyboard);
    }

    // Without the back arrow, Escape stays on the pushed screen.
    navigation->setNavigationBarHidden(true);
    navigation->pushViewController(new RecordingViewController, false);
    press(Qt::Key_Escape);
    EXPECT_EQ(navigation->viewControllers().size(), 2);
}

// A screen taken off the stack while covered forgets the focus it had: pushed again, it starts
// afresh rather than handing the focus to the control it once had.
TEST_F(NavigationControllerTest, AScreenRemovedWhileCoveredForgetsItsFocus) {
    auto* lesson = new RecordingViewController;
    auto* answer = new QPushButton(QStringLiteral("Answer"), lesson);
    navigation->pushViewController(lesson, false);
    // Tab reason, so without forgetting the focus the ring would return on answer.
    answer->setFocus(Qt::TabFocusReason);
    auto* next = new RecordingViewController;
    navigation->pushViewController(next, false);
    ASSERT_FALSE(answer->hasFocus());

    navigation->removeFromStackWithViewController(lesson);
    navigation->pushViewController(lesson, false);
    // Pushed again after removal, lesson itself gets the focus rather than answer.
    EXPECT_EQ(QApplication::focusWidget(), lesson);
    EXPECT_FALSE(showsFocusRing(answer));
}

TEST_F(NavigationControllerTest, RemovalTakesTheFirstOccurrenceAndLeavesOthersInOrder) {
    auto* a = new RecordingViewController;
    auto* b = new RecordingViewController;
    auto* c = new RecordingViewController;
    // The second b is dropped: only its first place, after a, is kept.
    navigation->setViewControllers({root, a, b, c, b});
    EXPECT_EQ(navigation->viewControllers(), (QList<LMRViewController*>{root, a, b, c}))
        << "each controller is on the stack once";
    // a is already on the stack, so this push changes nothing and the stack stays at four.
    navigation->pushViewController(a, false);
    EXPECT_EQ(navigation->viewControllers().size(), 4) << "a second push is refused";

    // Removing from the middle keeps the rest in order and leaves c on top and visible.
    b->removeSelfFromNavigationController();
    EXPECT_EQ(navigation->viewControllers(), (QList<LMRViewController*>{root, a, c}));
    EXPECT_TRUE(c->isVisible());

    RecordingViewController outsider;
    // A screen on no stack: removing it either way is a no-op.
    outsider.removeSelfFromNavigationController();
    navigation->removeFromStackWithViewController(&outsider);
    EXPECT_EQ(navigation->viewControllers(), (QList<LMRViewController*>{root, a, c}));

    // The top one leaving reveals the one under it.
    c->removeSelfFromNavigationController();
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->events.last(), "didAppear(0)");
}

TEST_F(NavigationControllerTest, PopToRootAnswersThePoppedScreensBottomFirst) {
    auto* a = new RecordingViewController;
    auto* b = new RecordingViewController;
    navigation->setViewControllers({root, a, b});
    // The popped screens come back bottom first: a, then b.
    EXPECT_EQ(navigation->popToRootViewController(false), (QList<LMRViewController*>{a, b}));
    EXPECT_EQ(navigation->topViewController(), root);
    // A second call with only the root left returns an empty list.
    EXPECT_TRUE(navigation->popToRootViewController(false).isEmpty());
}

TEST_F(NavigationControllerTest, ATopScreenChangeBeforeTheNavigationAppearsWaitsForIt) {
    // Never shown, so an animated push on it cannot animate and sends lesson no appear events yet.
    auto* hidden = new LMRNavigationController(new RecordingViewController);
    auto* lesson = new RecordingViewController;
    hidden->pushViewController(lesson, true);
    EXPECT_FALSE(hidden->isTransitioning()) << "nothing on screen to animate";
    EXPECT_FALSE(lesson->events.contains("willAppear(0)"));

    window().setRootViewController(hidden);
    // Once the navigation appears, lesson gets its appear events after its two load events,
    // unanimated.
    EXPECT_EQ(lesson->events.mid(2), (QStringList{"willAppear(0)", "didAppear(0)"}));
}

TEST_F(NavigationControllerTest, DestroyingTheNavigationDuringAPopIsSafe) {
    navigation->pushViewController(new RecordingViewController, false);
    // An animated pop from the bottom is left running when the controller is deleted.
    navigation->popViewControllerAnimated(true, true);
    ASSERT_TRUE(navigation->isTransitioning());
    // The leaving screen is destroyed after the navigation controller's own part: it must not
    // reach back into it.
    delete navigation;
    navigation = nullptr;
    // Runs the deferred deletions and anything the transition left queued; the test passes if
    // nothing crashes.
    processEvents();
    SUCCEED();
}

// A screen that leaves the stack while it presents something takes the presentation with it at
// once, whatever its style or stage, and what the presentation covered is on screen again: the
// next screen pushed appears.
TEST_F(NavigationControllerTest, AScreenThatLeavesWhilePresentingLeavesNothingHidden) {
    using Style = LMRViewController::ModalPresentationStyle;
    enum class Stage { shown, comingIn, goingOut };
    const struct {
        const char* name;
        Style style;
        Stage stage;
    } cases[] = {
        {"full screen, shown", Style::fullScreen, Stage::shown},
        {"full screen, coming in", Style::fullScreen, Stage::comingIn},
        {"full screen, going out", Style::fullScreen, Stage::goingOut},
        {"form sheet", Style::formSheet, Stage::shown},
        {"custom", Style::custom, Stage::shown},
        {"popover", Style::popover, Stage::shown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The tab bar with one tab's navigation, as the window shows them.
        auto* tabs = new RecordingViewController;
        auto* tabLayout = new QVBoxLayout(tabs);
        tabLayout->setContentsMargins(0, 0, 0, 0);
        // The Recording wrapper makes the navigation itself log appearance events, checked at the
        // end of each case.
        auto* tab = new Recording<LMRNavigationController>(new RecordingViewController);
        tabs->addChildViewController(tab);
        tabLayout->addWidget(tab);
        showWithRoot(tabs);
        QPointer<RecordingViewController> presenter(new RecordingViewController);
        tab->pushViewController(presenter, false);

        QPointer<RecordingViewController> presented(new RecordingViewController);
        presented->setModalPresentationStyle(c.style);
        {
            // The designed durations and the manual clock last only for this block, so the clock
            // decides exactly which stage the presentation is in.
            DesignedAnimationDurations designed;
            ManualAnimationClock clock;
            // Animated only for the stages that need a running transition.
            presenter->presentViewController(presented, c.stage != Stage::shown);
            if (c.stage == Stage::goingOut) {
                // A full second of clock time lets the presentation finish coming in before an
                // animated dismissal starts going out.
                clock.advanceBy(1000);
                ASSERT_TRUE(presented->events.contains("didAppear(1)"));
                presenter->dismissViewController(true);
            }
            if (c.stage != Stage::shown) {
                // 100 ms into the animation the presented screen is still in transition when its
                // presenter is removed.
                clock.advanceBy(100);
                ASSERT_TRUE(presented->isInTransition());
            }
            tab->removeFromStackWithViewController(presenter);
        }
        // Deletions are deferred, so presenter, presented and any presentation container are
        // checked only after the event loop runs.
        processEvents();
        EXPECT_TRUE(presenter.isNull());
        EXPECT_TRUE(presented.isNull());
        EXPECT_EQ(window().findChild<LMRPresentationContainer*>(), nullptr);

        auto* next = new RecordingViewController;
        tab->pushViewController(next, true);
        // With the presentation gone, each level from the container down to next must end on a
        // did-appear.
        finishAnimations();
        for (const QStringList* events : {&tabs->events, &tab->events, &next->events})
            EXPECT_TRUE(events->last().startsWith("didAppear")) << events->join(' ').toStdString();
        // Clearing the window's root and processing events lets each case start from an empty
        // window.
        window().setRootViewController(nullptr);
        processEvents();
    }
}
