/*
 * Reads one lesson's progress record from a JSON dictionary with lenient parsing and defaults,
 * writes it back as a dictionary, measures elapsed time and compares records. The class-wide
 * queries and the membership check forward to the default ProgressDatabase, so each call reads
 * that database again.
 */
#include "core/content/LessonProgress.h"

#include "core/content/ProgressDatabase.h"
#include "core/platform/Date.h"
#include "core/platform/Json.h"

namespace quillo {

namespace {

// A non-string value, such as a number, gives nothing; a string is parsed by Date::fromIso8601.
std::optional<Instant> dateFrom(const QJsonValue& value) {
    if (!value.isString())
        return std::nullopt;
    return Date::fromIso8601(value.toString());
}

// Two missing dates count as different, so records both lacking a date never compare equal by
// fields.
bool sameInstant(const std::optional<Instant>& a, const std::optional<Instant>& b) {
    return a && b && *a == *b;
}

} // namespace

// Defaults: missing identifiers and version give 0, tries gives 1 and isSynced gives true.
LessonProgress::LessonProgress(const QJsonObject& dictionary)
    : m_tutorialId(Json::toInt64Lenient(dictionary.value(u"tutorialId")).value_or(0)),
      m_tutorialVersion(Json::toInt64Lenient(dictionary.value(u"tutorialVersion")).value_or(0)),
      m_lessonId(Json::toInt64Lenient(dictionary.value(u"lessonId")).value_or(0)),
      m_startedAt(dateFrom(dictionary.value(u"startedAt"))),
      m_completedAt(dateFrom(dictionary.value(u"completedAt"))),
      m_tries(Json::toInt64Lenient(dictionary.value(u"tries")).value_or(1)),
      m_isSynced(Json::truthValueLenient(dictionary.value(u"isSynced")).value_or(true)) {}

// Leaves out tutorialId and isSynced, so reading this dictionary back gives tutorialId 0 and
// isSynced true.
QJsonObject LessonProgress::dictionaryRepresentation() const {
    QJsonObject dictionary{{QStringLiteral("lessonId"), m_lessonId},
                           {QStringLiteral("tutorialVersion"), m_tutorialVersion},
                           {QStringLiteral("tries"), m_tries}};
    Json::insertDate(dictionary, QStringLiteral("startedAt"), m_startedAt);
    Json::insertDate(dictionary, QStringLiteral("completedAt"), m_completedAt);
    return dictionary;
}

// Seconds as a double: started 10:00:00 and completed 10:01:30 gives 90; 0 when either date is
// missing.
double LessonProgress::duration() const {
    if (!m_startedAt || !m_completedAt)
        return 0;
    return std::chrono::duration<double>(*m_completedAt - *m_startedAt).count();
}

// Compares every field except the row identifier.
bool LessonProgress::isEqualToProgress(const LessonProgress& other) const {
    return m_tutorialId == other.m_tutorialId && m_tutorialVersion == other.m_tutorialVersion &&
           m_lessonId == other.m_lessonId && m_tries == other.m_tries &&
           m_isSynced == other.m_isSynced && sameInstant(m_startedAt, other.m_startedAt) &&
           sameInstant(m_completedAt, other.m_completedAt);
}

bool LessonProgress::isEqual(const LessonProgress& other) const {
    // The same row identifier decides when this record has one; otherwise, or when the rows
    // differ, the fields are compared.
    return (m_rowId && m_rowId == other.m_rowId) || isEqualToProgress(other);
}

QList<LessonProgress> LessonProgress::solvedProgresses() {
    // Queries the default database on every call.
    return ProgressDatabase::defaultDatabase().solvedProgresses();
}

QList<LessonProgress> LessonProgress::unsyncedProgresses() {
    return ProgressDatabase::defaultDatabase().unsyncedProgresses();
}

QList<LessonProgress> LessonProgress::syncedProgresses() {
    return ProgressDatabase::defaultDatabase().syncedProgresses();
}

QList<LessonProgress> LessonProgress::allProgresses() {
    return ProgressDatabase::defaultDatabase().allProgresses();
}

bool LessonProgress::isInRealm() const {
    // Membership is decided by the database's contains check.
    return ProgressDatabase::defaultDatabase().contains(*this);
}

} // namespace quillo
