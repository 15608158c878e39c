#pragma once

#include "kit/LMRViewController.h"
#include "kit/LMRWindow.h"
#include "support/TestEnvironment.h"

#include <QList>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << '(' << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height() << ')';
}
inline void PrintTo(const QSize& s, std::ostream* os) {
    *os << s.width() << 'x' << s.height();
}
inline void PrintTo(const QPoint& p, std::ostream* os) {
    *os << '(' << p.x() << ',' << p.y() << ')';
}
QT_END_NAMESPACE

namespace quillo::test {

// A screen that records its life cycle, e.g. "loadView", "willAppear(1)", "didDisappear(0)".
class RecordingViewController : public LMRViewController {
public:
    explicit RecordingViewController(QWidget* parent = nullptr) : LMRViewController(parent) {}

    QStringList events;

protected:
    void loadView() override { events.append(QStringLiteral("loadView")); }
    void viewDidLoad() override { events.append(QStringLiteral("viewDidLoad")); }
    void viewWillAppear(bool animated) override { record("willAppear", animated); }
    void viewDidAppear(bool animated) override { record("didAppear", animated); }
    void viewWillDisappear(bool animated) override { record("willDisappear", animated); }
    void viewDidDisappear(bool animated) override { record("didDisappear", animated); }

private:
    void record(const char* event, bool animated) {
        events.append(QStringLiteral("%1(%2)").arg(QLatin1String(event)).arg(int(animated)));
    }
};

// Widget tests: a fresh phone-sized window for the screens under test, addresses that would
// leave the application recorded instead of opened, and no alert hook unless a test sets one.
class GuiTest : public IsolatedTest {
protected:
    void SetUp() override;
    void TearDown() override;

    LMRWindow& window() { return *m_window; }
    // Makes the controller the window's root and shows the window.
    void showWithRoot(LMRViewController* root);
    // Runs the event loop until the condition holds; false after five seconds.
    static bool waitFor(const std::function<bool()>& condition);
    // Lets deferred deletions and queued calls run.
    static void processEvents();
    // A click where the widget is on screen, delivered through its window: whatever lies on top
    // at that point gets it.
    static void tap(QWidget* widget);

    QList<QUrl> openedUrls;
    bool openSucceeds = true;

private:
    std::unique_ptr<LMRWindow> m_window;
};

} // namespace quillo::test
