/*
 * Answers whether a URL scheme has a handler by running an xdg-mime query through QProcess. Each
 * answer, positive or negative, is cached per scheme along with the time it was asked.
 */
#include "core/platform/DesktopSchemeProbe.h"

#include <QProcess>

namespace quillo {

DesktopSchemeProbe::DesktopSchemeProbe(QString program) : m_program(std::move(program)) {}

bool DesktopSchemeProbe::hasHandler(const QString& scheme) {
    const Instant now = Clock::current().now();
    const auto known = m_answers.constFind(scheme);
    // A clock set back counts as expired, so it never keeps an answer for longer.
    if (known != m_answers.cend() && now >= known->askedAt && now - known->askedAt < answerLifetime)
        return known->hasHandler;
    // An answer from 10 s is reused at 14 s; at 15 s the program runs again.
    const bool answer = query(scheme);
    m_answers.insert(scheme, {answer, now});
    return answer;
}

bool DesktopSchemeProbe::query(const QString& scheme) const {
    QProcess process;
    process.setProgram(m_program);
    process.setArguments({QStringLiteral("query"), QStringLiteral("default"),
                          QStringLiteral("x-scheme-handler/") + scheme});
    // Input comes from the null device, so the program cannot wait on standard input.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Reaps the killed process before returning.
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 &&
           !process.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace quillo
