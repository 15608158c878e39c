#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>

namespace quillo {

// Where a button draws its image and its title. Image and title sit side by side, centred in the
// bounds less the content insets; each is then moved by half the difference of its own opposite
// insets, as the platform's button does with image and title insets.
class ButtonContentLayout {
public:
    struct Insets {
        QMarginsF image;
        QMarginsF title;
        bool operator==(const Insets&) const = default;
    };

    struct Rects {
        QRectF image;
        QRectF title;
    };

    // The space between image and title when a button has both.
    static constexpr double imageTitleSpacing = 10;

    // With both a title and an image: the image's left inset and the title's right inset are
    // -imageTitleSpacing (each moves half of it away from the other); otherwise all zero. The
    // insets depend only on what the button shows, never on their earlier values.
    static Insets insets(bool hasTitle, bool hasImage);

    static Rects contentRects(const QRectF& bounds, const QMarginsF& contentInsets,
                              QSizeF imageSize, QSizeF titleSize, const Insets& insets);
};

} // namespace quillo
