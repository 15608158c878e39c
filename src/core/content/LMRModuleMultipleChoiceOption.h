#pragma once

#include "core/style/StyledText.h"

namespace quillo {

// One answer of a multiple-choice module; several may be correct.
class LMRModuleMultipleChoiceOption {
public:
    LMRModuleMultipleChoiceOption(StyledText attributedString, bool correct)
        : m_attributedString(std::move(attributedString)), m_correct(correct) {}

    const StyledText& attributedString() const { return m_attributedString; }
    bool correct() const { return m_correct; }

    bool operator==(const LMRModuleMultipleChoiceOption&) const = default;

private:
    StyledText m_attributedString;
    bool m_correct;
};

} // namespace quillo
