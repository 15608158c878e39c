#pragma once

#include <QColor>
#include <QList>
#include <QRectF>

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
    // For a control filled with the ring's own colour, its parent draws the ring around it:
    // `outset` outside the control's geometry, the corners rounded by its own radius plus the
    // outset. repaintParentOnFocus makes the parent repaint whenever the control takes or loses
    // the focus; the parent's paintEvent calls paintAround.
    static constexpr double outset = 4;
    static void paintAround(QPainter& painter, const QWidget* control, double cornerRadius);
    static void repaintParentOnFocus(QWidget* control);
    // The widgets inside `container` (itself included) that the Tab key would reach, visible
    // and enabled, in the window's focus order; none without a container.
    static QList<QWidget*> focusablesIn(QWidget* container);
    // The first of them; none when it holds no such widget.
    static QWidget* firstFocusableIn(QWidget* container);
};

} // namespace quillo
