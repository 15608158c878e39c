#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace quillo {

// Runs an action once, after a window has painted and flushed its first frame: the first paint of
// any widget of the window is seen, and the action waits for the event loop, which the frame's
// painting leaves only once it is done. Header only and Qt only, so that the bare window of the
// start-up benchmark measures its frame exactly as the application does.
class FirstFrameWatch final : public QObject {
public:
    // Owned by the window: nothing runs once the window is gone.
    static void start(QWidget* window, std::function<void()> action) {
        new FirstFrameWatch(window, std::move(action));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType() ||
            static_cast<QWidget*>(watched)->window() != parent())
            return false;
        QCoreApplication::instance()->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            m_action();
            deleteLater();
        });
        return false;
    }

private:
    FirstFrameWatch(QWidget* window, std::function<void()> action)
        : QObject(window), m_action(std::move(action)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

    std::function<void()> m_action;
};

} // namespace quillo
