/*
 * Drives the full onboarding controller presented modally over the host, covering analytics, the
 * stacking of animated pictures, device assets, paging by drag, wheel and Tab, locking on the
 * login page, dismissal on login, and the question-flow and course-grid page sets. present() waits
 * until the cross-dissolve has finished before returning. trackedPages() turns the recorded
 * onboarding_N events into a list ordered by page number. An observer created with the fixture
 * counts onboardingWasShown posts. TearDown puts the default phone profile back, because several
 * tests switch profiles.
 */
#include "ViewTestSupport.h"

#include "core/constants/GeneralConstants.h"
#include "core/constants/NetworkConstants.h"
#include "core/constants/NotificationsConstants.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/Localization.h"
#include "core/platform/NotificationCenter.h"
#include "core/platform/UserDefaults.h"
#include "gui/backend/AuthenticationViewController.h"
#include "gui/kit/AnimatableImageView.h"
#include "gui/kit/AnimatableLabel.h"
#include "gui/kit/Image.h"
#include "gui/kit/KeyboardEvents.h"
#include "gui/kit/LMRButton.h"
#include "gui/kit/LMRCollectionView.h"
#include "gui/kit/LMRWebBrowserViewController.h"
#include "gui/kit/PageControl.h"
#include "gui/screens/CourseSelectionCollectionViewCell.h"
#include "gui/screens/CourseSelectionView.h"
#include "gui/screens/LMROnboardingCollectionViewCell.h"
#include "gui/screens/LMROnboardingViewController.h"
#include "gui/screens/OnboardingGoalCollectionViewCell.h"
#include "gui/screens/OnboardingGoalView.h"
#include "gui/screens/PreviousExperienceView.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::test;

namespace {

using AnimatedView = OnboardingAnimations::View;

class OnboardingScreenTest : public ViewTest {
protected:
    void TearDown() override {
        // The profile is reset before the base teardown so that a profile set by one test does not
        // carry over into the next.
        DeviceProfile::setCurrent(DeviceProfile::phone());
        ViewTest::TearDown();
    }

    // The onboarding presented over the window's screen, as the application presents it.
    LMROnboardingViewController* present(OnboardingPages pages = OnboardingPages::live()) {
        // The page set defaults to OnboardingPages::live(). Callers pass questionFlow() or
        // courseGrid() to get the other page layouts.
        auto* onboarding = new LMROnboardingViewController(pages);
        onboarding->setModalTransitionStyle(LMRViewController::ModalTransitionStyle::crossDissolve);
        host()->presentViewController(onboarding, true);
        // Waiting until the transition is over means that time(), geometry and input all act on
        // the settled screen.
        EXPECT_TRUE(
            waitFor([&] { return onboarding->isVisible() && !onboarding->isInTransition(); }));
        return onboarding;
    }

    static QStringList trackedPages() {
        QStringList pages;
        // Names are grouped by page number, not by event time, and a page tracked twice appears
        // twice, so repeated tracking still fails a comparison.
        for (int page = 1; page <= 5; ++page) {
            const QString name = QStringLiteral("onboarding_%1").arg(page);
            for (qsizetype count = events(name).size(); count > 0; --count)
                pages.append(name);
        }
        return pages;
    }

    // A drag of the surface from the right towards the left by most of a page.
    static void dragOnePage(LMROnboardingViewController* onboarding) {
        // The drag starts 20 pixels from the right edge at one third of the height, passes two
        // intermediate points and ends at x = 40. finishAnimations lets the paging settle before
        // anything reads time().
        const int y = onboarding->height() / 3;
        const int right = onboarding->width() - 20;
        drag(onboarding, {right, y}, {{right - 100, y}, {right - 200, y}, {40, y}});
        finishAnimations();
    }

    static AnimatableImageView* picture(LMROnboardingViewController* onboarding,
                                        AnimatedView view) {
        // The cast is only valid for the picture views. Labels and the page control are read
        // through animatedView directly.
        return static_cast<AnimatableImageView*>(onboarding->animatedView(view));
    }

