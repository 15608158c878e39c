/*
 * Looks up the experiments service's shared instance in the service registry and reads its API key
 * from the deployment settings.
 */
#include "core/analytics/ABTestingService.h"

#include "core/platform/Services.h"
#include "core/platform/Settings.h"

namespace quillo {

ABTestingService& ABTestingService::shared() {
    return Services::current().get<ABTestingService>();
}

QString ABTestingService::taplyticsAPIKey() {
    return Settings::value(QStringLiteral("taplyticsAPIKey"));
}

} // namespace quillo
