#pragma once

#include "core/app/ApplicationShell.h"
#include "core/platform/LaunchOptions.h"
#include "core/platform/SecureStore.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace quillo {

// The receiver of what happens to the application as a whole: the launch sequence, the
// lifecycle callbacks, incoming URLs and the answer to the notification-permission question.
// The widgets make one at start, hand it the window and forward the desktop's events to it.
class AppDelegate {
public:
    // Opens the older keychain wrapper's items under a service name.
    using KeychainFactory = std::function<std::shared_ptr<SecureStore>(const QString& service)>;

    using LaunchOptions = quillo::LaunchOptions;

    explicit AppDelegate(std::shared_ptr<ApplicationShell> window,
                         KeychainFactory olderKeychain = defaultOlderKeychain());

    // The launch sequence: tab bar, application controller, the login kit's hand-over, "launch",
    // the one-time migrations,
    // logout or progress restore, the reminder and the visit. Returns true.
    bool didFinishLaunchingWithOptions(const LaunchOptions& options);
    void applicationWillResignActive();
    // Sends unsynced progress and unsubscribes every realtime channel.
    void applicationDidEnterBackground();
    // Reloads the tokens: none logs out; otherwise restores progress, subscribes the learner's
    // channel again and announces a new or changed token as a login.
    void applicationWillEnterForeground();
    void applicationDidBecomeActive();
    void applicationWillTerminate();
    // Refuses the experiments kit's scheme; every other address is the login kit's to take.
    bool openURL(const QUrl& url);
    // The learner's answer to the notification-permission question, however often it comes.
    void didRegisterUserNotificationSettings();
    // Moves the older keychain's reminder flag into "reminder_set", once per installation.
    void migrateKeychainValues();

    // The scheme the experiments kit reserves for itself (setting "experimentsURLScheme").
    static QString experimentsScheme();
    static KeychainFactory defaultOlderKeychain();

private:
    void runMigrations();

    std::shared_ptr<ApplicationShell> m_window;
    KeychainFactory m_olderKeychain;
};

} // namespace quillo
