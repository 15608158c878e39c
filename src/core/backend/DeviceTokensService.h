#pragma once

#include "core/backend/APIBaseService.h"

#include <functional>

namespace quillo {

// The kind of a device token.
enum class TokenType {
    IDFA,              // the advertising identifier, sent as "idfa"
    pushNotifications, // a push-notification device token, sent as "ios"
};

// Sends device tokens to the backend.
class DeviceTokensService final : public APIBaseService {
    Q_OBJECT
public:
    static DeviceTokensService& shared();

    // POST "user/deviceTokens" with {"token": token, "type": "idfa" or "ios"}.
    void sendToken(const QString& token, TokenType type, std::function<void()> success,
                   Failure failure);
};

} // namespace quillo
