/*
 * Builds, on the first call only, the process-wide state every fuzz target needs, all as
 * function-local statics, so later calls just return the stored bundle path. The statics are
 * constructed in order: the application object, the services, the temporary root, then the lambda
 * that points paths, log, clock, keychain and bundle at that root.
 */
#include "FuzzSupport.h"

#include "core/app/ApplicationServices.h"
#include "core/platform/AppPaths.h"
#include "core/platform/BreadcrumbLog.h"
#include "core/platform/Bundle.h"
#include "core/platform/Clock.h"
#include "core/platform/MemorySecureStore.h"
#include "core/platform/SecureStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

namespace quillo::fuzz {

const QString& setUp() {
    // argc and argv are static because QCoreApplication refers to them for its whole lifetime.
    static int argc = 1;
    static char name[] = "quillo-fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    // libFuzzer owns the process's main: the services live as long as the application object.
    static ApplicationServices services;
    static QTemporaryDir root;
    // The lambda runs once, after root exists, and its result is the returned path.
    static const QString bundle = [] {
        AppPaths::setRoot(root.path());
        BreadcrumbLog::shared().reopen();
        Clock::setCurrent(std::make_shared<FixedClock>(Instant(std::chrono::seconds(1489478703))));
        SecureStore::setShared(std::make_shared<MemorySecureStore>());
        const QString path = root.filePath(QStringLiteral("bundle"));
        QDir().mkpath(path);
        Bundle::setRoot(path);
        return path;
    }();
    return bundle;
}

} // namespace quillo::fuzz
