/*
 * Maps an option card's selection and answer state to its colours.
 */
#include "core/player/MultipleChoiceCellLook.h"

namespace quillo {

MultipleChoiceCellLook MultipleChoiceCellLook::forState(bool selected, bool showAnswers,
                                                        bool correct) {
    const Color tint = selected ? Color::white(1) : Color::white(0);
    MultipleChoiceCellLook look;
    look.background = selected ? Color::brightSkyBlue() : Color::white(1);
    if (selected)
        look.textColor = tint;
    // An unticked correct option takes the tint `white(0)` for its checkmark.
    if (showAnswers && correct)
        look.checkmarkColor = tint;
    return look;
}

} // namespace quillo
