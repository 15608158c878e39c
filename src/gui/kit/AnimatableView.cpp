/*
 * Base of views that fade and scale. The setters store alpha, clamped to 0–1, and scale, then
 * repaint; paintEvent applies the opacity and a scale about the centre before it hands the painter
 * to the subclass's paintContent.
 */
#include "gui/kit/AnimatableView.h"

#include <QPainter>

#include <algorithm>

namespace quillo {

AnimatableView::AnimatableView(QWidget* parent) : QWidget(parent) {}

void AnimatableView::setAlpha(double alpha) {
    alpha = std::clamp(alpha, 0.0, 1.0);
    // An unchanged value skips the attribute change and the repaint.
    if (alpha == m_alpha)
        return;
    m_alpha = alpha;
    // What is not drawn is not there to click: what lies beneath gets the clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents, alpha == 0);
    update();
}

void AnimatableView::setScale(double scale) {
    if (scale == m_scale)
        return;
    m_scale = scale;
    update();
}

void AnimatableView::paintEvent(QPaintEvent*) {
    // A fully faded view paints nothing, and paintContent is not called.
    if (m_alpha <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(m_alpha);
    if (m_scale != 1) {
        // Moving the origin to the centre, scaling, and moving it back scales about the centre: at
        // 0.5, a 100×100 view draws into 25–75 on each axis.
        const QPointF centre = QRectF(rect()).center();
        painter.translate(centre);
        painter.scale(m_scale, m_scale);
        painter.translate(-centre);
    }
    paintContent(painter);
}

} // namespace quillo
