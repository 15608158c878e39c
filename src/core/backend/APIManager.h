#pragma once

#include "core/backend/APIBaseService.h"

#include <QString>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace quillo {

// The request manager: holds the shared instance of every backend service, hands the identity
// token to all of them, and parks requests behind one token refresh at a time.
//
// Every service's shared instance lives in a slot of the manager, made on first use; the slots'
// order is the order of the token hand-out. A new service gets a slot in `ServiceSlot` and
// implements its `shared()` as `APIManager::shared().service<ItsClass>(ServiceSlot::itsSlot)`.
class APIManager : public std::enable_shared_from_this<APIManager> {
public:
    enum class ServiceSlot {
        achievements,
        authentication,
        tutorial,
        pusher,
        deviceTokens,
        multiApp,
        progress,
    };

    // A request waiting for a refresh: run it once the token is fresh, or fail it. Exactly one of
    // the two is called.
    struct PendingAction {
        std::function<void()> run;
        APIBaseService::Failure fail;
    };

    static APIManager& shared();
    // Drops the manager and every service; the next use makes them anew.
    static void resetForTesting();

    // The service in `slot`, made on first use and handed the current token.
    // The service in `slot` when it has been made, else null.
    template <class Service> Service* madeService(ServiceSlot slot) const {
        return static_cast<Service*>(m_services[static_cast<std::size_t>(slot)].get());
    }
    template <class Service> Service& service(ServiceSlot slot) {
        auto& held = m_services[static_cast<std::size_t>(slot)];
        if (!held) {
            held = std::make_unique<Service>();
            if (m_token)
                held->setToken(m_token);
        }
        return static_cast<Service&>(*held);
    }

    const std::optional<QString>& token() const { return m_token; }
    // A token goes to every service, in slot order; none starts a refresh. A token that did not
    // come from a refresh (a login, a restore that changed it) begins a new session: the answer
    // of any refresh under way is dropped and the parked requests fail as cancelled, so that
    // nothing begun for one learner is sent under another's token.
    void setToken(const std::optional<QString>& token);

    // The sign-in the requests begun now belong to; it changes at every logout and login.
    quint64 session() const { return m_session; }
    // Error of a request whose answer came under a later sign-in than the one it was begun in.
    static HttpError earlierSessionError();

    // Sends a refresh, or parks `completion` behind the one under way. Without a refresh token
    // nothing is sent and `completion` fails as not signed in.
    void refreshAccessToken(std::optional<PendingAction> completion = std::nullopt);

    // After "userLoggedOut": fails every parked request as cancelled, drops the answer of
    // any refresh under way, and takes the token and the "Authorization" header from every
    // service.
    void handleLogoutNotification();

    // The backend refused `refusedToken` (401): runs `retry` at once when a newer token has come
    // since, else once a refresh has given one; fails it when the refresh fails.
    void refreshAfterRefusal(const std::optional<QString>& refusedToken, PendingAction retry);
    // The sign-in of `session` has ended (the backend or the identity service refuses it): the
    // learner is told once and "userLoggedOut" is posted with signInLost. Nothing happens for a
    // session that has already ended.
    void signInLost(quint64 session);

    // Frame failures reach their callers on the main queue, like every network answer.
    static void failLater(const APIBaseService::Failure& failure, const HttpError& error);
    static HttpError notSignedInError();

    bool preventTokenRefresh() const { return m_preventTokenRefresh; }
    void setPreventTokenRefresh(bool prevent) { m_preventTokenRefresh = prevent; }
    bool tokenBeingRefreshed() const { return m_tokenBeingRefreshed; }

private:
    APIManager();

    void refreshSucceeded(quint64 session, const std::optional<QJsonValue>& answer);
    void refreshFailed(quint64 session, const HttpError& error);
    void beginSession();
    // Runs the request that started the refresh, then the queue, oldest first.
    void releasePendingActions();
    // Fails every parked request with `error`, on the main queue.
    void failPendingActions(const HttpError& error);

    static constexpr std::size_t slotCount = std::size_t(ServiceSlot::progress) + 1;
    std::array<std::unique_ptr<APIBaseService>, slotCount> m_services;
    // The request whose token check started the refresh under way.
    std::optional<PendingAction> m_refreshStarter;
    std::deque<PendingAction> m_actionsPending;
    bool m_tokenBeingRefreshed = false;
    bool m_preventTokenRefresh = false;
    bool m_storingRefreshedToken = false;
    // Grows at every logout and login; a refresh answer from an earlier session is dropped.
    quint64 m_session = 0;
    std::optional<QString> m_token;
};

} // namespace quillo
