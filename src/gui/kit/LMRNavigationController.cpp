/*
 * Keeps a stack of view controllers, shows the top one in a stacked content area under a
 * navigation bar, and animates changes of the top using pictures of the screens. The stack
 * operations build a new list and hand it to changeStack. changeStack first completes any running
 * transition, then adopts newcomers and moves the focus and the bar to the new top. It stores the
 * rest of the work, ending appearance transitions and releasing leavers, in m_finishTransition.
 * That closure runs at once, when the animation finishes, or when the next change begins; leavers
 * are deleted on a later event-loop pass unless reclaimed.
 */
#include "gui/kit/LMRNavigationController.h"

#include "gui/kit/AnimationDurations.h"
#include "gui/kit/Colors.h"
#include "gui/kit/LMRNavigationBar.h"

#include "core/style/TimingFunction.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QTimer>
#include <QVariantAnimation>

namespace quillo {

namespace {
Q_LOGGING_CATEGORY(lcNavigation, "quillo.kit.navigation")

// Draws the pictures of the outgoing and incoming screens where the transition has them, and
// takes the input that falls on the changing area meanwhile.
class TransitionLayer : public QWidget {
public:
    // The layer is placed at area in the navigation controller's coordinates and raised over the
    // live screens at once. The frames were computed for the size of area, so they are in the
    // layer's own coordinates.
    TransitionLayer(QWidget* parent, const QRect& area, QPixmap outgoing, QPixmap incoming,
                    const ScreenTransition::Frames& frames)
        : QWidget(parent), m_outgoing(std::move(outgoing)), m_incoming(std::move(incoming)),
          m_frames(frames) {
        setObjectName(QStringLiteral("navigationTransitionLayer"));
        setGeometry(area);
        show();
        raise();
    }

    // The QVariantAnimation in startTransitionAnimation drives this from 0 to 1, already eased,
    // and each value repaints the layer.
    void setProgress(double progress) {
        m_progress = progress;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The background shows wherever neither picture lies, such as the strip a sliding screen
        // has uncovered.
        painter.fillRect(rect(), Colors::qcolor(Color::background()));
        // Moves a rectangle's top-left linearly from start to end and keeps the start size. With
        // start x 390, end x 0 and progress 0.25, the left edge is at 390 + (0 - 390) * 0.25 =
        // 292.5.
        const auto at = [this](const QRectF& start, const QRectF& end) {
            return QRectF(start.topLeft() + (end.topLeft() - start.topLeft()) * m_progress,
                          start.size());
        };
        const QRectF outgoing = at(m_frames.outgoingStart, m_frames.outgoingEnd);
        const QRectF incoming = at(m_frames.incomingStart, m_frames.incomingEnd);
        // The picture drawn second covers the first where they overlap.
        if (m_frames.incomingOnTop) {
            painter.drawPixmap(outgoing, m_outgoing, m_outgoing.rect());
            painter.drawPixmap(incoming, m_incoming, m_incoming.rect());
        } else {
            painter.drawPixmap(incoming, m_incoming, m_incoming.rect());
            painter.drawPixmap(outgoing, m_outgoing, m_outgoing.rect());
        }
    }
    // Accepting stops the press here instead of passing it on to the navigation controller, so
    // presses on the changing area do nothing meanwhile.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }

private:
    QPixmap m_outgoing;
    QPixmap m_incoming;
    ScreenTransition::Frames m_frames;
    double m_progress = 0;
};

// Called twice per animated change: before the switch for the outgoing screen, and after it for
// the incoming one.
QPixmap pictureOf(QWidget* area) {
    // Pending layout requests are handled first, so the picture shows the screen laid out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return area->grab();
}
} // namespace

LMRNavigationController::LMRNavigationController(LMRViewController* rootViewController,
                                                 QWidget* parent)
    : LMRViewController(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_bar = new LMRNavigationBar(this);
    layout->addWidget(m_bar);
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("navigationContent"));
    m_stackLayout = new QStackedLayout(m_content);
    // Stretch 1 gives the content all the height the bar leaves.
    layout->addWidget(m_content, 1);
    connect(m_bar, &LMRNavigationBar::backButtonPressed, this,
            [this] { popViewControllerAnimated(true); });
    // With no root the stack stays empty, topViewController answers nullptr and the bar shows no
    // title.
    if (rootViewController)
        changeStack({rootViewController}, std::nullopt);
}

