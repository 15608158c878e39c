// Resident memory of the application window showing the chapter list, built as the process entry
// builds it, beside a bare Qt window's on the same platform, and whether QtWebEngine is mapped into
// the process by then (it should come only with the first web page). Runs offscreen unless a
// platform is chosen.

#include "BenchSupport.h"

#include "core/app/ApplicationServices.h"
#include "core/platform/AppPaths.h"
#include "gui/browse/ActionsManager.h"
#include "gui/browse/TabBarController.h"
#include "gui/kit/LMRWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

using namespace quillo;

namespace {
constexpr double limitOverBareWindow = 1.5;
constexpr int settleMilliseconds = 1500;

void settle() {
    QElapsedTimer settling;
    settling.start();
    while (settling.elapsed() < settleMilliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

// VmRSS of /proc/self/status, in megabytes (2^20 bytes).
double residentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// The bare window's resident memory as long after it was shown as the application's is measured;
// -1 when it reports none.
double bareWindowMegabytes() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QApplication::platformName());
    QProcess bare;
    bare.setProcessEnvironment(environment);
    bare.start(QStringLiteral(QUILLO_BARE_WINDOW),
               {QStringLiteral("--resident-after"), QString::number(settleMilliseconds)});
    if (!bare.waitForFinished(30000))
        return -1;
    const QByteArray report = bare.readAllStandardOutput();
    const qsizetype at = report.indexOf("VmRSS:");
    if (at < 0)
        return -1;
    return report.mid(at + 6).trimmed().split(' ').value(0).toDouble() / 1024.0;
}

bool isMapped(const QByteArray& library) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}
} // namespace

int main(int argc, char** argv) {
    bench::useOffscreenUnlessChosen();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // A fresh profile: nothing solved, nothing stored.
    QTemporaryDir root;
    AppPaths::setRoot(root.path());
    ApplicationServices services;

    LMRWindow window;
    auto* tabBarController = new TabBarController;
    window.setRootViewController(tabBarController);
    ActionsManager::setTabBarController(tabBarController);
    window.show();
    settle();

    const double resident = residentMegabytes();
    const bool webEngine = isMapped("libQt6WebEngineCore");
    const double bare = bareWindowMegabytes();
    std::printf("resident memory at the chapter list: %.1f MB, bare Qt window: %.1f MB (%s "
                "platform)\n",
                resident, bare, qPrintable(QApplication::platformName()));
    if (bare <= 0) {
        std::printf("the bare window reported no memory  OVER\n");
        return 1;
    }
    const double ratio = resident / bare;
    std::printf("ratio resident memory / bare Qt window: %.3f (limit %.3f)%s\n", ratio,
                limitOverBareWindow, ratio <= limitOverBareWindow ? "" : "  OVER");
    std::printf("libQt6WebEngineCore mapped: %s\n", webEngine ? "yes  OVER" : "no");
    return 0;
}
