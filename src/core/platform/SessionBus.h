#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace quillo {

// The desktop's session bus is used only where one already runs. Without an address the bus
// libraries (libdbus, GLib) start a bus daemon of their own through dbus-launch and the X display,
// which outlives the application; an address that the libraries cannot connect to stops them.
class SessionBus {
public:
    // An address that connects to nothing, the way test buses unset theirs.
    static QString disabledAddress() { return QStringLiteral("disabled:"); }

    // The address to use in `environment`: the one set there without its "autolaunch:" entries,
    // else the user's bus socket in the runtime folder; disabledAddress() when neither is left.
    static QString addressWithoutAutolaunch(const QProcessEnvironment& environment);
    // Sets that address in the process environment. Called first thing in the process, before
    // any library reads the environment or reaches the bus.
    static void preventAutolaunch();
    // Whether the environment names a bus that may be there.
    static bool mayExist(const QProcessEnvironment& environment);
};

} // namespace quillo