    int shownPosts = 0;
    // The observer is created together with the fixture, so posts are counted from before the test
    // body runs.
    const NotificationCenter::Observer shown = NotificationCenter::defaultCenter().addObserver(
        NotificationsConstants::onboardingWasShown(),
        [this](const Notification&) { ++shownPosts; });
};

TEST_F(OnboardingScreenTest, SetUpTracksPageOneAndEveryAppearanceTracksTheScreenAndPosts) {
    auto* onboarding = new LMROnboardingViewController;
    // Loading the view is enough to track onboarding_1, while the shown notification waits until
    // the view is actually on screen.
    onboarding->loadViewIfNeeded();
    EXPECT_EQ(trackedPages(), QStringList{"onboarding_1"});
    EXPECT_EQ(shownPosts, 0) << "nothing is posted before it is on screen";

    const auto onboardingScreens = [] {
        qsizetype count = 0;
        for (const QJsonObject& screen : events(QStringLiteral("screen_view")))
            count += screen.value("screen_name").toString() == u"onboarding";
        return count;
    };
    showWithRoot(onboarding);
    ASSERT_TRUE(waitFor([&] { return shownPosts == 1; }));
    EXPECT_EQ(onboardingScreens(), 1);

    window().hide();
    processEvents();
    window().show();
    ASSERT_TRUE(waitFor([&] { return shownPosts == 2; }));
    EXPECT_EQ(onboardingScreens(), 2);
    // Hiding and showing the window posts again and records a second screen_view, yet page 1 is
    // not tracked a second time. Page tracking follows setup, not appearance.
    EXPECT_EQ(trackedPages(), QStringList{"onboarding_1"});
}

TEST_F(OnboardingScreenTest, PicturesStackAsDesignedAtTheirNaturalSizeUnderTheLoginPage) {
    LMROnboardingViewController* onboarding = present();
    // The index in contentView's children gives the painting order: a later sibling is drawn over
    // an earlier one.
    const QObjectList stack = onboarding->contentView()->children();
    const auto level = [&](AnimatedView view) {
        return stack.indexOf(onboarding->animatedView(view));
    };
    for (int number : {3, 4, 6, 9, 10}) {
        SCOPED_TRACE(number);
        // Boxes 3, 4, 6, 9 and 10 lie behind the phone picture, and the others lie in front of
        // label3.
        EXPECT_LT(level(OnboardingAnimations::box(number)), level(AnimatedView::iPhone));
    }
    for (int number : {1, 2, 5, 7, 8, 11}) {
        SCOPED_TRACE(number);
        EXPECT_GT(level(OnboardingAnimations::box(number)), level(AnimatedView::label3));
    }
    EXPECT_LT(level(AnimatedView::pageControl), level(AnimatedView::logo));
    EXPECT_LT(level(AnimatedView::logo), level(AnimatedView::keyboard));
    EXPECT_LT(level(AnimatedView::keyboard), level(AnimatedView::iPhone));
    EXPECT_EQ(stack.constLast(), onboarding->loginViewController()) << "the login page lies on top";

    for (AnimatedView view : {AnimatedView::logo, AnimatedView::iPhone, AnimatedView::keyboard,
                              AnimatedView::box1, AnimatedView::visibleIf}) {
        AnimatableImageView* image = picture(onboarding, view);
        EXPECT_FALSE(image->image().isNull()) << image->objectName().toStdString();
        // Each picture is kept at its sizeHint, with no scaling.
        EXPECT_EQ(image->size(), image->sizeHint()) << image->objectName().toStdString();
    }
    auto* label = static_cast<AnimatableLabel*>(onboarding->animatedView(AnimatedView::label0));
    EXPECT_EQ(label->text(), Localization::localizedString(QStringLiteral("onboardingString0")));
    // Label 0 spans the full width less labelWidthInset.
    EXPECT_EQ(label->width(), onboarding->width() - int(OnboardingAnimations::labelWidthInset));
}

struct DeviceCase {
    const char* name;
    DeviceProfile profile;
    // labelsShown applies to labels 0 to 2 only, while label3 is expected to be visible on every
    // device.
    bool labelsShown;
    const char* logo;
    const char* box;
};

TEST_F(OnboardingScreenTest, EachDeviceGetsItsPicturesAndLabels) {
    const DeviceCase cases[] = {
        {"phone", DeviceProfile::phone(), true, "onboarding-logo-quillo", "box1"},
        {"480-point phone", DeviceProfile::phone(320, 480), false, "onboarding-logo-quillo",
         "box1"},
        {"tablet", DeviceProfile::tablet(), true, "iPad-onboarding-logo-quillo", "iPad-box1"},
    };
    for (const DeviceCase& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceProfile::setCurrent(c.profile);
        // The window is resized to the profile's screen before presenting, so the controller lays
        // out at that device's size.
        window().resize(c.profile.screenSize.toSize());
        processEvents();
        LMROnboardingViewController* onboarding = present();
        for (int index = 0; index < 3; ++index)
            EXPECT_EQ(onboarding->animatedView(OnboardingAnimations::label(index))->isVisible(),
                      c.labelsShown);
        EXPECT_TRUE(onboarding->animatedView(AnimatedView::label3)->isVisible());
        EXPECT_EQ(picture(onboarding, AnimatedView::logo)->image(),
                  Image::named(QLatin1String(c.logo)));
        EXPECT_EQ(picture(onboarding, AnimatedView::box1)->image(),
                  Image::named(QLatin1String(c.box)));
        // Dismissing without animation and then finishing animations leaves the host empty before
        // the next case presents again.
        host()->dismissViewController(false);
        finishAnimations();
    }
}

TEST_F(OnboardingScreenTest, DraggingThroughTheIntroductionLocksOnTheLoginPageWithNothingOverIt) {
    LMROnboardingViewController* onboarding = present();
    auto* dots = static_cast<PageControl*>(onboarding->animatedView(AnimatedView::pageControl));
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        dragOnePage(onboarding);
        // Each drag advances time() by one page. The dots follow pages 1 and 2 only, because on
        // page 3 they are hidden.
        ASSERT_TRUE(waitFor([&] { return onboarding->time() == page; }));
        if (page < 3) {
            EXPECT_EQ(dots->currentPage(), page);
        }
    }
    // Page time t is tracked as onboarding_(t+1), so reaching time 3 records onboarding_4.
    EXPECT_EQ(trackedPages(),
              (QStringList{"onboarding_1", "onboarding_2", "onboarding_3", "onboarding_4"}));
    EXPECT_FALSE(onboarding->isScrollEnabled());
    EXPECT_TRUE(dots->isHidden());

