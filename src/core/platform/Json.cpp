/*
 * Converts JSON values to integers, booleans and text without undefined conversions. The strict
 * readers accept only the matching JSON kind, the lenient ones also read a leading number from
 * text, and the truncating ones cut off fractions. parseLeadingInteger does the reading on every
 * text path.
 */
#include "core/platform/Json.h"

#include "core/platform/Date.h"

#include <cmath>
#include <limits>

namespace quillo {

std::optional<qint64> Json::toInt64(const QJsonValue& value) {
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    if (!std::isfinite(d) || d != std::trunc(d))
        return std::nullopt;
    // toInteger is exact for numbers held as integers and answers the default for anything that
    // does not fit.
    const qint64 whole = value.toInteger(0);
    // toInteger answers 0 when the value does not fit, so a result of 0 from a non-zero whole
    // number means it was out of range.
    if (whole == 0 && d != 0)
        return std::nullopt;
    return whole;
}

std::optional<qint64> Json::parseLeadingInteger(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    const qsizetype start = i;
    quint64 magnitude = 0;
    // The magnitude may reach 2^63 only for a negative value, which is qint64's minimum.
    constexpr quint64 maxMagnitude = quint64(std::numeric_limits<qint64>::max()) + 1;
    while (i < text.size() && text[i].unicode() >= u'0' && text[i].unicode() <= u'9') {
        magnitude = magnitude * 10 + (text[i].unicode() - u'0');
        if (magnitude > maxMagnitude)
            return std::nullopt;
        ++i;
    }
    // Blanks and a sign with no digits after them are not a number, for example "-x".
    if (i == start)
        return std::nullopt;
    // "9223372036854775808" fits only as a negative number.
    if (!negative && magnitude == maxMagnitude)
        return std::nullopt;
    // Negating in unsigned arithmetic keeps -2^63 defined.
    return negative ? qint64(0 - magnitude) : qint64(magnitude);
}

std::optional<qint64> Json::toInt64Lenient(const QJsonValue& value) {
    if (value.isString())
        return parseLeadingInteger(value.toString());
    return toInt64(value);
}

std::optional<qint64> Json::truncatedInteger(const QJsonValue& value) {
    // Booleans count as 1 and 0 here, unlike in toInt64.
    if (value.isBool())
        return value.toBool() ? 1 : 0;
    if (!value.isDouble())
        return std::nullopt;
    const double whole = std::trunc(value.toDouble());
    // 2^63 is the first double past the range; every double below it converts exactly.
    if (!std::isfinite(whole) || whole < -0x1p63 || whole >= 0x1p63)
        return std::nullopt;
    return static_cast<qint64>(whole);
}

std::optional<qint64> Json::integerValue(const QJsonValue& value) {
    if (value.isString())
        return parseLeadingInteger(value.toString());
    return truncatedInteger(value);
}

std::optional<bool> Json::truthValue(const QJsonValue& value) {
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0;
    return std::nullopt;
}

std::optional<bool> Json::truthValueLenient(const QJsonValue& value) {
    if (value.isString()) {
        const QString s = value.toString().trimmed().toLower();
        // Any text that starts with t or y is true, for example "Yes" or "t". Otherwise a leading
        // number decides, and no number counts as false.
        if (s.startsWith(u't') || s.startsWith(u'y'))
            return true;
        return parseLeadingInteger(s).value_or(0) != 0;
    }
    return truthValue(value);
}

std::optional<QString> Json::toText(const QJsonValue& value) {
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

void Json::insertDate(QJsonObject& object, const QString& key, const std::optional<Instant>& date) {
    if (date)
        object.insert(key, Date::serverString(*date));
}

} // namespace quillo
