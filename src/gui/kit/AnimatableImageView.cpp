/*
 * Holds a QImage and stretches it over the view through AnimatableView's paintContent hook, which
 * supplies the fading and scaling; only the constructor sizes the view to the picture.
 */
#include "gui/kit/AnimatableImageView.h"

#include <QPainter>

namespace quillo {

AnimatableImageView::AnimatableImageView(const QImage& image, QWidget* parent)
    : AnimatableView(parent), m_image(image) {
    resize(sizeHint());
}

void AnimatableImageView::setImage(const QImage& image) {
    m_image = image;
    update();
}

QSize AnimatableImageView::sizeHint() const {
    // In points: a 50×50 image at device pixel ratio 2 gives 25×25.
    return m_image.deviceIndependentSize().toSize();
}

void AnimatableImageView::paintContent(QPainter& painter) {
    if (!m_image.isNull())
        painter.drawImage(QRectF(rect()), m_image);
}

} // namespace quillo
