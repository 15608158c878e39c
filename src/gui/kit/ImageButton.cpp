/*
 * Paints a bundle image centred in the button, sizes the button to the image in points and lays
 * its focus ring inside its edges.
 */
#include "gui/kit/ImageButton.h"

#include "gui/kit/Image.h"

#include <QPainter>

namespace quillo {

ImageButton::ImageButton(const QString& imageName, QWidget* parent)
    : PlainButton(parent), m_image(Image::named(imageName)) {
    setFocusPolicy(Qt::TabFocus);
}

QSize ImageButton::sizeHint() const {
    return imageSize().toSize();
}

QSizeF ImageButton::imageSize() const {
    // Dividing by the pixel ratio gives points: 40x40 pixels at ratio 2 is 20x20.
    return QSizeF(m_image.size()) / m_image.devicePixelRatio();
}

void ImageButton::paintContent(QPainter& painter) {
    const QSizeF size = imageSize();
    const QPointF origin((width() - size.width()) / 2, (height() - size.height()) / 2);
    painter.drawImage(QRectF(origin, size), m_image);
}

FocusRing::Outline ImageButton::focusRingOutline() const {
    return FocusRing::inside(this, focusRingRadius);
}

} // namespace quillo
