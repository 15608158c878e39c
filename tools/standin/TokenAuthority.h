#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace quillo::standin {

// Issues and checks the identity tokens: JSON web tokens signed with HMAC-SHA256 under a secret
// that lives only as long as this object, so tokens of another server never pass.
class TokenAuthority {
public:
    using Clock = std::function<qint64()>; // seconds since the epoch

    TokenAuthority();

    void setClock(Clock clock);
    qint64 now() const { return m_clock(); }
    void setLifetime(qint64 seconds) { m_lifetime = seconds; }
    qint64 lifetime() const { return m_lifetime; }

    // Every identity token issued so far is refused from now on; new ones pass.
    void revokeIssued();

    QString issue(const QString& sub, const QString& email) const;
    QString issue(const QString& sub, const QString& email, qint64 expiresAt) const;

    struct Verification {
        std::optional<QString> sub; // set when the token is good
        QString problem;            // why the token was refused otherwise
    };
    Verification verify(const QString& token) const;

private:
    QByteArray sign(const QByteArray& signingInput) const;

    QByteArray m_secret;
    Clock m_clock;
    qint64 m_lifetime = 3600;
};

} // namespace quillo::standin
