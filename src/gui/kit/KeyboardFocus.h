#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

namespace quillo {

// The keyboard's one owner in the application (every LMRWindow installs it). Screens only order
// their stops; the rest about the focus is decided here:
//
// - The ring (FocusRing) shows on the widget the keyboard gave the focus to: Tab and Backtab, an
//   arrow key that moved it (stepFocus), or focus given back to where the keyboard had put it
//   (FocusReturn, HeldFocus). Focus that a click, the window or a screen gave shows none, and a
//   click on the ringed control takes its ring away. The platform style's own focus frames are
//   not drawn. (KeyboardFocusRing.cpp)
// - Tab and Backtab go round the stops of the window's front layer (the last FrontLayer shown,
//   else the window), in focus-chain order, or in the order of a screen that gives one
//   (TabStopOrder). A stop is a widget that takes Tab and can be seen: not hidden, disabled,
//   clipped away or covered; a scrolling area is none, what it holds is, and neither is a text
//   that takes no input. A widget clipped by a scrolling area still counts, as the area brings
//   the focused widget into view. (KeyboardFocusStops.cpp)
// - Keys (KeyboardFocusKeys.cpp): Tab never types into a field, unless it is a multi-line field
//   that keeps its tabs (tabChangesFocus() false); a web page takes it for its own links and
//   fields. Return, Enter and Space press the focused button or Pressable, once for a held key
//   and only with no modifier but the keypad's. The arrows never move the focus off a button by
//   themselves: an exercise's buttons step to their neighbours (TappableCell::stepsWithArrows),
//   Left and Right step along a row of buttons side by side (setButtonRow) and stop at its ends,
//   and any other button, or any other arrow in a row, goes on to the view around it.
// - Focus that the window itself chose as it became active counts as none: the first Tab goes to
//   the first stop.
//
// Keys decided elsewhere, each for what only that view knows: the arrows that step through a
// list's rows (LMRTableView), the tab bar's items (TabBar), the introduction's pages
// (PagingScrollViewController) and the carousel's cards (LMRFeaturedViewController), that move an
// ordering row (OrderingItemCell) or that scroll a lesson (LessonViewController); Escape, which
// closes what a close button closes (LMRViewController for a presentation, LMRNavigationController
// and TabBarController for going back, LessonViewController for the lesson and its banner); a
// field's Return, which runs or sends what it holds (InputModuleView,
// AuthenticationViewController); the alert's Return on its preferred button when no button has the
// focus (LMRAlertController); every key while the progress overlay shows (ProgressOverlay); F5 and
// Ctrl+R (LMRRefreshControl) and Ctrl+Q (QuilloApplication).
class KeyboardFocus : public QObject {
    Q_OBJECT
public:
    // Makes the owner, once for the application.
    static void install();
    // None until installed.
    static KeyboardFocus* instance();

    // Whether the ring shows on the widget.
    static bool showsRing(const QWidget* widget);
    // Gives the widget the focus, with the ring or without.
    static void giveFocus(QWidget* widget, bool withRing);
    // Gives the widget the focus in place of the widget that has it, with the ring if that one
    // showed it: for a screen that moves the learner on to the control that comes next.
    static void handFocusTo(QWidget* widget);

    // Whether Tab can reach the widget now.
    static bool isStop(const QWidget* widget);
    // The stops inside `container` (itself included), in focus-chain order.
    static QList<QWidget*> stopsIn(QWidget* container);
    static QWidget* firstStopIn(QWidget* container);
    // Lines up in the window's focus chain, right after `container`, which holds them, each view
    // and then what it holds, view by view in the order given: a widget made later than the
    // others would otherwise come after them.
    static void orderFocusChain(QWidget* container, const QList<QWidget*>& views);
    // Moves the focus from the one of `widgets` that holds it (itself or a widget inside it) to
    // the nearest one before it for `backKey` or after it for `forwardKey` that is a stop or
    // holds one (a row that takes no focus itself gives its switch the focus), with the ring;
    // nothing for another key, a key with modifiers, or no widget there. Returns where the focus
    // went, or none.
    static QWidget* stepFocus(const QList<QWidget*>& widgets, const QKeyEvent* event,
                              Qt::Key backKey, Qt::Key forwardKey);
    // Marks a row of buttons side by side that go together (an alert's actions, the share
    // targets): Left and Right step between the row's stops, in their Tab order.
    static void setButtonRow(QWidget* row);
    // Marks a surface that moves what it holds under itself as a scroll area does (a pager):
    // what it clips away stays a stop, for the surface brings the focused widget into view.
    static void setBringsFocusIntoView(QWidget* surface);
    // Whether the widget moves what it holds under itself: a scroll area's viewport, or a
    // surface marked so.
    static bool bringsFocusIntoView(const QWidget* surface);

    // Moves the focus to the next or previous stop of the window; `byKey` for the Tab key itself,
    // otherwise for focus that has to go on because its widget went away (it keeps its ring if
    // it had it).
    bool moveFocus(QWidget* window, bool next, bool byKey);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class RingView;

    explicit KeyboardFocus(QObject* application);

    // Whether the key was taken, or sent on to the views around the receiver.
    bool keyPressed(QWidget* receiver, QKeyEvent* event);
    void focusArrived(QWidget* widget, Qt::FocusReason reason);
    void focusLeft(Qt::FocusReason reason);
    void clicked(const QWidget* target);
    static void bringIntoView(QWidget* widget);
    void showRing(bool shown);
    void followRing();
    // Keeps the ring over whatever comes over the focused control's neighbours.
    void keepRingOnTop(const QObject* watched, const QEvent* event);
    // The stops Tab goes round: the front layer's, those of a screen that orders its own in the
    // screen's order.
    static QList<QWidget*> tabCycle(QWidget* window);
    static QWidget* frontLayer(QWidget* window);

    QPointer<QWidget> m_focused;
    // Whether the keyboard put the focus on m_focused; kept while its window is inactive.
    bool m_byKeyboard = false;
    bool m_ringShown = false;
    // The window chose the focused widget as it became active: Tab goes to the first stop.
    bool m_startFocus = false;
    QPointer<RingView> m_ring;
};

// A screen whose Tab stops follow an order of its own rather than the focus chain's.
class TabStopOrder {
public:
    virtual ~TabStopOrder() = default;
    // The widgets Tab goes round inside the screen, in order; none leaves it to the chain.
    // Those that cannot take the focus now are passed over.
    virtual QList<QWidget*> tabStops() const = 0;
};

// A layer over everything before it in its window (a presentation): while it shows, Tab goes
// round the frontmost one alone.
class FrontLayer {
public:
    virtual ~FrontLayer() = default;
};

// A control that is no button but is pressed as one: a link, a card, the carousel. Return,
// Enter and Space press it when it has the focus.
class Pressable {
public:
    virtual ~Pressable() = default;
    virtual void press() = 0;
};

} // namespace quillo
