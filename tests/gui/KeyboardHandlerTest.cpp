/*
 * Tests how KeyboardHandler moves a screen's bottom constraint when keyboard notifications arrive
 * from the shared KeyboardEvents source, and how LayoutConstraint turns its value into a layout
 * margin. KeyboardScreen stands in as the delegate, recording each completion and each size passed
 * to setupUIFor, and the fixture attaches a KeyboardHandler to it before every test. Notifications
 * are emitted straight from KeyboardEvents::shared(), so any handler still registered hears them.
 * Tests read constant(), the target value, at once, and wait for a completion before reading
 * shownConstant(), the value the animation has reached.
 */
#include "GuiTest.h"

#include "gui/kit/KeyboardEvents.h"
#include "gui/kit/KeyboardHandler.h"
#include "gui/kit/LayoutConstraint.h"

#include <QBoxLayout>

using namespace quillo;
using namespace quillo::test;

namespace {
// Fake delegate: the handler reads the constraint, padding and tab bar from its fields, and each
// callback leaves a trace in completions or sizes for the tests to check.
class KeyboardScreen : public QObject, public KeyboardHandlerDelegate {
public:
    LayoutConstraint* bottomConstraint() override { return constraint; }
    void completion() override { ++completions; }
    std::optional<double> padding() override { return ownPadding; }
    QWidget* tabBar() override { return bar; }
    void setupUIFor(QSizeF size) override { sizes.append(size); }

    LayoutConstraint own;
    // Points at own by default; tests swap it for nullptr or an outside constraint to see how the
    // handler copes.
    LayoutConstraint* constraint = &own;
    // Empty means the delegate gives no padding and the handler's own default applies; the
    // expectations below put that default at 16.
    std::optional<double> ownPadding;
    QWidget* bar = nullptr;
    int completions = 0;
    QList<QSizeF> sizes;
};

// End frame of a keyboard of the given height lying along the bottom of a 375 by 667 screen, e.g.
// 260 gives QRectF(0, 407, 375, 260); the duration is short by default so completions come
// quickly.
KeyboardNotification keyboard(double height, std::optional<double> duration = 0.01) {
    return {KeyboardNotification::UserInfo{QRectF(0, 667 - height, 375, height), duration}};
}

class KeyboardHandlerTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // Done after GuiTest::SetUp so the handler reports to screen from the first notification
        // on.
        handler.setDelegate(&screen);
    }
    static KeyboardEvents& events() { return KeyboardEvents::shared(); }

    KeyboardScreen screen;
    KeyboardHandler handler;
};
} // namespace

TEST_F(KeyboardHandlerTest, TheContentMovesAboveTheKeyboardAndThePadding) {
    // Tab bars are children of the window: only an explicit hide hides one.
    QWidget host;
    QWidget visibleBar(&host);
    visibleBar.resize(375, 49);
    QWidget hiddenBar(&host);
    hiddenBar.resize(375, 49);
    hiddenBar.hide();
    struct Case {
        const char* name;
        std::optional<double> padding;
        QWidget* tabBar;
        double constant;
    };
    // Expected constants are the keyboard height plus padding, less a shown tab bar's height,
    // negated: 260 + 16 = 276, 260 + 0 = 260, 260 + 16 - 49 = 227. An empty padding gives the same
    // result as 16, and the hidden bar takes nothing off.
    const Case cases[] = {
        {"default padding", std::nullopt, nullptr, -276},
        {"no padding", 0.0, nullptr, -260},
        {"visible tab bar", 16.0, &visibleBar, -227},
        {"hidden tab bar", std::nullopt, &hiddenBar, -276},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh screen and handler per case, so one case's constraint value or completion count
        // cannot carry into the next.
        KeyboardScreen caseScreen;
        caseScreen.ownPadding = c.padding;
        caseScreen.bar = c.tabBar;
        KeyboardHandler caseHandler;
        caseHandler.setDelegate(&caseScreen);
        Q_EMIT events().keyboardWillShow(keyboard(260));
        // constant() holds the target as soon as the notification is handled; shownConstant() only
        // reaches it once the animation has completed.
        EXPECT_EQ(caseScreen.constraint->constant(), c.constant);
        EXPECT_EQ(caseScreen.sizes, (QList<QSizeF>{QSizeF(375, 260)}));
        EXPECT_TRUE(caseHandler.showingKeyboard());
        ASSERT_TRUE(waitFor([&] { return caseScreen.completions == 1; }));
        EXPECT_EQ(caseScreen.constraint->shownConstant(), c.constant);
    }
}

TEST_F(KeyboardHandlerTest, TheSameSizeTwiceMovesOnceAndANewSizeMovesAgain) {
    // A frame change and then a show with the same 260 height: the second counts as no change,
    // giving one setupUIFor call and one completion.
    Q_EMIT events().keyboardWillChangeFrame(keyboard(260));
    Q_EMIT events().keyboardWillShow(keyboard(260));
    ASSERT_TRUE(waitFor([&] { return screen.completions == 1; }));
    // Lets any late second animation run, so the counts below would catch it.
    processEvents();
    EXPECT_EQ(screen.completions, 1);
    EXPECT_EQ(screen.sizes.size(), 1);

    Q_EMIT events().keyboardWillChangeFrame(keyboard(300));
    // 300 plus the default padding of 16 gives 316.
    EXPECT_EQ(screen.constraint->constant(), -316);
    EXPECT_EQ(handler.keyboardSize(), QSizeF(375, 300));
    ASSERT_TRUE(waitFor([&] { return screen.completions == 2; }));
}

