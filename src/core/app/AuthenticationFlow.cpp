/*
 * Drives the login and signup screen. The flow checks the e-mail address and password the view
 * holds, calls AuthenticationService, stores the returned tokens and announces the login. The view
 * is held weakly. The flow itself lives in a shared_ptr from create(), and every request callback
 * captures shared_from_this(), so the flow outlives the screen until the service answers. m_busy
 * blocks a second request: begin() sets it, and validation failures and errors clear it. A signup
 * always ends in a login: a new account, or "user_exists", continues through sendLogin, and
 * m_signup picks the event name. Server errors reach the screen on a later turn of the event loop.
 */
#include "core/app/AuthenticationFlow.h"

#include "core/achievements/AchievementsService.h"
#include "core/analytics/AnalyticsService.h"
#include "core/analytics/MixpanelABService.h"
#include "core/app/LocalNotificationService.h"
#include "core/backend/APIManager.h"
#include "core/backend/AccessToken.h"
#include "core/backend/AuthenticationService.h"
#include "core/backend/User.h"
#include "core/catalogue/LMRUniversity.h"
#include "core/constants/AnalyticsConstants.h"
#include "core/constants/NotificationsConstants.h"
#include "core/platform/Json.h"
#include "core/platform/Localization.h"
#include "core/platform/NotificationCenter.h"
#include "core/platform/UserDefaults.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QTimer>

namespace quillo {

namespace {
using Field = AuthenticationView::Field;

// Counted in user-perceived characters (characterCount), not UTF-16 units.
constexpr qsizetype kMinimumPasswordLength = 6;

bool isValidEmail(const std::optional<QString>& email) {
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,64}")));
    return email && pattern.match(*email).hasMatch();
}

// User-perceived characters: a letter with its combining marks, or an emoji, counts once.
qsizetype characterCount(const QString& text) {
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    // Each boundary after the start counts once, the end included: "abc" gives 3.
    while (graphemes.toNextBoundary() != -1)
        ++count;
    return count;
}

bool isValidPassword(const std::optional<QString>& password) {
    // Five characters fail; six emoji pass, even though each takes two UTF-16 units.
    return password && characterCount(*password) >= kMinimumPasswordLength;
}
} // namespace

std::shared_ptr<AuthenticationFlow>
AuthenticationFlow::create(std::weak_ptr<AuthenticationView> view, AuthenticationType type) {
    // Callers always get a shared_ptr, which shared_from_this() in the request paths relies on.
    return std::shared_ptr<AuthenticationFlow>(new AuthenticationFlow(std::move(view), type));
}

AuthenticationFlow::AuthenticationFlow(std::weak_ptr<AuthenticationView> view,
                                       AuthenticationType type)
    : m_view(std::move(view)), m_type(type) {}

void AuthenticationFlow::dismissProgress() {
    if (const auto view = m_view.lock())
        view->dismissProgress();
}

bool AuthenticationFlow::validateCredentials() {
    const auto view = m_view.lock();
    // With the screen gone it answers false and shows nothing.
    if (!view)
        return false;
    // The e-mail address first: with both wrong, only the e-mail address is named.
    std::optional<std::pair<Field, const char*>> rejected;
    if (!isValidEmail(view->text(Field::email)))
        rejected = {Field::email, "InvalidEmail"};
    else if (!isValidPassword(view->text(Field::password)))
        rejected = {Field::password, "InvalidPassword"};
    if (!rejected)
        return true;
    // The OK handler captures the view weakly, so a pending alert does not keep the screen alive.
    // It puts the cursor back in the rejected field.
    view->presentAlert({localized("Error"),
                        localized(rejected->second),
                        {{localized("OK"), [screen = m_view, field = rejected->first] {
                              if (const auto shown = screen.lock())
                                  shown->focus(field);
                          }}}});
    return false;
}

bool AuthenticationFlow::begin() {
    // A second tap while a request is pending, or a call with no screen, does nothing.
    if (m_busy || m_view.expired())
        return false;
    m_busy = true;
    return true;
}

void AuthenticationFlow::signUp() {
    if (!begin())
        return;
    // begin() has just found the view alive, so this lock is not null.
    const auto view = m_view.lock();
    view->setLoginSignupButtonEnabled(false);
    // Stays false unless the server creates the account; after "user_exists" the login is reported
    // as "login".
    m_signup = false;
    if (!validateCredentials()) {
        view->setLoginSignupButtonEnabled(true);
        // begin() set the flag, so every early return must clear it or the screen stays locked.
        m_busy = false;
        return;
    }
    view->showProgress();
    APIManager::shared().setPreventTokenRefresh(false);
    const auto self = shared_from_this();
    AuthenticationService::shared().signupWith(
        view->text(Field::email).value_or(QString()),
        view->text(Field::password).value_or(QString()),
        [self](const HttpResponse&, const std::optional<QJsonValue>&) {
            self->m_signup = true;
            self->sendLogin();
        },
        [self](const HttpError& error) {
            // The account exists already: log in with the same credentials, reported as "login".
            if (error.serverErrorCode() == u"user_exists")
                self->sendLogin();
            else
                self->failLater(error);
        });
}

void AuthenticationFlow::logIn() {
    if (begin())
        sendLogin();
}

