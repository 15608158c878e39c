/*
 * A line edit that paints its own rounded background before QLineEdit draws the text, and an
 * inward border after it. The setters store a value and repaint, while text and placeholder
 * colours go through the palette.
 */
#include "gui/kit/LMRTextField.h"

#include "gui/kit/Fonts.h"

#include <QPainter>
#include <QPainterPath>

namespace quillo {

LMRTextField::LMRTextField(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    setTextMargins(textInset, textInset, textInset, textInset);
    setFont(Fonts::qfont(Font::mediumWithSize(fontSize)));
    QPalette palette = this->palette();
    // The field draws its own background, so the style's must not show.
    palette.setColor(QPalette::Base, Qt::transparent);
    setPalette(palette);
    setTextColor(Qt::white);
}

void LMRTextField::setBorderWidth(double width) {
    m_borderWidth = width;
    update();
}

void LMRTextField::setBorderColor(const QColor& color) {
    m_borderColor = color;
    update();
}

void LMRTextField::setCornerRadius(double radius) {
    m_cornerRadius = radius;
    update();
}

void LMRTextField::setBackgroundColor(const QColor& color) {
    m_backgroundColor = color;
    update();
}

void LMRTextField::setTextColor(const QColor& color) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, color);
    setPalette(palette);
}

void LMRTextField::setPlaceholderColor(const QColor& color) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::PlaceholderText, color);
    setPalette(palette);
}

FocusRing::Outline LMRTextField::focusRingOutline() const {
    return FocusRing::around(this, m_cornerRadius);
}

QPainterPath LMRTextField::outline() const {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
    return path;
}

void LMRTextField::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // This painter is scoped to end before the base paint opens its own painter on the same
        // widget.
        painter.fillPath(outline(), m_backgroundColor);
    }
    QLineEdit::paintEvent(event);
    // No border is drawn when the width is not positive or the colour is fully transparent.
    if (m_borderWidth <= 0 || m_borderColor.alpha() == 0)
        return;
    // The outline lies inside the bounds, as a layer border does.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(outline());
    // The pen is centred on the path, and clipping to that path cuts its outer half, so a width of
    // 1 uses a 2-pixel pen and leaves 1 pixel inside.
    painter.setPen(QPen(m_borderColor, 2 * m_borderWidth));
    painter.drawPath(outline());
}

} // namespace quillo
