#include "gui/player/LessonViewController.h"

#include "gui/kit/AnimationDurations.h"
#include "gui/kit/Colors.h"
#include "gui/kit/FocusRing.h"
#include "gui/kit/LMRNavigationController.h"
#include "gui/kit/LayoutConstraint.h"
#include "gui/player/CodeOutputModuleView.h"
#include "gui/player/NoMenuControllerTextField.h"
#include "gui/player/ProgressBar.h"
#include "gui/player/TextModuleView.h"
#include "gui/screens/ReportingViewController.h"

#include "core/constants/UIConstants.h"
#include "core/content/LMRLesson.h"
#include "core/content/LMRModuleCode.h"
#include "core/content/LMRModuleMultipleChoice.h"
#include "core/content/LMRModuleOrdering.h"
#include "core/content/LMRModuleWebView.h"
#include "core/player/LessonLayout.h"
#include "core/style/TimingFunction.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace quillo {

namespace {

// The scroll view's top layout margin: the header casts its shadow once the content has moved
// this far under it.
constexpr int kScrollViewTopMargin = 8;

// Turns a module view's clicks and keys on or off; its looks stay.
void setInteraction(QWidget* view, bool enabled) {
    view->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
    view->setEnabled(enabled);
}

// The height a view takes at a width: the one its layout or content answers for that width,
// else its fixed height, else its own preference.
int heightOf(const QWidget* view, int width) {
    if (view->hasHeightForWidth())
        return view->heightForWidth(width);
    if (view->minimumHeight() == view->maximumHeight())
        return view->minimumHeight();
    return view->sizeHint().height();
}

} // namespace

LessonViewController::LessonViewController(std::shared_ptr<LMRLesson> lesson, QWidget* parent)
    : LMRViewController(parent), m_lesson(std::move(lesson)),
      m_flow(LessonFlow::create(m_lesson, *this, this)),
      m_keyboardHandler(new KeyboardHandler(this)),
      m_scrollViewTopConstraint(new LayoutConstraint(0, this)),
      m_scrollViewBottomConstraint(new LayoutConstraint(0, this)),
      m_bottomInset(new LayoutConstraint(0, this)) {
    connect(m_scrollViewTopConstraint, &LayoutConstraint::shownConstantChanged, this,
            &LessonViewController::layoutScreen);
    connect(m_bottomInset, &LayoutConstraint::shownConstantChanged, this,
            &LessonViewController::updateContentSize);
    connect(m_scrollViewBottomConstraint, &LayoutConstraint::shownConstantChanged, this,
            &LessonViewController::layoutScreen);
}

LessonViewController::~LessonViewController() = default;

void LessonViewController::setDelegate(std::weak_ptr<LessonViewControllerDelegate> delegate) {
    m_flow->setDelegate(std::move(delegate));
}

QList<QWidget*> LessonViewController::moduleViews() const {
    QList<QWidget*> views;
    for (const ColumnView& entry : m_moduleViews) {
        if (entry.view)
            views.append(entry.view);
    }
    return views;
}

QWidget* LessonViewController::moduleViewFor(const QString& moduleIdentifier) const {
    return m_viewsDictionary.value(moduleIdentifier);
}

QList<CodeOutputModuleView*> LessonViewController::codeOutputModuleViews() const {
    QList<CodeOutputModuleView*> cards;
    for (const ColumnView& entry : m_moduleViews) {
        if (auto* card = qobject_cast<CodeOutputModuleView*>(entry.view.data()))
            cards.append(card);
    }
    return cards;
}

LessonFeedbackBannerView* LessonViewController::bannerView() const {
    const auto& shown = m_flow->bannerView();
    if (!shown)
        return nullptr;
    const auto found = m_banners.find(*shown);
    return found == m_banners.end() ? nullptr : found->second.view.data();
}

