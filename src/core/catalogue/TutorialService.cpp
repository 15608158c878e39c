/*
 * Talks to the backend about courses under "tutorials/<id>" and answers questions about the course
 * catalogue. The catalogue lists come from LMRUniversity once, when the service is built.
 * Availability filters every lookup. Progress fetches rewrite each returned record's course and
 * version to the course asked for. Lesson reports and chapter feedback share postAboutTutorial,
 * which checks the identifiers and version before building the path and body. A missing identifier
 * or version is reported through APIManager::failLater and nothing is sent.
 */
#include "core/catalogue/TutorialService.h"

#include "core/backend/APIManager.h"
#include "core/catalogue/LMRUniversity.h"
#include "core/constants/GeneralConstants.h"
#include "core/content/LMRChapter.h"
#include "core/content/LMRLesson.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/BreadcrumbLog.h"

#include <QJsonArray>

namespace quillo {

namespace {

// For example, 7 gives "tutorials/7".
QString tutorialPath(qint64 tutorialId) {
    return QStringLiteral("tutorials/") + QString::number(tutorialId);
}

// The records of a progress answer; nothing unless "progress" is a list of objects only.
QList<LessonProgress> progressEntries(const std::optional<QJsonValue>& answer) {
    // A missing answer, a non-object answer or a missing "progress" each fall through to an empty
    // array and give no records.
    const QJsonValue list = answer.value_or(QJsonValue()).toObject().value(u"progress");
    QList<LessonProgress> records;
    for (const QJsonValue& entry : list.toArray()) {
        // One entry that is not an object empties the whole answer, so [{…}, 3] gives no records
        // at all.
        if (!entry.isObject())
            return {};
        records.append(LessonProgress(entry.toObject()));
    }
    return records;
}

// The reason is kept and ": nothing was sent" appended, so the failure callback can tell the
// request never left.
HttpError notSent(const QString& reason) {
    return HttpError(HttpError::Kind::NotSent, reason + QStringLiteral(": nothing was sent"));
}

} // namespace

// The lists are taken once here, so later changes in LMRUniversity are not seen by this service.
TutorialService::TutorialService()
    : m_allTutorials(LMRUniversity::sharedUniversity().allTutorials()),
      m_featuredTutorials(LMRUniversity::sharedUniversity().featuredTutorials()) {}

TutorialService& TutorialService::shared() {
    return APIManager::shared().service<TutorialService>(APIManager::ServiceSlot::tutorial);
}

QList<std::shared_ptr<LMRTutorial>> TutorialService::availableTutorials() const {
    QList<std::shared_ptr<LMRTutorial>> available;
    for (const auto& tutorial : m_allTutorials) {
        if (tutorial->isAvailable())
            available.append(tutorial);
    }
    return available;
}

// Starts from the available courses and keeps only those whose identifier equals
// GeneralConstants::swiftTutorialID().
QList<std::shared_ptr<LMRTutorial>> TutorialService::favoriteTutorials() const {
    QList<std::shared_ptr<LMRTutorial>> favorites = availableTutorials();
    favorites.removeIf([](const auto& tutorial) {
        return tutorial->tutorialId() != GeneralConstants::swiftTutorialID();
    });
    return favorites;
}

// The first available course with that identifier; an unavailable one never matches, even when its
// identifier does.
std::shared_ptr<LMRTutorial> TutorialService::tutorialWith(qint64 identifier) const {
    for (const auto& tutorial : m_allTutorials) {
        if (tutorial->isAvailable() && tutorial->tutorialId() == identifier)
            return tutorial;
    }
    return nullptr;
}

void TutorialService::fetchTutorialProgressFor(const LMRTutorial& tutorial, ProgressSuccess success,
                                               Failure failure) {
    const std::optional<qint64> tutorialId = tutorial.tutorialId();
    if (!tutorialId) {
        APIManager::failLater(failure, notSent(QStringLiteral("The course has no identifier")));
        return;
    }
    const std::optional<qint64> version = tutorial.tutorialVersion();
    performRequest(
        Method::GET, tutorialPath(*tutorialId) + QStringLiteral("/progress"), std::nullopt, {},
        [tutorialId = *tutorialId, version, success = std::move(success)](
            const HttpResponse&, const std::optional<QJsonValue>& answer) {
            QList<LessonProgress> records = progressEntries(answer);
            // The log line appears only when records came back without a version to stamp on them.
            if (!version && !records.isEmpty())
                CrashLog(u"%@", {QStringLiteral("Tutorial %1 does not have a tutorialVersion")
                                     .arg(tutorialId)});
            // The backend's entries may name another course or version: the asked one wins.
            for (LessonProgress& record : records) {
                record.setTutorialId(tutorialId);
                // A course without a version stamps 0.
                record.setTutorialVersion(version.value_or(0));
            }
            if (success)
                success(records);
        },
        std::move(failure));
}

void TutorialService::sendProgress(const QJsonObject& parameters, qint64 tutorialId,
                                   std::function<void()> success, Failure failure) {
    // The answer body is ignored; success only means the request succeeded.
    performRequest(Method::POST, tutorialPath(tutorialId) + QStringLiteral("/progress"), parameters,
                   {}, ignoringAnswer(std::move(success)), std::move(failure));
}

void TutorialService::reportLesson(const LMRLesson& lesson, const QJsonObject& parameters,
                                   std::function<void()> success, Failure failure) {
    postAboutTutorial(lesson.tutorial(), QStringLiteral("lesson"), lesson.lessonId(),
                      QStringLiteral("/lessons/%1/report"), {}, parameters, std::move(success),
                      std::move(failure));
}

void TutorialService::provideFeedbackFor(const LMRChapter& chapter, bool enjoyed,
                                         const QJsonObject& parameters,
                                         std::function<void()> success, Failure failure) {
    postAboutTutorial(chapter.tutorial(), QStringLiteral("chapter"), chapter.chapterId(),
                      QStringLiteral("/chapters/%1/feedback"), {{QStringLiteral("enjoy"), enjoyed}},
                      parameters, std::move(success), std::move(failure));
}

void TutorialService::postAboutTutorial(const std::shared_ptr<LMRTutorial>& tutorial,
                                        const QString& what, const std::optional<qint64>& itemId,
                                        const QString& subpathFormat, QJsonObject body,
                                        const QJsonObject& parameters,
                                        std::function<void()> success, Failure failure) {
    // The path needs both identifiers and the body the course's version.
    std::optional<QString> missing;
    // The checks run in this order and only the first gap is reported. For example, a lesson
    // without an identifier is reported as such, even if its course is missing too.
    if (!itemId)
        missing = QStringLiteral("The %1 has no identifier").arg(what);
    else if (!tutorial)
        missing = QStringLiteral("The %1 has no course").arg(what);
    else if (!tutorial->tutorialId())
        missing = QStringLiteral("The course of the %1 has no identifier").arg(what);
    else if (!tutorial->tutorialVersion())
        missing = QStringLiteral("The course of the %1 has no version").arg(what);
    if (missing) {
        APIManager::failLater(failure, notSent(*missing));
        return;
    }
    // The parameters are inserted after the version and "enjoy", so a parameter with the same key
    // overwrites them.
    body.insert(QStringLiteral("tutorialVersion"), *tutorial->tutorialVersion());
    for (auto it = parameters.constBegin(); it != parameters.constEnd(); ++it)
        body.insert(it.key(), it.value());
    // For example, course 7, lesson 42 and "/lessons/%1/report" give
    // "tutorials/7/lessons/42/report".
    performRequest(Method::POST, tutorialPath(*tutorial->tutorialId()) + subpathFormat.arg(*itemId),
                   body, {}, ignoringAnswer(std::move(success)), std::move(failure));
}

} // namespace quillo
