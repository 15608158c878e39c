#pragma once

#include "core/style/StyledText.h"

namespace quillo {

// One output text; its number is the selection-option number it answers, 0 for the fixed output
// and for the output that echoes the learner's input.
class LMRModuleElementOutputOption {
public:
    LMRModuleElementOutputOption(StyledText attributedString, qint64 number)
        : m_attributedString(std::move(attributedString)), m_number(number) {}

    const StyledText& attributedString() const { return m_attributedString; }
    qint64 number() const { return m_number; }

    bool operator==(const LMRModuleElementOutputOption&) const = default;

private:
    StyledText m_attributedString;
    qint64 m_number;
};

} // namespace quillo
