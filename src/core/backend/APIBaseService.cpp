#include "APIBaseService.h"

#include "APIManager.h"
#include "AccessToken.h"
#include "NetworkConstants.h"
#include "platform/BreadcrumbLog.h"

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
    if (!m_sessionManager)
        m_sessionManager = std::make_unique<HttpClient>(
            baseURL(), requestSerializer(),
            QSet<QString>{NetworkConstants::applicationJSONContentType()});
    return *m_sessionManager;
}

void APIBaseService::performRequest(Method method, const QString& URLString,
                                    const std::optional<QJsonObject>& parameters, Progress progress,
                                    Success success, Failure failure) {
    if (requiresTokenVerification())
        forSessionOnly(APIManager::shared().session(), success, failure);
    if (!requiresTokenVerification() || !AccessToken::shared().expiringSoon()) {
        send(method, URLString, parameters, std::move(progress), std::move(success),
             std::move(failure));
        return;
    }
    CrashLog(u"%@", {QStringLiteral("Token needs updating.")});
    const QPointer<APIBaseService> self(this);
    APIManager::PendingAction parked{
        [self, method, URLString, parameters, progress, success, failure] {
            if (self)
                self->send(method, URLString, parameters, progress, success, failure);
            else if (failure)
                failure(HttpError(HttpError::Kind::Cancelled,
                                  QStringLiteral("The service of the request is gone")));
        },
        failure};
    APIManager::shared().refreshAccessToken(std::move(parked));
}

void APIBaseService::forSessionOnly(quint64 session, Success& success, Failure& failure) {
    // An answer that comes after a logout or another learner's login belongs to nobody now: a
    // late restore would write the old learner's records into the emptied store.
    const auto current = [session] { return APIManager::shared().session() == session; };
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
        if (failure)
            failure(current() ? error : APIManager::earlierSessionError());
    };
}

APIBaseService::Success APIBaseService::ignoringAnswer(std::function<void()> success) {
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
    if (base.endsWith(u'/'))
        base.chop(1);
    const QUrl endpoint(base + u'/' + URLString);
    // Only the method and the path: headers, queries and bodies carry tokens and passwords.
    CrashLog(u"Sending request of type:%@ to Endpoint:%@",
             {HttpClient::methodName(method),
              endpoint.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment)
                  .toString()});
    session.send(method, endpoint, parameters, std::move(progress), std::move(success),
                 std::move(failure));
}

} // namespace quillo
