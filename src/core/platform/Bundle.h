#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace quillo {

// The application bundle: catalogue, courses, lessons, texts and images, compiled in as Qt
// resources. Tests point the root at a fixture folder laid out the same way.
class Bundle {
public:
    static const QString& root();
    // An empty root restores the compiled-in bundle.
    static void setRoot(const QString& root);
    // Grows each time the root changes, so that caches of bundle data know to reload.
    static int generation();

    // The path of "directory/name.type", or an empty text when no such file exists.
    static QString pathForResource(const QString& name, const QString& type,
                                   const QString& directory = QString());
    // The bytes of that resource, or nothing when it is missing or unreadable.
    static std::optional<QByteArray> dataForResource(const QString& name, const QString& type,
                                                     const QString& directory = QString());
};

} // namespace quillo
