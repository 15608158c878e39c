#pragma once

#include "core/style/DeviceProfile.h"

#include <QSizeF>

namespace quillo {

// The device profile of a resized window: the screen size becomes the window's size, while the
// idiom and the scale stay (a phone stays a phone however wide its window gets). The orientation
// follows the window's shape (landscape when wider than tall) when the interface rotates,
// otherwise it stays as it was.
class WindowDeviceProfile {
public:
    // Landscape when wider than tall, else portrait.
    static DeviceProfile::Orientation orientationFor(QSizeF windowSize);
    static DeviceProfile forWindowSize(const DeviceProfile& current, QSizeF windowSize,
                                       bool rotates);
};

} // namespace quillo
