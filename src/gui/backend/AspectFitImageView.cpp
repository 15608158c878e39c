/*
 * Draws a named image centred in the view, scaled down to fit but never above its own size.
 * Whenever the size shown changes, it renders the image again from its name at that size rather
 * than stretching the earlier picture.
 */
#include "gui/backend/AspectFitImageView.h"

#include "gui/kit/Image.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quillo {

AspectFitImageView::AspectFitImageView(QWidget* parent) : QWidget(parent) {
    // Ignored policies let the layout give the view any size, and the image fits whatever it gets.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void AspectFitImageView::setImageName(const QString& name) {
    m_imageName = name;
    const QImage image = Image::named(name);
    m_imageSize = image.isNull() ? QSizeF() : image.deviceIndependentSize();
    // Cleared so that the next paint renders the new image.
    m_drawn = QImage();
    updateGeometry();
    update();
}

QRectF AspectFitImageView::imageRect() const {
    if (m_imageSize.isEmpty())
        return {};
    // Example: a 200x100 image in a 100x100 view gives scale min(1, 0.5, 1) = 0.5, so the frame is
    // 100x50, centred 25 points down.
    const double scale =
        std::min({1.0, width() / m_imageSize.width(), height() / m_imageSize.height()});
    // The clamp keeps the size from going negative for a view with a negative size.
    QRectF frame(QPointF(0, 0), m_imageSize * std::max(0.0, scale));
    frame.moveCenter(QRectF(rect()).center());
    return frame;
}

QSize AspectFitImageView::sizeHint() const {
    // The layout's hint is the image's own size, or invalid without an image.
    return m_imageSize.toSize();
}

void AspectFitImageView::paintEvent(QPaintEvent*) {
    const QRectF frame = imageRect();
    if (frame.isEmpty())
        return;
    // Drawn once per size shown, so a shrunken SVG stays sharp.
    if (m_drawn.isNull() || m_drawnSize != frame.size()) {
        m_drawn = Image::named(m_imageName, frame.size());
        m_drawnSize = frame.size();
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(frame, m_drawn);
}

} // namespace quillo
