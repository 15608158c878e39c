#pragma once

#include <QString>

#include <optional>

namespace quillo {

// A file of the learner's that cannot be read. It is moved out of the way rather than read again
// at every start or overwritten, and never deleted: it stays beside itself for a person to look at.
class DamagedFile {
public:
    // Renames the file to "<path>.unreadable-<microseconds since 1970 by the current clock>". The
    // new path, or nothing when the file could not be renamed.
    static std::optional<QString> setAside(const QString& path);
};

} // namespace quillo
