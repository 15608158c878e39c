/*
 * Serves the identity endpoints for login, sign-up and token refresh (delegation). Each one first
 * checks its JSON body against a fixed set of field names and required values. Accounts are keyed
 * by lowercased e-mail and hold a random subject, a salt and a PBKDF2-SHA256 hash of the password.
 * issueTokens records a new refresh token by its SHA-256 digest, mapped to the subject, and has
 * m_tokens sign an identity token that carries the account's e-mail. Delegation looks the token's
 * digest up to find the subject again.
 */
#include "IdentityService.h"

#include "Secrets.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>

#include <optional>

namespace quillo::standin {

namespace {
const QString kConnection = QStringLiteral("Sevrana-Users");
const QString kScope = QStringLiteral("openid offline_access roles email");
const QString kRefreshGrant = QStringLiteral("urn:ietf:params:oauth:grant-type:jwt-bearer");
// QString::size counts UTF-16 units, so this is the minimum in those units.
constexpr int kMinimumPasswordLength = 6;
constexpr int kPasswordHashIterations = 4096;

// One field's required value, with the status and error code returned when the body differs.
struct Expected {
    QString field;
    QString value;
    int status;
    QString code;
};

// The body must hold exactly the named fields, all texts, and the fixed ones must have their
// values: the client sends a fixed vocabulary, so anything else is a fault worth reporting.
std::optional<HttpResponse> validate(const QJsonObject& fields, const QStringList& names,
                                     const QList<Expected>& expected) {
    // The checks run in order (missing, then unexpected, then wrong value), and the first failure
    // is returned. A body without "scope" and with a wrong client_id gets 400 "Missing field"
    // rather than 401.
    for (const QString& name : names) {
        // A non-string value, such as a number, counts as missing.
        if (!fields.value(name).isString())
            return HttpResponse::error(400, QStringLiteral("invalid_request"),
                                       QStringLiteral("Missing field \"%1\".").arg(name));
    }
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (!names.contains(it.key()))
            return HttpResponse::error(400, QStringLiteral("invalid_request"),
                                       QStringLiteral("Unexpected field \"%1\".").arg(it.key()));
    }
    // The order of the expected list decides which error wins when several values are wrong.
    // client_id comes first in each list, so a wrong client gets 401.
    for (const Expected& e : expected) {
        if (fields.value(e.field).toString() != e.value)
            return HttpResponse::error(e.status, e.code,
                                       QStringLiteral("Unexpected value of \"%1\".").arg(e.field));
    }
    return std::nullopt;
}

QByteArray hashPassword(const QString& password, const QByteArray& salt) {
    // 32-byte key from the UTF-8 password and the account's own salt. Login computes it again and
    // compares the result.
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              kPasswordHashIterations, 32);
}

QByteArray refreshTokenDigest(const QString& token) {
    // Only this digest is kept as the map key, so a lookup has to hash the token it was given.
    return QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256);
}
} // namespace

QString IdentityService::createAccount(const QString& email, const QString& password) {
    // Lowercasing makes "A@x" and "a@x" the same account. A duplicate returns an empty subject.
    const QString key = email.toLower();
    if (m_accounts.contains(key))
        return {};
    Account account;
    // The subject is the prefix followed by 24 hex digits from 12 random bytes.
    account.sub = QStringLiteral("auth0|") + QString::fromLatin1(randomBytes(12).toHex());
    account.email = key;
    account.salt = randomBytes(16);
    account.passwordHash = hashPassword(password, account.salt);
    m_accounts.insert(key, account);
    return account.sub;
}

IssuedTokens IdentityService::issueTokens(const QString& sub) {
    // 64 hex digits. Each login adds a new entry, and earlier refresh tokens stay valid.
    const QString refreshToken = QString::fromLatin1(randomBytes(32).toHex());
    m_refreshTokens.insert(refreshTokenDigest(refreshToken), sub);
    return {identityToken(sub), refreshToken};
}

