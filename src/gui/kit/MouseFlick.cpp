#include "gui/kit/MouseFlick.h"

#include <QApplication>
#include <QBasicTimer>
#include <QGesture>
#include <QGestureRecognizer>
#include <QHash>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScroller>
#include <QScrollerProperties>
#include <QTimerEvent>
#include <QWidget>

#include <cmath>
#include <optional>

namespace quillo {

namespace {

bool scrollerMoves(QScroller::State state) {
    return state == QScroller::Dragging || state == QScroller::Scrolling;
}

// As the window gives the focus to what a click lands on: to the first widget from there
// outwards that takes it from a click, unless one on the way has it already.
void giveClickFocus(QWidget* widget, QPoint at) {
    for (; widget; widget = widget->parentWidget()) {
        if (widget->isEnabled() && widget->rect().contains(at) &&
            (widget->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
            widget->setFocus(Qt::MouseFocusReason);
            return;
        }
        if (widget->isWindow() || widget->hasFocus())
            return;
        at = widget->mapToParent(at);
    }
}

// The one object of that class for the application, made with the first use and ended with the
// application.
template <typename Shared> Shared& applicationShared(const QString& name) {
    if (auto* made = qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return *static_cast<Shared*>(made);
    auto* made = new Shared(qApp);
    made->setObjectName(name);
    return *made;
}

// The press held back from the widget under it: one for the application, as the views around
// that widget each see the same press.
class HeldMousePress final : public QObject {
public:
    explicit HeldMousePress(QObject* parent) : QObject(parent) {}

    static HeldMousePress& instance() {
        return applicationShared<HeldMousePress>(QStringLiteral("heldMousePress"));
    }

    // The events it sends are for the widget alone, not for any scroller.
    bool sent(const QEvent* event) const { return event == m_sent; }
    bool isHolding() const { return m_press && !m_handedOn; }

    // Holds the press back from `receiver` for `delay` milliseconds; the same press seen again,
    // by a view around the one that holds it, stays as it is.
    void hold(QWidget* receiver, const QMouseEvent& press, int delay) {
        if (m_press && m_press->timestamp == press.timestamp())
            return;
        m_receiver = receiver;
        m_press = Press{press.timestamp(),     receiver->mapFromGlobal(press.globalPosition()),
                        press.scenePosition(), press.globalPosition(),
                        press.button(),        press.buttons(),
                        press.modifiers()};
        m_handedOn = false;
        m_delay.start(delay, this);
    }

    // The press starts no drag: the widget under it gets it now.
    void handOn() {
        if (!isHolding())
            return;
        m_delay.stop();
        m_handedOn = true;
        if (!m_receiver)
            return;
        giveClickFocus(m_receiver, m_press->local.toPoint());
        send(QEvent::MouseButtonPress, m_press->local, m_press->scene, m_press->global,
             m_press->buttons);
    }

    // A drag takes the press: one still held never arrives, one handed on is released far away.
    void dragStarted() {
        if (m_press && m_handedOn && m_receiver) {
            const QPointF away(-QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX);
            send(QEvent::MouseButtonRelease, away, away, away, m_press->buttons & ~m_press->button);
        }
        clear();
    }

    void clear() {
        m_delay.stop();
        m_press.reset();
        m_handedOn = false;
        m_receiver = nullptr;
    }

protected:
    void timerEvent(QTimerEvent* event) override {
        if (event->timerId() == m_delay.timerId())
            handOn();
    }

private:
    struct Press {
        quint64 timestamp;
        QPointF local;
        QPointF scene;
        QPointF global;
        Qt::MouseButton button;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
    };

    void send(QEvent::Type type, QPointF local, QPointF scene, QPointF global,
              Qt::MouseButtons buttons) {
        QMouseEvent event(type, local, scene, global, m_press->button, buttons, m_press->modifiers);
        const QScopedValueRollback<const QEvent*> sending(m_sent, &event);
        QCoreApplication::sendEvent(m_receiver, &event);
    }

    QPointer<QWidget> m_receiver;
    std::optional<Press> m_press;
    bool m_handedOn = false;
    const QEvent* m_sent = nullptr;
    QBasicTimer m_delay;
};

// Feeds one target's scroller. The gesture manager shows it the events for the target and for
// everything inside it, before they arrive, and drops those it asks to consume; it never
// reports a gesture.
class MouseFlickRecognizer final : public QGestureRecognizer {
public:
    void setTarget(QWidget* target) { m_target = target; }

    QGesture* create(QObject*) override { return new QGesture; }

    Result recognize(QGesture*, QObject*, QEvent* event) override {
        if (!m_target)
            return Ignore;
        QScroller::Input input;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            input = QScroller::InputPress;
            break;
        case QEvent::MouseMove:
            input = QScroller::InputMove;
            break;
        case QEvent::MouseButtonRelease:
            input = QScroller::InputRelease;
            break;
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return QScroller::scroller(m_target)->state() == QScroller::Inactive ? Ignore
                                                                                 : consumed();
        default:
            return Ignore;
        }
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        HeldMousePress& held = HeldMousePress::instance();
        // What the held press sends is for its widget alone; the left button alone drags.
        if (held.sent(event) ||
            (input == QScroller::InputRelease ? mouse->button() != Qt::LeftButton
                                              : mouse->buttons() != Qt::LeftButton))
            return Ignore;

        QScroller* scroller = QScroller::scroller(m_target);
        const QPointF global = mouse->globalPosition();
        const QScroller::State before = scroller->state();
        // The scroller measures the pointer's speed by the events' own times.
        scroller->handleInput(input, m_target->mapFromGlobal(global), qint64(mouse->timestamp()));
        const QScroller::State after = scroller->state();
        if (!scrollerMoves(before) && scrollerMoves(after))
            held.dragStarted();
        bool consume = scrollerMoves(after);
        switch (input) {
        case QScroller::InputPress:
            if (after == QScroller::Pressed) {
                if (const int delay = pressDelay(scroller); delay > 0) {
                    held.hold(receiverAt(global), *mouse, delay);
                    consume = true;
                }
            }
            break;
        case QScroller::InputMove:
            consume = consume || held.isHolding();
            break;
        case QScroller::InputRelease:
            // The release itself goes on to the widget the press went to.
            if (!scrollerMoves(after))
                held.handOn();
            held.clear();
            consume = consume || scrollerMoves(before);
            break;
        }
        return consume ? consumed() : Ignore;
    }

private:
    static Result consumed() { return Result(Ignore) | ConsumeEventHint; }

    static int pressDelay(const QScroller* scroller) {
        const double seconds = scroller->scrollerProperties()
                                   .scrollMetric(QScrollerProperties::MousePressEventDelay)
                                   .toReal();
        return int(std::lround(seconds * 1000));
    }

    // The widget the press goes to: the one under the pointer.
    QWidget* receiverAt(QPointF global) const {
        QWidget* child = m_target->childAt(m_target->mapFromGlobal(global).toPoint());
        return child ? child : m_target.data();
    }

    QPointer<QWidget> m_target;
};

// The recognizers serve one view after another: Qt frees a recognizer it is told to forget only
// if a gesture of its own is under way then, so each stays registered for the whole application.
// Views inside one another each need a gesture type of their own (Qt shows an event only to the
// innermost view that grabbed a type), so there are as many as views live at once.
class MouseFlickRecognizers final : public QObject {
public:
    explicit MouseFlickRecognizers(QObject* parent) : QObject(parent) {}

    static MouseFlickRecognizers& instance() {
        return applicationShared<MouseFlickRecognizers>(QStringLiteral("mouseFlickRecognizers"));
    }

    Qt::GestureType take(QWidget* target) {
        if (m_free.isEmpty()) {
            auto* recognizer = new MouseFlickRecognizer;
            m_free.append({QGestureRecognizer::registerRecognizer(recognizer), recognizer});
        }
        const auto [type, recognizer] = m_free.takeLast();
        recognizer->setTarget(target);
        m_taken.insert(type, recognizer);
        return type;
    }

    void giveBack(Qt::GestureType type) {
        MouseFlickRecognizer* recognizer = m_taken.take(type);
        recognizer->setTarget(nullptr);
        m_free.append({type, recognizer});
    }

private:
    // Owned by Qt's gesture manager once registered.
    QList<std::pair<Qt::GestureType, MouseFlickRecognizer*>> m_free;
    QHash<Qt::GestureType, MouseFlickRecognizer*> m_taken;
};

} // namespace

MouseFlick::MouseFlick(QWidget* target)
    : m_target(target), m_gesture(MouseFlickRecognizers::instance().take(target)) {
    target->grabGesture(m_gesture);
}

MouseFlick::~MouseFlick() {
    m_target->ungrabGesture(m_gesture);
    MouseFlickRecognizers::instance().giveBack(m_gesture);
}

} // namespace quillo
