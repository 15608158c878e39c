/*
 * Records a visit of this application with one POST naming it through GeneralConstants. The
 * answer's body is dropped, so success takes no arguments.
 */
#include "core/backend/MultiAppService.h"

#include "core/backend/APIManager.h"
#include "core/constants/GeneralConstants.h"

namespace quillo {

MultiAppService& MultiAppService::shared() {
    return APIManager::shared().service<MultiAppService>(APIManager::ServiceSlot::multiApp);
}

void MultiAppService::registerAppVisitWithSuccess(std::function<void()> success, Failure failure) {
    performRequest(Method::POST, QStringLiteral("user/visits"),
                   QJsonObject{{QStringLiteral("appName"), GeneralConstants::quillo()}}, {},
                   ignoringAnswer(std::move(success)), std::move(failure));
}

} // namespace quillo
