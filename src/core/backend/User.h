#pragma once

#include "core/backend/IdentityLoginKit.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace quillo {

class Badge;
class LMRTutorial;

// The signed-in learner. One shared instance, filled from the identity token's claims and the
// services' answers; never stored.
class User {
public:
    static const std::shared_ptr<User>& shared();

    const std::optional<QString>& email() const { return m_email; }
    void setEmail(const std::optional<QString>& email) { m_email = email; }
    const std::optional<QString>& identifier() const { return m_identifier; }
    void setIdentifier(const std::optional<QString>& identifier) { m_identifier = identifier; }
    const std::optional<QString>& name() const { return m_name; }
    void setName(const std::optional<QString>& name) { m_name = name; }
    const std::optional<QUrl>& pictureURL() const { return m_pictureURL; }
    void setPictureURL(const std::optional<QUrl>& url) { m_pictureURL = url; }
    const std::optional<qint64>& goal() const { return m_goal; }
    void setGoal(const std::optional<qint64>& goal) { m_goal = goal; }
    const std::optional<QString>& privatePusherChannel() const { return m_privatePusherChannel; }
    void setPrivatePusherChannel(const std::optional<QString>& channel) {
        m_privatePusherChannel = channel;
    }

    // Badges earned but not yet shown, oldest first.
    const QList<std::shared_ptr<Badge>>& pendingBadges() const { return m_pendingBadges; }
    void setPendingBadges(QList<std::shared_ptr<Badge>> badges) {
        m_pendingBadges = std::move(badges);
    }
    // Queues the badge. The achievements service checks first that no badge of the same
    // identifier and level is pending, so that a badge the backend sends again is shown once.
    void insertPendingBadge(const std::shared_ptr<Badge>& badge);
    // After the badge screen has shown them: badges queued meanwhile stay pending.
    void removePendingBadges(const QList<std::shared_ptr<Badge>>& shown);

    // Identifier, e-mail (none when the profile has none), name and picture from the login kit's
    // profile; the other fields stay.
    void updateWith(const IdentityLoginKit::UserProfile& profile);
    // Identifier from the claim "sub" and e-mail from "email"; a claim that is missing or not a
    // text empties its field.
    void updateFrom(const QJsonObject& claims);
    // Adds the course to the stored favourites and posts "tutorialWasAddedToFavorites".
    void favoriteTutorial(const std::shared_ptr<LMRTutorial>& tutorial);
    // Removes the course's first entry and posts "tutorialWasRemovedFromFavorites".
    void unfavoriteTutorial(const std::shared_ptr<LMRTutorial>& tutorial);
    // Returns the user to the empty state; the stored favourites stay.
    void removeInfo();

private:
    std::optional<QString> m_email;
    std::optional<QString> m_identifier;
    std::optional<QString> m_name;
    std::optional<QUrl> m_pictureURL;
    std::optional<qint64> m_goal;
    std::optional<QString> m_privatePusherChannel;
    QList<std::shared_ptr<Badge>> m_pendingBadges;
};

} // namespace quillo
