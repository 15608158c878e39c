#include "gui/kit/TappableCell.h"

#include <QKeyEvent>

namespace quillo {

TappableCell::TappableCell(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Lists and layouts give cells their size; a button's own policy would fix the height.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Filled and lettered as the view it replaces, not in a push button's colours.
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
}

FocusRing::Outline TappableCell::focusRingOutline() const {
    return FocusRing::inside(this);
}

void TappableCell::paintEvent(QPaintEvent*) {}

void TappableCell::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        // A button would move the focus; the list around the cell scrolls instead.
        event->ignore();
        return;
    default:
        QAbstractButton::keyPressEvent(event);
    }
}

} // namespace quillo
