#include "browse/ActionsManager.h"
#include "browse/TabBarController.h"
#include "kit/LMRWindow.h"
#include "platform/DeviceProfile.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <unistd.h>

using namespace quillo;

int main(int argc, char* argv[]) {
    // Lesson web pages use QtWebEngine, which needs contexts shared before the application
    // exists, and whose sandbox cannot start as root.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    // Before anything reads the data folder, which is named after them.
    QApplication::setApplicationName(QStringLiteral("Quillo"));
    QApplication::setOrganizationName(QStringLiteral("Quillo"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption deviceOption(
        QStringLiteral("device"),
        QStringLiteral("Screen class: phone, phone-se, phone-plus, phone-narrow, tablet, "
                       "tablet-pro or WIDTHxHEIGHT."),
        QStringLiteral("device"), QStringLiteral("phone"));
    const QCommandLineOption backendOption(QStringLiteral("backend-url"),
                                           QStringLiteral("Address of the backend."),
                                           QStringLiteral("url"));
    const QCommandLineOption identityOption(QStringLiteral("identity-url"),
                                            QStringLiteral("Address of the identity service."),
                                            QStringLiteral("url"));
    parser.addOptions({deviceOption, backendOption, identityOption});
    parser.process(app);

    const auto profile = DeviceProfile::fromName(parser.value(deviceOption));
    if (!profile) {
        std::fprintf(stderr, "quillo: unknown device \"%s\"\n",
                     qPrintable(parser.value(deviceOption)));
        return 1;
    }
    DeviceProfile::setCurrent(*profile);
    if (parser.isSet(backendOption))
        Settings::setOverride(QStringLiteral("backendURL"), parser.value(backendOption));
    if (parser.isSet(identityOption))
        Settings::setOverride(QStringLiteral("identityURL"), parser.value(identityOption));

    LMRWindow window;
    window.setWindowTitle(QStringLiteral("Quillo"));
    auto* tabBarController = new TabBarController;
    window.setRootViewController(tabBarController);
    ActionsManager::setTabBarController(tabBarController);
    window.resize(DeviceProfile::current().screenSize.toSize());
    window.show();
    return QApplication::exec();
}
