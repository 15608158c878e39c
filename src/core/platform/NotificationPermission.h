#pragma once

#include <functional>

namespace quillo {

// Whether the desktop lets the application show notifications: on the desktop, whether a
// notification service answers on the session bus. Tests install their own answer.
class NotificationPermission {
public:
    using Probe = std::function<bool()>;

    static bool notificationsAllowed();
    // nullptr asks the session bus again.
    static void setProbe(Probe probe);
};

} // namespace quillo
