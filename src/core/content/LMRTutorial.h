/*
 * Declares the catalogue course model: fields parsed from its dictionary at construction, plus
 * chapters, a content version and a next course that callers attach afterwards. Identity is by
 * identifier through isEqual, the next course is held weakly, and the lesson and challenge counts
 * depend on the chapters set.
 */
#pragma once

#include "core/content/LMRBaseModel.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace quillo {

// Chapters are held through shared pointers, so the full type is not needed here.
class LMRChapter;

// A course of the catalogue. Two courses are equal when their identifiers are.
class LMRTutorial : public LMRBaseModel {
public:
    // Explicit, so a dictionary never converts into a course implicitly.
    explicit LMRTutorial(const QJsonObject& dictionary);

    // Nothing when "id" could not be read as an integer.
    const std::optional<qint64>& tutorialId() const { return m_tutorialId; }
    // Texts are null when the catalogue gives none.
    const QString& title() const { return m_title; }
    const QString& descriptionContent() const { return m_descriptionContent; }
    void setDescriptionContent(const QString& text) { m_descriptionContent = text; }
    const QString& descriptionAudience() const { return m_descriptionAudience; }
    void setDescriptionAudience(const QString& text) { m_descriptionAudience = text; }
    bool isAvailable() const { return m_isAvailable; }
    void setIsAvailable(bool value) { m_isAvailable = value; }
    bool isFeatured() const { return m_isFeatured; }
    void setIsFeatured(bool value) { m_isFeatured = value; }
    bool isNew() const { return m_isNew; }
    void setIsNew(bool value) { m_isNew = value; }
    // Parsed identifiers in file order, with unreadable ones dropped.
    const QList<qint64>& prerequisiteTutorialIDs() const { return m_prerequisiteTutorialIDs; }
    // Replaces the whole list.
    void setPrerequisiteTutorialIDs(const QList<qint64>& ids) { m_prerequisiteTutorialIDs = ids; }
    const QString& difficulty() const { return m_difficulty; }

    // Empty until setChapters; the lesson and challenge counts read this list.
    const QList<std::shared_ptr<LMRChapter>>& chapters() const { return m_chapters; }
    void setChapters(const QList<std::shared_ptr<LMRChapter>>& chapters) { m_chapters = chapters; }
    // Nothing until set, since the constructor does not read a version.
    const std::optional<qint64>& tutorialVersion() const { return m_tutorialVersion; }
    void setTutorialVersion(const std::optional<qint64>& version) { m_tutorialVersion = version; }

    // "tutorial-<id>".
    QString imageName() const;
    // The localised "Beginner", "Intermediate" or "Advanced", or a null text.
    QString difficultyHumanReadable() const;

    // Null once the next course has been destroyed or was never set.
    std::shared_ptr<LMRTutorial> nextTutorial() const { return m_nextTutorial.lock(); }
    // Stored weakly, so courses that link to each other do not keep each other alive.
    void setNextTutorial(const std::shared_ptr<LMRTutorial>& next) { m_nextTutorial = next; }

    // Distinct lessons, respectively challenges, over every chapter.
    qsizetype totalNumberOfLessons() const;
    qsizetype totalNumberOfChallenges() const;
    qsizetype totalNumberOfLessonsAndChallenges() const;
    // True as soon as one prerequisite identifier was parsed or set.
    bool hasPrerequisiteTutoials() const { return !m_prerequisiteTutorialIDs.isEmpty(); }

    QString description() const;
    // False when either course lacks an identifier.
    bool isEqual(const LMRTutorial& other) const;

    // A fresh course parsed again from the stored dictionary.
    std::shared_ptr<LMRTutorial> copy() const;

private:
    std::optional<qint64> m_tutorialId;
    QString m_title;
    QString m_descriptionContent;
    QString m_descriptionAudience;
    // The constructor sets every flag, so these defaults only show before it runs.
    bool m_isAvailable = false;
    bool m_isFeatured = false;
    bool m_isNew = false;
    QList<qint64> m_prerequisiteTutorialIDs;
    QString m_difficulty;
    QList<std::shared_ptr<LMRChapter>> m_chapters;
    std::optional<qint64> m_tutorialVersion;
    // Weak, so it does not own the next course.
    std::weak_ptr<LMRTutorial> m_nextTutorial;
};

} // namespace quillo
