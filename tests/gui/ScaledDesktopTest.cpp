#include "BrowseTestSupport.h"

#include "gui/achievements/AchievementsViewController.h"
#include "gui/achievements/BadgeCollectionViewCell.h"
#include "gui/achievements/BadgeViewController.h"
#include "gui/browse/DownloadTavoCollectionViewCell.h"
#include "gui/browse/DownloadTavoViewController.h"
#include "gui/browse/LMRExploreDetailViewController.h"
#include "gui/browse/LMRExploreHeaderView.h"
#include "gui/browse/LMRFeaturedCollectionViewCell.h"
#include "gui/browse/LMRFeaturedViewController.h"
#include "gui/browse/LMRTutorialCollectionViewCell.h"
#include "gui/kit/LMRBorderedButton.h"
#include "gui/kit/LMRButton.h"
#include "gui/kit/LMRCollectionView.h"
#include "gui/kit/LMRCollectionViewFlowLayout.h"
#include "gui/kit/PageControl.h"
#include "gui/kit/TappableCell.h"
#include "gui/screens/CourseSelectionCollectionViewCell.h"
#include "gui/screens/CourseSelectionView.h"
#include "gui/screens/LMROnboardingCollectionViewCell.h"
#include "gui/screens/LMROnboardingViewController.h"
#include "gui/screens/OnboardingGoalCollectionViewCell.h"
#include "gui/screens/OnboardingGoalView.h"
#include "gui/screens/PreviousExperienceView.h"

#include "core/achievements/Badge.h"
#include "core/backend/User.h"
#include "core/constants/NetworkConstants.h"
#include "core/platform/UserDefaults.h"

#include <QScroller>
#include <QScrollerProperties>
#include <QTest>

#include <cmath>
#include <optional>

using namespace quillo;
using namespace quillo::test;

// The pointer on a desktop scaled as the process was started (QT_SCALE_FACTOR, with
// QT_SCALE_FACTOR_ROUNDING_POLICY=PassThrough): CTest runs these once at each of 1, 1.25, 1.5,
// 1.75 and 2. Every click and drag goes to the window, as the desktop sends it, and from there
// through the collection view's scrolling to what lies under the pointer.
namespace {

class ScaledDesktopTest : public ExploreTest {
public:
    using BrowseTest::alerts;
    using BrowseTest::course;
    using BrowseTest::opener;
    using ExploreTest::explore;
    using ExploreTest::showExplore;
    using ExploreTest::tile;
    using GuiTest::finishAnimations;
    using GuiTest::processEvents;
    using GuiTest::showWithRoot;
    using GuiTest::waitFor;

    void SetUp() override {
        ExploreTest::SetUp();
        User::shared()->setIdentifier(QStringLiteral("learner-1"));
        // A run meant to be scaled that is not would show nothing.
        const double started = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                                   ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                                   : 1;
        ASSERT_DOUBLE_EQ(window().devicePixelRatio(), started);
    }

    // A click at the point in the widget (its middle unless given), sent to the window; first the
    // collection views around the widget bring it into view. The widget must be what the window
    // shows there.
    static void click(QWidget* target, std::optional<QPoint> point = std::nullopt) {
        ASSERT_NE(target, nullptr);
        for (QWidget* around = target->parentWidget(); around; around = around->parentWidget())
            if (auto* view = qobject_cast<LMRCollectionView*>(around))
                view->ensureWidgetVisible(target, 0, 0);
        processEvents();
        QWidget* top = target->window();
        const QPoint at = target->mapTo(top, point.value_or(target->rect().center()));
        QWidget* front = top->childAt(at);
        ASSERT_TRUE(front == target || target->isAncestorOf(front))
            << "something else lies over it: " << (front ? qPrintable(front->objectName()) : "");
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        processEvents();
    }

