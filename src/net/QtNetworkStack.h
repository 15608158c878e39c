#pragma once

#include "platform/NetworkStack.h"

#include <QObject>

namespace quillo {

// The network plugin: HTTP on QNetworkAccessManager, WebSockets on QWebSocket. It links nothing
// of the application, so all it needs comes through NetworkStack.h.
class QtNetworkStack final : public QObject, public NetworkStack {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QuilloNetworkStack_iid)
    Q_INTERFACES(quillo::NetworkStack)
public:
    std::unique_ptr<HttpSession> createHttpSession() override;
    std::unique_ptr<MessageSocket> createMessageSocket(MessageSocket::Handlers handlers,
                                                       quint64 maximumMessageBytes) override;
};

} // namespace quillo
