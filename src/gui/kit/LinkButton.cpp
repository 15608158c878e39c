/*
 * Draws a button as its single-line title, optionally shrinking the font when the text is wider
 * than the button.
 */
#include "gui/kit/LinkButton.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quillo {

LinkButton::LinkButton(QWidget* parent) : PlainButton(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void LinkButton::setTitleColor(const QColor& color) {
    m_titleColor = color;
    update();
}

void LinkButton::setTitleAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

void LinkButton::setAdjustsFontSizeToFitWidth(bool adjusts) {
    m_adjustsFontSize = adjusts;
    update();
}

QFont LinkButton::titleFont() const {
    QFont shown = font();
    const double natural = QFontMetricsF(shown).horizontalAdvance(text());
    // A zero text advance is returned unchanged, which also keeps the division below from dividing
    // by zero.
    if (!m_adjustsFontSize || natural <= width() || natural <= 0)
        return shown;
    // For example, text 200 wide in a 150-wide button gives scale 0.75, so a 16-pixel font becomes
    // 12; at width 50 the scale 0.25 is raised to 0.5, giving 8.
    const double scale = std::max(minimumFontScale, width() / natural);
    shown.setPixelSize(std::max(1, int(std::floor(QFontInfo(font()).pixelSize() * scale))));
    return shown;
}

QSize LinkButton::sizeHint() const {
    const QFontMetricsF metrics(font());
    // The hint is the unshrunk title's size, rounded up.
    return {int(std::ceil(metrics.horizontalAdvance(text()))), int(std::ceil(metrics.height()))};
}

void LinkButton::paintContent(QPainter& painter) {
    painter.setPen(m_titleColor);
    painter.setFont(titleFont());
    painter.drawText(rect(), int(m_alignment | Qt::AlignVCenter) | Qt::TextSingleLine, text());
}

} // namespace quillo
