#pragma once

#include <QTime>

namespace quillo {

// The daily reminder that invites the learner back at 17:30.
class LocalNotificationService {
public:
    static LocalNotificationService& shared();

    // The reminder's wall-clock time.
    static QTime reminderTime() { return QTime(17, 30); }

    // Signed in: replaces every reminder of the application with one that fires daily at 17:30
    // from the next calendar day on, and sets "reminder_set". Signed out: only records the wish
    // in "daily_reminders", so that the next login schedules it; earlier reminders stay.
    void scheduleLocalNotification();
    // Cancels every reminder of the application (the settings switch turned off).
    void cancelAllLocalNotifications();
    // The permission question. The desktop asks the learner nothing, so the answer comes at once:
    // the application delegate's permission answer runs on the main queue, as the platform's
    // would, and reads the desktop's last word on notifications (NotificationPermission).
    void requestLocalNotificationPermissions();
};

} // namespace quillo
