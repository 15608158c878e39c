/*
 * Decides from the environment whether the web engine's diagnostics are quietened, then installs a
 * message handler that drops or diverts those lines and hands every other message to the handler
 * that was installed before it. quieteningFor only computes the choice and touches nothing, so it
 * can be checked without changing the process. apply changes global state: the category filter
 * rules, the message handler and the Chromium flags variable.
 */
#include "core/platform/EngineDiagnostics.h"

#include "core/platform/BreadcrumbLog.h"
#include "core/platform/Services.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QString>
#include <QThread>

namespace quillo {

namespace {
const char* const kLoggingRules = "QT_LOGGING_RULES";
const char* const kChromiumFlags = "QTWEBENGINE_CHROMIUM_FLAGS";

// The handler that quietened forwards to; apply sets it.
QtMessageHandler passedOn = nullptr;

void toBreadcrumbs(const QString& line) {
    const QCoreApplication* application = QCoreApplication::instance();
    // Only from the main thread and while the services exist, because the breadcrumb log is
    // reached through them.
    if (Services::exists() && application && QThread::currentThread() == application->thread())
        BreadcrumbLog::shared().append(line);
}

// Keeps the engine's and the desktop opener's lines off the console and hands every other message
// on.
void quietened(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // A null category is read as empty, so it matches neither branch and is passed on.
    const QLatin1String category(context.category ? context.category : "");
    if (category == QLatin1String(EngineDiagnostics::pageConsoleCategory)) {
        toBreadcrumbs(QStringLiteral("%1: %2").arg(category, text));
        return;
    }
    if (category == QLatin1String("default")) {
        for (const char* line : EngineDiagnostics::engineLines) {
            if (text.startsWith(QLatin1String(line)))
                return;
        }
        for (const char* line : EngineDiagnostics::desktopOpenerLines) {
            if (text.startsWith(QLatin1String(line))) {
                toBreadcrumbs(QLatin1String(line));
                return;
            }
        }
    }
    if (passedOn)
        passedOn(type, context, text);
}

std::optional<QByteArray> environment(const char* name) {
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qgetenv(name);
}
} // namespace

EngineDiagnostics::Quietening
EngineDiagnostics::quieteningFor(const std::optional<QByteArray>& loggingRules,
                                 const std::optional<QByteArray>& chromiumFlags) {
    // Qt rules that were asked for win: there is no quietening and the flags stay as they are.
    // Rules made only of blanks count as none.
    if (loggingRules && !loggingRules->trimmed().isEmpty())
        return {false, chromiumFlags};
    const QByteArray flags = chromiumFlags.value_or(QByteArray()).trimmed();
    // Flags that already ask for logging are kept unchanged; for example "--v=1" gives quiet with
    // the original flags and nothing appended.
    if (flags.contains("--enable-logging") || flags.contains("--log-level") ||
        flags.contains("--v="))
        return {true, chromiumFlags};
    return {true,
            flags.isEmpty() ? QByteArray(quietChromiumFlags) : flags + ' ' + quietChromiumFlags};
}

void EngineDiagnostics::quietenUnlessAsked() {
    apply(quieteningFor(environment(kLoggingRules), environment(kChromiumFlags)));
}

void EngineDiagnostics::apply(const Quietening& quietening) {
    // Set through the API, below QT_LOGGING_RULES and QT_LOGGING_CONF, which stay in charge.
    if (quietening.quiet) {
        QLoggingCategory::setFilterRules(
            QStringLiteral("%1.info=false").arg(QLatin1String(contextCategory)));
        // The comparison keeps a second apply from storing quietened as its own successor, which
        // would make it call itself.
        if (const QtMessageHandler previous = qInstallMessageHandler(quietened);
            previous != quietened)
            passedOn = previous;
    }
    if (quietening.chromiumFlags)
        qputenv(kChromiumFlags, *quietening.chromiumFlags);
}

} // namespace quillo
