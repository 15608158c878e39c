#pragma once

#include "core/backend/DeviceTokenSender.h"

namespace quillo {

// Analytics' uploader of device tokens, over the backend's device-tokens service.
class DeviceTokensSender final : public DeviceTokenSender {
public:
    void sendToken(const QString& token, TokenType type, std::function<void()> success) override;
};

} // namespace quillo
