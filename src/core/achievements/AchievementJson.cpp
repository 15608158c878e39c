/*
 * Reads single backend members into optional values; boolean() goes through integer(), so any
 * nonzero number reads as true, and date() takes only strings and answers nothing otherwise.
 */
#include "core/achievements/AchievementJson.h"

#include "core/platform/Date.h"
#include "core/platform/Json.h"

namespace quillo {

std::optional<qint64> AchievementJson::integer(const QJsonValue& value) {
    return Json::truncatedInteger(value);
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
