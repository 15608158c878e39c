/*
 * Drives the onboarding pages on a paging scroll surface. Each picture, label and page dot is a
 * view whose motion comes from keyframe tracks tied to the scroll position, while OnboardingFlow
 * holds the pages and timing and decides each step. The controller acts as the flow's view through
 * a handle to itself that does not own it, and builds the question pages and the course grid only
 * when the flow asks for them. loadView runs setUp, which creates the animations, adds the views,
 * registers their tracks, adds the signup page, starts the flow and lays everything out. Each
 * layout pass fits the views to the content height and then places the full-screen pages and the
 * grid.
 */
#include "gui/screens/LMROnboardingViewController.h"

#include "gui/backend/AuthenticationViewController.h"
#include "gui/kit/AnimatableImageView.h"
#include "gui/kit/AnimatableLabel.h"
#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/Image.h"
#include "gui/kit/LMRButton.h"
#include "gui/kit/LMRCollectionView.h"
#include "gui/kit/LMRCollectionViewFlowLayout.h"
#include "gui/kit/PageControl.h"
#include "gui/screens/CourseSelectionView.h"
#include "gui/screens/LMROnboardingCollectionViewCell.h"
#include "gui/screens/OnboardingGoalView.h"
#include "gui/screens/PreviousExperienceView.h"

#include "core/constants/UIConstants.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/Localization.h"
#include "core/style/Color.h"
#include "core/style/Font.h"

#include <QLabel>

#include <array>
#include <iterator>

namespace quillo {

namespace {
// The boxes that fly behind the phone picture rather than over it.
constexpr std::array boxesBelowPhone{3, 4, 6, 9, 10};
// The login page stays on page index 3 up to time 4 and on 4 from then on.
constexpr double loginPageChangeTime = 4;
// The course grid: the gaps between its tiles, the grid's distance from the label above and the
// buttons below, and the gap between the two buttons.
constexpr double tileSpacing = 10;
constexpr double gridSpacing = 16;
constexpr double skipFontSize = 14;
} // namespace

// The handle's deleter does nothing, so the flow can share a pointer to this controller without
// ever deleting it.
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
    // setUp comes after the base view is built because every view is added to contentView.
    setUp();
}

void LMROnboardingViewController::setUp() {
    // m_animations also marks that setup has run: layoutContentView and deviceProfileDidChange
    // return early while it is null.
    m_animations = std::make_unique<OnboardingAnimations>();
    setupView();
    // configureAnimation reads m_views, so setupView must have filled every slot first.
    configureAnimation();
    setUpLoginView();
    m_flow->start();
    // Layout comes after start, so it also places any full-screen pages or grid the flow has added
    // by then.
    layoutContentView();
    // The first scroll callback sets every track to the surface's time.
    setContentOffset(contentOffset(), false);
}

AnimatableImageView* LMROnboardingViewController::addImageView(View view, const QString& name) {
    auto* imageView = new AnimatableImageView(Image::named(name), contentView());
    // Each view is stored at its View enumerator's index; configureAnimation and layoutContentView
    // walk the array by that index.
    m_views[std::size_t(view)] = imageView;
    return imageView;
}

