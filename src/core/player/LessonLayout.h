#pragma once

#include "core/player/ModuleAssembly.h"
#include "core/style/DeviceProfile.h"

#include <QList>

#include <optional>

namespace quillo {

// The layout rules of the lesson screen's column and bottom insets, in points.
class LessonLayout {
public:
    using P = DeviceProfile;

    // Where a view of the column stands.
    struct ColumnSpan {
        double top = 0;
        double height = 0;
    };
    // The reader's place in the column: the view at the top of the visible area, and how far
    // into it (a fraction of its height) that top lies.
    struct ReadingPlace {
        qsizetype view = 0;
        double fraction = 0;
        bool operator==(const ReadingPlace&) const = default;
    };

    // Space between two neighbouring views of the column: none when a text or code view follows
    // a text view, else half the default padding.
    static double spacingBetween(ModuleViewKind above, ModuleViewKind below);
    // The output card stands the banner inset in from each side on phones; every view is 600
    // wide on iPad.
    static double moduleViewWidth(ModuleViewKind kind, const P& p = P::current());

    // The scroll view's bottom inset, so the content can scroll out from under a shown banner:
    // none while the keyboard is up or without a banner; without a bar, the banner's height and
    // the padding; over a lower bar, the part of the banner above it and the padding; over a bar
    // at least as high, the padding alone. The bar is the one the screen places
    // (ModuleAssembly::placedBottomBar). The inset depends on these values only, so repeated
    // keyboard events give the same answer.
    // The place of a scroll offset among the visible views in column order: the first view
    // whose bottom edge lies below the offset; a gap above it counts as its start. Past the last
    // view, the end of the last one.
    static ReadingPlace readingPlace(const QList<ColumnSpan>& views, double offset);
    // The offset that shows the same place once the views have flowed anew (a new width); 0
    // without views.
    static double offsetFor(const ReadingPlace& place, const QList<ColumnSpan>& views);

    static double bottomContentInset(double keyboardHeight, std::optional<double> bannerHeight,
                                     std::optional<double> placedBarHeight);
};

} // namespace quillo