void LessonViewController::loadView() {
    setAutoFillBackground(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, Colors::qcolor(Color::background()));
    setPalette(colors);

    m_scrollView = new QScrollArea(this);
    m_scrollView->setObjectName(QStringLiteral("lessonScrollView"));
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->setWidgetResizable(false);
    m_scrollView->viewport()->setAutoFillBackground(false);
    m_columnView = new QWidget;
    m_columnView->setObjectName(QStringLiteral("lessonColumn"));
    m_scrollView->setWidget(m_columnView);
    // The column fades out under a cover of the background's colour: an opacity effect would
    // nest with the shadows of the cards in it.
    m_fadeView = new QWidget(this);
    m_fadeView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_fadeView->setAutoFillBackground(true);
    m_fadeView->hide();

    m_headerView = new LessonHeaderView(this);
    m_headerView->setObjectName(QStringLiteral("lessonHeader"));
}

void LessonViewController::viewDidLoad() {
    m_keyboardHandler->setDelegate(this);
    m_headerView->setDelegate(this);
    // A press that no control takes ends the editing: the keyboard goes away.
    m_columnView->installEventFilter(this);
    m_scrollView->viewport()->installEventFilter(this);
    connect(m_scrollView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &LessonViewController::updateShadows);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { keepInView(now); });

    m_flow->viewDidLoad();
    // The bars and the banners draw over the column.
    m_scrollView->lower();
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
}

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

bool LessonViewController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress)
        endEditing();
    else if (watched == m_columnView && event->type() == QEvent::LayoutRequest)
        layoutColumn();
    return LMRViewController::eventFilter(watched, event);
}

// Layout

QWidget* LessonViewController::placedBottomBar() const {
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

void LessonViewController::layoutScreen() {
    if (!isViewLoaded())
        return;
    m_headerView->setGeometry(0, 0, width(), headerHeight);
    int barTop = height();
    if (QWidget* bar = placedBottomBar()) {
        const int barWidth = int(UIConstants::pageWidth());
        const int barHeight = heightOf(bar, barWidth);
        barTop = height() - barHeight;
        bar->setGeometry((width() - barWidth) / 2, barTop, barWidth, barHeight);
    }
    const int top = headerHeight + int(std::lround(m_scrollViewTopConstraint->shownConstant()));
    const int bottom = barTop + int(std::lround(m_scrollViewBottomConstraint->shownConstant()));
    m_scrollView->setGeometry(0, top, width(), std::max(0, bottom - top));
    m_fadeView->setGeometry(m_scrollView->geometry());
    placeBanners();
    layoutColumn();
}

QList<LessonLayout::ColumnSpan> LessonViewController::visibleSpans() const {
    QList<LessonLayout::ColumnSpan> spans;
    for (const ColumnView& entry : m_moduleViews) {
        if (entry.view && !entry.view->isHidden())
            spans.append({double(entry.view->y()), double(entry.view->height())});
    }
    return spans;
}

void LessonViewController::layoutColumn() {
    if (!m_columnView)
        return;
    // A new width (a resized window) makes the text flow anew: the reader keeps their place.
    const double lineWidth = LessonLayout::moduleViewWidth(ModuleViewKind::text);
    const bool reflows = lineWidth != m_lineWidth;
    m_lineWidth = lineWidth;
    QScrollBar* scrollBar = m_scrollView->verticalScrollBar();
    const LessonLayout::ReadingPlace place =
        LessonLayout::readingPlace(visibleSpans(), scrollBar->value());

    // The viewport follows the scroll view's size only once shown; without a frame or scroll
    // bars it is exactly as large.
    const int columnWidth = m_scrollView->width();
    double y = 0;
    for (const ColumnView& entry : std::as_const(m_moduleViews)) {
        if (!entry.view)
            continue;
        y += entry.spacingAbove;
        const double viewWidth = LessonLayout::moduleViewWidth(entry.kind);
        if (auto* text = qobject_cast<TextModuleView*>(entry.view.data()))
            text->setLineWidth(viewWidth);
        else if (auto* code = qobject_cast<CodeModuleView*>(entry.view.data()))
            code->setLineWidth(viewWidth);
        const int pixelWidth = int(viewWidth);
        const int viewHeight = heightOf(entry.view, pixelWidth);
        entry.view->setGeometry((columnWidth - pixelWidth) / 2, int(std::lround(y)), pixelWidth,
                                viewHeight);
        y += viewHeight;
    }
    updateContentSize();
    if (reflows)
        scrollBar->setValue(int(std::lround(LessonLayout::offsetFor(place, visibleSpans()))));
}

// The column's height: the lowest visible view, and the inset below it.
void LessonViewController::updateContentSize() {
    if (!m_columnView)
        return;
    int content = 0;
    for (const QWidget* child : m_columnView->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isHidden())
            content = std::max(content, child->geometry().bottom() + 1);
    }
    m_contentHeight = content;
    m_columnView->resize(m_scrollView->width(),
                         content + int(std::ceil(m_bottomInset->shownConstant())));
    updateShadows();
}

