#include "core/style/Device.h"

#include <QSysInfo>

#include <array>

namespace quillo {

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

QString Device::platform() {
    return QSysInfo::currentCpuArchitecture();
}

int Device::platformType(const QString& id, double width) {
    if (id == u"iFPGA")
        return 36;
    if (id == u"iPhone1,1")
        return 5;
    if (id == u"iPhone1,2")
        return 6;
    // "iPhone2" to "iPhone9" are the types 7 to 14.
    for (int digit = 2; digit <= 9; ++digit) {
        if (id.startsWith(QStringLiteral("iPhone") + QString::number(digit)))
            return 5 + digit;
    }
    for (int digit = 1; digit <= 7; ++digit) {
        if (id.startsWith(QStringLiteral("iPod") + QString::number(digit)))
            return 14 + digit;
    }
    for (int digit = 1; digit <= 7; ++digit) {
        if (id.startsWith(QStringLiteral("iPad") + QString::number(digit)))
            return 21 + digit;
    }
    if (id.startsWith(u"AppleTV2"))
        return 29;
    if (id.startsWith(u"AppleTV3"))
        return 30;
    if (id.startsWith(u"iPhone"))
        return 32;
    if (id.startsWith(u"iPod"))
        return 33;
    if (id.startsWith(u"iPad"))
        return 34;
    if (id.startsWith(u"AppleTV"))
        return 35;
    if (id.endsWith(u"86") || id == u"x86_64")
        return width < 768 ? 2 : 3;
    return 0;
}

QString Device::platformString(int type) {
    static const std::array<const char*, 37> names = {"Unknown iOS device",
                                                      "iPhone Simulator",
                                                      "iPhone Simulator",
                                                      "iPad Simulator",
                                                      "Apple TV Simulator",
                                                      "iPhone 1G",
                                                      "iPhone 3G",
                                                      "iPhone 3GS",
                                                      "iPhone 4",
                                                      "iPhone 4S",
                                                      "iPhone 5",
                                                      "iPhone 5S",
                                                      "iPhone 6",
                                                      "iPhone 6S",
                                                      "iPhone 7",
                                                      "iPod touch 1G",
                                                      "iPod touch 2G",
                                                      "iPod touch 3G",
                                                      "iPod touch 4G",
                                                      "iPod touch 5G",
                                                      "iPod touch 6G",
                                                      "iPod touch 7G",
                                                      "iPad 1G",
                                                      "iPad 2G",
                                                      "iPad 3G",
                                                      "iPad 4G",
                                                      "iPad 5G",
                                                      "iPad 6G",
                                                      "iPad 7G",
                                                      "Apple TV 2G",
                                                      "Apple TV 3G",
                                                      "Apple TV 4G",
                                                      "Unknown iPhone",
                                                      "Unknown iPod",
                                                      "Unknown iPad",
                                                      "Unknown Apple TV",
                                                      "iFPGA"};
    if (type < 1 || type > 36)
        return QString::fromLatin1(names[0]);
    return QString::fromLatin1(names[std::size_t(type)]);
}

int Device::deviceFamily(const QString& id) {
    if (id.startsWith(u"iPhone"))
        return 0;
    if (id.startsWith(u"iPod"))
        return 1;
    if (id.startsWith(u"iPad"))
        return 2;
    if (id.startsWith(u"AppleTV"))
        return 3;
    return 4;
}

} // namespace quillo
