/*
 * Shrinks a window's size to fit the screen's room, less the frame allowance.
 */
#include "gui/app/WindowFit.h"

namespace quillo {

QSizeF WindowFit::fittedSize(QSizeF window, QSizeF available) {
    const QSizeF room = available - frameAllowance;
    return room.isEmpty() ? window : window.boundedTo(room);
}

} // namespace quillo
