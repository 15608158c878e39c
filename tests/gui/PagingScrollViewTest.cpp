#include "GuiTest.h"

#include "gui/kit/AnimatableImageView.h"
#include "gui/kit/AnimatableLabel.h"
#include "gui/kit/PageControl.h"
#include "gui/kit/PagingScrollViewController.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::test;

namespace {

// Four pages, a marker that stands still on screen from page 0 to 2 while it fades out and
// shrinks over page 0 to 1, and the dots.
class FourPages : public PagingScrollViewController {
public:
    int numberOfPages() const override { return 4; }

    struct Step {
        double time;
        double offset;
        double markerAlpha;
        int markerCentreOnScreen;
    };
    QList<Step> steps;
    AnimatableLabel* marker = nullptr;
    PageControl* dots = nullptr;

protected:
    void loadView() override {
        PagingScrollViewController::loadView();
        marker = new AnimatableLabel(QStringLiteral("marker"), contentView());
        marker->resize(100, 40);
        ViewKeyframes keyframes;
        for (double page : {0.0, 1.0, 2.0})
            keyframes.page.addKeyframe(page, page);
        keyframes.alpha.addKeyframe(0, 1);
        keyframes.alpha.addKeyframe(1, 0);
        keyframes.scale.addKeyframe(0, 1);
        keyframes.scale.addKeyframe(1, 0.5);
        animator().addAnimations(marker, keyframes);

        dots = new PageControl(contentView());
        dots->setNumberOfPages(numberOfPages());
        dots->resize(320, 40);
        connectPageControl(dots);
        animator().addPageAnimation(dots, [] {
            Keyframes still;
            for (double page = 0; page < 4; ++page)
                still.addKeyframe(page, page);
            return still;
        }());
    }
    void layoutContentView() override {
        marker->move(marker->x(), 100);
        dots->move(dots->x(), height() - 50);
    }
    void scrollViewDidScroll() override {
        steps.append({time(), contentOffset(), marker->alpha(),
                      marker->mapTo(this, marker->rect().center()).x()});
        dots->setCurrentPage(int(std::lround(time())));
    }
};

class PagingScrollViewTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        pager = new FourPages;
        showWithRoot(pager);
        ASSERT_EQ(pager->pageWidth(), 375);
    }

    double page() const { return pager->contentOffset() / pager->pageWidth(); }
    bool settlesOn(double expected) const {
        return waitFor([&] { return page() == expected; });
    }

    // Sends the pointer's events with their own clock, so that the drag's speed is the test's:
    // `milliseconds` from press to release, moving in even steps. The events go to the content
    // view and reach the surface as they would from any picture on it.
    void drag(double dx, int milliseconds, bool release = true) {
        QWidget* target = pager->contentView();
        const QPointF start(200, 300);
        const int steps = 10;
        send(target, QEvent::MouseButtonPress, start, Qt::LeftButton);
        for (int i = 1; i <= steps; ++i) {
            m_clock += quint64(milliseconds / steps);
            send(target, QEvent::MouseMove, start + QPointF(dx * i / steps, 0), Qt::NoButton);
        }
        if (release)
            send(target, QEvent::MouseButtonRelease, start + QPointF(dx, 0), Qt::LeftButton);
    }
    void send(QWidget* target, QEvent::Type type, QPointF inPager, Qt::MouseButton button) {
        const QPointF local = target->mapFrom(pager, inPager);
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, target->mapToGlobal(local), button, held, Qt::NoModifier);
        event.setTimestamp(m_clock);
        QApplication::sendEvent(target, &event);
    }
    void wheel(QPoint angleDelta, Qt::ScrollPhase phase = Qt::NoScrollPhase) {
        const QPointF at(200, 300);
        QWheelEvent event(at, pager->mapToGlobal(at), {}, angleDelta, Qt::NoButton, Qt::NoModifier,
                          phase, false);
        // A synthesised wheel event is not passed on to the parents, so it goes to the surface.
        QApplication::sendEvent(pager, &event);
    }
    void clickDot(int index) {
        QTest::mouseClick(pager->dots, Qt::LeftButton, Qt::NoModifier,
                          pager->dots->dotRect(index).center().toPoint());
    }

    FourPages* pager = nullptr;

private:
    quint64 m_clock = 1000;
};

