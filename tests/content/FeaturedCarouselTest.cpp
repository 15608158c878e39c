/*
 * Tests the featured carousel's looping strip and its sizing. The course list is held three times
 * and shown from its middle copy. wrappedOffset moves the scroll offset by whole copies to keep it
 * inside that copy. slideTarget, in page units, aims each move at a whole card counted from where
 * a move already under way will stop. Further checks cover when the auto-advance timer runs, card
 * metrics per device, and banner image names per device class.
 */
#include "core/content/FeaturedCarousel.h"
#include "core/content/LMRTutorial.h"

#include <QJsonObject>

#include <gtest/gtest.h>

using namespace quillo;

TEST(FeaturedCarouselTest, TheOffsetStaysWithinTheMiddleCopy) {
    // Pages of 375 points; the middle copy of four courses runs from 1500 to 3000.
    const double page = 375;
    struct Case {
        const char* what;
        qsizetype courses;
        double offset, expected;
    };
    // Wrapping moves by whole copies: 3001 - 1500 = 1501, 7000 - 3 × 1500 = 2500, and -2000 + 3 ×
    // 1500 = 2500. With one course a copy is one page, so the range is 375 to 750 and 2000 - 4 ×
    // 375 = 500.
    const Case cases[] = {
        {"inside", 4, 2000, 2000},
        {"on the lower bound", 4, 1500, 1500},
        {"on the upper bound", 4, 3000, 3000},
        {"past the eighth page: four back to the same card", 4, 3001, 1501},
        {"a tick onto the ninth page", 4, 3375, 1875},
        {"before the fourth page: four forward", 4, 1499, 2999},
        {"at the start", 4, 0, 1500},
        {"copies past the end: back by as many as it takes", 4, 7000, 2500},
        {"copies before the start: forward by as many", 4, -2000, 2500},
        {"a whole copy past the end: onto the bound", 4, 4500, 3000},
        {"one course: between one and two pages stays", 1, 500, 500},
        {"one course: beyond two pages", 1, 751, 376},
        {"one course: before one page", 1, 374, 749},
        {"one course: pages beyond", 1, 2000, 500},
        {"no course: nothing to wrap", 0, 123, 123},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(FeaturedCarousel::wrappedOffset(c.offset, c.courses, page), c.expected)
            << c.what;
}

TEST(FeaturedCarouselTest, AMoveEndsOnAWholeCardOnFromTheOneAMoveUnderWayHeadsTo) {
    struct Case {
        const char* what;
        double offset, remaining;
        int pages;
        double expected;
    };
    // The expected cards match rounding offset plus remaining to the nearest card, then adding
    // pages. For example, 7.3 + 0.7 = 8, plus 1 is 9, and 7.6 rounds to 8, minus 1 is 7. For the
    // last case, 2800/375 ≈ 7.4667 plus 1.5329 is about 8.9996, which still rounds to 9.
    const Case cases[] = {
        {"at rest on a card", 7, 0, 1, 8},
        {"back from a card", 7, 0, -1, 6},
        {"at rest between two cards: from the nearer", 7.3, 0, 1, 8},
        {"at rest nearer the next card", 7.6, 0, -1, 7},
        {"a second press during a move to the eighth card", 7.3, 0.7, 1, 9},
        {"a third while that one heads to the ninth", 8.1, 0.9, 1, 10},
        {"back during a move: the card it came from", 7.3, 0.7, -1, 7},
        // The strip jumped back by a copy of four during a move to the ninth card: it heads to
        // the same card in the middle copy.
        {"after a jump by a copy", 4.5, 0.5, 1, 6},
        // Offsets are whole points: 2800 of pages of 375 is just off the move's own position.
        {"an offset rounded to a whole point", 2800.0 / 375, 9 - 7.4671, 1, 10},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(FeaturedCarousel::slideTarget(c.offset, c.remaining, c.pages), c.expected)
            << c.what;
}

TEST(FeaturedCarouselTest, TheTimerRunsOnlyWithAPositiveIntervalAndACourse) {
    // An interval of 0.01 with a single course still runs; a zero or negative interval, or no
    // course, does not.
    EXPECT_TRUE(FeaturedCarousel::runsTimer(7.0, 4));
    EXPECT_TRUE(FeaturedCarousel::runsTimer(0.01, 1));
    EXPECT_FALSE(FeaturedCarousel::runsTimer(0, 4));
    EXPECT_FALSE(FeaturedCarousel::runsTimer(-1, 4));
    EXPECT_FALSE(FeaturedCarousel::runsTimer(7.0, 0));
}

TEST(FeaturedCarouselTest, TheListIsHeldThreeTimesAndShownFromItsMiddleCopy) {
    QList<std::shared_ptr<LMRTutorial>> list;
    for (qint64 id : {127, 45, 97})
        list.append(std::make_shared<LMRTutorial>(QJsonObject{{"id", id}}));
    // Three courses give nine entries, and entry i holds the same pointer as course i % 3.
    const auto entries = FeaturedCarousel::tripled(list);
    ASSERT_EQ(entries.size(), 9);
    for (qsizetype index = 0; index < entries.size(); ++index)
        EXPECT_EQ(entries[index], list[index % 3]) << index;
    // The middle copy of nine entries begins at index 3.
    EXPECT_EQ(FeaturedCarousel::firstMiddleIndex(entries.size()), 3);
    EXPECT_TRUE(FeaturedCarousel::tripled({}).isEmpty());
}

TEST(FeaturedCarouselTest, PhoneCardsFillTheCarouselTabletCardsAreSpacedAndRounded) {
    const auto phone = FeaturedCarousel::metrics({375, 158}, DeviceProfile::phone());
    EXPECT_EQ(phone.cardSize, QSizeF(375, 158));
    EXPECT_EQ(phone.lineSpacing, 0);
    EXPECT_EQ(phone.interitemSpacing, 0);
    // On a phone the card is the carousel's own size, with no spacing, corners or border.
    EXPECT_EQ(phone.cornerRadius, 0);
    EXPECT_EQ(phone.horizontalInset, 0);
    EXPECT_FALSE(phone.hasBottomBorder);

    const auto tablet = FeaturedCarousel::metrics({768, 229}, DeviceProfile::tablet());
    EXPECT_EQ(tablet.cardSize, QSizeF(538, 213));
    EXPECT_EQ(tablet.lineSpacing, 6);
    EXPECT_EQ(tablet.interitemSpacing, 4);
    EXPECT_EQ(tablet.cornerRadius, 4);
    // The 768-wide carousel minus the 538-wide card leaves 230, which is 115 on each side.
    EXPECT_EQ(tablet.horizontalInset, 115);
    EXPECT_TRUE(tablet.hasBottomBorder);
}

TEST(FeaturedCarouselTest, BannerNamesFollowTheDeviceClass) {
    struct Case {
        DeviceProfile profile;
        const char* expected;
    };
    // The 320-wide phones, 480 and 568 tall, share one suffix.
    const Case cases[] = {
        {DeviceProfile::phone(320, 480), "featured-course-45-IPhone4And4S"},
        {DeviceProfile::phone(320, 568), "featured-course-45-IPhone4And4S"},
        {DeviceProfile::phone(375, 667), "featured-course-45-IPhone6And6S"},
        {DeviceProfile::phone(414, 736), "featured-course-45-IPhone6PlusAnd6SPlus"},
        {DeviceProfile::tablet(768, 1024), "featured-course-45-IPad"},
        {DeviceProfile::tablet(1024, 1366), "featured-course-45-IPadPro"},
        // None of the known classes: the name ends with the dash.
        {DeviceProfile::phone(375, 812), "featured-course-45-"},
    };
    // The name is "featured-course-", the id, a dash, then the device class's suffix.
    for (const Case& c : cases)
        EXPECT_EQ(FeaturedCarousel::bannerImageName(45, c.profile), QLatin1String(c.expected));
}
