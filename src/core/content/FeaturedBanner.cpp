/*
 * Reads a banner's SVG for its view-box size, icon circle and description, then lays the course's
 * title and subtitle over the picture. The Art from read() feeds layout(), which places the
 * picture with pictureRect(). It then scales the icon with the picture and the text positions with
 * the card's height. Finally it shrinks each line in half-point steps until it fits the room left
 * of the icon.
 */
#include "core/content/FeaturedBanner.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace quillo {

std::optional<FeaturedBanner::Art> FeaturedBanner::read(const QByteArray& svg) {
    QXmlStreamReader xml(svg);
    Art art;
    // True only between a <desc> start tag and the next tag of any kind. Every start tag resets
    // it, and every end tag clears it.
    bool inDescription = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            const QXmlStreamAttributes attributes = xml.attributes();
            const auto number = [&](const char* name) {
                return attributes.value(QLatin1String(name)).toDouble();
            };
            if (xml.name() == u"svg") {
                const QList<QStringView> box =
                    attributes.value(QLatin1String("viewBox")).split(u' ', Qt::SkipEmptyParts);
                if (box.size() == 4)
                    art.size = QSizeF(box[2].toDouble(), box[3].toDouble());
            } else if (xml.name() == u"circle" &&
                       attributes.value(QLatin1String("id")) == u"icon-backdrop") {
                const double radius = number("r");
                // The circle's bounding square: cx 600, cy 160 and r 60 give a rect at (540, 100)
                // of 120×120.
                art.iconArea =
                    QRectF(number("cx") - radius, number("cy") - radius, 2 * radius, 2 * radius);
            }
            inDescription = xml.name() == u"desc";
            break;
        }
        case QXmlStreamReader::Characters:
            if (inDescription)
                art.subtitle += xml.text().toString().simplified();
            break;
        case QXmlStreamReader::EndElement:
            inDescription = false;
            break;
        default:
            break;
        }
    }
    // Badly formed XML, or a file without a usable view box or icon circle, gives nothing.
    if (xml.hasError() || art.size.isEmpty() || art.iconArea.isEmpty())
        return std::nullopt;
    return art;
}

QRectF FeaturedBanner::pictureRect(QSizeF card, QSizeF picture) {
    // The larger ratio makes the picture cover the card. A 750×320 picture in a 375×200 card
    // scales by max(0.5, 0.625) = 0.625 to 468.75×200. It is placed at x = -46.875, so equal parts
    // are cut on both sides.
    const double scale = std::max(card.width() / picture.width(), card.height() / picture.height());
    const QSizeF covering = picture * scale;
    return {QPointF((card.width() - covering.width()) / 2, (card.height() - covering.height()) / 2),
            covering};
}

FeaturedBanner::Layout FeaturedBanner::layout(QSizeF card, const Art& art, const QString& title,
                                              const TextWidth& titleWidth, const QString& subtitle,
                                              const TextWidth& subtitleWidth) {
    Layout result;
    result.pictureRect = pictureRect(card, art.size);
    const QPointF origin = result.pictureRect.topLeft();
    // This ratio is the same uniform scale pictureRect used, since the aspect is kept.
    const double scale = result.pictureRect.width() / art.size.width();
    result.iconRect = QRectF(origin + art.iconArea.topLeft() * scale, art.iconArea.size() * scale);

    // The picture always spans the card's height; a wide card cuts it at the top and the bottom,
    // where the words would run out of the card. They are sized and placed by that height.
    const double textScale = card.height() / art.size.height();
    // The text starts at the picture's textLeft point, but never nearer the card's edge than
    // edgeInset. In the example above it starts at -46.875 + 104×0.625 = 18.125, which stays.
    const double left = std::max(origin.x() + textLeft * scale, edgeInset);
    // The width from the text's left edge to iconGap before the icon. It is zero when the icon
    // lies further left than that.
    const double room = std::max(result.iconRect.left() - iconGap - left, 0.0);
    const auto fit = [&](const QString& text, const TextWidth& width, double size, double top) {
        // The largest size from its own down to the smallest at which the text fits, in
        // half-point steps.
        const double smallest = size * smallestFontShare;
        // Takes half a point off while the text is too wide and the next size stays at or above
        // 70% of the start. A 38-point title therefore stops at 27, since 26.5 is below 26.6.
        while (size - 0.5 >= smallest && width(text, size) > room)
            size -= 0.5;
        Line line;
        line.fontSize = size;
        // Whole points, so that a text that fits is never cut by rounding.
        line.rect = QRectF(left, top * textScale, std::min(std::ceil(width(text, size)), room),
                           size * lineHeightFactor);
        return line;
    };
    // Font sizes follow the card's height. A 200-high card over a 320-high picture gives a
    // 38×0.625 = 23.75-point title at 100×0.625 = 62.5 from the top.
    result.title = fit(title, titleWidth, titleFontSize * textScale, titleTop);
    result.subtitle = fit(subtitle, subtitleWidth, subtitleFontSize * textScale, subtitleTop);
    return result;
}

} // namespace quillo
