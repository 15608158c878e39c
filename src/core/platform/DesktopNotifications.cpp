/*
 * Talks to the desktop notification service over D-Bus with asynchronous calls whose watchers are
 * parented to this object and deleted once answered. notify() starts listening for the
 * ActionInvoked signal on first use and records the identifiers the service returns.
 * actionInvoked() passes on only clicks with the default action on those identifiers. Each public
 * method opens the bus through bus() before it touches m_bus.
 */
#include "core/platform/DesktopNotifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

namespace quillo {

namespace {
QDBusMessage methodCall(const QString& method) {
    // The service name doubles as the interface name.
    return QDBusMessage::createMethodCall(DesktopNotifications::service(),
                                          DesktopNotifications::path(),
                                          DesktopNotifications::service(), method);
}
} // namespace

DesktopNotifications::DesktopNotifications(std::optional<QDBusConnection> bus)
    : m_bus(std::move(bus)) {}

const QDBusConnection& DesktopNotifications::bus() const {
    if (!m_bus)
        m_bus = QDBusConnection::sessionBus();
    return *m_bus;
}

void DesktopNotifications::askWhetherServerAnswers(std::function<void(bool answers)> answered) {
    if (!bus().isConnected()) {
        // Posted to the event loop so that the answer never arrives before this call returns; Qt
        // drops the call if this object is destroyed first.
        QTimer::singleShot(0, this, [answered = std::move(answered)] { answered(false); });
        return;
    }
    // Calling the service starts it when the bus only knows how to activate it.
    auto* watcher = new QDBusPendingCallWatcher(
        m_bus->asyncCall(methodCall(QStringLiteral("GetServerInformation")), timeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [answered = std::move(answered)](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                // A timeout after timeoutMs, or any other D-Bus error, reads as no answer.
                answered(!call->isError());
            });
}

void DesktopNotifications::notify(const QString& summary, const QString& body) {
    if (!bus().isConnected())
        return;
    // Clicks matter only once something of ours is shown.
    if (!std::exchange(m_listening, true))
        m_bus->connect(service(), path(), service(), QStringLiteral("ActionInvoked"), this,
                       SLOT(actionInvoked(uint, QString)));
    QDBusMessage message = methodCall(QStringLiteral("Notify"));
    // The arguments follow the Notify signature: the action list pairs the key that a click sends
    // back with its label.
    message << summary                                              // app_name
            << quint32(0)                                           // replaces_id: a new one
            << QString()                                            // app_icon
            << summary << body                                      //
            << QStringList{defaultAction(), QStringLiteral("Open")} // a click opens the app
            << QVariantMap()                                        // hints
            << qint32(-1);                                          // the desktop's timeout
    auto* watcher = new QDBusPendingCallWatcher(m_bus->asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                const QDBusPendingReply<uint> reply = *call;
                // The identifier recorded here is what actionInvoked matches clicks against.
                if (!reply.isError())
                    m_shown.insert(reply.value());
            });
}

void DesktopNotifications::actionInvoked(uint id, const QString& actionKey) {
    if (actionKey == defaultAction() && m_shown.contains(id) && m_activated)
        m_activated();
}

} // namespace quillo
