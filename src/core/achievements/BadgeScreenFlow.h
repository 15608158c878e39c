#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace quillo {

class Badge;

// What the badge screen shows for its current badge.
struct BadgeLook {
    enum class Step { next, close };

    // The large picture, "_locked" added for a badge not earned yet; none for a badge without an
    // identifier.
    std::optional<QString> imageName;
    // Empty when the badge has none, so no text of an earlier badge stays on screen.
    QString title;
    QString description;
    // An earned badge offers the share buttons, a locked one the close button; each badge gets
    // its own row.
    bool showsShareButtons = false;
    // The close button's title and the action of both it and a tap on the backdrop.
    Step step = Step::close;
    QString stepTitleKey;

    bool operator==(const BadgeLook&) const = default;
};

// The badge screen without its views: walks through at most three badges, one at a time, and
// says how to show each and what sharing it sends.
class BadgeScreenFlow {
public:
    static constexpr qsizetype maximumNumberOfBadges = 3;

    // The first badge becomes the current one, the others wait in order.
    explicit BadgeScreenFlow(QList<std::shared_ptr<Badge>> badges);

    const std::shared_ptr<Badge>& currentBadge() const { return m_currentBadge; }
    void setCurrentBadge(std::shared_ptr<Badge> badge) { m_currentBadge = std::move(badge); }
    // The badges still to come.
    const QList<std::shared_ptr<Badge>>& badges() const { return m_badges; }
    void setBadges(QList<std::shared_ptr<Badge>> badges) { m_badges = std::move(badges); }
    qsizetype badgesShownCount() const { return m_badgesShownCount; }

    // Counts the current badge as shown and tells how it looks; none without a current badge.
    std::optional<BadgeLook> showCurrentBadge();
    // Takes the next waiting badge as the current one; false when none waits.
    bool takeNextBadge();

    // The text shared with the current badge.
    QString shareText() const;
    // The properties of "share_achievement" and "achievement_shared" for the current badge and
    // the service ("facebook" or "twitter"); "source" only when the presenter names one. A badge
    // without an identifier sends no "achievement_id".
    QVariantMap shareProperties(const QString& service, const std::optional<QString>& source) const;

private:
    std::shared_ptr<Badge> m_currentBadge;
    QList<std::shared_ptr<Badge>> m_badges;
    qsizetype m_badgesShownCount = 0;
};

} // namespace quillo
