/*
 * Computes the card size and insets of the featured carousel, builds its three-copy strip, and
 * does the arithmetic that keeps the strip endless. wrappedOffset pulls an offset back into the
 * middle copy, slideTarget makes every move end on a whole card, and runsTimer gates the automatic
 * moves. bannerImageName picks the banner picture by device class.
 */
#include "core/content/FeaturedCarousel.h"

#include "core/platform/Format.h"
#include "core/style/Device.h"

#include <cmath>

namespace quillo {

FeaturedCarousel::Metrics FeaturedCarousel::metrics(QSizeF carouselSize,
                                                    const DeviceProfile& profile) {
    Metrics metrics;
    if (Device::iPhone(profile)) {
        metrics.cardSize = carouselSize;
    } else {
        // A tablet card is a fixed 538 points wide, whatever the carousel's width.
        metrics.cardSize = {padCardWidth, carouselSize.height() - padCardHeightInset};
        metrics.lineSpacing = padLineSpacing;
        metrics.interitemSpacing = padInteritemSpacing;
        metrics.cornerRadius = padCornerRadius;
    }
    // Half the leftover width on each side centres one card: a 768-wide carousel with 538-wide
    // cards gives 115. On a phone it is 0.
    metrics.horizontalInset = (carouselSize.width() - metrics.cardSize.width()) / 2;
    metrics.hasBottomBorder = Device::iPad(profile);
    return metrics;
}

QList<std::shared_ptr<LMRTutorial>>
FeaturedCarousel::tripled(const QList<std::shared_ptr<LMRTutorial>>& tutorials) {
    QList<std::shared_ptr<LMRTutorial>> entries;
    entries.reserve(tutorials.size() * 3);
    for (int copy = 0; copy < 3; ++copy)
        entries.append(tutorials);
    return entries;
}

double FeaturedCarousel::wrappedOffset(double offset, qsizetype courseCount, double pageWidth) {
    // The length of one copy of the course list along the strip.
    const double copy = double(courseCount) * pageWidth;
    if (copy <= 0)
        return offset;
    if (offset > 2 * copy)
        return offset - std::ceil((offset - 2 * copy) / copy) * copy;
    if (offset < copy)
        return offset + std::ceil((copy - offset) / copy) * copy;
    return offset;
}

double FeaturedCarousel::slideTarget(double offset, double remaining, int pages) {
    // At 3.4 with nothing remaining, a one-page move rounds to 3 and ends at 4. With a move from
    // 3.4 still heading to 4 (remaining 0.6), it ends at 4 + 1 = 5.
    return std::round(offset + remaining) + pages;
}

bool FeaturedCarousel::runsTimer(double interval, qsizetype courseCount) {
    return interval > 0 && courseCount > 0;
}

QString FeaturedCarousel::bannerImageName(qint64 tutorialId, const DeviceProfile& profile) {
    QString suffix;
    switch (Device::specificDevice(profile)) {
    case DeviceType::iPhone4S:
    case DeviceType::iPhoneSE:
        suffix = QStringLiteral("IPhone4And4S");
        break;
    case DeviceType::iPhone7:
        suffix = QStringLiteral("IPhone6And6S");
        break;
    case DeviceType::iPhone7Plus:
        suffix = QStringLiteral("IPhone6PlusAnd6SPlus");
        break;
    case DeviceType::iPadRegular:
        suffix = QStringLiteral("IPad");
        break;
    case DeviceType::iPadPro:
        suffix = QStringLiteral("IPadPro");
        break;
    case DeviceType::unknown:
        break;
    }
    // Tutorial 12 on an iPhone SE gives "featured-course-12-IPhone4And4S".
    return format(u"%@-%@", {format(u"featured-course-%@", {tutorialId}), suffix});
}

} // namespace quillo
