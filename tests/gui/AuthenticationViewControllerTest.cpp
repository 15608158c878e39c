#include "StandInGuiTest.h"
#include "support/Fakes.h"

#include "gui/backend/AspectFitImageView.h"
#include "gui/backend/AuthenticationViewController.h"
#include "gui/browse/TabBarController.h"
#include "gui/kit/KeyboardEvents.h"
#include "gui/kit/KeyboardFocus.h"
#include "gui/kit/LMRAlertController.h"
#include "gui/kit/LMRButton.h"
#include "gui/kit/LMRSeparatorView.h"
#include "gui/kit/LMRTextField.h"
#include "gui/kit/LMRWebBrowserViewController.h"
#include "gui/kit/ProgressOverlay.h"
#include "gui/kit/StyledTextLabel.h"
#include "gui/screens/LMROnboardingViewController.h"

#include "core/backend/IdentityLoginKit.h"
#include "core/backend/User.h"
#include "core/constants/GeneralConstants.h"
#include "core/constants/NetworkConstants.h"
#include "core/constants/NotificationsConstants.h"
#include "core/constants/UIConstants.h"
#include "core/platform/Localization.h"
#include "core/platform/NotificationCenter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QTest>

using namespace quillo;
using namespace quillo::test;

namespace {

const QString email = QStringLiteral("ada@example.com");
const QString password = QStringLiteral("secret-password");
// The two identity paths; an e-mail sign-up is expected to send the sign-up request and then a
// login, so tests compare the filtered paths with {signupPath, loginPath} in that order.
const QString signupPath = QStringLiteral("/identity/dbconnections/signup");
const QString loginPath = QStringLiteral("/identity/oauth/ro");

// The screen's English texts, so that lengths and the underlined terms are those shipped.
const QByteArray englishTexts = R"({
    "OneMomentPlease": "One moment, please",
    "SignUpPolicyText": "By signing up you accept our terms and conditions",
    "SignUpPolicyTextShort": "By signing up you accept our terms",
    "TermsAndConditions": "Terms and Conditions",
    "Terms": "Terms",
    "OR": "OR",
    "YourEmailAddress": "Your e-mail address",
    "YourPassword": "Your password",
    "DontHaveAccount": "No account? Sign up",
    "ForgotPassword": "Forgot password?",
    "SignUpExistingAccount": "Already have an account? Log in",
    "LogInWithEmail": "Log in with e-mail",
    "SignUpWithEmail": "Sign up with e-mail",
    "LogInWithFacebook": "Log in with Facebook",
    "SignUpWithFacebook": "Sign up with Facebook",
    "WelcomeBack": "Welcome back!",
    "LetsCreateAccount": "Let's create your account"
})";

// The loggedInPosts counter and the alerts, server and host() of the base fixture are the only
// outcomes the tests read, besides the screen's own widgets and focus.
class AuthenticationScreenTest : public StandInGuiTest {
protected:
    // The factory is cleared before the base teardown so that a FakeLoginKit captured by a lambda
    // in one test is released and never answers for the identity client of another.
    void TearDown() override {
        IdentityLoginKit::setFactory(nullptr);
        StandInGuiTest::TearDown();
    }

    // The screen presented over the window's root, as a creator does; shown once this returns.
    AuthenticationViewController* present(AuthenticationType type,
                                          LMRViewController* presenter = nullptr) {
        // The screen is presented without animation; waiting for it to be visible and then
        // processing events lets its queued layout and focus calls run before the test touches it.
        auto* screen = new AuthenticationViewController;
        screen->setType(type);
        (presenter ? presenter : host())->presentViewController(screen, false);
        EXPECT_TRUE(waitFor([screen] { return screen->isVisible(); }));
        processEvents();
        return screen;
    }

