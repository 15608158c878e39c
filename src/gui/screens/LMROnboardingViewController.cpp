#include "gui/screens/LMROnboardingViewController.h"

#include "gui/backend/AuthenticationViewController.h"
#include "gui/kit/AnimatableImageView.h"
#include "gui/kit/AnimatableLabel.h"
#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/Image.h"
#include "gui/kit/PageControl.h"

#include "core/platform/Localization.h"
#include "core/style/Color.h"
#include "core/style/Font.h"

#include <array>
#include <iterator>

namespace quillo {

namespace {
// The boxes that fly behind the phone picture rather than over it.
constexpr std::array boxesBelowPhone{3, 4, 6, 9, 10};
// The login page stays on page index 3 up to time 4 and on 4 from then on.
constexpr double loginPageChangeTime = 4;
} // namespace

LMROnboardingViewController::LMROnboardingViewController(OnboardingPages pages,
                                                         OnboardingTiming timing, QWidget* parent)
    : PagingScrollViewController(parent),
      m_handle(static_cast<OnboardingView*>(this), [](OnboardingView*) {}),
      m_flow(std::make_unique<OnboardingFlow>(m_handle, pages, timing)) {}

LMROnboardingViewController::~LMROnboardingViewController() = default;

void LMROnboardingViewController::loadView() {
    PagingScrollViewController::loadView();
    QPalette background = palette();
    background.setColor(QPalette::Window, Colors::qcolor(Color::background()));
    setPalette(background);
    setAutoFillBackground(true);
    setUp();
}

void LMROnboardingViewController::setUp() {
    m_animations = std::make_unique<OnboardingAnimations>();
    setupView();
    configureAnimation();
    setUpLoginView();
    m_flow->start();
    layoutContentView();
    // The first scroll callback sets every track to the surface's time.
    setContentOffset(contentOffset(), false);
}

AnimatableImageView* LMROnboardingViewController::addImageView(View view, const QString& name) {
    auto* imageView = new AnimatableImageView(Image::named(name), contentView());
    m_views[std::size_t(view)] = imageView;
    return imageView;
}

void LMROnboardingViewController::setupView() {
    const auto prefixed = [](const char* name) {
        return OnboardingFlow::prefixAssetName(QLatin1String(name));
    };

    auto* pageControl = new PageControl(contentView());
    pageControl->setObjectName(QStringLiteral("onboardingPageControl"));
    pageControl->setNumberOfPages(OnboardingPages::live().pageCount - 1);
    pageControl->setCurrentPage(0);
    pageControl->resize(OnboardingAnimations::pageControlSize.toSize());
    pageControl->setPageIndicatorTintColor(Colors::qcolor(Color::veryLightGray()));
    pageControl->setCurrentPageIndicatorTintColor(Colors::qcolor(Color::mediumGray()));
    connectPageControl(pageControl);
    m_views[std::size_t(View::pageControl)] = pageControl;

    addImageView(View::logo, OnboardingFlow::prefixAssetName(
                                 OnboardingFlow::sufixAssetName(QStringLiteral("onboarding-logo"))))
        ->setObjectName(QStringLiteral("onboardingLogo"));
    addImageView(View::keyboard, prefixed("keyboard-4"))
        ->setObjectName(QStringLiteral("onboardingKeyboard"));
    auto* phone = addImageView(View::iPhone, prefixed("onboarding-iphone"));
    phone->setObjectName(QStringLiteral("onboardingPhone"));
    addImageView(View::screen1, prefixed("onboarding-textbox-1"))
        ->setObjectName(QStringLiteral("onboardingTextBox1"));
    addImageView(View::screen2, prefixed("onboarding-textbox-2"))
        ->setObjectName(QStringLiteral("onboardingTextBox2"));
    addImageView(View::output, prefixed("onboarding-output"))
        ->setObjectName(QStringLiteral("onboardingOutput"));
    addImageView(View::visibleIf, prefixed("onboarding-visible-if"))
        ->setObjectName(QStringLiteral("onboardingVisibleIf"));

    // One sentence per page; named in full so that every key can be found in the sources.
    static const char* const labelKeys[] = {"onboardingString0", "onboardingString1",
                                            "onboardingString2", "onboardingString3"};
    static_assert(std::size(labelKeys) == OnboardingAnimations::labelCount);
    for (int index = 0; index < OnboardingAnimations::labelCount; ++index) {
        auto* label = new AnimatableLabel(
            Localization::localizedString(QString::fromLatin1(labelKeys[index])), contentView());
        label->setObjectName(QStringLiteral("onboardingLabel%1").arg(index));
        label->setFont(Fonts::qfont(Font::title()));
        label->setTextColor(Colors::qcolor(Color::title()));
        m_views[std::size_t(OnboardingAnimations::label(index))] = label;
    }

    for (int number = 1; number <= OnboardingAnimations::boxCount; ++number) {
        auto* box =
            addImageView(OnboardingAnimations::box(number),
                         OnboardingFlow::prefixAssetName(QStringLiteral("box%1").arg(number)));
        box->setObjectName(QStringLiteral("onboardingBox%1").arg(number));
        if (std::ranges::find(boxesBelowPhone, number) != boxesBelowPhone.end())
            box->stackUnder(phone);
    }

    for (int index = 0; index < OnboardingAnimations::viewCount; ++index)
        m_views[std::size_t(index)]->setVisible(!m_animations->isHidden(View(index)));
}

void LMROnboardingViewController::configureAnimation() {
    for (int index = 0; index < OnboardingAnimations::viewCount; ++index)
        animator().addAnimations(m_views[std::size_t(index)], m_animations->keyframes(View(index)));
    animator().addConstraintMultiplierAnimation(
        m_animations->screen1CenterMultiplier(), contentView(),
        [this](double constant) { m_screen1CenterY = constant; });
}

void LMROnboardingViewController::setUpLoginView() {
    m_login = new AuthenticationViewController(AuthenticationType::signup);
    setViewFromViewController(m_login);
    Keyframes pages;
    const double loginPage = m_flow->pages().loginPage;
    if (loginPage == OnboardingPages::live().loginPage) {
        pages.addKeyframe(loginPageChangeTime, loginPage);
        pages.addKeyframe(loginPageChangeTime, loginPage + 1);
    } else {
        pages.addKeyframe(0, loginPage);
    }
    animator().addPageAnimation(m_login, pages);
}

void LMROnboardingViewController::setViewFromViewController(LMRViewController* child) {
    child->setParent(contentView());
    addChildViewController(child);
    child->show();
    constraintFullScreenView(child);
}

void LMROnboardingViewController::constraintFullScreenView(QWidget* view) {
    if (!view->parentWidget())
        return;
    view->setGeometry(view->x(), 0, scrollView()->width(), scrollView()->height());
}

void LMROnboardingViewController::layoutContentView() {
    if (!m_animations)
        return;
    const int labelWidth = std::max(0, width() - int(OnboardingAnimations::labelWidthInset));
    OnboardingAnimations::Heights heights{};
    for (int index = 0; index < OnboardingAnimations::viewCount; ++index) {
        AnimatableView* view = m_views[std::size_t(index)];
        if (auto* label = qobject_cast<AnimatableLabel*>(view))
            label->sizeToFitWidth(labelWidth);
        heights[std::size_t(index)] = view->height();
    }
    const auto tops = m_animations->tops(contentView()->height(), heights, m_screen1CenterY);
    for (int index = 0; index < OnboardingAnimations::viewCount; ++index) {
        AnimatableView* view = m_views[std::size_t(index)];
        view->move(view->x(), int(std::lround(tops[std::size_t(index)])));
    }
    if (m_login)
        constraintFullScreenView(m_login);
}

void LMROnboardingViewController::scrollViewDidScroll() {
    m_flow->didScroll(time());
}

void LMROnboardingViewController::viewDidAppear(bool animated) {
    PagingScrollViewController::viewDidAppear(animated);
    m_flow->didAppear();
}

void LMROnboardingViewController::scrollToPage(double page, bool animated) {
    setContentOffset(page * pageWidth(), animated);
}

void LMROnboardingViewController::setScrollEnabled(bool enabled) {
    PagingScrollViewController::setScrollEnabled(enabled);
}

void LMROnboardingViewController::setPageControlHidden(bool hidden) {
    m_views[std::size_t(View::pageControl)]->setHidden(hidden);
}

void LMROnboardingViewController::setCurrentPageDot(int index) {
    static_cast<PageControl*>(m_views[std::size_t(View::pageControl)])->setCurrentPage(index);
}

void LMROnboardingViewController::showTypingPictures(const QString& keyboard,
                                                     const QString& textBox) {
    static_cast<AnimatableImageView*>(m_views[std::size_t(View::keyboard)])
        ->setImage(Image::named(keyboard));
    static_cast<AnimatableImageView*>(m_views[std::size_t(View::screen2)])
        ->setImage(Image::named(textBox));
}

bool LMROnboardingViewController::hasGoalPage() const {
    return false;
}

void LMROnboardingViewController::showGoalsForExperience(bool) {}

void LMROnboardingViewController::dismiss(bool animated) {
    // The tab bar may be dismissing it already on the same login; a second dismissal then does
    // nothing.
    if (LMRViewController* presenter = presentingViewController())
        presenter->dismissViewController(animated);
}

} // namespace quillo
