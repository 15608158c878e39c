/*
 * Issues and checks HS256 JSON web tokens. issue encodes a fixed header and a payload as compact
 * JSON in unpadded base64url, joins them with a dot and appends an HMAC-SHA256 of that signing
 * input keyed by m_secret. verify follows the same path backwards: it recomputes the signature
 * first, and only then decodes the parts and checks the header, the subject and the expiry against
 * the clock. Replacing m_secret in revokeIssued makes every earlier signature mismatch. The clock
 * can be swapped so that tests can move time.
 */
#include "TokenAuthority.h"

#include "Secrets.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>

namespace quillo::standin {

namespace {
constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray encodeSegment(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toBase64(kBase64Url);
}

// AbortOnBase64DecodingErrors makes any stray character a failure instead of being skipped. JSON
// that is not an object is refused too.
std::optional<QJsonObject> decodeSegment(const QByteArray& segment) {
    const auto decoded = QByteArray::fromBase64Encoding(
        segment, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(*decoded);
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

const QJsonObject& header() {
    static const QJsonObject value{{"alg", "HS256"}, {"typ", "JWT"}};
    return value;
}
} // namespace

TokenAuthority::TokenAuthority()
    : m_secret(randomBytes(32)), m_clock([] { return QDateTime::currentSecsSinceEpoch(); }) {}

void TokenAuthority::revokeIssued() {
    m_secret = randomBytes(32);
}

void TokenAuthority::setClock(Clock clock) {
    m_clock = std::move(clock);
}

QString TokenAuthority::issue(const QString& sub, const QString& email) const {
    // The expiry counts from the current clock. With now() at 500 and the default lifetime of
    // 3600, exp is 4100.
    return issue(sub, email, now() + m_lifetime);
}

QString TokenAuthority::issue(const QString& sub, const QString& email, qint64 expiresAt) const {
    QJsonObject payload{{"sub", sub}, {"exp", expiresAt}, {"iat", now()}};
    if (!email.isEmpty())
        payload.insert(QStringLiteral("email"), email);
    const QByteArray signingInput = encodeSegment(header()) + '.' + encodeSegment(payload);
    return QString::fromLatin1(signingInput + '.' + sign(signingInput));
}

TokenAuthority::Verification TokenAuthority::verify(const QString& token) const {
    const QList<QByteArray> parts = token.toLatin1().split('.');
    if (parts.size() != 3)
        return {std::nullopt, QStringLiteral("The token is not a JSON web token.")};
    // The signature is compared before anything is decoded, so the content of an unsigned or
    // foreign token is never parsed.
    if (!constantTimeEquals(sign(parts[0] + '.' + parts[1]), parts[2]))
        return {std::nullopt, QStringLiteral("The token's signature is not valid.")};
    const auto head = decodeSegment(parts[0]);
    const auto payload = decodeSegment(parts[1]);
    // The header must equal {"alg":"HS256","typ":"JWT"} exactly. A token naming any other
    // algorithm is refused even when its signature matched.
    if (!head || *head != header() || !payload)
        return {std::nullopt, QStringLiteral("The token cannot be read.")};
    const QString sub = payload->value(QStringLiteral("sub")).toString();
    if (sub.isEmpty())
        return {std::nullopt, QStringLiteral("The token names no subject.")};
    // A missing exp reads as 0, so it counts as expired. A token stops passing at the exact second
    // of exp: with exp 4100, now 4100 is already refused.
    if (now() >= payload->value(QStringLiteral("exp")).toInteger())
        return {std::nullopt, QStringLiteral("The token has expired.")};
    return {sub, {}};
}

QByteArray TokenAuthority::sign(const QByteArray& signingInput) const {
    return QMessageAuthenticationCode::hash(signingInput, m_secret, QCryptographicHash::Sha256)
        .toBase64(kBase64Url);
}

} // namespace quillo::standin