    // A missing child records a non-fatal failure that names it, and whatever findChild returned
    // is handed back.
    template <typename Widget = QWidget>
    static Widget* child(const AuthenticationViewController* screen, const char* name) {
        auto* found = screen->findChild<Widget*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The same button signs up or logs in, depending on the screen's type; its title changes with
    // the mode.
    static LMRButton* greenButton(const AuthenticationViewController* screen) {
        return child<LMRButton>(screen, "authLoginSignupButton");
    }

    // Taps the green button while the fields are hidden and waits for both reveal steps.
    static void reveal(AuthenticationViewController* screen) {
        // Calling this with the fields already out fails here; the second-reveal test calls
        // showTextFields directly for that reason.
        ASSERT_FALSE(screen->textFieldsShowing());
        // The tap starts the reveal but does not finish it: textFieldsShowing turns true only
        // later, hence the wait.
        tap(greenButton(screen));
        ASSERT_TRUE(waitFor([screen] { return screen->textFieldsShowing(); }));
    }

    static void type(AuthenticationViewController* screen, const char* field,
                     const QString& value) {
        // The field is tapped first so it takes the focus as a click gives it, with no ring, and
        // the key clicks land in it.
        auto* edit = child<LMRTextField>(screen, field);
        tap(edit);
        QTest::keyClicks(edit, value);
    }

    // Return in the e-mail field moves the focus to the password field, and Return in the password
    // field submits, as the first test shows.
    static void pressReturn(AuthenticationViewController* screen, const char* field) {
        QTest::keyClick(child<LMRTextField>(screen, field), Qt::Key_Return);
    }

    // A bundle of the shipped images and the screen's English texts.
    void useEnglishBundle() {
        // The bundle lives under the test's root directory, with the images copied from the source
        // tree and the strings written as en.json, so that localized() gives the texts above.
        const QString bundle = root() + QStringLiteral("/bundle");
        const QString images = bundle + QStringLiteral("/resources/images");
        ASSERT_TRUE(QDir().mkpath(images));
        ASSERT_TRUE(QDir().mkpath(bundle + QStringLiteral("/resources/strings")));
        // Only plain files of the shipped image directory are copied, not its subdirectories.
        const QDir shipped(sourcePath(QStringLiteral("resources/images")));
        for (const QString& name : shipped.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(shipped.filePath(name), images + u'/' + name));
        // The JSON is written as it stands; useBundleAt then points the lookups of images and
        // strings at this directory.
        QFile strings(bundle + QStringLiteral("/resources/strings/en.json"));
        ASSERT_TRUE(strings.open(QIODevice::WriteOnly));
        strings.write(englishTexts);
        strings.close();
        useBundleAt(bundle);
    }

    // The first ProgressOverlay found under the screen is asked; the screen is expected to own
    // one.
    static bool overlayShowing(const AuthenticationViewController* screen) {
        return screen->findChild<ProgressOverlay*>()->isShowing();
    }

    // The alert shown as a card over the screen (tests that unset the hook), once its button
    // has the focus; its message is checked.
    static LMRAlertController* shownAlert(const AuthenticationViewController* screen,
                                          const QString& message) {
        // Stays null if no alert is ever presented over the screen, in which case the message is
        // not checked and the caller's ASSERT_NE stops the test.
        LMRAlertController* alert = nullptr;
        EXPECT_TRUE(waitFor([&] {
            // Re-read on every poll, so the controller found is the one presented at the moment
            // the condition holds.
            alert = qobject_cast<LMRAlertController*>(screen->presentedViewController());
            // The alert counts as shown only when its transition is over and the focus widget sits
            // inside it, so callers can press Return on QApplication::focusWidget() right away.
            return alert && !alert->isInTransition() &&
                   alert->isAncestorOf(QApplication::focusWidget());
        }));
        if (alert) {
            EXPECT_EQ(alert->findChild<QLabel*>(QStringLiteral("alertMessage"))->text(), message);
        }
        return alert;
    }
    // Waits until the screen presents nothing at all, not only until the alert is hidden.
    static bool alertGone(const AuthenticationViewController* screen) {
        return waitFor([screen] { return !screen->presentedViewController(); });
    }

    // Declared before the observer, so it is initialised before any login post can reach the
    // lambda.
    int loggedInPosts = 0;
    // A member initialiser registers the observer when the fixture is built, before SetUp, and
    // keeps it for the fixture's lifetime.
    const NotificationCenter::Observer loggedIn = NotificationCenter::defaultCenter().addObserver(
        NotificationsConstants::login(), [this](const Notification&) { ++loggedInPosts; });
};

// The sign-up goes through the onboarding as a learner meets it, with the tab bar as the window's
// root.
TEST_F(AuthenticationScreenTest, ASignUpOnTheOnboardingCreatesTheAccountAndTheTabBarDismissesIt) {
    auto* tabs = new TabBarController;
    showWithRoot(tabs);
    // QPointers let the test see later that the onboarding and its login screen were deleted after
    // the dismissal.
    const QPointer<LMROnboardingViewController> onboarding = new LMROnboardingViewController;
    tabs->presentViewController(onboarding, true);
    const QPointer<AuthenticationViewController> screen = onboarding->loginViewController();
    ASSERT_TRUE(waitFor([&] { return screen->isVisible() && !onboarding->isInTransition(); }));
    // Offset 3 × pageWidth is the fourth page, where the authentication screen sits; false moves
    // there without animation.
    onboarding->setContentOffset(3 * onboarding->pageWidth(), false);
    EXPECT_EQ(screen->type(), AuthenticationType::signup);
    EXPECT_EQ(child<QLabel>(screen, "authTitle")->text(), localized("LetsCreateAccount"));
    // Every screen_view event is gathered so that a failure prints the names that were logged.
    QStringList screenNames;
    for (const QJsonObject& screenView : events(QStringLiteral("screen_view")))
        screenNames.append(screenView.value("screen_name").toString());
    EXPECT_TRUE(screenNames.contains(u"authentication")) << screenNames.join(u',').toStdString();

    reveal(screen);
    type(screen, "authEmailField", email);
    pressReturn(screen, "authEmailField");
    // Return in the e-mail field handed the focus on to the password field.
    EXPECT_TRUE(child(screen, "authPasswordField")->hasFocus());
    QTest::keyClicks(child(screen, "authPasswordField"), password);
    // A double Return sends one sign-up.
    pressReturn(screen, "authPasswordField");
    pressReturn(screen, "authPasswordField");
    // While the request is out the overlay shows its waiting text and the green button is
    // disabled, so a further press does nothing.
    EXPECT_TRUE(overlayShowing(screen));
    EXPECT_EQ(child<QLabel>(screen, "progressOverlayText")->text(),
              localized(QStringLiteral("OneMomentPlease")));
    EXPECT_FALSE(greenButton(screen)->isEnabled());

    // After the login the tab bar dismisses the onboarding by itself; nothing in the test does it.
    ASSERT_TRUE(waitFor([&] { return !tabs->presentedViewController(); }));
    ASSERT_TRUE(waitFor([&] { return onboarding.isNull() && screen.isNull(); }))
        << "the dismissed screen is deleted";
    // Exactly one sign-up followed by one login reached the identity service.
    EXPECT_EQ(requestPaths().filter(u"/identity/"), (QStringList{signupPath, loginPath}));
    EXPECT_EQ(loggedInPosts, 1);
    // No error alert was recorded on the way.
    EXPECT_TRUE(alerts->isEmpty());
    EXPECT_EQ(User::shared()->email(), email);
    EXPECT_TRUE(AccessToken::shared().refreshTokenString());
    // One signup analytics event, tagged with the e-mail source.
    const auto signups = events(QStringLiteral("signup"));
    ASSERT_EQ(signups.size(), 1);
    EXPECT_EQ(signups[0].value("source").toString(), u"email");
    // The account exists: the same credentials log in.
    EXPECT_EQ(server.createAccount(email, password), QString());
}

// The server refuses the wrong password, and the screen shows the server's own text under the
// localized Error title.
TEST_F(AuthenticationScreenTest, AWrongPasswordShowsTheServersTextAndOKGoesBackToTheEmail) {
    server.createAccount(email, password);
    AuthenticationViewController* screen = present(AuthenticationType::login);
    reveal(screen);
    type(screen, "authEmailField", email);
    type(screen, "authPasswordField", QStringLiteral("not-the-password"));
    tap(greenButton(screen));
    EXPECT_TRUE(overlayShowing(screen));

    // Alerts are recorded by the fixture's hook here rather than shown, so tapOK answers the
    // recorded one.
    ASSERT_TRUE(waitFor([&] { return !alerts->isEmpty(); }));
    EXPECT_EQ(alerts->constFirst().title, localized(QStringLiteral("Error")));
    EXPECT_EQ(alerts->constFirst().message, u"Wrong email or password.");
    EXPECT_FALSE(overlayShowing(screen));
    EXPECT_TRUE(greenButton(screen)->isEnabled());
    tapOK();
    // OK hands the focus back to the e-mail field, and the screen stays presented for another try.
    EXPECT_TRUE(child(screen, "authEmailField")->hasFocus());
    EXPECT_EQ(loggedInPosts, 0);
    EXPECT_EQ(host()->presentedViewController(), screen);

    // Rejected input never reaches the server.
    server.clearRequests();
    child<LMRTextField>(screen, "authEmailField")->setText(QStringLiteral("ada@example"));
    tap(greenButton(screen));
    // The invalid address is rejected at once, without waiting; the wrong-password alert was taken
    // off by tapOK, so the one entry is the new one.
    ASSERT_EQ(alerts->size(), 1);
    EXPECT_EQ(alerts->constFirst().message, localized(QStringLiteral("InvalidEmail")));
    EXPECT_TRUE(greenButton(screen)->isEnabled());
    // A round trip to the server lets any request already sent arrive before the list is checked
    // for emptiness.
    test::roundTripTo(server);
    EXPECT_TRUE(server.requests().isEmpty());
}

// With the alert shown as a card: its OK puts the focus in the e-mail field with the address
// selected, so that typing replaces it, ringed when the keyboard pressed the login button.
TEST_F(AuthenticationScreenTest,
       AfterTheServersRefusalTheEmailIsSelectedAndRingedAfterTheKeyboard) {
    // With the hook unset, alerts appear as real cards over the screen, which the test answers by
    // key or by tap.
    server.createAccount(email, password);
    AlertPresenter::setHook({});
    // The same flow runs twice, pressed by the keyboard and by the mouse, each on a newly
    // presented screen.
    for (const bool byKeyboard : {true, false}) {
        SCOPED_TRACE(byKeyboard ? "keyboard" : "mouse");
        AuthenticationViewController* screen = present(AuthenticationType::login);
        reveal(screen);
        type(screen, "authEmailField", email);
        type(screen, "authPasswordField", QStringLiteral("not-the-password"));
        if (byKeyboard) {
            // Tab from the password field lands on the green button, which Return then presses as
            // a keyboard press.
            QTest::keyClick(child(screen, "authPasswordField"), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), greenButton(screen));
            QTest::keyClick(greenButton(screen), Qt::Key_Return);
        } else {
            tap(greenButton(screen));
        }
        LMRAlertController* alert = shownAlert(screen, QStringLiteral("Wrong email or password."));
        ASSERT_NE(alert, nullptr);
        // Return goes to the alert's focused button; the mouse run taps its first action instead.
        if (byKeyboard)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            tap(alert->findChild<QWidget*>(QStringLiteral("alertAction0")));
        ASSERT_TRUE(alertGone(screen));

        auto* field = child<LMRTextField>(screen, "authEmailField");
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_EQ(field->selectedText(), email);
        // The ring shows only in the keyboard run; the mouse run leaves the same focus without a
        // ring.
        EXPECT_EQ(showsFocusRing(field), byKeyboard);
        QTest::keyClicks(field, QStringLiteral("grace@example.com"));
        EXPECT_EQ(field->text(), u"grace@example.com");

        // Dismissing before the next iteration makes sure it presents a fresh screen over an empty
        // root.
        host()->dismissViewController(false);
        ASSERT_TRUE(waitFor([&] { return !host()->presentedViewController(); }));
    }
}

