#pragma once

#include "core/style/StyledText.h"

namespace quillo {

// One line of an ordering exercise; its position is its index in the file, the correct order.
class LMRModuleOrderingItem {
public:
    LMRModuleOrderingItem(StyledText attributedString, qint64 position)
        : m_attributedString(std::move(attributedString)), m_position(position) {}

    const StyledText& attributedString() const { return m_attributedString; }
    qint64 position() const { return m_position; }

    bool operator==(const LMRModuleOrderingItem&) const = default;

private:
    StyledText m_attributedString;
    qint64 m_position;
};

} // namespace quillo
