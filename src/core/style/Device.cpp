/*
 * Answers the device questions of Device from two sources. The current DeviceProfile serves the
 * idiom and screen-size checks; uname, Linux's kernel files and the home folder's storage serve
 * the hardware facts. Every kernel reader goes through kernelText, which joins a relative path to
 * a root folder and takes the trimmed first line, so tests can point root at a folder laid out
 * like /proc and /sys. An unreadable or missing file comes back as empty text, 0 or nothing rather
 * than an error. platformType turns a hardware identifier into a number that platformString uses
 * as an index into its name table.
 */
#include "core/style/Device.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QStorageInfo>

#include <algorithm>
#include <array>

#include <net/if.h>
#include <sys/utsname.h>

namespace quillo {

// The platform console that core/platform's consoleLog writes to, which this layer is below.
Q_LOGGING_CATEGORY(lcHardwareConsole, "quillo.console", QtInfoMsg)

namespace {
// The first line of a kernel file under `root`, trimmed; empty when it cannot be read.
QString kernelText(const QString& root, const QString& path) {
    // The path is relative, so filePath puts it under root; the root "/" gives the real kernel
    // path, such as "/proc/meminfo".
    QFile file(QDir(root).filePath(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Only the first line is read, and trimmed drops the newline the kernel writes after it.
    return QString::fromUtf8(file.readLine()).trimmed();
}

quint64 kernelNumber(const QString& root, const QString& path) {
    // Empty text or text that is not a whole unsigned number reads as 0, so an unreadable file and
    // a real 0 look the same.
    return kernelText(root, path).toULongLong();
}

// An entry "<name>: <n> kB" of /proc/meminfo, in bytes.
quint64 memoryInBytes(const QString& root, const QByteArray& name) {
    QFile file(QDir(root).filePath(QStringLiteral("proc/meminfo")));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // The colon keeps a name from matching a longer entry name that merely starts with the same
    // letters.
    const QByteArray prefix = name + ':';
    // Whole: a file of /proc tells no size, so it is at its end before it is read.
    for (const QByteArray& line : file.readAll().split('\n')) {
        // For "MemTotal:   16318496 kB" the rest simplifies to "16318496 kB", its first word is
        // 16318496, and the answer is 16318496 * 1024 bytes.
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).simplified().split(' ').value(0).toULongLong() * 1024;
    }
    // An absent entry gives 0, as does an unreadable file.
    return 0;
}

// The processors of the kernel's list "0-3,6": 5.
quint64 onlineProcessors(const QString& root) {
    quint64 count = 0;
    const QString list = kernelText(root, QStringLiteral("sys/devices/system/cpu/online"));
    for (const QString& range : list.split(u',', Qt::SkipEmptyParts)) {
        // A lone number such as "6" splits into one part, so first and last are both 6 and it
        // counts once.
        const QStringList ends = range.split(u'-');
        bool firstRead = false;
        bool lastRead = false;
        const quint64 first = ends.first().toULongLong(&firstRead);
        const quint64 last = ends.last().toULongLong(&lastRead);
        // Any malformed range, whether it has two dashes, a part that is not a number or a
        // descending pair, makes the whole answer 0 rather than a partial count; an empty list
        // also gives 0.
        if (ends.size() > 2 || !firstRead || !lastRead || last < first)
            return 0;
        count += last - first + 1;
    }
    return count;
}

// The highest of the processors' highest frequencies, in Hz (the kernel gives kHz).
quint64 highestProcessorFrequency(const QString& root) {
    const QDir processors(QDir(root).filePath(QStringLiteral("sys/devices/system/cpu")));
    quint64 highest = 0;
    // The pattern needs a digit right after "cpu", so cpu0 and cpu12 match while names such as
    // cpufreq or cpuidle do not.
    for (const QString& processor : processors.entryList({QStringLiteral("cpu[0-9]*")}, QDir::Dirs))
        highest = std::max(highest, kernelNumber(processors.filePath(processor),
                                                 QStringLiteral("cpufreq/cpuinfo_max_freq")));
    // A processor without the frequency file reads as 0 and cannot lower the maximum; 3600000 kHz
    // becomes 3600000000 Hz, and no processor folders gives 0.
    return highest * 1000;
}

// "02:fc:00:00:00:01" as "02:FC:00:00:00:01"; nothing for an address of another length or one
// that is all zeros.
std::optional<QString> sixByteAddress(const QString& text) {
    const QStringList parts = text.split(u':');
    // Exactly six colon-separated parts are needed; "02:fc:00:00:00" with five gives nothing.
    if (parts.size() != 6)
        return std::nullopt;
    std::array<uint, 6> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bool read = false;
        bytes[i] = parts[qsizetype(i)].toUInt(&read, 16);
        // The length check refuses parts such as "2" that toUInt alone would accept, so every byte
        // is written as two digits in the text.
        if (!read || parts[qsizetype(i)].size() != 2)
            return std::nullopt;
    }
    if (std::all_of(bytes.cbegin(), bytes.cend(), [](uint byte) { return byte == 0; }))
        return std::nullopt;
    // %02X writes each byte as two upper-case digits, which is how the kernel's lower-case text
    // comes out upper-case.
    return QString::asprintf("%02X:%02X:%02X:%02X:%02X:%02X", bytes[0], bytes[1], bytes[2],
                             bytes[3], bytes[4], bytes[5]);
}
} // namespace

bool Device::tabletWithLongSide(const P& p, double length) {
    // Only the Pad idiom can match. The long side is the height in portrait and the width in
    // landscape, and an Unknown orientation never matches.
    if (!iPad(p))
        return false;
    // A portrait 1024 x 1366 profile has height 1366 and is an iPadPro; the landscape 1366 x 1024
    // one matches through its width. Sizes are compared exactly.
    if (portrait(p))
        return p.height() == length;
    if (landscape(p))
        return p.width() == length;
    return false;
}

DeviceType Device::specificDevice(const P& p) {
    // The phone heights 480, 568, 667 and 736 are distinct, as are the tablet lengths, and the
    // idioms exclude each other, so at most one check holds. Phone checks read the height whatever
    // the orientation, so a 667 x 375 landscape phone is unknown.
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

QString Device::getSysInfoByName(const char* name, const QString& root) {
    const QByteArrayView asked(name);
    // The name is compared byte for byte, so case and spelling must match exactly.
    if (asked == "hw.machine") {
        // uname does not look under root, so root only affects "hw.model"; a failing uname gives
        // empty text.
        utsname system{};
        return uname(&system) == 0 ? QString::fromUtf8(system.machine) : QString();
    }
    if (asked == "hw.model")
        return kernelText(root, QStringLiteral("sys/class/dmi/id/product_name"));
    return {};
}

quint64 Device::getSysInfo(int selector, const QString& root) {
    // Selector 14 and every selector not listed fall to the default and give 0.
    switch (selector) {
    case 1:
        return kernelNumber(root, QStringLiteral("proc/sys/net/core/rmem_max"));
    case 3:
        return onlineProcessors(root);
    case 5:
        return memoryInBytes(root, "MemTotal");
    case 6:
        return memoryInBytes(root, "MemAvailable");
    case 15:
        return highestProcessorFrequency(root);
    default:
        return 0;
    }
}

quint64 Device::totalDiskSpace() {
    // bytesTotal is -1 when the storage cannot be read; clamping it to 0 before the unsigned cast
    // keeps it from becoming a huge number.
    return quint64(std::max<qint64>(QStorageInfo(QDir::homePath()).bytesTotal(), 0));
}

quint64 Device::freeDiskSpace() {
    // bytesAvailable counts what the current user may use, which can be less than the free space;
    // it gets the same clamp.
    return quint64(std::max<qint64>(QStorageInfo(QDir::homePath()).bytesAvailable(), 0));
}

std::optional<QString> Device::macaddress(const QString& root) {
    // Each folder under sys/class/net is one interface, and its flags, address and ifindex files
    // are read as text.
    const QDir interfaces(QDir(root).filePath(QStringLiteral("sys/class/net")));
    std::optional<std::pair<qint64, QString>> first;
    for (const QString& name : interfaces.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = interfaces.filePath(name);
        bool read = false;
        // The flags are read as hexadecimal. Unreadable flags skip the interface, as does the lack
        // of IFF_UP or the presence of IFF_LOOPBACK.
        const uint flags = kernelText(folder, QStringLiteral("flags")).toUInt(&read, 16);
        if (!read || !(flags & IFF_UP) || (flags & IFF_LOOPBACK))
            continue;
        const auto address = sixByteAddress(kernelText(folder, QStringLiteral("address")));
        const qint64 index = kernelText(folder, QStringLiteral("ifindex")).toLongLong();
        // Only interfaces with a usable address compete, and the lowest ifindex wins. The test is
        // strict, so on equal indexes the one listed first stays.
        if (address && (!first || index < first->first))
            first = {index, *address};
    }
    if (!first) {
        // The category's threshold is info, so this debug line shows only when logging rules
        // enable debug output for quillo.console.
        qCDebug(lcHardwareConsole).noquote() << "Error: if_nametoindex error";
        return std::nullopt;
    }
    return first->second;
}

int Device::platformType(const QString& id, double width) {
    // Exact identifiers come before the prefix tests, so "iPhone1,1" gives 5 rather than reaching
    // the generic phone value 32.
    if (id == u"iFPGA")
        return 36;
    if (id == u"iPhone1,1")
        return 5;
    if (id == u"iPhone1,2")
        return 6;
    // "iPhone2" to "iPhone9" are the types 7 to 14.
    for (int digit = 2; digit <= 9; ++digit) {
        // For example, "iPhone9,3" matches digit 9 and gives 14, which is the index of its name in
        // platformString's table.
        if (id.startsWith(QStringLiteral("iPhone") + QString::number(digit)))
            return 5 + digit;
    }
    for (int digit = 1; digit <= 7; ++digit) {
        // "iPod5,1" gives 14 + 5 = 19.
        if (id.startsWith(QStringLiteral("iPod") + QString::number(digit)))
            return 14 + digit;
    }
    for (int digit = 1; digit <= 7; ++digit) {
        // "iPad3,4" gives 21 + 3 = 24.
        if (id.startsWith(QStringLiteral("iPad") + QString::number(digit)))
            return 21 + digit;
    }
    if (id.startsWith(u"AppleTV2"))
        return 29;
    if (id.startsWith(u"AppleTV3"))
        return 30;
    // Identifiers whose digit matched no loop fall to the family's generic value: "iPhone1,3"
    // gives 32.
    if (id.startsWith(u"iPhone"))
        return 32;
    if (id.startsWith(u"iPod"))
        return 33;
    if (id.startsWith(u"iPad"))
        return 34;
    if (id.startsWith(u"AppleTV"))
        return 35;
    // "x86_64" ends in "64", hence its own test. A simulator is a phone, type 2, below 768 points
    // wide, so a 375-wide profile gives 2 and a 768-wide one gives 3.
    if (id.endsWith(u"86") || id == u"x86_64")
        return width < 768 ? 2 : 3;
    // Anything else, empty text included, gives 0.
    return 0;
}

QString Device::platformString(int type) {
    // Entry n is the name of type n from platformType, and the 37 entries cover types 0 to 36.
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
    // Out-of-range types, negative ones included, read entry 0 instead of indexing past the table.
    if (type < 1 || type > 36)
        return QString::fromLatin1(names[0]);
    return QString::fromLatin1(names[std::size_t(type)]);
}

int Device::deviceFamily(const QString& id) {
    // The prefix tests are case-sensitive, so "iphone6,1" gives 4.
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
