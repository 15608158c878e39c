/*
 * Reads HTTP/1.x requests from a socket into a buffer, parses the head and a Content-Length body,
 * and passes each HttpRequest to the handler. The handler answers through respond, now or later.
 * m_awaitingResponse is set while a request is out and blocks further parsing, and respond clears
 * it and then schedules readRequests again for keep-alive. Unreadable input goes through reject,
 * which answers with an error and closes the connection.
 */
#include "HttpConnection.h"

#include <QTcpSocket>
#include <QUrl>

namespace quillo::standin {

namespace {
// If no blank line ends the head within 64 KiB, the request gets 431.
constexpr qsizetype kMaxHeadBytes = 64 * 1024;
constexpr qint64 kMaxBodyBytes = 16 * 1024 * 1024;

// Any status not listed gets the generic phrase, so 418 is sent as "418 Status".
QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 409:
        return "Conflict";
    case 413:
        return "Content Too Large";
    case 415:
        return "Unsupported Media Type";
    case 429:
        return "Too Many Requests";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        return "Status";
    }
}
} // namespace

HttpConnection::HttpConnection(QTcpSocket* socket, RequestHandler handler, QObject* parent)
    : QObject(parent), m_socket(socket), m_handler(std::move(handler)) {
    // The socket becomes a child of the connection and is deleted with it.
    m_socket->setParent(this);
    connect(m_socket, &QTcpSocket::readyRead, this, [this] {
        // Bytes can arrive in pieces, so they pile up in the buffer and parsing retries after each
        // read.
        m_buffer += m_socket->readAll();
        readRequests();
    });
    connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
}

void HttpConnection::readRequests() {
    // While an answer is pending, new bytes only wait in the buffer. The queued call from respond
    // picks them up later.
    if (m_awaitingResponse || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        if (m_buffer.size() > kMaxHeadBytes)
            reject(431, QStringLiteral("The request head is too large."));
        return;
    }
    // Lines split on '\n' and are trimmed, which drops the trailing '\r'.
    const QList<QByteArray> lines = m_buffer.left(headEnd).split('\n');
    // The request line needs exactly three space-separated parts, for example "GET /x HTTP/1.1". A
    // second space anywhere, or HTTP/2, gives 400.
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
        reject(400, QStringLiteral("Malformed request line."));
        return;
    }

    HttpRequest request;
    request.method = QString::fromLatin1(requestLine[0]);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        // A line with no colon, or with the colon first (an empty name), is refused.
        if (colon <= 0) {
            reject(400, QStringLiteral("Malformed header line."));
            return;
        }
        const QString name = QString::fromLatin1(line.left(colon).trimmed()).toLower();
        const QString value = QString::fromUtf8(line.mid(colon + 1).trimmed());
        // Repeated headers are joined: "Accept: a" then "Accept: b" give "a, b".
        auto it = request.headers.find(name);
        if (it == request.headers.end())
            request.headers.insert(name, value);
        else
            *it += QStringLiteral(", ") + value;
    }
    if (request.headers.contains(QStringLiteral("transfer-encoding"))) {
        reject(501, QStringLiteral("Only Content-Length bodies are supported."));
        return;
    }
    // With no Content-Length the body is empty.
    qint64 contentLength = 0;
    if (request.headers.contains(QStringLiteral("content-length"))) {
        bool ok = false;
        // Text such as "12abc" fails the conversion and gets 400.
        contentLength = request.header(QStringLiteral("content-length")).toLongLong(&ok);
        if (!ok || contentLength < 0) {
            reject(400, QStringLiteral("Invalid Content-Length."));
            return;
        }
        if (contentLength > kMaxBodyBytes) {
            reject(413, QStringLiteral("The request body is too large."));
            return;
        }
    }
    const qsizetype bodyStart = headEnd + 4;
    // The head stays in the buffer and is parsed again once more bytes arrive.
    if (m_buffer.size() - bodyStart < contentLength)
        return; // the rest of the body is still on its way
    request.body = m_buffer.mid(bodyStart, contentLength);
    // Only this request's bytes are removed, so a pipelined next request stays for the next pass.
    m_buffer.remove(0, bodyStart + contentLength);

    const QByteArray target = requestLine[1];
    const qsizetype question = target.indexOf('?');
    // For "/a%20b?x=1" the path is "/a b" and the query holds x = "1".
    request.path = QUrl::fromPercentEncoding(target.left(question < 0 ? target.size() : question));
    if (question >= 0)
        request.query = HttpRequest::decodeForm(target.mid(question + 1));

    const QString connection = request.header(QStringLiteral("connection")).toLower();
    // HTTP/1.1 keeps the connection unless "close" is asked for. HTTP/1.0 keeps it only when
    // "keep-alive" is asked for.
    m_keepAlive = requestLine[2] == "HTTP/1.1" ? !connection.contains(QStringLiteral("close"))
                                               : connection.contains(QStringLiteral("keep-alive"));
    // A HEAD answer gets the headers of the full answer but no body.
    m_headRequest = request.method == QStringLiteral("HEAD");
    m_awaitingResponse = true;
    m_handler(this, request);
}

void HttpConnection::respond(const HttpResponse& response) {
    // A second answer to the same request is ignored.
    if (!m_awaitingResponse)
        return;
    m_awaitingResponse = false;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                     reasonPhrase(response.status) + "\r\n";
    if (!response.contentType.isEmpty())
        out += "Content-Type: " + response.contentType + "\r\n";
    // Content-Length always counts the full body, also for HEAD, where the body itself is left
    // out.
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    out += m_keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    if (!m_headRequest)
        out += response.body;
    m_socket->write(out);
    if (!m_keepAlive) {
        m_socket->disconnectFromHost();
        return;
    }
    // Queued, so that an answer given from inside the handler does not recurse into the parser.
    QMetaObject::invokeMethod(this, &HttpConnection::readRequests, Qt::QueuedConnection);
}

void HttpConnection::reject(int status, const QString& description) {
    // Marking a request as pending lets respond go through, and clearing the buffer stops the
    // remaining bytes from being parsed. Every rejection carries the code "bad_request", whatever
    // its status.
    m_awaitingResponse = true;
    m_keepAlive = false;
    m_headRequest = false;
    m_buffer.clear();
    respond(HttpResponse::error(status, QStringLiteral("bad_request"), description));
}

} // namespace quillo::standin
