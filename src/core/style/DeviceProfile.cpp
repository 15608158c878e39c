/*
 * Builds device profiles and keeps the one the application treats as current. phone and tablet
 * differ only in idiom and default size, and both derive the orientation from the sizes. fromName
 * turns a name into a profile, and current and setCurrent share one static profile that starts as
 * the default phone.
 */
#include "core/style/DeviceProfile.h"

#include <QRegularExpression>

namespace quillo {

namespace {
DeviceProfile& currentProfile() {
    // Created on first use, so references returned by current() see every later setCurrent.
    static DeviceProfile profile;
    return profile;
}

DeviceProfile::Orientation orientationOf(double width, double height) {
    // Equal sides count as portrait.
    return width > height ? DeviceProfile::Orientation::Landscape
                          : DeviceProfile::Orientation::Portrait;
}
} // namespace

DeviceProfile DeviceProfile::phone(double width, double height) {
    return {Idiom::Phone, {width, height}, orientationOf(width, height), 2.0};
}

DeviceProfile DeviceProfile::tablet(double width, double height) {
    return {Idiom::Pad, {width, height}, orientationOf(width, height), 2.0};
}

std::optional<DeviceProfile> DeviceProfile::fromName(const QString& name) {
    const QString n = name.trimmed().toLower();
    if (n == u"phone")
        return phone();
    if (n == u"phone-se")
        return phone(320, 568);
    if (n == u"phone-narrow")
        return phone(320, 480);
    if (n == u"phone-plus")
        return phone(414, 736);
    if (n == u"tablet")
        return tablet();
    if (n == u"tablet-pro")
        return tablet(1024, 1366);
    static const QRegularExpression size(QStringLiteral("^(\\d{3,4})x(\\d{3,4})$"));
    if (const auto m = size.match(n); m.hasMatch()) {
        const double w = m.captured(1).toDouble();
        const double h = m.captured(2).toDouble();
        // "1024X768" matches once lowered, and its shorter side of 768 makes a landscape tablet.
        // "1024x700" becomes a phone, and "99x99" has too few digits and gives nothing.
        return std::min(w, h) >= 768 ? tablet(w, h) : phone(w, h);
    }
    return std::nullopt;
}

const DeviceProfile& DeviceProfile::current() {
    return currentProfile();
}

void DeviceProfile::setCurrent(const DeviceProfile& profile) {
    currentProfile() = profile;
}

} // namespace quillo
