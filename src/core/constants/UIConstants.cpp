/*
 * Computes the shared layout metrics from a device profile. Phones get sizes derived from the
 * screen width, and every other class gets fixed tablet values. The widths build on layoutMargins,
 * so a change to the phone margins also moves contentWidth, pageContentWidth and buttonSize.
 */
#include "core/constants/UIConstants.h"

#include "core/style/Device.h"

namespace quillo {

QMarginsF UIConstants::layoutMargins(const P& p) {
    if (!Device::iPhone(p))
        return {40, 24, 40, 24};
    // Phones wider than 375 points get the larger side margin. A 414-point phone gets 24 on each
    // side and 366 for content; a 375-point one gets 16 and 343.
    const double side = p.width() > 375 ? 24 : 16;
    return {side, 16, side, 16};
}

double UIConstants::contentWidth(const P& p) {
    if (!Device::iPhone(p))
        return 375;
    const QMarginsF m = layoutMargins(p);
    return p.width() - m.left() - m.right();
}

double UIConstants::pageWidth(const P& p) {
    return Device::iPhone(p) ? p.width() : maxPageWidth;
}

double UIConstants::pageContentWidth(const P& p) {
    if (!Device::iPhone(p))
        return maxPageWidth;
    const QMarginsF m = layoutMargins(p);
    return p.width() - m.left() - m.right();
}

double UIConstants::bannerWidth(const P& p) {
    return Device::iPhone(p) ? p.width() - 2 * bannerInset : maxPageWidth;
}

double UIConstants::scaledSpacing(const P& p) {
    if (Device::iPhone(p)) {
        if (p.width() == 320)
            return defaultPadding;
        // A phone that is not 320 wide gets 32 when it is 667 points tall and 48 at any other
        // height.
        return p.height() == 667 ? 32 : 48;
    }
    // Off a phone, an iPad gets 32 and any other class 48.
    return Device::iPad(p) ? 32 : 48;
}

int UIConstants::badgeColumns(const P& p) {
    if (!Device::iPhone(p))
        return 5;
    // A 320-point phone fits three badges per row, and any wider phone four.
    return p.width() > 320 ? 4 : 3;
}

QSizeF UIConstants::buttonSize(const P& p) {
    return {contentWidth(p), buttonHeight};
}

QSizeF UIConstants::minimumWindowSize(const P& p) {
    constexpr QSizeF smallestPhone{320, 480};
    // Tablets keep the smallest phone's 480-point height but take a page's 600-point width.
    return Device::iPhone(p) ? smallestPhone : QSizeF(maxPageWidth, smallestPhone.height());
}

double UIConstants::badgeImageSide(const P& p) {
    return Device::iPhone(p) ? 70 : 106;
}

Font UIConstants::badgeTitleFont(const P& p) {
    return Font::boldWithSize(Device::iPhone(p) ? 12 : 15);
}

double UIConstants::activityBarHeight(const P& p) {
    return Device::iPhone(p) ? 120 : 140;
}

double UIConstants::activityBarWidth(const P& p) {
    return Device::iPhone(p) ? 32 : 40;
}

Font UIConstants::dayLetterFont(const P& p) {
    return Font::boldWithSize(Device::iPhone(p) ? 16 : 18);
}

} // namespace quillo
