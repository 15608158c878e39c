#pragma once

#include <QSizeF>

namespace quillo {

// The size a device profile's window starts at on a screen: the device's where the screen has
// room for it, else in each direction no more than the room there is (the device class stays;
// the screens lay out for the window's size, as after a resize). A window shortened on a wide
// screen keeps its width, so that the look's minimum still holds where the room has it.
class WindowFit {
public:
    // Room left around the window for the frame the window manager draws (title bar, borders).
    static constexpr QSizeF frameAllowance{16, 48};

    // The window's size bounded, each direction on its own, by the available area of the screen
    // less the frame allowance, both in the same units; as it is when that area is empty (no
    // screen yet).
    static QSizeF fittedSize(QSizeF window, QSizeF available);
};

} // namespace quillo
