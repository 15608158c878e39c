#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

namespace quillo {

// Why a request failed, with what the server answered. Every failure callback of the HTTP client
// and of the request frame receives one.
class HttpError {
public:
    enum class Kind {
        Transport,               // no answer: connection, TLS or timeout
        HttpStatus,              // an answer outside 200-299
        UnacceptableContentType, // a body that is not "application/json"
        UndecodableJson,         // a JSON body that does not parse
        UnexpectedAnswer,        // valid JSON that lacks what the caller reads
        Cancelled,               // the request was dropped (logout, client gone)
        NotSent,                 // never sent: it lacks what it needs (an identifier, a version)
        NotSignedIn,             // no refresh token to renew the identity token with
        TokenRefreshFailed,      // the identity token could not be renewed
    };

    HttpError(Kind kind, QString message, int statusCode = 0, QByteArray body = {}, QUrl url = {});

    Kind kind() const { return m_kind; }
    const QString& message() const { return m_message; }
    // The HTTP status of the failed answer, 0 when there was none.
    int statusCode() const { return m_statusCode; }
    // The body of the failed answer, empty when there was none.
    const QByteArray& body() const { return m_body; }
    const QUrl& url() const { return m_url; }

    // The "code" and "error_description" texts of a JSON error body; nothing when the body is
    // missing, is not a JSON object or holds no text there.
    std::optional<QString> serverErrorCode() const;
    std::optional<QString> serverErrorDescription() const;

private:
    std::optional<QString> serverErrorField(const QString& field) const;

    Kind m_kind;
    QString m_message;
    int m_statusCode;
    QByteArray m_body;
    QUrl m_url;
};

} // namespace quillo
