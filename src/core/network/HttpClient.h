#pragma once

#include "core/network/HttpError.h"
#include "core/network/RequestSerializer.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSet>
#include <QUrl>

#include <chrono>
#include <functional>
#include <map>
#include <optional>

namespace quillo {

// What the success callback learns about the answer besides its body.
struct HttpResponse {
    int statusCode = 0;
    QUrl url;
};

// An HTTP session bound to a base address, with one request serializer for every request and a
// JSON answer check. Each request ends in exactly one callback, on the main thread, never before
// `send` returns. TLS certificates are always verified.
class HttpClient : public QObject {
    Q_OBJECT
public:
    enum class Method { GET, POST, PATCH };

    using Progress = std::function<void(qint64 bytesDone, qint64 bytesTotal)>;
    // The decoded JSON answer; nothing when the body is empty.
    using Success = std::function<void(const HttpResponse&, const std::optional<QJsonValue>&)>;
    using Failure = std::function<void(const HttpError&)>;

    // `acceptableContentTypes`: the media types an answer with a body may have (a parameter such
    // as "; charset=utf-8" is ignored).
    HttpClient(QUrl baseURL, RequestSerializer serializer, QSet<QString> acceptableContentTypes,
               QObject* parent = nullptr);
    // Requests still under way are answered with a cancellation.
    ~HttpClient() override;

    const QUrl& baseURL() const { return m_baseURL; }
    RequestSerializer& requestSerializer() { return m_serializer; }
    void setRequestSerializer(RequestSerializer serializer) {
        m_serializer = std::move(serializer);
    }

    // How long a request may go without receiving anything before it fails.
    void setTransferTimeout(std::chrono::milliseconds timeout);
    static constexpr std::chrono::milliseconds defaultTransferTimeout{60000};

    // GET sends the parameters in the query, after any query `url` already has; POST and PATCH
    // send them as the body. The progress callback follows the download of a GET and the upload
    // of a POST; PATCH reports none.
    void send(Method method, const QUrl& url, const std::optional<QJsonObject>& parameters,
              Progress progress, Success success, Failure failure);

    static QString methodName(Method method);

private:
    struct Callbacks {
        Success success;
        Failure failure;
    };

    void finish(QNetworkReply* reply);

    QUrl m_baseURL;
    RequestSerializer m_serializer;
    QSet<QString> m_acceptableContentTypes;
    QNetworkAccessManager m_manager;
    // The requests under way.
    std::map<QNetworkReply*, Callbacks> m_pending;
};

} // namespace quillo
