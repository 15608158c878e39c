#pragma once

#include <QAbstractButton>

namespace quillo {

// A piece of an exercise that the learner taps: an option card, the gap of an inline selection.
// As a button it takes the keyboard focus, which its paintEvent shows with paintFocusRing; a
// click, Space and Return click it; the arrow keys move the focus to the previous or next
// button of its group (the exercise buttons that share its parent), so a row of options is
// walked without the Tab key.
class ExerciseButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit ExerciseButton(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The ring inside `rect` while the button has the focus.
    void paintFocusRing(QPainter& painter, const QRectF& rect, double radius = 0) const;

private:
    // The nearest button of the group in that direction that can take the focus; none at the
    // group's end.
    ExerciseButton* neighbour(int step) const;
};

} // namespace quillo
