/*
 * A scroll area that stacks a lesson's module views in one centred column and keeps their layout,
 * focus and interaction state. setupModules takes an assembly plan, reuses or builds each view
 * (output cards in their own map by code module identifier), hides those that drop out and calls
 * layoutColumn. layoutColumn gives each view its width, asks its height, stacks the views with
 * their spacing and, when the text width changed, scrolls back to the reader's place.
 * updateContentSize sizes the inner widget from its lowest shown child plus the animated bottom
 * inset and emits contentMoved. With both scroll bars off, scrolling comes from keys, animations
 * and keepInView.
 */
#include "gui/player/LessonColumnView.h"

#include "gui/kit/AnimationDurations.h"
#include "gui/kit/KeyboardFocus.h"
#include "gui/kit/LayoutConstraint.h"
#include "gui/player/CodeOutputModuleView.h"
#include "gui/player/TextModuleView.h"

#include "core/constants/UIConstants.h"
#include "core/content/LMRModuleCode.h"
#include "core/content/LMRModuleMultipleChoice.h"
#include "core/content/LMRModuleOrdering.h"
#include "core/content/LMRModuleWebView.h"
#include "core/style/TimingFunction.h"

#include <QEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace quillo {

namespace {

// Turns a module view's clicks and keys on or off; its looks stay.
void setInteraction(QWidget* view, bool enabled) {
    // Transparent for the mouse stops clicks; disabled stops keys and keyboard focus.
    view->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
    view->setEnabled(enabled);
}

} // namespace

LessonColumnView::LessonColumnView(const ModuleDelegates& delegates, QWidget* parent)
    : QScrollArea(parent), m_delegates(delegates), m_columnView(new QWidget),
      m_bottomInset(new LayoutConstraint(0, this)) {
    setObjectName(QStringLiteral("lessonScrollView"));
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Not resizable by the area: updateContentSize sets the column's size, which may exceed the
    // viewport.
    setWidgetResizable(false);
    viewport()->setAutoFillBackground(false);
    m_columnView->setObjectName(QStringLiteral("lessonColumn"));
    setWidget(m_columnView);

    connect(m_bottomInset, &LayoutConstraint::shownConstantChanged, this,
            &LessonColumnView::updateContentSize);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &LessonColumnView::contentMoved);
    // A press that no control takes ends the editing: the keyboard goes away.
    m_columnView->installEventFilter(this);
    viewport()->installEventFilter(this);
}

int LessonColumnView::heightAtWidth(const QWidget* view, int width) {
    // Height-for-width first, then a fixed height, then the size hint.
    if (view->hasHeightForWidth())
        return view->heightForWidth(width);
    if (view->minimumHeight() == view->maximumHeight())
        return view->minimumHeight();
    return view->sizeHint().height();
}

QList<QWidget*> LessonColumnView::moduleViews() const {
    QList<QWidget*> views;
    for (const ColumnView& entry : m_moduleViews) {
        if (entry.view)
            views.append(entry.view);
    }
    return views;
}

QWidget* LessonColumnView::moduleViewFor(const QString& moduleIdentifier) const {
    return m_viewsDictionary.value(moduleIdentifier);
}

QList<CodeOutputModuleView*> LessonColumnView::codeOutputModuleViews() const {
    QList<CodeOutputModuleView*> cards;
    for (const ColumnView& entry : m_moduleViews) {
        if (auto* card = qobject_cast<CodeOutputModuleView*>(entry.view.data()))
            cards.append(card);
    }
    return cards;
}

QList<QWidget*> LessonColumnView::focusableControls() const {
    QList<QWidget*> controls;
    for (QWidget* view : moduleViews()) {
        // Web view modules add no focus stops to the column's list.
        if (!qobject_cast<const WebViewModuleView*>(view))
            controls += KeyboardFocus::stopsIn(view);
    }
    return controls;
}

bool LessonColumnView::eventFilter(QObject* watched, QEvent* event) {
    // A press reaches the column or viewport only when no child control took it; the event still
    // goes on afterwards.
    if (event->type() == QEvent::MouseButtonPress)
        Q_EMIT backgroundPressed();
    else if (watched == m_columnView && event->type() == QEvent::LayoutRequest)
        layoutColumn();
    return QScrollArea::eventFilter(watched, event);
}

