#pragma once

#include "core/app/Application.h"
#include "core/app/SettingsView.h"

#include <memory>

namespace quillo {

// The daily reminder's switch on the settings screen, without the screen. By the permission
// status at the moment of the change:
//
//   status        switched on                          switched off
//   notRequested  the permission question; stored      stored
//   granted       the reminder scheduled; stored       every reminder cancelled; stored
//   denied        the switch back off at once, the     every reminder cancelled; not stored
//                 "SystemSettingsNotifications"
//                 alert; not stored
//
// The desktop asks the learner no question: a switch-on first asks the desktop whether its
// notification service answers (NotificationPermission) and follows the table once it has, so
// that a service started while the application runs counts at the next switch-on. Without a
// service even the first switch-on is taken as denied. A change made while the answer is on its
// way wins over the switch-on.
//
// "Stored" writes the switch's state to "reminder_set". The alert offers "GoToSettings" (where
// the desktop names a way to its notification settings; it opens them) and "Cancel"; each turns
// the switch off once more, on the main queue. Every change is tracked as "switch_reminders" with
// "value" (the switch's state afterwards, "on" or "off") and "settings_change_needed" (whether
// the alert was shown).
//
// The flow holds its screen weakly: once the screen is gone, what needs it is skipped.
class ReminderSwitch {
public:
    explicit ReminderSwitch(std::weak_ptr<SettingsView> view) : m_view(std::move(view)) {}

    // Each appearance of the screen reads the permission and clears "reminder_set" while the
    // question was never answered or the answer is no.
    static void screenWillAppear();
    // The learner turned the switch on or off.
    void switchChanged(bool on) const;
    // "notificationPermissionsDeclined": the switch goes off, animated; "reminder_set" is left
    // for the next appearance.
    void permissionsDeclined() const;

private:
    // The row of the table, and the event.
    void changeTo(bool on, LocalNotificationsStatusType status) const;
    // The alert that leads to the desktop's notification settings.
    void presentSettingsAlert() const;

    std::weak_ptr<SettingsView> m_view;
    // Counts the learner's changes, shared with the switch-on that waits for the desktop.
    std::shared_ptr<quint64> m_changes = std::make_shared<quint64>(0);
};

} // namespace quillo
