// The baseline of the start-up and memory benchmarks: a bare Qt window of the phone's size that
// paints one label. It reports its first frame as the application does (when asked by
// QUILLO_REPORT_FIRST_FRAME); given `--resident-after MS`, it prints its resident memory that long
// after it was shown, and ends.

#include "gui/app/FirstFrameReporter.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Quillo"));
    label.resize(375, 667);
    if (qEnvironmentVariableIsSet("QUILLO_REPORT_FIRST_FRAME"))
        quillo::reportFirstFrame(&label);
    label.show();
    const QStringList arguments = QApplication::arguments();
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--resident-after")); at > 0) {
        QTimer::singleShot(arguments.value(at + 1).toInt(), [] {
            QFile status(QStringLiteral("/proc/self/status"));
            if (status.open(QIODevice::ReadOnly)) {
                for (const QByteArray& line : status.readAll().split('\n')) {
                    if (line.startsWith("VmRSS:"))
                        std::printf("%s\n", line.constData());
                }
            }
            QApplication::quit();
        });
    }
    return QApplication::exec();
}
