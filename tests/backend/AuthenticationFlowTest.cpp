/*
 * Drives AuthenticationFlow through a FakeView and the server of StandInTest. It covers credential
 * checks and their alerts, a sign-up followed by a login with the same credentials, and a sign-up
 * for an existing account reported as a login. It also covers a stored goal sent before
 * "userLoggedIn", server errors shown as alerts, Return-key handling with the guard against
 * duplicate requests, the screen going away mid-request, and the identity login kit. Alerts go to
 * a hook that collects them in alerts. One Journal records analytics events, identifier uploads
 * and the login notification in a single list, so their relative order can be asserted. TearDown
 * clears the hook and kit factory and restores the local analytics backends.
 */
#include "StandInTest.h"
#include "support/Fakes.h"

#include "core/analytics/AdvertisingIdentifierProvider.h"
#include "core/analytics/AnalyticsBackends.h"
#include "core/analytics/AppAnalyticsClient.h"
#include "core/app/AuthenticationFlow.h"
#include "core/backend/AuthenticationService.h"
#include "core/backend/DeviceTokenSender.h"
#include "core/catalogue/LMRUniversity.h"
#include "core/constants/NotificationsConstants.h"
#include "core/platform/Localization.h"
#include "core/platform/NotificationCenter.h"
#include "core/platform/UserDefaults.h"

#include <QJsonDocument>

using namespace quillo;
using quillo::test::FakeLoginKit;
using Field = AuthenticationView::Field;

namespace {

const QString signInEmail = QStringLiteral("ada@example.com");
const QString signInPassword = QStringLiteral("secret-password");
// Sign-up and login requests both fall under "/identity/", which identityPaths filters on.
const QString signupPath = QStringLiteral("/identity/dbconnections/signup");
const QString loginPath = QStringLiteral("/identity/oauth/ro");

// Expected texts come from the same localized table the flow uses, so they follow the current
// translation.
QString text(const char* key) {
    return Localization::localizedString(QString::fromLatin1(key));
}

// The screen as the flow sees it. Alerts reach the test's hook, never this screen.
class FakeView final : public AuthenticationView {
public:
    // Any field other than email answers with passwordText.
    std::optional<QString> text(Field field) const override {
        return field == Field::email ? emailText : passwordText;
    }
    void focus(Field field) override { focused = field; }
    void setLoginSignupButtonEnabled(bool enabled) override { buttonEnabled = enabled; }
    bool isProgressVisible() const override { return progressVisible; }
    // progressShown counts every showing, so it tells one overlay kept up through two requests
    // from two separate overlays.
    void showProgress() override {
        progressVisible = true;
        ++progressShown;
    }
    void dismissProgress() override { progressVisible = false; }
    void endEditing() override { editingEnded = true; }

    std::optional<QString> emailText = signInEmail;
    std::optional<QString> passwordText = signInPassword;
    std::optional<Field> focused;
    bool buttonEnabled = true;
    bool progressVisible = false;
    int progressShown = 0;
    bool editingEnded = false;

protected:
    // The fixture routes alerts to a hook, so reaching this means an alert went around it.
    void showAlert(const Alert&) override { ADD_FAILURE() << "an alert bypassed the hook"; }
};

// Everything that happens in order: analytics events, identifier uploads and "userLoggedIn".
class Journal final : public AppAnalyticsClient,
                      public AdvertisingIdentifierProvider,
                      public DeviceTokenSender {
public:
    // Records the event name and its "source" parameter, such as "signup email" or "login
    // facebook", so tests can tell both the mode and the method apart.
    void logEvent(const QString& name, const QVariantMap& parameters) override {
        entries << name + u' ' + parameters.value(QStringLiteral("source")).toString();
    }
    std::optional<QString> advertisingIdentifier() const override {
        return QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301");
    }
    // Tracking is reported as not limited, and the flow's identifier upload then shows as
    // "advertising identifier" in the journal.
    bool isTrackingLimited() const override { return false; }
    void sendToken(const QString&, TokenType, std::function<void()>) override {
        entries << QStringLiteral("advertising identifier");
    }

    QStringList entries;
};

class AuthenticationFlowTest : public test::StandInTest {
protected:
    // One Journal takes all three backend roles, so analytics events and identifier uploads land
    // in the same ordered list.
    void SetUp() override {
        StandInTest::SetUp();
        AnalyticsBackends& backends = AnalyticsBackends::current();
        backends.appAnalytics = journal;
        backends.advertisingIdentifier = journal;
        backends.deviceTokens = journal;
        // The hook holds its own copy of the shared pointer, so the list outlives any single flow
        // until TearDown removes the hook.
        AlertPresenter::setHook([alerts = alerts](const Alert& alert) { alerts->append(alert); });
    }
    void TearDown() override {
        AlertPresenter::setHook(nullptr);
        IdentityLoginKit::setFactory(nullptr);
        AnalyticsBackends::current() = AnalyticsBackends::local();
        StandInTest::TearDown();
    }

