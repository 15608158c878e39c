/*
 * Looks the settings up in the current Services, passing a factory for the desktop implementation;
 * setShared installs a replacement there.
 */
#include "core/platform/SystemSettings.h"
#include "core/platform/Services.h"

#include "core/platform/DesktopSystemSettings.h"

namespace quillo {

SystemSettings& SystemSettings::shared() {
    return Services::current().get<SystemSettings>(
        [] { return std::make_shared<DesktopSystemSettings>(); });
}

void SystemSettings::setShared(std::shared_ptr<SystemSettings> settings) {
    Services::current().install(std::move(settings));
}

} // namespace quillo
