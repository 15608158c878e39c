/*
 * Tests the favourite-course list that is pushed onto the first tab: its rows and delayed progress
 * bars, the table's look, swipe-to-remove, refills after notifications, and the empty state. A
 * second fixture registers a learner and works through the rating prompt shown above the rows.
 * That prompt goes from the enjoy page to the app-store or feedback page, and opening URLs and
 * some reports wait until the header has collapsed. Tests write solved lessons with solve, then
 * showList pushes the list. The checks read widgets, grabbed pixels, tracked events, alerts and
 * the URLs recorded by opener.
 */
#include "BrowseTestSupport.h"

#include "gui/browse/LMRAskForRatingViewController.h"
#include "gui/browse/LMRProgressView.h"
#include "gui/browse/LMRTutorialChapterViewController.h"
#include "gui/browse/LMRTutorialTableViewCell.h"
#include "gui/browse/LMRTutorialsViewController.h"
#include "gui/browse/TabBar.h"

#include "core/app/AppController.h"
#include "core/app/Application.h"
#include "core/backend/User.h"
#include "core/catalogue/CourseProgress.h"
#include "core/catalogue/LMRUniversity.h"
#include "core/catalogue/LMRUserDefaults.h"
#include "core/catalogue/ProgressService.h"
#include "core/constants/NetworkConstants.h"
#include "core/constants/NotificationsConstants.h"
#include "core/content/LessonProgress.h"
#include "core/platform/Localization.h"
#include "core/platform/NotificationCenter.h"
#include "core/platform/UserDefaults.h"
#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/LMRBorderedButton.h"
#include "gui/kit/LMRButton.h"
#include "gui/kit/LMRNavigationController.h"

#include <QLabel>

using namespace quillo;
using namespace quillo::test;

namespace {

// The favourite-course list pushed onto the first tab, as a presenter would show it.
class FavouriteCourseListTest : public BrowseTest {
protected:
    void showList() {
        // Pushes without animation and processes events, so the list has loaded and appeared
        // before any check. The assertion confirms it is the top controller.
        tabs = showTabBar();
        navigation = tabs->viewControllers()[0];
        list = new LMRTutorialsViewController;
        navigation->pushViewController(list, false);
        processEvents();
        ASSERT_EQ(navigation->topViewController(), list);
    }

    LMRTutorialTableViewCell* row(qsizetype index = 0) const {
        // Looks up the row in section 0. The result is null when there is no cell at that index or
        // the cell is not a LMRTutorialTableViewCell.
        return qobject_cast<LMRTutorialTableViewCell*>(
            list->tableView()->cellForRowAtIndexPath({0, index}));
    }

    // Solved records of the course, one per lesson from `firstLesson` on.
    static void solve(qint64 tutorial, int count, int firstLesson = 1) {
        QList<LessonProgress> records;
        // Each record marks one lesson with version 1 and a single try: solve(127, 3) writes
        // lessons 1, 2 and 3.
        for (int lesson = firstLesson; lesson < firstLesson + count; ++lesson) {
            LessonProgress progress;
            progress.setTutorialId(tutorial);
            progress.setTutorialVersion(1);
            progress.setLessonId(lesson);
            progress.setTries(1);
            records << progress;
        }
        ProgressService::shared().addProgresses(records);
    }

    static double shareOfOwnCourse(int solved) {
        // The share the progress bar ends at: solved lessons over the own course's total of
        // lessons and challenges.
        return CourseProgress::fraction(solved,
                                        double(course(127)->totalNumberOfLessonsAndChallenges()));
    }

