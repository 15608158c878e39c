#pragma once

#include <QString>

namespace quillo {

// The folders the application keeps its files in, each made when missing and private to the
// user (0700), so that the files in them need no mode of their own. Tests point them at temporary
// folders.
class AppPaths {
public:
    // Application data: user defaults, logs, the progress database.
    static QString dataFolder();
    // The learner's documents: per-user preferences files, the older progress archive.
    static QString documentsFolder();

    // The folders below one root (data/ and documents/); an empty root restores the
    // defaults.
    static void setRoot(const QString& root);
};

} // namespace quillo