TEST_F(PagingScrollViewTest, ADragFollowsThePointerAndComesToRestOnAPage) {
    struct Case {
        double fromPage;
        double dx;
        int milliseconds;
        double restsOn;
    };
    const Case cases[] = {
        {0, -200, 1000, 1},                     // past half a page: the next page
        {1, 200, 1000, 0},                      // and back
        {1, -100, 1000, 1},                     // a short drag snaps back
        {1, 100, 1000, 1},  {1, -60, 50, 2},    // a fast flick turns one page
        {2, 60, 50, 1},     {3, -300, 1000, 3}, // nothing beyond the last page, or before the first
        {0, 300, 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.fromPage << " by " << c.dx);
        pager->setContentOffset(c.fromPage * 375, false);
        drag(c.dx, c.milliseconds, false);
        // Inside the pages the surface is where the pointer took it; beyond them it lags.
        const double dragged = c.fromPage * 375 - c.dx;
        if (dragged >= 0 && dragged <= 3 * 375)
            EXPECT_DOUBLE_EQ(pager->contentOffset(), dragged);
        else
            EXPECT_DOUBLE_EQ(pager->contentOffset(),
                             dragged < 0 ? dragged / 2 : 3 * 375 + (dragged - 3 * 375) / 2);
        send(pager->contentView(), QEvent::MouseButtonRelease, QPointF(200 + c.dx, 300),
             Qt::LeftButton);
        EXPECT_TRUE(settlesOn(c.restsOn)) << page();
    }
}

TEST_F(PagingScrollViewTest, WheelKeysAndDotsTurnPages) {
    wheel({-120, 0});
    EXPECT_TRUE(settlesOn(1));
    wheel({0, -120});
    EXPECT_TRUE(settlesOn(2)) << "a wheel that turns only up and down pages too";
    wheel({60, 0});
    wheel({60, 0});
    EXPECT_TRUE(settlesOn(1)) << "half steps add up";
    wheel({0, 120});
    EXPECT_TRUE(settlesOn(0));

    QTest::keyClick(pager, Qt::Key_Right);
    EXPECT_TRUE(settlesOn(1));
    for (int press = 0; press < 3; ++press)
        QTest::keyClick(pager, Qt::Key_Right);
    EXPECT_TRUE(settlesOn(3)) << "stops at the last page";
    QTest::keyClick(pager, Qt::Key_Left);
    EXPECT_TRUE(settlesOn(2));

    clickDot(0);
    EXPECT_TRUE(settlesOn(0));
    EXPECT_EQ(pager->dots->currentPage(), 0);
    clickDot(3);
    EXPECT_TRUE(settlesOn(3));
    EXPECT_EQ(pager->dots->currentPage(), 3);
}

