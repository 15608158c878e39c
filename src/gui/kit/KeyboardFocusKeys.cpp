// What the keys do that every control answers alike: Tab, the press keys and the arrows.
#include "gui/kit/KeyboardFocus.h"
#include "gui/kit/TappableCell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace quillo {

namespace {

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

// The exercise buttons beside the cell, itself included, that the arrows step through.
QList<QWidget*> arrowGroupOf(const TappableCell* cell) {
    QList<QWidget*> group;
    if (!cell->stepsWithArrows() || !cell->parentWidget())
        return group;
    for (QObject* sibling : cell->parentWidget()->children()) {
        auto* member = qobject_cast<TappableCell*>(sibling);
        if (member && member->stepsWithArrows())
            group.append(member);
    }
    return group;
}

constexpr char buttonRowProperty[] = "buttonRow";

// The row of buttons side by side that the button stands in, if any.
QWidget* buttonRowOf(const QAbstractButton* button) {
    QWidget* row = button->parentWidget();
    return row && row->property(buttonRowProperty).toBool() ? row : nullptr;
}

// Leaves the key to the views around the receiver, as a control that ignores it would: the
// application's event delivery goes on with the receiver's parent.
bool sendOn(QKeyEvent* event) {
    event->ignore();
    return true;
}

bool taken(QKeyEvent* event) {
    event->accept();
    return true;
}

enum class KeyKind { tab, press, arrow, other };

KeyKind kindOf(int key) {
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return KeyKind::tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        return KeyKind::press;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return KeyKind::arrow;
    default:
        return KeyKind::other;
    }
}

} // namespace

void KeyboardFocus::setButtonRow(QWidget* row) {
    row->setProperty(buttonRowProperty, true);
}

bool KeyboardFocus::keyPressed(QWidget* receiver, QKeyEvent* event) {
    const KeyKind kind = kindOf(event->key());
    auto* button = qobject_cast<QAbstractButton*>(receiver);
    // A key that the focused widget left reaches the filter again on its way up its parents. It
    // is that widget's: a button it passes (a row around a control) does not take it as its own.
    const QWidget* focused = QApplication::focusWidget();
    if (receiver != focused && receiver->isAncestorOf(focused))
        return button && (kind == KeyKind::press || kind == KeyKind::arrow) && sendOn(event);
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (kind) {
    case KeyKind::tab:
        if (modifiers & ~Qt::ShiftModifier || takesTabKey(receiver))
            return false;
        moveFocus(receiver->window(),
                  event->key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier), true);
        return taken(event);
    case KeyKind::press: {
        auto* pressable = dynamic_cast<Pressable*>(receiver);
        if (!button && !pressable)
            return false;
        // With a modifier it is no press, for the button's own handling too.
        if (modifiers != Qt::NoModifier)
            return sendOn(event);
        // A held key presses once. The press may take the receiver away.
        if (!event->isAutoRepeat()) {
            if (button)
                button->click();
            else
                pressable->press();
        }
        return taken(event);
    }
    case KeyKind::arrow:
        // A button would move the focus along the window's chain, past the screen's order and
        // out of sight of a reader who meant to scroll.
        if (!button)
            return false;
        if (const auto* cell = qobject_cast<const TappableCell*>(button)) {
            const QList<QWidget*> group = arrowGroupOf(cell);
            if (stepFocus(group, event, Qt::Key_Up, Qt::Key_Down) ||
                stepFocus(group, event, Qt::Key_Left, Qt::Key_Right))
                return taken(event);
        }
        // A row's ends keep the focus: the view around has no neighbour to give it.
        if (QWidget* row = buttonRowOf(button);
            row && modifiers == Qt::NoModifier &&
            (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
            stepFocus(stopsIn(row), event, Qt::Key_Left, Qt::Key_Right);
            return taken(event);
        }
        return sendOn(event);
    case KeyKind::other:
        break;
    }
    return false;
}

} // namespace quillo
