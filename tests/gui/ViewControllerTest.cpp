/*
 * Tests LMRViewController's lifecycle and presentations. It covers loading once, the appearance
 * events recorded in forms such as "willAppear(1)", and the layer a presentation opens over the
 * window. It also checks that a second presentation is refused, and that dismissed controllers are
 * deleted only once the event loop runs. Further cases cover form-sheet and popover placement, the
 * styles that hide what they cover, focus return, and transitions cut short by their screens
 * going. Most tests show a root with showWithRoot, act, and compare the tail of an events list. An
 * offset such as mid(4) skips what the first appearance already recorded.
 */
#include "GuiTest.h"

#include "gui/achievements/BadgeViewController.h"
#include "gui/kit/DarkBlurView.h"
#include "gui/kit/LMRPresentationContainer.h"
#include "gui/screens/ReportingViewController.h"

#include "core/achievements/Badge.h"
#include "core/catalogue/LMRUniversity.h"
#include "core/content/LMRChapter.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/NotificationCenter.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace quillo;
using namespace quillo::test;

namespace {
class ViewControllerTest : public GuiTest {};

// Counts a notification for as long as it exists.
class ObservingViewController : public LMRViewController {
public:
    explicit ObservingViewController(int* count) {
        // The observation is made in the constructor. The test shows it stops counting once the
        // controller is deleted.
        observe(QStringLiteral("kitTestNotification"), [count](const Notification&) { ++*count; });
    }
};

LMRPresentationContainer* containerOf(QWidget& window) {
    // Null when no presentation layer is open, which is how tests confirm that a dismissal removed
    // it.
    return window.findChild<LMRPresentationContainer*>();
}
} // namespace

TEST_F(ViewControllerTest, LoadsOnceBeforeItIsFirstShownAndAppearsWithItsWindow) {
    auto* root = new RecordingViewController;
    EXPECT_FALSE(root->isViewLoaded());
    EXPECT_TRUE(root->events.isEmpty()) << "construction builds nothing";

    // The number in parentheses is the animated flag: 0 for the window's own appearance.
    showWithRoot(root);
    EXPECT_EQ(root->events,
              (QStringList{"loadView", "viewDidLoad", "willAppear(0)", "didAppear(0)"}));
    // A second load request adds no events; the mid(4) below depends on exactly four events so
    // far.
    root->loadViewIfNeeded();

    window().hide();
    window().show();
    // Skips the first four events, so only the hide and show of the window are compared.
    EXPECT_EQ(root->events.mid(4), (QStringList{"willDisappear(0)", "didDisappear(0)",
                                                "willAppear(0)", "didAppear(0)"}));
}

TEST_F(ViewControllerTest, PresentsInALayerOverTheWindowAndDeletesWhatItDismisses) {
    auto* root = new RecordingViewController;
    showWithRoot(root);
    auto* presented = new RecordingViewController;
    QPointer<RecordingViewController> guard(presented);
    bool presentedCompletion = false;
    root->presentViewController(presented, false, [&] { presentedCompletion = true; });

    // Not animated, so the completion has already run when presentViewController returns.
    EXPECT_TRUE(presentedCompletion);
    EXPECT_EQ(root->presentedViewController(), presented);
    EXPECT_EQ(presented->presentingViewController(), root);
    EXPECT_EQ(presented->events,
              (QStringList{"loadView", "viewDidLoad", "willAppear(0)", "didAppear(0)"}));
    // The root's events after its first four: hidden by the full-screen presentation.
    EXPECT_EQ(root->events.mid(4), (QStringList{"willDisappear(0)", "didDisappear(0)"}))
        << "a full-screen presentation hides the presenter";
    LMRPresentationContainer* container = containerOf(window());
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->geometry(), window().rect());
    EXPECT_TRUE(presented->isVisible());
    EXPECT_EQ(presented->geometry(), container->rect());

    // One presentation at a time: the second is refused and its controller deleted.
    QPointer<LMRViewController> refused(new RecordingViewController);
    bool refusedCompletion = false;
    // Refused while another controller is presented. The completion never runs, and the QPointer
    // shows the controller deleted.
    root->presentViewController(refused, false, [&] { refusedCompletion = true; });
    processEvents();
    EXPECT_FALSE(refusedCompletion);
    EXPECT_TRUE(refused.isNull());
    EXPECT_EQ(root->presentedViewController(), presented);

    bool dismissed = false;
    root->dismissViewController(false, [&] { dismissed = true; });
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    // An ASSERT, so the next line never reads a deleted controller.
    ASSERT_FALSE(guard.isNull()) << "deleted only when control returns to the event loop";
    EXPECT_EQ(presented->events.mid(4), (QStringList{"willDisappear(0)", "didDisappear(0)"}));
    // Six in: the first four appearance events plus the two from being covered, then shown again.
    EXPECT_EQ(root->events.mid(6), (QStringList{"willAppear(0)", "didAppear(0)"}));
    processEvents();
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(containerOf(window()), nullptr);
}

