/*
 * Classifies the device by its idiom and screen size: phones by height alone, tablets by their
 * long side, and specificDevice turns these checks into one DeviceType value, which is unknown
 * when none match. Every predicate defaults to the current profile, so each call reads it anew.
 */
#pragma once

#include "DeviceProfile.h"

namespace quillo {

// The values are set explicitly; unknown is what specificDevice answers when no size matches.
enum class DeviceType {
    iPhone4S = 0,
    iPhoneSE = 1,
    iPhone7 = 2,
    iPhone7Plus = 3,
    iPadRegular = 4,
    iPadPro = 5,
    unknown = 6,
};

// Device classes by idiom and screen size. Each predicate reads the profile at the moment of the
// call (the current one unless given).
class Device {
public:
    using P = DeviceProfile;
    static bool iPad(const P& p = P::current()) { return p.idiom == P::Idiom::Pad; }
    static bool iPhone(const P& p = P::current()) { return p.idiom == P::Idiom::Phone; }
    static bool iPhone4S(const P& p = P::current()) { return iPhone(p) && p.height() == 480; }
    static bool iPhoneSE(const P& p = P::current()) { return iPhone(p) && p.height() == 568; }
    static bool iPhone7(const P& p = P::current()) { return iPhone(p) && p.height() == 667; }
    static bool iPhone7Plus(const P& p = P::current()) { return iPhone(p) && p.height() == 736; }
    // Checks only the width, so it can be true together with one of the height checks above.
    static bool iPhoneNarrow(const P& p = P::current()) { return iPhone(p) && p.width() == 320; }
    static bool iPadRegular(const P& p = P::current()) { return tabletWithLongSide(p, 1024); }
    static bool iPadPro(const P& p = P::current()) { return tabletWithLongSide(p, 1366); }
    static bool landscape(const P& p = P::current()) {
        return p.orientation == P::Orientation::Landscape;
    }
    static bool portrait(const P& p = P::current()) {
        return p.orientation == P::Orientation::Portrait;
    }
    static DeviceType specificDevice(const P& p = P::current());

private:
    static bool tabletWithLongSide(const P& p, double length);
};

} // namespace quillo
