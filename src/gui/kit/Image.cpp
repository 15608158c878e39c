#include "Image.h"

#include "DrawnImageStore.h"
#include "SvgDrawing.h"

#include "platform/AppPaths.h"
#include "platform/Bundle.h"
#include "platform/Plugins.h"

#include <QCache>
#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>

#include <mutex>
#include <optional>

namespace quillo {

namespace {
const QString kImagesDirectory = QStringLiteral("resources/images");
// Room for the drawn images kept, in kilobytes.
constexpr int kCacheKilobytes = 16 * 1024;

// An SVG is drawn once per size and scale, then read back from the cache folder by later runs for
// as long as the file and the renderer stay the same.
QImage drawnOrKept(const QString& path, const QString& picture, std::optional<QSizeF> size,
                   qreal ratio) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray svg = file.readAll();
    const QString version = QString::fromLatin1(
        QCryptographicHash::hash(svg, QCryptographicHash::Sha1).toHex() + ' ' + qVersion());
    const DrawnImageStore store(AppPaths::cacheFolder());
    if (std::optional<QImage> kept = store.find(picture, version, ratio))
        return *kept;
    SvgDrawing* drawing = Plugins::load<SvgDrawing>(QStringLiteral("quillo_svg"),
                                                    QStringLiteral("pictures cannot be drawn"));
    const QImage image = drawing ? drawing->draw(svg, size, ratio) : QImage();
    if (!image.isNull())
        store.store(picture, version, image);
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

struct KeptImages {
    QCache<QString, QImage> cache{kCacheKilobytes};
    std::mutex guard;
};

KeptImages& keptImages() {
    static KeptImages kept;
    return kept;
}

// Drawn images are kept, as the same icons appear on many rows and bars; the key is the file, so
// a bundle moved elsewhere (tests do) never serves an older picture.
QImage loaded(const QString& name, std::optional<QSizeF> size) {
    const QString svg = Bundle::pathForResource(name, QStringLiteral("svg"), kImagesDirectory);
    const QString path =
        svg.isEmpty() ? Bundle::pathForResource(name, QStringLiteral("png"), kImagesDirectory)
                      : svg;
    if (path.isEmpty())
        return {};
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    const QString key = QStringLiteral("%1|%2x%3|%4")
                            .arg(path)
                            .arg(size ? size->width() : -1)
                            .arg(size ? size->height() : -1)
                            .arg(ratio);
    auto& [cache, guard] = keptImages();
    {
        const std::lock_guard lock(guard);
        if (const QImage* kept = cache.object(key))
            return *kept;
    }
    const QImage image =
        svg.isEmpty() ? fromPng(path, size, ratio) : drawnOrKept(path, key, size, ratio);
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

void Image::forgetKeptImagesForTesting() {
    auto& [cache, guard] = keptImages();
    const std::lock_guard lock(guard);
    cache.clear();
}

} // namespace quillo
