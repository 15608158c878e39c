/*
 * Checks which program and arguments open the desktop's notification settings, given the desktop
 * name and a lookup that turns a program name into a path, or into an empty string when the
 * program is not installed. Colon-separated names such as "ubuntu:GNOME" or "Budgie:GNOME" still
 * match. A missing program or an unknown or empty desktop gives no command.
 */
#include "core/platform/DesktopSystemSettings.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace quillo;

TEST(DesktopSystemSettingsTest, TheDesktopNamesItsNotificationSettingsWhenTheirProgramIsThere) {
    using Command = DesktopSystemSettings::Command;
    struct Case {
        const char* desktop;
        QStringList installed;
        std::optional<Command> command;
    };
    const QStringList everything{"gnome-control-center", "systemsettings", "systemsettings5",
                                 "xfce4-notifyd-config"};
    // With everything installed, KDE gets systemsettings rather than systemsettings5, and XFCE's
    // program is run with no arguments.
    const Case cases[] = {
        {"GNOME", everything, Command{"/usr/bin/gnome-control-center", {"notifications"}}},
        {"ubuntu:GNOME", everything, Command{"/usr/bin/gnome-control-center", {"notifications"}}},
        {"KDE", everything, Command{"/usr/bin/systemsettings", {"kcm_notifications"}}},
        // Plasma 5 names the program with its version.
        {"KDE", {"systemsettings5"}, Command{"/usr/bin/systemsettings5", {"kcm_notifications"}}},
        {"XFCE", everything, Command{"/usr/bin/xfce4-notifyd-config", {}}},
        {"Budgie:GNOME",
         {"gnome-control-center"},
         Command{"/usr/bin/gnome-control-center", {"notifications"}}},
        // The desktop's program is missing, or the desktop names no way at all.
        {"GNOME", {"systemsettings"}, std::nullopt},
        {"X-Cinnamon", everything, std::nullopt},
        {"", everything, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.desktop) + ' ' + c.installed.join(u',').toStdString());
        const auto found = DesktopSystemSettings::notificationSettingsCommand(
            QString::fromLatin1(c.desktop), [&](const QString& name) {
                // The lookup answers from the case's installed list, prefixing the name with
                // /usr/bin/ when it is found.
                return c.installed.contains(name) ? QStringLiteral("/usr/bin/") + name : QString();
            });
        EXPECT_EQ(found.has_value(), c.command.has_value());
        if (found && c.command) {
            EXPECT_EQ(found->program, c.command->program);
            EXPECT_EQ(found->arguments, c.command->arguments);
        }
    }
}
