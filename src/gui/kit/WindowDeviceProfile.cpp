/*
 * Copies the current profile and replaces its screen size with the window's; the orientation
 * changes only when the interface rotates.
 */
#include "gui/kit/WindowDeviceProfile.h"

namespace quillo {

DeviceProfile::Orientation WindowDeviceProfile::orientationFor(QSizeF windowSize) {
    // A square window, such as 800 by 800, counts as portrait.
    return windowSize.width() > windowSize.height() ? DeviceProfile::Orientation::Landscape
                                                    : DeviceProfile::Orientation::Portrait;
}

DeviceProfile WindowDeviceProfile::forWindowSize(const DeviceProfile& current, QSizeF windowSize,
                                                 bool rotates) {
    DeviceProfile profile = current;
    profile.screenSize = windowSize;
    if (rotates)
        profile.orientation = orientationFor(windowSize);
    return profile;
}

} // namespace quillo