TEST_F(ViewControllerTest,
       AnimatedPresentationBlocksInputAndRunsADismissalAskedForMeanwhileAfterIt) {
    auto* root = new RecordingViewController;
    showWithRoot(root);
    int rootClicks = 0;
    auto* button = new QPushButton(QStringLiteral("Tap"), root);
    QObject::connect(button, &QPushButton::clicked, [&] { ++rootClicks; });
    button->show();

    auto* presented = new RecordingViewController;
    bool appeared = false;
    root->presentViewController(presented, true, [&] { appeared = true; });
    // willAppear(1) is the last event, so the animated presentation has begun but not yet reached
    // didAppear.
    EXPECT_EQ(presented->events.last(), "willAppear(1)");
    EXPECT_FALSE(appeared) << "the completion waits for the animation";
    tap(button);
    // The button lies under the new layer, so the tap does not reach it.
    EXPECT_EQ(rootClicks, 0) << "the layer takes input while a controller is presented";

    // Read while the dismissed controller still exists: waiting may delete it.
    QStringList events;
    // The dismissal is asked for during the presentation's animation. The events are copied inside
    // its completion, because the controller may be deleted by the time waitFor returns.
    presented->dismissViewController(true, [&] { events = presented->events; });
    ASSERT_TRUE(waitFor([&] { return !events.isEmpty(); }));
    EXPECT_TRUE(appeared);
    // mid(2) skips the load events. Both appearance events come before the disappearance, so the
    // dismissal waited for the presentation to end.
    EXPECT_EQ(events.mid(2), (QStringList{"willAppear(1)", "didAppear(1)", "willDisappear(1)",
                                          "didDisappear(1)"}));
    // Lets the layer go before tapping again.
    processEvents();
    tap(button);
    EXPECT_EQ(rootClicks, 1) << "input reaches the presenter again";
}

TEST_F(ViewControllerTest, DismissingTakesEverythingPresentedAboveWithIt) {
    auto* root = new RecordingViewController;
    showWithRoot(root);
    auto* middle = new RecordingViewController;
    QPointer<RecordingViewController> top(new RecordingViewController);
    root->presentViewController(middle, false);
    middle->presentViewController(top, false);

    // Dismissing from the root also takes the top controller, which middle presented.
    root->dismissViewController(false);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    ASSERT_FALSE(top.isNull());
    // The top controller hears didDisappear in the same turn, but is deleted only once events run.
    EXPECT_EQ(top->events.last(), "didDisappear(0)");
    processEvents();
    EXPECT_TRUE(top.isNull());
    EXPECT_EQ(containerOf(window()), nullptr);
}

TEST_F(ViewControllerTest, APresentationGoesWithItsPresenter) {
    auto* root = new RecordingViewController;
    showWithRoot(root);
    // The presenter is a child widget of root, so deleting it must take its presentation and layer
    // with it.
    auto* presenter = new RecordingViewController(root);
    presenter->show();
    QPointer<RecordingViewController> presented(new RecordingViewController);
    presenter->presentViewController(presented, false);

    delete presenter;
    processEvents();
    EXPECT_TRUE(presented.isNull());
    EXPECT_EQ(containerOf(window()), nullptr);
}

TEST_F(ViewControllerTest, ObservationsEndWithTheController) {
    int count = 0;
    auto* screen = new ObservingViewController(&count);
    NotificationCenter::defaultCenter().post(QStringLiteral("kitTestNotification"));
    // The notification is counted once while the observer exists; after delete the count must not
    // change.
    EXPECT_EQ(count, 1);
    delete screen;
    NotificationCenter::defaultCenter().post(QStringLiteral("kitTestNotification"));
    EXPECT_EQ(count, 1);
}

