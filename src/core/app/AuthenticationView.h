#pragma once

#include "core/platform/AlertPresenter.h"

#include <QString>

#include <optional>

namespace quillo {

// What the login and sign-up flow needs of its screen: the two text fields, the green e-mail
// button, the progress overlay, and alerts presented over the screen.
class AuthenticationView : public AlertPresenter {
public:
    enum class Field { email, password };

    // The field's text; none when the field has none.
    virtual std::optional<QString> text(Field field) const = 0;
    // Makes the field the first responder.
    virtual void focus(Field field) = 0;
    virtual void setLoginSignupButtonEnabled(bool enabled) = 0;
    virtual bool isProgressVisible() const = 0;
    // Shows the progress overlay with its waiting text over the screen.
    virtual void showProgress() = 0;
    virtual void dismissProgress() = 0;
    // Ends editing in the screen, which hides the keyboard.
    virtual void endEditing() = 0;
};

} // namespace quillo
