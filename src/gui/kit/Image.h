#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSizeF>
#include <QString>

namespace quillo {

// Image helpers.
//
// Mapping of the platform extensions this class stands for:
//   UIImage(Tavo)   -> imageWithColor, tintedImageWithColor (with and without a blend mode),
//                      tintedGradientImageWithColor
//   UIImage(Quillo) -> greyScale
//   UIImage imageNamed: -> named (the bundle's "resources/images/<name>.svg", else ".png")
//
// Images carry their scale as the device pixel ratio: an image of 40 x 40 pixels at ratio 2 is
// 20 x 20 points.
class Image {
public:
    // One point (one pixel at scale 1) filled with the colour, for stretchable backgrounds.
    static QImage imageWithColor(const QColor& color);
    // A new image of the same size and scale, not opaque: the colour fills it, then the image is
    // drawn over it with the blend mode.
    static QImage tintedImageWithColor(const QImage& image, const QColor& color,
                                       QPainter::CompositionMode blendMode);
    // Destination-in: the colour takes the image's shape and transparency.
    static QImage tintedImageWithColor(const QImage& image, const QColor& color);
    // Overlay: the colour keeps the image's shading.
    static QImage tintedGradientImageWithColor(const QImage& image, const QColor& color);
    // A grey copy with the same transparency, one pixel per pixel of the source at scale 1 (so a
    // 100 x 50 point image at scale 2 gives 200 x 100 points). A null image gives a null image.
    static QImage greyScale(const QImage& image);

    // The bundle image of that name at its own size, drawn for the screen's pixel density; a null
    // image when there is none.
    static QImage named(const QString& name);
    // The same drawn to fill the given size in points (an SVG stays sharp at any size). What is
    // drawn is kept in memory for the next use at the same size and density.
    static QImage named(const QString& name, QSizeF size);
};

} // namespace quillo
