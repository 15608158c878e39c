#include "BreadcrumbLog.h"

#include "AppPaths.h"
#include "Clock.h"
#include "Date.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

namespace quillo {

Q_LOGGING_CATEGORY(lcConsole, "quillo.console", QtInfoMsg)

BreadcrumbLog& BreadcrumbLog::shared() {
    static BreadcrumbLog log;
    return log;
}

void BreadcrumbLog::reopen() {
    m_file.close();
    m_file.setFileName(QString());
}

void BreadcrumbLog::append(const QString& line) {
    m_recent.append(line);
    if (m_recent.size() > capacity)
        m_recent.removeFirst();

    if (!m_file.isOpen()) {
        m_file.setFileName(AppPaths::dataFolder() + QStringLiteral("/breadcrumbs.jsonl"));
        if (!m_file.open(QIODevice::Append | QIODevice::WriteOnly))
            return; // a log that cannot be written is not an error for anyone
    }
    const QJsonObject entry{{QStringLiteral("time"), Date::serverString(Clock::current().now())},
                            {QStringLiteral("message"), line}};
    m_file.write(QJsonDocument(entry).toJson(QJsonDocument::Compact));
    m_file.write("\n");
    m_file.flush();
}

void CrashLog(QStringView pattern, std::initializer_list<FormatArg> args) {
    BreadcrumbLog::shared().append(format(pattern, args));
}

bool consoleEnabled() {
    return lcConsole().isDebugEnabled();
}

void consoleLog(const QString& line) {
    qCDebug(lcConsole).noquote() << line;
}

} // namespace quillo
