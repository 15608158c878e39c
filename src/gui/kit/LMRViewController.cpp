/*
 * Base screen controller: it loads its view lazily, keeps a tree of child controllers in QPointers
 * apart from widget parents, and runs a will/did appearance state machine that it forwards to
 * shown children. Presenting puts the presented controller in an LMRPresentationContainer on the
 * window and links presenter and presented both ways. A transition then runs through an animator,
 * taken from the delegate or the default, and a shared LMRTransitionContext. Its finish callback
 * ends the appearance changes and runs the completion. A dismissal asked for during a transition
 * waits in m_pendingDismissal until finishTransition(). A closing presenter takes its
 * presentations down at once and runs only the completions marked to run.
 */
#include "gui/kit/LMRViewController.h"

#include "gui/kit/LMRAlertController.h"
#include "gui/kit/LMRModalTransitionAnimator.h"
#include "gui/kit/LMRNavigationController.h"
#include "gui/kit/LMRPresentationContainer.h"
#include "gui/kit/LMRTransitionContext.h"
#include "gui/kit/LMRViewControllerTransitioningDelegate.h"
#include "gui/kit/LMRWebBrowserViewController.h"
#include "gui/kit/LMRWindow.h"

#include "core/style/Device.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QShowEvent>
#include <QTimer>

