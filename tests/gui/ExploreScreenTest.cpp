/*
 * Tests the explore screen: the grid of course tiles, the featured carousel in its header, and
 * what choosing a course does. Choosing the own course (127) switches to the first tab, and any
 * other course raises an alert offering the sibling application. Each test first calls
 * showExplore, then drives tiles, cards, keys and tabs. It checks widget state, the alerts
 * collected in alerts, the URLs the opener recorded and the events that tracked finds. The fixture
 * adds two readings: accessory sums up a tile's right end as one string, and cardInView finds the
 * carousel card under the carousel's centre.
 */
#include "BrowseTestSupport.h"

#include "gui/browse/LMRExploreCollectionViewCell.h"
#include "gui/browse/LMRExploreDetailViewController.h"
#include "gui/browse/LMRExploreHeaderView.h"
#include "gui/browse/LMRExploreViewController.h"
#include "gui/browse/LMRFeaturedCollectionViewCell.h"
#include "gui/browse/LMRFeaturedViewController.h"
#include "gui/browse/LMRTableView.h"
#include "gui/browse/LMRTutorialChapterViewController.h"

#include "core/backend/User.h"
#include "core/constants/NetworkConstants.h"
#include "core/constants/NotificationsConstants.h"
#include "core/platform/Localization.h"
#include "core/platform/NotificationCenter.h"
#include "core/platform/UserDefaults.h"
#include "gui/kit/LMRBorderedButton.h"
#include "gui/kit/LMRCollectionView.h"
#include "gui/kit/LMRNavigationController.h"

#include <QApplication>
#include <QLabel>

using namespace quillo;
using namespace quillo::test;

namespace {

// Both helpers read widgets built by showExplore; cardInView dereferences explore, so it must not
// run before the screen is shown.
class ExploreScreenTest : public ExploreTest {
protected:
    // What the tile shows at its right end.
    static QString accessory(const LMRExploreCollectionViewCell* tile) {
        // The parts are checked in a fixed order and joined with commas, so a tile showing two at
        // once reads as "checkmark,coming soon" and fails any single expected value. A tile
        // showing nothing reads as the empty string.
        QStringList shown;
        if (tile->checkmarkIcon())
            shown << QStringLiteral("checkmark");
        if (tile->comingSoonView())
            shown << QStringLiteral("coming soon");
        // This uses isHidden rather than isVisible, so the reading still holds while the explore
        // tab is not on screen, as in TheGridFollowsFavouritesAndAccounts after it switches to the
        // first tab.
        if (!tile->openTavoButton()->isHidden())
            shown << tile->openTavoButton()->buttonTitle();
        return shown.join(u',');
    }

