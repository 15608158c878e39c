#pragma once

#include "gui/kit/FocusRing.h"

#include <QAbstractButton>

namespace quillo {

// A cell, row, card or answer that the learner taps as a whole. Being a button, it clicks on a
// release inside after a press inside (a press that a scroll takes over never clicks), takes the
// keyboard focus with a pointing hand over it, is pressed by the keys KeyboardFocus gives every
// button and is a button to accessibility. Its size is the one its list or layout gives it. Its
// focus ring lies just inside its edges (focusRingOutline(), which a cell of another shape
// overrides).
//
// The arrow keys are left to the view around it, so that a focused row does not stop its list
// from scrolling or moving the focus to the next row; a cell that steps with the arrows (an
// exercise's options) moves the focus to the neighbour that does too, before, after, above or
// below it among its siblings, and leaves the arrows to the view around it at the group's end.
class TappableCell : public QAbstractButton, public FocusRing::Shape {
    Q_OBJECT
public:
    explicit TappableCell(QWidget* parent = nullptr);

    FocusRing::Outline focusRingOutline() const override;

    bool stepsWithArrows() const { return m_stepsWithArrows; }
    void setStepsWithArrows(bool steps) { m_stepsWithArrows = steps; }

protected:
    // The cell's own views draw it; subclasses that paint override this.
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_stepsWithArrows = false;
};

} // namespace quillo
