/*
 * Reads and writes an imported lesson progress record in two forms: a JSON dictionary, where dates
 * are text, and a keyed archive object, where numbers are integers or reals and dates are
 * date-time values. The helpers below convert each field between its optional member and those
 * forms. A value of the wrong type becomes an empty field rather than an error. Both forms use the
 * same seven keys.
 */
#include "core/content/LMRLessonProgress.h"

#include "core/platform/Date.h"
#include "core/platform/Json.h"

#include <QDateTime>

namespace quillo {

namespace {

// These keys are shared by the dictionary reader and writer and by the archive coder; renaming one
// stops existing records from decoding that field.
const QString kTutorialId = QStringLiteral("tutorialId");
const QString kTutorialVersion = QStringLiteral("tutorialVersion");
const QString kLessonId = QStringLiteral("lessonId");
const QString kTries = QStringLiteral("tries");
const QString kStartedAt = QStringLiteral("startedAt");
const QString kCompletedAt = QStringLiteral("completedAt");
const QString kIsSynced = QStringLiteral("isSynced");

// Anything but a string, such as a missing key, null or a number, gives no date; only string text
// is handed to the ISO 8601 parser.
std::optional<Instant> dateFromText(const QJsonValue& value) {
    if (!value.isString())
        return std::nullopt;
    return Date::fromIso8601(value.toString());
}

// Archived numbers are integers, or reals that hold a whole number.
std::optional<qint64> numberFrom(const QVariant& value) {
    // Only these two variant types count; an entry stored as a plain Int, for example, decodes as
    // missing.
    if (value.typeId() == QMetaType::LongLong)
        return value.toLongLong();
    if (value.typeId() == QMetaType::Double)
        return Json::toInt64(QJsonValue(value.toDouble()));
    return std::nullopt;
}

// Unlike the dictionary path, a date given as text here gives nothing; only a QDateTime entry is
// read.
std::optional<Instant> dateFromValue(const QVariant& value) {
    if (value.typeId() != QMetaType::QDateTime)
        return std::nullopt;
    return Date::instant(value.toDateTime());
}

QVariant numberValue(const std::optional<qint64>& number) {
    return number ? QVariant::fromValue(*number) : QVariant();
}

QVariant dateValue(const std::optional<Instant>& date) {
    if (!date)
        return {};
    // Floors to whole milliseconds toward the earlier time, so an instant 1.9 ms after the epoch
    // is stored as 1 ms, also for instants before the epoch.
    const auto ms = std::chrono::floor<std::chrono::milliseconds>(*date).time_since_epoch();
    return QDateTime::fromMSecsSinceEpoch(ms.count(), Qt::UTC);
}

void insertNumber(QJsonObject& dictionary, const QString& key,
                  const std::optional<qint64>& number) {
    // A missing number leaves the key out instead of writing null.
    if (number)
        dictionary.insert(key, *number);
}

} // namespace

LMRLessonProgress::LMRLessonProgress(const QJsonObject& dictionary)
    : LMRBaseModel(dictionary), m_tutorialId(Json::toInt64(dictionary.value(kTutorialId))),
      m_tutorialVersion(Json::toInt64(dictionary.value(kTutorialVersion))),
      m_lessonId(Json::toInt64(dictionary.value(kLessonId))),
      m_tries(Json::toInt64(dictionary.value(kTries))),
      m_startedAt(dateFromText(dictionary.value(kStartedAt))),
      m_completedAt(dateFromText(dictionary.value(kCompletedAt))),
      m_isSynced(Json::truthValue(dictionary.value(kIsSynced)).value_or(false)) {}

const QString& LMRLessonProgress::archivedClassName() {
    static const QString name = QStringLiteral("LMRLessonProgress");
    return name;
}

std::optional<LMRLessonProgress> LMRLessonProgress::initWithCoder(const ArchivedObject& object) {
    if (object.className != archivedClassName())
        return std::nullopt;
    const QVariantMap& fields = object.fields;
    LMRLessonProgress progress;
    progress.m_tutorialId = numberFrom(fields.value(kTutorialId));
    progress.m_tutorialVersion = numberFrom(fields.value(kTutorialVersion));
    progress.m_lessonId = numberFrom(fields.value(kLessonId));
    progress.m_tries = numberFrom(fields.value(kTries));
    progress.m_startedAt = dateFromValue(fields.value(kStartedAt));
    progress.m_completedAt = dateFromValue(fields.value(kCompletedAt));
    // A boolean entry that is missing decodes as false.
    const QVariant synced = fields.value(kIsSynced);
    // A numeric entry also counts, nonzero as true, so a LongLong 2 decodes as synced.
    progress.m_isSynced =
        synced.typeId() == QMetaType::Bool ? synced.toBool() : numberFrom(synced).value_or(0) != 0;
    return progress;
}

ArchivedObject LMRLessonProgress::encodeWithCoder() const {
    // Missing fields become invalid QVariants, while isSynced is always written as a boolean.
    return ArchivedObject{archivedClassName(),
                          {{kTutorialId, numberValue(m_tutorialId)},
                           {kTutorialVersion, numberValue(m_tutorialVersion)},
                           {kLessonId, numberValue(m_lessonId)},
                           {kTries, numberValue(m_tries)},
                           {kStartedAt, dateValue(m_startedAt)},
                           {kCompletedAt, dateValue(m_completedAt)},
                           {kIsSynced, m_isSynced}}};
}

QJsonObject LMRLessonProgress::dictionaryRepresentation() const {
    // isSynced goes in first and unconditionally; the other keys appear only when their fields are
    // set.
    QJsonObject dictionary{{kIsSynced, m_isSynced}};
    insertNumber(dictionary, kTutorialId, m_tutorialId);
    insertNumber(dictionary, kTutorialVersion, m_tutorialVersion);
    insertNumber(dictionary, kLessonId, m_lessonId);
    insertNumber(dictionary, kTries, m_tries);
    Json::insertDate(dictionary, kStartedAt, m_startedAt);
    Json::insertDate(dictionary, kCompletedAt, m_completedAt);
    return dictionary;
}

} // namespace quillo
