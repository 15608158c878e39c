/*
 * Builds the sign-up and login screen: a title, an illustration, the privacy text, a Facebook
 * button, an e-mail and password form revealed on demand, and the main button with small account
 * buttons under it. The screen only lays out and animates. The AuthenticationFlow made in the
 * constructor signs up, logs in and opens Facebook login, and it reaches back through FlowView.
 * loadView must build every widget before viewDidLoad sets delegates and applies the device look
 * and the type's mode. setupForType runs again whenever the type or the form's visibility changes,
 * and keyboard and tab bar constraints feed layoutMainContainer, which sizes the form inside a
 * scroll area.
 */
#include "gui/backend/AuthenticationViewController.h"

#include "gui/backend/AspectFitImageView.h"
#include "gui/kit/ProgressOverlay.h"

#include "gui/browse/TabBar.h"
#include "gui/browse/TabBarController.h"
#include "gui/kit/AnimationDurations.h"
#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/Image.h"
#include "gui/kit/KeyboardFocus.h"
#include "gui/kit/LMRButton.h"
#include "gui/kit/LMRTextField.h"
#include "gui/kit/LayoutConstraint.h"
#include "gui/kit/LinkButton.h"
#include "gui/kit/String.h"
#include "gui/kit/StyledTextLabel.h"
#include "gui/kit/View.h"

#include "core/analytics/AnalyticsService.h"
#include "core/constants/AnalyticsConstants.h"
#include "core/constants/GeneralConstants.h"
#include "core/constants/NetworkConstants.h"
#include "core/constants/UIConstants.h"
#include "core/platform/Localization.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QTimer>

#include <algorithm>

namespace quillo {

namespace {
using Field = AuthenticationView::Field;

const Color fieldTextColor = Color::title();
const Color policyColor = Color::lightGray();
// The default padding halved and truncated to whole points.
constexpr int halfPadding = int(UIConstants::defaultPadding / 2);
// The Facebook mark sits 8 points left of where it would stand, close to the title.
const ButtonContentLayout::Insets facebookButtonInsets{QMarginsF(-16, 0, 0, 0), QMarginsF()};

// A bordered white field of the look's fixed height, its placeholder taken from a localization
// key. It is returned without a parent, and the layout it is added to adopts it.
LMRTextField* textField(const char* objectName, const char* placeholderKey) {
    auto* field = new LMRTextField;
    field->setObjectName(QLatin1String(objectName));
    field->setBorderWidth(AuthenticationScreenLook::textFieldBorderWidth);
    field->setBorderColor(Colors::qcolor(Color::border()));
    field->setCornerRadius(UIConstants::buttonCornerRadius);
    field->setBackgroundColor(Qt::white);
    field->setTextColor(Colors::qcolor(fieldTextColor));
    field->setPlaceholderColor(Colors::qcolor(Color::lightGray()));
    field->setPlaceholderText(localized(QLatin1String(placeholderKey)));
    field->setFixedHeight(qRound(AuthenticationScreenLook::textFieldHeight));
    return field;
}

// A coloured action button. Its size is left to applyDeviceLook, which sets it for each device.
LMRButton* wideButton(const char* objectName, const Color& background) {
    auto* button = new LMRButton;
    button->setObjectName(QLatin1String(objectName));
    button->setBackgroundNormalColor(Colors::qcolor(background));
    button->setCornerRadius(UIConstants::buttonCornerRadius);
    button->setFont(Fonts::qfont(UIConstants::buttonFont()));
    button->setTitleNormalColor(Qt::white);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// A text-only link of the small button height, aligned within its share of the button row.
LinkButton* smallButton(const char* objectName, const char* titleKey, Qt::Alignment alignment) {
    auto* button = new LinkButton;
    button->setObjectName(QLatin1String(objectName));
    button->setText(localized(QLatin1String(titleKey)));
    button->setFont(
        Fonts::qfont(Font::mediumWithSize(AuthenticationScreenLook::smallButtonFontSize)));
    button->setTitleColor(Colors::qcolor(Color::mediumGray()));
    button->setTitleAlignment(alignment);
    button->setFixedHeight(AuthenticationViewController::smallButtonHeight);
    return button;
}
} // namespace

// The screen as its flow sees it. The flow holds this weakly and the screen owns it, so once the
// screen is gone the flow finds nothing; the guard covers the screen's own destruction.
class AuthenticationViewController::FlowView final : public AuthenticationView {
public:
    // The screen is held through a QPointer, and every method checks it before use.
    explicit FlowView(AuthenticationViewController* screen) : m_screen(screen) {}

