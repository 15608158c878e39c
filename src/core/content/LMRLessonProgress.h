#pragma once

#include "core/content/LMRBaseModel.h"
#include "core/platform/Clock.h"
#include "core/storage/KeyedArchive.h"

#include <QJsonObject>

#include <optional>

namespace quillo {

// A progress record of the older archive "lessonProgress.plist", only ever read to be imported.
// Every field may be missing.
class LMRLessonProgress : public LMRBaseModel {
public:
    // Takes the numbers and date texts of the dictionary; "isSynced" is false when absent.
    explicit LMRLessonProgress(const QJsonObject& dictionary);

    // The class name the records were archived under.
    static const QString& archivedClassName();
    // Decodes an archived record; nothing when the object is of another class.
    static std::optional<LMRLessonProgress> initWithCoder(const ArchivedObject& object);
    // The archived form: "isSynced" as a boolean entry, the others as objects ($null when missing).
    ArchivedObject encodeWithCoder() const;

    const std::optional<qint64>& tutorialId() const { return m_tutorialId; }
    const std::optional<qint64>& tutorialVersion() const { return m_tutorialVersion; }
    const std::optional<qint64>& lessonId() const { return m_lessonId; }
    const std::optional<qint64>& tries() const { return m_tries; }
    const std::optional<Instant>& startedAt() const { return m_startedAt; }
    const std::optional<Instant>& completedAt() const { return m_completedAt; }
    bool isSynced() const { return m_isSynced; }

    // The seven keys, dates as server date text; a missing field is left out.
    QJsonObject dictionaryRepresentation() const;

private:
    LMRLessonProgress() : LMRBaseModel(QJsonObject()) {}

    std::optional<qint64> m_tutorialId;
    std::optional<qint64> m_tutorialVersion;
    std::optional<qint64> m_lessonId;
    std::optional<qint64> m_tries;
    std::optional<Instant> m_startedAt;
    std::optional<Instant> m_completedAt;
    bool m_isSynced = false;
};

} // namespace quillo
