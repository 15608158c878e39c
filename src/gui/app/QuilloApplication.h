#pragma once

#include "gui/app/WindowLifecycle.h"
#include "gui/app/WindowShell.h"

#include "core/app/AppDelegate.h"
#include "gui/kit/LMRWindow.h"

#include <QList>
#include <QUrl>

#include <chrono>
#include <memory>

namespace quillo {

// The running application: the window, what the launch sequence sees of it, the delegate that
// receives the lifecycle, and the watch on the window that feeds it. The process entry makes one;
// so do tests that run the whole application. Ctrl+Q in the window and the window's close button
// end the event loop, and the end of the event loop quits the application.
class QuilloApplication {
public:
    QuilloApplication();
    ~QuilloApplication();

    // The longest a quit waits for progress on its way to the backend; what has not arrived by
    // then stays unsynced for the next start.
    static constexpr std::chrono::milliseconds syncLimitAtQuit{1500};

    // The launch sequence, then the addresses of the command line.
    void launch(const AppDelegate::LaunchOptions& options, const QList<QUrl>& urls = {});
    // Addresses a later start handed over: each is offered to the delegate, and the window comes
    // to the front.
    void open(const QList<QUrl>& urls);
    // Before the process ends: the window closes down (LMRWindow::closeDown), the application
    // leaves for the background, which sends unsynced progress, waits for the progress on its way
    // (syncLimitAtQuit at the most), then terminates.
    void quit();

    LMRWindow& window() { return m_window; }
    WindowShell& shell() { return *m_shell; }
    AppDelegate& delegate() { return *m_delegate; }

private:
    void step(LifecycleTracker::Step step);

    LMRWindow m_window;
    std::shared_ptr<WindowShell> m_shell;
    std::shared_ptr<AppDelegate> m_delegate;
    std::unique_ptr<WindowLifecycle> m_lifecycle;
    bool m_quit = false;
};

} // namespace quillo