    // nullopt tells the flow the screen is gone, which differs from an empty field.
    std::optional<QString> text(Field field) const override {
        if (!m_screen)
            return std::nullopt;
        return m_screen->field(field)->text();
    }
    void focus(Field field) override {
        if (!m_screen)
            return;
        // Selected, as a field entered with Tab is: what is typed next replaces what was wrong.
        LMRTextField* named = m_screen->field(field);
        KeyboardFocus::handFocusTo(named);
        named->selectAll();
    }
    void setLoginSignupButtonEnabled(bool enabled) override {
        if (m_screen)
            m_screen->m_loginSignupButton->setEnabled(enabled);
    }
    // False once the screen is gone.
    bool isProgressVisible() const override { return m_screen && m_screen->m_hud->isShowing(); }
    void showProgress() override {
        if (m_screen)
            m_screen->m_hud->showInView(m_screen);
    }
    void dismissProgress() override {
        if (m_screen)
            m_screen->m_hud->dismiss();
    }
    void endEditing() override {
        if (m_screen)
            m_screen->dismissKeyboard();
    }

protected:
    // Alerts from the flow go over this screen.
    void showAlert(const Alert& alert) override {
        if (m_screen)
            m_screen->presentAlert(alert);
    }

private:
    QPointer<AuthenticationViewController> m_screen;
};

// The flow is made from m_flowView, so m_flowView must be declared before m_flow for it to be set
// first. Widgets are not built here; loadView builds them, and the four constraints start at 0.
AuthenticationViewController::AuthenticationViewController(AuthenticationType type, QWidget* parent)
    : LMRViewController(parent), m_type(type), m_flowView(std::make_shared<FlowView>(this)),
      m_flow(AuthenticationFlow::create(m_flowView, type)),
      m_keyboardHandler(new KeyboardHandler(this)),
      m_bottomLayoutConstraint(new LayoutConstraint(0, this)),
      m_textFieldContainerConstraint(new LayoutConstraint(0, this)),
      m_mainContainerHeightConstraint(new LayoutConstraint(0, this)),
      m_mainContainerBottomConstraint(new LayoutConstraint(0, this)) {}

AuthenticationViewController*
AuthenticationViewController::initWithPresentInTabBar(bool presentInTabBar, QWidget* parent) {
    // Always starts as a sign-up screen. presentInTabBar later hides the title in viewDidLoad.
    auto* screen = new AuthenticationViewController(AuthenticationType::signup, parent);
    screen->setPresentedInTabBar(presentInTabBar);
    return screen;
}

AuthenticationViewController::~AuthenticationViewController() = default;

// Keeps the screen's type and the flow's in step. Callers run setupForType afterwards to show the
// change.
void AuthenticationViewController::setType(AuthenticationType type) {
    m_type = type;
    m_flow->setType(type);
}

// Builds every widget and layout once. Fixed widths and heights that depend on the device are left
// to applyDeviceLook.
void AuthenticationViewController::loadView() {
    QPalette background = palette();
    background.setColor(QPalette::Window, Colors::qcolor(Color::background()));
    setPalette(background);
    setAutoFillBackground(true);

    // The overlay belongs to the screen but covers it only when the flow asks.
    m_hud = new ProgressOverlay(this);
    m_hud->setText(localized(QStringLiteral("OneMomentPlease")));

    m_titleLabel = new QLabel;
    m_titleLabel->setObjectName(QStringLiteral("authTitle"));
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setWordWrap(true);
    QPalette titleColors = m_titleLabel->palette();
    titleColors.setColor(QPalette::WindowText, Colors::qcolor(Color::title()));
    m_titleLabel->setPalette(titleColors);
    // A hidden title keeps its room, so the layout is the same with or without it.
    QSizePolicy titlePolicy = m_titleLabel->sizePolicy();
    titlePolicy.setRetainSizeWhenHidden(true);
    m_titleLabel->setSizePolicy(titlePolicy);

    // The illustration sits in a container with side margins, and the container takes the column's
    // spare height.
    m_imageViewContainer = new QWidget;
    m_imageView = new AspectFitImageView;
    m_imageView->setObjectName(QStringLiteral("authIllustration"));
    auto* illustration = new QVBoxLayout(m_imageViewContainer);
    illustration->setContentsMargins(illustrationSideMargin, 0, illustrationSideMargin, 0);
    illustration->addWidget(m_imageView);

    m_privacyPolicySeparatorView = new LMRSeparatorView;
    m_privacyPolicySeparatorView->setObjectName(QStringLiteral("authPolicyText"));
    m_privacyPolicySeparatorView->setTintColor(Colors::qcolor(policyColor));
    m_privacyPolicySeparatorView->setUrl(GeneralConstants::privacyPolicyURL());
    m_privacyPolicySeparatorView->setCursor(Qt::PointingHandCursor);

    m_facebookButton = wideButton("authFacebookButton", Color::facebook());
    m_facebookButton->setButtonImage(Image::named(QStringLiteral("signup-facebook-icon")));
    m_facebookButton->setImageAndTitleInsets(facebookButtonInsets);
    connect(m_facebookButton, &QAbstractButton::clicked, this,
            &AuthenticationViewController::showFacebookLogin);

    m_orSeparatorView = new LMRSeparatorView;
    m_orSeparatorView->setObjectName(QStringLiteral("authOrRule"));
    m_orSeparatorView->setTintColor(Colors::qcolor(policyColor));
    m_orSeparatorView->setString(localized(QStringLiteral("OR")));
    m_emailTextField = textField("authEmailField", "YourEmailAddress");
    // Hints for input methods: e-mail characters, no capitals and no predictions.
    m_emailTextField->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase |
                                          Qt::ImhNoPredictiveText);
    m_passwordTextField = textField("authPasswordField", "YourPassword");
    m_passwordTextField->setEchoMode(QLineEdit::Password);
    // Its clear button shows while it is being edited.
    m_passwordTextField->installEventFilter(this);
    m_passwordTextField->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoAutoUppercase |
                                             Qt::ImhNoPredictiveText | Qt::ImhHiddenText);
    // Return in either field goes to the flow together with the field it came from.
    for (const Field which : {Field::email, Field::password}) {
        connect(field(which), &QLineEdit::returnPressed, this,
                [this, which] { m_flow->textFieldShouldReturn(which); });
    }

