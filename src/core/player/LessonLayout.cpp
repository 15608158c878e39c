/*
 * Computes the lesson column's geometry: spacing between views, view widths, a scroll place that
 * survives reflow, and the bottom inset under a banner. readingPlace records a place before the
 * views flow anew, and offsetFor turns it back into an offset afterwards.
 */
#include "core/player/LessonLayout.h"

#include "core/constants/UIConstants.h"
#include "core/style/Device.h"

#include <algorithm>

namespace quillo {

double LessonLayout::spacingBetween(ModuleViewKind above, ModuleViewKind below) {
    const bool flush = above == ModuleViewKind::text &&
                       (below == ModuleViewKind::text || below == ModuleViewKind::code);
    return flush ? 0 : UIConstants::defaultPadding / 2;
}

double LessonLayout::moduleViewWidth(ModuleViewKind kind, const P& p) {
    if (Device::iPad(p))
        return UIConstants::maxPageWidth;
    return kind == ModuleViewKind::codeOutput ? p.width() - 2 * UIConstants::bannerInset
                                              : p.width();
}

LessonLayout::ReadingPlace LessonLayout::readingPlace(const QList<ColumnSpan>& views,
                                                      double offset) {
    for (qsizetype i = 0; i < views.size(); ++i) {
        const ColumnSpan& view = views[i];
        // Example: spans {0,100} and {100,50} with offset 120 give view 1 and fraction 0.4. An
        // offset in a gap gives a negative fraction, clamped to 0.
        if (view.top + view.height > offset)
            return {i, view.height > 0 ? std::max(0.0, (offset - view.top) / view.height) : 0};
    }
    // Without views this is the default place {0, 0}.
    return views.isEmpty() ? ReadingPlace() : ReadingPlace{views.size() - 1, 1};
}

double LessonLayout::offsetFor(const ReadingPlace& place, const QList<ColumnSpan>& views) {
    if (views.isEmpty())
        return 0;
    // The saved index may exceed a shorter new list, so it is clamped.
    const ColumnSpan& view = views[std::clamp<qsizetype>(place.view, 0, views.size() - 1)];
    return view.top + place.fraction * view.height;
}

double LessonLayout::bottomContentInset(double keyboardHeight, std::optional<double> bannerHeight,
                                        std::optional<double> placedBarHeight) {
    if (keyboardHeight > 0 || !bannerHeight)
        return 0;
    if (!placedBarHeight)
        return *bannerHeight + UIConstants::defaultPadding;
    // Example: banner 80 over bar 50 gives 30 plus the padding.
    if (*placedBarHeight < *bannerHeight)
        return *bannerHeight - *placedBarHeight + UIConstants::defaultPadding;
    return UIConstants::defaultPadding;
}

} // namespace quillo
