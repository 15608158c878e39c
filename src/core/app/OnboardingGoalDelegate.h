#pragma once

#include <QtGlobal>

#include <optional>

namespace quillo {

// Told the goal tile the learner picked: its course, or none for the tile without a course (the
// experienced learner's "improve my skills").
class OnboardingGoalDelegate {
public:
    virtual ~OnboardingGoalDelegate() = default;

    virtual void goalSelectedWithCourse(std::optional<qint64> course) = 0;
};

} // namespace quillo
