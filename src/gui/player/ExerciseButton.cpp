#include "gui/player/ExerciseButton.h"

#include "gui/kit/KeyboardFocus.h"

#include <QKeyEvent>

namespace quillo {

ExerciseButton::ExerciseButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // The owner's layout gives the size; a button's own policy would fix its height.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

FocusRing::Outline ExerciseButton::focusRingOutline() const {
    return FocusRing::inside(this);
}

void ExerciseButton::keyPressEvent(QKeyEvent* event) {
    QList<QWidget*> group;
    if (parentWidget()) {
        for (QObject* sibling : parentWidget()->children()) {
            if (auto* button = qobject_cast<ExerciseButton*>(sibling))
                group.append(button);
        }
    }
    if (KeyboardFocus::stepFocus(group, event, Qt::Key_Up, Qt::Key_Down) ||
        KeyboardFocus::stepFocus(group, event, Qt::Key_Left, Qt::Key_Right))
        return;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Down:
    case Qt::Key_Right:
        // At the group's end the lesson scrolls.
        event->ignore();
        return;
    default:
        QAbstractButton::keyPressEvent(event);
    }
}

} // namespace quillo
