/*
 * Builds JSON responses and the common error body from a status and a QJsonObject.
 */
#include "HttpResponse.h"

#include <QJsonDocument>

namespace quillo::standin {

HttpResponse HttpResponse::json(int status, const QJsonObject& body) {
    return {status, QByteArrayLiteral("application/json"),
            QJsonDocument(body).toJson(QJsonDocument::Compact)};
}

HttpResponse HttpResponse::error(int status, const QString& code, const QString& description,
                                 const QJsonObject& extra) {
    // The extra fields go in first, so "code" and "error_description" replace any same-named
    // entries in extra.
    QJsonObject body = extra;
    body.insert(QStringLiteral("code"), code);
    body.insert(QStringLiteral("error_description"), description);
    return json(status, body);
}

} // namespace quillo::standin
