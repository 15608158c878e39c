#pragma once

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
    // The alert that leads to the desktop's notification settings.
    void presentSettingsAlert() const;

    std::weak_ptr<SettingsView> m_view;
};

} // namespace quillo
