#pragma once

#include "core/app/LifecycleTracker.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace quillo {

// Watches the window (minimised, hidden, shown) and the application's focus, and reports the
// lifecycle steps they amount to.
class WindowLifecycle final : public QObject {
public:
    WindowLifecycle(QWidget* window, LifecycleTracker::StepHandler handler);

    // The application is quitting: it leaves for the background first.
    void leave() { m_tracker.leave(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update();

    QPointer<QWidget> m_window;
    LifecycleTracker m_tracker;
};

} // namespace quillo