LMRNavigationController::~LMRNavigationController() {
    // The adopted controllers (on the stack, or leaving it in a transition that has not ended)
    // are destroyed after this part of the object: they must not reach back into it.
    for (LMRViewController* controller : childViewControllers())
        disconnect(controller, &QObject::destroyed, this, nullptr);
}

LMRViewController* LMRNavigationController::topViewController() const {
    return m_stack.isEmpty() ? nullptr : m_stack.last();
}

void LMRNavigationController::setViewControllers(const QList<LMRViewController*>& controllers,
                                                 bool animated) {
    QList<LMRViewController*> stack;
    // Nulls are dropped and a repeated controller keeps its first position, so [A, null, B, A]
    // becomes [A, B].
    for (LMRViewController* controller : controllers) {
        if (controller && !stack.contains(controller))
            stack.append(controller);
    }
    std::optional<Animation> animation;
    // An empty new stack gets no animation; changeStack could not animate it anyway without a new
    // top.
    if (animated && !stack.isEmpty())
        animation = m_stack.contains(stack.last()) ? popAnimation(false) : pushAnimation(false);
    changeStack(stack, animation);
}

void LMRNavigationController::pushViewController(LMRViewController* controller, bool animated,
                                                 bool fromBottom) {
    if (!controller)
        return;
    if (m_stack.contains(controller)) {
        qCWarning(lcNavigation) << "refused to push" << controller->metaObject()->className()
                                << "a second time";
        return;
    }
    // The controller is the one entry missing from the old stack, so changeStack adopts it.
    changeStack(m_stack + QList<LMRViewController*>{controller},
                animated ? std::optional(pushAnimation(fromBottom)) : std::nullopt);
}

LMRViewController* LMRNavigationController::popViewControllerAnimated(bool animated,
                                                                      bool toBottom) {
    if (m_stack.size() < 2)
        return nullptr;
    // Read before changeStack hands it to release; the answer stays usable until the deferred
    // delete.
    LMRViewController* popped = m_stack.last();
    changeStack(m_stack.first(m_stack.size() - 1),
                animated ? std::optional(popAnimation(toBottom)) : std::nullopt);
    return popped;
}

QList<LMRViewController*> LMRNavigationController::popToRootViewController(bool animated) {
    if (m_stack.size() < 2)
        return {};
    // Everything above the root, bottom first: with [R, A, B] it answers [A, B] and leaves [R].
    const QList<LMRViewController*> popped = m_stack.mid(1);
    changeStack({m_stack.first()}, animated ? std::optional(popAnimation(false)) : std::nullopt);
    return popped;
}

// removeOne drops only the first match. setViewControllers then runs an unanimated change, so
// removing the top reveals the one below without sliding.
void LMRNavigationController::removeFromStackWithViewController(LMRViewController* controller) {
    QList<LMRViewController*> stack = m_stack;
    stack.removeOne(controller);
    setViewControllers(stack, false);
}

bool LMRNavigationController::isNavigationBarHidden() const {
    return m_bar->isHidden();
}

void LMRNavigationController::setNavigationBarHidden(bool hidden) {
    m_bar->setHidden(hidden);
}

// An empty stack forwards to nothing.
QList<LMRViewController*> LMRNavigationController::appearanceForwardingChildren() const {
    if (LMRViewController* top = topViewController())
        return {top};
    return {};
}

// Only the vertical forms set wholeView, the last field, which pictures the whole controller, bar
// included, instead of the content area.
LMRNavigationController::Animation LMRNavigationController::pushAnimation(bool fromBottom) {
    if (fromBottom)
        return {ScreenTransition::Kind::pushFromBottom, verticalDuration,
                TimingFunction::defaultTiming(), true};
    return {ScreenTransition::Kind::slideFromRight, slideDuration, TimingFunction::easeOut(),
            false};
}

LMRNavigationController::Animation LMRNavigationController::popAnimation(bool toBottom) {
    if (toBottom)
        return {ScreenTransition::Kind::moveInFromTop, verticalDuration, TimingFunction::easeOut(),
                true};
    return {ScreenTransition::Kind::slideToRight, slideDuration, TimingFunction::easeOut(), false};
}