    // Hidden, 0 high and transparent until revealed; clipped while it grows.
    m_textFieldContainerView = new QWidget;
    m_textFieldContainerView->setObjectName(QStringLiteral("authTextFields"));
    // The container owns the effect. showTextFields fades its opacity from 0 to 1 once the height
    // has grown.
    m_textFieldOpacity = new QGraphicsOpacityEffect(m_textFieldContainerView);
    m_textFieldOpacity->setOpacity(0);
    m_textFieldContainerView->setGraphicsEffect(m_textFieldOpacity);
    auto* fields = new QVBoxLayout(m_textFieldContainerView);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(0);
    fields->addWidget(m_orSeparatorView);
    fields->addSpacing(halfPadding);
    fields->addWidget(m_emailTextField);
    // The stretch between the two fields takes any height the container has beyond what its items
    // need.
    fields->addStretch(1);
    fields->addWidget(m_passwordTextField);
    m_textFieldContainerView->setFixedHeight(0);
    m_textFieldContainerView->hide();
    // During the reveal, the constraint's shown value is the container's height. Each step lays
    // out the main container again, so the column grows with it.
    connect(m_textFieldContainerConstraint, &LayoutConstraint::shownConstantChanged, this,
            [this](double shown) {
                m_textFieldContainerView->setFixedHeight(qRound(shown));
                layoutMainContainer();
            });

    m_loginSignupButton = wideButton("authLoginSignupButton", Color::tavoGreen());
    connect(m_loginSignupButton, &QAbstractButton::clicked, this,
            &AuthenticationViewController::loginSignupButtonTapped);