namespace quillo {

namespace {
Q_LOGGING_CATEGORY(lcController, "quillo.kit.controller")
} // namespace

LMRViewController::LMRViewController(QWidget* parent) : QWidget(parent) {}

// A null list of owed completions means none of them run while the controller is being destroyed.
LMRViewController::~LMRViewController() {
    // A presentation lives in its window, not in the presenter. The window and the navigation
    // take presentations down while every screen is whole; one deleted otherwise takes its own and
    // its children's down here, before any child goes, and none of them reaches back into it.
    takeDownPresentations(this, nullptr);
}

void LMRViewController::loadViewIfNeeded() {
    // The flag is set before loadView(), so a load asked for again from loadView() or
    // viewDidLoad() returns at once.
    if (m_viewLoaded)
        return;
    m_viewLoaded = true;
    loadView();
    viewDidLoad();
}

void LMRViewController::setTitle(const QString& title) {
    // An equal title emits nothing.
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT titleChanged(title);
}

// This emits even when the widget is the same one.
void LMRViewController::setRightBarWidget(QWidget* widget) {
    m_rightBarWidget = widget;
    Q_EMIT rightBarWidgetChanged(widget);
}

QList<LMRViewController*> LMRViewController::childViewControllers() const {
    QList<LMRViewController*> children;
    // Children destroyed elsewhere leave null QPointers, which are skipped here but stay in
    // m_children.
    for (const auto& child : m_children) {
        if (child)
            children.append(child);
    }
    return children;
}

void LMRViewController::addChildViewController(LMRViewController* child) {
    // A null child, the controller itself, or a child it already has is ignored. Any other child
    // leaves its old parent first, so it sits in exactly one list.
    if (!child || child == this || child->m_parentViewController == this)
        return;
    child->removeFromParentViewController();
    child->m_parentViewController = this;
    m_children.append(child);
    // The widget parent is set only when there is none, so a child already placed among widgets
    // keeps its place.
    if (!child->parentWidget())
        child->setParent(this);
}

void LMRViewController::removeFromParentViewController() {
    if (!m_parentViewController)
        return;
    m_parentViewController->m_children.removeAll(QPointer<LMRViewController>(this));
    m_parentViewController = nullptr;
}

LMRViewController* LMRViewController::containing(QWidget* widget) {
    // The walk includes the widget itself.
    for (; widget; widget = widget->parentWidget()) {
        if (auto* controller = qobject_cast<LMRViewController*>(widget))
            return controller;
    }
    return nullptr;
}

LMRNavigationController* LMRViewController::navigationController() const {
    // Returns the nearest navigation controller above this one. The controller itself never
    // counts, because each check looks at a parent.
    for (const LMRViewController* c = this; c; c = c->m_parentViewController) {
        if (auto* navigation = qobject_cast<LMRNavigationController*>(c->m_parentViewController))
            return navigation;
    }
    return nullptr;
}

void LMRViewController::removeSelfFromNavigationController() {
    if (LMRNavigationController* navigation = navigationController())
        navigation->removeFromStackWithViewController(this);
}

void LMRViewController::beginAppearanceTransition(bool isAppearing, bool animated) {
    // A change that begins while the opposite one is still under way ends that one first, so
    // that every will is followed by its did.
    if (isAppearing) {
        // Asking again for the change already under way, or already reached, does nothing.
        if (m_appearance == Appearance::appearing || m_appearance == Appearance::appeared)
            return;
        if (m_appearance == Appearance::disappearing)
            endAppearanceTransition();
        loadViewIfNeeded();
        m_appearance = Appearance::appearing;
        m_appearanceAnimated = animated;
        viewWillAppear(animated);
    } else {
        if (m_appearance == Appearance::disappearing || m_appearance == Appearance::disappeared)
            return;
        if (m_appearance == Appearance::appearing)
            endAppearanceTransition();
        m_appearance = Appearance::disappearing;
        m_appearanceAnimated = animated;
        viewWillDisappear(animated);
    }
    // Only children not explicitly hidden at this moment take the change along.
    for (LMRViewController* child : appearanceForwardingChildren())
        child->beginAppearanceTransition(isAppearing, animated);
}

void LMRViewController::endAppearanceTransition() {
    Appearance reached;
    if (m_appearance == Appearance::appearing) {
        reached = m_appearance = Appearance::appeared;
        viewDidAppear(m_appearanceAnimated);
    } else if (m_appearance == Appearance::disappearing) {
        reached = m_appearance = Appearance::disappeared;
        viewDidDisappear(m_appearanceAnimated);
    } else {
        // With no change under way there is nothing to end, and the children are left alone.
        return;
    }
    // The callback began another change (the tab bar presenting its sign-up as it appears),
    // which has taken the children along already.
    if (m_appearance != reached)
        return;
    for (LMRViewController* child : appearanceForwardingChildren())
        child->endAppearanceTransition();
}

QList<LMRViewController*> LMRViewController::appearanceForwardingChildren() const {
    QList<LMRViewController*> shown;
    for (LMRViewController* child : childViewControllers()) {
        if (!child->isHidden())
            shown.append(child);
    }
    return shown;
}

void LMRViewController::presentViewController(LMRViewController* controller, bool animated,
                                              std::function<void()> completion) {
    if (!controller || controller == this)
        return;
    // A refused controller is deleted, since presenting takes ownership of it.
    if (isClosing()) {
        qCInfo(lcController) << "refused to present" << controller->metaObject()->className()
                             << "as its presenter closes";
        delete controller;
        return;
    }
    if (m_presented) {
        qCWarning(lcController) << "refused to present" << controller->metaObject()->className()
                                << "while" << m_presented->metaObject()->className()
                                << "is presented";
        delete controller;
        return;
    }
    controller->loadViewIfNeeded();
    // Read before the layer takes the focus.
    controller->m_focusBefore.remember(window());
    // The container belongs to the window, not to the presenter.
    auto* container = new LMRPresentationContainer(window());
    if (controller->m_modalPresentationStyle == ModalPresentationStyle::formSheet) {
        container->placeContentView(controller, formSheetSize);
        container->setBackgroundColor(formSheetDimColor());
    } else if (controller->m_modalPresentationStyle == ModalPresentationStyle::popover) {
        QWidget* source = controller->m_popoverSourceView;
        // A popover with no source view points at the presenter, and with no source rect at the
        // whole source.
        if (!source)
            source = this;
        container->placeContentViewNextTo(
            controller, source, controller->m_popoverSourceRect.value_or(QRectF(source->rect())));
        connect(container, &LMRPresentationContainer::pressedOutsideContent, controller,
                [controller] { controller->pressedOutsidePopover(); });
    } else {
        container->placeContentView(controller);
    }
    // The controller stays hidden until the transition's finish shows it.
    controller->hide();
    controller->m_container = container;
    controller->m_presenting = this;
    controller->m_completion = std::move(completion);
    // By default a completion is dropped if the presentation is cut short.
    controller->m_completionIfCutShort = IfCutShort::dropped;
    m_presented = controller;

    QPointer<LMRViewController> covered;
    // Only a full-screen presentation covers anything, and only an outermost controller that is on
    // screen gets the disappearing calls.
    if (controller->m_modalPresentationStyle == ModalPresentationStyle::fullScreen &&
        outermostController()->isOnScreen())
        covered = outermostController();
    controller->m_covered = covered;
    if (covered)
        covered->beginAppearanceTransition(false, animated);
    controller->beginAppearanceTransition(true, animated);
    // Guards the finish callback in case the presented controller is destroyed mid-transition.
    QPointer<LMRViewController> presented(controller);
    controller->runTransition(container, this, true, animated, [presented, covered] {
        if (!presented)
            return;
        presented->show();
        presented->setFocus();
        presented->endAppearanceTransition();
        if (covered)
            covered->endAppearanceTransition();
        presented->runCompletion();
    });
}

void LMRViewController::dismissViewController(bool animated, std::function<void()> completion,
                                              IfCutShort ifCutShort) {
    // On a presenter this dismisses what it presents, and on a presented controller it dismisses
    // itself. On a controller that is neither, nothing happens and the completion never runs.
    if (m_presented)
        m_presented->dismissAsPresented(animated, std::move(completion), ifCutShort);
    else if (m_presenting)
        dismissAsPresented(animated, std::move(completion), ifCutShort);
}

void LMRViewController::dismissPresentationsAtOnce() {
    // Children go first, so inner presentations end before this one's.
    for (LMRViewController* child : childViewControllers())
        child->dismissPresentationsAtOnce();
    dismissPresentedAtOnce();
}

void LMRViewController::dismissPresentedAtOnce() {
    // What a transition runs as it ends (a dismissal asked for meanwhile) may start another.
    while (m_presented && m_presented->m_transitioning && m_presented->finishTransitionNow()) {
    }
    if (m_presented)
        m_presented->dismissAsPresented(false, {}, IfCutShort::dropped);
}

bool LMRViewController::finishTransitionNow() {
    // The context lives only as long as the animator holds it, so a lock that fails means no
    // transition is running.
    const std::shared_ptr<LMRTransitionContext> context = m_transitionContext.lock();
    if (!context)
        return false;
    // Its presenter goes: what it gave the transition is not for a screen that goes.
    if (m_completionIfCutShort == IfCutShort::dropped)
        m_completion = nullptr;
    context->finishNow();
    return true;
}

void LMRViewController::takeDownPresentations() {
    // Completions are gathered and run only after every presentation is down, so none runs against
    // a half-dismantled tree.
    QList<std::function<void()>> owed;
    takeDownPresentations(this, &owed);
    for (const auto& completion : std::as_const(owed))
        completion();
}

void LMRViewController::takeDownPresentations(const QWidget* going,
                                              QList<std::function<void()>>* owed) {
    // Holds this controller and every descendant in QPointers, since taking down one presentation
    // may delete others.
    QList<QPointer<LMRViewController>> presenters{this};
    for (LMRViewController* inside : findChildren<LMRViewController*>())
        presenters.append(inside);
    for (const QPointer<LMRViewController>& presenter : std::as_const(presenters))
        presenter->m_closing = true;
    for (const QPointer<LMRViewController>& presenter : std::as_const(presenters)) {
        if (!presenter || !presenter->m_presented)
            continue;
        const QPointer<LMRViewController> presented = presenter->m_presented;
        // The frontmost first: what it presents is gone before it goes.
        presented->takeDownPresentations(presented, owed);
        // The recursion may have destroyed it.
        if (!presented)
            continue;
        // Its transition stops where it is: what the layer shows goes with the layer.
        if (const auto context = presented->m_transitionContext.lock())
            context->abandon();
        if (owed) {
            // Only completions marked to run are owed. The completion is moved out so it cannot
            // run twice.
            if (presented->m_completion && presented->m_completionIfCutShort == IfCutShort::runs)
                owed->append(std::move(presented->m_completion));
            if (const auto& pending = presented->m_pendingDismissal;
                pending && pending->completion && pending->ifCutShort == IfCutShort::runs)
                owed->append(pending->completion);
        }
        presenter->m_presented = nullptr;
        presented->m_presenting = nullptr;
        // What it covered stays when only the presenter goes: it appears again once the
        // presenter has left the containers that would take it along.
        if (LMRViewController* covered = presented->m_covered;
            covered && covered != going && !going->isAncestorOf(covered)) {
            // The reappearance is deferred to a later event-loop turn, with covered as context, so
            // it is dropped if covered is deleted first.
            QTimer::singleShot(0, covered, [covered] {
                covered->beginAppearanceTransition(true, false);
                covered->endAppearanceTransition();
            });
        }
        // The container takes the presented controller with it; a container already gone makes
        // this a null delete.
        delete presented->m_container.data();
    }
}

bool LMRViewController::isClosing() const {
    const auto* shownIn = qobject_cast<const LMRWindow*>(window());
    return m_closing || (shownIn && shownIn->isClosingDown());
}

void LMRViewController::runCompletion() {
    // The completion is taken out before it runs, so it runs once, and a later cut-short dismissal
    // finds nothing to run.
    m_completionIfCutShort = IfCutShort::dropped;
    if (auto completion = std::exchange(m_completion, nullptr))
        completion();
}

void LMRViewController::dismissAsPresented(bool animated, std::function<void()> completion,
                                           IfCutShort ifCutShort) {
    // A second dismissal while one runs is ignored, and its completion never runs.
    if (m_dismissing)
        return;
    if (m_transitioning) {
        // A later request made during the same transition replaces an earlier one.
        m_pendingDismissal = PendingDismissal{animated, std::move(completion), ifCutShort};
        return;
    }
    m_dismissing = true;
    m_completion = std::move(completion);
    m_completionIfCutShort = ifCutShort;
    // Whatever this controller presents goes at once, before its own dismissal starts.
    dismissPresentationsAtOnce();
    // What this covered appears again, unless it goes too.
    QPointer<LMRViewController> covered;
    if (m_covered && !m_covered->m_dismissing && !m_covered->m_closing)
        covered = m_covered;
    beginAppearanceTransition(false, animated);
    if (covered)
        covered->beginAppearanceTransition(true, animated);
    QPointer<LMRViewController> self(this);
    runTransition(m_container, m_presenting, false, animated, [self, covered] {
        if (!self)
            return;
        self->endAppearanceTransition();
        // Before the layer goes, so that the focus never passes beneath it.
        if (self->m_presenting) {
            self->m_focusBefore.giveBack(self->m_presenting);
            // Clears the link so the presenter can present again.
            self->m_presenting->m_presented = nullptr;
        }
        self->m_presenting = nullptr;
        if (self->m_container) {
            self->m_container->hide();
            // Deleted on a later event-loop turn, after this callback has returned.
            self->m_container->deleteLater();
        }
        // Free to present again: the tab bar may bring its sign-up back.
        if (covered)
            covered->endAppearanceTransition();
        // The completion runs last, once all links are cleared, so it may present again.
        self->runCompletion();
    });
}

LMRViewController* LMRViewController::outermostController() {
    LMRViewController* outermost = this;
    // Follows controller parents, not widget parents.
    while (outermost->m_parentViewController)
        outermost = outermost->m_parentViewController;
    return outermost;
}

void LMRViewController::runTransition(LMRPresentationContainer* container,
                                      LMRViewController* presenter, bool presenting, bool animated,
                                      std::function<void()> finish) {
    // Runs on the presented controller, which keeps the animator until the transition ends.
    LMRViewController* presented = this;
    m_transitioning = true;
    // Without animation no animator is made, and the finish runs at once.
    if (animated) {
        if (m_transitioningDelegate) {
            m_animator =
                presenting
                    ? m_transitioningDelegate->animationControllerForPresentedController(
                          presented, presenter, presenter)
                    : m_transitioningDelegate->animationControllerForDismissedController(presented);
        }
        // Falls back to the default animator for this style and direction.
        if (!m_animator)
            m_animator =
                std::make_unique<LMRModalTransitionAnimator>(m_modalTransitionStyle, presenting);
    }
    QPointer<LMRViewController> self(this);
    // finishTransition() may start a pending dismissal. The QPointer covers a controller destroyed
    // inside finish().
    auto done = [self, finish = std::move(finish)](bool) {
        finish();
        if (self)
            self->finishTransition();
    };
    if (!m_animator) {
        done(true);
        return;
    }
    // From and to swap with the direction: when presenting, from is the presenter; when
    // dismissing, from is the presented controller.
    LMRViewController* from = presenting ? presenter : presented;
    LMRViewController* to = presenting ? presented : presenter;
    const auto context =
        std::make_shared<LMRTransitionContext>(container, from, to, std::move(done));
    // Only a weak reference is kept; the animator holds the context.
    m_transitionContext = context;
    m_animator->animateTransition(context);
}

void LMRViewController::finishTransition() {
    m_transitioning = false;
    // The animator may still be on the stack that completed it: it is released afterwards.
    if (m_animator) {
        std::shared_ptr<LMRViewControllerAnimatedTransitioning> animator(std::move(m_animator));
        // The lambda's copy keeps the animator alive until the queued call runs and drops it.
        QTimer::singleShot(0, qApp, [animator] {});
    }
    // m_transitioning is already false here, so the queued dismissal runs instead of being queued
    // again.
    if (auto next = std::exchange(m_pendingDismissal, std::nullopt))
        dismissAsPresented(next->animated, std::move(next->completion), next->ifCutShort);
}

void LMRViewController::alertWithTitle(const QString& title, const std::optional<QString>& message,
                                       const QList<Alert::Action>& actions,
                                       std::function<void()> completion) {
    // The fourth field of the alert is left empty.
    presentAlert(Alert{title, message, actions, std::nullopt, std::move(completion)});
}

void LMRViewController::showAlert(const Alert& alert) {
    // Alerts always present animated, with the alert's completion.
    presentViewController(new LMRAlertController(alert), true, alert.completion);
}

void LMRViewController::setEscapeButton(QAbstractButton* button) {
    m_escapeButton = button;
}

void LMRViewController::openWebsiteWithUrl(const QUrl& url) {
    // Only the scheme is logged, not the whole address.
    if (!LMRWebBrowserViewController::canOpen(url)) {
        qCWarning(lcController) << "refused to open" << url.scheme() << "address in the browser";
        return;
    }
    presentViewController(new LMRWebBrowserViewController(url), true);
}

QColor LMRViewController::formSheetDimColor() {
    QColor dim = Qt::black;
    dim.setAlphaF(float(formSheetDimAlpha));
    return dim;
}

bool LMRViewController::shouldAutorotateToInterfaceOrientation(DeviceProfile::Orientation) const {
    return !Device::iPhone();
}

void LMRViewController::deviceProfileDidChange(const DeviceProfile&) {}

QList<QWidget*> LMRViewController::tabStops() const {
    return {};
}

void LMRViewController::loadView() {}
void LMRViewController::viewDidLoad() {}
void LMRViewController::viewWillAppear(bool) {}
void LMRViewController::viewDidAppear(bool) {}
void LMRViewController::viewWillDisappear(bool) {}
void LMRViewController::viewDidDisappear(bool) {}

void LMRViewController::observe(const QString& name, NotificationCenter::Handler handler) {
    m_observers.push_back(
        NotificationCenter::defaultCenter().addObserver(name, std::move(handler)));
}

bool LMRViewController::isManaged() const {
    // Managed controllers get appearance calls from their parent or their presentation; show and
    // hide events drive only unmanaged ones.
    return m_parentViewController || m_presenting || m_container;
}

bool LMRViewController::event(QEvent* event) {
    // Qt polishes a widget just before it is first shown, also when its parent is shown, and
    // polishes the hidden pages of a stack with the rest: those load when they are shown.
    if (event->type() == QEvent::Polish &&
        !(isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide)))
        loadViewIfNeeded();
    return QWidget::event(event);
}

