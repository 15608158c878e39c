/*
 * Paints the widget as one rounded rectangle, filled and optionally outlined, and can cut the
 * widget and its children to that shape with a mask. The mask is rebuilt when clipping is toggled
 * and on every resize, because it is computed from the current rect().
 */
#include "gui/screens/RoundedCardView.h"

#include <QPainter>
#include <QPainterPath>

namespace quillo {

RoundedCardView::RoundedCardView(const QColor& color, double cornerRadius, QWidget* parent)
    : QWidget(parent), m_color(color), m_cornerRadius(cornerRadius) {}

void RoundedCardView::setBorder(double width, const QColor& color) {
    m_borderWidth = width;
    m_borderColor = color;
    update();
}

void RoundedCardView::setClipsToBounds(bool clips) {
    m_clipsToBounds = clips;
    updateMask();
}

void RoundedCardView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateMask();
}

void RoundedCardView::updateMask() {
    if (!m_clipsToBounds) {
        clearMask();
        return;
    }
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

void RoundedCardView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A border lies inside the bounds, as a layer's border does.
    const double inset = m_borderWidth / 2;
    const QRectF bounds = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.setPen(m_borderWidth > 0 ? QPen(m_borderColor, m_borderWidth) : Qt::NoPen);
    painter.setBrush(m_color);
    // The pen straddles its path, so moving the path in by half the width keeps the stroke inside
    // rect(). The radius shrinks by the same amount so the stroke's outer edge keeps the full
    // radius: for width 2 and radius 12 the path is inset 1 with radius 11.
    painter.drawRoundedRect(bounds, m_cornerRadius - inset, m_cornerRadius - inset);
}

} // namespace quillo