// However the steps of one notch or one gesture arrive, they turn one page. The steps of a case
// arrive at once, while the page they turn is turning, and then those of its tail once the page
// has turned.
TEST_F(PagingScrollViewTest, ANotchOrAGestureTurnsOnePageHoweverItsStepsArrive) {
    struct Step {
        QPoint delta;
        Qt::ScrollPhase phase = Qt::NoScrollPhase;
    };
    struct Case {
        const char* name;
        QList<Step> steps;
        QList<Step> tail;
        double turnsTo;
    };
    // A touchpad that reports its gesture's phases, going on after the page has turned, then
    // coasting.
    QList<Step> gesture{{{0, 0}, Qt::ScrollBegin}};
    gesture += QList<Step>(10, Step{{0, -40}, Qt::ScrollUpdate});
    QList<Step> gestureTail(10, Step{{0, -40}, Qt::ScrollUpdate});
    gestureTail += QList<Step>(20, Step{{0, -40}, Qt::ScrollMomentum});
    gestureTail.append({{0, 0}, Qt::ScrollEnd});
    const Case cases[] = {
        {"a notch of a fine wheel, in eighths", QList<Step>(8, Step{{0, -15}}), {}, 1},
        {"three quick notches", QList<Step>(3, Step{{0, -120}}), {}, 1},
        {"a touchpad swipe of many small steps, without phases",
         QList<Step>(60, Step{{-10, -2}}),
         {},
         1},
        {"a touchpad gesture with its momentum", gesture, gestureTail, 1},
        {"mostly down, a little sideways", {{{40, -120}}}, {}, 1},
        {"most of a notch down and back up", {{{0, -100}}, {{0, 100}}}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pager->setContentOffset(0, false);
        for (const Step& step : c.steps)
            wheel(step.delta, step.phase);
        EXPECT_TRUE(settlesOn(c.turnsTo));
        for (const Step& step : c.tail)
            wheel(step.delta, step.phase);
        finishAnimations();
        EXPECT_EQ(page(), c.turnsTo);
    }

    // Once the page has turned, the next notch turns the next page.
    wheel({0, -120});
    EXPECT_TRUE(settlesOn(1));
    wheel({0, -120});
    EXPECT_TRUE(settlesOn(2));
}

TEST_F(PagingScrollViewTest, TheFocusMovingToAViewOnAnotherPageTurnsThere) {
    auto* field = new QWidget(pager->contentView());
    field->setFocusPolicy(Qt::StrongFocus);
    field->setGeometry(2 * 375 + 100, 200, 80, 30);
    field->show();
    pager->setFocus();
    QTest::keyClick(pager, Qt::Key_Tab);
    ASSERT_TRUE(field->hasFocus());
    EXPECT_TRUE(settlesOn(2));

    // Locked elsewhere, the surface stays.
    pager->setFocus();
    pager->setContentOffset(0, false);
    pager->setScrollEnabled(false);
    field->setFocus(Qt::TabFocusReason);
    finishAnimations();
    EXPECT_EQ(page(), 0);
}

TEST_F(PagingScrollViewTest, WithScrollingOffOnlyTheProgramMovesTheSurface) {
    pager->setContentOffset(375, false);
    pager->setScrollEnabled(false);
    drag(-250, 1000);
    wheel({-120, 0});
    QTest::keyClick(pager, Qt::Key_Right);
    clickDot(3);
    finishAnimations();
    EXPECT_EQ(pager->contentOffset(), 375);

    pager->setContentOffset(2 * 375, false);
    EXPECT_EQ(page(), 2);
    // Thrown past the last page and brought back, the way a locked surface is.
    pager->setContentOffset(3.4 * 375, false);
    pager->scrollRectToVisible(QRectF(3 * 375, 0, 375, 1), false);
    EXPECT_EQ(page(), 3);
    pager->scrollRectToVisible(QRectF(375, 0, 375, 1), true);
    EXPECT_TRUE(settlesOn(1));

    // Turning scrolling off in the middle of a drag leaves the surface where it is.
    pager->setScrollEnabled(true);
    drag(-100, 1000, false);
    pager->setScrollEnabled(false);
    drag(-100, 1000);
    finishAnimations();
    EXPECT_EQ(pager->contentOffset(), 475);
}

TEST_F(PagingScrollViewTest, EveryStepAppliesTheTracksBeforeReporting) {
    DesignedAnimationDurations designed;
    ManualAnimationClock clock;
    pager->steps.clear();
    QTest::keyClick(pager, Qt::Key_Right);
    for (int elapsed = 0;
         pager->contentOffset() < 375 && elapsed < PagingScrollViewController::pagingMilliseconds;
         elapsed += 20)
        clock.advanceBy(20);
    ASSERT_GT(pager->steps.size(), 5);
    EXPECT_EQ(pager->steps.last().time, 1);
    const int standing = pager->steps.first().markerCentreOnScreen;
    double previous = -1;
    for (const auto& step : pager->steps) {
        EXPECT_DOUBLE_EQ(step.time, step.offset / 375);
        EXPECT_GE(step.time, previous) << "the surface never turns back";
        previous = step.time;
        // The tracks were already at the step's time when it was reported.
        EXPECT_NEAR(step.markerAlpha, 1 - step.time, 1e-9);
        EXPECT_NEAR(step.markerCentreOnScreen, standing, 1) << step.time;
    }
    EXPECT_EQ(pager->marker->scale(), 0.5);

    // A second turn starts where the first ended: its end is not shown before its start.
    pager->steps.clear();
    QTest::keyClick(pager, Qt::Key_Right);
    for (int elapsed = 0; pager->contentOffset() < 2 * 375 &&
                          elapsed < PagingScrollViewController::pagingMilliseconds;
         elapsed += 20)
        clock.advanceBy(20);
    ASSERT_FALSE(pager->steps.isEmpty());
    previous = 1;
    for (const auto& step : pager->steps) {
        EXPECT_GE(step.time, previous) << "the surface never turns back";
        previous = step.time;
    }
    EXPECT_EQ(previous, 2);
}

TEST_F(PagingScrollViewTest, AResizeKeepsThePage) {
    pager->setContentOffset(2 * 375, false);
    window().resize(500, 700);
    ASSERT_TRUE(waitFor([&] { return pager->pageWidth() == 500; }));
    EXPECT_EQ(pager->contentOffset(), 1000);
    EXPECT_EQ(pager->contentView()->size(), QSize(2000, 700));
    EXPECT_EQ(pager->steps.last().time, 2);
    EXPECT_EQ(pager->dots->y(), 650) << "laid out again";
}

TEST_F(PagingScrollViewTest, AlphaAndScaleShowInThePicture) {
    QWidget white;
    white.setAutoFillBackground(true);
    white.setPalette(QPalette(Qt::white));
    white.resize(100, 100);
    QImage red(100, 100, QImage::Format_ARGB32);
    red.fill(Qt::red);
    auto* view = new AnimatableImageView(red, &white);
    ASSERT_EQ(view->size(), QSize(100, 100));
    view->setAlpha(0.5);
    view->setScale(0.5);
    const QImage picture = white.grab().toImage();
    // Half red over white in the middle; white outside the half-size square about the centre.
    const QColor centre = picture.pixelColor(50, 50);
    EXPECT_EQ(centre.red(), 255);
    EXPECT_NEAR(centre.green(), 128, 3);
    EXPECT_EQ(picture.pixelColor(27, 50), centre);
    EXPECT_EQ(picture.pixelColor(23, 50), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(10, 10), QColor(Qt::white));
}

} // namespace
