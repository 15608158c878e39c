#pragma once

#include "core/style/DeviceProfile.h"

#include <QString>

#include <optional>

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
//   UIDevice(Hardware) -> getSysInfoByName, platform, hwmodel, getSysInfo and its six readers,
//                         totalDiskSpace, freeDiskSpace, hasRetinaDisplay, macaddress (from what
//                         Linux offers: uname, /proc, /sys, the home folder's file system);
//                         platformType, platformString, deviceFamily (the user agent's model name)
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

    // Where the kernel's files are read: the file system's root, or a folder laid out like it.
    static inline const QString systemRoot = QStringLiteral("/");

    // A kernel fact by its name on the phone: "hw.machine" is uname's machine ("x86_64"),
    // "hw.model" the firmware's product name; any other name, or a fact Linux does not give, is
    // empty text.
    static QString getSysInfoByName(const char* name, const QString& root = systemRoot);
    // The hardware identifier.
    static QString platform() { return getSysInfoByName("hw.machine"); }
    static QString hwmodel() { return getSysInfoByName("hw.model"); }

    // A hardware number by its selector on the phone, whole (a desktop's memory and clock
    // outgrow 32 bits): 1 the kernel's largest socket receive buffer, 3 the online processors,
    // 5 the memory and 6 the memory available, in bytes, 14 the bus frequency (0: Linux does
    // not report it), 15 the highest processor frequency in Hz. 0 for any other selector or a
    // fact the kernel does not give.
    static quint64 getSysInfo(int selector, const QString& root = systemRoot);
    static quint64 maxSocketBufferSize() { return getSysInfo(1); }
    static quint64 cpuCount() { return getSysInfo(3); }
    static quint64 totalMemory() { return getSysInfo(5); }
    static quint64 userMemory() { return getSysInfo(6); }
    static quint64 busFrequency() { return getSysInfo(14); }
    static quint64 cpuFrequency() { return getSysInfo(15); }

    // Bytes of the file system that holds the home folder: its size, and what is free to the
    // learner; 0 when it cannot be read.
    static quint64 totalDiskSpace();
    static quint64 freeDiskSpace();

    static bool hasRetinaDisplay(double devicePixelRatio) { return devicePixelRatio == 2.0; }

    // The hardware address of the first network interface (by index) that is up, is no loopback
    // and has one, as "%02X:%02X:%02X:%02X:%02X:%02X". Nothing, with a console line, when there is
    // none.
    static std::optional<QString> macaddress(const QString& root = systemRoot);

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