    // A press at `from` in the widget, moves in steps a tenth of a second of input time apart to
    // `to`, each followed by a frame, and a release there.
    static void drag(QWidget* widget, QPoint from, QPoint to) {
        QWindow* window = widget->window()->windowHandle();
        const auto inWindow = [widget](QPoint point) {
            return widget->mapTo(widget->window(), point);
        };
        constexpr int steps = 12;
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, inWindow(from));
        for (int step = 1; step <= steps; ++step) {
            QTest::mouseMove(window, inWindow(from + (to - from) * step / steps), 100);
            finishAnimations();
        }
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, inWindow(to), 100);
    }

    LMRFeaturedViewController* carousel() const {
        return explore->headerView()->featuredViewController();
    }

    // Whether the course was chosen from the explore tab: the own course selects its tab, any
    // other offers the sibling application.
    bool chosen(qint64 id) const {
        return id == 127 ? tabs->selectedIndex() == qsizetype(TabBarItem::quillo)
                         : alerts.size() == 1;
    }
    bool noCourseChosen() const {
        return tabs->selectedIndex() == qsizetype(TabBarItem::explore) && alerts.isEmpty();
    }

    // The introduction presented over the window's screen, as the application presents it.
    LMROnboardingViewController* presentIntroduction(OnboardingPages pages) {
        auto* onboarding = new LMROnboardingViewController(pages);
        host()->presentViewController(onboarding, false);
        EXPECT_TRUE(
            waitFor([&] { return onboarding->isVisible() && !onboarding->isInTransition(); }));
        return onboarding;
    }

    // The introduction's questions on their goal page, for a learner who has programmed before.
    LMROnboardingViewController* presentQuestions() {
        LMROnboardingViewController* onboarding =
            presentIntroduction(OnboardingPages::questionFlow());
        onboarding->setupExperienceView();
        onboarding->setupOnboardingGoalView();
        onboarding->setupCourseSelectionView();
        onboarding->scrollToPage(*OnboardingPages::questionFlow().experiencePage, false);
        onboarding->experienceView()->findChild<LMRButton*>(QStringLiteral("noButton"))->click();
        finishAnimations();
        EXPECT_EQ(onboarding->time(), *OnboardingPages::questionFlow().goalPage);
        return onboarding;
    }

    template <typename Screen> Screen* present(Screen* screen) {
        host()->presentViewController(screen, false);
        processEvents();
        EXPECT_EQ(host()->presentedViewController(), screen);
        return screen;
    }

    // A list of cells alone in the window: five rows of 80 points in a view of 200, each counting
    // its clicks.
    LMRCollectionView* showRows() {
        auto* layout = new LMRCollectionViewFlowLayout;
        layout->setItemSize(QSizeF(300, 80));
        auto* view = new LMRCollectionView(layout);
        view->setFixedSize(300, 200);
        for (int index = 0; index < 5; ++index) {
            auto* row = new TappableCell;
            row->setObjectName(QStringLiteral("row%1").arg(index));
            QObject::connect(row, &QAbstractButton::clicked, row,
                             [this, index] { rowClicks << index; });
            view->addCell(row);
        }
        return place(view);
    }

    QList<int> rowClicks;
};

// One collection view's cell clicked through the window, and what the click does.
struct ViewClick {
    const char* name;
    void (*run)(ScaledDesktopTest&);
};

class ScaledClickTest : public ScaledDesktopTest,
                        public ::testing::WithParamInterface<ViewClick> {};

std::shared_ptr<Badge> badgeAtLevel(const QString& identifier, qint64 level) {
    auto made = std::make_shared<Badge>();
    made->setIdentifier(identifier);
    made->setLevel(level);
    made->setIsCompleted(level == 1);
    made->setTitle(identifier);
    return made;
}