    TabBarController* tabs = nullptr;
    LMRNavigationController* navigation = nullptr;
    // A QPointer, so tests can see the list being deleted, as in
    // AListFreedWhileThePromptMovesLeavesTheAnswerUnrecorded.
    QPointer<LMRTutorialsViewController> list;
};

TEST_F(FavouriteCourseListTest, ARowShowsTheCourseAndItsProgressWhichFillsASecondLater) {
    // Progress is written before the list is shown, so its first fill shows 3 solved.
    solve(127, 3);
    showList();
    EXPECT_TRUE(tracked("screen_view", {{"screen_name", "courses"}, {"favorite_count", 1}}));
    EXPECT_FALSE(list->tableView()->isHidden());
    EXPECT_TRUE(list->emptyView()->isHidden());
    ASSERT_EQ(list->tableView()->numberOfRowsInSection(0), 1);

    LMRTutorialTableViewCell* own = row();
    ASSERT_NE(own, nullptr);
    const auto course127 = course(127);
    EXPECT_EQ(own->nameLabel()->text(), course127->title());
    EXPECT_EQ(own->difficultyLabel()->text(), course127->difficultyHumanReadable());
    EXPECT_FALSE(own->icon()->pixmap().isNull());
    const CourseProgress::Values values = CourseProgress::valuesFor(*course127);
    EXPECT_EQ(own->progressView()->userProgress()->text(), QStringLiteral("3"));
    EXPECT_EQ(own->progressView()->tutorialTotal()->text(),
              CourseProgress::tutorialTotalText(values.total));
    EXPECT_EQ(own->progressView()->userTime()->text(),
              CourseProgress::userTimeText(values.elapsedHours));
    EXPECT_EQ(own->progressView()->tutorialTime()->text(),
              CourseProgress::totalTimeText(values.totalHours));
    ASSERT_EQ(own->rightUtilityButtons().size(), 1);
    const LMRButton* remove = own->rightUtilityButtons().first();
    EXPECT_EQ(remove->buttonTitle(), Localization::localizedString("Remove"));
    EXPECT_EQ(remove->currentBackgroundColor(), Colors::qcolor(Color::errorColor()));
    EXPECT_EQ(remove->currentTitleColor(), QColor(Qt::white));
    EXPECT_EQ(remove->font().family(), Fonts::qfont(Font::mediumWithSize(13)).family());
    EXPECT_EQ(remove->font().pixelSize(), 13);

    // The bar waits a second, then fills.
    EXPECT_EQ(own->progressView()->progress(), 0);
    finishAnimations();
    // Finishing animations does not bring the fill forward: the bar is still empty until the delay
    // has passed on its own.
    EXPECT_EQ(own->progressView()->progress(), 0);
    EXPECT_TRUE(waitFor([&] { return own->progressView()->progress() == shareOfOwnCourse(3); }));
}

// A screen on the table base that makes its table in the style it is given.
class StyledTableScreen : public LMRTutorialsBaseViewController {
public:
    explicit StyledTableScreen(LMRTableView::Style style) : m_style(style) {}

protected:
    void viewDidLoad() override {
        LMRTutorialsBaseViewController::viewDidLoad();
        setupTableViewWithStyle(m_style);
    }

private:
    LMRTableView::Style m_style;
};

TEST_F(FavouriteCourseListTest, TheTableBaseMakesItsTableInTheStyleAsked) {
    for (const auto style : {LMRTableView::Style::plain, LMRTableView::Style::grouped}) {
        // Both styles get a table with no separator inset and no tutorials. The hide-on-swipe
        // answer is true even for a null cell.
        StyledTableScreen screen(style);
        screen.loadViewIfNeeded();
        ASSERT_NE(screen.tableView(), nullptr);
        EXPECT_EQ(screen.tableView()->style(), style);
        EXPECT_EQ(screen.tableView()->separatorInset(), 0);
        EXPECT_TRUE(screen.tutorials().isEmpty());
        EXPECT_TRUE(screen.swipeableTableViewCellShouldHideUtilityButtonsOnSwipe(nullptr))
            << "one row open at a time";
    }
}

TEST_F(FavouriteCourseListTest, ALineAcrossTheWholeWidthEndsTheRowWithNoneAboveOrBelow) {
    showList();
    LMRTableView* table = list->tableView();
    EXPECT_EQ(table->style(), LMRTableView::Style::plain);
    ASSERT_EQ(table->numberOfRowsInSection(0), 1) << "the own course";
    EXPECT_EQ(table->separatorInset(), 0);
    const QImage drawn = table->grab().toImage();
    const QColor border = Colors::qcolor(Color::border());
    const QRect rowRect = table->rectForRowAtIndexPath({0, 0});
    // The row's last pixel line is in the border colour at both the first and the last column, so
    // the line spans the full width.
    EXPECT_EQ(drawn.pixelColor(0, rowRect.bottom()), border);
    EXPECT_EQ(drawn.pixelColor(table->width() - 1, rowRect.bottom()), border);
    // The line one pixel higher is not the border colour, so the line is one pixel thick.
    EXPECT_NE(drawn.pixelColor(0, rowRect.bottom() - 1), border);
    EXPECT_NE(drawn.pixelColor(0, 0), border) << "none above the first row";
    // Below the rows only the table's background: no filler lines.
    ASSERT_LT(rowRect.bottom() + 2 * LMRTutorialsBaseViewController::tableRowHeight(),
              table->height());
    for (int y = rowRect.bottom() + 1; y < table->height(); ++y)
        EXPECT_EQ(drawn.pixelColor(0, y), Colors::qcolor(Color::tableViewBackgroundColor())) << y;
}

TEST_F(FavouriteCourseListTest, ACourseOpensItsChapterListAndComesBackRefilledAtOnce) {
    showList();
    tap(row());
    EXPECT_TRUE(tracked("open_course", {{"course_id", 127}, {"source", "courses"}}));
    auto* chapters =
        qobject_cast<LMRTutorialChapterViewController*>(navigation->topViewController());
    ASSERT_NE(chapters, nullptr);
    EXPECT_EQ(chapters->selectedTutorial(), course(127));
    EXPECT_TRUE(tabs->tabBar()->isHidden());
    // The test waits for the push to finish, so the pop below doesn't overlap it.
    ASSERT_TRUE(waitFor([&] { return !navigation->isTransitioning(); }));

    // Progress changes while the chapter list is on top. After a pop without animation, the row
    // shows 4 at once and the bar is already full, with no delayed fill.
    solve(127, 4);
    navigation->popViewControllerAnimated(false);
    processEvents();
    EXPECT_FALSE(list->animatesProgress());
    EXPECT_EQ(row()->progressView()->userProgress()->text(), QStringLiteral("4"));
    EXPECT_EQ(row()->progressView()->progress(), shareOfOwnCourse(4));
}

TEST_F(FavouriteCourseListTest, BackFromACourseItsRowAloneFadesInFromWhatItShowed) {
    showList();
    QWidget* content = list->tableView()->widget();
    const QRect rowRect = list->tableView()->rectForRowAtIndexPath({0, 0});
    // What the row looked like before it was left; the fade must start from this image.
    const QImage shownBefore = content->grab(rowRect).toImage();
    tap(row());
    ASSERT_TRUE(waitFor([&] { return !navigation->isTransitioning(); }));
    solve(127, 4);

    const DesignedAnimationDurations designed;
    ManualAnimationClock clock;
    const auto fades = [&] { return list->tableView()->findChildren<QWidget*>("rowAnimation"); };
    navigation->popViewControllerAnimated(true);
    // The back slide shows the list as it was; the row fades once the list is on screen.
    EXPECT_TRUE(fades().isEmpty());
    // The slide duration is scaled by 1000 before being passed to advanceBy. Once it has passed,
    // the transition has ended and exactly one fade widget covers the row's rect.
    clock.advanceBy(int(LMRNavigationController::slideDuration * 1000));
    ASSERT_FALSE(navigation->isTransitioning());
    ASSERT_EQ(fades().size(), 1);
    EXPECT_EQ(fades().first()->parentWidget(), content);
    EXPECT_EQ(fades().first()->geometry(), rowRect) << "over the row only";
    EXPECT_EQ(row()->progressView()->userProgress()->text(), QStringLiteral("4"));

    const QImage first = content->grab(rowRect).toImage();
    EXPECT_EQ(first, shownBefore);
    // Half a row-animation duration gives a middle frame. A full duration more, 1.5 durations in
    // all, passes the end, after which the fade widget is gone.
    clock.advanceBy(int(LMRTableView::rowAnimationDuration * 1000 / 2));
    const QImage middle = content->grab(rowRect).toImage();
    clock.advanceBy(int(LMRTableView::rowAnimationDuration * 1000));
    processEvents();
    EXPECT_TRUE(fades().isEmpty());
    const QImage last = content->grab(rowRect).toImage();
    // The middle frame differs from both ends, and the last frame differs from the first, so the
    // row visibly changes during the fade.
    EXPECT_NE(middle, first);
    EXPECT_NE(middle, last);
    EXPECT_NE(last, first);
}

TEST_F(FavouriteCourseListTest, AClickOnAnOpenRowClosesItAndOpensNothing) {
    // Two favourites are stored, though the list shows one row here.
    UserDefaults::standard().setFavoriteTutorials({45, 127});
    showList();
    LMRTutorialTableViewCell* own = row();
    // Opening the row without animation lets the test check isOpen at once.
    own->showRightUtilityButtonsAnimated(false);
    ASSERT_TRUE(own->isOpen());
    tap(own);
    EXPECT_TRUE(waitFor([&] { return !own->isOpen(); }));
    // The tap only closed the open row. No course was opened, and the row was not left pressed.
    EXPECT_FALSE(tracked("open_course", {}));
    EXPECT_FALSE(own->isDown());

    tap(own);
    EXPECT_TRUE(tracked("open_course", {{"course_id", 127}, {"source", "courses"}}));
}

TEST_F(FavouriteCourseListTest, OnlyItsOwnCoursesProgressRefillsARow) {
    showList();
    solve(127, 2);
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // A post with no object and a post for course 45 leave the row at 0. Only a post carrying
    // course 127 makes the row read the progress written above.
    center.post(NotificationsConstants::tutorialProgress());
    center.post(NotificationsConstants::tutorialProgress(), course(45));
    EXPECT_EQ(row()->progressView()->userProgress()->text(), QStringLiteral("0"));
    center.post(NotificationsConstants::tutorialProgress(), course(127));
    EXPECT_EQ(row()->progressView()->userProgress()->text(), QStringLiteral("2"));
}

TEST_F(FavouriteCourseListTest, ASwipeRevealsRemoveWhichTakesTheCourseOutOfTheFavourites) {
    UserDefaults::standard().setFavoriteTutorials({45, 127});
    solve(127, 2);
    int removals = 0;
    const auto observer = NotificationCenter::defaultCenter().addObserver(
        NotificationsConstants::unfavoriteTutorial(), [&](const Notification&) { ++removals; });
    showList();
    LMRTutorialTableViewCell* own = row();
    // The drag starts 30 px inside the right edge and moves left to 140 px inside, 110 px in all.
    // The wait ends when the revealed width equals the utility button width.
    drag(own, {own->width() - 30, own->height() / 2},
         {{own->width() - 60, own->height() / 2}, {own->width() - 140, own->height() / 2}});
    ASSERT_TRUE(waitFor([&] { return own->revealedWidth() == own->utilityButtonWidth; }));
    EXPECT_FALSE(tracked("open_course", {})) << "a swipe selects nothing";

    // The click that removes the course reloads the row, which replaces its buttons: the clicked
    // one must outlive the delivery of its own click (sent to it directly, with no event loop
    // run after it).
    QPointer<LMRButton> remove = own->rightUtilityButtons().first();
    QTest::mouseClick(remove, Qt::LeftButton);
    // The button still exists right after its click is delivered and is deleted only later, during
    // the wait below.
    EXPECT_FALSE(remove.isNull()) << "deleted while its own click was being delivered";
    EXPECT_TRUE(waitFor([&] { return remove.isNull(); }));
    processEvents();
    EXPECT_TRUE(tracked("unfavorite_course", {{"course_id", 127},
                                              {"course_difficulty", "beginner"},
                                              {"favorite_count", 1},
                                              {"lessons_completed_course", 2}}));
    // Only course 45 is left stored as a favourite.
    EXPECT_EQ(UserDefaults::standard().favoriteTutorials(), QList<qint64>{45});
    // Once from the learner's operation, once from the list.
    EXPECT_EQ(removals, 2);
    // The course service keeps offering the own course, so its row stays, closed.
    ASSERT_NE(row(), nullptr);
    EXPECT_EQ(row()->nameLabel()->text(), course(127)->title());
    EXPECT_TRUE(waitFor([&] { return !row()->isOpen(); }));
}

TEST_F(FavouriteCourseListTest, WithoutCoursesTheEmptyStateLeadsToExplore) {
    // With the own course not available, the list has nothing to show, so the table is hidden and
    // the empty view is shown.
    course(127)->setIsAvailable(false);
    showList();
    EXPECT_TRUE(list->tableView()->isHidden());
    EmptyScreenView* empty = list->emptyView();
    ASSERT_FALSE(empty->isHidden());
    EXPECT_EQ(empty->titleLabel()->text(), Localization::localizedString("NoCoursesTitle"));
    EXPECT_EQ(empty->subtitleLabel()->text(), Localization::localizedString("NoCoursesSubtitle"));
    EXPECT_EQ(empty->button()->buttonTitle(),
              Localization::localizedString("NoCoursesButtonCTATitle"));
    EXPECT_FALSE(empty->imageView()->pixmap().isNull());

    // Accounts and favourites refill it.
    course(127)->setIsAvailable(true);
    // Login and logout notifications make the list refill, following the course's availability at
    // the time each one is posted.
    NotificationCenter::defaultCenter().post(NotificationsConstants::login());
    EXPECT_TRUE(empty->isHidden());
    course(127)->setIsAvailable(false);
    NotificationCenter::defaultCenter().post(NotificationsConstants::logout());
    EXPECT_FALSE(empty->isHidden());

    tap(empty->button());
    // The empty view's button switches to the explore tab.
    EXPECT_EQ(tabs->selectedIndex(), qsizetype(TabBarItem::explore));
}

// The rating prompt above the list's rows, for a registered learner.
class RatingPromptScreenTest : public FavouriteCourseListTest {
protected:
    // Registers a fresh learner after the base setup. WithoutARegisteredLearnerThereIsNoPrompt
    // removes that learner to show there is no prompt without one.
    void SetUp() override {
        FavouriteCourseListTest::SetUp();
        LMRUniversity::sharedUniversity().registerUser(std::make_shared<User>());
    }
    static LMRUserDefaults& preferences() {
        // The university's user defaults, where canAskForAppRating is kept.
        return *LMRUniversity::sharedUniversity().userDefaults();
    }

