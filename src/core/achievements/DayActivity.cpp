/*
 * Builds one day's activity from a backend JSON object and derives its weekday name and that
 * name's first character for display.
 */
#include "core/achievements/DayActivity.h"

#include "core/achievements/AchievementJson.h"
#include "core/platform/Date.h"

#include <QDateTime>
#include <QLocale>
#include <QTextBoundaryFinder>

namespace quillo {

DayActivity::DayActivity(const QJsonObject& json)
    : m_date(AchievementJson::date(json.value(QStringLiteral("date")))) {
    // The default member initialiser has already run, so a member that is missing or not an
    // integer keeps 0.
    m_lessonCount =
        AchievementJson::integer(json.value(QStringLiteral("lessonCount"))).value_or(m_lessonCount);
    m_goalCount =
        AchievementJson::integer(json.value(QStringLiteral("goal"))).value_or(m_goalCount);
}

std::optional<QString> DayActivity::dayName() const {
    if (!m_date)
        return std::nullopt;
    const QDate day = Date::calendarDay(*m_date);
    return QLocale().dayName(day.dayOfWeek(), QLocale::ShortFormat);
}

std::optional<QString> DayActivity::dayLetter() const {
    const auto name = dayName();
    if (!name || name->isEmpty())
        return std::nullopt;
    // Grapheme boundaries keep a letter made of several code points whole; left(end) takes
    // everything up to the first boundary after position 0.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, *name);
    const qsizetype end = graphemes.toNextBoundary();
    return name->left(end);
}

} // namespace quillo
