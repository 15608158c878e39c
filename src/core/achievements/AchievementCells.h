#pragma once

#include "core/achievements/Streak.h"

#include "core/style/Color.h"

#include <QString>

#include <optional>

namespace quillo {

class Badge;

// One day's column of the week chart: a bar of fixed height with a fill that rises from its
// bottom in proportion to the lessons done against the day's goal.
class ActivityChart {
public:
    // A goal below this still divides by it, so a day of 3 lessons without a goal is not full.
    static constexpr double minimumBase = 5;

    // The lessons that fill the bar: the goal, at least minimumBase.
    static double base(qint64 goalCount);
    // The fill's height for a bar `barHeight` tall. A day above its goal gets a fill taller than
    // the bar, which the bar cuts at its top; a negative count fills nothing.
    static double fillHeight(qint64 goalCount, qint64 lessonCount, double barHeight);
};

// The two texts of a streak row: the streak's name (by its type) and its length in days.
class StreakRow {
public:
    // The key of the row's title for the type.
    static QString titleKey(StreakType type);

    StreakType type() const { return m_type; }
    // Titles the row for the type.
    void setType(StreakType type);
    const std::optional<Streak>& streak() const { return m_streak; }
    // Writes the length: none reads as 0 days; a streak without a length keeps the text it had.
    // A present streak also retitles the row from its own type.
    void setStreak(const std::optional<Streak>& streak);
    // Clears both texts, then takes no streak (so the length reads 0 days); the type stays.
    void prepareForReuse();

    const QString& title() const { return m_title; }
    const QString& duration() const { return m_duration; }

private:
    StreakType m_type = StreakType::active;
    std::optional<Streak> m_streak;
    QString m_title;
    QString m_duration;
};

// How the badge grid shows one badge.
struct BadgeCellLook {
    // The badge's picture, "_locked" added for a badge not earned yet; none for a badge without
    // an identifier.
    std::optional<QString> imageName;
    // Empty when the badge has none.
    QString title;
    // Color::title() for an earned badge, #C6C6C6 for a locked one.
    Color titleColor;

    static BadgeCellLook of(const Badge& badge);
    bool operator==(const BadgeCellLook&) const = default;
};

} // namespace quillo
