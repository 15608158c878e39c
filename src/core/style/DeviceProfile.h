#pragma once

#include <QSizeF>
#include <QString>

#include <optional>

namespace quillo {

// What the application knows of its "device": the interface idiom, the screen size in points,
// the orientation and the scale. On the desktop it comes from the window size (a phone of
// 375 x 667 by default) or a command-line choice; tests set it.
struct DeviceProfile {
    enum class Idiom { Phone, Pad, Other };
    enum class Orientation { Unknown, Portrait, Landscape };

    Idiom idiom = Idiom::Phone;
    QSizeF screenSize{375, 667};
    Orientation orientation = Orientation::Portrait;
    double scale = 2.0;

    double width() const { return screenSize.width(); }
    double height() const { return screenSize.height(); }

    static DeviceProfile phone(double width = 375, double height = 667);
    static DeviceProfile tablet(double width = 768, double height = 1024);
    // "phone", "phone-se", "phone-plus", "phone-narrow", "tablet", "tablet-pro",
    // or "WIDTHxHEIGHT" (a tablet from 768 points wide).
    static std::optional<DeviceProfile> fromName(const QString& name);

    static const DeviceProfile& current();
    static void setCurrent(const DeviceProfile& profile);

    bool operator==(const DeviceProfile&) const = default;
};

} // namespace quillo
