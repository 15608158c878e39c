/*
 * Draws a label's single line with a right-hand ellipsis when the line is wider than the contents
 * rect. Otherwise, and for wrapped text or a pixmap, QLabel paints as usual.
 */
#include "gui/kit/ElidingLabel.h"

#include <QPainter>

namespace quillo {

QString ElidingLabel::shownText() const {
    return elides() ? fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width())
                    : text();
}

// Measured in the label's own font against contentsRect, so the label's margins narrow the room
// available.
bool ElidingLabel::elides() const {
    return !wordWrap() && pixmap().isNull() &&
           fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

void ElidingLabel::paintEvent(QPaintEvent* event) {
    if (!elides()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), int(alignment()), shownText());
}

} // namespace quillo
