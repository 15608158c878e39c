/*
 * Draws SVG bytes into a transparent image at the requested or natural size, or returns a null
 * image for unreadable data.
 */
#include "QtSvgDrawing.h"

#include <QPainter>
#include <QSvgRenderer>

namespace quillo {

QImage QtSvgDrawing::draw(const QByteArray& svg, std::optional<QSizeF> size, qreal ratio) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    // Pixels are the logical size times the ratio: 100×50 at ratio 2 gives 200×100.
    QImage image((size.value_or(QSizeF(renderer.defaultSize())) * ratio).toSize(),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace quillo
