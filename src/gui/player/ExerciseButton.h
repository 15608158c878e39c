#pragma once

#include "gui/kit/FocusRing.h"

#include <QAbstractButton>

namespace quillo {

// A piece of an exercise that the learner taps: an option card, the gap of an inline selection.
// As a button it takes the keyboard focus (its ring lies inside its edges unless a subclass
// shapes it); a click, Space and Return click it; the arrow keys move the focus to the previous
// or next button of its group (the exercise buttons that share its parent), so a row of options
// is walked without the Tab key.
class ExerciseButton : public QAbstractButton, public FocusRing::Shape {
    Q_OBJECT
public:
    explicit ExerciseButton(QWidget* parent = nullptr);

    FocusRing::Outline focusRingOutline() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace quillo