    m_noAccountButton = smallButton("authNoAccountButton", "DontHaveAccount", Qt::AlignLeft);
    // The label shrinks its font rather than being cut off in its half of the row.
    m_noAccountButton->setAdjustsFontSizeToFitWidth(true);
    connect(m_noAccountButton, &QAbstractButton::clicked, this,
            &AuthenticationViewController::showSignup);
    m_forgotPasswordButton =
        smallButton("authForgotPasswordButton", "ForgotPassword", Qt::AlignRight);
    connect(m_forgotPasswordButton, &QAbstractButton::clicked, this,
            &AuthenticationViewController::recoverPassword);
    m_accountButton = smallButton("authAccountButton", "SignUpExistingAccount", Qt::AlignCenter);
    connect(m_accountButton, &QAbstractButton::clicked, this,
            &AuthenticationViewController::showLogin);
    // setupForType decides which small buttons show, and each visible one takes an equal share of
    // the row.
    m_buttonContainerView = new QWidget;
    auto* buttons = new QHBoxLayout(m_buttonContainerView);
    buttons->setContentsMargins(0, buttonRowMargin, 0, buttonRowMargin);
    buttons->setSpacing(0);
    buttons->addWidget(m_noAccountButton, 1);
    buttons->addWidget(m_forgotPasswordButton, 1);
    buttons->addWidget(m_accountButton, 1);

    // The main container is as high as the screen, so the illustration takes what is left.
    m_mainContainerView = new QWidget;
    const auto centred = Qt::AlignHCenter;
    auto* main = new QVBoxLayout(m_mainContainerView);
    main->setContentsMargins(0, qRound(Look::titleTop), 0, 0);
    main->setSpacing(0);
    main->addWidget(m_titleLabel, 0, centred);
    main->addSpacing(qRound(UIConstants::defaultPadding));
    // Stretch 1 makes the illustration container the only item in the column that grows.
    main->addWidget(m_imageViewContainer, 1);
    main->addSpacing(qRound(UIConstants::defaultPadding));
    main->addWidget(m_privacyPolicySeparatorView, 0, centred);
    main->addSpacing(qRound(UIConstants::defaultPadding));
    main->addWidget(m_facebookButton, 0, centred);
    main->addSpacing(halfPadding);
    main->addWidget(m_textFieldContainerView, 0, centred);
    main->addSpacing(halfPadding);
    main->addWidget(m_loginSignupButton, 0, centred);
    main->addWidget(m_buttonContainerView, 0, centred);

    m_scrollContentView = new QWidget;
    // The main container is a plain child of the scroll content, in no layout, so
    // layoutMainContainer sets its geometry by hand.
    m_mainContainerView->setParent(m_scrollContentView);
    m_containerScrollView = View::clearScrollArea(m_scrollContentView, false);
    m_containerScrollView->setObjectName(QStringLiteral("authScrollView"));
    // Tab goes to the fields and buttons, not to the form around them, which shows no focus.
    m_containerScrollView->setFocusPolicy(Qt::NoFocus);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(m_containerScrollView);
    // The bottom constraint drives the root layout's bottom margin.
    m_bottomLayoutConstraint->applyAsBottomMargin(root);
    // A change in either constraint's shown value lays out the main container again.
    for (LayoutConstraint* constraint :
         {m_mainContainerHeightConstraint, m_mainContainerBottomConstraint}) {
        connect(constraint, &LayoutConstraint::shownConstantChanged, this,
                &AuthenticationViewController::layoutMainContainer);
    }

    // A press that no control takes ends editing.
    m_mainContainerView->installEventFilter(this);
    // The viewport catches presses that fall outside the main container.
    m_containerScrollView->viewport()->installEventFilter(this);
}

// Runs after loadView, because the delegates and the device look need the built views.
void AuthenticationViewController::viewDidLoad() {
    m_keyboardHandler->setDelegate(this);
    m_privacyPolicySeparatorView->setDelegate(this);
    m_orSeparatorView->setDelegate(this);
    m_titleLabel->setHidden(m_presentedInTabBar);
    // With a tab bar 49 high on an 800-high screen, the main container becomes 751 high and the
    // scroll content 800.
    const double tabBar = tabBarHeight();
    m_mainContainerHeightConstraint->setConstant(-tabBar);
    m_mainContainerBottomConstraint->setConstant(tabBar);
    applyDeviceLook();
    setupForType();
}

void AuthenticationViewController::viewDidAppear(bool) {
    AnalyticsService::trackScreen(AnalyticsConstants::authenticationScreen());
}

