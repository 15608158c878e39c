#pragma once

#include <memory>

namespace quillo {

// The desktop's own settings, where the learner allows or refuses the application's
// notifications.
class SystemSettings {
public:
    virtual ~SystemSettings() = default;
    // Whether the desktop names a way to open its notification settings.
    virtual bool canOpenNotificationSettings() = 0;
    // Opens them; nothing where the desktop names no way.
    virtual void openNotificationSettings() = 0;

    // The desktop's settings unless others are installed.
    static SystemSettings& shared();
    // nullptr restores the desktop's.
    static void setShared(std::shared_ptr<SystemSettings> settings);
};

} // namespace quillo
