#include "gui/player/ExerciseButton.h"

#include "gui/kit/FocusRing.h"

#include <QKeyEvent>

namespace quillo {

ExerciseButton::ExerciseButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // The owner's layout gives the size; a button's own policy would fix its height.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ExerciseButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat())
            click();
        return;
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Down:
    case Qt::Key_Right: {
        const bool back = event->key() == Qt::Key_Up || event->key() == Qt::Key_Left;
        if (ExerciseButton* next = neighbour(back ? -1 : 1))
            next->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        else
            event->ignore(); // At the group's end the lesson scrolls.
        return;
    }
    default:
        QAbstractButton::keyPressEvent(event);
    }
}

void ExerciseButton::paintFocusRing(QPainter& painter, const QRectF& rect, double radius) const {
    if (hasFocus())
        FocusRing::paint(painter, rect, radius);
}

ExerciseButton* ExerciseButton::neighbour(int step) const {
    const QWidget* group = parentWidget();
    if (!group)
        return nullptr;
    const QObjectList& siblings = group->children();
    for (qsizetype index = siblings.indexOf(this) + step; index >= 0 && index < siblings.size();
         index += step) {
        auto* button = qobject_cast<ExerciseButton*>(siblings[index]);
        if (button && button->isVisible() && button->isEnabled())
            return button;
    }
    return nullptr;
}

} // namespace quillo
