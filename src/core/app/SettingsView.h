#pragma once

#include "core/platform/AlertPresenter.h"

#include <QString>
#include <QUrl>

#include <functional>

namespace quillo {

// What the settings flows need of their screen: the in-app browser and the share sheet over it,
// the reminder row's switch, the goal picker it opens, and alerts presented by the screen.
class SettingsView : public AlertPresenter {
public:
    // Shows the address in the in-app browser over the screen.
    virtual void openWebsiteWithUrl(const QUrl& url) = 0;
    // Shows the share sheet with the text over the screen.
    virtual void presentShareSheet(const QString& text) = 0;
    // Sets the reminder row's switch; nothing before that row has been shown.
    virtual void setReminderSwitchOn(bool on, bool animated) = 0;

    // Makes a new goal picker that answers the screen, holds it and shows it: pushed onto the
    // screen's navigation, with the tab bar hidden, or as a form sheet over the window.
    virtual void showGoalPicker(bool formSheet) = 0;
    // Closes whatever the screen presents, or else takes the screen's navigation back to the
    // screen, and lets go of the held picker; then `closed` runs, unless the screen is gone.
    virtual void dismissSetGoal(std::function<void()> closed) = 0;
    // The held picker, which presents alerts over itself; nullptr when none is held.
    virtual AlertPresenter* goalPicker() = 0;
};

} // namespace quillo
