#pragma once

#include "core/achievements/AchievementsLayout.h"
#include "core/achievements/AchievementsService.h"
#include "core/achievements/AchievementsView.h"

#include <QList>

#include <memory>
#include <optional>

namespace quillo {

// The two requests of a load, side by side: the streaks with the week's activity, and the badges.
// Each ends in exactly one of its callbacks.
class AchievementsFetcher {
public:
    virtual ~AchievementsFetcher() = default;
    virtual void fetchStreaks(AchievementsService::StreaksSuccess success,
                              AchievementsService::Failure failure) = 0;
    virtual void fetchBadges(AchievementsService::BadgesSuccess success,
                             AchievementsService::Failure failure) = 0;

    // The shared achievements service's fetches.
    static std::shared_ptr<AchievementsFetcher> service();
};

// The achievements tab without its views: loads the learner's streaks, week and badges while
// someone is logged in, keeps what arrived, and says which of the overlay, the list and an empty
// state shows.
//
// Each appearance while logged in starts a load; nobody logged in gets the login-required state
// and no request. A load shows the overlay only while there is nothing to show and no pull is
// running. Each answer is applied on a later turn of the main queue: a success replaces its part
// of the data (an answer of unexpected shape empties it), hides the empty state, shows the list
// and ends the overlay and the refreshing; a failure ends them too, and the second failure of a
// load shows the bad-connection state when there is still nothing to show. Data survives a
// failed load. Loads are numbered: the answers of a load that a newer one (or a logout) has
// replaced are dropped, so they neither change the data nor count toward the newer load's
// failures.
//
// The screen owns the flow and is its view; the flow holds the view weakly, and its queued steps
// hold the flow weakly.
class AchievementsFlow : public std::enable_shared_from_this<AchievementsFlow> {
public:
    static std::shared_ptr<AchievementsFlow>
    create(std::weak_ptr<AchievementsView> view,
           std::shared_ptr<AchievementsFetcher> fetcher = AchievementsFetcher::service());

    void setFetcher(std::shared_ptr<AchievementsFetcher> fetcher) {
        m_fetcher = std::move(fetcher);
    }

    // Every appearance: the login-required state, or a load.
    void viewWillAppear();
    // Every appearance has been seen: the screen view "achievements".
    void viewDidAppear();
    // Starts a load; also the action of a pull.
    void loadAchievements();
    // The empty state's button: loads again while logged in, else opens the account tab.
    void buttonWasPressed();
    // "userLoggedIn": a load.
    void userLoggedIn();
    // "userLoggedOut": the data goes at once and the running load ends.
    void userLoggedOut();
    // A tapped item: a badge opens the badge screen with that one badge; the rest do nothing.
    void didSelectItem(AchievementsSection section, qsizetype item);

    bool hasContent() const;
    // 0 for every section while there is no content.
    qsizetype numberOfItemsInSection(AchievementsSection section) const;
    static constexpr qsizetype numberOfSections = 3;

    const std::optional<Streak>& activeStreak() const { return m_activeStreak; }
    const std::optional<Streak>& longestStreak() const { return m_longestStreak; }
    const QList<DayActivity>& activities() const { return m_activities; }
    const QList<std::shared_ptr<Badge>>& badges() const { return m_badges; }
    qint64 failedRequestsCount() const { return m_failedRequestsCount; }

private:
    AchievementsFlow(std::weak_ptr<AchievementsView> view,
                     std::shared_ptr<AchievementsFetcher> fetcher);

    static bool isLoggedIn();
    // Runs `step` on a later turn of the main queue, while the flow exists and `load` is still
    // the current load.
    static void later(std::weak_ptr<AchievementsFlow> self, quint64 load,
                      std::function<void(AchievementsFlow&)> step);
    void succeeded();
    void failed();

    std::weak_ptr<AchievementsView> m_view;
    std::shared_ptr<AchievementsFetcher> m_fetcher;
    quint64 m_load = 0;
    qint64 m_failedRequestsCount = 0;
    std::optional<Streak> m_activeStreak;
    std::optional<Streak> m_longestStreak;
    QList<DayActivity> m_activities;
    QList<std::shared_ptr<Badge>> m_badges;
};

} // namespace quillo
