/*
 * Puts the network interfaces on Qt. A session starts each request on its QNetworkAccessManager
 * and wraps the reply in a transfer that forwards progress and the result to the caller's
 * callbacks. A message socket forwards a QWebSocket's signals to handlers. Teardown always cuts
 * connections before aborting, so no callback runs after its owner has let go. A connected socket
 * that is asked to close outlives its wrapper until the close ends or times out.
 */
#include "QtNetworkStack.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QWebSocket>

namespace quillo {

namespace {

// Callbacks are connected with m_receiver as their context, so they stop the moment the transfer
// is destroyed, even though the reply lives on until its deferred deletion.
class ReplyTransfer final : public HttpTransfer {
public:
    ReplyTransfer(QNetworkReply* reply, HttpTransferCallbacks callbacks) : m_reply(reply) {
        if (callbacks.progress) {
            // Progress follows the direction of the body: download for GET, upload for POST. A
            // custom method gets no progress callback at all, even when one is given.
            if (reply->operation() == QNetworkAccessManager::GetOperation)
                QObject::connect(reply, &QNetworkReply::downloadProgress, &m_receiver,
                                 callbacks.progress);
            else if (reply->operation() == QNetworkAccessManager::PostOperation)
                QObject::connect(reply, &QNetworkReply::uploadProgress, &m_receiver,
                                 callbacks.progress);
        }
        // The reply is the sender, so the captured pointer is valid whenever the lambda runs.
        QObject::connect(reply, &QNetworkReply::finished, &m_receiver,
                         [reply, finished = std::move(callbacks.finished)] {
                             if (finished)
                                 finished(resultOf(reply));
                         });
    }

    ~ReplyTransfer() override {
        if (!m_reply)
            return;
        // Only this transfer's connections: the reply tells its network connection to let go
        // through one of its own, also after a timeout has finished it, and without that the
        // connection stays taken for good.
        QObject::disconnect(m_reply, nullptr, &m_receiver, nullptr);
        // Abort emits finished, but the connections are already gone, so the caller hears nothing
        // of its own cancellation.
        if (!m_reply->isFinished())
            m_reply->abort();
        // The transfer may go from inside the reply's own signal.
        m_reply->deleteLater();
    }

private:
    // No HTTP status means no response arrived (a refused connection, a timeout or an abort), so
    // only the error text is kept. Any response, a 404 as well as a 200, yields the status,
    // content type and body, with no error text.
    static HttpTransferResult resultOf(QNetworkReply* reply) {
        HttpTransferResult result;
        result.url = reply->url();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid()) {
            result.errorString = reply->errorString();
            return result;
        }
        result.statusCode = status.toInt();
        result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
        result.body = reply->readAll();
        return result;
    }

    QPointer<QNetworkReply> m_reply;
    // The context of this transfer's connections to the reply.
    QObject m_receiver;
};

class ManagerSession final : public HttpSession {
public:
    void setTransferTimeout(std::chrono::milliseconds timeout) override {
        m_manager.setTransferTimeout(int(timeout.count()));
    }

    std::unique_ptr<HttpTransfer> start(const HttpTransferRequest& request,
                                        HttpTransferCallbacks callbacks) override {
        QNetworkRequest networkRequest(request.url);
        for (const auto& [name, value] : request.headers)
            networkRequest.setRawHeader(name, value);
        QNetworkReply* reply = nullptr;
        // Only the exact strings "GET" and "POST" take the dedicated calls, which is what lets
        // ReplyTransfer hook up progress. "PUT" or "get" goes through sendCustomRequest with the
        // body.
        if (request.method == "GET")
            reply = m_manager.get(networkRequest);
        else if (request.method == "POST")
            reply = m_manager.post(networkRequest, request.body);
        else
            reply = m_manager.sendCustomRequest(networkRequest, request.method, request.body);
        return std::make_unique<ReplyTransfer>(reply, std::move(callbacks));
    }

private:
    // Replies are children of the manager, so destroying the session deletes any that are still
    // alive, and the transfers' QPointer then reads null.
    QNetworkAccessManager m_manager;
};

class WebSocket final : public MessageSocket {
public:
    WebSocket(Handlers handlers, quint64 maximumMessageBytes)
        : m_socket(new QWebSocket(QString(), QWebSocketProtocol::VersionLatest)) {
        // The socket closes the connection itself when a message or a frame is over them.
        m_socket->setMaxAllowedIncomingMessageSize(maximumMessageBytes);
        m_socket->setMaxAllowedIncomingFrameSize(maximumMessageBytes);
        QObject::connect(m_socket, &QWebSocket::textMessageReceived,
                         std::move(handlers.textMessage));
        QObject::connect(m_socket, &QWebSocket::disconnected, [ended = handlers.ended] {
            ended(QStringLiteral("The connection was closed"));
        });
        QObject::connect(
            m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error),
            [socket = m_socket, ended = handlers.ended] { ended(socket->errorString()); });
    }

    ~WebSocket() override {
        if (!m_socket)
            return;
        // Dropping every connection first keeps abort's disconnected and error signals from
        // reaching the handlers.
        m_socket->disconnect();
        m_socket->abort();
        m_socket->deleteLater();
    }

    void open(const QUrl& url) override { m_socket->open(url); }

    void sendText(const QString& message) override { m_socket->sendTextMessage(message); }

    // When connected, the socket is handed off: it deletes itself on disconnected or after
    // closingTimeout, and m_socket is cleared so the destructor leaves it alone. Otherwise the
    // destructor aborts and deletes it. The object is gone on return, so the caller must neither
    // use nor delete it again.
    void closeAndDelete() override {
        m_socket->disconnect();
        if (m_socket->state() == QAbstractSocket::ConnectedState) {
            QObject::connect(m_socket, &QWebSocket::disconnected, m_socket, &QObject::deleteLater);
            m_socket->close();
            // A server that never answers the handshake does not keep the socket forever.
            QTimer::singleShot(closingTimeout, m_socket, &QObject::deleteLater);
            m_socket = nullptr;
        }
        delete this;
    }

private:
    static constexpr std::chrono::seconds closingTimeout{30};

    QWebSocket* m_socket;
};

} // namespace

std::unique_ptr<HttpSession> QtNetworkStack::createHttpSession() {
    return std::make_unique<ManagerSession>();
}

std::unique_ptr<MessageSocket> QtNetworkStack::createMessageSocket(MessageSocket::Handlers handlers,
                                                                   quint64 maximumMessageBytes) {
    return std::make_unique<WebSocket>(std::move(handlers), maximumMessageBytes);
}

} // namespace quillo
