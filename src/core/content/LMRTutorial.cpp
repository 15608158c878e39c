/*
 * Builds a catalogue course from its dictionary: texts, flags, identifier and prerequisite
 * identifiers are read once in the constructor, while chapters, version and next course are
 * attached later through setters. The lesson and challenge counts read those chapters, so they are
 * zero until setChapters runs. Equality and the description rest on the parsed identifier and
 * title.
 */
#include "core/content/LMRTutorial.h"

#include "core/content/LMRChapter.h"
#include "core/platform/Format.h"
#include "core/platform/Json.h"
#include "core/platform/Localization.h"

#include <QJsonArray>

namespace quillo {

namespace {
// A missing or unreadable value gives a null text, which the header exposes as "none given".
QString text(const QJsonObject& d, const char* key) {
    return Json::toText(d.value(QLatin1String(key))).value_or(QString());
}

// A flag is read only when present: a JSON boolean or a number (true when not zero).
bool flag(const QJsonObject& d, const char* key) {
    // Anything absent or unusable counts as false.
    return Json::truthValue(d.value(QLatin1String(key))).value_or(false);
}
} // namespace

// Members start in declaration order; "id" that cannot be read as an integer leaves the identifier
// empty.
LMRTutorial::LMRTutorial(const QJsonObject& dictionary)
    : LMRBaseModel(dictionary), m_tutorialId(Json::toInt64(dictionary.value(QStringLiteral("id")))),
      m_title(text(dictionary, "title")),
      m_descriptionContent(text(dictionary, "descriptionContent")),
      m_descriptionAudience(text(dictionary, "descriptionAudience")),
      m_isAvailable(flag(dictionary, "isAvailable")), m_isFeatured(flag(dictionary, "isFeatured")),
      m_isNew(flag(dictionary, "isNew")), m_difficulty(text(dictionary, "difficulty")) {
    // A missing or non-array value gives an empty array, so no prerequisites; unreadable entries
    // are skipped, the rest keep their order and duplicates stay.
    for (const QJsonValue& id : dictionary.value(QStringLiteral("prerequisites")).toArray()) {
        if (const auto value = Json::toInt64(id))
            m_prerequisiteTutorialIDs.append(*value);
    }
}

// A missing identifier gives "tutorial-0".
QString LMRTutorial::imageName() const {
    return format(u"tutorial-%zd", {m_tutorialId.value_or(0)});
}

// Matches only the exact lower-case words; any other value, such as "Beginner", gives a null text.
QString LMRTutorial::difficultyHumanReadable() const {
    if (m_difficulty == u"beginner")
        return Localization::localizedString(QStringLiteral("Beginner"));
    if (m_difficulty == u"intermediate")
        return Localization::localizedString(QStringLiteral("Intermediate"));
    if (m_difficulty == u"advanced")
        return Localization::localizedString(QStringLiteral("Advanced"));
    return QString();
}

// Sums each chapter's lesson list size; zero with no chapters.
qsizetype LMRTutorial::totalNumberOfLessons() const {
    qsizetype total = 0;
    for (const auto& chapter : m_chapters)
        total += chapter->lessons().size();
    return total;
}

qsizetype LMRTutorial::totalNumberOfChallenges() const {
    qsizetype total = 0;
    for (const auto& chapter : m_chapters)
        total += chapter->challenges().size();
    return total;
}

// Two passes over the chapters.
qsizetype LMRTutorial::totalNumberOfLessonsAndChallenges() const {
    return totalNumberOfLessons() + totalNumberOfChallenges();
}

// A missing identifier or null title prints "(null)"; an empty but non-null title prints as an
// empty text.
QString LMRTutorial::description() const {
    return format(u"tutorialID: %@, name: %@, isAvailable: %@, isFeatured: %@",
                  {m_tutorialId ? QString::number(*m_tutorialId) : QStringLiteral("(null)"),
                   m_title.isNull() ? QStringLiteral("(null)") : m_title,
                   m_isAvailable ? "YES" : "NO", m_isFeatured ? "YES" : "NO"});
}

// A course without an identifier equals no course, not even itself.
bool LMRTutorial::isEqual(const LMRTutorial& other) const {
    return m_tutorialId && other.m_tutorialId && *m_tutorialId == *other.m_tutorialId;
}

// Re-parses the stored dictionary, so chapters, version and next course are not carried over,
// since the constructor never reads them.
std::shared_ptr<LMRTutorial> LMRTutorial::copy() const {
    return std::make_shared<LMRTutorial>(JSONDictionary());
}

} // namespace quillo