void LMROnboardingViewController::setupView() {
    const auto prefixed = [](const char* name) {
        return OnboardingFlow::prefixAssetName(QLatin1String(name));
    };

    auto* pageControl = new PageControl(contentView());
    pageControl->setObjectName(QStringLiteral("onboardingPageControl"));
    // The dot count comes from the live page set, one fewer than its page count, whatever pages
    // this controller was given.
    pageControl->setNumberOfPages(OnboardingPages::live().pageCount - 1);
    pageControl->setCurrentPage(0);
    pageControl->resize(OnboardingAnimations::pageControlSize.toSize());
    pageControl->setPageIndicatorTintColor(Colors::qcolor(Color::veryLightGray()));
    pageControl->setCurrentPageIndicatorTintColor(Colors::qcolor(Color::mediumGray()));
    connectPageControl(pageControl);
    m_views[std::size_t(View::pageControl)] = pageControl;

    // The logo name gets the suffix first and then the prefix; the other pictures get only the
    // prefix.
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
    // The assertion keeps the key list and labelCount in step at compile time.
    static_assert(std::size(labelKeys) == OnboardingAnimations::labelCount);
    for (int index = 0; index < OnboardingAnimations::labelCount; ++index) {
        auto* label = new AnimatableLabel(
            Localization::localizedString(QString::fromLatin1(labelKeys[index])), contentView());
        label->setObjectName(QStringLiteral("onboardingLabel%1").arg(index));
        label->setFont(Fonts::qfont(Font::title()));
        label->setTextColor(Colors::qcolor(Color::title()));
        // Each label goes into the slot that OnboardingAnimations::label gives for its index.
        m_views[std::size_t(OnboardingAnimations::label(index))] = label;
    }

    // Boxes are numbered from 1 up to and including boxCount, and their asset names use those
    // numbers.
    for (int number = 1; number <= OnboardingAnimations::boxCount; ++number) {
        auto* box =
            addImageView(OnboardingAnimations::box(number),
                         OnboardingFlow::prefixAssetName(QStringLiteral("box%1").arg(number)));
        box->setObjectName(QStringLiteral("onboardingBox%1").arg(number));
        // Boxes 3, 4, 6, 9 and 10 go behind the phone picture; the others stay above it because
        // siblings made later are drawn on top.
        if (std::ranges::find(boxesBelowPhone, number) != boxesBelowPhone.end())
            box->stackUnder(phone);
    }
}

void LMROnboardingViewController::deviceProfileDidChange(const DeviceProfile& previous) {
    PagingScrollViewController::deviceProfileDidChange(previous);
    // Before setUp has run there are no views to lay out.
    if (!m_animations)
        return;
    layoutContentView();
}

void LMROnboardingViewController::configureAnimation() {
    for (int index = 0; index < OnboardingAnimations::viewCount; ++index) {
        // The track is held as a local value so that the fourth label's page track can be replaced
        // before it is registered.
        ViewKeyframes keyframes = m_animations->keyframes(View(index));
        // The fourth label heads the course grid, or else the login page; with the question
        // pages in between, the login page is no longer page 3.
        if (View(index) == OnboardingAnimations::label(3)) {
            const OnboardingPages& pages = m_flow->pages();
            // With a course grid on page 6 the label gets one page keyframe at time 6 with value
            // 6; without a grid the login page index takes the grid's place.
            const int page = pages.courseGridPage.value_or(pages.loginPage);
            keyframes.page = Keyframes();
            keyframes.page.addKeyframe(page, page);
        }
        animator().addAnimations(m_views[std::size_t(index)], keyframes);
    }
    // The callback stores the animated constant, and layoutContentView passes it to tops to place
    // the views around the first text box.
    animator().addConstraintMultiplierAnimation(
        m_animations->screen1CenterMultiplier(), contentView(),
        [this](double constant) { m_screen1CenterY = constant; });
}

void LMROnboardingViewController::setUpLoginView() {
    m_login = new AuthenticationViewController(AuthenticationType::signup);
    setViewFromViewController(m_login);
    Keyframes pages;
    const double loginPage = m_flow->pages().loginPage;
    // Only the live page set gets the two keyframes at the change time, one with loginPage and one
    // with loginPage + 1; any other set keeps the login view on its page from time 0.
    if (loginPage == OnboardingPages::live().loginPage) {
        pages.addKeyframe(loginPageChangeTime, loginPage);
        pages.addKeyframe(loginPageChangeTime, loginPage + 1);
    } else {
        pages.addKeyframe(0, loginPage);
    }
    animator().addPageAnimation(m_login, pages);
}

void LMROnboardingViewController::setViewFromViewController(LMRViewController* child) {
    // Reparenting into the scrolling content makes the child move with the pages.
    child->setParent(contentView());
    addChildViewController(child);
    child->show();
    constraintFullScreenView(child);
}