    LMRAskForRatingViewController* page(RatingPrompt::Page which) const {
        return list->ratingPage(which);
    }
    bool shows(RatingPrompt::Page which) const {
        // A page counts as shown only if the list reports it as the shown page and it is also
        // visible.
        return list->shownRatingPage() == page(which) && page(which)->isVisible();
    }
    // The page's buttons act on touch-down.
    static void press(QWidget* button) {
        QWidget* top = button->window();
        QTest::mousePress(top->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          button->mapTo(top, button->rect().center()));
        QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                            button->mapTo(top, button->rect().center()));
    }
    void answer(RatingPrompt::Page which, RatingPrompt::Button button) const {
        LMRAskForRatingViewController* shown = page(which);
        // The cast gives both branches of the conditional the common type QWidget*.
        press(button == RatingPrompt::Button::left ? static_cast<QWidget*>(shown->leftButton())
                                                   : shown->rightButton());
    }
    // The prompt has ended once the list no longer has a table header container.
    bool promptEnded() const { return !list->tableHeaderContainerView(); }
};

TEST_F(RatingPromptScreenTest, NineteenSolvedLessonsAskNothing) {
    solve(127, 19);
    showList();
    // With 19 solved lessons there is no header, and the table stays at the top.
    EXPECT_EQ(list->tableHeaderContainerView(), nullptr);
    EXPECT_EQ(list->tableView()->y(), 0);

    // Unless the controller asks for fewer.
    AppController::sharedController().setNeededNumberOfSolvedLessonsForRatings(19);
    list->askForRatingIfNeeded();
    EXPECT_NE(list->tableHeaderContainerView(), nullptr);
}