    QWidget* login = onboarding->loginViewController();
    // Once locked, the login page covers the controller's whole rect, and hit tests at two corners
    // and the centre all land on the login page or a widget inside it.
    EXPECT_EQ(QRect(login->mapTo(onboarding, QPoint()), login->size()), onboarding->rect());
    for (QPoint point : {QPoint(10, 10), onboarding->rect().center(),
                         QPoint(onboarding->width() - 10, onboarding->height() - 10)}) {
        QWidget* front = onboarding->childAt(point);
        EXPECT_TRUE(front == login || login->isAncestorOf(front)) << point.x() << "," << point.y();
    }

    dragOnePage(onboarding);
    // Neither another drag nor the Left key moves away from the locked page, and onboarding_5 is
    // never tracked.
    EXPECT_EQ(onboarding->time(), 3) << "the login page stays";
    QTest::keyClick(onboarding, Qt::Key_Left);
    finishAnimations();
    EXPECT_EQ(onboarding->time(), 3);
    EXPECT_EQ(events(QStringLiteral("onboarding_5")).size(), 0);
}

TEST_F(OnboardingScreenTest, AWheelPagesTheIntroductionAndLeavesTheLockedLoginPageToTheForm) {
    LMROnboardingViewController* onboarding = present();
    // Sent to the widget itself: Qt passes a synthesised wheel event on to no parent.
    const auto wheel = [](QWidget* target, int dy) {
        const QPointF at = target->rect().center();
        QWheelEvent event(at, target->mapToGlobal(at), {}, {0, dy}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
        // Whether the event was accepted is returned, which shows whether the surface used the
        // wheel or left it alone.
        return event.isAccepted();
    };
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        // A dy of -120, one notch downwards, pages forward one step each time.
        EXPECT_TRUE(wheel(onboarding, -120));
        ASSERT_TRUE(waitFor([&] { return onboarding->time() == page; }));
    }
    EXPECT_EQ(trackedPages(),
              (QStringList{"onboarding_1", "onboarding_2", "onboarding_3", "onboarding_4"}));
    ASSERT_FALSE(onboarding->isScrollEnabled());

    // Locked: the surface takes no wheel, up or down, and the form's own scrolling gets it.
    EXPECT_FALSE(wheel(onboarding, 120));
    EXPECT_FALSE(wheel(onboarding, -120));
    auto* form = onboarding->loginViewController()->findChild<QScrollArea*>(
        QStringLiteral("authScrollView"));
    ASSERT_NE(form, nullptr);
    // The simulated keyboard, 267 high from y = 400, is what makes the form scrollable, and the
    // assertion that maximum is above zero depends on it.
    Q_EMIT KeyboardEvents::shared().keyboardWillShow(
        {KeyboardNotification::UserInfo{QRectF(0, 400, 375, 267), 0.0}});
    processEvents();
    ASSERT_GT(form->verticalScrollBar()->maximum(), 0);
    // The keyboard's arrival scrolled the form to its end.
    const int scrolled = form->verticalScrollBar()->value();
    EXPECT_TRUE(wheel(form->viewport(), 120));
    // Scrolling up from the end shows the form used the wheel, and time() stays on the login page.
    EXPECT_NE(form->verticalScrollBar()->value(), scrolled);
    finishAnimations();
    EXPECT_EQ(onboarding->time(), 3);
}

