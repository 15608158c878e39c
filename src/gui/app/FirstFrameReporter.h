#pragma once

#include "gui/kit/FirstFrameWatch.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace quillo {

// For the start-up benchmark: prints "first frame <ns>" on the monotonic clock once the window's
// first frame has been painted, then ends the process at once (the frame may come in a nested
// event loop, which a quit would only leave).
inline void reportFirstFrame(QWidget* window) {
    FirstFrameWatch::start(window, [] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("first frame %lld\n",
                    static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
        std::_Exit(0);
    });
}

} // namespace quillo
