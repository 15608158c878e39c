/*
 * Checks the lesson feedback banner for each banner type: which taps, drags and keys reach its
 * delegate, how its feedback text, action label and swipe arrow are laid out, and what happens
 * with no feedback module or no delegate. RecordingScreen turns every delegate call into a line of
 * text, so a test compares the whole sequence of calls at once. The fixture's banner helper
 * builds, sizes, places and shows each banner before a test drives it.
 */
#include "ViewTestSupport.h"

#include "gui/player/LessonFeedbackBannerView.h"
#include "gui/player/TextModuleView.h"

#include "core/content/LMRModuleElementText.h"
#include "core/content/LMRModuleText.h"
#include "core/platform/Localization.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

using namespace quillo;
using namespace quillo::test;
using namespace Qt::StringLiterals;

namespace {

class RecordingScreen : public QObject, public LessonFeedbackBannerViewDelegate {
public:
    void continueButtonPressed() override { calls << u"continue"_s; }
    // Each pan adds its state name and translation to calls, and the banner height it reports to
    // heights, so a test can check that every pan carries the view's current height.
    void userSwippedWithRecognizer(const BannerPan& pan) override {
        // Indexed by the state's integer value, so the names follow the order of the enum's
        // values; a state of 2 reads "ended".
        static const char* const states[] = {"began", "changed", "ended", "cancelled", "failed"};
        calls << u"%1 %2"_s.arg(QLatin1String(states[int(pan.state)])).arg(pan.translation);
        heights << pan.bannerHeight;
    }
    void dismissBannerPressed() override { calls << u"dismiss"_s; }
    QStringList calls;
    QList<double> heights;
};

// One styled text element, shown on correct visibility, is enough feedback for the banner to lay
// out a text module view.
std::shared_ptr<const LMRModule> feedback(const QString& text) {
    return std::make_shared<LMRModuleText>(
        LMRModuleElements{std::make_shared<LMRModuleElementText>(StyledText(text))},
        LMRModuleVisibilityCorrect);
}

class FeedbackBannerViewTest : public ViewTest {
protected:
    // A banner made the way the lesson screen makes it: 8 points in from each side of the phone,
    // then given its fitting height; it rests high enough in the window to be dragged down.
    LessonFeedbackBannerView* banner(LessonFeedbackBannerType type,
                                     const std::shared_ptr<const LMRModule>& module) {
        // The start rect begins at the window's bottom edge and is 16 points narrower than the
        // window, 8 on each side; its 124-point height is replaced by the size hint below.
        const QRect start(8, window().height(), window().width() - 16, 124);
        auto* made = new LessonFeedbackBannerView(module, type, start, host());
        made->setDelegate(&screen);
        made->resize(start.width(), made->sizeHint().height());
        // A top of 200 leaves room under the banner for the 90-point drag the gesture test makes.
        made->move(8, restingTop);
        made->show();
        processEvents();
        return made;
    }

    static constexpr int restingTop = 200;
    RecordingScreen screen;
};

} // namespace

