#include "ABTestingService.h"

#include "platform/Services.h"
#include "platform/Settings.h"

namespace quillo {

ABTestingService& ABTestingService::shared() {
    return Services::current().get<ABTestingService>();
}

QString ABTestingService::taplyticsAPIKey() {
    return Settings::value(QStringLiteral("taplyticsAPIKey"));
}

} // namespace quillo
