/*
 * Holds the signed-in learner in memory on one instance belonging to the current Services. Its
 * profile comes either from the login kit's profile or from identity-token claims. Favourites are
 * kept in user defaults instead, and each change to them is posted through the notification center
 * with the course as the object. removeInfo empties everything held in memory but leaves the
 * favourites in user defaults.
 */
#include "core/backend/User.h"

#include "core/constants/NotificationsConstants.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/Json.h"
#include "core/platform/NotificationCenter.h"
#include "core/platform/Services.h"
#include "core/platform/UserDefaults.h"

namespace quillo {

const std::shared_ptr<User>& User::shared() {
    // The current Services hands out the shared user and is given a factory that makes an empty
    // one.
    return Services::current().pointer<User>([] { return std::make_shared<User>(); });
}

void User::updateWith(const IdentityLoginKit::UserProfile& profile) {
    m_identifier = profile.userId;
    m_email = profile.email;
    m_name = profile.name;
    m_pictureURL = profile.pictureURL;
}

void User::updateFrom(const QJsonObject& claims) {
    // Only these two fields change; name, picture, goal, channel and badges keep their values.
    m_identifier = Json::toText(claims.value(QStringLiteral("sub")));
    m_email = Json::toText(claims.value(QStringLiteral("email")));
}

void User::insertPendingBadge(const std::shared_ptr<Badge>& badge) {
    m_pendingBadges.append(badge);
}

void User::removePendingBadges(const QList<std::shared_ptr<Badge>>& shown) {
    // The match compares shared pointers, so only the very Badge objects that were shown leave; a
    // badge queued meanwhile as another object stays pending.
    m_pendingBadges.removeIf([&](const auto& badge) { return shown.contains(badge); });
}

void User::favoriteTutorial(const std::shared_ptr<LMRTutorial>& tutorial) {
    // A course without identifier cannot be stored, so nothing is written and nothing is posted.
    if (!tutorial || !tutorial->tutorialId())
        return;
    QList<qint64> favorites = UserDefaults::standard().favoriteTutorials();
    // Appended even when already present: favouriting twice stores two entries, and one
    // unfavourite removes only one of them.
    favorites.append(*tutorial->tutorialId());
    UserDefaults::standard().setFavoriteTutorials(favorites);
    // Posted only after the stored list has been written.
    NotificationCenter::defaultCenter().post(NotificationsConstants::favoriteTutorial(), tutorial);
}

void User::unfavoriteTutorial(const std::shared_ptr<LMRTutorial>& tutorial) {
    if (!tutorial || !tutorial->tutorialId())
        return;
    QList<qint64> favorites = UserDefaults::standard().favoriteTutorials();
    favorites.removeOne(*tutorial->tutorialId());
    UserDefaults::standard().setFavoriteTutorials(favorites);
    NotificationCenter::defaultCenter().post(NotificationsConstants::unfavoriteTutorial(),
                                             tutorial);
}

void User::removeInfo() {
    m_identifier.reset();
    m_email.reset();
    m_name.reset();
    m_pictureURL.reset();
    m_goal.reset();
    m_privatePusherChannel.reset();
    // Pending badges that were never shown are dropped with the rest.
    m_pendingBadges.clear();
}

} // namespace quillo
