/*
 * Adds an outline to LMRButton by stroking the same clip path after the base button has painted.
 * setTintColor feeds one colour both to the outline and to the normal title colour, which the base
 * class spreads to every state.
 */
#include "gui/kit/LMRBorderedButton.h"

#include <QPainter>

namespace quillo {

LMRBorderedButton::LMRBorderedButton(QWidget* parent) : LMRBorderedButton(QString(), {}, parent) {}

LMRBorderedButton::LMRBorderedButton(const QString& title, Action action, QWidget* parent)
    : LMRButton(title, std::move(action), parent) {
    setCornerRadius(defaultCornerRadius);
}

void LMRBorderedButton::setTintColor(const QColor& color) {
    m_tintColor = color;
    setBorderColor(color);
    setTitleNormalColor(color);
}

void LMRBorderedButton::setBorderColor(const QColor& color) {
    m_borderColor = color;
    update();
}

void LMRBorderedButton::setBorderWidth(double width) {
    m_borderWidth = width;
    update();
}

void LMRBorderedButton::paintEvent(QPaintEvent* event) {
    LMRButton::paintEvent(event);
    if (!m_borderColor.isValid() || m_borderWidth <= 0)
        return;
    // The outline lies inside the bounds, as a layer border does.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(clipPath());
    // The pen is doubled because the clip removes the outer half of a stroke centred on the path;
    // a border width of 1 gives a pen 2 wide, which leaves 1 visible inside.
    QPen pen(m_borderColor, 2 * m_borderWidth);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(clipPath());
}

} // namespace quillo
