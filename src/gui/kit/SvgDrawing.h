#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QtPlugin>

#include <optional>

namespace quillo {

// Draws SVG pictures. QtSvg lives in a plugin loaded with the first picture drawn, so that a
// start whose pictures are all kept in the cache folder never maps it.
class SvgDrawing {
public:
    virtual ~SvgDrawing() = default;

    // The picture drawn to fill the size in points (its own size without one) at the pixel
    // ratio; a null image when the data is no picture.
    virtual QImage draw(const QByteArray& svg, std::optional<QSizeF> size, qreal ratio) = 0;
};

} // namespace quillo

#define QuilloSvgDrawing_iid "org.quillo.SvgDrawing/1.0"
Q_DECLARE_INTERFACE(quillo::SvgDrawing, QuilloSvgDrawing_iid)
