#pragma once

#include <QDBusConnection>
#include <QObject>

#include <functional>
#include <optional>

namespace quillo {

// Whether the desktop lets the application show notifications: on the desktop, whether a
// notification server answers on the session bus. Nobody is asked a question: the bus is, in the
// background, and the last answer is kept, so reading never waits for the bus. Before the first
// answer has come a read says "allowed", as a platform that gives no notification settings at all
// does: a reminder the learner asked for is kept rather than dropped for an answer still on its
// way, and once the answer comes the next read tells.
class NotificationPermission {
public:
    // Asks once and calls `answer` with whether notifications can be shown, later on the main
    // loop (or at once).
    using Probe = std::function<void(std::function<void(bool allowed)> answer)>;

    // The last answer, or "allowed" before the first. Each read asks again in the background
    // unless a question is under way, so that a notification server started or stopped meanwhile
    // is noticed.
    static bool notificationsAllowed();
    // Runs `answered` with the answer to the question under way, or to a new one, on the main
    // loop after the answer has come, unless `context` is gone by then.
    static void requestAnswer(QObject* context, std::function<void(bool allowed)> answered);

    // Asks the notification server on the bus, the session bus unless one is given.
    static Probe desktopProbe(std::optional<QDBusConnection> bus = std::nullopt);
    // Tests install their own probe; nullptr installs the desktop's again. Either way the kept
    // answer is forgotten and an answer still on its way is ignored.
    static void setProbe(Probe probe);
};

} // namespace quillo
