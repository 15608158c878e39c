// What Tab goes round: which widgets are stops, in which order, and where Tab goes next.
#include "gui/kit/KeyboardFocus.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSet>
#include <QTextEdit>

#include <algorithm>

namespace quillo {

namespace {

constexpr char bringsFocusIntoViewProperty[] = "bringsFocusIntoView";

// A scrolling area shows what it holds, whose controls are the stops; a text box is a field.
bool isScrollingArea(const QWidget* widget) {
    return qobject_cast<const QAbstractScrollArea*>(widget) &&
           !qobject_cast<const QTextEdit*>(widget) && !qobject_cast<const QPlainTextEdit*>(widget);
}

// A text box that takes no input, neither typing nor keyboard selection nor links, only shows.
bool isReadOnlyText(const QWidget* widget) {
    constexpr Qt::TextInteractionFlags input =
        Qt::TextEditable | Qt::TextSelectableByKeyboard | Qt::LinksAccessibleByKeyboard;
    if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        return !(text->textInteractionFlags() & input);
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget))
        return !(text->textInteractionFlags() & input);
    return false;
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

bool KeyboardFocus::isStop(const QWidget* widget) {
    if (!widget || !widget->isVisible() || !widget->isEnabled() ||
        !(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy() ||
        isScrollingArea(widget) || isReadOnlyText(widget))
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
        if (QWidget* stop = firstStopIn(widgets[index])) {
            stop->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return stop;
        }
    }
    return nullptr;
}

QWidget* KeyboardFocus::frontLayer(QWidget* window) {
    const QObjectList& children = window->children();
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        auto* layer = qobject_cast<QWidget*>(*child);
        if (layer && dynamic_cast<FrontLayer*>(layer) && layer->isVisible())
            return layer;
    }
    return window;
}

QList<QWidget*> KeyboardFocus::tabCycle(QWidget* window) {
    QWidget* layer = frontLayer(window);
    // A screen that orders its own stops puts them in its place, in its order.
    QHash<const TabStopOrder*, QList<QWidget*>> screenStops;
    QSet<const TabStopOrder*> placed;
    QList<QWidget*> cycle;
    for (QWidget* stop : stopsIn(layer)) {
        const TabStopOrder* screen = nullptr;
        for (QWidget* holder = stop->parentWidget(); holder && holder != layer && !screen;
             holder = holder->parentWidget()) {
            const auto* order = dynamic_cast<const TabStopOrder*>(holder);
            if (!order)
                continue;
            if (!screenStops.contains(order))
                screenStops.insert(order, order->tabStops());
            if (!screenStops[order].isEmpty())
                screen = order;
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

} // namespace quillo
