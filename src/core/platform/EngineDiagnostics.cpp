#include "core/platform/EngineDiagnostics.h"

#include <QLoggingCategory>
#include <QString>

namespace quillo {

namespace {
const char* const kLoggingRules = "QT_LOGGING_RULES";
const char* const kChromiumFlags = "QTWEBENGINE_CHROMIUM_FLAGS";

QtMessageHandler passedOn = nullptr;

// Drops the engine's lines and hands every other message on.
void withoutEngineLines(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (QLatin1String(context.category ? context.category : "") == QLatin1String("default")) {
        for (const char* line : EngineDiagnostics::engineLines) {
            if (text.startsWith(QLatin1String(line)))
                return;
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
    if (loggingRules && !loggingRules->trimmed().isEmpty())
        return {false, chromiumFlags};
    const QByteArray flags = chromiumFlags.value_or(QByteArray()).trimmed();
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
    if (quietening.contextReportOff) {
        QLoggingCategory::setFilterRules(
            QStringLiteral("%1.info=false").arg(QLatin1String(contextCategory)));
        if (const QtMessageHandler previous = qInstallMessageHandler(withoutEngineLines);
            previous != withoutEngineLines)
            passedOn = previous;
    }
    if (quietening.chromiumFlags)
        qputenv(kChromiumFlags, *quietening.chromiumFlags);
}

} // namespace quillo
