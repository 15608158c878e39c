#pragma once

#include "core/style/StyledText.h"

namespace quillo {

// One choice of an inline selection; its number names the output option that answers it.
class LMRModuleElementSelectionOption {
public:
    LMRModuleElementSelectionOption(StyledText attributedString, qint64 number, bool correct)
        : m_attributedString(std::move(attributedString)), m_number(number), m_correct(correct) {}

    const StyledText& attributedString() const { return m_attributedString; }
    qint64 number() const { return m_number; }
    bool correct() const { return m_correct; }

    bool operator==(const LMRModuleElementSelectionOption&) const = default;

private:
    StyledText m_attributedString;
    qint64 m_number;
    bool m_correct;
};

} // namespace quillo
