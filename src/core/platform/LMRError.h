/*
 * An error value with a domain, a code and user information, compared member by member;
 * errorWithCode fills in the application's domain.
 */
#pragma once

#include <QString>
#include <QVariantMap>

namespace quillo {

// An error of the application's own domain: a code and optional user information.
class LMRError {
public:
    // The domain that errorWithCode gives every error it makes.
    static inline const QString applicationDomain = QStringLiteral("app.quillo.error");

    LMRError(QString domain, int code, QVariantMap userInfo = {})
        : m_domain(std::move(domain)), m_code(code), m_userInfo(std::move(userInfo)) {}

    static LMRError errorWithCode(int code, QVariantMap userInfo = {}) {
        return {applicationDomain, code, std::move(userInfo)};
    }

    const QString& domain() const { return m_domain; }
    int code() const { return m_code; }
    const QVariantMap& userInfo() const { return m_userInfo; }

    // Errors are equal only when domain, code and every user-information entry are equal.
    bool operator==(const LMRError&) const = default;

private:
    QString m_domain;
    int m_code = 0;
    QVariantMap m_userInfo;
};

} // namespace quillo
