#include "LessonLayout.h"

#include "app/UIConstants.h"
#include "platform/Device.h"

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

double LessonLayout::bottomContentInset(double keyboardHeight, std::optional<double> bannerHeight,
                                        std::optional<double> placedBarHeight) {
    if (keyboardHeight > 0 || !bannerHeight)
        return 0;
    if (!placedBarHeight)
        return *bannerHeight + UIConstants::defaultPadding;
    if (*placedBarHeight < *bannerHeight)
        return *bannerHeight - *placedBarHeight + UIConstants::defaultPadding;
    return UIConstants::defaultPadding;
}

} // namespace quillo