void LMRNavigationController::changeStack(const QList<LMRViewController*>& stack,
                                          std::optional<Animation> animation) {
    // A running transition ends first, so its leavers are released and its appearance calls
    // balanced before m_stack is read.
    completeTransition();
    LMRViewController* oldTop = topViewController();
    const QList<LMRViewController*> old = m_stack;
    // Newcomers become children before m_stack names them.
    for (LMRViewController* controller : stack) {
        if (!old.contains(controller))
            adopt(controller);
    }
    m_stack = stack;
    // QPointer lets the deferred work see a leaver that has been destroyed meanwhile.
    QList<QPointer<LMRViewController>> released;
    for (LMRViewController* controller : old) {
        if (!stack.contains(controller)) {
            released.append(controller);
            // Covered or not, a screen that leaves forgets its focus.
            m_focusWhenCovered.remove(controller);
        }
    }
    LMRViewController* newTop = topViewController();
    // With an unchanged top, for example when a lower screen is removed, there are no appearance
    // calls, focus moves or animation, and leavers go at once.
    if (newTop == oldTop) {
        release(released);
        showTopInBar();
        return;
    }

    const bool onScreen = isOnScreen();
    // Animation needs both tops and a visible, on-screen controller. Setting the first root, or
    // changing while hidden, goes straight to completeTransition.
    const bool animate = animation && onScreen && isVisible() && oldTop && newTop;
    QWidget* area = animation && animation->wholeView ? static_cast<QWidget*>(this) : m_content;
    // The outgoing picture must be taken before setCurrentWidget switches the visible screen.
    const QPixmap before = animate ? pictureOf(area) : QPixmap();
    // Begins are sent only while on screen; the matching ends are in m_finishTransition, captured
    // with the same onScreen.
    if (onScreen) {
        if (oldTop)
            oldTop->beginAppearanceTransition(false, animate);
        if (newTop)
            newTop->beginAppearanceTransition(true, animate);
    }
    // The focus the old top holds (or the bar's back button) goes to the new top: a pushed
    // screen takes it from its start, a revealed one gets back what it had when it was covered.
    QWidget* focused = window()->focusWidget();
    // Focus moves only when it was inside this controller, in the bar or in the old top.
    const bool movesFocus = oldTop && newTop && focused && isAncestorOf(focused);
    if (movesFocus) {
        // Only a push covers the old top: the new top is a newcomer and the old top stays on the
        // stack.
        if (!old.contains(newTop) && stack.contains(oldTop))
            m_focusWhenCovered[oldTop].remember(window());
        // Held here while the old top goes, so that it is not handed on to what comes next.
        setFocus(Qt::OtherFocusReason);
    }
    // Before this controller's view loads, newcomers stay parked and nothing switches; loadView
    // later adds them and shows the top.
    if (newTop && isViewLoaded()) {
        newTop->loadViewIfNeeded();
        m_stackLayout->setCurrentWidget(newTop);
    }
    showTopInBar();
    // take removes the saved entry so it is used once; a key without one yields a default
    // FocusReturn.
    if (movesFocus)
        m_focusWhenCovered.take(newTop).giveBack(newTop);

    // onScreen and released are captured as they are now. The tops are held as QPointers, so one
    // destroyed before the end gets no end call.
    m_finishTransition = [this, onScreen, released, oldTop = QPointer(oldTop),
                          newTop = QPointer(newTop)] {
        if (onScreen) {
            if (oldTop)
                oldTop->endAppearanceTransition();
            if (newTop)
                newTop->endAppearanceTransition();
        }
        release(released);
    };
    // Without animation the closure runs within this same call.
    if (animate)
        startTransitionAnimation(area, before, *animation);
    else
        completeTransition();
}

bool LMRNavigationController::popIfBackButtonShows() {
    if (m_stack.size() < 2 || m_bar->isHidden())
        return false;
    popViewControllerAnimated(true);
    return true;
}

void LMRNavigationController::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel) && popIfBackButtonShows())
        return;
    LMRViewController::keyPressEvent(event);
}

