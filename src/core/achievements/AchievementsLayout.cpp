/*
 * Computes insets and item sizes for the achievements list from the list width, the measured line
 * heights and the device profile: itemSize() takes sectionInset()'s side insets off the width and
 * takes its height from itemHeight().
 */
#include "core/achievements/AchievementsLayout.h"

#include "core/constants/UIConstants.h"
#include "core/style/Device.h"

#include <algorithm>

namespace quillo {

QMarginsF AchievementsLayout::sectionInset(AchievementsSection section, double width, const P& p) {
    const bool badges = section == AchievementsSection::badges;
    // Phones have no side inset; only the badge section gets a top gap.
    if (Device::iPhone(p))
        return {0, badges ? phoneBadgeSectionTop : 0, 0, 0};
    // A window narrower than the column gets no negative inset.
    const double side = std::max(0.0, (width - UIConstants::maxPageWidth) / 2);
    // Example: a list 1000 points wide with a 700-point column gets 150 on each side.
    return {side, badges ? tabletBadgeSectionTop : 0, side, 0};
}

QSizeF AchievementsLayout::itemSize(AchievementsSection section, double width,
                                    const LineHeights& lines, const P& p) {
    const QMarginsF inset = sectionInset(section, width, p);
    double itemWidth = width - inset.left() - inset.right();
    // Badge cells split the inner width into columns; other sections span all of it.
    if (section == AchievementsSection::badges)
        itemWidth /= UIConstants::badgeColumns(p);
    return {itemWidth, itemHeight(section, lines, p)};
}

double AchievementsLayout::itemHeight(AchievementsSection section, const LineHeights& lines,
                                      const P& p) {
    const QMarginsF margins = UIConstants::layoutMargins(p);
    switch (section) {
    case AchievementsSection::streaks:
        return lines.streakDuration + margins.top() + margins.bottom();
    case AchievementsSection::acitivities:
        // The chart cell adds only the bottom margin, unlike the other two sections.
        return UIConstants::activityBarHeight(p) + margins.bottom();
    case AchievementsSection::badges:
        return UIConstants::badgeImageSide(p) + lines.badgeTitle + UIConstants::badgeTitleSpacing +
               margins.top() + margins.bottom();
    }
    return 0;
}

} // namespace quillo
