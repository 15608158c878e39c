/*
 * Drives the achievements tab: loadAchievements() numbers each load, starts both fetches through
 * the fetcher and sends every callback through later(), which drops it once the flow is gone or a
 * newer load has begun. A success stores its part of the data and calls succeeded(); a failure
 * calls failed(), which counts toward the bad-connection state. userLoggedOut() raises the load
 * number and clears the data. numberOfItemsInSection() and didSelectItem() read the stored data
 * for the screen.
 */
#include "core/achievements/AchievementsFlow.h"

#include "core/analytics/AnalyticsService.h"
#include "core/backend/User.h"
#include "core/constants/AnalyticsConstants.h"

#include <QCoreApplication>
#include <QTimer>

namespace quillo {

namespace {
// Passes both requests to the shared AchievementsService, moving the callbacks through unchanged.
class ServiceFetcher final : public AchievementsFetcher {
public:
    void fetchStreaks(AchievementsService::StreaksSuccess success,
                      AchievementsService::Failure failure) override {
        AchievementsService::shared().fetchStreaksWithSuccess(std::move(success),
                                                              std::move(failure));
    }
    void fetchBadges(AchievementsService::BadgesSuccess success,
                     AchievementsService::Failure failure) override {
        AchievementsService::shared().fetchBadgesWithSuccess(std::move(success),
                                                             std::move(failure));
    }
};

// Failures needed before the bad-connection state: both requests of one load.
constexpr qint64 kFailuresShowingBadConnection = 2;
} // namespace

// The braces follow the struct's member order: image name, title key, subtitle key, button title
// key.
AchievementsEmptyState AchievementsEmptyState::loginRequired() {
    return {QStringLiteral("achievements-empty-state"), QStringLiteral("LoginRequiredTitle"),
            QStringLiteral("LoginRequiredSubtitle"), QStringLiteral("LoginRequiredCTAButtonTitle")};
}

AchievementsEmptyState AchievementsEmptyState::badConnection() {
    return {QStringLiteral("bad-connection"), QStringLiteral("BadConnectionTitle"),
            QStringLiteral("BadConnectionSubtitle"), QStringLiteral("BadConnectionCTAButtonTitle")};
}

std::shared_ptr<AchievementsFetcher> AchievementsFetcher::service() {
    return std::make_shared<ServiceFetcher>();
}

// Uses new because the constructor is private; the flow must live in a shared_ptr for
// weak_from_this() in loadAchievements() to work.
std::shared_ptr<AchievementsFlow>
AchievementsFlow::create(std::weak_ptr<AchievementsView> view,
                         std::shared_ptr<AchievementsFetcher> fetcher) {
    return std::shared_ptr<AchievementsFlow>(
        new AchievementsFlow(std::move(view), std::move(fetcher)));
}

AchievementsFlow::AchievementsFlow(std::weak_ptr<AchievementsView> view,
                                   std::shared_ptr<AchievementsFetcher> fetcher)
    : m_view(std::move(view)), m_fetcher(std::move(fetcher)) {}

bool AchievementsFlow::isLoggedIn() {
    return User::shared()->identifier().has_value();
}

// Only the logged-out branch hides the list here; a load shows it again.
void AchievementsFlow::viewWillAppear() {
    if (isLoggedIn()) {
        loadAchievements();
        return;
    }
    if (const auto view = m_view.lock()) {
        view->showEmptyState(AchievementsEmptyState::loginRequired());
        view->setCollectionHidden(true);
    }
}

void AchievementsFlow::viewDidAppear() {
    AnalyticsService::trackScreen(AnalyticsConstants::achievementsScreen());
}

void AchievementsFlow::loadAchievements() {
    // Callbacks tagged with an older number are dropped by later(), and the count restarts so an
    // earlier load's failures cannot add to this one.
    const quint64 load = ++m_load;
    m_failedRequestsCount = 0;
    if (const auto view = m_view.lock()) {
        view->setCollectionHidden(false);
        // A refresh over data already shown gets no overlay, and a second load does not show the
        // overlay twice.
        if (!hasContent() && !view->isRefreshing() && !view->isProgressVisible())
            view->showProgress();
    }
    // The callbacks hold the flow weakly, so a pending request does not keep the flow of a
    // destroyed screen alive.
    const std::weak_ptr<AchievementsFlow> self = weak_from_this();
    // One handler serves both requests; each call adds one failure to this load.
    const auto fail = [self, load](const HttpError&) {
        later(self, load, [](AchievementsFlow& flow) { flow.failed(); });
    };
    m_fetcher->fetchStreaks(
        [self, load](const std::optional<Streak>& active, const std::optional<Streak>& longest,
                     const QList<DayActivity>& days) {
            // The answers are captured by value so they outlive the fetcher's callback until the
            // queued step runs.
            later(self, load, [active, longest, days](AchievementsFlow& flow) {
                flow.m_activeStreak = active;
                flow.m_longestStreak = longest;
                flow.m_activities = days;
                flow.succeeded();
            });
        },
        fail);
    m_fetcher->fetchBadges(
        [self, load](const QList<std::shared_ptr<Badge>>& badges) {
            later(self, load, [badges](AchievementsFlow& flow) {
                flow.m_badges = badges;
                flow.succeeded();
            });
        },
        fail);
}

void AchievementsFlow::later(std::weak_ptr<AchievementsFlow> self, quint64 load,
                             std::function<void(AchievementsFlow&)> step) {
    // A zero-delay single shot posts the step to the application's event loop, so answers are
    // applied on a later turn even when a fetcher calls back at once.
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [self = std::move(self), load, step = std::move(step)] {
                           const auto flow = self.lock();
                           // Example: load 3 is running, then a logout raises m_load to 4; a
                           // streaks answer tagged 3 arrives and is ignored.
                           if (flow && flow->m_load == load)
                               step(*flow);
                       });
}

