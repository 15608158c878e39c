#pragma once

#include <QString>
#include <QStringList>

namespace quillo::standin {

class RealtimeServer;
class StandInServer;

// The shell lines that point the application at a running stand-in, "export NAME=value" each, for
// a person to paste into the shell that starts the application. The names are those under which
// the application reads its service settings from the environment; the client identifier is
// among them only when the stand-in was given one other than the application's default.
QStringList environmentLines(const StandInServer& server, const RealtimeServer& realtime,
                             const QString& clientId = {});

} // namespace quillo::standin
