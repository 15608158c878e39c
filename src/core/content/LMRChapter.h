/*
 * Declares the chapter model, a dictionary-backed object whose id and title are read at
 * construction. Its lessons, challenges, next chapter, course and image name are set afterwards
 * through the setters. The chapter holds its lessons and challenges through shared pointers, but
 * its next chapter and course only weakly. Those two links therefore go empty once nothing else
 * keeps their targets alive.
 */
#pragma once

#include "core/content/LMRBaseModel.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace quillo {

class LMRLesson;
class LMRTutorial;

// A chapter of a course with its lessons and challenges.
class LMRChapter : public LMRBaseModel {
public:
    explicit LMRChapter(const QJsonObject& dictionary);

    const std::optional<qint64>& chapterId() const { return m_chapterId; }
    const QString& title() const { return m_title; }

    const QList<std::shared_ptr<LMRLesson>>& lessons() const { return m_lessons; }
    void setLessons(const QList<std::shared_ptr<LMRLesson>>& lessons) { m_lessons = lessons; }
    const QList<std::shared_ptr<LMRLesson>>& challenges() const { return m_challenges; }
    void setChallenges(const QList<std::shared_ptr<LMRLesson>>& c) { m_challenges = c; }
    // The lessons followed by the challenges.
    QList<std::shared_ptr<LMRLesson>> lessonsAndChallenges() const;

    // Empty for the last chapter, or once the next chapter has been freed.
    std::shared_ptr<LMRChapter> nextChapter() const { return m_nextChapter.lock(); }
    void setNextChapter(const std::shared_ptr<LMRChapter>& chapter) { m_nextChapter = chapter; }
    std::shared_ptr<LMRTutorial> tutorial() const { return m_tutorial.lock(); }
    void setTutorial(const std::shared_ptr<LMRTutorial>& tutorial) { m_tutorial = tutorial; }
    // "<course>-chapter-<index>", or "mystery-icon" for a chapter without items.
    const QString& imageName() const { return m_imageName; }
    void setImageName(const QString& name) { m_imageName = name; }

    std::shared_ptr<LMRChapter> copy() const;

private:
    std::optional<qint64> m_chapterId;
    QString m_title;
    QList<std::shared_ptr<LMRLesson>> m_lessons;
    QList<std::shared_ptr<LMRLesson>> m_challenges;
    // Weak, so chapters that point at one another and at their course form no ownership cycle.
    std::weak_ptr<LMRChapter> m_nextChapter;
    std::weak_ptr<LMRTutorial> m_tutorial;
    QString m_imageName;
};

} // namespace quillo
