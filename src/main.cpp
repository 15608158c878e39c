#include "gui/app/DesktopLinkOpener.h"
#include "gui/app/FirstFrameReporter.h"
#include "gui/app/QuilloApplication.h"
#include "gui/kit/Fonts.h"

#include "core/app/ApplicationServices.h"
#include "core/constants/GeneralConstants.h"
#include "core/platform/DesktopReminderScheduler.h"
#include "core/platform/EngineDiagnostics.h"
#include "core/platform/LinkOpener.h"
#include "core/platform/SecureStore.h"
#include "core/platform/SessionBus.h"
#include "core/platform/Settings.h"
#include "core/platform/SingleInstance.h"
#include "core/platform/TerminationSignals.h"
#include "core/style/DeviceProfile.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <unistd.h>

using namespace quillo;

namespace {

struct Options {
    // Set when the process ends at once (help asked for, a bad command line).
    std::optional<int> exitCode;
    DeviceProfile profile;
    AppDelegate::LaunchOptions launch;
    QList<QUrl> urls;
};

Options parseCommandLine(const QApplication& app) {
    QCommandLineParser parser;
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption deviceOption(
        QStringLiteral("device"),
        QStringLiteral("Screen class: phone, phone-se, phone-plus, phone-narrow, tablet, "
                       "tablet-pro or WIDTHxHEIGHT."),
        QStringLiteral("device"), QStringLiteral("phone"));
    const QCommandLineOption reminderOption(QStringLiteral("from-reminder"),
                                            QStringLiteral("Opened from the daily reminder."));
    // Each address option overrides the setting of the same name.
    const QList<std::pair<QCommandLineOption, QString>> addressOptions{
        {{QStringLiteral("backend-url"), QStringLiteral("Address of the backend."),
          QStringLiteral("url")},
         QStringLiteral("backendURL")},
        {{QStringLiteral("identity-url"), QStringLiteral("Address of the identity service."),
          QStringLiteral("url")},
         QStringLiteral("identityURL")},
        {{QStringLiteral("realtime-url"), QStringLiteral("Address of the realtime service."),
          QStringLiteral("url")},
         QStringLiteral("realtimeURL")}};
    parser.addOptions({deviceOption, reminderOption});
    for (const auto& [option, setting] : addressOptions)
        parser.addOption(option);
    parser.addPositionalArgument(QStringLiteral("url"),
                                 QStringLiteral("Addresses of the application's own scheme."),
                                 QStringLiteral("[url...]"));
    // Not QCommandLineParser::process, which ends the process from inside: main returns, so
    // what it made is torn down in order.
    Options options;
    if (!parser.parse(app.arguments())) {
        std::fprintf(stderr, "quillo: %s\n", qPrintable(parser.errorText()));
        options.exitCode = 1;
        return options;
    }
    if (parser.isSet(helpOption) || parser.isSet(QStringLiteral("help-all"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        options.exitCode = 0;
        return options;
    }

    for (const auto& [option, setting] : addressOptions) {
        if (parser.isSet(option))
            Settings::setOverride(setting, parser.value(option));
    }
    const std::optional<DeviceProfile> profile =
        DeviceProfile::fromName(parser.value(deviceOption));
    if (!profile) {
        std::fprintf(stderr, "quillo: unknown device \"%s\"\n",
                     qPrintable(parser.value(deviceOption)));
        options.exitCode = 1;
        return options;
    }
    options.profile = *profile;
    options.launch.fromReminder = parser.isSet(reminderOption);
    for (const QString& argument : parser.positionalArguments())
        options.urls << QUrl::fromUserInput(argument);
    return options;
}

} // namespace

int main(int argc, char* argv[]) {
    // Before any thread starts and before anything reaches the bus.
    SessionBus::preventAutolaunch();
    // Lesson web pages use QtWebEngine, which needs contexts shared before the application
    // exists, and whose sandbox cannot start as root.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    EngineDiagnostics::quietenUnlessAsked();
    QApplication app(argc, argv);
    // Before anything reads the data folder, which is named after them.
    QApplication::setApplicationName(QStringLiteral("Quillo"));
    QApplication::setOrganizationName(QStringLiteral("Quillo"));
    // The desktop matches the windows with packaging/quillo.desktop by this name.
    QApplication::setDesktopFileName(QStringLiteral("quillo"));

    const Options options = parseCommandLine(app);
    if (options.exitCode)
        return *options.exitCode;
    DeviceProfile::setCurrent(options.profile);

    // Ends after the application's screens and before the application object.
    ApplicationServices services;
    // SIGTERM and SIGINT quit as Ctrl+Q does.
    TerminationSignals terminationSignals([](int) { QCoreApplication::quit(); });
    // A second start hands its addresses to the running application and ends.
    std::optional<QuilloApplication> application;
    SingleInstance instance;
    if (instance.handOverOrListen(options.urls, [&](const QList<QUrl>& urls) {
            if (application)
                application->open(urls);
        }))
        return 0;

    // The sign-in lives in the keychain under the group the application's builds share.
    SecureStore::setShared(SecureStore::createDefault(GeneralConstants::keychainAccessGroup()));
    LinkOpener::setShared(std::make_shared<DesktopLinkOpener>());
    const auto reminders = std::make_shared<DesktopReminderScheduler>();
    // A click on the reminder brings the application to the front.
    reminders->setOpenHandler([&] {
        if (application)
            application->open({});
    });
    ReminderScheduler::setShared(reminders);
    services.buildAll();

    // Before the first widget, which takes the application's font when it is made.
    Fonts::setApplicationDefault();
    application.emplace();
    if (qEnvironmentVariableIsSet("QUILLO_REPORT_FIRST_FRAME"))
        reportFirstFrame(&application->window());
    application->launch(options.launch, options.urls);
    // A signal that the launch's waits let in came before the event loop, which is what a quit
    // ends: the application quits on its way out of main.
    if (terminationSignals.received())
        return 0;
    return QApplication::exec();
}
