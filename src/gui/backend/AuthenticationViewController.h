#pragma once

#include "gui/kit/KeyboardHandler.h"
#include "gui/kit/LMRSeparatorView.h"
#include "gui/kit/LMRViewController.h"

#include "core/app/AuthenticationFlow.h"
#include "core/app/AuthenticationScreenLook.h"

#include <memory>

class QGraphicsOpacityEffect;
class QLabel;
class QScrollArea;

namespace quillo {

class AspectFitImageView;
class LayoutConstraint;
class LinkButton;
class LMRButton;
class LMRTextField;
class ProgressOverlay;

// The screen through which a learner creates an account or logs in, by e-mail and password or
// through Facebook. From top to bottom: the mode's title, an illustration that takes whatever
// height is left, the policy text (a tap opens the privacy page, as Return and Space do once Tab
// has reached it), the Facebook button, the two fields (hidden at first), the green e-mail button
// and a row of small buttons that switch between signing up and logging in, with the
// forgotten-password link in login mode.
//
// The first tap on the green button only reveals the fields (a 0.175 s layout animation, then a
// 0.175 s fade) and then gives the e-mail field the focus, if the focus is still on the control
// that started the reveal or on nothing; after that it signs up or logs in, and a reveal of the
// fields already shown changes nothing. Return in the e-mail field moves to the
// password field; Return in the password field runs the mode's action. The requests, the input
// check, the alerts and the steps after a login belong to the AuthenticationFlow the screen makes
// (it holds the screen weakly); the screen has no close control and goes when its creator hears
// "userLoggedIn".
//
// Object names for tests: "authTitle", "authIllustration", "authPolicyText", "authFacebookButton",
// "authTextFields", "authOrRule", "authEmailField", "authPasswordField", "authLoginSignupButton",
// "authNoAccountButton", "authForgotPasswordButton", "authAccountButton", "authScrollView".
class AuthenticationViewController : public LMRViewController,
                                     public KeyboardHandlerDelegate,
                                     public LMRSeparatorViewDelegate {
    Q_OBJECT
public:
    using Look = AuthenticationScreenLook;

    static constexpr int smallButtonHeight = 30;
    // The room the small buttons' row keeps above and below them.
    static constexpr int buttonRowMargin = 8;
    // The illustration keeps this room from the screen's sides.
    static constexpr int illustrationSideMargin = 8;

    explicit AuthenticationViewController(AuthenticationType type = AuthenticationType::signup,
                                          QWidget* parent = nullptr);
    // A sign-up screen with the flag set: a factory, as a constructor taking a flag would also
    // take any pointer given as its parent.
    static AuthenticationViewController* initWithPresentInTabBar(bool presentInTabBar,
                                                                 QWidget* parent = nullptr);
    ~AuthenticationViewController() override;

    AuthenticationType type() const { return m_type; }
    // Set by a creator before the view loads; the screen changes it only through its switches.
    void setType(AuthenticationType type);
    bool presentedInTabBar() const { return m_presentedInTabBar; }
    // Hides the title; read when the view loads.
    void setPresentedInTabBar(bool presented) { m_presentedInTabBar = presented; }
    bool textFieldsShowing() const { return m_textFieldsShowing; }
    // The free height around the illustration, measured after the reveal.
    double maximumSpacing() const { return m_maximumSpacing; }

    // The buttons' actions.
    void showTextFields();
    void showLogin();
    void showSignup();
    void recoverPassword();
    void dismissKeyboard();
    void signUp();
    void logIn();
    void showFacebookLogin();

    // KeyboardHandlerDelegate.
    LayoutConstraint* bottomConstraint() override { return m_bottomLayoutConstraint; }
    void completion() override;
    std::optional<double> padding() override { return 0; }
    void setupUIFor(QSizeF keyboardSize) override;

    // LMRSeparatorViewDelegate: the policy text's page.
    void openWeb(const QUrl& url) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    // Keeps the focused field across the change and re-reads the device's metrics.
    void deviceProfileDidChange(const DeviceProfile& previous) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class FlowView;

    // Applies the mode: the titles, the buttons shown, the illustration and the green action.
    void setupForType();
    // The widths, fonts, texts and images that depend on the device.
    void applyDeviceLook();
    void setTitleText(const QString& text);
    void setPolicyText();
    void loginSignupButtonTapped();
    // A switch between logging in and signing up: the mode changes, and the switch pressed hides.
    void switchTo(AuthenticationType type);
    void layoutMainContainer();
    void measureMaximumSpacing();
    double tabBarHeight() const;
    LMRTextField* field(AuthenticationView::Field field) const;
    // The field being edited, if any.
    std::optional<AuthenticationView::Field> focusedField() const;

    AuthenticationType m_type;
    bool m_presentedInTabBar = false;
    bool m_textFieldsShowing = false;
    bool m_forcedIllustration = false;
    double m_maximumSpacing = 0;
    Look::ButtonAction m_loginSignupAction = Look::ButtonAction::showTextFields;

    std::shared_ptr<FlowView> m_flowView;
    std::shared_ptr<AuthenticationFlow> m_flow;
    KeyboardHandler* m_keyboardHandler;
    LayoutConstraint* m_bottomLayoutConstraint;
    LayoutConstraint* m_textFieldContainerConstraint;
    LayoutConstraint* m_mainContainerHeightConstraint;
    LayoutConstraint* m_mainContainerBottomConstraint;

    QScrollArea* m_containerScrollView = nullptr;
    QWidget* m_scrollContentView = nullptr;
    QWidget* m_mainContainerView = nullptr;
    QLabel* m_titleLabel = nullptr;
    QWidget* m_imageViewContainer = nullptr;
    AspectFitImageView* m_imageView = nullptr;
    LMRSeparatorView* m_privacyPolicySeparatorView = nullptr;
    QWidget* m_termsUnderline = nullptr;
    LMRButton* m_facebookButton = nullptr;
    QWidget* m_textFieldContainerView = nullptr;
    QGraphicsOpacityEffect* m_textFieldOpacity = nullptr;
    LMRSeparatorView* m_orSeparatorView = nullptr;
    LMRTextField* m_emailTextField = nullptr;
    LMRTextField* m_passwordTextField = nullptr;
    LMRButton* m_loginSignupButton = nullptr;
    QWidget* m_buttonContainerView = nullptr;
    LinkButton* m_noAccountButton = nullptr;
    LinkButton* m_forgotPasswordButton = nullptr;
    LinkButton* m_accountButton = nullptr;
    ProgressOverlay* m_hud = nullptr;
};

} // namespace quillo
