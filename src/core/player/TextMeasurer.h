#pragma once

#include "core/style/StyledText.h"

#include <QSizeF>

#include <optional>

namespace quillo {

// What the text-module layout needs measured, in points; the screen answers with its fonts and
// views. Every answer must depend on its arguments alone, and a longer piece of a text is never
// narrower than a shorter piece it begins with.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // The width of the text on one line, as a label sized to fit shows it; 0 for no text.
    virtual double textWidth(const StyledText& text) const = 0;
    // The height of that label: the line height of its tallest font; 0 for no text.
    virtual double lineHeight(const StyledText& text) const = 0;
    // The fitting size of the input view (its width is fixed by the layout).
    virtual QSizeF inputViewSize() const = 0;
    // The fitting size of the selection gap showing the chosen text, or its placeholder when
    // none is chosen.
    virtual QSizeF selectionViewSize(const std::optional<StyledText>& selectedText) const = 0;
};

} // namespace quillo
