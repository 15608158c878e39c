#pragma once

#include "gui/kit/TappableCell.h"

namespace quillo {

// A piece of an exercise that the learner taps: an option card, the gap of an inline selection.
// A cell whose arrow keys step to the previous or next exercise button of its group (those that
// share its parent), so a row of options is walked without the Tab key.
class ExerciseButton : public TappableCell {
    Q_OBJECT
public:
    explicit ExerciseButton(QWidget* parent = nullptr);
};

} // namespace quillo
