// Resident memory of the application window showing the chapter list, built as the process entry
// builds it, and whether QtWebEngine is mapped into the process by then (it should come only with
// the first web page). Runs offscreen unless a platform is chosen.

#include "BenchSupport.h"

#include "browse/ActionsManager.h"
#include "browse/TabBarController.h"
#include "kit/LMRWindow.h"
#include "platform/AppPaths.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace quillo;

namespace {
constexpr double budgetMegabytes = 120;
constexpr int settleMilliseconds = 1500;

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

    LMRWindow window;
    auto* tabBarController = new TabBarController;
    window.setRootViewController(tabBarController);
    ActionsManager::setTabBarController(tabBarController);
    window.show();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < settleMilliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 50);

    const double resident = residentMegabytes();
    const bool webEngine = isMapped("libQt6WebEngineCore");
    const double ratio = resident / budgetMegabytes;
    std::printf("resident memory at the chapter list: %.1f MB (%s platform)\n", resident,
                qPrintable(QApplication::platformName()));
    std::printf("ratio resident memory / %.0f MB: %.3f (limit 1.000)%s\n", budgetMegabytes, ratio,
                ratio <= 1.0 ? "" : "  OVER");
    std::printf("libQt6WebEngineCore mapped: %s\n", webEngine ? "yes  OVER" : "no");
    return 0;
}