TEST_F(ViewControllerTest, ContainersForwardTheirAppearanceToShownChildren) {
    auto* root = new RecordingViewController;
    auto* shown = new RecordingViewController;
    auto* hidden = new RecordingViewController;
    root->addChildViewController(shown);
    root->addChildViewController(hidden);
    hidden->hide();
    showWithRoot(root);
    EXPECT_EQ(shown->events,
              (QStringList{"loadView", "viewDidLoad", "willAppear(0)", "didAppear(0)"}));
    // A hidden child does not hear its parent's appearance.
    EXPECT_FALSE(hidden->events.contains("willAppear(0)"));
    EXPECT_EQ(shown->parentViewController(), root);
    // Children are listed in the order they were added, hidden ones included.
    EXPECT_EQ(root->childViewControllers(), (QList<LMRViewController*>{shown, hidden}));
}

TEST_F(ViewControllerTest, AFormSheetIsACardInTheMiddleOfTheDimmedWindow) {
    auto* root = new RecordingViewController;
    showWithRoot(root);
    struct Case {
        QSize window;
        QSize sheet;
    };
    // A window smaller than a form sheet keeps the rest of the sheet, still in the middle.
    for (const Case& c : {Case{{768, 1024}, {540, 620}}, Case{{375, 667}, {375, 620}}}) {
        SCOPED_TRACE(c.window.width());
        window().resize(c.window);
        for (const bool animated : {false, true}) {
            auto* sheet = new RecordingViewController;
            sheet->setModalPresentationStyle(LMRViewController::ModalPresentationStyle::formSheet);
            root->presentViewController(sheet, animated);
            // Waits because the animated pass takes time before the sheet shows.
            ASSERT_TRUE(waitFor([sheet] { return sheet->isVisible(); }));
            EXPECT_EQ(sheet->size(), c.sheet);
            EXPECT_EQ(sheet->geometry().center(), window().rect().center());
            LMRPresentationContainer* container = containerOf(window());
            EXPECT_EQ(container->backgroundColor(), LMRViewController::formSheetDimColor());
            // The sheet follows the window's size.
            window().resize(c.window + QSize(40, 40));
            EXPECT_EQ(sheet->geometry().center(), window().rect().center());
            window().resize(c.window);
            root->dismissViewController(false);
            // Lets the dismissed sheet and its layer go before the next pass.
            processEvents();
        }
    }
}

