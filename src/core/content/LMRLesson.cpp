/*
 * Builds a lesson from its catalogue dictionary, taking the id and the title (empty when absent).
 * copy() makes a new lesson from the same dictionary.
 */
#include "core/content/LMRLesson.h"

#include "core/platform/Json.h"

namespace quillo {

LMRLesson::LMRLesson(const QJsonObject& dictionary)
    : LMRBaseModel(dictionary), m_lessonId(Json::toInt64(dictionary.value(QStringLiteral("id")))),
      m_title(Json::toText(dictionary.value(QStringLiteral("title"))).value_or(QString())) {}

std::shared_ptr<LMRLesson> LMRLesson::copy() const {
    return std::make_shared<LMRLesson>(JSONDictionary());
}

} // namespace quillo
