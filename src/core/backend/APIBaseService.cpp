/*
 * Sends the backend's JSON requests through an HttpClient that is built on first use, and guards
 * signed-in requests. get, post and patch all go through performRequest. A request that needs no
 * token verification goes straight to send. Otherwise the callbacks are bound to the current login
 * session, and the token is refreshed first when it is about to expire. A 401 on the same session
 * triggers one refresh and one resend, and a second refusal gives up the session. The bearer token
 * lives both in m_token and in the serializer's authorization header, and setToken and
 * removeAuthorization update both.
 */
#include "core/backend/APIBaseService.h"

#include "core/backend/APIManager.h"
#include "core/backend/AccessToken.h"
#include "core/constants/NetworkConstants.h"
#include "core/platform/BreadcrumbLog.h"

#include <QPointer>

namespace quillo {

APIBaseService::APIBaseService() = default;
APIBaseService::~APIBaseService() = default;

QUrl APIBaseService::baseURL() const {
    return NetworkConstants::apiBaseURL();
}

RequestSerializer APIBaseService::requestSerializer() const {
    return NetworkConstants::jsonRequestSerializer();
}

void APIBaseService::setToken(const std::optional<QString>& token) {
    // The header is set only for a present token; passing none clears m_token but leaves the
    // header as it was, which removeAuthorization handles instead.
    m_token = token;
    if (token)
        sessionManager().requestSerializer().setValue(NetworkConstants::authorizationFieldKey(),
                                                      QStringLiteral("Bearer ") + *token);
}

void APIBaseService::removeAuthorization() {
    m_token.reset();
    sessionManager().requestSerializer().setValue(NetworkConstants::authorizationFieldKey(),
                                                  std::nullopt);
}

HttpClient& APIBaseService::sessionManager() {
    // Built on first use from baseURL() and requestSerializer() and accepting JSON responses;
    // setSessionManager can replace it.
    if (!m_sessionManager)
        m_sessionManager = std::make_unique<HttpClient>(
            baseURL(), requestSerializer(),
            QSet<QString>{NetworkConstants::applicationJSONContentType()});
    return *m_sessionManager;
}

void APIBaseService::setSessionManager(std::unique_ptr<HttpClient> session) {
    m_sessionManager = std::move(session);
}

void APIBaseService::get(const QString& URLString, const std::optional<QJsonObject>& parameters,
                         Progress progress, Success success, Failure failure) {
    performRequest(Method::GET, URLString, parameters, std::move(progress), std::move(success),
                   std::move(failure));
}

void APIBaseService::post(const QString& URLString, const std::optional<QJsonObject>& parameters,
                          Progress progress, Success success, Failure failure) {
    performRequest(Method::POST, URLString, parameters, std::move(progress), std::move(success),
                   std::move(failure));
}

void APIBaseService::patch(const QString& URLString, const std::optional<QJsonObject>& parameters,
                           Success success, Failure failure) {
    // PATCH reports no progress.
    performRequest(Method::PATCH, URLString, parameters, nullptr, std::move(success),
                   std::move(failure));
}

void APIBaseService::performRequest(Method method, const QString& URLString,
                                    const std::optional<QJsonObject>& parameters, Progress progress,
                                    Success success, Failure failure) {
    if (!requiresTokenVerification()) {
        send(method, URLString, parameters, std::move(progress), std::move(success),
             std::move(failure));
        return;
    }
    // The session is read before anything is sent, so answers are judged against the login that
    // was current when the request started.
    const quint64 session = APIManager::shared().session();
    // Wraps success and failure in place, so the copies passed on below already carry the session
    // check.
    forSessionOnly(session, success, failure);
    if (!AccessToken::shared().expiringSoon()) {
        sendSignedIn(session, false, method, URLString, parameters, std::move(progress),
                     std::move(success), std::move(failure));
        return;
    }
    CrashLog(u"%@", {QStringLiteral("Token needs updating.")});
    // The pending action replays the request once the token is refreshed; if the refresh fails,
    // the caller's failure receives that error.
    APIManager::shared().refreshAccessToken(APIManager::PendingAction{
        sendLater(session, false, method, URLString, parameters, progress, success, failure),
        failure});
}

std::function<void()> APIBaseService::sendLater(quint64 session, bool retried, Method method,
                                                const QString& URLString,
                                                const std::optional<QJsonObject>& parameters,
                                                const Progress& progress, const Success& success,
                                                const Failure& failure) {
    // The QPointer is cleared if the service is destroyed while the refresh runs, and the request
    // then fails as cancelled instead of calling into a freed object.
    const QPointer<APIBaseService> self(this);
    return [self, session, retried, method, URLString, parameters, progress, success, failure] {
        if (self)
            self->sendSignedIn(session, retried, method, URLString, parameters, progress, success,
                               failure);
        else
            failure(HttpError(HttpError::Kind::Cancelled,
                              QStringLiteral("The service of the request is gone")));
    };
}

void APIBaseService::sendSignedIn(quint64 session, bool retried, Method method,
                                  const QString& URLString,
                                  const std::optional<QJsonObject>& parameters, Progress progress,
                                  Success success, Failure failure) {
    // The token in use when the request is sent is handed to refreshAfterRefusal together with the
    // resend.
    const std::optional<QString> sentToken = m_token;
    const QPointer<APIBaseService> self(this);
    Failure refusal = [self, session, retried, sentToken, method, URLString, parameters, progress,
                       success, failure](const HttpError& error) {
        // Only a 401 on the session that is still current counts as a refusal; any other error, or
        // a 401 after the session changed, reaches the caller unchanged.
        const bool refused = error.kind() == HttpError::Kind::HttpStatus &&
                             error.statusCode() == 401 && APIManager::shared().session() == session;
        if (!refused || !self) {
            failure(error);
        } else if (retried) {
            failure(error);
            APIManager::shared().signInLost(session);
        } else {
            CrashLog(u"%@", {QStringLiteral("The backend refused the token: refreshing it")});
            // The resend is marked as retried, so at most one refresh and resend follow a refusal.
            // For example, 401, then refresh, resend and 401 again, ends in failure and
            // signInLost.
            APIManager::shared().refreshAfterRefusal(
                sentToken, {self->sendLater(session, true, method, URLString, parameters, progress,
                                            success, failure),
                            [session, failure](const HttpError& refreshError) {
                                failure(refreshError);
                                // Only a refresh that finds nobody signed in ends the session; any
                                // other refresh error only fails this request.
                                if (refreshError.kind() == HttpError::Kind::NotSignedIn)
                                    APIManager::shared().signInLost(session);
                            }});
        }
    };
    send(method, URLString, parameters, std::move(progress), std::move(success),
         std::move(refusal));
}

void APIBaseService::forSessionOnly(quint64 session, Success& success, Failure& failure) {
    // An answer that comes after a logout or another learner's login belongs to nobody now: a
    // late restore would write the old learner's records into the emptied store.
    const auto current = [session] { return APIManager::shared().session() == session; };
    // A success that arrives after the session changed becomes the earlier-session error, so no
    // stale data reaches the caller.
    success = [current, success = std::move(success),
               failure](const HttpResponse& response, const std::optional<QJsonValue>& answer) {
        if (current()) {
            if (success)
                success(response, answer);
        } else if (failure) {
            failure(APIManager::earlierSessionError());
        }
    };
    failure = [current, failure = std::move(failure)](const HttpError& error) {
        // Errors are likewise replaced when the session changed, and with no failure callback they
        // are dropped.
        if (failure)
            failure(current() ? error : APIManager::earlierSessionError());
    };
}

APIBaseService::Success APIBaseService::ignoringAnswer(std::function<void()> success) {
    // Adapts a callback without arguments to the Success signature by discarding the response and
    // body; a null callback is tolerated.
    return [success = std::move(success)](const HttpResponse&, const std::optional<QJsonValue>&) {
        if (success)
            success();
    };
}

void APIBaseService::send(Method method, const QString& URLString,
                          const std::optional<QJsonObject>& parameters, Progress progress,
                          Success success, Failure failure) {
    HttpClient& session = sessionManager();
    QString base = session.baseURL().toString();
    // One trailing slash is trimmed so that base and path join with exactly one slash: a base
    // "api/" and the path "v1/x" give "api/v1/x".
    if (base.endsWith(u'/'))
        base.chop(1);
    const QUrl endpoint(base + u'/' + URLString);
    // Only the method and the path: headers, queries and bodies carry tokens and passwords.
    CrashLog(u"Sending request of type:%@ to Endpoint:%@",
             {HttpClient::methodName(method),
              endpoint.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment)
                  .toString()});
    // The callbacks passed here are the ones prepared by the caller, session-bound or wrapped for
    // refusals, and they are what the client calls back.
    session.send(method, endpoint, parameters, std::move(progress), std::move(success),
                 std::move(failure));
}

} // namespace quillo
