#pragma once

#include <QString>

#include <optional>

namespace quillo {

// The older progress stores: the one-time import of the archive "lessonProgress.plist" and the
// name of the older per-user database file.
class LMRProgress {
public:
    // "lessonProgress.plist" in the documents folder.
    static QString legacyProgressFilePath();

    // Imports the older archive's records into the default progress store in one transaction and
    // deletes the archive once they are committed. An archive that cannot be read, or whose
    // records cannot be stored, is kept (and logged) for a later attempt. False when it was kept.
    static bool migratePlistIfNeeded();

    // The decimal stable hash of the signed-in learner's identifier; none without one.
    static std::optional<QString> oldRealmFileName();
    // That name with the extension "realm" in the progress store's folder.
    static std::optional<QString> oldRealmFilePath();
};

} // namespace quillo
