#include "BrowseTestSupport.h"

#include "gui/browse/LMRFeaturedCollectionViewCell.h"
#include "gui/browse/LMRFeaturedViewController.h"

#include "core/content/FeaturedCarousel.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/LMRCollectionView.h"

#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QScrollBar>
#include <QScroller>
#include <QScrollerProperties>
#include <QVariantAnimation>

#include <cmath>
#include <functional>
#include <optional>

using namespace quillo;
using namespace quillo::test;

namespace {

class RecordingCarouselDelegate : public LMRFeaturedViewControllerDelegate {
public:
    void showDetailForTutorial(const std::shared_ptr<LMRTutorial>& tutorial) override {
        shown << tutorial;
    }
    QList<std::shared_ptr<LMRTutorial>> shown;
};

// A phone carousel of the four featured courses: pages of 375 points, the middle copy from 1500
// to 3000.
class FeaturedCarouselViewTest : public BrowseTest {
protected:
    void SetUp() override {
        BrowseTest::SetUp();
        featured = TutorialService::shared().featuredTutorials();
        ASSERT_EQ(featured.size(), 4);
        carousel = new LMRFeaturedViewController;
        carousel->setFixedSize(375, 158);
        carousel->setTutorials(featured);
        carousel->setDelegate(&delegate);
        place(carousel);
        ASSERT_EQ(carousel->pageWidth(), 375);
    }

    double offset() const { return carousel->collectionView()->contentOffset().x(); }
    void scrollTo(double x) const { carousel->collectionView()->setContentOffset({x, 0}, false); }
    bool settledAt(double x) const {
        return waitFor([&] { return offset() == x; });
    }
    // The learner's drag through the scroller: a press at `at`, then `moves` moves of the pointer
    // `step` points to the left, `interval` ms of input time apart, each taken (after
    // `nextFrame`) before the next. `at` and `time` are left where the drag is; false when a move
    // was not taken.
    bool dragLeft(QPointF& at, qint64& time, int moves, double step, qint64 interval,
                  const std::function<void()>& nextFrame = {}) const {
        QScroller* scroller = QScroller::scroller(carousel->collectionView()->viewport());
        scroller->handleInput(QScroller::InputPress, at, time);
        for (int move = 0; move < moves; ++move) {
            const double before = offset();
            at.rx() -= step;
            time += interval;
            scroller->handleInput(QScroller::InputMove, at, time);
            if (nextFrame)
                nextFrame();
            if (!waitFor([&] { return offset() != before; }))
                return false;
        }
        return true;
    }

