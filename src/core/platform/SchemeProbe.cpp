/*
 * Hands out the process's SchemeProbe from the Services object in use, building the desktop's
 * probe on first use unless one was installed.
 */
#include "core/platform/SchemeProbe.h"
#include "core/platform/Services.h"

#include "core/platform/DesktopSchemeProbe.h"

namespace quillo {

SchemeProbe& SchemeProbe::shared() {
    return Services::current().get<SchemeProbe>(
        [] { return std::make_shared<DesktopSchemeProbe>(); });
}

void SchemeProbe::setShared(std::shared_ptr<SchemeProbe> probe) {
    Services::current().install(std::move(probe));
}

} // namespace quillo