    // The visible card of the carousel.
    LMRFeaturedCollectionViewCell* cardInView() const {
        LMRFeaturedViewController* carousel = explore->headerView()->featuredViewController();
        // The card whose geometry contains the centre of the collection view's bounds is taken as
        // the one in view. While no card covers that point, as can happen before layout, the
        // result is nullptr, and callers wait for or assert on that.
        const QRectF bounds = carousel->collectionView()->bounds();
        for (LMRFeaturedCollectionViewCell* card : carousel->cards())
            if (QRectF(card->geometry()).contains(bounds.center()))
                return card;
        return nullptr;
    }
};

TEST_F(ExploreScreenTest, EachTileShowsItsCoursesState) {
    // Favourites are stored before the screen is shown, so the grid's first fill already reads
    // them.
    UserDefaults::standard().setFavoriteTutorials({45, 186});
    showExplore();

    const QString download = Localization::localizedString("DownloadTavo");
    // Each case pairs a course id with the string accessory should return for its tile. A
    // translated button title is compared through Localization, so the table holds no
    // language-specific text for it.
    const struct {
        qint64 id;
        QString shows;
    } cases[] = {
        {45, "checkmark"},    // a favourite: only the checkmark
        {186, "checkmark"},   // a favourite not available: no coming-soon label
        {344, "coming soon"}, // not available
        {127, ""},            // the own course: nothing
        {97, download},       // any other available course: the sibling's button
        {178, download},
    };
    for (const auto& c : cases) {
        // Tags every failure inside the loop with the course id it came from.
        SCOPED_TRACE(c.id);
        LMRExploreCollectionViewCell* cell = tile(c.id);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(accessory(cell), c.shows);
        EXPECT_EQ(cell->tutorialNameLabel()->text(), course(c.id)->title());
        EXPECT_EQ(cell->difficultyLabel()->text(), course(c.id)->difficultyHumanReadable());
        EXPECT_FALSE(cell->icon()->pixmap().isNull()) << "every course has its picture";
    }
    const QLabel* soon = tile(344)->comingSoonView()->findChild<QLabel*>();
    ASSERT_NE(soon, nullptr);
    EXPECT_EQ(soon->text(), QStringLiteral("Coming soon")) << "a text, not its key";
    // Installed, the button offers to open it.
    installSibling();
    // The tile is checked only after a reload, so its button title comes from a refill made after
    // the installation.
    explore->reloadData();
    EXPECT_EQ(accessory(tile(97)), Localization::localizedString("OpenInTavo"));
    // A phone has one column, each tile with a line along its bottom only.
    EXPECT_EQ(tile(97)->width(), explore->width());
    EXPECT_EQ(tile(97)->borderEdges(), EdgeBorder::Edges(EdgeBorder::bottom));
}

TEST_F(ExploreScreenTest, EveryCatalogueTitleFitsItsRowOnTheDefaultPhone) {
    // The phone profile is set before showExplore so the first layout uses the phone width. The
    // assertion confirms that width was actually applied.
    DeviceProfile::setCurrent(DeviceProfile::phone());
    showExplore();
    ASSERT_EQ(explore->width(), int(DeviceProfile::phone().width()));

    // Measured with the label's own font against the width the row leaves it beside whatever the
    // row shows at its right end, which depends on the learner's state.
    const auto expectEveryTitleFits = [&](const char* state) {
        SCOPED_TRACE(state);
        for (LMRExploreCollectionViewCell* cell : explore->cells()) {
            const QLabel* name = cell->tutorialNameLabel();
            // horizontalAdvance is the pixel width of the whole title in the label's own font.
            // contentsRect leaves out the label's margins, so the title must fit the space it can
            // really draw in.
            const int needed = name->fontMetrics().horizontalAdvance(name->text());
            EXPECT_LE(needed, name->contentsRect().width())
                << name->text().toStdString() << " needs " << needed << " pixels";
            const QList<const QWidget*> accessories{cell->openTavoButton(), cell->comingSoonView(),
                                                    cell->checkmarkIcon()};
            // checkmarkIcon and comingSoonView may be null when the tile lacks them, and accessory
            // treats them the same way. Hidden ones are skipped, so only what the row shows in the
            // current state can overlap the title.
            for (const QWidget* accessory : accessories) {
                if (accessory && accessory->isVisible()) {
                    // QRect::right() is the last pixel column, left + width - 1. A title at x 16
                    // that is 200 wide ends at 215, so the accessory must start at 216 or later.
                    EXPECT_LT(name->geometry().right(), accessory->geometry().left())
                        << name->text().toStdString() << " runs under its row's accessory";
                }
            }
        }
    };
    expectEveryTitleFits("a new learner");
    installSibling();
    explore->reloadData();
    expectEveryTitleFits("the sibling application installed");
    QList<qint64> everyCourse;
    QSet<QString> titles;
    // Collects every course id, with 0 for a course without one, so that every tile can be
    // switched to its favourite state at once.
    for (const auto& each : TutorialService::shared().allTutorials()) {
        everyCourse << each->tutorialId().value_or(0);
        titles << each->title();
    }
    UserDefaults::standard().setFavoriteTutorials(everyCourse);
    explore->reloadData();
    expectEveryTitleFits("every course a favourite");
    // The QSet drops repeated titles, so the sizes differ when two courses share a title: three
    // courses with two distinct titles give 2 against 3.
    EXPECT_EQ(titles.size(), everyCourse.size()) << "two courses share a title";
}

TEST_F(ExploreScreenTest, ChoosingTheOwnCourseSelectsTheFirstTabFromTileAndCard) {
    showExplore();
    // A tile tap and showDetailForTutorial reach the same outcome for course 127: the first tab is
    // selected and no alert is raised.
    tap(tile(127));
    EXPECT_EQ(tabs->selectedIndex(), qsizetype(TabBarItem::quillo));
    EXPECT_TRUE(alerts.isEmpty());

    // Going back to the explore tab first means the second check has to see the switch happen
    // again, not just the state left by the tap.
    tabs->setSelectedIndex(qsizetype(TabBarItem::explore));
    explore->showDetailForTutorial(course(127));
    EXPECT_EQ(tabs->selectedIndex(), qsizetype(TabBarItem::quillo));
    EXPECT_TRUE(alerts.isEmpty());
    // The chapter list is where it was: nothing was pushed.
    EXPECT_EQ(tabs->viewControllers()[0]->viewControllers().size(), 1);
}

// Chosen from the keyboard, the own course's tab holds the focus itself, ringless: the first Tab
// there reaches the chapter list's first row, not the one after it.
TEST_F(ExploreScreenTest, AKeyboardChoiceOfTheOwnCourseLeavesTheFirstTabForTheFirstRow) {
    showExplore();
    LMRNavigationController* chapters = tabs->viewControllers()[0];
    QWidget* firstRow = tabs->quilloViewController()->tableView()->headerViewForSection(0);
    ASSERT_NE(firstRow, nullptr);
    // Both keys run against the same screen. Each pass puts the explore tab back and focuses the
    // tile again, so the second key starts from the same state as the first.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        SCOPED_TRACE(key);
        tabs->setSelectedIndex(qsizetype(TabBarItem::explore));
        // TabFocusReason gives the tile keyboard focus, which is what makes it draw its ring. The
        // assertion checks that ring is there before the key is pressed.
        tile(127)->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(showsFocusRing(tile(127)));
        QTest::keyClick(tile(127), key);
        ASSERT_EQ(tabs->selectedIndex(), qsizetype(TabBarItem::quillo));
        // Focus lands on the first tab's navigation controller itself rather than on a row, which
        // is why the next Tab press goes to the first row.
        EXPECT_EQ(QApplication::focusWidget(), chapters);
        EXPECT_FALSE(showsFocusRing(firstRow));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), firstRow);
        EXPECT_TRUE(showsFocusRing(firstRow));
    }
}