TEST_F(RatingPromptScreenTest, TwentySolvedLessonsShowTheFirstPageAboveTheRows) {
    solve(127, 20);
    showList();
    QWidget* header = list->tableHeaderContainerView();
    ASSERT_NE(header, nullptr);
    // The header is 100 high, and the table moves down by the same amount.
    EXPECT_EQ(header->height(), 100);
    EXPECT_EQ(list->tableView()->y(), 100);
    EXPECT_TRUE(shows(RatingPrompt::Page::enjoy));
    EXPECT_EQ(page(RatingPrompt::Page::enjoy)->headlineLabel()->text(),
              Localization::localizedString("RatingEnjoyTitle"));
    EXPECT_EQ(page(RatingPrompt::Page::enjoy)->leftButton()->buttonTitle(),
              Localization::localizedString("RatingEnjoyButtonNo"));
    EXPECT_EQ(page(RatingPrompt::Page::enjoy)->rightButton()->buttonTitle(),
              Localization::localizedString("RatingEnjoyButtonYes"));

    // Appearing again keeps the page.
    list->askForRatingIfNeeded();
    // A second call reuses the same header widget rather than building a new one.
    EXPECT_EQ(list->tableHeaderContainerView(), header);
    EXPECT_TRUE(shows(RatingPrompt::Page::enjoy));
}