// Without a factory the desktop's kit answers at once with the unavailable notice and no overlay
// stays up.
TEST_F(AuthenticationScreenTest, FacebookIsUnavailableOnTheDesktopAndAWorkingKitLogsIn) {
    AuthenticationViewController* screen = present(AuthenticationType::forcedSignup);
    tap(child(screen, "authFacebookButton"));
    ASSERT_TRUE(waitFor([&] { return !alerts->isEmpty(); }));
    EXPECT_EQ(alerts->constFirst().message, localized(QStringLiteral("FacebookLoginUnavailable")));
    EXPECT_FALSE(overlayShowing(screen));
    tapOK();
    EXPECT_EQ(loggedInPosts, 0);

    // A kit that works, taken up by a fresh identity-service client.
    const auto kit = std::make_shared<FakeLoginKit>();
    // The factory ignores its arguments and hands out the one fake kit, whose callbacks the test
    // then calls.
    IdentityLoginKit::setFactory([kit](const QString&, const QUrl&) { return kit; });
    // The identity client is reset so that the next login asks the factory anew and takes up the
    // fake kit.
    APIManager::resetForTesting();
    tap(child(screen, "authFacebookButton"));
    EXPECT_TRUE(overlayShowing(screen));
    // The fake kit's succeed callback is set only once the screen has started a login with it.
    ASSERT_TRUE(kit->succeed);
    const QString sub = QStringLiteral("facebook|42");
    kit->succeed({sub, email, QStringLiteral("Ada"), {}, Clock::current().now()},
                 {server.issueIdentityToken(sub, email, QDateTime::currentSecsSinceEpoch() + 3600),
                  QStringLiteral("refresh-fb")});
    // The login is posted by the time succeed returns, and the overlay is already gone.
    EXPECT_EQ(loggedInPosts, 1);
    EXPECT_FALSE(overlayShowing(screen));
    EXPECT_EQ(User::shared()->identifier(), sub);
}