TEST_F(ExploreScreenTest, AnotherCourseOffersTheSiblingApplication) {
    showExplore();
    tap(tile(97));
    // A course other than the own one raises exactly one alert and leaves the explore tab
    // selected.
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(tabs->selectedIndex(), qsizetype(TabBarItem::explore));
    const Alert offer = alerts.takeFirst();
    EXPECT_TRUE(offer.title.isEmpty());
    EXPECT_EQ(offer.message, Localization::localizedString("GetTutorialTavo"));
    ASSERT_EQ(offer.actions.size(), 2);
    EXPECT_EQ(offer.actions[0].title, Localization::localizedString("Yes"));
    EXPECT_EQ(offer.actions[1].title, Localization::localizedString("No"));
    // The "No" action has no handler, so dismissing the offer runs nothing.
    EXPECT_FALSE(offer.actions[1].handler);
    EXPECT_EQ(offer.preferredAction, 0) << "\"Yes\" is preferred";
    EXPECT_EQ(offer.actions[0].style, Alert::Action::Style::defaultStyle);
    EXPECT_EQ(offer.actions[1].style, Alert::Action::Style::cancel) << "Escape answers \"No\"";

    // "Yes" decides when it is chosen: the store page while it is missing, then the application.
    offer.actions[0].handler();
    installSibling();
    offer.actions[0].handler();
    // The same captured handler ran twice, before and after installSibling. It opened the store
    // URL first and the application's scheme second, so the installation is checked each time the
    // handler runs, not when the alert is built.
    EXPECT_EQ(opener->opened, (QList<QUrl>{NetworkConstants::itunesURL(), QUrl("tavo://")}));
    EXPECT_TRUE(tracked("download_tavo", {{"source", "explore"}}));
    EXPECT_TRUE(tracked("open_tavo", {{"source", "explore"}}));

    // A carousel card leads to the same question, also for a course not available yet.
    explore->showDetailForTutorial(course(45));
    // The offer was removed with takeFirst, so alerts was empty. Course 45 adds one alert and
    // course 344 a second, even though 344 is not available.
    EXPECT_EQ(alerts.size(), 1);
    explore->showDetailForTutorial(course(344));
    EXPECT_EQ(alerts.size(), 2);
}

