/*
 * Feeds the tracker two facts, whether the window is on screen and not minimised and whether the
 * application is active. Both are read again at construction, on every application state change
 * and on the window's show, hide and state-change events.
 */
#include "gui/app/WindowLifecycle.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace quillo {

WindowLifecycle::WindowLifecycle(QWidget* window, LifecycleTracker::StepHandler handler)
    : m_window(window), m_tracker(std::move(handler)) {
    window->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this] { update(); });
    update();
}

bool WindowLifecycle::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowStateChange:
    case QEvent::Show:
    case QEvent::Hide:
        update();
        break;
    default:
        break;
    }
    // The filter only observes, so every event still reaches the window.
    return QObject::eventFilter(watched, event);
}

void WindowLifecycle::update() {
    // The window is held through a QPointer, so once it is destroyed, updates report nothing.
    if (!m_window)
        return;
    m_tracker.update(m_window->isVisible() && !m_window->isMinimized(),
                     QGuiApplication::applicationState() == Qt::ApplicationActive);
}

} // namespace quillo