TEST_F(RatingPromptScreenTest, RatingOpensThisApplicationsStorePageOnceThePromptHasGone) {
    solve(127, 20);
    showList();
    // The right button on the enjoy page moves the prompt to the app-store page.
    answer(RatingPrompt::Page::enjoy, RatingPrompt::Button::right);
    EXPECT_TRUE(tracked("enjoying_app", {{"answer", "true"}, {"lessons_completed_total", 20}}));
    ASSERT_TRUE(waitFor([&] { return shows(RatingPrompt::Page::appStore); }));

    answer(RatingPrompt::Page::appStore, RatingPrompt::Button::right);
    EXPECT_TRUE(tracked("want_rate", {{"answer", "true"}, {"lessons_completed_total", 20}}));
    // While the header collapses nothing is opened and the prompt may still be asked.
    EXPECT_TRUE(opener->opened.isEmpty());
    EXPECT_TRUE(preferences().canAskForAppRating());
    ASSERT_TRUE(waitFor([&] { return promptEnded(); }));

    ASSERT_TRUE(Application::appStoreURL());
    // Only this application's store page is opened, not the sibling's store URL that the explore
    // screen uses.
    EXPECT_EQ(opener->opened, QList<QUrl>{*Application::appStoreURL()});
    EXPECT_FALSE(opener->opened.contains(NetworkConstants::itunesURL()));
    EXPECT_TRUE(tracked("rate_app", {{"source", "courses"}, {"lessons_completed_total", 20}}));
    // Once the store page has been opened, the prompt may not be asked again.
    EXPECT_FALSE(preferences().canAskForAppRating());
    EXPECT_EQ(list->tableView()->y(), 0);

    // Never again for this learner, in this list or a new one.
    list->askForRatingIfNeeded();
    EXPECT_TRUE(promptEnded());
}

