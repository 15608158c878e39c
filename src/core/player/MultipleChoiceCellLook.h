#pragma once

#include "core/style/Color.h"

#include <optional>

namespace quillo {

// How one option card of the multiple-choice exercise looks: a ticked card is sky blue with
// white text; once the correct answers are shown, every correct option carries a checkmark in
// the card's tint (white on a ticked card, black on an unticked one).
struct MultipleChoiceCellLook {
    Color background;
    // None: the option's text keeps its own colours.
    std::optional<Color> textColor;
    // None: no checkmark.
    std::optional<Color> checkmarkColor;

    static MultipleChoiceCellLook forState(bool selected, bool showAnswers, bool correct);

    bool operator==(const MultipleChoiceCellLook&) const = default;
};

} // namespace quillo
