/*
 * Keeps a shrunken copy of another widget's picture and stretches it back over this view on each
 * paint, with a black layer at the darkening alpha on top. The picture changes only when
 * captureBackdrop is called again. Presses stop here, and a left release inside the view emits
 * tapped().
 */
#include "gui/screens/DarkBlurView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace quillo {

DarkBlurView::DarkBlurView(QWidget* parent) : QWidget(parent) {}

void DarkBlurView::captureBackdrop(QWidget* behind) {
    const QImage picture = behind->grab().toImage();
    if (picture.isNull())
        return;
    // Shrinking averages neighbouring pixels away; the smooth stretch at drawing blurs the rest.
    const QSize small = (QSizeF(picture.size()) / picture.devicePixelRatio() / blurReach)
                            .toSize()
                            .expandedTo(QSize(1, 1));
    // For example, a 600 by 400 point grab becomes 50 by 33; expandedTo keeps at least one pixel
    // when the grabbed widget is tiny.
    m_backdrop = picture.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    update();
}

void DarkBlurView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // With smooth pixmap scaling the small picture is stretched with filtering rather than as
    // blocks, which is what blurs it.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_backdrop.isNull())
        painter.drawImage(rect(), m_backdrop);
    QColor dark = Qt::black;
    dark.setAlphaF(float(darkening));
    painter.fillRect(rect(), dark);
}

void DarkBlurView::mousePressEvent(QMouseEvent* event) {
    // Accepting the press makes Qt deliver the matching release here, so that tapped can fire.
    event->accept();
}

void DarkBlurView::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the view, after a drag off it, does not count as a tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

} // namespace quillo
