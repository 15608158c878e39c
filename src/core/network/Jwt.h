#pragma once

#include <QJsonObject>
#include <QStringView>

#include <optional>

namespace quillo {

// JSON web tokens (RFC 7519), read only: the signature is not verified, the claims serve to know
// who is signed in and until when, never to grant anything.
class Jwt {
public:
    // The claims of "header.payload.signature": the base64url payload as a JSON object; nothing
    // when the text is no such token.
    static std::optional<QJsonObject> decodePayload(QStringView token);
};

} // namespace quillo
