/*
 * Tests the course overview as the explore screen presents it: a horizontal strip of
 * LMRTutorialCollectionViewCell cards, one per available course, that opens on the chosen course.
 * The fixture presents an LMRExploreDetailViewController on the BrowseTest host. It finds a
 * course's card through the shared index of tutorials() and cards(), and courseInView reports the
 * course whose card contains the centre of the collection view's bounds. The tests check the
 * analytics events and card contents, that the strip keeps its place across layout passes,
 * prerequisite rows, favourite checkmarks and enrol buttons, closing by the blur, short cards and
 * tablet rotation.
 */
#include "BrowseTestSupport.h"

#include "gui/browse/LMRExploreDetailViewController.h"
#include "gui/browse/LMRTutorialCollectionViewCell.h"

#include "core/catalogue/CourseOverview.h"
#include "core/catalogue/LMRUniversity.h"
#include "core/constants/NotificationsConstants.h"
#include "core/platform/Localization.h"
#include "core/platform/NotificationCenter.h"
#include "core/platform/UserDefaults.h"
#include "gui/kit/LMRButton.h"
#include "gui/kit/LMRCollectionView.h"

#include <QLabel>

using namespace quillo;
using namespace quillo::test;

namespace {

class CourseOverviewScreenTest : public BrowseTest {
protected:
    // The overview presented as the explore screen presents it, opening on the course.
    void present(qint64 id) {
        auto* created = new LMRExploreDetailViewController;
        // The selection is only a starting point: once the overview is presented,
        // selectedTutorial() reads null again, as the first test checks.
        created->setSelectedTutorial(course(id));
        // overview is a QPointer, so tests can wait for it to turn null once the overview closes
        // and is deleted.
        overview = created;
        host()->presentViewController(created, false);
        processEvents();
        ASSERT_EQ(host()->presentedViewController(), overview);
    }

    LMRTutorialCollectionViewCell* card(qint64 id) const {
        // Relies on tutorials() and cards() sharing indices. A course without a card, for example
        // one that is not available, gives nullptr.
        const auto& courses = overview->tutorials();
        for (qsizetype index = 0; index < courses.size(); ++index)
            if (courses[index]->tutorialId() == id)
                return overview->cards()[index];
        return nullptr;
    }

    // The course of the card in the middle of the strip.
    std::optional<qint64> courseInView() const {
        // Pending events are processed first so that layout and scrolling are applied. If the
        // centre falls in the gap between two cards, no course is returned.
        processEvents();
        const QPointF middle = overview->collectionView()->bounds().center();
        for (qsizetype index = 0; index < overview->cards().size(); ++index)
            if (QRectF(overview->cards()[index]->geometry()).contains(middle))
                return overview->tutorials()[index]->tutorialId();
        return std::nullopt;
    }

    LMRButton* enrolButton(qint64 id) const {
        // The button is found by object name in the card's footer; card(id) has to exist, or the
        // call dereferences null.
        return card(id)->footerView()->findChild<LMRButton*>("enrolButton");
    }

    QPointer<LMRExploreDetailViewController> overview;
};

TEST_F(CourseOverviewScreenTest, OpensOnTheChosenCourseAndStaysThere) {
    present(159);
    EXPECT_TRUE(waitFor([&] { return courseInView() == 159; }));
    EXPECT_EQ(overview->selectedTutorial(), nullptr);
    EXPECT_TRUE(tracked("screen_view", {{"screen_name", "course_overview"}}));

    // One card per available course, in catalogue order, the header filled from the course.
    const auto available = TutorialService::shared().availableTutorials();
    ASSERT_EQ(overview->tutorials(), available);
    ASSERT_EQ(overview->cards().size(), available.size());
    const LMRTutorialCollectionViewCell* java = card(159);
    EXPECT_EQ(java->tutorialNameLabel()->text(), course(159)->title());
    EXPECT_EQ(java->difficultyLabel()->text(), course(159)->difficultyHumanReadable());
    EXPECT_EQ(java->estimatedTimeLabel()->text(),
              LMRUniversity::sharedUniversity().estimatedTimeStringForTutorial(*course(159)));
    EXPECT_FALSE(java->icon()->pixmap().isNull());
    EXPECT_EQ(java->size(), CourseOverview::cardSize().toSize());

    // Later layout passes leave the strip where the learner moved it.
    overview->showDetailsForTutorial(course(45), false);
    window().resize(window().width(), window().height() - 20);
    EXPECT_TRUE(waitFor([&] { return courseInView() == 45; }));
    finishAnimations();
    EXPECT_EQ(courseInView(), 45);
}

TEST_F(CourseOverviewScreenTest, APrerequisiteRowMovesTheStripToItsCourseUnlessItHasNoCard) {
    // The catalogue's own prerequisites, with one that is not available and one it lacks.
    course(97)->setPrerequisiteTutorialIDs({344, 147, 999});
    present(97);
    ASSERT_TRUE(waitFor([&] { return courseInView() == 97; }));
    EXPECT_EQ(card(45)->prerequisitesView(), nullptr) << "a course without any has no section";

    // 48 points per listed course; the rows found fill it from the top.
    QWidget* section = card(97)->prerequisitesView();
    ASSERT_NE(section, nullptr);
    // The height counts all three listed IDs, 3 x 48 = 144, while only two rows exist, so the
    // third 48-point slot stays empty below them.
    EXPECT_EQ(section->height(), 3 * 48);
    const auto rows = section->findChildren<LMRButton*>("prerequisiteRow");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->geometry(), QRect(0, 0, section->width(), 48));
    EXPECT_EQ(rows[1]->geometry(), QRect(0, 48, section->width(), 48));

