#pragma once

#include "core/app/OnboardingGoalType.h"
#include "core/style/Color.h"

#include <QList>
#include <QString>

#include <optional>

namespace quillo {

// One tile of the goal page: its colours, localised title, picture name and the course it
// stands for. Every field is empty until set.
class OnboardingGoal {
public:
    std::optional<Color> backgroundColor;
    std::optional<QString> title;
    // The square's border and the title's colour.
    std::optional<Color> borderColor;
    // A bundle image name; empty for none.
    QString image;
    // Reported when the tile is picked; none for the tile without a course.
    std::optional<qint64> course;

    // The tiles of a variant, in display order: apps (the application's own course), websites
    // and ethical hacking for both; an experienced learner also gets "improve my skills",
    // which has no course.
    static QList<OnboardingGoal> goalsForType(OnboardingGoalType type);
};

} // namespace quillo