TEST_F(ViewControllerTest, APopoverStandsBesideItsAnchorAndAPressOutsideItClosesIt) {
    auto* root = new RecordingViewController;
    showWithRoot(root);
    window().resize(375, 667);
    auto* anchor = new QWidget(root);
    anchor->setGeometry(200, 100, 80, 30);
    for (const bool animated : {false, true}) {
        SCOPED_TRACE(animated);
        // 200 by 100 points of content.
        QPointer<RecordingViewController> popover = new RecordingViewController;
        auto* layout = new QVBoxLayout(popover);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* content = new QWidget;
        // Zero margins and a fixed content size make the popover exactly 200 by 100.
        content->setFixedSize(200, 100);
        layout->addWidget(content);
        popover->setModalPresentationStyle(LMRViewController::ModalPresentationStyle::popover);
        popover->setPopoverSourceView(anchor);
        root->presentViewController(popover, animated);
        ASSERT_TRUE(waitFor([&] { return popover->isVisible(); }));
        // Below the anchor, centred across it.
        EXPECT_EQ(popover->geometry(), QRect(140, 138, 200, 100));
        EXPECT_EQ(containerOf(window())->backgroundColor().alpha(), 0) << "nothing dimmed";
        // It follows its anchor, and stays within the window.
        anchor->move(250, 300);
        window().resize(340, 667);
        // The anchor's centre x of 290 would put the left edge at 190 and the right edge at 390,
        // past the window's 340. The popover is held at 124, its right edge at 324, and the top
        // follows the anchor to 330 + 8 = 338.
        EXPECT_EQ(popover->geometry(), QRect(124, 338, 200, 100));

        QTest::mouseClick(window().windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          popover->geometry().center());
        processEvents();
        EXPECT_EQ(root->presentedViewController(), popover.data()) << "a press inside it stays";
        // (5, 5) is outside the popover. The QPointer turning null shows the popover was deleted.
        QTest::mouseClick(window().windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        ASSERT_TRUE(waitFor([&] { return !popover; }));
        EXPECT_FALSE(root->presentedViewController());
        // Restored because the next pass expects the first geometry from these values.
        window().resize(375, 667);
        anchor->move(200, 100);
    }
}

namespace {
using Style = LMRViewController::ModalPresentationStyle;

// A root with one shown child, as the tab bar shows a tab.
struct ScreenWithChild {
    // The struct holds only raw pointers, so a copy going out of scope deletes neither controller.
    RecordingViewController* root = new RecordingViewController;
    RecordingViewController* child = new RecordingViewController;

    ScreenWithChild() {
        root->addChildViewController(child);
        child->show();
    }
    // The events after those of the first appearance.
    static QStringList since(const RecordingViewController* screen, qsizetype from) {
        // Events from an index taken before the action, so earlier appearances do not count.
        return screen->events.mid(from);
    }
};
} // namespace

TEST_F(ViewControllerTest, OnlyAFullScreenPresentationHidesWhatItCoversUntilItGoes) {
    const QStringList hidden{"willDisappear(1)", "didDisappear(1)"};
    const QStringList shownAgain{"willAppear(1)", "didAppear(1)"};
    struct Case {
        const char* name;
        Style style;
        bool overAPresentedScreen; // presented from the child of a custom-style presentation
        bool rootHears;
        bool presentedScreenHears;
    };
    const Case cases[] = {
        {"full screen from a child", Style::fullScreen, false, true, false},
        {"form sheet", Style::formSheet, false, false, false},
        {"custom", Style::custom, false, false, false},
        {"popover", Style::popover, false, false, false},
        {"full screen over a presented screen", Style::fullScreen, true, false, true},
        {"custom over a presented screen", Style::custom, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenWithChild tabs;
        showWithRoot(tabs.root);
        LMRViewController* presenter = tabs.child;
        // The overlay's child, or the tab's when there is no overlay (then it must hear nothing).
        RecordingViewController* overlayChild = tabs.child;
        if (c.overAPresentedScreen) {
            // The overlay goes out of scope here, but its controllers live on once presented,
            // because the struct does not own them.
            ScreenWithChild overlay;
            overlay.root->setModalPresentationStyle(Style::custom);
            tabs.root->presentViewController(overlay.root, false);
            presenter = overlayChild = overlay.child;
        }
        // Taken after all setup, so only this presentation and its dismissal are compared.
        const qsizetype rootFrom = tabs.root->events.size();
        const qsizetype childFrom = tabs.child->events.size();
        const qsizetype overlayFrom = overlayChild->events.size();

        auto* presented = new RecordingViewController;
        presented->setModalPresentationStyle(c.style);
        presenter->presentViewController(presented, true);
        // The presentation is animated, so the test waits for its didAppear(1).
        ASSERT_TRUE(waitFor([&] { return presented->events.contains("didAppear(1)"); }));
        EXPECT_EQ(ScreenWithChild::since(tabs.root, rootFrom),
                  c.rootHears ? hidden : QStringList());
        EXPECT_EQ(ScreenWithChild::since(tabs.child, childFrom),
                  c.rootHears ? hidden : QStringList())
            << "what the covered screen shows hears it with it";
        if (c.overAPresentedScreen) {
            EXPECT_EQ(ScreenWithChild::since(overlayChild, overlayFrom),
                      c.presentedScreenHears ? hidden : QStringList());
        }

        presenter->dismissViewController(true);
        ASSERT_TRUE(waitFor([&] { return !presenter->presentedViewController(); }));
        EXPECT_EQ(ScreenWithChild::since(tabs.root, rootFrom),
                  c.rootHears ? hidden + shownAgain : QStringList());
        EXPECT_EQ(ScreenWithChild::since(tabs.child, childFrom),
                  c.rootHears ? hidden + shownAgain : QStringList());
        if (c.overAPresentedScreen) {
            EXPECT_EQ(ScreenWithChild::since(overlayChild, overlayFrom),
                      c.presentedScreenHears ? hidden + shownAgain : QStringList());
        }
        // Clearing the root lets each case start from a fresh ScreenWithChild.
        window().setRootViewController(nullptr);
        processEvents();
    }
}

namespace {
// Presents a full-screen controller as it appears, as the tab bar brings its sign-up.
class PresentingOnAppearance : public RecordingViewController {
protected:
    void viewDidAppear(bool animated) override {
        RecordingViewController::viewDidAppear(animated);
        // Presents only when nothing is presented, so each reappearance of the root presents once.
        if (!presentedViewController())
            presentViewController(new RecordingViewController, false);
    }
};
} // namespace

TEST_F(ViewControllerTest, ChildrenHaveAppearedBeforeAPresentationAsTheParentAppearsHidesThem) {
    auto* root = new PresentingOnAppearance;
    auto* child = new RecordingViewController;
    root->addChildViewController(child);
    showWithRoot(root);
    ASSERT_TRUE(root->presentedViewController());
    // The child finishes appearing before the root's presentation hides it.
    EXPECT_EQ(child->events, (QStringList{"loadView", "viewDidLoad", "willAppear(0)",
                                          "didAppear(0)", "willDisappear(0)", "didDisappear(0)"}));

    // Shown again, and hidden by the next presentation of the parent's appearance.
    root->dismissViewController(false);
    // The dismissal shows the root again. Its viewDidAppear presents anew, so the child appears
    // and is hidden once more: six events in.
    EXPECT_EQ(child->events.mid(6), (QStringList{"willAppear(0)", "didAppear(0)",
                                                 "willDisappear(0)", "didDisappear(0)"}));
    EXPECT_TRUE(root->presentedViewController());
}

TEST_F(ViewControllerTest, TheFocusGoesBackWhereItWasAndTabKeepsToThePresentedScreen) {
    auto* root = new RecordingViewController;
    new QPushButton(QStringLiteral("First"), root);
    auto* second = new QPushButton(QStringLiteral("Second"), root);
    second->move(0, 40);
    showWithRoot(root);
    second->setFocus();

    for (const bool removeTheFocusedWidget : {false, true}) {
        SCOPED_TRACE(removeTheFocusedWidget);
        auto* presented = new RecordingViewController;
        presented->setModalPresentationStyle(Style::custom);
        auto* yes = new QPushButton(QStringLiteral("Yes"), presented);
        auto* no = new QPushButton(QStringLiteral("No"), presented);
        no->move(0, 40);
        root->presentViewController(presented, false);
        yes->setFocus();
        // Three Tabs over two buttons wrap around, and every one must stay inside the presented
        // screen.
        for (int tabs = 0; tabs < 3; ++tabs) {
            QTest::keyClick(window().windowHandle(), Qt::Key_Tab);
            EXPECT_TRUE(presented->isAncestorOf(window().focusWidget()))
                << "the screen beneath takes no keys";
        }
        QTest::keyClick(window().windowHandle(), Qt::Key_Backtab);
        EXPECT_TRUE(presented->isAncestorOf(window().focusWidget()));

        if (removeTheFocusedWidget)
            second->hide();
        presented->dismissViewController(false);
        // Focus returns to the button that had it. If that button was hidden meanwhile, it goes to
        // the root.
        EXPECT_EQ(window().focusWidget(),
                  removeTheFocusedWidget ? static_cast<QWidget*>(root) : second);
    }
}

TEST_F(ViewControllerTest,
       AControlRingedBeforeAPresentationIsRingedAgainOnlyIfTheKeyboardPutItThere) {
    auto* root = new RecordingViewController;
    auto* button = new QPushButton(QStringLiteral("Open"), root);
    button->move(20, 20);
    showWithRoot(root);

    for (const Qt::FocusReason reason : {Qt::TabFocusReason, Qt::MouseFocusReason}) {
        SCOPED_TRACE(reason);
        // The window's first focus went to the button; it is moved there anew.
        button->clearFocus();
        button->setFocus(reason);
        // The ring is expected only when the keyboard put the focus there, before and after the
        // presentation.
        const bool ringed = reason == Qt::TabFocusReason;
        ASSERT_EQ(showsFocusRing(button), ringed);
        root->presentViewController(new RecordingViewController, false);
        ASSERT_FALSE(button->hasFocus());
        root->dismissViewController(false);
        EXPECT_TRUE(button->hasFocus());
        EXPECT_EQ(showsFocusRing(button), ringed);
    }
}

// A transition under way when its screens go (the window destroyed, the window closed down as
// quitting closes it, or only the presenter destroyed): what it would run at its end runs only if
// it ended before, nothing is presented any more, and the screens that go hear nothing more. The
// action the learner chose in an alert is still done while the screens are whole.
TEST_F(ViewControllerTest, ATransitionCutShortByItsScreensGoingRunsNothingOfTheirs) {
    enum class Action {
        presented,
        dismissedByThePresenter,
        closedItselfTellingThePresenter,
        alert,
        alertComingIn
    };
    enum class Moment { sameTurn, halfway, afterItsEnd };
    enum class End { windowDestroyed, windowClosedDown, presenterDestroyed };
    // Five actions times three moments times three ends make 45 cases.
    const std::pair<Action, const char*> actions[] = {
        {Action::presented, "a presentation's completion"},
        {Action::dismissedByThePresenter, "a dismissal's completion"},
        {Action::closedItselfTellingThePresenter, "a screen closing itself tells its presenter"},
        {Action::alert, "an alert's action"},
        {Action::alertComingIn, "an alert's action as the alert comes in"},
    };
    const std::pair<Moment, const char*> moments[] = {{Moment::sameTurn, "in the same turn"},
                                                      {Moment::halfway, "halfway"},
                                                      {Moment::afterItsEnd, "after its end"}};
    const std::pair<End, const char*> ends[] = {{End::windowDestroyed, "window destroyed"},
                                                {End::windowClosedDown, "window closed down"},
                                                {End::presenterDestroyed, "presenter destroyed"}};
    for (const auto& [action, actionName] : actions) {
        for (const auto& [moment, momentName] : moments) {
            for (const auto& [end, endName] : ends) {
                SCOPED_TRACE(std::string(actionName) + ", " + momentName + ", " + endName);
                ScreenWithChild screens;
                showWithRoot(screens.root);
                RecordingViewController* presenter = screens.child;
                // What the action runs as its transition ends: a count, and a presentation from
                // the presenter, as the screens' completions do.
                int ran = 0;
                // Presents from the presenter like a real completion would, so running while the
                // screens go would open a layer, which layers.made catches.
                const auto atTheEnd = [&ran, presenter] {
                    ++ran;
                    presenter->presentViewController(new RecordingViewController, false);
                };
                QPointer<LMRViewController> presented(new RecordingViewController);
                DesignedAnimationDurations designed;
                ManualAnimationClock clock;
                if (action == Action::presented) {
                    presenter->presentViewController(presented, true, atTheEnd);
                } else if (action == Action::alert || action == Action::alertComingIn) {
                    // The alert cases do not use the prepared controller; presented is pointed at
                    // the alert instead.
                    delete presented.data();
                    presenter->alertWithTitle(QStringLiteral("Log out?"), std::nullopt,
                                              {{QStringLiteral("Log out"), atTheEnd}});
                    // The plain alert is tapped after it has come in. alertComingIn taps while it
                    // is still arriving.
                    if (action == Action::alert)
                        clock.advanceBy(1000);
                    presented = presenter->presentedViewController();
                    ASSERT_NE(presented, nullptr);
                    // Taps the first action, found by the object name "alertAction0".
                    presented->findChild<QAbstractButton*>(QStringLiteral("alertAction0"))->click();
                } else {
                    presenter->presentViewController(presented, false);
                    LMRViewController* closing =
                        action == Action::dismissedByThePresenter ? presenter : presented.data();
                    closing->dismissViewController(true, atTheEnd);
                }
                if (moment == Moment::halfway) {
                    clock.advanceBy(100);
                    // Precondition: the halfway case must still be mid-transition.
                    ASSERT_TRUE(presented && presented->isInTransition());
                } else if (moment == Moment::afterItsEnd) {
                    clock.advanceBy(1000);
                    // An alert tapped as it comes in goes once it is in.
                    if (action == Action::alertComingIn)
                        clock.advanceBy(1000);
                    processEvents();
                }
                // Recorded before the screens go, so the failure message tells whether the action
                // ran earlier.
                const int ranBefore = ran;
                const qsizetype rootHeard = screens.root->events.size();
                const qsizetype presenterHeard = presenter->events.size();
                // Counts the presentation layers made from here on.
                PresentationLayerCount layers(&window());

                // True for both window endings, false when only the presenter is destroyed.
                const bool whole = end != End::presenterDestroyed;
                if (end == End::presenterDestroyed) {
                    delete presenter;
                    processEvents();
                    EXPECT_EQ(window().findChild<LMRPresentationContainer*>(), nullptr);
                    EXPECT_TRUE(screens.root->events.last().startsWith(QLatin1String("didAppear")))
                        << "what the presentation covered is on screen again: "
                        << screens.root->events.join(' ').toStdString();
                } else if (end == End::windowClosedDown) {
                    window().closeDown();
                    EXPECT_EQ(window().findChild<LMRPresentationContainer*>(), nullptr);
                    EXPECT_EQ(screens.root->events.size(), rootHeard)
                        << "the going screens hear nothing";
                    EXPECT_EQ(presenter->events.size(), presenterHeard);
                } else {
                    destroyWindow();
                }
                EXPECT_EQ(layers.made, 0) << "nothing is presented as the screens go";
                const bool chosen = action == Action::alert || action == Action::alertComingIn;
                // After the end, the action has run once already. Otherwise only a chosen alert
                // action runs, and only while the screens stay whole. For example, an alert
                // halfway through gives 1 when the window is closed down and 0 when the presenter
                // is destroyed.
                const int expected = moment == Moment::afterItsEnd ? 1 : (chosen && whole ? 1 : 0);
                EXPECT_EQ(ran, expected) << "before the end: " << ranBefore;
                EXPECT_TRUE(presented.isNull());
                destroyWindow();
            }
        }
    }
}

namespace {
// A screen whose look follows its size: a round badge in the middle.
class RoundBadgeScreen : public LMRViewController {
protected:
    // The look depends on size: a circle of radius 120 at the centre, so a stretched old picture
    // would differ from a new one.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::darkMagenta);
        painter.drawEllipse(QRectF(rect()).center(), 120, 120);
    }
};
} // namespace

// The blur behind a presented screen shows what lies beneath it at the window's size: after the
// window is resized it is what the same screen presented at the new size shows, never the picture
// of the old size stretched.
TEST_F(ViewControllerTest, TheBlurBehindAPresentedScreenIsPicturedAnewForAResizedWindow) {
    auto* root = new RoundBadgeScreen;
    showWithRoot(root);
    const auto lesson =
        LMRUniversity::sharedUniversity().allTutorials().first()->chapters().first();
    const struct {
        const char* name;
        std::function<LMRViewController*()> make;
    } cases[] = {
        {"badge", [] { return new BadgeViewController({std::make_shared<Badge>()}); }},
        {"report sheet",
         [lesson] { return new ReportingViewController(lesson->lessonsAndChallenges().first()); }},
        {"chapter feedback", [lesson] { return new ReportingViewController(lesson); }},
    };
    // The blur of the screen presented over the root, once it is on screen.
    const auto presentedBlur = [&](LMRViewController* screen) {
        root->presentViewController(screen, true);
        // Waits for an animated presentation to show and finish, then returns its blur, which is
        // null if the screen has none.
        EXPECT_TRUE(waitFor([screen] { return screen->isVisible() && !screen->isInTransition(); }));
        return screen->findChild<DarkBlurView*>();
    };
    const auto shown = [](DarkBlurView* blur) { return blur->grab().toImage(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is first pictured at 375×667, so the resize below makes it picture anew.
        window().resize(375, 667);
        DarkBlurView* blur = presentedBlur(c.make());
        ASSERT_NE(blur, nullptr);
        window().resize(700, 500);
        processEvents();
        ASSERT_EQ(blur->size(), QSize(700, 500));
        const QImage resized = shown(blur);
        // The centre lies inside the badge's circle, and (2, 2) on its white ground, so the two
        // differ through the blur.
        EXPECT_NE(resized.pixel(350, 250), resized.pixel(2, 2)) << "the badge shows through";
        root->dismissViewController(false);

        // The resized blur must match, pixel for pixel, one freshly pictured at 700×500.
        EXPECT_TRUE(resized == shown(presentedBlur(c.make())));
        root->dismissViewController(false);
    }
}