    // Not available: no card to move to, so the strip stays.
    tap(rows[0]);
    finishAnimations();
    EXPECT_EQ(courseInView(), 97);
    EXPECT_EQ(host()->presentedViewController(), overview);

    tap(rows[1]);
    EXPECT_TRUE(waitFor([&] { return courseInView() == 147; }));
}

TEST_F(CourseOverviewScreenTest, TheCheckmarkFollowsTheStoredFavouritesAndTheButtonTheEnrolment) {
    UserDefaults::standard().setFavoriteTutorials({45});
    present(45);
    const struct {
        qint64 id;
        bool checkmark;
        const char* button;
    } cases[] = {
        {45, true, "StartLearning"}, // a stored favourite the learner is not enrolled in
        {127, false, "Continue"},    // the own course, enrolled without being stored
        {159, false, "StartLearning"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(card(c.id)->checkmarkIcon() != nullptr, c.checkmark);
        EXPECT_EQ(enrolButton(c.id)->buttonTitle(), Localization::localizedString(c.button));
        EXPECT_EQ(enrolButton(c.id)->geometry(), card(c.id)->footerView()->rect());
    }
}

TEST_F(CourseOverviewScreenTest, StartingACourseMakesItAFavouriteAndClosesTheOverview) {
    int added = 0;
    // The observer is held until the end of the test so that it counts every favourite
    // notification posted during both enrolments.
    const auto observer = NotificationCenter::defaultCenter().addObserver(
        NotificationsConstants::favoriteTutorial(), [&](const Notification&) { ++added; });
    present(159);
    ASSERT_TRUE(waitFor([&] { return courseInView() == 159; }));
    tap(enrolButton(159));
    EXPECT_TRUE(tracked(
        "favorite_course",
        {{"course_id", 159}, {"course_difficulty", "intermediate"}, {"favorite_count", 1}}));
    EXPECT_EQ(UserDefaults::standard().favoriteTutorials(), QList<qint64>{159});
    EXPECT_EQ(added, 1);
    EXPECT_TRUE(waitFor([&] { return overview.isNull(); }));
    EXPECT_EQ(host()->presentedViewController(), nullptr);

    // The own course continues instead.
    present(127);
    ASSERT_TRUE(waitFor([&] { return courseInView() == 127; }));
    tap(enrolButton(127));
    EXPECT_TRUE(tracked("open_course", {{"course_id", 127}, {"source", "course_overview"}}));
    // Continuing the own course also stores it as a favourite, after 159, so the stored list keeps
    // the order of enrolment.
    EXPECT_EQ(UserDefaults::standard().favoriteTutorials(), (QList<qint64>{159, 127}));
    EXPECT_TRUE(waitFor([&] { return overview.isNull(); }));
}

TEST_F(CourseOverviewScreenTest, ATapOnTheBlurClosesItAndATapOnACardDoesNot) {
    present(45);
    tap(card(45)->headerView());
    processEvents();
    EXPECT_EQ(host()->presentedViewController(), overview);

    // Above the strip lies the blur.
    QWidget* top = overview->window();
    // The click goes 5 points below the overview's top edge at its horizontal centre, where the
    // blur lies above the strip.
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      overview->mapTo(top, QPoint(overview->width() / 2, 5)));
    EXPECT_TRUE(waitFor([&] { return overview.isNull(); }));
}

TEST_F(CourseOverviewScreenTest, AShortCardGivesTheDescriptionNothingRatherThanLessThanNothing) {
    course(97)->setPrerequisiteTutorialIDs({147, 45});
    window().setStartSize({375, 300});
    present(97);
    // A card 240 points high, less than header, two prerequisites and footer together.
    LMRTutorialCollectionViewCell* css = card(97);
    ASSERT_EQ(css->height(), 240);
    EXPECT_EQ(css->descriptionView()->height(), 0);
    // The footer sits at 116 + 96, the 96 being two 48-point prerequisite rows. Because the
    // 240-point card cannot hold the footer below that as well, the description is clamped to a
    // height of 0 rather than going negative.
    EXPECT_EQ(css->footerView()->y(), 116 + 96);
}

TEST_F(CourseOverviewScreenTest, TurningATabletResizesTheCardsAndKeepsTheOneInTheMiddle) {
    // With the tablet profile in portrait at 768 x 1024, cards are 482 x 717 with a 150-point
    // header.
    DeviceProfile::setCurrent(DeviceProfile::tablet());
    window().resize(768, 1024);
    present(178);
    ASSERT_TRUE(waitFor([&] { return courseInView() == 178; }));
    EXPECT_EQ(card(178)->size(), QSize(482, 717));
    EXPECT_EQ(card(178)->headerView()->height(), 150);

    window().resize(1024, 768);
    // Turning to 1024 x 768 resizes the cards to 400 x 595 only after the relayout, hence waitFor;
    // after the animations finish, 178 must still be the card in the middle.
    EXPECT_TRUE(waitFor([&] { return card(178)->size() == QSize(400, 595); }));
    finishAnimations();
    EXPECT_EQ(courseInView(), 178);
}

} // namespace