TEST_F(ExploreScreenTest, AnUnavailableCourseNeitherHighlightsNorReacts) {
    showExplore();
    LMRExploreCollectionViewCell* unavailable = tile(344);
    EXPECT_FALSE(unavailable->isSelectable());
    // Press and release go to the window handle at the tile's centre, mapped into window
    // coordinates. The click then reaches the tile through normal hit testing, and the highlight
    // is checked between the two.
    QTest::mousePress(unavailable->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      unavailable->mapTo(unavailable->window(), unavailable->rect().center()));
    EXPECT_FALSE(unavailable->isHighlighted());
    QTest::mouseRelease(unavailable->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                        unavailable->mapTo(unavailable->window(), unavailable->rect().center()));
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_EQ(tabs->selectedIndex(), qsizetype(TabBarItem::explore));
}

TEST_F(ExploreScreenTest, TheTileButtonChecksTheInstallationWhenTapped) {
    showExplore();
    LMRBorderedButton* button = tile(97)->openTavoButton();
    ASSERT_EQ(button->buttonTitle(), Localization::localizedString("DownloadTavo"));
    installSibling();
    tap(button);
    // After installation a tap on the button opens the application's scheme directly, with no
    // offer alert.
    EXPECT_EQ(opener->opened, QList<QUrl>{QUrl("tavo://")});
    EXPECT_TRUE(tracked("open_tavo", {{"source", "explore"}}));
    EXPECT_TRUE(alerts.isEmpty()) << "the button is not a selection of the tile";
    // The tile's requests go to the screen; a tile without the button has no one to tell.
    tile(97)->downloadTavo();
    EXPECT_TRUE(tracked("download_tavo", {{"source", "explore"}}));
    tile(127)->openTavo();
    // The two entries come from the button tap and from downloadTavo on tile 97. openTavo on tile
    // 127 adds nothing, since that tile shows no button.
    EXPECT_EQ(opener->opened, (QList<QUrl>{QUrl("tavo://"), NetworkConstants::itunesURL()}));
}

TEST_F(ExploreScreenTest, WithoutABrowserGettingTheSiblingSaysSo) {
    // With opens set to false, every attempt to open a URL fails. The attempts are still recorded
    // in opener->opened.
    opener->opens = false;
    showExplore();
    tap(tile(97)->openTavoButton());
    tap(tile(97));
    // The button tap yields an error alert and the tile tap yields the offer. takeLast removes the
    // offer, and its "Yes" adds a second error, so there are two again.
    ASSERT_EQ(alerts.size(), 2);
    const Alert offer = alerts.takeLast();
    offer.actions[0].handler();
    ASSERT_EQ(alerts.size(), 2);
    for (const Alert& told : alerts) {
        EXPECT_EQ(told.title, Localization::localizedString("Error"));
        EXPECT_EQ(told.message, Localization::localizedString("NoBrowser"));
    }
    // Both failed attempts aimed at the store URL: one from the button and one from the offer's
    // "Yes".
    EXPECT_EQ(opener->opened, QList<QUrl>(2, NetworkConstants::itunesURL()));
    EXPECT_EQ(events("download_tavo").size(), 2) << "tracked as before";
}

