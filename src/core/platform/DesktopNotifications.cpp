#include "DesktopNotifications.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QStringList>
#include <QVariantMap>

namespace quillo {

namespace {
QDBusMessage methodCall(const QString& method) {
    return QDBusMessage::createMethodCall(DesktopNotifications::service(),
                                          DesktopNotifications::path(),
                                          DesktopNotifications::service(), method);
}
} // namespace

DesktopNotifications::DesktopNotifications(QDBusConnection bus) : m_bus(std::move(bus)) {}

bool DesktopNotifications::answers() const {
    if (!m_bus.isConnected())
        return false;
    // Calling the service starts it when the bus only knows how to activate it.
    const QDBusMessage reply =
        m_bus.call(methodCall(QStringLiteral("GetServerInformation")), QDBus::Block, timeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

void DesktopNotifications::notify(const QString& summary, const QString& body) const {
    if (!m_bus.isConnected())
        return;
    QDBusMessage message = methodCall(QStringLiteral("Notify"));
    message << summary                          // app_name
            << quint32(0)                       // replaces_id: a new notification
            << QString()                        // app_icon
            << summary << body << QStringList() // no actions
            << QVariantMap()                    // hints
            << qint32(-1);                      // expire_timeout: the desktop's default
    m_bus.asyncCall(message);
}

} // namespace quillo
