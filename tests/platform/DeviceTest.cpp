/*
 * Tests the device model: which screen profile maps to which device type and layout metrics, how
 * fonts scale with the current profile, how profile names parse, how hardware identifiers map to
 * type codes and names, and what the hardware queries return. The kernel-file tests lay out a fake
 * /proc and /sys tree in a temporary folder and pass its path as the root that the queries read
 * under. consoleOf captures what a call logs in the quillo.console category. The DeviceHardware
 * tests call the queries without a root and compare them with the running machine's own system
 * calls and with Qt's view of its interfaces.
 */
#include "core/style/Device.h"
#include "core/constants/UIConstants.h"
#include "core/style/Font.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QNetworkInterface>
#include <QTemporaryDir>

#include <limits>

#include <sys/socket.h>
#include <sys/statvfs.h>
#include <unistd.h>

using namespace quillo;

namespace {
// Forces landscape on a tablet profile. The tests give it sizes wider than tall, such as 1024x768,
// to check that a landscape size maps to the same type as its portrait counterpart.
DeviceProfile landscapeTablet(double w, double h) {
    DeviceProfile p = DeviceProfile::tablet(w, h);
    p.orientation = DeviceProfile::Orientation::Landscape;
    return p;
}
} // namespace

TEST(Device, SpecificDeviceByIdiomAndSize) {
    struct Case {
        DeviceProfile profile;
        DeviceType type;
    };
    // A tablet size that matches a known type in portrait gives unknown once its orientation is
    // Unknown, so orientation takes part in the match.
    DeviceProfile unknownOrientation = DeviceProfile::tablet(768, 1024);
    unknownOrientation.orientation = DeviceProfile::Orientation::Unknown;
    const Case cases[] = {
        {DeviceProfile::phone(320, 480), DeviceType::iPhone4S},
        {DeviceProfile::phone(320, 568), DeviceType::iPhoneSE},
        {DeviceProfile::phone(375, 667), DeviceType::iPhone7},
        {DeviceProfile::phone(414, 736), DeviceType::iPhone7Plus},
        {DeviceProfile::phone(375, 812), DeviceType::unknown},
        {DeviceProfile::tablet(768, 1024), DeviceType::iPadRegular},
        {landscapeTablet(1024, 768), DeviceType::iPadRegular},
        {DeviceProfile::tablet(1024, 1366), DeviceType::iPadPro},
        {landscapeTablet(1366, 1024), DeviceType::iPadPro},
        {DeviceProfile::tablet(834, 1112), DeviceType::unknown},
        {unknownOrientation, DeviceType::unknown},
        // A phone-sized window with the tablet idiom is no phone.
        {DeviceProfile{
             DeviceProfile::Idiom::Pad, {375, 667}, DeviceProfile::Orientation::Portrait, 2},
         DeviceType::unknown},
    };
    // Each failure is tagged with the profile's size, because several cases expect the same type.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.profile.width() << "x" << c.profile.height());
        EXPECT_EQ(Device::specificDevice(c.profile), c.type);
    }
    // Only the two 320-wide phone sizes count as narrow; 375 does not.
    EXPECT_TRUE(Device::iPhoneNarrow(DeviceProfile::phone(320, 480)));
    EXPECT_TRUE(Device::iPhoneNarrow(DeviceProfile::phone(320, 568)));
    EXPECT_FALSE(Device::iPhoneNarrow(DeviceProfile::phone(375, 667)));
}

