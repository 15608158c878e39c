/*
 * Paints a blurred, darkened backdrop. takePicture renders into an image the window's background
 * and the window's children stacked before this view's layer, then shrinks that image. paintEvent
 * stretches it back smoothly and lays a translucent black fill on top. The picture is taken again
 * only when the view's size differs from m_picturedSize.
 */
#include "gui/kit/DarkBlurView.h"

#include <QMouseEvent>
#include <QPainter>

namespace quillo {

DarkBlurView::DarkBlurView(QWidget* parent) : QWidget(parent) {}

void DarkBlurView::takePicture() {
    // Recorded before any early return, so a view that is not in a layer is not pictured again on
    // every paint.
    m_picturedSize = size();
    m_backdrop = QImage();
    // The layer is the window's child that holds this view; the window's children before it lie
    // beneath it.
    QWidget* window = this->window();
    QWidget* layer = this;
    while (layer != window && layer->parentWidget() != window)
        layer = layer->parentWidget();
    // Happens only when the view is itself the window; the backdrop then stays empty and paint
    // draws just the darkening.
    if (layer == window)
        return;
    const qreal ratio = devicePixelRatioF();
    QImage picture(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QPoint origin = mapTo(window, QPoint());
    // Offset by the view's position in the window so the image's origin lines up with the view's
    // top-left corner.
    window->render(&painter, -origin, QRegion(), QWidget::DrawWindowBackground);
    for (QObject* child : window->children()) {
        // children() is in stacking order, so the loop stops at the layer and draws only the
        // siblings below it.
        if (child == layer)
            break;
        auto* beneath = qobject_cast<QWidget*>(child);
        if (beneath && beneath->isVisible() && !beneath->isWindow())
            beneath->render(&painter, beneath->pos() - origin);
    }
    painter.end();
    // Shrinking averages neighbouring pixels away; the smooth stretch at drawing blurs the rest.
    const QSize small = (QSizeF(size()) / blurReach).toSize().expandedTo(QSize(1, 1));
    m_backdrop = picture.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void DarkBlurView::paintEvent(QPaintEvent*) {
    if (m_picturedSize != size())
        takePicture();
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_backdrop.isNull())
        painter.drawImage(rect(), m_backdrop);
    QColor dark = Qt::black;
    dark.setAlphaF(float(darkening));
    painter.fillRect(rect(), dark);
}

void DarkBlurView::mousePressEvent(QMouseEvent* event) {
    // Accepting the press keeps it from reaching widgets beneath and makes this view receive the
    // release.
    event->accept();
}

void DarkBlurView::mouseReleaseEvent(QMouseEvent* event) {
    // Reports a tap only for a left-button release that ends inside the view.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

} // namespace quillo