const ViewClick viewClicks[] = {
    {"ExploreCourseRow",
     [](ScaledDesktopTest& test) {
         test.showExplore();
         ScaledDesktopTest::click(test.tile(127));
         EXPECT_TRUE(test.chosen(127));
     }},
    {"ExploreGetTavoButton",
     [](ScaledDesktopTest& test) {
         test.showExplore();
         ScaledDesktopTest::click(test.tile(97)->openTavoButton());
         EXPECT_EQ(test.opener->opened, QList<QUrl>{NetworkConstants::itunesURL()});
         EXPECT_TRUE(test.alerts.isEmpty()) << "the button, not its row";
     }},
    {"FeaturedCard",
     [](ScaledDesktopTest& test) {
         test.showExplore();
         // The carousel's first move comes as it appears.
         ScaledDesktopTest::finishAnimations();
         LMRFeaturedCollectionViewCell* card = test.carousel()->shownCard();
         ASSERT_NE(card, nullptr);
         ScaledDesktopTest::click(card);
         EXPECT_TRUE(test.chosen(*card->tutorial()->tutorialId()));
     }},
    {"AchievementsBadge",
     [](ScaledDesktopTest& test) {
         auto fetcher = std::make_shared<FakeAchievementsFetcher>();
         auto* screen = new AchievementsViewController;
         screen->setFetcher(fetcher);
         test.showWithRoot(screen);
         ScaledDesktopTest::processEvents();
         fetcher->streaksArrive(0, 4);
         fetcher->badges.at(0).success({badgeAtLevel("first_lesson", 1), badgeAtLevel("streak", 1),
                                        badgeAtLevel("streak", 2), badgeAtLevel("chapter", 1)});
         ScaledDesktopTest::processEvents();
         BadgeCollectionViewCell* third = screen->badgeCells()[2];
         ScaledDesktopTest::click(third);
         auto* shown = qobject_cast<BadgeViewController*>(screen->presentedViewController());
         ASSERT_NE(shown, nullptr);
         EXPECT_EQ(shown->currentBadge(), third->badge());
     }},
    {"IntroductionDot",
     [](ScaledDesktopTest& test) {
         LMROnboardingViewController* onboarding =
             test.presentIntroduction(OnboardingPages::live());
         auto* dots = static_cast<PageControl*>(
             onboarding->animatedView(OnboardingAnimations::View::pageControl));
         ScaledDesktopTest::click(dots, dots->dotRect(2).center().toPoint());
         EXPECT_TRUE(ScaledDesktopTest::waitFor([&] { return onboarding->time() == 2; }));
     }},
    {"OnboardingGoalGrid",
     [](ScaledDesktopTest& test) {
         LMROnboardingViewController* onboarding = test.presentQuestions();
         ScaledDesktopTest::click(onboarding->goalView()->cells().last());
         EXPECT_FALSE(onboarding->goalView()->allowsSelection()) << "a goal was chosen";
     }},
    {"OnboardingCourseSelection",
     [](ScaledDesktopTest& test) {
         LMROnboardingViewController* onboarding = test.presentQuestions();
         // The goal without a course asks for one.
         onboarding->goalView()->cells().last()->click();
         ScaledDesktopTest::finishAnimations();
         CourseSelectionView* courses = onboarding->courseSelectionView();
         ScaledDesktopTest::click(courses->cells()[1]);
         EXPECT_EQ(UserDefaults::standard().favoriteTutorials(),
                   QList<qint64>{*courses->courses()[1]->tutorialId()});
     }},
    {"OnboardingCourseGrid",
     [](ScaledDesktopTest& test) {
         LMROnboardingViewController* onboarding =
             test.presentIntroduction(OnboardingPages::courseGrid());
         onboarding->setupTutorialCollectionView();
         onboarding->scrollToPage(*OnboardingPages::courseGrid().courseGridPage, false);
         ScaledDesktopTest::processEvents();
         LMROnboardingCollectionViewCell* second = onboarding->tutorialTiles()[1];
         ScaledDesktopTest::click(second);
         EXPECT_TRUE(second->checked());
         EXPECT_EQ(onboarding->flow().selectedTutorials(),
                   QList<qint64>{*onboarding->flow().tutorials()[1]->tutorialId()});
     }},
    {"CourseOverviewStartButton",
     [](ScaledDesktopTest& test) {
         auto* overview = new LMRExploreDetailViewController;
         overview->setSelectedTutorial(ScaledDesktopTest::course(159));
         QPointer<LMRExploreDetailViewController> shown = test.present(overview);
         const qsizetype index = overview->tutorials().indexOf(ScaledDesktopTest::course(159));
         ASSERT_GE(index, 0);
         LMRTutorialCollectionViewCell* card = overview->cards()[index];
         ASSERT_TRUE(ScaledDesktopTest::waitFor([&] {
             return QRectF(card->geometry())
                 .contains(overview->collectionView()->bounds().center());
         }));
         ScaledDesktopTest::click(card->footerView()->findChild<LMRButton*>("enrolButton"));
         EXPECT_EQ(UserDefaults::standard().favoriteTutorials(), QList<qint64>{159});
         EXPECT_TRUE(ScaledDesktopTest::waitFor([&] { return shown.isNull(); }));
     }},
    {"GetTavoList",
     [](ScaledDesktopTest& test) {
         auto* sheet = test.present(new DownloadTavoViewController);
         ScaledDesktopTest::click(sheet->tiles()[1]);
         EXPECT_EQ(test.opener->opened, QList<QUrl>{NetworkConstants::itunesURL()});
     }},
};

// One drag through the window across a view, and where it leaves the view.
struct ViewDrag {
    const char* name;
    void (*run)(ScaledDesktopTest&);
};

class ScaledDragTest : public ScaledDesktopTest, public ::testing::WithParamInterface<ViewDrag> {};

