#pragma once

#include "gui/kit/FocusReturn.h"
#include "gui/kit/KeyboardFocus.h"

#include "core/platform/AlertPresenter.h"
#include "core/platform/NotificationCenter.h"
#include "core/style/DeviceProfile.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;

namespace quillo {

class LMRNavigationController;
class LMRPresentationContainer;
class LMRTransitionContext;
class LMRViewControllerAnimatedTransitioning;
class LMRViewControllerTransitioningDelegate;

// The base of every screen: a widget with the life cycle, containment and modal presentation of
// the platform's view controllers, and the alerts and in-app browser every screen may open.
//
// Mapping of the platform classes and extensions this class stands for:
//   UIViewController                         -> LMRViewController
//   +[LMRViewController viewController]      -> construct the subclass (`new Screen`)
//   configureDefaults                        -> the subclass's constructor (a virtual hook called
//                                               from this constructor would never reach it)
//   shouldAutorotateToInterfaceOrientation:  -> shouldAutorotateToInterfaceOrientation()
//   dealloc's observer removal               -> observe(): observations end with the controller
//   UIViewController(Alerts)                 -> alertWithTitle(), presentAlert() (AlertPresenter)
//   UIViewController(Quillo)                 -> openWebsiteWithUrl()
//   UINavigationController(Quillo)           -> LMRNavigationController::
//                                               removeFromStackWithViewController()
//
// Creation happens in two phases. The constructor only sets starting values (no child widgets);
// then loadView() and viewDidLoad() run exactly once, before the controller is first shown: when
// it is pushed, presented or made a window's root, when an appearance begins, or when Qt polishes
// it before its first show, whichever comes first. loadViewIfNeeded() forces them.
//
// Appearance: viewWillAppear(animated) and viewWillDisappear(animated) run before a transition
// starts, viewDidAppear and viewDidDisappear after it ends, each once per change. A controller in
// a container (a navigation controller, or any controller that adopted it with
// addChildViewController()) gets them from its container, which forwards its own appearance to the
// children it shows; a presented controller gets them from its presentation; any other controller
// (a window's root, or one put into a plain widget) from being shown and hidden. A full-screen
// presentation hides the screens it covers: the presenter's outermost controller (the window's
// root, or the presented controller the presenter lies in) and what that shows disappear as the
// presentation comes and appear again as it goes. A form sheet or a presentation of the custom
// style (cards, sheets and overlays through which the screen beneath still shows) leaves the
// screens beneath on screen: they hear nothing.
//
// Presentation: presentViewController() shows a controller in a layer (LMRPresentationContainer)
// over the presenter's whole window, above everything shown before; the layer takes all input,
// the keyboard's included, until the controller is dismissed, and then the focus goes back to
// where it was (or to the presenter). The controller fills the layer, or, in the form-sheet
// style, is a card of a tablet's form-sheet size (smaller when the window is) in the middle of the
// window, which the layer dims, or, in the popover style, stands at its size hint next to its
// anchor (PopoverPlacement) over the undimmed window, and a press beside it closes it. The
// animation comes from the presented controller's
// transitioning delegate when it has one, otherwise from its modal transition style: coverVertical
// moves it in from the bottom and out to the bottom (0.35 s, ease-out and ease-in),
// crossDissolve fades it in and out (0.25 s). The presentation takes ownership of the presented
// controller and deletes it once it has been dismissed; hold it in a QPointer.
class LMRViewController : public QWidget, public AlertPresenter, public TabStopOrder {
    Q_OBJECT
public:
    enum class ModalTransitionStyle { coverVertical, crossDissolve };
    // fullScreen: fills the window and hides what it covers; formSheet: the card in the middle;
    // custom: fills the window as the controller draws itself, the screens beneath staying shown;
    // popover: at its size hint next to its anchor (setPopoverSourceView, setPopoverSourceRect),
    // the screens beneath staying shown, and a press outside it closes it (pressedOutsidePopover).
    enum class ModalPresentationStyle { fullScreen, formSheet, custom, popover };
    static constexpr QSize formSheetSize{540, 620};
    static constexpr double formSheetDimAlpha = 0.4;

    explicit LMRViewController(QWidget* parent = nullptr);
    ~LMRViewController() override;

    // Life cycle.
    void loadViewIfNeeded();
    bool isViewLoaded() const { return m_viewLoaded; }

    // The title a navigation bar shows for this controller.
    QString title() const { return m_title; }
    void setTitle(const QString& title);
    // A widget the navigation bar shows at its right end while this controller is on top (the
    // controller keeps owning it); nullptr for none.
    QWidget* rightBarWidget() const { return m_rightBarWidget; }
    void setRightBarWidget(QWidget* widget);

    // Containment. The parent controller shows the child's widget where it likes; adopting makes
    // the child a child widget of the parent when it has no parent widget yet.
    LMRViewController* parentViewController() const { return m_parentViewController; }
    QList<LMRViewController*> childViewControllers() const;
    void addChildViewController(LMRViewController* child);
    void removeFromParentViewController();
    // The nearest navigation controller among this controller and its parent controllers.
    LMRNavigationController* navigationController() const;
    // The screen a widget is part of: the nearest controller among the widget and its parent
    // widgets; nullptr outside any.
    static LMRViewController* containing(QWidget* widget);
    // Takes this controller off its navigation controller's stack, without animation; nothing
    // when it is on none.
    void removeSelfFromNavigationController();

