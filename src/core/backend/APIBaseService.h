#pragma once

#include "core/network/HttpClient.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace quillo {

// The base of every backend service: joins the service's base address and a path, tests the
// identity token before each request that needs it (parking the request behind a token refresh
// when the token is missing or expires within 300 seconds) and sends it through the service's one
// HTTP session.
class APIBaseService : public QObject {
    Q_OBJECT
public:
    using Method = HttpClient::Method;
    using Progress = HttpClient::Progress;
    using Success = HttpClient::Success;
    using Failure = HttpClient::Failure;

    APIBaseService();
    ~APIBaseService() override;

    // `URLString` is relative to baseURL(), without a leading "/"; it may carry a query the
    // caller has already encoded. The progress callback follows GET and POST. Exactly one of
    // success and failure is called, on the main thread, never before this returns. For a
    // service that verifies tokens, an answer that comes after a logout or a login that followed
    // the request fails as cancelled instead, and a token the backend refuses is refreshed and
    // the request sent once more.
    void performRequest(Method method, const QString& URLString,
                        const std::optional<QJsonObject>& parameters, Progress progress,
                        Success success, Failure failure);
    // performRequest with the method GET, POST or PATCH (which follows no progress).
    void get(const QString& URLString, const std::optional<QJsonObject>& parameters,
             Progress progress, Success success, Failure failure);
    void post(const QString& URLString, const std::optional<QJsonObject>& parameters,
              Progress progress, Success success, Failure failure);
    void patch(const QString& URLString, const std::optional<QJsonObject>& parameters,
               Success success, Failure failure);
    // sendSignedIn with these values, for a request parked behind a refresh.
    std::function<void()> sendLater(quint64 session, bool retried, Method method,
                                    const QString& URLString,
                                    const std::optional<QJsonObject>& parameters,
                                    const Progress& progress, const Success& success,
                                    const Failure& failure);

    // Whether the identity token is tested before each request.
    virtual bool requiresTokenVerification() const { return true; }
    virtual QUrl baseURL() const;
    // A new serializer each time; the session reads it once, when it is made.
    virtual RequestSerializer requestSerializer() const;

    const std::optional<QString>& token() const { return m_token; }
    // A token writes "Authorization: Bearer <token>" into the session's serializer; none leaves
    // the header as it was.
    void setToken(const std::optional<QString>& token);
    // Forgets the token and removes the "Authorization" header (at logout).
    void removeAuthorization();

    // Made on first use with baseURL() and requestSerializer(), then kept until it is replaced.
    HttpClient& sessionManager();
    // Replaces the session; requests under way in the old one end as cancelled.
    void setSessionManager(std::unique_ptr<HttpClient> session);

protected:
    // A success callback for requests whose answer is not read.
    static Success ignoringAnswer(std::function<void()> success);

private:
    // Turns the answer of a request begun in `session` into a cancellation once another sign-in
    // has begun.
    static void forSessionOnly(quint64 session, Success& success, Failure& failure);
    void send(Method method, const QString& URLString, const std::optional<QJsonObject>& parameters,
              Progress progress, Success success, Failure failure);
    // Sends a request of the backend's. A refused token (401) is refreshed and the request sent
    // once more; a second refusal, or a refresh without a refresh token, ends the sign-in.
    void sendSignedIn(quint64 session, bool retried, Method method, const QString& URLString,
                      const std::optional<QJsonObject>& parameters, Progress progress,
                      Success success, Failure failure);

    std::optional<QString> m_token;
    std::unique_ptr<HttpClient> m_sessionManager;
};

} // namespace quillo
