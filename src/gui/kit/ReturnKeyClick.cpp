#include "ReturnKeyClick.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace quillo {

void ReturnKeyClick::install(QAbstractButton* button) {
    button->installEventFilter(new ReturnKeyClick(button));
}

bool ReturnKeyClick::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            static_cast<QAbstractButton*>(watched)->click();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quillo