void LessonViewController::updateShadows() {
    if (!m_columnView || m_flow->startingNextLesson())
        return;
    const int offset = m_scrollView->verticalScrollBar()->value();
    m_headerView->setShadowOpacity(offset >= kScrollViewTopMargin ? shadowOpacity : 0);
    const double barShadow = m_contentHeight <= offset + m_scrollView->height() ? 0 : shadowOpacity;
    if (m_selectionOptionsView && placedBottomBar() == m_selectionOptionsView)
        m_selectionOptionsView->setShadowOpacity(barShadow);
    else if (m_solveButtonView && placedBottomBar() == m_solveButtonView)
        m_solveButtonView->setShadowOpacity(barShadow);
}

double LessonViewController::bottomContentInset() const {
    std::optional<double> bannerHeight;
    if (const LessonFeedbackBannerView* banner = bannerView())
        bannerHeight = banner->height();
    std::optional<double> barHeight;
    if (const QWidget* bar = placedBottomBar())
        barHeight = bar->height();
    return LessonLayout::bottomContentInset(m_keyboardHandler->keyboardSize().height(),
                                            bannerHeight, barHeight);
}

void LessonViewController::keepInView(QWidget* focused) {
    if (focused && m_columnView->isAncestorOf(focused))
        m_scrollView->ensureWidgetVisible(focused, 0, int(UIConstants::defaultPadding));
}

void LessonViewController::applyContentInset(double bottomInset) {
    m_bottomInset->animateToConstant(bottomInset, slideDuration, this, [] {});
    if (m_flow->actionRequired())
        animateScrollToEnd();
}

