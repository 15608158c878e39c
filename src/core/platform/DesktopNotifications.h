#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace quillo {

// The freedesktop notification service ("org.freedesktop.Notifications") on a D-Bus connection,
// the session bus unless told otherwise. The session bus is reached on first use: connecting starts
// a thread, which a start that shows no notification need not pay for.
class DesktopNotifications : public QObject {
    Q_OBJECT
public:
    // Without a bus, the session bus.
    explicit DesktopNotifications(std::optional<QDBusConnection> bus = std::nullopt);

    // Asks whether a notification service answers and calls `answered` with that, later on the
    // main loop; false without a bus, or when no answer has come within timeoutMs.
    void askWhetherServerAnswers(std::function<void(bool answers)> answered);
    // Shows a notification that stays until the desktop's own timeout and that the learner can
    // click to open the application; the answer is not awaited.
    void notify(const QString& summary, const QString& body);
    // Called when the learner clicks one of the notifications this object showed.
    void setActivationHandler(std::function<void()> handler) { m_activated = std::move(handler); }

    static QString service() { return QStringLiteral("org.freedesktop.Notifications"); }
    static QString path() { return QStringLiteral("/org/freedesktop/Notifications"); }
    // The action a click on the notification itself invokes.
    static QString defaultAction() { return QStringLiteral("default"); }
    static constexpr int timeoutMs = 2000;

private Q_SLOTS:
    void actionInvoked(uint id, const QString& actionKey);

private:
    const QDBusConnection& bus() const;

    mutable std::optional<QDBusConnection> m_bus;
    bool m_listening = false;
    // The identifiers the service gave this object's notifications: other applications' clicks
    // come on the same signal.
    QSet<uint> m_shown;
    std::function<void()> m_activated;
};

} // namespace quillo
