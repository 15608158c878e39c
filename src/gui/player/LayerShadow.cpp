#include "gui/player/LayerShadow.h"

#include <QGraphicsDropShadowEffect>
#include <QWidget>

namespace quillo {

namespace {
// The platform blurs by a Gaussian of that radius; Qt's blur radius spans about twice as far.
constexpr double blurPerRadius = 2;

QGraphicsDropShadowEffect* shadowOf(const QWidget* view) {
    return qobject_cast<QGraphicsDropShadowEffect*>(view->graphicsEffect());
}
} // namespace

void LayerShadow::apply(QWidget* view, QSizeF offset, double opacity, double radius) {
    auto* shadow = shadowOf(view);
    if (!shadow) {
        shadow = new QGraphicsDropShadowEffect(view);
        view->setGraphicsEffect(shadow);
    }
    shadow->setOffset(offset.width(), offset.height());
    shadow->setBlurRadius(radius * blurPerRadius);
    setOpacity(view, opacity);
}

void LayerShadow::setOpacity(QWidget* view, double opacity) {
    auto* shadow = shadowOf(view);
    if (!shadow)
        return;
    QColor color = Qt::black;
    color.setAlphaF(float(opacity));
    shadow->setColor(color);
    // A transparent shadow would still make the view draw through an offscreen buffer.
    shadow->setEnabled(opacity > 0);
}

double LayerShadow::opacity(const QWidget* view) {
    const auto* shadow = shadowOf(view);
    return shadow && shadow->isEnabled() ? shadow->color().alphaF() : 0;
}

} // namespace quillo