TEST_F(RatingPromptScreenTest, WithoutABrowserTheStorePageSaysSoOverTheList) {
    opener->opens = false;
    solve(127, 20);
    showList();
    answer(RatingPrompt::Page::enjoy, RatingPrompt::Button::right);
    ASSERT_TRUE(waitFor([&] { return shows(RatingPrompt::Page::appStore); }));
    answer(RatingPrompt::Page::appStore, RatingPrompt::Button::right);
    // The failure alert comes only after the header has gone. The attempt is still recorded in
    // opened, and rate_app is still reported.
    ASSERT_TRUE(waitFor([&] { return !alerts.isEmpty(); }));
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].message, Localization::localizedString("NoBrowser"));
    EXPECT_EQ(opener->opened, QList<QUrl>{*Application::appStoreURL()});
    EXPECT_TRUE(tracked("rate_app", {{"source", "courses"}, {"lessons_completed_total", 20}}));
}

TEST_F(RatingPromptScreenTest, FeedbackIsReportedAndMailedOnlyOnceThePromptHasGone) {
    solve(127, 25);
    // Marks the mailto scheme as installed for the probe before the list is shown.
    probe->installed = {QStringLiteral("mailto")};
    showList();
    answer(RatingPrompt::Page::enjoy, RatingPrompt::Button::left);
    EXPECT_TRUE(tracked("enjoying_app", {{"answer", "false"}, {"lessons_completed_total", 25}}));
    ASSERT_TRUE(waitFor([&] { return shows(RatingPrompt::Page::feedback); }));
    EXPECT_EQ(page(RatingPrompt::Page::feedback)->headlineLabel()->text(),
              Localization::localizedString("RatingFeedbackTitle"));

    answer(RatingPrompt::Page::feedback, RatingPrompt::Button::right);
    // Right after the answer nothing is reported and nothing is opened. Both happen once the
    // prompt has ended.
    EXPECT_TRUE(events("want_give_feedback").isEmpty());
    EXPECT_TRUE(opener->opened.isEmpty());
    ASSERT_TRUE(waitFor([&] { return promptEnded(); }));

    EXPECT_TRUE(tracked("want_give_feedback", {{"answer", "true"}}));
    // The feedback mail, as the settings write it, with the list as its source.
    EXPECT_EQ(opener->opened, QList<QUrl>{Application::emailUrl(MailType::feedback)});
    EXPECT_TRUE(tracked("give_feedback", {{"succcess", "false"}, {"source", "courses"}}));
    EXPECT_FALSE(preferences().canAskForAppRating());
}

