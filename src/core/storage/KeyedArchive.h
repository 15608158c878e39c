#pragma once

#include "core/storage/PropertyList.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace quillo {

// An object of one of the application's own classes inside a keyed archive: its class name and
// its fields by key.
struct ArchivedObject {
    QString className;
    QVariantMap fields;
    friend bool operator==(const ArchivedObject&, const ArchivedObject&) = default;
};

// The keyed-archive file format ("$archiver", "$top", "$objects" and references between the
// objects) read into, and written from, Qt values:
//
//   archived object                        QVariant
//   the null object ($null)                an invalid QVariant
//   string, number, boolean, data          QString, qint64 / double, bool, QByteArray
//   NSArray (also mutable)                 QVariantList
//   NSDictionary (also mutable)            QVariantMap (text or number keys, as text)
//   NSDate (NS.time, seconds since 2001)   QDateTime in UTC, milliseconds truncated; a time
//                                          beyond what a date holds reads as the null object
//   NSString / NSData objects (mutable)    QString / QByteArray
//   any other class                        ArchivedObject
class KeyedArchive {
public:
    // Writes `root` as the archive's root object. An ArchivedObject's boolean fields are written
    // as plain entries and its other fields as references, the way the original records were
    // encoded. Nothing when a value has no archived form.
    static std::optional<QByteArray>
    archive(const QVariant& root, PropertyList::Format format = PropertyList::Format::Binary);

    // The root object of an XML or binary keyed archive; nothing when the bytes are not one, a
    // reference is broken or circular, or the references unfold into too many objects.
    static std::optional<QVariant> unarchive(const QByteArray& data);
};

} // namespace quillo

Q_DECLARE_METATYPE(quillo::ArchivedObject)
