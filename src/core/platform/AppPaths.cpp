#include "AppPaths.h"

#include <QDir>
#include <QStandardPaths>

namespace quillo {

namespace {
QString& rootOverride() {
    static QString root;
    return root;
}

QString ensured(const QString& path) {
    QDir().mkpath(path);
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

QString AppPaths::cacheFolder() {
    if (!rootOverride().isEmpty())
        return ensured(rootOverride() + QStringLiteral("/cache"));
    return ensured(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
}

void AppPaths::setRoot(const QString& root) {
    rootOverride() = root;
}

} // namespace quillo
