/*
 * Finds the command that opens the desktop's notification settings. Each name in
 * XDG_CURRENT_DESKTOP is matched against a fixed table, and the first entry whose program is found
 * wins. The overload without arguments reads the environment and PATH again on every call.
 */
#include "core/platform/DesktopSystemSettings.h"

#include "core/platform/BreadcrumbLog.h"

#include <QProcess>
#include <QStandardPaths>

namespace quillo {

namespace {
struct Known {
    const char* desktop;
    const char* program;
    // Null for a program that is started with no arguments.
    const char* argument;
};

// In the order tried for a desktop: Plasma 6 names its program without the version.
constexpr Known knownDesktops[] = {
    {"GNOME", "gnome-control-center", "notifications"},
    {"KDE", "systemsettings", "kcm_notifications"},
    {"KDE", "systemsettings5", "kcm_notifications"},
    {"XFCE", "xfce4-notifyd-config", nullptr},
};
} // namespace

std::optional<DesktopSystemSettings::Command>
DesktopSystemSettings::notificationSettingsCommand(const QString& currentDesktop,
                                                   const FindProgram& findProgram) {
    // "ubuntu:GNOME" tries "ubuntu", which matches nothing, then "GNOME"; with
    // gnome-control-center found, the command is that program with "notifications". An empty
    // variable gives nothing.
    for (const QString& desktop : currentDesktop.split(u':', Qt::SkipEmptyParts)) {
        for (const Known& known : knownDesktops) {
            if (desktop.compare(QLatin1String(known.desktop), Qt::CaseInsensitive) != 0)
                continue;
            const QString program = findProgram(QLatin1String(known.program));
            // A missing program moves on to the next table row, so KDE falls back from
            // systemsettings to systemsettings5.
            if (program.isEmpty())
                continue;
            Command command{program, {}};
            if (known.argument)
                command.arguments << QLatin1String(known.argument);
            return command;
        }
    }
    return std::nullopt;
}

std::optional<DesktopSystemSettings::Command> DesktopSystemSettings::notificationSettingsCommand() {
    return notificationSettingsCommand(
        qEnvironmentVariable("XDG_CURRENT_DESKTOP"),
        [](const QString& name) { return QStandardPaths::findExecutable(name); });
}

bool DesktopSystemSettings::canOpenNotificationSettings() {
    return notificationSettingsCommand().has_value();
}

void DesktopSystemSettings::openNotificationSettings() {
    const auto command = notificationSettingsCommand();
    if (!command)
        return;
    // Started detached, so the settings program runs on its own; only a failure to start is
    // logged.
    if (!QProcess::startDetached(command->program, command->arguments))
        CrashLog(u"The notification settings (%@) did not start", {command->program});
}

} // namespace quillo
