#pragma once

#include "core/platform/SystemSettings.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quillo {

// The notification settings of the desktops that name a program for them: GNOME's settings
// ("gnome-control-center notifications"), KDE Plasma's ("systemsettings kcm_notifications", or
// "systemsettings5" on Plasma 5) and Xfce's notification settings ("xfce4-notifyd-config").
// The desktop is the one XDG_CURRENT_DESKTOP names; its program must be installed. The program
// is started on its own, with fixed arguments and never through a shell.
class DesktopSystemSettings final : public SystemSettings {
public:
    struct Command {
        // The program's full path.
        QString program;
        QStringList arguments;
    };
    // Finds a program by name on the search path: its full path, or empty.
    using FindProgram = std::function<QString(const QString& name)>;

    bool canOpenNotificationSettings() override;
    void openNotificationSettings() override;

    // The command for the desktops named by an XDG_CURRENT_DESKTOP value (a list separated by
    // colons, e.g. "ubuntu:GNOME"), the first one with its program installed.
    static std::optional<Command> notificationSettingsCommand(const QString& currentDesktop,
                                                              const FindProgram& findProgram);
    // The same for this session.
    static std::optional<Command> notificationSettingsCommand();
};

} // namespace quillo
