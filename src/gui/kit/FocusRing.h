#pragma once

#include <QColor>
#include <QRectF>

class QPainter;
class QWidget;

namespace quillo {

// The ring that shows where the keyboard has put the focus: one outline in the application's
// purple, of one width, on every control. KeyboardFocus decides when it shows and draws it over
// the control; this says where it goes.
class FocusRing {
public:
    static constexpr double width = 2;
    // The white edge drawn just inside the ring.
    static constexpr double edgeWidth = 1;
    // How far outside a control's edges the ring lies when it goes around the control.
    static constexpr double outset = 4;
    static QColor color();

    // Where a control's ring goes, in the control's coordinates: drawn just inside `rect`, its
    // corners rounded by `radius`. The rectangle may reach past the control's edges; whatever
    // falls outside the control's parent is not drawn.
    struct Outline {
        QRectF rect;
        double radius = 0;
    };

    // Implemented by a control whose ring follows a shape of its own: a cell flush with its
    // neighbours, a card's rounded corners, a tile inside a cell, the box around a field.
    class Shape {
    public:
        virtual ~Shape() = default;
        virtual Outline focusRingOutline() const = 0;
    };

    // Around the control, `outset` outside its edges, following its corners: for a control with
    // room around it, such as a filled button, on which a ring inside would not show.
    static Outline around(const QWidget* control, double radius = 0);
    // Just inside the control's edges: for a cell or card flush with what is around it.
    static Outline inside(const QWidget* control, double radius = 0);
    // The control's own shape, else around it.
    static Outline outlineOf(const QWidget* control);
    // The outline as it is drawn: kept within what holds the control (up to a scrolling area,
    // which moves the control into view), so that a control flush with an edge keeps a whole
    // ring, drawn along that edge.
    static Outline shownOutlineOf(const QWidget* control);

    // Draws a ring just inside `rect`, with its white edge inside it.
    static void paint(QPainter& painter, const QRectF& rect, double radius = 0);
};

} // namespace quillo
