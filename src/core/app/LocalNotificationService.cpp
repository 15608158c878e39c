#include "LocalNotificationService.h"

#include "AppDelegate.h"
#include "Application.h"
#include "InfoGuru.h"
#include "backend/User.h"
#include "platform/Localization.h"
#include "platform/ReminderScheduler.h"
#include "platform/Services.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QTimer>

namespace quillo {

LocalNotificationService& LocalNotificationService::shared() {
    return Services::current().get<LocalNotificationService>();
}

void LocalNotificationService::scheduleLocalNotification() {
    if (!User::shared()->identifier()) {
        UserDefaults::standard().setShouldScheduleLocalNotification(true);
        return;
    }
    const QString appName = InfoGuru::getAppName().value_or(QString());
    ReminderScheduler& scheduler = ReminderScheduler::shared();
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
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        if (const auto delegate = Application::delegate())
            delegate->didRegisterUserNotificationSettings();
    });
}

} // namespace quillo
