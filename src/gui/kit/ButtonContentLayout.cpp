/*
 * Places a button's image and title. insets picks per-part insets from what the button shows.
 * contentRects centres the image and title side by side, then shifts each by its insets. Both
 * functions are static and keep no state.
 */
#include "gui/kit/ButtonContentLayout.h"

namespace quillo {

namespace {
// Half the left-minus-right and top-minus-bottom differences: margins (-10, 0, 0, 0) give a shift
// of (-5, 0).
QPointF shiftOf(const QMarginsF& insets) {
    return {(insets.left() - insets.right()) / 2, (insets.top() - insets.bottom()) / 2};
}
} // namespace

ButtonContentLayout::Insets ButtonContentLayout::insets(bool hasTitle, bool hasImage) {
    if (!hasTitle || !hasImage)
        return {};
    // The image shifts 5 left and the title 5 right, opening 10 between them.
    return {QMarginsF(-imageTitleSpacing, 0, 0, 0), QMarginsF(0, 0, -imageTitleSpacing, 0)};
}

ButtonContentLayout::Rects ButtonContentLayout::contentRects(const QRectF& bounds,
                                                             const QMarginsF& contentInsets,
                                                             QSizeF imageSize, QSizeF titleSize,
                                                             const Insets& insets) {
    // A missing image or title takes no room.
    imageSize = imageSize.expandedTo(QSizeF(0, 0));
    titleSize = titleSize.expandedTo(QSizeF(0, 0));
    const QRectF content = bounds.marginsRemoved(contentInsets);
    // Content 100 wide centred at 50, with a 20-wide image and a 40-wide title: left = 50 - 30 =
    // 20, so the image spans 20..40 and the title 40..80.
    const double left = content.center().x() - (imageSize.width() + titleSize.width()) / 2;
    const double middle = content.center().y();
    QRectF image(QPointF(left, middle - imageSize.height() / 2), imageSize);
    QRectF title(QPointF(left + imageSize.width(), middle - titleSize.height() / 2), titleSize);
    return {image.translated(shiftOf(insets.image)), title.translated(shiftOf(insets.title))};
}

} // namespace quillo
