#include "core/achievements/Streak.h"

#include "core/achievements/AchievementJson.h"

namespace quillo {

// Reads a streak's start and end dates and its length from a backend JSON object, leaving the type
// unknown for the caller to set.
Streak::Streak(const QJsonObject& json)
    : m_startDate(AchievementJson::date(json.value(QStringLiteral("start")))),
      m_endDate(AchievementJson::date(json.value(QStringLiteral("end")))),
      m_length(AchievementJson::integer(json.value(QStringLiteral("length")))) {}

} // namespace quillo
