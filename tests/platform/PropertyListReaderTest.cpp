/*
 * Checks the property list readers. Every crafted damaged or hostile input yields nothing from
 * both PropertyList::parse and KeyedArchive::unarchive. A binary list with UTF-16 and ASCII
 * strings and shared object references reads correctly, as does an XML list holding a CF$UID
 * reference, an infinite real, whitespace-broken base64 and a date. Reference-date seconds and
 * QDateTime values outside what an Instant can hold give no date or instant.
 */
#include "core/platform/Date.h"
#include "core/storage/KeyedArchive.h"
#include "core/storage/PropertyList.h"
#include "support/CraftedPropertyLists.h"
#include "support/TestEnvironment.h"

#include <QDateTime>

#include <cmath>
#include <limits>

using namespace quillo;
using B = test::BinaryPlistBuilder;

TEST(PropertyListReaderTest, DamagedAndHostileFilesReadAsNothing) {
    // Each crafted list comes with a description, streamed into the failure message so it names
    // the input that was accepted.
    for (const auto& [what, bytes] : test::craftedPropertyLists()) {
        EXPECT_FALSE(PropertyList::parse(bytes)) << what;
        EXPECT_FALSE(KeyedArchive::unarchive(bytes)) << what;
    }
}

TEST(PropertyListReaderTest, ReadsWhatOtherWritersMakeOfTheFormat) {
    // UTF-16 and ASCII text, an object referred to twice, and a reference in XML form.
    B plist;
    // Objects are numbered in the order they are added, 0 to 4. The dictionary maps keys 1 and 2
    // (the two strings) to value 3 for both. Object 3 is an array that refers to integer 4 twice,
    // so both keys read as the same pair of 200s.
    plist.add(B::dictionary({1, 2}, {3, 3}));
    plist.add(B::utf16(QStringLiteral("größe")));
    plist.add(B::ascii("plain"));
    plist.add(B::array({4, 4}));
    plist.add(B::integer(200));
    const auto read = PropertyList::parse(plist.build());
    ASSERT_TRUE(read);
    // Integers are read as qint64, so the expected values must have that type for QVariant
    // equality.
    const QVariantList pair{QVariant::fromValue(qint64(200)), QVariant::fromValue(qint64(200))};
    EXPECT_EQ(read->toMap(),
              (QVariantMap{{QStringLiteral("größe"), pair}, {QStringLiteral("plain"), pair}}));

    // A dict whose only key is CF$UID reads as a PlistUid, not a map. The real "+infinity" reads
    // as infinity, and the base64 with a newline and tab inside still decodes to the four bytes
    // checked below.
    const auto xml = PropertyList::parse(
        "<plist version=\"1.0\"><array><dict><key>CF$UID</key><integer>12</integer></dict>"
        "<real>+infinity</real><data>AAH/\n\tAA==</data><date>2017-03-14T09:05:03Z</date>"
        "</array></plist>");
    ASSERT_TRUE(xml);
    const QVariantList items = xml->toList();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0], QVariant::fromValue(PlistUid{12}));
    EXPECT_EQ(items[1].toDouble(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(items[2].toByteArray(), QByteArray("\x00\x01\xff\x00", 4));
    EXPECT_EQ(items[3].toDateTime(), QDateTime::fromSecsSinceEpoch(1489482303, Qt::UTC));
}

TEST(PropertyListReaderTest, ReferenceDatesBeyondWhatAnInstantHoldsAreNone) {
    // The milliseconds from the Unix epoch to 2001-01-01 UTC, the reference date that plist date
    // seconds count from.
    constexpr qint64 k2001Ms = 978307200000;
    // The accepted range is inclusive: ±9.2e12 seconds give ±9.2e15 ms past the reference, while
    // the next double outward gives nothing. At microsecond precision 9.2e12 s is 9.2e18, just
    // below the qint64 maximum of about 9.22e18. Fractions survive, as -1.25 s becomes 1250 ms
    // before the reference date. Infinity and NaN give nothing.
    const double limit = 9.2e12;
    const struct {
        double seconds;
        std::optional<qint64> ms;
    } cases[] = {
        {0, k2001Ms},
        {-1.25, k2001Ms - 1250},
        {limit, qint64(9.2e15) + k2001Ms},
        {-limit, -qint64(9.2e15) + k2001Ms},
        {std::nextafter(limit, HUGE_VAL), std::nullopt},
        {std::nextafter(-limit, -HUGE_VAL), std::nullopt},
        {9.3e12, std::nullopt}, // where microseconds used to overflow
        {3.2e14, std::nullopt},
        {HUGE_VAL, std::nullopt},
        {std::nan(""), std::nullopt},
    };
    for (const auto& c : cases) {
        const auto date = PropertyList::dateFromReferenceSeconds(c.seconds);
        // Comparing optionals makes a missing date and a wrong value both fail, and streaming the
        // seconds names the case.
        EXPECT_EQ(date ? std::optional(date->toMSecsSinceEpoch()) : std::nullopt, c.ms)
            << c.seconds;
    }
}

TEST(PropertyListReaderTest, DatesBeyondWhatAnInstantHoldsHaveNoInstant) {
    using std::chrono::microseconds;
    // Limit is the largest millisecond count whose value in microseconds fits in qint64. So ±limit
    // convert exactly, one millisecond beyond gives no instant, and an invalid QDateTime gives
    // none.
    constexpr qint64 limit = std::numeric_limits<qint64>::max() / 1000;
    const struct {
        QDateTime date;
        std::optional<Instant> instant;
    } cases[] = {
        {QDateTime::fromMSecsSinceEpoch(1250, Qt::UTC), Instant(microseconds(1250000))},
        {QDateTime::fromMSecsSinceEpoch(limit, Qt::UTC), Instant(microseconds(limit * 1000))},
        {QDateTime::fromMSecsSinceEpoch(-limit, Qt::UTC), Instant(microseconds(-limit * 1000))},
        {QDateTime::fromMSecsSinceEpoch(limit + 1, Qt::UTC), std::nullopt},
        {QDateTime::fromMSecsSinceEpoch(-limit - 1, Qt::UTC), std::nullopt},
        {QDateTime(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Date::instant(c.date), c.instant) << c.date.toMSecsSinceEpoch();
}
