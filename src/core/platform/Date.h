#pragma once

#include "core/platform/Clock.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTimeZone>

#include <optional>

namespace quillo {

// Date texts exchanged with the backend.
class Date {
public:
    // "yyyy-MM-dd'T'HH:mm:ss.SSSZZZZZ" in the given zone (the device's by default):
    // milliseconds truncated, the offset as "+hh:mm" or "Z" at offset zero.
    static QString serverString(Instant instant);
    static QString serverString(Instant instant, const QTimeZone& zone);

    // An ISO 8601 date-time ("2017-03-14T09:05:03.250+01:00", "...Z", fractions down to the
    // microsecond); a text without an offset is read as UTC. Nothing when it does not parse.
    static std::optional<Instant> fromIso8601(QStringView text);

    // The instant of a date; nothing for an invalid one or one beyond what an Instant holds
    // (about 292,000 years from 1970 either way).
    static std::optional<Instant> instant(const QDateTime& date);

    // The calendar day an instant falls on in the zone (the device's by default).
    static QDate calendarDay(Instant instant);
    static QDate calendarDay(Instant instant, const QTimeZone& zone);
};

} // namespace quillo
