#pragma once

#include "core/achievements/Badge.h"
#include "core/achievements/DayActivity.h"
#include "core/achievements/Streak.h"
#include "core/backend/APIBaseService.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace quillo {

// The backend client of goals, streaks and achievements. It computes nothing itself: it sends the
// requests and turns the answers into records. An answer of an unexpected shape is not an error:
// the fetches treat it as empty and still call success. Failure callbacks get the frame's error;
// nothing is retried. Callbacks may be empty.
class AchievementsService final : public APIBaseService {
    Q_OBJECT
public:
    using Done = std::function<void()>;
    using BadgesSuccess = std::function<void(const QList<std::shared_ptr<Badge>>& badges)>;
    // The days are sorted by date, earliest first; days without a date come last.
    using StreaksSuccess =
        std::function<void(const std::optional<Streak>& active,
                           const std::optional<Streak>& longest, const QList<DayActivity>& days)>;

    static AchievementsService& shared();

    // GET "user/achievements": the badges in answer order.
    void fetchBadgesWithSuccess(BadgesSuccess success, Failure failure);
    // GET "user/activity" for today and the six calendar days before it in the device's zone.
    void fetchStreaksWithSuccess(StreaksSuccess success, Failure failure);
    // PATCH "user/settings"; on success the shared user's goal becomes `goal`.
    void updateGoal(qint64 goal, Done success, Failure failure);
    // GET "user/settings"; a numeric "dailyLessonsGoal" becomes the shared user's goal.
    void fetchGoalWithSuccess(Done success, Failure failure);
    // GET "user/achievements/next": each badge goes into the user's pending badges and is
    // confirmed at once, without callbacks; `success` runs once, after all are sent.
    void fetchNextAchievementsWithSuccess(Done success, Failure failure);
    // POST "user/achievements/confirm" with the badge's identifier and level; a badge without an
    // identifier goes without "achievementId", which the backend refuses.
    void confirmReceivedAchievement(const Badge& badge, Done success, Failure failure);
};

} // namespace quillo