void AchievementsFlow::succeeded() {
    const auto view = m_view.lock();
    if (!view)
        return;
    view->dismissProgress();
    view->hideEmptyState();
    // After an older load's bad-connection state the list is hidden: what arrived must show.
    view->setCollectionHidden(false);
    view->endRefreshing();
    view->reloadData();
}

void AchievementsFlow::failed() {
    // The count rises before the view check, so it stays right while the view is gone.
    ++m_failedRequestsCount;
    const auto view = m_view.lock();
    if (!view)
        return;
    view->dismissProgress();
    // Example: streaks fail (count 1), then badges fail (count 2) with nothing stored:
    // bad-connection shows. A load with one success and one failure stops at 1.
    if (m_failedRequestsCount >= kFailuresShowingBadConnection && !hasContent()) {
        view->showEmptyState(AchievementsEmptyState::badConnection());
        view->setCollectionHidden(true);
    }
    view->endRefreshing();
}

void AchievementsFlow::buttonWasPressed() {
    if (isLoggedIn()) {
        loadAchievements();
        return;
    }
    if (const auto view = m_view.lock())
        view->openAccountTab();
}

void AchievementsFlow::userLoggedIn() {
    loadAchievements();
}

void AchievementsFlow::userLoggedOut() {
    // A new number ends the running load: its answers are dropped when they come.
    ++m_load;
    // With all four cleared, hasContent() is false, so the reload shows 0 items in every section.
    m_activeStreak.reset();
    m_longestStreak.reset();
    m_activities.clear();
    m_badges.clear();
    if (const auto view = m_view.lock()) {
        view->dismissProgress();
        view->endRefreshing();
        view->reloadData();
    }
}

void AchievementsFlow::didSelectItem(AchievementsSection section, qsizetype item) {
    // Negative or out-of-range items and taps outside the badge section do nothing.
    if (section != AchievementsSection::badges || item < 0 || item >= m_badges.size())
        return;
    if (const auto view = m_view.lock())
        view->presentBadges({m_badges[item]});
}

// Either streak, any day or any badge counts as content.
bool AchievementsFlow::hasContent() const {
    return m_activeStreak || m_longestStreak || !m_activities.isEmpty() || !m_badges.isEmpty();
}

qsizetype AchievementsFlow::numberOfItemsInSection(AchievementsSection section) const {
    if (!hasContent())
        return 0;
    switch (section) {
    case AchievementsSection::streaks:
        // Two rows, active and longest, even when one of the streaks is missing, as long as
        // anything is stored.
        return 2;
    case AchievementsSection::acitivities:
        // The whole week is one chart item, absent when no day arrived.
        return m_activities.isEmpty() ? 0 : 1;
    case AchievementsSection::badges:
        return m_badges.size();
    }
    // Covers a value outside the listed enumerators.
    return 0;
}

} // namespace quillo
