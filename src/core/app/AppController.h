#pragma once

#include "core/app/ApplicationShell.h"
#include "core/app/RealtimeClient.h"
#include "core/backend/PusherChannelSubscriber.h"

#include <QString>

#include <memory>

class QNetworkRequest;

namespace quillo {

// The application controller: sets up the core, the look, the realtime client and the
// attribution service at launch, and follows the account notifications. After a login it
// registers the visit and builds a new realtime client; after a logout it tears the client down,
// puts the onboarding over the tab bar and forgets the tokens. The learner's private channel
// delivers "new-achievement", which fetches the newly earned badges.
class AppController final : public PusherChannelSubscriber,
                            public std::enable_shared_from_this<AppController> {
public:
    // Observes "userLoggedIn" and "userLoggedOut" for as long as it lives.
    AppController() = default;

    static AppController& sharedController();
    // Drops the shared controller with its client; the next call makes a new one.
    static void resetSharedController();

    const std::shared_ptr<ApplicationShell>& window() const { return m_window; }
    void setWindow(std::shared_ptr<ApplicationShell> window) { m_window = std::move(window); }
    // The connection to the realtime service; none before the first set-up and after a logout.
    const std::shared_ptr<RealtimeClient>& client() const { return m_client; }
    void setClient(std::shared_ptr<RealtimeClient> client) { m_client = std::move(client); }
    // From this many solved lessons on, the course list may ask for a rating; 20 unless set.
    qint64 neededNumberOfSolvedLessonsForRatings() const {
        return m_neededNumberOfSolvedLessonsForRatings;
    }
    void setNeededNumberOfSolvedLessonsForRatings(qint64 number) {
        m_neededNumberOfSolvedLessonsForRatings = number;
    }

    // Loads the catalogue, restores the tokens from the keychain and registers the user with
    // the catalogue, which opens the learner's preferences.
    void configureApplicationCore();
    // Hands the application's look to the window.
    void configureApplicationAppearance();
    // Builds the realtime client when a learner is known.
    void configureApplicationInterface();
    void configureApplicationVendors();
    // Starts the attribution service with the application's configuration.
    void configureVendorAdjust();
    // Does nothing: the experiments service starts the product-analytics client.
    void configureVendorMixpanel() {}

    // "onboarding_shown"; then, with a token, the visit and a new realtime client.
    void handleLoginNotification();
    // Realtime teardown, the onboarding (unless it is already up) and the tokens forgotten.
    void handleLogoutNotification();
    // Sends this installation's visit until the backend has taken one ("app_visited").
    void registerUserVisit();
    // Replaces the realtime client with a new one, authorised through the backend, and asks
    // the backend for the learner's channel, which is then subscribed. It connects only then.
    void configurePusher();
    // Subscribes the channel with "new-achievement" bound once, then connects.
    void subscribeToPusherChannel(const QString& channelName) override;
    // What the realtime client's own authorisation request would carry: the user agent and the
    // bare identity token as "Authorization" (none without a token). The client sends no such
    // request while the controller signs the channels.
    static void willAuthorizeChannel(QNetworkRequest& request);

    // The realtime service's application key (setting "realtimeKey").
    static QString realtimeKey();
    static ApplicationAppearance applicationAppearance();

private:
    // Unsubscribes every channel and disconnects before dropping the client.
    void tearDownClient();

    std::shared_ptr<ApplicationShell> m_window;
    std::shared_ptr<RealtimeClient> m_client;
    qint64 m_neededNumberOfSolvedLessonsForRatings = 20;
};

} // namespace quillo
