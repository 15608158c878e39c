#include "core/platform/BreadcrumbLog.h"

#include "core/platform/AppPaths.h"
#include "core/platform/Clock.h"
#include "core/platform/Date.h"
#include "core/platform/Services.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

namespace quillo {

Q_LOGGING_CATEGORY(lcConsole, "quillo.console", QtInfoMsg)

BreadcrumbLog& BreadcrumbLog::shared() {
    return Services::current().get<BreadcrumbLog>(
        [] { return std::shared_ptr<BreadcrumbLog>(new BreadcrumbLog); });
}

void BreadcrumbLog::reopen() {
    m_file.close();
    m_file.setFileName(QString());
}

void BreadcrumbLog::append(const QString& line) {
    QString message = line.left(maximumMessageLength);
    if (message.size() < line.size() && message.back().isHighSurrogate())
        message.chop(1);
    m_recent.append(message);
    if (m_recent.size() > capacity)
        m_recent.removeFirst();

    const QJsonObject entry{{QStringLiteral("time"), Date::serverString(Clock::current().now())},
                            {QStringLiteral("message"), message}};
    const QByteArray text = QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n';
    // A log that cannot be written is not an error for anyone.
    if (!m_file.isOpen() && !open())
        return;
    if (m_file.size() + text.size() > maximumFileBytes) {
        turnOver();
        if (!open())
            return;
    }
    m_file.write(text);
    m_file.flush();
}

bool BreadcrumbLog::open() {
    m_file.setFileName(AppPaths::dataFolder() + QStringLiteral("/breadcrumbs.jsonl"));
    return m_file.open(QIODevice::Append | QIODevice::WriteOnly);
}

void BreadcrumbLog::turnOver() {
    m_file.close();
    const QString current = m_file.fileName();
    const QString older = current + QStringLiteral(".1");
    QFile::remove(older);
    // A file an earlier version let grow past the bound is not kept.
    if (m_file.size() > maximumFileBytes || !QFile::rename(current, older))
        QFile::remove(current);
}

void CrashLog(QStringView pattern, std::initializer_list<FormatArg> args) {
    // Before the services are built and after they end there is no log to write to.
    if (Services::exists())
        BreadcrumbLog::shared().append(format(pattern, args));
}

bool consoleEnabled() {
    return lcConsole().isDebugEnabled();
}

void consoleLog(const QString& line) {
    qCDebug(lcConsole).noquote() << line;
}

} // namespace quillo
