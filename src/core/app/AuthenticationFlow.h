#pragma once

#include "core/app/AuthenticationView.h"
#include "core/network/HttpClient.h"

#include <QJsonValue>
#include <QString>

#include <memory>
#include <optional>

namespace quillo {

enum class AuthenticationType {
    signup = 0,
    login = 1,
    forcedSignup = 2,
};

// The login and sign-up flows of the authentication screen, without the screen: checks the
// e-mail address and password, signs up (always followed by a login with the same credentials),
// logs in by e-mail or through Facebook, reports errors in an alert and, after a login, sends the
// stored goal, schedules the wished-for reminder and posts "userLoggedIn".
//
// The screen owns the flow and drives it; the flow holds the screen weakly. While a request is
// under way every entry point is ignored, so a second tap or Return sends nothing; a failure ends
// that, a success does not (the screen is about to go). Once the screen is gone, the steps that
// need it are skipped while the tokens, the catalogue registration and the analytics still run.
class AuthenticationFlow : public std::enable_shared_from_this<AuthenticationFlow> {
public:
    static std::shared_ptr<AuthenticationFlow>
    create(std::weak_ptr<AuthenticationView> view,
           AuthenticationType type = AuthenticationType::signup);

    AuthenticationType type() const { return m_type; }
    void setType(AuthenticationType type) { m_type = type; }
    // The e-mail login under way follows a sign-up of this flow: it is reported as "signup".
    bool signup() const { return m_signup; }
    bool isBusy() const { return m_busy; }

    // True when both fields pass; otherwise an "Error" alert names the first rejected field,
    // whose "OK" focuses it, and the answer is false.
    bool validateCredentials();
    // The green button's actions and the Facebook button's.
    void signUp();
    void logIn();
    void showFacebookLogin();
    // Return in the e-mail field moves to the password field; in the password field it runs the
    // mode's action. Always false: the field does nothing more.
    bool textFieldShouldReturn(AuthenticationView::Field field);

private:
    AuthenticationFlow(std::weak_ptr<AuthenticationView> view, AuthenticationType type);

    // Takes the busy flag for an entry point; false when the screen is gone or a request runs.
    bool begin();
    // The e-mail login itself, also after a sign-up, which already holds the busy flag.
    void sendLogin();
    void loginAnswered(const std::optional<QJsonValue>& answer);
    // On the main queue, after the current work: ends the request and shows the server's text.
    void failLater(const HttpError& error);
    // The "Error" alert with the given message, else the server's description, which may be
    // none; "OK" focuses the e-mail field only when no message was given.
    void showAuthError(const std::optional<QString>& serverDescription,
                       const std::optional<QString>& message = std::nullopt);
    void didAuthenticate();
    void dismissProgress();

    std::weak_ptr<AuthenticationView> m_view;
    AuthenticationType m_type;
    bool m_signup = false;
    bool m_busy = false;
};

} // namespace quillo