    QList<std::shared_ptr<LMRTutorial>> featured;
    LMRFeaturedViewController* carousel = nullptr;
    RecordingCarouselDelegate delegate;
};

TEST_F(FeaturedCarouselViewTest, TheStripHoldsTheCoursesThreeTimesAndOpensOnTheMiddleCopy) {
    ASSERT_EQ(carousel->cards().size(), 12);
    for (qsizetype index = 0; index < 12; ++index) {
        EXPECT_EQ(carousel->cards()[index]->tutorial(), featured[index % 4]) << index;
        EXPECT_FALSE(carousel->cards()[index]->image().isNull()) << "every banner is drawn";
        // A phone card fills the carousel and has square corners.
        EXPECT_EQ(carousel->cards()[index]->size(), QSize(375, 158));
        EXPECT_EQ(carousel->cards()[index]->cornerRadius(), 0);
    }
    EXPECT_EQ(offset(), 1500) << "the first card of the middle copy, where it first appeared";
    EXPECT_FALSE(carousel->isSlideTimerActive()) << "no interval yet";
    // Made with a list, the carousel keeps it as it is given.
    const LMRFeaturedViewController given(featured);
    EXPECT_EQ(given.tutorials(), featured);
    EXPECT_EQ(given.slideInterval(), 0);
}

TEST_F(FeaturedCarouselViewTest, EachTickMovesOnePageAndTheStripNeverLeavesTheMiddleCopy) {
    scrollTo(2625); // the last card of the middle copy
    // The interval's first move comes at once, not after the interval.
    carousel->setSlideInterval(3600);
    EXPECT_TRUE(carousel->isSlideTimerActive());
    // The middle copy's end is its bound and stays; the next move leaves it and continues on the
    // same card of the copy's start.
    EXPECT_TRUE(settledAt(3000));
    for (double next : {1875.0, 2250.0, 2625.0, 3000.0}) {
        carousel->updateSlideWithTimer();
        EXPECT_TRUE(settledAt(next)) << next;
    }
    // A scroll that comes to rest outside the middle copy jumps by one copy to the same card.
    scrollTo(375);
    EXPECT_EQ(offset(), 1875);
    scrollTo(3375);
    EXPECT_EQ(offset(), 1875);
    scrollTo(3000);
    EXPECT_EQ(offset(), 3000) << "the bounds themselves stay";
}

TEST_F(FeaturedCarouselViewTest, ARepeatingIntervalKeepsMoving) {
    carousel->setSlideInterval(0.4);
    const double start = offset();
    EXPECT_TRUE(waitFor([&] { return offset() != start; }));
    QList<double> seen{offset()};
    EXPECT_TRUE(waitFor([&] {
        if (offset() != seen.last())
            seen << offset();
        return seen.size() >= 3;
    }));
    for (double x : seen)
        EXPECT_TRUE(x >= 1500 && x <= 3000) << x;
    // Setting another interval replaces the timer; none runs without an interval.
    carousel->setSlideInterval(0);
    EXPECT_FALSE(carousel->isSlideTimerActive());
    carousel->setSlideInterval(-2);
    EXPECT_FALSE(carousel->isSlideTimerActive());
}

TEST_F(FeaturedCarouselViewTest, NoCourseMeansNoTimerAndNoMove) {
    carousel->setTutorials({});
    EXPECT_TRUE(carousel->cards().isEmpty());
    carousel->setSlideInterval(7);
    EXPECT_FALSE(carousel->isSlideTimerActive());
    carousel->updateSlideWithTimer();
    processEvents();
    EXPECT_EQ(offset(), 0);
}

TEST_F(FeaturedCarouselViewTest, TicksWaitWhileTheLearnerHoldsTheStrip) {
    QWidget* viewport = carousel->collectionView()->viewport();
    const QPoint middle = viewport->mapTo(viewport->window(), viewport->rect().center());
    QTest::mousePress(viewport->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, middle);
    ASSERT_TRUE(
        waitFor([&] { return QScroller::scroller(viewport)->state() != QScroller::Inactive; }));
    const double held = offset();
    carousel->updateSlideWithTimer();
    finishAnimations();
    EXPECT_EQ(offset(), held);
    QTest::mouseRelease(viewport->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, middle);
    ASSERT_TRUE(
        waitFor([&] { return QScroller::scroller(viewport)->state() == QScroller::Inactive; }));
    carousel->updateSlideWithTimer();
    EXPECT_TRUE(settledAt(held + 375));
}

TEST_F(FeaturedCarouselViewTest, ADragAndItsFlingWrapAsTheyGoAndNeverStopAtTheStripsEnd) {
    // The learner's gesture through the scroller with the test's clock; a fling of about a
    // second and a thousand points.
    QScroller* scroller = QScroller::scroller(carousel->collectionView()->viewport());
    QScrollerProperties properties = scroller->scrollerProperties();
    properties.setScrollMetric(QScrollerProperties::MaximumVelocity, 2);
    properties.setScrollMetric(QScrollerProperties::DecelerationFactor, 0.8);
    scroller->setScrollerProperties(properties);
    scrollTo(2625); // the last card of the middle copy
    QList<double> offsets;
    QObject::connect(carousel->collectionView()->horizontalScrollBar(), &QScrollBar::valueChanged,
                     carousel, [&] { offsets << offset(); });

    // Nine hundred points to the left, sixty at a time, each taken before the next, then let go.
    QPointF at(300, 80);
    qint64 clock = 1000;
    ASSERT_TRUE(dragLeft(at, clock, 15, 60, 16));
    const qsizetype dragged = offsets.size();
    scroller->handleInput(QScroller::InputRelease, at, clock + 16);
    ASSERT_TRUE(waitFor([&] { return scroller->state() == QScroller::Inactive; }));

    // The strip never left its middle copy, however far it went: with the strip's end 1500
    // points ahead of the start, the drag and fling went on through the jumps.
    double travelled = 0;
    for (qsizetype index = 0; index < offsets.size(); ++index) {
        EXPECT_TRUE(offsets[index] >= 1500 && offsets[index] <= 3000) << offsets[index];
        double step = offsets[index] - (index ? offsets[index - 1] : 2625.0);
        if (std::abs(step) > 750)
            step -= std::copysign(1500.0, step);
        travelled += step;
        if (index + 1 == dragged) {
            EXPECT_NEAR(travelled, 900, 30) << "the drag follows the pointer";
        }
    }
    EXPECT_GT(travelled, 1500);
    EXPECT_EQ(std::fmod(offset(), 375), 0) << "at rest on a card";
}

TEST_F(FeaturedCarouselViewTest, EveryCopyOfACourseLeadsToThatCourse) {
    const qsizetype inView = qsizetype(offset() / 375);
    tap(carousel->cards()[inView]);
    ASSERT_EQ(delegate.shown.size(), 1);
    EXPECT_EQ(delegate.shown.first(), featured[inView % 4]);
    for (qsizetype copy : {1, 5, 9})
        carousel->cards()[copy]->click();
    EXPECT_EQ(delegate.shown.mid(1), QList<std::shared_ptr<LMRTutorial>>(3, featured[1]));

    // Without a delegate a tap does nothing.
    carousel->setDelegate(nullptr);
    tap(carousel->cards()[inView]);
    EXPECT_EQ(delegate.shown.size(), 4);
}

// One stop for the keyboard: the arrows move the strip a card at a time, round its ends, and
// Return and Space open the card shown, as a click on it does.
TEST_F(FeaturedCarouselViewTest, TheKeyboardMovesTheStripAndOpensTheShownCard) {
    EXPECT_EQ(carousel->focusPolicy(), Qt::TabFocus);
    for (LMRFeaturedCollectionViewCell* card : carousel->cards())
        EXPECT_EQ(card->focusPolicy(), Qt::NoFocus);
    carousel->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(showsFocusRing(carousel));

    const auto press = [this](Qt::Key key) { QTest::keyClick(carousel, key); };
    press(Qt::Key_Right);
    EXPECT_TRUE(settledAt(1875));
    press(Qt::Key_Left);
    EXPECT_TRUE(settledAt(1500));
    press(Qt::Key_Left);
    EXPECT_TRUE(settledAt(2625)) << "from the first card to the last one of the middle copy";
    EXPECT_EQ(carousel->shownCard(), carousel->cards()[7]);

    press(Qt::Key_Return);
    press(Qt::Key_Space);
    EXPECT_EQ(delegate.shown, QList<std::shared_ptr<LMRTutorial>>(2, featured[3]));
    EXPECT_TRUE(carousel->hasFocus()) << "a key on the strip moves no focus";
}

// However the moves come, one on another or during a drag, the strip comes to rest on a whole
// card: each step below is taken 40 ms into the designed length of the moves before it.
TEST_F(FeaturedCarouselViewTest, EveryMoveEndsOnAWholeCard) {
    enum class Step { right, left, heldRight, tick, drag, letGo };
    using S = Step;
    struct Case {
        const char* what;
        QList<Step> steps;
        double rest;
    };
    // From the last card of the middle copy, at 2625; a rest past the middle copy's end shows the
    // same card at its start.
    const Case cases[] = {
        {"one press", {S::right}, 3000},
        {"quick presses, card by card", {S::right, S::right, S::right}, 2250},
        {"there and back", {S::right, S::left}, 2625},
        {"back round the start", {S::left, S::left, S::left, S::left, S::left}, 2250},
        {"a held key, one card per repeat",
         {S::right, S::heldRight, S::heldRight, S::heldRight, S::heldRight, S::heldRight},
         1875},
        {"a press during the timer's move", {S::tick, S::right}, 1875},
        {"a tick during a key's move", {S::left, S::tick}, 2625},
        // Dragged 250 points on, past the middle between two cards: the settle goes on to the
        // next card, and keys meanwhile change nothing.
        {"presses during a drag and its settle", {S::drag, S::right, S::letGo, S::right}, 3000},
        {"a drag that takes over a key's move", {S::right, S::drag, S::letGo}, 3000},
    };

    QScroller* scroller = QScroller::scroller(carousel->collectionView()->viewport());
    // No drag here is fast enough to fling: let go, it settles on the card nearest.
    QScrollerProperties properties = scroller->scrollerProperties();
    properties.setScrollMetric(QScrollerProperties::MinimumVelocity, 100);
    scroller->setScrollerProperties(properties);
    carousel->setFocus(Qt::TabFocusReason);
    const DesignedAnimationDurations designed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scrollTo(2625);
        std::optional<ManualAnimationClock> clock(std::in_place);
        QPointF pointer(300, 80);
        qint64 inputTime = 1000;
        for (Step step : c.steps) {
            switch (step) {
            case S::right:
            case S::left:
                QTest::keyClick(carousel, step == S::right ? Qt::Key_Right : Qt::Key_Left);
                break;
            case S::heldRight: {
                QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
                QApplication::sendEvent(carousel, &repeat);
                break;
            }
            case S::tick:
                carousel->updateSlideWithTimer();
                break;
            case S::drag:
                // The scroller follows the pointer at its next frame.
                ASSERT_TRUE(
                    dragLeft(pointer, inputTime, 5, 50, 100, [&] { clock->advanceBy(16); }));
                break;
            case S::letGo:
                scroller->handleInput(QScroller::InputRelease, pointer, inputTime += 100);
                ASSERT_EQ(scroller->state(), QScroller::Scrolling) << "settling";
                break;
            }
            clock->advanceBy(40);
        }
        // The moves end in animation time, a settle in its own.
        QVariantAnimation lastMoveEnds;
        lastMoveEnds.setDuration(LMRCollectionView::settleMilliseconds);
        lastMoveEnds.start();
        clock->advanceBy(LMRCollectionView::settleMilliseconds);
        clock.reset();
        ASSERT_TRUE(waitFor([&] { return scroller->state() == QScroller::Inactive; }));
        processEvents();
        EXPECT_EQ(offset(), c.rest);
        EXPECT_EQ(std::fmod(offset(), 375), 0);
        EXPECT_EQ(carousel->cards().indexOf(carousel->shownCard()), qsizetype(c.rest / 375));
    }
}