void LMROnboardingViewController::constraintFullScreenView(QWidget* view) {
    // A view with no parent is left as it is.
    if (!view->parentWidget())
        return;
    // The current x is kept, and the view is moved to the top and sized to exactly one page of the
    // scroll view.
    view->setGeometry(view->x(), 0, scrollView()->width(), scrollView()->height());
}

void LMROnboardingViewController::layoutContentView() {
    if (!m_animations)
        return;
    // Labels get the view width less a fixed inset, never less than 0.
    const int labelWidth = std::max(0, width() - int(OnboardingAnimations::labelWidthInset));
    const double contentHeight = contentView()->height();
    OnboardingAnimations::Heights ownHeights{};
    for (int index = 0; index < OnboardingAnimations::viewCount; ++index) {
        AnimatableView* view = m_views[std::size_t(index)];
        // Labels are first sized to their wrapped text, so the heights collected below are their
        // real heights.
        if (auto* label = qobject_cast<AnimatableLabel*>(view))
            label->sizeToFitWidth(labelWidth);
        // Pictures give their natural height from sizeHint and every other view its current
        // height; fit uses these to choose a picture scale and whether the sentences are shown.
        ownHeights[std::size_t(index)] =
            qobject_cast<AnimatableImageView*>(view) ? view->sizeHint().height() : view->height();
    }
    const OnboardingAnimations::Fit fit = m_animations->fit(contentHeight, ownHeights);
    // The sentences of the introduction's pages; the fourth heads a page of its own.
    for (int index = 0; index < OnboardingAnimations::labelCount - 1; ++index)
        m_views[std::size_t(OnboardingAnimations::label(index))]->setVisible(fit.sentencesShown);
    OnboardingAnimations::Heights heights{};
    for (int index = 0; index < OnboardingAnimations::viewCount; ++index) {
        AnimatableView* view = m_views[std::size_t(index)];
        if (qobject_cast<AnimatableImageView*>(view))
            view->resize((QSizeF(view->sizeHint()) * fit.pictureScale).toSize());
        heights[std::size_t(index)] = view->height();
    }
    // tops gets the scaled heights and the first text box's centre constant, and only the vertical
    // position of each view is changed here.
    const auto tops = m_animations->tops(contentHeight, heights, m_screen1CenterY, fit);
    for (int index = 0; index < OnboardingAnimations::viewCount; ++index) {
        AnimatableView* view = m_views[std::size_t(index)];
        view->move(view->x(), int(std::lround(tops[std::size_t(index)])));
    }
    if (m_login)
        constraintFullScreenView(m_login);
    // std::as_const keeps the range-for from detaching the list.
    for (QWidget* page : std::as_const(m_fullScreenPages))
        constraintFullScreenView(page);
    // The grid is laid out last because it is placed below the fourth label, which has just moved.
    layoutCollectionView();
}

void LMROnboardingViewController::scrollViewDidScroll() {
    // Each scroll passes the surface's current time to the flow.
    m_flow->didScroll(time());
}

void LMROnboardingViewController::viewDidAppear(bool animated) {
    PagingScrollViewController::viewDidAppear(animated);
    m_flow->didAppear();
}

void LMROnboardingViewController::scrollToPage(double page, bool animated) {
    // For example, page 2.5 with a page width of 400 scrolls to offset 1000.
    setContentOffset(page * pageWidth(), animated);
}

void LMROnboardingViewController::setScrollEnabled(bool enabled) {
    PagingScrollViewController::setScrollEnabled(enabled);
}

void LMROnboardingViewController::setPageControlHidden(bool hidden) {
    m_views[std::size_t(View::pageControl)]->setHidden(hidden);
}

void LMROnboardingViewController::setCurrentPageDot(int index) {
    // The cast holds because the pageControl slot is filled with the PageControl made in
    // setupView.
    static_cast<PageControl*>(m_views[std::size_t(View::pageControl)])->setCurrentPage(index);
}

void LMROnboardingViewController::showTypingPictures(const QString& keyboard,
                                                     const QString& textBox) {
    // The keyboard picture goes to the keyboard view, and the text box picture goes to the second
    // screen view.
    static_cast<AnimatableImageView*>(m_views[std::size_t(View::keyboard)])
        ->setImage(Image::named(keyboard));
    static_cast<AnimatableImageView*>(m_views[std::size_t(View::screen2)])
        ->setImage(Image::named(textBox));
}

