#pragma once

#include "gui/kit/FocusRing.h"

#include <QAbstractButton>

namespace quillo {

// A cell, row or card that the learner taps as a whole. Being a button, it clicks on a release
// inside after a press inside (a press that a scroll takes over never clicks), takes the keyboard
// focus, clicks on Space, Return and Enter and is a button to accessibility. The arrow keys are
// left to the view around it, so that a focused row does not stop its list from scrolling or
// moving the focus to the next row. Its focus ring lies just inside its edges (focusRingOutline(),
// which a cell of another shape overrides).
class TappableCell : public QAbstractButton, public FocusRing::Shape {
    Q_OBJECT
public:
    explicit TappableCell(QWidget* parent = nullptr);

    FocusRing::Outline focusRingOutline() const override;

protected:
    // The cell's own views draw it; subclasses that paint override this.
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace quillo
