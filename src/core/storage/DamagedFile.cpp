/*
 * Moves an unreadable file aside by renaming it with a clock-stamped suffix, returning the new
 * path or nothing when renaming fails.
 */
#include "core/storage/DamagedFile.h"

#include "core/platform/Clock.h"

#include <QFile>

namespace quillo {

std::optional<QString> DamagedFile::setAside(const QString& path) {
    const QString aside = path + QStringLiteral(".unreadable-") +
                          QString::number(Clock::current().now().time_since_epoch().count());
    if (!QFile::rename(path, aside))
        return std::nullopt;
    return aside;
}

} // namespace quillo
