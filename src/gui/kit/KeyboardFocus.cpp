#include "gui/kit/KeyboardFocus.h"

#include "gui/kit/FocusRing.h"
#include "gui/kit/LMRPresentationContainer.h"
#include "gui/kit/LMRViewController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QScrollArea>
#include <QSet>
#include <QTextEdit>

#include <algorithm>

namespace quillo {

namespace {

// The platform style's own focus frames would show beside the ring, in other colours.
class NoFocusFrameStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_FrameFocusRect)
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

constexpr char bringsFocusIntoViewProperty[] = "bringsFocusIntoView";

// A web page, which walks its own links and fields with Tab and hands the focus on after them.
bool isInWebPage(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        if (widget->inherits("QWebEngineView"))
            return true;
    }
    return false;
}

// A field that types the Tab key, or a page that takes it, rather than passing it on.
bool takesTabKey(const QWidget* widget) {
    if (const auto* edit = qobject_cast<const QTextEdit*>(widget))
        return !edit->isReadOnly() && !edit->tabChangesFocus();
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget))
        return !edit->isReadOnly() && !edit->tabChangesFocus();
    return isInWebPage(widget);
}

// A scrolling area shows what it holds, whose controls are the stops; a text box is a field.
bool isScrollingArea(const QWidget* widget) {
    return qobject_cast<const QAbstractScrollArea*>(widget) &&
           !qobject_cast<const QTextEdit*>(widget) && !qobject_cast<const QPlainTextEdit*>(widget);
}

// Where the widget shows in its window, clipped by what holds it; empty when it is clipped
// away. Through a scrolling surface it counts as shown where the surface is, and `scrolled`
// tells that it may have to be scrolled there first.
QRect shownArea(const QWidget* widget, bool* scrolled) {
    QRect area = widget->rect();
    *scrolled = false;
    const QWidget* child = widget;
    for (const QWidget* parent = widget->parentWidget(); parent && !child->isWindow();
         child = parent, parent = parent->parentWidget()) {
        area.translate(child->pos());
        const QRect clipped = area & parent->rect();
        if (clipped.isEmpty() && KeyboardFocus::bringsFocusIntoView(parent)) {
            *scrolled = true;
            area = parent->rect();
        } else {
            area = clipped;
        }
        if (area.isEmpty())
            return {};
    }
    return area;
}

} // namespace