TEST_F(KeyboardHandlerTest, HidingLeavesThePaddingAndAZeroSize) {
    QWidget host;
    QWidget bar(&host);
    bar.resize(375, 49);
    screen.bar = &bar;
    Q_EMIT events().keyboardWillShow(keyboard(260));
    EXPECT_EQ(screen.constraint->constant(), -227);
    // The target drops from -227 to -16, the padding alone.
    Q_EMIT events().keyboardWillHide(keyboard(260));
    EXPECT_EQ(screen.constraint->constant(), -16) << "no tab-bar correction on hiding";
    EXPECT_EQ(screen.sizes.last(), QSizeF(0, 0));
    EXPECT_FALSE(handler.showingKeyboard());
    ASSERT_TRUE(waitFor([&] { return screen.completions == 2; }))
        << "the interrupted show animation and the hide each end with a completion";
    EXPECT_EQ(screen.constraint->shownConstant(), -16);
}

TEST_F(KeyboardHandlerTest, IncompleteNotificationsAndMissingPartsAreIgnored) {
    // By the time pending events have been processed none of these has produced a completion or
    // set showingKeyboard: a notification with no user info, a frame change with no end frame,
    // and, once the constraint is taken away, a show and a hide with full frames.
    Q_EMIT events().keyboardWillShow(KeyboardNotification{});
    Q_EMIT events().keyboardWillChangeFrame({KeyboardNotification::UserInfo{std::nullopt, 0.25}});
    // With no constraint the handler has nothing to move, so even the full show and hide that
    // follow leave showingKeyboard false.
    screen.constraint = nullptr;
    Q_EMIT events().keyboardWillShow(keyboard(260));
    Q_EMIT events().keyboardWillHide(keyboard(260));
    processEvents();
    EXPECT_EQ(screen.completions, 0);
    EXPECT_FALSE(handler.showingKeyboard());

    // Without an end frame nothing moves, but the completion still comes.
    screen.constraint = &screen.own;
    // A nonzero starting value, so an untouched constraint can be told apart from one reset to
    // zero.
    screen.constraint->setConstant(-5);
    Q_EMIT events().keyboardWillShow({KeyboardNotification::UserInfo{std::nullopt, 0.01}});
    EXPECT_EQ(screen.constraint->constant(), -5);
    EXPECT_TRUE(screen.sizes.isEmpty());
    ASSERT_TRUE(waitFor([&] { return screen.completions == 1; }));
}

TEST_F(KeyboardHandlerTest, AScreenGoneBeforeTheAnimationEndsGetsNoCompletion) {
    // The constraint outlives the screen, so that only the delegate goes away.
    LayoutConstraint constraint;
    int completions = 0;
    struct GoingScreen : KeyboardScreen {
        int* count = nullptr;
        void completion() override { ++*count; }
    };
    // Held in a unique_ptr so it can be destroyed mid-animation while the handler still has it as
    // its delegate.
    auto going = std::make_unique<GoingScreen>();
    going->constraint = &constraint;
    going->count = &completions;
    handler.setDelegate(going.get());
    Q_EMIT events().keyboardWillShow(keyboard(260, 0.05));
    going.reset();
    // The animation still reaches -276 (260 + 16) after the delegate is gone.
    ASSERT_TRUE(waitFor([&] { return constraint.shownConstant() == -276; }));
    finishAnimations();
    EXPECT_EQ(constraint.shownConstant(), -276) << "the animation ran to its end";
    EXPECT_EQ(completions, 0);
}

TEST_F(KeyboardHandlerTest, ADeregisteredHandlerHearsNothing) {
    handler.deregisterForKeyboardNotifications();
    Q_EMIT events().keyboardWillShow(keyboard(260));
    // Still the constraint's initial 0: nothing was applied.
    EXPECT_EQ(screen.constraint->constant(), 0);
    EXPECT_FALSE(handler.showingKeyboard());
}

TEST(LayoutConstraint, AppliesTheShownValueAsABottomMargin) {
    QWidget screen;
    auto* layout = new QVBoxLayout(&screen);
    // The margin is the constant negated: -16 gives 16, and the later setConstant(-276) updates it
    // to 276 without another applyAsBottomMargin call.
    LayoutConstraint constraint(-16);
    constraint.applyAsBottomMargin(layout);
    EXPECT_EQ(layout->contentsMargins().bottom(), 16);
    constraint.setConstant(-276);
    EXPECT_EQ(layout->contentsMargins().bottom(), 276);
}

// A screen that goes mid-move takes its constraint with it: the move ends, but its end reaches
// nobody, as the screen it would report to is being destroyed.
TEST(LayoutConstraint, AMoveEndedByItsScreenGoingReportsNothing) {
    auto* screen = new QWidget;
    auto* constraint = new LayoutConstraint(0, screen);
    int finished = 0;
    // screen is also the animation's context; no events are processed before the delete, so the
    // 0.25 move cannot have finished.
    constraint->animateToConstant(-276, 0.25, screen, [&] { ++finished; });
    delete screen;
    EXPECT_EQ(finished, 0);
}
