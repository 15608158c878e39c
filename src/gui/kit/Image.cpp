#include "Image.h"

#include "platform/Bundle.h"

#include <QGuiApplication>
#include <QSvgRenderer>

#include <optional>

namespace quillo {

namespace {
const QString kImagesDirectory = QStringLiteral("resources/images");

QImage drawn(QSvgRenderer& renderer, QSizeF size) {
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    image.setDevicePixelRatio(ratio);
    return image;
}

QImage loaded(const QString& name, std::optional<QSizeF> size) {
    if (const QString svg = Bundle::pathForResource(name, QStringLiteral("svg"), kImagesDirectory);
        !svg.isEmpty()) {
        QSvgRenderer renderer(svg);
        if (!renderer.isValid())
            return {};
        return drawn(renderer, size.value_or(QSizeF(renderer.defaultSize())));
    }
    const QString png = Bundle::pathForResource(name, QStringLiteral("png"), kImagesDirectory);
    if (png.isEmpty())
        return {};
    QImage image(png);
    if (size && !image.isNull()) {
        const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
        image =
            image.scaled((*size * ratio).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        image.setDevicePixelRatio(ratio);
    }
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