TEST_F(ExploreScreenTest, TheGridFollowsFavouritesAndAccounts) {
    showExplore();
    ASSERT_FALSE(tile(97)->openTavoButton()->isHidden());
    // Favouriting through the user updates the tile at once, with no reloadData call.
    User::shared()->favoriteTutorial(course(97));
    EXPECT_EQ(accessory(tile(97)), QStringLiteral("checkmark"));
    User::shared()->unfavoriteTutorial(course(97));
    EXPECT_EQ(accessory(tile(97)), Localization::localizedString("DownloadTavo"));

    UserDefaults::standard().setFavoriteTutorials({97});
    // The logout notification makes the grid refill from the favourites stored in UserDefaults,
    // here {97}.
    NotificationCenter::defaultCenter().post(NotificationsConstants::logout());
    EXPECT_EQ(accessory(tile(97)), QStringLiteral("checkmark"));
    // Refills replace the tile's views: never two checkmarks, never a button beside one.
    EXPECT_EQ(tile(97)->findChildren<QLabel*>(QStringLiteral("checkmarkIcon")).size(), 1);

    // Off screen as well, where each refill hands the carousel its courses and moves it on.
    tabs->setSelectedIndex(qsizetype(TabBarItem::quillo));
    LMRFeaturedViewController* carousel = explore->headerView()->featuredViewController();
    // Animations are finished before the shown card is read, so the comparison below starts from a
    // settled carousel.
    finishAnimations();
    const auto courseShown = carousel->shownCard()->tutorial();
    User::shared()->unfavoriteTutorial(course(97));
    EXPECT_EQ(accessory(tile(97)), Localization::localizedString("DownloadTavo"));
    finishAnimations();
    // The refill done off screen has moved the carousel to another course once its animation ends.
    EXPECT_NE(carousel->shownCard()->tutorial(), courseShown);
}

TEST_F(ExploreScreenTest, EveryReturnMovesTheCarouselOnByOneCard) {
    showExplore();
    LMRFeaturedViewController* carousel = explore->headerView()->featuredViewController();
    const auto featured = TutorialService::shared().featuredTutorials();
    // The carousel holds the featured list three times over: four featured courses give twelve
    // entries.
    ASSERT_EQ(carousel->tutorials().size(), 3 * featured.size());
    ASSERT_TRUE(carousel->isSlideTimerActive());
    // The header keeps what it hands on.
    EXPECT_EQ(explore->headerView()->tutorials(), featured);
    EXPECT_EQ(explore->headerView()->slideInterval(), 3600);
    EXPECT_EQ(explore->headerView()->delegate(), explore);
    const auto courseInView = [&] {
        // Events are processed first so that card geometry and scroll position are current. The
        // lambda returns null while no card covers the centre.
        processEvents();
        LMRFeaturedCollectionViewCell* card = cardInView();
        return card ? card->tutorial() : nullptr;
    };
    ASSERT_TRUE(waitFor([&] { return courseInView() != nullptr; }));
    // An index in featured maps every copy of a course in the tripled list to the same position.
    // The index is -1 if nothing is in view.
    const auto shown = [&] { return featured.indexOf(courseInView()); };
    finishAnimations();
    const qsizetype before = shown();

    tabs->setSelectedIndex(qsizetype(TabBarItem::quillo));
    tabs->setSelectedIndex(qsizetype(TabBarItem::explore));
    // Leaving the tab and coming back advances by exactly one card, wrapping around: with three
    // featured courses and index 2 before, index 0 is expected.
    EXPECT_TRUE(waitFor([&] { return shown() == (before + 1) % featured.size(); }));

    // A tap on the card in view chooses its course.
    finishAnimations();
    LMRFeaturedCollectionViewCell* card = cardInView();
    ASSERT_NE(card, nullptr);
    tap(card);
    // Which course is in view isn't fixed, so the check follows the choice rule: the own course
    // switches tabs, and any other course raises one alert.
    if (card->tutorial()->tutorialId() == 127)
        EXPECT_EQ(tabs->selectedIndex(), qsizetype(TabBarItem::quillo));
    else
        EXPECT_EQ(alerts.size(), 1);
}

