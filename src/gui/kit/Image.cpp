#include "gui/kit/Image.h"

#include "core/platform/Bundle.h"

#include <QGuiApplication>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <optional>

namespace quillo {

namespace {
const QString kImagesDirectory = QStringLiteral("resources/images");

QImage drawn(const QString& path, std::optional<QSizeF> size, qreal ratio) {
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    QImage image((size.value_or(QSizeF(renderer.defaultSize())) * ratio).toSize(),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    image.setDevicePixelRatio(ratio);
    return image;
}

QImage fromPng(const QString& path, std::optional<QSizeF> size, qreal ratio) {
    QImage image(path);
    if (size && !image.isNull()) {
        image =
            image.scaled((*size * ratio).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        image.setDevicePixelRatio(ratio);
    }
    return image;
}

// Drawn images are kept in Qt's pixmap cache, as the same icons appear on many rows and bars; the
// key is the file, so a bundle moved elsewhere (tests do) never serves an older picture.
QImage loaded(const QString& name, std::optional<QSizeF> size) {
    const QString svg = Bundle::pathForResource(name, QStringLiteral("svg"), kImagesDirectory);
    const QString path =
        svg.isEmpty() ? Bundle::pathForResource(name, QStringLiteral("png"), kImagesDirectory)
                      : svg;
    if (path.isEmpty())
        return {};
    const qreal ratio = qGuiApp->devicePixelRatio();
    const QString key = QStringLiteral("%1|%2x%3|%4")
                            .arg(path)
                            .arg(size ? size->width() : -1)
                            .arg(size ? size->height() : -1)
                            .arg(ratio);
    QPixmap kept;
    if (!QPixmapCache::find(key, &kept)) {
        kept = QPixmap::fromImage(svg.isEmpty() ? fromPng(path, size, ratio)
                                                : drawn(path, size, ratio));
        QPixmapCache::insert(key, kept);
    }
    // Shares the kept pixels: every caller of the same picture gets the same image.
    return kept.toImage();
}
} // namespace

QImage Image::imageWithColor(const QColor& color) {
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

QImage Image::tintedImageWithColor(const QImage& image, const QColor& color,
                                   QPainter::CompositionMode blendMode) {
    QImage tinted(image.size(), QImage::Format_ARGB32_Premultiplied);
    // The ratio is set before painting: the painter works in points, so a target still at ratio 1
    // would receive a ratio-2 source on its top-left quarter only.
    tinted.setDevicePixelRatio(image.devicePixelRatio());
    tinted.fill(color);
    QPainter painter(&tinted);
    painter.setCompositionMode(blendMode);
    painter.drawImage(0, 0, image);
    painter.end();
    return tinted;
}

QImage Image::tintedImageWithColor(const QImage& image, const QColor& color) {
    return tintedImageWithColor(image, color, QPainter::CompositionMode_DestinationIn);
}

QImage Image::tintedGradientImageWithColor(const QImage& image, const QColor& color) {
    return tintedImageWithColor(image, color, QPainter::CompositionMode_Overlay);
}

QImage Image::greyScale(const QImage& image) {
    if (image.isNull())
        return {};
    QImage grey = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int level = qGray(line[x]);
            line[x] = qRgba(level, level, level, qAlpha(line[x]));
        }
    }
    grey.setDevicePixelRatio(1.0);
    return grey;
}

QImage Image::named(const QString& name) {
    return loaded(name, std::nullopt);
}

QImage Image::named(const QString& name, QSizeF size) {
    return loaded(name, size);
}

} // namespace quillo
