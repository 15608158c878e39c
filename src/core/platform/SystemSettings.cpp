#include "SystemSettings.h"

#include "DesktopSystemSettings.h"

namespace quillo {

namespace {
std::shared_ptr<SystemSettings>& installed() {
    static std::shared_ptr<SystemSettings> settings = std::make_shared<DesktopSystemSettings>();
    return settings;
}
} // namespace

SystemSettings& SystemSettings::shared() {
    return *installed();
}

void SystemSettings::setShared(std::shared_ptr<SystemSettings> settings) {
    installed() = settings ? std::move(settings) : std::make_shared<DesktopSystemSettings>();
}

} // namespace quillo