    // Appearance transitions, called by containers on the children they show or hide. A begin
    // that does not change the state (appearing while already appearing or shown) does nothing.
    void beginAppearanceTransition(bool isAppearing, bool animated);
    void endAppearanceTransition();
    // Appearing or appeared: the controller is, or is about to be, on screen.
    bool isOnScreen() const {
        return m_appearance == Appearance::appearing || m_appearance == Appearance::appeared;
    }
    // Being presented or dismissed: what is presented over it now would go with it, or wait.
    bool isInTransition() const { return m_transitioning || m_dismissing; }

    // What becomes of a transition's completion when the transition is cut short because its
    // presenter, or a screen beneath it, goes (dismissPresentationsAtOnce,
    // takeDownPresentations): dropped, or run all the same, as for an action the learner chose,
    // which must still be done. Nothing runs once a screen's destruction has begun.
    enum class IfCutShort { dropped, runs };

    // Modal presentation. One at a time per presenter: presenting while something is presented
    // (or being dismissed), or once this controller or its window closes
    // (takeDownPresentations, LMRWindow::closeDown), is refused, the refused controller is
    // deleted and the completion does not run. The completion runs once the presented controller
    // has appeared.
    void presentViewController(LMRViewController* controller, bool animated,
                               std::function<void()> completion = {});
    // On a presenter: dismisses what it presents. On a presented controller: dismisses itself.
    // Whatever the dismissed controller presents is dismissed with it, without animation. A
    // dismissal asked for while its presentation is still animating runs right after it. The
    // completion runs once the controller has disappeared; nothing happens when nothing is
    // presented.
    void dismissViewController(bool animated, std::function<void()> completion = {},
                               IfCutShort ifCutShort = IfCutShort::dropped);
    // Dismisses at once, without animation, what this controller or a controller inside it
    // presents, as a dismissal does: what the presentations covered appears again. A presentation
    // still coming in or going out is first brought to its end, its completion dropped. A screen
    // that leaves its navigation does it.
    void dismissPresentationsAtOnce();
    // Takes down what this controller and every controller inside it present, and what those
    // present, the frontmost first, as these screens go: nothing of the going screens runs (no
    // transition's end, appearance change, focus hand-back, nor any completion but those that
    // run when cut short, which run last, once everything is down), each presented controller
    // is deleted at once, and nothing is presented from these controllers any more. The window does
    // it as it closes and for a root it replaces, while every screen is whole; a controller
    // destroyed otherwise does it as its destruction begins, and then nothing owed runs: what
    // a presentation covered appears again later, unless it goes too.
    void takeDownPresentations();
    LMRViewController* presentedViewController() const { return m_presented; }
    LMRViewController* presentingViewController() const { return m_presenting; }

    ModalTransitionStyle modalTransitionStyle() const { return m_modalTransitionStyle; }
    void setModalTransitionStyle(ModalTransitionStyle style) { m_modalTransitionStyle = style; }
    ModalPresentationStyle modalPresentationStyle() const { return m_modalPresentationStyle; }
    // Set before the controller is presented.
    void setModalPresentationStyle(ModalPresentationStyle style) {
        m_modalPresentationStyle = style;
    }
    // What a popover is anchored to: a rectangle in the source view's coordinates, the whole view
    // when none is set. Without a source view, the presenter is the source view. Set before the
    // controller is presented.
    void setPopoverSourceView(QWidget* view) { m_popoverSourceView = view; }
    void setPopoverSourceRect(const QRectF& rect) { m_popoverSourceRect = rect; }
    // The colour a form sheet's layer dims the window with.
    static QColor formSheetDimColor();
    // Shared: the presenter may keep its own reference, as screens that reuse one do.
    std::shared_ptr<LMRViewControllerTransitioningDelegate> transitioningDelegate() const {
        return m_transitioningDelegate;
    }
    void
    setTransitioningDelegate(std::shared_ptr<LMRViewControllerTransitioningDelegate> delegate) {
        m_transitioningDelegate = std::move(delegate);
    }

    // An alert-style alert (a card over the window, plain text) with the actions in the order
    // given; tapping one dismisses the alert and then runs its handler. The completion runs once
    // the alert is on screen.
    void alertWithTitle(const QString& title, const std::optional<QString>& message,
                        const QList<Alert::Action>& actions, std::function<void()> completion = {});

    // The button Escape presses while this controller is presented, so that Escape closes it
    // exactly as that button does; nothing happens while the button is hidden or disabled, or
    // when there is none (a screen that must be answered).
    void setEscapeButton(QAbstractButton* button);

    // Presents the in-app browser on the address. Only http and https addresses open; any other
    // (file:, javascript:, data:, custom schemes, an invalid address) is refused with a warning.
    void openWebsiteWithUrl(const QUrl& url);