// The end moves while the inset grows, so every step aims at where it is then.
void LessonViewController::animateScrollToEnd() {
    if (m_scrollToEnd)
        m_scrollToEnd->stop();
    QScrollBar* scrollBar = m_scrollView->verticalScrollBar();
    const int start = scrollBar->value();
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(AnimationDurations::fromSeconds(slideDuration));
    animation->setEasingCurve(TimingFunction::easeInEaseOut());
    connect(animation, &QVariantAnimation::valueChanged, scrollBar,
            [scrollBar, start](const QVariant& progress) {
                const double end = std::max(start, scrollBar->maximum());
                scrollBar->setValue(int(std::lround(start + (end - start) * progress.toDouble())));
            });
    m_scrollToEnd = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Presentation

void LessonViewController::setupProgressBar(qsizetype lessonCount, qsizetype solvedCount) {
    m_headerView->progressBar()->setLessonCount(lessonCount);
    m_headerView->progressBar()->updateProgressWith(solvedCount, false);
}

void LessonViewController::updateProgressBar(qsizetype solvedCount) {
    m_headerView->progressBar()->updateProgressWith(solvedCount, false);
}

QWidget* LessonViewController::makeModuleView(const ModuleViewPlan& plan) {
    QWidget* view = nullptr;
    switch (plan.kind) {
    case ModuleViewKind::webView: {
        auto* web = new WebViewModuleView(
            std::dynamic_pointer_cast<const LMRModuleWebView>(plan.module), m_columnView);
        web->setObjectName(QStringLiteral("webViewModule"));
        web->setDelegate(this);
        view = web;
        break;
    }
    case ModuleViewKind::ordering: {
        auto* ordering = new OrderingModuleView(
            std::dynamic_pointer_cast<const LMRModuleOrdering>(plan.module), m_columnView);
        ordering->setObjectName(QStringLiteral("orderingModule"));
        ordering->setDelegate(this);
        view = ordering;
        break;
    }
    case ModuleViewKind::multipleChoice: {
        auto* choice = new MultipleChoiceModuleView(
            std::dynamic_pointer_cast<const LMRModuleMultipleChoice>(plan.module), m_columnView);
        choice->setObjectName(QStringLiteral("multipleChoiceModule"));
        choice->setDelegate(this);
        m_multipleChoiceView = choice;
        view = choice;
        break;
    }
    case ModuleViewKind::text: {
        auto* text = new TextModuleView(LessonLayout::moduleViewWidth(plan.kind),
                                        plan.module->elements(), m_columnView);
        text->setObjectName(QStringLiteral("textModule"));
        text->setDelegate(this);
        view = text;
        break;
    }
    case ModuleViewKind::code: {
        auto* code = new CodeModuleView(LessonLayout::moduleViewWidth(plan.kind),
                                        std::dynamic_pointer_cast<const LMRModuleCode>(plan.module),
                                        m_columnView);
        code->setObjectName(QStringLiteral("codeModule"));
        code->setDelegate(this);
        view = code;
        break;
    }
    case ModuleViewKind::codeOutput:
        break;
    }
    if (plan.holdsSelection)
        m_viewWithSelection = view;
    if (plan.holdsInput)
        m_viewWithInput = view;
    return view;
}

// Views leave the column by being hidden: the ones kept for reuse wait hidden, the replaced ones
// go once control returns to the event loop (a view may be replaced from its own event).
void LessonViewController::setupModules(const ModuleAssemblyPlan& plan) {
    const QList<ColumnView> previous = std::exchange(m_moduleViews, {});
    // The view holding the focus, if one is remade: the focus moves into the new one.
    QString focusedModule;
    if (QWidget* focused = QApplication::focusWidget()) {
        for (auto it = m_viewsDictionary.cbegin(); it != m_viewsDictionary.cend(); ++it) {
            if (it.value() && it.value()->isAncestorOf(focused))
                focusedModule = it.key();
        }
    }
    for (const ModuleViewPlan& entry : plan.views) {
        QWidget* view = nullptr;
        if (entry.kind == ModuleViewKind::codeOutput) {
            QPointer<CodeOutputModuleView>& card =
                m_codeOutputModuleViews[entry.module->identifier()];
            if (!entry.reuse || !card) {
                if (card)
                    card->deleteLater();
                card = new CodeOutputModuleView(entry.output, m_columnView);
                card->setObjectName(QStringLiteral("codeOutput"));
                card->show();
                if (entry.showFixedOutput)
                    card->showOutput(std::nullopt);
            } else if (!entry.answerCard) {
                card->show();
            }
            // A reused answer card keeps its visibility: it shows again with its next output.
            view = card;
        } else {
            const QString& identifier = entry.module->identifier();
            view = entry.reuse ? m_viewsDictionary.value(identifier) : nullptr;
            if (!view) {
                if (QWidget* replaced = m_viewsDictionary.value(identifier))
                    replaced->deleteLater();
                view = makeModuleView(entry);
                m_viewsDictionary.insert(identifier, view);
            }
            if (!view)
                continue;
            view->show();
        }
        setInteraction(view, m_moduleInteraction);
        m_moduleViews.append({view, entry.kind, entry.spacingAbove});
    }
    for (const ColumnView& entry : previous) {
        const bool stays =
            std::any_of(m_moduleViews.begin(), m_moduleViews.end(),
                        [&](const ColumnView& kept) { return kept.view == entry.view; });
        if (entry.view && !stays)
            entry.view->hide();
    }

    if (plan.solveButtonTitle && !m_solveButtonView) {
        m_solveButtonView = new SolveButtonView(*plan.solveButtonTitle, this);
        m_solveButtonView->setObjectName(QStringLiteral("solveButtonView"));
        m_solveButtonView->setDelegate(this);
        // With an options bar the solve button bar is made but not placed.
        m_solveButtonView->setVisible(placedBottomBar() == m_solveButtonView);
    }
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
    for (LessonFeedbackBannerView* banner : findChildren<LessonFeedbackBannerView*>())
        banner->raise();
    layoutScreen();
    if (QWidget* remade = m_viewsDictionary.value(focusedModule);
        remade && !remade->hasFocus() && !remade->isAncestorOf(QApplication::focusWidget())) {
        if (QWidget* target = FocusRing::firstFocusableIn(remade))
            target->setFocus(Qt::OtherFocusReason);
    }
}

void LessonViewController::hideConditionalModuleViews(const QStringList& moduleIdentifiers) {
    // A card goes with the code module it stands under.
    for (const QString& identifier : moduleIdentifiers) {
        if (QWidget* view = m_viewsDictionary.value(identifier))
            view->hide();
        if (CodeOutputModuleView* card = m_codeOutputModuleViews.value(identifier))
            card->hide();
    }
}

void LessonViewController::setModuleInteraction(bool enabled) {
    m_moduleInteraction = enabled;
    for (QWidget* view : moduleViews())
        setInteraction(view, enabled);
    if (!enabled)
        endEditing();
}

void LessonViewController::showBanner(BannerId banner, LessonFeedbackBannerType type,
                                      const std::shared_ptr<const LMRModule>& module) {
    const int bannerWidth = int(UIConstants::bannerWidth());
    const QRect start((width() - bannerWidth) / 2, height(), bannerWidth, bannerStartHeight);
    auto* view = new LessonFeedbackBannerView(module, type, start, this);
    view->setObjectName(QStringLiteral("feedbackBanner"));
    view->setDelegate(this);
    view->resize(bannerWidth, heightOf(view, bannerWidth));
    // It starts hidden below the screen and slides up to rest on its bottom edge.
    auto* offset = new LayoutConstraint(view->height(), view);
    connect(offset, &LayoutConstraint::shownConstantChanged, this,
            &LessonViewController::placeBanners);
    m_banners[banner] = {view, offset};
    view->show();
    view->raise();
    // The banner's keys answer it at once: Return goes on or tries again, Escape dismisses.
    m_focusBeforeBanner = QApplication::focusWidget();
    view->setFocus(Qt::OtherFocusReason);
    placeBanners();
    offset->animateToConstant(0, slideDuration, view, [] {});
    applyContentInset(bottomContentInset());
}

void LessonViewController::placeBanners() {
    for (const auto& [id, banner] : m_banners) {
        if (!banner.view || !banner.offset)
            continue;
        const QSize size = banner.view->size();
        banner.view->move((width() - size.width()) / 2,
                          height() - size.height() +
                              int(std::lround(banner.offset->shownConstant())));
    }
}

void LessonViewController::setBannerOffset(BannerId banner, double offset) {
    const auto found = m_banners.find(banner);
    if (found != m_banners.end() && found->second.offset)
        found->second.offset->setConstant(offset);
}

void LessonViewController::snapBannerBack(BannerId banner) {
    const auto found = m_banners.find(banner);
    if (found != m_banners.end() && found->second.offset)
        found->second.offset->animateToConstant(0, snapBackDuration, found->second.view, [] {});
}

void LessonViewController::slideOutBanner(BannerId banner, std::function<void()> completion) {
    m_bottomInset->animateToConstant(0, slideDuration, this, [] {});
    const auto found = m_banners.find(banner);
    if (found != m_banners.end())
        returnFocusFrom(found->second.view);
    if (found == m_banners.end() || !found->second.view || !found->second.offset) {
        QTimer::singleShot(0, this, std::move(completion));
        return;
    }
    found->second.offset->animateToConstant(found->second.view->height(), slideDuration, this,
                                            std::move(completion));
}

void LessonViewController::removeBanner(BannerId banner) {
    const auto found = m_banners.find(banner);
    if (found == m_banners.end())
        return;
    if (LessonFeedbackBannerView* view = found->second.view) {
        returnFocusFrom(view);
        view->hide();
        view->deleteLater();
    }
    m_banners.erase(found);
}

void LessonViewController::returnFocusFrom(const QWidget* banner) {
    if (!banner || !banner->hasFocus())
        return;
    QWidget* target = m_focusBeforeBanner;
    if (!target || !target->isVisible() || !target->isEnabled() || !isAncestorOf(target))
        target = FocusRing::firstFocusableIn(placedBottomBar());
    if (!target)
        target = FocusRing::firstFocusableIn(m_viewWithInput);
    if (target)
        target->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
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
    if (m_multipleChoiceView)
        m_multipleChoiceView->showCorrectAnswers();
}

void LessonViewController::showOutputWithUserInput(const QString& codeModuleIdentifier,
                                                   const QString& input) {
    if (CodeOutputModuleView* card = m_codeOutputModuleViews.value(codeModuleIdentifier)) {
        card->showOutputWithUserInput(input);
        layoutColumn();
    }
}

void LessonViewController::showOutputWithSelectionOption(
    const QString& codeModuleIdentifier, const LMRModuleElementSelectionOption& option) {
    if (CodeOutputModuleView* card = m_codeOutputModuleViews.value(codeModuleIdentifier)) {
        card->showOutputWithSelectionOption(option);
        layoutColumn();
    }
}

void LessonViewController::hideOutput(const QString& codeModuleIdentifier) {
    if (CodeOutputModuleView* card = m_codeOutputModuleViews.value(codeModuleIdentifier)) {
        card->hide();
        updateContentSize();
    }
}

void LessonViewController::setSelectionText(const StyledText& text) {
    if (auto* gap = dynamic_cast<SelectionModuleViewProtocol*>(m_viewWithSelection.data())) {
        gap->setSelectionText(text);
        layoutColumn();
    }
}

void LessonViewController::wiggleOptions() {
    if (m_selectionOptionsView)
        m_selectionOptionsView->wiggleOptions();
}

void LessonViewController::endEditing() {
    QWidget* focused = QApplication::focusWidget();
    if (focused && isAncestorOf(focused))
        focused->clearFocus();
}

void LessonViewController::presentBadges(const QList<std::shared_ptr<Badge>>& badges) {
    auto* badgeScreen = new BadgeViewController(badges);
    badgeScreen->setDelegate(this);
    presentViewController(badgeScreen, true);
}

void LessonViewController::startContinueAnimation(std::function<void()> completion) {
    m_headerView->setShadowOpacity(shadowOpacity);
    m_fadeView->stackUnder(m_headerView);
    m_fadeView->show();
    auto* fade = new QVariantAnimation(m_fadeView);
    fade->setDuration(AnimationDurations::fromSeconds(slideDuration));
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    connect(fade, &QVariantAnimation::valueChanged, m_fadeView, [this](const QVariant& value) {
        QColor cover = Colors::qcolor(Color::background());
        cover.setAlphaF(value.toFloat());
        QPalette colors = m_fadeView->palette();
        colors.setColor(QPalette::Window, cover);
        m_fadeView->setPalette(colors);
    });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    m_scrollViewTopConstraint->animateToConstant(endOfLessonTop, slideDuration, this,
                                                 std::move(completion));
}

void LessonViewController::pop() {
    if (LMRNavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true, true);
}

// Events of the module views, the bars and the banner

void LessonViewController::openURLWithUrl(const QUrl& url) {
    openWebsiteWithUrl(url);
}

void LessonViewController::textFieldDidChangeWithTextField(NoMenuControllerTextField*) {
    m_flow->textFieldDidChangeWithTextField();
}

// Only a text module's input reaches here: a code module runs its own Return.
void LessonViewController::returnWasPressed() {
    const auto* text = qobject_cast<TextModuleView*>(m_viewWithInput.data());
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
    layoutColumn();
}

void LessonViewController::itemsOrderUpdated(const QList<LMRModuleOrderingItem>& items) {
    m_flow->itemsOrderUpdated(items);
    // A row moved with the keyboard keeps the focus.
    keepInView(QApplication::focusWidget());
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
    // Escape that no banner or field took leaves the lesson, as the header's close button does.
    if (event->matches(QKeySequence::Cancel)) {
        close();
        return;
    }
    LMRViewController::keyPressEvent(event);
}

void LessonViewController::report() {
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
    return m_scrollViewBottomConstraint;
}

void LessonViewController::completion() {
    if (m_viewWithInput)
        m_scrollView->ensureWidgetVisible(m_viewWithInput);
}

void LessonViewController::setupUIFor(QSizeF) {
    m_bottomInset->setConstant(bottomContentInset());
}

} // namespace quillo
