/*
 * Paints the button by handing a painter to the subclass's paintContent(), with opacity dropped to
 * pressedOpacity while isDown().
 */
#include "gui/kit/PlainButton.h"

#include <QPainter>

namespace quillo {

PlainButton::PlainButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
}

void PlainButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (isDown())
        painter.setOpacity(pressedOpacity);
    paintContent(painter);
}

} // namespace quillo
