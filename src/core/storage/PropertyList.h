#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

namespace quillo {

// A reference to another object of a keyed archive (the property-list "UID" type). The XML form
// has no type of its own for it: a dictionary with the single integer entry "CF$UID" reads as one.
struct PlistUid {
    quint64 value = 0;
    friend bool operator==(const PlistUid&, const PlistUid&) = default;
};

// Property-list files as Qt values: written by libplist, read by PropertyListReader.
//
//   property list        QVariant
//   boolean              bool
//   integer              qint64 (an integer type above the qint64 range has no form)
//   real                 double
//   string               QString
//   data                 QByteArray
//   date                 QDateTime in UTC (XML keeps whole seconds, binary microseconds)
//   array                QVariantList (or QStringList when writing)
//   dictionary           QVariantMap
//   UID                  PlistUid
class PropertyList {
public:
    enum class Format { Xml, Binary };

    // Nothing when the value, or anything inside it, has no property-list form.
    static std::optional<QByteArray> serialize(const QVariant& root, Format format);
    // Reads an XML or binary property list; nothing when the bytes hold none or are damaged
    // (PropertyListReader says what is checked).
    static std::optional<QVariant> parse(const QByteArray& data);

    // 2001-01-01T00:00:00Z in milliseconds since 1970: where property lists count dates from.
    static constexpr qint64 referenceEpochMs = 978307200000;
    // Seconds since 2001-01-01T00:00:00Z, as property lists and archives count them, as a UTC
    // date truncated to the millisecond; nothing when not finite or beyond what an Instant holds.
    static std::optional<QDateTime> dateFromReferenceSeconds(double seconds);

    // A short one-line text form of a value tree for log lines: bytes by their length only.
    static QString describe(const QVariant& value);
};

} // namespace quillo

Q_DECLARE_METATYPE(quillo::PlistUid)
