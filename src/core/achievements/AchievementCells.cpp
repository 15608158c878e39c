/*
 * Holds the display logic of the achievement cells: the activity chart's bar scaling, the streak
 * row's title and duration texts, and a badge cell's image, title and colour.
 */
#include "core/achievements/AchievementCells.h"

#include "core/achievements/Badge.h"

#include "core/platform/Localization.h"

#include <algorithm>

namespace quillo {

double ActivityChart::base(qint64 goalCount) {
    return std::max(double(goalCount), minimumBase);
}

double ActivityChart::fillHeight(qint64 goalCount, qint64 lessonCount, double barHeight) {
    // A negative count draws as empty. With minimumBase at most 5, goal 5, 3 lessons and bar 100
    // give 3 / 5 × 100 = 60, and counts above the base exceed barHeight.
    return double(std::max<qint64>(lessonCount, 0)) / base(goalCount) * barHeight;
}

QString StreakRow::titleKey(StreakType type) {
    switch (type) {
    case StreakType::unknown:
        return QStringLiteral("unknown_streak");
    case StreakType::active:
        return QStringLiteral("active_streak");
    case StreakType::longest:
        return QStringLiteral("longest_streak");
    }
    // Reached only for a value outside the enum.
    return {};
}

void StreakRow::setType(StreakType type) {
    m_type = type;
    m_title = Localization::localizedString(titleKey(type));
}

void StreakRow::setStreak(const std::optional<Streak>& streak) {
    m_streak = streak;
    if (!streak) {
        m_duration = Localization::localizedFormat(QStringLiteral("multiple_days"), {0});
        return;
    }
    // Without a length, the previous duration text is kept.
    if (const auto length = streak->length())
        m_duration = *length == 1 ? Localization::localizedString(QStringLiteral("one_day"))
                                  : Localization::localizedFormat(QStringLiteral("multiple_days"),
                                                                  {*length});
    // The type is set last, which also refreshes the title.
    setType(streak->type());
}

void StreakRow::prepareForReuse() {
    m_title.clear();
    m_duration.clear();
    // This leaves the title empty and the duration as the zero-days text.
    setStreak(std::nullopt);
}

BadgeCellLook BadgeCellLook::of(const Badge& badge) {
    BadgeCellLook look;
    look.imageName = badge.imageName();
    // "_locked" is added only when there is an image name and the badge is incomplete.
    if (look.imageName && !badge.isCompleted())
        *look.imageName += QStringLiteral("_locked");
    look.title = badge.title().value_or(QString());
    look.titleColor = badge.isCompleted() ? Color::title() : Color::colorWithHexString(u"#C6C6C6");
    return look;
}

} // namespace quillo
