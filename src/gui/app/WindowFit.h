#pragma once

#include <QSizeF>

#include <optional>

namespace quillo {

// Whether the window of a device profile fits the screen, and the size at which it does: on a
// screen too small for it, the window keeps the device's shape at the largest size that fits
// (the device class stays; the screens lay out for the window's size, as after a resize).
class WindowFit {
public:
    // Room left around the window for the frame the window manager draws (title bar, borders).
    static constexpr QSizeF frameAllowance{16, 48};
    // Smaller than this the window would be unusable; it is left larger than the screen.
    static constexpr double minimumScale = 0.25;

    // The scale (below 1, two decimals, rounded down, minimumScale at the least) at which a window
    // of that size and its frame fit the available area of the screen, both in the same units;
    // none when it fits as it is or when the area is empty.
    static std::optional<double> scaleToFit(QSizeF window, QSizeF available);
    // The window's size scaled by scaleToFit(), or as it is when it fits.
    static QSizeF fittedSize(QSizeF window, QSizeF available);
};

} // namespace quillo
