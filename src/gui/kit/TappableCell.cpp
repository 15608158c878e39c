#include "gui/kit/TappableCell.h"

#include "gui/kit/ReturnKeyClick.h"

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
    ReturnKeyClick::install(this);
}

bool TappableCell::showsFocusFor(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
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

void TappableCell::focusInEvent(QFocusEvent* event) {
    QAbstractButton::focusInEvent(event);
    m_showsFocus = showsFocusFor(event->reason());
    update();
}

void TappableCell::focusOutEvent(QFocusEvent* event) {
    QAbstractButton::focusOutEvent(event);
    m_showsFocus = false;
    update();
}

void TappableCell::paintFocusRing(QPainter& painter, const QRectF& rect, double radius,
                                  const QColor& color) const {
    if (m_showsFocus)
        FocusRing::paint(painter, rect, radius, color);
}

} // namespace quillo
