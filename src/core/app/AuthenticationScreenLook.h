#pragma once

#include "core/app/AuthenticationFlow.h"

#include "core/style/DeviceProfile.h"

#include <QString>

#include <optional>
#include <utility>

namespace quillo {

// What the login and sign-up screen shows in each mode and on each device, and the few layout
// rules it keeps, without its views. Texts are localisation keys.
class AuthenticationScreenLook {
public:
    using P = DeviceProfile;

    // What the green e-mail button does: the first tap only reveals the two fields.
    enum class ButtonAction { showTextFields, signUp, logIn };

    struct Mode {
        ButtonAction loginSignupAction = ButtonAction::showTextFields;
        QString loginSignupTitleKey;
        QString facebookTitleKey;
        QString titleKey;
        // The no-account and forgot-password buttons (login), or the account button (sign-up).
        bool showsLoginButtons = false;
        bool showsAccountButton = false;
        // The illustration the mode puts up; none keeps the one shown, so a screen that showed
        // the forced sign-up illustration keeps it after switching modes.
        std::optional<QString> illustration;

        bool operator==(const Mode&) const = default;
    };

    struct PolicyText {
        QString textKey;
        // Its lower-case localised text is underlined within the policy text.
        QString termsKey;

        bool operator==(const PolicyText&) const = default;
    };

    // The main container's height (added to the screen's) and its bottom inset.
    struct KeyboardLayout {
        double heightConstant = 0;
        double bottomConstant = 0;

        bool operator==(const KeyboardLayout&) const = default;
    };

    static constexpr double textFieldHeight = 52;
    static constexpr double textFieldBorderWidth = 2;
    static constexpr double titleTop = 40;
    static constexpr double smallButtonFontSize = 14;
    static constexpr double policyFontSize = 11;
    // Each of the two steps of the reveal: the layout, then the fade.
    static constexpr double revealDuration = 0.175;

    static Mode mode(AuthenticationType type, bool textFieldsShowing, const P& p = P::current());
    // The illustration every screen starts with.
    static QString signupIllustration(const P& p = P::current());
    static PolicyText policyText(const P& p = P::current());
    // Start and length of the first occurrence of the lower-case terms in the policy text; none
    // when the terms are empty or absent, and then nothing is underlined.
    static std::optional<std::pair<qsizetype, qsizetype>> termsRange(const QString& policy,
                                                                     const QString& terms);
    // The revealed text-field container: the or-rule, the two fields and the room between them.
    static double textFieldContainerHeight(double orRuleHeight);
    // With the keyboard up the main container gives up the free space around the illustration
    // and sits on the scroll view's bottom; without it the tab bar's height is kept clear.
    static KeyboardLayout keyboardLayout(double keyboardHeight, double maximumSpacing,
                                         double tabBarHeight);
};

} // namespace quillo
