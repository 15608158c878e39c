/*
 * Schedules and cancels the daily reminder through the reminder scheduler, but only for a
 * signed-in user, and records the outcome in the user defaults.
 */
#include "core/app/LocalNotificationService.h"

#include "core/app/AppDelegate.h"
#include "core/app/Application.h"
#include "core/backend/User.h"
#include "core/constants/InfoGuru.h"
#include "core/platform/Localization.h"
#include "core/platform/ReminderScheduler.h"
#include "core/platform/Services.h"
#include "core/platform/UserDefaults.h"

#include <QCoreApplication>
#include <QTimer>

namespace quillo {

LocalNotificationService& LocalNotificationService::shared() {
    return Services::current().get<LocalNotificationService>();
}

void LocalNotificationService::scheduleLocalNotification() {
    // A user with no identifier counts as signed out: only the wish is stored for a later login,
    // and no reminder is cancelled.
    if (!User::shared()->identifier()) {
        UserDefaults::standard().setShouldScheduleLocalNotification(true);
        return;
    }
    const QString appName = InfoGuru::getAppName().value_or(QString());
    ReminderScheduler& scheduler = ReminderScheduler::shared();
    // Cancelling first means repeated calls do not stack daily reminders.
    scheduler.cancelAll();
    scheduler.scheduleDaily(
        reminderTime(), appName,
        Localization::localizedFormat(QStringLiteral("RemindUserNotification"), {appName}));
    UserDefaults::standard().setReminderSet(true);
}

void LocalNotificationService::cancelAllLocalNotifications() {
    ReminderScheduler::shared().cancelAll();
}

void LocalNotificationService::requestLocalNotificationPermissions() {
    // The zero-delay single shot runs on a later turn of the event loop, after this call returns;
    // with no delegate, nothing happens.
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        if (const auto delegate = Application::delegate())
            delegate->didRegisterUserNotificationSettings();
    });
}

} // namespace quillo
