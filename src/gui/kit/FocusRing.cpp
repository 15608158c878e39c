/*
 * Works out where a control's focus ring lies and paints it: a control's own Shape wins, else the
 * ring sits outset outside its rect, then shownOutlineOf clips that to each holder up to the
 * window or a surface that scrolls it into view.
 */
#include "gui/kit/FocusRing.h"

#include "gui/kit/Colors.h"
#include "gui/kit/KeyboardFocus.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace quillo {

QColor FocusRing::color() {
    return Colors::qcolor(Color::tavoPurple());
}

FocusRing::Outline FocusRing::around(const QWidget* control, double radius) {
    // With outset 4 and radius 4, a 40x40 control gives the rect (-4,-4,48,48) with corner radius
    // 8, keeping the curve parallel to the control's corners.
    return {QRectF(control->rect()).adjusted(-outset, -outset, outset, outset), radius + outset};
}

FocusRing::Outline FocusRing::inside(const QWidget* control, double radius) {
    return {QRectF(control->rect()), radius};
}

FocusRing::Outline FocusRing::outlineOf(const QWidget* control) {
    if (const auto* shape = dynamic_cast<const Shape*>(control))
        return shape->focusRingOutline();
    return around(control);
}

FocusRing::Outline FocusRing::shownOutlineOf(const QWidget* control) {
    Outline outline = outlineOf(control);
    QPoint offset; // from the control to the holder reached
    for (const QWidget* holder = control->parentWidget(); holder && !control->isWindow();
         control = holder, holder = holder->parentWidget()) {
        if (holder->isWindow() || KeyboardFocus::bringsFocusIntoView(holder))
            break;
        offset += control->pos();
        // offset is the control's origin in holder's coordinates, so shifting the holder's rect by
        // -offset brings it into the first control's coordinates before intersecting.
        outline.rect &= QRectF(holder->rect()).translated(-offset);
    }
    return outline;
}

void FocusRing::paint(QPainter& painter, const QRectF& rect, double radius) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the path, so insetting by half the width keeps the stroke inside rect.
    const double inset = width / 2;
    painter.setPen(QPen(color(), width));
    painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius, radius);
    // A hairline of white inside it keeps the ring apart from a control of its own colour.
    const double edge = width + edgeWidth / 2;
    painter.setPen(QPen(Qt::white, edgeWidth));
    painter.drawRoundedRect(rect.adjusted(edge, edge, -edge, -edge), std::max(radius - width, 0.0),
                            std::max(radius - width, 0.0));
    painter.restore();
}

} // namespace quillo
