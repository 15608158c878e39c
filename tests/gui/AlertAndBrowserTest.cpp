/*
 * Tests the alert card, the in-app browser and every alert the application raises. `AlertTest`
 * shows a recording screen and inspects the `LMRAlertController` presented over it: plain-text
 * labels, two actions in a row and more stacked, starting focus, keys, focus ring, and the hook
 * that replaces the card. The browser tests check which URL schemes may open and that a web page
 * opens inside the app. `EveryAlertTest` raises each alert through the real flows against the
 * server. Their alerts are collected in `alerts`, and the test compares each one's title, message,
 * action titles and styles, and preferred index with the expected values.
 */
#include "StandInGuiTest.h"
#include "support/Fakes.h"

#include "gui/browse/LMRExploreViewController.h"
#include "gui/kit/LMRAlertController.h"
#include "gui/kit/LMRWebBrowserViewController.h"
#include "gui/kit/ShareManager.h"

#include "core/app/Application.h"
#include "core/app/AuthenticationFlow.h"
#include "core/app/ReminderSwitch.h"
#include "core/app/ReportSheet.h"
#include "core/app/SettingsFlow.h"
#include "core/app/SettingsGoalFlow.h"
#include "core/backend/IdentityLoginKit.h"
#include "core/backend/MultiAppService.h"
#include "core/backend/User.h"
#include "core/catalogue/TutorialService.h"
#include "core/constants/InfoGuru.h"
#include "core/content/LMRChapter.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/AlertPresenter.h"
#include "core/platform/Localization.h"
#include "core/platform/SessionSecureStore.h"
#include "core/platform/UserDefaults.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace quillo;
using namespace quillo::test;
using namespace Qt::StringLiterals;

namespace {
class AlertTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        screen = new RecordingViewController;
        showWithRoot(screen);
    }

    // `dynamic_cast` gives null when nothing is presented or when the presented controller is not
    // an alert.
    LMRAlertController* shownAlert() const {
        return dynamic_cast<LMRAlertController*>(screen->presentedViewController());
    }

    RecordingViewController* screen = nullptr;
};
} // namespace

