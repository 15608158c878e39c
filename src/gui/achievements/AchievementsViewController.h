#pragma once

#include "gui/achievements/BadgeViewController.h"

#include "gui/kit/EmptyScreenView.h"
#include "gui/kit/LMRViewController.h"

#include "core/achievements/AchievementsFlow.h"

#include <QList>

#include <memory>

namespace quillo {

class BadgeCollectionViewCell;
class LMRCollectionView;
class LMRRefreshControl;
class ProgressOverlay;
class StreakCollectionViewCell;
class WeekSummaryCollectionViewCell;

// The achievements tab: the learner's streaks, the week chart and the badges, earned and locked,
// in one vertical list (a centred column off phones). A click, Space or Return on a badge
// presents the badge screen with that badge. Dragging the list down past its top, scrolling past
// it, or F5 or Ctrl+R reloads it. Nobody logged in gets the login-required state, whose button
// shows the account tab; both requests failing with nothing to show get the bad-connection
// state, whose button loads again. AchievementsFlow has the rules; the screen shows what it says.
//
// Made once with the tab bar; its view loads when the tab first shows. Each appearance loads
// anew; a login loads, a logout empties the list at once.
//
// Object names for tests: "achievementsCollectionView", "achievementsEmptyView", the cells
// "streakCell", "weekSummaryCell" and "badgeCell" (see the cells for theirs), the overlay
// "progressOverlay", the refresh indicator "refreshControl".
class AchievementsViewController : public LMRViewController,
                                   public EmptyScreenViewDelegate,
                                   public BadgeViewControllerDelegate {
    Q_OBJECT
public:
    explicit AchievementsViewController(QWidget* parent = nullptr);
    ~AchievementsViewController() override;

    AchievementsFlow& flow() const { return *m_flow; }
    // The requests of every later load; the achievements service's unless set.
    void setFetcher(std::shared_ptr<AchievementsFetcher> fetcher);

    LMRCollectionView* collectionView() const { return m_collectionView; }
    EmptyScreenView* emptyView() const { return m_emptyView; }
    LMRRefreshControl* refreshControl() const { return m_refreshControl; }
    // The cells on the list now, section by section.
    QList<StreakCollectionViewCell*> streakCells() const;
    WeekSummaryCollectionViewCell* weekSummaryCell() const;
    QList<BadgeCollectionViewCell*> badgeCells() const;

    // EmptyScreenViewDelegate.
    void buttonWasPressed() override;
    // BadgeViewControllerDelegate: "achievements".
    QString sourceScreen() override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void resizeEvent(QResizeEvent* event) override;
    void deviceProfileDidChange(const DeviceProfile& previous) override;

private:
    class FlowView;

    void reloadData();
    // Hands the list's layout the sections' item counts, sizes and insets.
    void updateSections();
    void layoutViews();

    std::shared_ptr<FlowView> m_flowView;
    std::shared_ptr<AchievementsFlow> m_flow;

    LMRCollectionView* m_collectionView = nullptr;
    LMRRefreshControl* m_refreshControl = nullptr;
    EmptyScreenView* m_emptyView = nullptr;
    ProgressOverlay* m_backupLoadingIndicator = nullptr;
    // Made as needed and reused from one reload to the next; the list shows the first ones.
    QList<StreakCollectionViewCell*> m_streakCells;
    QList<WeekSummaryCollectionViewCell*> m_weekCells;
    QList<BadgeCollectionViewCell*> m_badgeCells;
};

} // namespace quillo
