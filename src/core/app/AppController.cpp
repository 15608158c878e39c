/*
 * Holds the application's window and realtime client, runs the launch set-up steps and reacts to
 * login and logout. The realtime client is rebuilt for each learner: configurePusher discards any
 * earlier client, wires its authorisation, then asks PusherService for the channel, which comes
 * back through the weak subscriber link into subscribeToPusherChannel. tearDownClient clears the
 * client before each rebuild and on logout. The shared instance comes from the Services registry,
 * and resetSharedController drops it there.
 */
#include "core/app/AppController.h"

#include "core/achievements/AchievementsService.h"
#include "core/analytics/AnalyticsBackends.h"
#include "core/analytics/AttributionClient.h"
#include "core/analytics/AttributionEvents.h"
#include "core/app/RealtimeChannelAuthorizer.h"
#include "core/backend/AccessToken.h"
#include "core/backend/MultiAppService.h"
#include "core/backend/PusherService.h"
#include "core/backend/User.h"
#include "core/catalogue/LMRUniversity.h"
#include "core/constants/NetworkConstants.h"
#include "core/platform/BreadcrumbLog.h"
#include "core/platform/Services.h"
#include "core/platform/Settings.h"
#include "core/platform/UserDefaults.h"

#include <QNetworkRequest>

namespace quillo {

namespace {
// The client's reports of its connection and its channels each leave an empty console line.
void consoleClientReports(RealtimeClient& client) {
    // One handler shared by the three success and failure signals; every connection uses the
    // client as its context, so all of them end with it.
    const auto emptyLine = [] { consoleLog(QString()); };
    // Only the Connected state is reported; other state changes write nothing.
    QObject::connect(&client, &RealtimeClient::stateChanged, &client,
                     [](RealtimeClient::State state) {
                         if (state == RealtimeClient::State::Connected)
                             consoleLog(QString());
                     });
    QObject::connect(&client, &RealtimeClient::subscriptionSucceeded, &client, emptyLine);
    QObject::connect(&client, &RealtimeClient::connectionFailed, &client, emptyLine);
    QObject::connect(&client, &RealtimeClient::subscriptionFailed, &client, emptyLine);
}
} // namespace

AppController& AppController::sharedController() {
    return Services::current().get<AppController>();
}

void AppController::resetSharedController() {
    Services::current().drop<AppController>();
}

QString AppController::realtimeKey() {
    return Settings::value(QStringLiteral("realtimeKey"));
}

ApplicationAppearance AppController::applicationAppearance() {
    const Color white = Color::white(1);
    const Color appColor = Color::appColor();
    ApplicationAppearance appearance;
    appearance.navigationBarTintColor = white;
    appearance.navigationBarBarTintColor = appColor;
    appearance.navigationBarTranslucent = false;
    appearance.navigationBarTitleFont = Font::mediumWithSize(16);
    appearance.navigationBarTitleColor = white;
    appearance.navigationBarShadowColor = appColor;
    appearance.backButtonTitleVerticalOffset = -65;
    appearance.tabBarTintColor = appColor;
    appearance.tabBarBackgroundColor = Color::tabBarBackgroundColor();
    appearance.tabBarItemTitleFont = Font::mediumWithSize(9.5);
    appearance.switchTintColor = appColor;
    appearance.switchOnTintColor = appColor;
    appearance.windowBackgroundColor = white;
    return appearance;
}

void AppController::configureApplicationCore() {
    LMRUniversity& university = LMRUniversity::sharedUniversity();
    AccessToken::shared().restoreFromKeychain();
    university.registerUser(User::shared());
}

void AppController::configureApplicationAppearance() {
    // Without a window set, the appearance is simply not applied.
    if (m_window)
        m_window->applyAppearance(applicationAppearance());
}

void AppController::configureApplicationInterface() {
    // A learner already known at launch gets a client right away; otherwise the client waits for a
    // login notification with a token.
    if (User::shared()->identifier())
        configurePusher();
}

void AppController::configureApplicationVendors() {
    configureVendorAdjust();
}

void AppController::configureVendorAdjust() {
    // Without an attribution backend nothing is started; a LocalAttributionClient that was never
    // started drops every event it is given.
    if (const auto& attribution = AnalyticsBackends::current().attribution)
        attribution->start(AttributionEvents::clientConfiguration());
}

void AppController::handleLoginNotification() {
    // The onboarding counts as shown even when no token is present and the rest of the login is
    // skipped.
    UserDefaults::standard().setOnboardingWasShown(true);
    if (!AccessToken::shared().tokenString())
        return;
    registerUserVisit();
    configurePusher();
}

void AppController::handleLogoutNotification() {
    tearDownClient();
    // A second logout while the onboarding is up must not stack another one over it.
    if (m_window && !m_window->isOnboardingPresented())
        m_window->presentOnboarding();
    AccessToken::shared().removeInfo();
}

void AppController::registerUserVisit() {
    // Once the backend has accepted one visit, later calls return here without a request.
    if (UserDefaults::standard().appVisitRegistered())
        return;
    // A failure leaves the flag off, so the next launch or login tries again.
    MultiAppService::shared().registerAppVisitWithSuccess(
        [] { UserDefaults::standard().setAppVisitRegistered(true); }, nullptr);
}

void AppController::configurePusher() {
    // The previous learner's client must not stay connected, nor keep reconnecting, unowned.
    tearDownClient();
    m_client = std::make_shared<RealtimeClient>(realtimeKey());
    m_client->setAuthorizer(&RealtimeChannelAuthorizer::authorizeChannel);
    m_client->setAuthorizationURL(
        QUrl(NetworkConstants::serverURL() + NetworkConstants::Pusher::authorizationPath()));
    consoleClientReports(*m_client);
    PusherService& pusher = PusherService::shared();
    // A weak link, so the pusher service can call back into subscribeToPusherChannel without
    // keeping the controller alive; when the controller is not owned by a shared pointer, the link
    // is empty.
    pusher.setChannelSubscriber(weak_from_this());
    // A failed fetch leaves the client without a channel until the next login or foreground.
    pusher.fetchPusherSubscriptionWithSuccess(nullptr,
                                              [](const HttpError&) { consoleLog(QString()); });
}

void AppController::subscribeToPusherChannel(const QString& channelName) {
    // Before configurePusher and after a logout there is no client, so a channel name that arrives
    // then is ignored.
    if (!m_client)
        return;
    // Subscribing again would keep the earlier binding too, and each event would fetch twice.
    m_client->unsubscribe(channelName);
    m_client->subscribe(channelName);
    m_client->bind(channelName, QStringLiteral("new-achievement"), [](const QJsonValue&) {
        AchievementsService::shared().fetchNextAchievementsWithSuccess(nullptr, nullptr);
    });
    m_client->connect();
}

void AppController::willAuthorizeChannel(QNetworkRequest& request) {
    request.setRawHeader(NetworkConstants::userAgentFieldKey().toUtf8(),
                         NetworkConstants::userAgent().toUtf8());
    // A null value removes the header.
    const auto& token = AccessToken::shared().tokenString();
    request.setRawHeader(NetworkConstants::authorizationFieldKey().toUtf8(),
                         token ? token->toUtf8() : QByteArray());
}

void AppController::tearDownClient() {
    if (!m_client)
        return;
    m_client->unsubscribeAll();
    m_client->disconnect();
    // After the reset client() is empty, which the foreground handler and subscribeToPusherChannel
    // take to mean there is no realtime set-up.
    m_client.reset();
}

} // namespace quillo
