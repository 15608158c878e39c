/*
 * Declares the inline element that holds one styled run of text.
 */
#pragma once

#include "core/content/LMRModuleElement.h"
#include "core/style/StyledText.h"

namespace quillo {

// A run of text with its styles.
class LMRModuleElementText final : public LMRModuleElement {
public:
    // Explicit, so a StyledText never turns into an element by accident.
    explicit LMRModuleElementText(StyledText attributedString)
        : m_attributedString(std::move(attributedString)) {}

    // The run as read from the lesson file.
    const StyledText& attributedString() const { return m_attributedString; }
    QString description() const override;

private:
    // Fixed at construction.
    StyledText m_attributedString;
};

} // namespace quillo
