#pragma once

#include "core/platform/Format.h"

#include <QFile>
#include <QString>
#include <QStringList>

namespace quillo {

// The crash reporter's breadcrumb log: one JSON line per message in "breadcrumbs.jsonl" of the
// application data folder, the recent lines kept in memory. The file is bounded: when the next line
// would take it over maximumFileBytes it becomes "breadcrumbs.jsonl.1", replacing the older one,
// and a new file starts. Nothing here ever holds a token or a password: callers log plain
// sentences, methods and paths only.
class BreadcrumbLog {
public:
    static BreadcrumbLog& shared();

    void append(const QString& line);
    // The most recent lines, oldest first (at most `capacity`).
    QStringList recentLines() const { return m_recent; }
    void clearRecent() { m_recent.clear(); }

    // Reopens the file in the current data folder (tests switch folders).
    void reopen();

    static constexpr int capacity = 500;
    static constexpr qint64 maximumFileBytes = 256 * 1024;
    // A longer message is cut: a breadcrumb is a sentence, and no line may outgrow the file.
    static constexpr qsizetype maximumMessageLength = 4096;

private:
    BreadcrumbLog() = default;
    bool open();
    void turnOver();

    QFile m_file;
    QStringList m_recent;
};

// Formats the text with the system's format rules and appends it as one breadcrumb line.
void CrashLog(QStringView format, std::initializer_list<FormatArg> args = {});

// The platform console: diagnostic dumps that are off unless the logging rules turn on
// "quillo.console.debug".
bool consoleEnabled();
void consoleLog(const QString& line);

} // namespace quillo