// The ring over the focused control: a sibling on top of it that lets every click through.
class KeyboardFocus::RingView : public QWidget {
public:
    explicit RingView(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("focusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    // Places the ring over `outline` (in the parent's coordinates), within the parent.
    void place(const QRectF& outline, double radius) {
        const QRect bounds = outline.toAlignedRect() & parentWidget()->rect();
        m_outline = outline.translated(-bounds.topLeft());
        m_radius = radius;
        setGeometry(bounds);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        FocusRing::paint(painter, m_outline, m_radius);
    }

private:
    QRectF m_outline;
    double m_radius = 0;
};

KeyboardFocus::KeyboardFocus(QObject* application) : QObject(application) {
    setObjectName(QStringLiteral("keyboardFocus"));
    QApplication::setStyle(new NoFocusFrameStyle);
    qApp->installEventFilter(this);
}

void KeyboardFocus::install() {
    if (!instance())
        new KeyboardFocus(qApp);
}

KeyboardFocus* KeyboardFocus::instance() {
    return qApp ? qApp->findChild<KeyboardFocus*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool KeyboardFocus::showsRing(const QWidget* widget) {
    const KeyboardFocus* owner = instance();
    return owner && widget && owner->m_focused == widget && owner->m_byKeyboard;
}

void KeyboardFocus::giveFocus(QWidget* widget, bool withRing) {
    if (!widget)
        return;
    KeyboardFocus* owner = instance();
    if (owner && widget->hasFocus()) {
        owner->m_byKeyboard = withRing;
        owner->showRing(withRing);
        return;
    }
    widget->setFocus(withRing ? Qt::TabFocusReason : Qt::OtherFocusReason);
}

void KeyboardFocus::handFocusTo(QWidget* widget) {
    giveFocus(widget, showsRing(QApplication::focusWidget()));
}

bool KeyboardFocus::isStop(const QWidget* widget) {
    if (!widget || !widget->isVisible() || !widget->isEnabled() ||
        !(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy() || isScrollingArea(widget))
        return false;
    bool scrolled = false;
    const QRect area = shownArea(widget, &scrolled);
    if (area.isEmpty())
        return false;
    if (scrolled)
        return true;
    // Covered when a click at its middle would reach something else.
    const QWidget* hit = widget->window()->childAt(area.center());
    return !hit || widget->isAncestorOf(hit) || hit->isAncestorOf(widget);
}

void KeyboardFocus::setBringsFocusIntoView(QWidget* surface) {
    surface->setProperty(bringsFocusIntoViewProperty, true);
}

bool KeyboardFocus::bringsFocusIntoView(const QWidget* surface) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(surface->parentWidget());
    return (area && area->viewport() == surface) ||
           surface->property(bringsFocusIntoViewProperty).toBool();
}

QList<QWidget*> KeyboardFocus::stopsIn(QWidget* container) {
    QList<QWidget*> found;
    if (!container)
        return found;
    // Widgets made later join the end of the window's chain, so the whole chain is walked.
    QWidget* widget = container;
    do {
        if (container->isAncestorOf(widget) && isStop(widget))
            found.append(widget);
        widget = widget->nextInFocusChain();
    } while (widget != container);
    return found;
}

QWidget* KeyboardFocus::firstStopIn(QWidget* container) {
    return stopsIn(container).value(0);
}

void KeyboardFocus::orderFocusChain(QWidget* container, const QList<QWidget*>& views) {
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

QWidget* KeyboardFocus::stepFocus(const QList<QWidget*>& widgets, const QKeyEvent* event,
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
    for (qsizetype index = holder - widgets.cbegin() + step; index >= 0 && index < widgets.size();
         index += step) {
        if (isStop(widgets[index])) {
            widgets[index]->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return widgets[index];
        }
    }
    return nullptr;
}

QWidget* KeyboardFocus::frontLayer(QWidget* window) {
    const QObjectList& children = window->children();
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        auto* layer = qobject_cast<LMRPresentationContainer*>(*child);
        if (layer && layer->isVisible())
            return layer;
    }
    return window;
}

QList<QWidget*> KeyboardFocus::tabCycle(QWidget* window) {
    QWidget* layer = frontLayer(window);
    // A screen that orders its own stops puts them in its place, in its order.
    QHash<const LMRViewController*, QList<QWidget*>> screenStops;
    QSet<const LMRViewController*> placed;
    QList<QWidget*> cycle;
    for (QWidget* stop : stopsIn(layer)) {
        const LMRViewController* screen = nullptr;
        for (QWidget* holder = stop->parentWidget(); holder && holder != layer && !screen;
             holder = holder->parentWidget()) {
            const auto* controller = qobject_cast<const LMRViewController*>(holder);
            if (!controller)
                continue;
            if (!screenStops.contains(controller))
                screenStops.insert(controller, controller->tabStops());
            if (!screenStops[controller].isEmpty())
                screen = controller;
        }
        if (!screen) {
            cycle.append(stop);
        } else if (!placed.contains(screen)) {
            placed.insert(screen);
            for (QWidget* widget : std::as_const(screenStops[screen])) {
                if (isStop(widget))
                    cycle.append(widget);
            }
        }
    }
    return cycle;
}

bool KeyboardFocus::moveFocus(QWidget* window, bool next, bool byKey) {
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused->window() != window)
        focused = nullptr;
    const QList<QWidget*> cycle = tabCycle(window);
    if (cycle.isEmpty())
        return focused != nullptr;
    QWidget* target = nullptr;
    qsizetype at = cycle.indexOf(focused);
    if (byKey && std::exchange(m_startFocus, false)) {
        target = next ? cycle.first() : cycle.last();
    } else if (at >= 0) {
        target = cycle[(at + (next ? 1 : cycle.size() - 1)) % cycle.size()];
    } else if (focused) {
        // From the window, a layer or a screen: the first stop inside it (the last for Backtab).
        QList<QWidget*> inside = cycle;
        inside.removeIf([focused](const QWidget* stop) { return !focused->isAncestorOf(stop); });
        if (!inside.isEmpty())
            target = next ? inside.first() : inside.last();
        // From a control going away: the nearest stop along the window's chain.
        for (QWidget* widget = next ? focused->nextInFocusChain() : focused->previousInFocusChain();
             widget != focused && !target;
             widget = next ? widget->nextInFocusChain() : widget->previousInFocusChain()) {
            if (cycle.contains(widget))
                target = widget;
        }
    }
    if (!target)
        target = next ? cycle.first() : cycle.last();
    const bool ring = byKey || m_byKeyboard;
    if (target == focused) {
        giveFocus(target, ring);
        return true;
    }
    target->setFocus(!ring  ? Qt::OtherFocusReason
                     : next ? Qt::TabFocusReason
                            : Qt::BacktabFocusReason);
    return true;
}

bool KeyboardFocus::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
        if (auto* widget = qobject_cast<QWidget*>(watched))
            focusArrived(widget, static_cast<QFocusEvent*>(event)->reason());
        break;
    case QEvent::FocusOut:
        if (watched == m_focused)
            focusLeft(static_cast<QFocusEvent*>(event)->reason());
        break;
    case QEvent::MouseButtonPress:
        // A click on the control the keyboard had reached takes its ring away, as the focus it
        // would give is already there.
        if (m_byKeyboard && m_focused && m_focused->isAncestorOf(qobject_cast<QWidget*>(watched))) {
            m_byKeyboard = false;
            showRing(false);
        }
        break;
    case QEvent::KeyPress:
        if (auto* widget = qobject_cast<QWidget*>(watched);
            widget && keyPressed(widget, static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
        if (watched == m_focused)
            followRing();
        break;
    case QEvent::ChildAdded:
    case QEvent::ZOrderChange:
        // Whatever comes over the focused control's neighbours stays under the ring.
        if (m_ring && m_ring->isVisible() && watched != m_ring &&
            (watched == m_ring->parent() ||
             (watched->parent() == m_ring->parent() && event->type() == QEvent::ZOrderChange)))
            m_ring->raise();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool KeyboardFocus::keyPressed(QWidget* receiver, QKeyEvent* event) {
    // A key that the focused widget left reaches the filter again on its way up its parents:
    // only the first delivery counts.
    const QWidget* focused = QApplication::focusWidget();
    if (receiver != focused && receiver->isAncestorOf(focused))
        return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (modifiers & ~Qt::ShiftModifier || takesTabKey(receiver))
            return false;
        moveFocus(receiver->window(),
                  event->key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier), true);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        auto* button = qobject_cast<QAbstractButton*>(receiver);
        if (!button || modifiers != Qt::NoModifier)
            return false;
        // A held key presses once.
        if (!event->isAutoRepeat())
            button->click();
        return true;
    }
    default:
        return false;
    }
}

void KeyboardFocus::focusArrived(QWidget* widget, Qt::FocusReason reason) {
    const bool again = widget == m_focused;
    m_focused = widget;
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        m_byKeyboard = true;
        m_startFocus = false;
        break;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        // The window coming back gives the focus back as it was.
        if (!again) {
            m_byKeyboard = false;
            m_startFocus = reason == Qt::ActiveWindowFocusReason;
        }
        break;
    default:
        m_byKeyboard = false;
        m_startFocus = false;
        break;
    }
    showRing(m_byKeyboard);
    if (m_byKeyboard)
        bringIntoView(widget);
}

