#pragma once

#include "core/style/DeviceProfile.h"

#include <QMarginsF>
#include <QSizeF>

namespace quillo {

// The sections of the achievements tab, top to bottom.
enum class AchievementsSection {
    streaks = 0,
    acitivities = 1, // the week chart
    badges = 2,
};

// Where the achievements tab puts its items: one vertical list of the streak rows, the week chart
// and the badge grid, edge to edge. On a phone the list is as wide as the screen; on every other
// device it is a centred column of UIConstants::maxPageWidth. Heights follow the cells' metrics
// (UIConstants) and the line heights of their fonts, which only the widgets can measure.
class AchievementsLayout {
public:
    using P = DeviceProfile;

    static constexpr double phoneBadgeSectionTop = 8;
    static constexpr double tabletBadgeSectionTop = 24;

    struct LineHeights {
        double streakDuration = 0; // UIConstants::streakDurationFont()
        double badgeTitle = 0;     // UIConstants::badgeTitleFont()
    };

    // Left, top, right, bottom, for a list `width` points wide.
    static QMarginsF sectionInset(AchievementsSection section, double width,
                                  const P& p = P::current());
    // The section's width less its side insets, split into UIConstants::badgeColumns() for a
    // badge; as tall as the section's cell.
    static QSizeF itemSize(AchievementsSection section, double width, const LineHeights& lines,
                           const P& p = P::current());
    static double itemHeight(AchievementsSection section, const LineHeights& lines,
                             const P& p = P::current());
};

} // namespace quillo