// Sets everything that depends on the device profile, and runs again on each profile change.
void AuthenticationViewController::applyDeviceLook() {
    const int width = qRound(UIConstants::contentWidth());
    const QSize button = UIConstants::buttonSize().toSize();
    m_titleLabel->setFont(Fonts::qfont(Font::title()));
    m_titleLabel->setFixedWidth(width);
    // Set again so the title's height is measured at the new width and font.
    setTitleText(m_titleLabel->text());
    m_privacyPolicySeparatorView->setFixedWidth(width);
    setPolicyText();
    m_facebookButton->setFixedSize(button);
    m_textFieldContainerView->setFixedWidth(width);
    m_loginSignupButton->setFixedSize(button);
    m_buttonContainerView->setFixedWidth(width);
    // Fixed at its hint, so the rule takes none of the form's spare height.
    m_orSeparatorView->setFixedHeight(m_orSeparatorView->sizeHint().height());
    // The illustration of the same kind, drawn for this device.
    m_imageView->setImageName(
        m_forcedIllustration ? *Look::mode(AuthenticationType::forcedSignup, false).illustration
                             : Look::signupIllustration());
}

// The label's height is fixed to the text wrapped at the label's width, or 0 for no text, so
// everything below moves with the title.
void AuthenticationViewController::setTitleText(const QString& text) {
    m_titleLabel->setText(text);
    const double height =
        text.isEmpty()
            ? 0
            : String::sizeThatFitsWithWidth(text, m_titleLabel->width(), m_titleLabel->font())
                  .height();
    m_titleLabel->setFixedHeight(qRound(height));
}

void AuthenticationViewController::setPolicyText() {
    const Look::PolicyText keys = Look::policyText();
    const QString text = localized(keys.textKey);
    const TextAttributes attributes{Font::mediumWithSize(Look::policyFontSize), policyColor};
    m_privacyPolicySeparatorView->setSeparatorAttributedString(StyledText(text, attributes));
    // Fixed at the height the styled text needs at its current width.
    m_privacyPolicySeparatorView->setFixedHeight(m_privacyPolicySeparatorView->sizeHint().height());

    // Styled text has no underline, so a one-point rule of the text's colour goes under the
    // terms; a text without them gets none.
    StyledTextLabel* label = m_privacyPolicySeparatorView->separatorLabel();
    // Made once, as a child of the label, and kept across calls.
    if (!m_termsUnderline) {
        m_termsUnderline = new QWidget(label);
        m_termsUnderline->setObjectName(QStringLiteral("authTermsUnderline"));
        m_termsUnderline->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette colors = m_termsUnderline->palette();
        colors.setColor(QPalette::Window, Colors::qcolor(policyColor));
        m_termsUnderline->setPalette(colors);
        m_termsUnderline->setAutoFillBackground(true);
    }
    // termsRange gives the terms' start and length within text, or nothing when they are not
    // found; then the rule is hidden.
    const auto range = Look::termsRange(text, localized(keys.termsKey));
    m_termsUnderline->setVisible(range.has_value());
    if (!range)
        return;
    // Measured with the policy font as one line from the label's left edge. For "Read our Terms"
    // with the terms at 9, length 5, left is the advance of "Read our " and length that of
    // "Terms".
    const QFontMetricsF metrics(Fonts::qfont(*attributes.font));
    const double left = metrics.horizontalAdvance(text.left(range->first));
    const double length = metrics.horizontalAdvance(text.mid(range->first, range->second));
    // The rule's top is the baseline plus the font's underline offset.
    const double top = metrics.ascent() + metrics.underlinePos();
    m_termsUnderline->setGeometry(qRound(left), qRound(top), qRound(length),
                                  std::max(1, qRound(metrics.lineWidth())));
}

void AuthenticationViewController::setupForType() {
    // The mode depends on the type and on whether the fields are showing. It sets the button
    // titles and action, the title, which small buttons show and any illustration of its own.
    const Look::Mode mode = Look::mode(m_type, m_textFieldsShowing);
    m_loginSignupAction = mode.loginSignupAction;
    m_loginSignupButton->setButtonTitle(localized(mode.loginSignupTitleKey));
    m_facebookButton->setButtonTitle(localized(mode.facebookTitleKey));
    setTitleText(localized(mode.titleKey));
    m_noAccountButton->setVisible(mode.showsLoginButtons);
    m_forgotPasswordButton->setVisible(mode.showsLoginButtons);
    m_accountButton->setVisible(mode.showsAccountButton);
    // A mode's own illustration is kept; the flag makes applyDeviceLook draw the forced sign-up
    // illustration from then on.
    if (mode.illustration) {
        m_imageView->setImageName(*mode.illustration);
        m_forcedIllustration = true;
    }
}

