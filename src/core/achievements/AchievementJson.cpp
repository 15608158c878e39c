#include "core/achievements/AchievementJson.h"

#include "core/platform/Date.h"

#include <cmath>

namespace quillo {

std::optional<qint64> AchievementJson::integer(const QJsonValue& value) {
    if (value.isBool())
        return value.toBool() ? 1 : 0;
    if (!value.isDouble())
        return std::nullopt;
    const double whole = std::trunc(value.toDouble());
    // 2^63 is the first double past the range; every double below it converts exactly.
    if (!std::isfinite(whole) || whole < -0x1p63 || whole >= 0x1p63)
        return std::nullopt;
    return static_cast<qint64>(whole);
}

std::optional<bool> AchievementJson::boolean(const QJsonValue& value) {
    const auto number = integer(value);
    if (!number)
        return std::nullopt;
    return *number != 0;
}

std::optional<Instant> AchievementJson::date(const QJsonValue& value) {
    if (!value.isString())
        return std::nullopt;
    return Date::fromIso8601(value.toString());
}

} // namespace quillo
