#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtPlugin>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace quillo {

// One HTTP request as it goes on the wire.
struct HttpTransferRequest {
    QByteArray method;
    QUrl url;
    QList<std::pair<QByteArray, QByteArray>> headers;
    // Sent with every method but GET.
    QByteArray body;
};

// How an HTTP exchange ended.
struct HttpTransferResult {
    // Nothing when no answer came; errorString then says why.
    std::optional<int> statusCode;
    QString errorString;
    // The answer's Content-Type header as the server sent it.
    QString contentType;
    QByteArray body;
    QUrl url;
};

struct HttpTransferCallbacks {
    // The download of a GET, the upload of a POST; a PATCH reports none.
    std::function<void(qint64 bytesDone, qint64 bytesTotal)> progress;
    // Exactly once, from the event loop, unless the transfer is deleted first.
    std::function<void(const HttpTransferResult&)> finished;
};

// An exchange under way. Deleting it aborts the exchange; no callback runs after.
class HttpTransfer {
public:
    virtual ~HttpTransfer() = default;
};

// A session of HTTP exchanges, with its own connections. Its transfers go before it.
class HttpSession {
public:
    virtual ~HttpSession() = default;

    // How long an exchange may go without receiving anything before it fails.
    virtual void setTransferTimeout(std::chrono::milliseconds timeout) = 0;
    // TLS certificates are always verified.
    virtual std::unique_ptr<HttpTransfer> start(const HttpTransferRequest& request,
                                                HttpTransferCallbacks callbacks) = 0;
};

// A WebSocket carrying text messages.
class MessageSocket {
public:
    // They run from the event loop while the socket exists, never after.
    struct Handlers {
        std::function<void(const QString& message)> textMessage;
        // The connection could not be opened, or an open one ended.
        std::function<void(const QString& reason)> ended;
    };

    // Ends the connection at once.
    virtual ~MessageSocket() = default;

    virtual void open(const QUrl& url) = 0;
    virtual void sendText(const QString& message) = 0;
    // Ends an open connection with the closing handshake and deletes the socket once it is
    // closed (at once when it is not open). No handler runs any more.
    virtual void closeAndDelete() = 0;
};

// The network, in a plugin loaded with the first exchange, so that a start that needs none
// never maps the network libraries.
class NetworkStack {
public:
    virtual ~NetworkStack() = default;

    virtual std::unique_ptr<HttpSession> createHttpSession() = 0;
    // A message or a frame over `maximumMessageBytes` ends the connection instead of being kept.
    virtual std::unique_ptr<MessageSocket> createMessageSocket(MessageSocket::Handlers handlers,
                                                               quint64 maximumMessageBytes) = 0;

    // The loaded plugin, or nullptr when it cannot be loaded (a warning says why, once).
    static NetworkStack* shared();

    // Runs `action` with shared(): at once, or on release() while the network is held. It does
    // not run once `context` is gone.
    static void whenAvailable(QObject* context, std::function<void(NetworkStack*)> action);
    // Holds the network back, so that loading it does not delay the window's first frame.
    static void hold();
    // Ends the hold and runs what waited for it, in order.
    static void release();
};

} // namespace quillo

#define QuilloNetworkStack_iid "org.quillo.NetworkStack/1.0"
Q_DECLARE_INTERFACE(quillo::NetworkStack, QuilloNetworkStack_iid)
