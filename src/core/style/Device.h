#pragma once

#include "core/style/DeviceProfile.h"

#include <QString>

namespace quillo {

enum class DeviceType {
    iPhone4S = 0,
    iPhoneSE = 1,
    iPhone7 = 2,
    iPhone7Plus = 3,
    iPadRegular = 4,
    iPadPro = 5,
    unknown = 6,
};

// Device classes by idiom and screen size, and the device's model name.
//
// Mapping of the platform extensions this class stands for:
//   UIDevice(Quillo)   -> iPad, iPhone, iPhone4S ... specificDevice (each reads the profile at the
//                         moment of the call, the current one unless given)
//   UIDevice(Hardware) -> platform, platformType, platformString, deviceFamily (the model name of
//                         the user agent); its kernel, memory, disk and network queries are not
//                         built, nothing asks for them
class Device {
public:
    using P = DeviceProfile;
    static bool iPad(const P& p = P::current()) { return p.idiom == P::Idiom::Pad; }
    static bool iPhone(const P& p = P::current()) { return p.idiom == P::Idiom::Phone; }
    static bool iPhone4S(const P& p = P::current()) { return iPhone(p) && p.height() == 480; }
    static bool iPhoneSE(const P& p = P::current()) { return iPhone(p) && p.height() == 568; }
    static bool iPhone7(const P& p = P::current()) { return iPhone(p) && p.height() == 667; }
    static bool iPhone7Plus(const P& p = P::current()) { return iPhone(p) && p.height() == 736; }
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

    // The hardware identifier: the processor architecture on the desktop ("x86_64").
    static QString platform();
    // The model type of a hardware identifier; simulators tell phone from tablet by width.
    static int platformType(const QString& identifier, double width);
    static int platformType() { return platformType(platform(), P::current().width()); }
    static QString platformString(int type);
    static QString platformString() { return platformString(platformType()); }
    // 0 iPhone, 1 iPod, 2 iPad, 3 AppleTV, 4 anything else.
    static int deviceFamily(const QString& identifier);

private:
    static bool tabletWithLongSide(const P& p, double length);
};

} // namespace quillo
