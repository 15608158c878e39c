#include "NotificationPermission.h"

#include "DesktopNotifications.h"

namespace quillo {

namespace {
NotificationPermission::Probe& installedProbe() {
    static NotificationPermission::Probe probe;
    return probe;
}
} // namespace

bool NotificationPermission::notificationsAllowed() {
    if (const Probe& probe = installedProbe())
        return probe();
    return DesktopNotifications().answers();
}

void NotificationPermission::setProbe(Probe probe) {
    installedProbe() = std::move(probe);
}

} // namespace quillo
