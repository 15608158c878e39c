#pragma once

#include <chrono>
#include <functional>

namespace quillo::test {

// Runs the event loop until the condition holds; false once the timeout has passed.
bool waitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(5));

// Runs what is already queued: queued calls, zero timers and deferred deletions, each behind a
// sentinel of its kind started now. A check that something did not happen calls it after the
// cause, so that the thing would have happened by then.
void runQueued();

} // namespace quillo::test
