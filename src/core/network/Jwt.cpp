/*
 * Splits a token on dots and reads only its middle part, as base64url-encoded JSON; the signature
 * part is never examined.
 */
#include "core/network/Jwt.h"

#include <QByteArray>
#include <QJsonDocument>

namespace quillo {

std::optional<QJsonObject> Jwt::decodePayload(QStringView token) {
    const auto parts = token.split(u'.');
    // Exactly three parts are needed: "a.b" and "a.b.c.d" both give nothing.
    if (parts.size() != 3)
        return std::nullopt;
    // An invalid base64url character makes decoding fail as a whole, so the token gives nothing.
    const auto decoded = QByteArray::fromBase64Encoding(
        parts[1].toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals |
                                 QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*decoded, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

} // namespace quillo