void KeyboardFocus::focusLeft(Qt::FocusReason reason) {
    // Kept while another window or a popup has the keys.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        m_byKeyboard = false;
    showRing(false);
}

void KeyboardFocus::bringIntoView(QWidget* widget) {
    for (QWidget* parent = widget->parentWidget(); parent && !parent->isWindow();
         parent = parent->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(parent->parentWidget());
        if (area && area->viewport() == parent && area->widget() &&
            area->widget()->isAncestorOf(widget))
            area->ensureWidgetVisible(widget, 0, 0);
    }
}

void KeyboardFocus::showRing(bool shown) {
    m_ringShown = shown && m_focused && !m_focused->isWindow();
    // Controls that mark their focus besides the ring (a row's background) look again.
    if (m_focused)
        m_focused->update();
    followRing();
}

void KeyboardFocus::followRing() {
    QWidget* control = m_focused;
    QWidget* host = control ? control->parentWidget() : nullptr;
    if (!m_ringShown || !host || !control->isVisible()) {
        if (m_ring)
            m_ring->hide();
        return;
    }
    if (!m_ring)
        m_ring = new RingView(host);
    else if (m_ring->parentWidget() != host)
        m_ring->setParent(host);
    const FocusRing::Outline outline = FocusRing::shownOutlineOf(control);
    m_ring->place(outline.rect.translated(control->pos()), outline.radius);
    m_ring->show();
    m_ring->raise();
}

void FocusReturn::remember(const QWidget* window) {
    m_widget = window ? window->focusWidget() : nullptr;
    m_ring = KeyboardFocus::showsRing(m_widget);
}

QWidget* FocusReturn::giveBack(QWidget* fallback) {
    QWidget* target = m_widget;
    bool ring = m_ring;
    if (!target || !target->isVisible() || !target->isEnabled()) {
        target = fallback;
        ring = ring && KeyboardFocus::isStop(fallback);
    }
    if (target)
        KeyboardFocus::giveFocus(target, ring);
    return target;
}

} // namespace quillo
