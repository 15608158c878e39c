/*
 * Steps a badge screen through a queue of badges: the constructor splits the list into the current
 * badge and the waiting ones, showCurrentBadge describes the current one and counts it as shown,
 * and takeNextBadge moves the queue on. The shown count and the waiting list together decide
 * whether a look offers next or close, so a caller shows a badge, then takes the next one on the
 * next step. shareText and shareProperties read only the current badge.
 */
#include "core/achievements/BadgeScreenFlow.h"

#include "core/achievements/Badge.h"
#include "core/constants/AnalyticsConstants.h"
#include "core/platform/Localization.h"

namespace quillo {

namespace {
const QString lockedSuffix = QStringLiteral("_locked");
} // namespace

BadgeScreenFlow::BadgeScreenFlow(QList<std::shared_ptr<Badge>> badges) {
    // takeFirst runs before the move, so the current badge leaves the list and badges() holds only
    // those still to come.
    if (!badges.isEmpty())
        m_currentBadge = badges.takeFirst();
    m_badges = std::move(badges);
}

std::optional<BadgeLook> BadgeScreenFlow::showCurrentBadge() {
    if (!m_currentBadge)
        return std::nullopt;
    const Badge& badge = *m_currentBadge;
    BadgeLook look;
    look.imageName = badge.detailedImageName();
    if (look.imageName && !badge.isCompleted())
        *look.imageName += lockedSuffix;
    look.title = badge.title().value_or(QString());
    look.description = badge.badgeDescription().value_or(QString());
    look.showsShareButtons = badge.isCompleted();
    ++m_badgesShownCount;
    // Example: with five badges the third show makes the count 3, which reaches the maximum, so it
    // closes though two still wait; with a single badge the first show closes because none waits.
    const bool last = m_badgesShownCount >= maximumNumberOfBadges || m_badges.isEmpty();
    look.step = last ? BadgeLook::Step::close : BadgeLook::Step::next;
    look.stepTitleKey = last ? QStringLiteral("Close") : QStringLiteral("Next");
    return look;
}

bool BadgeScreenFlow::takeNextBadge() {
    if (m_badges.isEmpty())
        return false;
    m_currentBadge = m_badges.takeFirst();
    return true;
}

QString BadgeScreenFlow::shareText() const {
    if (m_currentBadge && m_currentBadge->title())
        return Localization::localizedFormat(QStringLiteral("ShareBadgeText"),
                                             {*m_currentBadge->title()});
    return Localization::localizedString(QStringLiteral("ShareBadgeTextNoBadge"));
}

QVariantMap BadgeScreenFlow::shareProperties(const QString& service,
                                             const std::optional<QString>& source) const {
    QVariantMap properties;
    if (!m_currentBadge)
        return properties;
    if (m_currentBadge->identifier())
        properties.insert(AnalyticsConstants::achievementID(), *m_currentBadge->identifier());
    properties.insert(AnalyticsConstants::achievementLevel(),
                      QString::number(m_currentBadge->level()));
    properties.insert(AnalyticsConstants::service(), service);
    if (source)
        properties.insert(AnalyticsConstants::source(), *source);
    return properties;
}

} // namespace quillo
