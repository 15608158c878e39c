/*
 * Decodes form-encoded text into a name-to-value map, as used for query strings.
 */
#include "HttpRequest.h"

#include <QUrl>

namespace quillo::standin {

namespace {
QString decodeComponent(QByteArray component) {
    // '+' becomes a space before percent-decoding, so "a+b%2Bc" decodes to "a b+c".
    return QUrl::fromPercentEncoding(component.replace('+', ' '));
}
} // namespace

QMap<QString, QString> HttpRequest::decodeForm(const QByteArray& encoded) {
    QMap<QString, QString> fields;
    // Empty pairs, as from "&&", are skipped. A name given twice keeps its last value, and a name
    // without '=' maps to an empty text.
    for (const QByteArray& pair : encoded.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype equals = pair.indexOf('=');
        if (equals < 0)
            fields.insert(decodeComponent(pair), QString());
        else
            fields.insert(decodeComponent(pair.left(equals)),
                          decodeComponent(pair.mid(equals + 1)));
    }
    return fields;
}

} // namespace quillo::standin
