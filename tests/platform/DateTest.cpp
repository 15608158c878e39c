/*
 * Tests Date::serverString, which writes an instant as ISO 8601 local time with milliseconds and
 * the zone's offset. It also tests Date::fromIso8601, which reads a range of ISO 8601 forms and
 * rejects malformed text. The zone comes either from an argument or from the current Clock, which
 * one test replaces with a FixedClock. The last test chains the two functions and expects only the
 * part below the millisecond to be lost.
 */
#include "core/platform/Date.h"
#include "core/platform/Clock.h"
#include "support/TestEnvironment.h"

using namespace quillo;
using namespace std::chrono;

namespace {

// Builds a UTC instant from calendar parts. micros adds sub-second precision; for example, 250000
// appears as .250 in the server text.
Instant utc(int y, unsigned mo, unsigned d, int h, int mi, int s, int micros = 0) {
    return Instant(sys_days(year(y) / month(mo) / day(d)) + hours(h) + minutes(mi) + seconds(s) +
                   microseconds(micros));
}

// Callers check isValid because an unknown id yields an invalid zone.
QTimeZone zone(const char* id) {
    return QTimeZone(QByteArray(id));
}

} // namespace

class DateTest : public test::IsolatedTest {};

TEST_F(DateTest, ServerTextCarriesLocalTimeWithTheZonesOffset) {
    const Instant march = utc(2017, 3, 14, 8, 5, 3, 250000);
    // Half-hour and quarter-hour offsets keep their minutes. At Chatham's +13:45, 23:30 UTC on 31
    // December becomes 13:15 on 1 January of the next year.
    const struct {
        Instant instant;
        const char* zone;
        const char* text;
    } cases[] = {
        {march, "Europe/Berlin", "2017-03-14T09:05:03.250+01:00"},
        {march, "UTC", "2017-03-14T08:05:03.250Z"},
        {march, "Asia/Kolkata", "2017-03-14T13:35:03.250+05:30"},
        {march, "America/St_Johns", "2017-03-14T05:35:03.250-02:30"},
        // Summer time, and whole seconds still show three digits.
        {utc(2017, 7, 1, 12, 0, 0), "Europe/Berlin", "2017-07-01T14:00:00.000+02:00"},
        // A named zone at offset zero writes "Z" too.
        {utc(2017, 1, 15, 12, 0, 0), "Europe/London", "2017-01-15T12:00:00.000Z"},
        // The part below the millisecond is dropped, never rounded up.
        {utc(2017, 3, 14, 8, 5, 3, 999999), "UTC", "2017-03-14T08:05:03.999Z"},
        // The local date may be another day, or another year.
        {utc(2017, 3, 14, 3, 0, 0), "America/Los_Angeles", "2017-03-13T20:00:00.000-07:00"},
        {utc(2017, 12, 31, 23, 30, 0), "Pacific/Chatham", "2018-01-01T13:15:00.000+13:45"},
        {Instant(microseconds(-1)), "UTC", "1969-12-31T23:59:59.999Z"},
    };
    // The -1 microsecond case writes .999 of the previous second, so dropping the sub-millisecond
    // part moves toward the earlier time, not toward zero.
    for (const auto& c : cases) {
        ASSERT_TRUE(zone(c.zone).isValid()) << c.zone;
        EXPECT_EQ(Date::serverString(c.instant, zone(c.zone)), QString::fromLatin1(c.text))
            << c.zone;
    }
}

TEST_F(DateTest, ServerTextUsesTheDevicesCurrentZone) {
    const Instant instant = utc(2017, 3, 14, 8, 5, 3, 250000);
    // Without a zone argument, serverString uses the zone of the clock set here, so swapping
    // clocks changes the written offset of the same instant.
    Clock::setCurrent(std::make_shared<FixedClock>(instant, zone("Europe/Berlin")));
    EXPECT_EQ(Date::serverString(instant), QStringLiteral("2017-03-14T09:05:03.250+01:00"));
    Clock::setCurrent(std::make_shared<FixedClock>(instant, zone("Asia/Tokyo")));
    EXPECT_EQ(Date::serverString(instant), QStringLiteral("2017-03-14T17:05:03.250+09:00"));
}

