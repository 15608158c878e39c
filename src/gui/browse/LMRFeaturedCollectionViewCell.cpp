#include "LMRFeaturedCollectionViewCell.h"

#include "kit/Image.h"

#include "content/FeaturedCarousel.h"
#include "content/LMRTutorial.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <utility>

namespace quillo {

LMRFeaturedCollectionViewCell::LMRFeaturedCollectionViewCell(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LMRFeaturedCollectionViewCell"));
    setCursor(Qt::PointingHandCursor);
}

void LMRFeaturedCollectionViewCell::setTutorial(const std::shared_ptr<LMRTutorial>& tutorial) {
    m_tutorial = tutorial;
    m_imageName = tutorial ? FeaturedCarousel::bannerImageName(tutorial->tutorialId().value_or(0))
                           : QString();
    m_image = m_imageName.isEmpty() ? QImage() : Image::named(m_imageName);
    m_covering = QImage();
    update();
}

void LMRFeaturedCollectionViewCell::setCornerRadius(double radius) {
    m_cornerRadius = radius;
    update();
}

void LMRFeaturedCollectionViewCell::paintEvent(QPaintEvent*) {
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    // Aspect fill: the banner covers the card and is cut where it overflows. It is drawn anew at
    // the covering size whenever the card's size changes, so a vector banner stays sharp.
    const QSizeF natural = m_image.deviceIndependentSize();
    const double scale =
        std::max(double(width()) / natural.width(), double(height()) / natural.height());
    const QSizeF covering = natural * scale;
    if (m_covering.isNull() || m_coveringSize != covering) {
        m_covering = Image::named(m_imageName, covering);
        m_coveringSize = covering;
    }

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
    painter.setClipPath(clip);
    const QPointF origin((width() - covering.width()) / 2, (height() - covering.height()) / 2);
    painter.drawImage(QRectF(origin, covering), m_covering);
}

void LMRFeaturedCollectionViewCell::mousePressEvent(QMouseEvent* event) {
    event->accept();
    m_pressed = event->button() == Qt::LeftButton;
}

void LMRFeaturedCollectionViewCell::mouseReleaseEvent(QMouseEvent* event) {
    const bool pressed = std::exchange(m_pressed, false);
    if (pressed && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

} // namespace quillo