void AuthenticationViewController::loginSignupButtonTapped() {
    // Dispatches on the action that the last setupForType chose.
    switch (m_loginSignupAction) {
    case Look::ButtonAction::showTextFields:
        showTextFields();
        break;
    case Look::ButtonAction::signUp:
        signUp();
        break;
    case Look::ButtonAction::logIn:
        logIn();
        break;
    }
}

void AuthenticationViewController::showTextFields() {
    // Builds the view first if needed, so it works when called before the screen has been shown.
    loadViewIfNeeded();
    // The first field takes the keys once the form is in, unless it was in already or the focus
    // has gone on from the control that started the reveal meanwhile.
    const bool revealing = !m_textFieldsShowing;
    const QPointer<QWidget> starter = window()->focusWidget();
    m_textFieldContainerView->show();
    // This runs with m_textFieldsShowing still false. setupForType runs again once the fade ends.
    setupForType();
    // The target height depends on the or-rule's measured height.
    const double height = Look::textFieldContainerHeight(m_orSeparatorView->height());
    // The height grows first; only when it has finished is the spacing measured at the full layout
    // and the fade started.
    m_textFieldContainerConstraint->animateToConstant(
        height, Look::revealDuration, this, [this, revealing, starter] {
            measureMaximumSpacing();
            // Parented to the screen and deleted once it stops.
            auto* fade = new QPropertyAnimation(m_textFieldOpacity, "opacity", this);
            fade->setDuration(AnimationDurations::fromSeconds(Look::revealDuration));
            fade->setEndValue(1.0);
            connect(fade, &QPropertyAnimation::finished, this, [this, revealing, starter] {
                // Opaque, the fields need the effect no more; its picture of them would stay
                // behind where the form scrolls.
                m_textFieldOpacity->setEnabled(false);
                m_textFieldsShowing = true;
                setupForType();
                const QWidget* focused = window()->focusWidget();
                // A call while the fields already show animates to the same height and fades
                // again, but hands over no focus.
                if (revealing && (!focused || focused == starter))
                    KeyboardFocus::handFocusTo(field(Field::email));
            });
            fade->start(QAbstractAnimation::DeleteWhenStopped);
        });
}

// Forces both layouts so the sizes are current before reading them. The spare height is the
// illustration container's height less the drawn image's: a 300-high container with a 220-high
// image gives 80. setupUIFor passes this to the keyboard layout.
void AuthenticationViewController::measureMaximumSpacing() {
    m_mainContainerView->layout()->activate();
    m_imageViewContainer->layout()->activate();
    m_maximumSpacing = m_imageViewContainer->height() - m_imageView->imageRect().height();
}

void AuthenticationViewController::showLogin() {
    switchTo(AuthenticationType::login);
    // Login needs the fields, so it reveals them after switching; sign-up leaves them as they are.
    showTextFields();
}

void AuthenticationViewController::showSignup() {
    switchTo(AuthenticationType::signup);
}

void AuthenticationViewController::switchTo(AuthenticationType type) {
    // The focus would go on from the hidden switch to whatever comes next: with the fields
    // shown, the e-mail field takes it instead, ringed if the switch was, to type on.
    const bool ringed = KeyboardFocus::showsRing(QApplication::focusWidget());
    setType(type);
    setupForType();
    if (m_textFieldsShowing)
        KeyboardFocus::giveFocus(field(Field::email), ringed);
}

void AuthenticationViewController::recoverPassword() {
    // Without an address, nothing opens.
    if (const std::optional<QUrl> address = NetworkConstants::forgotPasswordURL())
        openWebsiteWithUrl(*address);
}

void AuthenticationViewController::dismissKeyboard() {
    QWidget* focused = QApplication::focusWidget();
    // Only focus inside this screen is cleared, so a widget elsewhere in the window keeps its
    // focus.
    if (focused && isAncestorOf(focused))
        focused->clearFocus();
}

