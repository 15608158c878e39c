/*
 * Shows the user's favourite courses in a table. When there are none, an empty-state view with an
 * explore button takes its place. The list reloads on the favourite, unfavourite, login and logout
 * notifications. Selecting a row records analytics, remembers the row and pushes the course's
 * chapter screen. On return, that row is reloaded once the list is on screen, and progress bars
 * stop animating. A swipe button unfavourites the course. When RatingPrompt says a rating is due,
 * a header above the table holds cached rating pages: they slide in and out as snapshots, and the
 * header collapses after the last answer.
 */
#include "gui/browse/LMRTutorialsViewController.h"

#include "gui/browse/ActionsManager.h"
#include "gui/browse/LMRAskForRatingViewController.h"
#include "gui/browse/LMRProgressView.h"
#include "gui/browse/LMRTutorialChapterViewController.h"
#include "gui/browse/LMRTutorialTableViewCell.h"
#include "gui/browse/TabBarController.h"

#include "gui/kit/AnimationDurations.h"
#include "gui/kit/Colors.h"
#include "gui/kit/Image.h"
#include "gui/kit/LMRBorderedButton.h"
#include "gui/kit/LMRNavigationController.h"
#include "gui/kit/LMRSnapshotView.h"

#include "core/analytics/AnalyticsService.h"
#include "core/app/AppController.h"
#include "core/app/Application.h"
#include "core/backend/User.h"
#include "core/catalogue/CourseOverview.h"
#include "core/catalogue/CourseProgress.h"
#include "core/catalogue/LMRUniversity.h"
#include "core/catalogue/LMRUserDefaults.h"
#include "core/catalogue/ProgressService.h"
#include "core/catalogue/TutorialService.h"
#include "core/constants/AnalyticsConstants.h"
#include "core/constants/NotificationsConstants.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/Localization.h"

#include <QLabel>
#include <QVariantAnimation>

#include <cmath>