TEST_F(AlertTest, ShowsPlainTextAndTheActionsInTheOrderGiven) {
    // Each handler notes its action and whether the alert was still there when it ran.
    QStringList tapped;
    // Returns a handler that holds its action name by value and `tapped` by reference. When it
    // runs, it notes whether an alert was still presented at that moment.
    const auto handler = [&](const QString& action) {
        return [&, action] {
            tapped.append(screen->presentedViewController() ? action + u" over the alert"_s
                                                            : action);
        };
    };
    // The markup must show as plain text in both labels, never rendered.
    screen->alertWithTitle(QStringLiteral("<b>Oops</b>"), QStringLiteral("Line & <i>more</i>"),
                           {{QStringLiteral("Retry"), handler(u"Retry"_s)},
                            {QStringLiteral("Cancel"), handler(u"Cancel"_s)}});
    LMRAlertController* alert = shownAlert();
    ASSERT_NE(alert, nullptr);
    auto* title = alert->findChild<QLabel*>(QStringLiteral("alertTitle"));
    auto* message = alert->findChild<QLabel*>(QStringLiteral("alertMessage"));
    ASSERT_TRUE(title && message);
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
    EXPECT_EQ(title->text(), "<b>Oops</b>");
    EXPECT_EQ(message->textFormat(), Qt::PlainText);

    ASSERT_TRUE(waitFor([&] { return alert->isVisible(); }));
    auto* first = alert->findChild<QPushButton*>(QStringLiteral("alertAction0"));
    auto* second = alert->findChild<QPushButton*>(QStringLiteral("alertAction1"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->text(), "Retry");
    EXPECT_EQ(second->text(), "Cancel");
    // Two actions share one row, in the order given.
    EXPECT_EQ(first->y(), second->y()) << "two actions share a row";
    EXPECT_LT(first->x(), second->x());

    // The dismissal is animated, and the handler runs once the alert has gone: within the
    // click's own event processing when the animation is that short, or later.
    tap(second);
    ASSERT_TRUE(waitFor([&] { return !tapped.isEmpty(); }));
    // Runs any handler still queued after the dismissal. A bare "Cancel" proves the alert had
    // already gone when its handler ran.
    runQueued();
    EXPECT_EQ(tapped, (QStringList{"Cancel"}));
    EXPECT_EQ(screen->presentedViewController(), nullptr);
}

TEST_F(AlertTest, MoreThanTwoActionsStandOneUnderTheOther) {
    screen->presentAlert(
        {QStringLiteral("Pick"), std::nullopt, {{"One", {}}, {"Two", {}}, {"Three", {}}}});
    LMRAlertController* alert = shownAlert();
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(waitFor([&] { return alert->isVisible(); }));
    // With no message (`nullopt`), no message label is built at all.
    EXPECT_EQ(alert->findChild<QLabel*>(QStringLiteral("alertMessage")), nullptr);
    int lastY = -1;
    for (int i = 0; i < 3; ++i) {
        auto* action = alert->findChild<QPushButton*>(QStringLiteral("alertAction%1").arg(i));
        ASSERT_NE(action, nullptr);
        EXPECT_GT(action->y(), lastY);
        lastY = action->y();
    }
}

TEST_F(AlertTest, TheFocusStartsOnThePreferredOrCancelActionAndTheKeysAnswerIt) {
    using Style = Alert::Action::Style;
    struct Case {
        const char* name;
        QList<std::pair<QString, Style>> actions;
        std::optional<qsizetype> preferred;
        // An empty `focused` means no button has the focus. An empty `answered` means the alert
        // stays up.
        QString focused; // where the focus starts; empty: on no button
        QList<Qt::Key> keys;
        QString answered; // empty: the alert stays
    };
    const std::pair<QString, Style> yes{"Yes", Style::defaultStyle}, no{"No", Style::cancel};
    const std::pair<QString, Style> logout{"Logout", Style::defaultStyle},
        cancel{"Cancel", Style::cancel}, ok{"OK", Style::defaultStyle};
    const std::pair<QString, Style> left{"Left", Style::defaultStyle},
        right{"Right", Style::defaultStyle};
    // The cases show the rules. A preferred action takes the starting focus. Without one, the
    // cancel action takes it. Escape answers the cancel action, and a lone action answers every
    // key. Arrows move only along a row and stop at its ends: from Cancel, Right stays and Left
    // reaches Logout. Tab wraps around. With two default actions and nothing preferred, no button
    // has the focus and Escape or Return does nothing.
    const Case cases[] = {
        {"escape cancels", {yes, no}, 0, "Yes", {Qt::Key_Escape}, "No"},
        {"return prefers", {yes, no}, 0, "Yes", {Qt::Key_Return}, "Yes"},
        {"enter prefers", {yes, no}, 0, "Yes", {Qt::Key_Enter}, "Yes"},
        {"space presses the focus", {yes, no}, 0, "Yes", {Qt::Key_Space}, "Yes"},
        {"return keeps to the cancel action",
         {logout, cancel},
         {},
         "Cancel",
         {Qt::Key_Return},
         "Cancel"},
        {"return presses what tab reached",
         {logout, cancel},
         {},
         "Cancel",
         {Qt::Key_Tab, Qt::Key_Return},
         "Logout"},
        {"tab goes round the alert",
         {logout, cancel},
         {},
         "Cancel",
         {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space},
         "Cancel"},
        {"left and right walk the row",
         {logout, cancel},
         {},
         "Cancel",
         {Qt::Key_Left, Qt::Key_Return},
         "Logout"},
        {"the row's ends stop the arrows",
         {logout, cancel},
         {},
         "Cancel",
         {Qt::Key_Right, Qt::Key_Left, Qt::Key_Left, Qt::Key_Return},
         "Logout"},
        {"up and down leave the row",
         {logout, cancel},
         {},
         "Cancel",
         {Qt::Key_Up, Qt::Key_Down, Qt::Key_Return},
         "Cancel"},
        {"actions one under another take no arrows",
         {logout, ok, cancel},
         {},
         "Cancel",
         {Qt::Key_Left, Qt::Key_Up, Qt::Key_Return},
         "Cancel"},
        {"one action takes return", {ok}, {}, "OK", {Qt::Key_Return}, "OK"},
        {"one action takes space", {ok}, {}, "OK", {Qt::Key_Space}, "OK"},
        {"one action takes escape", {ok}, {}, "OK", {Qt::Key_Escape}, "OK"},
        {"no cancel among two", {left, right}, {}, {}, {Qt::Key_Escape}, {}},
        {"nothing preferred", {left, right}, {}, {}, {Qt::Key_Return}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString answered;
        // The alert has a title, no message and no actions yet, plus the case's preferred index.
        Alert alert{QStringLiteral("Title"), std::nullopt, {}, c.preferred};
        for (const auto& [title, style] : c.actions)
            alert.actions.append({title, [&answered, title = title] { answered = title; }, style});
        bool shown = false;
        // The completion runs once the card is shown. The wait below depends on it.
        alert.completion = [&] { shown = true; };
        screen->presentAlert(alert);
        LMRAlertController* card = shownAlert();
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(waitFor([&] { return shown; })) << "the completion runs once it is shown";
        EXPECT_TRUE(card->isVisible());
        if (c.preferred) {
            auto* preferred =
                card->findChild<QPushButton*>(QStringLiteral("alertAction%1").arg(*c.preferred));
            // The preferred action is shown in bold.
            EXPECT_TRUE(preferred->font().bold());
        }
        auto* focused = qobject_cast<QPushButton*>(window().focusWidget());
        EXPECT_EQ(focused ? focused->text() : QString(), c.focused);

        // Where the keyboard's keys go.
        for (const Qt::Key key : c.keys)
            QTest::keyClick(window().windowHandle(), key);
        // When no key answers the alert, it must still be presented. It is then dismissed by hand
        // so the next case starts with nothing shown.
        if (c.answered.isEmpty()) {
            processEvents();
            EXPECT_EQ(screen->presentedViewController(), card);
            card->dismissViewController(false);
        } else {
            ASSERT_TRUE(waitFor([&] { return !answered.isEmpty(); }));
            EXPECT_EQ(answered, c.answered);
        }
        ASSERT_TRUE(waitFor([&] { return !screen->presentedViewController(); }));
    }
}

// The button the alert starts on wears the ring when the keyboard had the focus as the alert
// came, and the ring follows Tab.
TEST_F(AlertTest, TheFocusedButtonWearsTheFocusRing) {
    auto* opener = new QPushButton(QStringLiteral("Open"), screen);
    opener->show();
    for (const bool byKeyboard : {false, true}) {
        SCOPED_TRACE(byKeyboard);
        opener->clearFocus();
        // The focus reason the opener had decides whether the alert's starting button shows the
        // ring. A Tab reason shows it; a mouse reason does not.
        opener->setFocus(byKeyboard ? Qt::TabFocusReason : Qt::MouseFocusReason);
        screen->presentAlert({QStringLiteral("Title"),
                              std::nullopt,
                              {{QStringLiteral("Logout"), {}},
                               {QStringLiteral("Cancel"), {}, Alert::Action::Style::cancel}}});
        LMRAlertController* card = shownAlert();
        // Waits until the focus has moved from the card onto one of its buttons.
        ASSERT_TRUE(waitFor([&] { return card->isVisible() && window().focusWidget() != card; }));
        const auto ringed = [card](int index) {
            return showsFocusRing(
                card->findChild<QPushButton*>(QStringLiteral("alertAction%1").arg(index)));
        };
        EXPECT_FALSE(ringed(0));
        EXPECT_EQ(ringed(1), byKeyboard);
        // Tab moves the focus, and the ring with it, to Logout whatever the starting reason was.
        QTest::keyClick(window().windowHandle(), Qt::Key_Tab);
        EXPECT_TRUE(ringed(0));
        EXPECT_FALSE(ringed(1));
        QTest::keyClick(window().windowHandle(), Qt::Key_Escape);
        ASSERT_TRUE(waitFor([&] { return !shownAlert(); }));
        // Escape answers Cancel. The focus returns to the opener, and the ring shows only if it
        // showed before.
        EXPECT_TRUE(opener->hasFocus());
        EXPECT_EQ(showsFocusRing(opener), byKeyboard);
    }
}

TEST_F(AlertTest, TheTestHookAnswersInsteadOfACard) {
    QList<Alert> answered;
    // Once the hook is set, alerts go to it and no card is presented.
    AlertPresenter::setHook([&](const Alert& alert) { answered.append(alert); });
    screen->alertWithTitle(QStringLiteral("Title"), QStringLiteral("Message"), {{"OK", {}}});
    ASSERT_EQ(answered.size(), 1);
    EXPECT_EQ(answered[0].message, "Message");
    EXPECT_EQ(screen->presentedViewController(), nullptr);
}

TEST(WebBrowser, OpensHttpAndHttpsAddressesOnly) {
    struct Case {
        const char* address;
        bool opens;
    };
    const Case cases[] = {
        {"https://quillo.app/privacy", true},
        {"HTTP://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<b>x</b>", false},
        {"ftp://example.org/file", false},
        {"quillo://lesson/1", false},
        {"https://", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(LMRWebBrowserViewController::canOpen(QUrl(QString::fromUtf8(c.address))),
                  c.opens);
    }
}

TEST_F(AlertTest, TheBrowserIsRefusedForOtherSchemes) {
    // An address the browser refuses leaves nothing presented.
    screen->openWebsiteWithUrl(QUrl(QStringLiteral("file:///etc/passwd")));
    EXPECT_EQ(screen->presentedViewController(), nullptr);
}

TEST_F(AlertTest, AWebAddressOpensInTheInAppBrowser) {
    const QUrl address(QStringLiteral("https://quillo.invalid/privacy"));
    screen->openWebsiteWithUrl(address);
    auto* browser = dynamic_cast<LMRWebBrowserViewController*>(screen->presentedViewController());
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->url(), address);
    EXPECT_NE(browser->findChild<QWidget*>(QStringLiteral("browserWebView")), nullptr);
    // `openedUrls` stays empty, so the page was not handed to the desktop.
    EXPECT_TRUE(openedUrls.isEmpty()) << "the page opens inside the application";

    ASSERT_TRUE(waitFor([&] { return browser->isVisible(); }));
    // The Done button dismisses the browser.
    tap(browser->findChild<QWidget*>(QStringLiteral("browserDoneButton")));
    ASSERT_TRUE(waitFor([&] { return screen->presentedViewController() == nullptr; }));
}

// ---- Every alert the application builds ----

namespace {

// The settings screen's part the flows need; their alerts go to the hook.
class HookedSettingsView final : public SettingsView {
public:
    void openWebsiteWithUrl(const QUrl&) override {}
    void presentShareSheet(const QString&) override {}
    void setReminderSwitchOn(bool, bool) override {}
    void showGoalPicker(bool) override {}
    // Calls `closed` at once, so a flow that waits for the goal picker to close carries on.
    void dismissSetGoal(std::function<void()> closed) override {
        if (closed)
            closed();
    }
    AlertPresenter* goalPicker() override { return nullptr; }

protected:
    void showAlert(const Alert&) override {}
};

// The sign-up screen's part its flow needs: the two fields.
class HookedAuthenticationView final : public AuthenticationView {
public:
    // Returns `email` for the email field and `password` for every other field.
    std::optional<QString> text(Field field) const override {
        return field == Field::email ? email : password;
    }
    void focus(Field) override {}
    void setLoginSignupButtonEnabled(bool) override {}
    bool isProgressVisible() const override { return false; }
    void showProgress() override {}
    void dismissProgress() override {}
    void endEditing() override {}

    QString email;
    QString password;

protected:
    void showAlert(const Alert&) override {}
};

// What a badge screen shares.
class ShareSource : public QObject, public ShareManagerDelegate {
public:
    // Returns the same public image, text and URL for every share type. The presenter is not
    // owned.
    explicit ShareSource(LMRViewController* presenter) : m_presenter(presenter) {}
    LMRViewController* sourceViewController() override { return m_presenter; }
    QImage imageToShareFor(ShareType) override { return image; }
    QString textToShareFor(ShareType) override { return text; }
    QUrl urlToShareFor(ShareType) override { return url; }

    QImage image;
    QString text;
    QUrl url;

private:
    LMRViewController* m_presenter;
};

// Each alert raised as the application raises it, answered by the hook.
class EveryAlertTest : public StandInGuiTest {
protected:
    // The factory is reset because one row installs its own login kit factory.
    void TearDown() override {
        IdentityLoginKit::setFactory(nullptr);
        StandInGuiTest::TearDown();
    }

    test::FakeDesktop desktop;
    // The flows take these views as shared pointers.
    const std::shared_ptr<HookedSettingsView> settings = std::make_shared<HookedSettingsView>();
    const std::shared_ptr<HookedAuthenticationView> signup =
        std::make_shared<HookedAuthenticationView>();
};

} // namespace

TEST_F(EveryAlertTest, EachAlertHasItsTextsActionStylesAndPreferredAction) {
    using Style = Alert::Action::Style;
    struct Expected {
        // A null key means the alert must have an empty title. Every other key is localized before
        // the comparison.
        const char* titleKey; // nullptr: no title
        QString message;
        QList<std::pair<const char*, Style>> actions; // title keys
        std::optional<qsizetype> preferred;
    };
    struct Row {
        const char* name;
        std::function<void()> raise;
        Expected expected;
    };
    const std::pair<const char*, Style> ok{"OK", Style::defaultStyle};
    // The flow lives until its answer has come.
    std::shared_ptr<AuthenticationFlow> authentication;
    const auto logIn = [&](const QString& email, const QString& password) {
        signup->email = email;
        signup->password = password;
        authentication = AuthenticationFlow::create(signup, AuthenticationType::login);
        authentication->logIn();
    };
    const auto facebookLogin = [&] {
        authentication = AuthenticationFlow::create(signup, AuthenticationType::login);
        authentication->showFacebookLogin();
    };
    // Marks notifications as asked before (or not), denies them, and sets whether the system
    // settings can be offered. Then it switches the reminder on.
    const auto refuseNotifications = [this](bool settingsOffered, bool askedBefore = true) {
        UserDefaults::standard().setLocalNotificationPermissionsRequested(askedBefore);
        desktop.allowed = false;
        desktop.systemSettings->available = settingsOffered;
        ReminderSwitch(settings).switchChanged(true);
    };
    // What the sheet's button sends, refused by the backend; the sheet lives until the answer.
    std::shared_ptr<ReportSheet> report;
    // Signs in, makes the server refuse the tutorial POST with a 500, and sends a report. With
    // `chapterFeedback` the report is on tutorial 127's first chapter; otherwise it is on that
    // chapter's first lesson or challenge.
    const auto sendRefused = [&](bool chapterFeedback) {
        signIn(u"grace@example.com"_s);
        server.addFault({u"POST"_s, u"/api/v1/tutorials/"_s, 500, R"({"code": "down"})"});
        const auto chapter = TutorialService::shared().tutorialWith(127)->chapters().first();
        report = chapterFeedback
                     ? std::make_shared<ReportSheet>(chapter)
                     : std::make_shared<ReportSheet>(chapter->lessonsAndChallenges().first());
        report->chooseOption(0);
        report->send(u"Step 3 is wrong"_s);
    };
    ShareSource shared(host());
    ShareManager sharing;
    sharing.setDelegate(&shared);
    const QString account = u"ada@example.com"_s;
    // The account exists so the password rows can fail on the address, on the password, or on a
    // wrong password.
    server.createAccount(account, u"secret-password"_s);
    signIn(u"grace@example.com"_s);
    User::shared()->setIdentifier(u"auth0|grace"_s);

    // The message is formatted with the app name, or an empty string when there is none.
    const QString notificationsMessage = Localization::localizedFormat(
        u"SystemSettingsNotifications"_s, {InfoGuru::getAppName().value_or(QString())});
    // The settings alert has no title, offers Go to Settings and Cancel, and prefers the first.
    const Expected toSettings{nullptr,
                              notificationsMessage,
                              {{"GoToSettings", Style::defaultStyle}, {"Cancel", Style::cancel}},
                              0};
    const QList<Row> rows{
        {"logout",
         [this] { SettingsFlow(settings).confirmLogout(); },
         {"Confirm",
          localized("LogoutQuestion"),
          {{"Logout", Style::defaultStyle}, {"Cancel", Style::cancel}},
          {}}},
        {"notification settings offered", [&] { refuseNotifications(true); }, toSettings},
        {"first switch-on without a notification service",
         [&] { refuseNotifications(true, false); }, toSettings},
        {"notification settings not offered",
         [&] { refuseNotifications(false); },
         {nullptr, notificationsMessage, {{"Cancel", Style::cancel}}, {}}},
        {"goal saved",
         [this] { SettingsGoalFlow(settings).setGoal(20); },
         {nullptr, localized("SetGoalSuccessful"), {ok}, {}}},
        {"goal not saved",
         [this] {
             // The goal save fails because the server answers the settings PATCH with a 500.
             server.addFault({u"PATCH"_s, u"/api/v1/user/settings"_s, 500, R"({"error":"down"})"});
             SettingsGoalFlow(settings).setGoal(20);
         },
         {nullptr, localized("SetGoalErrorMessage"), {ok}, {}}},
        {"invalid e-mail address",
         [&] { logIn(u"ada@example"_s, u"secret-password"_s); },
         {"Error", localized("InvalidEmail"), {ok}, {}}},
        {"invalid password",
         [&] { logIn(account, QString()); },
         {"Error", localized("InvalidPassword"), {ok}, {}}},
        {"the identity service's reason",
         [&] { logIn(account, u"not-the-password"_s); },
         {"Error", u"Wrong email or password."_s, {ok}, {}}},
        {"no Facebook sign-in on the desktop",
         facebookLogin,
         {"Error", localized("FacebookLoginUnavailable"), {ok}, {}}},
        {"Facebook sign-in failed",
         [&] {
             // The login kit this row installs fails the sign-in with the kind `Failed`.
             const auto kit = std::make_shared<FakeLoginKit>();
             IdentityLoginKit::setFactory([kit](const QString&, const QUrl&) { return kit; });
             APIManager::resetForTesting();
             facebookLogin();
             kit->fail({IdentityLoginKit::Error::Kind::Failed, u"denied"_s});
         },
         {"Error", localized("FacebookLoginFailed"), {ok}, {}}},
        {"no mail program",
         [this] { Application::sendEmailWithType(MailType::support, u"settings"_s, *settings); },
         {"Error", localized("NoEmails"), {ok}, {}}},
        {"Facebook share without a link",
         [&] {
             // The share has an image but no link.
             shared.image = QImage(8, 8, QImage::Format_ARGB32);
             sharing.shareVia(ShareType::facebook, {}, {}, {});
         },
         {nullptr, localized("errorSharingFacebook"), {ok}, {}}},
        {"tweet with no browser to open it",
         [&] {
             shared.text = u"I earned a badge"_s;
             // The system opener refuses, so tapping the composer's post button raises the
             // no-browser error.
             desktop.opener->opens = false;
             sharing.shareVia(ShareType::twitter, {}, {}, {});
             auto* composer = host()->presentedViewController();
             ASSERT_TRUE(waitFor([&] { return composer && composer->isVisible(); }));
             tap(composer->findChild<QWidget*>(u"composePostButton"_s));
         },
         {"Error", localized("NoBrowser"), {ok}, {}}},
        {"another course offers the sibling application",
         [] {
             LMRExploreViewController explore;
             // Selecting tutorial 97 from Explore offers the sibling app, with Yes preferred.
             explore.didSelectTutorial(TutorialService::shared().tutorialWith(97), false);
         },
         {nullptr,
          localized("GetTutorialTavo"),
          {{"Yes", Style::defaultStyle}, {"No", Style::cancel}},
          0}},
        {"keychain keeps no sign-in",
         [] { SessionSecureStore(nullptr).write(u"token"_s, u"secret"_s); },
         {"SignInNotSavedTitle", localized("SignInNotSavedMessage"), {ok}, {}}},
        {"sign-in no longer accepted",
         [this] {
             signIn(u"lin@example.com"_s);
             // Revoked tokens and a failing refresh make the next backend call end the sign-in.
             server.revokeIdentityTokens();
             server.setRefreshFails(true);
             MultiAppService::shared().registerAppVisitWithSuccess([] {}, [](const HttpError&) {});
         },
         {"SignInEndedTitle", localized("SignInEndedMessage"), {ok}, {}}},
        {"report the backend refused",
         [&] { sendRefused(false); },
         {"NotSentTitle", localized("ReportNotSentMessage"), {ok}, {}}},
        {"chapter feedback the backend refused",
         [&] { sendRefused(true); },
         {"NotSentTitle", localized("FeedbackNotSentMessage"), {ok}, {}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clearing `alerts` first makes the first alert the one this row raised.
        alerts->clear();
        row.raise();
        // Some rows raise their alert only after the server answers, so the test waits.
        ASSERT_TRUE(waitFor([this] { return !alerts->isEmpty(); }));
        // Only the first alert each row raises is compared.
        const Alert alert = alerts->constFirst();
        const Expected& expected = row.expected;
        EXPECT_EQ(alert.title, expected.titleKey ? localized(expected.titleKey) : QString());
        EXPECT_EQ(alert.message, expected.message);
        QList<std::pair<QString, Style>> actions;
        for (const Alert::Action& action : alert.actions)
            actions.append({action.title, action.style});
        QList<std::pair<QString, Style>> expectedActions;
        for (const auto& [key, style] : expected.actions)
            expectedActions.append({localized(key), style});
        EXPECT_EQ(actions, expectedActions);
        // Neither side's action lists nor preferred indexes can differ. A missing preferred index
        // must be missing on both sides.
        EXPECT_EQ(alert.preferredAction, expected.preferred);
    }
}
