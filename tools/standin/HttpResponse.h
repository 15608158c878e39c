#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace quillo::standin {

struct HttpResponse {
    int status = 200;
    QByteArray contentType; // empty: no Content-Type header
    QByteArray body;

    static HttpResponse json(int status, const QJsonObject& body);
    // The error shape both services share: {"code", "error_description"}, plus any extra fields.
    static HttpResponse error(int status, const QString& code, const QString& description,
                              const QJsonObject& extra = {});
};

} // namespace quillo::standin
