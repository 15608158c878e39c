#pragma once

#include "core/content/LMRBaseModel.h"

#include <QString>

#include <memory>
#include <optional>

namespace quillo {

class LMRChapter;
class LMRTutorial;

// A lesson or a challenge of a chapter. Links to neighbours and owners are non-owning.
class LMRLesson : public LMRBaseModel {
public:
    explicit LMRLesson(const QJsonObject& dictionary);

    const std::optional<qint64>& lessonId() const { return m_lessonId; }
    const QString& title() const { return m_title; }

    std::shared_ptr<LMRLesson> previousLesson() const { return m_previousLesson.lock(); }
    void setPreviousLesson(const std::shared_ptr<LMRLesson>& lesson) { m_previousLesson = lesson; }
    std::shared_ptr<LMRLesson> nextLesson() const { return m_nextLesson.lock(); }
    void setNextLesson(const std::shared_ptr<LMRLesson>& lesson) { m_nextLesson = lesson; }
    std::shared_ptr<LMRChapter> chapter() const { return m_chapter.lock(); }
    void setChapter(const std::shared_ptr<LMRChapter>& chapter) { m_chapter = chapter; }
    std::shared_ptr<LMRTutorial> tutorial() const { return m_tutorial.lock(); }
    void setTutorial(const std::shared_ptr<LMRTutorial>& tutorial) { m_tutorial = tutorial; }

    // "<course>-<chapter index>-<item index>", the lesson file's base name.
    const QString& lessonFileName() const { return m_lessonFileName; }
    void setLessonFileName(const QString& name) { m_lessonFileName = name; }
    // "<course title> · <chapter number> · <item number>".
    const QString& lessonReportIdentifier() const { return m_lessonReportIdentifier; }
    void setLessonReportIdentifier(const QString& id) { m_lessonReportIdentifier = id; }
    bool isChallenge() const { return m_isChallenge; }
    void setIsChallenge(bool isChallenge) { m_isChallenge = isChallenge; }

    // A new lesson from the same dictionary, without any of the links or names the build sets.
    std::shared_ptr<LMRLesson> copy() const;

private:
    std::optional<qint64> m_lessonId;
    QString m_title;
    std::weak_ptr<LMRLesson> m_previousLesson;
    std::weak_ptr<LMRLesson> m_nextLesson;
    std::weak_ptr<LMRChapter> m_chapter;
    std::weak_ptr<LMRTutorial> m_tutorial;
    QString m_lessonFileName;
    QString m_lessonReportIdentifier;
    bool m_isChallenge = false;
};

} // namespace quillo
