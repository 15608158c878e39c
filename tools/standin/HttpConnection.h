#pragma once

#include "HttpRequest.h"
#include "HttpResponse.h"

#include <QObject>

#include <functional>

class QTcpSocket;

namespace quillo::standin {

// One client connection speaking HTTP/1.1 with keep-alive and Content-Length bodies. Requests
// are handled one at a time: the next request on the connection is read only after the current
// one has been answered, so answers never overtake each other.
class HttpConnection : public QObject {
    Q_OBJECT
public:
    using RequestHandler = std::function<void(HttpConnection*, const HttpRequest&)>;

    // Takes ownership of the socket; the connection deletes itself when the peer goes away.
    HttpConnection(QTcpSocket* socket, RequestHandler handler, QObject* parent);

    void respond(const HttpResponse& response);

private:
    void readRequests();
    // Answers a request that cannot be read and closes the connection.
    void reject(int status, const QString& description);

    QTcpSocket* m_socket;
    RequestHandler m_handler;
    QByteArray m_buffer;
    bool m_awaitingResponse = false;
    bool m_keepAlive = true;
    bool m_headRequest = false;
};

} // namespace quillo::standin
