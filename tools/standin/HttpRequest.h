#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace quillo::standin {

// One request as it reached the server: the path and query are percent-decoded, header names are
// lower case, and the body is kept byte for byte.
struct HttpRequest {
    QString method;
    QString path;
    QMap<QString, QString> query;
    QMap<QString, QString> headers;
    QByteArray body;

    QString header(const QString& lowerCaseName) const { return headers.value(lowerCaseName); }

    // Form encoding as in query strings and form bodies: "&"-separated pairs, "+" is a space and
    // "%XX" a byte of UTF-8. A literal "+" therefore has to travel as "%2B".
    static QMap<QString, QString> decodeForm(const QByteArray& encoded);
};

} // namespace quillo::standin
