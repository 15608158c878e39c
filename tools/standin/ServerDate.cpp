/*
 * The regex enforces the exact shape, and Qt's ISO parser then rejects values the shape allows but
 * the calendar does not, such as month 13. serverDayText writes midnight in the same form, so an
 * offset of 3600 ends in "+01:00".
 */
#include "ServerDate.h"

#include <QRegularExpression>

namespace quillo::standin {

std::optional<QDateTime> parseServerDate(const QString& text) {
    static const QRegularExpression format(QRegularExpression::anchoredPattern(
        QStringLiteral(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}(Z|[+-]\d{2}:\d{2}))")));
    if (!format.match(text).hasMatch())
        return std::nullopt;
    const QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString serverDayText(QDate day, int offsetSeconds) {
    return QDateTime(day, QTime(0, 0), Qt::OffsetFromUTC, offsetSeconds)
        .toString(Qt::ISODateWithMs);
}

} // namespace quillo::standin
