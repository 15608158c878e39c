#pragma once

namespace quillo {

// The goal page's variant, set from the previous-experience answer. `new` is a C++ keyword, so
// that case carries a trailing underscore.
enum class OnboardingGoalType {
    new_ = 0,
    experienced = 1,
};

} // namespace quillo
