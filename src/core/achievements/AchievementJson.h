#pragma once

#include "core/platform/Clock.h"

#include <QJsonValue>

#include <optional>

namespace quillo {

// How the achievement records read the members of a backend answer. Each reader answers nothing
// for a value of another kind (null included), so the caller's field keeps what it had.
class AchievementJson {
public:
    // A number, cut to its integer part, or a boolean as 1 or 0. A number beyond the range of
    // the integer is of another kind.
    static std::optional<qint64> integer(const QJsonValue& value);
    // As integer(), true when not 0.
    static std::optional<bool> boolean(const QJsonValue& value);
    // A text that the ISO 8601 parser reads as a date and time.
    static std::optional<Instant> date(const QJsonValue& value);
};

} // namespace quillo
