#include "ABTestingService.h"

#include "platform/Settings.h"

namespace quillo {

ABTestingService& ABTestingService::shared() {
    static ABTestingService service;
    return service;
}

QString ABTestingService::taplyticsAPIKey() {
    return Settings::value(QStringLiteral("taplyticsAPIKey"));
}

} // namespace quillo
