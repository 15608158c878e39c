#pragma once

#include "core/app/Application.h"
#include "core/app/SettingsView.h"

#include <QRectF>

#include <memory>

namespace quillo {

// What the rows of the settings screen do, without the screen (SettingsTable says which row runs
// which action): open or download the sibling application, the maker's web pages in the in-app
// browser, the goal picker (SettingsGoalFlow), the logout after a confirmation, the share sheet,
// the maker's social profiles and the two mails.
//
// The flow holds its screen weakly: once the screen is gone, what needs it is skipped.
class SettingsFlow {
public:
    explicit SettingsFlow(std::weak_ptr<SettingsView> view) : m_view(std::move(view)) {}

    // A tap on a row; rows without an action do nothing.
    void didSelectRow(qsizetype section, qsizetype row) const;

    // "Confirm" / "LogoutQuestion" with "Logout", which logs out, and "Cancel", the cancel
    // action, which does nothing.
    void confirmLogout() const;
    // "logout" is tracked while the learner is still known, then the catalogue forgets the
    // learner, the user and the tokens are removed, the preferences are reset, the daily reminder
    // is cancelled (the reset turned its "reminder_set" off) and, last, "userLoggedOut" is posted
    // as the learner's confirmed logout.
    static void logout();
    // "share_app" with the number of solved lessons, then the share sheet with the share text.
    void shareApp() const;
    // Where the share sheet points on a tablet, a popover anchored to the share row's title: the
    // 1-by-1 rectangle at the title frame's right edge and half its top, in the title's own
    // coordinates.
    static QRectF sharePopoverSourceRect(const QRectF& titleFrame);
    // "twitter_follow", then the first of the Tweetbot, Twitterrific and Twitter links whose
    // application is installed, else the profile's web page in the in-app browser.
    void followOnTwitter() const;
    // "facebook_like", then the Facebook link when its application is installed, else the page
    // in the in-app browser.
    void likeOnFacebook() const;

private:
    // The mail program, or the alert saying there is none, over the screen; source "settings".
    void sendEmail(MailType type) const;
    // The in-app browser, when the address is given.
    void openWebsite(const QUrl& url) const;

    std::weak_ptr<SettingsView> m_view;
};

} // namespace quillo
