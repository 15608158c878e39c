/*
 * Writes Qt value trees as property lists through libplist and turns property-list dates and
 * values into Qt forms. toNode builds a libplist node tree recursively and returns null for any
 * value without a form, so the failure climbs to serialize, which then yields nothing; Node owns
 * each tree and frees it on every exit path. Reading is left to PropertyListReader, while
 * dateFromReferenceSeconds and describe are shared helpers for the readers and for log lines.
 */
#include "core/storage/PropertyList.h"

#include "core/storage/PropertyListReader.h"

#include <QDateTime>
#include <QStringList>

#include <plist/plist.h>

#include <cmath>
#include <limits>
#include <memory>

namespace quillo {

namespace {

// Lets unique_ptr release a libplist node with plist_free.
struct NodeFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using Node = std::unique_ptr<void, NodeFree>;

// Declared ahead so arrayNode and toNode can recurse into each other.
Node toNode(const QVariant& value);

Node arrayNode(const QVariantList& items) {
    Node array(plist_new_array());
    for (const QVariant& item : items) {
        Node child = toNode(item);
        // On the first child without a form, the partly built array is freed by its Node and null
        // is returned.
        if (!child)
            return nullptr;
        // release hands ownership of the child to the array once it is appended.
        plist_array_append_item(array.get(), child.release());
    }
    return array;
}

Node dateNode(const QDateTime& date) {
    if (!date.isValid())
        return nullptr;
    const qint64 ms = date.toMSecsSinceEpoch() - PropertyList::referenceEpochMs;
    // Seconds are floored, not truncated, so the microsecond part stays non-negative: ms -1500
    // gives seconds -2 and 500000 microseconds.
    const qint64 seconds = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    // The seconds must fit a 32-bit integer, roughly 68 years either side of 2001; dates beyond
    // have no form.
    if (seconds < std::numeric_limits<int32_t>::min() ||
        seconds > std::numeric_limits<int32_t>::max())
        return nullptr;
    return Node(plist_new_date(int32_t(seconds), int32_t((ms - seconds * 1000) * 1000)));
}

Node toNode(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return Node(plist_new_bool(value.toBool()));
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return Node(plist_new_uint(uint64_t(value.toLongLong())));
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const quint64 number = value.toULongLong();
        // Unsigned values above the qint64 maximum have no form, so 2^63 gives null, matching the
        // qint64 integers of the reading side.
        if (number > quint64(std::numeric_limits<qint64>::max()))
            return nullptr;
        return Node(plist_new_uint(number));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return Node(plist_new_real(value.toDouble()));
    case QMetaType::QString: {
        const QString text = value.toString();
        // A C string cannot carry NUL: the text would be cut short without notice.
        if (text.contains(QChar(0)))
            return nullptr;
        return Node(plist_new_string(text.toUtf8().constData()));
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return Node(plist_new_data(bytes.constData(), uint64_t(bytes.size())));
    }
    case QMetaType::QDateTime:
        return dateNode(value.toDateTime());
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return arrayNode(value.toList());
    case QMetaType::QVariantMap: {
        Node dict(plist_new_dict());
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it) {
            Node child = toNode(it.value());
            // A NUL in a key is refused for the same reason as in a string value.
            if (!child || it.key().contains(QChar(0)))
                return nullptr;
            plist_dict_set_item(dict.get(), it.key().toUtf8().constData(), child.release());
        }
        return dict;
    }
    default:
        // A PlistUid becomes a UID node; every other type has no form.
        if (value.metaType() == QMetaType::fromType<PlistUid>())
            return Node(plist_new_uid(value.value<PlistUid>().value));
        return nullptr;
    }
}

// Copies the library's buffer into a QByteArray, then releases it with the free function that
// matches the writer that made it.
template <typename Free> QByteArray take(char* buffer, uint32_t length, Free release) {
    QByteArray bytes(buffer, qsizetype(length));
    release(buffer);
    return bytes;
}

} // namespace

std::optional<QByteArray> PropertyList::serialize(const QVariant& root, Format format) {
    Node node = toNode(root);
    if (!node)
        return std::nullopt;
    char* buffer = nullptr;
    uint32_t length = 0;
    if (format == Format::Xml) {
        plist_to_xml(node.get(), &buffer, &length);
        // A null buffer means libplist produced no output.
        if (!buffer)
            return std::nullopt;
        return take(buffer, length, plist_to_xml_free);
    }
    plist_to_bin(node.get(), &buffer, &length);
    if (!buffer)
        return std::nullopt;
    return take(buffer, length, plist_to_bin_free);
}

std::optional<QVariant> PropertyList::parse(const QByteArray& data) {
    return PropertyListReader::parse(data);
}

std::optional<QDateTime> PropertyList::dateFromReferenceSeconds(double seconds) {
    // About 292,000 years either way: the microseconds since 1970 of anything beyond no longer
    // fit the 64 bits of an Instant.
    constexpr double limit = 9.2e12;
    // Written as a negated <= so that NaN, for which every comparison is false, is refused too.
    if (!(std::abs(seconds) <= limit))
        return std::nullopt;
    // The stored double is rarely exact: round to the microsecond first, then drop the part below
    // the millisecond, so 0.123 s never turns into 122 ms.
    const auto micros = std::llround(seconds * 1e6);
    // Floors toward earlier times, so -0.0005 s (micros -500) becomes -1 ms rather than 0.
    const qint64 ms = micros >= 0 ? micros / 1000 : -((-micros + 999) / 1000);
    return QDateTime::fromMSecsSinceEpoch(ms + PropertyList::referenceEpochMs, Qt::UTC);
}

// Recursive, so a map {a: "x", b: [1, 2]} reads {a = "x"; b = (1, 2)}, keys in the map's sorted
// order.
QString PropertyList::describe(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        return QStringLiteral("<%1 bytes>").arg(value.toByteArray().size());
    case QMetaType::QString:
        return u'"' + value.toString() + u'"';
    case QMetaType::QDateTime:
        return value.toDateTime().toString(Qt::ISODateWithMs);
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        QStringList items;
        for (const QVariant& item : value.toList())
            items.append(describe(item));
        return u'(' + items.join(QStringLiteral(", ")) + u')';
    }
    case QMetaType::QVariantMap: {
        QStringList entries;
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            entries.append(it.key() + QStringLiteral(" = ") + describe(it.value()));
        return u'{' + entries.join(QStringLiteral("; ")) + u'}';
    }
    default:
        if (value.metaType() == QMetaType::fromType<PlistUid>())
            return QStringLiteral("<uid %1>").arg(value.value<PlistUid>().value);
        // Numbers and booleans print through QVariant::toString, so true reads as "true".
        return value.toString();
    }
}

} // namespace quillo