// The Facebook button pressed with the keyboard keeps the focus through what follows: the
// progress overlay holds it while it shows and gives it back, and so does the notice after it.
TEST_F(AuthenticationScreenTest, TheFacebookButtonGetsItsRingedFocusBackAfterOverlayAndNotice) {
    // Real alert cards are used so that the focus moving into the notice and back can be checked.
    AlertPresenter::setHook({});
    AuthenticationViewController* screen = present(AuthenticationType::signup);
    QWidget* facebook = child(screen, "authFacebookButton");
    // Answers the notice by Return and checks the focus came back to the Facebook button with its
    // ring.
    const auto answerNotice = [&](const char* messageKey) {
        ASSERT_NE(shownAlert(screen, localized(QLatin1String(messageKey))), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(alertGone(screen));
        EXPECT_EQ(QApplication::focusWidget(), facebook);
        EXPECT_TRUE(showsFocusRing(facebook));
    };

    // The desktop's kit answers at once.
    facebook->setFocus(Qt::TabFocusReason);
    QTest::keyClick(facebook, Qt::Key_Return);
    answerNotice("FacebookLoginUnavailable");

    // A kit that answers later: the overlay has the keys meanwhile.
    const auto kit = std::make_shared<FakeLoginKit>();
    IdentityLoginKit::setFactory([kit](const QString&, const QUrl&) { return kit; });
    APIManager::resetForTesting();
    QTest::keyClick(facebook, Qt::Key_Return);
    ASSERT_TRUE(overlayShowing(screen));
    // While the kit is pending the overlay holds the focus and the button's ring is off.
    EXPECT_EQ(QApplication::focusWidget(), screen->findChild<ProgressOverlay*>());
    EXPECT_FALSE(KeyboardFocus::showsRing(facebook));
    ASSERT_TRUE(kit->fail);
    // The overlay gives the focus back before the notice remembers where it was.
    kit->fail({IdentityLoginKit::Error::Kind::Failed, QStringLiteral("refused")});
    EXPECT_FALSE(overlayShowing(screen));
    answerNotice("FacebookLoginFailed");
}

// A forced sign-up starts in sign-up mode with its own illustration, which stays across both
// switches.
TEST_F(AuthenticationScreenTest, TheSwitchesChangeTheModeAndTheForcedIllustrationStays) {
    AuthenticationViewController* screen = present(AuthenticationType::forcedSignup);
    auto* illustration = child<AspectFitImageView>(screen, "authIllustration");
    // loginButtons true means the no-account and forgot-password buttons show and the account
    // button is hidden; false means the reverse.
    const auto shows = [&](const char* title, const char* button, bool loginButtons) {
        EXPECT_EQ(child<QLabel>(screen, "authTitle")->text(), localized(QLatin1String(title)));
        EXPECT_EQ(greenButton(screen)->buttonTitle(), localized(QLatin1String(button)));
        EXPECT_EQ(child(screen, "authNoAccountButton")->isVisible(), loginButtons);
        EXPECT_EQ(child(screen, "authForgotPasswordButton")->isVisible(), loginButtons);
        EXPECT_EQ(child(screen, "authAccountButton")->isVisible(), !loginButtons);
    };
    shows("LetsCreateAccount", "SignUpWithEmail", false);
    EXPECT_EQ(illustration->imageName(), u"force-signup-illustration");
    EXPECT_FALSE(illustration->imageSize().isEmpty());

    // "I have an account" switches to logging in and reveals the fields in one go.
    tap(child(screen, "authAccountButton"));
    EXPECT_EQ(screen->type(), AuthenticationType::login);
    shows("WelcomeBack", "LogInWithEmail", true);
    ASSERT_TRUE(waitFor([&] { return screen->textFieldsShowing(); }));
    // The fields' container is as high as the look derives from the or-rule's height.
    EXPECT_EQ(
        child(screen, "authTextFields")->height(),
        AuthenticationScreenLook::textFieldContainerHeight(child(screen, "authOrRule")->height()));

    // Back to signing up: the fields stay, the illustration too, and the green button signs up.
    tap(child(screen, "authNoAccountButton"));
    EXPECT_EQ(screen->type(), AuthenticationType::signup);
    shows("LetsCreateAccount", "SignUpWithEmail", false);
    // Retitled twice, the Facebook button keeps its mark moved left and its title in place.
    EXPECT_EQ(child<LMRButton>(screen, "authFacebookButton")->imageAndTitleInsets(),
              (ButtonContentLayout::Insets{QMarginsF(-16, 0, 0, 0), QMarginsF()}));
    EXPECT_TRUE(child(screen, "authEmailField")->isVisible());
    EXPECT_EQ(illustration->imageName(), u"force-signup-illustration");
    type(screen, "authEmailField", email);
    type(screen, "authPasswordField", password);
    tap(greenButton(screen));
    ASSERT_TRUE(waitFor([&] { return loggedInPosts == 1; }));
    EXPECT_EQ(requestPaths().filter(u"/identity/"), (QStringList{signupPath, loginPath}));

    // Made for a tab, the sign-up screen shows no title.
    const std::unique_ptr<AuthenticationViewController> inTab(
        AuthenticationViewController::initWithPresentInTabBar(true));
    inTab->loadViewIfNeeded();
    EXPECT_EQ(inTab->type(), AuthenticationType::signup);
    EXPECT_TRUE(inTab->presentedInTabBar());
    EXPECT_TRUE(child(inTab.get(), "authTitle")->isHidden());
}

// A tap on a non-interactive part of the screen ends editing by taking the focus from the field.
TEST_F(AuthenticationScreenTest, ABackgroundTapEndsEditingAndTheLinksOpenTheirPages) {
    AuthenticationViewController* screen = present(AuthenticationType::login);
    reveal(screen);
    tap(child(screen, "authEmailField"));
    ASSERT_TRUE(child(screen, "authEmailField")->hasFocus());
    tap(child(screen, "authTitle"));
    EXPECT_FALSE(child(screen, "authEmailField")->hasFocus());
    // The or-rule is background too; it opens nothing.
    tap(child(screen, "authEmailField"));
    // The or-rule counts as background: it ends editing and presents nothing.
    tap(child(screen, "authOrRule"));
    EXPECT_FALSE(child(screen, "authEmailField")->hasFocus());
    EXPECT_EQ(screen->presentedViewController(), nullptr);

    tap(child(screen, "authPolicyText"));
    auto* browser = qobject_cast<LMRWebBrowserViewController*>(screen->presentedViewController());
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->url(), GeneralConstants::privacyPolicyURL());
    // The privacy URL of the screen and of the settings row are compared so both open one page.
    EXPECT_EQ(browser->url(), NetworkConstants::privacyPolicyURL()) << "the settings row's page";
    screen->dismissViewController(false);
    ASSERT_TRUE(waitFor([&] { return !screen->presentedViewController(); }));

    // The forgotten-password button opens its page in the same in-app browser.
    tap(child(screen, "authForgotPasswordButton"));
    browser = qobject_cast<LMRWebBrowserViewController*>(screen->presentedViewController());
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->url(), NetworkConstants::forgotPasswordURL());
}