bool LMROnboardingViewController::hasGoalPage() const {
    return m_goalView != nullptr;
}

void LMROnboardingViewController::showGoalsForExperience(bool experienced) {
    // Without a goal page this does nothing.
    if (m_goalView)
        m_goalView->setType(experienced ? OnboardingGoalType::experienced
                                        : OnboardingGoalType::new_);
}

void LMROnboardingViewController::placeOnPage(QWidget* view, int page) {
    view->setParent(contentView());
    view->show();
    Keyframes pages;
    // There is one keyframe, at time page with value page, so the view belongs to that page.
    pages.addKeyframe(page, page);
    animator().addPageAnimation(view, pages);
    // The page is kept in this list so that every later layout pass resizes it to the scroll view.
    m_fullScreenPages.append(view);
    constraintFullScreenView(view);
    // The new track takes effect at once, wherever the surface is.
    setContentOffset(contentOffset(), false);
}

template <class Page>
void LMROnboardingViewController::setUpQuestionPage(Page*& held, std::optional<int> page) {
    // No page index means the flow has no such question, and a page that already exists is never
    // made twice.
    if (!page || held)
        return;
    held = new Page;
    // The controller is the page's delegate, so the answers come back through userHasExperience,
    // goalSelectedWithCourse or courseSelected.
    held->setDelegate(this);
    placeOnPage(held, *page);
}

void LMROnboardingViewController::setupExperienceView() {
    setUpQuestionPage(m_experienceView, m_flow->pages().experiencePage);
}

void LMROnboardingViewController::setupOnboardingGoalView() {
    setUpQuestionPage(m_goalView, m_flow->pages().goalPage);
}

void LMROnboardingViewController::setupCourseSelectionView() {
    setUpQuestionPage(m_courseSelectionView, m_flow->pages().courseSelectionPage);
}

void LMROnboardingViewController::setupTutorialCollectionView() {
    const std::optional<int> page = m_flow->pages().courseGridPage;
    // The grid and its buttons are built at most once, and only when the flow has a grid page.
    if (!page || m_collectionView)
        return;
    Keyframes onGridPage;
    onGridPage.addKeyframe(*page, *page);

    m_goOnButton = new LMRButton(
        Localization::localizedString(QStringLiteral("GetStarted")),
        [this](LMRButton*) { m_flow->goOn(); }, contentView());
    m_goOnButton->setObjectName(QStringLiteral("onboardingGoOn"));
    m_goOnButton->setBackgroundNormalColor(Colors::qcolor(Color::appColor()));
    m_goOnButton->setTitleNormalColor(Qt::white);
    m_goOnButton->setCornerRadius(UIConstants::buttonCornerRadius);
    animator().addPageAnimation(m_goOnButton, onGridPage);

    m_skipButton = new LMRButton(
        Localization::localizedString(QStringLiteral("Skip")),
        [this](LMRButton*) { m_flow->skip(); }, contentView());
    m_skipButton->setObjectName(QStringLiteral("onboardingSkip"));
    m_skipButton->setTitleNormalColor(Colors::qcolor(Color::lightGray()));
    m_skipButton->setFont(Fonts::qfont(Font::mediumWithSize(skipFontSize)));
    animator().addPageAnimation(m_skipButton, onGridPage);

    auto* layout = new LMRCollectionViewFlowLayout;
    layout->setMinimumInteritemSpacing(tileSpacing);
    layout->setMinimumLineSpacing(tileSpacing);
    m_collectionView = new LMRCollectionView(layout, contentView());
    m_collectionView->setObjectName(QStringLiteral("onboardingGrid"));
    // Wherever the grid and the skip button overlap, the button stays on top and takes the clicks.
    m_collectionView->stackUnder(m_skipButton);
    for (const auto& tutorial : m_flow->tutorials()) {
        auto* tile = new LMROnboardingCollectionViewCell;
        tile->label()->setText(tutorial->title());
        m_collectionView->addCell(tile);
        m_tiles.append(tile);
        // The identifier is captured by value; a tutorial without one still toggles its tile but
        // tells the flow nothing.
        const std::optional<qint64> identifier = tutorial->tutorialId();
        connect(tile, &QAbstractButton::clicked, this, [this, tile, identifier] {
            tile->changeChecked();
            if (identifier)
                m_flow->setTutorialSelected(*identifier, tile->checked());
        });
    }
    animator().addPageAnimation(m_collectionView, onGridPage);
    // Children added to a widget that is already on screen stay hidden until they are shown, so
    // these three are shown here.
    for (QWidget* view : {static_cast<QWidget*>(m_goOnButton), static_cast<QWidget*>(m_skipButton),
                          static_cast<QWidget*>(m_collectionView)})
        view->show();
    layoutCollectionView();
    // Setting the offset again applies the new page tracks at once.
    setContentOffset(contentOffset(), false);
}

