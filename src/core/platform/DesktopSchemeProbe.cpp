#include "DesktopSchemeProbe.h"

#include <QProcess>

namespace quillo {

DesktopSchemeProbe::DesktopSchemeProbe(QString program) : m_program(std::move(program)) {}

bool DesktopSchemeProbe::hasHandler(const QString& scheme) {
    QProcess process;
    process.setProgram(m_program);
    process.setArguments({QStringLiteral("query"), QStringLiteral("default"),
                          QStringLiteral("x-scheme-handler/") + scheme});
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 &&
           !process.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace quillo