void AuthenticationFlow::sendLogin() {
    const auto view = m_view.lock();
    if (!view)
        return;
    view->setLoginSignupButtonEnabled(false);
    if (!validateCredentials()) {
        view->setLoginSignupButtonEnabled(true);
        m_busy = false;
        return;
    }
    // Coming from signUp, the progress is already shown; this avoids showing a second one.
    if (!view->isProgressVisible())
        view->showProgress();
    APIManager::shared().setPreventTokenRefresh(false);
    const auto self = shared_from_this();
    AuthenticationService::shared().loginWith(
        view->text(Field::email).value_or(QString()),
        view->text(Field::password).value_or(QString()),
        [self](const HttpResponse&, const std::optional<QJsonValue>& answer) {
            self->loginAnswered(answer);
        },
        [self](const HttpError& error) { self->failLater(error); });
}

void AuthenticationFlow::loginAnswered(const std::optional<QJsonValue>& answer) {
    dismissProgress();
    // A missing or non-object answer becomes an empty object, which then has no identity token and
    // fails below.
    const QJsonObject tokens = answer.value_or(QJsonValue()).toObject();
    const auto idToken = Json::toText(tokens.value(QStringLiteral("id_token")));
    // Without an identity token nobody is signed in: that is a failed login, not a success.
    if (!idToken) {
        failLater(HttpError(HttpError::Kind::UnexpectedAnswer,
                            QStringLiteral("The login answer holds no identity token")));
        return;
    }
    AccessToken::shared().setTokenString(*idToken);
    // The refresh token is optional and is stored only when the answer holds one as text.
    if (const auto refreshToken = Json::toText(tokens.value(QStringLiteral("refresh_token"))))
        AccessToken::shared().setRefreshTokenString(refreshToken);
    // Tokens are stored and the catalogue learns the learner before didAuthenticate() announces
    // the login.
    LMRUniversity::sharedUniversity().registerUser(User::shared());
    didAuthenticate();
    AnalyticsService::trackEvent(m_signup ? AnalyticsConstants::signup()
                                          : AnalyticsConstants::login(),
                                 {{AnalyticsConstants::source(), AnalyticsConstants::email()}});
    MixpanelABService::sharedInstance()->adjustMixpanel();
}

void AuthenticationFlow::failLater(const HttpError& error) {
    // Deferred by a zero-delay timer on the application object, so the screen is changed outside
    // the service's callback. The description is captured by value.
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [self = shared_from_this(), description = error.serverErrorDescription()] {
                           self->m_busy = false;
                           if (const auto view = self->m_view.lock()) {
                               view->dismissProgress();
                               view->setLoginSignupButtonEnabled(true);
                           }
                           // Called even without a screen; showAuthError returns on its own then.
                           self->showAuthError(description);
                       });
}

void AuthenticationFlow::showFacebookLogin() {
    if (!begin())
        return;
    const auto view = m_view.lock();
    // As in sendLogin, an existing progress display is reused.
    if (!view->isProgressVisible())
        view->showProgress();
    const auto self = shared_from_this();
    AuthenticationService::shared().facebookLoginWithSuccess(
        [self] {
            self->dismissProgress();
            self->didAuthenticate();
        },
        [self](const IdentityLoginKit::Error& error) {
            // Unlike failLater, Facebook errors update the screen at once.
            self->m_busy = false;
            self->dismissProgress();
            // Trying again cannot help where the kit has no Facebook sign-in at all.
            self->showAuthError(std::nullopt,
                                localized(error.kind == IdentityLoginKit::Error::Kind::Unavailable
                                              ? "FacebookLoginUnavailable"
                                              : "FacebookLoginFailed"));
        });
}

void AuthenticationFlow::showAuthError(const std::optional<QString>& serverDescription,
                                       const std::optional<QString>& message) {
    const auto view = m_view.lock();
    if (!view)
        return;
    Alert::Action ok{localized("OK"), {}};
    // Only server errors move the cursor to the e-mail field. Fixed messages, such as Facebook's,
    // leave the focus where it is.
    if (!message)
        ok.handler = [screen = m_view] {
            if (const auto shown = screen.lock())
                shown->focus(Field::email);
        };
    // A fixed message wins over the server's description.
    view->presentAlert({localized("Error"), message ? message : serverDescription, {ok}});
}

void AuthenticationFlow::didAuthenticate() {
    const auto view = m_view.lock();
    if (!view)
        return;
    view->dismissProgress();
    view->endEditing();
    // A stored goal is sent only when it is at least 1; zero or less is skipped.
    if (const qint64 goal = UserDefaults::standard().goal(); goal >= 1)
        AchievementsService::shared().updateGoal(goal, {}, {});
    if (UserDefaults::standard().shouldScheduleLocalNotification())
        LocalNotificationService::shared().scheduleLocalNotification();
    AnalyticsService::collectIDFA();
    // Posted last, once the goal, reminder and progress are handled. ApplicationServices' login
    // observer reacts to it.
    NotificationCenter::defaultCenter().post(NotificationsConstants::login());
}

bool AuthenticationFlow::textFieldShouldReturn(Field field) {
    // On Return, the e-mail field moves on to the password field. The password field submits as a
    // login or a signup, by the flow's type.
    if (field == Field::email) {
        if (const auto view = m_view.lock())
            view->focus(Field::password);
    } else if (m_type == AuthenticationType::login) {
        logIn();
    } else {
        signUp();
    }
    return false;
}

} // namespace quillo
