/*
 * Resolves a device profile to one device class by trying the size predicates of Device in a fixed
 * order.
 */
#include "Device.h"

namespace quillo {

// Portrait compares the height and landscape the width, so a tablet in any other orientation
// matches no size.
bool Device::tabletWithLongSide(const P& p, double length) {
    if (!iPad(p))
        return false;
    if (portrait(p))
        return p.height() == length;
    if (landscape(p))
        return p.width() == length;
    return false;
}

DeviceType Device::specificDevice(const P& p) {
    if (iPhone4S(p))
        return DeviceType::iPhone4S;
    if (iPhoneSE(p))
        return DeviceType::iPhoneSE;
    if (iPhone7(p))
        return DeviceType::iPhone7;
    if (iPhone7Plus(p))
        return DeviceType::iPhone7Plus;
    if (iPadRegular(p))
        return DeviceType::iPadRegular;
    if (iPadPro(p))
        return DeviceType::iPadPro;
    return DeviceType::unknown;
}

} // namespace quillo
