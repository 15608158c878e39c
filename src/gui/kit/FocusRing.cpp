#include "gui/kit/FocusRing.h"

#include "gui/kit/Colors.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace quillo {

namespace {

// Repaints the watched control's parent when the control's focus changes.
class ParentRepaintOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            if (QWidget* parent = static_cast<QWidget*>(watched)->parentWidget())
                parent->update();
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QColor FocusRing::color() {
    return Colors::qcolor(Color::tavoPurple());
}

void FocusRing::paint(QPainter& painter, const QRectF& rect, double radius,
                      const QColor& ringColor) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ringColor, width));
    painter.setBrush(Qt::NoBrush);
    const double inset = width / 2;
    painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius, radius);
    painter.restore();
}

void FocusRing::paintAround(QPainter& painter, const QWidget* control, double cornerRadius) {
    if (control->hasFocus())
        paint(painter, QRectF(control->geometry()).adjusted(-outset, -outset, outset, outset),
              cornerRadius + outset);
}

void FocusRing::repaintParentOnFocus(QWidget* control) {
    control->installEventFilter(new ParentRepaintOnFocus(control));
}

QList<QWidget*> FocusRing::focusablesIn(QWidget* container) {
    QList<QWidget*> found;
    if (!container)
        return found;
    // Widgets made later join the end of the window's chain, so the whole chain is walked. A
    // widget with a focus proxy hands its focus on: the proxy is the one reached.
    QWidget* widget = container;
    do {
        const bool inside = widget == container || container->isAncestorOf(widget);
        if (inside && (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy() &&
            widget->isVisible() && widget->isEnabled())
            found.append(widget);
        widget = widget->nextInFocusChain();
    } while (widget != container);
    return found;
}

QWidget* FocusRing::firstFocusableIn(QWidget* container) {
    return focusablesIn(container).value(0);
}

} // namespace quillo
