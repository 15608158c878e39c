#pragma once

#include "core/app/SettingsView.h"

#include <QtGlobal>

#include <memory>

namespace quillo {

// The daily goal chosen from the settings, without the screens. The picker is pushed onto the
// settings' navigation on a phone and shown as a form sheet on a tablet; the settings screen
// answers it and sends the goal to the backend:
//
//   goal set, success   phone:  the settings screen presents "SetGoalSuccessful" over the
//                               picker; its "OK" takes the navigation back to the settings
//                       tablet: the form sheet closes, then the settings screen presents
//                               "SetGoalSuccessful"; "OK" only lets go of the picker
//   goal set, failure   phone:  the picker presents "SetGoalErrorMessage" (the settings screen
//                               when no picker is held); "OK" leaves the learner on the picker
//                       tablet: the form sheet closes, then the settings screen presents
//                               "SetGoalErrorMessage"; "OK" opens a fresh picker
//   declined            the picker closes, then the goal 0 is sent; a failure has the settings
//                       screen present "SetGoalErrorMessage", whose "OK" does nothing. On a
//                       tablet the picker's close button declines; on a phone nothing does.
//
// The alerts have no title and one "OK". Whether the device is a tablet is read when the
// learner or the backend answers. The flow holds its screen weakly: once the screen is gone,
// what needs it is skipped.
class SettingsGoalFlow {
public:
    explicit SettingsGoalFlow(std::weak_ptr<SettingsView> view) : m_view(std::move(view)) {}

    // The "SetGoal" row: a new picker.
    void setGoal() const;
    // The picker's answers.
    void setGoal(qint64 goal) const;
    void dontSetGoal() const;

private:
    std::weak_ptr<SettingsView> m_view;
};

} // namespace quillo
