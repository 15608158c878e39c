/*
 * Turns the authentication type, whether the text fields are revealed and the device profile into
 * the screen's title keys, button action, illustrations, policy keys and keyboard layout
 * constants. Every function is static and keeps no state, so the screen can ask again whenever its
 * mode, fields or keyboard change.
 */
#include "core/app/AuthenticationScreenLook.h"

#include "core/constants/UIConstants.h"
#include "core/style/Device.h"

namespace quillo {

namespace {
// The narrow phone, the tablet (every idiom but the phone) or any other phone.
QString byDevice(const DeviceProfile& p, const char* small, const char* tablet, const char* phone) {
    // The narrow check comes first, so a narrow phone gets the small name whatever Device::iPhone
    // answers for it.
    if (Device::iPhoneNarrow(p))
        return QString::fromLatin1(small);
    return QString::fromLatin1(Device::iPhone(p) ? phone : tablet);
}
} // namespace

AuthenticationScreenLook::Mode AuthenticationScreenLook::mode(AuthenticationType type,
                                                              bool textFieldsShowing, const P& p) {
    Mode mode;
    const bool login = type == AuthenticationType::login;
    // A forced sign-up counts as not login here, so it takes the sign-up action, titles and
    // account button; only its illustration differs.
    if (!textFieldsShowing)
        mode.loginSignupAction = ButtonAction::showTextFields;
    else
        mode.loginSignupAction = login ? ButtonAction::logIn : ButtonAction::signUp;
    mode.loginSignupTitleKey =
        login ? QStringLiteral("LogInWithEmail") : QStringLiteral("SignUpWithEmail");
    mode.facebookTitleKey =
        login ? QStringLiteral("LogInWithFacebook") : QStringLiteral("SignUpWithFacebook");
    mode.titleKey = login ? QStringLiteral("WelcomeBack") : QStringLiteral("LetsCreateAccount");
    mode.showsLoginButtons = login;
    mode.showsAccountButton = !login;
    // Sign-up and login leave the illustration empty, so switching between them keeps whatever
    // picture is up.
    if (type == AuthenticationType::forcedSignup)
        mode.illustration = byDevice(p, "force-signup-illustration-small",
                                     "iPad-force-signup-illustration", "force-signup-illustration");
    return mode;
}

QString AuthenticationScreenLook::signupIllustration(const P& p) {
    return byDevice(p, "signup-illustration-small", "iPad-signup-illustration",
                    "signup-illustration");
}

AuthenticationScreenLook::PolicyText AuthenticationScreenLook::policyText(const P& p) {
    if (Device::iPhoneNarrow(p))
        return {QStringLiteral("SignUpPolicyTextShort"), QStringLiteral("Terms")};
    return {QStringLiteral("SignUpPolicyText"), QStringLiteral("TermsAndConditions")};
}

std::optional<std::pair<qsizetype, qsizetype>>
AuthenticationScreenLook::termsRange(const QString& policy, const QString& terms) {
    // Only the terms are lowered; the policy is searched as it stands, so "Terms" is looked for as
    // "terms" and a policy that writes it capitalised gives none.
    const QString lower = terms.toLower();
    if (lower.isEmpty())
        return std::nullopt;
    const qsizetype start = policy.indexOf(lower);
    if (start < 0)
        return std::nullopt;
    return std::pair(start, lower.size());
}

double AuthenticationScreenLook::textFieldContainerHeight(double orRuleHeight) {
    // For example an or-rule of 20 gives 104 + 20 plus the default padding.
    return 2 * textFieldHeight + UIConstants::defaultPadding + orRuleHeight;
}

AuthenticationScreenLook::KeyboardLayout
AuthenticationScreenLook::keyboardLayout(double keyboardHeight, double maximumSpacing,
                                         double tabBarHeight) {
    // Only an exact zero counts as no keyboard; a tab bar of 49 gives {-49, 49}, shrinking the
    // container by the bar and lifting it by as much.
    if (keyboardHeight == 0)
        return {-tabBarHeight, tabBarHeight};
    return {-maximumSpacing, 0};
}

} // namespace quillo