void LMROnboardingViewController::layoutCollectionView() {
    if (!m_collectionView)
        return;
    const QMarginsF margins = UIConstants::layoutMargins();
    const QSizeF buttonSize = UIConstants::buttonSize();
    const double height = contentView()->height();
    // The go-on button rests on the bottom margin, and the skip button sits gridSpacing above it,
    // one line of its font high.
    const double goOnTop = height - margins.bottom() - buttonSize.height();
    m_goOnButton->resize(buttonSize.toSize());
    m_goOnButton->move(m_goOnButton->x(), int(std::lround(goOnTop)));
    const double skipHeight = QFontMetricsF(m_skipButton->font()).lineSpacing();
    // For example, with a content height of 800, a bottom margin of 20 and a button height of 50,
    // goOnTop is 730; a 17-point line then gives skipTop 730 - 16 - 17 = 697.
    const double skipTop = goOnTop - gridSpacing - skipHeight;
    m_skipButton->resize(int(std::lround(UIConstants::contentWidth())), int(std::ceil(skipHeight)));
    m_skipButton->move(m_skipButton->x(), int(std::lround(skipTop)));

    // Between the fourth label and the skip button; as high as the rows when they fit, else as
    // high as the space, scrolling.
    const QWidget* label = m_views[std::size_t(OnboardingAnimations::label(3))];
    // geometry().bottom() is the last row of the label, so adding 1 gives the first row below it.
    const double containerTop = label->geometry().bottom() + 1 + gridSpacing;
    const double containerHeight = std::max(0.0, skipTop - gridSpacing - containerTop);
    const double gridWidth = UIConstants::contentWidth();
    LMRCollectionViewFlowLayout* layout = m_collectionView->collectionViewLayout();
    // Setting the viewport first lets collectionViewContentSize report the rows' height for this
    // width.
    layout->setViewportSize({gridWidth, containerHeight});
    const double gridHeight =
        std::min(containerHeight, layout->collectionViewContentSize().height());
    m_collectionView->resize(int(std::lround(gridWidth)), int(std::lround(gridHeight)));
    m_collectionView->move(m_collectionView->x(),
                           int(std::lround(containerTop + (containerHeight - gridHeight) / 2)));
}

void LMROnboardingViewController::userHasExperience(bool hasExperience) {
    // The experience answer goes straight to the flow, which decides what follows.
    m_flow->userHasExperience(hasExperience);
}

void LMROnboardingViewController::goalSelectedWithCourse(std::optional<qint64> course) {
    // A goal's course, or none, goes to the flow unchanged.
    m_flow->goalSelectedWithCourse(course);
}

void LMROnboardingViewController::courseSelected(qint64 tutorialId) {
    // The chosen course's identifier goes to the flow unchanged.
    m_flow->courseSelected(tutorialId);
}

// Without a presenting controller nothing is dismissed.
void LMROnboardingViewController::dismiss(bool animated) {
    // The tab bar may be dismissing it already on the same login; a second dismissal then does
    // nothing.
    if (LMRViewController* presenter = presentingViewController())
        presenter->dismissViewController(animated);
}

} // namespace quillo