namespace quillo {

LMRTutorialsViewController::LMRTutorialsViewController(QWidget* parent)
    : LMRTutorialsBaseViewController(parent) {}

void LMRTutorialsViewController::viewDidLoad() {
    LMRTutorialsBaseViewController::viewDidLoad();
    m_emptyView = new EmptyScreenView(this);
    m_emptyView->setObjectName(QStringLiteral("emptyView"));
    m_emptyView->imageView()->setPixmap(
        QPixmap::fromImage(Image::named(QStringLiteral("courses-empty-state"))));
    m_emptyView->titleLabel()->setText(localized(QStringLiteral("NoCoursesTitle")));
    m_emptyView->subtitleLabel()->setText(localized(QStringLiteral("NoCoursesSubtitle")));
    m_emptyView->button()->setButtonTitle(localized(QStringLiteral("NoCoursesButtonCTATitle")));
    m_emptyView->setDelegate(this);
    m_emptyView->hide();
    // The first filling of the rows animates their progress bars. viewWillAppear turns this off
    // after a return from a course.
    m_animate = true;
    setupTableViewWithStyle(LMRTableView::Style::plain);

    // Each of these four notifications rebuilds the whole list and table through reloadData.
    for (const QString& name :
         {NotificationsConstants::favoriteTutorial(), NotificationsConstants::unfavoriteTutorial(),
          NotificationsConstants::login(), NotificationsConstants::logout()})
        observe(name, [this](const Notification&) { reloadData(); });
    observe(NotificationsConstants::tutorialProgress(),
            [this](const Notification& n) { handleTutorialProgressRefreshedNotitication(n); });
    // The first load fills the list and sets which of the table or the empty view is visible
    // before the first layout.
    reloadData();
    layoutViews();
}

void LMRTutorialsViewController::setupTableViewWithStyle(LMRTableView::Style style) {
    LMRTutorialsBaseViewController::setupTableViewWithStyle(style);
    tableView()->registerCellClass<LMRTutorialTableViewCell>(cellIdentifier);
}

void LMRTutorialsViewController::viewWillAppear(bool animated) {
    LMRTutorialsBaseViewController::viewWillAppear(animated);
    if (LMRNavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(false);
    // Back from a course: rows are filled without the bar's delay from now on.
    if (m_selectedRow)
        m_animate = false;
}

void LMRTutorialsViewController::viewDidAppear(bool animated) {
    LMRTutorialsBaseViewController::viewDidAppear(animated);
    // Back from a course: its row fades in with the new progress once the list is on screen; a
    // transition to the list shows still pictures, under which the fade would run unseen.
    if (const auto row = std::exchange(m_selectedRow, std::nullopt))
        reloadRow(*row, LMRTableView::RowAnimation::automatic);
    // The favourite count is taken from the list as it is when the screen appears.
    AnalyticsService::trackScreen(
        AnalyticsConstants::coursesScreen(),
        {{AnalyticsConstants::favoriteCount(), qint64(tutorials().size())}});
    askForRatingIfNeeded();
}

void LMRTutorialsViewController::resizeEvent(QResizeEvent* event) {
    LMRTutorialsBaseViewController::resizeEvent(event);
    // The empty view and the table are created in viewDidLoad, and layoutViews uses both, so an
    // earlier resize must skip layout.
    if (isViewLoaded())
        layoutViews();
}

void LMRTutorialsViewController::layoutViews() {
    // The empty view always covers the whole screen. Only its visibility changes.
    m_emptyView->setGeometry(rect());
    if (m_tableHeaderContainerView) {
        m_tableHeaderContainerView->setGeometry(0, 0, width(), m_headerHeight);
        // The prompt belongs to the rows: hidden with them behind the empty state.
        m_tableHeaderContainerView->setVisible(!tableView()->isHidden());
    }
    // The table starts below the rating header. When m_headerHeight is 0, it fills the screen.
    tableView()->setGeometry(0, m_headerHeight, width(), height() - m_headerHeight);
}

void LMRTutorialsViewController::updateTutorials() {
    setTutorials(TutorialService::shared().favoriteTutorials());
}

// The list is refreshed before the table reloads, so the row count comes from the new favourites.
// Layout runs last so the header's visibility follows the table's.
void LMRTutorialsViewController::reloadData() {
    updateTutorials();
    const bool hasCourses = !tutorials().isEmpty();
    m_emptyView->setVisible(!hasCourses);
    tableView()->setVisible(hasCourses);
    tableView()->reloadData();
    layoutViews();
}

void LMRTutorialsViewController::reloadRow(qsizetype row, LMRTableView::RowAnimation animation) {
    // Every row is in section 0.
    tableView()->reloadRowsAtIndexPaths({{0, row}}, animation);
}

qsizetype LMRTutorialsViewController::numberOfRowsInSection(LMRTableView*, qsizetype) {
    // There is one row for each favourite course.
    return tutorials().size();
}

void LMRTutorialsViewController::configureTableViewCell(LMRTableViewCell* tableCell,
                                                        const IndexPath& indexPath) {
    LMRTutorialsBaseViewController::configureTableViewCell(tableCell, indexPath);
    auto* cell = qobject_cast<LMRTutorialTableViewCell*>(tableCell);
    // The guard skips cells of another class and rows past the end of a list that shrank.
    if (!cell || indexPath.row >= tutorials().size())
        return;
    const LMRTutorial& tutorial = *tutorials()[indexPath.row];
    const CourseProgress::Values values = CourseProgress::valuesFor(tutorial);
    cell->setDelegate(this);
    cell->setIconImage(tutorial.imageName());
    cell->difficultyLabel()->setText(tutorial.difficultyHumanReadable());
    cell->nameLabel()->setText(tutorial.title());
    LMRProgressView* progress = cell->progressView();
    progress->setUserProgressValue(values.solved);
    progress->setUserTimeValue(values.elapsedHours);
    progress->setTotalTimeValue(values.totalHours);
    progress->setTutorialTotalValue(values.total);
    // The bar fills to solved over total after progressDelay, with animation only while m_animate
    // is set.
    progress->setProgresserValue(double(values.solved), double(values.total), progressDelay,
                                 m_animate);
    // Each filling replaces the swipe buttons with a new red Remove button.
    cell->setRightUtilityButtons({utilityButtonWithColor(Colors::qcolor(Color::errorColor()),
                                                         localized(QStringLiteral("Remove")))});
}

void LMRTutorialsViewController::didSelectRowAtIndexPath(LMRTableView*,
                                                         const IndexPath& indexPath) {
    if (indexPath.row >= tutorials().size())
        return;
    const std::shared_ptr<LMRTutorial> tutorial = tutorials()[indexPath.row];
    AnalyticsService::trackEvent(
        AnalyticsConstants::openCourse(),
        {{AnalyticsConstants::courseID(), tutorial->tutorialId().value_or(0)},
         {AnalyticsConstants::source(), AnalyticsConstants::coursesScreen()}});
    // The row is remembered so that viewWillAppear and viewDidAppear can tell a return from this
    // course.
    m_selectedRow = indexPath.row;
    openTutorial(tutorial, true);
}

LMRTutorialChapterViewController*
LMRTutorialsViewController::openTutorial(const std::shared_ptr<LMRTutorial>& tutorial,
                                         bool animated) {
    LMRNavigationController* navigation = navigationController();
    // Without a navigation controller nothing is pushed and the result is null.
    if (!navigation)
        return nullptr;
    auto* chapters = new LMRTutorialChapterViewController(tutorial);
    TabBarController::setHidesBottomBarWhenPushed(chapters, true);
    navigation->pushViewController(chapters, animated);
    return chapters;
}

void LMRTutorialsViewController::buttonWasPressed() {
    ActionsManager::showExplore();
}

void LMRTutorialsViewController::didTriggerRightUtilityButtonWithIndex(LMRSwipeTableViewCell* cell,
                                                                       qsizetype) {
    // The swiped cell is matched to its row by asking the table for the cell at each index in
    // turn. If no row matches, nothing is removed.
    cell->hideUtilityButtonsAnimated(true);
    qsizetype row = 0;
    while (row < tutorials().size() && tableView()->cellForRowAtIndexPath({0, row}) != cell)
        ++row;
    if (row == tutorials().size())
        return;
    const std::shared_ptr<LMRTutorial> tutorial = tutorials()[row];
    User::shared()->unfavoriteTutorial(tutorial);
    AnalyticsService::trackEvent(
        AnalyticsConstants::unfavoriteCourse(),
        {{AnalyticsConstants::courseID(), tutorial->tutorialId().value_or(0)},
         {AnalyticsConstants::courseDifficulty(), tutorial->difficulty()},
         {AnalyticsConstants::favoriteCount(),
          qint64(TutorialService::shared().favoriteTutorials().size())},
         {AnalyticsConstants::lessonsCompletedCourse(),
          qint64(ProgressService::shared().numberOfLessonProgressForTutorial(*tutorial))}});
    // The list and the table are rebuilt here before the unfavourite notification is posted with
    // the course.
    updateTutorials();
    tableView()->reloadData();
    NotificationCenter::defaultCenter().post(NotificationsConstants::unfavoriteTutorial(),
                                             tutorial);
}

void LMRTutorialsViewController::handleTutorialProgressRefreshedNotitication(
    const Notification& notification) {
    // The pointer form of any_cast yields null when the object is not a course pointer, and such a
    // notification is ignored.
    const auto* tutorial = std::any_cast<std::shared_ptr<LMRTutorial>>(&notification.object);
    if (!tutorial || !*tutorial)
        return;
    // Only a row for a course that is in the favourite list is reloaded.
    if (const auto row = CourseOverview::indexOfTutorial(tutorials(), **tutorial))
        reloadRow(*row);
}

LMRAskForRatingViewController* LMRTutorialsViewController::ratingPage(RatingPrompt::Page page) {
    // Pages are cached by page number. The slot reads null again if its page has been deleted.
    QPointer<LMRAskForRatingViewController>& slot = m_ratingPages[int(page)];
    if (slot)
        return slot;
    const RatingPrompt::PageTexts texts = RatingPrompt::textsFor(page);
    // The buttons' callbacks hold a QPointer, so a press after this screen is gone does nothing.
    const QPointer<LMRTutorialsViewController> self(this);
    const auto button = [&](const QString& key, RatingPrompt::Button which) {
        return new LMRBorderedButton(localized(key), [self, page, which](LMRButton*) {
            if (self)
                self->answer(page, which);
        });
    };
    slot = LMRAskForRatingViewController::viewControllerWithTitle(
        localized(texts.titleKey), button(texts.leftButtonKey, RatingPrompt::Button::left),
        button(texts.rightButtonKey, RatingPrompt::Button::right));
    // The page waits hidden under this screen until pushTableHeaderView moves it into the header.
    slot->setParent(this);
    slot->hide();
    slot->loadViewIfNeeded();
    return slot;
}

void LMRTutorialsViewController::askForRatingIfNeeded() {
    const std::shared_ptr<LMRUserDefaults>& defaults =
        LMRUniversity::sharedUniversity().userDefaults();
    // When there are no user defaults, canAsk is empty, and RatingPrompt::isDue decides what that
    // means.
    const std::optional<bool> canAsk =
        defaults ? std::optional<bool>(defaults->canAskForAppRating()) : std::nullopt;
    if (!RatingPrompt::isDue(
            canAsk, qint64(ProgressService::shared().numberOfSolvedLessons()),
            AppController::sharedController().neededNumberOfSolvedLessonsForRatings()))
        return;
    // Showing already: the prompt stays on its page.
    if (m_tableHeaderContainerView)
        return;
    // The container is created once per prompt, and its presence is what marks the prompt as
    // showing.
    auto* container = new QWidget(this);
    container->setObjectName(QStringLiteral("ratingHeaderContainer"));
    m_tableHeaderContainerView = container;
    m_headerHeight = ratingHeaderHeight;
    layoutViews();
    // The first page is the enjoy page. Since no page is shown yet, it appears directly.
    pushTableHeaderView(ratingPage(RatingPrompt::Page::enjoy), true, {});
}

void LMRTutorialsViewController::pushTableHeaderView(QWidget* view, bool animated,
                                                     std::function<void()> completion) {
    QWidget* container = m_tableHeaderContainerView;
    if (!container)
        return;
    // A duration of 0 makes animateHeader run the last step and the finish right away.
    const int duration = animated ? headerAnimationMilliseconds : 0;
    // The wrapped cleanup runs first and the caller's completion runs after it, if one is given.
    const auto finishWith = [completion](std::function<void()> cleanUp) {
        return [cleanUp = std::move(cleanUp), completion] {
            cleanUp();
            if (completion)
                completion();
        };
    };
    const QSize size = container->size();
    if (view) {
        view->setParent(container);
        view->setGeometry(QRect(QPoint(0, 0), size));
    }
    // With no page shown, the new view counts as already shown, so the first push takes the direct
    // path below.
    QWidget* shown = m_shownPage ? m_shownPage.data() : view;
    if (shown == view) {
        // The page already shown, or no page to remove from an empty container.
        if (view) {
            view->show();
            m_shownPage = view;
        }
        // Even without motion, this goes through animateHeader so the completion still runs.
        animateHeader(
            duration, [](double) {}, finishWith([] {}));
        return;
    }
    // The page shown leaves as a picture; the page itself is kept for a later prompt.
    LMRSnapshotView* leaving = LMRSnapshotView::snapshot(shown, size, container);
    shown->hide();
    // The page is moved out of the container, so deleting the container later does not delete the
    // cached page.
    shown->setParent(this);
    if (!view) {
        m_shownPage = nullptr;
        // The header shrinks to nothing while its picture fades.
        animateHeader(
            duration,
            [this, leaving](double t) {
                leaving->setOpacity(1 - t);
                // The header shrinks linearly with t. At t 0.5 it is half of ratingHeaderHeight,
                // and the table moves up with it.
                m_headerHeight = int(std::lround(ratingHeaderHeight * (1 - t)));
                layoutViews();
            },
            finishWith([this, container] {
                // Deleting the container also deletes the leaving snapshot, which is its child.
                delete container;
                m_headerHeight = 0;
                layoutViews();
            }));
        return;
    }
    // The new page comes in from the right as a picture and is shown once it is in place.
    LMRSnapshotView* coming = LMRSnapshotView::snapshot(view, size, container);
    // The incoming picture starts just off the right edge.
    coming->move(size.width(), 0);
    view->hide();
    animateHeader(
        duration,
        [leaving, coming, width = size.width()](double t) {
            // For example, with a width of 320 and t 0.25, the shift is 80: the old picture is at
            // x -80 and the new one at 240.
            const int shift = int(std::lround(width * t));
            leaving->move(-shift, 0);
            coming->move(width - shift, 0);
        },
        finishWith([this, leaving, coming, view] {
            // Both pictures are removed and the real page is shown in their place.
            delete leaving;
            delete coming;
            view->show();
            m_shownPage = view;
        }));
}

// The animation belongs to the list, so neither the steps nor the end run once the list is gone.
void LMRTutorialsViewController::animateHeader(int duration, std::function<void(double)> step,
                                               std::function<void()> finish) {
    if (duration == 0) {
        step(1);
        finish();
        return;
    }
    // The animation is a child of this screen, and both connections use this screen as context, so
    // destroying the screen stops its steps and finish.
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(AnimationDurations::fromMilliseconds(duration));
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [step](const QVariant& t) { step(t.toDouble()); });
    connect(animation, &QVariantAnimation::finished, this, finish);
    // The animation deletes itself when it stops.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void LMRTutorialsViewController::answer(RatingPrompt::Page page, RatingPrompt::Button button) {
    const RatingPrompt::Answer answer = RatingPrompt::answerFor(page, button);
    // The solved lessons are counted when the event goes out.
    const auto report = [answer] {
        AnalyticsService::trackEvent(
            answer.event,
            {{AnalyticsConstants::lessonsCompletedTotal(),
              qint64(ProgressService::shared().numberOfSolvedLessons())},
             {AnalyticsConstants::answer(), AnalyticsConstants::flag(answer.answer)}});
    };
    // Most answers are reported at once. A final answer marked reportedAtEnd is reported only
    // after the header has collapsed.
    if (!answer.reportedAtEnd)
        report();
    // An answer that leads to another page slides it in, and the prompt stays open.
    if (answer.nextPage) {
        pushTableHeaderView(ratingPage(*answer.nextPage), true, {});
        return;
    }
    // A final answer collapses the header. Then it reports if needed, stops future prompts through
    // the user defaults, and runs the follow-up only if the screen still exists.
    pushTableHeaderView(nullptr, true, [answer, report, screen = QPointer(this)] {
        if (answer.reportedAtEnd)
            report();
        if (const auto& defaults = LMRUniversity::sharedUniversity().userDefaults())
            defaults->setCanAskForAppRating(false);
        switch (answer.followUp) {
        case RatingPrompt::FollowUp::feedbackMail:
            if (screen)
                Application::sendEmailWithType(MailType::feedback,
                                               AnalyticsConstants::coursesScreen(), *screen);
            break;
        case RatingPrompt::FollowUp::rateApp:
            if (screen)
                Application::rateOnAppStoreWithSource(AnalyticsConstants::coursesScreen(), *screen);
            break;
        case RatingPrompt::FollowUp::none:
            break;
        }
    });
}

} // namespace quillo