QWidget* LessonColumnView::makeModuleView(const ModuleViewPlan& plan) {
    QWidget* view = nullptr;
    // No case builds an output card: those are made by setupModules, so that kind answers null
    // here.
    switch (plan.kind) {
    case ModuleViewKind::webView: {
        auto* web = new WebViewModuleView(
            std::dynamic_pointer_cast<const LMRModuleWebView>(plan.module), m_columnView);
        web->setObjectName(QStringLiteral("webViewModule"));
        web->setDelegate(m_delegates.webView);
        view = web;
        break;
    }
    case ModuleViewKind::ordering: {
        auto* ordering = new OrderingModuleView(
            std::dynamic_pointer_cast<const LMRModuleOrdering>(plan.module), m_columnView);
        ordering->setObjectName(QStringLiteral("orderingModule"));
        ordering->setDelegate(m_delegates.ordering);
        view = ordering;
        break;
    }
    case ModuleViewKind::multipleChoice: {
        auto* choice = new MultipleChoiceModuleView(
            std::dynamic_pointer_cast<const LMRModuleMultipleChoice>(plan.module), m_columnView);
        choice->setObjectName(QStringLiteral("multipleChoiceModule"));
        choice->setDelegate(m_delegates.multipleChoice);
        // Only the last multiple-choice view made is kept, for showCorrectAnswers.
        m_multipleChoiceView = choice;
        view = choice;
        break;
    }
    case ModuleViewKind::text: {
        auto* text = new TextModuleView(LessonLayout::moduleViewWidth(plan.kind),
                                        plan.module->elements(), m_columnView);
        text->setObjectName(QStringLiteral("textModule"));
        text->setDelegate(m_delegates.text);
        view = text;
        break;
    }
    case ModuleViewKind::code: {
        auto* code = new CodeModuleView(LessonLayout::moduleViewWidth(plan.kind),
                                        std::dynamic_pointer_cast<const LMRModuleCode>(plan.module),
                                        m_columnView);
        code->setObjectName(QStringLiteral("codeModule"));
        code->setDelegate(m_delegates.text);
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
void LessonColumnView::setupModules(const ModuleAssemblyPlan& plan) {
    // The list is rebuilt from the plan; the old one is kept to hide views that drop out.
    const QList<ColumnView> previous = std::exchange(m_moduleViews, {});
    // The view holding the focus, if it is remade: the focus moves into the new one.
    QString focusedModule;
    for (const ModuleViewPlan& entry : plan.views) {
        const QString& identifier = entry.module->identifier();
        // For each view about to be remade, when hold reports taking the focus from it, its
        // module's identifier is kept so the focus can move into the replacement.
        if (entry.kind != ModuleViewKind::codeOutput &&
            !(entry.reuse && m_viewsDictionary.value(identifier)) &&
            m_heldFocus.hold(m_viewsDictionary.value(identifier), m_columnView))
            focusedModule = identifier;
    }
    for (const ModuleViewPlan& entry : plan.views) {
        QWidget* view = nullptr;
        if (entry.kind == ModuleViewKind::codeOutput) {
            QPointer<CodeOutputModuleView>& card =
                m_codeOutputModuleViews[entry.module->identifier()];
            // A new card is made when the plan asks for one or the old card is gone; an old card
            // is deleted later.
            if (!entry.reuse || !card) {
                if (card)
                    card->deleteLater();
                card = new CodeOutputModuleView(entry.output, m_columnView);
                card->setObjectName(QStringLiteral("codeOutput"));
                card->show();
                // showOutput without a text falls back to the element's fixed output.
                if (entry.showFixedOutput)
                    card->showOutput(std::nullopt);
            } else if (!entry.answerCard) {
                card->show();
            }
            // A reused answer card keeps its visibility: it shows again with its next output.
            view = card;
        } else {
            const QString& identifier = entry.module->identifier();
            // Reused only when the plan allows it and a view already exists for that identifier.
            view = entry.reuse ? m_viewsDictionary.value(identifier) : nullptr;
            if (!view) {
                if (QWidget* replaced = m_viewsDictionary.value(identifier))
                    replaced->deleteLater();
                view = makeModuleView(entry);
                m_viewsDictionary.insert(identifier, view);
            }
            // A null view is left out of the column.
            if (!view)
                continue;
            view->show();
        }
        // New and reused views alike take the current interaction setting, so a disabled column
        // stays disabled across rebuilds.
        setInteraction(view, m_moduleInteraction);
        m_moduleViews.append({view, entry.kind, entry.spacingAbove});
    }
    for (const ColumnView& entry : previous) {
        // A view that is still in the new list stays shown.
        const bool stays =
            std::any_of(m_moduleViews.begin(), m_moduleViews.end(),
                        [&](const ColumnView& kept) { return kept.view == entry.view; });
        if (entry.view && !stays)
            entry.view->hide();
    }
    layoutColumn();
    if (m_heldFocus.isHeld())
        m_heldFocus.handTo(KeyboardFocus::firstStopIn(m_viewsDictionary.value(focusedModule)));
}

void LessonColumnView::hideConditionalModuleViews(const QStringList& moduleIdentifiers) {
    // A card goes with the code module it stands under.
    for (const QString& identifier : moduleIdentifiers) {
        if (QWidget* view = m_viewsDictionary.value(identifier))
            view->hide();
        if (CodeOutputModuleView* card = m_codeOutputModuleViews.value(identifier))
            card->hide();
    }
}

void LessonColumnView::setModuleInteraction(bool enabled) {
    // Kept so views built by later setupModules calls take the same setting.
    m_moduleInteraction = enabled;
    for (QWidget* view : moduleViews())
        setInteraction(view, enabled);
}

void LessonColumnView::showCorrectAnswers() {
    if (m_multipleChoiceView)
        m_multipleChoiceView->showCorrectAnswers();
}

void LessonColumnView::showOutputWithUserInput(const QString& codeModuleIdentifier,
                                               const QString& input) {
    if (CodeOutputModuleView* card = m_codeOutputModuleViews.value(codeModuleIdentifier)) {
        card->showOutputWithUserInput(input);
        // The card's height changed with its text, so the views below must move.
        layoutColumn();
    }
}

void LessonColumnView::showOutputWithSelectionOption(
    const QString& codeModuleIdentifier, const LMRModuleElementSelectionOption& option) {
    if (CodeOutputModuleView* card = m_codeOutputModuleViews.value(codeModuleIdentifier)) {
        card->showOutputWithSelectionOption(option);
        layoutColumn();
    }
}

void LessonColumnView::hideOutput(const QString& codeModuleIdentifier) {
    if (CodeOutputModuleView* card = m_codeOutputModuleViews.value(codeModuleIdentifier)) {
        card->hide();
        // Hiding takes the card out of the lowest-child measure; the other views keep their
        // positions.
        updateContentSize();
    }
}

void LessonColumnView::setSelectionText(const StyledText& text) {
    // dynamic_cast, as the selection protocol is no QObject; no view with a selection gives null
    // and nothing happens.
    if (auto* gap = dynamic_cast<SelectionModuleViewProtocol*>(m_viewWithSelection.data())) {
        gap->setSelectionText(text);
        layoutColumn();
    }
}

// Layout

QList<LessonLayout::ColumnSpan> LessonColumnView::visibleSpans() const {
    QList<LessonLayout::ColumnSpan> spans;
    for (const ColumnView& entry : m_moduleViews) {
        // Top and height of each shown view in column order, the input of readingPlace and
        // offsetFor.
        if (entry.view && !entry.view->isHidden())
            spans.append({double(entry.view->y()), double(entry.view->height())});
    }
    return spans;
}

void LessonColumnView::layoutColumn() {
    // A new width (a resized window) makes the text flow anew: the reader keeps their place.
    const double lineWidth = LessonLayout::moduleViewWidth(ModuleViewKind::text);
    const bool reflows = lineWidth != m_lineWidth;
    m_lineWidth = lineWidth;
    QScrollBar* scrollBar = verticalScrollBar();
    // The reading place is taken from the old positions, before any view moves.
    const LessonLayout::ReadingPlace place =
        LessonLayout::readingPlace(visibleSpans(), scrollBar->value());

    // The viewport follows this view's size only once shown; without a frame or scroll bars it
    // is exactly as large.
    const int columnWidth = width();
    double y = 0;
    for (const ColumnView& entry : std::as_const(m_moduleViews)) {
        if (!entry.view)
            continue;
        // Spacing goes above every view, the first one included.
        y += entry.spacingAbove;
        const double viewWidth = LessonLayout::moduleViewWidth(entry.kind);
        // Text and code views rewrap to the width before their height is asked, so the height
        // matches the new lines.
        if (auto* text = qobject_cast<TextModuleView*>(entry.view.data()))
            text->setLineWidth(viewWidth);
        else if (auto* code = qobject_cast<CodeModuleView*>(entry.view.data()))
            code->setLineWidth(viewWidth);
        const int pixelWidth = int(viewWidth);
        const int viewHeight = heightAtWidth(entry.view, pixelWidth);
        // Centred horizontally: a 600-wide column and a 520-wide view give x = 40.
        entry.view->setGeometry((columnWidth - pixelWidth) / 2, int(std::lround(y)), pixelWidth,
                                viewHeight);
        y += viewHeight;
    }
    updateContentSize();
    if (reflows)
        scrollBar->setValue(int(std::lround(LessonLayout::offsetFor(place, visibleSpans()))));
}

void LessonColumnView::updateContentSize() {
    int content = 0;
    for (const QWidget* child : m_columnView->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isHidden())
            content = std::max(content, child->geometry().bottom() + 1);
    }
    m_contentHeight = content;
    // The animated inset is rounded up so a fractional inset never cuts content off.
    m_columnView->resize(width(), content + int(std::ceil(m_bottomInset->shownConstant())));
    Q_EMIT contentMoved();
}

void LessonColumnView::setBottomInset(double inset) {
    m_bottomInset->setConstant(inset);
}

void LessonColumnView::animateBottomInset(double inset, double seconds, bool scrollToEnd) {
    // Each animation step calls updateContentSize through shownConstantChanged.
    m_bottomInset->animateToConstant(inset, seconds, this, [] {});
    if (scrollToEnd)
        animateScrollToEnd(seconds);
}

void LessonColumnView::animateScrollToEnd(double seconds) {
    // A running scroll is stopped so two animations do not fight over the scroll bar.
    if (m_scrollToEnd)
        m_scrollToEnd->stop();
    QScrollBar* scrollBar = verticalScrollBar();
    const int start = scrollBar->value();
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(AnimationDurations::fromSeconds(seconds));
    animation->setEasingCurve(TimingFunction::easeInEaseOut());
    connect(animation, &QVariantAnimation::valueChanged, scrollBar,
            [scrollBar, start](const QVariant& progress) {
                // The end is read on every frame because the maximum grows while the bottom inset
                // animates; max keeps it from scrolling up.
                const double end = std::max(start, scrollBar->maximum());
                // Start 100, maximum 400 and progress 0.5 give 250.
                scrollBar->setValue(int(std::lround(start + (end - start) * progress.toDouble())));
            });
    m_scrollToEnd = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

bool LessonColumnView::focusNextPrevChild(bool next) {
    // The window moves the focus on; the scroll area's own bringing into view is skipped, as its
    // margins ignore the banner over the column: the screen keeps the focus in view (keepInView).
    return QWidget::focusNextPrevChild(next);
}

void LessonColumnView::keepInView(QWidget* focused, int coveredHeight) {
    if (!focused || !m_columnView->isAncestorOf(focused))
        return;
    const int margin = int(UIConstants::defaultPadding);
    const QRect area(focused->mapTo(m_columnView, QPoint()), focused->size());
    // The part of the viewport covered at the bottom does not count as shown.
    const int shownHeight = viewport()->height() - coveredHeight;
    QScrollBar* scrollBar = verticalScrollBar();
    int offset = scrollBar->value();
    // Its top wins over its bottom when it is taller than what shows.
    offset = std::max(offset, area.bottom() + 1 + margin - shownHeight);
    // A top at 400 with margin 16 caps the offset at 384.
    offset = std::min(offset, area.top() - margin);
    scrollBar->setValue(offset);
}

void LessonColumnView::scrollWithKey(QKeyEvent* event) {
    // Public so a caller can hand keys to the scroll area's own key scrolling.
    QScrollArea::keyPressEvent(event);
}

} // namespace quillo
