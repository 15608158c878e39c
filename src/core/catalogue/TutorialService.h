#pragma once

#include "core/backend/APIBaseService.h"
#include "core/content/LessonProgress.h"

#include <QJsonObject>
#include <QList>

#include <functional>
#include <memory>

namespace quillo {

class LMRChapter;
class LMRLesson;
class LMRTutorial;

// The backend service for courses, and the shared access to the catalogue's course lists: the
// lists are copied from the catalogue when the service is made (which builds the catalogue on
// first use) and hold the catalogue's own course objects.
class TutorialService final : public APIBaseService {
    Q_OBJECT
public:
    using ProgressSuccess = std::function<void(const QList<LessonProgress>&)>;

    TutorialService();

    static TutorialService& shared();

    const QList<std::shared_ptr<LMRTutorial>>& allTutorials() const { return m_allTutorials; }
    const QList<std::shared_ptr<LMRTutorial>>& featuredTutorials() const {
        return m_featuredTutorials;
    }
    // The available courses of allTutorials, in that order.
    QList<std::shared_ptr<LMRTutorial>> availableTutorials() const;
    // The available course among them that is the application's own.
    QList<std::shared_ptr<LMRTutorial>> favoriteTutorials() const;
    // The available course with that identifier; an unavailable course is never found.
    std::shared_ptr<LMRTutorial> tutorialWith(qint64 identifier) const;

    // GET "tutorials/<id>/progress". The records of the answer's "progress" list, each given the
    // asked course's identifier and version; an answer of any other shape gives no records.
    void fetchTutorialProgressFor(const LMRTutorial& tutorial, ProgressSuccess success,
                                  Failure failure);
    // POST "tutorials/<id>/progress" with the given body; the answer is not read.
    void sendProgress(const QJsonObject& parameters, qint64 tutorialId,
                      std::function<void()> success, Failure failure);
    // A request whose path or body lacks an identifier or the course's version is not sent: it
    // fails, on the main queue, with HttpError::Kind::NotSent.
    //
    // POST "tutorials/<id>/lessons/<lesson id>/report" with {"tutorialVersion"} and then the
    // parameters, which win over it.
    void reportLesson(const LMRLesson& lesson, const QJsonObject& parameters,
                      std::function<void()> success, Failure failure);
    // POST "tutorials/<id>/chapters/<chapter id>/feedback" with {"tutorialVersion", "enjoy"} and
    // then the parameters, which win over them.
    void provideFeedbackFor(const LMRChapter& chapter, bool enjoyed, const QJsonObject& parameters,
                            std::function<void()> success, Failure failure);

private:
    // Sends `body` (the service's entries, then the parameters) to the course's path for the
    // lesson or chapter `itemId`; fails without sending when the item has no identifier or no
    // course, or the course no identifier or version.
    void postAboutTutorial(const std::shared_ptr<LMRTutorial>& tutorial, const QString& what,
                           const std::optional<qint64>& itemId, const QString& subpathFormat,
                           QJsonObject body, const QJsonObject& parameters,
                           std::function<void()> success, Failure failure);

    QList<std::shared_ptr<LMRTutorial>> m_allTutorials;
    QList<std::shared_ptr<LMRTutorial>> m_featuredTutorials;
};

} // namespace quillo
