#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace quillo::standin {

// The one date text the application sends: "yyyy-MM-ddTHH:mm:ss.SSS" and "Z" or "+HH:MM".
// Anything looser is refused, so a client that drifts from the format is caught here. The result
// keeps the text's offset, so its date() is the sender's local calendar day.
std::optional<QDateTime> parseServerDate(const QString& text);

// The start of a calendar day in the same form, at the given offset from UTC.
QString serverDayText(QDate day, int offsetSeconds);

} // namespace quillo::standin
