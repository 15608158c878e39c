/*
 * Saves a window's focus widget and ring state, then gives focus back there or, when it is gone,
 * hidden or disabled, to a fallback.
 */
#include "gui/kit/FocusReturn.h"

#include "gui/kit/KeyboardFocus.h"

namespace quillo {

void FocusReturn::remember(const QWidget* window) {
    // A null window remembers nothing, so giveBack goes straight to the fallback.
    m_widget = window ? window->focusWidget() : nullptr;
    m_ring = KeyboardFocus::showsRing(m_widget);
}

QWidget* FocusReturn::giveBack(QWidget* fallback) {
    QWidget* target = m_widget;
    bool ring = m_ring;
    if (!target || !target->isVisible() || !target->isEnabled()) {
        target = fallback;
        ring = ring && KeyboardFocus::isStop(fallback);
    }
    if (target)
        KeyboardFocus::giveFocus(target, ring);
    return target;
}

} // namespace quillo
