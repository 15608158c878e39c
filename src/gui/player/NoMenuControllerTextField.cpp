/*
 * A line edit that shows no context menu, draws its own caret over the platform's while focused,
 * and gives its parent box as its focus ring.
 */
#include "gui/player/NoMenuControllerTextField.h"

#include <QPainter>

namespace quillo {

NoMenuControllerTextField::NoMenuControllerTextField(QWidget* parent) : QLineEdit(parent) {
    setContextMenuPolicy(Qt::NoContextMenu);
}

void NoMenuControllerTextField::setCaretColor(const QColor& color) {
    m_caretColor = color;
    update();
}

FocusRing::Outline NoMenuControllerTextField::focusRingOutline() const {
    if (!parentWidget())
        return FocusRing::around(this);
    // The parent's rectangle is moved into this field's coordinates: a field at (10, 6) in its
    // parent gets an outline starting at (-10, -6), with radius 0.
    return {QRectF(parentWidget()->rect()).translated(-pos()), 0};
}

void NoMenuControllerTextField::mousePressEvent(QMouseEvent* event) {
    // Activation comes before the base press handler, so the focus that press gives goes to an
    // active window.
    if (!window()->isActiveWindow())
        window()->activateWindow();
    QLineEdit::mousePressEvent(event);
}

void NoMenuControllerTextField::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!hasFocus())
        return;
    // The platform's caret blinks in black at the middle of the cursor rectangle: this one lies
    // over it.
    const QRect around = cursorRect();
    QPainter painter(this);
    // The bar starts at the horizontal centre of the cursor rectangle and is one point shorter
    // than that rectangle.
    painter.fillRect(QRect(around.center().x(), around.top(), caretWidth, around.height() - 1),
                     m_caretColor);
}

} // namespace quillo
