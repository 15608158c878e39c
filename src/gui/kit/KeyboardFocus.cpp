#include "gui/kit/KeyboardFocus.h"
#include "gui/kit/FocusRing.h"

#include "core/app/TableScrolling.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QScrollArea>
#include <QScrollBar>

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

// The widget that `object` is, or none. The application's filter sees every object, also those of
// QtWebEngine, whose classes carry no RTTI: the meta-object answers without a call into the object
// from our code, which the sanitizer build's vptr check would refuse, as it cannot tell its type.
QWidget* widgetOf(QObject* object) {
    return static_cast<QWidget*>(QWidget::staticMetaObject.cast(object));
}

} // namespace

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

bool KeyboardFocus::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
        if (QWidget* widget = widgetOf(watched))
            focusArrived(widget, static_cast<QFocusEvent*>(event)->reason());
        break;
    case QEvent::FocusOut:
        if (watched == m_focused)
            focusLeft(static_cast<QFocusEvent*>(event)->reason());
        break;
    case QEvent::MouseButtonPress:
        clicked(widgetOf(watched));
        break;
    case QEvent::KeyPress:
        if (QWidget* widget = widgetOf(watched))
            return keyPressed(widget, static_cast<QKeyEvent*>(event));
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
        keepRingOnTop(watched, event);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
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

void KeyboardFocus::clicked(const QWidget* target) {
    // A click on the control the keyboard had reached takes its ring away, as the focus it would
    // give is already there.
    if (m_byKeyboard && m_focused && m_focused->isAncestorOf(target)) {
        m_byKeyboard = false;
        showRing(false);
    }
}

void KeyboardFocus::bringIntoView(QWidget* widget) {
    // The ring with it, which may lie outside the control: a control just in view would show
    // it cut off.
    const QRect ring = FocusRing::shownOutlineOf(widget).rect.toAlignedRect();
    for (QWidget* parent = widget->parentWidget(); parent && !parent->isWindow();
         parent = parent->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(parent->parentWidget());
        QWidget* content = area ? area->widget() : nullptr;
        if (!area || area->viewport() != parent || !content || !content->isAncestorOf(widget))
            continue;
        const QRect shown = ring.translated(widget->mapTo(content, QPoint()));
        QScrollBar* across = area->horizontalScrollBar();
        across->setValue(int(TableScrolling::offsetRevealing(
            across->value(), parent->width(), content->width(), shown.left(), shown.width())));
        QScrollBar* down = area->verticalScrollBar();
        down->setValue(int(TableScrolling::offsetRevealing(
            down->value(), parent->height(), content->height(), shown.top(), shown.height())));
    }
}

} // namespace quillo
