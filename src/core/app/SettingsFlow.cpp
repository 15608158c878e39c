/*
 * Runs the action behind each settings row: SettingsTable maps a tapped section and row to an
 * Action, and didSelectRow dispatches it to the sibling application, a web page, the goal flow, a
 * confirmed logout, sharing, a social profile or a mail. Each step that needs the screen locks the
 * weak pointer first and is skipped when the screen is gone. Analytics events are tracked before
 * that check, so they are sent even without a screen. The social actions try deep links through
 * firstDeepLink in the listed order and fall back to the profile's web page.
 */
#include "core/app/SettingsFlow.h"

#include "core/analytics/AnalyticsService.h"
#include "core/app/Application.h"
#include "core/app/LocalNotificationService.h"
#include "core/app/SettingsGoalFlow.h"
#include "core/app/SettingsTable.h"
#include "core/app/SiblingApplication.h"
#include "core/backend/AccessToken.h"
#include "core/backend/User.h"
#include "core/catalogue/LMRUniversity.h"
#include "core/catalogue/ProgressService.h"
#include "core/constants/AnalyticsConstants.h"
#include "core/constants/InfoGuru.h"
#include "core/constants/NetworkConstants.h"
#include "core/constants/NotificationsConstants.h"
#include "core/platform/Localization.h"
#include "core/platform/NotificationCenter.h"
#include "core/platform/UserDefaults.h"

#include <span>
#include <utility>

namespace quillo {

namespace {
// Whether the application of a link is installed.
using Probe = bool (*)();

// The first link whose application is installed and which the constants provide.
std::optional<QUrl> firstDeepLink(std::span<const std::pair<Probe, QUrl>> links) {
    // Probes run in array order, so earlier entries win. A link that is not valid is passed over
    // even when its application is installed, and an empty array yields no link.
    for (const auto& [installed, link] : links) {
        if (installed() && link.isValid())
            return link;
    }
    // No entry qualified, and the callers then open the web page instead.
    return std::nullopt;
}
} // namespace

void SettingsFlow::didSelectRow(qsizetype section, qsizetype row) const {
    // Coordinates outside the table and the reminder row both map to none, which leaves the switch
    // without effect.
    switch (SettingsTable::action(section, row)) {
    case SettingsTable::Action::none:
        break;
    case SettingsTable::Action::upgrade:
        if (const auto view = m_view.lock())
            SiblingApplication::openOrDownloadFrom(AnalyticsConstants::settingsScreen(), *view);
        break;
    case SettingsTable::Action::changePassword:
        // The forgot-password address is optional; with none the row does nothing.
        if (const auto link = NetworkConstants::forgotPasswordURL())
            openWebsite(*link);
        break;
    case SettingsTable::Action::setGoal:
        // A goal flow made for this tap with the same weak screen; it asks the screen for a new
        // picker, as a form sheet on a tablet.
        SettingsGoalFlow(m_view).setGoal();
        break;
    case SettingsTable::Action::logout:
        confirmLogout();
        break;
    case SettingsTable::Action::shareApp:
        shareApp();
        break;
    case SettingsTable::Action::followOnTwitter:
        followOnTwitter();
        break;
    case SettingsTable::Action::likeOnFacebook:
        likeOnFacebook();
        break;
    case SettingsTable::Action::requestHelp:
        sendEmail(MailType::support);
        break;
    case SettingsTable::Action::sendFeedback:
        sendEmail(MailType::feedback);
        break;
    case SettingsTable::Action::openTermsAndConditions:
        // The terms and privacy addresses go through openWebsite, which drops an invalid URL.
        openWebsite(NetworkConstants::termsAndConditionsURL());
        break;
    case SettingsTable::Action::openPrivacyPolicy:
        openWebsite(NetworkConstants::privacyPolicyURL());
        break;
    }
}

void SettingsFlow::confirmLogout() const {
    // The Logout action holds the static logout function and captures nothing, so confirming it
    // does not depend on this flow still existing.
    if (const auto view = m_view.lock())
        view->presentAlert({localized("Confirm"),
                            localized("LogoutQuestion"),
                            {{localized("Logout"), &SettingsFlow::logout},
                             {localized("Cancel"), {}, Alert::Action::Style::cancel}}});
}

void SettingsFlow::logout() {
    AnalyticsService::trackEvent(AnalyticsConstants::logout());
    LMRUniversity::sharedUniversity().unregisterCurrentUser();
    User::shared()->removeInfo();
    AccessToken::shared().removeInfo();
    UserDefaults::standard().removeAllValues();
    LocalNotificationService::shared().cancelAllLocalNotifications();
    // Posted only after every store above is cleared, so whatever observers read finds no user,
    // token or preferences left.
    NotificationCenter::defaultCenter().post(NotificationsConstants::logout(),
                                             LogoutReason::learnerConfirmed);
}

void SettingsFlow::shareApp() const {
    // The count is read at the moment of the tap and widened to qint64 for the event properties.
    AnalyticsService::trackEvent(AnalyticsConstants::shareApp(),
                                 {{AnalyticsConstants::lessonsCompletedTotal(),
                                   qint64(ProgressService::shared().numberOfSolvedLessons())}});
    if (const auto view = m_view.lock())
        view->presentShareSheet(InfoGuru::getShareText());
}

QRectF SettingsFlow::sharePopoverSourceRect(const QRectF& titleFrame) {
    // For a title frame at x 20, y 10, width 100 and height 30, right() is 120 and top() / 2 is 5,
    // giving the rectangle (120, 5, 1, 1).
    return {titleFrame.right(), titleFrame.top() / 2, 1, 1};
}

void SettingsFlow::followOnTwitter() const {
    AnalyticsService::trackEvent(AnalyticsConstants::twitterFollow());
    // Listed from most to least preferred client; the first one installed with a valid link wins,
    // and the web profile is the fallback.
    const std::pair<Probe, QUrl> links[] = {
        {&Application::canOpenTweetbot, NetworkConstants::tavoTweetbotDeepLink()},
        {&Application::canOpenTwitterrific, NetworkConstants::tavoTwitterrificDeepLink()},
        {&Application::canOpenTwitter, NetworkConstants::tavoTwitterDeepLink()}};
    if (const auto link = firstDeepLink(links))
        Application::openDeepLinkWithUrl(*link);
    else
        openWebsite(NetworkConstants::tavoTwitterWebsite());
}

void SettingsFlow::likeOnFacebook() const {
    AnalyticsService::trackEvent(AnalyticsConstants::facebookLike());
    // A one-entry list, so the same firstDeepLink rule and web fallback apply as for the Twitter
    // row.
    const std::pair<Probe, QUrl> links[] = {
        {&Application::canOpenFacebook, NetworkConstants::tavoFacebookDeepLink()}};
    if (const auto link = firstDeepLink(links))
        Application::openDeepLinkWithUrl(*link);
    else
        openWebsite(NetworkConstants::tavoFacebookWebsite());
}

void SettingsFlow::sendEmail(MailType type) const {
    // Skipped entirely once the screen is gone, since the screen both starts the mail and presents
    // any alert about it.
    if (const auto view = m_view.lock())
        Application::sendEmailWithType(type, AnalyticsConstants::settingsScreen(), *view);
}

void SettingsFlow::openWebsite(const QUrl& url) const {
    // An empty or malformed QUrl opens nothing rather than an empty browser.
    if (!url.isValid())
        return;
    if (const auto view = m_view.lock())
        view->openWebsiteWithUrl(url);
}

} // namespace quillo
