#pragma once

#include "core/content/LessonProgress.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace quillo {

class LMRTutorial;

// The older progress stores (the one-time import of the archive "lessonProgress.plist" and the
// name of the older per-user database file), and the per-chapter progress texts.
class LMRProgress {
public:
    // "lessonProgress.plist" in the documents folder.
    static QString legacyProgressFilePath();

    // Imports the older archive's records into the default progress store in one transaction and
    // deletes the archive once they are committed. An archive that is no readable archive is set
    // aside (DamagedFile) and logged; one that cannot be opened, or whose records cannot be
    // stored, is kept (and logged) for a later attempt. False when nothing was imported.
    static bool migratePlistIfNeeded();

    // The records of every list in an archive's root dictionary (its keys are not read), as they
    // are imported, and how many entries were no progress records.
    struct ArchivedProgress {
        QList<LessonProgress> records;
        int skipped = 0;
    };
    // Nothing when the bytes are no keyed archive with a dictionary at its root.
    static std::optional<ArchivedProgress> progressInArchive(const QByteArray& data);

    // The decimal stable hash of the signed-in learner's identifier; none without one.
    static std::optional<QString> oldRealmFileName();
    // That name with the extension "realm" in the progress store's folder.
    static std::optional<QString> oldRealmFilePath();

    // By 0-based chapter index: "<solved>/<count>" of the chapter's lessons, respectively
    // challenges, from the progress service's counts; "0/?" for a chapter without any.
    static QMap<qint64, QString>
    lessonProgressStringsForAllChaptersInTutorial(const LMRTutorial& tutorial);
    static QMap<qint64, QString>
    challengeProgressStringsForAllChaptersInTutorial(const LMRTutorial& tutorial);
};

} // namespace quillo
