/*
 * Serves course data from the bundled JSON resource "<id>-tutorial.json" under "tutorials/<id>",
 * plus the network base URLs taken from NetworkConstants. One shared instance is reached through
 * openMinistry. Nothing is cached, so each query reads and parses the resource again.
 */
#include "core/content/LMRMinistryOfEducation.h"

#include "core/constants/NetworkConstants.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/BreadcrumbLog.h"
#include "core/platform/Bundle.h"
#include "core/platform/Json.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace quillo {

namespace {
// The object under "tutorial": empty when absent or when the data is not valid JSON; nothing
// when the course has no resource.
std::optional<QJsonObject> tutorialObject(const LMRTutorial& tutorial) {
    if (!tutorial.tutorialId())
        return std::nullopt;
    const QString id = QString::number(*tutorial.tutorialId());
    const auto data =
        Bundle::dataForResource(id + QStringLiteral("-tutorial"), QStringLiteral("json"),
                                QStringLiteral("tutorials/") + id);
    if (!data)
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(*data, &error);
    // A parse error is only logged: the null document then gives an empty object, so the course
    // still exists with no chapters and version 0 rather than being missing.
    if (error.error != QJsonParseError::NoError)
        CrashLog(u"Course file of tutorial %@ is not valid JSON: %@", {id, error.errorString()});
    return doc.object().value(QStringLiteral("tutorial")).toObject();
}
} // namespace

LMRMinistryOfEducation& LMRMinistryOfEducation::openMinistry() {
    // A function-local static, built on its first call and shared by every later caller.
    static LMRMinistryOfEducation ministry;
    return ministry;
}

std::optional<QJsonArray>
LMRMinistryOfEducation::chaptersForTutorial(const LMRTutorial& tutorial) const {
    // Each of chaptersForTutorial and versionForTutorial parses the file separately, so asking for
    // both reads it twice.
    const auto course = courseForTutorial(tutorial);
    return course ? std::optional(course->chapters) : std::nullopt;
}

std::optional<qint64>
LMRMinistryOfEducation::versionForTutorial(const LMRTutorial& tutorial) const {
    const auto course = courseForTutorial(tutorial);
    return course ? std::optional(course->version) : std::nullopt;
}

std::optional<LMRMinistryOfEducation::Course>
LMRMinistryOfEducation::courseForTutorial(const LMRTutorial& tutorial) const {
    const auto object = tutorialObject(tutorial);
    if (!object)
        return std::nullopt;
    // Missing chapters give an empty array, and a missing or non-integer version gives 0.
    return Course{object->value(QStringLiteral("chapters")).toArray(),
                  Json::integerValue(object->value(QStringLiteral("version"))).value_or(0)};
}

QUrl LMRMinistryOfEducation::apiBaseURL() const {
    return NetworkConstants::apiBaseURL();
}

QUrl LMRMinistryOfEducation::webAppBaseURL() const {
    return QUrl(NetworkConstants::webAppURL());
}

std::optional<QUrl> LMRMinistryOfEducation::forgotPasswordURL() const {
    return NetworkConstants::forgotPasswordURL();
}

} // namespace quillo
