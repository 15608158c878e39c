/*
 * Runs JSON requests against a server. send builds the transfer request, registers its callbacks
 * under a fresh id and waits for the network stack. start opens one shared session when it is
 * first needed and begins the transfer. finish removes the id and sorts the result into a
 * transport, status, content-type or JSON failure, or a success. m_pending is the shared state:
 * once an id has been answered it is gone, so later results for it are ignored.
 */
#include "HttpClient.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>

namespace quillo {

HttpClient::HttpClient(QUrl baseURL, RequestSerializer serializer,
                       QSet<QString> acceptableContentTypes, QObject* parent)
    : QObject(parent), m_baseURL(std::move(baseURL)), m_serializer(std::move(serializer)),
      m_acceptableContentTypes(std::move(acceptableContentTypes)) {}

HttpClient::~HttpClient() {
    // Each request still waiting is answered with Cancelled, and its transfer is released first.
    for (auto& [request, pending] : m_pending) {
        pending.transfer.reset();
        // The client is going away: answer on the application's queue, not from inside the
        // destructor of whoever owns the client.
        QTimer::singleShot(0, QCoreApplication::instance(),
                           [failure = std::move(pending.callbacks.failure), url = pending.url] {
                               if (failure)
                                   failure(HttpError(HttpError::Kind::Cancelled,
                                                     QStringLiteral("The request was cancelled"), 0,
                                                     {}, url));
                           });
    }
}

void HttpClient::setTransferTimeout(std::chrono::milliseconds timeout) {
    m_transferTimeout = timeout;
    if (m_session)
        m_session->setTransferTimeout(timeout);
}

QString HttpClient::methodName(Method method) {
    switch (method) {
    case Method::GET:
        return QStringLiteral("GET");
    case Method::POST:
        return QStringLiteral("POST");
    case Method::PATCH:
        return QStringLiteral("PATCH");
    }
    Q_UNREACHABLE();
}

void HttpClient::send(Method method, const QUrl& url, const std::optional<QJsonObject>& parameters,
                      Progress progress, Success success, Failure failure) {
    QUrl target = url;
    // For GET the parameters go in the query, joined with '&' after any query the address already
    // has; for example "?a=1" plus {b:2} gives "?a=1&b=2".
    if (method == Method::GET && parameters && !parameters->isEmpty()) {
        QString query = target.query(QUrl::FullyEncoded);
        if (!query.isEmpty())
            query += u'&';
        query += QString::fromLatin1(RequestSerializer::formEncode(*parameters));
        target.setQuery(query, QUrl::StrictMode);
    }

    HttpTransferRequest request{methodName(method).toLatin1(), target, {}, {}};
    for (auto it = m_serializer.headers().cbegin(); it != m_serializer.headers().cend(); ++it)
        request.headers.append({it.key().toUtf8(), it.value().toUtf8()});
    // Other methods send the parameters as the serializer's body; GET never has a body.
    if (method != Method::GET && parameters)
        request.body = m_serializer.body(*parameters);

    // Ids count up from 1, so a later request never takes the id of one that finished.
    const quint64 id = ++m_lastRequest;
    // The request is registered before the network is awaited, so the destructor can cancel it
    // even if it never started.
    m_pending[id] = {nullptr, target, {std::move(success), std::move(failure)}};
    NetworkStack::whenAvailable(this,
                                [this, id, request = std::move(request),
                                 progress = std::move(progress)](NetworkStack* network) mutable {
                                    start(id, request, std::move(progress), network);
                                });
}

void HttpClient::start(quint64 id, const HttpTransferRequest& request, Progress progress,
                       NetworkStack* network) {
    // Without a network the request fails on a later turn of the event loop, never from inside
    // this call.
    if (!network) {
        QTimer::singleShot(0, this, [this, id, url = request.url] {
            finish(id, {std::nullopt, QStringLiteral("The network is not available"), {}, {}, url});
        });
        return;
    }
    if (!m_session) {
        m_session = network->createHttpSession();
        m_session->setTransferTimeout(m_transferTimeout);
    }
    m_pending[id].transfer = m_session->start(
        request, {std::move(progress),
                  [this, id](const HttpTransferResult& result) { finish(id, result); }});
}

void HttpClient::finish(quint64 request, const HttpTransferResult& result) {
    const auto found = m_pending.find(request);
    if (found == m_pending.end())
        return;
    // The callbacks may delete this client.
    const Callbacks callbacks = std::move(found->second.callbacks);
    m_pending.erase(found);
    const auto fail = [&](HttpError::Kind kind, const QString& message, int status,
                          const QByteArray& body) {
        if (callbacks.failure)
            callbacks.failure(HttpError(kind, message, status, body, result.url));
    };

    // No status code means the transfer itself failed.
    if (!result.statusCode) {
        fail(HttpError::Kind::Transport, result.errorString, 0, {});
        return;
    }
    const int status = *result.statusCode;
    const QByteArray& body = result.body;
    if (status < 200 || status > 299) {
        fail(HttpError::Kind::HttpStatus,
             QStringLiteral("The server answered with status %1").arg(status), status, body);
        return;
    }
    // Parameters are dropped and case is ignored, so "Application/JSON; charset=utf-8" compares as
    // "application/json".
    const QString type = result.contentType.section(u';', 0, 0).trimmed().toLower();
    // An empty body without a content type passes; anything else must carry an accepted type.
    if ((!body.isEmpty() || !type.isEmpty()) && !m_acceptableContentTypes.contains(type)) {
        fail(HttpError::Kind::UnacceptableContentType,
             QStringLiteral("The answer's content type \"%1\" is not acceptable").arg(type), status,
             body);
        return;
    }
    const HttpResponse response{status, result.url};
    if (body.isEmpty()) {
        if (callbacks.success)
            callbacks.success(response, std::nullopt);
        return;
    }
    // Any JSON value may stand at the top: parse it as the one element of an array.
    QJsonParseError parseError;
    // Wrapping the body in brackets lets a top-level number, string or null parse. The size check
    // rejects a body that holds two values, such as "1,2".
    const QJsonDocument document = QJsonDocument::fromJson('[' + body + ']', &parseError);
    if (parseError.error != QJsonParseError::NoError || document.array().size() != 1) {
        fail(HttpError::Kind::UndecodableJson, QStringLiteral("The answer is not valid JSON"),
             status, body);
        return;
    }
    if (callbacks.success)
        callbacks.success(response, document.array().first());
}

} // namespace quillo
