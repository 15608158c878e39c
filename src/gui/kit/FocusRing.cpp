#include "gui/kit/FocusRing.h"

#include "gui/kit/Colors.h"
#include "gui/kit/TappableCell.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QWidget>

namespace quillo {

namespace {

// The ring around one control: a sibling on top of it that lets every click through.
class RingAroundControl : public QWidget {
public:
    RingAroundControl(QWidget* control, double radius)
        : QWidget(control->parentWidget()), m_control(control), m_radius(radius) {
        setObjectName(control->objectName() + QStringLiteral("FocusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
        control->installEventFilter(this);
    }

    const QWidget* control() const { return m_control; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusIn:
            m_shown = TappableCell::showsFocusFor(static_cast<QFocusEvent*>(event)->reason());
            follow();
            break;
        case QEvent::FocusOut:
            m_shown = false;
            follow();
            break;
        case QEvent::ParentChange:
            setParent(m_control->parentWidget());
            follow();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            follow();
            break;
        default:
            break;
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        FocusRing::paint(painter, rect(), m_radius + FocusRing::outset);
    }

private:
    void follow() {
        QWidget* parent = parentWidget();
        const bool visible = m_shown && parent && m_control->isVisible();
        if (!visible) {
            hide();
            return;
        }
        const int out = int(FocusRing::outset);
        setGeometry(
            m_control->geometry().adjusted(-out, -out, out, out).intersected(parent->rect()));
        show();
        raise();
    }

    QWidget* m_control;
    double m_radius;
    bool m_shown = false;
};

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

void FocusRing::showAround(QWidget* control, double radius) {
    // A child of the control's parent that goes with the control.
    auto* ring = new RingAroundControl(control, radius);
    QObject::connect(control, &QObject::destroyed, ring, &QObject::deleteLater);
}

bool FocusRing::showsFocusOn(const QWidget* widget) {
    if (!widget)
        return false;
    if (const auto* cell = qobject_cast<const TappableCell*>(widget))
        return cell->showsFocus();
    const QWidget* parent = widget->parentWidget();
    if (!parent)
        return false;
    for (const QObject* child : parent->children()) {
        const auto* ring = dynamic_cast<const RingAroundControl*>(child);
        if (ring && ring->control() == widget)
            return ring->isVisible();
    }
    return false;
}

void FocusRing::orderFocusChain(QWidget* container, const QList<QWidget*>& views) {
    // The container comes before everything it holds. setTabOrder() moves nothing after a widget
    // that takes no focus, so the container lends itself a policy while the widgets are moved.
    const Qt::FocusPolicy policy = container->focusPolicy();
    if (policy == Qt::NoFocus)
        container->setFocusPolicy(Qt::TabFocus);
    QWidget* previous = container;
    for (QWidget* view : views) {
        QList<QWidget*> stops{view};
        stops += view->findChildren<QWidget*>();
        for (QWidget* stop : std::as_const(stops)) {
            if (stop->focusPolicy() == Qt::NoFocus)
                continue;
            QWidget::setTabOrder(previous, stop);
            previous = stop;
        }
    }
    container->setFocusPolicy(policy);
}

QWidget* FocusRing::stepFocus(const QList<QWidget*>& widgets, const QKeyEvent* event,
                              Qt::Key backKey, Qt::Key forwardKey) {
    const int step = event->key() == forwardKey ? 1 : event->key() == backKey ? -1 : 0;
    if (step == 0 || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return nullptr;
    const QWidget* focused = QApplication::focusWidget();
    const auto holder = std::find_if(widgets.cbegin(), widgets.cend(), [focused](QWidget* widget) {
        return widget->isAncestorOf(focused);
    });
    if (holder == widgets.cend())
        return nullptr;
    QWidget* next = widgets.value(holder - widgets.cbegin() + step);
    if (next)
        next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return next;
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