TEST_F(ExploreScreenTest, ATabletShowsTwoColumnsSplitByOneLine) {
    DeviceProfile::setCurrent(DeviceProfile::tablet());
    // The profile and window size are set before showExplore so the first layout is the tablet
    // one.
    window().resize(768, 1024);
    showExplore();
    const auto& courses = explore->tutorials().first();
    ASSERT_GE(courses.size(), 4);
    for (qsizetype index = 0; index < 4; ++index) {
        LMRExploreCollectionViewCell* cell = explore->cells()[index];
        SCOPED_TRACE(index);
        // Integer division splits the width in two: an explore width of 768 gives tiles 384 wide,
        // and the second column starts at x 384.
        EXPECT_EQ(cell->width(), explore->width() / 2);
        EXPECT_EQ(cell->x(), index % 2 == 0 ? 0 : explore->width() / 2);
        EXPECT_EQ(cell->height(), 105);
        // Left-column tiles draw their bottom and right edges, and right-column tiles draw only
        // their bottom edge, so a single line separates the two columns.
        EXPECT_EQ(cell->borderEdges(), index % 2 == 0 ? EdgeBorder::bottom | EdgeBorder::right
                                                      : EdgeBorder::Edges(EdgeBorder::bottom));
    }
    EXPECT_EQ(explore->headerView()->height(), 229);
}

TEST_F(ExploreScreenTest, TheOverviewIsPresentedWithItsReport) {
    showExplore();
    // The boolean chooses the reported source. true reports "featured" and false reports "list",
    // as the second call below shows.
    explore->showTutorialOverview(course(97), true);
    ASSERT_NE(explore->storeDetailViewController(), nullptr);
    EXPECT_EQ(explore->presentedViewController(), explore->storeDetailViewController());
    EXPECT_EQ(explore->storeDetailViewController()->selectedTutorial(), course(97));
    EXPECT_TRUE(tracked("explore_course",
                        {{"course_id", 97}, {"source", "featured"}, {"favorited", "false"}}));
    explore->dismissViewController(false);
    // Dismissal isn't checked at once; the test waits until nothing is presented any more.
    EXPECT_TRUE(waitFor([&] { return !explore->presentedViewController(); }));

    explore->showTutorialOverview(course(127), false);
    EXPECT_TRUE(
        tracked("explore_course", {{"course_id", 127}, {"source", "list"}, {"favorited", "true"}}));
}

} // namespace

TEST_F(ExploreScreenTest, TabStopsOnceAtTheCarouselAndThenGoesThroughTheGridsTiles) {
    showExplore();
    explore->setFocus();
    // tabStops returns the object names that focus visits from explore, in order. The carousel
    // must come first and only once, followed by the grid's tiles.
    const QStringList stops = tabStops(explore);
    EXPECT_EQ(stops.value(0), u"featuredCarousel") << stops.join(u", ").toStdString();
    EXPECT_EQ(stops.count(u"featuredCarousel"), 1);
    EXPECT_EQ(stops.value(1), u"ExploreCollectionViewCell");
    // Neither the cards nor the scrolling lists are stops of their own.
    EXPECT_FALSE(stops.contains(u"LMRFeaturedCollectionViewCell"));
    EXPECT_FALSE(stops.contains(u"exploreCollectionView"));
    EXPECT_FALSE(stops.contains(u"featuredCollectionView"));
}