    // Whether the interface turns to the orientation: every orientation except on a phone, where
    // none. The window asks its root controller when its shape changes.
    virtual bool
    shouldAutorotateToInterfaceOrientation(DeviceProfile::Orientation orientation) const;

    // Called on every loaded controller of a window after the window's size changed the current
    // device profile, so that screens can re-read device-dependent metrics.
    virtual void deviceProfileDidChange(const DeviceProfile& previous);

    // None: the focus chain's order, unless a screen gives its own.
    QList<QWidget*> tabStops() const override;

Q_SIGNALS:
    void titleChanged(const QString& title);
    void rightBarWidgetChanged(QWidget* widget);

protected:
    // Builds the controller's widgets; the base builds nothing.
    virtual void loadView();
    virtual void viewDidLoad();
    virtual void viewWillAppear(bool animated);
    virtual void viewDidAppear(bool animated);
    virtual void viewWillDisappear(bool animated);
    virtual void viewDidDisappear(bool animated);

    // The children an appearance change of this controller is forwarded to: by default every
    // adopted child whose widget is not hidden.
    virtual QList<LMRViewController*> appearanceForwardingChildren() const;

    // Observes a notification of the default centre for as long as this controller exists.
    void observe(const QString& name, NotificationCenter::Handler handler);

    // Shows the alert over this controller (AlertPresenter).
    void showAlert(const Alert& alert) override;

    // Escape while this controller is presented and no child took it: presses the escape button.
    virtual void escapePressed();
    // Whether the keyboard had put the focus where it was when this controller was presented:
    // the control it starts on then shows the ring.
    bool presentedFromKeyboard() const { return m_focusBefore.hadRing(); }
    // A press outside this controller while it is presented as a popover: it dismisses itself,
    // animated.
    virtual void pressedOutsidePopover();

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void setVisible(bool visible) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    enum class Appearance { disappeared, appearing, appeared, disappearing };

    bool isManaged() const;
    // This controller's outermost container: the one a full-screen presentation from it covers.
    LMRViewController* outermostController();
    void dismissAsPresented(bool animated, std::function<void()> completion, IfCutShort ifCutShort);
    // Presents or dismisses this controller (the presented one) over the presenter.
    void runTransition(LMRPresentationContainer* container, LMRViewController* presenter,
                       bool presenting, bool animated, std::function<void()> finish);
    void finishTransition();
    // The completion of the running transition of this (the presented) controller, once, as its
    // transition ends.
    void runCompletion();
    // Brings the running presentation or dismissal of this (the presented) controller to its end
    // now; false when none runs.
    bool finishTransitionNow();
    // dismissPresentationsAtOnce() without the children's.
    void dismissPresentedAtOnce();
    // takeDownPresentations() of the screens inside `going`; the completions owed are added to
    // `owed`, or dropped when there is none (a screen is being destroyed).
    void takeDownPresentations(const QWidget* going, QList<std::function<void()>>* owed);
    // Whether nothing may be presented from this controller any more.
    bool isClosing() const;

    bool m_viewLoaded = false;
    Appearance m_appearance = Appearance::disappeared;
    bool m_appearanceAnimated = false;
    QString m_title;
    QPointer<QWidget> m_rightBarWidget;
    QPointer<LMRViewController> m_parentViewController;
    QList<QPointer<LMRViewController>> m_children;

    QPointer<QAbstractButton> m_escapeButton;
    QPointer<LMRViewController> m_presented;
    QPointer<LMRViewController> m_presenting;
    QPointer<LMRPresentationContainer> m_container;
    ModalTransitionStyle m_modalTransitionStyle = ModalTransitionStyle::coverVertical;
    ModalPresentationStyle m_modalPresentationStyle = ModalPresentationStyle::fullScreen;
    QPointer<QWidget> m_popoverSourceView;
    std::optional<QRectF> m_popoverSourceRect;
    std::shared_ptr<LMRViewControllerTransitioningDelegate> m_transitioningDelegate;
    // The animator of the running presentation or dismissal, kept until it completes.
    std::unique_ptr<LMRViewControllerAnimatedTransitioning> m_animator;
    std::weak_ptr<LMRTransitionContext> m_transitionContext;
    bool m_transitioning = false;
    // What the presenter, or this controller dismissing itself, gave the running transition.
    std::function<void()> m_completion;
    IfCutShort m_completionIfCutShort = IfCutShort::dropped;
    // A dismissal asked for while the presentation still runs, which starts once it has ended.
    struct PendingDismissal {
        bool animated;
        std::function<void()> completion;
        IfCutShort ifCutShort;
    };
    std::optional<PendingDismissal> m_pendingDismissal;
    bool m_dismissing = false;
    // Set once this controller's presentations are taken down: it presents nothing any more, and
    // appears no more.
    bool m_closing = false;
    // Full screen: the outermost controller it made disappear, which appears again as it goes.
    QPointer<LMRViewController> m_covered;
    // Where the focus was before this controller was presented.
    FocusReturn m_focusBefore;

    std::vector<NotificationCenter::Observer> m_observers;
};

} // namespace quillo
