#pragma once

namespace quillo {

// The daily reminder that invites the learner back at 17:30.
class LocalNotificationService {
public:
    static LocalNotificationService& shared();

    // Signed in: replaces every reminder of the application with one that fires daily at 17:30
    // from the next calendar day on, and sets "reminder_set". Signed out: only records the wish
    // in "daily_reminders", so that the next login schedules it; earlier reminders stay.
    void scheduleLocalNotification();
};

} // namespace quillo