const ViewDrag viewDrags[] = {
    {"CarouselOnePage",
     [](ScaledDesktopTest& test) {
         test.showExplore();
         ScaledDesktopTest::finishAnimations();
         LMRFeaturedViewController* carousel = test.carousel();
         LMRCollectionView* strip = carousel->collectionView();
         // Let go, it settles on the card nearest rather than flinging on.
         QScroller* scroller = QScroller::scroller(strip->viewport());
         QScrollerProperties properties = scroller->scrollerProperties();
         properties.setScrollMetric(QScrollerProperties::MinimumVelocity, 100);
         scroller->setScrollerProperties(properties);
         const double page = carousel->pageWidth();
         const double before = strip->contentOffset().x();
         // Two thirds of a card to the left, across the card in view.
         const int y = carousel->height() / 2;
         ScaledDesktopTest::drag(carousel, {int(page * 5 / 6), y}, {int(page / 6), y});
         ASSERT_TRUE(
             ScaledDesktopTest::waitFor([&] { return scroller->state() == QScroller::Inactive; }));
         ScaledDesktopTest::finishAnimations();
         // The strip jumps by whole copies of the courses to stay in its middle one.
         const double copy = page * double(TutorialService::shared().featuredTutorials().size());
         EXPECT_EQ(std::fmod(strip->contentOffset().x() - before + copy, copy), page);
         EXPECT_EQ(test.explore->collectionView()->contentOffset(), QPointF(0, 0))
             << "the list around it stays";
         EXPECT_TRUE(test.noCourseChosen());
     }},
    {"IntroductionOnePage",
     [](ScaledDesktopTest& test) {
         LMROnboardingViewController* onboarding =
             test.presentIntroduction(OnboardingPages::live());
         const int y = onboarding->height() / 3;
         const int width = onboarding->width();
         ScaledDesktopTest::drag(onboarding, {width - 20, y}, {width / 4, y});
         EXPECT_TRUE(ScaledDesktopTest::waitFor([&] { return onboarding->time() == 1; }));
         ScaledDesktopTest::finishAnimations();
         EXPECT_EQ(onboarding->time(), 1);
     }},
    {"ExploreListScrolls",
     [](ScaledDesktopTest& test) {
         test.showExplore();
         LMRCollectionView* list = test.explore->collectionView();
         LMRExploreCollectionViewCell* row = test.tile(127);
         const QPoint from = row->mapTo(list, row->rect().center());
         ScaledDesktopTest::drag(list, from, from - QPoint(0, 150));
         ASSERT_TRUE(ScaledDesktopTest::waitFor([&] {
             return QScroller::scroller(list->viewport())->state() == QScroller::Inactive;
         }));
         EXPECT_GT(list->contentOffset().y(), 100);
         EXPECT_TRUE(test.noCourseChosen()) << "the row the drag started on was not chosen";
         EXPECT_FALSE(row->isDown());
     }},
};

} // namespace

TEST_P(ScaledClickTest, AClickReachesTheCellUnderThePointer) {
    GetParam().run(*this);
}

INSTANTIATE_TEST_SUITE_P(Views, ScaledClickTest, ::testing::ValuesIn(viewClicks),
                         [](const ::testing::TestParamInfo<ViewClick>& click) {
                             return std::string(click.param.name);
                         });

TEST_P(ScaledDragTest, ADragMovesTheViewAndClicksNothing) {
    GetParam().run(*this);
}

INSTANTIATE_TEST_SUITE_P(Views, ScaledDragTest, ::testing::ValuesIn(viewDrags),
                         [](const ::testing::TestParamInfo<ViewDrag>& drag) {
                             return std::string(drag.param.name);
                         });

// A click gives the cell the focus, as a click on anything that takes it from a click does.
TEST_F(ScaledDesktopTest, AClickClicksTheCellOnceAndGivesItTheFocus) {
    LMRCollectionView* rows = showRows();
    QWidget* second = rows->findChild<QWidget*>(QStringLiteral("row1"));
    click(second);
    EXPECT_EQ(rowClicks, QList<int>{1});
    EXPECT_EQ(second->window()->focusWidget(), second);
    EXPECT_EQ(QScroller::scroller(rows->viewport())->state(), QScroller::Inactive)
        << "the press handed on is no new press for the list";
}

// Held as long as a press may be before it is known to start no drag, the press reaches the cell
// under it, where it was pressed; a drag that then starts takes it back without a click.
TEST_F(ScaledDesktopTest, AHeldPressReachesTheCellAndADragThenTakesItBack) {
    LMRCollectionView* rows = showRows();
    auto* first = rows->findChild<QAbstractButton*>(QStringLiteral("row0"));
    QWindow* window = rows->window()->windowHandle();
    QPoint at = first->mapTo(rows->window(), first->rect().center());
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_FALSE(first->isDown()) << "held back";
    ASSERT_TRUE(waitFor([&] { return first->isDown(); }));

    QScroller* scroller = QScroller::scroller(rows->viewport());
    for (int step = 0; step < 10 && scroller->state() != QScroller::Dragging; ++step) {
        at -= QPoint(0, 10);
        QTest::mouseMove(window, at, 100);
        finishAnimations();
    }
    ASSERT_EQ(scroller->state(), QScroller::Dragging);
    EXPECT_FALSE(first->isDown());
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at, 100);
    ASSERT_TRUE(waitFor([&] { return scroller->state() == QScroller::Inactive; }));
    EXPECT_TRUE(rowClicks.isEmpty());
    EXPECT_GT(rows->contentOffset().y(), 0);
}
