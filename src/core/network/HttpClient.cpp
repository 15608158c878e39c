/*
 * Sends requests through one QNetworkAccessManager and turns each reply into a single callback.
 * send builds the URL and body, starts the request and records its callbacks in m_pending keyed by
 * the reply; finish runs on the reply's finished signal, removes that entry and checks status,
 * content type and JSON in that order. The destructor aborts whatever is still in m_pending and
 * posts a cancellation for each.
 */
#include "core/network/HttpClient.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace quillo {

HttpClient::HttpClient(QUrl baseURL, RequestSerializer serializer,
                       QSet<QString> acceptableContentTypes, QObject* parent)
    : QObject(parent), m_baseURL(std::move(baseURL)), m_serializer(std::move(serializer)),
      m_acceptableContentTypes(std::move(acceptableContentTypes)) {
    // Set before any request, so every reply starts with the 60-second limit.
    setTransferTimeout(defaultTransferTimeout);
}

HttpClient::~HttpClient() {
    // Each finished connection is cut before the abort, so finish cannot run and erase from
    // m_pending while this loop walks it.
    for (auto& [reply, callbacks] : m_pending) {
        // Aborting emits finished at once, which must not reach a client half destroyed.
        QObject::disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        // The client is going away: answer on the application's queue, not from inside the
        // destructor of whoever owns the client.
        QTimer::singleShot(0, QCoreApplication::instance(),
                           [failure = std::move(callbacks.failure), url = reply->url()] {
                               if (failure)
                                   failure(HttpError(HttpError::Kind::Cancelled,
                                                     QStringLiteral("The request was cancelled"), 0,
                                                     {}, url));
                           });
    }
}

void HttpClient::setTransferTimeout(std::chrono::milliseconds timeout) {
    m_manager.setTransferTimeout(int(timeout.count()));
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
    // Example: "/items?page=2" with {"q":"a b"} becomes "/items?page=2&q=a%20b"; the existing
    // query is taken fully encoded so its escapes are not encoded again.
    if (method == Method::GET && parameters && !parameters->isEmpty()) {
        QString query = target.query(QUrl::FullyEncoded);
        if (!query.isEmpty())
            query += u'&';
        query += QString::fromLatin1(RequestSerializer::formEncode(*parameters));
        target.setQuery(query, QUrl::StrictMode);
    }

    QNetworkRequest request(target);
    // The serializer's header fields are copied onto this request, so later changes to them reach
    // only later requests.
    for (auto it = m_serializer.headers().cbegin(); it != m_serializer.headers().cend(); ++it)
        request.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    // A GET never carries a body; a POST or PATCH without parameters sends an empty one.
    const QByteArray body =
        method != Method::GET && parameters ? m_serializer.body(*parameters) : QByteArray();
    QNetworkReply* const reply = method == Method::GET ? m_manager.get(request)
                                 : method == Method::POST
                                     ? m_manager.post(request, body)
                                     : m_manager.sendCustomRequest(request, "PATCH", body);
    // PATCH goes through sendCustomRequest and gets no progress connection.
    if (progress && method == Method::GET)
        QObject::connect(reply, &QNetworkReply::downloadProgress, this, progress);
    else if (progress && method == Method::POST)
        QObject::connect(reply, &QNetworkReply::uploadProgress, this, progress);
    // finish finds the callbacks through this entry; a reply that has none is only scheduled for
    // deletion.
    m_pending[reply] = {std::move(success), std::move(failure)};
    // The manager emits it from the event loop, after send has returned.
    QObject::connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
}

void HttpClient::finish(QNetworkReply* reply) {
    // Not at once: this runs inside the reply's signal.
    reply->deleteLater();
    const auto found = m_pending.find(reply);
    if (found == m_pending.end())
        return;
    // The callbacks may delete this client.
    const Callbacks callbacks = std::move(found->second);
    m_pending.erase(found);
    const QUrl url = reply->url();
    const auto fail = [&](HttpError::Kind kind, const QString& message, int status,
                          const QByteArray& body) {
        if (callbacks.failure)
            callbacks.failure(HttpError(kind, message, status, body, url));
    };

    // No status: no answer came.
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!statusAttribute.isValid()) {
        fail(HttpError::Kind::Transport, reply->errorString(), 0, {});
        return;
    }
    const int status = statusAttribute.toInt();
    const QByteArray body = reply->readAll();
    // Any status outside 200-299, such as 404 or 302, fails and carries the body, even a JSON one.
    if (status < 200 || status > 299) {
        fail(HttpError::Kind::HttpStatus,
             QStringLiteral("The server answered with status %1").arg(status), status, body);
        return;
    }
    // Example: "Application/JSON; charset=utf-8" is looked up as "application/json".
    const QString type = reply->header(QNetworkRequest::ContentTypeHeader)
                             .toString()
                             .section(u';', 0, 0)
                             .trimmed()
                             .toLower();
    // Only an answer with neither body nor content type skips the check; an empty body that names
    // a type must still name an acceptable one.
    if ((!body.isEmpty() || !type.isEmpty()) && !m_acceptableContentTypes.contains(type)) {
        fail(HttpError::Kind::UnacceptableContentType,
             QStringLiteral("The answer's content type \"%1\" is not acceptable").arg(type), status,
             body);
        return;
    }
    const HttpResponse response{status, url};
    // An empty body succeeds with no value instead of failing as JSON.
    if (body.isEmpty()) {
        if (callbacks.success)
            callbacks.success(response, std::nullopt);
        return;
    }
    // Any JSON value may stand at the top: parse it as the one element of an array.
    QJsonParseError parseError;
    // Example: a body of 42 parses as [42] and gives 42, while a body of "1,2" parses as two
    // elements and fails the size check.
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