// The clear button follows editing, not the text: the password keeps its text when the button
// goes.
TEST_F(AuthenticationScreenTest, ThePasswordsClearButtonShowsOnlyWhileItIsEdited) {
    AuthenticationViewController* screen = present(AuthenticationType::login);
    reveal(screen);
    auto* field = child<LMRTextField>(screen, "authPasswordField");
    EXPECT_FALSE(field->isClearButtonEnabled());
    type(screen, "authPasswordField", password);
    EXPECT_TRUE(field->isClearButtonEnabled());

    // Editing the e-mail, then back by Tab, then ended by a tap beside the fields.
    tap(child(screen, "authEmailField"));
    EXPECT_FALSE(field->isClearButtonEnabled()) << "the password keeps its text";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(field->hasFocus());
    EXPECT_TRUE(field->isClearButtonEnabled());
    // A menu over the field, or another window, takes the keys without ending the editing.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(field, &popup);
    EXPECT_TRUE(field->isClearButtonEnabled());
    // A tap on the title is a background tap, so the editing ends and the button goes while the
    // text stays.
    tap(child(screen, "authTitle"));
    ASSERT_FALSE(field->hasFocus());
    EXPECT_FALSE(field->isClearButtonEnabled());
    EXPECT_EQ(field->text(), password);
}

