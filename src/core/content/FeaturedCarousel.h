#pragma once

#include "core/style/DeviceProfile.h"

#include <QList>
#include <QSizeF>
#include <QString>

#include <memory>

namespace quillo {

class LMRTutorial;

// The rules of the featured carousel: an endless strip of banner cards, one per featured course.
// The strip holds the course list three times over; whenever the offset leaves the middle copy it
// jumps by one copy's length to the same card of the middle copy, so it looks endless. A timer
// moves it on by one card at a time.
class FeaturedCarousel {
public:
    // Seconds between two automatic moves on the explore screen.
    static constexpr double slideInterval = 7.0;
    static constexpr double padCardWidth = 538;
    static constexpr double padCardHeightInset = 16;
    static constexpr double padLineSpacing = 6;
    static constexpr double padInteritemSpacing = 4;
    static constexpr double padCornerRadius = 4;
    static constexpr double padBorderWidth = 0.5;

    struct Metrics {
        QSizeF cardSize;
        double lineSpacing = 0;
        double interitemSpacing = 0;
        double cornerRadius = 0;
        // Left and right inset of the strip, which centres a card in the carousel.
        double horizontalInset = 0;
        // Whether the carousel has a bottom line (tablets, where the cards do not touch the grid).
        bool hasBottomBorder = false;
    };
    // On a phone a card is as large as the carousel, with no spacing and no corners; elsewhere it
    // is 538 points wide and 16 points shorter than the carousel, with spacing and round corners.
    static Metrics metrics(QSizeF carouselSize,
                           const DeviceProfile& profile = DeviceProfile::current());

    // The list, then the list again, then the list again.
    static QList<std::shared_ptr<LMRTutorial>>
    tripled(const QList<std::shared_ptr<LMRTutorial>>& tutorials);

    // The offset after the wrap-around, for `courseCount` courses and pages of `pageWidth` (card
    // width plus line spacing): beyond the middle copy (more than 2·n pages) back, before it (less
    // than n pages) forward, by as many copies as it takes; the bounds themselves and a carousel
    // without courses stay.
    static double wrappedOffset(double offset, qsizetype courseCount, double pageWidth);
    // The card, in pages from the strip's start, where a move by `pages` cards ends when the strip
    // is at `offset` pages and a move under way still has `remaining` pages to go (0 with none):
    // on from the card that move heads to, else from the card nearest the offset. So quick moves
    // add up card by card, and every move ends on a whole card.
    static double slideTarget(double offset, double remaining, int pages);
    // A timer runs only with a positive interval and at least one course to move to.
    static bool runsTimer(double interval, qsizetype courseCount);
    // The first card of the middle copy, which a new carousel shows first.
    static qsizetype firstMiddleIndex(qsizetype entryCount) { return entryCount / 3; }

    // "featured-course-<id>-<suffix>", the suffix chosen by device class; a device of none of the
    // known classes gets an empty suffix (the name ends with the dash).
    static QString bannerImageName(qint64 tutorialId,
                                   const DeviceProfile& profile = DeviceProfile::current());
};

} // namespace quillo
