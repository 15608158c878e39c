#pragma once

#include <QDBusConnection>
#include <QString>

namespace quillo {

// The freedesktop notification service ("org.freedesktop.Notifications") on a D-Bus connection,
// the session bus unless told otherwise.
class DesktopNotifications {
public:
    explicit DesktopNotifications(QDBusConnection bus = QDBusConnection::sessionBus());

    // Whether a notification service answers; false without a bus. Waits at most timeoutMs.
    bool answers() const;
    // Shows a notification that stays until the desktop's own timeout; the answer is not awaited.
    void notify(const QString& summary, const QString& body) const;

    static QString service() { return QStringLiteral("org.freedesktop.Notifications"); }
    static QString path() { return QStringLiteral("/org/freedesktop/Notifications"); }
    static constexpr int timeoutMs = 2000;

private:
    QDBusConnection m_bus;
};

} // namespace quillo