    // Each call replaces the view; table tests make a new flow per case so no busy state carries
    // over.
    std::shared_ptr<AuthenticationFlow> makeFlow(AuthenticationType type) {
        view = std::make_shared<FakeView>();
        return AuthenticationFlow::create(view, type);
    }

    // Waits until the flow has ended in "userLoggedIn" or an alert.
    bool waitForTheEnd() const {
        // Either ending stops the wait, so the caller must check which one it got.
        return test::waitUntil(
            [&] { return journal->entries.contains(u"userLoggedIn") || !alerts->isEmpty(); });
    }

    QStringList identityPaths() const {
        return requestPaths().filter(QStringLiteral("/identity/"));
    }

    // Taps the alert's only button.
    void tapOK() const {
        // Fails unless exactly one alert with a single OK button is waiting; the alert is taken
        // out of the list and its handler runs, which is where a rejected field gets focus.
        ASSERT_EQ(alerts->size(), 1);
        const Alert alert = alerts->takeFirst();
        ASSERT_EQ(alert.actions.size(), 1);
        EXPECT_EQ(alert.actions[0].title, text("OK"));
        if (alert.actions[0].handler)
            alert.actions[0].handler();
    }

    const std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    const std::shared_ptr<QList<Alert>> alerts = std::make_shared<QList<Alert>>();
    // Must stay declared after journal, because members are initialized in declaration order and
    // this observer copies journal.
    const NotificationCenter::Observer loggedIn = NotificationCenter::defaultCenter().addObserver(
        NotificationsConstants::login(),
        [journal = journal](const Notification&) { journal->entries << "userLoggedIn"; });
    std::shared_ptr<FakeView> view;
};

struct CredentialsCase {
    std::optional<QString> email;
    std::optional<QString> password;
    const char* rejection; // nullptr: accepted
};

TEST_F(AuthenticationFlowTest, TheEmailIsCheckedFirstThenThePasswordsUserPerceivedCharacters) {
    const std::optional<QString> none;
    const QString letters64(64, u'a');
    // The e-mail is checked before the password, so a case with both wrong names only the e-mail.
    // Addresses fail with a surrounding or inner space, a one-letter or alphanumeric last part, or
    // a last part of 65 letters; 64 letters, capitals and the listed punctuation pass. A password
    // needs six user-perceived characters: "12345" plus a combining accent is six code points but
    // five characters, five emoji with a skin tone or five families stay five, and six single
    // emoji pass.
    const CredentialsCase cases[] = {
        {none, "secret", "InvalidEmail"},
        {"", "secret", "InvalidEmail"},
        {"ada@example.c", "secret", "InvalidEmail"},
        {"ada@example.com ", "secret", "InvalidEmail"},
        {" ada@example.com", "secret", "InvalidEmail"},
        {"ada lovelace@example.com", "secret", "InvalidEmail"},
        {"ada@example.co1", "secret", "InvalidEmail"},
        {"ada@example." + letters64 + u'a', "secret", "InvalidEmail"},
        {"ada@example", "", "InvalidEmail"}, // both wrong: only the e-mail address is named
        {"a.b_c%d+e-f@sub-1.example.museum", "secret", nullptr},
        {"ADA@EXAMPLE.COM", "secret", nullptr},
        {"ada@example." + letters64, "secret", nullptr},
        {signInEmail, none, "InvalidPassword"},
        {signInEmail, "12345", "InvalidPassword"},
        {signInEmail, "12345\u0301", "InvalidPassword"}, // six code points, five characters
        {signInEmail, "\u00e9\u00e9e\u0301e\u0301\u00e9", "InvalidPassword"},
        // Emoji with a skin tone, and families joined from three people: one character each.
        {signInEmail, QString::fromUtf8("👍🏽").repeated(5), "InvalidPassword"},
        {signInEmail, QString::fromUtf8("👨‍👩‍👧").repeated(5), "InvalidPassword"},
        {signInEmail, QString::fromUtf8("😀").repeated(6), nullptr},
        {signInEmail, "123456", nullptr},
    };
    for (const CredentialsCase& c : cases) {
        SCOPED_TRACE(c.email.value_or("(none)").toStdString() + " / " +
                     c.password.value_or("(none)").toStdString());
        const auto flow = makeFlow(AuthenticationType::signup);
        view->emailText = c.email;
        view->passwordText = c.password;
        EXPECT_EQ(flow->validateCredentials(), c.rejection == nullptr);
        if (!c.rejection) {
            EXPECT_TRUE(alerts->isEmpty());
            continue;
        }
        ASSERT_EQ(alerts->size(), 1);
        EXPECT_EQ(alerts->constFirst().title, text("Error"));
        EXPECT_EQ(alerts->constFirst().message, text(c.rejection));
        // Focus moves only when OK is tapped, not when the alert appears.
        EXPECT_FALSE(view->focused);
        tapOK();
        // The rejected field follows from the message key.
        const Field rejected =
            QLatin1String(c.rejection) == u"InvalidEmail" ? Field::email : Field::password;
        EXPECT_EQ(view->focused, rejected);
    }
}

// With no e-mail, both the sign-up and the login are refused, one alert each, and neither shows
// progress or sends a request.
TEST_F(AuthenticationFlowTest, RejectedInputSendsNothingAndLeavesTheFlowReady) {
    const auto flow = makeFlow(AuthenticationType::signup);
    view->emailText.reset();
    flow->signUp();
    flow->logIn();
    EXPECT_EQ(alerts->size(), 2);
    EXPECT_TRUE(view->buttonEnabled);
    EXPECT_FALSE(flow->isBusy());
    EXPECT_EQ(view->progressShown, 0);
    // A round trip to the server comes first, so a request sent by mistake would have arrived
    // before the check.
    test::roundTripTo(server);
    EXPECT_TRUE(server.requests().isEmpty());
}

// A sign-up sends the sign-up request and then logs in with the same e-mail and password; the
// "signup email" event comes after the login notification.
TEST_F(AuthenticationFlowTest, ASignUpLogsInWithTheSameCredentialsAndReportsSignup) {
    const auto flow = makeFlow(AuthenticationType::signup);
    flow->signUp();
    EXPECT_TRUE(view->progressVisible);
    EXPECT_FALSE(view->buttonEnabled);
    ASSERT_TRUE(waitForTheEnd());
    test::roundTripTo(server);

    EXPECT_EQ(identityPaths(), (QStringList{signupPath, loginPath}));
    // Index 1 is the login, after the sign-up at index 0.
    const auto login = standin::HttpRequest::decodeForm(server.requests()[1].body);
    EXPECT_EQ(login.value("username"), signInEmail);
    EXPECT_EQ(login.value("password"), signInPassword);
    EXPECT_EQ(journal->entries,
              (QStringList{"advertising identifier", "userLoggedIn", "signup email"}));
    EXPECT_EQ(view->progressShown, 1); // the sign-up's overlay stays up through the login
    EXPECT_FALSE(view->progressVisible);
    EXPECT_TRUE(view->editingEnded);
    EXPECT_FALSE(view->buttonEnabled); // the screen is about to go
    // The flow stays busy after success, so later taps on this screen send nothing.
    EXPECT_TRUE(flow->isBusy());
    EXPECT_TRUE(alerts->isEmpty());
    EXPECT_TRUE(AccessToken::shared().tokenString());
    EXPECT_TRUE(AccessToken::shared().refreshTokenString());
    EXPECT_EQ(User::shared()->email(), signInEmail);
    EXPECT_EQ(LMRUniversity::sharedUniversity().user(), User::shared());
}

// forcedSignup for an account that already exists still ends logged in, the event says "login
// email", and signup() turns false.
TEST_F(AuthenticationFlowTest, AnExistingAccountTurnsTheSignUpIntoALoginReportedAsLogin) {
    server.createAccount(signInEmail, signInPassword);
    const auto flow = makeFlow(AuthenticationType::forcedSignup);
    flow->signUp();
    ASSERT_TRUE(waitForTheEnd());
    test::roundTripTo(server);
    EXPECT_EQ(identityPaths(), (QStringList{signupPath, loginPath}));
    EXPECT_EQ(journal->entries,
              (QStringList{"advertising identifier", "userLoggedIn", "login email"}));
    EXPECT_FALSE(flow->signup());
    EXPECT_TRUE(alerts->isEmpty());
}

TEST_F(AuthenticationFlowTest, AStoredGoalIsSentBeforeUserLoggedInAndTheReminderAndIdentifierToo) {
    // A goal of 0 sends nothing to user/settings and gives the user no goal; with 10, the PATCH is
    // already in the breadcrumbs when the login notification fires.
    for (const qint64 goal : {0, 10}) {
        SCOPED_TRACE(goal);
        resetBackend();
        server.clearRequests();
        journal->entries.clear();
        BreadcrumbLog::shared().clearRecent();
        UserDefaults::standard().setGoal(goal);
        UserDefaults::standard().setReminderSet(false);
        UserDefaults::standard().setShouldScheduleLocalNotification(true);
        const QString account = QStringLiteral("goal%1@example.com").arg(goal);
        const QString sub = server.createAccount(account, signInPassword);

        // What has happened when the observers of "userLoggedIn" run.
        QStringList sentBeforePost;
        bool reminderBeforePost = false;
        // Runs with the other observers of the login notification and captures what had been sent,
        // and whether the reminder was set, at that moment.
        const auto observer = NotificationCenter::defaultCenter().addObserver(
            NotificationsConstants::login(), [&](const Notification&) {
                sentBeforePost = BreadcrumbLog::shared().recentLines().filter(u"PATCH");
                reminderBeforePost = UserDefaults::standard().reminderSet();
            });
        const auto flow = makeFlow(AuthenticationType::login);
        view->emailText = account;
        flow->logIn();
        ASSERT_TRUE(waitForTheEnd());
        // The reminder flag, set to false before the login, is already true when the notification
        // goes out.
        EXPECT_TRUE(reminderBeforePost);
        EXPECT_EQ(journal->entries,
                  (QStringList{"advertising identifier", "userLoggedIn", "login email"}));
        if (goal == 0) {
            test::roundTripTo(server);
            EXPECT_TRUE(sentBeforePost.isEmpty());
            EXPECT_FALSE(requestPaths().contains(u"/api/v1/user/settings"));
            EXPECT_FALSE(User::shared()->goal());
        } else {
            EXPECT_EQ(sentBeforePost.size(), 1);
            // The local goal may be set only once the update's answer arrives, so the test waits
            // for it.
            ASSERT_TRUE(test::waitUntil([&] { return User::shared()->goal() == goal; }));
            EXPECT_EQ(server.dailyLessonsGoal(sub), goal);
            EXPECT_EQ(QJsonDocument::fromJson(server.requests().constLast().body).object(),
                      (QJsonObject{{"dailyLessonsGoal", 10}}));
        }
    }
}

TEST_F(AuthenticationFlowTest, AnErrorShowsTheServersTextAsSentAndLeavesTheFlowReady) {
    // The server's description, with markup and an entity, must reach the alert unchanged: neither
    // rendered nor unescaped.
    const QString description = QStringLiteral("<b>Locked</b> &amp; <a href='x'>blocked</a>");
    server.addFault(
        {"POST", loginPath, 403,
         QJsonDocument(QJsonObject{{"code", "blocked"}, {"error_description", description}})
             .toJson(),
         "application/json", 0, 1});
    const auto flow = makeFlow(AuthenticationType::login);
    flow->logIn();
    ASSERT_TRUE(waitForTheEnd());
    ASSERT_EQ(alerts->size(), 1);
    EXPECT_EQ(alerts->constFirst().title, text("Error"));
    EXPECT_EQ(alerts->constFirst().message, description);
    EXPECT_FALSE(view->progressVisible);
    EXPECT_TRUE(view->buttonEnabled);
    EXPECT_FALSE(flow->isBusy());
    tapOK();
    // After a login error, tapping OK focuses the e-mail field.
    EXPECT_EQ(view->focused, Field::email);

    // Any other sign-up error ends the same way, without a login.
    server.clearRequests();
    server.addFault({"POST", signupPath, 400,
                     R"({"code": "invalid_password", "error_description": "Too common."})",
                     "application/json", 0, 1});
    flow->signUp();
    ASSERT_TRUE(waitForTheEnd());
    ASSERT_EQ(alerts->size(), 1);
    EXPECT_EQ(alerts->constFirst().message, u"Too common.");
    EXPECT_EQ(identityPaths(), QStringList{signupPath});
    EXPECT_TRUE(view->buttonEnabled);
    EXPECT_FALSE(flow->isBusy());
    EXPECT_FALSE(AccessToken::shared().tokenString());
    EXPECT_TRUE(journal->entries.isEmpty());
}

TEST_F(AuthenticationFlowTest, ReturnMovesToThePasswordThenRunsTheModesAction) {
    const std::pair<AuthenticationType, QString> cases[] = {
        {AuthenticationType::signup, signupPath},
        {AuthenticationType::forcedSignup, signupPath},
        {AuthenticationType::login, loginPath},
    };
    for (const auto& [type, path] : cases) {
        SCOPED_TRACE(path.toStdString());
        server.clearRequests();
        journal->entries.clear();
        const auto flow = makeFlow(type);
        // Return on the e-mail field moves focus and sends nothing; Return answers false in both
        // fields.
        EXPECT_FALSE(flow->textFieldShouldReturn(Field::email));
        EXPECT_EQ(view->focused, Field::password);
        EXPECT_FALSE(flow->isBusy());
        // A double Return, then a tap on the green button: one request.
        EXPECT_FALSE(flow->textFieldShouldReturn(Field::password));
        EXPECT_FALSE(flow->textFieldShouldReturn(Field::password));
        flow->logIn();
        flow->signUp();
        flow->showFacebookLogin();
        ASSERT_TRUE(test::waitUntil([&] { return !server.requests().isEmpty(); }));
        test::roundTripTo(server);
        // Both sign-up modes send to the sign-up path first, and the login mode sends to the login
        // path.
        EXPECT_EQ(server.requests().constFirst().path, path);
        ASSERT_TRUE(waitForTheEnd());
        EXPECT_EQ(requestPaths().count(path), 1);
        EXPECT_TRUE(alerts->isEmpty());
    }
}

TEST_F(AuthenticationFlowTest, AFailedLoginAllowsTheNextAttempt) {
    const auto flow = makeFlow(AuthenticationType::login);
    // Two Returns before the account exists: the login fails with an alert, and only one login
    // request is sent.
    flow->textFieldShouldReturn(Field::password);
    flow->textFieldShouldReturn(Field::password);
    ASSERT_TRUE(waitForTheEnd()); // no such account
    EXPECT_EQ(identityPaths(), QStringList{loginPath});
    tapOK();

    // Once the account exists, the same flow sends a second login and succeeds.
    server.createAccount(signInEmail, signInPassword);
    flow->textFieldShouldReturn(Field::password);
    ASSERT_TRUE(waitForTheEnd());
    EXPECT_EQ(identityPaths(), (QStringList{loginPath, loginPath}));
    EXPECT_TRUE(journal->entries.contains(u"userLoggedIn"));
}

TEST_F(AuthenticationFlowTest, ALoginAnswerWithoutAnIdentityTokenIsAFailure) {
    const QString sub = server.createAccount(signInEmail, signInPassword);
    const QString refresh = server.issueTokens(sub).refreshToken;
    // These answers succeed at the HTTP level but lack a usable identity token: only a refresh
    // token, non-string values, a top-level array and an empty body. Each ends in an error alert
    // with nothing stored and no user set.
    for (const QByteArray& body : {QJsonDocument(QJsonObject{{"refresh_token", refresh}}).toJson(),
                                   QByteArray(R"({"id_token": 5, "refresh_token": 6})"),
                                   QByteArray(R"(["id_token"])"), QByteArray()}) {
        SCOPED_TRACE(body.toStdString());
        alerts->clear();
        server.addFault({"POST", loginPath, 200, body,
                         body.isEmpty() ? QByteArray() : QByteArray("application/json"), 0, 1});
        const auto flow = makeFlow(AuthenticationType::login);
        flow->logIn();
        ASSERT_TRUE(waitForTheEnd());
        ASSERT_EQ(alerts->size(), 1);
        EXPECT_EQ(alerts->constFirst().title, text("Error"));
        EXPECT_TRUE(view->buttonEnabled);
        EXPECT_FALSE(view->progressVisible);
        EXPECT_FALSE(flow->isBusy());
        EXPECT_FALSE(AccessToken::shared().tokenString());
        EXPECT_FALSE(AccessToken::shared().refreshTokenString());
        EXPECT_FALSE(LMRUniversity::sharedUniversity().user());
        EXPECT_TRUE(journal->entries.isEmpty());
    }
}

// The view and the flow are released before the login answer arrives. The tokens and the user are
// still stored and "login email" is logged, but no "userLoggedIn" is posted and the stored goal of
// 10 is not sent.
TEST_F(AuthenticationFlowTest, WhenTheScreenGoesFirstTheLoginIsStillStoredAndReported) {
    server.createAccount(signInEmail, signInPassword);
    UserDefaults::standard().setGoal(10);
    server.addFault({"POST", loginPath, 0, {}, {}, 200, 1});
    auto flow = makeFlow(AuthenticationType::login);
    flow->logIn();
    view.reset();
    flow.reset();
    ASSERT_TRUE(test::waitUntil([] { return AccessToken::shared().tokenString().has_value(); }));
    test::roundTripTo(server);
    EXPECT_TRUE(AccessToken::shared().refreshTokenString());
    EXPECT_EQ(LMRUniversity::sharedUniversity().user(), User::shared());
    EXPECT_EQ(journal->entries, QStringList{"login email"}); // no "userLoggedIn"
    EXPECT_FALSE(requestPaths().contains(u"/api/v1/user/settings"));

    // A failure after the screen went shows nothing.
    server.addFault({"POST", loginPath, 401, R"({"code": "invalid_user_password"})",
                     "application/json", 200, 1});
    // This time the flow is kept and only the view goes; the failed login ends the busy state and
    // shows no alert.
    flow = makeFlow(AuthenticationType::login);
    flow->logIn();
    view.reset();
    ASSERT_TRUE(test::waitUntil([&] { return !flow->isBusy(); }));
    test::roundTripTo(server);
    EXPECT_TRUE(alerts->isEmpty());
}

TEST_F(AuthenticationFlowTest, AFacebookLoginEndsInUserLoggedInAfterItsOwnReport) {
    const auto kit = std::make_shared<FakeLoginKit>();
    // The factory hands out this kit, so the test finishes the kit's sign-in by hand through its
    // succeed callback.
    IdentityLoginKit::setFactory([kit](const QString&, const QUrl&) { return kit; });
    const auto flow = makeFlow(AuthenticationType::signup);
    flow->showFacebookLogin();
    EXPECT_TRUE(view->progressVisible);
    // The kit's sign-in shows progress but leaves the button enabled.
    EXPECT_TRUE(view->buttonEnabled);
    ASSERT_TRUE(kit->succeed);
    // A profile plus a fresh identity token and refresh token for the same account; the kit's
    // success hides the progress at once.
    kit->succeed(
        {QStringLiteral("facebook|42"),
         std::nullopt,
         QStringLiteral("Ada"),
         {},
         clock->now() - std::chrono::hours(1)},
        {server.issueIdentityToken(QStringLiteral("facebook|42"), signInEmail, nowSeconds() + 3600),
         QStringLiteral("refresh-fb")});
    EXPECT_FALSE(view->progressVisible);
    // Here the "login facebook" event comes first, unlike an e-mail login, where the event follows
    // the notification.
    EXPECT_EQ(journal->entries,
              (QStringList{"login facebook", "advertising identifier", "userLoggedIn"}));
    EXPECT_TRUE(flow->isBusy());
}

TEST_F(AuthenticationFlowTest, AFailedFacebookLoginSaysSoAndOKChangesNothing) {
    const auto flow = makeFlow(AuthenticationType::login);
    flow->showFacebookLogin(); // the desktop's kit: Facebook is unavailable
    ASSERT_TRUE(waitForTheEnd());
    ASSERT_EQ(alerts->size(), 1);
    EXPECT_EQ(alerts->constFirst().title, text("Error"));
    EXPECT_EQ(alerts->constFirst().message, text("FacebookLoginUnavailable"));
    EXPECT_TRUE(alerts->constFirst().message->contains(u"not available on the desktop"));
    EXPECT_FALSE(view->progressVisible);
    EXPECT_FALSE(flow->isBusy());
    tapOK();
    // Unlike after the credential errors, OK focuses no field.
    EXPECT_FALSE(view->focused);
    EXPECT_TRUE(journal->entries.isEmpty());
}

TEST_F(AuthenticationFlowTest, AKitThatCouldSignInButFailedAsksToTryAgain) {
    // A cancelled and a failed sign-in both show the same "FacebookLoginFailed" text and leave the
    // flow idle.
    for (const auto kind :
         {IdentityLoginKit::Error::Kind::Cancelled, IdentityLoginKit::Error::Kind::Failed}) {
        const auto kit = std::make_shared<FakeLoginKit>();
        IdentityLoginKit::setFactory([kit](const QString&, const QUrl&) { return kit; });
        APIManager::resetForTesting(); // the service makes its kit anew
        alerts->clear();
        const auto flow = makeFlow(AuthenticationType::login);
        flow->showFacebookLogin();
        ASSERT_TRUE(kit->fail);
        kit->fail({kind, QStringLiteral("refused")});
        ASSERT_EQ(alerts->size(), 1);
        EXPECT_EQ(alerts->constFirst().message, text("FacebookLoginFailed"));
        EXPECT_FALSE(flow->isBusy());
    }
}

} // namespace
