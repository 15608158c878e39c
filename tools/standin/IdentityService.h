#pragma once

#include "HttpResponse.h"
#include "TokenAuthority.h"

#include <QHash>
#include <QJsonObject>
#include <QString>

namespace quillo::standin {

struct IssuedTokens {
    QString idToken;
    QString refreshToken;
};

// The identity service: e-mail accounts, the password login, the sign-up and the exchange of a
// refresh token for a new identity token. Passwords are kept only as salted hashes and refresh
// tokens only as digests.
class IdentityService {
public:
    static inline const QString kDefaultClientId =
        QStringLiteral("QuilloDesktopClient0000000000001");

    explicit IdentityService(TokenAuthority& tokens) : m_tokens(tokens) {}

    void setClientId(const QString& clientId) { m_clientId = clientId; }
    void setRefreshFails(bool fails) { m_refreshFails = fails; }

    // The new account's subject, or an empty text when the e-mail address is taken.
    QString createAccount(const QString& email, const QString& password);
    IssuedTokens issueTokens(const QString& sub);

    // Each takes the request's fields, already decoded from the form or JSON body.
    HttpResponse login(const QJsonObject& fields);
    HttpResponse signUp(const QJsonObject& fields);
    HttpResponse delegation(const QJsonObject& fields);

private:
    struct Account {
        QString sub;
        QString email;
        QByteArray salt;
        QByteArray passwordHash;
    };

    // A fresh identity token carrying the account's e-mail address when the account is known.
    QString identityToken(const QString& sub) const;

    TokenAuthority& m_tokens;
    QString m_clientId = kDefaultClientId;
    bool m_refreshFails = false;
    QHash<QString, Account> m_accounts;         // by e-mail address in lower case
    QHash<QByteArray, QString> m_refreshTokens; // SHA-256 of the token -> sub
};

} // namespace quillo::standin