// The side margins are symmetric. On phones the content and page content widths are the width
// minus both margins, e.g. 375 - 2*16 = 343. The banner width is the width minus 16 whatever the
// margin, so 414 - 16 = 398. On the tablet the content is held to 375 and the page content and
// banner to 600.
TEST(Device, LayoutMetricsByWidth) {
    struct Case {
        DeviceProfile profile;
        double side, contentWidth, pageContentWidth, bannerWidth, scaledSpacing;
        int badgeColumns;
    };
    const Case cases[] = {
        {DeviceProfile::phone(320, 480), 16, 288, 288, 304, 16, 3},
        {DeviceProfile::phone(375, 667), 16, 343, 343, 359, 32, 4},
        {DeviceProfile::phone(414, 736), 24, 366, 366, 398, 48, 4},
        {DeviceProfile::tablet(768, 1024), 40, 375, 600, 600, 32, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.profile.width());
        EXPECT_EQ(UIConstants::layoutMargins(c.profile).left(), c.side);
        EXPECT_EQ(UIConstants::layoutMargins(c.profile).right(), c.side);
        EXPECT_EQ(UIConstants::contentWidth(c.profile), c.contentWidth);
        EXPECT_EQ(UIConstants::pageContentWidth(c.profile), c.pageContentWidth);
        EXPECT_EQ(UIConstants::bannerWidth(c.profile), c.bannerWidth);
        EXPECT_EQ(UIConstants::scaledSpacing(c.profile), c.scaledSpacing);
        EXPECT_EQ(UIConstants::badgeColumns(c.profile), c.badgeColumns);
    }
    // The top margin does not follow the side margin: it is 16 on a default phone and 24 on a
    // default tablet.
    EXPECT_EQ(UIConstants::layoutMargins(DeviceProfile::phone()).top(), 16);
    EXPECT_EQ(UIConstants::layoutMargins(DeviceProfile::tablet()).top(), 24);
    // pageWidth is the full width on a phone but 600 on a default tablet.
    EXPECT_EQ(UIConstants::pageWidth(DeviceProfile::phone(414, 736)), 414);
    EXPECT_EQ(UIConstants::pageWidth(DeviceProfile::tablet()), 600);
    // The button width equals the 343-point content width of a 375-wide phone.
    EXPECT_EQ(UIConstants::buttonSize(DeviceProfile::phone()), QSizeF(343, 52));
}

// The font test changes the process-wide current profile with setCurrent, so it runs under the
// IsolatedTest fixture rather than a plain TEST.
class FontTest : public test::IsolatedTest {};

TEST_F(FontTest, CodeAndTitleFontsFollowTheDeviceClass) {
    // These first checks run before any setCurrent call, so they see the profile the fixture
    // starts with: title at 24 and code at 15.5. A 320-wide phone shrinks the title to 20, and a
    // tablet raises it to 32 and code to 17.5.
    EXPECT_EQ(Font::code(), Font(QStringLiteral("Menlo-Regular"), 15.5));
    EXPECT_EQ(Font::title(), Font(QStringLiteral("GothamRounded-Book"), 24));
    DeviceProfile::setCurrent(DeviceProfile::phone(320, 568));
    EXPECT_EQ(Font::title().pointSize(), 20);
    DeviceProfile::setCurrent(DeviceProfile::tablet());
    EXPECT_EQ(Font::title().pointSize(), 32);
    EXPECT_EQ(Font::code().pointSize(), 17.5);
    EXPECT_EQ(Font::bookItalicWithSize(16).name(), u"GothamRounded-BookItalic");
    EXPECT_TRUE(Font::boldWithSize(16).isBold());
    EXPECT_TRUE(Font::bookItalicWithSize(16).isItalic());
    // Pins the enum's layout: boldItalic is the eighth value, at index 7.
    EXPECT_EQ(int(FontWeight::boldItalic), 7) << "eight weights, the italics last";
}

// fromName returns an optional. Known words give default profiles, and a WxH string gives a
// profile of that size, with wider than tall meaning landscape. An unrecognised word gives
// nothing.
TEST(DeviceProfile, NamesFromTheCommandLine) {
    EXPECT_EQ(DeviceProfile::fromName(QStringLiteral("phone")), DeviceProfile::phone());
    EXPECT_EQ(DeviceProfile::fromName(QStringLiteral("tablet"))->idiom, DeviceProfile::Idiom::Pad);
    EXPECT_EQ(DeviceProfile::fromName(QStringLiteral("1024x768"))->orientation,
              DeviceProfile::Orientation::Landscape);
    EXPECT_EQ(DeviceProfile::fromName(QStringLiteral("414x736")), DeviceProfile::phone(414, 736));
    EXPECT_FALSE(DeviceProfile::fromName(QStringLiteral("watch")));
}

