/*
 * Keeps one shared manager that owns a service per slot, hands each new identity token to them and
 * coordinates token refreshes. A request whose token check fails parks a PendingAction through
 * refreshAccessToken. The refresh answer from AuthenticationService then either releases every
 * parked action or fails them all. A session counter, raised at login and logout, tags each
 * refresh, so an answer that arrives under a later sign-in changes nothing. Every failure of a
 * parked or refused request is delivered later through failLater, never inside the call that
 * causes it.
 */
#include "core/backend/APIManager.h"

#include "core/backend/AccessToken.h"
#include "core/backend/AuthenticationService.h"
#include "core/constants/NotificationsConstants.h"
#include "core/platform/AlertPresenter.h"
#include "core/platform/BreadcrumbLog.h"
#include "core/platform/Json.h"
#include "core/platform/Services.h"

#include <QCoreApplication>
#include <QTimer>

namespace quillo {

APIManager& APIManager::shared() {
    // The manager is built with new inside a shared_ptr because the constructor is private; that
    // shared ownership is what lets refreshAccessToken take weak_from_this.
    return Services::current().get<APIManager>(
        [] { return std::shared_ptr<APIManager>(new APIManager()); });
}

void APIManager::resetForTesting() {
    // A refresh answer still on its way then finds its weak pointer expired and is dropped.
    Services::current().drop<APIManager>();
}

APIManager::APIManager() = default;

void APIManager::failLater(const APIBaseService::Failure& failure, const HttpError& error) {
    // The callback and the error are copied into the timer so they outlive the caller; a null
    // callback is skipped.
    if (failure)
        QTimer::singleShot(0, QCoreApplication::instance(), [failure, error] { failure(error); });
}

HttpError APIManager::notSignedInError() {
    return HttpError(HttpError::Kind::NotSignedIn,
                     QStringLiteral("No one is signed in: there is no refresh token"));
}

HttpError APIManager::earlierSessionError() {
    return HttpError(HttpError::Kind::Cancelled,
                     QStringLiteral("The request was begun under an earlier sign-in"));
}

void APIManager::setToken(const std::optional<QString>& token) {
    // Compared before the assignment, so that only a different token can begin a session.
    const bool changed = token != m_token;
    m_token = token;
    // Without a token, the services keep what they were last handed and a refresh is asked for;
    // with no refresh token, that refresh only logs.
    if (!token) {
        refreshAccessToken();
        return;
    }
    for (const auto& service : m_services) {
        if (service)
            service->setToken(token);
    }
    // m_storingRefreshedToken is true only while refreshSucceeded stores the refreshed token,
    // whose setter calls back here; that token keeps the session and its parked requests. Example:
    // a login replacing token A with B moves the session from 3 to 4 and fails what was parked,
    // and the answer of a refresh begun in session 3 is then ignored.
    if (!changed || m_storingRefreshedToken)
        return;
    beginSession();
    failPendingActions(earlierSessionError());
}

void APIManager::refreshAccessToken(std::optional<PendingAction> completion) {
    if (!AccessToken::shared().refreshTokenString()) {
        CrashLog(u"%@", {QStringLiteral("Token is being refreshed without a refreshTokenString. It "
                                        "might have not being restored yet")});
        if (completion)
            failLater(completion->fail, notSignedInError());
        return;
    }
    // A single refresh serves many requests: those that ask while it is under way wait in the
    // queue.
    if (completion && m_tokenBeingRefreshed) {
        m_actionsPending.push_back(std::move(*completion));
        return;
    }
    if (completion) // no refresh is under way, so no other request started one
        m_refreshStarter = std::move(completion);
    m_tokenBeingRefreshed = true;
    // The callbacks hold the manager weakly and carry the session the refresh was sent in.
    const std::weak_ptr<APIManager> weak = weak_from_this();
    const quint64 session = m_session;
    service<AuthenticationService>(ServiceSlot::authentication)
        .refreshTokenWithSuccess(
            [weak, session](const HttpResponse&, const std::optional<QJsonValue>& answer) {
                if (const auto manager = weak.lock())
                    manager->refreshSucceeded(session, answer);
            },
            [weak, session](const HttpError& error) {
                if (const auto manager = weak.lock())
                    manager->refreshFailed(session, error);
            });
}

void APIManager::refreshSucceeded(quint64 session, const std::optional<QJsonValue>& answer) {
    CrashLog(u"%@", {QStringLiteral("Token refreshed")});
    // This is logged even for a dropped answer; an answer from an earlier session must not release
    // or fail requests that now belong to another sign-in.
    if (session != m_session)
        return;
    m_tokenBeingRefreshed = false;
    // Set at logout, this flag makes the parked requests fail rather than be sent.
    if (m_preventTokenRefresh) {
        failPendingActions(
            HttpError(HttpError::Kind::Cancelled, QStringLiteral("The learner has logged out")));
        return;
    }
    // Without an "id_token" in the answer, the stored token stays, and its own expiry decides
    // below.
    if (const auto idToken = Json::toText(
            answer.value_or(QJsonValue()).toObject().value(QStringLiteral("id_token")))) {
        // Keeps setToken from treating the refreshed token as a new sign-in.
        m_storingRefreshedToken = true;
        AccessToken::shared().setTokenString(*idToken);
        m_storingRefreshedToken = false;
    }
    // expiringSoon is also true for a token without a readable expiry, so such an answer fails the
    // queue instead of sending requests with a token about to be refused.
    if (AccessToken::shared().expiringSoon())
        failPendingActions(
            HttpError(HttpError::Kind::TokenRefreshFailed,
                      QStringLiteral("The refresh gave no identity token valid long enough")));
    else
        releasePendingActions();
}

void APIManager::refreshFailed(quint64 session, const HttpError& error) {
    if (session != m_session)
        return;
    m_tokenBeingRefreshed = false;
    // The error keeps the status, body and address of the failed refresh, and the parked requests
    // fail before signInLost posts the logout.
    failPendingActions(
        HttpError(HttpError::Kind::TokenRefreshFailed,
                  QStringLiteral("The identity token could not be refreshed: ") + error.message(),
                  error.statusCode(), error.body(), error.url()));
    // A refresh token the identity service refuses never becomes good again; a refresh that did
    // not get through (no connection, a server fault) is tried again by the next request.
    const int status = error.statusCode();
    if (error.kind() == HttpError::Kind::HttpStatus &&
        (status == 400 || status == 401 || status == 403))
        signInLost(session);
}

void APIManager::refreshAfterRefusal(const std::optional<QString>& refusedToken,
                                     PendingAction retry) {
    // Example: a request went out with token T1, a refresh meanwhile stored T2, and the 401 for T1
    // arrives; T2 differs, so the retry runs at once under T2. An empty m_token always leads to a
    // refresh.
    if (m_token && m_token != refusedToken) {
        retry.run();
        return;
    }
    refreshAccessToken(std::move(retry));
}

void APIManager::signInLost(quint64 session) {
    // Refusals that arrive after the session has moved on do nothing.
    if (session != m_session)
        return;
    CrashLog(u"%@",
             {QStringLiteral("The sign-in is no longer accepted: the learner is logged out")});
    // First, so that the notice stands over the onboarding the logout presents.
    NotificationCenter::defaultCenter().post(NotificationsConstants::logout(),
                                             LogoutReason::signInLost);
    AlertPresenter::presentApplicationNotice(QStringLiteral("SignInEndedTitle"),
                                             QStringLiteral("SignInEndedMessage"));
}

void APIManager::handleLogoutNotification() {
    m_preventTokenRefresh = true;
    // beginSession runs before the queue is failed, so a refresh answer still on its way is
    // dropped and the next request starts a fresh refresh.
    beginSession();
    failPendingActions(
        HttpError(HttpError::Kind::Cancelled, QStringLiteral("The learner has logged out")));
    m_token.reset();
    for (const auto& service : m_services) {
        if (service)
            service->removeAuthorization();
    }
}

void APIManager::beginSession() {
    ++m_session;
    // Clearing the flag makes the next request send its own refresh instead of parking behind one
    // whose answer will be dropped.
    m_tokenBeingRefreshed = false;
}

void APIManager::releasePendingActions() {
    // Both are taken out before anything runs, so a request that parks again while running lands
    // in a new queue rather than the one being walked.
    std::optional<PendingAction> starter = std::exchange(m_refreshStarter, std::nullopt);
    const std::deque<PendingAction> queue = std::exchange(m_actionsPending, {});
    if (starter)
        starter->run();
    CrashLog(u"%@", {QStringLiteral("There are %1 actions pending").arg(queue.size())});
    for (const PendingAction& action : queue)
        action.run();
}

void APIManager::failPendingActions(const HttpError& error) {
    std::deque<PendingAction> parked = std::exchange(m_actionsPending, {});
    // The starter goes first, keeping the order in which the requests parked; failures are
    // delivered later, so no callback runs while the queue is being changed.
    if (m_refreshStarter)
        parked.push_front(*std::exchange(m_refreshStarter, std::nullopt));
    for (const PendingAction& action : parked)
        failLater(action.fail, error);
}

} // namespace quillo
