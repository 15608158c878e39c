#pragma once

#include "gui/browse/LMRTutorialsBaseViewController.h"

#include "core/app/RatingPrompt.h"
#include "core/platform/NotificationCenter.h"
#include "gui/kit/EmptyScreenView.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace quillo {

class LMRAskForRatingViewController;
class LMRTutorial;
class LMRTutorialChapterViewController;

// The learner's favourite courses: one row per course of the course service's favourites, with
// its progress; a tap opens the course's chapter list (pushed, the tab bar hidden), a swipe to
// the left reveals "Remove", which takes the course out of the favourites. Without a course an
// empty state leads to the explore tab. Once enough lessons are solved, a three-page rating
// prompt (RatingPrompt) slides in above the rows, each answer sliding in the next page or
// collapsing the prompt for good.
//
// The list refills on the favourite, login and logout notifications and refills one row when
// "tutorialProgressWasFetched" names its course. The rows' bars fill a second after they are
// filled, animated until the list comes back from a course; then the course's row fades in with
// its new progress.
//
// Object names for tests: "tableView", "emptyView", "ratingHeaderContainer".
class LMRTutorialsViewController : public LMRTutorialsBaseViewController,
                                   public EmptyScreenViewDelegate {
    Q_OBJECT
public:
    static constexpr double progressDelay = 1.0;
    static constexpr int ratingHeaderHeight = 100;
    static constexpr int headerAnimationMilliseconds = 350;
    static inline const QString cellIdentifier = QStringLiteral("LMRTutorialTableViewCell");

    explicit LMRTutorialsViewController(QWidget* parent = nullptr);

    EmptyScreenView* emptyView() const { return m_emptyView; }
    // The rating prompt's container while the prompt shows; null otherwise.
    QWidget* tableHeaderContainerView() const { return m_tableHeaderContainerView; }
    // The page the prompt shows, when it shows one.
    QWidget* shownRatingPage() const { return m_shownPage; }
    bool animatesProgress() const { return m_animate; }

    // The prompt's pages, each made on first use and kept.
    LMRAskForRatingViewController* ratingPage(RatingPrompt::Page page);

    void reloadData();
    // Shows the prompt's first page when the prompt is due and not already showing.
    void askForRatingIfNeeded();
    // Shows the view in the prompt's container, sliding it in from the right over the page shown
    // (at once for the first page), or with no view collapses and removes the container; the
    // completion runs when the move has ended (0.35 seconds when animated).
    void pushTableHeaderView(QWidget* view, bool animated, std::function<void()> completion);
    // Pushes the course's chapter list onto the list's navigation controller, the tab bar hidden;
    // nothing outside one.
    LMRTutorialChapterViewController* openTutorial(const std::shared_ptr<LMRTutorial>& tutorial,
                                                   bool animated);

    qsizetype numberOfRowsInSection(LMRTableView* tableView, qsizetype section) override;
    void didSelectRowAtIndexPath(LMRTableView* tableView, const IndexPath& indexPath) override;
    // The empty state's button: the explore tab, at its root.
    void buttonWasPressed() override;
    // "Remove": the course leaves the favourites.
    void didTriggerRightUtilityButtonWithIndex(LMRSwipeTableViewCell* cell,
                                               qsizetype index) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void setupTableViewWithStyle(LMRTableView::Style style) override;
    void configureTableViewCell(LMRTableViewCell* cell, const IndexPath& indexPath) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateTutorials();
    void reloadRow(qsizetype row,
                   LMRTableView::RowAnimation animation = LMRTableView::RowAnimation::none);
    void handleTutorialProgressRefreshedNotitication(const Notification& notification);
    void answer(RatingPrompt::Page page, RatingPrompt::Button button);
    // Runs `step` from 0 to 1 over the duration, then `finish`; at once without a duration.
    void animateHeader(int duration, std::function<void(double)> step,
                       std::function<void()> finish);
    void layoutViews();

    bool m_animate = false;
    EmptyScreenView* m_emptyView = nullptr;
    QPointer<QWidget> m_tableHeaderContainerView;
    QPointer<QWidget> m_shownPage;
    int m_headerHeight = 0;
    QPointer<LMRAskForRatingViewController> m_ratingPages[3];
    // The row tapped to open a course, until the list comes back.
    std::optional<qsizetype> m_selectedRow;
};

} // namespace quillo
