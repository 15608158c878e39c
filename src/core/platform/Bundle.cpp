/*
 * Resolves bundle files below one process-wide root. The default ":" is the Qt resource prefix, so
 * paths name compiled-in resources, while a test root names plain files laid out alike.
 * dataForResource reads what pathForResource finds, and the generation counter tells caches that
 * the root changed.
 */
#include "core/platform/Bundle.h"

#include <QFile>
#include <QFileInfo>

namespace quillo {

namespace {
const QString kCompiledIn = QStringLiteral(":");

QString& rootValue() {
    static QString root = kCompiledIn;
    return root;
}

int& generationValue() {
    static int generation = 0;
    return generation;
}
} // namespace

const QString& Bundle::root() {
    return rootValue();
}

void Bundle::setRoot(const QString& root) {
    rootValue() = root.isEmpty() ? kCompiledIn : root;
    // Counts up on every call, even when the same root is set again.
    ++generationValue();
}

int Bundle::generation() {
    return generationValue();
}

QString Bundle::pathForResource(const QString& name, const QString& type,
                                const QString& directory) {
    QString path = root();
    if (!directory.isEmpty())
        path += u'/' + directory;
    path += u'/' + name;
    if (!type.isEmpty())
        path += u'.' + type;
    // Root ":", directory "lessons", name "intro" and type "json" give ":/lessons/intro.json"; a
    // folder or a missing file gives an empty text.
    return QFileInfo(path).isFile() ? path : QString();
}

std::optional<QByteArray> Bundle::dataForResource(const QString& name, const QString& type,
                                                  const QString& directory) {
    const QString path = pathForResource(name, type, directory);
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace quillo