// platformType maps a hardware identifier plus the screen width to an integer code, and
// platformString maps that code to a name. The width decides only where the identifier alone
// cannot: x86_64 gives different codes at 375 and at 1024.
TEST(Device, ModelNamesFromHardwareIdentifiers) {
    struct Case {
        const char* identifier;
        double width;
        int type;
        const char* name;
    };
    const Case cases[] = {
        {"iPhone8,1", 375, 13, "iPhone 6S"},
        {"iPhone1,1", 320, 5, "iPhone 1G"},
        {"iPhone10,3", 375, 32, "Unknown iPhone"}, // only the exact identifiers under 1
        {"iPad11,1", 768, 22, "iPad 1G"},
        {"iPod7,1", 320, 21, "iPod touch 7G"},
        {"AppleTV5,3", 1920, 35, "Unknown Apple TV"},
        {"AppleTV2,1", 1920, 29, "Apple TV 2G"},
        {"x86_64", 375, 2, "iPhone Simulator"},
        {"x86_64", 1024, 3, "iPad Simulator"},
        {"i386", 375, 2, "iPhone Simulator"},
        {"iFPGA", 0, 36, "iFPGA"},
        {"arm64", 375, 0, "Unknown iOS device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        const int type = Device::platformType(QString::fromLatin1(c.identifier), c.width);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(Device::platformString(type), QString::fromLatin1(c.name));
    }
    // platformString also names codes that no case here produces. Code 37 falls back to the same
    // generic name as code 0.
    EXPECT_EQ(Device::platformString(31), u"Apple TV 4G");
    EXPECT_EQ(Device::platformString(4), u"Apple TV Simulator");
    EXPECT_EQ(Device::platformString(37), u"Unknown iOS device");
    // deviceFamily works from the identifier alone, with no width.
    EXPECT_EQ(Device::deviceFamily(QStringLiteral("iPad3,1")), 2);
    EXPECT_EQ(Device::deviceFamily(QStringLiteral("x86_64")), 4);
}

// ---- The hardware queries ----

namespace {
// Filled by recordDeviceConsole. It is global because a Qt message handler is a plain function
// pointer and cannot capture state.
QStringList deviceConsoleLines;

void recordDeviceConsole(QtMsgType, const QMessageLogContext& context, const QString& message) {
    // Keeps only messages in the quillo.console category and drops any other logging the call
    // produces.
    if (QByteArrayView(context.category) == "quillo.console")
        deviceConsoleLines << message;
}
} // namespace

// A kernel's files laid out in a folder, as the queries read them under their root.
class KernelFilesTest : public ::testing::Test {
protected:
    // Writes a file at a path under the temporary root, creating its folders first. An ASSERT_
    // inside a void helper returns only from the helper, so a failure stops the write but not the
    // calling test.
    void write(const QString& path, const QByteArray& content) const {
        const QString file = root.filePath(path);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    // Lays out one interface's ifindex, flags and address files under sys/class/net, each ending
    // in a newline.
    void writeInterface(const QString& name, int index, const char* flags,
                        const QByteArray& address) const {
        const QString folder = QStringLiteral("sys/class/net/") + name + u'/';
        write(folder + "ifindex", QByteArray::number(index) + '\n');
        write(folder + "flags", QByteArray(flags) + '\n');
        write(folder + "address", address + '\n');
    }
    // The console lines of a call, with the console turned on.
    template <class Call> QStringList consoleOf(Call call) const {
        // Clears earlier lines first, so the result holds only this call's lines.
        deviceConsoleLines.clear();
        // Turns the console category's debug output on for the duration of the call only.
        QLoggingCategory::setFilterRules(QStringLiteral("quillo.console.debug=true"));
        const QtMessageHandler previous = qInstallMessageHandler(recordDeviceConsole);
        call();
        // Restores the previous handler and resets the rules, so later tests log as before.
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        return deviceConsoleLines;
    }

    // A fresh temporary folder for each test, removed when the fixture is destroyed. Its path is
    // the root passed to every query.
    QTemporaryDir root;
};

TEST_F(KernelFilesTest, HardwareFactsBySelectorAndName) {
    // Selectors are bare integers checked only by their results. Selector 5 reads MemTotal in kB
    // and returns bytes, 16318440 * 1024, which is more than 32 bits hold. Selector 3 counts the
    // online list 0-3,6 as four plus one, giving five.
    write("proc/meminfo", "MemTotal:       16318440 kB\n"
                          "MemFree:         1203716 kB\n"
                          "MemAvailable:   12000000 kB\n");
    write("proc/sys/net/core/rmem_max", "4194304\n");
    write("sys/devices/system/cpu/online", "0-3,6\n");
    write("sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "3400000\n");
    // The frequency is the largest per-cpu cpuinfo_max_freq, converted from kHz to Hz: 4700000 *
    // 1000. The larger value in the policy0 file is not used.
    write("sys/devices/system/cpu/cpu6/cpufreq/cpuinfo_max_freq", "4700000\n");
    write("sys/devices/system/cpu/cpufreq/policy0/cpuinfo_max_freq", "9900000\n");
    write("sys/class/dmi/id/product_name", "ThinkPad X1 Carbon Gen 11 \n");

    struct Case {
        int selector;
        quint64 value;
    };
    // Selectors with no backing file, and negative or out-of-range selectors, all give 0.
    const Case cases[] = {
        {1, 4194304},
        {3, 5},
        {5, 16318440ull * 1024}, // beyond 32 bits, whole
        {6, 12000000ull * 1024},
        {14, 0},          // Linux does not report the bus frequency
        {15, 4700000000}, // the fastest processor's highest frequency, in Hz
        {0, 0},
        {2, 0},
        {4, 0},
        {-1, 0},
        {99, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        EXPECT_EQ(Device::getSysInfo(c.selector, root.path()), c.value);
    }

    // The trailing space in product_name is trimmed. A name with a trailing dot, an empty name or
    // any other unlisted name gives an empty string.
    EXPECT_EQ(Device::getSysInfoByName("hw.model", root.path()), u"ThinkPad X1 Carbon Gen 11");
    for (const char* unknown : {"hw.ncpu", "kern.hostname", "hw.machine.", ""})
        EXPECT_TRUE(Device::getSysInfoByName(unknown, root.path()).isEmpty()) << unknown;
}

TEST_F(KernelFilesTest, WhatTheKernelDoesNotGiveIsZeroOrNothing) {
    // A malformed online list makes selector 3 give 0. The other selectors have no files here, so
    // they give 0 as well.
    write("sys/devices/system/cpu/online", "0-3,x\n");
    for (const int selector : {1, 3, 5, 6, 14, 15}) {
        SCOPED_TRACE(selector);
        EXPECT_EQ(Device::getSysInfo(selector, root.path()), 0u);
    }
    EXPECT_TRUE(Device::getSysInfoByName("hw.model", root.path()).isEmpty());
    // address starts set, so the check below proves that macaddress really returned an empty
    // optional. With no interfaces the call logs exactly one error line.
    std::optional<QString> address = QStringLiteral("unset");
    EXPECT_EQ(consoleOf([&] { address = Device::macaddress(root.path()); }),
              QStringList{"Error: if_nametoindex error"});
    EXPECT_FALSE(address);
}

TEST_F(KernelFilesTest, TheHardwareAddressIsTheFirstUpInterfaceWithOne) {
    // Using the kernel's flag bits, lo is loopback, eth1 lacks the up bit, tun0 has no address,
    // dummy0 is all zeros, and ib0 is not six bytes long. wlan0 and eth0 both qualify; wlan0 has
    // the lower ifindex and is the one returned, in upper case, with nothing logged.
    writeInterface("lo", 1, "0x9", "00:00:00:00:00:00");      // loopback
    writeInterface("eth1", 2, "0x1002", "7e:8e:e8:bf:04:9a"); // down
    writeInterface("tun0", 3, "0x1091", "");                  // no hardware address
    writeInterface("dummy0", 4, "0xc3", "00:00:00:00:00:00"); // an empty one
    writeInterface("ib0", 5, "0x1003",                        // twenty bytes, not six
                   "80:00:02:08:fe:80:00:00:00:00:00:00:00:02:c9:03:00:0a:bb:cc");
    writeInterface("wlan0", 6, "0x1003", "3c:22:fb:0a:bb:cc");
    writeInterface("eth0", 7, "0x1003", "02:fc:00:00:00:01");
    EXPECT_EQ(consoleOf([&] { EXPECT_EQ(Device::macaddress(root.path()), u"3C:22:FB:0A:BB:CC"); }),
              QStringList());

    // Only interfaces that cannot serve.
    QDir(root.filePath("sys/class/net/wlan0")).removeRecursively();
    // Once the two usable interfaces are gone, the result is empty and the same error is logged as
    // with no interfaces at all.
    QDir(root.filePath("sys/class/net/eth0")).removeRecursively();
    EXPECT_EQ(consoleOf([&] { EXPECT_FALSE(Device::macaddress(root.path())); }),
              QStringList{"Error: if_nametoindex error"});
}

TEST(DeviceHardware, TheMachinesFactsAgreeWithTheKernel) {
    // Called without a root, the queries read the live system, so each one is compared with the
    // matching libc call.
    const QString machine = Device::platform();
    EXPECT_FALSE(machine.isEmpty());
    EXPECT_EQ(Device::getSysInfoByName("hw.machine"), machine);
    // The file may be absent, so the architecture comparison runs only when it opens.
    QFile arch(QStringLiteral("/proc/sys/kernel/arch"));
    if (arch.open(QIODevice::ReadOnly)) {
        EXPECT_EQ(machine, QString::fromLatin1(arch.readAll().trimmed()));
    }

    EXPECT_EQ(Device::cpuCount(), quint64(sysconf(_SC_NPROCESSORS_ONLN)));
    EXPECT_EQ(Device::totalMemory(),
              quint64(sysconf(_SC_PHYS_PAGES)) * quint64(sysconf(_SC_PAGESIZE)));
    EXPECT_GT(Device::userMemory(), 0u);
    EXPECT_LE(Device::userMemory(), Device::totalMemory());
    // The bus frequency is 0, as the selector 14 case above also expects.
    EXPECT_EQ(Device::busFrequency(), 0u);
    // With cpufreq files present the frequency is in Hz, so it is at least 100 MHz. Without them
    // it is 0.
    if (QFile::exists(QStringLiteral("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"))) {
        EXPECT_GE(Device::cpuFrequency(), 100'000'000u);
    } else {
        EXPECT_EQ(Device::cpuFrequency(), 0u);
    }

    // The kernel holds a socket's receive buffer to the largest one (and books it twice over).
    const int socketFd = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(socketFd, 0);
    // Asking for INT_MAX makes the kernel clamp the buffer to its maximum. getsockopt then reports
    // that maximum doubled, so half of it must equal maxSocketBufferSize.
    const int asked = std::numeric_limits<int>::max();
    ASSERT_EQ(setsockopt(socketFd, SOL_SOCKET, SO_RCVBUF, &asked, sizeof asked), 0);
    int granted = 0;
    socklen_t size = sizeof granted;
    ASSERT_EQ(getsockopt(socketFd, SOL_SOCKET, SO_RCVBUF, &granted, &size), 0);
    close(socketFd);
    EXPECT_EQ(quint64(granted), 2 * Device::maxSocketBufferSize());
}

TEST(DeviceHardware, DiskSpaceIsTheHomeFoldersFileSystem) {
    struct statvfs home {};
    // Both disk figures come from statvfs on the home folder. The total is blocks times fragment
    // size, and the free space uses the blocks available to unprivileged users.
    ASSERT_EQ(statvfs(QFile::encodeName(QDir::homePath()).constData(), &home), 0);
    EXPECT_EQ(Device::totalDiskSpace(), quint64(home.f_blocks) * home.f_frsize);
    // Other programs write meanwhile.
    const double available = double(home.f_bavail) * double(home.f_frsize);
    // The tolerance is 256 MiB, because free space moves between the two readings.
    EXPECT_NEAR(double(Device::freeDiskSpace()), available, 256.0 * 1024 * 1024);
    EXPECT_GT(Device::freeDiskSpace(), 0u);
    EXPECT_LE(Device::freeDiskSpace(), Device::totalDiskSpace());
}

TEST(DeviceHardware, TheHardwareAddressIsTheOneQtSeesFirst) {
    // Repeats the kernel-file rule through Qt. It skips interfaces that are down, loopback, not
    // six bytes long (17 characters as text) or all zeros, and keeps the lowest index,
    // upper-cased. If none is left, macaddress must be empty.
    std::optional<QString> expected;
    int lowest = std::numeric_limits<int>::max();
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const QString address = interface.hardwareAddress();
        if (!interface.flags().testFlag(QNetworkInterface::IsUp) ||
            interface.flags().testFlag(QNetworkInterface::IsLoopBack) || address.size() != 17 ||
            address == u"00:00:00:00:00:00" || interface.index() > lowest)
            continue;
        lowest = interface.index();
        expected = address.toUpper();
    }
    EXPECT_EQ(Device::macaddress(), expected);
}

TEST(DeviceHardware, ARetinaDisplayHasExactlyTwoPixelsAPoint) {
    // Only a ratio of exactly 2 counts. A ratio of 1.5, of 3, or just above 2 does not.
    for (const auto& [ratio, retina] :
         {std::pair{1.0, false}, {1.5, false}, {2.0, true}, {2.0000001, false}, {3.0, false}})
        EXPECT_EQ(Device::hasRetinaDisplay(ratio), retina) << ratio;
}
