#pragma once

#include <csignal>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace quillo {

// SIGTERM and SIGINT would end the process where it stands; here they reach the event loop
// instead, where `received` runs with the signal, so that the application can quit as it quits
// otherwise. The handler only writes the signal's number to a pipe, which a signal handler may
// safely do; the pipe's reading end is watched by the event loop. Each signal received is also a
// line in the breadcrumb log.
//
// One exists at a time, in the main thread; its end puts the handlers it found back.
class TerminationSignals final {
public:
    explicit TerminationSignals(std::function<void(int signal)> received);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Whether a signal has reached the event loop.
    bool received() const { return m_received; }

private:
    void readPipe();

    std::function<void(int)> m_receivedHandler;
    bool m_received = false;
    int m_readEnd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    struct sigaction m_previousTerm {};
    struct sigaction m_previousInt {};
};

} // namespace quillo
