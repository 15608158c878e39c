#pragma once

#include <QString>

#include <functional>

namespace quillo {

// Uploads one device token to the maker's backend.
class DeviceTokenSender {
public:
    // The kinds of device token the backend knows, in the backend client's order.
    enum class TokenType { IDFA, pushNotifications };

    virtual ~DeviceTokenSender() = default;
    // `success` runs on the main queue once the backend has taken the token; a failed upload
    // calls nothing.
    virtual void sendToken(const QString& token, TokenType type, std::function<void()> success) = 0;
};

} // namespace quillo
