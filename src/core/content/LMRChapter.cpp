/*
 * Builds a chapter from its catalogue dictionary, reading the id and the title, and offers the
 * combined item list and a bare copy.
 */
#include "core/content/LMRChapter.h"

#include "core/platform/Json.h"

namespace quillo {

LMRChapter::LMRChapter(const QJsonObject& dictionary)
    : LMRBaseModel(dictionary), m_chapterId(Json::toInt64(dictionary.value(QStringLiteral("id")))),
      m_title(Json::toText(dictionary.value(QStringLiteral("title"))).value_or(QString())) {}

QList<std::shared_ptr<LMRLesson>> LMRChapter::lessonsAndChallenges() const {
    return m_lessons + m_challenges;
}

std::shared_ptr<LMRChapter> LMRChapter::copy() const {
    // The copy carries only what the dictionary gives: lessons, challenges, links and image name
    // start empty.
    return std::make_shared<LMRChapter>(JSONDictionary());
}

} // namespace quillo
