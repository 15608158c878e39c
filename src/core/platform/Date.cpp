/*
 * Converts between Instants, the backend's date texts and calendar days. serverString writes a
 * fixed-width text from the zone's offset at that instant. fromIso8601 reads a text with a small
 * cursor class that consumes it field by field and rejects anything left over. instant() and
 * calendarDay() go through QDateTime in milliseconds. The overloads without a zone take it from
 * the installed Clock.
 */
#include "core/platform/Date.h"

#include <QDateTime>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace quillo {

using namespace std::chrono;

QString Date::serverString(Instant instant) {
    return serverString(instant, Clock::current().timeZone());
}

namespace {
QDateTime localDateTime(Instant instant, const QTimeZone& zone) {
    return QDateTime::fromMSecsSinceEpoch(floor<milliseconds>(instant).time_since_epoch().count(),
                                          zone);
}
} // namespace

std::optional<Instant> Date::instant(const QDateTime& date) {
    // Bounds the milliseconds so that turning them into the Instant's microseconds cannot overflow
    // qint64.
    constexpr qint64 limit = std::numeric_limits<qint64>::max() / 1000;
    if (!date.isValid())
        return std::nullopt;
    const qint64 ms = date.toMSecsSinceEpoch();
    if (ms > limit || ms < -limit)
        return std::nullopt;
    return Instant(milliseconds(ms));
}

QDate Date::calendarDay(Instant instant) {
    return calendarDay(instant, Clock::current().timeZone());
}

QDate Date::calendarDay(Instant instant, const QTimeZone& zone) {
    return localDateTime(instant, zone).date();
}

QString Date::serverString(Instant instant, const QTimeZone& zone) {
    // Written field by field: a sync writes two dates for each of thousands of records, and a
    // format string is parsed again on every call.
    const qint64 msecs = floor<milliseconds>(instant).time_since_epoch().count();
    // The offset is the zone's at that UTC instant, so daylight saving follows the date being
    // written.
    const int offset = zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC));
    // Shifting by the offset and reading the result as UTC yields the local fields: 08:05:03.250Z
    // in a +01:00 zone gives 09:05:03.250 with an offset of 3600.
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(msecs + qint64(offset) * 1000, Qt::UTC);
    const QDate day = local.date();
    const QTime time = local.time();
    std::array<char, 48> text{};
    int length = std::snprintf(text.data(), text.size(), "%04d-%02d-%02dT%02d:%02d:%02d.%03d",
                               day.year(), day.month(), day.day(), time.hour(), time.minute(),
                               time.second(), time.msec());
    if (offset == 0) {
        text[size_t(length++)] = 'Z';
    } else {
        // An offset of -16200 seconds gives 270 minutes, written "-04:30".
        const int minutes = std::abs(offset) / 60;
        length += std::snprintf(text.data() + length, text.size() - size_t(length), "%c%02d:%02d",
                                offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    }
    return QString::fromLatin1(text.data(), length);
}

namespace {

class IsoDateReader {
public:
    explicit IsoDateReader(QStringView text) : m_text(text) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar peek() const { return atEnd() ? QChar() : m_text[m_pos]; }
    bool take(QChar c) {
        if (peek() != c)
            return false;
        ++m_pos;
        return true;
    }
    // Exactly `count` decimal digits.
    std::optional<int> digits(int count) {
        int value = 0;
        for (int i = 0; i < count; ++i) {
            // isDigit also accepts non-ASCII digits, which the subtraction from '0' below would
            // misread, so those are refused.
            if (atEnd() || !m_text[m_pos].isDigit() || m_text[m_pos].unicode() > 127)
                return std::nullopt;
            value = value * 10 + (m_text[m_pos++].unicode() - u'0');
        }
        return value;
    }
    // A fraction of a second as microseconds; digits beyond the sixth are dropped.
    std::optional<int> fraction() {
        int value = 0;
        int count = 0;
        while (!atEnd() && m_text[m_pos].unicode() >= u'0' && m_text[m_pos].unicode() <= u'9') {
            if (count < 6)
                value = value * 10 + (m_text[m_pos].unicode() - u'0');
            ++count;
            ++m_pos;
        }
        if (count == 0)
            return std::nullopt;
        // Pads to six digits: ".25" reads 25 over two digits and becomes 250000 microseconds.
        for (int i = count; i < 6; ++i)
            value *= 10;
        return value;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

} // namespace

std::optional<Instant> Date::fromIso8601(QStringView text) {
    // A date alone, such as "2017-03-14", is accepted and reads as midnight UTC.
    IsoDateReader r(text.trimmed());
    const auto year = r.digits(4);
    if (!year || !r.take(u'-'))
        return std::nullopt;
    const auto month = r.digits(2);
    if (!month || !r.take(u'-'))
        return std::nullopt;
    const auto day = r.digits(2);
    if (!day)
        return std::nullopt;
    const year_month_day ymd{std::chrono::year(*year), std::chrono::month(unsigned(*month)),
                             std::chrono::day(unsigned(*day))};
    // Rejects days the month does not have, such as 2017-02-30.
    if (!ymd.ok())
        return std::nullopt;

    int hour = 0, minute = 0, second = 0, micros = 0;
    int offsetMinutes = 0;
    if (!r.atEnd()) {
        if (!r.take(u'T') && !r.take(u't') && !r.take(u' '))
            return std::nullopt;
        const auto h = r.digits(2);
        if (!h || !r.take(u':'))
            return std::nullopt;
        const auto m = r.digits(2);
        if (!m)
            return std::nullopt;
        hour = *h;
        minute = *m;
        // Seconds and their fraction are optional: "T09:05Z" is read with zero seconds.
        if (r.take(u':')) {
            const auto s = r.digits(2);
            if (!s)
                return std::nullopt;
            second = *s;
            if (r.take(u'.') || r.take(u',')) {
                const auto f = r.fraction();
                if (!f)
                    return std::nullopt;
                micros = *f;
            }
        }
        // A second of 60 is let through; the sum below carries it into the next minute.
        if (hour > 23 || minute > 59 || second > 60)
            return std::nullopt;
        if (r.take(u'Z') || r.take(u'z')) {
            offsetMinutes = 0;
        } else if (r.peek() == u'+' || r.peek() == u'-') {
            const int sign = r.peek() == u'-' ? -1 : 1;
            // Consumes the sign just peeked.
            r.take(r.peek());
            const auto oh = r.digits(2);
            if (!oh)
                return std::nullopt;
            int om = 0;
            // The offset's minutes may be left out only at the end of the text; "+01", "+0100" and
            // "+01:00" all parse.
            if (!r.atEnd()) {
                r.take(u':');
                const auto mm = r.digits(2);
                if (!mm)
                    return std::nullopt;
                om = *mm;
            }
            if (*oh > 23 || om > 59)
                return std::nullopt;
            offsetMinutes = sign * (*oh * 60 + om);
        }
    }
    // Trailing text, including a zone designator other than Z or an offset, fails the whole parse.
    if (!r.atEnd())
        return std::nullopt;

    // Turns the local fields into UTC: 09:05 at +01:00 gives 08:05.
    const auto local =
        sys_days(ymd) + hours(hour) + minutes(minute) + seconds(second) + microseconds(micros);
    return Instant(local - minutes(offsetMinutes));
}

} // namespace quillo