HttpResponse IdentityService::login(const QJsonObject& fields) {
    if (auto invalid = validate(
            fields,
            {"client_id", "connection", "device", "grant_type", "password", "scope", "username"},
            {{"client_id", m_clientId, 401, "invalid_client"},
             {"connection", kConnection, 400, "invalid_connection"},
             {"grant_type", "password", 400, "unsupported_grant_type"},
             {"scope", kScope, 400, "invalid_scope"}}))
        return *invalid;
    // validate only checks that the device is a text, so an empty name is refused here.
    if (fields.value(QStringLiteral("device")).toString().isEmpty())
        return HttpResponse::error(400, QStringLiteral("invalid_request"),
                                   QStringLiteral("The device name is empty."));

    const auto it =
        m_accounts.constFind(fields.value(QStringLiteral("username")).toString().toLower());
    // An unknown account and a wrong password give the same 401. The hashes are compared with
    // constantTimeEquals.
    if (it == m_accounts.cend() ||
        !constantTimeEquals(
            hashPassword(fields.value(QStringLiteral("password")).toString(), it->salt),
            it->passwordHash)) {
        return HttpResponse::error(401, QStringLiteral("invalid_user_password"),
                                   QStringLiteral("Wrong email or password."),
                                   {{"error", "invalid_user_password"}});
    }
    const IssuedTokens tokens = issueTokens(it->sub);
    return HttpResponse::json(200, {{"id_token", tokens.idToken},
                                    {"refresh_token", tokens.refreshToken},
                                    {"token_type", "bearer"}});
}

HttpResponse IdentityService::signUp(const QJsonObject& fields) {
    if (auto invalid = validate(fields, {"client_id", "connection", "email", "password"},
                                {{"client_id", m_clientId, 401, "invalid_client"},
                                 {"connection", kConnection, 400, "invalid_connection"}}))
        return *invalid;
    const QString email = fields.value(QStringLiteral("email")).toString();
    const QString password = fields.value(QStringLiteral("password")).toString();
    // The only e-mail rules: it needs an '@' and must have no space.
    if (!email.contains(u'@') || email.contains(u' '))
        return HttpResponse::error(400, QStringLiteral("invalid_email"),
                                   QStringLiteral("The e-mail address is not valid."));
    // The duplicate check comes before the password check, so an existing address with a short
    // password gets user_exists.
    if (m_accounts.contains(email.toLower())) {
        const QString text = QStringLiteral("The user already exists.");
        return HttpResponse::error(400, QStringLiteral("user_exists"), text,
                                   {{"description", text}});
    }
    if (password.size() < kMinimumPasswordLength)
        return HttpResponse::error(
            400, QStringLiteral("invalid_password"),
            QStringLiteral("The password is too weak: use at least %1 characters.")
                .arg(kMinimumPasswordLength));

    // The duplicate check above uses the same lowercased key, so createAccount returns a real
    // subject here.
    const QString sub = createAccount(email, password);
    // "_id" is the hex part after the '|' in the subject.
    return HttpResponse::json(
        200,
        {{"_id", sub.section(u'|', 1)}, {"email", email.toLower()}, {"email_verified", false}});
}

HttpResponse IdentityService::delegation(const QJsonObject& fields) {
    if (auto invalid =
            validate(fields, {"client_id", "grant_type", "refresh_token", "api_type", "scope"},
                     {{"client_id", m_clientId, 401, "invalid_client"},
                      {"grant_type", kRefreshGrant, 400, "unsupported_grant_type"},
                      {"api_type", "app", 400, "invalid_request"},
                      {"scope", kScope, 400, "invalid_scope"}}))
        return *invalid;
    // An unknown token maps to an empty subject.
    const QString sub = m_refreshTokens.value(
        refreshTokenDigest(fields.value(QStringLiteral("refresh_token")).toString()));
    // When m_refreshFails is set, every refresh is refused as though the token were unknown.
    if (sub.isEmpty() || m_refreshFails)
        return HttpResponse::error(401, QStringLiteral("invalid_refresh_token"),
                                   QStringLiteral("The refresh token is unknown or revoked."),
                                   {{"error", "invalid_grant"}});
    // Only a new identity token is issued. The refresh token stays as it was, and expires_in comes
    // from m_tokens.
    return HttpResponse::json(200, {{"id_token", identityToken(sub)},
                                    {"token_type", "Bearer"},
                                    {"expires_in", m_tokens.lifetime()}});
}

QString IdentityService::identityToken(const QString& sub) const {
    // Linear search by subject. If no account matches, the token is issued with an empty e-mail.
    for (const Account& account : m_accounts) {
        if (account.sub == sub)
            return m_tokens.issue(sub, account.email);
    }
    return m_tokens.issue(sub, QString());
}

} // namespace quillo::standin
