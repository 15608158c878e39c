#include "Image.h"

#include "platform/Bundle.h"

#include <QCache>
#include <QGuiApplication>
#include <QSvgRenderer>

#include <mutex>
#include <optional>

namespace quillo {

namespace {
const QString kImagesDirectory = QStringLiteral("resources/images");
// Room for the drawn images kept, in kilobytes.
constexpr int kCacheKilobytes = 16 * 1024;

QImage drawn(QSvgRenderer& renderer, QSizeF size, qreal ratio) {
    QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    image.setDevicePixelRatio(ratio);
    return image;
}

QImage fromFile(const QString& path, std::optional<QSizeF> size, qreal ratio) {
    if (path.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer renderer(path);
        if (!renderer.isValid())
            return {};
        return drawn(renderer, size.value_or(QSizeF(renderer.defaultSize())), ratio);
    }
    QImage image(path);
    if (size && !image.isNull()) {
        image =
            image.scaled((*size * ratio).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        image.setDevicePixelRatio(ratio);
    }
    return image;
}

// Drawn images are kept, as the same icons appear on many rows and bars; the key is the file, so
// a bundle moved elsewhere (tests do) never serves an older picture.
QImage loaded(const QString& name, std::optional<QSizeF> size) {
    QString path = Bundle::pathForResource(name, QStringLiteral("svg"), kImagesDirectory);
    if (path.isEmpty())
        path = Bundle::pathForResource(name, QStringLiteral("png"), kImagesDirectory);
    if (path.isEmpty())
        return {};
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    const QString key = QStringLiteral("%1|%2x%3|%4")
                            .arg(path)
                            .arg(size ? size->width() : -1)
                            .arg(size ? size->height() : -1)
                            .arg(ratio);
    static QCache<QString, QImage> cache(kCacheKilobytes);
    static std::mutex guard;
    {
        const std::lock_guard lock(guard);
        if (const QImage* kept = cache.object(key))
            return *kept;
    }
    const QImage image = fromFile(path, size, ratio);
    const std::lock_guard lock(guard);
    cache.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
    return image;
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
    tinted.fill(color);
    QPainter painter(&tinted);
    painter.setCompositionMode(blendMode);
    painter.drawImage(0, 0, image);
    painter.end();
    tinted.setDevicePixelRatio(image.devicePixelRatio());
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
