#pragma once

#include <QColor>
#include <QList>
#include <QRectF>

class QKeyEvent;
class QPainter;
class QWidget;

namespace quillo {

// Shows which piece of a lesson has the keyboard focus: a purple outline drawn just inside the
// piece's own shape, so that it stands out on white cards, on ticked sky-blue ones and on the
// feedback banners alike.
class FocusRing {
public:
    static constexpr double width = 2;
    static QColor color();

    // Draws the ring inside `rect`, its corners rounded by `radius`; on a piece of the ring's own
    // colour, in another.
    static void paint(QPainter& painter, const QRectF& rect, double radius = 0,
                      const QColor& ringColor = color());
    // Draws the ring around `control`, `outset` outside its edges with its corners rounded by
    // `radius` + `outset`, while the keyboard has moved the focus there (as TappableCell shows
    // it): for a control that paints no focus of its own, such as a filled button or a link. A
    // view of the control's parent draws it over the control, within the parent's bounds, and
    // follows the control until it is deleted.
    static constexpr double outset = 4;
    static void showAround(QWidget* control, double radius = 0);
    // Whether the focus shows on the widget: a cell's own (TappableCell), or the ring that
    // showAround() put around a control.
    static bool showsFocusOn(const QWidget* widget);
    // Lines up in the window's focus chain, right after `container`, which holds them, each view
    // that takes the focus and then what takes it inside the view, view by view in the order
    // given: a widget made later than the others would otherwise come after them.
    static void orderFocusChain(QWidget* container, const QList<QWidget*>& views);
    // Moves the focus from the one of `widgets` that holds it (itself or a widget inside it) to
    // the one before it for `backKey` or after it for `forwardKey`, as Tab would with its ring;
    // nothing for another key, a key with modifiers, or no widget there. Returns where the focus
    // went, or none.
    static QWidget* stepFocus(const QList<QWidget*>& widgets, const QKeyEvent* event,
                              Qt::Key backKey, Qt::Key forwardKey);
    // Makes the control's parent repaint whenever the control takes or loses the focus, for a
    // parent that draws the focus of the control it holds.
    static void repaintParentOnFocus(QWidget* control);
    // The widgets inside `container` (itself included) that the Tab key would reach, visible
    // and enabled, in the window's focus order; none without a container.
    static QList<QWidget*> focusablesIn(QWidget* container);
    // The first of them; none when it holds no such widget.
    static QWidget* firstFocusableIn(QWidget* container);
};

} // namespace quillo
