#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

namespace quillo {

// A featured course's banner: a picture (an SVG file) with the course's words over it. The words
// are drawn by the application in its own fonts, not by the picture, and fitted to the room the
// picture leaves left of the course icon, so that no title runs into it at any card size.
class FeaturedBanner {
public:
    // What a banner file holds besides its picture: the picture's size (its view box), where the
    // course icon sits (the circle "icon-backdrop") and the subtitle (the file's <desc>).
    struct Art {
        QSizeF size;
        QRectF iconArea;
        QString subtitle;
    };
    // None for a file that is not an SVG picture with a size and an icon area.
    static std::optional<Art> read(const QByteArray& svg);

    // Where the words go on the picture, in its own units: the left edge of both lines, the tops
    // of the two lines, and the font sizes they have when the picture is drawn at its own size.
    // Across the card the words follow the picture; down it they follow the card's height, which
    // a card wider than the picture's proportions cuts the picture to, so that they stay inside.
    static constexpr double textLeft = 104;
    static constexpr double titleTop = 100;
    static constexpr double subtitleTop = 160;
    static constexpr double titleFontSize = 38;
    static constexpr double subtitleFontSize = 24;
    // A line that does not fit shrinks down to this share of its size, then is cut short.
    static constexpr double smallestFontShare = 0.7;
    // Points kept free between the words and the icon, and between the words and the card's edge.
    static constexpr double iconGap = 16;
    static constexpr double edgeInset = 16;
    // The height of a line's box for its font size.
    static constexpr double lineHeightFactor = 1.3;

    struct Line {
        double fontSize = 0;
        // Its width is the text's at that size, or the room there is when the text is cut short.
        QRectF rect;
    };
    struct Layout {
        // The picture drawn to cover the card (aspect fill, centred) and where its icon lands.
        QRectF pictureRect;
        QRectF iconRect;
        Line title;
        Line subtitle;
    };
    // A picture of that size drawn to cover the card, its aspect kept, centred (and cut where it
    // overflows).
    static QRectF pictureRect(QSizeF card, QSizeF picture);

    // The width of a text in the line's font at a size, in points.
    using TextWidth = std::function<double(const QString& text, double fontSize)>;
    static Layout layout(QSizeF card, const Art& art, const QString& title,
                         const TextWidth& titleWidth, const QString& subtitle,
                         const TextWidth& subtitleWidth);
};

} // namespace quillo