TEST_F(RatingPromptScreenTest, DecliningEndsThePromptWithoutOpeningAnything) {
    solve(127, 20);
    showList();
    answer(RatingPrompt::Page::enjoy, RatingPrompt::Button::right);
    ASSERT_TRUE(waitFor([&] { return shows(RatingPrompt::Page::appStore); }));
    answer(RatingPrompt::Page::appStore, RatingPrompt::Button::left);
    EXPECT_TRUE(tracked("want_rate", {{"answer", "false"}}));
    ASSERT_TRUE(waitFor([&] { return promptEnded(); }));
    // Declining opens nothing through the opener and adds nothing to openedUrls. It still stops
    // the prompt from being asked again.
    EXPECT_TRUE(opener->opened.isEmpty());
    EXPECT_TRUE(openedUrls.isEmpty());
    EXPECT_FALSE(preferences().canAskForAppRating());
}

TEST_F(RatingPromptScreenTest, ASecondRemovalWhileThePromptCollapsesEndsQuietly) {
    solve(127, 20);
    showList();
    int completions = 0;
    // The first call removes the shown page. The second finds no page left, so it only runs its
    // completion. Both completions run.
    list->pushTableHeaderView(nullptr, true, [&] { ++completions; });
    // No page is shown any more: nothing to take away, only the completion to run.
    list->pushTableHeaderView(nullptr, true, [&] { ++completions; });
    EXPECT_TRUE(waitFor([&] { return completions == 2; }));
    EXPECT_TRUE(promptEnded());
}

TEST_F(RatingPromptScreenTest, AListFreedWhileThePromptMovesLeavesTheAnswerUnrecorded) {
    solve(127, 20);
    showList();
    answer(RatingPrompt::Page::enjoy, RatingPrompt::Button::right);
    ASSERT_TRUE(waitFor([&] { return shows(RatingPrompt::Page::appStore); }));
    answer(RatingPrompt::Page::appStore, RatingPrompt::Button::right);
    // The list is popped while the header collapses after the answer. Once it has been deleted and
    // animations are finished, nothing was opened and the prompt may still be asked.
    navigation->popViewControllerAnimated(false);
    EXPECT_TRUE(waitFor([&] { return list.isNull(); }));
    finishAnimations();
    EXPECT_TRUE(opener->opened.isEmpty());
    EXPECT_TRUE(preferences().canAskForAppRating()) << "asked again from the start next time";
}

TEST_F(RatingPromptScreenTest, WithoutARegisteredLearnerThereIsNoPrompt) {
    // Without a registered learner, even 30 solved lessons bring no header.
    LMRUniversity::sharedUniversity().unregisterCurrentUser();
    solve(127, 30);
    showList();
    EXPECT_EQ(list->tableHeaderContainerView(), nullptr);
}

} // namespace
