/*
 * Carries out the reminder switch's flow. switchChanged numbers each change in a counter shared by
 * every copy of the switch. A switch-off goes straight to changeTo with the current permission
 * status. A switch-on first waits for NotificationPermission's answer and is dropped if a later
 * change came first. changeTo applies the status row and then tracks the event, and the denied row
 * goes through presentSettingsAlert.
 */
#include "core/app/ReminderSwitch.h"

#include "core/analytics/AnalyticsService.h"
#include "core/app/Application.h"
#include "core/app/LocalNotificationService.h"
#include "core/constants/AnalyticsConstants.h"
#include "core/constants/InfoGuru.h"
#include "core/platform/Localization.h"
#include "core/platform/NotificationPermission.h"
#include "core/platform/SystemSettings.h"
#include "core/platform/UserDefaults.h"

#include <QCoreApplication>
#include <QTimer>

namespace quillo {

void ReminderSwitch::screenWillAppear() {
    if (Application::localNotificationPermissionsStatus() != LocalNotificationsStatusType::granted)
        UserDefaults::standard().setReminderSet(false);
}

void ReminderSwitch::switchChanged(bool on) const {
    // The counter lives behind a shared pointer, so the copy held by a waiting callback sees later
    // increments. For example, switching on makes change 1 and switching off before the answer
    // makes change 2, so the answer for change 1 is ignored.
    const quint64 change = ++*m_changes;
    if (!on) {
        changeTo(false, Application::localNotificationPermissionsStatus());
        return;
    }
    NotificationPermission::requestAnswer(
        QCoreApplication::instance(), [self = *this, change](bool allowed) {
            if (*self.m_changes != change)
                return;
            const LocalNotificationsStatusType status =
                Application::localNotificationPermissionsStatus();
            // A status still at notRequested with no answering service becomes denied, so the
            // switch goes back off with the alert. With a service it stays notRequested, and the
            // notRequested row asks the permission question and stores on.
            self.changeTo(true, status == LocalNotificationsStatusType::notRequested && !allowed
                                    ? LocalNotificationsStatusType::denied
                                    : status);
        });
}

void ReminderSwitch::changeTo(bool on, LocalNotificationsStatusType status) const {
    LocalNotificationService& reminders = LocalNotificationService::shared();
    bool settingsChangeNeeded = false;
    switch (status) {
    case LocalNotificationsStatusType::notRequested:
        if (on)
            reminders.requestLocalNotificationPermissions();
        UserDefaults::standard().setReminderSet(on);
        break;
    case LocalNotificationsStatusType::granted:
        if (on)
            reminders.scheduleLocalNotification();
        else
            reminders.cancelAllLocalNotifications();
        UserDefaults::standard().setReminderSet(on);
        break;
    case LocalNotificationsStatusType::denied:
        if (on) {
            // The switch is turned back off at once; the alert's answers turn it off again later.
            if (const auto view = m_view.lock())
                view->setReminderSwitchOn(false, false);
            presentSettingsAlert();
            settingsChangeNeeded = true;
        } else {
            reminders.cancelAllLocalNotifications();
        }
        break;
    }
    // A denied switch-on is reported as "off" with settings_change_needed set, because the switch
    // ends off.
    AnalyticsService::trackEvent(
        AnalyticsConstants::switchReminders(),
        {{AnalyticsConstants::value(),
          on && !settingsChangeNeeded ? AnalyticsConstants::on() : AnalyticsConstants::off()},
         {AnalyticsConstants::settingsChangeNeeded(),
          AnalyticsConstants::flag(settingsChangeNeeded)}});
}

void ReminderSwitch::permissionsDeclined() const {
    if (const auto view = m_view.lock())
        view->setReminderSwitchOn(false, true);
}

void ReminderSwitch::presentSettingsAlert() const {
    const auto view = m_view.lock();
    if (!view)
        return;
    // Each answer turns the switch off once more, after the alert has gone.
    const auto switchOff = [weak = m_view] {
        QTimer::singleShot(0, QCoreApplication::instance(), [weak] {
            if (const auto screen = weak.lock())
                screen->setReminderSwitchOn(false, false);
        });
    };
    QList<Alert::Action> actions;
    SystemSettings& settings = SystemSettings::shared();
    // Without a way to the settings, only "Cancel" is offered.
    if (settings.canOpenNotificationSettings())
        actions.append({localized("GoToSettings"), [switchOff] {
                            switchOff();
                            SystemSettings::shared().openNotificationSettings();
                        }});
    actions.append({localized("Cancel"), switchOff, Alert::Action::Style::cancel});
    // "GoToSettings", where offered, is the preferred action.
    view->presentAlert({QString(),
                        Localization::localizedFormat(QStringLiteral("SystemSettingsNotifications"),
                                                      {InfoGuru::getAppName().value_or(QString())}),
                        actions, actions.size() > 1 ? std::optional<qsizetype>(0) : std::nullopt});
}

} // namespace quillo
