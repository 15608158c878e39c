#pragma once

#include "core/platform/Clock.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QStringView>

#include <optional>

namespace quillo {

// Strict readers of JSON values, and the one writer of dates. A number that is not a whole number
// in the range of the target integer is the wrong kind: it is never converted with undefined
// behaviour.
class Json {
public:
    static std::optional<qint64> toInt64(const QJsonValue& value);
    // A whole number or a text that starts with one (leading blanks and a sign allowed).
    static std::optional<qint64> toInt64Lenient(const QJsonValue& value);
    static std::optional<qint64> parseLeadingInteger(QStringView text);
    // A number cut to its integer part, or a boolean as 1 or 0. A number beyond the range of the
    // integer is of another kind.
    static std::optional<qint64> truncatedInteger(const QJsonValue& value);
    // As truncatedInteger, or a text that starts with a whole number: what the platform's number
    // and text conversions to an integer give.
    static std::optional<qint64> integerValue(const QJsonValue& value);
    // A JSON boolean, or a number (true when not zero).
    static std::optional<bool> truthValue(const QJsonValue& value);
    // A boolean, a number, or a text ("true"/"yes" or a non-zero number).
    static std::optional<bool> truthValueLenient(const QJsonValue& value);
    static std::optional<QString> toText(const QJsonValue& value);

    // Writes the date in the server's form under the key; writes nothing for no date.
    static void insertDate(QJsonObject& object, const QString& key,
                           const std::optional<Instant>& date);
};

} // namespace quillo
