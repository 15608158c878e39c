/*
 * An event filter, owned by the button it watches, turns Return and Enter presses into one click
 * and consumes them. Every other event passes through.
 */
#include "gui/kit/ReturnKeyClick.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace quillo {

void ReturnKeyClick::install(QAbstractButton* button) {
    button->installEventFilter(new ReturnKeyClick(button));
}

bool ReturnKeyClick::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // A held key clicks once.
            if (!key->isAutoRepeat())
                static_cast<QAbstractButton*>(watched)->click();
            // Repeated presses from a held key are consumed too, so they never reach the parent.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quillo