void LMRViewController::escapePressed() {
    // Only a visible, enabled escape button is clicked.
    if (m_escapeButton && m_escapeButton->isVisible() && m_escapeButton->isEnabled())
        m_escapeButton->click();
}

void LMRViewController::pressedOutsidePopover() {
    // A press outside while a dismissal runs changes nothing.
    if (!m_dismissing)
        dismissViewController(true);
}

void LMRViewController::keyPressEvent(QKeyEvent* event) {
    // Keys no child took arrive here.
    if (event->matches(QKeySequence::Cancel) && m_presenting) {
        // Escape on a presented controller is consumed even while dismissing, so it never reaches
        // the widgets behind.
        if (!m_dismissing)
            escapePressed();
        return;
    }
    QWidget::keyPressEvent(event);
}

void LMRViewController::setVisible(bool visible) {
    // The view loads before the first show, so its content exists when it appears.
    if (visible)
        loadViewIfNeeded();
    QWidget::setVisible(visible);
}

void LMRViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, such as minimising, and do not count as
    // appearing or disappearing.
    if (!event->spontaneous() && !isManaged()) {
        beginAppearanceTransition(true, false);
        endAppearanceTransition();
    }
}

void LMRViewController::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous() && !isManaged()) {
        beginAppearanceTransition(false, false);
        endAppearanceTransition();
    }
}

} // namespace quillo