void AuthenticationViewController::signUp() {
    loadViewIfNeeded();
    m_flow->signUp();
}

void AuthenticationViewController::logIn() {
    loadViewIfNeeded();
    m_flow->logIn();
}

void AuthenticationViewController::showFacebookLogin() {
    loadViewIfNeeded();
    m_flow->showFacebookLogin();
}

void AuthenticationViewController::completion() {
    // Scrolls just far enough that the button row is in view.
    m_containerScrollView->ensureWidgetVisible(m_buttonContainerView, 0, 0);
}

void AuthenticationViewController::setupUIFor(QSizeF keyboardSize) {
    // Turns the keyboard height, the spare spacing and the tab bar height into the two
    // constraints, whose shown values feed layoutMainContainer.
    const Look::KeyboardLayout layout =
        Look::keyboardLayout(keyboardSize.height(), m_maximumSpacing, tabBarHeight());
    m_mainContainerHeightConstraint->setConstant(layout.heightConstant);
    m_mainContainerBottomConstraint->setConstant(layout.bottomConstant);
}

void AuthenticationViewController::openWeb(const QUrl& url) {
    openWebsiteWithUrl(url);
}

void AuthenticationViewController::deviceProfileDidChange(const DeviceProfile&) {
    // The focused field is noted before the keyboard is dismissed, so that the same field can get
    // focus back afterwards.
    const std::optional<Field> focused = focusedField();
    // The field gets its ring back if the keyboard had led there.
    const bool ringed = focused && KeyboardFocus::showsRing(field(*focused));
    dismissKeyboard();
    applyDeviceLook();
    // Once the new layout has been applied, as a rotation's completion.
    QTimer::singleShot(0, this, [this, focused, ringed] {
        measureMaximumSpacing();
        if (focused)
            KeyboardFocus::giveFocus(field(*focused), ringed);
    });
}

void AuthenticationViewController::resizeEvent(QResizeEvent* event) {
    LMRViewController::resizeEvent(event);
    // Before loadView has run, there are no containers to lay out.
    if (isViewLoaded())
        layoutMainContainer();
}

void AuthenticationViewController::layoutMainContainer() {
    // As high as the screen above the keyboard, or as the form where that is less: the form then
    // scrolls rather than laying its fields over one another.
    const int height =
        std::max(qRound(this->height() + m_mainContainerHeightConstraint->shownConstant()),
                 m_mainContainerView->minimumSizeHint().height());
    m_mainContainerView->setGeometry(0, 0, width(), height);
    m_scrollContentView->resize(width(),
                                height + qRound(m_mainContainerBottomConstraint->shownConstant()));
}

bool AuthenticationViewController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_passwordTextField) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            // Another window or a popup taking the keys for a while ends no editing.
            const auto* focus = static_cast<QFocusEvent*>(event);
            // Focus lost to another window or a popup leaves the clear button shown; any other
            // focus change shows it only while focus is in.
            if (focus->gotFocus() || (focus->reason() != Qt::ActiveWindowFocusReason &&
                                      focus->reason() != Qt::PopupFocusReason))
                m_passwordTextField->setClearButtonEnabled(focus->gotFocus());
        }
    } else if (event->type() == QEvent::MouseButtonPress) {
        dismissKeyboard();
    }
    // The filter observes only; no event is consumed here.
    return LMRViewController::eventFilter(watched, event);
}

double AuthenticationViewController::tabBarHeight() const {
    // The nearest TabBarController up the parent chain decides the height: 0 if there is none or
    // its bar is hidden.
    for (LMRViewController* parent = parentViewController(); parent;
         parent = parent->parentViewController()) {
        if (const auto* tabs = qobject_cast<TabBarController*>(parent)) {
            const TabBar* bar = tabs->tabBar();
            return bar && !bar->isHidden() ? bar->height() : 0;
        }
    }
    return 0;
}

LMRTextField* AuthenticationViewController::field(Field which) const {
    // Any field other than e-mail maps to the password field.
    return which == Field::email ? m_emailTextField : m_passwordTextField;
}

// nullopt when neither field has focus.
std::optional<Field> AuthenticationViewController::focusedField() const {
    for (const Field which : {Field::email, Field::password}) {
        if (field(which)->hasFocus())
            return which;
    }
    return std::nullopt;
}

} // namespace quillo