TEST_F(AuthenticationScreenTest, TheKeyboardReachesEveryButtonShowsItsFocusAndReturnPressesIt) {
    AuthenticationViewController* screen = present(AuthenticationType::signup);
    // Keys always go to whatever widget holds the focus, as a real keyboard would.
    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    // Lists the named controls that are visible and ringed; hidden ones are left out.
    const auto focusShownOn = [screen] {
        QStringList shown;
        for (const char* name :
             {"authPolicyText", "authFacebookButton", "authLoginSignupButton",
              "authNoAccountButton", "authForgotPasswordButton", "authAccountButton"}) {
            QWidget* button = child(screen, name);
            if (button->isVisible() && showsFocusRing(button))
                shown << QLatin1String(name);
        }
        return shown;
    };
    // The policy text first, as it stands above the buttons; the rule over the fields is none.
    EXPECT_EQ(tabStops(screen), (QStringList{"authPolicyText", "authFacebookButton",
                                             "authLoginSignupButton", "authAccountButton"}));
    // The screen starts with the policy text focused and ringed.
    ASSERT_EQ(QApplication::focusWidget(), child(screen, "authPolicyText"));
    EXPECT_EQ(focusShownOn(), QStringList{"authPolicyText"});
    press(Qt::Key_Tab);
    EXPECT_EQ(focusShownOn(), QStringList{"authFacebookButton"});

    // Return on the green button reveals the fields: the first takes the keys, ringed as the
    // button was, and Tab then passes through them.
    press(Qt::Key_Tab);
    EXPECT_EQ(focusShownOn(), QStringList{"authLoginSignupButton"});
    press(Qt::Key_Return);
    ASSERT_TRUE(waitFor([screen] { return screen->textFieldsShowing(); }));
    QWidget* firstField = child(screen, "authEmailField");
    EXPECT_TRUE(firstField->hasFocus());
    EXPECT_TRUE(showsFocusRing(firstField));
    // The stops are listed from the one after the focused e-mail field round to it, so the list
    // ends with the e-mail field.
    EXPECT_EQ(tabStops(screen),
              (QStringList{"authPasswordField", "authLoginSignupButton", "authAccountButton",
                           "authPolicyText", "authFacebookButton", "authEmailField"}));

    // "I have an account" by Return, then the forgotten password by Return.
    child(screen, "authAccountButton")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(focusShownOn(), QStringList{"authAccountButton"});
    press(Qt::Key_Return);
    EXPECT_EQ(screen->type(), AuthenticationType::login);
    // A Backtab reason counts as a keyboard focus too, so the ring shows.
    child(screen, "authForgotPasswordButton")->setFocus(Qt::BacktabFocusReason);
    EXPECT_EQ(focusShownOn(), QStringList{"authForgotPasswordButton"});
    press(Qt::Key_Return);
    ASSERT_NE(qobject_cast<LMRWebBrowserViewController*>(screen->presentedViewController()),
              nullptr);
    screen->dismissViewController(false);
    ASSERT_TRUE(waitFor([&] { return !screen->presentedViewController(); }));

    // Facebook by Return; once a click has moved the focus on, no ring is left.
    child(screen, "authFacebookButton")->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !alerts->isEmpty(); }));
    EXPECT_EQ(alerts->constFirst().message, localized(QStringLiteral("FacebookLoginUnavailable")));
    tapOK();
    // The click moves the focus to the e-mail field without a ring, so no control shows one.
    tap(child(screen, "authEmailField"));
    ASSERT_TRUE(child(screen, "authEmailField")->hasFocus());
    EXPECT_TRUE(focusShownOn().isEmpty());
}

// Switching between logging in and signing up while the fields show hides the switch that was
// pressed: the e-mail field takes the focus from it, ringed when the keyboard pressed it.
TEST_F(AuthenticationScreenTest, EitherSwitchHandsTheFocusToTheEmailRingedAfterTheKeyboard) {
    AuthenticationViewController* screen = present(AuthenticationType::login);
    reveal(screen);
    // From login, the first switch goes to sign-up and the second back to login, so each switch
    // meets the screen in the other mode.
    const struct {
        const char* button;
        AuthenticationType type;
    } switches[] = {{"authNoAccountButton", AuthenticationType::signup},
                    {"authAccountButton", AuthenticationType::login}};
    for (const bool byKeyboard : {true, false}) {
        for (const auto& to : switches) {
            SCOPED_TRACE(std::string(to.button) + (byKeyboard ? " by Return" : " clicked"));
            QWidget* button = child(screen, to.button);
            if (byKeyboard) {
                button->setFocus(Qt::TabFocusReason);
                QTest::keyClick(button, Qt::Key_Return);
            } else {
                tap(button);
            }
            ASSERT_EQ(screen->type(), to.type);
            // After the switch the pressed button belongs to the other mode and is hidden.
            EXPECT_FALSE(button->isVisible());
            QWidget* field = child(screen, "authEmailField");
            EXPECT_TRUE(field->hasFocus());
            EXPECT_EQ(showsFocusRing(field), byKeyboard);
        }
    }
}

