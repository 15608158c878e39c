/*
 * Drives the goal picker and its answers. setGoal() asks the screen for a picker, and
 * setGoal(goal) and dontSetGoal() send the goal through AchievementsService and turn the answer
 * into an untitled alert with one button. Each callback locks the weak screen again, so an answer
 * that arrives after the screen is gone does nothing. On a tablet the form sheet is dismissed
 * first, and the alert is presented from the dismissal's completion.
 */
#include "core/app/SettingsGoalFlow.h"

#include "core/achievements/AchievementsService.h"
#include "core/network/HttpError.h"
#include "core/platform/Localization.h"
#include "core/style/Device.h"

namespace quillo {

namespace {
// The empty title makes the alert untitled; `ok` runs when OK is tapped and may be empty.
Alert goalAlert(const char* messageKey, std::function<void()> ok) {
    return {QString(),
            Localization::localizedString(QLatin1String(messageKey)),
            {{Localization::localizedString(QStringLiteral("OK")), std::move(ok)}}};
}

// The alert over the settings screen, unless the screen is gone.
void presentOnScreen(const std::weak_ptr<SettingsView>& weak, const Alert& alert) {
    if (const auto view = weak.lock())
        view->presentAlert(alert);
}

// The form sheet closes first: the screen presents nothing new while a dismissal runs.
void closePickerThenPresent(const std::weak_ptr<SettingsView>& weak, const Alert& alert) {
    // The alert is captured by value because the dismissal completes after this call has returned.
    if (const auto view = weak.lock())
        view->dismissSetGoal([weak, alert] { presentOnScreen(weak, alert); });
}
} // namespace

void SettingsGoalFlow::setGoal() const {
    if (const auto view = m_view.lock())
        view->showGoalPicker(Device::iPad());
}

void SettingsGoalFlow::setGoal(qint64 goal) const {
    const std::weak_ptr<SettingsView> weak = m_view;
    // Captures only the weak screen, so a pending request keeps nothing alive; the tablet check
    // happens when the answer arrives.
    const auto succeeded = [weak] {
        const auto view = weak.lock();
        if (!view)
            return;
        // On a phone, OK dismisses to pop the navigation back to the settings; on a tablet the
        // sheet is already closed, so this only lets go of the picker.
        const Alert alert = goalAlert("SetGoalSuccessful", [weak] {
            if (const auto screen = weak.lock())
                screen->dismissSetGoal({});
        });
        if (Device::iPad())
            closePickerThenPresent(weak, alert);
        else
            view->presentAlert(alert);
    };
    // A copy of the flow is captured so that the tablet's OK can open a fresh picker through
    // setGoal().
    const auto failed = [flow = *this](const HttpError&) {
        const auto view = flow.m_view.lock();
        if (!view)
            return;
        if (!Device::iPad()) {
            // On a phone the alert goes over the held picker, so the learner stays on it; without
            // a picker the screen presents it.
            AlertPresenter* picker = view->goalPicker();
            (picker ? *picker : *view).presentAlert(goalAlert("SetGoalErrorMessage", {}));
            return;
        }
        closePickerThenPresent(flow.m_view,
                               goalAlert("SetGoalErrorMessage", [flow] { flow.setGoal(); }));
    };
    AchievementsService::shared().updateGoal(goal, succeeded, failed);
}

void SettingsGoalFlow::dontSetGoal() const {
    const auto view = m_view.lock();
    if (!view)
        return;
    // The request goes once the picker has gone, so that its failure finds the screen free to
    // present the alert.
    view->dismissSetGoal([weak = m_view] {
        // No success callback: an accepted decline shows nothing.
        AchievementsService::shared().updateGoal(0, nullptr, [weak](const HttpError&) {
            presentOnScreen(weak, goalAlert("SetGoalErrorMessage", {}));
        });
    });
}

} // namespace quillo
