#include "core/app/AppDelegate.h"

#include "core/analytics/AnalyticsService.h"
#include "core/app/AppController.h"
#include "core/app/Application.h"
#include "core/app/LocalNotificationService.h"
#include "core/backend/AccessToken.h"
#include "core/backend/AuthenticationService.h"
#include "core/backend/PusherService.h"
#include "core/backend/User.h"
#include "core/catalogue/LMRUniversity.h"
#include "core/catalogue/LMRUserDefaults.h"
#include "core/catalogue/ProgressService.h"
#include "core/constants/AnalyticsConstants.h"
#include "core/constants/NotificationsConstants.h"
#include "core/platform/BreadcrumbLog.h"
#include "core/platform/NotificationCenter.h"
#include "core/platform/NotificationPermission.h"
#include "core/platform/OlderKeychain.h"
#include "core/platform/Settings.h"
#include "core/platform/UserDefaults.h"

namespace quillo {

namespace {
void breadcrumb(const char* method, int line, const char* selector) {
    CrashLog(u"%s [Line %d] [+]%@", {method, line, selector});
}

void post(const QString& name) {
    NotificationCenter::defaultCenter().post(name);
}

// Without a Secret Service the sign-in lives in memory only, so every start comes here: the
// learner did not ask to leave, and what they finished but did not send yet stays.
void signInLost() {
    NotificationCenter::defaultCenter().post(NotificationsConstants::logout(),
                                             LogoutReason::signInLost);
}
} // namespace

AppDelegate::AppDelegate(std::shared_ptr<ApplicationShell> window, KeychainFactory olderKeychain)
    : m_window(std::move(window)), m_olderKeychain(std::move(olderKeychain)) {}

AppDelegate::KeychainFactory AppDelegate::defaultOlderKeychain() {
    return [](const QString& service) { return OlderKeychain::shared().itemsOf(service); };
}

QString AppDelegate::experimentsScheme() {
    return Settings::value(QStringLiteral("experimentsURLScheme"));
}

bool AppDelegate::didFinishLaunchingWithOptions(const LaunchOptions& options) {
    m_window->showTabBarController();

    AppController& controller = AppController::sharedController();
    controller.setWindow(m_window);
    controller.configureApplicationCore();
    controller.configureApplicationAppearance();
    controller.configureApplicationInterface();
    controller.configureApplicationVendors();

    QVariantMap launchProperties;
    if (options.fromReminder)
        launchProperties = {
            {AnalyticsConstants::source(), AnalyticsConstants::localNotifications()},
            {AnalyticsConstants::notificationTime(),
             LocalNotificationService::reminderTime().toString(u"HH:mm")}};
    AuthenticationService::shared().lock().didFinishLaunchingWithOptions(options);
    AnalyticsService::trackEvent(AnalyticsConstants::launch(), launchProperties);
    if (User::shared()->identifier())
        AnalyticsService::collectIDFA();

    runMigrations();

    if (!AccessToken::shared().tokenString())
        signInLost();
    else
        ProgressService::shared().restoreProgress();

    // Before the desktop's first answer the status says granted, so a wished-for reminder is
    // scheduled rather than lost; the settings screen clears the wish once the desktop refuses.
    if (UserDefaults::standard().reminderSet() &&
        Application::localNotificationPermissionsStatus() == LocalNotificationsStatusType::granted)
        LocalNotificationService::shared().scheduleLocalNotification();

    controller.registerUserVisit();
    m_window->disableIdleTimer();
    return true;
}

void AppDelegate::runMigrations() {
    UserDefaults& defaults = UserDefaults::standard();
    if (!defaults.keychainValuedMigrated())
        migrateKeychainValues();
    if (!defaults.favoriteTutorialsMigrated()) {
        // The controller's core set-up registered the user, which opened these preferences.
        if (const auto& userDefaults = LMRUniversity::sharedUniversity().userDefaults())
            userDefaults->migrateFavoriteTutorials();
    }
    if (!defaults.progressMigrated())
        ProgressService::shared().migrateRealmFile();
}

void AppDelegate::migrateKeychainValues() {
    // The older item is kept under the learner's identifier; without one there is none to read.
    if (const auto& identifier = User::shared()->identifier()) {
        const auto keychain = m_olderKeychain(QStringLiteral("ReminderSet"));
        if (keychain->read(*identifier).status == SecureStore::Status::Ok) {
            UserDefaults::standard().setReminderSet(true);
            keychain->remove(*identifier);
        }
    }
    UserDefaults::standard().setKeychainValuedMigrated(true);
}

void AppDelegate::applicationWillResignActive() {
    breadcrumb(Q_FUNC_INFO, __LINE__, __func__);
}

void AppDelegate::applicationDidEnterBackground() {
    breadcrumb(Q_FUNC_INFO, __LINE__, __func__);
    ProgressService::shared().syncProgress();
    // The connection stays open; only the channels go.
    if (const auto& client = AppController::sharedController().client())
        client->unsubscribeAll();
}

void AppDelegate::applicationWillEnterForeground() {
    breadcrumb(Q_FUNC_INFO, __LINE__, __func__);
    AccessToken& accessToken = AccessToken::shared();
    const std::optional<QString> previousToken = accessToken.tokenString();
    accessToken.restoreFromKeychain();
    const std::optional<QString> token = accessToken.tokenString();
    if (!token) {
        signInLost();
        return;
    }
    ProgressService::shared().restoreProgress();

    AppController& controller = AppController::sharedController();
    if (controller.client()) {
        // Through the controller, so that "new-achievement" is bound again after the
        // background's unsubscription forgot it.
        if (const auto& channel = User::shared()->privatePusherChannel())
            controller.subscribeToPusherChannel(*channel);
        else
            PusherService::shared().fetchPusherSubscriptionWithSuccess(nullptr, nullptr);
    }
    if (previousToken != token)
        post(NotificationsConstants::login());
}

void AppDelegate::applicationDidBecomeActive() {
    breadcrumb(Q_FUNC_INFO, __LINE__, __func__);
}

void AppDelegate::applicationWillTerminate() {
    breadcrumb(Q_FUNC_INFO, __LINE__, __func__);
}

bool AppDelegate::openURL(const QUrl& url) {
    const QString reserved = experimentsScheme();
    if (!reserved.isEmpty() && url.scheme().compare(reserved, Qt::CaseInsensitive) == 0)
        return false;
    // An address is not logged: a later start may hand over thousands, and the hand-over logs
    // them as one line.
    return AuthenticationService::shared().lock().resumeAuthentication(url);
}

void AppDelegate::didRegisterUserNotificationSettings() {
    UserDefaults& defaults = UserDefaults::standard();
    if (!defaults.localNotificationPermissionsRequested()) {
        const bool granted = NotificationPermission::notificationsAllowed();
        if (!granted)
            post(NotificationsConstants::notificationPermissionsDeclined());
        AnalyticsService::trackEvent(
            AnalyticsConstants::permissionsGranted(),
            {{AnalyticsConstants::type(), AnalyticsConstants::localNotifications()},
             {AnalyticsConstants::success(), AnalyticsConstants::flag(granted)}});
    }
    defaults.setLocalNotificationPermissionsRequested(true);
    if (Application::localNotificationPermissionsStatus() == LocalNotificationsStatusType::granted)
        LocalNotificationService::shared().scheduleLocalNotification();
}

} // namespace quillo
