#include "core/platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace quillo {

namespace {
QString& rootOverride() {
    static QString root;
    return root;
}

// Progress, preferences, logs and analytics are the learner's alone: each folder is private to
// the user, whatever the umask, and one an earlier version left open is closed.
QString ensured(const QString& path) {
    constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFileInfo folder(path);
    if (!folder.exists()) {
        QDir().mkpath(folder.absolutePath());
        QDir().mkdir(path, ownerOnly);
    } else if (folder.permissions() &
               ~(ownerOnly | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser)) {
        QFile::setPermissions(path, ownerOnly);
    }
    return path;
}
} // namespace

QString AppPaths::dataFolder() {
    if (!rootOverride().isEmpty())
        return ensured(rootOverride() + QStringLiteral("/data"));
    return ensured(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString AppPaths::documentsFolder() {
    if (!rootOverride().isEmpty())
        return ensured(rootOverride() + QStringLiteral("/documents"));
    return ensured(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                   QStringLiteral("/Documents"));
}

void AppPaths::setRoot(const QString& root) {
    rootOverride() = root;
}

} // namespace quillo