TEST_F(FeedbackBannerViewTest, EachTypeTakesOnlyItsOwnGestures) {
    struct Case {
        LessonFeedbackBannerType type;
        QStringList afterTap;
        QStringList afterDrag;
    };
    // Each translation is the pointer's distance from the press, 12, 40 and 90 points; the release
    // repeats the last one as "ended 90".
    const QStringList dragged{u"began 12"_s, u"changed 40"_s, u"changed 90"_s, u"ended 90"_s};
    // A wrong banner ignores taps, and a challengeWrong banner ignores drags.
    const Case cases[] = {
        {LessonFeedbackBannerType::correct, {u"continue"_s}, dragged},
        {LessonFeedbackBannerType::wrong, {}, dragged},
        {LessonFeedbackBannerType::challengeWrong, {u"continue"_s}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        auto* view = banner(c.type, feedback(u"Right!"_s));
        // Cleared before each gesture so the tap's calls and the drag's calls are checked apart.
        screen.calls.clear();
        tap(view);
        EXPECT_EQ(screen.calls, c.afterTap);
        screen.calls.clear();
        const QPoint middle = view->rect().center();
        drag(view, middle,
             {middle + QPoint(0, 12), middle + QPoint(0, 40), middle + QPoint(0, 90)});
        EXPECT_EQ(screen.calls, c.afterDrag);
        for (double height : std::as_const(screen.heights))
            EXPECT_EQ(height, view->height());
        screen.heights.clear();
        // Each case makes a new banner, so deleting this one leaves only one banner in the host at
        // a time.
        delete view;
    }
}

TEST_F(FeedbackBannerViewTest, TheFeedbackStandsAboveATapInstructionAndBelowTheSwipeArrow) {
    auto* right = banner(LessonFeedbackBannerType::correct, feedback(u"Right!"_s));
    ASSERT_NE(right->textModuleView(), nullptr);
    EXPECT_EQ(right->textModuleView()->width(), right->width() - 16);
    EXPECT_EQ(right->actionLabel()->text(), Localization::localizedString(u"TouchToContinue"_s));
    EXPECT_EQ(right->arrowImageView(), nullptr);
    // QRect::bottom() is top + height - 1, so the -1 gives the true gap: a label top of 120 under
    // a text bottom of 111 is an 8-point gap.
    EXPECT_EQ(right->actionLabel()->geometry().top() -
                  right->textModuleView()->geometry().bottom() - 1,
              8);
    EXPECT_EQ(right->height() - right->actionLabel()->geometry().bottom() - 1, 16);

    auto* wrong = banner(LessonFeedbackBannerType::wrong, feedback(u"Not quite."_s));
    ASSERT_TRUE(wrong->textModuleView() && wrong->arrowImageView());
    EXPECT_EQ(wrong->actionLabel()->text(), Localization::localizedString(u"SwipeDown"_s));
    EXPECT_LT(wrong->actionLabel()->geometry().bottom(), wrong->arrowImageView()->geometry().top());
    EXPECT_LT(wrong->arrowImageView()->geometry().bottom(),
              wrong->textModuleView()->geometry().top());
    EXPECT_NEAR(wrong->arrowImageView()->geometry().center().x(), wrong->rect().center().x(), 1);
}

TEST_F(FeedbackBannerViewTest, WithoutFeedbackTheInstructionStandsAloneAndStillTakesTheTap) {
    auto* view = banner(LessonFeedbackBannerType::challengeWrong, nullptr);
    EXPECT_EQ(view->textModuleView(), nullptr);
    EXPECT_GT(view->height(), view->actionLabel()->height());
    // The space above the label equals the space below it, so the label sits centred in the
    // banner.
    EXPECT_EQ(view->actionLabel()->geometry().top(),
              view->height() - view->actionLabel()->geometry().bottom() - 1);
    tap(view);
    EXPECT_EQ(screen.calls, QStringList{u"continue"_s});

    // Once the screen is gone, taps go nowhere.
    view->setDelegate(nullptr);
    // The delegate is cleared, so this tap must leave the single call from the earlier tap.
    tap(view);
    EXPECT_EQ(screen.calls.size(), 1);
}

// The keyboard's way of the banner's gestures: a press while it has the focus, which the ring
// shows on the card when the keyboard put it there, and Escape, which the screen hands on.
TEST_F(FeedbackBannerViewTest, TheFocusedBannerAnswersItsKeysAndShowsItsFocus) {
    auto* view = banner(LessonFeedbackBannerType::wrong, feedback(u"Not quite."_s));
    // Focus from the mouse shows no ring; the same banner focused by Tab does.
    view->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(view->hasFocus());
    EXPECT_FALSE(showsFocusRing(view));
    view->clearFocus();
    view->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(showsFocusRing(view));

    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClick(view, Qt::Key_Space);
    // A is not one of the banner's keys, so only Return and Space each add a dismiss.
    QTest::keyClick(view, Qt::Key_A);
    EXPECT_EQ(screen.calls, (QStringList{u"dismiss"_s, u"dismiss"_s}));
    // cancel() returns true for a wrong banner and adds a third call.
    EXPECT_TRUE(view->cancel());
    EXPECT_EQ(screen.calls.size(), 3);

    // A key the banner does not take reaches the screen behind it.
    screen.calls.clear();
    auto* challenge = banner(LessonFeedbackBannerType::challengeWrong, feedback(u"No."_s));
    challenge->setFocus();
    // Sent directly so its accepted flag can be read afterwards; a banner that leaves it
    // unaccepted passes Escape on to the screen behind it.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(challenge, &escape);
    EXPECT_FALSE(escape.isAccepted());
    EXPECT_FALSE(challenge->cancel()) << "a challenge's banner is not dragged away";
    // The keypad's Enter continues a challenge banner.
    QTest::keyClick(challenge, Qt::Key_Enter);
    EXPECT_EQ(screen.calls, QStringList{u"continue"_s});
}
