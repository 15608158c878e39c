#pragma once

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace quillo {

// For the start-up benchmark: prints "first frame <ns>" on the monotonic clock once the window's
// first frame has been painted, then ends the process at once (the frame may come in a nested
// event loop, which a quit would only leave). Header only and Qt only, so that the bare window the
// benchmark compares with uses the very same measure.
class FirstFrameReporter final : public QObject {
public:
    explicit FirstFrameReporter(QWidget* window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::UpdateRequest)
            return false;
        watched->removeEventFilter(this);
        // Once the update request has been handled, the frame is painted and flushed.
        QTimer::singleShot(0, this, [] {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::printf("first frame %lld\n",
                        static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stdout);
            std::_Exit(0);
        });
        return false;
    }
};

} // namespace quillo
