#include "LocalNotificationService.h"

#include "InfoGuru.h"
#include "backend/User.h"
#include "platform/Localization.h"
#include "platform/ReminderScheduler.h"
#include "platform/UserDefaults.h"

namespace quillo {

LocalNotificationService& LocalNotificationService::shared() {
    static LocalNotificationService service;
    return service;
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
        QTime(17, 30), appName,
        Localization::localizedFormat(QStringLiteral("RemindUserNotification"), {appName}));
    UserDefaults::standard().setReminderSet(true);
}

} // namespace quillo