TEST_F(FeaturedCarouselViewTest, TabletCardsAreNarrowerSpacedAndRounded) {
    DeviceProfile::setCurrent(DeviceProfile::tablet());
    window().resize(768, 1024);
    auto* pad = new LMRFeaturedViewController;
    pad->setFixedSize(768, 229);
    pad->setTutorials(featured);
    place(pad);
    ASSERT_FALSE(pad->cards().isEmpty());
    EXPECT_EQ(pad->cards().first()->size(), QSize(538, 213));
    EXPECT_EQ(pad->cards().first()->cornerRadius(), 4);
    EXPECT_EQ(pad->pageWidth(), 544);
    // The middle copy's first card is centred.
    const QRect first = pad->cards()[4]->geometry();
    EXPECT_EQ(first.x() + first.width() / 2 - int(pad->collectionView()->contentOffset().x()),
              768 / 2);
}

TEST_F(FeaturedCarouselViewTest, EveryBannersWordsAreInTheRoundedFacesAndClearOfItsIcon) {
    struct Case {
        const char* name;
        DeviceProfile profile;
        double carouselHeight;
    };
    const Case cases[] = {
        {"small phone", DeviceProfile::phone(320, 568), 158},
        {"phone", DeviceProfile::phone(375, 667), 158},
        {"large phone", DeviceProfile::phone(414, 736), 158},
        {"other phone", DeviceProfile::phone(375, 812), 158},
        {"tablet", DeviceProfile::tablet(768, 1024), 229},
        {"large tablet", DeviceProfile::tablet(1024, 1366), 229},
    };
    const QString bold = Fonts::familyFor(QStringLiteral("GothamRounded-Bold"));
    const QString medium = Fonts::familyFor(QStringLiteral("GothamRounded-Medium"));
    ASSERT_FALSE(bold.isEmpty());
    for (const Case& c : cases) {
        DeviceProfile::setCurrent(c.profile);
        const QSizeF card =
            FeaturedCarousel::metrics(QSizeF(c.profile.width(), c.carouselHeight)).cardSize;
        for (const auto& course : featured) {
            SCOPED_TRACE(std::string(c.name) + " " + course->title().toStdString());
            LMRFeaturedCollectionViewCell banner;
            banner.resize(card.toSize());
            banner.setTutorial(course);
            ASSERT_FALSE(banner.image().isNull());
            EXPECT_EQ(QFontInfo(banner.titleFont()).family(), bold);
            EXPECT_EQ(QFontInfo(banner.subtitleFont()).family(), medium);
            EXPECT_EQ(banner.titleText(), course->title());
            EXPECT_FALSE(banner.subtitleText().isEmpty());
            const QRectF icon = banner.iconRect();
            ASSERT_FALSE(icon.isEmpty());
            EXPECT_FALSE(banner.titleRect().intersects(icon)) << banner.titleRect().right();
            EXPECT_FALSE(banner.subtitleRect().intersects(icon));
            EXPECT_GE(banner.titleRect().left(), 0);
            EXPECT_LE(banner.subtitleRect().bottom(), card.height());
        }
    }
}

} // namespace
