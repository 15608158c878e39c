#pragma once

#include "gui/kit/AnimationDurations.h"
#include "gui/kit/LMRViewController.h"
#include "gui/kit/LMRWindow.h"
#include "support/TestEnvironment.h"
#include "support/Waiting.h"

#include <QAnimationDriver>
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
template <typename Screen> class Recording : public Screen {
public:
    using Screen::Screen;

    QStringList events;

protected:
    void loadView() override {
        events.append(QStringLiteral("loadView"));
        Screen::loadView();
    }
    void viewDidLoad() override {
        events.append(QStringLiteral("viewDidLoad"));
        Screen::viewDidLoad();
    }
    void viewWillAppear(bool animated) override {
        record("willAppear", animated);
        Screen::viewWillAppear(animated);
    }
    void viewDidAppear(bool animated) override {
        record("didAppear", animated);
        Screen::viewDidAppear(animated);
    }
    void viewWillDisappear(bool animated) override {
        record("willDisappear", animated);
        Screen::viewWillDisappear(animated);
    }
    void viewDidDisappear(bool animated) override {
        record("didDisappear", animated);
        Screen::viewDidDisappear(animated);
    }

private:
    void record(const char* event, bool animated) {
        events.append(QStringLiteral("%1(%2)").arg(QLatin1String(event)).arg(int(animated)));
    }
};
using RecordingViewController = Recording<LMRViewController>;

// The widget tests run every animation at the shortest length (the test main sets the scale to
// 0). A test that looks at an animation's frames or timing keeps one of these while it does, for
// the lengths the interface is designed with.
class DesignedAnimationDurations {
public:
    DesignedAnimationDurations() : m_scale(AnimationDurations::scale()) {
        AnimationDurations::setScale(1);
    }
    ~DesignedAnimationDurations() { AnimationDurations::setScale(m_scale); }
    DesignedAnimationDurations(const DesignedAnimationDurations&) = delete;
    DesignedAnimationDurations& operator=(const DesignedAnimationDurations&) = delete;

private:
    double m_scale;
};

// Animation time that moves only when the test moves it, for as long as it lives: a test steps
// through an animation's designed length without waiting for it.
class ManualAnimationClock : public QAnimationDriver {
public:
    ManualAnimationClock() { install(); }
    ~ManualAnimationClock() override { uninstall(); }

    // Moves animation time on; first lets the animations just started begin.
    void advanceBy(int milliseconds);
    qint64 elapsed() const override { return m_elapsed; }

private:
    qint64 m_elapsed = 0;
};

// Counts the presentation layers made in a window from now on, for as long as both live: one
// made while the window goes shows as much as one made before.
class PresentationLayerCount : public QObject {
public:
    explicit PresentationLayerCount(QWidget* window) { window->installEventFilter(this); }
    int made = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Widget tests: a fresh phone-sized window for the screens under test, addresses that would
// leave the application recorded instead of opened, and no alert hook unless a test sets one.
// The core's links reach the desktop as in the application, so they are recorded too, unless a
// fixture installs a link opener of its own (a member, or in its SetUp).
class GuiTest : public IsolatedTest {
protected:
    GuiTest();
    void SetUp() override;
    void TearDown() override;

    LMRWindow& window() { return *m_window; }
    // Makes the controller the window's root and shows the window.
    void showWithRoot(LMRViewController* root);
    // Destroys the window with everything in it, as the application's end does, and gives the
    // test a fresh one.
    void destroyWindow();
    // Runs the event loop until the condition holds; false after five seconds.
    static bool waitFor(const std::function<bool()>& condition) { return waitUntil(condition); }
    // Lets the animations under way end: starts a sentinel animation of the shortest length
    // behind them and waits for it. In these tests every animation is that short.
    static void finishAnimations();
    // Lets deferred deletions and queued calls run.
    static void processEvents();
    // A click where the widget is on screen, delivered through its window: whatever lies on top
    // at that point gets it.
    static void tap(QWidget* widget);
    // Presses Tab, each time on the widget with the focus (`within` while none has it), until
    // the focus comes back to a widget inside `within`; the object names of the widgets inside
    // it that took the focus, in order.
    static QStringList tabStops(QWidget* within);
    // Whether the focus ring is drawn on the control: its purple on at least two sides of the
    // control's outline, as the window shows it.
    static bool showsFocusRing(const QWidget* control);

    QList<QUrl> openedUrls;
    bool openSucceeds = true;

private:
    std::unique_ptr<LMRWindow> m_window;
};

} // namespace quillo::test