// The introduction has nothing to press: Tab goes on to the login page's first control, the
// policy text, and the surface with it, where it locks. Return there opens the privacy page.
TEST_F(OnboardingScreenTest, TabFromTheIntroductionGoesToTheLoginPage) {
    LMROnboardingViewController* onboarding = present();
    // The test starts from page 0 so that it proves Tab jumps straight to the login page.
    ASSERT_EQ(onboarding->time(), 0);
    QWidget* policy =
        onboarding->loginViewController()->findChild<QWidget*>(QStringLiteral("authPolicyText"));
    QWidget* focused = QApplication::focusWidget();
    // When nothing has focus the key goes to the controller itself, so Tab still starts
    // navigation.
    QTest::keyClick(focused ? focused : onboarding, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), policy);
    ASSERT_TRUE(waitFor([&] { return onboarding->time() == 3; }));
    EXPECT_FALSE(onboarding->isScrollEnabled());
    // The focused policy text lies wholly inside the visible controller and shows a focus ring.
    EXPECT_TRUE(
        onboarding->rect().contains(QRect(policy->mapTo(onboarding, QPoint()), policy->size())));
    EXPECT_TRUE(showsFocusRing(policy));

    QTest::keyClick(policy, Qt::Key_Return);
    const auto* browser = qobject_cast<LMRWebBrowserViewController*>(
        onboarding->loginViewController()->presentedViewController());
    ASSERT_NE(browser, nullptr);
    // The browser presented by the login page opens the privacy URL, and both constants must name
    // that same address.
    EXPECT_EQ(browser->url(), GeneralConstants::privacyPolicyURL());
    EXPECT_EQ(browser->url(), NetworkConstants::privacyPolicyURL()) << "the settings row's page";
}

TEST_F(OnboardingScreenTest, ALoginDismissesTheOnboarding) {
    // A QPointer becomes null when the controller is deleted, which lets the code detect that
    // dismissal destroyed the screen.
    const QPointer<LMROnboardingViewController> onboarding = present();
    NotificationCenter::defaultCenter().post(NotificationsConstants::login());
    ASSERT_TRUE(waitFor([&] { return !host()->presentedViewController(); }));
    EXPECT_TRUE(waitFor([&] { return onboarding.isNull(); })) << "the dismissed screen is deleted";
}

