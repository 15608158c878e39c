#include "SchemeProbe.h"

#include "DesktopSchemeProbe.h"

namespace quillo {

namespace {
std::shared_ptr<SchemeProbe>& installed() {
    static std::shared_ptr<SchemeProbe> probe = std::make_shared<DesktopSchemeProbe>();
    return probe;
}
} // namespace

SchemeProbe& SchemeProbe::shared() {
    return *installed();
}

void SchemeProbe::setShared(std::shared_ptr<SchemeProbe> probe) {
    installed() = probe ? std::move(probe) : std::make_shared<DesktopSchemeProbe>();
}

} // namespace quillo
