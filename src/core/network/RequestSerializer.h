#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>

#include <optional>

namespace quillo {

// How a request's parameters become its body, and the header fields every request carries.
class RequestSerializer {
public:
    enum class Encoding { JSON, Form };

    explicit RequestSerializer(Encoding encoding) : m_encoding(encoding) {}

    Encoding encoding() const { return m_encoding; }

    // Header fields by exact name; setting none removes the field.
    std::optional<QString> value(const QString& field) const;
    void setValue(const QString& field, const std::optional<QString>& value);
    const QMap<QString, QString>& headers() const { return m_headers; }

    // The parameters as one JSON object, or form-encoded.
    QByteArray body(const QJsonObject& parameters) const;

    // "key=value" pairs joined by "&", keys in ascending order. Everything but letters, digits
    // and "-._~" is percent-encoded from UTF-8, so "+", "&", "=" and "%" arrive as sent. A value
    // that is not a text is sent as its compact JSON text.
    static QByteArray formEncode(const QJsonObject& parameters);

private:
    Encoding m_encoding;
    QMap<QString, QString> m_headers;
};

} // namespace quillo
