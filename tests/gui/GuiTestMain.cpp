#include "ApplicationRunTest.h"

#include "core/app/ApplicationServices.h"
#include "core/backend/User.h"
#include "core/platform/MemorySecureStore.h"
#include "core/platform/SecureStore.h"
#include "core/platform/Settings.h"
#include "gui/app/QuilloApplication.h"
#include "gui/kit/AnimationDurations.h"
#include "gui/kit/LMRAlertController.h"
#include "standin/RealtimeServer.h"
#include "support/StandInSupport.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

namespace {

// A run of the whole application in a process of its own, for the quit tests: a signed-in
// learner connected to the realtime service, ended as a learner ends it, by the window's close
// button (QUILLO_TEST_QUIT=close) or by Ctrl+Q (=shortcut, or =logout: Log out confirmed in its
// alert, and Ctrl+Q in the same turn of the event loop); then everything goes as the process
// entry lets it go, the application object last. Says whether the learner is still signed in
// once the event loop has ended.
int runAndQuit(const QByteArray& how) {
    using namespace quillo;
    // As the process entry has them: built before the application, ended after it.
    ApplicationServices services;
    SecureStore::setShared(std::make_shared<MemorySecureStore>());
    standin::StandInServer backend;
    standin::RealtimeServer realtime(backend);
    if (!test::listenAndPointAt(backend) || !realtime.listen())
        return 2;
    Settings::setOverride(QStringLiteral("realtimeURL"), realtime.serviceUrl().toString());
    Settings::setOverride(QStringLiteral("realtimeKey"), realtime.key());
    test::signInOn(backend, QStringLiteral("ada@example.com"),
                   QDateTime::currentSecsSinceEpoch() + 3600);

    services.buildAll();
    std::optional<QuilloApplication> application;
    application.emplace();
    application->launch({});
    LMRWindow& window = application->window();
    // Once the learner's channel is live; a run that never gets there fails.
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        if (waited.elapsed() > 20000)
            QCoreApplication::exit(3);
        if (!window.isPainted() || realtime.connections().isEmpty())
            return;
        LMRAlertController* alert = nullptr;
        if (how == "logout") {
            TabBarController* tabs = application->shell().tabBarController();
            alert = window.findChild<LMRAlertController*>();
            if (!alert) {
                tabs->setSelectedIndex(3);
                if (auto* row = qobject_cast<QAbstractButton*>(
                        test::settingsRowOf(tabs, SettingsTable::Action::logout)))
                    row->click();
                return;
            }
            if (alert->isInTransition())
                return;
        }
        poll.stop();
        if (how == "close") {
            window.close();
            return;
        }
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return;
        if (alert)
            alert->findChild<QAbstractButton*>(QStringLiteral("alertAction0"))->click();
        QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    });
    poll.start(10);
    const int code = QApplication::exec();
    std::puts("event loop ended");
    std::puts(User::shared()->identifier() ? "signed in" : "signed out");
    return code;
}

} // namespace

// Widget tests run inside a QApplication, offscreen unless a platform is chosen. The in-app
// browser's web engine needs shared GL contexts set before the application exists, and its
// sandbox cannot run as root, which test containers often are.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quillo-gui-tests"));
    if (qEnvironmentVariableIsSet("QUILLO_TEST_QUIT"))
        return runAndQuit(qgetenv("QUILLO_TEST_QUIT"));
    // Every animation ends at once; a test that looks at one asks for the designed lengths.
    quillo::AnimationDurations::setScale(0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
