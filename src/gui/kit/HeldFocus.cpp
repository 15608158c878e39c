/*
 * Parks the focus on a holder during a rebuild, noting whether it was ringed, then passes it to
 * the replacement with that ring.
 */
#include "gui/kit/HeldFocus.h"

#include "gui/kit/KeyboardFocus.h"

#include <QApplication>

#include <utility>

namespace quillo {

bool HeldFocus::hold(const QWidget* view, QWidget* holder) {
    QWidget* focused = QApplication::focusWidget();
    if (!view || !view->isAncestorOf(focused))
        return false;
    m_ring = KeyboardFocus::showsRing(focused);
    m_holder = holder;
    holder->setFocus(Qt::OtherFocusReason);
    return true;
}

void HeldFocus::handTo(QWidget* successor) {
    // Clearing the holder first makes isHeld false even when nothing is handed on.
    QWidget* holder = std::exchange(m_holder, nullptr);
    if (holder && holder->hasFocus() && successor && successor->focusPolicy() != Qt::NoFocus)
        KeyboardFocus::giveFocus(successor, m_ring);
}

} // namespace quillo