void LMRNavigationController::startTransitionAnimation(QWidget* area, const QPixmap& before,
                                                       const Animation& animation) {
    // The layer is this controller's child, so the content area's geometry already gives its
    // rectangle in this controller's coordinates.
    const QRect areaRect = area == this ? rect() : m_content->geometry();
    // The picture taken here is of the incoming screen, now current in the stacked layout.
    auto* layer =
        new TransitionLayer(this, areaRect, before, pictureOf(area),
                            ScreenTransition::frames(animation.kind, QSizeF(areaRect.size())));
    // Parented to the layer, so deleting the layer deletes the animation too.
    auto* progress = new QVariantAnimation(layer);
    progress->setStartValue(0.0);
    progress->setEndValue(1.0);
    progress->setDuration(AnimationDurations::fromSeconds(animation.duration));
    progress->setEasingCurve(animation.curve);
    connect(progress, &QVariantAnimation::valueChanged, layer,
            [layer](const QVariant& value) { layer->setProgress(value.toDouble()); });
    // completeTransition takes the closure out before running it, so the finished signal or a
    // newer change, whichever comes first, runs it once.
    connect(progress, &QAbstractAnimation::finished, this,
            &LMRNavigationController::completeTransition);
    // The layer goes when the transition completes, however it completes.
    m_finishTransition = [layer, finish = std::move(m_finishTransition)] {
        // The wrapped closure from changeStack runs after the layer is hidden, so the live screens
        // show when the appearance ends arrive.
        layer->deleteLater();
        layer->hide();
        finish();
    };
    progress->start();
}

void LMRNavigationController::completeTransition() {
    // std::exchange clears the member before the call, so a stack change made inside finish cannot
    // run the same closure again.
    if (auto finish = std::exchange(m_finishTransition, nullptr))
        finish();
}

// Screens are added bottom first. QStackedLayout would show the first one added, so the top is
// made current explicitly.
void LMRNavigationController::loadView() {
    for (LMRViewController* controller : std::as_const(m_stack))
        m_stackLayout->addWidget(controller);
    if (LMRViewController* top = topViewController())
        m_stackLayout->setCurrentWidget(top);
}

void LMRNavigationController::adopt(LMRViewController* controller) {
    // addChildViewController makes this the parent controller; the widget joins the stacked layout
    // only once the view has loaded.
    addChildViewController(controller);
    if (isViewLoaded()) {
        m_stackLayout->addWidget(controller);
    } else {
        // Parked in the content area, hidden, so that nothing polishes or loads it yet.
        controller->setParent(m_content);
        controller->hide();
    }
    // A controller destroyed while on the stack leaves it.
    connect(controller, &QObject::destroyed, this, [this](QObject* gone) {
        m_stack.removeIf([gone](LMRViewController* c) { return c == gone; });
        m_focusWhenCovered.removeIf([gone](const auto& entry) { return entry.key() == gone; });
        // Refreshes title, right widget and back button for whatever is now on top.
        showTopInBar();
    });
}

void LMRNavigationController::release(const QList<QPointer<LMRViewController>>& controllers) {
    for (const QPointer<LMRViewController>& controller : controllers) {
        if (!controller)
            continue;
        // Cut first, so the handler from adopt no longer edits the stack when this controller is
        // later destroyed.
        disconnect(controller, &QObject::destroyed, this, nullptr);
        // What it presents would otherwise stay over the screens, holding them hidden.
        controller->dismissPresentationsAtOnce();
        controller->removeFromParentViewController();
        m_stackLayout->removeWidget(controller);
        controller->hide();
        // The delete waits for the event loop, so pop answers stay usable until then. It happens
        // only if the controller is still off the stack, still in the content area and without a
        // parent controller, so one pushed again or taken by another parent survives.
        QTimer::singleShot(0, this, [this, controller] {
            if (controller && !m_stack.contains(controller.data()) &&
                controller->parentWidget() == m_content && !controller->parentViewController())
                delete controller.data();
        });
    }
}

void LMRNavigationController::showTopInBar() {
    // Connections to the previous top are cut, so a covered screen's title changes no longer reach
    // the bar.
    for (const auto& connection : std::as_const(m_topConnections))
        disconnect(connection);
    m_topConnections.clear();
    LMRViewController* top = topViewController();
    m_bar->setTitle(top ? top->title() : QString());
    m_bar->setRightWidget(top ? top->rightBarWidget() : nullptr);
    // Two or more screens show the back button, matching the guard in popIfBackButtonShows.
    m_bar->setBackButtonVisible(m_stack.size() > 1);
    if (top) {
        // The title and right widget then follow the top's signals until the next call.
        m_topConnections = {
            connect(top, &LMRViewController::titleChanged, m_bar, &LMRNavigationBar::setTitle),
            connect(top, &LMRViewController::rightBarWidgetChanged, m_bar,
                    &LMRNavigationBar::setRightWidget)};
    }
}

} // namespace quillo