// Once the fields are in, the e-mail field takes the focus from the control that started the
// reveal, or from nowhere, but takes it from no other control the learner has gone on to.
TEST_F(AuthenticationScreenTest, TheRevealHandsTheFocusOnOnlyFromItsControlOrFromNowhere) {
    // Each case changes the focus while the reveal is still under way and says whether the e-mail
    // field should take it at the end.
    struct Case {
        const char* name;
        // Done while the fields come in; the object name of the control given the focus, if any.
        const char* focusedMeanwhile;
        bool clearedMeanwhile;
        bool emailTakesIt;
    };
    const Case cases[] = {
        {"the button keeps it", nullptr, false, true},
        {"nothing has it", nullptr, true, true},
        {"another control has it", "authFacebookButton", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AuthenticationViewController* screen = present(AuthenticationType::signup);
        tap(greenButton(screen));
        // The tap focused the green button, and the fields are not in yet, so the reveal is still
        // under way.
        ASSERT_EQ(QApplication::focusWidget(), greenButton(screen));
        ASSERT_FALSE(screen->textFieldsShowing());
        // With the focus cleared nobody has it, and the e-mail field still takes it.
        if (c.clearedMeanwhile)
            QApplication::focusWidget()->clearFocus();
        if (c.focusedMeanwhile)
            child(screen, c.focusedMeanwhile)->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(waitFor([screen] { return screen->textFieldsShowing(); }));
        EXPECT_EQ(child(screen, "authEmailField")->hasFocus(), c.emailTakesIt);
        // A control the learner moved to keeps the focus and its ring; the reveal does not take it
        // away.
        if (c.focusedMeanwhile) {
            EXPECT_TRUE(child(screen, c.focusedMeanwhile)->hasFocus());
            EXPECT_TRUE(showsFocusRing(child(screen, c.focusedMeanwhile)));
        }
        host()->dismissViewController(false);
        ASSERT_TRUE(waitFor([&] { return !host()->presentedViewController(); }));
    }
}

// A reveal while the fields already show must not move the focus or repaint anything differently.
TEST_F(AuthenticationScreenTest, ASecondRevealOfTheShownFieldsChangesNothingOnScreen) {
    AuthenticationViewController* screen = present(AuthenticationType::signup);
    reveal(screen);
    // Ringed, and nowhere near the fields.
    child(screen, "authAccountButton")->setFocus(Qt::TabFocusReason);
    processEvents();
    // The screen's pixels are grabbed after the focus settles so that the comparison includes the
    // ring.
    const QImage before = screen->grab().toImage();

    screen->showTextFields();
    // Animations are finished twice, so that an animation started when the first ones end is also
    // finished.
    finishAnimations();
    finishAnimations();
    processEvents();
    EXPECT_TRUE(child(screen, "authAccountButton")->hasFocus());
    // The images must be equal pixel for pixel.
    EXPECT_TRUE(screen->grab().toImage() == before);
}

// Each key is tried from a keyboard focus, and the page is closed before the next.
TEST_F(AuthenticationScreenTest, ReturnOrSpaceOnThePolicyTextOpensThePrivacyPageAsATapDoes) {
    AuthenticationViewController* screen = present(AuthenticationType::signup);
    QWidget* policy = child(screen, "authPolicyText");
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Return" : "Space");
        policy->setFocus(Qt::TabFocusReason);
        QTest::keyClick(policy, key);
        auto* browser =
            qobject_cast<LMRWebBrowserViewController*>(screen->presentedViewController());
        ASSERT_NE(browser, nullptr);
        EXPECT_EQ(browser->url(), GeneralConstants::privacyPolicyURL());
        screen->dismissViewController(false);
        ASSERT_TRUE(waitFor([&] { return !screen->presentedViewController(); }));
        // Closing the page gives the focus back to the policy text with its ring.
        EXPECT_TRUE(policy->hasFocus());
        EXPECT_TRUE(showsFocusRing(policy)) << "ringed again once the page closes";
    }

    // A tap opens it without taking the focus, so no ring is left behind it.
    child(screen, "authFacebookButton")->setFocus(Qt::TabFocusReason);
    tap(policy);
    EXPECT_NE(screen->presentedViewController(), nullptr);
    screen->dismissViewController(false);
    ASSERT_TRUE(waitFor([&] { return !screen->presentedViewController(); }));
    EXPECT_FALSE(policy->hasFocus());
    EXPECT_FALSE(showsFocusRing(policy));
}

