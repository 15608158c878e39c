#pragma once

#include "gui/kit/LMRViewController.h"

#include "core/style/ScreenTransition.h"

#include <QEasingCurve>
#include <QHash>
#include <QList>

#include <functional>
#include <optional>

class QStackedLayout;

namespace quillo {

class LMRNavigationBar;

// A stack of screens shown one at a time under an optional navigation bar (LMRNavigationBar,
// shown by default; its back button pops).
//
// Pushing slides the new screen in from the right over the old one (0.3 s); popping slides it
// back out. With `fromBottom` a push brings the new screen up from the bottom edge and the whole
// view, bar included, moves up with it (0.35 s, the default timing); with `toBottom` a pop moves
// the opposite way: the screen underneath comes down from the top edge over the leaving one
// (0.35 s, ease-out). The
// animations run on pictures of the screens, over the area they change; input that falls on that
// area during a transition is ignored, and a stack change asked for during a transition first
// completes the running one.
//
// The stack holds each controller once: pushing a controller that is already on it is refused
// with a warning, and setViewControllers() keeps the first of repeated entries. The navigation
// controller owns the controllers on its stack. A controller that leaves the stack (pop, removal,
// replacement) is deleted when control returns to the event loop, unless it is back on the stack
// or has been given to another parent by then; answers of pop operations are valid until then.
// What it presents is dismissed at once as it leaves.
//
// Appearance: while the navigation controller is on screen, a change of the top screen sends the
// old top its disappearance and the new top its appearance, will before the animation and did
// after it; the navigation controller forwards its own appearance to its top screen only.
//
// Keys: a pushed screen takes the focus from where it was in the screen it covers; popping gives
// that screen its focus back as it was (with its ring if it had it). Escape goes back while the
// back button shows.
class LMRNavigationController : public LMRViewController {
    Q_OBJECT
public:
    static constexpr double slideDuration = 0.3;
    static constexpr double verticalDuration = 0.35;

    explicit LMRNavigationController(LMRViewController* rootViewController = nullptr,
                                     QWidget* parent = nullptr);
    ~LMRNavigationController() override;

    QList<LMRViewController*> viewControllers() const { return m_stack; }
    LMRViewController* topViewController() const;
    // Replaces the stack. Animated, a new top that was on the old stack is revealed as by a pop,
    // any other as by a push.
    void setViewControllers(const QList<LMRViewController*>& controllers, bool animated = false);

    void pushViewController(LMRViewController* controller, bool animated, bool fromBottom = false);
    // Answers the popped controller, or nullptr when only the root (or nothing) is on the stack;
    // then nothing changes and nothing moves.
    LMRViewController* popViewControllerAnimated(bool animated, bool toBottom = false);
    // Answers the popped controllers, bottom first.
    QList<LMRViewController*> popToRootViewController(bool animated);
    // Takes the first occurrence of the controller off the stack, without animation; the stack
    // is set again unchanged when the controller is not on it.
    void removeFromStackWithViewController(LMRViewController* controller);
    // Pops, animated, as the back button does, while it shows (Escape does); whether it did.
    bool popIfBackButtonShows();

    LMRNavigationBar* navigationBar() const { return m_bar; }
    bool isNavigationBarHidden() const;
    void setNavigationBarHidden(bool hidden);
    bool isTransitioning() const { return bool(m_finishTransition); }

protected:
    // The screens on the stack join the content area here, when the navigation itself is first
    // shown (or asked for its view): a navigation in a tab not yet chosen loads none of them.
    void loadView() override;
    QList<LMRViewController*> appearanceForwardingChildren() const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Animation {
        ScreenTransition::Kind kind;
        double duration;
        QEasingCurve curve;
        bool wholeView; // the bar moves with the screens
    };
    static Animation pushAnimation(bool fromBottom);
    static Animation popAnimation(bool toBottom);

    void changeStack(const QList<LMRViewController*>& stack, std::optional<Animation> animation);
    void adopt(LMRViewController* controller);
    void release(const QList<QPointer<LMRViewController>>& controllers);
    void startTransitionAnimation(QWidget* area, const QPixmap& before, const Animation& animation);
    void completeTransition();
    void showTopInBar();

    LMRNavigationBar* m_bar;
    QWidget* m_content;
    QStackedLayout* m_stackLayout;
    QList<LMRViewController*> m_stack;
    std::function<void()> m_finishTransition;
    QList<QMetaObject::Connection> m_topConnections;
    // Where the focus was in each screen when a push covered it.
    QHash<LMRViewController*, FocusReturn> m_focusWhenCovered;
};

} // namespace quillo