TEST_F(DateTest, Iso8601TextsThatParse) {
    const Instant instant = utc(2017, 3, 14, 8, 5, 3, 250000);
    // Accepted forms include lower-case separators and no offset, read as UTC. Offsets may have a
    // colon, no colon or no minutes, the fraction may use a comma or be shorter than three digits,
    // a space may replace T, and surrounding blanks are allowed. A bare date means midnight.
    // Fraction digits past six are cut, so .1234567 gives 123456 microseconds.
    const struct {
        const char* text;
        Instant expected;
    } cases[] = {
        {"2017-03-14T09:05:03.250+01:00", instant},
        {"2017-03-14T08:05:03.250Z", instant},
        {"2017-03-14t08:05:03.250z", instant},
        {"2017-03-14T08:05:03.250", instant}, // no offset: UTC
        {"2017-03-14T09:05:03.250+0100", instant},
        {"2017-03-14T09:05:03.250+01", instant},
        {"2017-03-14T05:35:03.250-02:30", instant},
        {"2017-03-14T08:05:03,250Z", instant},
        {"2017-03-14 08:05:03.25Z", instant},
        {"  2017-03-14T08:05:03.250Z\n", instant},
        {"2017-03-14T08:05:03.123456Z", utc(2017, 3, 14, 8, 5, 3, 123456)},
        {"2017-03-14T08:05:03.1234567Z", utc(2017, 3, 14, 8, 5, 3, 123456)},
        {"2017-03-14T08:05Z", utc(2017, 3, 14, 8, 5, 0)},
        {"2017-03-14", utc(2017, 3, 14, 0, 0, 0)},
        {"2016-02-29T23:59:59Z", utc(2016, 2, 29, 23, 59, 59)},
        {"1969-12-31T23:59:59.999Z", Instant(milliseconds(-1))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Date::fromIso8601(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST_F(DateTest, Iso8601TextsThatDoNotParse) {
    // Refused: partial or single-digit fields, impossible dates and times such as 30 February,
    // 24:00 or minute 60, an empty fraction, malformed or out-of-range offsets, trailing text, and
    // digits from other scripts.
    const char* cases[] = {
        "",
        "now",
        "2017",
        "2017-3-14T08:05:03Z",
        "2017-13-01T08:05:03Z",
        "2017-02-30T08:05:03Z",
        "2017-03-14T",
        "2017-03-14T24:00:00Z",
        "2017-03-14T08:60:00Z",
        "2017-03-14T08:05:03.Z",
        "2017-03-14T08:05:03+1:00",
        "2017-03-14T08:05:03+01:",
        "2017-03-14T08:05:03+24:00",
        "2017-03-14T08:05:03ZZ",
        "2017-03-14T08:05:03+01:00junk",
        "\u0662\u0660\u0661\u0667-03-14T08:05:03Z", // digits of another script
    };
    for (const char* text : cases)
        EXPECT_FALSE(Date::fromIso8601(QString::fromUtf8(text))) << text;
}

TEST_F(DateTest, ServerTextReadsBackToTheMillisecondInEveryZone) {
    // These instants have sub-millisecond parts or fall near day and year boundaries. Each must
    // read back as the instant floored to the millisecond, so 250999 microseconds returns as 250
    // milliseconds.
    const Instant instants[] = {utc(2017, 3, 14, 8, 5, 3, 250999), utc(2020, 10, 25, 0, 59, 59),
                                utc(1999, 12, 31, 23, 59, 59, 999999)};
    for (const char* id : {"UTC", "Europe/Berlin", "Asia/Kolkata", "America/St_Johns",
                           "Pacific/Chatham", "America/Los_Angeles"}) {
        for (const Instant instant : instants) {
            const QString text = Date::serverString(instant, zone(id));
            EXPECT_EQ(Date::fromIso8601(text), floor<milliseconds>(instant))
                << id << " " << text.toStdString();
        }
    }
}
