/*
 * Stands in for a widget during transitions. snapshot() lays the view out at a given size, grabs
 * it into a pixmap, and puts a new view showing that pixmap over the parent's top-left corner,
 * raised above its siblings. Opacity, scale and corner radius change only the painting; setting
 * the centre moves the widget itself. Mouse events pass through to whatever is underneath.
 */
#include "gui/kit/LMRSnapshotView.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

namespace quillo {

LMRSnapshotView* LMRSnapshotView::snapshot(QWidget* view, QSize size, QWidget* parent) {
    // The real view is resized too and keeps that size afterwards.
    view->resize(size);
    // Pending layout requests are handled first, so the picture shows the view laid out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    auto* snapshot = new LMRSnapshotView(view->grab(), parent);
    snapshot->setGeometry(QRect(QPoint(0, 0), size));
    snapshot->show();
    snapshot->raise();
    return snapshot;
}

LMRSnapshotView::LMRSnapshotView(const QPixmap& picture, QWidget* parent)
    : QWidget(parent), m_picture(picture) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LMRSnapshotView::setOpacity(double opacity) {
    m_opacity = opacity;
    update();
}

void LMRSnapshotView::setScale(double scale) {
    m_scale = scale;
    update();
}

QPointF LMRSnapshotView::center() const {
    return QRectF(geometry()).center();
}

void LMRSnapshotView::setCenter(QPointF center) {
    const QSizeF size = this->size();
    // For example, a 780 × 520 snapshot centred on (500, 1200) moves its top-left to (110, 940).
    // toPoint() rounds half points.
    move((center - QPointF(size.width() / 2, size.height() / 2)).toPoint());
}

void LMRSnapshotView::setCornerRadius(double radius) {
    m_cornerRadius = radius;
    update();
}

void LMRSnapshotView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setOpacity(m_opacity);
    const QRectF area = rect();
    // Scales about the centre. Scale 0.5 on a 780-wide snapshot draws it 390 wide, still centred.
    painter.translate(area.center());
    painter.scale(m_scale, m_scale);
    painter.translate(-area.center());
    if (m_cornerRadius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(area, m_cornerRadius, m_cornerRadius);
        // The clip is set after the scale, so the rounded corners shrink and grow with the
        // picture.
        painter.setClipPath(clip);
    }
    // The whole pixmap, in its own pixels, is stretched into the widget's rect.
    painter.drawPixmap(area, m_picture, QRectF(m_picture.rect()));
}

} // namespace quillo
