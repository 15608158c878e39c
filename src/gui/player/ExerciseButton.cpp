/*
 * A tappable cell whose arrow keys step through its sibling exercise buttons.
 */
#include "gui/player/ExerciseButton.h"

namespace quillo {

ExerciseButton::ExerciseButton(QWidget* parent) : TappableCell(parent) {
    setStepsWithArrows(true);
}

} // namespace quillo
