/*
 * Implements the lesson screen as LessonFlow's presenter. The constructor creates the flow, the
 * keyboard handler, the column's two layout constraints and the banner host. loadView builds the
 * column, the fade cover and the header, and viewDidLoad wires their signals and then hands
 * control to the flow. layoutScreen is the one place screen geometry is computed: the header at
 * the top, the placed bottom bar at the bottom, and the column between them, shifted by the
 * constraints' shown constants. Presenter calls are forwarded to the column, the bars or the
 * banner host, and the learner's events in those views are forwarded back to the flow.
 */
#include "gui/player/LessonViewController.h"

#include "gui/kit/AnimationDurations.h"
#include "gui/kit/Colors.h"
#include "gui/kit/KeyboardFocus.h"
#include "gui/kit/LMRButton.h"
#include "gui/kit/LMRNavigationController.h"
#include "gui/kit/LayoutConstraint.h"
#include "gui/player/LessonBannerHost.h"
#include "gui/player/NoMenuControllerTextField.h"
#include "gui/player/ProgressBar.h"
#include "gui/player/TextModuleView.h"
#include "gui/screens/ReportingViewController.h"

#include "core/constants/UIConstants.h"
#include "core/content/LMRLesson.h"
#include "core/player/LessonLayout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <utility>

namespace quillo {

namespace {

// The scroll view's top layout margin: the header casts its shadow once the content has moved
// this far under it.
constexpr int kScrollViewTopMargin = 8;

} // namespace

// m_lesson is declared before m_flow, so it is already filled from the moved argument when
// LessonFlow::create reads it. The banner host gets a callback so it can ask the screen where the
// focus goes once a banner leaves.
LessonViewController::LessonViewController(std::shared_ptr<LMRLesson> lesson, QWidget* parent)
    : LMRViewController(parent), m_lesson(std::move(lesson)),
      m_flow(LessonFlow::create(m_lesson, *this, this)),
      m_keyboardHandler(new KeyboardHandler(this)),
      m_scrollViewTopConstraint(new LayoutConstraint(0, this)),
      m_scrollViewBottomConstraint(new LayoutConstraint(0, this)),
      m_bannerHost(new LessonBannerHost(this, this, [this] { return focusAfterBanner(); })) {
    // An animated or keyboard-driven change of either constraint re-runs layoutScreen, which does
    // nothing until the view is loaded.
    connect(m_scrollViewTopConstraint, &LayoutConstraint::shownConstantChanged, this,
            &LessonViewController::layoutScreen);
    connect(m_scrollViewBottomConstraint, &LayoutConstraint::shownConstantChanged, this,
            &LessonViewController::layoutScreen);
}

LessonViewController::~LessonViewController() = default;

// The flow holds the delegate, not the screen. Being a weak_ptr, it does not keep the owner alive.
void LessonViewController::setDelegate(std::weak_ptr<LessonViewControllerDelegate> delegate) {
    m_flow->setDelegate(std::move(delegate));
}

// The flow only knows which banner id is shown, and the host resolves that id to its widget. With
// no banner shown, the result is null.
LessonFeedbackBannerView* LessonViewController::bannerView() const {
    const auto& shown = m_flow->bannerView();
    return shown ? m_bannerHost->bannerView(*shown) : nullptr;
}

void LessonViewController::loadView() {
    setAutoFillBackground(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, Colors::qcolor(Color::background()));
    setPalette(colors);

    // The screen fills each of the four slots the column takes as its first argument.
    m_columnView = new LessonColumnView({this, this, this, this}, this);
    // The column fades out under a cover of the background's colour: an opacity effect would
    // nest with the shadows of the cards in it.
    m_fadeView = new QWidget(this);
    // The cover stays hidden until the continue animation. While it is shown, clicks pass through
    // it.
    m_fadeView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_fadeView->setAutoFillBackground(true);
    m_fadeView->hide();

    m_headerView = new LessonHeaderView(this);
    m_headerView->setObjectName(QStringLiteral("lessonHeader"));
}

void LessonViewController::viewDidLoad() {
    m_keyboardHandler->setDelegate(this);
    m_headerView->setDelegate(this);
    connect(m_columnView, &LessonColumnView::backgroundPressed, this,
            &LessonViewController::endEditing);
    connect(m_columnView, &LessonColumnView::contentMoved, this,
            &LessonViewController::updateShadows);
    // m_focusWatch is the connection's context, so the connection ends when that member is
    // destroyed. Each focus change scrolls the newly focused widget into the part of the column
    // the resting banner leaves clear.
    connect(qApp, &QApplication::focusChanged, &m_focusWatch, [this](QWidget*, QWidget* now) {
        m_columnView->keepInView(now, columnHeightUnderBanner());
    });

    // Runs only once the delegates and connections above are in place.
    m_flow->viewDidLoad();
    // The bars and the banners draw over the column.
    m_columnView->lower();
    // The first real layout: resizeEvent skips layout until the view is loaded.
    layoutScreen();
}

void LessonViewController::viewWillAppear(bool animated) {
    LMRViewController::viewWillAppear(animated);
    if (LMRNavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true);
}

void LessonViewController::viewDidAppear(bool animated) {
    LMRViewController::viewDidAppear(animated);
    m_flow->viewDidAppear();
    // Only the first time: the screen the lesson was opened from may have handed its focus to
    // any control here as it went, while later appearances find the learner's own.
    if (std::exchange(m_focusPlaced, true))
        return;
    // On a page that needs an answer, the screen itself takes the focus. Otherwise the first stop
    // of the placed bar takes it, so Return acts on that bar at once.
    QWidget* start =
        m_flow->actionRequired() ? nullptr : KeyboardFocus::firstStopIn(placedBottomBar());
    if (start)
        start->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

// Before load, the views that layoutScreen positions do not exist yet.
void LessonViewController::resizeEvent(QResizeEvent* event) {
    LMRViewController::resizeEvent(event);
    if (isViewLoaded())
        layoutScreen();
}

// The window's new size is the device's: the column flows anew at its width.
void LessonViewController::deviceProfileDidChange(const DeviceProfile& previous) {
    LMRViewController::deviceProfileDidChange(previous);
    if (isViewLoaded())
        layoutScreen();
}

// Layout

QWidget* LessonViewController::placedBottomBar() const {
    // No default case, so a new enumerator leaves the switch incomplete where the compiler can
    // point it out. A bar may still be null here if it was never created.
    switch (m_flow->placedBottomBar()) {
    case ModuleAssembly::BottomBar::selectionOptions:
        return m_selectionOptionsView;
    case ModuleAssembly::BottomBar::solveButton:
        return m_solveButtonView;
    case ModuleAssembly::BottomBar::none:
        break;
    }
    return nullptr;
}

// Example: height 800, bar height 100 and both constants 0 give barTop 700, top 52 and a column
// 648 high. At the end of the lesson the top constant reaches -140, so top becomes -88 and the
// column grows up under the header.
void LessonViewController::layoutScreen() {
    if (!isViewLoaded())
        return;
    m_headerView->setGeometry(0, 0, width(), headerHeight);
    int barTop = height();
    if (QWidget* bar = placedBottomBar()) {
        const int barWidth = int(UIConstants::pageWidth());
        const int barHeight = LessonColumnView::heightAtWidth(bar, barWidth);
        barTop = height() - barHeight;
        // The bar is centred horizontally at the page width, and its height comes from the
        // column's height-for-width measure.
        bar->setGeometry((width() - barWidth) / 2, barTop, barWidth, barHeight);
    }
    const int top = headerHeight + int(std::lround(m_scrollViewTopConstraint->shownConstant()));
    const int bottom = barTop + int(std::lround(m_scrollViewBottomConstraint->shownConstant()));
    // The max keeps the height from going negative when the bottom constraint pulls the bottom
    // above the top.
    m_columnView->setGeometry(0, top, width(), std::max(0, bottom - top));
    m_fadeView->setGeometry(m_columnView->geometry());
    // Banners and the column's own contents are laid out last, after the screen-level geometry is
    // final.
    m_bannerHost->place();
    m_columnView->layoutColumn();
}

void LessonViewController::updateShadows() {
    // During the hand-over to the next lesson, the header keeps the full shadow set by
    // startContinueAnimation.
    if (m_flow->startingNextLesson())
        return;
    const int offset = m_columnView->verticalScrollBar()->value();
    // Example: offset 5 gives no header shadow, and offset 8 gives 0.15.
    m_headerView->setShadowOpacity(offset >= kScrollViewTopMargin ? shadowOpacity : 0);
    // The bar casts a shadow only while content continues below the visible area. Example: content
    // 1000, offset 400 and height 600 give 1000 <= 1000, so no shadow.
    const double barShadow =
        m_columnView->contentHeight() <= offset + m_columnView->height() ? 0 : shadowOpacity;
    // Only the bar that is actually placed is updated. The QPointer checks cover a bar that was
    // never made.
    if (m_selectionOptionsView && placedBottomBar() == m_selectionOptionsView)
        m_selectionOptionsView->setShadowOpacity(barShadow);
    else if (m_solveButtonView && placedBottomBar() == m_solveButtonView)
        m_solveButtonView->setShadowOpacity(barShadow);
}

int LessonViewController::columnHeightUnderBanner() const {
    const LessonFeedbackBannerView* banner = bannerView();
    if (!banner)
        return 0;
    // bottom() is y + height - 1, so adding 1 gives the column's lower edge. Example: that edge at
    // 700, screen height 800 and banner height 200 put the banner top at 600, so 100 is covered.
    // No overlap clamps to 0.
    return std::max(0, m_columnView->geometry().bottom() + 1 - (height() - banner->height()));
}

double LessonViewController::bottomContentInset() const {
    // The optionals tell LessonLayout whether a banner or bar is present at all, apart from its
    // height.
    std::optional<double> bannerHeight;
    if (const LessonFeedbackBannerView* banner = bannerView())
        bannerHeight = banner->height();
    std::optional<double> barHeight;
    if (const QWidget* bar = placedBottomBar())
        barHeight = bar->height();
    return LessonLayout::bottomContentInset(m_keyboardHandler->keyboardSize().height(),
                                            bannerHeight, barHeight);
}

void LessonViewController::applyContentInset(double bottomInset) {
    m_columnView->animateBottomInset(bottomInset, slideDuration, m_flow->actionRequired());
}

// Presentation

void LessonViewController::setupProgressBar(qsizetype lessonCount, qsizetype solvedCount) {
    m_headerView->progressBar()->setLessonCount(lessonCount);
    m_headerView->progressBar()->updateProgressWith(solvedCount, false);
}

void LessonViewController::updateProgressBar(qsizetype solvedCount) {
    m_headerView->progressBar()->updateProgressWith(solvedCount, false);
}

// The bars are made once per screen; the options bar's options are refreshed.
void LessonViewController::setupModules(const ModuleAssemblyPlan& plan) {
    // The solve bar is made only the first time a plan carries a title. Later plans do not change
    // its title.
    if (plan.solveButtonTitle && !m_solveButtonView) {
        m_solveButtonView = new SolveButtonView(*plan.solveButtonTitle, this);
        m_solveButtonView->setObjectName(QStringLiteral("solveButtonView"));
        m_solveButtonView->setDelegate(this);
        // With an options bar the solve button bar is made but not placed.
        m_solveButtonView->setVisible(placedBottomBar() == m_solveButtonView);
    }
    // An existing options bar gets the new options in place. Whenever options are given, the solve
    // bar is hidden.
    if (plan.selectionOptions) {
        if (m_selectionOptionsView) {
            m_selectionOptionsView->setOptions(*plan.selectionOptions);
        } else {
            m_selectionOptionsView = new SelectionOptionsView(*plan.selectionOptions, this);
            m_selectionOptionsView->setObjectName(QStringLiteral("selectionOptions"));
            m_selectionOptionsView->setDelegate(this);
            m_selectionOptionsView->show();
        }
        if (m_solveButtonView)
            m_solveButtonView->hide();
    }
    // Keeps the banners stacked above bars that were just created.
    m_bannerHost->raise();
    layoutScreen();
    m_columnView->setupModules(plan);
}

void LessonViewController::hideConditionalModuleViews(const QStringList& moduleIdentifiers) {
    m_columnView->hideConditionalModuleViews(moduleIdentifiers);
}

void LessonViewController::setModuleInteraction(bool enabled) {
    m_columnView->setModuleInteraction(enabled);
    // Turning interaction off also takes the focus out of any field in the screen.
    if (!enabled)
        endEditing();
}

void LessonViewController::updateContentSize() {
    m_columnView->updateContentSize();
}

void LessonViewController::noteFocus() {
    m_bannerHost->noteFocus();
}

void LessonViewController::showBanner(BannerId banner, LessonFeedbackBannerType type,
                                      const std::shared_ptr<const LMRModule>& module) {
    m_bannerHost->show(banner, type, module);
    // The inset is recomputed now that the banner's height counts.
    applyContentInset(bottomContentInset());
}

void LessonViewController::setBannerOffset(BannerId banner, double offset) {
    m_bannerHost->setOffset(banner, offset);
}

void LessonViewController::snapBannerBack(BannerId banner) {
    m_bannerHost->snapBack(banner);
}

void LessonViewController::slideOutBanner(BannerId banner, std::function<void()> completion) {
    // The inset returns to 0 without scrolling, running alongside the banner's own slide out.
    m_columnView->animateBottomInset(0, slideDuration, false);
    m_bannerHost->slideOut(banner, std::move(completion));
}

void LessonViewController::removeBanner(BannerId banner) {
    m_bannerHost->remove(banner);
}

QWidget* LessonViewController::focusAfterBanner() const {
    if (QWidget* bar = KeyboardFocus::firstStopIn(placedBottomBar()))
        return bar;
    return KeyboardFocus::firstStopIn(m_columnView->viewWithInput());
}

void LessonViewController::setSolveButtonEnabled(bool enabled) {
    if (m_solveButtonView)
        m_solveButtonView->enableButton(enabled);
}

void LessonViewController::disableBottomBars() {
    if (m_solveButtonView)
        m_solveButtonView->setEnabled(false);
    if (m_selectionOptionsView)
        m_selectionOptionsView->setEnabled(false);
}

void LessonViewController::hideBottomBars() {
    if (m_solveButtonView)
        m_solveButtonView->hide();
    if (m_selectionOptionsView)
        m_selectionOptionsView->hide();
}

void LessonViewController::showCorrectAnswers() {
    m_columnView->showCorrectAnswers();
}

void LessonViewController::showOutputWithUserInput(const QString& codeModuleIdentifier,
                                                   const QString& input) {
    m_columnView->showOutputWithUserInput(codeModuleIdentifier, input);
}

void LessonViewController::showOutputWithSelectionOption(
    const QString& codeModuleIdentifier, const LMRModuleElementSelectionOption& option) {
    m_columnView->showOutputWithSelectionOption(codeModuleIdentifier, option);
}

void LessonViewController::hideOutput(const QString& codeModuleIdentifier) {
    m_columnView->hideOutput(codeModuleIdentifier);
}

void LessonViewController::setSelectionText(const StyledText& text) {
    m_columnView->setSelectionText(text);
}

void LessonViewController::wiggleOptions() {
    if (m_selectionOptionsView)
        m_selectionOptionsView->wiggleOptions();
}

void LessonViewController::endEditing() {
    // Only focus inside this screen is cleared. A focused widget elsewhere keeps its focus.
    QWidget* focused = QApplication::focusWidget();
    if (focused && isAncestorOf(focused))
        focused->clearFocus();
}

void LessonViewController::presentBadges(const QList<std::shared_ptr<Badge>>& badges) {
    // The badge screen is created without a parent. Setting its delegate routes dismissed() back
    // to the flow.
    auto* badgeScreen = new BadgeViewController(badges);
    badgeScreen->setDelegate(this);
    presentViewController(badgeScreen, true);
}

void LessonViewController::startContinueAnimation(std::function<void()> completion) {
    // The header shadow is forced on because the column is about to move under the header.
    m_headerView->setShadowOpacity(shadowOpacity);
    // The cover sits above the column but below the header, so only the column fades out.
    m_fadeView->stackUnder(m_headerView);
    m_fadeView->show();
    auto* fade = new QVariantAnimation(m_fadeView);
    fade->setDuration(AnimationDurations::fromSeconds(slideDuration));
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    // The background colour is read again at each step, and only its alpha follows the animation,
    // from 0 to 1.
    connect(fade, &QVariantAnimation::valueChanged, m_fadeView, [this](const QVariant& value) {
        QColor cover = Colors::qcolor(Color::background());
        cover.setAlphaF(value.toFloat());
        QPalette colors = m_fadeView->palette();
        colors.setColor(QPalette::Window, cover);
        m_fadeView->setPalette(colors);
    });
    // The animation deletes itself when it stops. Its completion is not awaited here.
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    // Moving the top constraint to endOfLessonTop relayouts the column through
    // shownConstantChanged. The caller's completion runs when this constraint animation ends.
    m_scrollViewTopConstraint->animateToConstant(endOfLessonTop, slideDuration, this,
                                                 std::move(completion));
}

void LessonViewController::pop() {
    if (LMRNavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true, true);
}

// Events of the module views, the bars and the banner

// A lesson handing over to the next presents nothing: it is about to leave.
void LessonViewController::openURLWithUrl(const QUrl& url) {
    if (!m_flow->startingNextLesson())
        openWebsiteWithUrl(url);
}

void LessonViewController::textFieldDidChangeWithTextField(NoMenuControllerTextField*) {
    m_flow->textFieldDidChangeWithTextField();
}

// Only a text module's input reaches here: a code module runs its own Return.
void LessonViewController::returnWasPressed() {
    // The cast yields null unless the column's input view is a TextModuleView, and then nothing is
    // sent to the flow.
    const auto* text = qobject_cast<TextModuleView*>(m_columnView->viewWithInput());
    if (const InputModuleView* input = text ? text->inputModuleView() : nullptr)
        m_flow->returnWasPressed(input->textField()->text());
}

void LessonViewController::clearSelection() {
    m_flow->clearSelection();
}

void LessonViewController::runCodeWith(const QString& input) {
    m_flow->runCodeWith(input);
}

void LessonViewController::optionWasSelected(const LMRModuleElementSelectionOption& option) {
    m_flow->optionWasSelected(option);
}

void LessonViewController::webViewDidFinishLoad(QWidget*) {
    m_columnView->layoutColumn();
}

void LessonViewController::itemsOrderUpdated(const QList<LMRModuleOrderingItem>& items) {
    m_flow->itemsOrderUpdated(items);
    // A row moved with the keyboard keeps the focus.
    m_columnView->keepInView(QApplication::focusWidget(), columnHeightUnderBanner());
}

void LessonViewController::selectedOption(const LMRModuleMultipleChoiceOption& option) {
    m_flow->selectedOption(option);
}

void LessonViewController::deselectedOption(const LMRModuleMultipleChoiceOption& option) {
    m_flow->deselectedOption(option);
}

void LessonViewController::close() {
    m_flow->close();
}

void LessonViewController::keyPressEvent(QKeyEvent* event) {
    // Escape that no field took takes a banner away first, as dragging it down does, and else
    // leaves the lesson, as the header's close button does.
    if (event->matches(QKeySequence::Cancel)) {
        // Closes when there is no banner, when the banner is already leaving, or when the banner
        // refuses to cancel.
        LessonFeedbackBannerView* banner = bannerView();
        if (!banner || m_flow->bannerIsLeaving() || !banner->cancel())
            close();
        return;
    }
    // Keys the column does not accept go on to the base class.
    m_columnView->scrollWithKey(event);
    if (!event->isAccepted())
        LMRViewController::keyPressEvent(event);
}

QList<QWidget*> LessonViewController::tabStops() const {
    QList<QWidget*> order;
    if (!m_flow->startingNextLesson())
        order += m_columnView->focusableControls();
    // With a banner shown, the bottom bar's stops are left out.
    if (LessonFeedbackBannerView* banner = bannerView())
        order += KeyboardFocus::stopsIn(banner);
    else
        order += KeyboardFocus::stopsIn(placedBottomBar());
    order += KeyboardFocus::stopsIn(m_headerView);
    return order;
}

void LessonViewController::report() {
    // A report is refused while the screen is handing over to the next lesson.
    if (!m_flow->startingNextLesson())
        presentViewController(new ReportingViewController(m_lesson), true);
}

void LessonViewController::buttonPressed() {
    m_flow->buttonPressed();
}

void LessonViewController::continueButtonPressed() {
    m_flow->continueButtonPressed();
}

void LessonViewController::userSwippedWithRecognizer(const BannerPan& pan) {
    m_flow->userSwippedWithRecognizer(pan);
}

void LessonViewController::dismissBannerPressed() {
    m_flow->dismissBanner();
}

QString LessonViewController::sourceScreen() {
    return LessonFlow::sourceScreen();
}

void LessonViewController::dismissed() {
    m_flow->dismissed();
}

// Keyboard

LayoutConstraint* LessonViewController::bottomConstraint() {
    // The keyboard handler moves this constraint, and the connection made in the constructor
    // relayouts the screen.
    return m_scrollViewBottomConstraint;
}

void LessonViewController::completion() {
    // Runs after the keyboard has moved. It scrolls the input back into view.
    if (QWidget* input = m_columnView->viewWithInput())
        m_columnView->ensureWidgetVisible(input);
}

void LessonViewController::setupUIFor(QSizeF) {
    // Sets the inset at once, without animation, using the current keyboard, banner and bar
    // heights.
    m_columnView->setBottomInset(bottomContentInset());
}

} // namespace quillo
