/*
 * Turns SIGTERM and SIGINT into one-byte writes to a pipe, whose read end a QSocketNotifier hands
 * back to the event loop. The constructor makes a non-blocking pipe and keeps its write end in a
 * global for the handler. It connects the notifier to readPipe before installing the handlers, and
 * saves the handlers it replaces. The destructor puts those back before closing both ends. Without
 * a pipe, no handler is installed.
 */
#include "core/platform/TerminationSignals.h"

#include "core/platform/BreadcrumbLog.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace quillo {

namespace {
// The pipe's writing end, for the handler, which can reach nothing else.
volatile sig_atomic_t writeEnd = -1;

void writeSignal(int signal) {
    // The handler restores errno, because write may change it under the code the signal
    // interrupted.
    const int savedErrno = errno;
    const auto number = static_cast<unsigned char>(signal);
    // Non-blocking: with the pipe full, the signals already in it are enough.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &number, 1);
    errno = savedErrno;
}

QString nameOf(int signal) {
    return signal == SIGTERM ? QStringLiteral("SIGTERM") : QStringLiteral("SIGINT");
}

void install(int signal, struct sigaction* previous) {
    struct sigaction action {};
    action.sa_handler = writeSignal;
    sigemptyset(&action.sa_mask);
    // System calls the signal interrupts resume rather than fail with EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, previous);
}
} // namespace

TerminationSignals::TerminationSignals(std::function<void(int signal)> received)
    : m_receivedHandler(std::move(received)) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        CrashLog(u"%@", {QStringLiteral("SIGTERM and SIGINT end the process at once: no pipe")});
        return;
    }
    m_readEnd = ends[0];
    writeEnd = ends[1];
    m_notifier = std::make_unique<QSocketNotifier>(m_readEnd, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                     [this] { readPipe(); });
    install(SIGTERM, &m_previousTerm);
    install(SIGINT, &m_previousInt);
}

TerminationSignals::~TerminationSignals() {
    if (m_readEnd < 0)
        return;
    ::sigaction(SIGTERM, &m_previousTerm, nullptr);
    ::sigaction(SIGINT, &m_previousInt, nullptr);
    // The notifier goes before the descriptor it watches is closed.
    m_notifier.reset();
    ::close(writeEnd);
    writeEnd = -1;
    ::close(m_readEnd);
}

void TerminationSignals::readPipe() {
    unsigned char number = 0;
    // Drains every waiting byte, since several signals may arrive before one activation; the
    // non-blocking read end ends the loop once the pipe is empty.
    while (::read(m_readEnd, &number, 1) == 1) {
        m_received = true;
        CrashLog(u"Received %@", {nameOf(number)});
        if (m_receivedHandler)
            m_receivedHandler(number);
    }
}

} // namespace quillo
