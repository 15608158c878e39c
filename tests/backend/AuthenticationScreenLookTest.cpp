/*
 * Checks the pure text, button and layout decisions of AuthenticationScreenLook without building
 * any screen: the keys, buttons and action for each mode, the illustration and policy names for
 * each device, where the terms phrase is underlined, and the keyboard offsets. Each test walks a
 * table of cases under SCOPED_TRACE, so a failing row names itself. The device profiles are
 * file-level constants that every test shares.
 */
#include "core/app/AuthenticationScreenLook.h"
#include "support/TestEnvironment.h"

using namespace quillo;
using Look = AuthenticationScreenLook;
using Action = Look::ButtonAction;

namespace {

const DeviceProfile phone = DeviceProfile::phone();
// At 320 by 568 points this is the narrow case, which switches to the small illustrations and the
// short policy text.
const DeviceProfile narrowPhone = DeviceProfile::phone(320, 568);
const DeviceProfile widePhone = DeviceProfile::phone(414, 736);
// The default tablet size; the second test also builds a 320-point tablet to show that width alone
// does not make it narrow.
const DeviceProfile tablet = DeviceProfile::tablet();

// One row per type and text-field state: the expected action, the three text keys, and whether the
// login buttons show, with the account button expected to be the opposite.
struct ModeCase {
    AuthenticationType type;
    bool textFieldsShowing;
    Action action;
    const char* buttonKey;
    const char* facebookKey;
    const char* titleKey;
    bool loginButtons;
};

TEST(AuthenticationScreenLook, EachModeHasItsTextsButtonsAndGreenAction) {
    using T = AuthenticationType;
    const ModeCase cases[] = {
        {T::signup, false, Action::showTextFields, "SignUpWithEmail", "SignUpWithFacebook",
         "LetsCreateAccount", false},
        {T::signup, true, Action::signUp, "SignUpWithEmail", "SignUpWithFacebook",
         "LetsCreateAccount", false},
        {T::forcedSignup, false, Action::showTextFields, "SignUpWithEmail", "SignUpWithFacebook",
         "LetsCreateAccount", false},
        {T::forcedSignup, true, Action::signUp, "SignUpWithEmail", "SignUpWithFacebook",
         "LetsCreateAccount", false},
        {T::login, false, Action::showTextFields, "LogInWithEmail", "LogInWithFacebook",
         "WelcomeBack", true},
        {T::login, true, Action::logIn, "LogInWithEmail", "LogInWithFacebook", "WelcomeBack", true},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " fields " << c.textFieldsShowing);
        // Every mode row uses the ordinary phone, so device-dependent choices are checked only in
        // the next test.
        const Look::Mode mode = Look::mode(c.type, c.textFieldsShowing, phone);
        EXPECT_EQ(mode.loginSignupAction, c.action);
        EXPECT_EQ(mode.loginSignupTitleKey, QLatin1String(c.buttonKey));
        EXPECT_EQ(mode.facebookTitleKey, QLatin1String(c.facebookKey));
        EXPECT_EQ(mode.titleKey, QLatin1String(c.titleKey));
        EXPECT_EQ(mode.showsLoginButtons, c.loginButtons);
        // showsAccountButton must be the negation of showsLoginButtons in every row, so login
        // hides the account button and both sign-up types show it.
        EXPECT_NE(mode.showsAccountButton, c.loginButtons);
        // Only the forced sign-up puts up an illustration of its own; the others keep theirs.
        EXPECT_EQ(mode.illustration.has_value(), c.type == T::forcedSignup);
    }
}

TEST(AuthenticationScreenLook, IllustrationsAndPolicyTextFollowTheDevice) {
    struct Case {
        DeviceProfile profile;
        const char* signup;
        const char* forced;
        const char* policy;
        const char* terms;
    };
    const Case cases[] = {
        {phone, "signup-illustration", "force-signup-illustration", "SignUpPolicyText",
         "TermsAndConditions"},
        {widePhone, "signup-illustration", "force-signup-illustration", "SignUpPolicyText",
         "TermsAndConditions"},
        {narrowPhone, "signup-illustration-small", "force-signup-illustration-small",
         "SignUpPolicyTextShort", "Terms"},
        {tablet, "iPad-signup-illustration", "iPad-force-signup-illustration", "SignUpPolicyText",
         "TermsAndConditions"},
        // A tablet 320 points wide is still a tablet.
        {DeviceProfile::tablet(320, 1024), "iPad-signup-illustration",
         "iPad-force-signup-illustration", "SignUpPolicyText", "TermsAndConditions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signup);
        EXPECT_EQ(Look::signupIllustration(c.profile), QLatin1String(c.signup));
        // Only forcedSignup yields an illustration from mode(), so the forced-signup name is read
        // from there rather than through a function of its own.
        EXPECT_EQ(Look::mode(AuthenticationType::forcedSignup, false, c.profile).illustration,
                  QLatin1String(c.forced));
        EXPECT_EQ(Look::policyText(c.profile),
                  (Look::PolicyText{QLatin1String(c.policy), QLatin1String(c.terms)}));
    }
}

TEST(AuthenticationScreenLook, TheFirstLowerCaseTermsAreUnderlinedOrNothing) {
    using Range = std::optional<std::pair<qsizetype, qsizetype>>;
    // "By signing up you accept our " is 29 characters, and "terms and conditions" is 20, which
    // gives the expected (29, 20).
    const QString policy = QStringLiteral("By signing up you accept our terms and conditions.");
    const struct {
        QString text;
        QString terms;
        Range range;
    } cases[] = {
        {policy, QStringLiteral("Terms and Conditions"), std::pair(qsizetype(29), qsizetype(20))},
        {QStringLiteral("terms, and terms"), QStringLiteral("Terms"), std::pair(0, 5)},
        // The text must hold the lower-case form; a capitalised one is not found.
        {QStringLiteral("Read our Terms"), QStringLiteral("Terms"), std::nullopt},
        {policy, QStringLiteral("Nutzungsbedingungen"), std::nullopt},
        {policy, QString(), std::nullopt},
        {QString(), QStringLiteral("Terms"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " / " + c.terms.toStdString());
        // termsRange gives the start and length of the first match of the lower-cased terms, so
        // "terms, and terms" yields (0, 5); empty text, empty terms or no match gives nullopt.
        EXPECT_EQ(Look::termsRange(c.text, c.terms), c.range);
    }
}

TEST(AuthenticationScreenLook, TheKeyboardTakesTheFreeSpaceAndItsAbsenceKeepsTheTabBarClear) {
    // With a 216-point keyboard the first value is the negated 120 and the second is 0; with no
    // keyboard, the 49 becomes both the negative offset and the inset, and a 0 there gives zero
    // for both.
    EXPECT_EQ(Look::keyboardLayout(216, 120, 49), (Look::KeyboardLayout{-120, 0}));
    EXPECT_EQ(Look::keyboardLayout(0, 120, 49), (Look::KeyboardLayout{-49, 49}));
    EXPECT_EQ(Look::keyboardLayout(0, 120, 0), (Look::KeyboardLayout{0, 0}));
    // Fixed parts of 52, 52 and 16 make 120, plus the argument, so 14 gives 134.
    EXPECT_EQ(Look::textFieldContainerHeight(14), 52 + 52 + 16 + 14);
}

} // namespace
