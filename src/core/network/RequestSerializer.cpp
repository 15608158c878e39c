/*
 * Keeps header fields in a QMap and turns parameter objects into request bodies, as compact JSON
 * or form-encoded; formEncode also builds the query of a GET in the HTTP client.
 */
#include "core/network/RequestSerializer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

#include <algorithm>

namespace quillo {

namespace {
QString formText(const QJsonValue& value) {
    // Strings go in unchanged; other values become JSON text, so true gives "true", 3 gives "3"
    // and null gives "null".
    if (value.isString())
        return value.toString();
    // QJsonDocument writes containers only: wrap the value and strip the brackets again.
    const QByteArray json = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}
} // namespace

std::optional<QString> RequestSerializer::value(const QString& field) const {
    const auto it = m_headers.constFind(field);
    if (it == m_headers.cend())
        return std::nullopt;
    return *it;
}

void RequestSerializer::setValue(const QString& field, const std::optional<QString>& value) {
    // A present value, even an empty one, sets the field; only nullopt removes it.
    if (value)
        m_headers.insert(field, *value);
    else
        m_headers.remove(field);
}

QByteArray RequestSerializer::body(const QJsonObject& parameters) const {
    if (m_encoding == Encoding::Form)
        return formEncode(parameters);
    return QJsonDocument(parameters).toJson(QJsonDocument::Compact);
}

QByteArray RequestSerializer::formEncode(const QJsonObject& parameters) {
    QStringList keys = parameters.keys();
    // Sorting fixes the pair order: {"b":1,"a":"x y"} gives "a=x%20y&b=1".
    std::sort(keys.begin(), keys.end());
    QByteArrayList pairs;
    pairs.reserve(keys.size());
    for (const QString& key : keys)
        pairs.append(QUrl::toPercentEncoding(key) + '=' +
                     QUrl::toPercentEncoding(formText(parameters.value(key))));
    return pairs.join('&');
}

} // namespace quillo