// Saves what a learner sees along the introduction for a person to look at.
TEST_F(OnboardingScreenTest, TheQuestionPagesAnswerThroughTheFlowAndMoveThePager) {
    auto* onboarding = present(OnboardingPages::questionFlow());
    onboarding->setupExperienceView();
    onboarding->setupOnboardingGoalView();
    onboarding->setupCourseSelectionView();
    processEvents();
    // time() is compared with EXPECT_DOUBLE_EQ because it is a floating-point page position.
    const auto shownPage = [&] { return onboarding->time(); };
    // Each page fills the surface on its own page.
    EXPECT_EQ(onboarding->experienceView()->geometry(),
              QRect(3 * onboarding->width(), 0, onboarding->width(), onboarding->height()));
    EXPECT_EQ(onboarding->goalView()->x(), 4 * onboarding->width());
    EXPECT_EQ(onboarding->courseSelectionView()->x(), 5 * onboarding->width());

    // Scrolling there locks the surface on the first question.
    onboarding->scrollToPage(3, false);
    // Arriving on the first question disables scrolling, so from here on only the answers move the
    // pager.
    EXPECT_FALSE(onboarding->isScrollEnabled());
    // "No": the learner has programmed before, so the goal page offers four goals.
    tap(onboarding->experienceView()->findChild<LMRButton*>(QStringLiteral("noButton")));
    finishAnimations();
    EXPECT_DOUBLE_EQ(shownPage(), 4);
    ASSERT_EQ(onboarding->goalView()->cells().size(), 4);

    // The goal without a course leads to the course selection, and a course to the login page.
    tap(onboarding->goalView()->cells().last());
    finishAnimations();
    EXPECT_DOUBLE_EQ(shownPage(), 5);
    CourseSelectionView* courses = onboarding->courseSelectionView();
    ASSERT_FALSE(courses->cells().isEmpty());
    const qint64 chosen = *courses->courses().first()->tutorialId();
    tap(courses->cells().first());
    finishAnimations();
    EXPECT_DOUBLE_EQ(shownPage(), OnboardingPages::questionFlow().loginPage);
    // The chosen course becomes the only favourite, and the pager moves to the question flow's
    // login page.
    EXPECT_EQ(UserDefaults::standard().favoriteTutorials(), QList<qint64>{chosen});
}

TEST_F(OnboardingScreenTest, TheCourseGridTicksCoursesAndItsButtonsFinish) {
    auto* onboarding = present(OnboardingPages::courseGrid());
    onboarding->setupTutorialCollectionView();
    processEvents();
    const auto& tiles = onboarding->tutorialTiles();
    const auto& tutorials = onboarding->flow().tutorials();
    ASSERT_GE(tiles.size(), 2);
    ASSERT_EQ(tiles.size(), tutorials.size());
    // The grid and its buttons lie on the grid's page, under the fourth label.
    const int gridPage = 3 * onboarding->width();
    EXPECT_GE(onboarding->collectionView()->x(), gridPage);
    // The grid lies entirely within page 3, from 3 × width up to the start of page 4.
    EXPECT_LT(onboarding->collectionView()->geometry().right(), gridPage + onboarding->width());
    EXPECT_GT(onboarding->collectionView()->y(),
              onboarding->animatedView(OnboardingAnimations::label(3))->geometry().bottom());
    // From top to bottom the order is label 3, then the grid, then the skip button, then the go-on
    // button.
    EXPECT_LT(onboarding->collectionView()->geometry().bottom(), onboarding->skipButton()->y());
    EXPECT_LT(onboarding->skipButton()->geometry().bottom(), onboarding->goOnButton()->y());

    onboarding->scrollToPage(3, false);
    tap(tiles[0]);
    tap(tiles[1]);
    // Tapping a tile a second time unticks it, so only tutorial 0 stays selected.
    tap(tiles[1]); // ticked and unticked again
    EXPECT_TRUE(tiles[0]->checked());
    EXPECT_FALSE(tiles[1]->checked());
    EXPECT_EQ(onboarding->flow().selectedTutorials(), QList<qint64>{*tutorials[0]->tutorialId()});

    tap(onboarding->goOnButton());
    finishAnimations();
    const QList<QJsonObject> finished = events(QStringLiteral("finish_onboarding"));
    ASSERT_EQ(finished.size(), 1);
    // A single finish_onboarding event is recorded, and its guide_selection value is the string
    // false.
    EXPECT_EQ(finished[0].value("guide_selection").toString(), u"false");
    EXPECT_DOUBLE_EQ(onboarding->time(), OnboardingPages::courseGrid().loginPage);
    // Going on saves the ticked tutorials as favourites and moves to the course grid's login page.
    EXPECT_EQ(UserDefaults::standard().favoriteTutorials(),
              QList<qint64>{*tutorials[0]->tutorialId()});
}

} // namespace
