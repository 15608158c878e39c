/*
 * Builds the "export NAME=value" lines from the two service base URLs, the realtime URL and key,
 * and the optional client identifier. Each value passes through shellWord so that pasting the
 * lines into a shell sets the variables to exactly these texts.
 */
#include "EnvironmentLines.h"

#include "RealtimeServer.h"
#include "StandInServer.h"

#include <QRegularExpression>

namespace quillo::standin {

namespace {
// A value the shell takes as it stands, or in single quotes (a client identifier is the
// person's own text).
QString shellWord(const QString& value) {
    // Values made only of these characters are left bare; anything else, including the empty
    // string, goes in single quotes.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:@%+,=-]+$"));
    if (plain.match(value).hasMatch())
        return value;
    QString quoted = value;
    // A single quote can't appear inside single quotes, so each one closes the quote, adds an
    // escaped quote and reopens it: it's becomes 'it'\''s'.
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}
} // namespace

QStringList environmentLines(const StandInServer& server, const RealtimeServer& realtime,
                             const QString& clientId) {
    const auto line = [](const char* name, const QString& value) {
        return QStringLiteral("export %1=%2").arg(QLatin1StringView(name), shellWord(value));
    };
    QStringList lines{line("QUILLO_BACKEND_URL", server.backendBaseUrl().toString()),
                      line("QUILLO_IDENTITY_URL", server.identityBaseUrl().toString()),
                      line("QUILLO_REALTIME_URL", realtime.serviceUrl().toString()),
                      line("QUILLO_REALTIME_KEY", realtime.key())};
    // With no client identifier the line is left out.
    if (!clientId.isEmpty())
        lines << line("QUILLO_IDENTITY_CLIENT_ID", clientId);
    return lines;
}

} // namespace quillo::standin