// The field keeps the focus as it had it: ringed when the keyboard had led there.
TEST_F(AuthenticationScreenTest, AResizeKeepsTheFieldBeingEditedAndTakesTheNewWidths) {
    // Both runs start with the window at 375 × 667 and end with it at 667 × 480.
    for (const bool byKeyboard : {false, true}) {
        SCOPED_TRACE(byKeyboard ? "keyboard" : "click");
        window().resize(375, 667);
        processEvents();
        AuthenticationViewController* screen = present(AuthenticationType::signup);
        reveal(screen);
        QWidget* field = child(screen, "authPasswordField");
        if (byKeyboard)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else
            tap(field);
        ASSERT_EQ(QApplication::focusWidget(), field);
        window().resize(667, 480);
        processEvents();
        EXPECT_TRUE(field->hasFocus());
        EXPECT_EQ(KeyboardFocus::showsRing(field), byKeyboard);
        // With 24 pixels of margin on each side, the new width of 667 gives 667 − 48 = 619 pixels
        // for the button and the fields.
        EXPECT_EQ(greenButton(screen)->width(), 667 - 2 * 24);
        EXPECT_EQ(child(screen, "authTextFields")->width(), 667 - 2 * 24);
        host()->dismissViewController(false);
        ASSERT_TRUE(waitFor([&] { return !host()->presentedViewController(); }));
    }
}

TEST_F(AuthenticationScreenTest, TheFieldsTakeTheIllustrationsRoomAndEverythingFitsOnEachDevice) {
    // The layout is measured with the shipped images and English texts, so the lengths are real.
    useEnglishBundle();
    // Two phone sizes and a tablet; the 320 × 568 phone is the narrow one whose policy text uses
    // the short form.
    const DeviceProfile devices[] = {DeviceProfile::phone(), DeviceProfile::phone(320, 568),
                                     DeviceProfile::tablet()};
    for (const DeviceProfile& device : devices) {
        SCOPED_TRACE(device.width());
        // The device is made current and the window resized to its screen before the screen is
        // presented for it.
        DeviceProfile::setCurrent(device);
        window().resize(device.screenSize.toSize());
        processEvents();
        AuthenticationViewController* screen = present(AuthenticationType::signup);
        auto* illustration = child<AspectFitImageView>(screen, "authIllustration");
        QWidget* container = illustration->parentWidget();
        const int before = container->height();
        reveal(screen);
        processEvents();
        const int fields = child(screen, "authTextFields")->height();
        // The illustration's container loses exactly the height of the fields.
        EXPECT_EQ(container->height(), before - fields);
        EXPECT_GT(illustration->imageRect().height(), 0);
        EXPECT_EQ(screen->maximumSpacing(),
                  container->height() - illustration->imageRect().height());

        // The row of small buttons ends on the screen's bottom edge, the content is centred and
        // as wide as the device allows.
        QWidget* account = child(screen, "authAccountButton");
        // The row's geometry is in its parent's coordinates; adding that parent's position in the
        // screen gives the row in screen coordinates.
        const QRect row = account->parentWidget()->geometry().translated(
            account->parentWidget()->parentWidget()->mapTo(screen, QPoint()));
        // A QRect's bottom is its last row, so a row ending on the edge has bottom equal to height
        // − 1.
        EXPECT_EQ(row.bottom(), screen->height() - 1);
        const QRect button = greenButton(screen)->geometry();
        EXPECT_EQ(button.width(), int(UIConstants::contentWidth()));
        // Centred within a pixel, allowing for odd widths.
        EXPECT_NEAR(button.center().x(), screen->width() / 2, 1);

        // The policy text fits on its line and its terms are underlined: "terms and conditions",
        // or "terms" on the narrow phone, the last words of the text.
        auto* policy = child<LMRSeparatorView>(screen, "authPolicyText");
        const QWidget* label = policy->separatorLabel();
        EXPECT_LE(label->width(), policy->width());
        const QWidget* underline = child(screen, "authTermsUnderline");
        EXPECT_TRUE(underline->isVisible());
        // The underline lies in the label's right half, ends within two pixels of its right edge
        // and sits in its lower half without going below it.
        EXPECT_GT(underline->x(), label->width() / 2);
        EXPECT_NEAR(underline->geometry().right(), label->width(), 2);
        EXPECT_GT(underline->y(), label->height() / 2);
        EXPECT_LE(underline->geometry().bottom(), label->height());

        // With the keyboard up the main container gives up the free space around the picture.
        const int full = row.bottom() + 1;
        // A keyboard 216 pixels high at y 400, with no animation time.
        Q_EMIT KeyboardEvents::shared().keyboardWillShow(
            {KeyboardNotification::UserInfo{QRectF(0, 400, device.width(), 216), 0.0}});
        processEvents();
        QWidget* main = account->parentWidget()->parentWidget();
        // With the keyboard up the main container's height drops by the maximum spacing, rounded
        // to whole pixels.
        EXPECT_EQ(main->height(), qRound(full - screen->maximumSpacing()));
        Q_EMIT KeyboardEvents::shared().keyboardWillHide(
            {KeyboardNotification::UserInfo{std::nullopt, 0.0}});
        processEvents();
        EXPECT_EQ(main->height(), full);

        // The screen is dismissed so that the next device starts with a fresh one.
        host()->dismissViewController(false);
        ASSERT_TRUE(waitFor([&] { return !host()->presentedViewController(); }));
    }
}

} // namespace
