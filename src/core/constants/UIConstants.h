#pragma once

#include "core/style/DeviceProfile.h"
#include "core/style/Font.h"

#include <QMarginsF>
#include <QSizeF>

namespace quillo {

// Shared layout metrics in points, by device class. Every member reads the profile it is given
// (the current one by default), so a window resized to another class lays out anew.
class UIConstants {
public:
    using P = DeviceProfile;
    static constexpr double defaultPadding = 16;
    static constexpr double bannerInset = 8;
    static constexpr double maxPageWidth = 600;
    static constexpr double bannerCornerRadius = 4;
    static constexpr double bannerShadowRadius = 10;
    static constexpr double buttonCornerRadius = 4;
    static constexpr double buttonHeight = 52;
    static constexpr QSizeF shadowOffset{0, 1};
    static constexpr QSizeF upwardShadowOffset{0, -1};

    // Left, top, right, bottom.
    static QMarginsF layoutMargins(const P& p = P::current());
    static double contentWidth(const P& p = P::current());
    static double pageWidth(const P& p = P::current());
    static double pageContentWidth(const P& p = P::current());
    static double bannerWidth(const P& p = P::current());
    static double scaledSpacing(const P& p = P::current());
    static int badgeColumns(const P& p = P::current());
    static QSizeF buttonSize(const P& p = P::current());
    // The smallest window every screen of the look lays out in: the smallest phone, or a
    // tablet's page by that phone's height.
    static QSizeF minimumWindowSize(const P& p = P::current());
    static Font buttonFont() { return Font::mediumWithSize(18); }

    // The achievements tab: the badge grid, the week chart and the streak rows.
    static constexpr double badgeTitleSpacing = 6;
    static constexpr double activityBarCornerRadius = 5;
    // From the bar's bottom to the day letter's bottom.
    static constexpr double dayLetterBottom = 8;
    // The badge picture is square.
    static double badgeImageSide(const P& p = P::current());
    static Font badgeTitleFont(const P& p = P::current());
    static double activityBarHeight(const P& p = P::current());
    // Also the width of the day letter.
    static double activityBarWidth(const P& p = P::current());
    static Font dayLetterFont(const P& p = P::current());
    static Font streakTitleFont() { return Font::mediumWithSize(16); }
    static Font streakDurationFont() { return Font::boldWithSize(16); }
};

// Metrics of the lesson screen.
struct LessonConstants {
    struct Code {
        struct RunButton {
            static constexpr QSizeF size{50, 50};
        };
    };
    struct SelectionModuleView {
        static constexpr double minimumWidth = 48;
    };
    struct Output {
        static constexpr double shadowSpace = 3;
    };
};

} // namespace quillo
