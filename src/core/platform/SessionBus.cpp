/*
 * Derives a session bus address that cannot make the bus libraries launch a daemon. It tries the
 * set address without its autolaunch entries, then the runtime folder's bus socket, then the
 * disabled address, which mayExist reads as no bus.
 */
#include "core/platform/SessionBus.h"

#include <QFileInfo>
#include <QStringList>

namespace quillo {

QString SessionBus::addressWithoutAutolaunch(const QProcessEnvironment& environment) {
    QStringList entries = environment.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"))
                              .split(u';', Qt::SkipEmptyParts);
    entries.removeIf([](const QString& entry) {
        // Matched after trimming and without regard to case, so " AUTOLAUNCH:" is dropped too.
        return entry.trimmed().startsWith(QStringLiteral("autolaunch:"), Qt::CaseInsensitive);
    });
    if (!entries.isEmpty())
        return entries.join(u';');
    const QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    const QString socket = runtime + QStringLiteral("/bus");
    // The empty check comes first, since an unset runtime folder would make the socket "/bus".
    if (!runtime.isEmpty() && QFileInfo::exists(socket))
        return QStringLiteral("unix:path=") + socket;
    return disabledAddress();
}

void SessionBus::preventAutolaunch() {
    qputenv("DBUS_SESSION_BUS_ADDRESS",
            addressWithoutAutolaunch(QProcessEnvironment::systemEnvironment()).toLocal8Bit());
}

bool SessionBus::mayExist(const QProcessEnvironment& environment) {
    return addressWithoutAutolaunch(environment) != disabledAddress();
}

} // namespace quillo
