/*
 * Turns a device token's kind into the backend's type name and posts it. The answer's body is
 * dropped, so success takes no arguments. The shared instance comes from the API manager's
 * device-tokens slot.
 */
#include "core/backend/DeviceTokensService.h"

#include "core/backend/APIManager.h"

namespace quillo {

DeviceTokensService& DeviceTokensService::shared() {
    return APIManager::shared().service<DeviceTokensService>(APIManager::ServiceSlot::deviceTokens);
}

void DeviceTokensService::sendToken(const QString& token, TokenType type,
                                    std::function<void()> success, Failure failure) {
    // Every kind but pushNotifications is sent as "idfa".
    const QString typeName =
        type == TokenType::pushNotifications ? QStringLiteral("ios") : QStringLiteral("idfa");
    performRequest(
        Method::POST, QStringLiteral("user/deviceTokens"),
        QJsonObject{{QStringLiteral("token"), token}, {QStringLiteral("type"), typeName}}, {},
        ignoringAnswer(std::move(success)), std::move(failure));
}

} // namespace quillo
