#pragma once

#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace quillo {

class AlertPresenter;
class AppDelegate;

// The permission to show the daily reminder.
enum class LocalNotificationsStatusType { notRequested = 0, granted = 1, denied = 2 };

// The two mails to the maker.
enum class MailType : unsigned { feedback = 0, support = 1 };

// The application as a whole, as the screens see it: its delegate, the reminder permission, the
// other applications it can open and the links it opens, each opening reported to analytics.
//
// Mapping of the platform class and extension this class stands for:
//   UIApplication.delegate                      -> delegate / setDelegate
//   UIApplication(Quillo) permission status     -> localNotificationPermissionsStatus
//   UIApplication(Quillo) canOpen probes        -> canOpenTavo ... canOpenTwitterrific, by scheme:
//       "tavo://" the maker's sibling application     "quillo://" this application
//       "pindle://" the maker's second sibling         "fb://" Facebook
//       "twitter://" Twitter   "tweetbot://", "twitterrific://" two other Twitter clients
//   UIApplication(Quillo) openings              -> openTavoFrom, downloadTavoFrom,
//                                                  rateOnAppStoreWithSource, openDeepLinkWithUrl
//   UIApplication(Tavo) mail                    -> canSendEmail, sendEmailWithType
class Application {
public:
    // Held weakly; the widgets install it at start.
    static std::shared_ptr<AppDelegate> delegate();
    static void setDelegate(std::weak_ptr<AppDelegate> delegate);

    // notRequested until the learner has answered once ("permissions_requested"), then whether
    // the desktop shows notifications, by its last answer (NotificationPermission): never waits.
    static LocalNotificationsStatusType localNotificationPermissionsStatus();

    static bool canOpenTavo();
    static bool canOpenQuillo();
    static bool canOpenPindle();
    static bool canOpenFacebook();
    static bool canOpenTwitter();
    static bool canOpenTweetbot();
    static bool canOpenTwitterrific();

    // With the sibling application installed: reports "open_tavo" (with the source, when one is
    // given) and opens it. Otherwise nothing.
    static void openTavoFrom(const std::optional<QString>& source);
    // Reports "download_tavo" and opens the sibling application's store page on the web; without
    // a browser the presenter says so (openWithDesktopProgram).
    static void downloadTavoFrom(const std::optional<QString>& source, AlertPresenter& presenter);
    // Reports "rate_app" with the number of solved lessons and opens this application's store
    // page, or the presenter says there is no browser for it (openWithDesktopProgram); without a
    // usable store address only a breadcrumb is written.
    static void rateOnAppStoreWithSource(const QString& source, AlertPresenter& presenter);
    // Hands an https address, the sibling application or one of the maker's social-network deep
    // links to the link opener; anything else is refused with a breadcrumb.
    static void openDeepLinkWithUrl(const QUrl& url);

    // Whether the desktop names a mail program for "mailto:" addresses.
    static bool canSendEmail();
    // Hands the address to the desktop's program for it: a "mailto:" address to the mail program
    // (only when canSendEmail), any other to the browser. When there is none, or it does not
    // open, the presenter tells the learner so: "Error" with "NoEmails" or "NoBrowser", and "OK".
    // Answers whether the address was handed over.
    static bool openWithDesktopProgram(const QUrl& url, AlertPresenter& presenter);
    // Opens the learner's mail program on a mail to the maker: the support address with
    // "SupportEmailHeader" (filled with the application's name) as its subject, or the feedback
    // address with "FeedbackEmailHeader". The program cannot tell whether the mail goes out, so
    // "get_help" or "give_feedback" is tracked once it has opened, with "succcess" "false" (what a
    // saved mail reports) and the source. Without a mail program, or when it does not open, the
    // presenter tells the learner (openWithDesktopProgram) and nothing is tracked.
    static void sendEmailWithType(MailType type, const QString& source, AlertPresenter& presenter);
    // The "mailto:" address of a mail of that kind: the recipient and the subject, nothing else.
    static QUrl emailUrl(MailType type);

    // This application's store page (setting "appStoreURL"); nothing unless it is an https
    // address.
    static std::optional<QUrl> appStoreURL();
    static QUrl tavoURL() { return QUrl(QStringLiteral("tavo://")); }

private:
    static bool canOpen(const QString& link);
};

} // namespace quillo
