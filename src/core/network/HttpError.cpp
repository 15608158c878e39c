/*
 * Holds a failed request's kind, message, status, body and URL, and reads named text fields out of
 * a JSON error body; every such read parses the stored body again.
 */
#include "core/network/HttpError.h"

#include "core/platform/BreadcrumbLog.h"
#include "core/platform/Json.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace quillo {

HttpError::HttpError(Kind kind, QString message, int statusCode, QByteArray body, QUrl url)
    : m_kind(kind), m_message(std::move(message)), m_statusCode(statusCode),
      m_body(std::move(body)), m_url(std::move(url)) {}

std::optional<QString> HttpError::serverErrorCode() const {
    return serverErrorField(QStringLiteral("code"));
}

std::optional<QString> HttpError::serverErrorDescription() const {
    return serverErrorField(QStringLiteral("error_description"));
}

std::optional<QString> HttpError::serverErrorField(const QString& field) const {
    if (m_body.isEmpty())
        return std::nullopt;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(m_body, &parseError);
    // A body that is not JSON is logged to the console and gives nothing, as does valid JSON that
    // is not an object.
    if (parseError.error != QJsonParseError::NoError) {
        consoleLog(parseError.errorString());
        return std::nullopt;
    }
    if (!document.isObject())
        return std::nullopt;
    return Json::toText(document.object().value(field));
}

} // namespace quillo
