/*
 * Static helpers for the application as a whole. The installed delegate is kept as a weak pointer
 * in a function-local static. Whether another program can open a scheme is asked of SchemeProbe,
 * and links are opened through LinkOpener, with each deliberate opening reported to
 * AnalyticsService. Store pages and mail go through openWithDesktopProgram, which falls back to an
 * alert on the caller's presenter. Deep links go through openDeepLinkWithUrl, which passes only
 * https addresses with a host or the fixed list of known links.
 */
#include "core/app/Application.h"

#include "core/analytics/AnalyticsService.h"
#include "core/constants/AnalyticsConstants.h"
#include "core/constants/InfoGuru.h"
#include "core/constants/NetworkConstants.h"
#include "core/content/LessonProgress.h"
#include "core/platform/AlertPresenter.h"
#include "core/platform/BreadcrumbLog.h"
#include "core/platform/LinkOpener.h"
#include "core/platform/Localization.h"
#include "core/platform/NotificationPermission.h"
#include "core/platform/SchemeProbe.h"
#include "core/platform/Settings.h"
#include "core/platform/UserDefaults.h"

#include <QUrlQuery>

namespace quillo {

namespace {
// A function-local static, so the slot exists on first use whatever the order of static
// initialisation. Being weak, it never keeps the delegate alive: delegate() returns null once its
// owner lets it go.
std::weak_ptr<AppDelegate>& installedDelegate() {
    static std::weak_ptr<AppDelegate> delegate;
    return delegate;
}

// Without a source the event is tracked with no source property at all, rather than with an empty
// value.
QVariantMap sourceProperties(const std::optional<QString>& source) {
    if (!source)
        return {};
    return {{AnalyticsConstants::source(), *source}};
}

bool isWebAddress(const QUrl& url) {
    return url.isValid() && url.scheme() == u"https" && !url.host().isEmpty();
}

// The fixed links of other applications, which their callers open only once the desktop names a
// program for the scheme. The phone's store application has no counterpart on the desktop: its
// "itms-apps" link is not among them.
bool isKnownDeepLink(const QUrl& url) {
    const QUrl known[] = {Application::tavoURL(), NetworkConstants::tavoFacebookDeepLink(),
                          NetworkConstants::tavoTweetbotDeepLink(),
                          NetworkConstants::tavoTwitterrificDeepLink(),
                          NetworkConstants::tavoTwitterDeepLink()};
    return std::find(std::begin(known), std::end(known), url) != std::end(known);
}
} // namespace

std::shared_ptr<AppDelegate> Application::delegate() {
    return installedDelegate().lock();
}

void Application::setDelegate(std::weak_ptr<AppDelegate> delegate) {
    installedDelegate() = std::move(delegate);
}

LocalNotificationsStatusType Application::localNotificationPermissionsStatus() {
    // Read before the question, too: the desktop's answer is then in by the time the learner
    // switches the reminder on and the answer to that reads it.
    const bool allowed = NotificationPermission::notificationsAllowed();
    // Until the requested flag is stored, the answer is notRequested whatever the desktop reports.
    if (!UserDefaults::standard().localNotificationPermissionsRequested())
        return LocalNotificationsStatusType::notRequested;
    return allowed ? LocalNotificationsStatusType::granted : LocalNotificationsStatusType::denied;
}

bool Application::canOpen(const QString& link) {
    // StrictMode makes malformed input invalid instead of repaired. A link with no scheme, such as
    // "tavo", answers false before the probe is asked.
    const QUrl url(link, QUrl::StrictMode);
    return url.isValid() && !url.scheme().isEmpty() &&
           SchemeProbe::shared().hasHandler(url.scheme());
}

bool Application::canOpenTavo() {
    return canOpen(QStringLiteral("tavo://"));
}

bool Application::canOpenQuillo() {
    return canOpen(QStringLiteral("quillo://"));
}

bool Application::canOpenPindle() {
    return canOpen(QStringLiteral("pindle://"));
}

bool Application::canOpenFacebook() {
    return canOpen(QStringLiteral("fb://"));
}

bool Application::canOpenTwitter() {
    return canOpen(QStringLiteral("twitter://"));
}

bool Application::canOpenTweetbot() {
    return canOpen(QStringLiteral("tweetbot://"));
}

bool Application::canOpenTwitterrific() {
    return canOpen(QStringLiteral("twitterrific://"));
}

void Application::openTavoFrom(const std::optional<QString>& source) {
    // Nothing is tracked when the sibling application is not installed.
    if (!canOpenTavo())
        return;
    AnalyticsService::trackEvent(AnalyticsConstants::openTavo(), sourceProperties(source));
    openDeepLinkWithUrl(tavoURL());
}

void Application::downloadTavoFrom(const std::optional<QString>& source,
                                   AlertPresenter& presenter) {
    // The store page on the web: no desktop program opens the phone store's own link.
    const QUrl storeLink = NetworkConstants::itunesURL();
    // With an unusable store link nothing is tracked, opened or shown to the learner.
    if (!storeLink.isValid())
        return;
    AnalyticsService::trackEvent(AnalyticsConstants::downloadTavo(), sourceProperties(source));
    openWithDesktopProgram(storeLink, presenter);
}

void Application::rateOnAppStoreWithSource(const QString& source, AlertPresenter& presenter) {
    const auto storePage = appStoreURL();
    if (!storePage) {
        CrashLog(u"%@", {QStringLiteral("App Store Deep Link didn't initialise correctly")});
        return;
    }
    // The lesson count is taken at the moment of rating, as the number of solved progresses.
    AnalyticsService::trackEvent(AnalyticsConstants::rateApp(),
                                 {{AnalyticsConstants::source(), source},
                                  {AnalyticsConstants::lessonsCompletedTotal(),
                                   qint64(LessonProgress::solvedProgresses().size())}});
    openWithDesktopProgram(*storePage, presenter);
}

void Application::openDeepLinkWithUrl(const QUrl& url) {
    // Unlike openWithDesktopProgram, a refusal shows no alert, and the opener's answer is ignored
    // here.
    if (!isWebAddress(url) && !isKnownDeepLink(url)) {
        CrashLog(u"Refused to open a link of scheme \"%@\"", {url.scheme()});
        return;
    }
    LinkOpener::shared().openURL(url);
}

bool Application::canSendEmail() {
    return SchemeProbe::shared().hasHandler(QStringLiteral("mailto"));
}

bool Application::openWithDesktopProgram(const QUrl& url, AlertPresenter& presenter) {
    const bool mail = url.scheme() == u"mailto";
    // Short-circuit: for "mailto" without a mail program the opener is never called. For any other
    // scheme the opener's answer decides. For example, https with the opener answering false gives
    // the "NoBrowser" alert.
    if ((!mail || canSendEmail()) && LinkOpener::shared().openURL(url))
        return true;
    presenter.presentAlert({Localization::localizedString(QStringLiteral("Error")),
                            Localization::localizedString(mail ? QStringLiteral("NoEmails")
                                                               : QStringLiteral("NoBrowser")),
                            {{Localization::localizedString(QStringLiteral("OK")), {}}}});
    return false;
}

void Application::sendEmailWithType(MailType type, const QString& source,
                                    AlertPresenter& presenter) {
    // Tracking waits until the mail program has actually opened, so a failed attempt is never
    // reported.
    if (!openWithDesktopProgram(emailUrl(type), presenter))
        return;
    AnalyticsService::trackEvent(type == MailType::support ? AnalyticsConstants::getHelp()
                                                           : AnalyticsConstants::giveFeedback(),
                                 {{AnalyticsConstants::success(), AnalyticsConstants::falseValue()},
                                  {AnalyticsConstants::source(), source}});
}

QUrl Application::emailUrl(MailType type) {
    const bool support = type == MailType::support;
    QUrl url;
    // The result has the form "mailto:<address>?subject=<encoded subject>", with no other query
    // items.
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(support ? InfoGuru::getSupportEmail() : InfoGuru::getFeedbackEmail());
    const QString subject =
        support ? Localization::localizedFormat(QStringLiteral("SupportEmailHeader"),
                                                {InfoGuru::getAppName().value_or(QString())})
                : Localization::localizedString(QStringLiteral("FeedbackEmailHeader"));
    // Encoded whole, so that no character of the subject ("&", "?", "+", "#" ...) reads as part
    // of the address in any mail program.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"),
                       QString::fromLatin1(QUrl::toPercentEncoding(subject)));
    url.setQuery(query);
    return url;
}

std::optional<QUrl> Application::appStoreURL() {
    // StrictMode plus isWebAddress: a missing, malformed or non-https setting yields nullopt.
    const QUrl url(Settings::value(QStringLiteral("appStoreURL")), QUrl::StrictMode);
    if (!isWebAddress(url))
        return std::nullopt;
    return url;
}

} // namespace quillo
