#pragma once

namespace quillo {

// Told the previous-experience page's answer. The question is worded so that "Yes" is the answer
// of a learner new to programming: "Yes" reports false, "No" reports true.
class PreviousExperienceViewDelegate {
public:
    virtual ~PreviousExperienceViewDelegate() = default;

    virtual void userHasExperience(bool hasExperience) = 0;
};

} // namespace quillo
