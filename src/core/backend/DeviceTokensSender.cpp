#include "core/backend/DeviceTokensSender.h"

#include "core/backend/DeviceTokensService.h"

namespace quillo {

void DeviceTokensSender::sendToken(const QString& token, TokenType type,
                                   std::function<void()> success) {
    const quillo::TokenType backendType = type == TokenType::pushNotifications
                                              ? quillo::TokenType::pushNotifications
                                              : quillo::TokenType::IDFA;
    // A failed upload calls nothing: analytics only acts once the token is taken.
    DeviceTokensService::shared().sendToken(token, backendType, std::move(success), {});
}

} // namespace quillo
